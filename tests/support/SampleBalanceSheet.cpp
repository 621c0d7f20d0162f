/*
 * Writes a small project straight into the program's tables so that tests can build statements
 * from known inputs and read back what the program stored. MakeCurrent must come first: it sets
 * the current client and project in the program state, and every Put helper keys its row by that
 * client code and project id, as do RowValues, RowCount and Snapshot. Each helper that writes
 * amounts lists the ten year columns in YearColumns order. SeedManufacturer lays out one whole
 * sample of a manufacturer with these helpers.
 */
#include "support/SampleBalanceSheet.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "core/Database.h"
#include "core/Tables.h"

namespace SampleBalanceSheet {

namespace {

// The year columns in YearColumns order, joined by commas. Both inserts and selects use this list,
// so each amount lines up with its YearValues index.
QString Cols() {
    QStringList c;
    for (const char* n : YearColumns) c << n;
    return c.join(',');
}

// The two leading parameters of every insert and WHERE clause here: the current client code, then
// the current project id.
QVariantList Key(const AppContext& ctx) { return {ctx.state.CurrentClientCode, ctx.state.CurrentProjectId}; }

void Append(QVariantList& p, const YearValues& v) {
    for (int i = 0; i < YearValues::Count; ++i) p << v[i];
}

}  // namespace

// Fills from the first year on, and years not given keep YearValues' default, so Years({50, 999,
// 20}) sets only the first three. It expects at most YearValues::Count values.
YearValues Years(std::initializer_list<double> values) {
    YearValues v;
    int i = 0;
    for (double x : values) v[i++] = x;
    return v;
}

YearValues Flat(double amount) {
    YearValues v;
    for (int i = 0; i < YearValues::Count; ++i) v[i] = amount;
    return v;
}

// Places the four figures at indices 0, 2, 3 and 4 and leaves index 1 at zero, so A1EP(20000, 0,
// 0, 0) gives 20000 in the first year only.
YearValues A1EP(double a1, double est, double p1, double p2) { return Years({a1, 0, est, p1, p2}); }

// Points the program state at the project, then inserts its master row. The settings row is
// written only when p.settingsRow is set; its base year and twelve data months are fixed here, and
// the unit type, projection years, quantity flag and sundry flags come from the project. Without
// that row, MarkNetProfitPostedInto has nothing to update.
void MakeCurrent(AppContext& ctx, const Project& p) {
    ProgramState& st = ctx.state;
    st.CurrentClientCode = p.code;
    st.CurrentProjectId = p.id;
    st.CurrentClientStatus = p.status;
    st.BusinessNature = p.nature;
    st.UnitType = p.unitType;
    st.ProjectionYears = p.projectionYears;
    ctx.db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,cProjName,cBankName,cAddress,cBussNature) VALUES(?,?,?,?,?,?)")
                    .arg(Tables::DBCMAProjectMaster),
                {p.code, p.id, "SAMPLE PROJECT", "STATE BANK", "MAIN ROAD", p.nature});
    if (p.settingsRow)
        ctx.db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nUnitType,cBaseYear,nDataMonths,nProjectionYr,nQDTLCal,"
                            "nSunCr,nSunDr) VALUES(?,?,?,?,?,?,?,?,?)")
                        .arg(Tables::DBCMAAdditionalInfo),
                    {p.code, p.id, p.unitType, "2024", 12, p.projectionYears, p.quantityAuto, p.sundryCr, p.sundryDr});
}

// Updates the settings row written by MakeCurrent. For a project made without one, the UPDATE
// matches no row and nothing changes.
void MarkNetProfitPostedInto(AppContext& ctx, const QString& cType) {
    ctx.db.exec(QString("UPDATE %1 SET cNetPftPost=? WHERE cCodeNo=? AND nProjID=?").arg(Tables::DBCMAAdditionalInfo),
                QVariantList{cType} + Key(ctx));
}

// Sixteen placeholders: the project key, nIGDID, RecID, cType, caption and the ten amounts. The
// two columns after the amounts get fixed values, an empty text and zero.
void PutRow(AppContext& ctx, const QString& cType, double nIGDID, double recId, const QString& caption,
            const YearValues& v) {
    QVariantList p = Key(ctx);
    p << nIGDID << recId << cType << caption;
    Append(p, v);
    ctx.db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nIGDID,RecID,cType,cParticular,%2,nIncrOrDecrese,"
                        "nIncrOrDecPer) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'',0)")
                    .arg(Tables::DBCMAProjectionDtl, Cols()),
                p);
}

