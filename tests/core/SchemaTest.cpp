/*
 * These tests check the schema step against a fixed, table-by-table description: each column's
 * name, type and nullability in DESCRIBE order, plus the full set of column defaults,
 * auto-increments and indexes the program's tables may carry. Further tests cover the
 * Tables_Halvoric registry rows per program, and check that a repeated CreateSchema issues no DDL,
 * measured by this session's statement counters. They also cover InsertColoum and TableExists, and
 * the columns the program reads from the client tables. OldDatabaseTest starts without the schema,
 * builds tables the way an older release left them, and checks that CreateSchema upgrades them in
 * place, moves the legacy sanctions and stops on a failing statement.
 */
#include <QSqlQuery>

#include "core/Database.h"
#include "core/StartupSteps.h"
#include "core/Tables.h"
#include "core/clsDBUtility.h"
#include "support/TestServer.h"

namespace {

// name is passed both to tableExists and to DESCRIBE. columns is compared as one joined text, so
// column order matters as much as names and types.
struct ExpectedTable {
    const char* name;
    QStringList columns;  // "name type nullable", as DESCRIBE reports them
};

// These are the ten yearly figure columns, actual then estimated then projected, in the order
// several tables append them.
QStringList yearCols() {
    QStringList c;
    for (const char* n : {"nActual1", "nActual2", "nEstimated", "nProjected1", "nProjected2", "nProjected3",
                          "nProjected4", "nProjected5", "nProjected6", "nProjected7"})
        c << QString(n) + " double NO";
    return c;
}

// This is the project key, code then project number, which leads most DBCMA tables.
QStringList keyCols() { return {"cCodeNo varchar(25) NO", "nProjID double NO"}; }

// A function-local static is built once on first use, so the returned reference stays valid for
// the whole run. The first test asserts that it holds 24 tables, so adding a table means changing
// that count as well.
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
                                 "iFirmID int(11) NO", "cMemNo int(11) NO", "cNetPftPost varchar(25) NO",
                                 "cDerivedFmt varchar(15) YES"}},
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
                                                   "nIncrOrDecPer double NO",
                                                   "cOrigin varchar(10) YES"}},
        {"DBCMAInterestDtl",
         keyCols() +
             QStringList{"nIntID double NO", "cType varchar(25) NO", "nAmount double NO", "cDateDis varchar(15) NO",
                         "cDateRePay varchar(15) NO", "nIntRate double NO", "nRePayPrd double NO",
                         "nOptMethod tinyint(4) NO", "cParticular varchar(250) NO"} +
             yearCols() + QStringList{"cMOPay varchar(12) NO", "nLinkPnl tinyint(4) NO", "cOrigin varchar(10) YES"}},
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
             yearCols() +
             QStringList{"nIncrOrDecrese varchar(25) NO", "nIncrOrDecPer double NO", "cOrigin varchar(10) YES"}},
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
    // Every test and defaultsAndKeys read this one list, so any change to it changes what they all
    // expect.
    return t;
}

// A list as one text, so that a failed comparison prints readable names.
std::string text(const QStringList& list) { return list.join(", ").toStdString(); }

// DESCRIBE's first three fields are the column name, its type text and YES/NO for nullability. The
// expected texts carry display widths such as int(11), so they match only while the server reports
// types that way.
QStringList describe(Database& db, const QString& table) {
    QStringList cols;
    // The table name is quoted as an identifier because it is placed into the statement text
    // rather than bound.
    QSqlQuery q = db.query("DESCRIBE " + Database::quoteIdentifier(table));
    while (q.next()) cols << q.value(0).toString() + " " + q.value(1).toString() + " " + q.value(2).toString();
    return cols;
}

