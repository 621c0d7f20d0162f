/*
 * Writes complete sample projects straight into the database tables for tests. An anonymous Writer
 * is bound to one client code and project id and inserts rows into the master, item,
 * direct-expense, projection, interest and depreciation tables. Each SampleProject writer runs its
 * inserts inside a Transaction and commits at the end. writeBalanceSheetRows reads the
 * depreciation chart that writeManufacturing or writeTrading leaves behind, so it has to run after
 * one of them. writeEveryPart chains these steps, adds the partners and a project cost row, and
 * makes the project current.
 */
#include "support/SampleProject.h"

#include <QSqlQuery>
#include <map>

#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProgramState.h"
#include "core/Tables.h"

namespace {

// Writes the rows of one project.
class Writer {
public:
    // db_ is a reference, so the Database has to outlive the Writer.
    Writer(Database& db, const QString& code, int project) : db_(db), code_(code), project_(project) {}

    // Writes two rows. The project master gets a fixed bank and address. The additional-info row
    // gets unit type 2, base year '2022', 12 data months, 5 projection years and input figure 2,
    // the same values that makeCurrent puts into ProgramState.
    void master(const QString& name, const QString& nature) {
        db_.exec(QString("INSERT INTO %1(cCodeNo,nProjID,cProjName,cBankName,cAddress,cBussNature) "
                         "VALUES(?,?,?,?,?,?)")
                     .arg(Tables::DBCMAProjectMaster),
                 {code_, project_, name, "STATE BANK OF INDIA", "MAIN BRANCH, PUNE", nature});
        // nSunCr and nSunDr start at 0; writeBalanceSheetRows sets both to 1, but only for a
        // manufacturer.
        db_.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nUnitType,cBaseYear,nDataMonths,nProjectionYr,nQtyReq,"
                         "nInputFig,nMPBFCal,nDEPCal,nQDTLCal,nClsStkR,nClsStkW,nClsStkF,nSunCr,nSunDr,nLoanDir,"
                         "iFirmID,cMemNo) VALUES(?,?,2,'2022',12,5,0,2,0,0,0,0,0,0,0,0,0,0,0)")
                     .arg(Tables::DBCMAAdditionalInfo),
                 {code_, project_});
    }

    // The unit text (e.g. "MT") goes into nUnit; nIGDID is the item id that the stock, quantity
    // and sales rows refer to.
    void item(int id, const QString& type, const QString& name, const QString& unit) {
        db_.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nIGDID,cType,cParticular,nUnit) VALUES(?,?,?,?,?,?)")
                     .arg(Tables::DBCMAItemGoodsDtl),
                 {code_, project_, id, type, name, unit});
    }

    // One row of DBCMADirectExp; growth percentages are left at 0.
    void direct(const QString& type, int nIGDID, const QString& name, const YearValues& v, const QString& mark = {},
                double percent = 0) {
        // RecID here is always the next number within the same table and cType, even for heading
        // rows. So in writeManufacturing, TOTAL SALES (nIGDID 1001) becomes SLSAMT row 3, not 1.
        QVariantList p{code_, project_, nIGDID, nextRecId(Tables::DBCMADirectExp, type), type, name};
        // The statement binds ten year amounts, nActual1 through nProjected7, so the Count values
        // fill them in that order. Every per-year percentage column is written as the literal 0.
        for (int i = 0; i < YearValues::Count; ++i) p << v[i];
        // A null mark is bound as "" so the column gets empty text, not NULL; percent goes into
        // nIncrOrDecPer.
        p << (mark.isNull() ? QString("") : mark) << percent;
        db_.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nIGDID,RecID,cType,nOptAuto,cParticular,nActual1,"
                         "nActual2Per,nActual2,nEstimatedPer,nEstimated,nProjected1Per,nProjected1,nProjected2Per,"
                         "nProjected2,nProjected3Per,nProjected3,nProjected4Per,nProjected4,nProjected5Per,"
                         "nProjected5,nProjected6Per,nProjected6,nProjected7Per,nProjected7,nFixOrVar,"
                         "nIncrOrDecrese,nIncrOrDecPer) VALUES(?,?,?,?,?,1,?,?,0,?,0,?,0,?,0,?,0,?,0,?,0,?,0,?,0,?,"
                         "'',?,?)")
                     .arg(Tables::DBCMADirectExp),
                 p);
    }

    // One row of DBCMAProjectionDtl; fixed heading rows take RecID = nIGDID - 1000, others the next number.
    void projection(const QString& type, int nIGDID, const QString& name, const YearValues& v, const QString& mark = {},
                    double percent = 0, int recId = -1) {
        // A heading row such as STRSPR 1004 gets RecID 4. An nIGDID of 0, an item id, or exactly
        // 1000 takes the next free number. An explicit recId (a loan id, or STKHND's 2) overrides
        // both rules.
        if (recId < 0) recId = nIGDID > 1000 ? nIGDID - 1000 : nextRecId(Tables::DBCMAProjectionDtl, type);
        QVariantList p{code_, project_, nIGDID, recId, type, name};
        for (int i = 0; i < YearValues::Count; ++i) p << v[i];
        // The mark and percent are handled as in direct(); the year amounts fill nActual1 through
        // nProjected7 with no percentage columns.
        p << (mark.isNull() ? QString("") : mark) << percent;
        db_.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nIGDID,RecID,cType,cParticular,nActual1,nActual2,"
                         "nEstimated,nProjected1,nProjected2,nProjected3,nProjected4,nProjected5,nProjected6,"
                         "nProjected7,nIncrOrDecrese,nIncrOrDecPer) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                     .arg(Tables::DBCMAProjectionDtl),
                 p);
    }

    // A loan with its yearly interest and its balance rows.
    void loan(int id, const QString& type, const QString& name, double amount, double rate, const YearValues& interest,
              const YearValues& balance, const YearValues& dueWithinYear = {}) {
        // The disbursement and repayment dates, the 84-month repayment period, method 0 and
        // 'Monthly' payment are fixed in the SQL. Only the amount, rate, caption and yearly
        // interest vary.
        QVariantList p{code_, project_, id, type, amount, rate, name};
        for (int i = 0; i < YearValues::Count; ++i) p << interest[i];
        db_.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nIntID,cType,nAmount,cDateDis,cDateRePay,nIntRate,"
                         "nRePayPrd,nOptMethod,cParticular,nActual1,nActual2,nEstimated,nProjected1,nProjected2,"
                         "nProjected3,nProjected4,nProjected5,nProjected6,nProjected7,cMOPay) "
                         "VALUES(?,?,?,?,?,'01/04/2021','30/04/2021',?,84,0,?,?,?,?,?,?,?,?,?,?,?,'Monthly')")
                     .arg(Tables::DBCMAInterestDtl),
                 p);
        // A cash credit gets only a CC-INTBAL balance row, and dueWithinYear is ignored. Every
        // other loan type gets TL-INTBAL and INST-INTBAL rows. All these rows carry nIGDID 0 and
        // RecID equal to the loan id.
        if (type == "BBCASHCR") {
            projection("CC-INTBAL", 0, name, balance, {}, 0, id);
        } else {
            projection("TL-INTBAL", 0, name, balance, {}, 0, id);
            projection("INST-INTBAL", 0, name, dueWithinYear, {}, 0, id);
        }
    }

    // One asset group of the depreciation chart: depreciation by year index, additional depreciation in
    // the first projected year.
    void depreciation(int id, const QString& name, double rate, const YearValues& dep, double addDepFirstProjected) {
        // Only eight year codes are written (Act1 to Pro5), so dep[8] and dep[9] are never used
        // and no Pro6 or Pro7 row exists.
        static const char* codes[8] = {"Act1", "Act2", "Estd", "Pro1", "Pro2", "Pro3", "Pro4", "Pro5"};
        for (int i = 0; i < 8; ++i) {
            // The additional depreciation only lands in index 3, "Pro1"; every other year gets
            // nAddDep 0.
            const double add = i == 3 ? addDepFirstProjected : 0;
            // The opening, total and closing columns start at 0; writeBalanceSheetRows later fills
            // the closing cost and the accumulated depreciation.
            db_.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nDepID,cType,cParticular,nDepRate,nOpenWDVCost,"
                             "nOpenWDVAccDep,nTotal,nDepreciation,nAddDep,nCloseWDVCost,nCloseWDVAccDep,nDepAdjust) "
                             "VALUES(?,?,?,?,?,?,0,0,0,?,?,0,0,0)")
                         .arg(Tables::DBCMADepChart),
                     {code_, project_, id, codes[i], name, rate, dep[i], add});
        }
    }

