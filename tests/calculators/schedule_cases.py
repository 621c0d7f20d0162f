#!/usr/bin/env python3
"""Independent figures for the written-down-value and fixed-deposit schedule tests.

Dates by Python's calendar; days counted with both ends in the first WDV row and in every
fixed-deposit period; the divisor 366 when the 31 March closing the financial year falls in a leap
year; amounts carried unrounded, TDS rounded to paise. Run it and copy the rows.
"""
import calendar
from datetime import date, timedelta
from decimal import Decimal, ROUND_HALF_UP


def fmt(v):
    """Two decimals, halves away from zero, on the value's 15 significant digits."""
    return str(Decimal(format(v, ".15g")).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP))


def d(s):
    dd, mm, yy = map(int, s.split("/"))
    return date(yy, mm, dd)


def t(x):
    return x.strftime("%d/%m/%Y")


def fy_end(x):
    return date(x.year + 1 if x.month >= 4 else x.year, 3, 31)


def leap(y):
    return calendar.isleap(y)


def wdv(rate, cost, purchase, calc):
    purchase, calc = d(purchase), d(calc)
    rows = []
    value, cum = cost, 0.0
    start, end = purchase, fy_end(purchase)
    days = (end - start).days + 1
    year = 1
    while True:
        dep = value * days * rate / 100 / (366 if leap(end.year) else 365)
        cum += dep
        rows.append((year, f"{t(start)} To {t(end)}", fmt(value), fmt(dep), fmt(cum)))
        value -= dep
        nxt = date(end.year + 1, 3, 31)
        days = (nxt - end).days
        if (calc - nxt).days <= 0:
            break
        start, end, year = end + timedelta(days=1), nxt, year + 1
    return rows


def add_months(x, n):
    m = x.month - 1 + n
    y = x.year + m // 12
    m = m % 12 + 1
    return date(y, m, min(x.day, calendar.monthrange(y, m)[1]))


def fdr(amount, rate, due, inv, tds_rate, ded, calc, setup=None):
    """Rows of the result grid and the setup rows. setup: {'01/04/yyyy': (threshold, rate)} edits."""
    inv, calc = d(inv), d(calc)
    setup = dict(setup or {})
    y = inv.year
    dues = {3: [(3, 31), (6, 30), (9, 30), (12, 31)], 6: [(3, 31), (9, 30)], 12: [(3, 31)]}[due]
    candidates = [date(y, m, dd) for m, dd in dues] + [date(y + 1, 3, 31)]
    end = next(c for c in candidates if c >= inv)
    ded_months = {3: {3, 6, 9, 12}, 6: {3, 9}, 12: {3}}[ded]
    start, p = inv, amount
    year_int, untaxed, taxing = 0.0, 0.0, False
    rows, made = [], []
    last = False
    while not last:
        if calc < end:
            end, last = calc, True
        fy = date(start.year if start.month >= 4 else start.year - 1, 4, 1)
        key = t(fy)
        if key not in setup:
            setup[key] = (5000.0, tds_rate)
        if key not in made:
            made.append(key)
        h, r = setup[key]
        n = 366 if leap(fy_end(end).year) else 365
        i = ((end - start).days + 1) * p * rate / 100 / n
        if i == 0:
            break
        untaxed += i
        year_int += i
        tds_cell, tds = "", 0.0
        is_ded = end.month in ded_months
        if taxing and ded == 3:
            tds = float(fmt(r * i / 100))
            tds_cell = fmt(tds)
        elif taxing and is_ded:
            tds = float(fmt(r * untaxed / 100))
            untaxed = 0.0
            tds_cell = fmt(tds)
        elif not taxing and is_ded:
            if untaxed >= h:
                tds = float(fmt(r * untaxed / 100))
                untaxed, taxing = 0.0, True
            tds_cell = fmt(tds)
        rows.append((f"{t(start)} To {t(end)}", fmt(p), fmt(i), tds_cell, fmt(p + i - tds), fmt(year_int)))
        if end.month == 3:
            untaxed, year_int, taxing = 0.0, 0.0, False
        p += i - tds
        start = end + timedelta(days=1)
        end = add_months(end, due)
        if due == 3 and end.month == 12:
            end += timedelta(days=1)
        if due == 6 and end.month == 3:
            end += timedelta(days=1)
    return rows, made


def show(title, rows):
    print(title)
    for r in rows:
        print("    {" + ", ".join(f'"{c}"' for c in r) + "},")


if __name__ == "__main__":
    show("WDV 15% of 100000, 15/06/2015 to 20/05/2017", wdv(15, 100000, "15/06/2015", "20/05/2017"))
    show("WDV to 31/03/2017", wdv(15, 100000, "15/06/2015", "31/03/2017"))
    show("WDV to 01/01/2016", wdv(15, 100000, "15/06/2015", "01/01/2016"))
    show("WDV 10% of 50000 from 01/04/2015 to 15/04/2018", wdv(10, 50000, "01/04/2015", "15/04/2018"))
    for name, args in [
        ("FDR Q/Q 100000 at 10%, TDS 10%, 15/05/2015 to 15/08/2016", (100000, 10, 3, "15/05/2015", 10, 3, "15/08/2016")),
        ("FDR Q/HY", (100000, 10, 3, "15/05/2015", 10, 6, "15/08/2016")),
        ("FDR Q/Y", (100000, 10, 3, "15/05/2015", 10, 12, "15/08/2016")),
        ("FDR HY/HY", (100000, 10, 6, "15/05/2015", 10, 6, "15/08/2016")),
        ("FDR HY/Y", (100000, 10, 6, "15/05/2015", 10, 12, "15/08/2016")),
        ("FDR Y/Y", (100000, 10, 12, "15/05/2015", 10, 12, "15/08/2016")),
        ("FDR Q/Q ending on a due date 30/09/2015", (100000, 10, 3, "15/05/2015", 10, 3, "30/09/2015")),
        ("FDR Q/HY 300000 at 9%, 01/04/2016 to 31/03/2017", (300000, 9, 3, "01/04/2016", 10, 6, "31/03/2017")),
    ]:
        rows, made = fdr(*args)
        show(name + "  setup " + ",".join(made), rows)
    rows, made = fdr(100000, 10, 3, "15/05/2015", 10, 3, "15/08/2016", {"01/04/2015": (10000.0, 20.0)})
    show("FDR Q/Q with 2015 edited to 10000 at 20%", rows)
