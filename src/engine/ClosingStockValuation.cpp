#include "engine/ClosingStockValuation.h"

#include <QScopedValueRollback>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "engine/clsDBCalculation.h"
#include "grid/FormatAmount.h"
#include "grid/HeldAmount.h"

namespace {

// The first year (nEstimated) a valuation computes: the actual years are the user's.
constexpr int FirstValuedYear = 2;

// Set while the ticked valuations are worked out: the accounts built for their costs do not value again.
bool revaluing = false;

// The first year whose opening is carried from a closing: nProjected1 (no actual year), nEstimated (one) or nActual2
// (two). The first shown year's opening is the user's.
int FirstCarriedYear(int unitType) { return unitType <= 0 ? 3 : unitType == 1 ? 2 : 1; }

// The year whose closing a carried year opens on: the year before; with one actual year the estimated year opens on
// the first actual year (the second is not in use).
int CarriedFrom(int unitType, int year) { return unitType == 1 && year == 2 ? 0 : year - 1; }

// The first row of each item of a code (rows come in item, then RecID order).
QMap<double, FigureRow> FirstRows(const QList<FigureRow>& rows) {
    QMap<double, FigureRow> out;
    for (const FigureRow& r : rows)
        if (!out.contains(r.nIGDID)) out.insert(r.nIGDID, r);
    return out;
}

QMap<double, YearValues> FirstValues(const QList<FigureRow>& rows) {
    QMap<double, YearValues> out;
    for (const FigureRow& r : rows)
        if (!out.contains(r.nIGDID)) out.insert(r.nIGDID, r.values);
    return out;
}

}  // namespace

ClosingStockValuation::ClosingStockValuation(AppContext& ctx, const QString& closingCode)
    : ctx_(ctx), code_(closingCode.toUpper()) {}

double ClosingStockValuation::HoldingClosing(double opening, double inflow, double days) {
    const double divisor = days + 360;
    if (divisor == 0) return 0;
    return FixedDecimalText((opening + inflow) * days / divisor, 2).toDouble();
}

QString ClosingStockValuation::OpeningCodeFor(const QString& closingCode) {
    const QString c = closingCode.toUpper();
    if (c == fc::ClosingQuantity) return fc::OpeningQuantity;
    if (c == fc::ClosingStock) return fc::OpeningStock;
    if (c == fc::ClosingRawMaterial) return fc::OpeningRawMaterial;
    if (c == fc::ClosingWip) return fc::OpeningWip;
    if (c == fc::ClosingFinished) return fc::OpeningFinished;
    return {};
}

QString ClosingStockValuation::FlagColumn(const QString& closingCode) {
    const QString c = closingCode.toUpper();
    if (c == fc::ClosingRawMaterial) return "nClsStkR";
    if (c == fc::ClosingWip) return "nClsStkW";
    if (c == fc::ClosingFinished) return "nClsStkF";
    return {};
}

void ClosingStockValuation::PrepareInflowBase() {
    base_.clear();
    if (code_ != fc::ClosingWip && code_ != fc::ClosingFinished) return;
    const clsDBCalculation::ManufacturingCosts costs = clsDBCalculation(ctx_).NormalManufacturingCosts();
    base_ = code_ == fc::ClosingWip ? costs.factoryCost : costs.costOfProduction;
}

QMap<double, YearValues> ClosingStockValuation::inflows() const {
    QMap<double, YearValues> inflow;
    if (OpeningCodeFor(code_).isEmpty() || code_ == fc::ClosingQuantity) return inflow;
    FiguresStore store(ctx_);
    const QMap<double, YearValues> holding = FirstValues(store.rows(fc::ClosingStockDays));
    if (code_ == fc::ClosingStock || code_ == fc::ClosingRawMaterial) {
        QMap<double, YearValues> purchases;
        QSqlQuery q = ctx_.db.query("SELECT nIGDID," + YearColumnList() + " FROM " + QString(Tables::DBCMADirectExp) +
                                        " WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY nIGDID,RecID",
                                    ProjectKey::Current(ctx_.state).params() + QVariantList{fc::Purchases});
        while (q.next()) purchases[q.value(0).toDouble()] += ReadYearValues(q, 1);
        if (code_ == fc::ClosingStock) {
            for (auto it = holding.begin(); it != holding.end(); ++it)
                inflow.insert(it.key(), purchases.value(it.key()));
        } else {
            for (auto it = purchases.begin(); it != purchases.end(); ++it)
                if (holding.contains(it.key())) inflow.insert(it.key(), it.value());
        }
    } else {
        const QMap<double, YearValues> shares =
            FirstValues(store.rows(code_ == fc::ClosingWip ? fc::RawToWipAllocation : fc::WipToFinishedAllocation));
        for (auto it = shares.begin(); it != shares.end(); ++it) {
            if (!holding.contains(it.key())) continue;
            YearValues in;
            for (int y = 0; y < YearValues::Count; ++y) in[y] = base_[y] * it.value()[y] / 100;
            inflow.insert(it.key(), in);
        }
    }
    return inflow;
}

