#!/usr/bin/env python3
"""Derives the expected Forms II to VI and the debt-equity and break-even analyses of the sample projects, every year cell as the report shows it.

The stored figures come from the engine's scripts: ../../engine/golden/derive_golden.py (the sample
figures and the rows the profit and loss account posts) and ../../engine/golden/balance/
derive_balance_sheet.py (the balance-sheet rows and the rows the whole road posts). The form rows
follow the bank's forms as they are defined, written here on their own: each amount is shown in the
amount format (halves away from zero), the amounts the engine derives are held as that format shows
them, totals add the amounts as shown, ratios are rounded to two
decimals with halves to the even digit and shown as plain numbers.

Run it from this folder to rewrite the *.golden files:   python3 derive_forms.py

File format: "# form: FORM2" or "FORM3"; "# kind: mfc", "trd" or "prt" (the trader run as a
partnership); "# format: 0.00" the amount format; "F|..." lines give a sample row new figures
before the road (as in the engine's golden files); "C|row|ten cell texts" the year columns 7 to 16
of a grid row (an empty text is an empty cell); "T|row|col|text" a text cell that the filler writes
(a caption taken from the figures). Rows not listed have every year cell empty.
"""
import os
from decimal import Decimal, ROUND_HALF_UP, ROUND_HALF_EVEN

HERE = os.path.dirname(os.path.abspath(__file__))
BALANCE = os.path.join(HERE, '..', '..', 'engine', 'golden', 'balance', 'derive_balance_sheet.py')
_src = open(BALANCE).read()
B = {'__file__': BALANCE}
exec(_src[:_src.index("\nwrite('")], B)
G = B['_g']
L, zeros, add, sub = G['L'], G['zeros'], G['add'], G['sub']
YEARS = 10
UNIT_TYPE, PROJECTION_YEARS = 2, 5  # both samples: two actual years, five projected years
IN_USE = [i for i in range(YEARS) if (i == 0 and UNIT_TYPE >= 1) or (i == 1 and UNIT_TYPE == 2) or i == 2
          or 3 <= i < 3 + PROJECTION_YEARS]


def shown(x, fmt):
    """An amount in the amount format: its 15-digit text rounded half away from zero."""
    decimals = len(fmt.split('.')[1]) if '.' in fmt else 0
    q = Decimal('%.15g' % x).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    t = format(q, 'f')
    return t[1:] if t.startswith('-') and q == 0 else t


def ratio_text(x):
    q = Decimal('%.15g' % x).quantize(Decimal('0.01'), rounding=ROUND_HALF_EVEN)
    v = float(q)
    return '%.15g' % (0.0 if v == 0 else v)


def value(text):
    return float(text) if text else 0.0


class Form:
    def __init__(self, fmt):
        self.fmt = fmt
        self.rows = {}
        self.texts = {}

    def put(self, row, amounts):
        """Amounts of the ten years; None leaves a year's cell as it is."""
        cells = self.rows.setdefault(row, [''] * YEARS)
        for i, a in enumerate(amounts):
            if a is not None:
                cells[i] = shown(a, self.fmt)

    def get(self, row):
        return [value(t) for t in self.rows.get(row, [''] * YEARS)]

    def total(self, row, plus, minus=()):
        self.put(row, [sum(self.get(r)[i] for r in plus) - sum(self.get(r)[i] for r in minus)
                       for i in range(YEARS)])

    def ratio(self, row, num, den, percent):
        cells = self.rows.setdefault(row, [''] * YEARS)
        n, d = self.get(num), self.get(den)
        for i in range(YEARS):
            if d[i] > 0:
                cells[i] = ratio_text(n[i] / d[i] * (100 if percent else 1))

    def growth(self, row, src):
        cells = self.rows.setdefault(row, [''] * YEARS)
        s = self.get(src)
        for prev, cur in zip(IN_USE, IN_USE[1:]):
            if s[prev] > 0:
                cells[cur] = shown((s[cur] - s[prev]) / s[prev] * 100, '0.00')


def chart_years(amounts):
    """A row from the depreciation chart: the sample charts hold the first eight year codes only."""
    return [a if i < 8 else None for i, a in enumerate(amounts)]