private:
    // The maximum is taken within code, project and cType only. IFNULL makes the first row of a
    // type 1 and the next one 2.
    int nextRecId(const char* table, const QString& type) {
        return db_
            .scalar(
                QString("SELECT IFNULL(MAX(RecID),0)+1 FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=?").arg(table),
                {code_, project_, type})
            .toInt();
    }

    Database& db_;
    QString code_;
    int project_;
};

using L = SampleProject;

}  // namespace

// Only indexes 0 to 7 (nActual1 to nProjected5) are set; 8 and 9 keep whatever a default
// YearValues holds. For example, Linear(40, -4) gives 40, 36, 32, …, 12.
YearValues SampleProject::Linear(double a, double b) {
    YearValues v;
    for (int i = 0; i < 8; ++i) v[i] = a + b * i;
    return v;
}

// The SELECT … WHERE NOT EXISTS form inserts only when no row exists for this code and project. A
// second call therefore keeps the first name and does not fail.
void SampleProject::writeMasterRow(Database& db, const QString& clientCode, int projectId, const QString& name) {
    const QString table = Tables::DBCMAProjectMaster;
    db.exec("INSERT INTO " + table +
                "(cCodeNo,nProjID,cProjName,cBankName,cAddress,cBussNature) SELECT ?,?,?,'','',''"
                " FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM " +
                table + " WHERE cCodeNo=? AND nProjID=?)",
            {clientCode, projectId, name, clientCode, projectId});
}

