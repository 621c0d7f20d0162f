#pragma once
#include <QString>
#include <QStringList>

#include "grid/FlexGridModel.h"

class AppContext;

// The quantitative statement view: per item of goods and year, the quantities of opening stock,
// production or purchase, total, sale or consumption and closing stock, as the engine's quantitative
// statement computes them into the work table; one year at a time, with a warning naming the years
// whose production comes out negative. Nothing is entered here.
class QuantitativeView {
public:
    explicit QuantitativeView(AppContext& ctx);

    // The year entries of the list: "Actual 1 [31/03/y]", "Actual 2 [...]" (by the actual years in
    // use), "Estimated [...]", "Projected n [...]", the year growing by one from the base year.
    static QStringList YearEntries(int unitType, int baseYear, int projectionYears);
    // The year column of an entry: the text before "[" without blanks, with "n" in front
    // ("nActual1", "nEstimated", "nProjected3"); "" for no entry (index -1 or out of range).
    static QString YearColumnName(const QStringList& entries, int index);
    // The heading by the business nature.
    static QString HeadingText(const QString& businessNature);

    // Has the engine rebuild the statement in the work table.
    void BuildStatement();
    // Lays the grid out (a heading row, 9 columns) and lists the items of one year column in item type
    // and item order; a negative production shows white and bold on red.
    void ShowYearStatement(FlexGridModel& grid, const QString& yearColumn) const;
    // "Negative figures in production are apperiang in the years : " and the dates of the years with a
    // negative production that the entries offer, each once, in the entries' order; "" when none.
    QString NegativeProductionWarning(const QStringList& entries) const;

private:
    AppContext& ctx_;
};
