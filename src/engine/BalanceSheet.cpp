#include "engine/BalanceSheet.h"

#include <QStringList>
#include <map>

#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/BalanceSheetMath.h"
#include "engine/EngineSql.h"
#include "engine/StatementTable.h"
#include "grid/HeldAmount.h"

namespace EngineCalc {

namespace {

// One row of a side: its number, caption and the rows it adds up.
struct SourceRow {
    int recId;
    const char* caption;
    const char* table;
    QString where;  // after the project key
    bool rounded;
};

// The side's lines of the sources, read with one statement (a union of one selection per row), each line the
// rows it adds up as the schedules show them (LineOfRows, so a line, and every form that groups the same rows
// otherwise, adds up as shown), by line number.
std::map<int, YearValues> SourceLines(AppContext& ctx, const QList<SourceRow>& rows) {
    QStringList selects;
    QVariantList params;
    for (const SourceRow& r : rows) {
        selects << QString("SELECT %1,%2 FROM %3 WHERE cCodeNo=? AND nProjID=? AND %4")
                       .arg(r.recId)
                       .arg(::YearColumnList(), r.table, r.where);
        params << ProjectKey::Current(ctx.state).params();
    }
    const QString& format = ctx.state.AmountFormat;
    std::map<int, QList<YearValues>> figures;
    QSqlQuery q = ctx.db.query(selects.join(" UNION ALL "), params);
    while (q.next()) figures[q.value(0).toInt()] << ReadYearValues(q, 1);
    std::map<int, YearValues> lines;
    for (const SourceRow& r : rows) {
        YearValues line = LineOfRows(figures[r.recId], format);
        // The lines the server rounded to the paisa keep that rounding in a format that shows every digit.
        if (r.rounded) line = line.map([](double v) { return ServerRound2(v); });
        lines[r.recId] = line;
    }
    return lines;
}

// The side's lines of the sources put into the side's table.
void PutSourceRows(AppContext& ctx, StatementTable& table, const QList<SourceRow>& rows) {
    std::map<int, YearValues> lines = SourceLines(ctx, rows);
    for (const SourceRow& r : rows) table.put(r.recId, r.caption, lines[r.recId]);
}

// A side's table of the current project's amount format.
StatementTable SideTable(AppContext& ctx, const QString& tableName) {
    return StatementTable(ctx.db, tableName, ctx.state.AmountFormat);
}

// The assets' cash line: every row of the cash and bank schedule.
SourceRow CashLine() {
    return {8, "CASH IN HAND AND BANK BALANCE", Tables::DBCMAProjectionDtl, OfCode(fc::CashAndBank), false};
}

constexpr int AssetsTotalRecId = 9;

// The assets' total, row 9, of rows 1 to 8 as the table holds them (the fixed assets were written first).
void PutAssetsTotal(AppContext& ctx, StatementTable& table) {
    QList<YearValues> lines;
    for (const StatementRow& r : StatementTable::Read(ctx.db, table.name()))
        if (r.RecID >= 1 && r.RecID <= 7) lines << r.values;
    lines << table.row(CashLine().recId);
    table.put(AssetsTotalRecId, "TOTAL", table.total(lines));
}

// The liabilities' lines 1 to 7.
QList<SourceRow> LiabilityRows(AppContext& ctx) {
    const bool partnership = ctx.state.CurrentClientStatus == "03";
    return {
        {1, "CAPITAL/ ORDINARY/ SHARE CAPITAL", partnership ? Tables::DBCMAProjPartnerDtl : Tables::DBCMAProjectionDtl,
         OfCode(fc::ShareCapital, fc::CapitalRows::Closing), false},
        {2, "RESERVE AND SURPLUS", Tables::DBCMAProjectionDtl,
         QString("cType IN ('%1','%2','%3','%4') AND nIGDID=%5")
             .arg(fc::GeneralReserve, fc::RevaluationReserve, fc::OtherReserve, fc::ProfitAndLossReserve)
             .arg(fc::CapitalRows::Closing),
         true},
        {3, "TERM LIABILITIES", Tables::DBCMAProjectionDtl, OfCode(fc::TermLiabilities), true},
        {4, "SHORT TERM BORROWINGS", Tables::DBCMAProjectionDtl,
         QString("cType IN ('%1','%2','%3') AND nIGDID<>%4")
             .arg(fc::OtherBankBorrowings, fc::ApplicantBankBorrowings, fc::OtherBorrowings)
             .arg(fc::BorrowingsRows::BillsMemo),
         true},
        {5, "SUNDRY CREDITORS", Tables::DBCMAProjectionDtl, OfCode(fc::SundryCreditors, fc::TradeRows::Total), true},
        {6, "OTHER CURRENT LIABILITIES", Tables::DBCMAProjectionDtl, OfCode(fc::OtherCurrentLiabilities), true},
        {7, "PROVISION FOR TAXATION", Tables::DBCMAProjectionDtl, OfCode(fc::ProvisionForTax, fc::TaxRows::Tax), true}};
}

// The assets' lines 2 to 8.
QList<SourceRow> CurrentAssetRows() {
    return {{2, "NON CURRENT ASSETS           ", Tables::DBCMAProjectionDtl, OfCode(fc::NonCurrentAssets), false},
            {3, "INTANGIBLE ASSETS", Tables::DBCMAProjectionDtl, OfCode(fc::IntangibleAssets), false},
            {4, "INVESTMENTS", Tables::DBCMAProjectionDtl, OfCode(fc::Investments), false},
            {5, "STOCK IN HAND", Tables::DBCMAProjectionDtl,
             OfCode(fc::StockInHand,
                    {fc::StockInHandRows::RawMaterial, fc::StockInHandRows::Wip, fc::StockInHandRows::Finished,
                     fc::StockInHandRows::MfcStores, fc::StockInHandRows::OtherStores}),
             false},
            {6, "SUNDRY DEBTORS", Tables::DBCMAProjectionDtl, OfCode(fc::SundryDebtors, fc::TradeRows::Total), false},
            {7, "OTHER CURRENT ASSETS", Tables::DBCMAProjectionDtl, OfCode(fc::OtherCurrentAssets), false},
            CashLine()};
}

}  // namespace

BalanceSheetLines ReadBalanceSheetLines(AppContext& ctx) {
    return {SourceLines(ctx, LiabilityRows(ctx)), SourceLines(ctx, CurrentAssetRows())};
}

void WriteLiabilities(AppContext& ctx, const QString& tableName) {
    StatementTable table = SideTable(ctx, tableName);
    table.create();
    PutSourceRows(ctx, table, LiabilityRows(ctx));
    table.put(8, "TOTAL", table.total({1, 2, 3, 4, 5, 6, 7}));
    PutSourceRows(
        ctx, table,
        {{9, "ADDITIONAL INFORMATION", Tables::DBCMAProjectionDtl, OfCode(fc::AdditionalInformation), false}});
    table.flushInRecIdOrder();
}

void StartAssets(AppContext& ctx, const QString& tableName) {
    StatementTable table = SideTable(ctx, tableName);
    table.create();

    // Fixed assets: the net block at each year end, summed over the asset blocks of the chart.
    YearValues fixedAssets;
    QSqlQuery q =
        ctx.db.query("SELECT UPPER(cType),IFNULL(SUM(nCloseWDVCost-nCloseWDVAccDep),0) FROM " +
                         QString(Tables::DBCMADepChart) + " WHERE cCodeNo=? AND nProjID=? GROUP BY UPPER(cType)",
                     ProjectKey::Current(ctx.state).params());
    while (q.next()) {
        const QString code = q.value(0).toString();
        for (int y = 0; y < YearValues::Count; ++y)
            if (code.compare(DepreciationYearCodes[y], Qt::CaseInsensitive) == 0)
                fixedAssets[y] = q.value(1).toDouble();
    }
    table.put(1, "FIXED ASSETS", fixedAssets);
    table.flush();
}

void WriteCurrentAssets(AppContext& ctx, const QString& tableName) {
    StatementTable table = SideTable(ctx, tableName);
    PutSourceRows(ctx, table, CurrentAssetRows());
    table.flush();
    PutAssetsTotal(ctx, table);
    table.flush();
}

void RewriteAssetsCashLine(AppContext& ctx, const QString& tableName) {
    ctx.db.exec("DELETE FROM " + WorkTableIdentifier(tableName) + " WHERE RecID IN (?,?)",
                {CashLine().recId, AssetsTotalRecId});
    StatementTable table = SideTable(ctx, tableName);
    PutSourceRows(ctx, table, {CashLine()});
    PutAssetsTotal(ctx, table);
    table.flush();
}

}  // namespace EngineCalc
