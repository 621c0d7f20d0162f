#!/usr/bin/env python3
"""Derives the computed cells of the asset rows of cases.txt into expected.golden.

Worked independently of the program: days by the datetime module, roundings half to even by the
decimal module. Each row is computed as after an edit of its cost (which sets the residual value to 5 %).
Run: python3 derive_assets.py (writes beside itself).
"""
import datetime as dt
import os
from decimal import Decimal, ROUND_HALF_EVEN

HERE = os.path.dirname(os.path.abspath(__file__))


def rnd(v, places):
    return float(Decimal("%.15g" % v).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_EVEN))


def date(text):
    if not text:
        return None
    d, m, y = (int(x) for x in text.split("/"))
    return dt.date(y, m, d)


def factor(shift):
    return {"TRIPLE": 2.0, "DOUBLE": 1.5}.get(shift, 1.0)


def charge(wdv, base, residual, unexpired, days):
    amount = 0.0 if unexpired < 0 else (base if wdv else base - residual)
    rate = 0.0
    if wdv and unexpired > 0 and residual > 0 and base > 0 and residual < base:
        rate = rnd((1 - (residual / base) ** (365 / unexpired)) * 100, 2)
    d = 0.0
    if amount > 0 and unexpired > 0:
        d = rnd(amount * rate / 100 * days / 365, 0) if wdv else rnd(amount * days / unexpired, 0)
    return amount, rate, d


def opening(c):
    wdv = c["method"] == "WDV"
    fy_open, fy_end = date(c["open"]), date(c["end"])
    cost, acc = c["cost"], c["acc"]
    owdv = cost - acc
    residual = cost * 5 / 100
    nod = c["life"] * 365
    bought = date(c["bought"])
    unexpired = nod - ((fy_open - bought).days if bought else 0)
    sold = date(c["sold"])
    days = max(0, (sold - fy_open).days) if sold else 365
    amount, rate, d = charge(wdv, owdv, residual, unexpired, days)
    if c["manual"]:
        dep = c["typed"]
    else:
        dep = min(max(factor(c["shift"]) * d, 0.0), max(0.0, owdv - residual))
    effect = max(0.0, owdv - residual) if unexpired < 0 else 0.0
    pl = 0.0
    if sold:
        pl = rnd(c["consid"] - residual, 0) if effect > 0 else rnd(c["consid"] - (owdv - dep), 0)
    if sold:
        gross = accc = net = 0.0
    else:
        gross, accc, net = cost, acc + dep + effect, owdv - dep - effect
    return [owdv, residual, nod, unexpired, days, amount, dep, effect, pl, gross, accc, net, rate]


def addition(c):
    wdv = c["method"] == "WDV"
    fy_end = date(c["end"])
    cost = c["cost"]
    residual = cost * 5 / 100
    nod = c["life"] * 365
    unexpired = nod
    bought, sold = date(c["bought"]), date(c["sold"])
    if sold:
        days = max(0, (sold - bought).days) if bought else 0
    elif bought:
        days = max(0, (fy_end + dt.timedelta(days=1) - bought).days)
    else:
        days = 0
    amount, rate, d = charge(wdv, cost, residual, unexpired, days)
    dep = c["typed"] if c["manual"] else min(max(factor(c["shift"]) * d, 0.0), max(0.0, cost - residual))
    pl = c["consid"] - (cost - dep) if sold else 0.0
    gross, accc, net = (0.0, 0.0, 0.0) if sold else (cost, dep, cost - dep)
    return [residual, nod, unexpired, days, amount, dep, pl, gross, accc, net, rate]


def main():
    with open(os.path.join(HERE, "expected.golden"), "w") as out:
        out.write("# Computed cells of cases.txt, derived by derive_assets.py.\n")
        out.write("# O|name|opening WDV|residual|days of life|unexpired|days charged|amount|depreciation|effect|"
                  "profit or loss|closing gross|closing acc. dep.|closing net|rate\n")
        out.write("# A|name|residual|days of life|unexpired|days charged|amount|depreciation|profit or loss|"
                  "closing gross|closing acc. dep.|closing net|rate\n")
        for line in open(os.path.join(HERE, "cases.txt")):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            p = line.split("|")
            if p[0] == "O":
                c = dict(method=p[2], open=p[3], end=p[4], bought=p[5], cost=float(p[6]), acc=float(p[7]), shift=p[8],
                         life=float(p[9]), sold=p[10], consid=float(p[11] or 0), manual=p[12] == "MANUAL",
                         typed=float(p[13] or 0))
                values = opening(c)
            else:
                c = dict(method=p[2], open=p[3], end=p[4], bought=p[5], cost=float(p[6]), shift=p[7],
                         life=float(p[8]), sold=p[9], consid=float(p[10] or 0), manual=p[11] == "MANUAL",
                         typed=float(p[12] or 0))
                values = addition(c)
            out.write("%s|%s|%s\n" % (p[0], p[1], "|".join(repr(float(v)) for v in values)))


if __name__ == "__main__":
    main()
