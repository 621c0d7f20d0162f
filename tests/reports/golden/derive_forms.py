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
before the road (as in the engine's golden files); "C|line|ten cell texts" the year columns 7 to 16
of a line, named as in lines/*.lines (an empty text is an empty cell); "T|line|col|text" a text cell
that the filler writes (a caption taken from the figures). Lines not listed have every year cell empty.
"""
import os
from decimal import Decimal, ROUND_HALF_UP, ROUND_HALF_EVEN

from form_lines import Lines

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


def shown_lines(fmt, plus, minus=()):
    """A line of rows as the schedules show them: each row in the amount format, added (`minus` taken away)."""
    def one(rows, i):
        return sum(value(shown(r[i], fmt)) for r in rows if r is not None)
    return [one(plus, i) - one(minus, i) for i in range(YEARS)]


def ratio_text(x):
    q = Decimal('%.15g' % x).quantize(Decimal('0.01'), rounding=ROUND_HALF_EVEN)
    v = float(q)
    return '%.15g' % (0.0 if v == 0 else v)


def value(text):
    return float(text) if text else 0.0


class Form:
    """A form's cells by line name; `table` names the form's lines (lines/<table>.lines)."""

    def __init__(self, fmt, table):
        self.fmt = fmt
        self.lines = Lines(table)
        self.rows = {}
        self.texts = {}

    def cells(self, line):
        """The ten cell texts of a line, empty until written."""
        self.lines.row(line)  # a line of the form
        return self.rows.setdefault(line, [''] * YEARS)

    def put(self, line, amounts):
        """Amounts of the ten years; None leaves a year's cell as it is."""
        cells = self.cells(line)
        for i, a in enumerate(amounts):
            if a is not None:
                cells[i] = shown(a, self.fmt)

    def get(self, line):
        self.lines.row(line)
        return [value(t) for t in self.rows.get(line, [''] * YEARS)]

    def total(self, line, plus, minus=()):
        self.put(line, [sum(self.get(r)[i] for r in plus) - sum(self.get(r)[i] for r in minus)
                        for i in range(YEARS)])

    def ratio(self, line, num, den, percent):
        cells = self.cells(line)
        n, d = self.get(num), self.get(den)
        for i in range(YEARS):
            if d[i] > 0:
                cells[i] = ratio_text(n[i] / d[i] * (100 if percent else 1))

    def growth(self, line, src):
        cells = self.cells(line)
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
    rows, derived, tax = (G['manufacturing'] if mfc else G['trading'])('normal', False)
    r = {k: v for k, _, v in rows}
    f = Form(fmt, 'form2-mfc' if mfc else 'form2-trd')
    interest = add(S['cc_interest'], *S['term_interest'])
    if mfc:
        f.put('DomesticSales', S['sales_total'])
        f.put('ExportSales', S['sales_export'])
        f.total('DomesticSales', ['DomesticSales'], ['ExportSales'])
        f.total('SalesTotal', ['DomesticSales', 'ExportSales'])
        f.put('ExciseDuty', S['excise'][0])
        f.total('NetSales', ['SalesTotal'], ['ExciseDuty'])
        f.growth('SalesGrowth', 'NetSales')
        # Raw material: nothing imported (the purchase out of India is 0, no imported stores row); the
        # consumption is the raw material consumed and the stores consumed for manufacture.
        f.put('RawMaterialImported', zeros())
        f.put('RawMaterialIndigenous', add(r[5], S['stores'][1004][0]))
        f.put('OtherManufacturingExpenses', add(*[d[0] for d in S['direct']]))  # no wages or power row of its own
        f.put('Depreciation', chart_years(S['depreciation']))
        f.total('ManufacturingSubTotal', ['RawMaterialImported', 'RawMaterialIndigenous', 'SparesImported',
                                          'SparesIndigenous', 'PowerAndFuel', 'DirectLabour',
                                          'OtherManufacturingExpenses', 'Depreciation'])
        f.put('OpeningWip', S['wip_open'])
        f.total('WipSubTotal', ['ManufacturingSubTotal', 'OpeningWip'])
        f.put('ClosingWip', S['wip_close'])
        f.total('CostOfProduction', ['WipSubTotal'], ['ClosingWip'])
        f.put('OpeningFinishedGoods', S['fg_open'])
        f.put('ClosingFinishedGoods', S['fg_close'])
        f.total('CostOfSales', ['CostOfProduction', 'OpeningFinishedGoods'], ['ClosingFinishedGoods'])
        f.put('SellingExpenses', add(*S['indirect']))
        f.total('CostSubTotal', ['CostOfSales', 'SellingExpenses'])
        f.total('ProfitBeforeInterest', ['NetSales'], ['CostSubTotal'])
        f.put('Interest', interest)
        f.total('OperatingProfit', ['ProfitBeforeInterest'], ['Interest'])
    else:
        f.put('DomesticSales', sub(S['sales_total'], S['sales_export']))
        f.put('ExportSales', S['sales_export'])
        f.put('ExportQuarter4', S['sales_export'])
        f.total('SalesSubTotal', ['DomesticSales', 'ExportSales'])
        f.growth('SalesGrowth', 'SalesSubTotal')
        f.total('OtherIncomeSubTotal', ['DutyDrawback', 'CashAssistance', 'CommissionReceived'])
        f.total('GrossIncomeTotal', ['SalesSubTotal', 'OtherIncomeSubTotal'])
        f.put('Purchases', add(*[p[0] for p in S['purchases']]))
        f.put('OtherTradingExpenses', add(*[d[0] for d in S['direct']]))
        f.total('PurchasesSubTotal', ['Purchases', 'OtherTradingExpenses'])
        f.put('OpeningStock', S['stk_open'][0][0])
        f.total('StockSubTotal', ['PurchasesSubTotal', 'OpeningStock'])
        f.put('ClosingStock', S['stk_close'][0][0])  # stock in hand of traded goods
        f.total('CostOfSales', ['StockSubTotal'], ['ClosingStock'])
        f.put('SellingExpenses', add(*[x[0] for x in S['indirect']]))
        f.total('ProfitBeforeInterest', ['GrossIncomeTotal'], ['CostOfSales', 'SellingExpenses'])
        f.put('Interest', interest)
        f.put('Depreciation', chart_years(S['depreciation']))
        f.total('OperatingProfit', ['ProfitBeforeInterest'], ['Interest', 'Depreciation'])
    # One non-operating income line and one expense line: the first carries its caption, the rest is 0.
    names = ('INTEREST ON DEPOSITS', 'LOSS ON SALE OF ASSETS') if mfc else ('DIVIDEND RECEIVED', 'DONATION')
    for amounts, name, side in ((S['nop_income'], names[0], 'Income'), (S['nop_expense'], names[1], 'Expenses')):
        first, other = 'NonOperating%sFirst' % side, 'NonOperating%sOther' % side
        f.texts[(first, 5)] = name
        f.put(first, amounts)
        f.put(other, zeros())
        f.total('NonOperating%sTotal' % side, [first, other])
    f.total('NetNonOperating', ['NonOperatingIncomeTotal'], ['NonOperatingExpensesTotal'])
    f.total('ProfitBeforeTax', ['OperatingProfit', 'NetNonOperating'])
    f.put('TaxProvision', tax[1003][1])
    f.total('NetProfit', ['ProfitBeforeTax'], ['TaxProvision'])
    f.put('DividendPaid', tax[1006][1])
    f.put('DividendRate', tax[1005][1])
    f.total('RetainedProfit', ['NetProfit'], ['DividendPaid'])
    f.ratio('RetainedShare', 'RetainedProfit', 'NetProfit', True)
    if not mfc:
        quarters = derived['BRKDMESTIC']
        for q in range(4):
            if 1001 + q in quarters:
                f.put('DomesticQuarter%d' % (q + 1), quarters[1001 + q][2])
        f.total('DomesticQuarters', ['DomesticQuarter1', 'DomesticQuarter2', 'DomesticQuarter3', 'DomesticQuarter4'])
        f.total('ExportQuarters', ['ExportQuarter1', 'ExportQuarter2', 'ExportQuarter3', 'ExportQuarter4'])
        f.total('QuartersTotal', ['DomesticQuarters', 'ExportQuarters'])
    return f


def form3(kind, fmt, fractional=False):
    mfc = kind == 'mfc'
    liabilities, assets, d, lines = B['road'](kind, fractional)
    figures, _ = B['sample_figures']('trd' if kind == 'prt' else kind, fractional)

    def stored(ctype, nigdid):
        return d[ctype][nigdid][2] if ctype in d and nigdid in d[ctype] else None

    def fig(ctype, value='0'):
        return figures.get((ctype, 'nIGDID', value))

    rows, _, tax = (G['manufacturing'] if mfc else G['trading'])('normal', False)
    f = Form(fmt, 'form3')
    f.put('ApplicantBank', stored('STB-APPBNK', 1002))
    f.put('OtherBanks', zeros())  # the other banks hold only the bills memorandum
    f.put('BillsPurchased', add(stored('STB-APPBNK', 1001), fig('STB-OTRBNK', '1001')))
    f.total('BankBorrowings', ['ApplicantBank', 'OtherBanks'])
    f.put('OtherShortTermBorrowing', fig('STB-OTHERS'))
    f.put('SundryCreditors', stored('SNDCRD', 1001) if mfc else fig('SNDCRD', '1001'))
    f.put('TaxProvision', tax[1003][1])
    f.put('TermInstalments', stored('OCULIA', 1004))
    f.put('OtherCurrentLiabilities', zeros())
    f.total('SubTotalB', ['OtherShortTermBorrowing', 'SundryCreditors', 'CustomerAdvances', 'TaxProvision',
                          'DividendPayable', 'StatutoryLiabilities', 'TermInstalments', 'OtherCurrentLiabilities'])
    f.total('CurrentLiabilities', ['BankBorrowings', 'SubTotalB'])
    f.put('TermLoans', stored('TRMLIA', 1003))
    f.total('TermLiabilities', ['Debentures', 'PreferenceShares', 'TermLoans', 'DeferredPaymentCredits',
                                'TermDeposits', 'DirectorsLoans', 'OtherTermLiabilities'])
    f.total('OutsideLiabilities', ['CurrentLiabilities', 'TermLiabilities'])
    if kind == 'prt':
        f.put('ShareCapital', add(d['P'][(1, 1006)][2], d['P'][(2, 1006)][2]))
    else:
        f.put('ShareCapital', stored('SHRCAP', 1006))
    if mfc:
        f.put('GeneralReserve', fig('RAS-GEN', '1006'))
    f.put('ProfitAndLoss', stored('RAS-PNL', 1006))
    f.total('NetWorth', ['ShareCapital', 'GeneralReserve', 'RevaluationReserve', 'OtherReserves', 'ProfitAndLoss'])
    f.total('TotalLiabilities', ['NetWorth', 'OutsideLiabilities'])
    f.put('CashAndBank', shown_lines(fmt, [stored('CSHBNK', 0), stored('CSHBNK', 1001)]))
    f.put('GovernmentSecurities', zeros())  # the investment is a row of the user's own
    f.put('DomesticReceivables', stored('SNDDEB', 1001) if mfc else fig('SNDDEB', '1001'))
    f.put('ExportReceivables', zeros())  # the zero row stored before any report is filled
    if mfc:
        f.put('RawMaterialImported', shown_lines(fmt, [stored('STKHND', 1006), stored('STKHND', 1008)]))
        f.put('RawMaterialIndigenous', shown_lines(fmt, [stored('STKHND', 1001), stored('STKHND', 1004)],
                                                   [stored('STKHND', 1006), stored('STKHND', 1008)]))
        f.put('StockInProcess', stored('STKHND', 1002))
        f.put('SparesImported', stored('STKHND', 1010))
        f.put('SparesIndigenous', shown_lines(fmt, [stored('STKHND', 1012)], [stored('STKHND', 1010)]))
    else:
        f.put('RawMaterialImported', zeros())
    f.put('FinishedGoods', stored('STKHND', 1003))
    f.put('OtherCurrentAssets', fig('OCUAST'))
    f.total('CurrentAssets', ['CashAndBank', 'GovernmentSecurities', 'FixedDeposits', 'DomesticReceivables',
                              'ExportReceivables', 'DeferredReceivablesDue', 'RawMaterialImported',
                              'RawMaterialIndigenous', 'StockInProcess', 'FinishedGoods', 'SparesImported',
                              'SparesIndigenous', 'SupplierAdvances', 'AdvanceTax', 'OtherCurrentAssets'])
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
        f.put('GrossBlock', chart_years(cost))
        f.put('DepreciationToDate', chart_years(acc))
    else:
        f.put('GrossBlock', chart_years(zeros()))
        f.put('DepreciationToDate', chart_years(S['depreciation']))
    f.total('NetBlock', ['GrossBlock'], ['DepreciationToDate'])
    f.put('OtherNonCurrentAssets', fig('NCUAST'))
    f.total('NonCurrentAssets', ['SubsidiaryInvestments', 'OtherInvestments', 'CapitalAdvances',
                                 'DeferredReceivables', 'OtherNonCurrentInvestments', 'ObsoleteStock',
                                 'OtherNonCurrentAssets'])
    f.put('IntangibleAssets', fig('ITGAST'))
    f.total('TotalAssets', ['CurrentAssets', 'NetBlock', 'NonCurrentAssets', 'IntangibleAssets'])
    f.total('TangibleNetWorth', ['NetWorth'], ['IntangibleAssets'])
    f.total('NetWorkingCapital', ['TermLiabilities', 'NetWorth'], ['NetBlock', 'NonCurrentAssets', 'IntangibleAssets'])
    f.total('NetWorkingCapitalCheck', ['CurrentAssets'], ['CurrentLiabilities'])
    f.ratio('CurrentRatio', 'CurrentAssets', 'CurrentLiabilities', False)
    f.ratio('OutsideToTangibleNetWorth', 'OutsideLiabilities', 'TangibleNetWorth', False)
    return f, lines


def months(f, row, source, divisor):
    """A months line: the amount shown above times 12 over the divisor, where the divisor is above 0."""
    if divisor is None:
        return
    cells = f.cells(row)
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
    rows, _, tax = (G['manufacturing'] if mfc else G['trading'])('normal', False)

    def stored(ctype, nigdid):
        return d[ctype][nigdid][2] if ctype in d and nigdid in d[ctype] else None

    def fig(ctype, value='0'):
        return figures.get((ctype, 'nIGDID', value))

    return stored, fig, tax, {k: v for k, _, v in rows}, d


def form4(kind, fmt):
    mfc = kind == 'mfc'
    stored, fig, tax, r, d = road_figures(kind)
    S = G['M'] if mfc else G['T']
    f = Form(fmt, 'form4-mfc' if mfc else 'form4-trd')
    cash = add(stored('CSHBNK', 0), stored('CSHBNK', 1001))
    creditors = stored('SNDCRD', 1001) if mfc else fig('SNDCRD', '1001')
    debtors = stored('SNDDEB', 1001) if mfc else fig('SNDDEB', '1001')
    domestic_sales = sub(S['sales_total'], S['sales_export'])
    if mfc:
        f.put('RawMaterialImported', add(stored('STKHND', 1006), stored('STKHND', 1008)))
        # No imported stores consumption row: the months of the imported lines stay empty.
        f.put('RawMaterialIndigenous', sub(add(stored('STKHND', 1001), stored('STKHND', 1004)),
                     add(stored('STKHND', 1006), stored('STKHND', 1008))))
        f.put('SparesImported', stored('STKHND', 1010))
        f.put('SparesIndigenous', sub(stored('STKHND', 1012), stored('STKHND', 1010)))
        f.put('StockInProcess', stored('STKHND', 1002))
        months(f, 'StockInProcessMonths', 'StockInProcess', r[11])
        f.put('FinishedGoods', stored('STKHND', 1003))
        months(f, 'FinishedGoodsMonths', 'FinishedGoods', r[14])
        f.put('ExportReceivables', zeros())  # no export receivables row: zeros on the long form
        months(f, 'ExportReceivablesMonths', 'ExportReceivables', S['sales_export'])
        f.put('DomesticReceivables', sub(debtors, f.get('ExportReceivables')))
        months(f, 'DomesticReceivablesMonths', 'DomesticReceivables', domestic_sales)
        f.put('OtherCurrentAssets', fig('INVDTL'))
        plus(f, 'OtherCurrentAssets', cash)
        plus(f, 'OtherCurrentAssets', fig('OCUAST'))
        f.total('CurrentAssets', ['RawMaterialImported', 'RawMaterialIndigenous', 'SparesImported',
                                  'SparesIndigenous', 'StockInProcess', 'FinishedGoods', 'DomesticReceivables',
                                  'ExportReceivables', 'SupplierAdvances', 'OtherCurrentAssets'])
        f.put('Creditors', creditors)
        months(f, 'CreditorsMonths', 'Creditors', r[3])
        f.put('StatutoryLiabilities', zeros())
        plus(f, 'StatutoryLiabilities', tax[1003][1])
        f.put('OtherCurrentLiabilities', stored('OCULIA', 1004))
        plus(f, 'OtherCurrentLiabilities', fig('STB-OTHERS'))
        f.total('CurrentLiabilities', ['Creditors', 'CustomerAdvances', 'StatutoryLiabilities',
                                       'OtherCurrentLiabilities'])
    else:
        f.put('StockInTrade', stored('STKHND', 1003))
        months(f, 'StockInTradeMonths', 'StockInTrade', sub(add(r[3], r[4]), r[6]))
        f.put('DomesticReceivables', debtors)  # less the zero export receivables row
        f.put('ExportReceivables', zeros())  # stored before any report is filled
        months(f, 'ExportReceivablesMonths', 'ExportReceivables', S['sales_export'])
        months(f, 'DomesticReceivablesMonths', 'DomesticReceivables', domestic_sales)
        f.put('OtherCurrentAssets', fig('INVDTL'))
        plus(f, 'OtherCurrentAssets', cash)
        plus(f, 'OtherCurrentAssets', zeros())
        plus(f, 'OtherCurrentAssets', fig('OCUAST'))
        f.total('CurrentAssets', ['StockInTrade', 'DomesticReceivables', 'ExportReceivables', 'SupplierAdvances',
                                  'OtherCurrentAssets'])
        f.put('Creditors', creditors)
        months(f, 'CreditorsMonths', 'Creditors', r[4])
        f.put('StatutoryLiabilities', zeros())
        plus(f, 'StatutoryLiabilities', tax[1003][1])
        f.put('OtherCurrentLiabilities', stored('OCULIA', 1004))
        plus(f, 'OtherCurrentLiabilities', fig('STB-OTHERS'))
        f.total('CurrentLiabilities', ['Creditors', 'CustomerAdvances', 'StatutoryLiabilities',
                                       'OtherCurrentLiabilities'])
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
    f = Form(fmt, 'form5-mfc' if mfc else 'form5-trd')
    # Lines that name lines of Forms IV and III show those forms' figures as shown there.
    form4_rows, form3_rows = form4(kind, fmt).rows, form3(kind, fmt)[0].rows
    f.rows['CurrentAssets'] = list(form4_rows['CurrentAssets'])
    f.rows['OtherCurrentLiabilities'] = list(form3_rows['SubTotalB'])
    f.total('WorkingCapitalGap', ['CurrentAssets'], ['OtherCurrentLiabilities'])
    # The export receivables row is stored with zeros by the first build.
    # The margin, an amount of the form: a quarter of the gap (Method I) or of the current assets (II).
    f.put('MinimumMargin', [0.25 * x for x in f.get('WorkingCapitalGap' if method == 1 else 'CurrentAssets')])
    f.rows['NetWorkingCapital'] = list(form3_rows['NetWorkingCapital'])  # item 46 of Form III
    f.total('AssessedFinance', ['WorkingCapitalGap'], ['MinimumMargin'])
    f.total('GapLessNetWorkingCapital', ['WorkingCapitalGap'], ['NetWorkingCapital'])
    lower = []
    r7, r8 = f.get('AssessedFinance'), f.get('GapLessNetWorkingCapital')
    for i in range(YEARS):
        lower.append(f.rows['AssessedFinance'][i] if r8[i] > r7[i] else f.rows['GapLessNetWorkingCapital'][i])
    f.rows['PermissibleFinance'] = lower
    f.total('Shortfall', ['MinimumMargin'], ['NetWorkingCapital'])
    return f


def nayak(kind, fmt):
    mfc = kind == 'mfc'
    stored, fig, tax, r, d = road_figures(kind)
    S = G['M'] if mfc else G['T']
    f = Form(fmt, 'form5-nayak')
    assets, liabilities = current_totals(kind)
    f.put('CurrentAssets', assets)
    # Items 2 to 9 of Form III, as shown there.
    f.rows['OtherCurrentLiabilities'] = list(form3(kind, fmt)[0].rows['SubTotalB'])
    f.total('WorkingCapitalGap', ['CurrentAssets'], ['OtherCurrentLiabilities'])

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
    f.put('OperatingCycle', cycle)
    f.put('LiquidSurplus', add(stored('CSHBNK', 0), stored('CSHBNK', 1001)))
    f.put('ProjectedTurnover', S['sales_total'])
    f.put('ProjectedTurnover', sub(f.get('ProjectedTurnover'), S['excise'][0] if mfc else zeros()))
    cash, turnover = f.get('LiquidSurplus'), f.get('ProjectedTurnover')
    f.put('SurplusShare', [0.0 if c == 0 or t == 0 else c / t * 100 for c, t in zip(cash, turnover)])
    f.put('BankFinance', [t * 20 / 100 for t in turnover])
    f.put('MarginMoney', [t * 5 / 100 for t in turnover])
    texts = []
    for fin, margin in zip(f.get('BankFinance'), f.get('MarginMoney')):
        if fin == 0 or margin == 0:
            texts.append('[ 0:0 ]')
        else:
            q = fin / margin
            plain = '%.15g' % q
            t = '[ 1:' + (shown(q, '0.00') if '.' in plain else plain) + ' ]'
            texts.append(t.replace('.00', ''))
    f.rows['MarginRatio'] = texts
    return f



def previous(k):
    """The year before year k (two actual years in use: always the column before)."""
    return k - 1


def changes(balance, fmt):
    """A balance's change against the previous year, years 1 to 9 (year 0 is left to the zero fill): the line
    as shown less the year before's as shown."""
    return [None] + [value(shown(balance[k], fmt)) - value(shown(balance[previous(k)], fmt))
                     for k in range(1, YEARS)]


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
    f = Form(fmt, 'form6')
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
    split(tax[1004][1], lambda x: x > 0, 'NetProfit', 'NetLoss')
    charged, block, net = depreciation_chart(kind)
    f.put('Depreciation', [None] + [charged[k] if k < 8 else None for k in years])
    # Capital added less withdrawn.
    put_years('CapitalIncrease', sub(stored('SHRCAP', 1002) or zeros(), stored('SHRCAP', 1005) or zeros()))
    # Term liabilities (B), fixed assets (C), non-current (D) and intangible assets (E).
    split(changes(code_sum('TRMLIA'), fmt), lambda x: x > 0, 'TermLiabilitiesIncrease', 'TermLiabilitiesDecrease')
    movement = [None] + [block[k] - net[previous(k)] for k in years]
    split(movement, lambda x: x < 0, 'FixedAssetsDecrease', 'FixedAssetsIncrease', True)
    split(changes(fig('NCUAST'), fmt), lambda x: x > 0, 'NonCurrentAssetsIncrease', 'NonCurrentAssetsDecrease')
    split(changes(fig('ITGAST'), fmt), lambda x: x > 0, 'OtherUses', 'OtherSources')
    f.total('SourcesTotal', ['NetProfit', 'Depreciation', 'CapitalIncrease', 'TermLiabilitiesIncrease',
                             'FixedAssetsDecrease', 'NonCurrentAssetsDecrease', 'OtherSources'])
    put_years('DividendPayments', tax[1006][1])
    for reserve in ('RAS-REV', 'RAS-GEN', 'RAS-OTR', 'RAS-PNL'):
        amounts = stored(reserve, 1005)
        if amounts is None and reserve == 'RAS-PNL' and mfc:
            amounts = fig('RAS-PNL', '1005')
        if amounts is not None:
            base = f.get('OtherUses')
            put_years('OtherUses', [base[k] + amounts[k] for k in range(YEARS)])
    f.total('UsesTotal', ['NetLoss', 'TermLiabilitiesDecrease', 'FixedAssetsIncrease', 'NonCurrentAssetsIncrease',
                          'DividendPayments', 'OtherUses'])
    f.total('LongTermSurplus', ['SourcesTotal'], ['UsesTotal'])
    # Current assets and the current liabilities other than bank borrowings (no other bank but its
    # bills memorandum in the samples).
    assets, liabilities = current_totals(kind)
    f.put('CurrentAssetsChange', changes(assets, fmt))
    f.put('CurrentLiabilitiesChange', changes(liabilities, fmt))
    f.total('WorkingCapitalGapChange', ['CurrentAssetsChange'], ['CurrentLiabilitiesChange'])
    f.total('NetSurplus', ['WorkingCapitalGapChange'], ['LongTermSurplus'])
    bank = code_sum('STB-APPBNK', lambda nigdid: nigdid != 1001)
    f.put('BankBorrowing', [None] + [bank[previous(k)] - bank[k] for k in years])
    sales = sub(S['sales_total'], S['excise'][0]) if mfc else S['sales_total']
    f.put('NetSales', changes(sales, fmt))
    debtors = stored('SNDDEB', 1001) if mfc else fig('SNDDEB', '1001')
    if mfc:
        f.put('RawMaterials', changes(add(stored('STKHND', 1001), stored('STKHND', 1004)), fmt))
        f.put('StockInProcess', changes(stored('STKHND', 1002), fmt))
        f.put('StoresAndSpares', changes(stored('STKHND', 1012), fmt))
    else:
        f.put('RawMaterials', changes(zeros(), fmt))
        f.put('StockInProcess', changes(zeros(), fmt))
        f.put('StoresAndSpares', changes(zeros(), fmt))
    f.put('FinishedGoods', changes(stored('STKHND', 1003), fmt))
    f.put('ExportReceivables', changes(zeros(), fmt))  # the export-receivables row stored with zeros
    f.put('DomesticReceivables', changes(debtors, fmt))
    # The samples' other current asset is a line of the user's own (nIGDID 0): counted here as in the
    # current assets' change, so the break-up adds up to it.
    f.put('OtherCurrentAssets',
          changes(add(fig('OCUAST'), fig('INVDTL'), stored('CSHBNK', 0), stored('CSHBNK', 1001)), fmt))
    for line in f.lines.names:  # every line, the headings among them
        cells = f.cells(line)
        for k in years:
            if cells[k] == '':
                cells[k] = shown(0, fmt)
        cells[0] = shown(0, fmt)  # the first year shown has no previous year
    return f


def debt_equity(kind, fmt):
    """The debt-equity analysis of a sample (loans from directors counted as debt)."""
    mfc = kind == 'mfc'
    stored, fig, tax, r, d = road_figures(kind)
    f = Form(fmt, 'dea-debt')
    # The deferred sales tax loan is a line of the user's own (nIGDID 0): left out.
    term = stored('TRMLIA', 1003)
    f.put('TermLoan', term)
    f.put('ShareCapital', stored('SHRCAP', 1006))
    reserves = stored('RAS-PNL', 1006)
    if mfc:
        reserves = add(reserves, fig('RAS-GEN', '1006'))
    f.put('Reserves', reserves)
    f.total('DebtTotal', ['TermLoan'])
    f.total('EquityTotal', ['ShareCapital', 'Reserves'])
    for line in filter(None, f.lines.names):  # every line but the headings and the empty lines
        f.rows[line] = [t if t != '' else shown(0, fmt) for t in f.cells(line)]
    debt, equity = f.get('DebtTotal'), f.get('EquityTotal')
    f.put('DebtEquityRatio', [0.0 if a == 0 or b == 0 else a / b for a, b in zip(debt, equity)])
    return f


def break_even(kind, fmt):
    """The break-even analysis of a sample: no expense carries a type, so the direct expenses are
    variable and the indirect ones fixed."""
    mfc = kind == 'mfc'
    stored, fig, tax, r, d = road_figures(kind)
    S = G['M'] if mfc else G['T']
    f = Form(fmt, 'breakeven')
    f.put('Sales', r[1])
    direct = add(*[x[0] for x in S['direct']])
    indirect = add(*[x if mfc else x[0] for x in S['indirect']])
    if mfc:
        goods = r[14]
        interest_dep = add(r[17], r[18])
    else:
        goods = sub(add(r[3], r[4], direct), r[6])
        interest_dep = add(r[9], r[10])
    f.put('GoodsSoldVariable', goods)
    f.put('OtherVariable', zeros())
    f.total('VariableTotal', ['GoodsSoldVariable', 'OtherVariable'])
    f.total('Contribution', ['Sales'], ['VariableTotal'])
    contribution, sales = f.get('Contribution'), f.get('Sales')
    f.put('PvRatio', [0.0 if c == 0 or s == 0 else c / s * 100 for c, s in zip(contribution, sales)])
    pv = f.get('PvRatio')
    fixed = add(indirect, interest_dep)
    f.put('BreakEvenSales', [0.0 if x == 0 or p == 0 else x / p * 100 for x, p in zip(fixed, pv)])
    return f


# The table of each form's lines (lines/*.lines), for a manufacturer or not.
TABLES = {'FORM2': lambda mfc: 'form2-mfc' if mfc else 'form2-trd', 'FORM3': lambda mfc: 'form3',
          'FORM4': lambda mfc: 'form4-mfc' if mfc else 'form4-trd',
          'FORM5': lambda mfc: 'form5-mfc' if mfc else 'form5-trd',
          'FORM5II': lambda mfc: 'form5-mfc' if mfc else 'form5-trd', 'FORM5III': lambda mfc: 'form5-nayak',
          'FORM6': lambda mfc: 'form6', 'FR-DEA': lambda mfc: 'dea-debt', 'BR_EVEN': lambda mfc: 'breakeven'}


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
    assert f.lines.stem == TABLES[form](kind == 'mfc'), (name, f.lines.stem)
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
        for line in f.lines.order(f.rows):
            out.write('C|%s|%s\n' % (line, '|'.join(f.rows[line])))
        for (line, col), text in sorted(f.texts.items(), key=lambda t: (f.lines.row(t[0][0]), t[0][1])):
            out.write('T|%s|%d|%s\n' % (line, col, text))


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
