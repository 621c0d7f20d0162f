#!/usr/bin/env python3
"""Derives the expected profit and loss statements of the sample projects.

The figures repeat those that tests/support/SampleProject.cpp writes; the arithmetic follows the
statement rows as the accounts define them, written here on its own (it shares no code with the
engine). Run it from this folder to rewrite the *.golden files:   python3 derive_golden.py

File format: lines starting with '#' are comments; "# run: a, b" names the computations run in
order before the rows are compared (normal, sensitivity, dscr, dscr-sa); "W|RecID|caption|ten
amounts" is a row of the work table; "D|cType|nIGDID|RecID|caption|ten amounts" a row of
DBCMAProjectionDtl that the test compares (every row of the codes named in D lines); "F|..." lines
(the *-fractional-* files) give a sample row new figures before the runs (see fractional()).
"""
import copy
import math
import random
from decimal import Decimal, ROUND_HALF_UP, ROUND_HALF_EVEN

YEARS = 10


def L(a, b):
    return [a + b * i if i < 8 else 0.0 for i in range(YEARS)]


def zeros():
    return [0.0] * YEARS


def add(*rows):
    out = zeros()
    for r in rows:
        out = [x + y for x, y in zip(out, r)]
    return out


def sub(a, b):
    return [x - y for x, y in zip(a, b)]


def text15(x):
    return Decimal(repr(float('%.15g' % x)))


def half_up(x):
    # the nudge of 10^-4 for values with a fraction, then 15-digit text rounded half to even
    if '.' in ('%.15g' % x):
        x = x + 0.0001
    return float(text15(x).quantize(Decimal('0.01'), rounding=ROUND_HALF_EVEN))


def half_even(x):
    return float(text15(x).quantize(Decimal('0.01'), rounding=ROUND_HALF_EVEN))


# The decimals of the project's amount format ("0.00" here; the forms' scripts also run the samples in "0").
HELD_PLACES = 2


def held(x):
    """An amount as the project holds it: as its amount format shows it, halves away from zero."""
    return float(Decimal('%.15g' % x).quantize(Decimal(1).scaleb(-HELD_PLACES), rounding=ROUND_HALF_UP))


def server_round(x):
    # the server's ROUND(x,2) on a double: rint of x*100, ties to even
    y = x * 100
    f = math.floor(y)
    d = y - f
    r = f + 1 if d > 0.5 or (d == 0.5 and f % 2 == 1) else f
    return r / 100


def each(fn, row):
    return [fn(x) for x in row]


def line(*rows):
    """A statement line of stored rows: each row as the project shows it, added up, held."""
    return each(held, add(*[each(held, r) for r in rows]))


def adjusted(row, mark, pct):
    """A source row as the sensitivity statement takes it (actual years unchanged)."""
    out = list(row)
    for i in range(2, YEARS):
        if mark == 'Decrease':
            out[i] = row[i] - row[i] * pct / 100
        else:  # 'Increase', also the unmarked rows (marked Increase 0 %)
            out[i] = row[i] + row[i] * pct / 100
    return out


# ---- the sample manufacturer (SampleProject::writeManufacturing), client status "11" ----
M = dict(
    sales_items=[(L(1000, 100), 'Decrease', 10), (L(500, 50), '', 0)],
    sales_total=L(1500, 150), sales_export=L(200, 20), excise=(L(100, 10), 'Increase', 10),
    purchases=[(L(600, 60), 'Increase', 5), (L(100, 10), '', 0)],
    direct=[(L(40, 4), 'Increase', 10), (L(60, 6), 'Decrease', 10)],
    indirect=[L(120, 10), L(30, 0)],
    rm_open=(L(50, 10), 'Increase', 10), rm_close=(L(60, 10), 'Decrease', 20),
    wip_open=L(20, 2), wip_close=L(22, 2), fg_open=L(80, 8), fg_close=L(90, 8),
    stores={1001: (L(10, 1), '', 0), 1002: (L(20, 2), 'Increase', 50), 1003: (L(12, 1), 'Decrease', 50),
            1004: (L(18, 2), '', 0), 1009: (L(5, 0), '', 0), 1010: (L(8, 1), '', 0),
            1011: (L(6, 0), '', 0), 1012: (L(7, 1), '', 0)},
    nop_income=L(10, 0), nop_expense=L(2, 0), tax_pct=L(30, 0), div_pct=L(10, 0),
    dom_quarters=[L(300, 0)] * 3, export_quarters=[L(50, 5)] * 4,
    cc_interest=L(30, 1), term_interest=[L(40, -4), L(5, 0)],
    depreciation=add(L(50, -2), L(10, 0), [0, 0, 0, 5, 0, 0, 0, 0, 0, 0]),
)

