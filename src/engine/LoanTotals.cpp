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
    QVariantList params = ProjectKeyParams(ctx);
    const bool hasMemo = ctx.db
                             .scalar("SELECT COUNT(*) FROM " + QString(Tables::DBCMAProjectionDtl) +
                                         " WHERE cCodeNo=? AND nProjID=? "
                                         "AND cType='STB-APPBNK' AND nIGDID=1001",
                                     params)
                             .toLongLong() > 0;
    if (!hasMemo) InsertProjectionRow(ctx, "STB-APPBNK", 1001, 1, "(OF WHICH BP AND BD)", YearValues{});
    const YearValues cashCredit = SumProjectionRows(ctx, "CC-INTBAL");
    WriteOwnedRow(ctx, "STB-APPBNK", 1002, 2, "CASH CREDIT LIMITES", cashCredit, false);
}

}  // namespace EngineCalc
