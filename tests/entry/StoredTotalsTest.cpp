// The totals the sales, debtors and creditors schedules store with their items, computed again from the items
// stored now: after an item's rows are gone, and for years added to a project whose sales are computed from
// quantities and prices.
#include <gtest/gtest.h>

#include "core/Database.h"
#include "core/Tables.h"
#include "engine/FiguresStore.h"
#include "entry/StoredTotals.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

using SampleBalanceSheet::PutDirectExp;
using SampleBalanceSheet::PutRow;
using SampleBalanceSheet::Years;

namespace {

class StoredTotalsTest : public DbTest {
protected:
    void trader(int projectionYears, const char* nature = "Trader") {
        SampleBalanceSheet::Project p;
        p.nature = nature;
        p.unitType = 2;
        p.projectionYears = projectionYears;
        SampleBalanceSheet::MakeCurrent(*ctx, p);
        ctx->state.BaseYear = 2021;
        ctx->state.AmountFormat = "0.00";
        for (const auto& [id, name] : {std::pair{1, "RICE"}, std::pair{2, "WHEAT"}})
            ctx->db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nIGDID,cType,cParticular,nUnit) VALUES(?,?,?,'IGDFIN',"
                                 "?,'QTL')")
                             .arg(Tables::DBCMAItemGoodsDtl),
                         {p.code, p.id, id, name});
    }
    // The ten amounts of the first stored row of a code, as text.
    QStringList stored(const char* table, const QString& code, int nIGDID) {
        const QVariantList key{ctx->state.CurrentClientCode, ctx->state.CurrentProjectId, code, nIGDID};
        QSqlQuery q =
            ctx->db.query(QString("SELECT nActual1,nActual2,nEstimated,nProjected1,nProjected2,nProjected3,"
                                  "nProjected4 FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=?")
                              .arg(table),
                          key);
        QStringList out;
        if (q.next())
            for (int i = 0; i < 7; ++i) out << QString::number(q.value(i).toDouble());
        return out;
    }
    qint64 rowsOf(const QString& code) {
        return ctx->db
            .scalar(QString("SELECT COUNT(*) FROM %1 WHERE cCodeNo=? AND cType=?").arg(Tables::DBCMAProjectionDtl),
                    {ctx->state.CurrentClientCode, code})
            .toLongLong();
    }
};

}  // namespace

