#!/usr/bin/env python3
"""Derives the expected partners' capital accounts of the sample projects run as partnerships.

Each partner's net profit is his share of the sample's retained profit, rounded half up to the paisa, the
last partner's the profit less the others' (shares totalling 100 %);
the retained profit comes from ../../engine/golden/derive_golden.py and the roll of an account (opening,
addition, net profit, total, deletion, closing, each closing opening the next year) from
../../engine/golden/balance/derive_balance_sheet.py, so a figure changed in the samples reaches these
accounts through those scripts. The partners' rows repeat SampleProject::writePartners
(tests/support/SampleProject.cpp). Run it from this folder to rewrite partner-capital.golden:
    python3 derive_partner_capital.py

File format: "P|case|nPID|nIGDID|caption|ten amounts", one row of a partner's account in a named case;
the cases are described in the comments of the file.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BALANCE = os.path.join(HERE, '..', '..', 'engine', 'golden', 'balance', 'derive_balance_sheet.py')
_src = open(BALANCE).read()
_b = {'__file__': BALANCE}
# The balance script's functions without its writing of the balance-sheet goldens.
exec(_src[:_src.index('\nwrite(')], _b)
_g = _b['_g']
L, zeros, held, half_up, num, roll, stored_rows, CAPITAL = (
    _b['L'], _b['zeros'], _b['held'], _b['half_up'], _b['num'], _b['roll'], _b['stored_rows'], _b['CAPITAL'])


def retained_profit(kind):
    """The retained profit of the sample manufacturer ('mfc') or trader ('trd'), as the engine holds it."""
    if kind == 'mfc':
        rows, _, _ = _g['manufacturing']('normal', True)
        recid = 24
    else:
        rows, _, _ = _g['trading']('normal', True)
        recid = 16
    return [float('%.15g' % x) for x in dict((k, v) for k, _, v in rows)[recid]]


def share(kind, percent):
    """A partner's net profit: his share of the retained profit, rounded half up to the paisa."""
    return [held(half_up(percent * x / 100)) for x in retained_profit(kind)]


def shares_of(kind, percents):
    """Every partner's net profit: his share, but in a year whose shares total 100 % the last partner with a share
    takes the retained profit less the others' shares, so that the shares add up to the profit."""
    out = [share(kind, p) for p in percents]
    sharing = [i for i, p in enumerate(percents) if p != 0]
    if sharing and sum(percents) == 100:
        last = sharing[-1]
        for y, profit in enumerate(retained_profit(kind)):
            out[last][y] = held(profit - sum(out[i][y] for i in sharing[:-1]))
    return out


# The sample's two partners (SampleProject::writePartners): openings 300 and 200, additions of 5 a year
# from the second year for the first, drawings of 12 and of 10 growing by 1 a year.
SAMPLE = {1: dict(opening=L(300, 0), addition=L(0, 5), deletion=L(12, 0)),
          2: dict(opening=L(200, 0), deletion=L(10, 1))}


def first_year(amount):
    return [amount] + [0.0] * 9


# (name, what it is, sample kind, the two partners' shares, the partners' rows before the roll)
CASES = [
    ('mfc-62.5-37.5', "the manufacturer, shares 62.5 % and 37.5 %, the sample's partner rows",
     'mfc', (62.5, 37.5), SAMPLE),
    ('trd-62.5-37.5', "the trader, shares 62.5 % and 37.5 %, the sample's partner rows",
     'trd', (62.5, 37.5), SAMPLE),
    ('trd-50-50', "the trader, shares of 50 % each, the sample's partner rows",
     'trd', (50, 50), SAMPLE),
    ('trd-50-50-new', 'the trader, shares of 50 % each, accounts opened by the first computation (all 0)',
     'trd', (50, 50), {1: {}, 2: {}}),
    ('trd-50-50-opening-500', 'as trd-50-50-new, the first partner opening the first year with 500',
     'trd', (50, 50), {1: dict(opening=first_year(500)), 2: {}}),
    ('trd-50-0-opening-1000.5', 'the trader, the first partner alone with a share of 50 %, opening the first '
     'year with 1000.5', 'trd', (50, 0), {1: dict(opening=first_year(1000.5))}),
    ('trd-50-0-opening-2000', 'as trd-50-0-opening-1000.5, opening the first year with 2000',
     'trd', (50, 0), {1: dict(opening=first_year(2000))}),
]


def accounts(kind, shares, rows):
    out = {}
    profits = shares_of(kind, shares)
    for pid, r in sorted(rows.items()):
        out[pid] = stored_rows(roll(r.get('opening', zeros()), addition=r.get('addition'),
                                    profit=profits[pid - 1], deletion=r.get('deletion'),
                                    round_close=True))
    return out


def write(name='partner-capital.golden'):
    with open(os.path.join(HERE, name), 'w') as f:
        f.write("# Expected partners' capital accounts of the sample projects run as partnerships, derived by "
                'derive_partner_capital.py.\n')
        f.write('# P|case|nPID|nIGDID|caption|ten amounts\n')
        for case, what, kind, shares, rows in CASES:
            f.write('# %s: %s\n' % (case, what))
            for pid, account in accounts(kind, shares, rows).items():
                for i in range(6):
                    f.write('P|%s|%d|%d|%s|%s\n' % (case, pid, 1001 + i, CAPITAL[i],
                                                    '|'.join(num(v) for v in account[i])))


write()
