// The panel schedules' side-panel groups, captions, entry modes and fixed rows.
#include <gtest/gtest.h>

#include "core/ProgramState.h"
#include "grid/YearGridLayouts.h"
#include "panels/PanelLayout.h"

using namespace PanelLayout;

// Each case pairs an opening code with the keys its side-panel group lists and the key checked in
// it. A code in no group gets empty keys and an empty checked key. Codes that share a group, such
// as AR-RMWIP and AR-WIPFG, list the same keys and differ only in the key that is checked.
TEST(PanelLayoutTest, OpeningCodeChoosesTheGroupAndTheCheckedItem) {
    struct Case {
        QString code;
        QStringList keys;
        QString checked;
    };
    // The checked key is the code itself when the group lists codes, and a short key such as GR,
    // QOS or CS when it lists keys. STK-OPNSTK and STK-CLSSTK share one group, and each checks its
    // own key.
    const Case cases[] = {
        {"HCLSTK", {"HCLSTK", "HSNDCR", "HSNDDR"}, "HCLSTK"},
        {"QOPSTK", {"QOS", "QCS"}, "QOS"},
        {"AR-RMWIP", {"AR-RMWIP", "AR-WIPFG"}, "AR-RMWIP"},
        {"AR-WIPFG", {"AR-RMWIP", "AR-WIPFG"}, "AR-WIPFG"},
        {"RAS-GEN", {"GR", "RR", "OR", "PL"}, "GR"},
        {"STB-APPBNK", {"AB", "OB", "OTHERS"}, "AB"},
        {"STK-OPNSTK", {"OS", "CS"}, "OS"},
        {"STK-CLSSTK", {"OS", "CS"}, "CS"},
        {"RM-CLSSTK", {"RM-OPNSTK", "RM-CLSSTK"}, "RM-CLSSTK"},
        {"WIP-OPNSTK", {"WIP-OPNSTK", "WIP-CLSSTK"}, "WIP-OPNSTK"},
        {"FG-CLSSTK", {"FG-OPNSTK", "FG-CLSSTK"}, "FG-CLSSTK"},
        {"BREXPORT", {"BRKDMESTIC", "BREXPORT"}, "BREXPORT"},
        // Codes outside the groups show no item.
        {"RAS-PNL", {}, ""},
        {"QCSSTK", {}, ""},
        {"SNDCRD", {}, ""},
    };
    for (const Case& c : cases) {
        const Group g = GroupFor(c.code);
        EXPECT_EQ(g.keys, c.keys) << c.code.toStdString();
        EXPECT_EQ(g.checked, c.checked) << c.code.toStdString();
    }
    // Every item a group shows exists, and a click on it names a code.
    for (const QString& key : GroupFor("RAS-GEN").keys + GroupFor("QOPSTK").keys) ASSERT_NE(FindItem(key), nullptr);
    // PL and QCS passed the non-null assertion above, so these dereferences are guarded. A short
    // key leads back to a full code, as PL does to RAS-PNL.
    EXPECT_EQ(FindItem("PL")->code, "RAS-PNL");
    EXPECT_EQ(FindItem("QCS")->code, "QCSSTK");
    EXPECT_EQ(FindItem("OS")->toolTip, "Finished Goods");
    // QSALES is not in any group's keys, so the lookup gives nullptr.
    EXPECT_EQ(FindItem("QSALES"), nullptr);
}

TEST(PanelLayoutTest, CaptionsPerCode) {
    // The third argument of CaptionsFor is the captions shown before. A default Captions stands
    // for a first opening with nothing to keep.
    const Captions none;
    {
        const Captions rm = CaptionsFor("RM-OPNSTK", true, none);
        EXPECT_EQ(rm.particularsHeading, "RAW-MATERIAL");
        EXPECT_EQ(rm.windowCaption, "Value of Stock Raw Material");
        EXPECT_EQ(rm.itemType, "IGDXRW");
        EXPECT_FALSE(rm.showValuation);
        // The closing code is given the opening's captions but still takes its own heading and
        // shows the valuation.
        const Captions closing = CaptionsFor("RM-CLSSTK", true, rm);
        EXPECT_EQ(closing.particularsHeading, "PARTICULARS");
        EXPECT_TRUE(closing.showValuation);
    }
    // The creditors' holding period lists raw material for a manufacturer, finished goods otherwise.
    EXPECT_EQ(CaptionsFor("HSNDCR", true, none).itemType, "IGDXRW");
    EXPECT_EQ(CaptionsFor("HSNDCR", false, none).itemType, "IGDFIN");
    // The expected heading has two spaces, so the comparison holds only for that exact text.
    EXPECT_EQ(CaptionsFor("HSNDCR", false, none).heading, "Holding Period  in Days (Sundry Creditors)");
    EXPECT_EQ(CaptionsFor("STK-OPNSTK", true, none).heading,
              "Value of Opening Stock Raw Material, Work in Process and Finished Goods");
    EXPECT_EQ(CaptionsFor("STK-CLSSTK", false, none).heading, "Value of Closing Stock Traded Goods");
    {
        // QCSSTK shows the calculation, hides the valuation and lists every item type.
        const Captions q = CaptionsFor("QCSSTK", false, none);
        EXPECT_TRUE(q.showCalc);
        EXPECT_FALSE(q.showValuation);
        EXPECT_EQ(q.itemType, "ALL");
    }
    {
        // The applicant bank shows "Balance CC"; the other banks keep its texts and hide it.
        const Captions bank = CaptionsFor("STB-APPBNK", false, none);
        EXPECT_TRUE(bank.showChart);
        const Captions other = CaptionsFor("STB-OTRBNK", false, bank);
        EXPECT_EQ(other.windowCaption, "Short Term Borrowings");
        EXPECT_EQ(other.heading, "Short Term Borrowings");
        EXPECT_FALSE(other.showChart);
    }
    {
        const Captions general = CaptionsFor("RAS-GEN", false, none);
        EXPECT_EQ(general.heading, "Reserves and Surplus (General Reserve)");
        // RAS-OTR replaces the general reserve's texts with its own. STB-OTRBNK, by contrast,
        // keeps the bank texts it was given.
        const Captions other = CaptionsFor("RAS-OTR", false, general);
        EXPECT_EQ(other.windowCaption, "Reserves and Surplus");
        EXPECT_EQ(other.heading, "RESERVE AND SURPLUS (Ohter Reserve)");
    }
}