// Every column default, server-given number and index of the program's tables, as "table.column what".
// The tables hold no default but one, no key but the consultant tables' numbers, and no index but
// the project key of the project's master and figure tables.
QStringList defaultsAndKeys(Database& db) {
    // The names are lowercased because the queries below lower TABLE_NAME. Mixed-case names such
    // as dbCAMember and DBCMA_DepChild then match however the server stored them.
    QStringList names;
    for (const ExpectedTable& t : expectedTables()) names << QString(t.name).toLower();
    QStringList found;
    // Only columns with some default or some EXTRA text come back. A column with neither cannot
    // appear in the result, so the expected list names only the exceptions.
    QSqlQuery c = db.query(
        "SELECT LOWER(TABLE_NAME), COLUMN_NAME, COLUMN_DEFAULT, EXTRA FROM information_schema.COLUMNS "
        "WHERE TABLE_SCHEMA = DATABASE() AND (COLUMN_DEFAULT IS NOT NULL OR EXTRA <> '') "
        "ORDER BY TABLE_NAME, ORDINAL_POSITION");
    while (c.next()) {
        // Tables outside the program's list, such as the client lists or a test's own tables, are
        // skipped.
        if (!names.contains(c.value(0).toString())) continue;
        const QString col = c.value(0).toString() + "." + c.value(1).toString();
        // A default that the server reports as SQL NULL is skipped. An entry such as
        // dbcmainterestdtl.cOrigin default NULL therefore appears only when the server reports the
        // default as the text NULL.
        if (!c.value(2).isNull()) found << col + " default " + c.value(2).toString();
        // EXTRA holds words such as auto_increment, which gives for example "dbcamaster.iFirmID
        // auto_increment".
        if (!c.value(3).toString().isEmpty()) found << col + " " + c.value(3).toString();
    }
    // STATISTICS has one row per indexed column. The four-column ixProjectKey of
    // dbcmaprojectiondtl therefore yields four entries, one for each of cCodeNo, nProjID, cType
    // and nIGDID.
    QSqlQuery k = db.query(
        "SELECT LOWER(TABLE_NAME), INDEX_NAME, COLUMN_NAME FROM information_schema.STATISTICS "
        "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX");
    while (k.next())
        if (names.contains(k.value(0).toString()))
            found << k.value(0).toString() + "." + k.value(2).toString() + " index " + k.value(1).toString();
    // Entries come out grouped by table; callers sort them before comparing, so this order carries
    // no meaning.
    return found;
}

// Both sides are sorted before the comparison, so the order here is free, but every entry must
// occur exactly as often as it is found. dbcma_depchild.nDepID default 0 is the one plain default.
const QStringList kDefaultsAndKeys = {
    "dbcamaster.iFirmID auto_increment", "dbcamember.iSignID auto_increment", "dbcma_depchild.nDepID default 0",
    "dbcamaster.iFirmID index PRIMARY", "dbcamember.iSignID index PRIMARY",
    // NULL while the format the project's derived rows were computed in is not known.
    "dbcmaadditionalinfo.cDerivedFmt default NULL",
    // NULL while who wrote a loan's yearly interest is not known (a loan stored before it was kept).
    "dbcmainterestdtl.cOrigin default NULL",
    // NULL in a row stored before who wrote its figures was kept.
    "dbcmadirectexp.cOrigin default NULL", "dbcmaprojectiondtl.cOrigin default NULL",
    // The project key, by which the rows of one project are found and locked.
    "dbcmaprojectmaster.cCodeNo index ixProjectKey", "dbcmaprojectmaster.nProjID index ixProjectKey",
    "dbcmaprojectiondtl.cCodeNo index ixProjectKey", "dbcmaprojectiondtl.nProjID index ixProjectKey",
    "dbcmaprojectiondtl.cType index ixProjectKey", "dbcmaprojectiondtl.nIGDID index ixProjectKey",
    "dbcmaprojpartnerdtl.cCodeNo index ixProjectKey", "dbcmaprojpartnerdtl.nProjID index ixProjectKey",
    "dbcmaprojpartnerdtl.cType index ixProjectKey", "dbcmaprojpartnerdtl.nIGDID index ixProjectKey"};

class SchemaTest : public DbTest {};

// After a normal schema step, this checks each table's layout and then the whole set of defaults,
// auto-increments and indexes at once.
TEST_F(SchemaTest, EveryTableHasExactlyTheSpecifiedColumnsInOrder) {
    ASSERT_EQ(expectedTables().size(), 24);
    for (const ExpectedTable& t : expectedTables()) {
        // An ASSERT stops the test at the first missing table, before DESCRIBE runs on a table
        // that is not there.
        ASSERT_TRUE(ctx->db.tableExists(t.name)) << t.name;
        // Comparing joined text makes a failure print both whole column lists under the table's
        // name.
        EXPECT_EQ(text(describe(ctx->db, t.name)), text(t.columns)) << t.name;
    }
    QStringList found = defaultsAndKeys(ctx->db);
    found.sort();
    QStringList expected = kDefaultsAndKeys;
    expected.sort();
    EXPECT_EQ(text(found), text(expected));
    // The nullable number column of the schema defaults to 0.
    ctx->db.exec("INSERT INTO DBCMA_DepChild (RecID, cCodeNo, nProjID) VALUES (1, 'C1', 1)");
    // A stored 0 shows that the default was applied instead of NULL, although the column allows
    // NULL.
    EXPECT_EQ(ctx->db.scalar("SELECT nDepID FROM DBCMA_DepChild").toDouble(), 0.0);
}

