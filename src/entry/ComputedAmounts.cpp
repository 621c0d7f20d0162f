#include "entry/ComputedAmounts.h"

#include <QSqlQuery>
#include <QStringList>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "core/YearValues.h"
#include "engine/EngineSql.h"
#include "engine/clsDBCalculation.h"
#include "grid/FormatAmount.h"
#include "grid/StoredFigure.h"

bool FillComputedAmounts(AppContext& ctx, FlexGridModel& grid, const QString& code, bool autoMode) {
    const QString c = code.toUpper();
    if (!ctx.state.QtyDetailsOn || !autoMode || (c != fc::Sales && c != fc::Purchases) || grid.Cols() < 22)
        return false;
    QStringList cols;
    QSqlQuery q;
    if (c == fc::Sales) {
        for (const char* y : YearColumns) cols << QString("IFNULL(ROUND(Q.%1*P.%1,2),0)").arg(y);
        q = ctx.db.query("SELECT Q.nIGDID," + cols.join(',') + " FROM " + QString(Tables::DBCMADirectExp) + " Q," +
                             QString(Tables::DBCMAProjectionDtl) +
                             " P WHERE Q.nIGDID=P.nIGDID AND Q.cType=? AND P.cType=? AND "
                             "Q.cCodeNo=P.cCodeNo AND Q.nProjID=P.nProjID AND Q.cCodeNo=? AND Q.nProjID=?",
                         QVariantList{fc::QuantitySold, fc::SalesPrice} << ProjectKey::Current(ctx.state).params());
    } else {
        clsDBCalculation(ctx).clsFuncGetDetailStatment(Tables::DBCMATmpTable);
        for (const char* y : YearColumns) cols << QString("IFNULL(SUM(IF(S.cYearHead='%1',S.nPROD*P.%1,0)),0)").arg(y);
        const QString itemType =
            ctx.state.BusinessNature.toUpper() == "MANUFACTURER" ? fc::RawMaterialItem : fc::FinishedItem;
        q = ctx.db.query("SELECT P.nIGDID," + cols.join(',') + " FROM " + QString(Tables::DBCMAProjectionDtl) + " P," +
                             QString(Tables::DBCMATmpTable) +
                             " S WHERE P.cType=? AND S.cType=? AND S.nIGDID=P.nIGDID AND P.cCodeNo=? AND "
                             "P.nProjID=? GROUP BY P.nIGDID",
                         {fc::PurchasePrice, itemType, ctx.state.CurrentClientCode, ctx.state.CurrentProjectId});
    }
    bool touched = false;
    auto growth = [](double now, double before) {
        return FormatAmount(before == 0 ? 0 : RoundHalfEven((now - before) * 100 / before, 2), "0.00");
    };
    while (q.next()) {
        const double item = q.value(0).toDouble();
        int row = -1;
        for (int r = 2; r < grid.Rows() && row < 0; ++r)
            if (!grid.TextMatrix(r, 1).isEmpty() && grid.ValueMatrix(r, 1) == item) row = r;
        if (row < 0) continue;
        YearValues v;
        for (int y = 0; y < YearValues::Count; ++y) v[y] = q.value(1 + y).toDouble();
        // The estimated year (index 2) and the projected years 1 to 7, each over the year before.
        for (int y = 2; y < YearValues::Count; ++y) {
            const int amountCol = 7 + 2 * (y - 2);
            grid.setTextMatrix(row, amountCol - 1, growth(v[y], v[y - 1]));
            // Shown as every amount is, the figure computed kept with it.
            SetStoredFigure(grid, row, amountCol, v[y], FormatAmount(v[y], ctx.state.AmountFormat));
            // The program's figures, not the user's, until the user types over them.
            MarkFilledFigure(grid, row, amountCol - 1);
            MarkFilledFigure(grid, row, amountCol);
        }
        touched = true;
    }
    return touched;
}
