// The detail schedules: layout per code, storage of the rows, the calculations and the loan balances.
#include <QSqlQuery>

#include "core/Database.h"
#include "core/Tables.h"
#include "engine/FiguresStore.h"
#include "entry/DetailScheduleCalc.h"
#include "entry/DetailScheduleFixture.h"
#include "entry/DetailScheduleLayout.h"
#include "entry/LoanBalances.h"
#include "grid/StoredFigure.h"

namespace {

// Runs the per-code schedule cases on the fixture's project with three projected years; stored()
// reads a code's rows back from the figures store.
class DetailScheduleTest : public DetailScheduleFixture {
protected:
    DetailScheduleTest() : DetailScheduleFixture(3) {}
    // Sorts by RecID so that rows[i] is the i-th row in grid order, which the save numbers 1, 2, 3
    // and so on; the indexed assertions below depend on that order and not on the order the store
    // returns.
    std::vector<FigureRow> stored(const QString& code) {
        QList<FigureRow> rows = FiguresStore(*ctx).rows(code);
        std::sort(rows.begin(), rows.end(), [](const FigureRow& a, const FigureRow& b) { return a.RecID < b.RecID; });
        return {rows.begin(), rows.end()};
    }
};

}  // namespace

// For each code, nature and client status, checks the row count, the heading, the particulars
// heading in cell (0,2), the chosen cells, and the modes the layout sets.
TEST_F(DetailScheduleTest, CaptionsRowsAndModesPerCode) {
    {
        // Without items the creditors start with their total.
        FlexGridModel none;
        open(none, "SNDCRD");
        EXPECT_EQ(none.Rows(), 5);
        EXPECT_EQ(none.TextMatrix(2, 1) + " " + none.TextMatrix(2, 2), "1001 TOTAL");
        EXPECT_EQ(none.TextMatrix(4, 2), "OVERSEAS SUNDRY CREDITORS (IMPORTED)");
    }
    // Item 1 goes into the raw-material list and items 2 and 3 into the finished goods. The
    // item-driven codes list them by number in column 1, so a manufacturer's PURPRC shows STEEL
    // and a trader's shows TUBES and PIPES.
    SampleBalanceSheet::PutItem(*ctx, 1, "IGDXRW", "STEEL");
    SampleBalanceSheet::PutItem(*ctx, 2, "IGDFIN", "TUBES");
    SampleBalanceSheet::PutItem(*ctx, 3, "IGDFIN", "PIPES");
    struct Case {
        QString code, nature, status;
        int rows;
        QString heading, particulars;
        QList<std::pair<int, QString>> cells;  // row -> "nIGDID caption"
        // locked, free and showAuto are compared with mode().particularsLocked, mode().freeRows
        // and captions().showAuto.
        bool locked, free, showAuto;
    };
    // Each listed item adds a row. The trader's PURPRC has two items at rows 2 and 3 and four
    // rows, one more than the manufacturer's three rows with one item. NOPINC's single row " " is
    // the empty entry row of a free-row schedule.
    const Case cases[] = {
        {"TRMLIA",
         "Manufacturer",
         "11",
         9,
         "Term Liability",
         "PARTICULARS",
         {{2, "1001 DEBENTURES"}, {4, "1003 TERM LOANS"}, {8, "1007 OTHER TERM LIABILITIES"}},
         true,
         false,
         true},
        {"SHRCAP",
         "Trader",
         "01",
         8,
         "Details of Capital",
         "PARTICULARS",
         {{4, "1003 ADD: NET PROFIT"}},
         true,
         false,
         false},
        {"SHRCAP",
         "Trader",
         "12",
         8,
         "Details of Share Capital",
         "PARTICULARS",
         {{7, "1006 CLOSING BALANCE"}},
         true,
         false,
         false},
        {"PURPRC",
         "Manufacturer",
         "01",
         3,
         "Purchase Price of Raw Material",
         "RAW MATERIAL",
         {{2, "1 STEEL"}},
         true,
         false,
         true},
        {"PURPRC",
         "Trader",
         "01",
         4,
         "Purchase Price of Raw Material",
         "TRADED GOODS",
         {{2, "2 TUBES"}, {3, "3 PIPES"}},
         true,
         false,
         true},
        {"SNDCRD",
         "Manufacturer",
         "01",
         6,
         "Sundry Creditors",
         "PARTICULARS",
         {{2, "1 STEEL"}, {3, "1001 TOTAL"}, {4, "1002 % OF OVERSEAS SUNDRY CREDITORS"}},
         true,
         false,
         true},
        {"SNDDEB",
         "Manufacturer",
         "01",
         7,
         "Sundry Debtors",
         "FINISHED GOODS",
         {{2, "2 TUBES"}, {4, "1001 TOTAL"}, {6, "1003 EXPORT RECEIVABLES"}},
         true,
         false,
         true},
        {"STKHND", "Trader", "01", 3, "STOCK IN HAND", "PARTICULARS", {{2, "1003 TRADED GOODS"}}, true, false, true},
        {"STKHND",
         "Manufacturer",
         "01",
         17,
         "STOCK IN HAND",
         "PARTICULARS",
         {{5, "2001 "}, {10, "1004 STORE AND SPARES(MFC.)"}, {16, "1010 STORES AND SPARES (OTHERS IMPORTED)"}},
         true,
         false,
         true},
        {"STRSPR",
         "Manufacturer",
         "01",
         16,
         "Store and Spares (Consumed)",
         "PARTICULARS",
         {{2, "1007 STORE AND SPARES (USED FOR MANUFACTURING PURPOSE)"}, {12, "1011 LESS: CLOSING STOCK"}},
         true,
         false,
         true},
        {"OCUAST",
         "Trader",
         "01",
         6,
         "Other Current Assets",
         "PARTICULARS",
         {{4, "1003 ADVANCE PAYMENT OF TAXES"}},
         false,
         true,
         false},
        {"NOPINC", "Trader", "01", 3, "Details of Non Operating Income", "PARTICULARS", {{2, " "}}, false, true, false},
        {"CSHBNK",
         "Trader",
         "01",
         4,
         "Cash and Bank Balance Details",
         "PARTICULARS",
         {{3, "1002 BANK BALANCE"}},
         true,
         false,
         false},
    };
    // Nature and status are set before open() because the layout reads them from the state when it
    // builds the grid; the trace names the failing case.
    for (const Case& c : cases) {
        SCOPED_TRACE((c.code + " " + c.nature + " " + c.status).toStdString());
        ctx->state.BusinessNature = c.nature;
        ctx->state.CurrentClientStatus = c.status;
        FlexGridModel grid;
        auto s = open(grid, c.code);
        EXPECT_EQ(grid.Rows(), c.rows);
        EXPECT_EQ(s->captions().heading, c.heading);
        EXPECT_EQ(grid.TextMatrix(0, 2), c.particulars);
        for (const auto& [row, text] : c.cells)
            EXPECT_EQ(grid.TextMatrix(row, 1) + " " + grid.TextMatrix(row, 2), text) << row;
        EXPECT_EQ(s->mode().particularsLocked, c.locked);
        EXPECT_EQ(s->mode().freeRows, c.free);
        EXPECT_EQ(s->captions().showAuto, c.showAuto);
    }
    // A company's capital hides the net-profit row; status "12" keeps it.
    ctx->state.CurrentClientStatus = "10";
    FlexGridModel company;
    open(company, "SHRCAP");
    // Row 4 is 1003 ADD: NET PROFIT, as the SHRCAP cases show.
    EXPECT_TRUE(company.RowHidden(4));
    ctx->state.CurrentClientStatus = "12";
    FlexGridModel other;
    open(other, "SHRCAP");
    EXPECT_FALSE(other.RowHidden(4));
    // SetCaptions is static and takes the state directly, so the chart caption can be checked
    // without building a grid.
    EXPECT_EQ(DetailScheduleLayout::SetCaptions("TRMLIA", ctx->state).chartCaption, "Balance TL");
    EXPECT_EQ(DetailScheduleLayout::SetCaptions("OCULIA", ctx->state).chartCaption, "Balance INST");
}