// UnitType, BaseYear, DataMonths, ProjectionYears and InputFigureUnit are the constants that
// Writer::master stores in the additional-info row.
void SampleProject::makeCurrent(ProgramState& state) const {
    state.CurrentClientCode = clientCode;
    state.CurrentProjectId = projectId;
    state.CurrentClientStatus = clientStatus;
    state.BusinessNature = businessNature;
    state.UnitType = 2;
    state.BaseYear = 2022;
    state.DataMonths = 12;
    state.ProjectionYears = 5;
    state.InputFigureUnit = 2;
}

SampleProject SampleProject::writeManufacturing(Database& db, const QString& clientCode, int projectId) {
    // All rows of the project go in through this one transaction and are committed just before the
    // return.
    Transaction tx(db);
    Writer w(db, clientCode, projectId);
    w.master("SAMPLE TUBE MILL", "Manufacturer");
    // Item ids 1 to 5 are the nIGDID values that the sales, purchase, stock and quantity rows
    // below refer to.
    w.item(1, "IGDXRW", "STEEL COIL", "MT");
    w.item(2, "IGDXRW", "ZINC", "KG");
    w.item(3, "IGDWRK", "SEMI-FINISHED TUBES", "MT");
    w.item(4, "IGDFIN", "STEEL TUBES", "MT");
    w.item(5, "IGDFIN", "STEEL PIPES", "MT");

    // Sales by item; the total row equals their sum; export and excise rows.
    w.direct("SLSAMT", 4, "STEEL TUBES", L::Linear(1000, 100), "Decrease", 10);
    w.direct("SLSAMT", 5, "STEEL PIPES", L::Linear(500, 50));
    // The items add up year by year: 1000 + 500 = 1500 and 100 + 50 = 150. As the third SLSAMT
    // row, this one gets RecID 3.
    w.direct("SLSAMT", 1001, "TOTAL SALES", L::Linear(1500, 150));
    w.direct("SLSAMT", 1003, "EXPORT SALES", L::Linear(200, 20));
    w.direct("SLSAMT", 1005, "LESS : EXCISE DUTY", L::Linear(100, 10), "Increase", 10);
    w.direct("PURAMT", 1, "STEEL COIL", L::Linear(600, 60), "Increase", 5);
    w.direct("PURAMT", 2, "ZINC", L::Linear(100, 10));
    // Expense rows that are not tied to an item use nIGDID 0, so RecIDs follow the order they are
    // written in.
    w.direct("EXPDIR", 0, "POWER AND FUEL", L::Linear(40, 4), "Increase", 10);
    w.direct("EXPDIR", 0, "WAGES", L::Linear(60, 6), "Decrease", 10);
    // Indirect expenses are not adjusted by the manufacturing sensitivity statement, marks or not.
    w.direct("EXPINDIR", 0, "SALARIES", L::Linear(120, 10), "Increase", 20);
    w.direct("EXPINDIR", 0, "RENT", L::Linear(30, 0));

    // The stock rows are keyed by item: 1 is raw material, 3 is work in progress and 4 is finished
    // goods, matching the item types above.
    w.projection("RM-OPNSTK", 1, "STEEL COIL", L::Linear(50, 10), "Increase", 10);
    w.projection("RM-CLSSTK", 1, "STEEL COIL", L::Linear(60, 10), "Decrease", 20);
    w.projection("WIP-OPNSTK", 3, "SEMI-FINISHED TUBES", L::Linear(20, 2), "Decrease", 50);
    w.projection("WIP-CLSSTK", 3, "SEMI-FINISHED TUBES", L::Linear(22, 2));
    w.projection("FG-OPNSTK", 4, "STEEL TUBES", L::Linear(80, 8));
    w.projection("FG-CLSSTK", 4, "STEEL TUBES", L::Linear(90, 8));
    // Stores and spares: consumption = opening + purchase - closing, for manufacture and other stores.
    w.projection("STRSPR", 1001, "OPENING STOCK", L::Linear(10, 1));
    w.projection("STRSPR", 1002, "ADD : PURCHASES", L::Linear(20, 2), "Increase", 50);
    w.projection("STRSPR", 1003, "LESS : CLOSING STOCK", L::Linear(12, 1), "Decrease", 50);
    // This matches opening + purchases − closing: 10 + 20 − 12 = 18 in the first year, and the
    // steps 1 + 2 − 1 = 2 per year.
    w.projection("STRSPR", 1004, "CONSUMPTION", L::Linear(18, 2));
    w.projection("STRSPR", 1009, "OPENING STOCK (OTHERS)", L::Linear(5, 0));
    w.projection("STRSPR", 1010, "ADD : PURCHASES (OTHERS)", L::Linear(8, 1));
    w.projection("STRSPR", 1011, "LESS : CLOSING STOCK (OTHERS)", L::Linear(6, 0));
    // For the other stores: 5 + 8 − 6 = 7, with steps 0 + 1 − 0 = 1.
    w.projection("STRSPR", 1012, "CONSUMPTION (OTHERS)", L::Linear(7, 1));
    w.projection("NOPINC", 0, "INTEREST ON DEPOSITS", L::Linear(10, 0));
    w.projection("NOPEXP", 0, "LOSS ON SALE OF ASSETS", L::Linear(2, 0));
    // The PRVTAX heading rows 1002 and 1005 get RecIDs 2 and 5.
    w.projection("PRVTAX", 1002, "% OF PROVISION FOR TAX", L::Linear(30, 0));
    w.projection("PRVTAX", 1005, "% EQUITY DIVIDEND PAID", L::Linear(10, 0));
    // Sales break-up: three domestic quarters entered, the fourth and the totals derived.
    w.projection("BRKDMESTIC", 1001, "1st Quarter", L::Linear(300, 0));
    w.projection("BRKDMESTIC", 1002, "2nd Quarter", L::Linear(300, 0));
    w.projection("BRKDMESTIC", 1003, "3rd Quarter", L::Linear(300, 0));
    // The domestic 4th quarter and both TOTAL rows are stored as an empty YearValues, while all
    // four export quarters carry amounts.
    w.projection("BRKDMESTIC", 1004, "4th Quarter", YearValues{});
    w.projection("BRKDMESTIC", 1005, "TOTAL", YearValues{});
    w.projection("BREXPORT", 1001, "1st Quarter", L::Linear(50, 5));
    w.projection("BREXPORT", 1002, "2nd Quarter", L::Linear(50, 5));
    w.projection("BREXPORT", 1003, "3rd Quarter", L::Linear(50, 5));
    w.projection("BREXPORT", 1004, "4th Quarter", L::Linear(50, 5));
    w.projection("BREXPORT", 1005, "TOTAL", YearValues{});

    // The three loans get RecIDs 1 to 3. The term loan's balance falls 50 a year from 350, with 50
    // due within each year. The unsecured loan is not a cash credit, so it gets an INST-INTBAL row
    // built from an empty YearValues.
    w.loan(1, "BBCASHCR", "CASH CREDIT - STATE BANK OF INDIA", 300, 10, L::Linear(30, 1), L::Linear(300, 0));
    w.loan(2, "BBTRMLON", "TERM LOAN - STATE BANK OF INDIA", 400, 10, L::Linear(40, -4), L::Linear(350, -50),
           L::Linear(50, 0));
    w.loan(3, "BBOTRLON", "UNSECURED LOAN FROM DIRECTORS", 50, 10, L::Linear(5, 0), L::Linear(50, 0));
    // Plant depreciation runs 50, 48, 46, 44, … with 5 more added in Pro1; the building is 10 in
    // each of the eight years.
    w.depreciation(1, "PLANT AND MACHINERY", 15, L::Linear(50, -2), 5);
    w.depreciation(2, "FACTORY BUILDING", 10, L::Linear(10, 0), 0);
    tx.commit();
    // Status "11" exists only in the returned struct; nothing in the database is written with it.
    return SampleProject{clientCode, projectId, "11", "Manufacturer"};
}

