/*
 * Shows the engine's quantitative statement one year at a time. BuildStatement has the engine fill
 * the work table. ShowYearStatement and NegativeProductionWarning only read that table, so they
 * reflect the last build. The static helpers turn the unit type, base year and projection count
 * into list entries, and map an entry back to the cYearHead value that the work table rows carry.
 */
#include "entry/QuantitativeView.h"

#include <QSet>
#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/clsDBCalculation.h"

namespace {

QString workTable() { return Database::quoteIdentifier(Tables::DBCMATmpTable); }

}  // namespace

QuantitativeView::QuantitativeView(AppContext& ctx) : ctx_(ctx) {}

QStringList QuantitativeView::YearEntries(int unitType, int baseYear, int projectionYears) {
    QStringList entries;
    int y = baseYear;
    // y advances after each caption, so entries take consecutive years from baseYear. Example:
    // unitType 2, base 2020 and two projections give Actual 1 [31/03/2020], Actual 2 [31/03/2021],
    // Estimated [31/03/2022], Projected 1 [31/03/2023] and Projected 2 [31/03/2024].
    auto add = [&](const QString& caption) { entries << caption + " [31/03/" + QString::number(y++) + "]"; };
    // unitType 0 or below adds no actual year, 1 adds one and 2 or more add both; the estimated
    // year is listed in every case.
    if (unitType > 0) add("Actual 1");
    if (unitType > 1) add("Actual 2");
    add("Estimated");
    for (int n = 1; n <= projectionYears; ++n) add("Projected " + QString::number(n));
    return entries;
}

QString QuantitativeView::YearColumnName(const QStringList& entries, int index) {
    if (index < 0 || index >= entries.size()) return QString();
    const QString& entry = entries[index];
    const int bracket = entry.indexOf('[');
    // Example: "Projected 3 [31/03/2025]" gives "Projected 3 ", then "Projected3", then
    // "nProjected3"; an entry with no bracket is used whole.
    QString name = bracket < 0 ? entry : entry.left(bracket);
    name.remove(' ');
    return "n" + name;
}

QString QuantitativeView::HeadingText(const QString& businessNature) {
    return businessNature.toUpper() == "MANUFACTURER" ? "QUANTITATIVE DETAILS OF FINISHED GOODS, WIP AND RAW MATERIAL"
                                                      : "QUANTITATIVE DETAILS OF FINISHED GOODS";
}

void QuantitativeView::BuildStatement() { clsDBCalculation(ctx_).clsFuncGetDetailStatment(Tables::DBCMATmpTable); }

void QuantitativeView::ShowYearStatement(FlexGridModel& grid, const QString& yearColumn) const {
    // The same case-blind test as HeadingText on the current business nature picks the production
    // and consumption headings over purchases and sales.
    const bool manufacturer = ctx_.state.BusinessNature.toUpper() == "MANUFACTURER";
    grid.Clear(0, 0);
    grid.setFixedCols(0);
    grid.setCols(9);
    grid.setRows(1);
    grid.setFixedRows(1);
    const QStringList headings = {"nIGDID",
                                  "S.No",
                                  "PARTICULARS",
                                  "OPENING STOCK",
                                  manufacturer ? "PROD./PUR." : "PURCHASES",
                                  "TOTAL",
                                  manufacturer ? "SALE/CONS." : "SALES",
                                  "CLOSING STOCK",
                                  ""};
    for (int c = 0; c < headings.size(); ++c) grid.setTextMatrix(0, c, headings[c]);
    QSqlQuery q = ctx_.db.query("SELECT nIGDID,cParticular,nOPSTK,nPROD,nTOTAL,nSALE,nCSSTK,nHLSTK FROM " +
                                    workTable() + " WHERE cYearHead=? ORDER BY cType,nIGDID",
                                {yearColumn});
    int n = 0;
    while (q.next()) {
        const int r = grid.Rows();
        grid.setRows(r + 1);
        grid.setTextMatrix(r, 0, NumberText15(q.value(0).toDouble()));
        grid.setTextMatrix(r, 1, QString::number(++n));
        grid.setTextMatrix(r, 2, q.value(1).toString());
        for (int k = 0; k < 4; ++k) grid.setTextMatrix(r, 3 + k, NumberText15(q.value(2 + k).toDouble()));
        // Only closing stock is rounded, half to even at two places, before it is formatted.
        grid.setTextMatrix(r, 7, NumberText15(RoundHalfEven(q.value(6).toDouble(), 2)));
        grid.setTextMatrix(r, 8, NumberText15(q.value(7).toDouble()));
        // Column 4 is coloured by the production value; a non-negative row also has both colours
        // and bold set, so every data row carries its own formatting.
        const bool negative = q.value(3).toDouble() < 0;
        grid.setCell(flexcpBackColor, r, 4, FlexColor(negative ? 255 : 16777215));
        grid.setCell(flexcpForeColor, r, 4, FlexColor(negative ? 16777215 : 0));
        grid.setCell(flexcpFontBold, r, 4, negative);
    }
    // Columns 0 and 8 get no width and are hidden as well; they carry nIGDID and nHLSTK for the
    // code, not for the reader.
    const int widths[] = {0, 600, 3000, 1550, 1550, 1550, 1550, 1550, 0};
    for (int c = 0; c < 9; ++c) grid.setColWidth(c, widths[c]);
    grid.setColHidden(0, true);
    grid.setColHidden(8, true);
}

QString QuantitativeView::NegativeProductionWarning(const QStringList& entries) const {
    // Grouping yields each year head with a negative production once, whichever items cause it.
    QSqlQuery q = ctx_.db.query("SELECT cYearHead FROM " + workTable() + " WHERE nPROD<0 GROUP BY cYearHead");
    QSet<QString> negative;
    while (q.next()) negative.insert(q.value(0).toString());
    QStringList dates;
    for (int i = 0; i < entries.size(); ++i) {
        // Walking the entries keeps their order and ignores year heads that no entry offers.
        if (!negative.contains(YearColumnName(entries, i))) continue;
        const int bracket = entries[i].indexOf('[');
        // The date is taken from the bracket on, brackets included, so the message lists items
        // such as "[31/03/2022], [31/03/2024]"; entries without a bracket add nothing.
        if (bracket >= 0) dates << entries[i].mid(bracket);
    }
    if (dates.isEmpty()) return QString();
    return "Negative figures in production are apperiang in the years : " + dates.join(", ") + ". Please Rectify.";
}
