#!/usr/bin/env python3
"""Derives the expected cash flow statement of the sample manufacturer (a company) and trader (a
proprietor) after the road the forms take (profit and loss account, cash balancing, liabilities side,
cash balancing, assets side).

The stored rows come from the engine's scripts: ../../../engine/golden/derive_golden.py (the profit and
loss account and its tax rows) and ../../../engine/golden/balance/derive_balance_sheet.py (the lines of
both sides of the balance sheet, the cash line among them). The cash flow rows are written here on
their own: every change is the balance-sheet line as shown less the year before's (the second actual
year before the estimated year) as shown; the first actual year is 0.

Run it from this folder to rewrite the *.golden files:   python3 derive_cashflow.py

File format: "# kind: mfc" or "trd"; "S|RecID|caption|ten amounts" a row of the statement, every row
in RecID order.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BALANCE = os.path.join(HERE, '..', '..', '..', 'engine', 'golden', 'balance', 'derive_balance_sheet.py')
_src = open(BALANCE).read()
B = {'__file__': BALANCE}
exec(_src[:_src.index("\nwrite('")], B)
G = B['_g']
L, zeros, add, sub, stored, held = G['L'], G['zeros'], G['add'], G['sub'], B['stored'], G['held']
YEARS = 10


def prev(i):
    return i - 1  # two actual years in use


def change(v):
    """A year's change of a line: the line as shown less the year before's as shown."""
    return [0.0] + [held(held(v[i]) - held(v[prev(i)])) for i in range(1, YEARS)]


def line(*rows):
    """Lines as shown, added up, held."""
    return [held(sum(held(r[y]) for r in rows)) for y in range(YEARS)]


def increase(dv):
    return [x if x > 0 else 0.0 for x in dv]


def decrease(dv):
    return [0.0 if x >= 0 else -x for x in dv]


def later(v):
    return [0.0] + list(v[1:])


def chart(kind):
    """Per year: depreciation, additional depreciation and closing net block of the sample's chart
    (eight year codes; each block's accumulated depreciation is what it has charged so far)."""
    mfc = kind == 'mfc'
    blocks = [(800, L(50, -2), 5), (300, L(10, 0), 0)] if mfc else [(200, L(25, 0), 0)]
    dep, extra, net = zeros(), zeros(), zeros()
    for cost, d, add_first_projected in blocks:
        acc = 0.0
        for i in range(8):
            a = add_first_projected if i == 3 else 0.0
            acc += d[i] + a
            dep[i] += d[i]
            extra[i] += a
            net[i] += cost - acc
    return dep, extra, net


def cash_flow(kind):
    mfc = kind == 'mfc'
    liabilities, assets, d, _ = B['road'](kind)
    figures = B['sample_figures'](kind, False)[0]
    rows, _, tax = (G['manufacturing'] if mfc else G['trading'])('normal', False)
    P = {k: [stored(x) for x in v] for k, _, v in rows}
    tax = {k: [stored(x) for x in v] for k, (_, v) in tax.items()}

    # The balance sheet's lines by number. Current liabilities: the short-term borrowings, creditors, other
    # current liabilities and provision for tax; current assets other than cash: investments, stock, debtors
    # and other current assets.
    liab = {k: v for k, _, v in liabilities}
    asset = {k: v for k, _, v in assets}
    cl = line(liab[4], liab[5], liab[6], liab[7])
    ca = line(asset[4], asset[5], asset[6], asset[7])
    cash = asset[8]

    dep, extra, net = chart(kind)
    out = {}
    out[2] = later(sub(add(P[19], P[20]), P[21]) if mfc else P[14])
    # The depreciation the account charged, the additional depreciation with it (the company's too).
    out[3] = later(add(dep, extra))
    dl, da = change(cl), change(ca)
    out[4], out[5], out[6], out[7] = increase(dl), decrease(dl), increase(da), decrease(da)
    out[8] = [held((((a + b) + c) + e) - (f + g)) for a, b, c, e, f, g in
              zip(out[2], out[3], out[4], out[7], out[5], out[6])]
    out[9] = later(tax[1003])
    out[10] = sub(out[8], out[9])
    # The depreciation as the account charges it, the net block as the balance sheet's fixed assets.
    fixed = [0.0] + [held(held(dep[i] + extra[i]) + c) for i, c in enumerate(change(net)) if i > 0]
    out[12], out[13] = decrease(fixed), increase(fixed)
    out[14] = [-x if x else 0.0 for x in change(asset[2])]
    out[15] = [-x if x else 0.0 for x in change(asset[3])]
    out[16] = [held(((a + b) + c) - e) for a, b, c, e in zip(out[12], out[14], out[15], out[13])]
    added = figures.get(('SHRCAP', 'nIGDID', '1002'), zeros())
    withdrawn = figures.get(('SHRCAP', 'nIGDID', '1005'), zeros())
    out[18] = later([held(held(a) - held(w)) for a, w in zip(added, withdrawn)])
    out[19] = change(liab[3])
    out[20] = later(tax[1006])
    out[21] = sub(add(out[18], out[19]), out[20])
    reserves_out = d['RAS-PNL'][1005][2] if 1005 in d['RAS-PNL'] else zeros()
    out[22] = later([0.0 - r for r in reserves_out])
    out[23] = [0.0] + [cash[prev(i)] for i in range(1, YEARS)]
    out[24] = [(((a + b) + c) + e) + f for a, b, c, e, f in zip(out[10], out[16], out[21], out[22], out[23])]
    captions = {
        2: 'Add:PROFIT BEFORE TAX', 3: 'Add:DEPRECIATION', 4: 'Add:Increase In Current Liability',
        5: 'Less:Decrease In Current Liability', 6: 'Less:Increase In Current Assets',
        7: 'Add:Decrease In Current Assets', 8: 'Cash Generated From Operations', 9: 'Provision For Tax',
        10: 'Net Cash Generated from Operations', 12: 'Add:Sale of Fixed Assets',
        13: 'Less:Purchase of Fixed Assets In Current Liability', 14: 'Add:Change in Non Current Assets',
        15: 'Add:Change in Intangible Assets', 16: 'Cash From Investing Activities', 18: 'Add:Issue of Capital',
        19: 'Add:Term Liabilities', 20: 'Dividend Payable', 21: 'Cash From Financing Activities',
        22: 'Cash flows from other activities', 23: 'Opening Cash And Cash Equivalent',
        24: 'Closing Cash and Cash Equivalent (1 To 4)'}
    return [(k, captions[k], [stored(x) for x in out[k]]) for k in sorted(out)]


def write(name, kind):
    with open(os.path.join(HERE, name), 'w') as f:
        f.write('# The cash flow statement of the sample %s, derived by derive_cashflow.py.\n' %
                {'mfc': 'manufacturer', 'trd': 'trader'}[kind])
        f.write('# kind: %s\n' % kind)
        for recid, caption, values in cash_flow(kind):
            f.write('S|%d|%s|%s\n' % (recid, caption, '|'.join('%r' % float(v) for v in values)))


write('cashflow-mfc.golden', 'mfc')
write('cashflow-trd.golden', 'trd')