SampleProject SampleProject::writeTrading(Database& db, const QString& clientCode, int projectId) {
    Transaction tx(db);
    Writer w(db, clientCode, projectId);
    w.master("SAMPLE GRAIN TRADERS", "Trader");
    w.item(1, "IGDFIN", "RICE", "QTL");
    w.item(2, "IGDFIN", "WHEAT", "QTL");

    w.direct("SLSAMT", 1, "RICE", L::Linear(2000, 200), "Decrease", 10);
    w.direct("SLSAMT", 2, "WHEAT", L::Linear(1000, 100), "Increase", 5);
    // The rice and wheat rows add up to this total: 2000 + 1000 = 3000, with steps of 200 + 100 =
    // 300.
    w.direct("SLSAMT", 1001, "TOTAL SALES", L::Linear(3000, 300));
    w.direct("SLSAMT", 1003, "EXPORT SALES", L::Linear(500, 50));
    w.direct("OTRINC", 0, "COMMISSION", L::Linear(50, 5), "Increase", 20);
    w.direct("PURAMT", 1, "RICE", L::Linear(1500, 150), "Decrease", 10);
    w.direct("PURAMT", 2, "WHEAT", L::Linear(800, 80));
    w.direct("EXPDIR", 0, "FREIGHT INWARD", L::Linear(100, 10), "Increase", 10);
    w.direct("EXPINDIR", 0, "SALARIES", L::Linear(200, 20), "Increase", 10);
    w.direct("EXPINDIR", 0, "RENT", L::Linear(60, 0));

    // A trader has a single stock pair, under the STK- codes rather than the manufacturer's
    // RM/WIP/FG codes.
    w.projection("STK-OPNSTK", 1, "RICE", L::Linear(300, 30));
    w.projection("STK-CLSSTK", 1, "RICE", L::Linear(330, 30), "Decrease", 10);
    w.projection("NOPINC", 0, "DIVIDEND RECEIVED", L::Linear(12, 0));
    w.projection("NOPEXP", 0, "DONATION", L::Linear(4, 0));
    w.projection("PRVTAX", 1002, "% OF PROVISION FOR TAX", L::Linear(25, 0));

    // Here the cash credit's interest rises by 2 a year while its balance stays at 400; the
    // vehicle loan falls 30 a year from 270.
    w.loan(1, "BBCASHCR", "CASH CREDIT - BANK OF BARODA", 400, 10, L::Linear(40, 2), L::Linear(400, 0));
    w.loan(2, "BBTRMLON", "VEHICLE LOAN - BANK OF BARODA", 300, 10, L::Linear(30, -3), L::Linear(270, -30),
           L::Linear(30, 0));
    w.depreciation(1, "FURNITURE AND VEHICLES", 15, L::Linear(25, 0), 0);
    tx.commit();
    return SampleProject{clientCode, projectId, "01", "Trader"};
}