# ---- the sample trader (SampleProject::writeTrading), client status "01" ----
T = dict(
    sales_items=[(L(2000, 200), 'Decrease', 10), (L(1000, 100), 'Increase', 5)],
    sales_total=L(3000, 300), sales_export=L(500, 50),
    other_income=[(L(50, 5), 'Increase', 20)],
    purchases=[(L(1500, 150), 'Decrease', 10), (L(800, 80), '', 0)],
    direct=[(L(100, 10), 'Increase', 10)],
    indirect=[(L(200, 20), 'Increase', 10), (L(60, 0), '', 0)],
    stk_open=[(L(300, 30), '', 0)], stk_close=[(L(330, 30), 'Decrease', 10)],
    nop_income=L(12, 0), nop_expense=L(4, 0), tax_pct=L(25, 0),
    cc_interest=L(40, 2), term_interest=[L(30, -3)], depreciation=L(25, 0),
)


def tax_rows(pbt, tax_pct, div_pct):
    """PRVTAX rows after a computation: {nIGDID: (caption, values)}."""
    rows = {1001: ('NET PROFIT BEFORE TAX', pbt)}
    if tax_pct is None:
        rows[1002] = ('% OF PROVISION FOR TAX', zeros())
        tax = zeros()
    else:
        rows[1002] = ('% OF PROVISION FOR TAX', tax_pct)
        tax = [held(half_up(held(p) * t / 100)) for p, t in zip(pbt, tax_pct)]
    rows[1003] = ('PROVISION FOR TAX', tax)
    npat = each(held, sub(pbt, tax))
    rows[1004] = ('NET PROFIT AFTER TAX', npat)
    if div_pct is None:
        rows[1005] = ('% EQUITY DIVIDEND PAID', zeros())
        div = zeros()
    else:
        rows[1005] = ('% EQUITY DIVIDEND PAID', div_pct)
        div = [held(half_up(n * d / 100)) for n, d in zip(npat, div_pct)]
    rows[1006] = ('EQUITY DIVIDEND PAID', div)
    return rows


# A sensitivity account (the sensitivity statement, and the DSCR on it) writes none of its own figures
# into the stored rows: only the sales break-up totals, which no sensitivity percentage touches.
SENSITIVITY_KEEPS = ('PEROINDIA', 'PRVTAX', 'RAS-PNL', 'SHRCAP')


