#include "core/clsDBUtility.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/MissingTables.h"
#include "core/ProjectLock.h"
#include "core/Prompt.h"
#include "core/Tables.h"

namespace {

const QString kYearColumns =
    "nActual1 double NOT NULL, nActual2 double NOT NULL, nEstimated double NOT NULL, "
    "nProjected1 double NOT NULL, nProjected2 double NOT NULL, nProjected3 double NOT NULL, "
    "nProjected4 double NOT NULL, nProjected5 double NOT NULL, nProjected6 double NOT NULL, "
    "nProjected7 double NOT NULL";

const QStringList kYearColumnNames = {"nActual1",    "nActual2",    "nEstimated",  "nProjected1", "nProjected2",
                                      "nProjected3", "nProjected4", "nProjected5", "nProjected6", "nProjected7"};

// Column types are the program's own texts; anything else never reaches a DDL statement.
void checkColumnType(const QString& type) {
    static const QRegularExpression re("^[A-Za-z][A-Za-z0-9(), ]*$");
    if (!re.match(type).hasMatch()) throw DbError(type, "\"" + type + "\" is not a valid column type.");
}

// The column type as the server reports it: lower case, without NOT NULL, display widths filled in.
QString normalisedType(const QString& wanted) {
    QString t = clsDBUtility::CollapseSpaces(wanted).toLower();
    static const QRegularExpression notNull("\\bnot null\\b");
    static const QRegularExpression opening("\\s*\\(\\s*");
    static const QRegularExpression closing("\\s*\\)");
    t.remove(notNull);
    t = clsDBUtility::CollapseSpaces(t).trimmed();
    t.replace(opening, "(");
    t.replace(closing, ")");
    if (t.startsWith("integer")) t = "int" + t.mid(7);
    static const QList<QPair<QString, QString>> widths = {{"tinyint", "tinyint(4)"},
                                                          {"smallint", "smallint(6)"},
                                                          {"mediumint", "mediumint(9)"},
                                                          {"int", "int(11)"},
                                                          {"bigint", "bigint(20)"}};
    for (const auto& w : widths)
        if (t == w.first) return w.second;
    return t;
}

}  // namespace

clsDBUtility::clsDBUtility(AppContext& ctx) : ctx_(ctx) {}

QString clsDBUtility::CollapseSpaces(const QString& text) {
    QString t = text;
    for (;;) {
        QString next = t;
        next.replace("  ", " ");
        if (next == t) return t;
        t = next;
    }
}

QStringList clsDBUtility::projectTables() {
    using namespace Tables;
    return {DBCMAProjectMaster, DBCMAAdditionalInfo, DBCMAProjectCost,    DBCMAProjectExp,     DBCMAMeansFinance,
            DBCMAPartnerDtl,    DBCMAItemGoodsDtl,   DBCMADirectExp,      DBCMAInterestDtl,    DBCMADepChart,
            DBCMADepAddDtl,     DBCMADepDelDtl,      DBCMAProjectionDtl,  DBCMAProjPartnerDtl, DBCMAProductRatio,
            DBCMALimitBank,     DBCMADocAttached,    DBCMALoanSenctionDtl};
}

QStringList clsDBUtility::assetRegisterTables() { return {Tables::DBCMA_DepMain, Tables::DBCMA_DepChild}; }

QList<QPair<QString, bool>> clsDBUtility::registryRows() {
    QList<QPair<QString, bool>> rows;
    for (const QString& t : projectTables()) rows.append({t, false});
    rows.append({Tables::ListEmp, false});
    rows.append({Tables::dbCAMember, true});
    rows.append({Tables::dbcamaster, true});
    return rows;
}

bool clsDBUtility::TableExists(const QString& table) {
    return ctx_.db
               .scalar(
                   "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                   "AND TABLE_NAME LIKE ?",
                   {table})
               .toLongLong() > 0;
}

void clsDBUtility::RegisterTable(const QString& table, bool noCode) {
    ctx_.db.exec(QString("INSERT INTO ") + Tables::Tables_Halvoric + " VALUES(?, ?, ?)",
                 {ctx_.state.ProductTitle, table, noCode ? QString("") : QString("cCodeNo")});
}

