#pragma once
#include <QString>

// Financial years (1 April to 31 March) of dates written dd/MM/yyyy, as the schedules lay them out.
namespace FinancialYear {

// "01/04/" and the financial year's first year; empty for an empty text.
QString BeginYear(const QString& date);
// "31/03/" and the financial year's last year; empty for an empty text.
QString EndYear(const QString& date);
// True when 29 February of the date's year exists; false for an empty text.
bool IsLeapYear(const QString& date);

}  // namespace FinancialYear
