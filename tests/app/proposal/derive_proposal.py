#!/usr/bin/env python3
"""Works out, step by step, the partners' capital and the balancing cash of the partnership in
partnership.txt as WholeProposalTest enters it (settings, partners, sales, purchases, the capital
accounts, then the indirect expenses after the accounts were saved, a term loan, the depreciation
chart and the stocks). Writes partnership.expected.

The trader's account: retained profit = sales - (opening stock + purchases - closing stock) - indirect
expenses - interest - depreciation (no tax for this firm). Each partner's share = share % x profit, rounded
half up to paisa, the last partner's the profit less the others'; each account closes at opening + additions +
share, rounded half up, and the closing opens the next year. From the
entry of the partners' shares on, every computation opens the accounts that were never saved with an
opening of 0 and no additions; the capital window's save brings the openings and additions.

The term loan is a monthly fixed-principal loan: instalment A / n (rounded), the first in the month of
the repayment date; each month after the disbursement's bears interest on the balance at its start for
its actual days on a 365-day year, rounded half up; the disbursement's month bears none. A financial
year's interest is the sum of its months' interest (years before the disbursement's 0, the actual years
untouched). The balance sheet carries the balance at the next 31 March as the term loan and the
instalments due in the year after each 31 March as a current liability, so the cash that balances the
sheet is the capital plus both.

The depreciation chart (a partnership: the income-tax written-down-value rule): each block's opening
WDV of the first year is typed, every later year opens at the year before's closing. Additions dated in
the year with 180 days or more of use to its 31 March bear the full rate, others half the rate:
depreciation = R2(R2(I x r) + R2(X x r / 2)) with I = opening + full-rate additions, X = half-rate
additions (R2: to paisa, a half to the even paisa); closing = opening + additions - depreciation. The
account charges the depreciation, the balance sheet carries the closing WDVs as the net block, so the
balancing cash falls by them.

Stocks of the traded goods: the first year's opening is typed, each closing opens the next year. The
account charges opening + purchases - closing; the balance sheet carries the closing stock, so the
balancing cash falls by it.

Writes "step|name|capital|cash|interest|depreciation|net block", eight years each.
    python3 derive_proposal.py
"""
import calendar
import datetime
import os
from decimal import Decimal, ROUND_HALF_EVEN, ROUND_HALF_UP

HERE = os.path.dirname(os.path.abspath(__file__))
YEARS = 8


def half_up(x):
    return float(Decimal(repr(x)).quantize(Decimal('0.01'), rounding=ROUND_HALF_UP))


def read():
    data = {'partner': [], 'opening': {}, 'addition': {}}
    for line in open(os.path.join(HERE, 'partnership.txt')):
        line = line.strip()
        if not line or line.startswith('#'):
            continue
        f = line.split('|')
        if f[0] == 'partner':
            data['partner'].append((f[1], float(f[2])))
        elif f[0] in ('opening', 'addition'):
            data[f[0]][f[1]] = [float(x) for x in f[2:]]
        elif f[0] in ('sales', 'purchases', 'expenses', 'opening_stock', 'closing_stock'):
            data[f[0]] = [float(x) for x in f[1:]]
        elif f[0] == 'base_year':
            data['base_year'] = int(f[1])
        elif f[0] == 'block':
            data.setdefault('blocks', []).append({'name': f[1], 'rate': Decimal(f[2]), 'opening': Decimal(f[3]),
                                                  'additions': []})
        elif f[0] == 'block_addition':
            block = next(b for b in data['blocks'] if b['name'] == f[1])
            block['additions'].append((parse(f[2]), Decimal(f[3])))
        elif f[0] == 'loan':
            data['loan'] = {'name': f[1], 'amount': Decimal(f[2]), 'dis': f[3], 'rep': f[4], 'rate': Decimal(f[5]),
                            'n': int(f[6])}
    return data


def month_end(d):
    return datetime.date(d.year, d.month, calendar.monthrange(d.year, d.month)[1])


def next_month_end(d):
    return month_end(d + datetime.timedelta(days=1))


def year_end(d):
    """The 31 March that closes the financial year of d."""
    return d.year if d.month <= 3 else d.year + 1


def parse(text):
    day, month, year = (int(x) for x in text.split('/'))
    return datetime.date(year, month, day)


def r2(x):
    return x.quantize(Decimal('0.01'), rounding=ROUND_HALF_EVEN)


def depreciation_years(data):
    """Depreciation charged and the net block at each year end, the eight years from the first actual."""
    depreciation, net_block = [Decimal(0)] * YEARS, [Decimal(0)] * YEARS
    for block in data['blocks']:
        wdv, r = block['opening'], block['rate'] / 100
        for y in range(YEARS):
            end = datetime.date(data['base_year'] + y, 3, 31)
            start = datetime.date(end.year - 1, 4, 1)
            full = sum((a for d, a in block['additions'] if start <= d <= end and (end - d).days >= 180), Decimal(0))
            half = sum((a for d, a in block['additions'] if start <= d <= end and (end - d).days < 180), Decimal(0))
            i, x = wdv + full, half
            if x > 0 and i > 0:
                dep = r2(r2(i * r) + r2(x * r / 2))
            elif i > 0:
                dep = r2((i + x) * r)
            elif x > 0:
                dep = r2((i + x) * r / 2)
            else:
                dep = Decimal(0)
            wdv = wdv + full + half - dep
            depreciation[y] += dep
            net_block[y] += wdv
    return [float(d) for d in depreciation], [float(n) for n in net_block]