// Each case builds a fresh grid and asks IsEditLocked, which returns the lock and fills in the
// message. Most locks are silent and leave the message empty.
TEST_F(DetailScheduleTest, LocksByCode) {
    ctx->state.BusinessNature = "Manufacturer";
    struct Case {
        QString code;
        int row, col;
        bool locked;
        QString message;
    };
    // TRMLIA row 4 is 1003 TERM LOANS, locked with a message, while row 3 above it stays open.
    // OCUAST locks the caption of its last standard row 4 but not that of row 5, the free entry
    // row after it.
    const Case cases[] = {
        {"TRMLIA", 4, 5, true, "Kindly enter the details in Interest in Profit & Loss A/c"},
        {"TRMLIA", 3, 5, false, ""},
        {"STKHND", 2, 5, true, ""},
        {"STKHND", 3, 5, false, ""},
        {"STKHND", 3, 2, true, ""},
        {"STKHND", 5, 5, true, ""},  // a grey blank row
        {"NCUAST", 3, 2, true, ""},
        {"NCUAST", 3, 3, false, ""},
        {"OCUAST", 4, 2, true, ""},
        {"OCUAST", 5, 2, false, ""},
        {"STRSPR", 9, 6, true, ""},
        {"STRSPR", 10, 6, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.code + QString(" %1,%2").arg(c.row).arg(c.col)).toStdString());
        FlexGridModel grid;
        auto s = open(grid, c.code);
        // Called for every code with the code passed in, just as the window does after loading.
        DetailScheduleLayout::GreyTermLoansRow(grid, c.code);
        QString message;
        EXPECT_EQ(s->IsEditLocked(grid, c.row, c.col, message), c.locked);
        EXPECT_EQ(message, c.message);
    }
}