// Rows come back in whatever order the server returns them for this query. The program name is
// bound as a parameter, not spliced into the text.
QList<QPair<QString, QString>> registry(Database& db, const QString& program) {
    QList<QPair<QString, QString>> rows;
    QSqlQuery q = db.query("SELECT TblName, CodeRef FROM Tables_Halvoric WHERE Prj_Name = ?", {program});
    while (q.next()) rows.append({q.value(0).toString(), q.value(1).toString()});
    return rows;
}

// These counters count statements run on this session only, so the difference between two readings
// is the DDL issued in between by this connection. Column 1 of SHOW STATUS is the value.
qint64 ddlCount(Database& db) {
    qint64 n = 0;
    QSqlQuery q = db.query(
        "SHOW SESSION STATUS WHERE Variable_name IN ('Com_create_table', 'Com_alter_table', 'Com_drop_table', "
        "'Com_rename_table', 'Com_create_index')");
    while (q.next()) n += q.value(1).toLongLong();
    return n;
}

// The fixture's schema step has already written the registry. The consultant tables have an empty
// CodeRef, unlike the project tables and ListEmp, which are keyed by cCodeNo.
TEST_F(SchemaTest, RegistryRowsOfThisProgramInOrder) {
    const QList<QPair<QString, QString>> expected = {{"DBCMAProjectMaster", "cCodeNo"},
                                                     {"DBCMAAdditionalInfo", "cCodeNo"},
                                                     {"DBCMAProjectCost", "cCodeNo"},
                                                     {"DBCMAProjectExp", "cCodeNo"},
                                                     {"DBCMAMeansFinance", "cCodeNo"},
                                                     {"DBCMAPartnerDtl", "cCodeNo"},
                                                     {"DBCMAItemGoodsDtl", "cCodeNo"},
                                                     {"DBCMADirectExp", "cCodeNo"},
                                                     {"DBCMAInterestDtl", "cCodeNo"},
                                                     {"DBCMADepChart", "cCodeNo"},
                                                     {"DBCMADepAddDtl", "cCodeNo"},
                                                     {"DBCMADepDelDtl", "cCodeNo"},
                                                     {"DBCMAProjectionDtl", "cCodeNo"},
                                                     {"DBCMAProjPartnerDtl", "cCodeNo"},
                                                     {"DBCMAProductRatio", "cCodeNo"},
                                                     {"DBCMALimitBank", "cCodeNo"},
                                                     {"DBCMADocAttached", "cCodeNo"},
                                                     {"DBCMALoanSenctionDtl", "cCodeNo"},
                                                     {"ListEmp", "cCodeNo"},
                                                     {"dbCAMember", ""},
                                                     {"dbcamaster", ""}};
    EXPECT_EQ(registry(ctx->db, "QylCMA"), expected);
}

// Another program's rows are added first, so the check covers rows this program must leave alone
// as well as its own.
TEST_F(SchemaTest, SecondStartRunsNoDdlAndKeepsOtherProgramsRows) {
    ctx->db.exec("INSERT INTO Tables_Halvoric VALUES ('QylITR', 'ITRMaster', 'cCodeNo'), ('QylITR', 'ITRDtl', '')");
    const auto before = registry(ctx->db, "QylCMA");
    const qint64 ddl = ddlCount(ctx->db);
    // The schema already exists, so this call may only read and compare. An equal DDL count
    // afterwards means no CREATE, ALTER, DROP, RENAME or CREATE INDEX ran.
    const StepResult r = CreateSchema(*ctx);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(ddlCount(ctx->db), ddl);
    EXPECT_EQ(registry(ctx->db, "QylCMA"), before);
    EXPECT_EQ(registry(ctx->db, "QylITR"), (QList<QPair<QString, QString>>{{"ITRMaster", "cCodeNo"}, {"ITRDtl", ""}}));
}

