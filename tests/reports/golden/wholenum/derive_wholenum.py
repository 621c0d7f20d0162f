#!/usr/bin/env python3
"""Derives the expected depreciation chart, Forms II, IV, V and VI, the cash flow and the DSCR statement
of the whole-number trading company of project.txt, every cell as the program shows it.

Worked on its own from the figures as typed, as the bank's forms define them:
- the project holds its figures as the format "0" shows them (halves away from zero): the amounts typed
  are whole numbers, and every amount derived from them is held whole before the next step uses it;
- the chart by the company rule: written-down value, the rate with its decimals, the year's depreciation
  worked to the paisa and held whole, the closing accumulated depreciation the opening plus that
  charge, carried to the next year;
- the profit and loss figures the forms read: the profit before tax, the tax as its percentage to the
  paisa held whole, the domestic sales as the total less the export sales, the net profit retained in
  the profit and loss reserve (a company) and the capital schedules rolled from year to year;
- the forms in the format "0" (halves away from zero), their totals adding the amounts as shown; Form V
  shows the Form III and IV lines it names; Form VI, the cash flow and the DSCR measure each year against
  the year before it (the estimated year against the one actual year);
- the growth, the retained-profit ratio and the statements of the cash flow and the DSCR in two decimals.
The forms are seen after Form II, whose engine run posts the rows they read (tax, stock in hand, loan
totals, capital); every form balances the cash in hand first, as the balance sheet does: the cash in hand
(CSHBNK 1001) of each year in use is the total of the liabilities less the total of the other assets, and
the forms read it with the bank balance typed. The column not in use is balanced as well.

Run it from this folder to rewrite the *.golden files:   python3 derive_wholenum.py

chart.golden: "K|year index|block|cells 2..16 of the chart row" (cell 2 the rate as "0.00").
form*.golden, cashflow.golden, dscr.golden: "C|line|ten cell texts" the year columns of a line, named
as in ../lines/*.lines (an empty text an empty cell; lines not listed are empty); "T|line|col|text" a
text cell.
"""
import os
import sys
from decimal import Decimal, ROUND_HALF_UP, ROUND_HALF_EVEN

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from form_lines import Lines  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
YEARS = 10
IN_USE = [0, 2, 3, 4, 5, 6, 7, 8, 9]  # one actual year, the estimated year, seven projected years
FMT = '0'


def d15(x):
    return Decimal('%.15g' % x)


def shown(x, fmt=FMT):
    places = len(fmt.split('.')[1]) if '.' in fmt else 0
    q = d15(x).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP)
    t = format(q, 'f')
    return t[1:] if t.startswith('-') and q == 0 else t


def paisa(x):
    """An amount rounded to the paisa, halves away from zero."""
    return float(d15(x).quantize(Decimal('0.01'), rounding=ROUND_HALF_UP))


def held(x):
    """An amount as the project holds it: as the format shows it."""
    return float(shown(x))


def value(text):
    return float(text) if text else 0.0


def read_project():
    direct, figures, loans, blocks = [], [], [], []
    for line in open(os.path.join(HERE, 'project.txt')):
        line = line.rstrip('\n')
        if not line or line.startswith('#'):
            continue
        p = line.split('|')
        if p[0] in ('D', 'P'):
            (direct if p[0] == 'D' else figures).append((p[1], int(p[2]), p[4], [float(v) for v in p[5:]]))
        elif p[0] == 'I':
            loans.append((p[2], float(p[3]), [float(v) for v in p[5:]]))
        elif p[0] == 'K':
            blocks.append((int(p[1]), p[2], float(p[3]), float(p[4]), float(p[5])))
    return direct, figures, loans, blocks


def total(rows, ctype, nigdid=None):
    out = [0.0] * YEARS
    for c, n, _, v in rows:
        if c == ctype and (nigdid is None or n == nigdid):
            out = [a + b for a, b in zip(out, v)]
    return out