// Which cells take typing, by the client's status and the box: the rows the program derives take none.
TEST_F(DetailScheduleTest, DerivedRowsTakeNoTypingByStatusAndBox) {
    // Which cells take typing depends on the client's status and on the box.
    ctx->state.BusinessNature = "Manufacturer";
    struct Case {
        QString code;
        QString status;
        bool box;
        int row, col;
        bool typed;
    };
    const Case cases[] = {
        {"PRVTAX", "01", false, 2, 5, false},  // profit before tax
        {"PRVTAX", "01", false, 3, 5, true},   // % of provision for tax
        {"PRVTAX", "01", false, 4, 5, false},  // provision for tax
        {"PRVTAX", "01", false, 6, 5, true},   // % of dividend
        {"SHRCAP", "01", false, 4, 5, false},  // a proprietor's net profit
        {"SHRCAP", "12", false, 4, 5, true},   // a company's goes into its reserve
        {"SHRCAP", "01", false, 3, 5, true},   // additions
        {"SHRCAP", "01", false, 2, 3, true},   // the first opening
        {"SHRCAP", "01", false, 2, 5, false},  // a later opening
        {"PEROINDIA", "01", false, 2, 5, false},
        {"PEROINDIA", "01", false, 3, 5, true},
        {"OCULIA", "01", false, 5, 5, false},
        {"CSHBNK", "01", false, 2, 5, false},
        {"CSHBNK", "01", false, 3, 5, true},
        {"STRSPR", "01", false, 4, 6, true},  // purchases: typed by hand, following the sales in Auto mode
        {"STRSPR", "01", true, 4, 6, false},
        {"STRSPR", "01", true, 4, 3, true},
        {"STRSPR", "01", true, 12, 6, false},
        {"STRSPR", "01", false, 8, 6, false},  // imported value in manual mode
        {"STRSPR", "01", true, 8, 6, true},
    };
    // The fourth argument of KindOf is the state of the box. STRSPR shows the box making the
    // purchases row 4 derived in the year columns past 3 while its column 3 still takes typing,
    // and making the imported-value row 8 typed.
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QString("%1 %2 box %3 %4,%5").arg(c.code, c.status).arg(c.box).arg(c.row).arg(c.col).toStdString());
        // The status must be set before open(), since SHRCAP's derived rows differ between status
        // "01" and "12".
        ctx->state.CurrentClientStatus = c.status;
        FlexGridModel grid;
        auto s = open(grid, c.code);
        EXPECT_EQ(KindTakesTyping(s->KindOf(grid, c.row, c.col, c.box)), c.typed);
    }
}