// The registry is written under the product title, and the title here holds a quote that would
// break unbound SQL.
TEST_F(SchemaTest, RegistryFollowsTheProgramTitle) {
    // A vendor's product name is the title; it is bound, so quotes in it are only text.
    ctx->state.ProductTitle = "Vendor's CMA";
    // CreateDBCMA is called directly, so only the registry and schema writing runs, not the rest
    // of the startup step.
    clsDBUtility(*ctx).CreateDBCMA();
    // A full set of 21 rows is written under the new title.
    EXPECT_EQ(registry(ctx->db, "Vendor's CMA").size(), 21);
    // The rows the fixture wrote under QylCMA are still there, so a new title adds a second set
    // rather than renaming the first.
    EXPECT_EQ(registry(ctx->db, "QylCMA").size(), 21);
}

// InsertColoum is given a table, a column, a type and optionally a fill value and a further flag.
// It adds a missing column, leaves a matching one alone, and alters one that differs.
TEST_F(SchemaTest, InsertColoumCases) {
    clsDBUtility u(*ctx);
    ctx->db.execText("CREATE TABLE T1 (a int NOT NULL)");
    ctx->db.exec("INSERT INTO T1 VALUES (1), (2)");
    // A missing column with a default: every existing row takes it, later rows what their insert gives.
    u.InsertColoum("T1", "cMode", "varchar(12) not null", "Monthly", "");
    // Rows 1 and 2 take "Monthly" and 7.5. Row 3, inserted afterwards without nRate, shows 0, so
    // 7.5 is not kept as the column's default.
    u.InsertColoum("T1", "nRate", "double", "7.5", "N");
    ctx->db.exec("INSERT INTO T1 (a, cMode) VALUES (3, 'Yearly')");
    // Each row becomes a plus cMode then "/" and nRate, for example "1" + "Monthly" + "/" + "7.5".
    QSqlQuery q = ctx->db.query("SELECT a, cMode, nRate FROM T1 ORDER BY a");
    QStringList got;
    while (q.next()) got << q.value(0).toString() + q.value(1).toString() + "/" + q.value(2).toString();
    EXPECT_EQ(got, (QStringList{"1Monthly/7.5", "2Monthly/7.5", "3Yearly/0"}));
    // nRate reports NO although its type was given as plain "double", so the columns are added as
    // NOT NULL.
    EXPECT_EQ(describe(ctx->db, "T1"), (QStringList{"a int(11) NO", "cMode varchar(12) NO", "nRate double NO"}));

    // Same type in other letter case or with repeated blanks, and a second call: nothing changes.
    const qint64 ddl = ddlCount(ctx->db);
    // "VARCHAR(12)  NOT   NULL" counts as the same type as the existing column, because letter
    // case and repeated blanks are ignored.
    u.InsertColoum("T1", "cMode", "VARCHAR(12)  NOT   NULL");
    u.InsertColoum("T1", "cMode", "varchar(12) not null", "Monthly", "");
    // "INT" counts as the same type as a's reported int(11), since no DDL runs.
    u.InsertColoum("T1", "a", "INT");
    EXPECT_EQ(ddlCount(ctx->db), ddl);
    // The repeated call with a fill value leaves row 3's 'Yearly' as it was, so fill values reach
    // only a newly added column.
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM T1 WHERE cMode = 'Yearly'").toInt(), 1);

    // A different type or a nullable column is changed, keeping the rows.
    ctx->db.execText("CREATE TABLE T2 (n tinyint NULL, c varchar(10) NOT NULL)");
    ctx->db.exec("INSERT INTO T2 VALUES (5, '0123456789')");
    // A nullable tinyint becomes tinyint(2) NOT NULL, so both type and nullability are compared.
    u.InsertColoum("T2", "n", "Tinyint(2)");
    u.InsertColoum("T2", "c", "varchar(25)");
    EXPECT_EQ(describe(ctx->db, "T2"), (QStringList{"n tinyint(2) NO", "c varchar(25) NO"}));
    // CONCAT(5, '0123456789') gives "50123456789", which shows both values survived the alters.
    EXPECT_EQ(ctx->db.scalar("SELECT CONCAT(n, c) FROM T2").toString(), "50123456789");

    // Column types are the program's own text; anything else is refused before it reaches the server.
    EXPECT_THROW(u.InsertColoum("T2", "x", "int; DROP TABLE T1"), DbError);
    EXPECT_THROW(u.InsertColoum("T2 x", "y", "int"), DbError);
    // T1 still exists, so the injected DROP never ran.
    EXPECT_TRUE(ctx->db.tableExists("T1"));

    // Runs of blanks shrink to one: "a    b  c d" becomes "a b c d".
    EXPECT_EQ(clsDBUtility::CollapseSpaces("a    b  c d"), "a b c d");
}