def form2(kind, fmt):
    mfc = kind == 'mfc'
    S = G['M'] if mfc else G['T']
    rows, derived, tax = (G['manufacturing'] if mfc else G['trading'])('normal', None, False)
    r = {k: v for k, _, v in rows}
    f = Form(fmt)
    interest = add(S['cc_interest'], *S['term_interest'])
    if mfc:
        f.put(3, S['sales_total'])
        f.put(4, S['sales_export'])
        f.total(3, [3], [4])
        f.total(5, [3, 4])
        f.put(6, S['excise'][0])
        f.total(7, [5], [6])
        f.growth(8, 7)
        # Raw material: nothing imported (the purchase out of India is 0, no imported stores row); the
        # consumption is the raw material consumed and the stores consumed for manufacture.
        f.put(11, zeros())
        f.put(12, add(r[5], S['stores'][1004][0]))
        f.put(18, add(*[d[0] for d in S['direct']]))  # no wages or power row of its own
        f.put(19, chart_years(S['depreciation']))
        f.total(20, [11, 12, 14, 15, 16, 17, 18, 19])
        f.put(21, S['wip_open'])
        f.total(22, [20, 21])
        f.put(23, S['wip_close'])
        f.total(24, [22], [23])
        f.put(25, S['fg_open'])
        f.put(26, S['fg_close'])
        f.total(27, [24, 25], [26])
        f.put(28, add(*S['indirect']))
        f.total(29, [27, 28])
        f.total(30, [7], [29])
        f.put(31, interest)
        f.total(32, [30], [31])
        nop = 35
    else:
        f.put(4, sub(S['sales_total'], S['sales_export']))
        f.put(5, S['sales_export'])
        f.put(57, S['sales_export'])
        f.total(6, [4, 5])
        f.growth(7, 6)
        f.total(12, [9, 10, 11])
        f.total(13, [6, 12])
        f.put(15, add(*[p[0] for p in S['purchases']]))
        f.put(16, add(*[d[0] for d in S['direct']]))
        f.total(17, [15, 16])
        f.put(18, S['stk_open'][0][0])
        f.total(19, [17, 18])
        f.put(20, S['stk_close'][0][0])  # stock in hand of traded goods
        f.total(21, [19], [20])
        f.put(22, add(*[x[0] for x in S['indirect']]))
        f.total(23, [13], [21, 22])
        f.put(24, interest)
        f.put(25, chart_years(S['depreciation']))
        f.total(26, [23], [24, 25])
        nop = 29
    # One non-operating income row and one expense row: the first carries its caption, the rest is 0.
    names = ('INTEREST ON DEPOSITS', 'LOSS ON SALE OF ASSETS') if mfc else ('DIVIDEND RECEIVED', 'DONATION')
    for k, (amounts, name) in enumerate(((S['nop_income'], names[0]), (S['nop_expense'], names[1]))):
        first = nop + 4 * k
        f.texts[(first, 5)] = name
        f.put(first, amounts)
        f.put(first + 1, zeros())
        f.total(first + 2, [first, first + 1])
    base = nop + 7  # net of the non-operating items
    f.total(base, [nop + 2], [nop + 6])
    profit = base + 1
    f.total(profit, [32 if mfc else 26, base])
    f.put(profit + 1, tax[1003][1])
    f.total(profit + 2, [profit], [profit + 1])
    f.put(profit + 4, tax[1006][1])
    f.put(profit + 5, tax[1005][1])
    f.total(profit + 6, [profit + 2], [profit + 4])
    f.ratio(profit + 7, profit + 6, profit + 2, True)
    if not mfc:
        quarters = derived['BRKDMESTIC']
        for q in range(4):
            if 1001 + q in quarters:
                f.put(48 + q, quarters[1001 + q][2])
        f.total(52, [48, 49, 50, 51])
        f.total(58, [54, 55, 56, 57])
        f.total(59, [52, 58])
    return f


