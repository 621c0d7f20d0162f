#!/usr/bin/env python3
"""Derives the expected balance sheets of the sample projects after the whole road: the profit and
loss account, cash balancing, the liabilities side, cash balancing again and the assets side.

The figures repeat those of SampleProject::writeBalanceSheetRows (tests/support/SampleProject.cpp);
the profit and loss figures come from ../derive_golden.py. Run it from this folder to rewrite the
*.golden files:   python3 derive_balance_sheet.py

File format: "# kind: mfc" or "trd"; "L|RecID|caption|ten amounts" a row of the liabilities side,
"A|..." a row of the assets side, "D|cType|nIGDID|RecID|caption|ten amounts" a row of
DBCMAProjectionDtl (every row of each code named is compared, ordered by nIGDID and RecID);
"P|nPID|nIGDID|RecID|caption|ten amounts" a partner's capital row (every partner row is compared);
"F|..." lines (the *-fractional-* files) give a sample row new figures before the road, in the form of
../derive_golden.py.

The fractional variants give the balance-sheet rows of the samples amounts in eighths and thousandths,
so that the sums of the rounded liability rows land on exact halves of a paisa (the server's ROUND takes
them to the even paisa), the unrounded rows keep their third decimal, the imported stock share and the
cash round halves up, and the loan totals turn negative in actual and projected years. Amounts that the
engine computes in memory are stored as their 15-digit decimal text (stored()).
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_src = open(os.path.join(HERE, '..', 'derive_golden.py')).read()
_g = {}
exec(_src[:_src.index('\nfor kind in')], _g)
L, zeros, add, sub, half_up, server_round, each, num, held = (
    _g['L'], _g['zeros'], _g['add'], _g['sub'], _g['half_up'], _g['server_round'], _g['each'], _g['num'], _g['held'])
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
    # A pass for every year column: the years in use come out as with one pass per year in use, and
    # the columns not in use settle too.
    for _ in range(YEARS):
        for y in range(YEARS):
            # The total and the closing are totals of the lines as the project shows them.
            s[3][y] = held(held(s[0][y]) + held(s[1][y]) + held(s[2][y]))
            closing = held(s[3][y] - held(s[4][y]))
            s[5][y] = held(half_up(closing)) if round_close else closing
        s[0][1] = s[5][0]
        if unit == 2:
            s[0][2] = s[5][1]
        if unit == 1:
            s[0][2] = s[5][0]
        for y in range(3, YEARS):
            s[0][y] = s[5][y - 1]
    return s


def stored(x):
    """The amount the server keeps for an amount written as its 15-digit decimal text."""
    return float('%.15g' % x)


def stored_rows(rows):
    return [[stored(x) for x in row] for row in rows]


def capital_rows(s):
    return {1001 + i: (1 + i, CAPITAL[i], s[i]) for i in range(6)}


def clamp_projected(v):
    return [x if i < 3 or x >= 0 else 0.0 for i, x in enumerate(v)]


def holding(amount, days):
    return [held(server_round(a * d / 360)) for a, d in zip(amount, days)]


PROJECTION = 'DBCMAProjectionDtl'


def E(a, b, tail=(0.0, 0.0)):
    """a + b*i over the eight years of the samples, then the two last projected years."""
    return [a + b * i for i in range(8)] + list(tail)


def sample_figures(kind, fractional):
    """The balance-sheet rows of the sample as SampleProject::writeBalanceSheetRows and the loans write
    them, keyed (cType, column, value); the fractional variant replaces them."""
    mfc = kind == 'mfc'
    f = {
        ('NCUAST', 'nIGDID', '0'): L(25, 0), ('ITGAST', 'nIGDID', '0'): L(15, -1),
        ('INVDTL', 'nIGDID', '0'): L(8, 0), ('OCUAST', 'nIGDID', '0'): L(30, 3),
        ('CSHBNK', 'nIGDID', '0'): L(12, 0), ('TRMLIA', 'nIGDID', '0'): L(30, 0),
        ('STB-OTHERS', 'nIGDID', '0'): L(20, 2), ('STB-OTRBNK', 'nIGDID', '1001'): L(7, 0),
        ('OCULIA', 'nIGDID', '0'): L(12, 1), ('ADDINF', 'nIGDID', '0'): L(100, 0),
    }
    if mfc:
        f.update({
            ('SHRCAP', 'nIGDID', '1001'): L(500, 0), ('SHRCAP', 'nIGDID', '1002'): L(0, 10),
            ('RAS-PNL', 'nIGDID', '1001'): L(100, 0), ('RAS-PNL', 'nIGDID', '1005'): L(5, 0),
            ('RAS-GEN', 'nIGDID', '1006'): L(40, 4),
            ('HSNDCR', 'nIGDID', '1'): L(30, 0), ('HSNDCR', 'nIGDID', '2'): L(72, 0),
            ('HSNDDR', 'nIGDID', '4'): L(36, 0), ('HSNDDR', 'nIGDID', '5'): L(45, 0),
            ('SNDCRD', 'nIGDID', '0'): L(10, 0), ('STKHND', 'nIGDID', '1005'): L(12.5, 0),
            ('CC-INTBAL', '-', '-'): L(300, 0),
            ('TL-INTBAL', 'cParticular', 'TERM LOAN - STATE BANK OF INDIA'): L(350, -50),
            ('TL-INTBAL', 'cParticular', 'UNSECURED LOAN FROM DIRECTORS'): L(50, 0),
            ('INST-INTBAL', 'cParticular', 'TERM LOAN - STATE BANK OF INDIA'): L(50, 0),
            ('INST-INTBAL', 'cParticular', 'UNSECURED LOAN FROM DIRECTORS'): zeros(),
        })
    else:
        f.update({
            ('SHRCAP', 'nIGDID', '1001'): L(800, 0), ('SHRCAP', 'nIGDID', '1005'): L(50, 5),
            ('SNDCRD', 'nIGDID', '1001'): L(150, 10), ('SNDDEB', 'nIGDID', '1001'): L(400, 20),
            ('CC-INTBAL', '-', '-'): L(400, 0), ('TL-INTBAL', '-', '-'): L(270, -30),
            ('INST-INTBAL', '-', '-'): L(30, 0),
        })
    if not fractional:
        return f, []
    new = {
        ('NCUAST', 'nIGDID', '0'): E(25.125, 0.25), ('ITGAST', 'nIGDID', '0'): E(15.375, -1.125),
        ('INVDTL', 'nIGDID', '0'): E(8.004, 0.001), ('OCUAST', 'nIGDID', '0'): E(30.625, 3.0625),
        ('CSHBNK', 'nIGDID', '0'): E(12.875, 0, (0.005, 0.125)), ('TRMLIA', 'nIGDID', '0'): E(30.125, 0.25),
        ('STB-OTHERS', 'nIGDID', '0'): E(20.375, 2.5), ('STB-OTRBNK', 'nIGDID', '1001'): E(7.005, 0),
        ('OCULIA', 'nIGDID', '0'): E(12.625, 1.25), ('ADDINF', 'nIGDID', '0'): E(100.125, 0.005),
    }
    if mfc:
        new.update({
            ('SHRCAP', 'nIGDID', '1001'): E(500.125, 0), ('SHRCAP', 'nIGDID', '1002'): E(0.005, 10.25),
            ('RAS-PNL', 'nIGDID', '1001'): E(100.375, 0), ('RAS-PNL', 'nIGDID', '1005'): E(5.25, 0.125),
            ('RAS-GEN', 'nIGDID', '1006'): E(40.125, 4.25),
            ('HSNDCR', 'nIGDID', '1'): E(30.075, 0), ('HSNDCR', 'nIGDID', '2'): E(72.45, 0.225),
            ('HSNDDR', 'nIGDID', '4'): E(36.045, 0), ('HSNDDR', 'nIGDID', '5'): E(45.09, 0.045),
            ('SNDCRD', 'nIGDID', '0'): E(10.125, 0.005),
            # Imported raw material of 0.875 %, 0.75 % ... of 60, 70 ...: shares of half a paisa.
            ('STKHND', 'nIGDID', '1005'): [0.875, 0.75, 12.525, 0.1, 12.5, 0.125, 0.5, 1.5, 0, 0],
            # The cash credit turns negative and stays so (it is not clamped).
            ('CC-INTBAL', '-', '-'): E(300.125, -60.25),
            # Term-loan totals negative in the first actual and the estimated year (kept) and in
            # projected years (stored as 0).
            ('TL-INTBAL', 'cParticular', 'TERM LOAN - STATE BANK OF INDIA'): E(350.375, -50.125),
            ('TL-INTBAL', 'cParticular', 'UNSECURED LOAN FROM DIRECTORS'):
                [-400.125, 0, -250.375, -200.625, 0.125, -150, 0, 0.375, 0, -0.005],
            ('INST-INTBAL', 'cParticular', 'TERM LOAN - STATE BANK OF INDIA'):
                [50.125, -0.375, -1.625, -0.125, 50.375, 0.005, 50, 49.875, 0, 0],
            ('INST-INTBAL', 'cParticular', 'UNSECURED LOAN FROM DIRECTORS'):
                [0.5, 0.25, 0, 0.125, -50.5, -0.01, 0, 0, 0, 0],
        })
    else:
        new.update({
            ('SHRCAP', 'nIGDID', '1001'): E(800.125, 0), ('SHRCAP', 'nIGDID', '1005'): E(50.005, 5.125),
            ('SNDCRD', 'nIGDID', '1001'): E(150.375, 10.25), ('SNDDEB', 'nIGDID', '1001'): E(400.625, 20.125),
            ('CC-INTBAL', '-', '-'): E(400.875, -0.25, (-0.125, 0)),
            ('TL-INTBAL', '-', '-'): [-0.125, 240.375, -30.625, 180.125, -0.005, 120.875, 90, -0.375, 0, 0],
            ('INST-INTBAL', '-', '-'): E(30.125, -10.25),
        })
    assert set(new) == set(f)
    lines = ['F|%s|%s|%s|%s|%s|-|-' % (PROJECTION, ctype, column, value, '|'.join(repr(float(v)) for v in amounts))
             for (ctype, column, value), amounts in sorted(new.items())]
    return new, lines


def road(kind, fractional=False):
    """kind: 'mfc' the manufacturer, 'trd' the trader, 'prt' the trader run as a partnership."""
    mfc = kind == 'mfc'
    f, lines = sample_figures('trd' if kind == 'prt' else kind, fractional)

    def fig(ctype, column='nIGDID', value='0'):
        return f[(ctype, column, value)]

    if mfc:
        rows, _, tax = _g['manufacturing']('normal', True)
    else:
        rows, _, tax = _g['trading']('normal', True)
    r = {k: [stored(x) for x in v] for k, _, v in rows}
    provision = tax[1003][1]
    d = {}

    # Loans of SampleProject: cash credit, term loan (and other loan for the manufacturer). The
    # totals are the sums of the balance rows, stored as computed; term loans and instalments are
    # clamped at 0 in the projected years.
    if mfc:
        sbi, directors = 'TERM LOAN - STATE BANK OF INDIA', 'UNSECURED LOAN FROM DIRECTORS'
        cc = fig('CC-INTBAL', '-', '-')
        term_sum = add(fig('TL-INTBAL', 'cParticular', sbi), fig('TL-INTBAL', 'cParticular', directors))
        inst_sum = add(fig('INST-INTBAL', 'cParticular', sbi), fig('INST-INTBAL', 'cParticular', directors))
    else:
        cc = fig('CC-INTBAL', '-', '-')
        term_sum, inst_sum = fig('TL-INTBAL', '-', '-'), fig('INST-INTBAL', '-', '-')
    cc = each(stored, cc)
    term_total = each(stored, clamp_projected(term_sum))
    inst_total = each(stored, clamp_projected(inst_sum))
    d['TRMLIA'] = {0: (1, 'DEFERRED SALES TAX LOAN', fig('TRMLIA')), 1003: (3, 'TERM LOAN', term_total)}
    d['OCULIA'] = {0: (1, 'STATUTORY DUES', fig('OCULIA')), 1004: (4, 'INSTALLMENTS ( < 1 YEARS)', inst_total)}
    d['STB-APPBNK'] = {1001: (1, '(OF WHICH BP AND BD)', zeros()), 1002: (2, 'CASH CREDIT LIMITES', cc)}

    if mfc:
        shr = stored_rows(roll(fig('SHRCAP', value='1001'), addition=fig('SHRCAP', value='1002')))
        pnl = stored_rows(roll(fig('RAS-PNL', value='1001'), profit=r[24], deletion=fig('RAS-PNL', value='1005')))
        reserves = [fig('RAS-GEN', value='1006'), pnl[5]]
        # Purchases and sales of the items (../derive_golden.py) held for their holding periods.
        purchases = [p[0] for p in _g['M']['purchases']]
        sales = [x[0] for x in _g['M']['sales_items']]
        creditors = {1: holding(purchases[0], fig('HSNDCR', value='1')),
                     2: holding(purchases[1], fig('HSNDCR', value='2'))}
        d['SNDCRD'] = {0: (1, 'OTHER CREDITORS', fig('SNDCRD')), 1: (1, 'STEEL COIL', creditors[1]),
                       2: (2, 'ZINC', creditors[2]),
                       1001: (4, 'TOTAL', each(held, add(*[each(held, v) for v in
                                                             (fig('SNDCRD'), creditors[1], creditors[2])])))}
        debtors = {4: holding(sales[0], fig('HSNDDR', value='4')), 5: holding(sales[1], fig('HSNDDR', value='5'))}
        d['SNDDEB'] = {4: (1, 'STEEL TUBES', debtors[4]), 5: (2, 'STEEL PIPES', debtors[5]),
                       1001: (3, 'TOTAL', each(held, add(each(held, debtors[4]), each(held, debtors[5]))))}
        creditors_total = d['SNDCRD'][1001][2]
        debtors_total = d['SNDDEB'][1001][2]
        stores = _g['M']['stores']
        # Each stock is the line of its closing rows as shown (one item each here).
        rm = each(held, _g['M']['rm_close'][0])
        wip, fg = each(held, _g['M']['wip_close']), each(held, _g['M']['fg_close'])
        mfc_stores, other = each(held, stores[1003][0]), each(held, stores[1011][0])
        pct = fig('STKHND', value='1005')
        d['STKHND'] = {
            1001: (1, 'RAW MATERIAL', rm), 1005: (2, '% OF RAW MATERIAL (IMPORTED)', pct),
            1006: (3, 'RAW MATERIAL (IMPORTED)', [held(half_up(a * p / 100)) for a, p in zip(rm, pct)]),
            2001: (4, '', zeros()), 1002: (5, 'WORK IN PROCESS', wip), 2002: (6, '', zeros()),
            1003: (7, 'FINISHED GOODS', fg), 2003: (8, '', zeros()), 1004: (9, 'STORE AND SPARES(MFC.)', mfc_stores),
            1007: (10, '% OF STORES AND SPARES (IMPORTED)', zeros()),
            1008: (11, 'STORES AND SPARES (IMPORTED)', zeros()), 2004: (12, '', zeros()),
            1012: (13, 'STORE AND SPARES (OTHERS)', other),
            1009: (14, '% OF STORES AND SPARES (OTHERS IMPORTED)', zeros()),
            1010: (15, 'STORES AND SPARES (OTHERS IMPORTED)', zeros())}
        stock = [rm, wip, fg, mfc_stores, other]
        blocks = [(800, add(L(50, -2), [0, 0, 0, 5, 0, 0, 0, 0, 0, 0])), (300, L(10, 0))]
    else:
        if kind == 'prt':
            # The partners' accounts are rolled and read; the capital rows of the yearly figures
            # stay as entered. Each partner's net profit is the share (SampleProject::writePartners:
            # 62.5 % and 37.5 % a year) of the retained profit, rounded half up to paisa; the second and
            # last partner takes the profit less the first's share, so the shares add up to the profit.
            first = [held(half_up(62.5 * x / 100)) for x in r[16]]
            last = [held(x - f) for x, f in zip(r[16], first)]
            partners = {1: roll(L(300, 0), addition=L(0, 5), profit=first, deletion=L(12, 0),
                                round_close=True),
                        2: roll(L(200, 0), profit=last, deletion=L(10, 1), round_close=True)}
            partners = {pid: stored_rows(rows) for pid, rows in partners.items()}
            d['P'] = {(pid, 1001 + i): (1 + i, CAPITAL[i], partners[pid][i]) for pid in partners for i in range(6)}
            shr = [None] * 5 + [[partners[1][5], partners[2][5]]]
            d['SHRCAP'] = {1001: (1, 'OPENING BALANCE', fig('SHRCAP', value='1001')),
                           1005: (5, 'DELETION', fig('SHRCAP', value='1005'))}
        else:
            shr = stored_rows(roll(fig('SHRCAP', value='1001'), profit=r[16], deletion=fig('SHRCAP', value='1005')))
            d['SHRCAP'] = capital_rows(shr)
        pnl = roll(zeros())
        reserves = [pnl[5]]
        creditors_total, debtors_total = fig('SNDCRD', value='1001'), fig('SNDDEB', value='1001')
        stock = [each(held, _g['T']['stk_close'][0][0])]
        d['STKHND'] = {1003: (1, 'TRADED GOODS', stock[0])}
        blocks = [(200, L(25, 0))]
    if mfc:
        d['SHRCAP'] = capital_rows(shr)
    d['RAS-PNL'] = capital_rows(pnl)

    # Every line is the rows it adds up as the schedules show them; the total is the lines added up.
    def line(*rows):
        return each(held, add(*[each(held, v) for v in rows]))

    capital = shr[5] if isinstance(shr[5][0], list) else [shr[5]]
    liabilities = [
        (1, 'CAPITAL/ ORDINARY/ SHARE CAPITAL', line(*capital)),
        (2, 'RESERVE AND SURPLUS', line(*reserves)),
        (3, 'TERM LIABILITIES', line(fig('TRMLIA'), term_total)),
        (4, 'SHORT TERM BORROWINGS', line(fig('STB-OTHERS'), cc)),
        (5, 'SUNDRY CREDITORS', line(creditors_total)),
        (6, 'OTHER CURRENT LIABILITIES', line(fig('OCULIA'), inst_total)),
        (7, 'PROVISION FOR TAXATION', line(provision)),
    ]
    liabilities.append((8, 'TOTAL', line(*[v for _, _, v in liabilities])))
    liabilities.append((9, 'ADDITIONAL INFORMATION', line(fig('ADDINF'))))

    fixed = zeros()
    for cost, dep in blocks:
        acc = 0.0
        for i in range(8):
            acc += dep[i]
            fixed[i] += cost - acc
    assets = [
        (1, 'FIXED ASSETS', each(stored, fixed)),
        (2, 'NON CURRENT ASSETS' + ' ' * 11, fig('NCUAST')),
        (3, 'INTANGIBLE ASSETS', fig('ITGAST')),
        (4, 'INVESTMENTS', fig('INVDTL')),
        (5, 'STOCK IN HAND', line(*stock)),
        (6, 'SUNDRY DEBTORS', debtors_total),
        (7, 'OTHER CURRENT ASSETS', fig('OCUAST')),
    ]

    assets = [(k, c, each(held, v)) for k, c, v in assets]

    # Two balancings: the first starts without a cash row, the second from the first one's cash. The totals
    # are of lines as shown: the cash line moves by their difference, and the cash is that line less the bank
    # balance as shown.
    bank = fig('CSHBNK')
    cash = zeros()
    for _ in range(2):
        cash_line = line(bank, cash)
        total_assets = line(*[v for _, _, v in assets], cash_line)
        cash = [held(half_up(held(half_up(c + l - a)) - held(b)))
                for c, b, l, a in zip(cash_line, bank, liabilities[7][2], total_assets)]
    assets.append((8, 'CASH IN HAND AND BANK BALANCE', line(bank, cash)))
    assets.append((9, 'TOTAL', line(*[v for _, _, v in assets])))
    d['CSHBNK'] = {0: (1, 'BALANCE WITH STATE BANK', bank), 1001: (2, 'CASH IN HAND', cash)}
    return liabilities, assets, d, lines


def write(name, kind, fractional=False):
    liabilities, assets, derived, lines = road(kind, fractional)
    with open(os.path.join(HERE, name), 'w') as f:
        f.write('# Expected balance sheet of the sample %s after the whole road, derived by '
                'derive_balance_sheet.py.\n' % ({'mfc': 'manufacturer', 'trd': 'trader',
                                                  'prt': 'trader run as a partnership'}[kind] +
                                                 (' with fractional figures' if fractional else '')))
        f.write('# kind: %s\n' % kind)
        for line in lines:
            f.write(line + '\n')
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
write('mfc-fractional-road.golden', 'mfc', True)
write('trd-fractional-road.golden', 'trd', True)
write('prt-fractional-road.golden', 'prt', True)