// Grid rows start at 2, so grid row r becomes RecID r - 1 with number 1000 + (r - 1). Grid column
// c is stored in values[c - 3]: cell (3,3) lands in rows[1].values[0].
TEST_F(DetailScheduleTest, SavesNumberRowsInGridOrderAndUpdateThemAfterwards) {
    FlexGridModel grid;
    auto s = open(grid, "INVDTL");
    grid.setTextMatrix(3, 3, "150.5");
    grid.setTextMatrix(5, 7, "it's \\ 7");  // a number read from the start of the text: 0
    // A caption with a quote and a backslash must come back unchanged, both from storage and in
    // the reloaded grid.
    grid.setTextMatrix(2, 2, "O'Brien \\ Bonds");
    EXPECT_TRUE(s->SaveGridValues(grid, {}));
    std::vector<FigureRow> rows = stored("INVDTL");
    ASSERT_EQ(rows.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].RecID, i + 1);
        EXPECT_EQ(rows[i].nIGDID, 1001 + i);
    }
    EXPECT_EQ(rows[0].cParticular, "O'Brien \\ Bonds");
    EXPECT_DOUBLE_EQ(rows[1].values[0], 150.5);
    // After the save the grid is shown in the "0.00" format, so 150.5 reads 150.50.
    EXPECT_EQ(grid.TextMatrix(3, 3), "150.50");
    EXPECT_EQ(grid.TextMatrix(2, 2), "O'Brien \\ Bonds");
    // A second save updates the four rows in place and keeps their RecIDs instead of inserting new
    // ones.
    grid.setTextMatrix(3, 3, "99");
    EXPECT_TRUE(s->SaveGridValues(grid, {}));
    rows = stored("INVDTL");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_DOUBLE_EQ(rows[1].values[0], 99);
    EXPECT_EQ(rows[1].RecID, 2);
}

// OCUAST's six rows are the two heading rows, three standard rows (2 to 4) and the entry row 5.
TEST_F(DetailScheduleTest, FreeRowsKeepTheEntryRowOutAndCutBackTheLayout) {
    FlexGridModel grid;
    auto s = open(grid, "OCUAST");
    ASSERT_EQ(grid.Rows(), 6);
    // A typed row in the middle with nothing in it is stored; the entry row is not.
    grid.setTextMatrix(6 - 1, 2, "");
    // Growing to 8 rows makes row 6 a typed row and row 7 the new entry row. Row 5 is now a middle
    // row, so it is stored empty with number 0, while the last row is never stored.
    grid.setRows(8);
    grid.setTextMatrix(6, 2, "Deposits");
    grid.setTextMatrix(6, 5, "40");
    EXPECT_TRUE(s->SaveGridValues(grid, {}));
    std::vector<FigureRow> rows = stored("OCUAST");
    ASSERT_EQ(rows.size(), 5u);  // three standard rows, the empty row 5, Deposits
    EXPECT_EQ(rows[3].cParticular, "");
    EXPECT_EQ(rows[3].nIGDID, 0);
    EXPECT_EQ(rows[4].cParticular, "Deposits");
    // Column 5 maps to values[2].
    EXPECT_DOUBLE_EQ(rows[4].values[2], 40);
    // Reopened: the stored rows only, then one entry row.
    FlexGridModel again;
    open(again, "OCUAST");
    // 2 heading rows + 5 stored rows + 1 entry row = 8.
    EXPECT_EQ(again.Rows(), 8);
    EXPECT_EQ(again.TextMatrix(6, 2), "Deposits");
    EXPECT_EQ(again.TextMatrix(7, 2), "");
    // Column 0 stays empty on a row that has no stored record. After the cash save below, row 2
    // shows 1, its RecID.
    EXPECT_EQ(again.TextMatrix(7, 0), "");
    // A stored free row deleted by its number.
    s->DeleteFreeRow(again, 6);
    EXPECT_EQ(stored("OCUAST").size(), 4u);
    EXPECT_EQ(again.Rows(), 7);
}

