#!/usr/bin/env python3
"""Independent figures for FinancialFunctionsTest.cpp.

Annuities from their closed forms or by simulating the loan period by period, DDB and SYD by their
definitions (year by year), IRR and RATE by bisection on a bracket that holds one root, MIRR from
the future value of the inflows and the present value of the outflows. Run it and copy the figures.
"""
import math


def fv(rate, n, pmt, pv=0.0, t=0):
    if rate == 0:
        return -(pv + pmt * n)
    g = (1 + rate) ** n
    return -(pv * g + pmt * (1 + rate * t) * (g - 1) / rate)


def pv(rate, n, pmt, fut=0.0, t=0):
    if rate == 0:
        return -(fut + pmt * n)
    g = (1 + rate) ** n
    return -(fut + pmt * (1 + rate * t) * (g - 1) / rate) / g


def pmt(rate, n, p, fut=0.0, t=0):
    if rate == 0:
        return -(p + fut) / n
    g = (1 + rate) ** n
    return -(rate * (fut + p * g)) / ((1 + rate * t) * (g - 1))


def ipmt_end(rate, per, n, p):
    """Interest in instalment `per` of a loan p repaid at the end of each period."""
    pay = -pmt(rate, n, p)
    bal = p
    for k in range(1, per + 1):
        interest = bal * rate
        if k == per:
            return -interest  # the spreadsheet's sign: a cost to the borrower of a positive loan
        bal += interest - pay


def ipmt_type1(rate, per, n, p):
    """The same with instalments at the start of each period: instalment k pays the interest of
    period k-1 first (none for the first)."""
    pay = -pmt(rate, n, p, 0, 1)
    bal = p  # owed at the start of period 1, before instalment 1
    interest_due = 0.0
    for k in range(1, per + 1):
        # instalment k at the start of period k pays the interest of period k-1 first
        part_interest = interest_due
        if k == per:
            return -part_interest
        bal = bal + interest_due - pay
        interest_due = bal * rate


def sln(c, s, life):
    return (c - s) / life


def syd_def(c, s, life, per):
    digits = life * (life + 1) / 2
    return (c - s) * (life - per + 1) / digits


def ddb_def(c, s, life, per, factor=2.0):
    book = c
    dep = 0.0
    for _ in range(per):
        dep = min(book * factor / life, max(0.0, book - s))
        book -= dep
    return dep


def npv(rate, values):
    return sum(v / (1 + rate) ** (i + 1) for i, v in enumerate(values))


def bisect(f, lo, hi, steps=200):
    flo = f(lo)
    for _ in range(steps):
        mid = (lo + hi) / 2
        fm = f(mid)
        if (fm < 0) == (flo < 0):
            lo, flo = mid, fm
        else:
            hi = mid
    return (lo + hi) / 2


def irr_bisect(values, lo, hi):
    return bisect(lambda r: sum(v / (1 + r) ** i for i, v in enumerate(values)), lo, hi)


def rate_bisect(n, pay, p, fut=0.0, t=0, lo=1e-9, hi=1.0):
    return bisect(lambda r: fv(r, n, pay, p, t) + fut, lo, hi)


def mirr(values, fin, rei):
    n = len(values)
    fv_pos = sum(v * (1 + rei) ** (n - 1 - i) for i, v in enumerate(values) if v > 0)
    pv_neg = sum(v / (1 + fin) ** i for i, v in enumerate(values) if v < 0)
    return (-fv_pos / pv_neg) ** (1 / (n - 1)) - 1


def show(label, value):
    print(f"{label:55s} {value:.12g}")


