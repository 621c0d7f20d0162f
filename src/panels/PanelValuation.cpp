/*
 * Values the closing stock of each item of a closing-stock code from its holding days: closing =
 * (opening + inflow) × days / (days + 360), rounded to 2 decimals and held in the amount format.
 * inflows() chooses the items and their inflows: summed purchases for traded goods and raw
 * material, or a percent share of an engine row for work in process and finished goods.
 * PrepareInflowBase fills that row into base_, so it runs before Compute or ValuedItems for those
 * two codes. Holding days, allocation shares and openings come from FiguresStore, one row per
 * item. ClosingQuantities separately rebuilds the engine's detail statement and reads its closing
 * quantity per item and year.
 */
#include "panels/PanelValuation.h"

#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "grid/FormatAmount.h"
#include "grid/HeldAmount.h"
#include "panels/PanelLayout.h"

namespace {

// The first row of each item of a code (rows come in item, then RecID order).
QMap<double, YearValues> FirstRows(const QList<FigureRow>& rows) {
    QMap<double, YearValues> out;
    for (const FigureRow& r : rows)
        if (!out.contains(r.nIGDID)) out.insert(r.nIGDID, r.values);
    return out;
}

}  // namespace

PanelValuation::PanelValuation(AppContext& ctx, const QString& closingCode) : ctx_(ctx), code_(closingCode.toUpper()) {}

// Example: opening 100, inflow 260, 36 days gives 360 × 36 / 396 = 32.727…, stored as 32.73. Days
// of exactly -360 make the divisor 0 and return 0.
double PanelValuation::HoldingClosing(double opening, double inflow, double days) {
    const double divisor = days + 360;
    if (divisor == 0) return 0;
    return FixedDecimalText((opening + inflow) * days / divisor, 2).toDouble();
}

void PanelValuation::PrepareInflowBase() {
    base_.clear();
    // For every other code base_ stays cleared and is never read.
    if (code_ != fc::ClosingWip && code_ != fc::ClosingFinished) return;
    clsDBCalculation(ctx_).clsFuncGetPnLMFC(Tables::DBCMATmpTable);
    // Row 8 is the factory cost, row 11 the cost of production.
    base_ = StatementTable::ReadRow(ctx_.db, Tables::DBCMATmpTable, code_ == fc::ClosingWip ? 8 : 11);
}

QMap<double, YearValues> PanelValuation::inflows() const {
    QMap<double, YearValues> inflow;
    const QString opening = PanelLayout::OpeningCodeFor(code_);
    // An empty map here makes Compute return nothing and ValuedItems list no item.
    if (opening.isEmpty() || code_ == fc::ClosingQuantity) return inflow;
    FiguresStore store(ctx_);
    const QMap<double, YearValues> holding = FirstRows(store.rows(fc::ClosingStockDays));
    if (code_ == fc::ClosingStock || code_ == fc::ClosingRawMaterial) {
        QMap<double, YearValues> purchases;
        QSqlQuery q = ctx_.db.query("SELECT nIGDID," + YearColumnList() + " FROM " + QString(Tables::DBCMADirectExp) +
                                        " WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY nIGDID,RecID",
                                    ProjectKey::Current(ctx_.state).params() + QVariantList{fc::Purchases});
        while (q.next()) {
            // operator[] starts each item's sum, so several purchase rows of one item add up year
            // by year.
            YearValues& sum = purchases[q.value(0).toDouble()];
            const YearValues v = ReadYearValues(q, 1);
            for (int y = 0; y < YearValues::Count; ++y) sum[y] += v[y];
        }
        // Traded goods value every item with holding days, even one with no purchases (a default
        // YearValues). Raw material values only items that have both purchases and holding days.
        if (code_ == fc::ClosingStock) {
            for (auto it = holding.begin(); it != holding.end(); ++it)
                inflow.insert(it.key(), purchases.value(it.key()));
        } else {
            for (auto it = purchases.begin(); it != purchases.end(); ++it)
                if (holding.contains(it.key())) inflow.insert(it.key(), it.value());
        }
    } else {
        const QMap<double, YearValues> shares =
            FirstRows(store.rows(code_ == fc::ClosingWip ? fc::RawToWipAllocation : fc::WipToFinishedAllocation));
        for (auto it = shares.begin(); it != shares.end(); ++it) {
            if (!holding.contains(it.key())) continue;
            YearValues in;
            // Shares are percents: a base of 1000 and a share of 25 give an inflow of 250.
            for (int y = 0; y < YearValues::Count; ++y) in[y] = base_[y] * it.value()[y] / 100;
            inflow.insert(it.key(), in);
        }
    }
    return inflow;
}

QMap<double, YearValues> PanelValuation::Compute() const {
    QMap<double, YearValues> result;
    const QMap<double, YearValues> inflow = inflows();
    if (inflow.isEmpty()) return result;
    FiguresStore store(ctx_);
    const QMap<double, YearValues> holding = FirstRows(store.rows(fc::ClosingStockDays));
    const QMap<double, YearValues> openings = FirstRows(store.rows(PanelLayout::OpeningCodeFor(code_)));
    for (auto it = inflow.begin(); it != inflow.end(); ++it) {
        // An item with no holding or opening row takes a default YearValues for it.
        const YearValues days = holding.value(it.key());
        const YearValues open = openings.value(it.key());
        YearValues closing;
        // Held as the amount format shows it: the next year's opening and the totals work from it.
        for (int y = 0; y < YearValues::Count; ++y)
            closing[y] = HeldAmount(HoldingClosing(open[y], it.value()[y], days[y]), ctx_.state.AmountFormat);
        result.insert(it.key(), closing);
    }
    return result;
}

QMap<double, QMap<int, double>> PanelValuation::ClosingQuantities(AppContext& ctx) {
    clsDBCalculation(ctx).clsFuncGetDetailStatment(Tables::DBCMATmpTable);
    QMap<double, QMap<int, double>> out;
    QSqlQuery q =
        ctx.db.query("SELECT nIGDID,cYearHead,nCSSTK FROM " + Database::quoteIdentifier(Tables::DBCMATmpTable));
    while (q.next()) {
        const QString year = q.value(1).toString();
        // cYearHead is matched to the year columns case-insensitively; a row whose year matches
        // none is dropped.
        for (int y = 0; y < YearValues::Count; ++y)
            if (year.compare(YearColumns[y], Qt::CaseInsensitive) == 0)
                out[q.value(0).toDouble()][y] = q.value(2).toDouble();
    }
    return out;
}