def chart(blocks):
    """Per block and year in use: the chart row's cells and the depreciation of the year."""
    cells, dep_by_year = {}, [0.0] * YEARS
    for bid, name, rate, cost, acc in blocks:
        for i in IN_USE:
            acc = min(acc, cost)
            wdv = cost - acc
            dep = held(paisa(wdv * rate / 100))
            close_acc = held(acc + dep)
            if close_acc > cost:
                close_acc = cost
            row = {2: '%.2f' % rate, 3: shown(cost), 4: shown(acc), 5: shown(wdv)}
            for c in (6, 7, 8, 9, 10, 12, 13):
                row[c] = '0'
            row.update({11: shown(dep), 14: shown(cost), 15: shown(close_acc), 16: shown(cost - close_acc)})
            cells[(i, bid)] = row
            dep_by_year[i] += value(row[11])  # the chart stores the depreciation as it shows it
            acc = close_acc
    return cells, dep_by_year


class Form:
    """A form's cells by line name; `table` names the form's lines (../lines/<table>.lines)."""

    def __init__(self, table):
        self.lines = Lines(table)
        self.rows, self.texts = {}, {}

    def cells(self, line):
        """The ten cell texts of a line, empty until written."""
        self.lines.row(line)  # a line of the form
        return self.rows.setdefault(line, [''] * YEARS)

    def put(self, line, amounts, years=range(YEARS)):
        cells = self.cells(line)
        for i in years:
            cells[i] = shown(amounts[i])

    def get(self, line):
        self.lines.row(line)
        return [value(t) for t in self.rows.get(line, [''] * YEARS)]

    def total(self, line, plus, minus=()):
        self.put(line, [sum(self.get(r)[i] for r in plus) - sum(self.get(r)[i] for r in minus) for i in range(YEARS)])


