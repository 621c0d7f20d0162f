#!/usr/bin/env python3
"""Derives the expected balance sheets of the sample projects after the whole road: the profit and
loss account, cash balancing, the liabilities side, cash balancing again and the assets side.

The figures repeat those of SampleProject::writeBalanceSheetRows (tests/support/SampleProject.cpp);
the profit and loss figures come from ../derive_golden.py. Run it from this folder to rewrite the
*.golden files:   python3 derive_balance_sheet.py

File format: "# kind: mfc" or "trd"; "L|RecID|caption|ten amounts" a row of the liabilities side,
"A|..." a row of the assets side, "D|cType|nIGDID|RecID|caption|ten amounts" a row of
DBCMAProjectionDtl (every row of each code named is compared, ordered by nIGDID and RecID);
"P|nPID|nIGDID|RecID|caption|ten amounts" a partner's capital row (every partner row is compared).
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_src = open(os.path.join(HERE, '..', 'derive_golden.py')).read()
_g = {}
exec(_src[:_src.index('\nfor kind in')], _g)
L, zeros, add, sub, half_up, server_round, each, num = (
    _g['L'], _g['zeros'], _g['add'], _g['sub'], _g['half_up'], _g['server_round'], _g['each'], _g['num'])
YEARS = 10
UNIT_TYPE = 2  # both samples use two actual years

CAPITAL = ['OPENING BALANCE', 'ADDITION', 'ADD : NET PROFIT', 'TOTAL', 'DELETION', 'CLOSING BALANCE']


def roll(opening, addition=None, profit=None, deletion=None, unit=UNIT_TYPE, round_close=False):
    s = [list(opening), list(addition or zeros()), list(profit or zeros()), zeros(), list(deletion or zeros()),
         zeros()]
    for row in s:
        if unit < 2:
            row[1] = 0.0
        if unit < 1:
            row[0] = 0.0
    for _ in range(YEARS):
        for y in range(YEARS):
            s[3][y] = s[0][y] + s[1][y] + s[2][y]
            s[5][y] = half_up(s[3][y] - s[4][y]) if round_close else s[3][y] - s[4][y]
        s[0][1] = s[5][0]
        if unit == 2:
            s[0][2] = s[5][1]
        if unit == 1:
            s[0][2] = s[5][0]
        for y in range(3, YEARS):
            s[0][y] = s[5][y - 1]
    return s


def capital_rows(s):
    return {1001 + i: (1 + i, CAPITAL[i], s[i]) for i in range(6)}


def clamp_projected(v):
    return [x if i < 3 or x >= 0 else 0.0 for i, x in enumerate(v)]


def holding(amount, days):
    return [server_round(a * d / 360) for a, d in zip(amount, days)]


def road(kind):
    """kind: 'mfc' the manufacturer, 'trd' the trader, 'prt' the trader run as a partnership."""
    mfc = kind == 'mfc'
    if mfc:
        rows, _, tax = _g['manufacturing']('normal', None, True)
    else:
        rows, _, tax = _g['trading']('normal', None, True)
    r = {k: v for k, _, v in rows}
    provision = tax[1003][1]
    d = {}

    # Loans of SampleProject: cash credit, term loan (and other loan for the manufacturer).
    cc = L(300, 0) if mfc else L(400, 0)
    term_total = clamp_projected(add(L(350, -50), L(50, 0)) if mfc else L(270, -30))
    inst_total = clamp_projected(L(50, 0) if mfc else L(30, 0))
    d['TRMLIA'] = {0: (1, 'DEFERRED SALES TAX LOAN', L(30, 0)), 1003: (3, 'TERM LOAN', term_total)}
    d['OCULIA'] = {0: (1, 'STATUTORY DUES', L(12, 1)), 1004: (4, 'INSTALLMENTS ( < 1 YEARS)', inst_total)}
    d['STB-APPBNK'] = {1001: (1, '(OF WHICH BP AND BD)', zeros()), 1002: (2, 'CASH CREDIT LIMITES', cc)}

    if mfc:
        shr = roll(L(500, 0), addition=L(0, 10))
        pnl = roll(L(100, 0), profit=r[24], deletion=L(5, 0))
        reserves = add(L(40, 4), pnl[5])
        creditors = {1: holding(add(L(600, 60)), L(30, 0)), 2: holding(L(100, 10), L(72, 0))}
        d['SNDCRD'] = {0: (1, 'OTHER CREDITORS', L(10, 0)), 1: (1, 'STEEL COIL', creditors[1]),
                       2: (2, 'ZINC', creditors[2]),
                       1001: (4, 'TOTAL', add(L(10, 0), creditors[1], creditors[2]))}
        debtors = {4: holding(L(1000, 100), L(36, 0)), 5: holding(L(500, 50), L(45, 0))}
        d['SNDDEB'] = {4: (1, 'STEEL TUBES', debtors[4]), 5: (2, 'STEEL PIPES', debtors[5]),
                       1001: (3, 'TOTAL', add(debtors[4], debtors[5]))}
        creditors_total = d['SNDCRD'][1001][2]
        debtors_total = d['SNDDEB'][1001][2]
        rm, wip, fg, stores, other = L(60, 10), L(22, 2), L(90, 8), L(12, 1), L(6, 0)
        pct = L(12.5, 0)
        d['STKHND'] = {
            1001: (1, 'RAW MATERIAL', rm), 1005: (2, '% OF RAW MATERIAL (IMPORTED)', pct),
            1006: (3, 'RAW MATERIAL (IMPORTED)', [half_up(a * p / 100) for a, p in zip(rm, pct)]),
            2001: (4, '', zeros()), 1002: (5, 'WORK IN PROCESS', wip), 2002: (6, '', zeros()),
            1003: (7, 'FINISHED GOODS', fg), 2003: (8, '', zeros()), 1004: (9, 'STORE AND SPARES(MFC.)', stores),
            1007: (10, '% OF STORES AND SPARES (IMPORTED)', zeros()),
            1008: (11, 'STORES AND SPARES (IMPORTED)', zeros()), 2004: (12, '', zeros()),
            1012: (13, 'STORE AND SPARES (OTHERS)', other),
            1009: (14, '% OF STORES AND SPARES (OTHERS IMPORTED)', zeros()),
            1010: (15, 'STORES AND SPARES (OTHERS IMPORTED)', zeros())}
        stock = add(rm, wip, fg, stores, other)
        blocks = [(800, add(L(50, -2), [0, 0, 0, 5, 0, 0, 0, 0, 0, 0])), (300, L(10, 0))]
    else:
        if kind == 'prt':
            # The partners' accounts are rolled and read; the capital rows of the yearly figures
            # stay as entered, and the profit is posted nowhere.
            partners = {1: roll(L(300, 0), addition=L(0, 5), profit=L(40.005, 3), deletion=L(12, 0),
                                round_close=True),
                        2: roll(L(200, 0), profit=L(26.675, 2), deletion=L(10, 1), round_close=True)}
            d['P'] = {(pid, 1001 + i): (1 + i, CAPITAL[i], partners[pid][i]) for pid in partners for i in range(6)}
            shr = [None] * 5 + [add(partners[1][5], partners[2][5])]
            d['SHRCAP'] = {1001: (1, 'OPENING BALANCE', L(800, 0)), 1005: (5, 'DELETION', L(50, 5))}
        else:
            shr = roll(L(800, 0), profit=r[16], deletion=L(50, 5))
            d['SHRCAP'] = capital_rows(shr)
        pnl = roll(zeros())
        reserves = pnl[5]
        creditors_total, debtors_total = L(150, 10), L(400, 20)
        stock = L(330, 30)
        d['STKHND'] = {1003: (1, 'TRADED GOODS', stock)}
        blocks = [(200, L(25, 0))]
    if mfc:
        d['SHRCAP'] = capital_rows(shr)
    d['RAS-PNL'] = capital_rows(pnl)

    liabilities = [
        (1, 'CAPITAL/ ORDINARY/ SHARE CAPITAL', shr[5]),
        (2, 'RESERVE AND SURPLUS', each(server_round, reserves)),
        (3, 'TERM LIABILITIES', each(server_round, add(L(30, 0), term_total))),
        (4, 'SHORT TERM BORROWINGS', each(server_round, add(L(20, 2), cc))),
        (5, 'SUNDRY CREDITORS', each(server_round, creditors_total)),
        (6, 'OTHER CURRENT LIABILITIES', each(server_round, add(L(12, 1), inst_total))),
        (7, 'PROVISION FOR TAXATION', each(server_round, provision)),
    ]
    liabilities.append((8, 'TOTAL', add(*[v for _, _, v in liabilities])))
    liabilities.append((9, 'ADDITIONAL INFORMATION', L(100, 0)))

    fixed = zeros()
    for cost, dep in blocks:
        acc = 0.0
        for i in range(8):
            acc += dep[i]
            fixed[i] += cost - acc
    assets = [
        (1, 'FIXED ASSETS', fixed),
        (2, 'NON CURRENT ASSETS' + ' ' * 11, L(25, 0)),
        (3, 'INTANGIBLE ASSETS', L(15, -1)),
        (4, 'INVESTMENTS', L(8, 0)),
        (5, 'STOCK IN HAND', stock),
        (6, 'SUNDRY DEBTORS', debtors_total),
        (7, 'OTHER CURRENT ASSETS', L(30, 3)),
    ]

    # Two balancings: the first starts without a cash row, the second from the first one's cash.
    cash = zeros()
    for _ in range(2):
        bank = add(L(12, 0), cash)
        total_assets = add(*[v for _, _, v in assets], bank)
        cash = [half_up(c + l - a) for c, l, a in zip(cash, liabilities[7][2], total_assets)]
    assets.append((8, 'CASH IN HAND AND BANK BALANCE', add(L(12, 0), cash)))
    assets.append((9, 'TOTAL', add(*[v for _, _, v in assets])))
    d['CSHBNK'] = {0: (1, 'BALANCE WITH STATE BANK', L(12, 0)), 1001: (2, 'CASH IN HAND', cash)}
    return liabilities, assets, d


def write(name, kind):
    liabilities, assets, derived = road(kind)
    with open(os.path.join(HERE, name), 'w') as f:
        f.write('# Expected balance sheet of the sample %s after the whole road, derived by '
                'derive_balance_sheet.py.\n' % {'mfc': 'manufacturer', 'trd': 'trader',
                                                 'prt': 'trader run as a partnership'}[kind])
        f.write('# kind: %s\n' % kind)
        for tag, rows in (('L', liabilities), ('A', assets)):
            for k, caption, values in rows:
                f.write('%s|%d|%s|%s\n' % (tag, k, caption, '|'.join(num(v) for v in values)))
        for (pid, nigdid), (recid, caption, values) in sorted(derived.pop('P', {}).items()):
            f.write('P|%d|%d|%d|%s|%s\n' % (pid, nigdid, recid, caption, '|'.join(num(v) for v in values)))
        for ctype in sorted(derived):
            for nigdid, (recid, caption, values) in sorted(derived[ctype].items(), key=lambda kv: (kv[0], kv[1][0])):
                f.write('D|%s|%d|%d|%s|%s\n' % (ctype, nigdid, recid, caption, '|'.join(num(v) for v in values)))


write('mfc-road.golden', 'mfc')
write('trd-road.golden', 'trd')
write('prt-road.golden', 'prt')