def form3(kind, fmt, fractional=False):
    mfc = kind == 'mfc'
    liabilities, assets, d, lines = B['road'](kind, fractional)
    figures, _ = B['sample_figures']('trd' if kind == 'prt' else kind, fractional)

    def stored(ctype, nigdid):
        return d[ctype][nigdid][2] if ctype in d and nigdid in d[ctype] else None

    def fig(ctype, value='0'):
        return figures.get((ctype, 'nIGDID', value))

    rows, _, tax = (G['manufacturing'] if mfc else G['trading'])('normal', None, False)
    f = Form(fmt)
    f.put(4, stored('STB-APPBNK', 1002))
    f.put(5, zeros())  # the other banks hold only the bills memorandum
    f.put(6, add(stored('STB-APPBNK', 1001), fig('STB-OTRBNK', '1001')))
    f.total(7, [4, 5])
    f.put(8, fig('STB-OTHERS'))
    f.put(9, stored('SNDCRD', 1001) if mfc else fig('SNDCRD', '1001'))
    f.put(11, tax[1003][1])
    f.put(14, stored('OCULIA', 1004))
    f.put(15, zeros())
    f.total(16, range(8, 16))
    f.total(17, [7, 16])
    f.put(21, stored('TRMLIA', 1003))
    f.total(26, range(19, 26))
    f.total(27, [17, 26])
    if kind == 'prt':
        f.put(29, add(d['P'][(1, 1006)][2], d['P'][(2, 1006)][2]))
    else:
        f.put(29, stored('SHRCAP', 1006))
    if mfc:
        f.put(30, fig('RAS-GEN', '1006'))
    f.put(33, stored('RAS-PNL', 1006))
    f.total(34, range(29, 34))
    f.total(35, [34, 27])
    f.put(37, add(stored('CSHBNK', 0), stored('CSHBNK', 1001)))
    f.put(39, zeros())  # the investment is a row of the user's own
    f.put(42, stored('SNDDEB', 1001) if mfc else fig('SNDDEB', '1001'))
    if mfc:
        f.put(47, add(stored('STKHND', 1006), stored('STKHND', 1008)))
        f.put(48, sub(add(stored('STKHND', 1001), stored('STKHND', 1004)),
                      add(stored('STKHND', 1006), stored('STKHND', 1008))))
        f.put(49, stored('STKHND', 1002))
        f.put(52, stored('STKHND', 1010))
        f.put(53, sub(stored('STKHND', 1012), stored('STKHND', 1010)))
    else:
        f.put(47, zeros())
    f.put(50, stored('STKHND', 1003))
    f.put(56, fig('OCUAST'))
    f.total(57, [37, 39, 40, 42, 43, 44, 47, 48, 49, 50, 52, 53, 54, 55, 56])
    # The depreciation chart: the company shows the closing cost and accumulated depreciation, the
    # proprietor and the partnership the block (0 in the sample chart) and the year's depreciation.
    S = G['M'] if mfc else G['T']
    if mfc:
        blocks = [(800, add(L(50, -2), [0, 0, 0, 5, 0, 0, 0, 0, 0, 0])), (300, L(10, 0))]
        cost = [sum(c for c, _ in blocks)] * YEARS
        acc, running = zeros(), 0.0
        for i in range(8):
            running += sum(dep[i] for _, dep in blocks)
            acc[i] = running
        f.put(59, chart_years(cost))
        f.put(60, chart_years(acc))
    else:
        f.put(59, chart_years(zeros()))
        f.put(60, chart_years(S['depreciation']))
    f.total(61, [59], [60])
    f.put(71, fig('NCUAST'))
    f.total(72, range(65, 72))
    f.put(73, fig('ITGAST'))
    f.total(74, [57, 61, 72, 73])
    f.total(75, [34], [73])
    f.total(76, [26, 34], [61, 72, 73])
    f.total(77, [57], [17])
    f.ratio(78, 57, 17, False)
    f.ratio(79, 27, 75, False)
    return f, lines


def months(f, row, source, divisor):
    """A months line: the amount shown above times 12 over the divisor, where the divisor is above 0."""
    if divisor is None:
        return
    cells = f.rows.setdefault(row, [''] * YEARS)
    shown_source = f.get(source)
    for i in range(YEARS):
        if divisor[i] > 0:
            cells[i] = shown(shown_source[i] * 12 / divisor[i], f.fmt)