TEST_F(DetailScheduleTest, StoredRowWithoutGridRowStaysAndDeleteAllRemovesTheCode) {
    // A stored row whose number 77 matches no item in the grid.
    SampleBalanceSheet::PutRow(*ctx, "INSCAP", 77, 1, "REMOVED ITEM", SampleBalanceSheet::Flat(5));
    FlexGridModel grid;
    auto s = open(grid, "INSCAP");
    EXPECT_EQ(grid.TextMatrix(2, 2), "");  // no items: one empty row
    // The save keeps the unmatched stored row at RecID 1 and adds the grid's empty row as RecID 2
    // with number 0.
    EXPECT_TRUE(s->SaveGridValues(grid, {}));
    std::vector<FigureRow> rows = stored("INSCAP");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cParticular, "REMOVED ITEM");
    EXPECT_EQ(rows[1].RecID, 2);
    EXPECT_EQ(rows[1].nIGDID, 0);
    // Removes every row stored under the code, including the row that no grid row showed.
    s->DeleteAll();
    EXPECT_TRUE(stored("INSCAP").empty());
}

TEST_F(DetailScheduleTest, StoresSavePostsTheClosingsIntoStockInHand) {
    ctx->state.BusinessNature = "Manufacturer";
    // A stock-in-hand stores row under another number is not the one the posting updates.
    SampleBalanceSheet::PutRow(*ctx, "STKHND", 1012, 20, "OLD OTHERS", SampleBalanceSheet::Flat(1));
    FlexGridModel grid;
    auto s = open(grid, "STRSPR");
    // Fills the ten year columns 3 to 12 (values[0] to values[9]) of the manufacturing opening,
    // purchase and closing rows 3 to 5 and of row 12, the closing stock of the other stores.
    for (int c = 3; c <= 12; ++c) {
        grid.setTextMatrix(3, c, "100");
        grid.setTextMatrix(4, c, "50");
        grid.setTextMatrix(5, c, "30");
        grid.setTextMatrix(12, c, "7");
    }
    EXPECT_TRUE(s->SaveGridValues(grid, {}));
    std::vector<FigureRow> mfc;
    for (const FigureRow& r : FiguresStore(*ctx).rows("STKHND", 1004)) mfc.push_back(r);
    ASSERT_EQ(mfc.size(), 1u);
    // The manufacturing closing of 30 is posted into STKHND number 1004 at RecID 9. values[4] is
    // grid column 7.
    EXPECT_EQ(mfc[0].RecID, 9);
    EXPECT_EQ(mfc[0].cParticular, "STORES AND SPARES (MFC.)");
    EXPECT_DOUBLE_EQ(mfc[0].values[4], 30);
    // The row stored under 1012 keeps its RecID 20 and its amount of 1.
    const QList<FigureRow> others = FiguresStore(*ctx).rows("STKHND", 1012);
    ASSERT_EQ(others.size(), 1);
    EXPECT_EQ(others[0].RecID, 20);
    EXPECT_DOUBLE_EQ(others[0].values[0], 1);
    // A second save updates the posted row in place.
    FlexGridModel again;
    auto s2 = open(again, "STRSPR");
    // Changing the first year's closing to 25 must show up in values[0] of that same single posted
    // row.
    again.setTextMatrix(5, 3, "25");
    EXPECT_TRUE(s2->SaveGridValues(again, {}));
    const QList<FigureRow> after = FiguresStore(*ctx).rows("STKHND", 1004);
    ASSERT_EQ(after.size(), 1);
    EXPECT_DOUBLE_EQ(after[0].values[0], 25);
}

TEST_F(DetailScheduleTest, CashSaveBalancesTheBalanceSheetAndAFailureStoresNothing) {
    FlexGridModel grid;
    auto s = open(grid, "CSHBNK");
    grid.setTextMatrix(3, 3, "12.5");
    EXPECT_TRUE(s->SaveGridValues(grid, {}));
    // The cash schedule stores two rows.
    EXPECT_EQ(stored("CSHBNK").size(), 2u);

    // A save that fails half-way: the flag table is gone, the rows stay as they were.
    ctx->db.execText("RENAME TABLE DBCMADepChart TO DBCMADepChartAway");
    FlexGridModel cash;
    auto c2 = open(cash, "CSHBNK");
    cash.setTextMatrix(3, 3, "999");
    EXPECT_THROW(c2->SaveGridValues(cash, {}), DbError);
    EXPECT_DOUBLE_EQ(stored("CSHBNK")[1].values[0], 12.5);
    // The grid keeps the RecID it already had.
    EXPECT_EQ(cash.TextMatrix(2, 0), "1");
}

