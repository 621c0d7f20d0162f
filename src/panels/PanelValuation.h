#pragma once
#include <QList>
#include <QMap>
#include <QString>

#include "core/YearValues.h"

class AppContext;

// The closing stock of the items of a closing-stock code, valued from their holding periods (HCLSTK):
// the closing stock C of a year is the one held for d days of what was there and came in,
// C = (O + I - C) x d / 360, so C = (O + I) x d / (d + 360). O is the item's opening stock of the year
// (the matching opening code), I its inflow: the purchases of traded goods and raw material, the item's
// share of the factory cost (work in process) or of the cost of production (finished goods).
class PanelValuation {
public:
    PanelValuation(AppContext& ctx, const QString& closingCode);

    // (O + I) x d / (d + 360) rounded to 2 decimals; 0 when the divisor is 0.
    static double HoldingClosing(double opening, double inflow, double days);

    // The engine's figure the inflow is shared out of (factory cost for work in process, cost of
    // production for finished goods), built once before the first pass; nothing for the other codes.
    void PrepareInflowBase();
    // The closing stock of every item valued, all ten years, from what is stored now.
    QMap<double, YearValues> Compute() const;
    // The items the valuation values (those with the inputs it needs), without computing their figures.
    QList<double> ValuedItems() const { return inflows().keys(); }

    // The closing quantities of the engine's quantitative statement, built now with the stored
    // quantities: item -> year index -> quantity, for the years the statement holds.
    static QMap<double, QMap<int, double>> ClosingQuantities(AppContext& ctx);

private:
    // The inflow of every item that takes part, all ten years.
    QMap<double, YearValues> inflows() const;

    AppContext& ctx_;
    QString code_;
    YearValues base_;
};