// Same layout as PutRow but on the direct-expense table, without PutRow's two trailing columns.
void PutDirectExp(AppContext& ctx, const QString& cType, double nIGDID, double recId, const QString& caption,
                  const YearValues& v) {
    QVariantList p = Key(ctx);
    p << nIGDID << recId << cType << caption;
    Append(p, v);
    ctx.db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nIGDID,RecID,cType,cParticular,%2) "
                        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                    .arg(Tables::DBCMADirectExp, Cols()),
                p);
}

// Parameters follow the column list, so nIGDID goes in before nPID although the function takes
// nPID first. cType is always SHRCAP.
void PutPartnerRow(AppContext& ctx, double nPID, double nIGDID, double recId, const QString& caption,
                   const YearValues& v) {
    QVariantList p = Key(ctx);
    p << nIGDID << nPID << recId << caption;
    Append(p, v);
    ctx.db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nIGDID,nPID,RecID,cType,cParticular,%2) "
                        "VALUES(?,?,?,?,?,'SHRCAP',?,?,?,?,?,?,?,?,?,?,?)")
                    .arg(Tables::DBCMAProjPartnerDtl, Cols()),
                p);
}

// Item rows carry no amounts, and the unit is always NOS.
void PutItem(AppContext& ctx, double nIGDID, const QString& cType, const QString& name) {
    ctx.db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nIGDID,cType,cParticular,nUnit) VALUES(?,?,?,?,?,'NOS')")
                    .arg(Tables::DBCMAItemGoodsDtl),
                Key(ctx) << nIGDID << cType << name);
}

// Each ratio row has RecID 1; input goes to nIGDIDr and output to nIGDIDc.
void PutRatio(AppContext& ctx, const QString& cType, double input, double output, double value) {
    ctx.db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nIGDIDr,nIGDIDc,RecID,cType,nValue) VALUES(?,?,?,?,1,?,?)")
                    .arg(Tables::DBCMAProductRatio),
                Key(ctx) << input << output << cType << value);
}

// The year code goes into the cType column and each row's caption is BLOCK; only the closing cost
// and accumulated depreciation are set.
void PutDepChart(AppContext& ctx, double nDepID, const QString& yearCode, double closeCost, double closeAccDep) {
    ctx.db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nDepID,cType,cParticular,nCloseWDVCost,nCloseWDVAccDep) "
                        "VALUES(?,?,?,?,'BLOCK',?,?)")
                    .arg(Tables::DBCMADepChart),
                Key(ctx) << nDepID << yearCode << closeCost << closeAccDep);
}

YearValues RowValues(AppContext& ctx, const QString& cType, double nIGDID) {
    QStringList sums;
    // IFNULL(SUM(...)) adds up every row of the type and nIGDID. An aggregate without GROUP BY
    // returns one row even when nothing matches, so a missing row reads as zeros.
    for (const char* n : YearColumns) sums << QString("IFNULL(SUM(%1),0)").arg(n);
    QSqlQuery q = ctx.db.query(QString("SELECT %1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=?")
                                   .arg(sums.join(','), Tables::DBCMAProjectionDtl),
                               Key(ctx) << cType << nIGDID);
    YearValues v;
    if (q.next())
        for (int i = 0; i < YearValues::Count; ++i) v[i] = q.value(i).toDouble();
    return v;
}

// Counts matching rows, so duplicates that RowValues would add together show up here as a count
// above one.
int RowCount(AppContext& ctx, const QString& cType, double nIGDID) {
    return ctx.db
        .scalar(QString("SELECT COUNT(*) FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=?")
                    .arg(Tables::DBCMAProjectionDtl),
                Key(ctx) << cType << nIGDID)
        .toInt();
}

// Every projection and partner row of the current project, each as one '|'-joined text. The rows
// are ordered by type, partner, nIGDID and RecID, so two snapshots compare line for line whatever
// order the rows were inserted in.
QStringList Snapshot(AppContext& ctx) {
    QStringList rows;
    for (const char* table : {Tables::DBCMAProjectionDtl, Tables::DBCMAProjPartnerDtl}) {
        // Only the partner table has nPID, which goes after cType in both the column list and the
        // ORDER BY.
        const bool partners = QString(table) == Tables::DBCMAProjPartnerDtl;
        QSqlQuery q = ctx.db.query(QString("SELECT cType,%1nIGDID,RecID,cParticular,%2 FROM %3 WHERE cCodeNo=? AND "
                                           "nProjID=? ORDER BY cType,%1nIGDID,RecID")
                                       .arg(partners ? "nPID," : "", Cols(), table),
                                   Key(ctx));
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i) fields << q.value(i).toString();
            rows << fields.join('|');
        }
    }
    return rows;
}