def plus(f, row, amounts):
    """A (+) line: the amounts added to the row as shown."""
    base = f.get(row)
    f.put(row, [b + a for b, a in zip(base, amounts)])


def road_figures(kind):
    """The rows the forms read after the balance-sheet road: (stored, fig, tax, pnl rows)."""
    liabilities, assets, d, lines = B['road'](kind, False)
    figures, _ = B['sample_figures']('trd' if kind == 'prt' else kind, False)
    mfc = kind == 'mfc'
    rows, _, tax = (G['manufacturing'] if mfc else G['trading'])('normal', None, False)

    def stored(ctype, nigdid):
        return d[ctype][nigdid][2] if ctype in d and nigdid in d[ctype] else None

    def fig(ctype, value='0'):
        return figures.get((ctype, 'nIGDID', value))

    return stored, fig, tax, {k: v for k, _, v in rows}, d


def form4(kind, fmt):
    mfc = kind == 'mfc'
    stored, fig, tax, r, d = road_figures(kind)
    S = G['M'] if mfc else G['T']
    f = Form(fmt)
    cash = add(stored('CSHBNK', 0), stored('CSHBNK', 1001))
    creditors = stored('SNDCRD', 1001) if mfc else fig('SNDCRD', '1001')
    debtors = stored('SNDDEB', 1001) if mfc else fig('SNDDEB', '1001')
    domestic_sales = sub(S['sales_total'], S['sales_export'])
    if mfc:
        f.put(4, add(stored('STKHND', 1006), stored('STKHND', 1008)))
        # No imported stores consumption row: the consumption months of rows 5 and 7 stay empty.
        f.put(6, sub(add(stored('STKHND', 1001), stored('STKHND', 1004)),
                     add(stored('STKHND', 1006), stored('STKHND', 1008))))
        f.put(9, stored('STKHND', 1010))
        f.put(11, sub(stored('STKHND', 1012), stored('STKHND', 1010)))
        f.put(13, stored('STKHND', 1002))
        months(f, 14, 13, r[11])
        f.put(15, stored('STKHND', 1003))
        months(f, 16, 15, r[14])
        f.put(19, zeros())  # no export receivables row: zeros on the long form
        months(f, 20, 19, S['sales_export'])
        f.put(17, sub(debtors, f.get(19)))
        months(f, 18, 17, domestic_sales)
        f.put(22, fig('INVDTL'))
        plus(f, 22, cash)
        plus(f, 22, fig('OCUAST'))
        f.total(23, [4, 6, 9, 11, 13, 15, 17, 19, 21, 22])
        f.put(25, creditors)
        months(f, 26, 25, r[3])
        f.put(28, zeros())
        plus(f, 28, tax[1003][1])
        f.put(30, stored('OCULIA', 1004))
        plus(f, 30, fig('STB-OTHERS'))
        f.total(31, [25, 27, 28, 30])
    else:
        f.put(3, stored('STKHND', 1003))
        months(f, 4, 3, sub(add(r[3], r[4]), r[6]))
        f.put(5, debtors)  # less an empty export receivables row
        months(f, 8, 7, S['sales_export'])
        months(f, 6, 5, domestic_sales)
        f.put(10, fig('INVDTL'))
        plus(f, 10, cash)
        plus(f, 10, zeros())
        plus(f, 10, fig('OCUAST'))
        f.total(11, [3, 5, 7, 9, 10])
        f.put(13, creditors)
        months(f, 14, 13, r[4])
        f.put(16, zeros())
        plus(f, 16, tax[1003][1])
        f.put(17, stored('OCULIA', 1004))
        plus(f, 17, fig('STB-OTHERS'))
        f.total(18, [13, 15, 16, 17])
    return f