// This needs the depreciation chart rows that writeManufacturing or writeTrading wrote for the
// same project, since it reads them back first.
void SampleProject::writeBalanceSheetRows(Database& db, const SampleProject& p) {
    Transaction tx(db);
    Writer w(db, p.clientCode, p.projectId);
    const QVariantList key{p.clientCode, p.projectId};
    // Only the exact text "Manufacturer" selects the company rows; any other nature, including
    // "Trader", gets the proprietor rows.
    const bool manufacturer = p.businessNature == "Manufacturer";
    // Closing figures of the depreciation chart: the cost of each block and the depreciation
    // charged up to the year end.
    static const QStringList codes{"Act1", "Act2", "Estd", "Pro1", "Pro2", "Pro3", "Pro4", "Pro5", "Pro6", "Pro7"};
    // std::map keeps the years in ascending order, so the running total below accumulates year by
    // year.
    std::map<int, std::map<int, double>> charged;  // block -> year index -> depreciation of the year
    QSqlQuery q = db.query(QString("SELECT nDepID,cType,nDepreciation+nAddDep FROM %1 WHERE cCodeNo=? AND nProjID=?")
                               .arg(Tables::DBCMADepChart),
                           key);
    while (q.next()) charged[q.value(0).toInt()][codes.indexOf(q.value(1).toString())] = q.value(2).toDouble();
    // Example for the manufacturer's plant (block 1): the yearly amounts 50, 48, 46 and 44 + 5
    // give accumulated totals 50, 98, 144 and 193 for Act1 to Pro1. Its closing cost is 800, or
    // 200 for a non-manufacturer, and any other block gets 300.
    for (const auto& [block, years] : charged) {
        double accumulated = 0;
        for (const auto& [year, amount] : years) {
            accumulated += amount;
            db.exec(QString("UPDATE %1 SET nCloseWDVCost=?,nCloseWDVAccDep=? WHERE cCodeNo=? AND nProjID=? AND "
                            "nDepID=? AND cType=?")
                        .arg(Tables::DBCMADepChart),
                    QVariantList{block == 1 ? (manufacturer ? 800 : 200) : 300, accumulated} + key +
                        QVariantList{block, codes[year]});
        }
    }
    // These asset and liability rows are written for both natures. Those with nIGDID 0 take the
    // next RecID of their own type.
    w.projection("NCUAST", 0, "SECURITY DEPOSITS", L::Linear(25, 0));
    w.projection("ITGAST", 0, "PATENTS", L::Linear(15, -1));
    w.projection("INVDTL", 0, "NATIONAL SAVINGS CERTIFICATES", L::Linear(8, 0));
    w.projection("OCUAST", 0, "ADVANCES TO SUPPLIERS", L::Linear(30, 3));
    w.projection("CSHBNK", 0, "BALANCE WITH STATE BANK", L::Linear(12, 0));
    w.projection("TRMLIA", 0, "DEFERRED SALES TAX LOAN", L::Linear(30, 0));
    w.projection("STB-OTHERS", 0, "BILLS DISCOUNTED", L::Linear(20, 2));
    w.projection("STB-OTRBNK", 1001, "(OF WHICH BP AND BD)", L::Linear(7, 0));
    w.projection("OCULIA", 0, "STATUTORY DUES", L::Linear(12, 1));
    w.projection("ADDINF", 0, "CONTINGENT LIABILITIES", L::Linear(100, 0));
    if (manufacturer) {
        // A company: capital with additions, the profit-and-loss reserve with its opening and
        // deletions (the net profit is posted by the profit and loss account), a general reserve.
        w.projection("SHRCAP", 1001, "OPENING BALANCE", L::Linear(500, 0));
        w.projection("SHRCAP", 1002, "ADDITION", L::Linear(0, 10));
        w.projection("RAS-PNL", 1001, "OPENING BALANCE", L::Linear(100, 0));
        w.projection("RAS-PNL", 1005, "DELETION", L::Linear(5, 0));
        w.projection("RAS-GEN", 1006, "CLOSING BALANCE", L::Linear(40, 4));
        // Creditors and debtors from holding periods.
        db.exec(
            QString("UPDATE %1 SET nSunCr=1,nSunDr=1 WHERE cCodeNo=? AND nProjID=?").arg(Tables::DBCMAAdditionalInfo),
            key);
        w.projection("HSNDCR", 1, "STEEL COIL", L::Linear(30, 0));
        w.projection("HSNDCR", 2, "ZINC", L::Linear(72, 0));
        w.projection("HSNDDR", 4, "STEEL TUBES", L::Linear(36, 0));
        w.projection("HSNDDR", 5, "STEEL PIPES", L::Linear(45, 0));
        w.projection("SNDCRD", 0, "OTHER CREDITORS", L::Linear(10, 0));
        // RecID 2 is passed explicitly, overriding the 5 that nIGDID 1005 would give.
        w.projection("STKHND", 1005, "% OF RAW MATERIAL (IMPORTED)", L::Linear(12.5, 0), {}, 0, 2);
        // Quantities: tubes from semi-finished tubes and zinc, semi-finished tubes from steel coil.
        w.projection("QOPSTK", 1, "STEEL COIL", L::Linear(40, 5));
        w.projection("QCSSTK", 1, "STEEL COIL", L::Linear(45, 5));
        w.projection("QOPSTK", 2, "ZINC", L::Linear(10, 0));
        w.projection("QCSSTK", 2, "ZINC", L::Linear(10, 0));
        w.projection("QOPSTK", 3, "SEMI-FINISHED TUBES", L::Linear(8, 1));
        w.projection("QCSSTK", 3, "SEMI-FINISHED TUBES", L::Linear(9, 1));
        w.projection("QOPSTK", 4, "STEEL TUBES", L::Linear(20, 2));
        w.projection("QCSSTK", 4, "STEEL TUBES", L::Linear(22, 2));
        // QSALES goes into the direct-expense table, not the projection table, and is keyed to
        // item 4.
        w.direct("QSALES", 4, "STEEL TUBES", L::Linear(200, 20));
        // One multi-row INSERT with fixed RecIDs 1 to 3. The key is repeated three times because
        // each row binds its own code and project. nIGDIDr and nIGDIDc link two item ids per
        // ratio.
        db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nIGDIDr,nIGDIDc,RecID,cType,nValue) VALUES"
                        "(?,?,3,4,1,'PRFIN',1.05),(?,?,2,4,2,'PRFIN',0.02),(?,?,1,3,3,'PRWRK',1.1)")
                    .arg(Tables::DBCMAProductRatio),
                key + key + key);
    } else {
        // A proprietor: capital with drawings (the net profit is posted by the profit and loss account);
        // creditors and debtors entered.
        w.projection("SHRCAP", 1001, "OPENING BALANCE", L::Linear(800, 0));
        // The proprietor's deletion row takes RecID 5 from nIGDID 1005, like the other fixed
        // heading rows.
        w.projection("SHRCAP", 1005, "DELETION", L::Linear(50, 5));
        w.projection("SNDCRD", 1001, "TOTAL", L::Linear(150, 10));
        w.projection("SNDDEB", 1001, "TOTAL", L::Linear(400, 20));
    }
    tx.commit();
}

