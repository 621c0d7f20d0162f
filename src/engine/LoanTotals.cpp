#include "engine/LoanTotals.h"

#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/BalanceSheetMath.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"

namespace EngineCalc {

namespace {

// One loan total: the per-year sum of the balance rows of `source`, projected years below 0 as 0.
// The row is found by its heading number alone, so a row with another RecID gets no twin.
void WriteLoanTotal(AppContext& ctx, const QString& cType, double nIGDID, double recId, const QString& caption,
                    const QString& source) {
    const YearValues totals = ClampProjectedBelowZero(FiguresStore(ctx).sum(source));
    FiguresStore(ctx).writeOwnedRow(cType, {nIGDID, recId, caption, totals}, false);
}

}  // namespace

void AddTrmLoan(AppContext& ctx) {
    WriteLoanTotal(ctx, fc::TermLiabilities, fc::TermLiabilitiesRows::TermLoans, 3, "TERM LOAN", fc::TermLoanBalances);
    WriteLoanTotal(ctx, fc::OtherCurrentLiabilities, fc::OtherCurrentLiabilitiesRows::Instalments, 4,
                   "INSTALLMENTS ( < 1 YEARS)", fc::InstalmentBalances);
}

void InstallmentsLessYr(AppContext& ctx) {
    WriteLoanTotal(ctx, fc::OtherCurrentLiabilities, fc::OtherCurrentLiabilitiesRows::Instalments, 4,
                   "INSTALLMENTS (< 1 YEARS)", fc::InstalmentBalances);
}

void UpdateApplicantBankRows(AppContext& ctx) {
    // The cash-credit total and whether the memo row exists, in one query.
    QVariantList params = ProjectKey::Current(ctx.state).params();
    params << fc::ApplicantBankBorrowings << fc::BorrowingsRows::BillsMemo;
    params << ProjectKey::Current(ctx.state).params() << fc::CashCreditBalances;
    QSqlQuery q =
        ctx.db.query("SELECT " + YearSumList() + ",(SELECT COUNT(*) FROM " + QString(Tables::DBCMAProjectionDtl) +
                         " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=?) FROM " +
                         QString(Tables::DBCMAProjectionDtl) + " WHERE cCodeNo=? AND nProjID=? AND cType=?",
                     params);
    q.next();
    const YearValues cashCredit = ReadYearValues(q, 0);
    const bool hasMemo = q.value(YearValues::Count).toLongLong() > 0;
    if (!hasMemo)
        FiguresStore(ctx).insertOwnedRows(fc::ApplicantBankBorrowings,
                                          {{fc::BorrowingsRows::BillsMemo, 1, "(OF WHICH BP AND BD)", YearValues{}}});
    FiguresStore(ctx).writeOwnedRow(fc::ApplicantBankBorrowings,
                                    {fc::BorrowingsRows::CashCredit, 2, "CASH CREDIT LIMITES", cashCredit}, false);
}

}  // namespace EngineCalc
