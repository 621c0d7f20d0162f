#!/usr/bin/env python3
"""Derives the expected loan schedules of cases.txt into one .golden file per case.

Worked independently of the program: dates by the calendar module, roundings on decimal text,
the level payment of the EMI method from the annuity formula and its interest parts by walking
the balance payment by payment. Run: python3 derive_loans.py (writes beside itself).
"""
import calendar
import datetime as dt
import os
from decimal import Decimal, ROUND_HALF_EVEN

HERE = os.path.dirname(os.path.abspath(__file__))


def dec(v):
    return Decimal("%.15g" % v)


def r2(v, places=2):
    """Half to even on the value's 15-digit text."""
    return float(dec(v).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_EVEN))


def round_half_up(v, places):
    """Halves up: 10^-(places+2) is added to a value with a fraction first."""
    d = dec(v)
    if d != d.to_integral_value():
        d = dec(float(d) + 10.0 ** -(places + 2))
    return float(d.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_EVEN))


def parse(text):
    d, m, y = (int(x) for x in text.split("/"))
    return dt.date(y, m, d)


def fmt(d):
    return d.strftime("%d/%m/%Y")


def month_end(d):
    return dt.date(d.year, d.month, calendar.monthrange(d.year, d.month)[1])


def add_months(d, months):
    m = d.month - 1 + months
    y = d.year + m // 12
    m = m % 12 + 1
    return dt.date(y, m, min(d.day, calendar.monthrange(y, m)[1]))


def fy(d):
    """The year whose 31 March ends the date's financial year."""
    return d.year + 1 if d.month >= 4 else d.year


def months_between(a, b):
    return max(0, (b.year - a.year) * 12 + b.month - a.month)


def calculate_emi(amount, rate, n, period):
    r = {0: rate / 12, 1: rate / 4, 2: rate / 2}.get(period, rate)
    n = int(r2(n, 0))
    if n <= 0:
        return 0.0
    v = r2(1 / (1 + r / 100), 9)
    t, s = v, v
    for _ in range(2, n + 1):
        t = r2(t * v, 9)
        s += t
    return r2(amount / s)


def period_interest(amount, rate, period):
    return {0: amount * (rate / 12) * 0.01, 1: amount * (rate / 4) * 0.01, 2: amount * (rate / 2) * 0.01,
            3: amount * (rate / 100)}.get(period, 0.0)


def monthly(case, emi):
    a, rate, n = case["amount"], case["rate"], case["n"]
    dis, rep = parse(case["dis"]), parse(case["rep"])
    d0, dr = month_end(dis), month_end(rep)
    g = months_between(d0, dr)
    dates = [d0]
    for _ in range(n - 1 + g):
        dates.append(month_end(add_months(dates[-1].replace(day=1), 1)))
    rows = []
    if not emi:
        p = r2(a / n)
        opening = a
        for i, d in enumerate(dates):
            principal = p if rep <= d else 0.0
            interest = 0.0
            if i:
                interest = round_half_up(opening * rate * (d - dates[i - 1]).days / 36500, 2)
            closing = r2(opening - principal)
            if i == len(dates) - 1:  # the last instalment repays the rest
                principal, closing = opening, 0.0
            rows.append((d, opening, principal, interest, principal, closing))
            opening = closing
        return rows
    i_m = rate / 1200
    if i_m == 0:
        e = r2(a / n)
        exact = a / n
    else:
        exact = a * i_m / (1 - (1 + i_m) ** -n)
        e = r2(exact)
    balance_exact = a  # the amortised balance before the next payment
    prev = a
    for i, d in enumerate(dates):
        if rep <= d:
            interest = r2(balance_exact * i_m)
            balance_exact = balance_exact * (1 + i_m) - exact
            inst = e
        elif i:
            interest = r2(prev * rate * (d - dates[i - 1]).days / 36500)
            inst = interest
        else:
            interest = inst = 0.0
        closing = r2(prev + interest - inst)
        principal = r2(inst - interest)
        if i == len(dates) - 1:  # the last instalment repays the rest
            inst, principal, closing = r2(prev + interest), prev, 0.0
        rows.append((d, prev, inst, interest, principal, closing))
        prev = closing
    return rows


def periodic(case, emi):
    a, rate, n = case["amount"], case["rate"], case["n"]
    dis, rep = parse(case["dis"]), parse(case["rep"])
    p = {"QUARTERLY": 1, "HALF YEARLY": 2, "YEARLY": 3}.get(case["mode"].upper(), 0)
    m = [1, 3, 6, 12][p]
    g = months_between(month_end(dis), month_end(rep))
    c = 0 if m >= g else int(r2(g / m, 0)) - 1
    rows = []
    day = dis
    for _ in range(c):
        day = add_months(day, m)
        interest = r2(period_interest(a, rate, p))
        rows.append((month_end(day), a, interest, interest, 0.0, a))
    e = calculate_emi(a, rate, n, p)
    opening = a
    for k in range(n):
        day = add_months(day, m)
        interest = r2(period_interest(opening, rate, p))
        if emi:
            inst, principal = e, r2(e - interest)
        else:
            inst, principal = a / n + interest, r2(a / n)
        closing = r2(opening - principal)
        if k == n - 1:  # the last instalment repays the rest
            inst, principal, closing = r2(opening + interest), opening, 0.0
        rows.append((month_end(day), opening, inst, interest, principal, closing))
        opening = closing
    return rows, c


