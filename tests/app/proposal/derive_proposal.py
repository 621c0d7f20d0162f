#!/usr/bin/env python3
"""Works out, step by step, the partners' capital and the balancing cash of the partnership in
partnership.txt as WholeProposalTest enters it (settings, partners, sales, purchases, the capital
accounts, then the indirect expenses after the accounts were saved). Writes partnership.expected:
"step|name|capital of the eight years|cash of the eight years".

The trader's account: retained profit = sales - purchases - indirect expenses (no stock, tax, interest
or depreciation are entered). Each partner's share = share % x profit, rounded half up to paisa; each
account closes at opening + additions + share, rounded half up, and the closing opens the next year.
Before the accounts are saved there is no capital. Nothing else is entered on either side, so the cash
that balances the sheet is the capital less nothing.
    python3 derive_proposal.py
"""
import os
from decimal import Decimal, ROUND_HALF_UP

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
        elif f[0] in ('sales', 'purchases', 'expenses'):
            data[f[0]] = [float(x) for x in f[1:]]
    return data


def capital(data, entered):
    if 'capital' not in entered:
        return [0.0] * YEARS
    zero = [0.0] * YEARS
    sales = data['sales'] if 'sales' in entered else zero
    purchases = data['purchases'] if 'purchases' in entered else zero
    expenses = data['expenses'] if 'expenses' in entered else zero
    profit = [s - p - e for s, p, e in zip(sales, purchases, expenses)]
    total = [0.0] * YEARS
    for name, share in data['partner']:
        closing = data['opening'][name][0]
        additions = data['addition'].get(name, zero)
        for y in range(YEARS):
            closing = half_up(closing + additions[y] + half_up(share * profit[y] / 100))
            total[y] += closing
    return [half_up(t) for t in total]


def main():
    data = read()
    steps = ['settings', 'partners', 'sales', 'purchases', 'capital', 'expenses']
    out = ['# Capital and balancing cash after each step, derived by derive_proposal.py from partnership.txt.']
    for i, step in enumerate(steps):
        cap = capital(data, steps[:i + 1])
        cash = cap
        fmt = lambda xs: '|'.join('%.2f' % x for x in xs)
        out.append('%d|%s|%s|%s' % (i + 1, step, fmt(cap), fmt(cash)))
    open(os.path.join(HERE, 'partnership.expected'), 'w').write('\n'.join(out) + '\n')


main()