def form2(direct, figures, loans, dep):
    sales, export = total(direct, 'SLSAMT', 1001), total(direct, 'SLSAMT', 1003)
    domestic = [s - e for s, e in zip(sales, export)]
    purchases, direct_exp = total(direct, 'PURAMT'), total(direct, 'EXPDIR')
    indirect, other = total(direct, 'EXPINDIR'), total(direct, 'OTRINC')
    opening, closing = total(figures, 'STK-OPNSTK'), total(figures, 'STK-CLSSTK')
    nop_in, nop_out = total(figures, 'NOPINC'), total(figures, 'NOPEXP')
    tax_pct = total(figures, 'PRVTAX', 1002)
    interest = [sum(l[i] for _, _, l in loans) for i in range(YEARS)]
    # The profit before tax on the figures themselves; the tax is its percentage, to the paisa.
    pbt = [paisa(sales[i] + other[i] + closing[i] - opening[i] - purchases[i] - direct_exp[i] - indirect[i])
           - interest[i] - dep[i] + nop_in[i] - nop_out[i] for i in range(YEARS)]
    pbt = [held(p) for p in pbt]
    tax = [held(paisa(pbt[i] * tax_pct[i] / 100)) for i in range(YEARS)]

    f = Form('form2-trd')
    f.put('DomesticSales', domestic)
    f.put('ExportSales', export)
    f.put('ExportQuarter4', export)
    f.total('SalesSubTotal', ['DomesticSales', 'ExportSales'])
    s = f.get('SalesSubTotal')
    growth = f.cells('SalesGrowth')
    for prev, cur in zip(IN_USE, IN_USE[1:]):
        if s[prev] > 0:
            growth[cur] = shown((s[cur] - s[prev]) / s[prev] * 100, '0.00')
    f.total('OtherIncomeSubTotal', ['DutyDrawback', 'CashAssistance', 'CommissionReceived'])
    f.total('GrossIncomeTotal', ['SalesSubTotal', 'OtherIncomeSubTotal'])
    f.put('Purchases', purchases)
    f.put('OtherTradingExpenses', direct_exp)
    f.total('PurchasesSubTotal', ['Purchases', 'OtherTradingExpenses'])
    f.put('OpeningStock', opening)
    f.total('StockSubTotal', ['PurchasesSubTotal', 'OpeningStock'])
    f.put('ClosingStock', closing)
    f.total('CostOfSales', ['StockSubTotal'], ['ClosingStock'])
    f.put('SellingExpenses', indirect)
    f.total('ProfitBeforeInterest', ['GrossIncomeTotal'], ['CostOfSales', 'SellingExpenses'])
    f.put('Interest', interest)
    f.put('Depreciation', dep, IN_USE)
    f.total('OperatingProfit', ['ProfitBeforeInterest'], ['Interest', 'Depreciation'])
    f.texts[('NonOperatingIncomeFirst', 5)] = [n for c, _, n, _ in figures if c == 'NOPINC'][0]
    f.put('NonOperatingIncomeFirst', nop_in)
    f.put('NonOperatingIncomeOther', [0.0] * YEARS)
    f.total('NonOperatingIncomeTotal', ['NonOperatingIncomeFirst', 'NonOperatingIncomeOther'])
    f.texts[('NonOperatingExpensesFirst', 5)] = [n for c, _, n, _ in figures if c == 'NOPEXP'][0]
    f.put('NonOperatingExpensesFirst', nop_out)
    f.put('NonOperatingExpensesOther', [0.0] * YEARS)
    f.total('NonOperatingExpensesTotal', ['NonOperatingExpensesFirst', 'NonOperatingExpensesOther'])
    f.total('NetNonOperating', ['NonOperatingIncomeTotal'], ['NonOperatingExpensesTotal'])
    f.total('ProfitBeforeTax', ['OperatingProfit', 'NetNonOperating'])
    f.put('TaxProvision', tax)
    f.total('NetProfit', ['ProfitBeforeTax'], ['TaxProvision'])
    f.put('DividendPaid', [0.0] * YEARS)  # no dividend
    f.put('DividendRate', [0.0] * YEARS)
    f.total('RetainedProfit', ['NetProfit'], ['DividendPaid'])
    ratio = f.cells('RetainedShare')
    n, d = f.get('RetainedProfit'), f.get('NetProfit')
    for i in range(YEARS):
        if d[i] > 0:
            q = d15(n[i] / d[i] * 100).quantize(Decimal('0.01'), rounding=ROUND_HALF_EVEN)
            ratio[i] = '%.15g' % float(q)
    f.put('DomesticQuarter4', domestic)  # the domestic break-up: the whole year in the fourth quarter
    f.total('DomesticQuarters', ['DomesticQuarter1', 'DomesticQuarter2', 'DomesticQuarter3', 'DomesticQuarter4'])
    f.total('ExportQuarters', ['ExportQuarter1', 'ExportQuarter2', 'ExportQuarter3', 'ExportQuarter4'])
    f.total('QuartersTotal', ['DomesticQuarters', 'ExportQuarters'])
    account = {'opening': opening, 'purchases': purchases, 'closing': closing, 'tax': tax, 'pbt': pbt,
               'retained': [p - t for p, t in zip(pbt, tax)]}  # no dividend
    return f, account