def yearly(case, rows, c, is_periodic):
    f = fy(parse(case["dis"]))
    n = case["n"]
    last_k = fy(rows[-1][0]) - f
    size = max(n, last_k + 1)
    if is_periodic:
        size = max(size, c + n + 1)
    totals = [0.0] * size
    for r in rows:
        totals[fy(r[0]) - f] += r[3]
    totals = [r2(t) for t in totals]
    balances = []
    for k in range(size):
        end = dt.date(f + k, 3, 31)
        if end > rows[-1][0]:
            balances.append(0.0)
            continue
        before = [r for r in rows if r[0] <= end]
        balances.append(r2(before[-1][5]) if before else case["amount"])
    cells = []
    for col in range(5, 13):
        k = case["base"] + case["unit"] + col - 5 - f
        cells.append(totals[k] if 0 <= k < size else None)
    idx0 = case["base"] + case["unit"] - f
    b = lambda k: balances[k] if 0 <= k < len(balances) else 0.0
    tl, inst = [0.0] * 10, [0.0] * 10
    for col in range(2, 10):
        j = idx0 + col - 2
        if j >= 0:
            tl[col] = b(j + 1)
            inst[col] = r2(b(j) - b(j + 1))
    return totals, balances, cells, tl, inst


def num(v):
    return repr(float(v))


def find_half_paisa_amount(rate):
    """An amount whose schedule has a month with interest just under a half paisa."""
    for paise in range(2000000, 2100000):
        amount = paise / 100
        case = dict(amount=amount, rate=rate, n=13, dis="31/12/2010", rep="31/01/2011", mode="Monthly")
        rows = monthly(case, False)
        for i in range(1, len(rows)):
            days = (rows[i][0] - rows[i - 1][0]).days
            exact = Decimal(repr(rows[i][1])) * Decimal(repr(rate)) * days / 36500 * 100
            frac = exact - exact.to_integral_value(rounding="ROUND_FLOOR")
            if Decimal("0.49") <= frac < Decimal("0.4999"):
                return amount
    raise SystemExit("no amount found")


def main():
    for line in open(os.path.join(HERE, "cases.txt")):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        name, method, mode, amount, rate, n, dis, rep, base, unit = line.split("|")
        rate = float(rate)
        amount = find_half_paisa_amount(rate) if amount == "HALFPAISA" else float(amount)
        case = dict(amount=amount, rate=rate, n=int(n), dis=dis, rep=rep, mode=mode, base=int(base),
                    unit=int(unit))
        emi = method == "EMI"
        c = 0
        if mode.upper() == "MONTHLY":
            rows = monthly(case, emi)
        else:
            rows, c = periodic(case, emi)
        totals, balances, cells, tl, inst = yearly(case, rows, c, mode.upper() != "MONTHLY")
        with open(os.path.join(HERE, name + ".golden"), "w") as out:
            out.write("# Expected schedule and yearly figures, derived by derive_loans.py.\n")
            out.write("IN|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s\n" % (name, method, mode, num(amount), num(rate), n, dis,
                                                           rep, base, unit))
            for r in rows:
                out.write("ROW|%s|%s\n" % (fmt(r[0]), "|".join(num(x) for x in r[1:])))
            for k, t in enumerate(totals):
                out.write("TOTAL|%d|%s\n" % (k, num(t)))
            for k, bal in enumerate(balances):
                out.write("BAL|%d|%s\n" % (k, num(bal)))
            out.write("CELLS|%s\n" % "|".join("" if v is None else num(v) for v in cells))
            out.write("TL|%s\n" % "|".join(num(v) for v in tl))
            out.write("INST|%s\n" % "|".join(num(v) for v in inst))


def closed_emi(amount, rate, n, period):
    r = {0: rate / 12, 1: rate / 4, 2: rate / 2}.get(period, rate) / 100
    return r2(amount / n) if r == 0 else r2(amount * r / (1 - (1 + r) ** -n))


def emi_table():
    """CalculateEMI over the four periods, a zero rate, and a loan where the 9-decimal discount terms
    and the closed formula differ by a paisa or more."""
    cases = [(100000, 12, 12, 0), (120000, 0, 12, 0), (100000, 10, 20, 1), (300000, 11, 6, 2),
             (500000, 9, 5, 3), (100000, 12, 0, 0), (250000, 9.75, 24, 0)]
    for amount in range(1000000, 5000000, 100000):
        if abs(calculate_emi(amount, 10.5, 240, 0) - closed_emi(amount, 10.5, 240, 0)) >= 0.01:
            cases.append((amount, 10.5, 240, 0))
            break
    with open(os.path.join(HERE, "calculate-emi.golden"), "w") as out:
        out.write("# CalculateEMI: amount|rate|instalments|period|instalment|closed formula, by derive_loans.py.\n")
        for amount, rate, n, period in cases:
            out.write("EMI|%s|%s|%d|%d|%s|%s\n" % (num(amount), num(rate), n, period,
                                                   num(calculate_emi(amount, rate, n, period)),
                                                   num(closed_emi(amount, rate, n, period) if n else 0)))


if __name__ == "__main__":
    emi_table()
    main()