bool clsDBUtility::columnStays(const QString& table, const QString& column, const QString& columnType) {
    QSqlQuery q = ctx_.db.query(
        "SELECT COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT IS NULL, IFNULL(CHARACTER_SET_NAME, '') FROM "
        "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?",
        {table, column});
    if (!q.next()) return false;
    // A change that could change a value held is not made: the schema check names the column instead.
    if (!MissingTables::KeepsEveryValue(q.value(0).toString(), q.value(3).toString(), columnType)) return true;
    return q.value(0).toString().toLower() == normalisedType(columnType) && q.value(1).toString() == "NO" &&
           q.value(2).toBool();
}

void clsDBUtility::changeColumn(const QString& table, const QString& column, const QString& columnType) {
    checkColumnType(columnType);
    // Unless it has that definition already, or could lose a value held by taking it.
    if (columnStays(table, column, columnType)) return;
    const QString col = Database::quoteIdentifier(column);
    MissingTables::ChangeStrictly(ctx_.db, table, column,
                                  "ALTER TABLE " + Database::quoteIdentifier(table) + " CHANGE " + col + " " + col +
                                      " " + columnType + " NOT NULL");
}

void clsDBUtility::InsertColoum(const QString& table, const QString& column, const QString& columnType,
                                const QString& defaultValue, const QString& defaultKind) {
    checkColumnType(columnType);
    const QString tbl = Database::quoteIdentifier(table);
    const QString col = Database::quoteIdentifier(column);
    QSqlQuery q = ctx_.db.query(
        "SELECT COLUMN_TYPE, IS_NULLABLE FROM information_schema.COLUMNS "
        "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?",
        {table, column});
    if (!q.next()) {
        MissingTables::ChangeStrictly(ctx_.db, table, column,
                                      "ALTER TABLE " + tbl + " ADD COLUMN " + col + " " + columnType + " NOT NULL");
        if (defaultValue.isEmpty()) return;
        // Kind "N" gives a number, any other kind text; bound either way.
        const QVariant value = defaultKind == "N" ? QVariant(defaultValue.toDouble()) : QVariant(defaultValue);
        ctx_.db.exec("UPDATE " + tbl + " SET " + col + " = ?", {value});
        return;
    }
    const QString reportedType = q.value(0).toString().toUpper();
    const QString nullable = q.value(1).toString();
    const QString wanted = CollapseSpaces(columnType).toUpper();
    bool change = !wanted.contains(reportedType);
    if (!change) change = wanted.contains("NOT NULL") && !nullable.isEmpty();
    if (change) changeColumn(table, column, columnType);
}

void clsDBUtility::moveLegacySanctions() {
    if (!TableExists(Tables::DBCMAMIS)) return;
    const QString cols = "cCodeNo, nProjID, cDateSanc, cSancLimit, nOrgRenew";
    ctx_.db.exec(QString("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                     .arg(Database::quoteIdentifier(Tables::DBCMALoanSenctionDtl), cols,
                          Database::quoteIdentifier(Tables::DBCMAMIS)));
    ctx_.db.execText("DROP TABLE IF EXISTS " + Database::quoteIdentifier(Tables::DBCMAMIS));
}