def form4(direct, figures, account):
    """Form IV, short form: every year cell, months lines against the divisors of the year."""
    f = Form('form4-trd')

    def months(row, source, divisor):
        cells = f.cells(row)
        above = f.get(source)
        for i in range(YEARS):
            if divisor[i] > 0:
                cells[i] = shown(above[i] * 12 / divisor[i])

    def plus(row, amounts):  # the shown value plus the source value, shown again
        f.put(row, [a + b for a, b in zip(f.get(row), amounts)])

    def first(ctype, nigdid):
        return [v for c, n, _, v in figures if c == ctype and n == nigdid][0]

    ocuast = [(n, v) for c, n, _, v in figures if c == 'OCUAST']
    oculia = [(n, v) for c, n, _, v in figures if c == 'OCULIA']

    def sum_of(rows, take):
        return [sum(v[i] for n, v in rows if take(n)) for i in range(YEARS)]

    sales, export = total(direct, 'SLSAMT', 1001), total(direct, 'SLSAMT', 1003)
    f.put('StockInTrade', total(figures, 'STK-CLSSTK'))  # the stock in hand the account posts: the closing stock
    months('StockInTradeMonths', 'StockInTrade',
           [account['opening'][i] + account['purchases'][i] - account['closing'][i] for i in range(YEARS)])
    f.put('ExportReceivables', first('SNDDEB', 1003))
    f.put('DomesticReceivables', [a - b for a, b in zip(first('SNDDEB', 1001), f.get('ExportReceivables'))])
    months('DomesticReceivablesMonths', 'DomesticReceivables', [s - e for s, e in zip(sales, export)])
    months('ExportReceivablesMonths', 'ExportReceivables', export)
    f.put('SupplierAdvances', first('OCUAST', 1002))
    f.put('OtherCurrentAssets', total(figures, 'INVDTL'))
    plus('OtherCurrentAssets', total(figures, 'CSHBNK'))
    plus('OtherCurrentAssets', sum_of(ocuast, lambda n: n in (1001, 1003)))
    plus('OtherCurrentAssets', sum_of(ocuast, lambda n: n not in (1001, 1002, 1003)))
    f.total('CurrentAssets', ['StockInTrade', 'DomesticReceivables', 'ExportReceivables', 'SupplierAdvances',
                              'OtherCurrentAssets'])
    f.put('Creditors', first('SNDCRD', 1001))
    months('CreditorsMonths', 'Creditors', account['purchases'])
    f.put('CustomerAdvances', first('OCULIA', 1001))
    f.put('StatutoryLiabilities', sum_of(oculia, lambda n: n in (1002, 1003)))
    plus('StatutoryLiabilities', account['tax'])
    # The instalments due within a year stand in the other current liabilities (OCULIA 1004).
    f.put('OtherCurrentLiabilities', [a + b for a, b in zip(sum_of(oculia, lambda n: 1005 <= n <= 1006),
                                                            total(figures, 'INST-INTBAL'))])
    plus('OtherCurrentLiabilities', total(figures, 'STB-OTHERS'))
    f.total('CurrentLiabilities', ['Creditors', 'CustomerAdvances', 'StatutoryLiabilities', 'OtherCurrentLiabilities'])
    return f


def roll(rows):
    """A capital schedule rolled over the years in use: closing = opening + addition + net profit - deletion,
    each year's opening the closing of the year before (the column of the second actual year, not in use,
    takes the closing of the first)."""
    e = {k: list(rows.get(k, [0.0] * YEARS)) for k in range(1001, 1007)}
    for k in e:
        e[k][1] = 0.0
    for _ in IN_USE:
        for c in range(YEARS):
            e[1004][c] = e[1001][c] + e[1002][c] + e[1003][c]
            e[1006][c] = e[1004][c] - e[1005][c]
        e[1001][1] = e[1006][0]
        if e[1006][0] != 0:
            e[1001][2] = e[1006][0]
        for c in range(3, YEARS):
            e[1001][c] = e[1006][c - 1]
    return e[1006]


def cash_in_hand(figures, account, chart_cells):
    """The balancing cash in hand of each year: the liabilities (capital and reserves as rolled, the
    term loans, the bank and other short-term borrowings, the creditors, the other current liabilities with
    the instalments due within a year, the tax) less the assets other than it (the net block, the
    investments, the stock, the debtors, the other current assets, the bank balance typed)."""
    def schedule(ctype):
        return {n: v for c, n, _, v in figures if c == ctype}

    capital = schedule('SHRCAP')
    capital[1003] = [0.0] * YEARS
    reserve = schedule('RAS-PNL')
    reserve[1003] = account['retained']
    net = [0.0] * YEARS
    for (i, _), row in chart_cells.items():
        net[i] += value(row[14]) - value(row[15])
    liabilities = [sum(x) for x in zip(roll(capital), roll(reserve), total(figures, 'TL-INTBAL'),
                                       total(figures, 'CC-INTBAL'), total(figures, 'STB-OTHERS'),
                                       total(figures, 'SNDCRD', 1001), total(figures, 'OCULIA'),
                                       total(figures, 'INST-INTBAL'), account['tax'])]
    assets = [sum(x) for x in zip(net, total(figures, 'INVDTL'), total(figures, 'STK-CLSSTK'),
                                  total(figures, 'SNDDEB', 1001), total(figures, 'OCUAST'),
                                  total(figures, 'CSHBNK'))]
    # Every column is balanced, the one not in use too: the capital roll carries the closing balances into it.
    return [held(paisa(liabilities[i] - assets[i])) for i in range(YEARS)]