def current_totals(kind):
    """Total current assets and other current liabilities (without other banks) as the sums stand."""
    mfc = kind == 'mfc'
    stored, fig, tax, r, d = road_figures(kind)
    cash = add(stored('CSHBNK', 0), stored('CSHBNK', 1001))
    debtors = stored('SNDDEB', 1001) if mfc else fig('SNDDEB', '1001')
    if mfc:
        stock = add(stored('STKHND', 1006), stored('STKHND', 1008),
                    sub(add(stored('STKHND', 1001), stored('STKHND', 1004)),
                        add(stored('STKHND', 1006), stored('STKHND', 1008))),
                    stored('STKHND', 1010), sub(stored('STKHND', 1012), stored('STKHND', 1010)),
                    stored('STKHND', 1002), stored('STKHND', 1003))
    else:
        stock = stored('STKHND', 1003)
    assets = add(stock, debtors, fig('OCUAST'), fig('INVDTL'), cash)
    creditors = stored('SNDCRD', 1001) if mfc else fig('SNDCRD', '1001')
    liabilities = add(creditors, tax[1003][1], stored('OCULIA', 1004), fig('STB-OTHERS'))
    return assets, liabilities


def form5(kind, fmt, method):
    mfc = kind == 'mfc'
    stored, fig, tax, r, d = road_figures(kind)
    f = Form(fmt)
    # Lines that name lines of Forms IV and III show those forms' figures as shown there.
    form4_rows, form3_rows = form4(kind, fmt).rows, form3(kind, fmt)[0].rows
    f.rows[2] = list(form4_rows[23 if mfc else 11])
    f.rows[3] = list(form3_rows[16])
    f.total(4, [2], [3])
    # The export receivables row is stored with zeros by the first build.
    # The margin, an amount of the form: a quarter of the gap (Method I) or of the current assets (II).
    f.put(5, [0.25 * x for x in f.get(4 if method == 1 else 2)])
    f.rows[6] = list(form3_rows[76])  # item 46 of Form III
    f.total(7, [4], [5])
    f.total(8, [4], [6])
    lower = []
    r7, r8 = f.get(7), f.get(8)
    for i in range(YEARS):
        lower.append(f.rows[7][i] if r8[i] > r7[i] else f.rows[8][i])
    f.rows[9] = lower
    f.total(10, [5], [6])
    return f


def nayak(kind, fmt):
    mfc = kind == 'mfc'
    stored, fig, tax, r, d = road_figures(kind)
    S = G['M'] if mfc else G['T']
    f = Form(fmt)
    assets, liabilities = current_totals(kind)
    f.put(2, assets)
    f.rows[3] = list(form3(kind, fmt)[0].rows[16])  # items 2 to 9 of Form III, as shown there
    f.total(4, [2], [3])

    def avg(a, b):
        return (a + b) / 2 if a != 0 and b != 0 else a + b

    def holding(opening, closing, base):
        return [avg(o, c) / x * 12 if avg(o, c) != 0 and x != 0 else 0.0 for o, c, x in zip(opening, closing, base)]

    def prev(v):
        return [0.0] + list(v[:-1])

    def balance(this, last, base):
        return [avg(a, b) / x * 12 if avg(a, b) != 0 and x != 0 else 0.0
                for a, b, x in zip(this, prev(last), base)]

    if mfc:
        cycle = add(holding(r[2], r[4], r[5]), holding(r[9], r[10], r[8]), holding(r[12], r[13], r[14]))
        purchases = r[3]
        debtors, creditors = stored('SNDDEB', 1001), stored('SNDCRD', 1001)
    else:
        cost = [round(a + b + c, 2) - round(e, 2) for a, b, c, e in zip(r[3], r[4], r[5], r[6])]
        cycle = balance(r[3], r[6], cost)
        purchases = r[4]
        debtors, creditors = fig('SNDDEB', '1001'), fig('SNDCRD', '1001')
    cycle = sub(add(cycle, balance(debtors, debtors, r[1])), balance(creditors, creditors, purchases))
    f.put(5, cycle)
    f.put(6, add(stored('CSHBNK', 0), stored('CSHBNK', 1001)))
    f.put(7, S['sales_total'])
    f.put(7, sub(f.get(7), S['excise'][0] if mfc else zeros()))
    cash, turnover = f.get(6), f.get(7)
    f.put(8, [0.0 if c == 0 or t == 0 else c / t * 100 for c, t in zip(cash, turnover)])
    f.put(9, [t * 20 / 100 for t in turnover])
    f.put(10, [t * 5 / 100 for t in turnover])
    texts = []
    for fin, margin in zip(f.get(9), f.get(10)):
        if fin == 0 or margin == 0:
            texts.append('[ 0:0 ]')
        else:
            q = fin / margin
            plain = '%.15g' % q
            t = '[ 1:' + (shown(q, '0.00') if '.' in plain else plain) + ' ]'
            texts.append(t.replace('.00', ''))
    f.rows[11] = texts
    return f



