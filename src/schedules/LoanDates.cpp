/*
 * Date and period helpers of the loan window. ReadDate is the single entry from text, and the
 * month-end and financial-year helpers build on it. RepaymentDateRule combines MonthEndText,
 * ReadDate and ClsEMI's next-payment stepping to settle a repayment date.
 */
#include "schedules/LoanDates.h"

#include "core/ValueHelpers.h"
#include "schedules/ClsEMI.h"

namespace LoanDates {

QDate ReadDate(const QString& text) {
    const QDate d = DateFromText(text);
    if (d.isValid()) return d;
    // The typed-date reader runs only when the text is not already a stored date, and its
    // normalized text is parsed again.
    const QString parsed = ReadTypedDate(text);
    return parsed.isEmpty() ? QDate() : DateFromText(parsed);
}

QDate MonthEnd(const QDate& d) {
    if (!d.isValid()) return {};
    return QDate(d.year(), d.month(), d.daysInMonth());
}

QDate NextMonthEnd(const QDate& d) {
    if (!d.isValid()) return {};
    return MonthEnd(QDate(d.year(), d.month(), 1).addMonths(1));
}

QDate FinancialYearEnd(const QDate& d) {
    if (!d.isValid()) return {};
    const QDate march(d.year(), 3, 31);
    // 31/03/2011 gives itself; 01/04/2011 gives 31/03/2012.
    return d <= march ? march : QDate(d.year() + 1, 3, 31);
}

int FinancialYearOf(const QDate& d) { return d.month() >= 4 ? d.year() + 1 : d.year(); }

int MonthsBetween(const QDate& from, const QDate& to) {
    // Days are ignored: 31/01/2012 to 01/02/2012 counts 1 month, and 01/02/2012 to 29/02/2012
    // counts 0.
    const int months = (to.year() - from.year()) * 12 + to.month() - from.month();
    return months < 0 ? 0 : months;
}

qint64 DaysBetween(const QDate& from, const QDate& to) { return to.toJulianDay() - from.toJulianDay(); }

int PeriodCodeOfMode(const QString& mode) {
    const QString m = mode.trimmed().toUpper();
    if (m == "QUARTERLY") return 1;
    if (m == "HALF YEARLY") return 2;
    if (m == "YEARLY") return 3;
    return 0;
}

int MonthsOfPeriod(int period) {
    switch (period) {
        case 0:
            return 1;
        case 1:
            return 3;
        case 2:
            return 6;
        case 3:
            return 12;
        default:
            return 0;
    }
}

QString PeriodWord(const QString& modeText) {
    // The text is upper-cased but not trimmed, so it must match a mode exactly apart from case.
    const QString m = modeText.toUpper();
    if (m == "MONTHLY") return "Month";
    if (m == "QUARTERLY") return "Quarter";
    if (m == "HALF YEARLY") return "Half Year";
    if (m == "YEARLY") return "Year";
    return {};
}

QString MonthEndText(const QString& typed) {
    if (typed.trimmed().isEmpty()) return {};
    return DateToText(MonthEnd(ReadDate(typed)));
}

QString RepaymentDateRule(const QString& disbursement, const QString& repayment, int modePosition) {
    if (repayment.trimmed().isEmpty()) return repayment;
    QString result = MonthEndText(repayment);
    if (result.isEmpty()) return {};
    if (modePosition < 1 || modePosition > 3 || disbursement.trimmed().isEmpty()) return result;
    QDate dt = ReadDate(disbursement);
    const QDate target = ReadDate(result);
    if (!dt.isValid() || dt == target) return result;
    ClsEMI emi;
    int period = modePosition;
    // When the disbursement lies after the repayment month end, the loop never runs and the
    // disbursement date itself is returned: 15/06/2012 against 31/03/2012 gives 15/06/2012.
    QDate reached = dt;
    // Each step lands on a month end m months on; stop at the first on or after the repayment date.
    while (reached < target) {
        const QString next = emi.GetNextPaymentDt(dt, period);
        reached = DateFromText(next);
        // A step that gives no valid date ends the loop.
        if (!reached.isValid()) break;
    }
    return DateToText(reached);
}

}  // namespace LoanDates
