#!/usr/bin/env python3
"""Derives the expected ratio table with calculation texts and the DSCR statement ("FR-DSCR") of the
sample manufacturer and trader, after the road the forms take (profit and loss account, cash balancing,
liabilities side, cash balancing, assets side).

The statements come from the engine's scripts: ../../golden/derive_golden.py (the profit and
loss account, in the normal and the DSCR mode) and ../../golden/balance/derive_balance_sheet.py
(both sides of the balance sheet and the rows they post). The ratio rows are written here on their
own, as the bank reads them, with the server's arithmetic:

- a figure computed in memory enters a statement as its 15-digit decimal text; two such texts
  combine as exact decimals (a quotient gets four more decimals than its dividend, rounded half up),
  and ROUND(.,2) of a decimal rounds half away from zero;
- as soon as a column of a table (a double) takes part, the arithmetic is double and ROUND(.,2) is
  rint(x*100)/100, ties to even; a division by zero gives NULL, which IFNULL turns into 0.

Run it from this folder to rewrite the *.golden files:   python3 derive_ratios.py

File format: "# kind: mfc" or "trd"; "# table: RATIO" (the ratio table with calculation texts) or
"DSCR" (the DSCR statement); "R|RecID|caption|formula|text1|value1|...|text10|value10" a ratio row,
"S|RecID|caption|ten amounts" a statement row. Every row of the table is listed, in RecID order.
"""
import math
import os
from decimal import Decimal, ROUND_HALF_UP

HERE = os.path.dirname(os.path.abspath(__file__))
BALANCE = os.path.join(HERE, '..', '..', 'golden', 'balance', 'derive_balance_sheet.py')
_src = open(BALANCE).read()
B = {'__file__': BALANCE}
exec(_src[:_src.index("\nwrite('")], B)
G = B['_g']
L, zeros, add, sub, server_round, stored = G['L'], G['zeros'], G['add'], G['sub'], G['server_round'], B['stored']
YEARS = 10
U = 2  # both samples: two actual years


def text(x):
    """The number text of a double: six decimals at most (no binary tail), 15 significant digits, plain
    decimals, no trailing zeros."""
    if abs(x) < 1e9:
        x = math.copysign(math.floor(abs(x) * 1e6 + 0.5), x) / 1e6
    if x == 0:
        return '0'
    t = '%.15g' % x
    if 'e' in t:
        exponent = math.floor(math.log10(abs(x)))
        t = ('%.' + str(max(0, 14 - exponent)) + 'f') % x
        if '.' in t:
            t = t.rstrip('0').rstrip('.')
    return t


def dec(x):
    return Decimal(text(x))


def ddiv(a, b):
    """Exact-decimal quotient: four more decimals than the dividend, rounded half up; None for /0."""
    if b == 0:
        return None
    scale = max(0, -a.as_tuple().exponent) + 4
    return (a / b).quantize(Decimal(1).scaleb(-scale), rounding=ROUND_HALF_UP)


def dround(x):
    """ROUND(IFNULL(x,0),2) of an exact decimal."""
    if x is None:
        return 0.0
    return float(x.quantize(Decimal('0.01'), rounding=ROUND_HALF_UP))


def fround(x):
    """ROUND(IFNULL(x,0),2) of a double."""
    return 0.0 if x is None else server_round(x)


def fdiv(a, b):
    return None if b == 0 else a / b


def prev(i):
    if i == 0:
        return None
    if i == 2:
        return 0 if U == 1 else 1
    return i - 1


def statements(kind):
    mfc = kind == 'mfc'
    liabilities, assets, d, _ = B['road'](kind)
    rows, _, tax = (G['manufacturing'] if mfc else G['trading'])('normal', False)
    P = {k: [stored(x) for x in v] for k, _, v in rows}
    Lr = {k: v for k, _, v in liabilities}
    Ar = {k: v for k, _, v in assets}
    return mfc, P, Lr, Ar, d, tax