def previous(k):
    """The year before year k (two actual years in use: always the column before)."""
    return k - 1


def changes(balance):
    """A balance's change against the previous year, years 1 to 9 (year 0 is left to the zero fill)."""
    return [None] + [balance[k] - balance[previous(k)] for k in range(1, YEARS)]


def depreciation_chart(kind):
    """Per year code of the sample chart: the depreciation charged (with the additional part), the
    block before the year's depreciation and the closing net block. Codes Act1 to Pro5 only."""
    if kind == 'mfc':
        blocks = [(800, add(L(50, -2), [0, 0, 0, 5, 0, 0, 0, 0, 0, 0])), (300, L(10, 0))]
    else:
        blocks = [(200, L(25, 0))]
    charged, block, net = zeros(), zeros(), zeros()
    for cost, dep in blocks:
        acc = 0.0
        for i in range(8):
            acc += dep[i]
            charged[i] += dep[i]
            block[i] += dep[i] + cost - acc
            net[i] += cost - acc
    return charged, block, net


def form6(kind, fmt):
    """Form VI, the funds flow statement, of a sample after the balance-sheet road."""
    mfc = kind == 'mfc'
    stored, fig, tax, r, d = road_figures(kind)
    S = G['M'] if mfc else G['T']
    f = Form(fmt)
    years = range(1, YEARS)

    def put_years(row, amounts):
        f.put(row, [None] + [amounts[k] for k in years])

    def split(q, to_first, first, second, negate_first=False):
        for k in years:
            if to_first(q[k]):
                f.put(first, [None] * k + [-q[k] if negate_first else q[k]])
            else:
                f.put(second, [None] * k + [q[k] if negate_first else -q[k]])

    def code_sum(ctype, keep=lambda nigdid: True):
        rows = d.get(ctype, {})
        return add(*[v for nigdid, (_, _, v) in rows.items() if keep(nigdid)]) if rows else zeros()

    # Net profit after tax (pair A) and the depreciation charged.
    split(tax[1004][1], lambda x: x > 0, 3, 13)
    charged, block, net = depreciation_chart(kind)
    f.put(4, [None] + [charged[k] if k < 8 else None for k in years])
    # Capital added less withdrawn.
    put_years(5, sub(stored('SHRCAP', 1002) or zeros(), stored('SHRCAP', 1005) or zeros()))
    # Term liabilities (B), fixed assets (C), non-current (D) and intangible assets (E).
    split(changes(code_sum('TRMLIA')), lambda x: x > 0, 6, 14)
    movement = [None] + [block[k] - net[previous(k)] for k in years]
    split(movement, lambda x: x < 0, 8, 16, True)
    split(changes(fig('NCUAST')), lambda x: x > 0, 17, 9)
    split(changes(fig('ITGAST')), lambda x: x > 0, 19, 10)
    f.total(11, [3, 4, 5, 6, 8, 9, 10])
    put_years(18, tax[1006][1])
    for reserve in ('RAS-REV', 'RAS-GEN', 'RAS-OTR', 'RAS-PNL'):
        amounts = stored(reserve, 1005)
        if amounts is None and reserve == 'RAS-PNL' and mfc:
            amounts = fig('RAS-PNL', '1005')
        if amounts is not None:
            base = f.get(19)
            put_years(19, [base[k] + amounts[k] for k in range(YEARS)])
    f.total(20, [13, 14, 16, 17, 18, 19])
    f.total(21, [11], [20])
    # Current assets and the current liabilities other than bank borrowings (no other bank but its
    # bills memorandum in the samples).
    assets, liabilities = current_totals(kind)
    f.put(22, changes(assets))
    f.put(23, changes(liabilities))
    f.total(24, [22], [23])
    f.total(25, [24], [21])
    bank = code_sum('STB-APPBNK', lambda nigdid: nigdid != 1001)
    f.put(27, [None] + [bank[previous(k)] - bank[k] for k in years])
    sales = sub(S['sales_total'], S['excise'][0]) if mfc else S['sales_total']
    f.put(28, changes(sales))
    debtors = stored('SNDDEB', 1001) if mfc else fig('SNDDEB', '1001')
    if mfc:
        f.put(31, changes(add(stored('STKHND', 1001), stored('STKHND', 1004))))
        f.put(32, changes(stored('STKHND', 1002)))
        f.put(37, changes(stored('STKHND', 1012)))
    else:
        f.put(31, changes(zeros()))
        f.put(32, changes(zeros()))
        f.put(37, changes(zeros()))
    f.put(33, changes(stored('STKHND', 1003)))
    f.put(35, changes(zeros()))  # the export-receivables row stored with zeros
    f.put(36, changes(debtors))
    # The samples' other current asset is a line of the user's own (nIGDID 0): in row 22, not here.
    f.put(38, changes(add(fig('INVDTL'), stored('CSHBNK', 0), stored('CSHBNK', 1001))))
    for row in range(2, 39):
        cells = f.rows.setdefault(row, [''] * YEARS)
        for k in years:
            if cells[k] == '':
                cells[k] = shown(0, fmt)
        cells[0] = shown(0, fmt)  # the first year shown has no previous year
    return f