def form5(direct, figures, account, chart_cells, f4):
    """Form V, Method I, with the Form III lines it names (items 2 to 9 and item 46) worked out here."""
    def schedule(ctype):
        return {n: v for c, n, _, v in figures if c == ctype}

    f3 = Form('form3')
    f3.put('OtherShortTermBorrowing', total(figures, 'STB-OTHERS'))
    f3.put('SundryCreditors', total(figures, 'SNDCRD', 1001))
    f3.put('CustomerAdvances', total(figures, 'OCULIA', 1001))
    f3.put('TaxProvision', account['tax'])
    f3.put('DividendPayable', total(figures, 'OCULIA', 1002))
    f3.put('TermInstalments', total(figures, 'INST-INTBAL'))  # the instalments due within a year
    f3.put('OtherCurrentLiabilities', [a + b for a, b in zip(total(figures, 'OCULIA', 1005), total(figures,
                                                                                                   'OCULIA',
                                                                                                   1006))])
    f3.total('SubTotalB', ['OtherShortTermBorrowing', 'SundryCreditors', 'CustomerAdvances', 'TaxProvision',
                           'DividendPayable', 'StatutoryLiabilities', 'TermInstalments',
                           'OtherCurrentLiabilities'])
    f3.put('TermLoans', total(figures, 'TL-INTBAL'))  # the term loans
    f3.total('TermLiabilities', ['Debentures', 'PreferenceShares', 'TermLoans', 'DeferredPaymentCredits',
                                 'TermDeposits', 'DirectorsLoans', 'OtherTermLiabilities'])
    # A company's net profit is retained in the profit and loss reserve; its capital has none.
    capital = schedule('SHRCAP')
    capital[1003] = [0.0] * YEARS
    reserve = schedule('RAS-PNL')
    reserve[1003] = account['retained']
    f3.put('ShareCapital', roll(capital))
    f3.put('ProfitAndLoss', roll(reserve))
    f3.total('NetWorth', ['ShareCapital', 'GeneralReserve', 'RevaluationReserve', 'OtherReserves', 'ProfitAndLoss'])
    # The company's fixed assets: the chart's closing cost and closing accumulated depreciation as stored.
    cost, acc = [0.0] * YEARS, [0.0] * YEARS
    for (i, _), row in chart_cells.items():
        cost[i] += value(row[14])
        acc[i] += value(row[15])
    f3.put('GrossBlock', cost, IN_USE)
    f3.put('DepreciationToDate', acc, IN_USE)
    f3.total('NetBlock', ['GrossBlock'], ['DepreciationToDate'])
    f3.total('NonCurrentAssets', ['SubsidiaryInvestments', 'OtherInvestments', 'CapitalAdvances',
                                  'DeferredReceivables', 'OtherNonCurrentInvestments', 'ObsoleteStock',
                                 'OtherNonCurrentAssets'])
    f3.put('IntangibleAssets', [0.0] * YEARS)
    f3.total('NetWorkingCapital', ['TermLiabilities', 'NetWorth'], ['NetBlock', 'NonCurrentAssets', 'IntangibleAssets'])

    f = Form('form5-trd')
    f.rows['CurrentAssets'] = list(f4.rows['CurrentAssets'])
    f.rows['OtherCurrentLiabilities'] = list(f3.rows['SubTotalB'])
    f.total('WorkingCapitalGap', ['CurrentAssets'], ['OtherCurrentLiabilities'])
    export = total(figures, 'SNDDEB', 1003)
    f.put('MinimumMargin', [0.25 * (f.get('WorkingCapitalGap')[i] - export[i]) for i in range(YEARS)])
    f.rows['NetWorkingCapital'] = list(f3.rows['NetWorkingCapital'])
    f.total('AssessedFinance', ['WorkingCapitalGap'], ['MinimumMargin'])
    f.total('GapLessNetWorkingCapital', ['WorkingCapitalGap'], ['NetWorkingCapital'])
    assessed, gap = f.get('AssessedFinance'), f.get('GapLessNetWorkingCapital')
    f.rows['PermissibleFinance'] = [f.rows['AssessedFinance'][i] if gap[i] > assessed[i]
                                    else f.rows['GapLessNetWorkingCapital'][i] for i in range(YEARS)]
    f.total('Shortfall', ['MinimumMargin'], ['NetWorkingCapital'])
    return f