def loan_years(data):
    """The term loan's interest and its balance-sheet liabilities (term loan + current instalments) by year
    column, with two actual years: the estimated year ends 31 March of base year + 2."""
    loan = data['loan']
    a, n, r = loan['amount'], loan['n'], loan['rate']
    dis, rep = parse(loan['dis']), parse(loan['rep'])
    d0, dr = month_end(dis), month_end(rep)
    g = (dr.year - d0.year) * 12 + dr.month - d0.month
    p = (a / n).quantize(Decimal('0.01'), rounding=ROUND_HALF_EVEN)
    interest_by_fy, balance_by_fy = {}, {}
    date, opening = d0, a
    for i in range(n + g):
        date = next_month_end(date)
        principal = p if parse(loan['rep']) <= date else Decimal(0)
        days = calendar.monthrange(date.year, date.month)[1]
        interest = (opening * r * days / 36500).quantize(Decimal('0.01'), rounding=ROUND_HALF_UP)
        fy = year_end(date)
        interest_by_fy[fy] = interest_by_fy.get(fy, Decimal(0)) + interest
        opening -= principal
        if date.month == 3 and date.day == 31:
            balance_by_fy[fy] = opening
    first = year_end(dis)
    estimated = data['base_year'] + 2
    interest, liabilities = [0.0] * YEARS, [0.0] * YEARS
    for y in range(2, YEARS):  # the actual years carry nothing from the schedule
        fy = estimated + y - 2
        if fy < first:
            continue
        interest[y] = float(interest_by_fy.get(fy, 0))
        # term loan = balance at the next 31 March; instalments = this 31 March's balance less it
        liabilities[y] = float(balance_by_fy.get(fy, 0))
    return interest, liabilities


def stocks(data, entered):
    """Opening and closing stock of each year: the first opening as typed, later ones the closings before."""
    opening, closing = [0.0] * YEARS, [0.0] * YEARS
    if 'opening stock' in entered:
        opening[0] = data['opening_stock'][0]
    if 'closing stock' in entered:
        closing = list(data['closing_stock'])
        opening[1:] = closing[:-1]
    return opening, closing


def capital(data, entered):
    if 'partners' not in entered:
        return [0.0] * YEARS
    zero = [0.0] * YEARS
    sales = data['sales'] if 'sales' in entered else zero
    purchases = data['purchases'] if 'purchases' in entered else zero
    expenses = data['expenses'] if 'expenses' in entered else zero
    interest = loan_years(data)[0] if 'loan' in entered else zero
    depreciation = depreciation_years(data)[0] if 'depreciation' in entered else zero
    opening, closing = stocks(data, entered)
    profit = [s - o - p + c - e - i - d
              for s, o, p, c, e, i, d in zip(sales, opening, purchases, closing, expenses, interest, depreciation)]
    total = [0.0] * YEARS
    # The shares total 100 %: the last partner takes the profit less the others' shares.
    given = [0.0] * YEARS
    for i, (name, share) in enumerate(data['partner']):
        # Until the capital window saves the accounts, a partner's account opens at 0 without additions.
        saved = 'capital' in entered
        closing = data['opening'][name][0] if saved else 0.0
        additions = data['addition'].get(name, zero) if saved else zero
        for y in range(YEARS):
            last = i == len(data['partner']) - 1
            part = half_up(profit[y] - given[y]) if last else half_up(share * profit[y] / 100)
            given[y] += part
            closing = half_up(closing + additions[y] + part)
            total[y] += closing
    return [half_up(t) for t in total]


def main():
    data = read()
    steps = ['settings', 'partners', 'sales', 'purchases', 'capital', 'expenses', 'loan', 'depreciation', 'opening stock', 'closing stock']
    out = ['# Capital, balancing cash, interest, depreciation and net block after each step, derived by derive_proposal.py from partnership.txt.']
    for i, step in enumerate(steps):
        cap = capital(data, steps[:i + 1])
        interest, loans = loan_years(data) if 'loan' in steps[:i + 1] else ([0.0] * YEARS, [0.0] * YEARS)
        depreciation, net_block = (depreciation_years(data) if 'depreciation' in steps[:i + 1] else
                                   ([0.0] * YEARS, [0.0] * YEARS))
        closing_stock = stocks(data, steps[:i + 1])[1]
        cash = [half_up(c + l - n - k) for c, l, n, k in zip(cap, loans, net_block, closing_stock)]
        fmt = lambda xs: '|'.join('%.2f' % x for x in xs)
        out.append('%d|%s|%s|%s|%s|%s|%s' % (i + 1, step, fmt(cap), fmt(cash), fmt(interest), fmt(depreciation),
                                             fmt(net_block)))
    open(os.path.join(HERE, 'partnership.expected'), 'w').write('\n'.join(out) + '\n')


main()