if __name__ == "__main__":
    show("FV(0.01,12,-1000,0,0)", fv(0.01, 12, -1000))
    show("FV(0.01,12,-1000,0,1)", fv(0.01, 12, -1000, 0, 1))
    show("FV(0,12,-1000,0,0)", fv(0, 12, -1000))
    show("FV(0.05/12,36,-500,-2000,1)", fv(0.05 / 12, 36, -500, -2000, 1))
    show("PV(0.01,24,-5000,0,0)", pv(0.01, 24, -5000))
    show("PV(0.01,24,-5000,0,1)", pv(0.01, 24, -5000, 0, 1))
    show("PV(0,24,-5000)", pv(0, 24, -5000))
    show("PV(0.08,10,0,100000)", pv(0.08, 10, 0, 100000))
    show("PMT(0.05/12,36,-100000)", pmt(0.05 / 12, 36, -100000))
    show("PMT(0.01,12,100000,0,1)", pmt(0.01, 12, 100000, 0, 1))
    show("PMT(0,10,-1000)", pmt(0, 10, -1000))
    show("PMT(0.06,5,-10000,2000)", pmt(0.06, 5, -10000, 2000))
    # IPMT / PPMT by running the loan
    show("IPMT(0.01,1,12,-100000,0,0)", -ipmt_end(0.01, 1, 12, 100000))
    show("IPMT(0.01,5,12,-100000,0,0)", -ipmt_end(0.01, 5, 12, 100000))
    show("IPMT(0.01,1,12,-100000,0,1)", -ipmt_type1(0.01, 1, 12, 100000))
    show("IPMT(0.01,2,12,-100000,0,1)", -ipmt_type1(0.01, 2, 12, 100000))
    show("IPMT(0.01,12,12,-100000,0,1)", -ipmt_type1(0.01, 12, 12, 100000))
    show("PPMT(0.01,5,12,-100000,0,0)", pmt(0.01, 12, -100000) + ipmt_end(0.01, 5, 12, 100000))
    show("PPMT(0.01,2,12,-100000,0,1)", pmt(0.01, 12, -100000, 0, 1) + ipmt_type1(0.01, 2, 12, 100000))
    show("sum IPMT(0.01,i,12,-100000) i=1..12", sum(-ipmt_end(0.01, i, 12, 100000) for i in range(1, 13)))
    # RATE by bisection
    show("RATE(12,-8884.88,100000)", rate_bisect(12, -8884.88, 100000))
    show("RATE(11,-8884.88,91115.12)", rate_bisect(11, -8884.88, 91115.12))
    show("RATE(36,-3000,100000,0,1)", rate_bisect(36, -3000, 100000, 0, 1))
    show("RATE(12,-800,10000) (negative)", rate_bisect(12, -800, 10000, 0, 0, -0.5, -1e-9))
    show("RATE(12,-10,1000) (instalments far below the loan)", rate_bisect(12, -10, 1000, 0, 0, -0.5, -0.01))
    # SLN, SYD, DDB by definition
    show("SLN(100000,10000,5)", sln(100000, 10000, 5))
    show("SYD(100000,10000,5,1)", syd_def(100000, 10000, 5, 1))
    show("SYD(100000,10000,5,5)", syd_def(100000, 10000, 5, 5))
    for y in range(1, 6):
        show(f"DDB(100000,10000,5,{y})", ddb_def(100000, 10000, 5, y))
    for y in range(1, 5):
        show(f"DDB(10000,3000,4,{y})", ddb_def(10000, 3000, 4, y))
    show("DDB(1000,100,2,1)", ddb_def(1000, 100, 2, 1))
    show("DDB(1000,100,2,2)", ddb_def(1000, 100, 2, 2))
    # NPV, IRR, MIRR
    show("NPV(0.1,-1000,500,700)", npv(0.1, [-1000, 500, 700]))
    show("IRR(-1000,500,700)", irr_bisect([-1000, 500, 700], 0.0, 1.0))
    show("IRR(-1000,300,300,300) (negative)", irr_bisect([-1000, 300, 300, 300], -0.5, 0.0))
    show("IRR(-70000,12000,15000,18000,21000,26000)", irr_bisect([-70000, 12000, 15000, 18000, 21000, 26000], 0, 1))
    # several sign changes: -1000, 2350, -1365 has the roots 5% and 30% ((1+r)^2 - 2.35(1+r) + 1.365 = 0)
    show("IRR(-1000,2350,-1365) lower root", irr_bisect([-1000, 2350, -1365], 0.0, 0.175))
    show("IRR(-1000,2350,-1365) upper root", irr_bisect([-1000, 2350, -1365], 0.175, 1.0))
    # returns far below 0 and a rate far above the default guess
    show("IRR(-1000,150,150)", irr_bisect([-1000, 150, 150], -0.99, 0.0))
    show("IRR(-1000,50,50,50,50)", irr_bisect([-1000, 50, 50, 50, 50], -0.99, 0.0))
    show("IRR(-1000,10,10)", irr_bisect([-1000, 10, 10], -0.999, 0.0))
    show("RATE(10,-40000,100000)", rate_bisect(10, -40000, 100000, 0, 0, 0.01, 5.0))
    show("RATE(12,-100000,100000)", rate_bisect(12, -100000, 100000, 0, 0, 0.5, 5.0))
    show("MIRR(-1000,500,700;0.1,0.12)", mirr([-1000, 500, 700], 0.1, 0.12))
    show("MIRR(-1000,300,300;0.1,0.12)", mirr([-1000, 300, 300], 0.1, 0.12))
    show("MIRR(-1000,-500,800,900;0.1,0.12)", mirr([-1000, -500, 800, 900], 0.1, 0.12))


