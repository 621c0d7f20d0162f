/*
 * Maps a date text onto the April-to-March financial year that holds it: a date in February 2024
 * gives "01/04/2023" and "31/03/2024". An empty text gives an empty result, or false.
 */
#include "calculators/FinancialYear.h"

#include <QDate>

#include "core/ValueHelpers.h"

namespace FinancialYear {

QString BeginYear(const QString& date) {
    if (date.isEmpty()) return QString();
    const QDate d = DateFromText(date);
    return "01/04/" + QString::number(d.month() < 4 ? d.year() - 1 : d.year());
}

QString EndYear(const QString& date) {
    if (date.isEmpty()) return QString();
    const QDate d = DateFromText(date);
    return "31/03/" + QString::number(d.month() >= 4 ? d.year() + 1 : d.year());
}

bool IsLeapYear(const QString& date) { return !date.isEmpty() && QDate::isLeapYear(DateFromText(date).year()); }

}  // namespace FinancialYear