SampleProject SampleProject::writeEveryPart(Database& db, ProgramState& state, const QString& clientCode) {
    // No project id is passed, so writeManufacturing's default is used. Its depreciation rows have
    // to exist before writeBalanceSheetRows runs.
    const SampleProject p = writeManufacturing(db, clientCode);
    writeBalanceSheetRows(db, p);
    writePartners(db, p);
    p.makeCurrent(state);
    // Set after makeCurrent, this replaces the "11" that writeManufacturing's struct carries, so
    // the current client becomes "03".
    state.CurrentClientStatus = "03";
    state.AmountFormat = "0.00";
    // The table name is written literally here rather than taken from Tables. Number 1 at rate 95
    // gives the value 95, and the cType comes from fc::IndigenousMachinery.
    db.exec(
        "INSERT INTO DBCMAProjectCost (cCodeNo, nProjID, nPCID, cType, cDescription, cSupNameAdd, cUnit, nNumber, "
        "nArea, nRate, nValue) VALUES (?, ?, 1, ?, 'Power Press', 'ABC Machines', 'NOS', 1, 0, 95, 95)",
        {clientCode, p.projectId, QString(fc::IndigenousMachinery)});
    return p;
}

void SampleProject::writePartners(Database& db, const SampleProject& p) {
    Transaction tx(db);
    struct Line {
        int partner;
        int nIGDID;
        const char* caption;
        YearValues values;
    };
    // RecID is nIGDID − 1000, so the opening balance is 1, addition 2, share of profit 3 and
    // drawings 5. Partner 2 has no addition row.
    const Line lines[] = {
        {1, 1001, "OPENING BALANCE", L::Linear(300, 0)},
        {1, 1002, "ADDITION", L::Linear(0, 5)},
        {1, 1003, "SHARE OF PROFIT", L::Linear(40.005, 3)},
        {1, 1005, "DRAWINGS", L::Linear(12, 0)},
        {2, 1001, "OPENING BALANCE", L::Linear(200, 0)},
        {2, 1003, "SHARE OF PROFIT", L::Linear(26.675, 2)},
        {2, 1005, "DRAWINGS", L::Linear(10, 1)},
    };
    // Profit shares of 62.5 % and 37.5 % in every year.
    QString shares;
    // Builds one ",<year column>=IF(nPID=1,62.5,37.5)" clause per year. Appended after
    // nShareProfit=nShareProfit, this gives partner 1 62.5 and partner 2 37.5 in every year column
    // while nShareProfit stays 0.
    for (int i = 0; i < YearValues::Count; ++i) shares += QString(",%1=IF(nPID=1,62.5,37.5)").arg(YearColumns[i]);
    // Both partners are inserted with nShareProfit 0; the UPDATE below then fills the yearly share
    // columns.
    db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nPID,cName,nShareProfit) VALUES(?,?,1,'RAMESH',0),"
                    "(?,?,2,'SURESH',0)")
                .arg(Tables::DBCMAPartnerDtl),
            {p.clientCode, p.projectId, p.clientCode, p.projectId});
    db.exec(QString("UPDATE %1 SET nShareProfit=nShareProfit%2 WHERE cCodeNo=? AND nProjID=?")
                .arg(Tables::DBCMAPartnerDtl, shares),
            {p.clientCode, p.projectId});
    // Every partner line is stored with cType 'SHRCAP' in the partner detail table, keyed by nPID
    // and nIGDID.
    for (const Line& l : lines) {
        QVariantList v{p.clientCode, p.projectId, l.nIGDID, l.partner, l.nIGDID - 1000, l.caption};
        for (int i = 0; i < YearValues::Count; ++i) v << l.values[i];
        db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nIGDID,nPID,RecID,cType,cParticular,nActual1,nActual2,"
                        "nEstimated,nProjected1,nProjected2,nProjected3,nProjected4,nProjected5,nProjected6,"
                        "nProjected7) VALUES(?,?,?,?,?,'SHRCAP',?,?,?,?,?,?,?,?,?,?,?)")
                    .arg(Tables::DBCMAProjPartnerDtl),
                v);
    }
    // The partner master rows, the share update and all capital lines are committed together.
    tx.commit();
}
