/*
 * Builds an instalment (EMI) schedule from a loan's amount, annual rate and payment period, and
 * stores the rows in the interest-chart table. Period 0 is monthly, 1 quarterly, 2 half-yearly and
 * 3 yearly. This code sets the instalment, steps payment dates to month ends, finds each period's
 * interest, and marks the last row of each April–March financial year before Dump2DataBase writes
 * the rows.
 */
#include "schedules/ClsEMI.h"

#include <QVariantList>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "schedules/InterestChartTable.h"
#include "schedules/Rounding.h"

// A Period outside 0–2 uses the annual rate as it stands. The instalment is P divided by the sum
// of the discount factors v^1..v^n, with v = 1/(1 + r/100) and each power rounded to 9 places. For
// example, P 1000, rate 12, yearly, n 1 gives v = 0.892857143 and an instalment of 1120.00.
double ClsEMI::CalculateEMI(double PAmt, double ARate, double nInstallment, int Period) const {
    double r = ARate;
    if (Period == 0) {
        r = ARate / 12;
    } else if (Period == 1) {
        r = ARate / 4;
    } else if (Period == 2) {
        r = ARate / 2;
    }
    // The instalment count is rounded to a whole number, and a count of 0 or less gives an
    // instalment of 0.
    const int n = int(ScheduleRounding::RoundEven(nInstallment, 0));
    if (n <= 0) return 0;
    const double v = ScheduleRounding::RoundEven(1 / (1 + r / 100), 9);
    double term = v;
    double sum = term;
    for (int i = 2; i <= n; ++i) {
        term = ScheduleRounding::RoundEven(term * v, 9);
        sum += term;
    }
    if (sum == 0) return 0;
    return ScheduleRounding::RoundEven(PAmt / sum, 2);
}

QString ClsEMI::GetNextPaymentDt(QDate& dt, int Period) const {
    int months = 0;
    switch (Period) {
        case 0:
            months = 1;
            break;
        case 1:
            months = 3;
            break;
        case 2:
            months = 6;
            break;
        case 3:
            months = 12;
            break;
        default:
            return {};
    }
    // dt is advanced in place, so repeated calls step through the schedule. The text returned is
    // the last day of the month that dt lands in, while dt itself keeps its day.
    dt = dt.addMonths(months);
    return DateToText(QDate(dt.year(), dt.month(), dt.daysInMonth()));
}

double ClsEMI::GetInterestAmt(double Amt, double ARate, int Period) const {
    switch (Period) {
        case 0:
            return Amt * (ARate / 12) * 0.01;
        case 1:
            return Amt * (ARate / 4) * 0.01;
        case 2:
            return Amt * (ARate / 2) * 0.01;
        case 3:
            return Amt * (ARate / 100);
        default:
            return 0;
    }
}

// January to March belong to the financial year that began the previous April.
int ClsEMI::GetFYear(const QDate& dt) const { return dt.month() <= 3 ? dt.year() - 1 : dt.year(); }

QVector<bool> ClsEMI::LastOfYearMarks(const QVector<QString>& dates, int count) const {
    QVector<bool> marks(count, false);
    // A row is the last of its year when the next row's date falls in a different financial year.
    // The final row is always marked.
    for (int i = 1; i < count; ++i) {
        if (GetFYear(DateFromText(dates[i - 1])) != GetFYear(DateFromText(dates[i]))) marks[i - 1] = true;
    }
    if (count > 0) marks[count - 1] = true;
    return marks;
}

void ClsEMI::Dump2DataBase(AppContext& ctx, const QVector<QString>& strdt, const QVector<double>& dblOpBal,
                           const QVector<double>& dblEMI, const QVector<double>& dblCBal, const QVector<double>& dblInt,
                           const QVector<double>& dblPAmt) const {
    // The last entry of strdt is not stored as a row. The table layout is created even when there
    // are no rows to insert.
    const int count = int(strdt.size()) - 1;
    InterestChartTable::CreateInstalmentLayout(ctx.db);
    if (count <= 0) return;
    const QVector<bool> marks = LastOfYearMarks(strdt, count);
    QList<InterestChartTable::Row> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        InterestChartTable::Row row;
        row.date = strdt[i];
        // QVector::value yields 0 past the end, so a shorter amount vector stores 0 rather than
        // reading past its end.
        row.opening = ScheduleRounding::RoundEven(dblOpBal.value(i), 2);
        row.instalment = ScheduleRounding::RoundEven(dblEMI.value(i), 2);
        row.interest = ScheduleRounding::RoundEven(dblInt.value(i), 2);
        row.closing = ScheduleRounding::RoundEven(dblCBal.value(i), 2);
        row.principal = ScheduleRounding::RoundEven(dblPAmt.value(i), 2);
        row.lastOfYear = marks[i];
        rows << row;
    }
    InterestChartTable::InsertInstalmentRows(ctx.db, rows);
}
