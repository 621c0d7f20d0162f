#include "engine/BalanceSheet.h"

#include <QStringList>

#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/EngineSql.h"
#include "engine/StatementTable.h"

namespace EngineCalc {

namespace {

// One row of a side: its number, caption and the rows it adds up.
struct SourceRow {
    int recId;
    const char* caption;
    const char* table;
    const char* where;  // after the project key
    bool rounded;
};

// Inserts the rows with one statement, a union of one selection per row.
void InsertSourceRows(AppContext& ctx, const QString& tableName, const QList<SourceRow>& rows) {
    QStringList selects;
    QVariantList params;
    for (const SourceRow& r : rows) {
        // The captions are fixed texts of the statement; written in the SQL text because a bound
        // value in a union loses its trailing blanks.
        selects << QString("SELECT %1,'%2',%3 FROM %4 WHERE cCodeNo=? AND nProjID=? AND %5")
                       .arg(r.recId)
                       .arg(SqlQuote(r.caption), r.rounded ? YearSumList(SensitivityAdjust::None, true) : YearSumList(),
                            r.table, r.where);
        params << ProjectKey::Current(ctx.state).params();
    }
    ctx.db.exec("INSERT INTO " + WorkTableIdentifier(tableName) + "(RecID,cParticular," + ::YearColumnList() + ") " +
                    selects.join(" UNION ALL "),
                params);
}

// Adds one computed row to a statement work table.
void InsertWorkRow(AppContext& ctx, const QString& tableName, int recId, const QString& caption,
                   const YearValues& values) {
    StatementTable table(ctx.db, tableName);
    table.put(recId, caption, values);
    table.flush();
}

}  // namespace

void WriteLiabilities(AppContext& ctx, const QString& tableName) {
    StatementTable::Create(ctx.db, tableName);
    const bool partnership = ctx.state.CurrentClientStatus == "03";
    InsertSourceRows(
        ctx, tableName,
        {{1, "CAPITAL/ ORDINARY/ SHARE CAPITAL", partnership ? Tables::DBCMAProjPartnerDtl : Tables::DBCMAProjectionDtl,
          "cType='SHRCAP' AND nIGDID=1006", false},
         {2, "RESERVE AND SURPLUS", Tables::DBCMAProjectionDtl,
          "cType IN ('RAS-GEN','RAS-REV','RAS-OTR','RAS-PNL') AND nIGDID=1006", true},
         {3, "TERM LIABILITIES", Tables::DBCMAProjectionDtl, "cType='TRMLIA'", true},
         {4, "SHORT TERM BORROWINGS", Tables::DBCMAProjectionDtl,
          "cType IN ('STB-OTRBNK','STB-APPBNK','STB-OTHERS') AND nIGDID<>1001", true},
         {5, "SUNDRY CREDITORS", Tables::DBCMAProjectionDtl, "cType='SNDCRD' AND nIGDID=1001", true},
         {6, "OTHER CURRENT LIABILITIES", Tables::DBCMAProjectionDtl, "cType='OCULIA'", true},
         {7, "PROVISION FOR TAXATION", Tables::DBCMAProjectionDtl, "cType='PRVTAX' AND nIGDID=1003", true}});
    const YearValues total = StatementTable::SumRows(ctx.db, tableName, {1, 2, 3, 4, 5, 6, 7});
    InsertWorkRow(ctx, tableName, 8, "TOTAL", total);
    InsertSourceRows(ctx, tableName,
                     {{9, "ADDITIONAL INFORMATION", Tables::DBCMAProjectionDtl, "cType='ADDINF'", false}});
}

void StartAssets(AppContext& ctx, const QString& tableName) {
    StatementTable::Create(ctx.db, tableName);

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
    InsertWorkRow(ctx, tableName, 1, "FIXED ASSETS", fixedAssets);
}

void WriteCurrentAssets(AppContext& ctx, const QString& tableName) {
    InsertSourceRows(ctx, tableName,
                     {{2, "NON CURRENT ASSETS           ", Tables::DBCMAProjectionDtl, "cType='NCUAST'", false},
                      {3, "INTANGIBLE ASSETS", Tables::DBCMAProjectionDtl, "cType='ITGAST'", false},
                      {4, "INVESTMENTS", Tables::DBCMAProjectionDtl, "cType='INVDTL'", false},
                      {5, "STOCK IN HAND", Tables::DBCMAProjectionDtl,
                       "cType='STKHND' AND nIGDID IN (1001,1002,1003,1004,1012)", false},
                      {6, "SUNDRY DEBTORS", Tables::DBCMAProjectionDtl, "cType='SNDDEB' AND nIGDID=1001", false},
                      {7, "OTHER CURRENT ASSETS", Tables::DBCMAProjectionDtl, "cType='OCUAST'", false},
                      {8, "CASH IN HAND AND BANK BALANCE", Tables::DBCMAProjectionDtl, "cType='CSHBNK'", false}});
    const YearValues total = StatementTable::SumRows(ctx.db, tableName, {1, 2, 3, 4, 5, 6, 7, 8});
    InsertWorkRow(ctx, tableName, 9, "TOTAL", total);
}

}  // namespace EngineCalc