// A trader's second item deleted (its rows gone, as the items grid deletes them): the sales total and its export
// amount (through its percentage), the debtors' total and its export row and the creditors' total are the remaining
// item's.
TEST_F(StoredTotalsTest, TotalsOfTheItemsThatRemain) {
    trader(2);
    PutDirectExp(*ctx, "SLSAMT", 1, 1, "RICE", Years({100, 110, 120, 130, 140}));
    PutDirectExp(*ctx, "SLSAMT", 2, 2, "WHEAT", Years({50, 55, 60, 65, 70}));
    PutDirectExp(*ctx, "SLSAMT", 1001, 3, "TOTAL", Years({150, 165, 180, 195, 210}));
    // No percentage in the last year: its export amount stays as stored.
    PutDirectExp(*ctx, "SLSAMT", 1002, 4, "% of Export Sales", Years({10, 10, 10, 10, 0}));
    PutDirectExp(*ctx, "SLSAMT", 1003, 5, "Amt of Export Sales", Years({15, 16.5, 18, 19.5, 21}));
    PutRow(*ctx, "SNDDEB", 1, 1, "RICE", Years({20, 22, 24, 26, 28}));
    PutRow(*ctx, "SNDDEB", 2, 2, "WHEAT", Years({10, 11, 12, 13, 14}));
    PutRow(*ctx, "SNDDEB", 1001, 3, "TOTAL", Years({30, 33, 36, 39, 42}));
    PutRow(*ctx, "SNDDEB", 1002, 4, "% OF EXPORT RECEIVABLES", Years({50, 50, 50, 50, 50}));
    PutRow(*ctx, "SNDDEB", 1003, 5, "EXPORT RECEIVABLES", Years({15, 16.5, 18, 19.5, 21}));
    PutRow(*ctx, "SNDCRD", 1, 1, "RICE", Years({8, 9, 10, 11, 12}));
    PutRow(*ctx, "SNDCRD", 2, 2, "WHEAT", Years({4, 4, 4, 4, 4}));
    PutRow(*ctx, "SNDCRD", 1001, 3, "TOTAL", Years({12, 13, 14, 15, 16}));
    ctx->db.exec(QString("DELETE FROM %1 WHERE cCodeNo=? AND nIGDID=2").arg(Tables::DBCMADirectExp),
                 {ctx->state.CurrentClientCode});
    FiguresStore(*ctx).deleteItemRows(2);
    ctx->db.exec(QString("DELETE FROM %1 WHERE cCodeNo=? AND nIGDID=2").arg(Tables::DBCMAItemGoodsDtl),
                 {ctx->state.CurrentClientCode});

    RecomputeStoredTotals(*ctx);
    EXPECT_EQ(stored(Tables::DBCMADirectExp, "SLSAMT", 1001),
              QStringList({"100", "110", "120", "130", "140", "0", "0"}));
    EXPECT_EQ(stored(Tables::DBCMADirectExp, "SLSAMT", 1003), QStringList({"10", "11", "12", "13", "21", "0", "0"}));
    EXPECT_EQ(stored(Tables::DBCMAProjectionDtl, "SNDDEB", 1001),
              QStringList({"20", "22", "24", "26", "28", "0", "0"}));
    EXPECT_EQ(stored(Tables::DBCMAProjectionDtl, "SNDDEB", 1003),
              QStringList({"10", "11", "12", "13", "14", "0", "0"}));
    EXPECT_EQ(stored(Tables::DBCMAProjectionDtl, "SNDCRD", 1001), QStringList({"8", "9", "10", "11", "12", "0", "0"}));
    EXPECT_TRUE(stored(Tables::DBCMADirectExp, "SLSAMT", 2).isEmpty());
}

// Sales in Auto mode, computed from the quantities sold and their prices: years added to the project get their
// amounts and their total, as opening the sales window would give them; schedules never stored stay so.
TEST_F(StoredTotalsTest, AutoSalesOfAddedYears) {
    trader(2);
    ctx->state.QtyDetailsOn = true;
    PutDirectExp(*ctx, "QSALES", 1, 1, "RICE", Years({10, 11, 12, 13, 14, 15, 16}));
    PutRow(*ctx, "SLSPRC", 1, 1, "RICE", Years({2, 2, 2.5, 2.5, 3, 3, 3.25}));
    // Stored while the project had two projected years.
    PutDirectExp(*ctx, "SLSAMT", 1, 1, "RICE", Years({20, 22, 30, 32.5, 42}));
    PutDirectExp(*ctx, "SLSAMT", 1001, 3, "TOTAL", Years({20, 22, 30, 32.5, 42}));
    ctx->state.ProjectionYears = 4;

    RecomputeStoredTotals(*ctx);
    EXPECT_EQ(stored(Tables::DBCMADirectExp, "SLSAMT", 1), QStringList({"20", "22", "30", "32.5", "42", "45", "52"}));
    EXPECT_EQ(stored(Tables::DBCMADirectExp, "SLSAMT", 1001),
              QStringList({"20", "22", "30", "32.5", "42", "45", "52"}));
    // The debtors and creditors were never stored: they stay so.
    EXPECT_EQ(rowsOf("SNDDEB"), 0);
    EXPECT_EQ(rowsOf("SNDCRD"), 0);
}

