#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/Database.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/CashBalancing.h"
#include "engine/EngineSql.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "projects/PartnerCapital.h"
#include "support/PartnerAccounts.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

class PartnerCapitalTest : public DbTest {
protected:
    // The sample run as a partnership: its two partners with a yearly share each, and the net-profit rows
    // captioned as the capital roll leaves them.
    SampleProject partnership(bool manufacturer, double share1, double share2) {
        SampleProject p =
            manufacturer ? SampleProject::writeManufacturing(ctx->db) : SampleProject::writeTrading(ctx->db);
        SampleProject::writePartners(ctx->db, p);
        p.makeCurrent(ctx->state);
        ctx->state.CurrentClientStatus = "03";
        ctx->state.AmountFormat = "0.00";
        const QString years =
            "nActual1=?, nActual2=?, nEstimated=?, nProjected1=?, nProjected2=?, nProjected3=?, "
            "nProjected4=?, nProjected5=?, nProjected6=?, nProjected7=?";
        for (const auto& [pid, share] : {std::pair{1, share1}, std::pair{2, share2}}) {
            QVariantList v;
            for (int i = 0; i < 10; ++i) v << share;
            v << pid;
            ctx->db.exec("UPDATE DBCMAPartnerDtl SET " + years + " WHERE nPID=?", v);
        }
        ctx->db.exec("UPDATE DBCMAProjPartnerDtl SET cParticular='ADD : NET PROFIT' WHERE nIGDID=1003");
        return p;
    }
    static QStringList yearCells(const FlexGridModel& g, int row) {
        QStringList out;
        for (int c = 4; c <= 13; ++c) out << g.TextMatrix(row, c);
        return out;
    }
    // A partner's row (1001 opening to 1006 closing) of a case of golden/derive_partner_capital.py: its
    // amounts as the script wrote them, and one year's amount.
    static QStringList expectedTexts(const char* caseName, int pid, int nIGDID) {
        return ExpectedPartnerRow(caseName, pid, nIGDID).amountTexts();
    }
    static double expected(const char* caseName, int pid, int nIGDID, int year) {
        return ExpectedPartnerRow(caseName, pid, nIGDID).values[year];
    }
};

TEST_F(PartnerCapitalTest, ProfitSharesOfTheManufacturersRetainedProfit) {
    partnership(true, 62.5, 37.5);
    PartnerCapital capital(*ctx);
    FlexGridModel g;
    capital.Load(g);
    ASSERT_EQ(g.Rows(), 16);
    EXPECT_EQ(g.TextMatrix(2, 3), "RAMESH");
    EXPECT_EQ(g.TextMatrix(5, 2), "1003");
    // The shares of the sample's retained profit at 62.5 % and 37.5 %, halves rounded up.
    const char* sample = "mfc-62.5-37.5";
    EXPECT_EQ(yearCells(g, 5), expectedTexts(sample, 1, 1003));
    EXPECT_EQ(yearCells(g, 12), expectedTexts(sample, 2, 1003));
    // Partner 1 opens with 300, adds 5 a year from the second year and draws 12: the first year's total
    // and closing (300 + 0 + his share - 12), the closing opening the second year, and its closing.
    EXPECT_EQ(g.TextMatrix(6, 4), expectedTexts(sample, 1, 1004)[0]);
    EXPECT_EQ(g.TextMatrix(8, 4), expectedTexts(sample, 1, 1006)[0]);
    EXPECT_EQ(g.TextMatrix(3, 5), expectedTexts(sample, 1, 1001)[1]);
    EXPECT_EQ(g.TextMatrix(8, 5), expectedTexts(sample, 1, 1006)[1]);
}

TEST_F(PartnerCapitalTest, ProfitSharesOfTheTradersRetainedProfit) {
    partnership(false, 50, 50);
    PartnerCapital capital(*ctx);
    FlexGridModel g;
    capital.Load(g);
    // The sample's retained profit halved: every half paisa goes up.
    EXPECT_EQ(yearCells(g, 5), expectedTexts("trd-50-50", 1, 1003));
    EXPECT_EQ(yearCells(g, 12), expectedTexts("trd-50-50", 2, 1003));
}

