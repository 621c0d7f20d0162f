/*
 * Builds term-loan repayment schedules and turns them into the yearly figures the loan grid and
 * balance rows show, with no window or database. Build picks one of four schedules by method and
 * mode position; each starts with startSchedule, which counts the instalments and reads the two
 * dates, and a refusal leaves the schedule with no rows. YearlyFigures then folds the rows into
 * interest per financial year and year-end balances, indexed from the disbursement's year.
 * InterestCells and TermLoanBalanceRows map that series onto the grid's year columns, while the
 * cash-credit functions work straight from the limit, rate and disbursement date without a
 * schedule.
 */
#include "schedules/LoanSchedule.h"

#include <algorithm>
#include <cmath>

#include "core/ValueHelpers.h"
#include "schedules/ClsEMI.h"
#include "schedules/LoanDates.h"
#include "schedules/Rounding.h"

namespace LoanSchedule {

using LoanDates::ReadDate;

namespace {

double R2(double v) { return ScheduleRounding::RoundEven(v, 2); }

// The last instalment repays what is left, so the rounded instalments repay exactly the loan and no
// rounding rest stays on the books after the loan has ended. `principalOnly` is the fixed-principal
// monthly schedule, whose instalment column holds the principal part.
void settleLastInstalment(Schedule& s, bool principalOnly) {
    if (s.rows.isEmpty()) return;
    Row& last = s.rows.last();
    // The last row takes its whole opening as principal, so rounded principal parts leave a
    // closing of exactly 0.
    last.principal = last.opening;
    last.instalment = principalOnly ? last.principal : R2(last.opening + last.interest);
    last.closing = 0;
}

// The common start of every schedule: instalments and the two dates.
bool startSchedule(const LoanTerms& terms, Schedule& s, QDate& disbursed, QDate& repayment) {
    // InstalmentCount gives 0 for a non-finite or huge period, and a negative period stays
    // negative, so either case is refused as NoData here.
    s.instalments = InstalmentCount(terms.periods);
    if (s.instalments <= 0) {
        s.refusal = Refusal::NoData;
        return false;
    }
    disbursed = ReadDate(terms.disbursed);
    repayment = ReadDate(terms.repayment);
    // A date no schedule can run on (one stored before such dates were refused) makes none.
    if (!WithinScheduleDates(disbursed) || !WithinScheduleDates(repayment)) {
        s.refusal = Refusal::NoDates;
        return false;
    }
    s.disbursementYear = LoanDates::FinancialYearOf(disbursed);
    return true;
}

// The month ends of a monthly schedule and which of them carry an instalment.
struct MonthlyFrame {
    QList<QDate> dates;
    QList<bool> paying;
};

// Rows run from the disbursement's month end for n - 1 + g further month ends, n + g rows in all;
// a row pays once its month end is on or after the repayment date, so the rows before the
// repayment month carry interest only.
MonthlyFrame monthlyFrame(int n, const QDate& disbursed, const QDate& repayment) {
    const QDate d0 = LoanDates::MonthEnd(disbursed);
    const QDate dr = LoanDates::MonthEnd(repayment);
    const int g = LoanDates::MonthsBetween(d0, dr);
    const int last = n - 1 + g;
    MonthlyFrame f;
    QDate d = d0;
    for (int i = 0; i <= last; ++i) {
        if (i > 0) d = LoanDates::NextMonthEnd(d);
        f.dates << d;
        f.paying << (repayment <= d);
    }
    return f;
}

// Periodic schedules share their dates and interest-only phase.
Schedule periodic(const LoanTerms& terms, bool emi) {
    Schedule s;
    s.periodic = true;
    QDate disbursed, repayment;
    if (!startSchedule(terms, s, disbursed, repayment)) return s;
    const ClsEMI cls;
    const int p = LoanDates::PeriodCodeOfMode(terms.mode);
    const int m = LoanDates::MonthsOfPeriod(p);
    s.period = p;
    const int g = LoanDates::MonthsBetween(LoanDates::MonthEnd(disbursed), LoanDates::MonthEnd(repayment));
    // The interest-only phase is the gap in months divided by the period's months, rounded, less
    // one, and none when one period covers the gap. Example: g = 7, m = 3 gives round(2.33) - 1 =
    // 1 period; g = 9 gives 2.
    const int c = m >= g ? 0 : int(ScheduleRounding::RoundEven(double(g) / m, 0)) - 1;
    s.interestOnlyPeriods = std::max(0, c);
    const int n = s.instalments;
    const double a = terms.amount, r = terms.rate;
    QDate dt = disbursed;
    for (int i = 0; i < s.interestOnlyPeriods; ++i) {
        Row row;
        row.date = DateFromText(cls.GetNextPaymentDt(dt, p));
        // During the interest-only periods nothing is repaid: the balance stays at the amount and
        // the instalment is only the interest.
        row.opening = row.closing = a;
        row.interest = R2(cls.GetInterestAmt(a, r, p));
        row.instalment = row.interest;
        s.rows << row;
    }
    // The EMI is worked out once from amount, rate, n and period; the fixed-principal instalment
    // adds the unrounded amount / n to each period's interest, while its principal column holds
    // that share rounded.
    const double e = emi ? cls.CalculateEMI(a, r, n, p) : 0;
    const double fixedPart = a / n;
    double opening = a;
    for (int i = 0; i < n; ++i) {
        Row row;
        row.date = DateFromText(cls.GetNextPaymentDt(dt, p));
        row.opening = opening;
        row.interest = R2(cls.GetInterestAmt(opening, r, p));
        if (emi) {
            row.instalment = e;
            row.principal = R2(e - row.interest);
        } else {
            row.instalment = fixedPart + row.interest;
            row.principal = R2(fixedPart);
        }
        row.closing = R2(opening - row.principal);
        opening = row.closing;
        s.rows << row;
    }
    settleLastInstalment(s, false);
    return s;
}

}  // namespace

// Rounded half to even, so 12.5 periods give 12 instalments; a non-finite value or one over 100000
// gives 0, which the schedules refuse.
int InstalmentCount(double periods) {
    if (!std::isfinite(periods) || periods > 100000) return 0;
    return int(ScheduleRounding::RoundEven(periods, 0));
}

double MonthlyEmi(double amount, double yearlyRate, int n) {
    if (n <= 0) return 0;
    // The yearly percent becomes a monthly fraction: 12 becomes 0.01. With 100000 over 12 months
    // the annuity formula gives 1000 / (1 - 1.01^-12), about 8884.88.
    const double i = yearlyRate / 1200;
    if (i == 0) return R2(amount / n);
    const double payment = amount * i / (1 - std::pow(1 + i, -n));
    return R2(std::fabs(payment));
}

double MonthlyInterestPart(double amount, double yearlyRate, int n, int j) {
    const double i = yearlyRate / 1200;
    if (i == 0 || n <= 0) return 0;
    const double payment = amount * i / (1 - std::pow(1 + i, -n));
    // The balance before payment j is the amount grown j - 1 months less the payments made, each
    // grown to that month; for j = 1 it is the amount itself, so 100000 at 12 percent gives 1000
    // interest. The payment here is not rounded.
    const double grown = std::pow(1 + i, j - 1);
    const double balance = amount * grown - payment * (grown - 1) / i;
    return std::fabs(balance * i);
}

Schedule FixedPrincipalMonthly(const LoanTerms& terms) {
    Schedule s;
    QDate disbursed, repayment;
    if (!startSchedule(terms, s, disbursed, repayment)) return s;
    const int n = s.instalments;
    const MonthlyFrame f = monthlyFrame(n, disbursed, repayment);
    // Each paying month repays the rounded amount / n; the rounding rest is cleared by
    // settleLastInstalment.
    const double p = R2(terms.amount / n);
    double opening = terms.amount;
    for (int i = 0; i < f.dates.size(); ++i) {
        Row row;
        row.date = f.dates[i];
        row.opening = opening;
        row.principal = f.paying[i] ? p : 0;
        row.instalment = row.principal;
        if (i > 0) {
            const qint64 days = LoanDates::DaysBetween(f.dates[i - 1], f.dates[i]);
            // Interest runs on the actual days between month ends over a 365-day year, rounded
            // half up, and the first row has none. Example: 100000 at 12 percent over 31 days is
            // 1019.178..., giving 1019.18. The instalment column holds principal only, so interest
            // never enters the closing balance.
            row.interest = ScheduleRounding::RoundUp(opening * terms.rate * double(days) / 36500, 2);
        }
        row.closing = R2(opening - row.principal);
        opening = row.closing;
        s.rows << row;
    }
    settleLastInstalment(s, true);
    return s;
}

Schedule EmiMonthly(const LoanTerms& terms) {
    Schedule s;
    QDate disbursed, repayment;
    if (!startSchedule(terms, s, disbursed, repayment)) return s;
    const int n = s.instalments;
    const MonthlyFrame f = monthlyFrame(n, disbursed, repayment);
    const double e = MonthlyEmi(terms.amount, terms.rate, n);
    double previous = terms.amount;
    int j = 0;
    for (int i = 0; i < f.dates.size(); ++i) {
        Row row;
        row.date = f.dates[i];
        row.opening = previous;
        // A paying month takes its interest from the level-payment formula by payment number j,
        // not from its opening balance; a month before repayment begins charges interest by days
        // and pays it in full, so its balance is unchanged.
        if (f.paying[i]) {
            ++j;
            row.interest = R2(MonthlyInterestPart(terms.amount, terms.rate, n, j));
            row.instalment = e;
        } else if (i > 0) {
            const qint64 days = LoanDates::DaysBetween(f.dates[i - 1], f.dates[i]);
            row.interest = R2(previous * terms.rate * double(days) / 36500);
            row.instalment = row.interest;
        }
        row.principal = R2(row.instalment - row.interest);
        row.closing = R2(previous + row.interest - row.instalment);
        previous = row.closing;
        s.rows << row;
    }
    settleLastInstalment(s, false);
    return s;
}

Schedule FixedPrincipalPeriodic(const LoanTerms& terms) { return periodic(terms, false); }
Schedule EmiPeriodic(const LoanTerms& terms) { return periodic(terms, true); }

Schedule Build(const LoanTerms& terms, Method method, int modePosition) {
    // Position 0 is monthly; any other position runs the periodic schedule of the stored mode.
    const bool monthly = modePosition == 0;
    if (method == Method::FixedPrincipal) return monthly ? FixedPrincipalMonthly(terms) : FixedPrincipalPeriodic(terms);
    return monthly ? EmiMonthly(terms) : EmiPeriodic(terms);
}

YearFigures YearlyFigures(const Schedule& s, double amount) {
    YearFigures y;
    if (s.rows.isEmpty()) return y;
    const int f = s.disbursementYear;
    const int lastIndex = LoanDates::FinancialYearOf(s.rows.last().date) - f;
    // The series covers at least n years and reaches the last row's year; a periodic series is
    // stretched to c + n + 1 entries so a schedule with long periods is not cut short.
    int size = std::max(s.instalments, lastIndex + 1);
    if (s.periodic) size = std::max(size, s.interestOnlyPeriods + s.instalments + 1);
    y.totals.fill(0, size);
    y.balances.fill(0, size);
    for (const Row& row : s.rows) {
        const int k = LoanDates::FinancialYearOf(row.date) - f;
        if (k >= 0 && k < size) y.totals[k] += row.interest;
    }
    for (int k = 0; k < size; ++k) {
        y.totals[k] = R2(y.totals[k]);
        const QDate yearEnd(f + k, 3, 31);
        if (yearEnd > s.rows.last().date) break;  // after the last row: 0
        double balance = amount;                  // before the first row: nothing repaid
        for (const Row& row : s.rows) {
            if (row.date > yearEnd) break;
            balance = row.closing;
        }
        y.balances[k] = R2(balance);
    }
    return y;
}

QVector<std::optional<double>> InterestCells(const YearFigures& figures, int disbursementYear, int baseYear,
                                             int unitType) {
    QVector<std::optional<double>> cells;
    for (int c = 5; c <= 12; ++c) {
        // Column c looks up index baseYear + unitType + c - 5 - F. Example: baseYear 2023,
        // unitType 2, F 2025 puts index 0 in column 5; a negative index or one past the series
        // gives no figure.
        const int k = baseYear + unitType + c - 5 - disbursementYear;
        if (k >= 0 && k < figures.totals.size()) {
            cells << figures.totals[k];
        } else {
            cells << std::nullopt;
        }
    }
    return cells;
}

BalanceRows TermLoanBalanceRows(const QVector<double>& balances, int disbursementYear, int baseYear, int unitType) {
    BalanceRows out;
    // n is the series index of the estimated year; indices 2 to 9 are the estimated and seven
    // projected columns, and a year before the disbursement's keeps 0. Each column holds the next
    // year end's balance and the fall between this year end and the next, and past the series a
    // balance counts as 0.
    const int n = baseYear + unitType - disbursementYear;
    auto b = [&](int k) { return k >= 0 && k < balances.size() ? balances[k] : 0.0; };
    for (int idx = 2; idx < 10; ++idx) {
        const int j = n + idx - 2;
        if (j < 0) continue;
        out.termLoan[idx] = b(j + 1);
        out.instalments[idx] = R2(b(j) - b(j + 1));
    }
    return out;
}

QVector<QDate> CashCreditYearEnds(int baseYear, int unitType) {
    QVector<QDate> ends;
    // An actual year in use gets its 31 March; unitType 1 uses only the first slot and 0 uses
    // neither, so the year columns always begin at baseYear + unitType.
    ends << (unitType >= 1 ? QDate(baseYear, 3, 31) : QDate());
    ends << (unitType >= 2 ? QDate(baseYear + 1, 3, 31) : QDate());
    for (int c = 5; c <= 12; ++c) ends << QDate(baseYear + unitType + c - 5, 3, 31);
    return ends;
}

QVector<QString> CashCreditInterestCells(double amount, double rate, const QDate& disbursed, int baseYear,
                                         int unitType) {
    const QVector<QDate> ends = CashCreditYearEnds(baseYear, unitType);
    QVector<QString> cells(10, "0");
    const double yearly = amount * rate / 100;
    bool started = false;
    for (int i = 0; i < ends.size(); ++i) {
        if (!ends[i].isValid()) continue;  // an actual year not in use
        if (started) {
            cells[i] = NumberText15(R2(yearly));
        } else if (ends[i] > disbursed) {
            // The first year ending after the disbursement is charged by its days, counting both
            // ends, out of the year's 365 or 366 days, capped at the full year. A disbursement on
            // a year end leaves that year at 0 and gives the next a full year's interest.
            const qint64 length = LoanDates::DaysBetween(QDate(ends[i].year() - 1, 3, 31), ends[i]);
            const qint64 days = std::min(LoanDates::DaysBetween(disbursed, ends[i]) + 1, length);
            cells[i] = NumberText15(R2(yearly * double(days) / double(length)));
            started = true;
        }
    }
    return cells;
}

QVector<double> CashCreditBalances(double limit, const QDate& disbursed, int baseYear, int unitType) {
    const QVector<QDate> ends = CashCreditYearEnds(baseYear, unitType);
    QVector<double> values(10, 0);
    for (int i = 0; i < ends.size(); ++i) {
        // A limit counts only for a year ending strictly after the disbursement, so a disbursement
        // on 31 March leaves that year at 0.
        if (ends[i].isValid() && disbursed < ends[i]) values[i] = limit;
    }
    return values;
}

}  // namespace LoanSchedule
