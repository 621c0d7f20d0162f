#include "engine/LoanTotals.h"

#include "core/Tables.h"
#include "engine/BalanceSheetMath.h"
#include "engine/ProjectionRows.h"

namespace EngineCalc {

namespace {

// One loan total: the per-year sum of the balance rows of `source`, projected years below 0 as 0.
// The row is found by its heading number alone, so a row with another RecID gets no twin.
void WriteLoanTotal(AppContext& ctx, const QString& cType, double nIGDID, double recId, const QString& caption,
                    const QString& source) {
    const YearValues totals = ClampProjectedBelowZero(SumProjectionRows(ctx, source));
    WriteOwnedRow(ctx, cType, nIGDID, recId, caption, totals, false);
}

}  // namespace

void AddTrmLoan(AppContext& ctx) {
    WriteLoanTotal(ctx, "TRMLIA", 1003, 3, "TERM LOAN", "TL-INTBAL");
    WriteLoanTotal(ctx, "OCULIA", 1004, 4, "INSTALLMENTS ( < 1 YEARS)", "INST-INTBAL");
}

void InstallmentsLessYr(AppContext& ctx) {
    WriteLoanTotal(ctx, "OCULIA", 1004, 4, "INSTALLMENTS (< 1 YEARS)", "INST-INTBAL");
}

void UpdateApplicantBankRows(AppContext& ctx) {
    // The cash-credit total and whether the memo row exists, in one query.
    QVariantList params = ProjectKeyParams(ctx);
    params << ProjectKeyParams(ctx);
    QSqlQuery q =
        ctx.db.query("SELECT " + YearSums() + ",(SELECT COUNT(*) FROM " + QString(Tables::DBCMAProjectionDtl) +
                         " WHERE cCodeNo=? AND nProjID=? AND cType='STB-APPBNK' AND nIGDID=1001) FROM " +
                         QString(Tables::DBCMAProjectionDtl) + " WHERE cCodeNo=? AND nProjID=? AND cType='CC-INTBAL'",
                     params);
    q.next();
    const YearValues cashCredit = ReadYears(q, 0);
    const bool hasMemo = q.value(YearValues::Count).toLongLong() > 0;
    if (!hasMemo) InsertProjectionRow(ctx, "STB-APPBNK", 1001, 1, "(OF WHICH BP AND BD)", YearValues{});
    WriteOwnedRow(ctx, "STB-APPBNK", 1002, 2, "CASH CREDIT LIMITES", cashCredit, false);
}

}  // namespace EngineCalc
