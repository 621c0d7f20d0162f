#pragma once
#include <QDate>
#include <QString>

// The date rules of the loan window. Loan dates are stored as "dd/mm/yyyy" text; a year runs from
// 1 April to 31 March.
namespace LoanDates {

// A stored or typed loan date: "dd/mm/yyyy", or any text the program's one reading of a typed date
// takes (day/month/year with "/", "." or "-", eight or six digits).
// Invalid when the text is no date.
QDate ReadDate(const QString& text);
// The last day of the date's month.
QDate MonthEnd(const QDate& d);
// The last day of the month after the date's month (31/01/2012 gives 29/02/2012).
QDate NextMonthEnd(const QDate& d);
// 31 March of the date's year when the date is on or before it, else 31 March of the next year.
QDate FinancialYearEnd(const QDate& d);
// The year in which the date's financial year ends (F): the date's year, plus 1 from April on.
int FinancialYearOf(const QDate& d);
// Calendar months from `from` to `to`; 0 when `to` lies in an earlier month.
int MonthsBetween(const QDate& from, const QDate& to);
// Days from `from` to `to` (negative when `to` is earlier).
qint64 DaysBetween(const QDate& from, const QDate& to);

// Period code of a mode of payment, upper-cased: "MONTHLY" 0, "QUARTERLY" 1, "HALF YEARLY" 2,
// "YEARLY" 3, anything else 0.
int PeriodCodeOfMode(const QString& mode);
// Months of a period code (1, 3, 6, 12); 0 for an unknown code.
int MonthsOfPeriod(int period);
// The word of the repayment-period label: "Month", "Quarter", "Half Year", "Year", or "".
QString PeriodWord(const QString& modeText);

// A typed date moved to the end of its month, as date text; "" when the text is no date.
QString MonthEndText(const QString& typed);
// The repayment date rule: the repayment date at its month end; for a quarterly, half-yearly or
// yearly loan (mode list position 1 to 3) whose two dates are both filled and differ, the first
// payment date of the schedule on or after it, stepping from the disbursement date.
QString RepaymentDateRule(const QString& disbursement, const QString& repayment, int modePosition);

}  // namespace LoanDates