def calculator_cases():
    """Figures of the calculator windows."""
    show("IR one advance EMI, % a year", rate_bisect(11, -8884.88, 91115.12) * 1200)
    # EMI schedule, quarterly 5% over 12 quarters: 1.25% a quarter
    q = pmt(0.0125, 12, -100000)
    show("EMI quarterly", q)
    # run the loan: first row interest, principal, outstanding
    show("EMI quarterly row 1 interest", 100000 * 0.0125)
    show("EMI quarterly row 1 principal", q - 1250)
    show("EMI quarterly row 1 outstanding", 100000 - (q - 1250))
    m = pmt(0.05 / 12, 36, -100000)
    show("EMI monthly row 1 interest", 100000 * 0.05 / 12)
    show("EMI monthly row 1 principal", m - 100000 * 0.05 / 12)
    show("EMI monthly row 1 outstanding", 100000 - (m - 100000 * 0.05 / 12))
    show("EMI monthly total interest", 36 * m - 100000)
    # paid at the start of each month: instalment 1 is all principal
    b = pmt(0.05 / 12, 36, -100000, 0, 1)
    show("EMI monthly in advance", b)
    show("EMI in advance row 2 interest", (100000 - b) * 0.05 / 12)
    show("ComEMI 1% 1 year", pmt(0.01 / 12, 12, -100000))
    show("ComEMI 5% 100 years", pmt(0.05 / 12, 1200, -100000))
    show("ComEMI 1.25% 10 years in advance", pmt(0.0125 / 12, 120, -100000, 0, 1))
    # Auto loan: cost 500000, loan 400000, EMI 10000, 48 months, 2 in advance, subventions 5000/2000/3000
    show("Auto business IRR YES", rate_bisect(46, -10000, 370000) * 1200)
    show("Auto business IRR NO", rate_bisect(46, -10000, 373000) * 1200)
    show("Auto customer IRR", rate_bisect(46, -10000, 380000) * 1200)
    # IRR window: -1000, 1000, 400 and the project's flows of the Auto test
    show("IRR -1000,1000,400 %", irr_bisect([-1000, 1000, 400], 0, 1) * 100)
    show("Auto IRR of the project fixture %", irr_bisect([-250000, 125000, 148000, 140000], 0, 1) * 100)


if __name__ == "__main__":
    calculator_cases()