void ClosingStockValuation::Store(bool overTyped) {
    const QMap<double, YearValues> inflow = inflows();
    if (inflow.isEmpty()) return;
    FiguresStore store(ctx_);
    const QMap<double, FigureRow> holding = FirstRows(store.rows(fc::ClosingStockDays));
    const QMap<double, YearValues> openings = FirstValues(store.rows(OpeningCodeFor(code_)));
    const QMap<double, FigureRow> closings = FirstRows(store.rows(code_));
    const int unitType = ctx_.state.UnitType;
    const int firstCarried = FirstCarriedYear(unitType);
    double maxRecId = store.maxRecId(code_);
    QList<OwnedRow> rows;
    QSet<double> present;
    QList<Closing> carried;
    for (auto it = inflow.begin(); it != inflow.end(); ++it) {
        const double item = it.key();
        const auto stored = closings.constFind(item);
        OwnedRow row;
        row.nIGDID = item;
        row.origins = YearOrigins();
        if (stored != closings.constEnd()) {
            present.insert(item);
            row.recId = stored->RecID;
            row.caption = stored->cParticular;
            row.values = stored->values;
            row.origins = stored->origins;
        } else {
            row.recId = ++maxRecId;
            row.caption = holding.value(item).cParticular;
        }
        // Year by year, each on the opening the year before closed on: what the window's passes reach, the next
        // year's opening carried from each closing before that year is valued.
        const YearValues days = holding.value(item).values;
        YearValues open = openings.value(item);
        for (int y = 0; y < YearValues::Count; ++y) {
            if (y >= firstCarried) open[y] = row.values[CarriedFrom(unitType, y)];
            if (y < FirstValuedYear || (!overTyped && row.origins[y] == FigureOrigin::Typed)) continue;
            // Held as the amount format shows it: the next year's opening and the totals work from it.
            row.values[y] = HeldAmount(HoldingClosing(open[y], it.value()[y], days[y]), ctx_.state.AmountFormat);
            row.origins[y] = FigureOrigin::Placed;
        }
        rows.append(row);
        carried.append({item, row.recId, row.caption, row.values});
    }
    store.writeOwnedRows(code_, rows, present, false, FirstValuedYear);
    CarryToOpening(ctx_, code_, carried, unitType);
}

void ClosingStockValuation::RevalueTicked(AppContext& ctx, const QString& agreed) {
    const ProgramState& s = ctx.state;
    if (revaluing || s.CurrentClientCode.isEmpty() || s.CurrentProjectId == 0) return;
    // Raw material, work in process and finished goods are a manufacturer's: a tick the user agreed to is valued
    // whatever the business.
    const bool manufacturer = s.BusinessNature.toUpper() == "MANUFACTURER";
    if (!manufacturer && agreed.isEmpty()) return;
    QSqlQuery q = ctx.db.query(QString("SELECT nClsStkR,nClsStkW,nClsStkF FROM ") + Tables::DBCMAAdditionalInfo +
                                   " WHERE cCodeNo=? AND nProjID=?",
                               ProjectKey::Current(s).params());
    if (!q.next()) return;
    QStringList codes;
    const char* order[] = {fc::ClosingRawMaterial, fc::ClosingWip, fc::ClosingFinished};
    for (int i = 0; i < 3; ++i)
        if ((manufacturer && q.value(i).toInt() == 1) || agreed.compare(order[i], Qt::CaseInsensitive) == 0)
            codes << order[i];
    if (codes.isEmpty()) return;
    const QScopedValueRollback<bool> guard(revaluing, true);
    for (const QString& code : codes) {
        ClosingStockValuation valuation(ctx, code);
        valuation.PrepareInflowBase();
        valuation.Store(code.compare(agreed, Qt::CaseInsensitive) == 0);
    }
}

void ClosingStockValuation::CarryToOpening(AppContext& ctx, const QString& closingCode, const QList<Closing>& closings,
                                           int unitType) {
    const QString opening = OpeningCodeFor(closingCode);
    if (opening.isEmpty() || closings.isEmpty()) return;
    const int firstYear = FirstCarriedYear(unitType);
    FiguresStore store(ctx);
    const QList<FigureRow> existing = store.rows(opening);
    QSet<double> stored, inserted, recIds;
    double maxRecId = 0;
    for (const FigureRow& r : existing) {
        stored.insert(r.nIGDID);
        recIds.insert(r.RecID);
        maxRecId = std::max(maxRecId, r.RecID);
    }
    QList<OwnedRow> rows;
    for (const Closing& closing : closings) {
        OwnedRow row;
        row.nIGDID = closing.nIGDID;
        row.caption = closing.caption;
        for (int y = firstYear; y < YearValues::Count; ++y) row.values[y] = closing.values[CarriedFrom(unitType, y)];
        if (!stored.contains(row.nIGDID)) {
            if (inserted.contains(row.nIGDID)) continue;
            // A new opening row keeps the closing row's number when the opening code has no row of it.
            const double own = closing.recId;
            row.recId = own != 0 && !recIds.contains(own) ? own : maxRecId + 1;
            maxRecId = std::max(maxRecId, row.recId);
            recIds.insert(row.recId);
            inserted.insert(row.nIGDID);
        }
        rows.append(row);
    }
    store.writeOwnedRows(opening, rows, stored, false, firstYear);
}

QMap<double, QMap<int, double>> ClosingStockValuation::ClosingQuantities(AppContext& ctx) {
    clsDBCalculation(ctx).clsFuncGetDetailStatment(Tables::DBCMATmpTable);
    QMap<double, QMap<int, double>> out;
    QSqlQuery q =
        ctx.db.query("SELECT nIGDID,cYearHead,nCSSTK FROM " + Database::quoteIdentifier(Tables::DBCMATmpTable));
    while (q.next()) {
        const QString year = q.value(1).toString();
        for (int y = 0; y < YearValues::Count; ++y)
            if (year.compare(YearColumns[y], Qt::CaseInsensitive) == 0)
                out[q.value(0).toDouble()][y] = q.value(2).toDouble();
    }
    return out;
}