TEST_F(PartnerCapitalTest, AClientThatIsNoPartnershipKeepsTheLoadedProfitRows) {
    partnership(true, 62.5, 37.5);
    ctx->state.CurrentClientStatus = "11";
    PartnerCapital capital(*ctx);
    FlexGridModel g;
    capital.Load(g);
    // The stored share of profit of partner 1 is 40.005 + 3 a year.
    EXPECT_EQ(g.TextMatrix(5, 4), "40.005");
    EXPECT_EQ(g.TextMatrix(5, 5), "43.005");
}

TEST_F(PartnerCapitalTest, ProfitShareRoundsHalvesUp) {
    struct Case {
        double share, profit, expected;
    };
    // The nudge goes up, so a negative half rounds towards zero.
    const Case cases[] = {{25, 0.10, 0.03},    {50, 0.01, 0.01},      {50, -0.01, 0},
                          {33.33, 100, 33.33}, {62.5, 365.4, 228.38}, {0, 500, 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(PartnerCapital::ProfitShare(c.share, c.profit), c.expected) << c.share << " of " << c.profit;
}

TEST_F(PartnerCapitalTest, TotalsRollEachClosingIntoTheNextYear) {
    struct Case {
        int unitType;
        int firstCol;
        QStringList closings;  // row 8 (closing) of columns 4 to 13
        QStringList openings;  // row 3 (opening) of columns 4 to 13
    };
    const Case cases[] = {
        {2,
         4,
         {"95", "95", "100", "100", "100", "100", "100", "100", "100", "100"},
         {"100", "95", "95", "100", "100", "100", "100", "100", "100", "100"}},
        // Column 5 (the second actual year) is passed over: its typed 7 stays and 95 opens column 6.
        {1,
         4,
         {"95", "", "100", "100", "100", "100", "100", "100", "100", "100"},
         {"100", "7", "95", "100", "100", "100", "100", "100", "100", "100"}},
        // The years start at column 6; the typed 999 of column 7 is overwritten by the closing of column 6.
        {0,
         6,
         {"", "", "105", "105", "105", "105", "105", "105", "105", "105"},
         {"100", "7", "100", "105", "105", "105", "105", "105", "105", "105"}},
    };
    for (const Case& c : cases) {
        FlexGridModel g;
        g.setCols(14);
        g.setRows(9);
        g.setFixedRows(2);
        g.setTextMatrix(3, 4, "100");
        g.setTextMatrix(4, 4, "10");
        g.setTextMatrix(5, 4, "5");
        g.setTextMatrix(7, 4, "20");
        g.setTextMatrix(3, 5, "7");
        g.setTextMatrix(3, 6, "100");
        g.setTextMatrix(4, 6, "5");
        g.setTextMatrix(3, 7, "999");
        PartnerCapital::ComputeCapitalTotals(g, c.unitType);
        QStringList closings, openings;
        for (int col = 4; col <= 13; ++col) {
            closings << g.TextMatrix(8, col);
            openings << g.TextMatrix(3, col);
        }
        EXPECT_EQ(closings, c.closings) << "unit type " << c.unitType;
        EXPECT_EQ(openings, c.openings) << "unit type " << c.unitType;
    }
}

// The first partner's account is opened by the account the window computes at its load (his share is
// 50 %); the second partner has no share and no account, so the save numbers his rows.
TEST_F(PartnerCapitalTest, SaveNumbersNewRowsInGridOrderAndUpdatesThemAfterwards) {
    partnership(false, 50, 0);
    ctx->db.exec("DELETE FROM DBCMAProjPartnerDtl");
    // A row of a partner no longer listed holds the highest number.
    ctx->db.exec(
        "INSERT INTO DBCMAProjPartnerDtl (cCodeNo, nProjID, nIGDID, nPID, RecID, cType, cParticular) "
        "VALUES ('SMPTRD', 1, 1001, 9, 40, 'SHRCAP', 'OPENING BALANCE')");
    PartnerCapital capital(*ctx);
    FlexGridModel g;
    capital.Load(g);
    g.setTextMatrix(3, 4, "1000.5");
    PartnerCapital::ComputeCapitalTotals(g, ctx->state.UnitType);
    ASSERT_TRUE(capital.SaveCapitalRows(g));
    auto stored = [&] {
        QStringList out;
        QSqlQuery q = ctx->db.query(
            "SELECT CONCAT(RecID, ':', nPID, '/', nIGDID, ' ', cParticular) FROM DBCMAProjPartnerDtl "
            "WHERE nPID<>9 ORDER BY RecID");
        while (q.next()) out << q.value(0).toString();
        return out;
    };
    const QStringList rows = stored();
    ASSERT_EQ(rows.size(), 12);
    EXPECT_EQ(rows.first(), "1:1/1001 OPENING BALANCE");
    EXPECT_EQ(rows[2], "3:1/1003 ADD : NET PROFIT");
    EXPECT_EQ(rows[6], "41:2/1001 OPENING BALANCE");
    // The statements computed for the rebuilt grid roll the accounts, which gives the rows their captions.
    EXPECT_EQ(rows.last(), "46:2/1006 CLOSING BALANCE");
    auto first = [&](int pid, int recId) {
        return ctx->db.scalar("SELECT nActual1 FROM DBCMAProjPartnerDtl WHERE nPID=? AND RecID=?", {pid, recId})
            .toDouble();
    };
    EXPECT_EQ(first(1, 1), 1000.5);
    // Closing of the first year: 1000.5 and the year's share, stored as computed.
    EXPECT_DOUBLE_EQ(first(1, 6), expected("trd-50-0-opening-1000.5", 1, 1006, 0));
    // The grid is rebuilt from the tables with the numbers.
    EXPECT_EQ(g.TextMatrix(3, 0), "1");
    EXPECT_EQ(g.TextMatrix(10, 0), "41");

    g.setTextMatrix(3, 4, "2000");
    PartnerCapital::ComputeCapitalTotals(g, ctx->state.UnitType);
    ASSERT_TRUE(capital.SaveCapitalRows(g));
    EXPECT_EQ(stored(), rows);
    EXPECT_DOUBLE_EQ(first(1, 6), expected("trd-50-0-opening-2000", 1, 1006, 0));
}

TEST_F(PartnerCapitalTest, AFailingSaveLeavesTheStoredRowsAndDeleteTakesEveryPartner) {
    partnership(false, 50, 50);
    PartnerCapital capital(*ctx);
    FlexGridModel g;
    capital.Load(g);
    ASSERT_TRUE(capital.SaveCapitalRows(g));
    const QString before =
        ctx->db.scalar("SELECT GROUP_CONCAT(CONCAT(RecID, '=', nActual1) ORDER BY RecID) FROM DBCMAProjPartnerDtl")
            .toString();
    // The second partner's deletions row is refused half-way through the save.
    ctx->db.execText(
        "CREATE TRIGGER refuse_row BEFORE UPDATE ON DBCMAProjPartnerDtl FOR EACH ROW BEGIN "
        "IF NEW.nPID = 2 AND NEW.nIGDID = 1005 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; "
        "END");
    g.setTextMatrix(3, 4, "777");
    EXPECT_THROW(capital.SaveCapitalRows(g), DbError);
    EXPECT_EQ(
        ctx->db.scalar("SELECT GROUP_CONCAT(CONCAT(RecID, '=', nActual1) ORDER BY RecID) FROM DBCMAProjPartnerDtl")
            .toString(),
        before);
    ctx->db.execText("DROP TRIGGER refuse_row");

    ctx->db.exec(
        "INSERT INTO DBCMAProjPartnerDtl (cCodeNo, nProjID, nIGDID, nPID, RecID, cType) "
        "VALUES ('SMPTRD', 1, 1001, 1, 90, 'OTHER'), ('SMPTRD', 2, 1001, 1, 1, 'SHRCAP')");
    capital.DeleteCapitalRows(g);
    // What the user typed is gone; the account computed for the rebuilt grid opens the accounts of the two
    // partners again, as for partners never saved: opening 0, no additions or deletions, the profit shares.
    EXPECT_EQ(ctx->db
                  .scalar("SELECT COUNT(*) FROM DBCMAProjPartnerDtl WHERE nProjID=1 AND cType='SHRCAP' AND "
                          "((nIGDID IN (1002,1005) AND (nActual1<>0 OR nEstimated<>0 OR nProjected1<>0)) OR "
                          "(nIGDID=1001 AND nActual1<>0))")
                  .toInt(),
              0);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMAProjPartnerDtl WHERE nProjID=1 AND cType='SHRCAP'").toInt(),
              12);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMAProjPartnerDtl").toInt(), 14);
    // The rebuilt grid shows the blocks again, the profit shares recomputed.
    EXPECT_EQ(g.Rows(), 16);
    EXPECT_EQ(g.TextMatrix(3, 4), "0");
    EXPECT_EQ(g.TextMatrix(5, 4), expectedTexts("trd-50-50-new", 1, 1003)[0]);
}

TEST_F(PartnerCapitalTest, TheCashFlowStepSavesWithoutAWindow) {
    partnership(false, 50, 50);
    ctx->db.exec("DELETE FROM DBCMAProjPartnerDtl");
    PartnerCapital::RebuildPartnersCapital(*ctx);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMAProjPartnerDtl").toInt(), 12);
    EXPECT_DOUBLE_EQ(
        ctx->db.scalar("SELECT nProjected5 FROM DBCMAProjPartnerDtl WHERE nPID=2 AND nIGDID=1003").toDouble(),
        expected("trd-50-50-new", 2, 1003, 7));
    // A client without partners: the account is computed, nothing is saved.
    ctx->db.exec("DELETE FROM DBCMAProjPartnerDtl");
    ctx->db.exec("DELETE FROM DBCMAPartnerDtl");
    PartnerCapital::RebuildPartnersCapital(*ctx);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMAProjPartnerDtl").toInt(), 0);
}

// Figures entered after the accounts were saved change the profit: every computation of the statements
// (here the cash balancing, which computes the liabilities only) carries each partner's share of the
// current profit into the accounts and rolls them, and the window shows the same figures.
TEST_F(PartnerCapitalTest, AccountsFollowTheCurrentProfitWithoutBeingSavedAgain) {
    partnership(false, 62.5, 37.5);
    {
        PartnerCapital capital(*ctx);
        FlexGridModel g;
        capital.Load(g);
        ASSERT_TRUE(capital.SaveCapitalRows(g));
    }
    // Interest of 30 a year entered afterwards, as a non-operating expense of the trading account.
    QVariantList row{QString("SMPTRD"), 1, 0, 9, QString("NOPEXP"), QString("INTEREST")};
    for (int y = 0; y < YearValues::Count; ++y) row << 30.0;
    ctx->db.exec("INSERT INTO DBCMAProjectionDtl (cCodeNo, nProjID, nIGDID, RecID, cType, cParticular, " +
                     YearColumnList() + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 row);
    BalanceCashInHand(*ctx);

    // The current retained profit, read from a computation of the account made afterwards.
    clsDBCalculation(*ctx).clsFuncGetPnLTrad("PNLCHECK");
    const YearValues retained = StatementTable::ReadRow(ctx->db, "PNLCHECK", 16);
    clsDBCalculation(*ctx).clsFuncGetBalSheetCr("TabBSCR");
    const YearValues capitalRow = StatementTable::ReadRow(ctx->db, "TabBSCR", 1);
    auto stored = [&](int pid, int nIGDID) {
        YearValues v;
        QSqlQuery q = ctx->db.query(
            "SELECT " + YearColumnList() + " FROM DBCMAProjPartnerDtl WHERE cType='SHRCAP' AND nPID=? AND nIGDID=?",
            {pid, nIGDID});
        if (q.next()) v = ReadYearValues(q, 0);
        return v;
    };
    const int inUse = 2 + 1 + ctx->state.ProjectionYears;  // two actual years, the estimate, the projections
    YearValues closings{};
    PartnerCapital window(*ctx);
    FlexGridModel g;
    window.Load(g);
    for (const auto& [pid, share] : {std::pair{1, 62.5}, std::pair{2, 37.5}}) {
        SCOPED_TRACE("partner " + std::to_string(pid));
        const YearValues opening = stored(pid, 1001), additions = stored(pid, 1002), profit = stored(pid, 1003),
                         deletions = stored(pid, 1005), closing = stored(pid, 1006);
        double carried = opening[0];
        for (int y = 0; y < inUse; ++y) {
            EXPECT_DOUBLE_EQ(profit[y], RoundHalfUp(share * retained[y] / 100, 2)) << YearColumns[y];
            // Opening + additions + the share of the current profit - deletions, year after year.
            carried = RoundHalfUp(carried + additions[y] + profit[y] - deletions[y], 2);
            EXPECT_NEAR(closing[y], carried, 1e-9) << YearColumns[y];
            closings[y] += closing[y];
            // The window shows the stored figures.
            const int top = 2 + 7 * (pid - 1);
            EXPECT_NEAR(g.ValueMatrix(top + 3, 4 + y), profit[y], 1e-9) << "window " << YearColumns[y];
            EXPECT_NEAR(g.ValueMatrix(top + 6, 4 + y), closing[y], 1e-9) << "window " << YearColumns[y];
        }
    }
    for (int y = 0; y < inUse; ++y) EXPECT_NEAR(capitalRow[y], closings[y], 1e-9) << YearColumns[y];
    // The interest did lower the profit shared out (the estimated year's share without it).
    EXPECT_LT(stored(1, 1003)[2], expected("trd-62.5-37.5", 1, 1003, 2));
}

// Partners entered with their shares whose capital window was never saved: every computation of the
// statements opens their accounts (opening 0, no additions) with their shares of the current profit, so the
// balance sheet carries the profit and the balancing cash is the one the window's Save gives. A partner
// whose shares are all 0 gets no account.
TEST_F(PartnerCapitalTest, SharesReachAccountsThatWereNeverSaved) {
    struct Case {
        bool manufacturer;
        double share1, share2;
    };
    for (const Case& c : {Case{false, 62.5, 37.5}, Case{true, 100, 0}}) {
        SCOPED_TRACE(c.manufacturer ? "manufacturer, the second partner without a share" : "trader");
        partnership(c.manufacturer, c.share1, c.share2);
        const QVariantList key = ProjectKey::Current(ctx->state).params();
        ctx->db.exec("DELETE FROM DBCMAProjPartnerDtl WHERE cCodeNo=? AND nProjID=?", key);
        BalanceCashInHand(*ctx);

        clsDBCalculation engine(*ctx);
        if (c.manufacturer)
            engine.clsFuncGetPnLMFC("PNLCHECK");
        else
            engine.clsFuncGetPnLTrad("PNLCHECK");
        const YearValues retained = StatementTable::ReadRow(ctx->db, "PNLCHECK", c.manufacturer ? 24 : 16);
        engine.clsFuncGetBalSheetCr("TabBSCR");
        const YearValues capital = StatementTable::ReadRow(ctx->db, "TabBSCR", 1);
        auto stored = [&](int pid, int nIGDID) {
            YearValues v;
            QSqlQuery q =
                ctx->db.query("SELECT " + YearColumnList() +
                                  " FROM DBCMAProjPartnerDtl WHERE cCodeNo=? AND nProjID=? AND cType='SHRCAP' "
                                  "AND nPID=? AND nIGDID=?",
                              key + QVariantList{pid, nIGDID});
            if (q.next()) v = ReadYearValues(q, 0);
            return v;
        };
        auto cash = [&] {
            return ctx->db
                .scalar(
                    "SELECT nProjected3 FROM DBCMAProjectionDtl WHERE cCodeNo=? AND nProjID=? AND "
                    "cType='CSHBNK' AND nIGDID=1001",
                    key)
                .toDouble();
        };
        const int inUse = 2 + 1 + ctx->state.ProjectionYears;
        YearValues closings{};
        for (const auto& [pid, share] : {std::pair{1, c.share1}, std::pair{2, c.share2}}) {
            SCOPED_TRACE("partner " + std::to_string(pid));
            const int rows =
                ctx->db
                    .scalar("SELECT COUNT(*) FROM DBCMAProjPartnerDtl WHERE cCodeNo=? AND nProjID=? AND nPID=?",
                            key + QVariantList{pid})
                    .toInt();
            if (share == 0) {
                EXPECT_EQ(rows, 0) << "no account for a partner without a share";
                continue;
            }
            EXPECT_EQ(rows, 6);
            double carried = 0;
            for (int y = 0; y < inUse; ++y) {
                EXPECT_EQ(stored(pid, 1002)[y], 0) << YearColumns[y];
                EXPECT_DOUBLE_EQ(stored(pid, 1003)[y], RoundHalfUp(share * retained[y] / 100, 2)) << YearColumns[y];
                EXPECT_NEAR(stored(pid, 1001)[y], carried, 1e-9) << "opening " << YearColumns[y];
                carried = RoundHalfUp(carried + stored(pid, 1003)[y], 2);
                EXPECT_NEAR(stored(pid, 1006)[y], carried, 1e-9) << "closing " << YearColumns[y];
                closings[y] += carried;
            }
        }
        for (int y = 0; y < inUse; ++y) {
            EXPECT_NEAR(capital[y], closings[y], 1e-9) << YearColumns[y];
            EXPECT_NE(capital[y], 0) << "the profit reaches the balance sheet " << YearColumns[y];
        }

        // The capital window's Save (load and save without a window) changes neither the capital nor the cash.
        const double cashBefore = cash();
        PartnerCapital::RebuildPartnersCapital(*ctx);
        BalanceCashInHand(*ctx);
        clsDBCalculation(*ctx).clsFuncGetBalSheetCr("TabBSCR");
        const YearValues saved = StatementTable::ReadRow(ctx->db, "TabBSCR", 1);
        for (int y = 0; y < inUse; ++y) EXPECT_NEAR(saved[y], capital[y], 1e-9) << YearColumns[y];
        EXPECT_NEAR(cash(), cashBefore, 1e-9);
    }
}

// A partnership whose client becomes a company: its profit goes into the profit-and-loss reserve, the capital
// is the company's own schedule and the partners' accounts no longer count; the sheet still balances.
TEST_F(PartnerCapitalTest, APartnershipThatBecomesACompanyPostsIntoTheReserve) {
    partnership(false, 50, 50);
    BalanceCashInHand(*ctx);
    const double partnersCapital = [&] {
        clsDBCalculation(*ctx).clsFuncGetBalSheetCr("TabBSCR");
        return StatementTable::ReadRow(ctx->db, "TabBSCR", 1).Estimated;
    }();
    ASSERT_NE(partnersCapital, 0);

    ctx->state.CurrentClientStatus = "11";
    BalanceCashInHand(*ctx);
    clsDBCalculation engine(*ctx);
    engine.clsFuncGetPnLTrad("PNLCHECK");
    const YearValues retained = StatementTable::ReadRow(ctx->db, "PNLCHECK", 16);
    engine.clsFuncGetBalSheetCr("TabBSCR");
    engine.clsFuncGetBalSheetDr("TabBSDR");
    const YearValues capital = StatementTable::ReadRow(ctx->db, "TabBSCR", 1);
    const YearValues reserves = StatementTable::ReadRow(ctx->db, "TabBSCR", 2);
    const YearValues liabilities = StatementTable::ReadRow(ctx->db, "TabBSCR", 8);
    const YearValues assets = StatementTable::ReadRow(ctx->db, "TabBSDR", 9);
    auto projection = [&](const char* code, int nIGDID) {
        YearValues v;
        QSqlQuery q = ctx->db.query("SELECT " + YearColumnList() +
                                        " FROM DBCMAProjectionDtl WHERE cCodeNo=? AND nProjID=? AND cType=? AND "
                                        "nIGDID=?",
                                    ProjectKey::Current(ctx->state).params() + QVariantList{code, nIGDID});
        if (q.next()) v = ReadYearValues(q, 0);
        return v;
    };
    const int inUse = 2 + 1 + ctx->state.ProjectionYears;
    double reserve = 0;
    for (int y = 0; y < inUse; ++y) {
        EXPECT_DOUBLE_EQ(projection("RAS-PNL", 1003)[y], retained[y]) << YearColumns[y];
        reserve += retained[y];
        EXPECT_NEAR(reserves[y], reserve, 1e-6) << YearColumns[y];
        EXPECT_NEAR(capital[y], projection("SHRCAP", 1006)[y], 1e-9) << YearColumns[y];
        EXPECT_NEAR(liabilities[y], assets[y], 0.005) << YearColumns[y];
    }
}

}  // namespace
