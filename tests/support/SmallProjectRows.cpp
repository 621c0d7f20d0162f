#include "support/SmallProjectRows.h"

#include "core/Tables.h"

namespace SmallProjectRows {

YearValues Years(std::initializer_list<double> values) {
    YearValues v;
    int i = 0;
    for (double x : values) v[i++] = x;
    return v;
}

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

void PutChart(AppContext& ctx, double nDepID, const QString& yearCode, double depreciation, double addDep,
              double closeCost, double closeAccDep) {
    ctx.db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nDepID,cType,nDepreciation,nAddDep,nCloseWDVCost,"
                        "nCloseWDVAccDep) VALUES(?,?,?,?,?,?,?,?)")
                    .arg(Tables::DBCMADepChart),
                {ctx.state.CurrentClientCode, ctx.state.CurrentProjectId, nDepID, yearCode, depreciation, addDep,
                 closeCost, closeAccDep});
}

void SetLoanDir(AppContext& ctx, int nLoanDir) {
    ctx.db.exec(QString("UPDATE %1 SET nLoanDir=? WHERE cCodeNo=? AND nProjID=?").arg(Tables::DBCMAAdditionalInfo),
                {nLoanDir, ctx.state.CurrentClientCode, ctx.state.CurrentProjectId});
}

}  // namespace SmallProjectRows
