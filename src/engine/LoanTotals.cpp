/*
 * Carries the loan balances of the current project into fixed liability rows: the term-loan total,
 * the instalments due within a year, and the applicant bank's cash-credit row with its memo row.
 * WriteLoanTotal sums one balance code through FiguresStore, turns projected years below 0 into 0,
 * and writes the owned row. UpdateLoanTotalRows does the same work with a single UNION ALL reading
 * of the three balance sums and the four stored rows, and writes a row only when its stored values
 * differ. In both paths the memo row is inserted with zero values before the cash-credit row is
 * written, and the cash-credit total is never clamped.
 */
#include "engine/LoanTotals.h"

#include <QStringList>
#include <iterator>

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
    // The term loan is written before the instalments, and each call sums every row of its balance
    // code.
    WriteLoanTotal(ctx, fc::TermLiabilities, fc::TermLiabilitiesRows::TermLoans, 3, "TERM LOAN", fc::TermLoanBalances);
    WriteLoanTotal(ctx, fc::OtherCurrentLiabilities, fc::OtherCurrentLiabilitiesRows::Instalments, 4,
                   "INSTALLMENTS ( < 1 YEARS)", fc::InstalmentBalances);
}

// The caption here is "INSTALLMENTS (< 1 YEARS)", without the space after the bracket that
// AddTrmLoan and UpdateLoanTotalRows pass for the same row.
void InstallmentsLessYr(AppContext& ctx) {
    WriteLoanTotal(ctx, fc::OtherCurrentLiabilities, fc::OtherCurrentLiabilitiesRows::Instalments, 4,
                   "INSTALLMENTS (< 1 YEARS)", fc::InstalmentBalances);
}

void UpdateApplicantBankRows(AppContext& ctx) {
    // The cash-credit total and whether the memo row exists, in one query.
    QVariantList params = ProjectKey::Current(ctx.state).params();
    // Bound values follow the placeholder order in the text: the subquery's key, cType and nIGDID
    // come first, then the outer WHERE's key and cType.
    params << fc::ApplicantBankBorrowings << fc::BorrowingsRows::BillsMemo;
    params << ProjectKey::Current(ctx.state).params() << fc::CashCreditBalances;
    QSqlQuery q =
        ctx.db.query("SELECT " + YearSumList() + ",(SELECT COUNT(*) FROM " + QString(Tables::DBCMAProjectionDtl) +
                         " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=?) FROM " +
                         QString(Tables::DBCMAProjectionDtl) + " WHERE cCodeNo=? AND nProjID=? AND cType=?",
                     params);
    q.next();
    const YearValues cashCredit = ReadYearValues(q, 0);
    // The memo count is the column after the YearValues::Count year sums, so its index is
    // YearValues::Count.
    const bool hasMemo = q.value(YearValues::Count).toLongLong() > 0;
    // The memo row is only inserted, with zero values, when no row with its heading number exists;
    // an existing memo row is never rewritten.
    if (!hasMemo)
        FiguresStore(ctx).insertOwnedRows(fc::ApplicantBankBorrowings,
                                          {{fc::BorrowingsRows::BillsMemo, 1, "(OF WHICH BP AND BD)", YearValues{}}});
    // The cash-credit total is written as summed, so negative years stay negative, unlike the two
    // loan totals.
    FiguresStore(ctx).writeOwnedRow(fc::ApplicantBankBorrowings,
                                    {fc::BorrowingsRows::CashCredit, 2, "CASH CREDIT LIMITES", cashCredit}, false);
}

void UpdateLoanTotalRows(AppContext& ctx) {
    // The parts of the one reading: the three balance sums, then the stored rows of the three totals and the
    // memo row, told apart by their position.
    struct Part {
        const char* cType;
        int nIGDID;  // 0: every row of the code, summed
    };
    // Order matters: positions 0 to 2 are summed into `sums`, positions 3 to 6 are kept as stored
    // rows, and each SELECT carries its position as the first column.
    const Part parts[] = {{fc::TermLoanBalances, 0},
                          {fc::InstalmentBalances, 0},
                          {fc::CashCreditBalances, 0},
                          {fc::TermLiabilities, fc::TermLiabilitiesRows::TermLoans},
                          {fc::OtherCurrentLiabilities, fc::OtherCurrentLiabilitiesRows::Instalments},
                          {fc::ApplicantBankBorrowings, fc::BorrowingsRows::CashCredit},
                          {fc::ApplicantBankBorrowings, fc::BorrowingsRows::BillsMemo}};
    QStringList selects;
    QVariantList params;
    for (int i = 0; i < int(std::size(parts)); ++i) {
        const bool sum = parts[i].nIGDID == 0;
        // For i=0 this yields "SELECT 0,<year sums> FROM ... WHERE cCodeNo=? AND nProjID=? AND
        // cType=?"; for i=3 it selects the plain year columns and adds " AND nIGDID=?", so it can
        // return zero, one or several rows.
        selects << QString("SELECT %1,%2 FROM %3 WHERE cCodeNo=? AND nProjID=? AND cType=?%4")
                       .arg(i)
                       .arg(sum ? YearSumList() : ::YearColumnList(), Tables::DBCMAProjectionDtl,
                            sum ? QString() : QString(" AND nIGDID=?"));
        // Each part binds the project key and its code, plus its heading number for stored rows,
        // matching the placeholders of its SELECT.
        params << ProjectKey::Current(ctx.state).params() << parts[i].cType;
        if (!sum) params << parts[i].nIGDID;
    }
    QSqlQuery q = ctx.db.query(selects.join(" UNION ALL "), params);
    YearValues sums[3];
    // Every matching row is kept, so an empty list means the row does not exist yet; stored[3] is
    // the memo row.
    QList<YearValues> stored[4];
    while (q.next()) {
        // UNION ALL keeps duplicate rows, and the leading tag routes each one to its part
        // regardless of the order the server returns.
        const int part = q.value(0).toInt();
        if (part < 3)
            sums[part] = ReadYearValues(q, 1);
        else
            stored[part - 3].append(ReadYearValues(q, 1));
    }

    FiguresStore store(ctx);
    // The stored rows are passed in so that the write can be skipped when they already hold the
    // clamped total.
    store.writeOwnedRowIfChanged(fc::TermLiabilities,
                                 {fc::TermLiabilitiesRows::TermLoans, 3, "TERM LOAN", ClampProjectedBelowZero(sums[0])},
                                 stored[0]);
    store.writeOwnedRowIfChanged(fc::OtherCurrentLiabilities,
                                 {fc::OtherCurrentLiabilitiesRows::Instalments, 4, "INSTALLMENTS ( < 1 YEARS)",
                                  ClampProjectedBelowZero(sums[1])},
                                 stored[1]);
    // The memo row is inserted before the cash-credit write, as in UpdateApplicantBankRows.
    if (stored[3].isEmpty())
        store.insertOwnedRows(fc::ApplicantBankBorrowings,
                              {{fc::BorrowingsRows::BillsMemo, 1, "(OF WHICH BP AND BD)", YearValues{}}});
    // The cash-credit sum is not clamped here either.
    store.writeOwnedRowIfChanged(fc::ApplicantBankBorrowings,
                                 {fc::BorrowingsRows::CashCredit, 2, "CASH CREDIT LIMITES", sums[2]}, stored[2]);
}

}  // namespace EngineCalc