def debt_equity(kind, fmt):
    """The debt-equity analysis of a sample (loans from directors counted as debt)."""
    mfc = kind == 'mfc'
    stored, fig, tax, r, d = road_figures(kind)
    f = Form(fmt)
    # The deferred sales tax loan is a line of the user's own (nIGDID 0): left out.
    term = stored('TRMLIA', 1003)
    f.put(5, term)
    f.put(13, stored('SHRCAP', 1006))
    reserves = stored('RAS-PNL', 1006)
    if mfc:
        reserves = add(reserves, fig('RAS-GEN', '1006'))
    f.put(14, reserves)
    f.total(10, [5])
    f.total(15, [13, 14])
    for row in range(3, 18):
        if row in (11, 12, 16):
            continue
        f.rows.setdefault(row, [''] * YEARS)
        f.rows[row] = [t if t != '' else shown(0, fmt) for t in f.rows[row]]
    debt, equity = f.get(10), f.get(15)
    f.put(17, [0.0 if a == 0 or b == 0 else a / b for a, b in zip(debt, equity)])
    return f


def break_even(kind, fmt):
    """The break-even analysis of a sample: no expense carries a type, so the direct expenses are
    variable and the indirect ones fixed."""
    mfc = kind == 'mfc'
    stored, fig, tax, r, d = road_figures(kind)
    S = G['M'] if mfc else G['T']
    f = Form(fmt)
    f.put(2, r[1])
    direct = add(*[x[0] for x in S['direct']])
    indirect = add(*[x if mfc else x[0] for x in S['indirect']])
    if mfc:
        goods = r[14]
        interest_dep = add(r[17], r[18])
    else:
        goods = sub(add(r[3], r[4], direct), r[6])
        interest_dep = add(r[9], r[10])
    f.put(4, goods)
    f.put(5, zeros())
    f.total(6, [4, 5])
    f.total(7, [2], [6])
    contribution, sales = f.get(7), f.get(2)
    f.put(8, [0.0 if c == 0 or s == 0 else c / s * 100 for c, s in zip(contribution, sales)])
    pv = f.get(8)
    fixed = add(indirect, interest_dep)
    f.put(9, [0.0 if x == 0 or p == 0 else x / p * 100 for x, p in zip(fixed, pv)])
    return f