// The family's client tables may hold more columns; these are the ones the program reads.
TEST_F(SchemaTest, ClientTablesHoldEveryColumnTheProgramReads) {
    // Column names are compared lowercased, because present holds the server's names lowered.
    const QStringList encoded = {"cName",   "cMidName", "cLastName",  "cPAN",        "dDOB",     "cSignPerson",
                                 "cFather", "cHouseNo", "cHouseName", "cStreet",     "cArea",    "cCity",
                                 "cState",  "cPin",     "cStdCode",   "cPhone",      "cMobile",  "cFax",
                                 "cEmail",  "cWebsite", "cHouseNoR",  "cHouseNameR", "cStreetR", "cAreaR",
                                 "cCityR",  "cStateR",  "cPinR",      "cStdCodeR",   "cPhoneR"};
    // These key and flag columns are checked the same way as the address and identity columns.
    const QStringList plain = {"cCodeNo", "id", "cEmpType", "iShowInCMA", "cStatus", "cGrpCode"};
    // ListEmpAssesYear needs everything ListEmp needs plus cSession.
    const QList<QPair<QString, QStringList>> read = {{"ListEmp", plain + encoded},
                                                     {"ListEmpAssesYear", plain + encoded + QStringList{"cSession"}},
                                                     {"ListGrp", {"cGrpCode", "cGrpName"}},
                                                     {"Listfill", {"cType", "cCode", "cName"}},
                                                     {"EmpListSort", {"iSrNo", "cParticular"}}};
    for (const auto& [table, columns] : read) {
        QStringList present;
        QSqlQuery q = ctx->db.query(
            "SELECT LOWER(COLUMN_NAME) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
            "AND TABLE_NAME = ?",
            {table});
        while (q.next()) present << q.value(0).toString();
        // Collecting the missing names and comparing them with "" makes a failure print exactly
        // which columns are absent, under the table's name.
        QStringList missing;
        for (const QString& c : columns)
            if (!present.contains(c.toLower())) missing << c;
        EXPECT_EQ(text(missing), "") << table.toStdString();
    }
    // A client without a visibility mark (NULL) is shown, so the mark must take NULL.
    for (const char* table : {"ListEmp", "ListEmpAssesYear"})
        EXPECT_EQ(ctx->db
                      .scalar("SELECT IS_NULLABLE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                              "AND TABLE_NAME = ? AND COLUMN_NAME = 'iShowInCMA'",
                              {table})
                      .toString(),
                  "YES")
            << table;
    // The amount format row is written with its type and name only.
    ctx->db.exec("INSERT INTO Listfill (cType, cName) VALUES ('AMTFORMAT', '0.00')");
    // The row can be read back, so the other Listfill columns accept an insert that names only
    // cType and cName.
    EXPECT_EQ(ctx->db.scalar("SELECT cName FROM Listfill WHERE cType = 'AMTFORMAT'").toString(), "0.00");
}

// The name works as a LIKE pattern in these cases: "_" in DBCMAProject_aster matches the M of
// DBCMAProjectMaster. DBCMAProject finds nothing, because without a wildcard the whole name must
// match. The lowercase name is also found.
TEST_F(SchemaTest, TableExistsTakesTheNameAsAPattern) {
    clsDBUtility u(*ctx);
    EXPECT_TRUE(u.TableExists("DBCMAProjectMaster"));
    EXPECT_TRUE(u.TableExists("dbcmaprojectmaster"));
    EXPECT_TRUE(u.TableExists("Tables_Halvoric"));
    EXPECT_TRUE(u.TableExists("DBCMAProject_aster"));
    EXPECT_FALSE(u.TableExists("DBCMAMIS"));
    EXPECT_FALSE(u.TableExists("DBCMAProject"));
}

// Overriding wantsSchema to false leaves the database empty. Each test then builds its own
// starting tables before it calls CreateSchema.
class OldDatabaseTest : public DbTest {
protected:
    bool wantsSchema() const override { return false; }
};

