/*
 * Writes single rows for small hand-worked projects straight into the current project's tables,
 * plus one complete small trader. Every insert and update is keyed by ctx.state.CurrentClientCode
 * and ctx.state.CurrentProjectId, so a project must be made current before these helpers run.
 * SeedSmallTrader does this itself by calling sb::MakeCurrent before any row is written.
 */
#include "support/SmallProjectRows.h"

#include "core/Database.h"
#include "core/Tables.h"
#include "support/SampleBalanceSheet.h"

namespace SmallProjectRows {

// Values fill the year slots from the first actual year onwards, in the order given. For example,
// Years({1000}) sets only the first slot, as the opening capital below needs.
YearValues Years(std::initializer_list<double> values) {
    YearValues v;
    int i = 0;
    for (double x : values) v[i++] = x;
    return v;
}

// The statement has a fixed count of fifteen placeholders: five for the key, type and amount, and
// one for each year column appended in the loop. It therefore matches only while YearValues::Count
// is ten.
void PutLoan(AppContext& ctx, double nIntID, const QString& cType, double nAmount, const YearValues& interest) {
    QString cols;
    QVariantList p{ctx.state.CurrentClientCode, ctx.state.CurrentProjectId, nIntID, cType, nAmount};
    for (int i = 0; i < YearValues::Count; ++i) {
        cols += QString(",") + YearColumns[i];
        p << interest[i];
    }
    ctx.db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nIntID,cType,nAmount%2) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                    .arg(Tables::DBCMAInterestDtl, cols),
                p);
}

// The year code goes into cType, so a chart that spans several years takes one call per year code.
void PutChart(AppContext& ctx, double nDepID, const QString& yearCode, double depreciation, double addDep,
              double closeCost, double closeAccDep) {
    ctx.db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nDepID,cType,nDepreciation,nAddDep,nCloseWDVCost,"
                        "nCloseWDVAccDep) VALUES(?,?,?,?,?,?,?,?)")
                    .arg(Tables::DBCMADepChart),
                {ctx.state.CurrentClientCode, ctx.state.CurrentProjectId, nDepID, yearCode, depreciation, addDep,
                 closeCost, closeAccDep});
}

// This only updates the project's existing settings row; when that row is missing, nothing is
// written.
void SetLoanDir(AppContext& ctx, int nLoanDir) {
    ctx.db.exec(QString("UPDATE %1 SET nLoanDir=? WHERE cCodeNo=? AND nProjID=?").arg(Tables::DBCMAAdditionalInfo),
                {nLoanDir, ctx.state.CurrentClientCode, ctx.state.CurrentProjectId});
}

// With projectionYears set to 1, only the two actual years, the estimated year and one projected
// year are in use. That is why each Years list below holds four figures.
void SeedSmallTrader(AppContext& ctx, const QString& code, int unitType) {
    namespace sb = SampleBalanceSheet;
    sb::Project p;
    p.code = code;
    p.nature = "Trader";
    p.unitType = unitType;
    p.projectionYears = 1;
    sb::MakeCurrent(ctx, p);
    sb::PutDirectExp(ctx, "SLSAMT", 1001, 1, "TOTAL SALES", Years({1000, 1200, 1500, 1800}));
    sb::PutDirectExp(ctx, "PURAMT", 1, 1, "RICE", Years({600, 700, 900, 1000}));
    sb::PutDirectExp(ctx, "EXPINDIR", 1, 1, "SALARIES", Years({100, 100, 100, 100}));
    sb::PutRow(ctx, "STK-OPNSTK", 1, 1, "RICE", Years({100, 150, 200, 250}));
    sb::PutRow(ctx, "STK-CLSSTK", 1, 1, "RICE", Years({150, 200, 250, 300}));
    sb::PutRow(ctx, "SHRCAP", 1001, 1, "OPENING BALANCE", Years({1000}));
    sb::PutRow(ctx, "SNDDEB", 1001, 1, "SUNDRY DEBTORS", Years({200, 240, 300, 360}));
    sb::PutRow(ctx, "SNDCRD", 1001, 1, "SUNDRY CREDITORS", Years({100, 120, 150, 180}));
    sb::PutRow(ctx, "CSHBNK", 1001, 1, "CASH IN HAND", Years({50, 60, 70, 80}));
    // One cash-credit loan of 500, with interest of 20 in each of the four years in use.
    PutLoan(ctx, 1, "BBCASHCR", 500, Years({20, 20, 20, 20}));
}

}  // namespace SmallProjectRows