def ratio_table(kind):
    mfc, P, Lr, Ar, d, tax = statements(kind)
    S = G['M'] if mfc else G['T']
    z = zeros()
    CA = [0.0] * YEARS
    for n in (4, 5, 6, 7, 8):
        CA = add(CA, Ar[n])
    CL = [0.0] * YEARS
    for n in (4, 5, 6, 7):
        CL = add(CL, Lr[n])
    DL = z  # the samples keep their directors' loans out of the net worth
    NP = [stored(x) for x in tax[1004][1]]
    DV = [stored(x) for x in tax[1005][1]]
    out = []

    def row(recid, caption, formula, texts, values):
        out.append((recid, caption, formula, texts, values))

    def quotient_texts(a, b):
        return [text(x) + '/' + text(y) for x, y in zip(a, b)]

    def dec_quotients(a, b):
        return [dround(ddiv(dec(x), dec(y))) for x, y in zip(a, b)]

    def growth(v):
        vals = []
        for i in range(YEARS):
            p = prev(i)
            if p is None:
                vals.append(0.0)
                continue
            q = fdiv(v[i] - v[p], v[p])
            vals.append(server_round((0.0 if q is None else q) * 100))
        return vals

    empty = [''] * YEARS
    row(2, 'GROWTH IN NET SALE', '', empty, growth(P[1]))
    row(3, 'GROWTH IN NET PROFIT', '', empty, growth(NP))
    row(4, 'GROWTH IN NET WORTH', '', empty, growth(add(Lr[1], Lr[2], DL)))
    row(5, 'EXPORT SALES/TOTAL SALES', '', empty, z)  # no export percentage rows
    row(6, 'DOMESTIC SALES/TOTAL SALES', '', empty, [100.0] * YEARS)
    row(8, 'CURRENT RATIO', 'Current Assets/Current Liabilities', quotient_texts(CA, CL), dec_quotients(CA, CL))
    quick = [stored(a - s) for a, s in zip(CA, Ar[5])]
    row(9, 'QUICK RATIO', 'Quick Assets/Current liabilities', quotient_texts(quick, CL),
        [fround(fdiv(float(dec(ca)) - a5, float(dec(cl)))) for ca, a5, cl in zip(CA, Ar[5], CL)])

    def stock(recid, caption, formula, n, o, c):
        av = [(x + y) / 2 if x != 0 and y != 0 else x + y for x, y in zip(P[o], P[c])]
        row(recid, caption, formula, quotient_texts(P[n], av), dec_quotients(P[n], av))

    if mfc:
        stock(12, 'RAW MATERIAL', 'Raw Material Consumed /Average Raw Material', 5, 2, 4)
        stock(13, 'WORK IN PROCESS', 'Factory cost/Average Work in Progress', 8, 9, 10)
        stock(14, 'FINISHED GOODS/TRADED GOODS', 'Cost of Goods sold/Average Finished Goods', 14, 12, 13)
    else:
        stock(14, 'FINISHED GOODS/TRADED GOODS', 'Cost of Goods sold/Average Finished Goods', 1, 3, 6)

    def average(b):
        # two actual years: the first takes its own balance, every later year the mean with the one before
        return [server_round(b[0])] + [server_round((b[prev(i)] + b[i]) / 2) for i in range(1, YEARS)]

    def turnover(recid, caption, formula, num, avg):
        row(recid, caption, formula, quotient_texts(num, avg),
            [fround(fdiv(n, float(dec(a)))) for n, a in zip(num, avg)])
        values = out[-1][4]
        periods = [fround(fdiv(360, v)) for v in values]
        return periods, values

    ad = average(Ar[6])
    periods, r15 = turnover(15, 'DEBTOR TURNOVER RATIO', 'Net Credit Sales/Average Debtors', P[1], ad)
    row(16, 'AVERAGE COLLECTION PERIOD', '360/Debtor Turnover Ratio', ['360/' + text(v) for v in r15],
        [float(dec(p)) for p in periods])
    ac = average(Lr[5])
    purchases = P[3] if mfc else P[4]
    periods, r17 = turnover(17, 'CREDITOR TURNOVER RATIO', 'Credit Purchase/Average Creditors', purchases, ac)
    row(18, 'AVERAGE PAYMENT PERIOD', '360/Credit Turnover Ratio', ['360/' + text(v) for v in r17],
        [float(dec(p)) for p in periods])
    for recid, caption, formula, n in ((19, 'FIXED ASSETS TURNOVER RATIO', 'Net Sales/Net Fixed Assets', 1),
                                       (20, 'TOTAL ASSETS TURNOVER RATIO', 'Net Sales/Total Assets', 9)):
        row(recid, caption, formula, quotient_texts(P[1], Ar[n]),
            [fround(fdiv(float(dec(s)), a)) for s, a in zip(P[1], Ar[n])])
    nw = add(Lr[1], Lr[2])
    row(22, 'DEBT-EQUITY RATIO', 'Debt/Equity', quotient_texts(Lr[3], nw),
        [fround(fdiv(l3, float(dec(w)))) for l3, w in zip(Lr[3], nw)])
    tnw = add(nw, DL)
    tol = [0.0] * YEARS
    for n in (3, 4, 5, 6, 7):
        tol = add(tol, Lr[n])
    row(23, 'TOTAL OUTSIDE LIABILITY/TOTAL NET WORTH', '(Total Outside Liability/Total Net Worth)',
        ['(' + text(t) + '-' + text(l) + ')/' + text(w) for t, l, w in zip(tol, DL, tnw)],
        [fround(fdiv(t - float(dec(l)), float(dec(w)))) for t, l, w in zip(tol, DL, tnw)])
    cash_profit = add(P[18] if mfc else P[10], NP)
    row(24, 'TERM LOAN / CASH PROFIT', '(Term Loan/Cash Profit)', quotient_texts(Lr[3], cash_profit),
        [fround(fdiv(l3, float(dec(c)))) for l3, c in zip(Lr[3], cash_profit)])
    borrowing = add(*[v for _, _, v in d['TRMLIA'].values()])
    interest = S['term_interest'][0]  # the term loan's; the manufacturer's second loan is an other loan
    row(25, 'TERM LOAN INTEREST/TERM BORROWING', '(Term Loan Interest/Term Borrowing)',
        quotient_texts(interest, borrowing), dec_quotients(interest, borrowing))

    cc_interest, cc_balance = S['cc_interest'], d['STB-APPBNK'][1002][2]
    row(26, 'WC INTEREST / WC BORROWING', '(WC Interest / WC Borrowing)', quotient_texts(cc_interest, cc_balance),
        dec_quotients(cc_interest, cc_balance))
    ir = 17 if mfc else 9
    n28 = add(P[22 if mfc else 14], P[ir])
    row(28, 'INTEREST COVERAGE RATIO', 'Earning before interest and Income tax/Interest expenses',
        quotient_texts(n28, P[ir]), [fround(fdiv(float(dec(n)), i)) for n, i in zip(n28, P[ir])])

    def on_sales(recid, caption, formula, profit):
        row(recid, caption, formula, ['(' + text(g) + '/' + text(s) + ')*100' for g, s in zip(profit, P[1])],
            [fround(fdiv(float(dec(100 * g)), s)) for g, s in zip(profit, P[1])])

    gross = sub(P[1], P[14]) if mfc else sub(add(P[1], P[6]), add(P[3], P[4], P[5]))
    on_sales(31, 'GROSS PROFIT RATIO', '(Gross Profit/Net Sales)*100', gross)
    on_sales(32, 'OPERATING PROFIT RATIO', '(Operating Profit/Net Sales)*100', P[16 if mfc else 11])
    on_sales(33, 'NET PROFIT RATIO', '(Net Profit/Net Sales)*100', NP)

    def on_profit(recid, caption, formula, base):
        row(recid, caption, formula, ['(' + text(n) + '/' + text(b) + ')*100' for n, b in zip(NP, base)],
            [fround(fdiv(100 * n, float(dec(b)))) for n, b in zip(NP, base)])

    capital_employed = add(nw, [stored(a - l) for a, l in zip(CA, CL)])
    on_profit(34, 'RETURNED ON CAPITAL EMPLOYED', '(Adjusted Net Profit/Capital Employed)*100', capital_employed)
    on_profit(35, 'RETURNED ON NET WORTH', 'Net Profit(after Interest and Tax)/Shareholder fund *100',
              add(nw, DL))
    retained = P[24 if mfc else 16]
    row(36, 'RETENTION RATIO', 'Net Income-Dividends/Net Income',
        ['(' + text(r) + '/' + text(n) + ' )*100' for r, n in zip(retained, NP)],
        [fround(fdiv(float(dec(100 * r)), n)) for r, n in zip(retained, NP)])
    row(37, 'PAYOUT RATIO', 'Dividend per Share/Earnings Per Share', empty, list(DV))

    bank = cc_balance  # the applicant bank's cash credit; the other bank holds only the bills memorandum
    r39 = [dround(ddiv(dec(b) * 100, dec(c))) for b, c in zip(bank, CA)]
    row(39, 'BANK BORROWING', '(Bank Borrowing / Total Current Assets)*100',
        ['(' + text(b) + '/' + text(c) + ') * 100' for b, c in zip(bank, CA)], r39)
    r40 = [dround(ddiv(dec(t) * 100, dec(c))) for t, c in zip(Lr[5], CA)]
    row(40, 'TRADE CREDITORS', '(Trade Creditors / Total Current Assets)*100',
        ['(' + text(t) + '/' + text(c) + ') * 100' for t, c in zip(Lr[5], CA)], r40)
    r41 = [dround(ddiv(dec(stored(c - l)) * 100, dec(c))) for c, l in zip(CA, CL)]
    row(41, 'NET WORKING CAPITAL', 'Current Assets-Current Liabilities',
        ['(' + text(c) + '-' + text(l) + ')*100/' + text(c) for c, l in zip(CA, CL)], r41)
    others = B['sample_figures'](kind, False)[0][('STB-OTHERS', 'nIGDID', '0')]
    oc = add(Lr[6], Lr[7])
    r42 = [fround(fdiv((float(dec(o)) + x) * 100, float(dec(c)))) for o, x, c in zip(others, oc, CA)]
    row(42, 'OTHER CURRENT LIABLITY', '(Other Current Liabilities / Total Current Assets)*100',
        ['(' + text(stored(o + x)) + ' /' + text(c) + ')*100' for o, x, c in zip(others, oc, CA)], r42)
    shares = [((a + b) + c) + e for a, b, c, e in zip(r39, r40, r41, r42)]
    row(43, 'TOTAL CURRENT ASSETS', '(Total Current Assets / Total Current Assets)*100',
        ['(' + text(c) + '/' + text(c) + ')*100' for c in CA], [float(round(s)) for s in shares])
    return out