def form6(direct, figures, account, chart_cells):
    """Form VI: each year's flows and changes against the year before it (the estimated year against the
    one actual year); the first year shows 0 throughout."""
    def prev(k):
        return 0 if k == 2 else k - 1

    f = Form('form6')

    def change(row, balances, sign=1):
        # A year's change: the line as shown less the year before's as shown.
        cells = f.cells(row)
        for k in range(1, YEARS):
            cells[k] = shown(sign * (held(balances[k]) - held(balances[prev(k)])))

    def split(plus_row, minus_row, quantities, to_plus):
        for k in range(1, YEARS):
            q = quantities[k]
            if to_plus(q):
                f.cells(plus_row)[k] = shown(q)
            else:
                f.cells(minus_row)[k] = shown(-q)

    def delta(balances):
        return [0.0] + [held(balances[k]) - held(balances[prev(k)]) for k in range(1, YEARS)]

    def add(*lists):
        return [sum(x[i] for x in lists) for i in range(YEARS)]

    npat = [p - t for p, t in zip(account['pbt'], account['tax'])]
    split('NetProfit', 'NetLoss', npat, lambda q: q > 0)
    dep, net = [0.0] * YEARS, [0.0] * YEARS
    for (i, _), row in chart_cells.items():
        dep[i] += value(row[11])
        net[i] += value(row[14]) - value(row[15])
    gross = [d + n for d, n in zip(dep, net)]  # the block before the year's depreciation
    f.put('Depreciation', dep, [k for k in IN_USE if k > 0])
    f.put('CapitalIncrease', [a - b for a, b in zip(total(figures, 'SHRCAP', 1002), total(figures, 'SHRCAP', 1005))],
          [k for k in range(1, YEARS) if k != 1])
    f.rows['CapitalIncrease'][1] = '0'  # the column not in use holds no additions after the capital roll
    term = total(figures, 'TL-INTBAL')  # the term loans: the only term liability
    split('TermLiabilitiesIncrease', 'TermLiabilitiesDecrease', delta(term), lambda q: q > 0)
    movement = [0.0] + [gross[k] - net[prev(k)] for k in range(1, YEARS)]
    split('FixedAssetsIncrease', 'FixedAssetsDecrease', movement, lambda q: q >= 0)
    split('NonCurrentAssetsIncrease', 'NonCurrentAssetsDecrease', [0.0] * YEARS,
          lambda q: q > 0)  # no other non-current assets
    split('OtherUses', 'OtherSources', [0.0] * YEARS, lambda q: q > 0)  # no intangible assets
    f.total('SourcesTotal', ['NetProfit', 'Depreciation', 'CapitalIncrease', 'TermLiabilitiesIncrease',
                             'FixedAssetsDecrease', 'NonCurrentAssetsDecrease', 'OtherSources'])
    f.put('DividendPayments', [0.0] * YEARS)  # no dividend
    f.put('OtherUses', f.get('OtherUses'), range(1, YEARS))  # the reserve's deletions (none) added
    f.total('UsesTotal', ['NetLoss', 'TermLiabilitiesDecrease', 'FixedAssetsIncrease', 'NonCurrentAssetsIncrease',
                          'DividendPayments', 'OtherUses'])
    f.total('LongTermSurplus', ['SourcesTotal'], ['UsesTotal'])
    closing = total(figures, 'STK-CLSSTK')
    ocuast = [(n, v) for c, n, _, v in figures if c == 'OCUAST']
    other_assets = add(*[v for n, v in ocuast], total(figures, 'INVDTL'), total(figures, 'CSHBNK'))
    debtors = total(figures, 'SNDDEB', 1001)
    change('CurrentAssetsChange', add(closing, debtors, other_assets))
    change('CurrentLiabilitiesChange', add(total(figures, 'SNDCRD', 1001), total(figures, 'OCULIA'), account['tax'],
                   total(figures, 'INST-INTBAL'), total(figures, 'STB-OTHERS')))
    f.total('WorkingCapitalGapChange', ['CurrentAssetsChange'], ['CurrentLiabilitiesChange'])
    f.total('NetSurplus', ['WorkingCapitalGapChange'], ['LongTermSurplus'])
    change('BankBorrowing', total(figures, 'CC-INTBAL'), -1)  # a fall in bank borrowing shows positive
    change('NetSales', total(direct, 'SLSAMT', 1001))
    change('FinishedGoods', closing)
    export = total(figures, 'SNDDEB', 1003)
    change('ExportReceivables', export)
    change('DomesticReceivables', [a - b for a, b in zip(debtors, export)])
    # every row of other current assets, the user's own lines too, so the break-up adds up to item 4
    change('OtherCurrentAssets', other_assets)
    for line in f.lines.names:  # every line, the headings among them
        cells = f.cells(line)
        cells[0] = '0'
        for k in range(1, YEARS):
            if cells[k] == '':
                cells[k] = '0'
    return f