// The direct expenses follow the sales' growth into their percentages when they are in Auto mode (as their window
// fills them on opening), after the sales' total is computed again; in Manual mode the percentages are the user's.
TEST_F(StoredTotalsTest, DirectExpensesInAutoModeTakeTheGrowthOfSales) {
    trader(2);
    PutDirectExp(*ctx, "SLSAMT", 1, 1, "RICE", Years({100, 110, 132, 132, 165}));
    PutDirectExp(*ctx, "SLSAMT", 2, 2, "WHEAT", Years({100, 100, 100, 100, 100}));
    PutDirectExp(*ctx, "SLSAMT", 1001, 3, "TOTAL", Years({200, 210, 232, 232, 265}));
    PutDirectExp(*ctx, "EXPDIR", 0, 1, "FREIGHT INWARD", Years({10, 11, 12, 13, 14}));
    auto percents = [&] {
        QSqlQuery q = ctx->db.query(
            QString("SELECT nOptAuto,nActual2Per,nEstimatedPer,nProjected1Per,nProjected2Per,nEstimated FROM %1 "
                    "WHERE cCodeNo=? AND cType='EXPDIR'")
                .arg(Tables::DBCMADirectExp),
            {ctx->state.CurrentClientCode});
        QStringList out;
        if (q.next())
            for (int i = 0; i < 6; ++i) out << QString::number(q.value(i).toDouble());
        return out;
    };
    const QString expenses = QString(Tables::DBCMADirectExp);
    ctx->db.exec("UPDATE " + expenses + " SET nOptAuto=0,nEstimatedPer=5 WHERE cCodeNo=? AND cType='EXPDIR'",
                 {ctx->state.CurrentClientCode});
    // WHEAT goes: the sales are RICE's alone, 100, 110, 132, 132, 165.
    ctx->db.exec("DELETE FROM " + expenses + " WHERE cCodeNo=? AND nIGDID=2", {ctx->state.CurrentClientCode});
    ctx->db.exec(QString("DELETE FROM %1 WHERE cCodeNo=? AND nIGDID=2").arg(Tables::DBCMAItemGoodsDtl),
                 {ctx->state.CurrentClientCode});
    RecomputeStoredTotals(*ctx);
    EXPECT_EQ(percents(), QStringList({"0", "10", "20", "0", "25", "12"}));

    // In Manual mode a typed percentage stays.
    ctx->db.exec("UPDATE " + expenses + " SET nOptAuto=1,nEstimatedPer=5 WHERE cCodeNo=? AND cType='EXPDIR'",
                 {ctx->state.CurrentClientCode});
    RecomputeStoredTotals(*ctx);
    EXPECT_EQ(percents(), QStringList({"1", "10", "5", "0", "25", "12"}));
}

// A manufacturer's typed export and excise amounts (10 and 7 of 150, shares that are no whole hundredth of a
// percent) stay as stored while their year's total is as stored, also beside percentages kept to two decimals;
// a year whose total changed moves them through their percentages.
TEST_F(StoredTotalsTest, TypedExportAndExciseAmountsStayUntilTheirTotalChanges) {
    trader(2, "Manufacturer");
    PutDirectExp(*ctx, "SLSAMT", 1, 1, "RICE", Years({100, 100, 100, 100, 100}));
    PutDirectExp(*ctx, "SLSAMT", 2, 2, "WHEAT", Years({50, 50, 50, 50, 50}));
    PutDirectExp(*ctx, "SLSAMT", 1001, 3, "TOTAL", Years({150, 150, 150, 150, 150}));
    const double share = 10 * 100.0 / 150;
    PutDirectExp(*ctx, "SLSAMT", 1002, 4, "% of Export Sales", Years({6.67, share, share, share, share}));
    PutDirectExp(*ctx, "SLSAMT", 1003, 5, "Amt of Export Sales", Years({10, 10, 10, 10, 10}));
    PutDirectExp(*ctx, "SLSAMT", 1004, 6, "% of Excise Duty", Years({4.67, 4.67, 4.67, 4.67, 4.67}));
    PutDirectExp(*ctx, "SLSAMT", 1005, 7, "Amt of Excise Duty", Years({7, 7, 7, 7, 7}));

    RecomputeStoredTotals(*ctx);
    EXPECT_EQ(stored(Tables::DBCMADirectExp, "SLSAMT", 1003), QStringList({"10", "10", "10", "10", "10", "0", "0"}));
    EXPECT_EQ(stored(Tables::DBCMADirectExp, "SLSAMT", 1005), QStringList({"7", "7", "7", "7", "7", "0", "0"}));

    // RICE doubles in the estimated year and the first projected year, where the total is then 250.
    ctx->db.exec(QString("UPDATE %1 SET nEstimated=200,nProjected1=200 WHERE cCodeNo=? AND cType='SLSAMT' AND "
                         "nIGDID=1")
                     .arg(Tables::DBCMADirectExp),
                 {ctx->state.CurrentClientCode});
    RecomputeStoredTotals(*ctx);
    EXPECT_EQ(stored(Tables::DBCMADirectExp, "SLSAMT", 1001),
              QStringList({"150", "150", "250", "250", "150", "0", "0"}));
    EXPECT_EQ(stored(Tables::DBCMADirectExp, "SLSAMT", 1003),
              QStringList({"10", "10", "16.67", "16.67", "10", "0", "0"}));
    EXPECT_EQ(stored(Tables::DBCMADirectExp, "SLSAMT", 1005), QStringList({"7", "7", "11.68", "11.68", "7", "0", "0"}));
}