// StoredFlag is 0 before the box is stored and 1 after, read back by a fresh DetailSchedule from
// DBCMAAdditionalInfo.nSunCr. STRSPR has no flag and returns -1.
TEST_F(DetailScheduleTest, ProjectFlagOfTheCheckBox) {
    FlexGridModel grid;
    auto s = open(grid, "SNDCRD");
    EXPECT_EQ(s->StoredFlag(), 0);
    s->StoreFlag(true);
    EXPECT_EQ(DetailSchedule(*ctx, "SNDCRD").StoredFlag(), 1);
    EXPECT_EQ(ctx->db.scalar("SELECT nSunCr FROM DBCMAAdditionalInfo").toInt(), 1);
    EXPECT_EQ(DetailSchedule(*ctx, "STRSPR").StoredFlag(), -1);
}

namespace {

// A box without a stored flag cleared: the figures it placed in the rows its fill or its computation writes become
// the user's, to the paisa, the schedule tells that the grid holds them unsaved, and the save stores them so; a figure
// another writer placed in another row stays the program's. The box of the loans from directors places nothing.
TEST_F(DetailScheduleTest, ClearingABoxWithoutAFlagKeepsWhatItPlacedAsTheUsers) {
    // Each case places 5.125, shown as "5.13", into column 6 of a row the box fills and of a row
    // that another writer filled.
    ctx->state.BusinessNature = "Manufacturer";
    SampleBalanceSheet::PutItem(*ctx, 1, "IGDFIN", "TUBES");
    struct Case {
        const char* code;
        int boxRow;    // a row the box fills (-1: none)
        int otherRow;  // a row it does not
    };
    const Case cases[] = {
        {"SLSPRC", 2, -1}, {"PEROINDIA", 3, 4}, {"STKHND", 11, 12},
        {"PRVTAX", 6, 2},  {"STRSPR", 14, 3},   {"TRMLIA", -1, 2},
    };
    // Answers Yes to any question the switch puts to the user.
    prompt.defaultAnswer = Prompt::Answer::Yes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        FlexGridModel grid;
        auto s = open(grid, c.code);
        for (int row : {c.boxRow, c.otherRow}) {
            if (row < 0) continue;
            SetStoredFigure(grid, row, 6, 5.125, "5.13");
            // The writer's name decides the origin: only the figure marked "Auto Calculate"
            // belongs to the box.
            MarkFilledFigure(grid, row, 6, row == c.boxRow ? "Auto Calculate" : "Filling the later years");
        }
        // The box is switched on and then off. The second call must keep what the box placed and
        // report the grid as unsaved only when the box filled a row.
        ASSERT_TRUE(s->SwitchAutoCalculate(grid, true, 2));
        ASSERT_TRUE(s->SwitchAutoCalculate(grid, false, 2));
        EXPECT_EQ(s->KeptFiguresUnsaved(), c.boxRow >= 0);
        if (c.boxRow >= 0) {
            EXPECT_EQ(FigureOriginOf(grid, c.boxRow, 6), FigureOrigin::Typed);
            // The figure keeps its full 5.125, not the 5.13 shown.
            EXPECT_DOUBLE_EQ(StoredFigure(grid, c.boxRow, 6), 5.125);
        }
        if (c.otherRow >= 0) {
            EXPECT_EQ(FigureOriginOf(grid, c.otherRow, 6), FigureOrigin::Placed);
        }
        // Column 1 holds each row's number, which is used to find that row among the stored rows.
        const double boxId = c.boxRow >= 0 ? grid.ValueMatrix(c.boxRow, 1) : -1;
        const double otherId = c.otherRow >= 0 ? grid.ValueMatrix(c.otherRow, 1) : -1;
        s->SaveGridValues(grid, {});
        for (const FigureRow& row : FiguresStore(*ctx).rows(c.code)) {
            if (row.nIGDID == boxId) {
                // origins[3] is grid column 6.
                EXPECT_EQ(row.origins[3], FigureOrigin::Typed) << row.cParticular.toStdString();
            }
            // Checked only when the stored amount is still 5.125, since the save's computation may
            // write a new figure into that row.
            if (row.nIGDID == otherId && row.values[3] == 5.125) {
                EXPECT_EQ(row.origins[3], FigureOrigin::Placed) << row.cParticular.toStdString();
            }
        }
    }
}