// A change of any declaration below raises kTableDeclarations (StartupSteps.h).
void clsDBUtility::CreateDBCMA(HeldRows rows) {
    using namespace Tables;
    // Only the tables missing now are created.
    MissingTables tables(ctx_.db);
    const QString key = "cCodeNo varchar(25) NOT NULL, nProjID double NOT NULL, ";
    // Who wrote each year's figure of a row, one letter a year (core/FigureOrigin.h); NULL for a row stored before
    // it was kept, whose figures count as typed when not 0. An older table gets the column, NULL in every row, from
    // the columns completed below.
    const QString kOriginColumn = "cOrigin varchar(10) NULL";

    // 1-2: consultant firms and their members. The firm and member numbers are given by the server;
    // MariaDB takes no DEFAULT on an AUTO_INCREMENT column.
    tables.create(
        dbcamaster,
        "iFirmID int(11) NOT NULL AUTO_INCREMENT, cRegNo varchar(50) NOT NULL, cFirmName varchar(100) NOT NULL, "
        "cHouseNo varchar(50) NOT NULL, cHouseName varchar(100) NOT NULL, cStreet varchar(100) NOT NULL, "
        "cArea varchar(100) NOT NULL, cCity varchar(100) NOT NULL, cState varchar(50) NOT NULL, "
        "cPIN varchar(10) NOT NULL, cSTDCode varchar(50) NOT NULL, cPhNo varchar(20) NOT NULL, "
        "cMobileNo varchar(30) NOT NULL, cFAXNo varchar(50) NOT NULL, cEmail varchar(50) NOT NULL, "
        "cRemarks varchar(100) NOT NULL, iDefault integer NOT NULL, cPanNo varchar(15) NOT NULL, "
        "PRIMARY KEY (iFirmID)");
    tables.create(dbCAMember,
                  "iSignID int(11) NOT NULL AUTO_INCREMENT, iFirmID integer NOT NULL, cMemNo varchar(50) NOT NULL, "
                  "cMemName varchar(100) NOT NULL, cAddress varchar(255) NOT NULL, cMemDesig varchar(100) NOT NULL, "
                  "cSigning char(1) NOT NULL, cMemPAN varchar(15) NOT NULL, PRIMARY KEY (iSignID)");
    InsertColoum(dbCAMember, "cMemPAN", "varchar(15) NOT NULL");
    InsertColoum(dbcamaster, "cPanNo", "varchar(15) NOT NULL");

    // 3-4: projects and their settings.
    tables.create(DBCMAProjectMaster, key +
                                          "cProjName varchar(250) NOT NULL, cBankName varchar(250) NOT NULL, "
                                          "cAddress varchar(250) NOT NULL, cBussNature varchar(250) NOT NULL");
    tables.create(DBCMAAdditionalInfo,
                  key +
                      "nUnitType tinyint NOT NULL, cBaseYear varchar(15) NOT NULL, nDataMonths double NOT NULL, "
                      "nProjectionYr double NOT NULL, nQtyReq tinyint NOT NULL, nInputFig tinyint NOT NULL, "
                      "nMPBFCal tinyint NOT NULL, nDEPCal tinyint NOT NULL, nQDTLCal tinyint NOT NULL, "
                      "nClsStkR tinyint NOT NULL, nClsStkW tinyint NOT NULL, nClsStkF tinyint NOT NULL, "
                      "nSunCr tinyint(2) NOT NULL, nSunDr tinyint(2) NOT NULL, nLoanDir tinyint(2) NOT NULL, "
                      "iFirmID int(11) NOT NULL, cMemNo int(11) NOT NULL, cNetPftPost varchar(25) NOT NULL, "
                      // The amount format the project's derived rows were last computed in; NULL when not known.
                      "cDerivedFmt varchar(15) NULL");
    InsertColoum(DBCMAAdditionalInfo, "nSunCr", "Tinyint(2)");
    InsertColoum(DBCMAAdditionalInfo, "nSunDr", "Tinyint(2)");
    InsertColoum(DBCMAAdditionalInfo, "nLoanDir", "Tinyint(2)");
    InsertColoum(DBCMAAdditionalInfo, "iFirmID", "INT");
    InsertColoum(DBCMAAdditionalInfo, "cMemNo", "INT");
    changeColumn(DBCMAAdditionalInfo, "iFirmID", "INT(11)");
    changeColumn(DBCMAAdditionalInfo, "cMemNo", "INT(11)");
    // The schedule the engine last posted the net profit into, so that a change of client status
    // clears only the engine's own posting.
    InsertColoum(DBCMAAdditionalInfo, "cNetPftPost", "varchar(25)");

    // 5: cost of project, means of finance, partners, items, item-wise figures.
    tables.create(DBCMAProjectCost,
                  key +
                      "nPCID double NOT NULL, cType varchar(25) NOT NULL, cDescription varchar(250) NOT NULL, "
                      "cSupNameAdd varchar(250) NOT NULL, cUnit varchar(250) NOT NULL, nNumber double NOT NULL, "
                      "nArea double NOT NULL, nRate double NOT NULL, nValue double NOT NULL");
    tables.create(DBCMAProjectExp, key +
                                       "nPCID double NOT NULL, RecID double NOT NULL, cType varchar(25) NOT NULL, "
                                       "cParticular varchar(250) NOT NULL, nValue double NOT NULL");
    tables.create(DBCMAMeansFinance,
                  key +
                      "RecID double NOT NULL, cType varchar(25) NOT NULL, cParticular varchar(250) NOT NULL, "
                      "nValue double NOT NULL");
    tables.create(
        DBCMAPartnerDtl,
        key + "nPID double NOT NULL, cName varchar(250) NOT NULL, nShareProfit double NOT NULL, " + kYearColumns);
    tables.create(DBCMAItemGoodsDtl,
                  key +
                      "nIGDID double NOT NULL, cType varchar(25) NOT NULL, cParticular varchar(250) NOT NULL, "
                      "nUnit varchar(250) NOT NULL");
    tables.create(
        DBCMADirectExp,
        key +
            "nIGDID double NOT NULL, RecID double NOT NULL, cType varchar(25) NOT NULL, nOptAuto tinyint NOT NULL, "
            "cParticular varchar(250) NOT NULL, nActual1 double NOT NULL, nActual2Per double NOT NULL, "
            "nActual2 double NOT NULL, nEstimatedPer double NOT NULL, nEstimated double NOT NULL, "
            "nProjected1Per double NOT NULL, nProjected1 double NOT NULL, nProjected2Per double NOT NULL, "
            "nProjected2 double NOT NULL, nProjected3Per double NOT NULL, nProjected3 double NOT NULL, "
            "nProjected4Per double NOT NULL, nProjected4 double NOT NULL, nProjected5Per double NOT NULL, "
            "nProjected5 double NOT NULL, nProjected6Per double NOT NULL, nProjected6 double NOT NULL, "
            "nProjected7Per double NOT NULL, nProjected7 double NOT NULL, nFixOrVar Varchar(10) NOT NULL, "
            "nIncrOrDecrese varchar(25) NOT NULL, nIncrOrDecPer double NOT NULL, " +
            kOriginColumn);
    InsertColoum(DBCMADirectExp, "nFixOrVar", "Varchar(10)");

    // 6: loans; loans that existed before the payment mode came pay monthly.
    tables.create(DBCMAInterestDtl,
                  key +
                      "nIntID double NOT NULL, cType varchar(25) NOT NULL, nAmount double NOT NULL, "
                      "cDateDis varchar(15) NOT NULL, cDateRePay varchar(15) NOT NULL, nIntRate double NOT NULL, "
                      "nRePayPrd double NOT NULL, nOptMethod tinyint NOT NULL, cParticular varchar(250) NOT NULL, " +
                      kYearColumns +
                      ", cMOPay varchar(12) NOT NULL, nLinkPnl tinyint NOT NULL, "
                      "cOrigin varchar(10) NULL DEFAULT NULL");
    InsertColoum(DBCMAInterestDtl, "cMOPay", "varchar(12) not null", "Monthly", "");
    // The loan's "LINK WITH PROFIT AND LOSS ACCOUNT" tick; loans stored before it are unlinked.
    InsertColoum(DBCMAInterestDtl, "nLinkPnl", "tinyint not null", "", "");
    // Who wrote each year's interest (FigureOrigin, one letter a year). An older database takes it as the CREATE
    // gives it, NULL in every stored loan (its years of unknown origin), when the columns are completed below.

    // 7: depreciation, yearly figures, partners' capital rows, ratios, bank limits, documents, registry.
    tables.create(DBCMADepChart,
                  key +
                      "nDepID double NOT NULL, cType varchar(25) NOT NULL, cParticular varchar(250) NOT NULL, "
                      "nDepRate double NOT NULL, nOpenWDVCost double NOT NULL, nOpenWDVAccDep double NOT NULL, "
                      "nTotal double NOT NULL, nDepreciation double NOT NULL, nAddDep double NOT NULL, "
                      "nCloseWDVCost double NOT NULL, nCloseWDVAccDep double NOT NULL, nDepAdjust double NOT NULL");
    tables.create(DBCMADepAddDtl, key +
                                      "nDepID double NOT NULL, RecID double NOT NULL, cAddName VarChar(255) NOT NULL, "
                                      "cAddDate varchar(255) NOT NULL, nAddAmount double NOT NULL");
    tables.create(DBCMADepDelDtl,
                  key +
                      "nDepID double NOT NULL, RecID double NOT NULL, cDelName VarChar(255) NOT NULL, "
                      "cDelDate VarChar(15) NOT NULL, nDelAmount double NOT NULL, nAccDep double NOT NULL, "
                      "nDelOptDed tinyint NOT NULL, cDelSrcDate VarChar(10) NOT NULL");
    tables.create(DBCMAProjectionDtl, key +
                                          "nIGDID double NOT NULL, RecID double NOT NULL, cType varchar(25) NOT NULL, "
                                          "cParticular varchar(250) NOT NULL, " +
                                          kYearColumns +
                                          ", nIncrOrDecrese varchar(25) NOT NULL, nIncrOrDecPer double NOT NULL, " +
                                          kOriginColumn);
    tables.create(DBCMAProjPartnerDtl, key +
                                           "nIGDID double NOT NULL, nPID double NOT NULL, RecID double NOT NULL, "
                                           "cType varchar(25) NOT NULL, cParticular varchar(250) NOT NULL, " +
                                           kYearColumns);
    tables.create(DBCMAProductRatio, key +
                                         "nIGDIDr double NOT NULL, nIGDIDc double NOT NULL, RecID double NOT NULL, "
                                         "cType varchar(25) NOT NULL, nValue double NOT NULL");
    tables.create(DBCMALimitBank,
                  key +
                      "RecID double NOT NULL, cBalDate varchar(15) NOT NULL, cBankName varchar(250) NOT NULL, "
                      "cNature varchar(250) NOT NULL, nExistLimit double NOT NULL, nBalMin double NOT NULL, "
                      "nBalMax double NOT NULL, nBalanceOS double NOT NULL, nLimitRequest double NOT NULL");
    tables.create(DBCMADocAttached, key + "RecID double NOT NULL, cParticular varchar(250) NOT NULL");
    tables.create(Tables_Halvoric,
                  "Prj_Name varchar(50) NOT NULL, TblName varchar(50) NOT NULL, CodeRef varchar(50) NOT NULL");

    // 9: loan sanction.
    tables.create(DBCMALoanSenctionDtl, key +
                                            "cDateSanc varchar(15) NOT NULL, cSancLimit varchar(254) NOT NULL, "
                                            "nOrgRenew smallint NOT NULL");

    // 10-11: late columns of the partners and the sensitivity columns.
    for (const QString& c : kYearColumnNames) InsertColoum(DBCMAPartnerDtl, c, "double");
    InsertColoum(DBCMAProjectionDtl, "nIncrOrDecrese", "varchar(25)");
    InsertColoum(DBCMAProjectionDtl, "nIncrOrDecPer", "double");
    InsertColoum(DBCMADirectExp, "nIncrOrDecrese", "varchar(25)");
    InsertColoum(DBCMADirectExp, "nIncrOrDecPer", "double");

    // 12: asset-wise depreciation register and reminder notes.
    tables.create(
        DBCMA_DepMain,
        "nDepID double NOT NULL, cCodeNo varchar(25) NOT NULL, nProjID double NOT NULL, cType varchar(25) NOT NULL, "
        "Dep_Flag varchar(15) NOT NULL, Dep_AsstType varchar(255) NOT NULL, Dep_AsstCategory varchar(255) NOT NULL, "
        "Dep_OrgCost double NOT NULL, Dep_AccumDep double NOT NULL, Dep_NetBlockOpening double NOT NULL, "
        "Dep_AddCost double NOT NULL, Dep_DedCost double NOT NULL, Dep_DepforYear double NOT NULL, "
        "Dep_OnAjustment double NOT NULL, Dep_EffctOnDepasperAct double NOT NULL, Dep_TotAccumDep double NOT NULL, "
        "Dep_GrossBlockClosing double NOT NULL, Dep_NetBlockClosing double NOT NULL, "
        "Dep_PLSaleofAsst double NOT NULL");
    tables.create(
        DBCMA_DepChild,
        "RecID double NOT NULL, nDepID double DEFAULT 0, cCodeNo varchar(25) NOT NULL, nProjID double NOT NULL, "
        "cType varchar(25) NOT NULL, DC_Flag varchar(30) NOT NULL, DC_AsstDesc varchar(255) NOT NULL, "
        "DC_PurchDate varchar(15) NOT NULL, DC_PurchCost double NOT NULL, DC_OrgCostofAsst double NOT NULL, "
        "DC_AccumDep double NOT NULL, DC_OpeningWDV double NOT NULL, DC_Shift varchar(255) NOT NULL, "
        "DC_UsefullLife double NOT NULL, DC_ResidualValue double NOT NULL, DC_SaleDate varchar(15) NOT NULL, "
        "DC_SaleConside double NOT NULL, DC_NODUsefulLife double NOT NULL, DC_NODRemaining double NOT NULL, "
        "DC_UnexpiredLife double NOT NULL, DC_NODDepCharge double NOT NULL, DC_AmtforDepCharge double NOT NULL, "
        "DC_DepforYear double NOT NULL, DC_EffectOnDepAsPerAct double NOT NULL, DC_PLonSaleAsst double NOT NULL, "
        "DC_ClosingGrossBlock double NOT NULL, DC_ClosingAccumDep double NOT NULL, "
        "DC_ClosingNetBlock double NOT NULL, DC_OptAutoManual double NOT NULL, DC_RateofDep double NOT NULL, "
        "DC_FYOpeningDate varchar(15) NOT NULL, DC_FYEndDate varchar(15) NOT NULL");
    // Client codes are 25 characters; older databases had a narrower column here.
    tables.create(TblQylPAD, "cCodeNo varchar(25) NOT NULL, vNote longtext NOT NULL, cPrjName varchar(50) NOT NULL");
    InsertColoum(TblQylPAD, "cCodeNo", "varchar(25)");

    // Every other column the tables lack (a database restored from an archive made by hand, or one a tool
    // changed) is added in its place; a column the program cannot use stops the start here, by name.
    tables.completeColumns(rows);

    // 13: the legacy sanction table.
    moveLegacySanctions();

    // Keys on the project rows: a project's rows are found (and locked) without touching the other
    // projects', so workstations computing different projects do not wait for one another.
    QStringList keyed;
    {
        QSqlQuery q = ctx_.db.query(
            "SELECT DISTINCT LOWER(TABLE_NAME) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
            "AND INDEX_NAME = 'ixProjectKey'");
        while (q.next()) keyed << q.value(0).toString();
    }
    for (const auto& [table, columns] : {std::pair<const char*, const char*>{DBCMAProjectMaster, "cCodeNo, nProjID"},
                                         {DBCMAProjectionDtl, "cCodeNo, nProjID, cType, nIGDID"},
                                         {DBCMAProjPartnerDtl, "cCodeNo, nProjID, cType, nIGDID"}})
        if (!keyed.contains(QString(table).toLower())) try {
                ctx_.db.execText(QString("CREATE INDEX ixProjectKey ON ") + Database::quoteIdentifier(table) + " (" +
                                 columns + ")");
            } catch (const NoAnswerError&) {
                throw;
            } catch (const DbError& e) {
                // A key column kept wider than the program's (a long text) that the server cannot key.
                if (!ctx_.db.isOpen()) throw;
                throw SchemaMismatch(QString("Table ") + table + ": its rows cannot be keyed by the columns " +
                                     columns + ", as the program's table is: " + e.description());
            }

    // 8 and 14: this program's registry rows, rewritten together so that a reader never finds
    // them half written.
    Transaction tx(ctx_.db);
    ctx_.db.exec(QString("DELETE FROM ") + Tables::Tables_Halvoric + " WHERE Prj_Name = ?", {ctx_.state.ProductTitle});
    for (const auto& row : registryRows()) RegisterTable(row.first, row.second);
    tx.commit();
}