// Older data: a sales schedule with figures under an item number that is in no item list (and under none at all),
// whose stored total counts them. The refresh keeps the total as stored and says so, once per refresh; the rows
// that follow the total stay too. With the figures under listed items only, it computes the total again.
TEST_F(StoredTotalsTest, ATotalOverFiguresOfNoListedItemIsKeptAndTold) {
    trader(2);
    PutDirectExp(*ctx, "SLSAMT", 1, 1, "RICE", Years({100, 110, 120}));
    PutDirectExp(*ctx, "SLSAMT", 7, 2, "MAIZE", Years({40, 44, 48}));
    PutDirectExp(*ctx, "SLSAMT", 1001, 3, "TOTAL", Years({140, 154, 168}));
    PutDirectExp(*ctx, "SLSAMT", 1002, 4, "% of Export Sales", Years({10, 10, 10}));
    PutDirectExp(*ctx, "SLSAMT", 1003, 5, "Amt of Export Sales", Years({14, 15.4, 16.8}));
    const QStringList total = stored(Tables::DBCMADirectExp, "SLSAMT", 1001);
    const QStringList exports = stored(Tables::DBCMADirectExp, "SLSAMT", 1003);

    const QStringList notes = RecomputeStoredTotals(*ctx);
    EXPECT_EQ(stored(Tables::DBCMADirectExp, "SLSAMT", 1001), total) << "kept as stored, never replaced";
    EXPECT_EQ(stored(Tables::DBCMADirectExp, "SLSAMT", 1003), exports);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes[0].startsWith("Sales Amount Details: the TOTAL was not computed again"))
        << notes[0].toStdString();
    EXPECT_EQ(RecomputeStoredTotals(*ctx), notes) << "said again at every refresh while the figures stand";

    // Every item row of the schedule under no listed item: still kept, never 0.
    ctx->db.exec(
        QString("UPDATE %1 SET nIGDID=0 WHERE cCodeNo=? AND cType='SLSAMT' AND nIGDID=1").arg(Tables::DBCMADirectExp),
        {ctx->state.CurrentClientCode});
    EXPECT_EQ(RecomputeStoredTotals(*ctx).size(), 1);
    EXPECT_EQ(stored(Tables::DBCMADirectExp, "SLSAMT", 1001), total);

    // The unlisted figures gone: the total is the listed items' again, and nothing is said.
    ctx->db.exec(
        QString("DELETE FROM %1 WHERE cCodeNo=? AND cType='SLSAMT' AND nIGDID IN (0,7)").arg(Tables::DBCMADirectExp),
        {ctx->state.CurrentClientCode});
    PutDirectExp(*ctx, "SLSAMT", 1, 1, "RICE", Years({100, 110, 120}));
    EXPECT_TRUE(RecomputeStoredTotals(*ctx).isEmpty());
    EXPECT_EQ(stored(Tables::DBCMADirectExp, "SLSAMT", 1001), QStringList({"100", "110", "120", "0", "0", "0", "0"}));
}