TEST(PanelLayoutTest, EntryModeAndNumberFormatFollowTheOpeningCode) {
    struct Case {
        QString code;
        bool locked, free;
        QString format;
    };
    // The format column is what NumberFormatFor returns for the amount format "0.00". HCLSTK,
    // QOPSTK and AR-RMWIP give an empty format, and every other code passes "0.00" through. XYZ,
    // an unknown code, is neither locked nor free.
    const Case cases[] = {
        {"RAS-GEN", true, false, "0.00"},    {"STB-APPBNK", false, true, "0.00"}, {"HCLSTK", true, false, ""},
        {"QOPSTK", true, false, ""},         {"AR-RMWIP", true, false, ""},       {"AR-WIPFG", true, false, "0.00"},
        {"BRKDMESTIC", true, false, "0.00"}, {"RM-CLSSTK", true, false, "0.00"},  {"XYZ", false, false, "0.00"},
    };
    for (const Case& c : cases) {
        const EntryMode m = EntryModeFor(c.code);
        EXPECT_EQ(m.particularsLocked, c.locked) << c.code.toStdString();
        EXPECT_EQ(m.freeRows, c.free) << c.code.toStdString();
        EXPECT_EQ(NumberFormatFor(c.code, "0.00"), c.format) << c.code.toStdString();
    }
}

TEST(PanelLayoutTest, ReserveRowsHiddenByCodeAndClientStatus) {
    ProgramState state;
    state.UnitType = 1;
    state.ProjectionYears = 2;
    struct Case {
        QString code, status;
        QList<int> shown;  // of rows 2 to 7
    };
    const Case cases[] = {
        {"RAS-GEN", "01", {2, 6, 7}},       {"RAS-OTR", "10", {2, 6, 7}}, {"RAS-REV", "01", {2, 3, 5, 6, 7}},
        {"RAS-PNL", "10", {2, 4, 5, 6, 7}}, {"RAS-PNL", "03", {2, 6, 7}},
    };
    for (const Case& c : cases) {
        FlexGridModel grid;
        // With unit type 1 and two projected years the layout succeeds and leaves two rows above
        // row 2. BuildFixedRows then adds the six reserve rows, making 8.
        ASSERT_TRUE(FormatYearGrid(grid, state, false));
        BuildFixedRows(grid, c.code, {}, c.status);
        ASSERT_EQ(grid.Rows(), 8);
        QList<int> shown;
        for (int r = 2; r < 8; ++r)
            if (!grid.RowHidden(r)) shown << r;
        EXPECT_EQ(shown, c.shown) << c.code.toStdString() << " " << c.status.toStdString();
        // Row 4 carries id 1003 in column 1 and its particular in column 2 in every case, even
        // where it is hidden.
        EXPECT_EQ(grid.TextMatrix(4, 1) + " " + grid.TextMatrix(4, 2), "1003 ADD: NET PROFIT");
    }
    // Borrowings: the memo and cash-credit rows, then the entry row.
    FlexGridModel bank;
    FormatYearGrid(bank, state, false);
    BuildFixedRows(bank, "STB-APPBNK", {}, "01");
    EXPECT_EQ(bank.Rows(), 5);
    EXPECT_EQ(bank.TextMatrix(3, 1) + " " + bank.TextMatrix(3, 2), "1002 CASH CREDIT LIMITES");
    EXPECT_EQ(bank.TextMatrix(4, 2), "");
    // Items: one row each; none without items.
    FlexGridModel items;
    FormatYearGrid(items, state, false);
    // Each item gives one row with its id in column 1, so two items end at row 3.
    BuildFixedRows(items, "HCLSTK", {{7, "STEEL"}, {9, "TUBES"}}, "01");
    EXPECT_EQ(items.Rows(), 4);
    EXPECT_EQ(items.TextMatrix(3, 1) + " " + items.TextMatrix(3, 2), "9 TUBES");
    // Rebuilding the same grid with no items leaves 2 rows. The earlier item rows are dropped, not
    // kept.
    BuildFixedRows(items, "HCLSTK", {}, "01");
    EXPECT_EQ(items.Rows(), 2);
}