def manufacturing(mode, first_run):
    sens = mode in ('sensitivity', 'dscr-sa')
    dscr = mode in ('dscr', 'dscr-sa')
    r = {}
    if sens:
        r[1] = sub(add(*[adjusted(*s) for s in M['sales_items']]), adjusted(*M['excise']))
        r[2] = adjusted(*M['rm_open'])
        r[3] = add(*[adjusted(*p) for p in M['purchases']])
        r[4] = adjusted(*M['rm_close'])
        s = M['stores']
        r[6] = sub(add(*[adjusted(*s[k]) for k in (1001, 1002, 1009, 1010)]),
                   add(*[adjusted(*s[k]) for k in (1003, 1011)]))
        r[7] = add(*[adjusted(*d) for d in M['direct']])
    else:
        # A line of several stored rows is its rows as shown, added up (line()).
        r[1] = sub(line(M['sales_total']), line(M['excise'][0]))
        r[2] = line(M['rm_open'][0])
        r[3] = line(*[p[0] for p in M['purchases']])
        r[4] = line(M['rm_close'][0])
        r[6] = line(M['stores'][1004][0], M['stores'][1012][0])
        r[7] = line(*[d[0] for d in M['direct']])
    # Every line is held as the project shows it, and the computed rows are totals of the lines as shown.
    for k in (1, 2, 3, 4, 6, 7):
        r[k] = each(held, r[k])
    r[5] = each(held, each(half_even, sub(add(r[2], r[3]), r[4])))
    r[8] = each(held, add(r[5], r[6], r[7]))
    r[9], r[10] = line(M['wip_open']), line(M['wip_close'])
    r[11] = each(held, sub(add(r[8], r[9]), r[10]))
    r[12], r[13] = line(M['fg_open']), line(M['fg_close'])
    r[14] = each(held, sub(add(r[11], r[12]), r[13]))
    r[15] = line(*M['indirect'])
    r[16] = each(held, each(half_even, sub(r[1], add(r[14], r[15]))))
    r[17] = line(*M['term_interest']) if dscr else line(*M['term_interest'], M['cc_interest'])
    r[18] = each(held, M['depreciation'])
    charges = add(r[17], r[18], line(M['cc_interest'])) if dscr else add(r[17], r[18])
    r[19] = each(held, each(half_even, sub(r[16], charges)))
    r[20], r[21] = line(M['nop_income']), line(M['nop_expense'])
    r[22] = each(held, sub(add(r[19], r[20]), r[21]))
    tax = tax_rows(r[22], M['tax_pct'], M['div_pct'])
    r[23] = each(held, add(tax[1003][1], tax[1006][1]))
    r[24] = each(held, sub(r[22], r[23]))
    # The break-up's totals and fourth quarters are totals of the lines as shown.
    domestic_total = each(held, each(half_up, sub(each(held, M['sales_total']), each(held, M['sales_export']))))
    fourth = each(held, each(half_up, sub(domestic_total, add(*[each(held, q) for q in M['dom_quarters']]))))
    export_fourth = each(held, each(half_up, sub(each(held, M['sales_export']),
                                                 add(*[each(held, q) for q in M['export_quarters'][:3]]))))
    r[25] = line(domestic_total, M['sales_export'])
    derived = {
        'PEROINDIA': {1001: (1, 'RAW MATERIAL CONSUMED', r[5]), 1002: (2, '% PURCHASE OUT OF INDIA', zeros()),
                      1003: (3, 'PURCHASE OUT OF INDIA', zeros())},
        'PRVTAX': {k: (k - 1000, c, v) for k, (c, v) in tax.items()},
        'RAS-PNL': {1003: (3, 'ADD: NET PROFIT', r[24])},
        'SHRCAP': {},
        'BRKDMESTIC': {1001: (1, '1st Quarter', M['dom_quarters'][0]), 1002: (2, '2nd Quarter', M['dom_quarters'][1]),
                       1003: (3, '3rd Quarter', M['dom_quarters'][2]), 1004: (4, '4th Quarter', fourth),
                       1005: (5, 'TOTAL', domestic_total)},
        'BREXPORT': {1000 + q: (q, ['1st', '2nd', '3rd', '4th'][q - 1] + ' Quarter', M['export_quarters'][q - 1])
                     for q in range(1, 5)},
    }
    derived['BREXPORT'][1004] = (4, '4th Quarter', export_fourth)
    derived['BREXPORT'][1005] = (5, 'TOTAL', M['sales_export'])
    if sens:
        for code in SENSITIVITY_KEEPS:
            del derived[code]
    captions = {
        1: 'SALES (NET OF RETURN AND EXCISE DUTY)', 2: 'OPENING STOCK OF RAW MATERIAL',
        3: 'ADD : PURCHASES OF RAW MATERIAL', 4: 'LESS : CLOSING STOCK', 5: 'RAW MATERIAL CONSUMED',
        6: 'STORE AND SPARES CONSUMED', 7: 'ADD : DIRECT EXPENSES', 8: 'FACTORY COST',
        9: 'ADD: OPENING STOCK OF WORK IN PROCESS', 10: 'LESS: CLOSING STOCK OF WORK IN PROCESS',
        11: 'COST OF PRODUCTION', 12: 'ADD: OPENING STOCK OF FINISHED GOODS',
        13: 'LESS: CLOSING STOCK OF FINISHED GOODS', 14: 'COST OF SALES', 15: 'INDIRECT EXPENSES',
        16: 'OPERATING PROFIT BEFORE INT. DEPRECIATION', 17: 'INTEREST', 18: 'DEPRECIATION',
        19: 'OPERATING PROFIT AFTER INT. DEPRECIATION', 20: 'ADD : NON OPERATING INCOME',
        21: 'LESS : NON OPERATING EXPENSES', 22: 'PROFIT BEFORE TAX', 23: 'NET PROFIT APPROPRIATION',
        24: 'RETAINED PROFIT', 25: 'BREAK UP OF SALES INCLUSIVE OF OTHER INCOMES'}
    return [(k, captions[k], r[k]) for k in sorted(r)], derived, tax


