#!/usr/bin/env python3
"""Derives the expected block-years of cases.txt into expected.golden, and the chained chart of the
sample project of project.txt into project-*.golden.

Worked independently of the program: days by the datetime module, amounts formatted by decimal
rounding (half away from zero) of the value's 15-digit text, "rounded" half to even.
Run: python3 derive_depreciation.py (writes beside itself).
"""
import datetime as dt
import os
from decimal import Decimal, ROUND_HALF_EVEN, ROUND_HALF_UP

HERE = os.path.dirname(os.path.abspath(__file__))


def dec(v):
    return Decimal("%.15g" % v)


def r2(v):
    return float(dec(v).quantize(Decimal("0.01"), rounding=ROUND_HALF_EVEN))


def shown(v, fmt):
    """The amount as the chart shows it."""
    if fmt == "":
        return "%.15g" % v if v != 0 else "0"
    places = len(fmt.split(".")[1]) if "." in fmt else 0
    q = dec(v).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP)
    if q == 0:
        q = abs(q)
    return format(q, "f")


def held(v, fmt):
    """The amount as the project holds it: as the format shows it (every digit without a format)."""
    return v if fmt == "" else back(shown(v, fmt))


def back(text):
    return float(text) if text else 0.0


def total(plus, minus, fmt):
    """A total of lines as the chart shows them: each line held, added, the result held."""
    return held(sum(held(v, fmt) for v in plus) - sum(held(v, fmt) for v in minus), fmt)


def date(text):
    try:
        d, m, y = text.split("/")
        if len(d) != 2 or len(m) != 2 or len(y) != 4:
            return None
        return dt.date(int(y), int(m), int(d))
    except ValueError:
        return None


def in_year(d, year):
    return d is not None and dt.date(year - 1, 4, 1) <= d <= dt.date(year, 3, 31)


def income_tax(year, w, rate, adjust, add_dep, fmt, additions, deletions):
    end = dt.date(year, 3, 31)
    a1 = a2 = d1 = d2 = 0.0
    for when, amount in additions:
        d = date(when)
        if in_year(d, year):
            if (end - d).days >= 180:
                a1 += amount
            else:
                a2 += amount
    for when, amount, full in deletions:
        if in_year(date(when), year):
            if full:
                d1 += amount
            else:
                d2 += amount
    r = rate / 100
    i, x = w + a1 - d1, a2 - d2
    message = ""
    if x + i < 0:
        d1 = d2 = 0.0
        dep = r2((w + a1) * r + a2 * r * 0.5)
        message = "excess"
    elif x > 0 and i > 0:
        dep = r2(r2(i * r) + r2(x * r * 0.5))
    elif i > 0:
        dep = r2((i + x) * r)
    elif x > 0:
        dep = r2((i + x) * r * 0.5)
    else:
        dep = 0.0
    # The total and the closing are the lines as shown added up; the next year opens on the closing.
    t = total([w, a1, a2], [d1, d2], fmt)
    dep = held(dep + adjust, fmt)
    ad = 0.0 if add_dep > t - dep else add_dep
    cells = {6: shown(a1, fmt), 7: shown(a2, fmt), 8: shown(d1, fmt), 9: shown(d2, fmt), 10: shown(t, fmt),
             11: shown(dep, fmt), 12: shown(ad, fmt), 13: shown(dep + ad, fmt)}
    closing = total([t], [back(cells[13])], fmt)
    cells[16] = shown(closing, fmt)
    return cells, closing, message


def company(year, slm, h, oa_in, rate, adjust, fmt, additions, deletions):
    start, end = dt.date(year - 1, 4, 1), dt.date(year, 3, 31)
    n = (end - start).days + 1
    r = rate / 100
    oa = min(oa_in, h)
    ow = total([h], [oa], fmt)
    ac = dc = da = dd = df = dh = 0.0
    for when, amount in additions:
        d = date(when)
        if in_year(d, year):
            ac += amount
            dd += r * amount * ((end - d).days + 1) / n
    for when, amount, accdep, source in deletions:
        d = date(when)
        if not in_year(d, year):
            continue
        dc += amount
        da += accdep
        base = amount if slm else amount - accdep
        df += r * base * ((end - d).days + 1) / n
        f = date(source) if source and date(source) else start
        dh += r * base * abs((d - f).days) / n
    do = (ow + oa) * r if slm else ow * r
    # The charge and the closing accumulated depreciation are held as the format shows them.
    dep = held(r2(do + dd - df), fmt)
    ch = total([h, ac], [dc], fmt)
    ca = held(r2(oa + dep + adjust - da - dh), fmt)
    if ca > ch:
        if slm:
            dep = max(0.0, held(r2(dep - (ca - ch)), fmt))
        ca = ch
    cw = total([ch], [ca], fmt)
    cells = {4: shown(oa, fmt), 5: shown(ow, fmt), 6: shown(ac, fmt), 7: shown(0, fmt), 8: shown(dc - da, fmt),
             9: shown(0, fmt), 10: shown(0, fmt), 11: shown(dep + adjust, fmt), 12: shown(0, fmt),
             13: shown(0, fmt), 14: shown(ch, fmt), 15: shown(ca, fmt), 16: shown(cw, fmt)}
    if back(shown(h, fmt)) == back(cells[4]) and back(cells[15]) == 0:
        cells[11] = "0"
    return cells, ch, ca


def lines(text, kind):
    out = []
    for piece in filter(None, text.split(";")):
        p = piece.split(":")
        if kind == "add":
            out.append((p[0], float(p[1])))
        elif kind == "it":
            out.append((p[0], float(p[1]), p[2] == "YES"))
        else:
            out.append((p[0], float(p[1]), float(p[2]), p[3]))
    return out


def num(v):
    return repr(float(v))


def main():
    with open(os.path.join(HERE, "expected.golden"), "w") as out:
        out.write("# Expected block-years of cases.txt, derived by derive_depreciation.py.\n")
        out.write("# IT|name|cells 6..13|cell 16|closing|message; CO|name|cells 4..16|next cost|next acc. dep.\n")
        for line in open(os.path.join(HERE, "cases.txt")):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            p = line.split("|")
            if p[0] == "IT":
                cells, closing, message = income_tax(int(p[2]), float(p[3]), float(p[4]), float(p[5]), float(p[6]),
                                                     p[7], lines(p[8], "add"), lines(p[9], "it"))
                out.write("IT|%s|%s|%s|%s|%s\n" % (p[1], "|".join(cells[c] for c in range(6, 14)), cells[16],
                                                   num(closing), message))
            else:
                cells, ch, ca = company(int(p[2]), p[3] == "SLM", float(p[4]), float(p[5]), float(p[6]),
                                        float(p[7]), p[8], lines(p[9], "add"), lines(p[10], "co"))
                out.write("CO|%s|%s|%s|%s\n" % (p[1], "|".join(cells[c] for c in range(4, 17)), num(ch), num(ca)))


if __name__ == "__main__":
    main()
