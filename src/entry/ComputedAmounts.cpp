/*
 * Computes, for the sales and purchase codes in Auto mode with quantity details on, ten yearly
 * amounts per item and writes them into the item rows of a year grid. ComputeItemAmounts runs one
 * SQL query and maps each item number to its year values. FillComputedAmounts places the estimated
 * and projected years, each with its growth over the year before, into the row RowOfItem finds.
 * ItemsWithComputedAmounts makes the same lookups but leaves the grid unchanged, so it names the
 * same items the fill would write.
 */
#include "entry/ComputedAmounts.h"

#include <QSqlQuery>
#include <QStringList>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/EngineSql.h"
#include "engine/clsDBCalculation.h"
#include "grid/FormatAmount.h"
#include "grid/StoredFigure.h"

namespace {

bool Computes(const AppContext& ctx, const QString& code, bool autoMode) {
    return ctx.state.QtyDetailsOn && autoMode && (code == fc::Sales || code == fc::Purchases);
}

// The grid row of an item: the first from row 2 down whose column 1 holds its number; -1 when none does.
int RowOfItem(const FlexGridModel& grid, double item) {
    for (int r = 2; r < grid.Rows(); ++r)
        if (!grid.TextMatrix(r, 1).isEmpty() && grid.ValueMatrix(r, 1) == item) return r;
    return -1;
}

}  // namespace

QMap<double, YearValues> ComputeItemAmounts(AppContext& ctx, const QString& code, bool autoMode) {
    const QString c = code.toUpper();
    // Any other code, manual mode or quantity details off yields an empty map, so both callers
    // below write or report nothing.
    if (!Computes(ctx, c, autoMode)) return {};
    QStringList cols;
    QSqlQuery q;
    if (c == fc::Sales) {
        // Each year is quantity times price rounded to two places; a missing factor makes the
        // product NULL, which IFNULL turns into 0.
        for (const char* y : YearColumns) cols << QString("IFNULL(ROUND(Q.%1*P.%1,2),0)").arg(y);
        q = ctx.db.query("SELECT Q.nIGDID," + cols.join(',') + " FROM " + QString(Tables::DBCMADirectExp) + " Q," +
                             QString(Tables::DBCMAProjectionDtl) +
                             " P WHERE Q.nIGDID=P.nIGDID AND Q.cType=? AND P.cType=? AND "
                             "Q.cCodeNo=P.cCodeNo AND Q.nProjID=P.nProjID AND Q.cCodeNo=? AND Q.nProjID=?",
                         QVariantList{fc::QuantitySold, fc::SalesPrice} << ProjectKey::Current(ctx.state).params());
    } else {
        // Fills the temporary table that the query below joins as S, so it must run first.
        clsDBCalculation(ctx).clsFuncGetDetailStatment(Tables::DBCMATmpTable);
        // A statement row adds its production only to the year column its cYearHead names; SUM
        // then gathers each item's rows into a single result row.
        for (const char* y : YearColumns) cols << QString("IFNULL(SUM(IF(S.cYearHead='%1',S.nPROD*P.%1,0)),0)").arg(y);
        // Manufacturers take production from raw-material items, any other business from finished
        // items.
        const QString itemType =
            ctx.state.BusinessNature.toUpper() == "MANUFACTURER" ? fc::RawMaterialItem : fc::FinishedItem;
        q = ctx.db.query("SELECT P.nIGDID," + cols.join(',') + " FROM " + QString(Tables::DBCMAProjectionDtl) + " P," +
                             QString(Tables::DBCMATmpTable) +
                             " S WHERE P.cType=? AND S.cType=? AND S.nIGDID=P.nIGDID AND P.cCodeNo=? AND "
                             "P.nProjID=? GROUP BY P.nIGDID",
                         {fc::PurchasePrice, itemType, ctx.state.CurrentClientCode, ctx.state.CurrentProjectId});
    }
    QMap<double, YearValues> amounts;
    while (q.next()) {
        YearValues v;
        // Result column 0 is the item number, so year y is read from column 1 + y.
        for (int y = 0; y < YearValues::Count; ++y) v[y] = q.value(1 + y).toDouble();
        // Two rows of one item: the later one is what its grid row ends with.
        amounts.insert(q.value(0).toDouble(), v);
    }
    return amounts;
}

QSet<double> FillComputedAmounts(AppContext& ctx, FlexGridModel& grid, const QString& code, bool autoMode) {
    // Narrower grids lack the columns 6 to 21 written below, so nothing is computed.
    if (grid.Cols() < 22) return {};
    const QMap<double, YearValues> amounts = ComputeItemAmounts(ctx, code, autoMode);
    const auto placed = [&](int row, int col, double figure, const QString& shown) {
        SetStoredFigure(grid, row, col, figure, shown, FigureOrigin::Placed);
    };
    QSet<double> written;
    for (auto it = amounts.cbegin(); it != amounts.cend(); ++it) {
        const int row = RowOfItem(grid, it.key());
        if (row < 0) continue;
        const YearValues& v = it.value();
        // The estimated year (index 2) and the projected years 1 to 7, each over the year before.
        for (int y = 2; y < YearValues::Count; ++y) {
            // Amount and growth sit side by side: y = 2 gives growth in column 6 and amount in 7,
            // y = 3 gives 8 and 9.
            const int amountCol = FirstComputedAmountCol + 1 + 2 * (y - 2);
            // For example, 100 followed by 125 gives (25 × 100) / 100 = 25.00; a zero year before
            // shows 0 rather than dividing by zero.
            const double growth = v[y - 1] == 0 ? 0 : RoundHalfEven((v[y] - v[y - 1]) * 100 / v[y - 1], 2);
            placed(row, amountCol - 1, growth, FormatAmount(growth, "0.00"));
            // Shown as every amount is, the figure computed kept with it.
            placed(row, amountCol, v[y], FormatAmount(v[y], ctx.state.AmountFormat));
        }
        written.insert(it.key());
    }
    return written;
}

QSet<double> ItemsWithComputedAmounts(AppContext& ctx, const FlexGridModel& grid, const QString& code, bool autoMode) {
    QSet<double> items;
    if (grid.Cols() < 22) return items;
    const QMap<double, YearValues> amounts = ComputeItemAmounts(ctx, code, autoMode);
    for (auto it = amounts.cbegin(); it != amounts.cend(); ++it)
        if (RowOfItem(grid, it.key()) >= 0) items.insert(it.key());
    return items;
}