def trading(mode, first_run):
    sens = mode in ('sensitivity', 'dscr-sa')
    dscr = mode in ('dscr', 'dscr-sa')

    def src(rows):
        return add(*[adjusted(*x) if sens else x[0] for x in rows])

    r = {}
    keys = ('sales_items' if sens else 'sales_total', 'other_income', 'stk_open', 'purchases', 'direct',
            'stk_close', 'indirect')
    for k, key in enumerate(keys, 1):
        if sens:
            # The sensitivity lines are the server's sums of the adjusted rows, rounded by the server.
            r[k] = each(held, each(server_round, src(T[key])))
        else:
            # A line of stored rows is its rows as shown, added up.
            r[k] = line(T[key]) if key == 'sales_total' else line(*[x[0] for x in T[key]])
    # The computed rows are totals of the lines as shown.
    r[8] = each(held, each(half_up, sub(add(r[1], r[2], r[6]), add(r[3], r[4], r[5], r[7]))))
    r[9] = line(*T['term_interest']) if dscr else line(*T['term_interest'], T['cc_interest'])
    r[10] = each(held, T['depreciation'])
    r[11] = each(held, sub(r[8], add(r[9], r[10])))
    r[12], r[13] = line(T['nop_income']), line(T['nop_expense'])
    r[14] = sub(add(r[11], r[12]), r[13])
    if dscr:
        r[14] = sub(r[14], line(T['cc_interest']))
    r[14] = each(held, r[14])
    tax = tax_rows(r[14], T['tax_pct'], None)
    r[15] = each(held, add(tax[1003][1], tax[1006][1]))
    r[16] = each(held, sub(r[14], r[15]))
    # The sample trader has no break-up rows: the first computation inserts the domestic total and
    # fourth quarter as total less export sales; later ones find them and round half up. Both are held
    # as the project shows them.
    domestic = each(held, sub(each(held, T['sales_total']), each(held, T['sales_export'])))
    fourth = domestic
    if not first_run:
        domestic = each(held, each(half_up, domestic))
        fourth = each(held, each(half_up, domestic))
    r[17] = line(domestic, T['sales_export'])
    derived = {
        'PRVTAX': {k: (k - 1000, c, v) for k, (c, v) in tax.items()},
        'SHRCAP': {1003: (3, 'ADD: NET PROFIT', r[16])},
        'RAS-PNL': {},
        'PEROINDIA': {},
        'BRKDMESTIC': {1004: (4, '4th Quarter', fourth), 1005: (5, 'TOTAL', domestic)},
        'BREXPORT': {1005: (5, 'TOTAL', T['sales_export'])},
    }
    if sens:
        for code in SENSITIVITY_KEEPS:
            del derived[code]
    captions = {
        1: 'SALES' + ' ' * 30, 2: 'OTHER INCOME', 3: 'OPENING STOCK', 4: 'ADD: PURCHASE',
        5: 'ADD: DIRECT EXPENSES', 6: 'LESS : CLOSING STOCK', 7: 'INDIRECT EXPENSES',
        8: 'OPERATING PROFIT BEFORE INT. DEPRECIATION', 9: 'INTEREST', 10: 'DEPRECIATION',
        11: 'OPERATING PROFIT AFTER INT. DEPRECIATION', 12: 'ADD : NON OPERATING INCOME',
        13: 'LESS : NON OPERATING EXPENSES', 14: 'PROFIT BEFORE TAX', 15: 'NET PROFIT APPROPRIATION',
        16: 'RETAINED PROFIT', 17: 'BREAK UP OF SALES INCLUSIVE OF OTHER INCOMES'}
    return [(k, captions[k], r[k]) for k in sorted(r)], derived, tax