def round2(x):
    """To the paisa, a half to the even digit."""
    return float(d15(x).quantize(Decimal('0.01'), rounding=ROUND_HALF_EVEN))


def cash_flow(direct, figures, account, chart_cells):
    """The cash flow in two decimals: each year's flows against the year before it (the estimated year
    against the one actual year); the actual year shows no flows, only its closing cash and bank balance."""
    def prev(k):
        return 0 if k == 2 else k - 1

    def add(*lists):
        return [sum(x[i] for x in lists) for i in range(YEARS)]

    def delta(v):
        """A year's change of a balance-sheet line: the line as shown less the year before's as shown."""
        return [0.0] + [held(held(v[k]) - held(v[prev(k)])) for k in range(1, YEARS)]

    def rise(d):
        return [x if x > 0 else 0.0 for x in d]

    def fall(d):
        return [0.0 if x > 0 else -x for x in d]

    t = {}
    t[2] = [0.0] + account['pbt'][1:]
    dep, net = [0.0] * YEARS, [0.0] * YEARS
    for (i, _), row in chart_cells.items():
        dep[i] += value(row[11])
        net[i] += value(row[14]) - value(row[15])
    t[3] = [0.0] + dep[1:]
    liabilities = add(total(figures, 'SNDCRD', 1001), total(figures, 'OCULIA'), account['tax'],
                      total(figures, 'INST-INTBAL'), total(figures, 'STB-OTHERS'), total(figures, 'CC-INTBAL'))
    assets = add(total(figures, 'STK-CLSSTK'), total(figures, 'SNDDEB', 1001), total(figures, 'OCUAST'),
                 total(figures, 'INVDTL'))  # the current assets other than cash
    t[4], t[5] = rise(delta(liabilities)), fall(delta(liabilities))
    t[6], t[7] = rise(delta(assets)), fall(delta(assets))
    t[8] = [held(t[2][i] + t[3][i] + t[4][i] + t[7][i] - (t[5][i] + t[6][i])) for i in range(YEARS)]
    t[9] = account['tax']
    t[10] = [a - b for a, b in zip(t[8], t[9])]
    # The depreciation as the account charges it and the net block as the balance sheet's fixed assets.
    d = [0.0] + [held(held(dep[k]) + c) for k, c in enumerate(delta(net)) if k > 0]
    t[12], t[13] = fall(d), rise(d)
    t[14] = t[15] = [0.0] * YEARS  # no non-current or intangible assets
    t[16] = [held(t[12][i] + t[14][i] + t[15][i] - t[13][i]) for i in range(YEARS)]
    capital = [held(held(a) - held(b)) for a, b in zip(total(figures, 'SHRCAP', 1002), total(figures, 'SHRCAP', 1005))]
    t[18] = [0.0, 0.0] + capital[2:]  # the column not in use holds no additions
    t[19] = delta(total(figures, 'TL-INTBAL'))
    t[20] = [0.0] * YEARS  # the dividend
    t[21] = [t[18][i] + t[19][i] - t[20][i] for i in range(YEARS)]
    t[22] = [0.0] * YEARS
    cash = total(figures, 'CSHBNK')
    t[23] = [0.0, 0.0, cash[0]] + cash[2:9]
    t[24] = [t[10][i] + t[16][i] + t[21][i] + t[22][i] + t[23][i] for i in range(YEARS)]
    f = Form('cashflow')
    for rec, v in t.items():
        f.rows['Rec%d' % rec] = [''] + [shown(x, '0.00') for x in v[1:]]
    f.rows['Rec24'][0] = shown(cash[0], '0.00')
    return f