def repayments(loans):
    total = zeros()
    for amount, balance in loans:
        for y in range(YEARS):
            b = balance[y]
            if y == 0:
                total[y] += amount - b if b != 0 else 0
            elif b != 0:
                total[y] += balance[y - 1] - b if balance[y - 1] != 0 else amount - b
            else:
                total[y] += balance[y - 1]
    return total


def dscr(kind):
    mfc = kind == 'mfc'
    rows, _, tax = (G['manufacturing'] if mfc else G['trading'])('dscr', False)
    P = {k: [stored(x) for x in v] for k, _, v in rows}
    np_ = [stored(x) for x in tax[1004][1]]
    dep, interest = P[18 if mfc else 10], P[17 if mfc else 9]
    funds = [stored((a + b) + c) for a, b, c in zip(np_, dep, interest)]
    # The term loan of each sample: amount and year-end balance (loan balance + instalments due).
    loans = [(400, add(L(350, -50), L(50, 0)))] if mfc else [(300, add(L(270, -30), L(30, 0)))]
    repaid = [stored(x) for x in repayments(loans)]
    debts = [stored(a + b) for a, b in zip(repaid, interest)]
    dscr_values = [dround(ddiv(dec(a), dec(b))) for a, b in zip(funds, debts)]
    return [(2, '(i) Net Profit after tax', np_), (3, '(ii) Depreciation', dep),
            (4, '(iii) Interest on Term Loan', interest), (5, '(iv) Total (i+ii+iii)', funds),
            (8, '(i) Repayment of Term Loan', repaid), (9, '(ii) Interest on Term Loan', interest),
            (10, '(iv) Total (i+ii)', debts), (13, 'DEBTS SERVICE COVERAGE RATIO (A(iv)/B(iii))', dscr_values)]


def value_text(v):
    return '%r' % float(v)


def write(name, kind, table):
    label = {'mfc': 'manufacturer', 'trd': 'trader'}[kind]
    with open(os.path.join(HERE, name), 'w') as f:
        if table == 'RATIO':
            f.write('# The ratio table with calculation texts of the sample %s, derived by derive_ratios.py.\n' % label)
        else:
            f.write('# The DSCR statement ("FR-DSCR") of the sample %s, derived by derive_ratios.py.\n' % label)
        f.write('# kind: %s\n# table: %s\n' % (kind, table))
        if table == 'RATIO':
            for recid, caption, formula, texts, values in ratio_table(kind):
                cells = '|'.join('%s|%s' % (t, value_text(v)) for t, v in zip(texts, values))
                f.write('R|%d|%s|%s|%s\n' % (recid, caption, formula, cells))
        else:
            for recid, caption, values in dscr(kind):
                f.write('S|%d|%s|%s\n' % (recid, caption, '|'.join(value_text(v) for v in values)))


write('ratio-mfc.golden', 'mfc', 'RATIO')
write('ratio-trd.golden', 'trd', 'RATIO')
write('dscr-mfc.golden', 'mfc', 'DSCR')
write('dscr-trd.golden', 'trd', 'DSCR')