def num(x):
    t = '%.10f' % x
    t = t.rstrip('0').rstrip('.')
    return '0' if t in ('-0', '') else t


# ---- the same samples with fractional figures ----
# Every source row that the accounts read gets new amounts of three decimals (a + b*i again) and the
# marked rows new percentages, so that sums end in a half paisa and each row's rounding shows. The
# golden file carries them as F lines: table|cType|column|value that picks the row|ten amounts|
# direction|percentage ('-' leaves the row's direction and percentage as they are).
DIRECT, PROJECTION, INTEREST = 'DBCMADirectExp', 'DBCMAProjectionDtl', 'DBCMAInterestDtl'

# (model key, index or None, table, cType, column, value, direction of the sample's row or None)
MFC_ROWS = [
    ('sales_items', 0, DIRECT, 'SLSAMT', 'cParticular', 'STEEL TUBES', 'Decrease'),
    ('sales_items', 1, DIRECT, 'SLSAMT', 'cParticular', 'STEEL PIPES', ''),
    ('sales_total', None, DIRECT, 'SLSAMT', 'nIGDID', '1001', None),
    ('sales_export', None, DIRECT, 'SLSAMT', 'nIGDID', '1003', None),
    ('excise', None, DIRECT, 'SLSAMT', 'nIGDID', '1005', 'Increase'),
    ('purchases', 0, DIRECT, 'PURAMT', 'cParticular', 'STEEL COIL', 'Increase'),
    ('purchases', 1, DIRECT, 'PURAMT', 'cParticular', 'ZINC', ''),
    ('direct', 0, DIRECT, 'EXPDIR', 'cParticular', 'POWER AND FUEL', 'Increase'),
    ('direct', 1, DIRECT, 'EXPDIR', 'cParticular', 'WAGES', 'Decrease'),
    ('indirect', 0, DIRECT, 'EXPINDIR', 'cParticular', 'SALARIES', None),
    ('indirect', 1, DIRECT, 'EXPINDIR', 'cParticular', 'RENT', None),
    ('rm_open', None, PROJECTION, 'RM-OPNSTK', 'nIGDID', '1', 'Increase'),
    ('rm_close', None, PROJECTION, 'RM-CLSSTK', 'nIGDID', '1', 'Decrease'),
    ('wip_open', None, PROJECTION, 'WIP-OPNSTK', 'nIGDID', '3', None),
    ('wip_close', None, PROJECTION, 'WIP-CLSSTK', 'nIGDID', '3', None),
    ('fg_open', None, PROJECTION, 'FG-OPNSTK', 'nIGDID', '4', None),
    ('fg_close', None, PROJECTION, 'FG-CLSSTK', 'nIGDID', '4', None),
] + [('stores', k, PROJECTION, 'STRSPR', 'nIGDID', str(k), m)
     for k, m in ((1001, ''), (1002, 'Increase'), (1003, 'Decrease'), (1004, ''), (1009, ''), (1010, ''),
                  (1011, ''), (1012, ''))] + [
    ('nop_income', None, PROJECTION, 'NOPINC', 'cParticular', 'INTEREST ON DEPOSITS', None),
    ('nop_expense', None, PROJECTION, 'NOPEXP', 'cParticular', 'LOSS ON SALE OF ASSETS', None),
    ('dom_quarters', 0, PROJECTION, 'BRKDMESTIC', 'nIGDID', '1001', None),
    ('dom_quarters', 1, PROJECTION, 'BRKDMESTIC', 'nIGDID', '1002', None),
    ('dom_quarters', 2, PROJECTION, 'BRKDMESTIC', 'nIGDID', '1003', None),
    ('cc_interest', None, INTEREST, 'BBCASHCR', None, None, None),
    ('term_interest', 0, INTEREST, 'BBTRMLON', None, None, None),
    ('term_interest', 1, INTEREST, 'BBOTRLON', None, None, None),
]
TRD_ROWS = [
    ('sales_items', 0, DIRECT, 'SLSAMT', 'cParticular', 'RICE', 'Decrease'),
    ('sales_items', 1, DIRECT, 'SLSAMT', 'cParticular', 'WHEAT', 'Increase'),
    ('sales_total', None, DIRECT, 'SLSAMT', 'nIGDID', '1001', None),
    ('sales_export', None, DIRECT, 'SLSAMT', 'nIGDID', '1003', None),
    ('other_income', 0, DIRECT, 'OTRINC', 'cParticular', 'COMMISSION', 'Increase'),
    ('purchases', 0, DIRECT, 'PURAMT', 'cParticular', 'RICE', 'Decrease'),
    ('purchases', 1, DIRECT, 'PURAMT', 'cParticular', 'WHEAT', ''),
    ('direct', 0, DIRECT, 'EXPDIR', 'cParticular', 'FREIGHT INWARD', 'Increase'),
    ('indirect', 0, DIRECT, 'EXPINDIR', 'cParticular', 'SALARIES', 'Increase'),
    ('indirect', 1, DIRECT, 'EXPINDIR', 'cParticular', 'RENT', ''),
    ('stk_open', 0, PROJECTION, 'STK-OPNSTK', 'nIGDID', '1', ''),
    ('stk_close', 0, PROJECTION, 'STK-CLSSTK', 'nIGDID', '1', 'Decrease'),
    ('nop_income', None, PROJECTION, 'NOPINC', 'cParticular', 'DIVIDEND RECEIVED', None),
    ('nop_expense', None, PROJECTION, 'NOPEXP', 'cParticular', 'DONATION', None),
    ('cc_interest', None, INTEREST, 'BBCASHCR', None, None, None),
    ('term_interest', 0, INTEREST, 'BBTRMLON', None, None, None),
]