// Selects by RecID alone from the named statement table, with no project key, and quotes the table
// name. When there is no such row, the amounts keep YearValues' default and the caption, if asked
// for, reads <missing>.
YearValues ReadStatementRow(AppContext& ctx, const QString& table, int recId, QString* caption) {
    QSqlQuery q = ctx.db.query(
        QString("SELECT cParticular,%1 FROM %2 WHERE RecID=?").arg(Cols(), Database::quoteIdentifier(table)), {recId});
    YearValues v;
    if (q.next()) {
        if (caption) *caption = q.value(0).toString();
        for (int i = 0; i < YearValues::Count; ++i) v[i] = q.value(1 + i).toDouble();
    } else if (caption) {
        *caption = "<missing>";
    }
    return v;
}

// Only the two sundry flags differ from Project's defaults.
void SeedManufacturer(AppContext& ctx) {
    Project p;
    p.sundryCr = 1;
    p.sundryDr = 1;
    MakeCurrent(ctx, p);

    // Capital of the proprietor: the opening of the first year, additions, the posted net profit and deletions.
    PutRow(ctx, "SHRCAP", 1001, 1, "OPENING BALANCE", A1EP(20000, 0, 0, 0));
    PutRow(ctx, "SHRCAP", 1002, 2, "ADDITION", Years({50, 999, 20, 0, 10}));  // nActual2 is not in use
    PutRow(ctx, "SHRCAP", 1003, 3, "ADD: NET PROFIT", A1EP(100, 120, 150, -30));
    PutRow(ctx, "SHRCAP", 1005, 5, "DELETION", A1EP(30, 40, 25, 0));
    // Reserves: a general reserve with a third decimal, and a profit-and-loss reserve holding the
    // posting of an earlier company status.
    PutRow(ctx, "RAS-GEN", 1006, 6, "CLOSING BALANCE", A1EP(200.004, 210, 220, 230));
    PutRow(ctx, "RAS-PNL", 1001, 1, "OPENING BALANCE", A1EP(50, 0, 0, 0));
    PutRow(ctx, "RAS-PNL", 1003, 3, "ADD: NET PROFIT", A1EP(999, 999, 999, 999));
    MarkNetProfitPostedInto(ctx, "RAS-PNL");

    // Term liabilities: a user row, a stale term-loan row with an unexpected RecID, two term loans
    // whose total is negative in the first projected year.
    PutRow(ctx, "TRMLIA", 0, 1, "UNSECURED LOAN", Flat(100));
    PutRow(ctx, "TRMLIA", 1003, 7, "TERM LOAN", Flat(12345));
    PutRow(ctx, "TL-INTBAL", 0, 1, "SBI TERM LOAN", A1EP(1000, 800, 600, 400));
    // The two loans add up to 1000, 1300, -100 and 700 across the four years in use.
    PutRow(ctx, "TL-INTBAL", 0, 2, "CANARA TERM LOAN", A1EP(0, 500, -700, 300));
    PutRow(ctx, "INST-INTBAL", 0, 1, "SBI TERM LOAN", A1EP(200, 200, 200, 200));
    // Bank borrowings: the cash credit (negative in the last year), another bank and its memo row.
    PutRow(ctx, "CC-INTBAL", 0, 3, "SBI CASH CREDIT", A1EP(400, 450, 500, -50));
    PutRow(ctx, "STB-OTRBNK", 0, 2, "OTHER BANK", A1EP(75.5, 75.5, 75.5, 75.5));
    PutRow(ctx, "STB-OTRBNK", 1001, 1, "(OF WHICH BP AND BD)", Flat(999));
    // Creditors from holding periods of two raw materials; an entered actual figure, a user row,
    // a row of an item no longer computed and the overseas creditors' row.
    PutItem(ctx, 1, "IGDFIN", "WIDGET");
    PutItem(ctx, 3, "IGDXRW", "STEEL");
    PutItem(ctx, 4, "IGDXRW", "COPPER");
    PutDirectExp(ctx, "PURAMT", 3, 1, "STEEL", A1EP(36000, 43200, 50400, 57600));
    PutDirectExp(ctx, "PURAMT", 4, 2, "COPPER", Flat(7200));
    PutRow(ctx, "HSNDCR", 3, 10, "STEEL", Flat(30));
    PutRow(ctx, "HSNDCR", 4, 11, "COPPER", Flat(45));
    PutRow(ctx, "SNDCRD", 3, 1, "STEEL", A1EP(2500, 1, 1, 1));
    PutRow(ctx, "SNDCRD", 9, 2, "OLD ITEM", Flat(777));
    PutRow(ctx, "SNDCRD", 0, 3, "OTHERS", Flat(100));
    PutRow(ctx, "SNDCRD", 1003, 5, "OVERSEAS CREDITORS", Flat(55));
    PutRow(ctx, "OCULIA", 0, 1, "EXPENSES PAYABLE", Flat(60));
    // Tax at 20 % of a profit before tax of 125, 150, 187.5 and -37.5: the account (sales 72000 .. 126000 less
    // the cost of sales 40900 .. 61900, below) less these non-operating expenses, which leaves the net
    // profit of 100, 120, 150 and -30 posted into the capital above. The provision typed here is replaced.
    PutRow(ctx, "NOPEXP", 0, 1, "INTEREST AND CHARGES", A1EP(30975, 41950, 52912.5, 64137.5));
    // At this rate the tax on a profit before tax of 125, 150, 187.5 and -37.5 is 25, 30, 37.5 and
    // -7.5. The provision typed on the next row is 30, 36, 45 and -9.
    PutRow(ctx, "PRVTAX", 1002, 2, "% OF PROVISION FOR TAX", A1EP(20, 20, 20, 20));
    PutRow(ctx, "PRVTAX", 1003, 3, "PROVISION FOR TAX", A1EP(30, 36, 45, -9));
    PutRow(ctx, "ADDINF", 0, 1, "CONTINGENT LIABILITIES", Flat(12));

    // Fixed assets: two blocks and a row of an unknown year code.
    PutDepChart(ctx, 1, "Act1", 5000, 1000);
    PutDepChart(ctx, 1, "Estd", 5000, 1500);
    PutDepChart(ctx, 1, "Pro1", 5000, 1950);
    // Block 1's cost rises from 5000 to 6000 only in this year, while block 2's stays at 1000.
    // Cost less depreciation runs 4000, 3500, 3050 and 3600 for block 1, and 900, 810, 729 and 656
    // for block 2.
    PutDepChart(ctx, 1, "Pro2", 6000, 2400);
    PutDepChart(ctx, 2, "Act1", 1000, 100);
    PutDepChart(ctx, 2, "Estd", 1000, 190);
    PutDepChart(ctx, 2, "Pro1", 1000, 271);
    PutDepChart(ctx, 2, "Pro2", 1000, 344);
    PutDepChart(ctx, 2, "XYZ", 99999, 0);
    PutRow(ctx, "NCUAST", 0, 1, "DEPOSITS", Flat(150));
    PutRow(ctx, "ITGAST", 0, 1, "GOODWILL", Flat(40));
    PutRow(ctx, "INVDTL", 0, 1, "SHARES", Flat(250));
    // Stocks: two raw materials, work in process, finished goods, both kinds of stores, 12.5 %
    // of the raw material imported in the actual year.
    PutRow(ctx, "RM-CLSSTK", 3, 20, "STEEL", A1EP(1000, 1100, 1200, 1300));
    PutRow(ctx, "RM-CLSSTK", 4, 21, "COPPER", Flat(200));
    PutRow(ctx, "WIP-CLSSTK", 0, 22, "WIP", Flat(300));
    PutRow(ctx, "FG-CLSSTK", 1, 23, "WIDGET", A1EP(800, 900, 1000, 1100));
    PutRow(ctx, "STRSPR", 1003, 3, "CLOSING STOCK (MFC.)", A1EP(100, 100, 100, 100));
    PutRow(ctx, "STRSPR", 1011, 11, "CLOSING STOCK (OTHERS)", A1EP(0, 50, 50, 50));
    PutRow(ctx, "STRSPR", 1001, 1, "CONSUMPTION", Flat(999));
    PutRow(ctx, "STKHND", 1005, 2, "% OF RAW MATERIAL (IMPORTED)", A1EP(12.5, 0, 0, 0));
    // Debtors from the holding period of the finished good.
    PutDirectExp(ctx, "SLSAMT", 1, 1, "WIDGET", A1EP(72000, 90000, 108000, 126000));
    // The total row equals the widget's row year by year, since the widget is the only item sold.
    PutDirectExp(ctx, "SLSAMT", 1001, 2, "TOTAL SALES", A1EP(72000, 90000, 108000, 126000));
    PutRow(ctx, "HSNDDR", 1, 12, "WIDGET", Flat(60));
    PutRow(ctx, "OCUAST", 0, 1, "ADVANCES", Flat(500.25));
    PutRow(ctx, "CSHBNK", 0, 1, "BANK BALANCE", Flat(80));
}

}  // namespace SampleBalanceSheet