def dscr(figures, loans, account, chart_cells):
    """The debt service coverage statement in two decimals: the term loan's interest and repayments against
    the net profit after tax, depreciation and that interest."""
    np_ = [p - t for p, t in zip(account['pbt'], account['tax'])]
    dep = [0.0] * YEARS
    for (i, _), row in chart_cells.items():
        dep[i] += value(row[11])
    interest = [sum(l[i] for c, _, l in loans if c == 'BBTRMLON') for i in range(YEARS)]
    available = [a + b + c for a, b, c in zip(np_, dep, interest)]
    repaid = [0.0] * YEARS
    for c, amount, _ in loans:
        if c != 'BBTRMLON':
            continue
        # The balance at each year end: the loan and its instalments due within a year; the year before
        # a year is the column before it.
        b = [x + y for x, y in zip(total(figures, 'TL-INTBAL'), total(figures, 'INST-INTBAL'))]
        repaid[0] += amount - b[0] if b[0] != 0 else 0.0
        for y in range(1, YEARS):
            if b[y] != 0:
                repaid[y] += b[y - 1] - b[y] if b[y - 1] != 0 else amount - b[y]
            else:
                repaid[y] += b[y - 1]
    service = [a + b for a, b in zip(repaid, interest)]
    ratio = [round2(a / s) if s else 0.0 for a, s in zip(available, service)]
    f = Form('dscr')
    for rec, v in ((2, np_), (3, dep), (4, interest), (5, available), (8, repaid), (9, interest), (10, service),
                   (13, ratio)):
        f.rows['Rec%d' % rec] = [shown(x, '0.00') for x in v]
    return f


def write(name, title, f):
    with open(os.path.join(HERE, name), 'w') as out:
        out.write('# %s of project.txt, derived by derive_wholenum.py.\n' % title)
        for line in f.lines.order(f.rows):
            out.write('C|%s|%s\n' % (line, '|'.join(f.rows[line])))
        for (line, col), text in sorted(f.texts.items(), key=lambda t: (f.lines.row(t[0][0]), t[0][1])):
            out.write('T|%s|%d|%s\n' % (line, col, text))


def main():
    direct, figures, loans, blocks = read_project()
    cells, dep = chart(blocks)
    with open(os.path.join(HERE, 'chart.golden'), 'w') as out:
        out.write('# The depreciation chart of project.txt, derived by derive_wholenum.py.\n')
        out.write('# K|year index|block|cells 2..16\n')
        for (i, bid), row in sorted(cells.items()):
            out.write('K|%d|%d|%s\n' % (i, bid, '|'.join(row[c] for c in range(2, 17))))
    f2, account = form2(direct, figures, loans, dep)
    write('form2.golden', 'Form II', f2)
    figures.append(('CSHBNK', 1001, 'CASH IN HAND', cash_in_hand(figures, account, cells)))
    f4 = form4(direct, figures, account)
    write('form4.golden', 'Form IV', f4)
    write('form5.golden', 'Form V (Method I)', form5(direct, figures, account, cells, f4))
    write('form6.golden', 'Form VI', form6(direct, figures, account, cells))
    write('cashflow.golden', 'The cash flow', cash_flow(direct, figures, account, cells))
    write('dscr.golden', 'The DSCR statement', dscr(figures, loans, account, cells))


if __name__ == '__main__':
    main()