def write(name, form, kind, fmt, fractional=False):
    # The engine holds the amounts it derives as the project's format shows them.
    G['HELD_PLACES'] = len(fmt.split('.')[1]) if '.' in fmt else 0
    lines = []
    if form == 'FORM2':
        f = form2(kind, fmt)
    elif form == 'FORM4':
        f = form4('trd' if kind == 'svc' else kind, fmt)
    elif form in ('FORM5', 'FORM5II'):
        f = form5(kind, fmt, 1 if form == 'FORM5' else 2)
    elif form == 'FORM5III':
        f = nayak(kind, fmt)
    elif form == 'FORM6':
        f = form6(kind, fmt)
    elif form == 'FR-DEA':
        f = debt_equity(kind, fmt)
    elif form == 'BR_EVEN':
        f = break_even(kind, fmt)
    else:
        f, lines = form3(kind, fmt, fractional)
    with open(os.path.join(HERE, name), 'w') as out:
        out.write('# Expected %s of the sample %s%s, derived by derive_forms.py.\n'
                  % ({'FORM2': 'Form II', 'FORM3': 'Form III', 'FORM4': 'Form IV', 'FORM5': 'Form V (Method I)',
                      'FORM5II': 'Form V (Method II)', 'FORM5III': 'Form V (Nayak Committee)',
                      'FORM6': 'Form VI', 'FR-DEA': 'debt-equity analysis', 'BR_EVEN': 'break-even analysis'}[form],
                     {'mfc': 'manufacturer', 'trd': 'trader', 'prt': 'trader run as a partnership',
                      'svc': 'trader run as a service industry'}[kind],
                     ' with fractional balance-sheet figures' if fractional else ''))
        out.write('# form: %s\n# kind: %s\n# format: %s\n' % (form, kind, fmt))
        for line in lines:
            out.write(line + '\n')
        for row in sorted(f.rows):
            out.write('C|%d|%s\n' % (row, '|'.join(f.rows[row])))
        for (row, col), text in sorted(f.texts.items()):
            out.write('T|%d|%d|%s\n' % (row, col, text))


write('form2-mfc.golden', 'FORM2', 'mfc', '0.00')
write('form2-trd.golden', 'FORM2', 'trd', '0.00')
write('form2-mfc-format0.golden', 'FORM2', 'mfc', '0')
write('form3-mfc.golden', 'FORM3', 'mfc', '0.00')
write('form3-trd.golden', 'FORM3', 'trd', '0.00')
write('form3-prt.golden', 'FORM3', 'prt', '0.00')
write('form3-mfc-format0.golden', 'FORM3', 'mfc', '0')
write('form3-mfc-fractional.golden', 'FORM3', 'mfc', '0.00', True)
write('form3-trd-fractional.golden', 'FORM3', 'trd', '0.00', True)
write('form4-mfc.golden', 'FORM4', 'mfc', '0.00')
write('form4-trd.golden', 'FORM4', 'trd', '0.00')
write('form4-svc.golden', 'FORM4', 'svc', '0.00')
write('form5-mfc.golden', 'FORM5', 'mfc', '0.00')
write('form5-trd.golden', 'FORM5', 'trd', '0.00')
write('form5ii-mfc.golden', 'FORM5II', 'mfc', '0.00')
write('form5ii-trd.golden', 'FORM5II', 'trd', '0.00')
write('form5ii-mfc-format0.golden', 'FORM5II', 'mfc', '0')
write('form3-trd-format0.golden', 'FORM3', 'trd', '0')
write('form4-mfc-format0.golden', 'FORM4', 'mfc', '0')
write('form4-trd-format0.golden', 'FORM4', 'trd', '0')
write('form5-mfc-format0.golden', 'FORM5', 'mfc', '0')
write('form5-trd-format0.golden', 'FORM5', 'trd', '0')
write('form5ii-trd-format0.golden', 'FORM5II', 'trd', '0')
write('form5iii-trd-format0.golden', 'FORM5III', 'trd', '0')
write('form5iii-mfc.golden', 'FORM5III', 'mfc', '0.00')
write('form5iii-trd.golden', 'FORM5III', 'trd', '0.00')
write('form6-mfc.golden', 'FORM6', 'mfc', '0.00')
write('form6-trd.golden', 'FORM6', 'trd', '0.00')
write('dea-mfc.golden', 'FR-DEA', 'mfc', '0.00')
write('dea-trd.golden', 'FR-DEA', 'trd', '0.00')
write('breakeven-mfc.golden', 'BR_EVEN', 'mfc', '0.00')
write('breakeven-trd.golden', 'BR_EVEN', 'trd', '0.00')
