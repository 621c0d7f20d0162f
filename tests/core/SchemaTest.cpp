#include <QSqlQuery>

#include "core/Tables.h"
#include "core/clsDBUtility.h"
#include "support/TestServer.h"

namespace {

struct ExpectedTable {
    const char* name;
    QStringList columns;  // "name type nullable", as DESCRIBE reports them
};

QStringList yearCols() {
    QStringList c;
    for (const char* n : {"nActual1", "nActual2", "nEstimated", "nProjected1", "nProjected2", "nProjected3",
                          "nProjected4", "nProjected5", "nProjected6", "nProjected7"})
        c << QString(n) + " double NO";
    return c;
}

QStringList keyCols() { return {"cCodeNo varchar(25) NO", "nProjID double NO"}; }

const QList<ExpectedTable>& expectedTables() {
    static const QList<ExpectedTable> t = {
        {"dbcamaster",
         {"iFirmID int(11) NO", "cRegNo varchar(50) NO", "cFirmName varchar(100) NO", "cHouseNo varchar(50) NO",
          "cHouseName varchar(100) NO", "cStreet varchar(100) NO", "cArea varchar(100) NO", "cCity varchar(100) NO",
          "cState varchar(50) NO", "cPIN varchar(10) NO", "cSTDCode varchar(50) NO", "cPhNo varchar(20) NO",
          "cMobileNo varchar(30) NO", "cFAXNo varchar(50) NO", "cEmail varchar(50) NO", "cRemarks varchar(100) NO",
          "iDefault int(11) NO", "cPanNo varchar(15) NO"}},
        {"dbCAMember",
         {"iSignID int(11) NO", "iFirmID int(11) NO", "cMemNo varchar(50) NO", "cMemName varchar(100) NO",
          "cAddress varchar(255) NO", "cMemDesig varchar(100) NO", "cSigning char(1) NO", "cMemPAN varchar(15) NO"}},
        {"DBCMAProjectMaster", keyCols() + QStringList{"cProjName varchar(250) NO", "cBankName varchar(250) NO",
                                                       "cAddress varchar(250) NO", "cBussNature varchar(250) NO"}},
        {"DBCMAAdditionalInfo",
         keyCols() + QStringList{"nUnitType tinyint(4) NO", "cBaseYear varchar(15) NO", "nDataMonths double NO",
                                 "nProjectionYr double NO", "nQtyReq tinyint(4) NO", "nInputFig tinyint(4) NO",
                                 "nMPBFCal tinyint(4) NO", "nDEPCal tinyint(4) NO", "nQDTLCal tinyint(4) NO",
                                 "nClsStkR tinyint(4) NO", "nClsStkW tinyint(4) NO", "nClsStkF tinyint(4) NO",
                                 "nSunCr tinyint(2) NO", "nSunDr tinyint(2) NO", "nLoanDir tinyint(2) NO",
                                 "iFirmID int(11) NO", "cMemNo int(11) NO"}},
        {"DBCMAProjectCost",
         keyCols() + QStringList{"nPCID double NO", "cType varchar(25) NO", "cDescription varchar(250) NO",
                                 "cSupNameAdd varchar(250) NO", "cUnit varchar(250) NO", "nNumber double NO",
                                 "nArea double NO", "nRate double NO", "nValue double NO"}},
        {"DBCMAProjectExp", keyCols() + QStringList{"nPCID double NO", "RecID double NO", "cType varchar(25) NO",
                                                    "cParticular varchar(250) NO", "nValue double NO"}},
        {"DBCMAMeansFinance", keyCols() + QStringList{"RecID double NO", "cType varchar(25) NO",
                                                      "cParticular varchar(250) NO", "nValue double NO"}},
        {"DBCMAPartnerDtl",
         keyCols() + QStringList{"nPID double NO", "cName varchar(250) NO", "nShareProfit double NO"} + yearCols()},
        {"DBCMAItemGoodsDtl", keyCols() + QStringList{"nIGDID double NO", "cType varchar(25) NO",
                                                      "cParticular varchar(250) NO", "nUnit varchar(250) NO"}},
        {"DBCMADirectExp", keyCols() + QStringList{"nIGDID double NO",
                                                   "RecID double NO",
                                                   "cType varchar(25) NO",
                                                   "nOptAuto tinyint(4) NO",
                                                   "cParticular varchar(250) NO",
                                                   "nActual1 double NO",
                                                   "nActual2Per double NO",
                                                   "nActual2 double NO",
                                                   "nEstimatedPer double NO",
                                                   "nEstimated double NO",
                                                   "nProjected1Per double NO",
                                                   "nProjected1 double NO",
                                                   "nProjected2Per double NO",
                                                   "nProjected2 double NO",
                                                   "nProjected3Per double NO",
                                                   "nProjected3 double NO",
                                                   "nProjected4Per double NO",
                                                   "nProjected4 double NO",
                                                   "nProjected5Per double NO",
                                                   "nProjected5 double NO",
                                                   "nProjected6Per double NO",
                                                   "nProjected6 double NO",
                                                   "nProjected7Per double NO",
                                                   "nProjected7 double NO",
                                                   "nFixOrVar varchar(10) NO",
                                                   "nIncrOrDecrese varchar(25) NO",
                                                   "nIncrOrDecPer double NO"}},
        {"DBCMAInterestDtl",
         keyCols() +
             QStringList{"nIntID double NO", "cType varchar(25) NO", "nAmount double NO", "cDateDis varchar(15) NO",
                         "cDateRePay varchar(15) NO", "nIntRate double NO", "nRePayPrd double NO",
                         "nOptMethod tinyint(4) NO", "cParticular varchar(250) NO"} +
             yearCols() + QStringList{"cMOPay varchar(12) NO"}},
        {"DBCMADepChart",
         keyCols() + QStringList{"nDepID double NO", "cType varchar(25) NO", "cParticular varchar(250) NO",
                                 "nDepRate double NO", "nOpenWDVCost double NO", "nOpenWDVAccDep double NO",
                                 "nTotal double NO", "nDepreciation double NO", "nAddDep double NO",
                                 "nCloseWDVCost double NO", "nCloseWDVAccDep double NO", "nDepAdjust double NO"}},
        {"DBCMADepAddDtl", keyCols() + QStringList{"nDepID double NO", "RecID double NO", "cAddName varchar(255) NO",
                                                   "cAddDate varchar(255) NO", "nAddAmount double NO"}},
        {"DBCMADepDelDtl",
         keyCols() + QStringList{"nDepID double NO", "RecID double NO", "cDelName varchar(255) NO",
                                 "cDelDate varchar(15) NO", "nDelAmount double NO", "nAccDep double NO",
                                 "nDelOptDed tinyint(4) NO", "cDelSrcDate varchar(10) NO"}},
        {"DBCMAProjectionDtl",
         keyCols() +
             QStringList{"nIGDID double NO", "RecID double NO", "cType varchar(25) NO", "cParticular varchar(250) NO"} +
             yearCols() + QStringList{"nIncrOrDecrese varchar(25) NO", "nIncrOrDecPer double NO"}},
        {"DBCMAProjPartnerDtl", keyCols() +
                                    QStringList{"nIGDID double NO", "nPID double NO", "RecID double NO",
                                                "cType varchar(25) NO", "cParticular varchar(250) NO"} +
                                    yearCols()},
        {"DBCMAProductRatio", keyCols() + QStringList{"nIGDIDr double NO", "nIGDIDc double NO", "RecID double NO",
                                                      "cType varchar(25) NO", "nValue double NO"}},
        {"DBCMALimitBank",
         keyCols() + QStringList{"RecID double NO", "cBalDate varchar(15) NO", "cBankName varchar(250) NO",
                                 "cNature varchar(250) NO", "nExistLimit double NO", "nBalMin double NO",
                                 "nBalMax double NO", "nBalanceOS double NO", "nLimitRequest double NO"}},
        {"DBCMADocAttached", keyCols() + QStringList{"RecID double NO", "cParticular varchar(250) NO"}},
        {"Tables_Halvoric", {"Prj_Name varchar(50) NO", "TblName varchar(50) NO", "CodeRef varchar(50) NO"}},
        {"DBCMALoanSenctionDtl",
         keyCols() + QStringList{"cDateSanc varchar(15) NO", "cSancLimit varchar(254) NO", "nOrgRenew smallint(6) NO"}},
        {"DBCMA_DepMain",
         {"nDepID double NO", "cCodeNo varchar(25) NO", "nProjID double NO", "cType varchar(25) NO",
          "Dep_Flag varchar(15) NO", "Dep_AsstType varchar(255) NO", "Dep_AsstCategory varchar(255) NO",
          "Dep_OrgCost double NO", "Dep_AccumDep double NO", "Dep_NetBlockOpening double NO", "Dep_AddCost double NO",
          "Dep_DedCost double NO", "Dep_DepforYear double NO", "Dep_OnAjustment double NO",
          "Dep_EffctOnDepasperAct double NO", "Dep_TotAccumDep double NO", "Dep_GrossBlockClosing double NO",
          "Dep_NetBlockClosing double NO", "Dep_PLSaleofAsst double NO"}},
        {"DBCMA_DepChild",
         {"RecID double NO",
          "nDepID double YES",
          "cCodeNo varchar(25) NO",
          "nProjID double NO",
          "cType varchar(25) NO",
          "DC_Flag varchar(30) NO",
          "DC_AsstDesc varchar(255) NO",
          "DC_PurchDate varchar(15) NO",
          "DC_PurchCost double NO",
          "DC_OrgCostofAsst double NO",
          "DC_AccumDep double NO",
          "DC_OpeningWDV double NO",
          "DC_Shift varchar(255) NO",
          "DC_UsefullLife double NO",
          "DC_ResidualValue double NO",
          "DC_SaleDate varchar(15) NO",
          "DC_SaleConside double NO",
          "DC_NODUsefulLife double NO",
          "DC_NODRemaining double NO",
          "DC_UnexpiredLife double NO",
          "DC_NODDepCharge double NO",
          "DC_AmtforDepCharge double NO",
          "DC_DepforYear double NO",
          "DC_EffectOnDepAsPerAct double NO",
          "DC_PLonSaleAsst double NO",
          "DC_ClosingGrossBlock double NO",
          "DC_ClosingAccumDep double NO",
          "DC_ClosingNetBlock double NO",
          "DC_OptAutoManual double NO",
          "DC_RateofDep double NO",
          "DC_FYOpeningDate varchar(15) NO",
          "DC_FYEndDate varchar(15) NO"}},
        {"TblQylPAD", {"cCodeNo varchar(25) NO", "vNote longtext NO", "cPrjName varchar(50) NO"}},
    };
    return t;
}

QStringList describe(Database& db, const QString& table) {
    QStringList cols;
    QSqlQuery q = db.query("DESCRIBE " + Database::quoteIdentifier(table));
    while (q.next()) cols << q.value(0).toString() + " " + q.value(1).toString() + " " + q.value(2).toString();
    return cols;
}

class SchemaTest : public DbTest {};

TEST_F(SchemaTest, EveryTableHasExactlyTheSpecifiedColumnsInOrder) {
    ASSERT_EQ(expectedTables().size(), 24);
    for (const ExpectedTable& t : expectedTables()) {
        ASSERT_TRUE(ctx->db.tableExists(QString(t.name).toLower())) << t.name;
        EXPECT_EQ(describe(ctx->db, t.name), t.columns) << t.name;
    }
    // The one nullable column of the schema defaults to 0.
    ctx->db.exec("INSERT INTO DBCMA_DepChild (RecID, cCodeNo, nProjID) VALUES (1, 'C1', 1)");
    EXPECT_EQ(ctx->db.scalar("SELECT nDepID FROM DBCMA_DepChild").toDouble(), 0.0);
}

}  // namespace