def fractional(kind):
    """The sample's model with fractional figures, and the F lines that write them."""
    rnd = random.Random(59 if kind == 'mfc' else 56)
    model = copy.deepcopy(M if kind == 'mfc' else T)
    lines = []
    for key, index, table, ctype, column, value, mark in (MFC_ROWS if kind == 'mfc' else TRD_ROWS):
        if table == INTEREST:
            row = L(round(rnd.uniform(1, 100), 2), round(rnd.uniform(-3, 3), 2))
        else:
            row = L(round(rnd.uniform(10, 5000), 3), round(rnd.uniform(-50, 200), 3))
        pct = rnd.choice([5, 7.5, 10, 12.5, 2.25, 33.33, 0.5]) if mark else 0
        entry = row if mark is None else (row, mark, pct)
        if index is None:
            model[key] = entry
        else:
            model[key][index] = entry
        lines.append('F|%s|%s|%s|%s|%s|%s|%s' % (table, ctype, column or '-', value or '-',
                                                   '|'.join(repr(float(v)) for v in row),
                                                   '-' if mark is None else mark, '-' if mark is None else repr(pct)))
    if kind == 'mfc':
        # Tax 27.5 % and dividend 12.5 %: provisions of a quarter and an eighth of a paisa.
        for nigdid, pct in ((1002, 27.5), (1005, 12.5)):
            model['tax_pct' if nigdid == 1002 else 'div_pct'] = L(pct, 0)
            lines.append('F|%s|PRVTAX|nIGDID|%d|%s|-|-' % (PROJECTION, nigdid, '|'.join(repr(v) for v in L(pct, 0))))
    else:
        model['tax_pct'] = L(22.5, 0)
        lines.append('F|%s|PRVTAX|nIGDID|1002|%s|-|-' % (PROJECTION, '|'.join(repr(v) for v in L(22.5, 0))))
    return model, lines


