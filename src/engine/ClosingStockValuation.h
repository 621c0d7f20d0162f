#pragma once
#include <QList>
#include <QMap>
#include <QString>

#include "core/YearValues.h"

class AppContext;

// The closing stock of the items of a closing-stock code valued from their holding periods (HCLSTK):
// the closing stock C of a year is the one held for d days of what was there and came in,
// C = (O + I - C) x d / 360, so C = (O + I) x d / (d + 360). O is the item's opening stock of the year
// (the matching opening code), I its inflow: the purchases of traded goods and raw material, the item's
// share of the factory cost (work in process) or of the cost of production (finished goods).
//
// A raw-material, work-in-process or finished-goods closing stock whose valuation flag is set is the program's in
// its estimated and projected years: every statement values it again from the figures as they stand before it
// reads it (RevalueTicked), so that a change of the purchases, the holding periods, the allocation ratios or the
// costs saved anywhere is in the next statement, and the panel window shows the same figures.
class ClosingStockValuation {
public:
    ClosingStockValuation(AppContext& ctx, const QString& closingCode);

    // (O + I) x d / (d + 360) rounded to 2 decimals; 0 when the divisor is 0.
    static double HoldingClosing(double opening, double inflow, double days);
    // The opening code a closing code's figures are carried into; empty for any other code.
    static QString OpeningCodeFor(const QString& closingCode);
    // The project flag (DBCMAAdditionalInfo) that keeps the code's closing stock valued: raw material, work in
    // process, finished goods. Empty for the others: the traded goods are valued once, when their box is ticked.
    static QString FlagColumn(const QString& closingCode);

    // The engine's figure the inflow is shared out of (the normal account's factory cost for work in process, its
    // cost of production for finished goods), from what is stored now; nothing for the other codes.
    void PrepareInflowBase();
    // The items the valuation values (those with the inputs it needs).
    QList<double> ValuedItems() const { return inflows().keys(); }
    // Values every item valued and stores its estimated and projected closings (the actual years keep what was
    // entered), each year on the opening the year before closed on, held as the amount format shows it, and carries
    // every valued closing into the next year's opening. A closing the user typed stays (and the next year opens on
    // it) unless `overTyped`: the user agreed to a tick that writes over typed closings.
    void Store(bool overTyped);

    // Every closing stock whose valuation flag is set valued again and stored (raw material, then work in process
    // on the factory cost that follows from it, then finished goods on the cost of production), in the caller's
    // transaction under the project's lock. `agreed`: the code whose tick the user just agreed to, valued over typed
    // closings. The accounts it builds for the costs do not value again.
    static void RevalueTicked(AppContext& ctx, const QString& agreed = {});

    // A closing row of an item, carried into the opening code.
    struct Closing {
        double nIGDID = 0;
        double recId = 0;  // the closing row's number, which a new opening row takes when it is free
        QString caption;
        YearValues values;
    };
    // Carries the closings into the opening code's rows of the same items: the years after the first shown one take
    // the previous year's closing (with one actual year the estimated year takes the first actual year's), the
    // opening of the first shown year is the user's; a missing opening row is inserted.
    static void CarryToOpening(AppContext& ctx, const QString& closingCode, const QList<Closing>& closings,
                               int unitType);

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