// Every table below lacks later columns or has narrower types, and each holds a row whose values
// are checked after the upgrade.
TEST_F(OldDatabaseTest, OlderReleaseIsUpgradedWithoutLosingARow) {
    Database& db = ctx->db;
    // Tables as an older release left them: late columns missing, narrower or older types.
    db.execText(
        "CREATE TABLE DBCMAAdditionalInfo (cCodeNo varchar(25) NOT NULL, nProjID double NOT NULL, "
        "nUnitType tinyint NOT NULL, cBaseYear varchar(15) NOT NULL, nDataMonths double NOT NULL, "
        "nProjectionYr double NOT NULL, nQtyReq tinyint NOT NULL, nInputFig tinyint NOT NULL, "
        "nMPBFCal tinyint NOT NULL, nDEPCal tinyint NOT NULL, nQDTLCal tinyint NOT NULL, nClsStkR tinyint NOT NULL, "
        "nClsStkW tinyint NOT NULL, nClsStkF tinyint NOT NULL, nSunCr tinyint NOT NULL, nSunDr tinyint NOT NULL)");
    // nSunCr is set to 1 so that "1/0/0/0" can show the old value kept, while the added nLoanDir,
    // iFirmID and cMemNo read 0.
    db.exec("INSERT INTO DBCMAAdditionalInfo (cCodeNo, nProjID, cBaseYear, nSunCr) VALUES ('C1', 1, '2024', 1)");
    db.execText(
        "CREATE TABLE DBCMAInterestDtl (cCodeNo varchar(25) NOT NULL, nProjID double NOT NULL, "
        "nIntID double NOT NULL, cType varchar(25) NOT NULL, nAmount double NOT NULL, cDateDis varchar(15) NOT NULL, "
        "cDateRePay varchar(15) NOT NULL, nIntRate double NOT NULL, nRePayPrd double NOT NULL, "
        "nOptMethod tinyint NOT NULL, cParticular varchar(250) NOT NULL, nActual1 double NOT NULL, "
        "nActual2 double NOT NULL, nEstimated double NOT NULL, nProjected1 double NOT NULL, "
        "nProjected2 double NOT NULL, nProjected3 double NOT NULL, nProjected4 double NOT NULL, "
        "nProjected5 double NOT NULL, nProjected6 double NOT NULL, nProjected7 double NOT NULL)");
    // The two loans total 500000 + 250000 = 750000, and that sum must survive the alters.
    db.exec(
        "INSERT INTO DBCMAInterestDtl (cCodeNo, nProjID, nIntID, nAmount) VALUES ('C1', 1, 1, 500000), "
        "('C1', 1, 2, 250000)");
    db.execText(
        "CREATE TABLE DBCMAPartnerDtl (cCodeNo varchar(25) NOT NULL, nProjID double NOT NULL, nPID double NOT NULL, "
        "cName varchar(250) NOT NULL, nShareProfit double NOT NULL)");
    // The partner has no year columns yet. After the upgrade, nActual1 and nProjected7 read 0,
    // which gives "Ravi00".
    db.exec("INSERT INTO DBCMAPartnerDtl VALUES ('C1', 1, 1, 'Ravi', 0)");
    db.execText(
        "CREATE TABLE DBCMAProjectionDtl (cCodeNo varchar(25) NOT NULL, nProjID double NOT NULL, "
        "nIGDID double NOT NULL, RecID double NOT NULL, cType varchar(25) NOT NULL, cParticular varchar(250) NOT NULL, "
        "nActual1 double NOT NULL, nActual2 double NOT NULL, nEstimated double NOT NULL, nProjected1 double NOT NULL, "
        "nProjected2 double NOT NULL, nProjected3 double NOT NULL, nProjected4 double NOT NULL, "
        "nProjected5 double NOT NULL, nProjected6 double NOT NULL, nProjected7 double NOT NULL)");
    // Only 100.25 is given. The added nIncrOrDecrese reads empty and nIncrOrDecPer reads 0.
    db.exec("INSERT INTO DBCMAProjectionDtl (cCodeNo, nProjID, cType, nActual1) VALUES ('C1', 1, 'SLSAMT', 100.25)");
    db.execText(
        "CREATE TABLE DBCMADirectExp (cCodeNo varchar(25) NOT NULL, nProjID double NOT NULL, nIGDID double NOT NULL, "
        "RecID double NOT NULL, cType varchar(25) NOT NULL, nOptAuto tinyint NOT NULL, "
        "cParticular varchar(250) NOT NULL, nActual1 double NOT NULL, nActual2Per double NOT NULL, "
        "nActual2 double NOT NULL, nEstimatedPer double NOT NULL, nEstimated double NOT NULL, "
        "nProjected1Per double NOT NULL, nProjected1 double NOT NULL, nProjected2Per double NOT NULL, "
        "nProjected2 double NOT NULL, nProjected3Per double NOT NULL, nProjected3 double NOT NULL, "
        "nProjected4Per double NOT NULL, nProjected4 double NOT NULL, nProjected5Per double NOT NULL, "
        "nProjected5 double NOT NULL, nProjected6Per double NOT NULL, nProjected6 double NOT NULL, "
        "nProjected7Per double NOT NULL, nProjected7 double NOT NULL)");
    db.exec("INSERT INTO DBCMADirectExp (cCodeNo, nProjID, cType, nActual1) VALUES ('C1', 1, 'EXPDIR', 42.5)");
    // The consultant tables before the PAN columns came.
    db.execText(
        "CREATE TABLE dbcamaster (iFirmID int(11) NOT NULL AUTO_INCREMENT, cRegNo varchar(50) NOT NULL, "
        "cFirmName varchar(100) NOT NULL, cHouseNo varchar(50) NOT NULL, cHouseName varchar(100) NOT NULL, "
        "cStreet varchar(100) NOT NULL, cArea varchar(100) NOT NULL, cCity varchar(100) NOT NULL, "
        "cState varchar(50) NOT NULL, cPIN varchar(10) NOT NULL, cSTDCode varchar(50) NOT NULL, "
        "cPhNo varchar(20) NOT NULL, cMobileNo varchar(30) NOT NULL, cFAXNo varchar(50) NOT NULL, "
        "cEmail varchar(50) NOT NULL, cRemarks varchar(100) NOT NULL, iDefault integer NOT NULL, "
        "PRIMARY KEY (iFirmID))");
    // The firm takes auto-increment id 1, and the added cPanNo reads empty, which gives "1Rao &
    // Co[]".
    db.exec("INSERT INTO dbcamaster (cFirmName) VALUES ('Rao & Co')");
    db.execText(
        "CREATE TABLE dbCAMember (iSignID int(11) NOT NULL AUTO_INCREMENT, iFirmID integer NOT NULL, "
        "cMemNo varchar(50) NOT NULL, cMemName varchar(100) NOT NULL, cAddress varchar(255) NOT NULL, "
        "cMemDesig varchar(100) NOT NULL, cSigning char(1) NOT NULL, PRIMARY KEY (iSignID))");
    db.exec("INSERT INTO dbCAMember (iFirmID, cMemName, cSigning) VALUES (1, 'K Rao', 'Y')");
    // cCodeNo is varchar(10) here, but the expected layout has varchar(25), so the column must be
    // widened.
    db.execText(
        "CREATE TABLE TblQylPAD (cCodeNo varchar(10) NOT NULL, vNote longtext NOT NULL, "
        "cPrjName varchar(50) NOT NULL)");
    // The C++ literal yields the SQL text '{\\rtf1 note}', which is stored as {\rtf1 note}. That
    // is the value the later check reads back as "C1{\\rtf1 note}" in C++.
    db.exec("INSERT INTO TblQylPAD VALUES ('C1', '{\\\\rtf1 note}', 'QylCMA')");
    // DBCMAMIS has the same columns as DBCMALoanSenctionDtl. Its rows must move there, and the
    // table must be gone afterwards.
    db.execText(
        "CREATE TABLE DBCMAMIS (cCodeNo varchar(25) NOT NULL, nProjID double NOT NULL, "
        "cDateSanc varchar(15) NOT NULL, cSancLimit varchar(254) NOT NULL, nOrgRenew smallint NOT NULL)");
    // The moved rows read back as C1 + 1 + "50 lakhs" + 0 and C2 + 3 + "" + 1, which gives "C1150
    // lakhs0,C231".
    db.exec("INSERT INTO DBCMAMIS VALUES ('C1', 1, '01/04/2024', '50 lakhs', 0), ('C2', 3, '', '', 1)");
    db.execText(
        "CREATE TABLE Tables_Halvoric (Prj_Name varchar(50) NOT NULL, TblName varchar(50) NOT NULL, "
        "CodeRef varchar(50) NOT NULL)");
    // The stale QylCMA row OldTable is not among the 21 registry rows, yet the QylCMA count
    // afterwards is 21, so this program's rows are rewritten while the QylITR row stays.
    db.exec("INSERT INTO Tables_Halvoric VALUES ('QylITR', 'ITRMaster', 'cCodeNo'), ('QylCMA', 'OldTable', '')");

    const StepResult r = CreateSchema(*ctx);
    ASSERT_TRUE(r.ok) << r.message.toStdString();

    // Tables this test never created are built from scratch, and the ones it did create must reach
    // the same layout through alters.
    for (const ExpectedTable& t : expectedTables()) EXPECT_EQ(text(describe(db, t.name)), text(t.columns)) << t.name;
    QStringList found = defaultsAndKeys(db);
    found.sort();
    QStringList expected = kDefaultsAndKeys;
    expected.sort();
    EXPECT_EQ(text(found), text(expected));
    // Both existing loans take 'Monthly' in the added cMOPay column, so the column was added with
    // a fill value.
    EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(cMOPay ORDER BY nIntID) FROM DBCMAInterestDtl").toString(),
              "Monthly,Monthly");
    EXPECT_EQ(db.scalar("SELECT SUM(nAmount) FROM DBCMAInterestDtl").toDouble(), 750000.0);
    // Loans stored before the link tick was kept are unlinked.
    EXPECT_EQ(db.scalar("SELECT SUM(nLinkPnl) FROM DBCMAInterestDtl").toInt(), 0);
    // Who wrote their yearly interest is not known.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DBCMAInterestDtl WHERE cOrigin IS NULL").toInt(), 2);
    EXPECT_EQ(db.scalar("SELECT CONCAT(nSunCr, '/', nLoanDir, '/', iFirmID, '/', cMemNo) FROM DBCMAAdditionalInfo")
                  .toString(),
              "1/0/0/0");
    EXPECT_EQ(db.scalar("SELECT CONCAT(cName, nActual1, nProjected7) FROM DBCMAPartnerDtl").toString(), "Ravi00");
    EXPECT_EQ(db.scalar("SELECT CONCAT(nActual1, '[', nIncrOrDecrese, ']', nIncrOrDecPer) FROM DBCMAProjectionDtl")
                  .toString(),
              "100.25[]0");
    EXPECT_EQ(db.scalar("SELECT CONCAT(cType, nActual1, '[', nFixOrVar, '][', nIncrOrDecrese, ']', nIncrOrDecPer) "
                        "FROM DBCMADirectExp")
                  .toString(),
              "EXPDIR42.5[][]0");
    // The rows stored before who wrote a figure was kept know nothing of it.
    EXPECT_TRUE(db.scalar("SELECT cOrigin FROM DBCMAProjectionDtl").isNull());
    EXPECT_TRUE(db.scalar("SELECT cOrigin FROM DBCMADirectExp").isNull());
    EXPECT_EQ(db.scalar("SELECT CONCAT(iFirmID, cFirmName, '[', cPanNo, ']') FROM dbcamaster").toString(),
              "1Rao & Co[]");
    EXPECT_EQ(db.scalar("SELECT CONCAT(iSignID, cMemName, cSigning, '[', cMemPAN, ']') FROM dbCAMember").toString(),
              "1K RaoY[]");
    EXPECT_EQ(db.scalar("SELECT CONCAT(cCodeNo, vNote) FROM TblQylPAD").toString(), "C1{\\rtf1 note}");
    // The legacy sanctions moved and the table is gone.
    EXPECT_FALSE(clsDBUtility(*ctx).TableExists("DBCMAMIS"));
    EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(CONCAT(cCodeNo, nProjID, cSancLimit, nOrgRenew) ORDER BY cCodeNo) "
                        "FROM DBCMALoanSenctionDtl")
                  .toString(),
              "C1150 lakhs0,C231");
    // This program's registry rows are written anew; the other program's row stays.
    EXPECT_EQ(registry(db, "QylCMA").size(), 21);
    EXPECT_EQ(registry(db, "QylITR").size(), 1);

    // A second start finds nothing to move or change.
    const StepResult again = CreateSchema(*ctx);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DBCMALoanSenctionDtl").toInt(), 2);
}

TEST_F(OldDatabaseTest, AFailingStatementStopsTheSchemaStep) {
    // A table of this name with an unusable layout: adding the late column fails.
    ctx->db.execText("CREATE VIEW dbCAMember AS SELECT 1 AS iSignID");
    ctx->db.execText(
        "CREATE TABLE dbcamaster (iFirmID int NOT NULL AUTO_INCREMENT PRIMARY KEY, cPanNo varchar(15) NOT NULL)");
    // The failure is reported as fatal with a message, not thrown.
    const StepResult r = CreateSchema(*ctx);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.fatal);
    EXPECT_FALSE(r.message.isEmpty());
    // dbcmaprojectmaster was not created, so the step stops at the failing statement before it
    // reaches the project tables.
    EXPECT_FALSE(ctx->db.tableExists("dbcmaprojectmaster"));
}

}  // namespace