void clsDBUtility::funcDelProject(int projectId) {
    if (projectId == 0) return;
    if (projectId == ctx_.state.CurrentProjectId) {
        ctx_.prompt->message("Selected Project not remove.", Prompt::Icon::Information);
        return;
    }
    if (ctx_.prompt->question("Are you sure to remove this project. ", Prompt::Buttons::YesNo,
                              Prompt::Icon::Question) != Prompt::Answer::Yes)
        return;

    // Only the per-project tables this program defines are reached; a registry row naming any other
    // table (the registry is shared with the family's other programs) is passed over.
    QStringList own;
    for (const QString& t : projectTables()) own << t.toLower();
    QStringList targets;
    {
        QSqlQuery q = ctx_.db.query(QString("SELECT TblName FROM ") + Tables::Tables_Halvoric + " WHERE Prj_Name = ?",
                                    {ctx_.state.ProductTitle});
        while (q.next()) {
            const int i = own.indexOf(q.value(0).toString().trimmed().toLower());
            if (i >= 0 && !targets.contains(projectTables().at(i))) targets << projectTables().at(i);
        }
    }
    // The asset-wise register is not registered but belongs to the project too.
    targets << assetRegisterTables();

    Transaction tx(ctx_.db);
    // A computation of this project on another workstation ends before the rows go (and then finds
    // the project gone).
    LockProjectRow(ctx_.db, ctx_.state.CurrentClientCode, projectId);
    for (const QString& t : targets)
        ctx_.db.exec("DELETE FROM " + Database::quoteIdentifier(t) + " WHERE cCodeNo = ? AND nProjID = ?",
                     {ctx_.state.CurrentClientCode, projectId});
    tx.commit();
    if (reloadSelection) reloadSelection();
}