// A trader's project with two projected years.
class TraderCapitalTest : public DetailScheduleFixture {
protected:
    TraderCapitalTest() : DetailScheduleFixture(2) { project.nature = "Trader"; }
};

}  // namespace

// A proprietor's capital stores the net profit the account posts as it stands when the save holds the project's lock,
// never the figure the window loaded: another workstation changed the sales meanwhile, then the amount format.
TEST_F(TraderCapitalTest, TheCapitalsNetProfitIsTheAccountsUnderTheSavesLock) {
    // Status "01" is a proprietor, whose net-profit row is derived.
    ctx->state.CurrentClientStatus = "01";
    // Seeds the stored amount format, which the steps below change underneath the open window.
    ctx->db.exec("DELETE FROM Listfill WHERE cType='AMTFORMAT'");
    ctx->db.exec("INSERT INTO Listfill (cType,cName) VALUES ('AMTFORMAT','0.00')");
    // The third value of each list is the estimated year, the one the update and values[2] refer
    // to.
    SampleBalanceSheet::PutDirectExp(*ctx, "SLSAMT", 1001, 1, "SALES", SampleBalanceSheet::Years({500, 0, 1000}));
    SampleBalanceSheet::PutDirectExp(*ctx, "PURAMT", 1, 1, "GOODS", SampleBalanceSheet::Years({300, 0, 600}));
    SampleBalanceSheet::PutRow(*ctx, "PRVTAX", 1002, 2, "% OF PROVISION FOR TAX", SampleBalanceSheet::Flat(30));
    FlexGridModel grid;
    auto s = open(grid, "SHRCAP");
    // The window's loading step, run once; later changes to the database are not seen by the grid
    // until the save.
    s->AfterLoad(grid, false);
    int additions = -1, profit = -1;
    // The rows are found by their numbers: 1002 is the additions row and 1003 the net profit.
    for (int r = 2; r < grid.Rows(); ++r) {
        if (grid.ValueMatrix(r, 1) == 1002) additions = r;
        if (grid.ValueMatrix(r, 1) == 1003) profit = r;
    }
    ASSERT_GE(additions, 2);
    ASSERT_GE(profit, 2);

    // Sales 1000.50: 400.50 before tax, 280.35 after; in whole rupees the sales show 1001, 401 before tax, 120 tax.
    ctx->db.exec("UPDATE DBCMADirectExp SET nEstimated=1000.5 WHERE cType='SLSAMT'");
    const struct {
        const char* format;
        double estimated;
        const char* shown;
    } steps[] = {{"0.00", 280.35, "280.35"}, {"0", 281, "281"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.format);
        // The format is changed in the database before each save. The save must take it up into
        // the state, as the following check requires.
        ctx->db.exec("UPDATE Listfill SET cName=? WHERE cType='AMTFORMAT'", {step.format});
        grid.setTextMatrix(additions, 5, "10");
        // The edit of the additions must be accepted before the save.
        ASSERT_TRUE(s->Calc(grid, false).AfterEdit(GridCursor{additions, 5}));
        s->SaveGridValues(grid, {});
        EXPECT_EQ(ctx->state.AmountFormat, step.format);
        const QList<FigureRow> posted = FiguresStore(*ctx).rows("SHRCAP", 1003);
        ASSERT_FALSE(posted.isEmpty());
        EXPECT_DOUBLE_EQ(posted.first().values[2], step.estimated);
        const double opening = FiguresStore(*ctx).rows("SHRCAP", 1001).first().values[2];
        // The closing total 1004 must add the opening, the 10 of additions and the net profit the
        // save computed.
        EXPECT_DOUBLE_EQ(FiguresStore(*ctx).rows("SHRCAP", 1004).first().values[2], opening + 10 + step.estimated)
            << "the total takes it";
        EXPECT_EQ(grid.TextMatrix(profit, 5), step.shown);
    }
}