def write(name, kind, runs, variant=None):
    global M, T
    fn = manufacturing if kind == 'mfc' else trading
    saved = (M, T)
    lines = []
    if variant == 'fractional':
        model, lines = fractional(kind)
        if kind == 'mfc':
            M = model
        else:
            T = model
    # The derived codes as the sample writes them, then as each run leaves them.
    if kind == 'mfc':
        derived = {
            'PEROINDIA': {}, 'RAS-PNL': {}, 'SHRCAP': {},
            'PRVTAX': {1002: (2, '% OF PROVISION FOR TAX', M['tax_pct']),
                       1005: (5, '% EQUITY DIVIDEND PAID', M['div_pct'])},
            'BRKDMESTIC': {**{1000 + q: (q, ['1st', '2nd', '3rd'][q - 1] + ' Quarter', M['dom_quarters'][q - 1])
                              for q in range(1, 4)},
                           1004: (4, '4th Quarter', zeros()), 1005: (5, 'TOTAL', zeros())},
            'BREXPORT': {**{1000 + q: (q, ['1st', '2nd', '3rd', '4th'][q - 1] + ' Quarter', M['export_quarters'][q - 1])
                            for q in range(1, 5)},
                         1005: (5, 'TOTAL', zeros())},
        }
    else:
        derived = {'PEROINDIA': {}, 'RAS-PNL': {}, 'SHRCAP': {}, 'BRKDMESTIC': {}, 'BREXPORT': {},
                   'PRVTAX': {1002: (2, '% OF PROVISION FOR TAX', T['tax_pct'])}}
    for i, mode in enumerate(runs):
        rows, written, tax = fn(mode, i == 0)
        derived.update(written)
    M, T = saved
    with open(name, 'w') as f:
        f.write('# Expected %s profit and loss account of the sample %s project%s, derived by derive_golden.py.\n'
                % ('manufacturing' if kind == 'mfc' else 'trading', 'manufacturing' if kind == 'mfc' else 'trading',
                   ' with fractional figures' if variant else ''))
        f.write('# kind: %s\n# run: %s\n' % (kind, ', '.join(runs)))
        for line in lines:
            f.write(line + '\n')
        for k, caption, values in rows:
            f.write('W|%d|%s|%s\n' % (k, caption, '|'.join(num(v) for v in values)))
        for ctype in sorted(derived):
            if not derived[ctype]:
                f.write('D|%s|none\n' % ctype)
            for nigdid in sorted(derived[ctype]):
                recid, caption, values = derived[ctype][nigdid]
                f.write('D|%s|%d|%d|%s|%s\n' % (ctype, nigdid, recid, caption, '|'.join(num(v) for v in values)))


for kind in ('mfc', 'trd'):
    for variant, prefix in ((None, kind), ('fractional', kind + '-fractional')):
        write('%s-normal.golden' % prefix, kind, ['normal'], variant)
        write('%s-sensitivity.golden' % prefix, kind, ['sensitivity'], variant)
        write('%s-dscr.golden' % prefix, kind, ['dscr'], variant)
        write('%s-sensitivity-then-dscr-sa.golden' % prefix, kind, ['sensitivity', 'dscr-sa'], variant)
        write('%s-sensitivity-then-normal.golden' % prefix, kind, ['sensitivity', 'normal'], variant)
