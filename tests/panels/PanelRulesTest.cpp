// The panel schedules' row rules on the grid: locks, key filters, fills, balances, totals and caps.
#include "grid/StoredFigure.h"
#include "grid/YearGridLayouts.h"
#include "panels/PanelLayout.h"
#include "panels/PanelRules.h"
#include "panels/PanelSchedule.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

namespace {

class PanelRulesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ctx->state.UnitType = 1;
        ctx->state.ProjectionYears = 2;
        ctx->state.BaseYear = 2021;
        ctx->state.AmountFormat = "0.00";
    }
    // A laid-out grid of a code with `items` item rows.
    FlexGridModel grid(const QString& code, int items = 0) {
        FlexGridModel g;
        FormatYearGrid(g, ctx->state, false);
        QList<PanelLayout::GoodsItem> list;
        for (int i = 1; i <= items; ++i) list.append({double(i), QString("ITEM %1").arg(i)});
        PanelLayout::BuildFixedRows(g, code, list, ctx->state.CurrentClientStatus);
        return g;
    }
    PanelRules rules(FlexGridModel& g, const QString& code, bool autoBox) {
        const PanelLayout::EntryMode m = PanelLayout::EntryModeFor(code);
        PanelRules r(*ctx, g, code, PanelLayout::NumberFormatFor(code, "0.00"), m.particularsLocked, m.freeRows);
        r.autoBox = autoBox;
        return r;
    }
    // Types a value into a cell and runs the after-edit rules.
    void type(FlexGridModel& g, const QString& code, bool autoBox, int row, int col, const QString& text) {
        // As the grid control takes a typed text: the figure is the user's.
        g.setTextMatrix(row, col, text);
        TakeTypedFigure(g, row, col);
        rules(g, code, autoBox).AfterEdit({row, col});
    }
    static QString cells(const FlexGridModel& g, int row, int from, int to) {
        QStringList out;
        for (int c = from; c <= to; ++c) out << g.TextMatrix(row, c);
        return out.join('|');
    }
};

}  // namespace

TEST_F(PanelRulesTest, HoldingDaysFillTheBlockOnlyWithTheBox) {
    FlexGridModel on = grid("HCLSTK", 3);
    type(on, "HCLSTK", true, 3, 5, "450");
    // Capped at 360 and copied right and down from the typed cell.
    EXPECT_EQ(cells(on, 3, 5, 12), "360|360|360|360|360|360|360|360");
    EXPECT_EQ(cells(on, 4, 5, 12), "360|360|360|360|360|360|360|360");
    EXPECT_EQ(cells(on, 2, 5, 6), "|");
    EXPECT_EQ(on.TextMatrix(3, 3), "");
    FlexGridModel off = grid("HCLSTK", 3);
    type(off, "HCLSTK", false, 3, 5, "450");
    EXPECT_EQ(cells(off, 3, 5, 7), "450||");
    EXPECT_EQ(off.TextMatrix(4, 5), "");
}

TEST_F(PanelRulesTest, AllocationRatiosBalanceToAHundred) {
    struct Case {
        const char* name;
        int items;
        bool autoBox;
        QList<std::pair<int, QString>> before;  // rows of column 5 filled first
        int row;
        QString typed;
        QString column5;  // rows 2 .. last of column 5 afterwards
        QString column6;
    };
    const Case cases[] = {
        {"remainder to the last item", 2, false, {}, 2, "65", "65|35", "|100"},
        {"capped and filled with the box", 2, true, {}, 2, "130", "100|0", "100|0"},
        {"over a hundred drops the typed cell", 3, false, {{2, "60"}}, 3, "50", "60|0|40", "||100"},
        {"filled with the box", 2, true, {}, 2, "70", "70|30", "70|30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlexGridModel g = grid("AR-RMWIP", c.items);
        for (const auto& [row, text] : c.before) type(g, "AR-RMWIP", false, row, 5, text);
        type(g, "AR-RMWIP", c.autoBox, c.row, 5, c.typed);
        EXPECT_EQ(cells(g, 2, 5, 5) + (c.items > 1 ? "|" + cells(g, 3, 5, 5) : "") +
                      (c.items > 2 ? "|" + cells(g, 4, 5, 5) : ""),
                  c.column5);
        EXPECT_EQ(cells(g, 2, 6, 6) + (c.items > 1 ? "|" + cells(g, 3, 6, 6) : "") +
                      (c.items > 2 ? "|" + cells(g, 4, 6, 6) : ""),
                  c.column6);
    }
}

// A quarter that takes the first three over the total is taken back to 0 only when the user agrees; a quarter typed in
// another year over its total is asked about as well, and nothing is asked when no typed figure would change.
TEST_F(PanelRulesTest, FourthQuarterIsTheRestOfTheTotal) {
    struct Case {
        const char* name;
        QStringList quarters;  // rows 2 to 4 before the edit
        QString total;
        int row;  // the edited row (0: a switch, no edit)
        QString typed;
        Prompt::Answer answer;
        QString asked;  // part of the question, empty when none is asked
        QString after;  // rows 2 to 5
    };
    const auto yes = Prompt::Answer::Yes, no = Prompt::Answer::No;
    const Case cases[] = {
        {"rest of the total", {"15", "25", "30"}, "90", 2, "15", yes, "", "15.00|25|30|20.00"},
        {"over, Yes: the typed quarter drops",
         {"15", "25", "30"},
         "90",
         3,
         "60",
         yes,
         "2nd Quarter (31/03/2022: 60.00",
         "15|0.00|30|45.00"},
        {"over, No: the typed quarter stays",
         {"15", "25", "30"},
         "90",
         3,
         "60",
         no,
         "2nd Quarter",
         "15|60.00|30|-15.00"},
        // The quarters left over the total: the fourth quarter shows what the statements store, the rest below 0.
        {"over even without the typed quarter",
         {"70", "50", ""},
         "100",
         4,
         "10",
         yes,
         "3rd Quarter",
         "70|50|0.00|-20.00"},
        {"over at a switch", {"70", "50", ""}, "100", 0, "", yes, "", "70|50||-20.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlexGridModel g = grid("BRKDMESTIC");
        for (int i = 0; i < 3; ++i) g.setTextMatrix(2 + i, 5, c.quarters[i]);
        g.setTextMatrix(6, 5, c.total);
        prompt.messages.clear();
        prompt.answers = {c.answer};
        if (c.row == 0)
            rules(g, "BRKDMESTIC", false).FourthQuarterBalance(0);
        else
            type(g, "BRKDMESTIC", false, c.row, 5, c.typed);
        EXPECT_EQ(cells(g, 2, 5, 5) + "|" + cells(g, 3, 5, 5) + "|" + cells(g, 4, 5, 5) + "|" + cells(g, 5, 5, 5),
                  c.after);
        if (c.asked.isEmpty()) {
            EXPECT_TRUE(prompt.messages.isEmpty());
        } else {
            ASSERT_EQ(prompt.messages.size(), 1);
            EXPECT_TRUE(prompt.messages.first().contains(c.asked)) << prompt.messages.first().toStdString();
        }
    }
    // A typed quarter of another year over its total: No keeps it, the year's fourth quarter the rest.
    FlexGridModel g = grid("BRKDMESTIC");
    g.setTextMatrix(2, 6, "80");
    g.setTextMatrix(6, 6, "50");
    g.setTextMatrix(6, 5, "100");
    prompt.messages.clear();
    prompt.answers = {no};
    type(g, "BRKDMESTIC", false, 2, 5, "10");
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages.first().contains("1st Quarter (31/03/2023: 80 -> 0.00)"))
        << prompt.messages.first().toStdString();
    EXPECT_EQ(cells(g, 2, 5, 6) + "|" + cells(g, 5, 5, 6), "10.00|80|90.00|-30.00");
}

TEST_F(PanelRulesTest, ReserveTotalsAndRollForward) {
    FlexGridModel g = grid("RAS-REV");
    g.setTextMatrix(2, 3, "200");
    g.setTextMatrix(3, 3, "80");
    type(g, "RAS-REV", false, 6, 3, "30");
    EXPECT_EQ(g.ValueMatrix(5, 3), 280);
    EXPECT_EQ(g.ValueMatrix(7, 3), 250);
    // One actual year: the closing opens the estimated year (column 5).
    EXPECT_EQ(g.ValueMatrix(2, 5), 250);
    EXPECT_EQ(g.ValueMatrix(7, 5), 250);
    EXPECT_EQ(g.ValueMatrix(2, 6), 250);
    EXPECT_EQ(g.TextMatrix(2, 4), "");
    EXPECT_TRUE(g.CellFontBold(5, 3));
}

TEST_F(PanelRulesTest, EditLocksAndTheCashCreditMessage) {
    FlexGridModel bank = grid("STB-APPBNK");
    PanelRules r = rules(bank, "STB-APPBNK", false);
    QString message;
    GridCursor move;
    EXPECT_TRUE(r.IsEditLocked(3, 6, message, move));
    EXPECT_EQ(message, "Cash credit limits are filled from the loans: enter them under Interest > Cash Credit Limit");
    EXPECT_EQ(move.row, -1) << "the cursor stays on the engine's row";
    EXPECT_TRUE(r.IsEditLocked(2, 2, message, move));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_FALSE(r.IsEditLocked(2, 5, message, move));
    EXPECT_FALSE(r.IsEditLocked(4, 2, message, move));
    struct Case {
        QString code;
        int row, col;
        bool locked;
    };
    const Case cases[] = {
        {"STB-OTRBNK", 2, 2, true}, {"STB-OTRBNK", 3, 6, false}, {"BRKDMESTIC", 5, 5, true},
        {"BRKDMESTIC", 6, 2, true}, {"BRKDMESTIC", 4, 5, false}, {"HSNDDR", 3, 2, true},
        {"HSNDDR", 3, 5, false},
    };
    for (const Case& c : cases) {
        FlexGridModel g = grid(c.code, 3);
        EXPECT_EQ(rules(g, c.code, false).IsEditLocked(c.row, c.col, message, move), c.locked)
            << c.code.toStdString() << " " << c.row << "," << c.col;
    }
}

TEST_F(PanelRulesTest, BorrowingFillsAcrossAndBillsStayWithinTheRowsBelow) {
    FlexGridModel g = grid("STB-APPBNK");
    g.setRows(6);
    for (int c = 3; c <= 12; ++c) g.setTextMatrix(3, c, "100");
    type(g, "STB-APPBNK", false, 4, 5, "50");
    EXPECT_EQ(cells(g, 4, 5, 12), "50.00|50.00|50.00|50.00|50.00|50.00|50.00|50.00");
    EXPECT_EQ(g.TextMatrix(4, 3), "");
    g.setTextMatrix(4, 7, "");
    // 500 typed into the bills row: each year at most the rows below (150, or 100 where row 4 is empty).
    type(g, "STB-APPBNK", false, 2, 5, "500");
    EXPECT_EQ(cells(g, 2, 5, 8), "150.00|150.00|100.00|150.00");
    EXPECT_EQ(g.TextMatrix(2, 3), "");
    // The user is told, naming the shown years brought down.
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_EQ(prompt.messages.first(),
              QString(PanelRules::BillsCappedMessage).arg("31/03/2022, 31/03/2023, 31/03/2024"));
    // Within the limit the bills stay, without a word; the fill over the years typed before asks, No keeping them.
    for (const auto answer : {Prompt::Answer::No, Prompt::Answer::Yes}) {
        FlexGridModel h = g;
        prompt.messages.clear();
        prompt.answers = {answer};
        type(h, "STB-APPBNK", false, 2, 3, "90");
        ASSERT_EQ(prompt.messages.size(), 1);
        EXPECT_TRUE(prompt.messages.first().startsWith(
            "Filling the later years will replace figures typed in Short Term Borrowings:\n\n(OF WHICH BP AND BD) "
            "(31/03/2022: 150.00 -> 90.00"))
            << prompt.messages.first().toStdString();
        EXPECT_EQ(h.TextMatrix(2, 3), "90.00");
        EXPECT_EQ(cells(h, 2, 4, 6), answer == Prompt::Answer::Yes ? "90.00|90.00|90.00" : "|150.00|150.00");
    }
}

TEST_F(PanelRulesTest, BillsWithoutABorrowingBelowAreBroughtDownWithAWord) {
    // Rupees and lakhs: 20 typed while no borrowing line exists below the bills (the cash credit empty).
    for (const QString format : {"0", "0.00"}) {
        ctx->state.AmountFormat = format;
        prompt.messages.clear();
        FlexGridModel g = grid("STB-APPBNK");
        type(g, "STB-APPBNK", false, 2, 3, "20");
        EXPECT_EQ(g.ValueMatrix(2, 3), 0) << format.toStdString();
        ASSERT_EQ(prompt.messages.size(), 1) << format.toStdString();
        EXPECT_TRUE(prompt.messages.first().startsWith("(OF WHICH BP AND BD) cannot be more than"));
        EXPECT_TRUE(prompt.messages.first().contains("31/03/2021"));
    }
}

TEST_F(PanelRulesTest, OpeningStockTakesTypingInTheFirstShownYearOnly) {
    struct Case {
        QString code;
        int unitType;
        int col;
        bool passes;
    };
    const Case cases[] = {
        {"STK-OPNSTK", 0, 5, true}, {"STK-OPNSTK", 0, 3, false}, {"STK-OPNSTK", 0, 6, false}, {"RM-OPNSTK", 2, 3, true},
        {"RM-OPNSTK", 2, 4, false}, {"RM-OPNSTK", 2, 5, false},  {"QOPSTK", 1, 3, true},      {"QOPSTK", 1, 2, false},
        {"STK-CLSSTK", 2, 6, true}, {"STK-CLSSTK", 2, 2, false}, {"STB-OTHERS", 2, 2, true},
    };
    for (const Case& c : cases) {
        ctx->state.UnitType = c.unitType;
        FlexGridModel g = grid(c.code, 1);
        EXPECT_EQ(KindTakesTyping(rules(g, c.code, false).KindOf(2, c.col)), c.passes)
            << c.code.toStdString() << " " << c.unitType << " col " << c.col;
    }
}

TEST_F(PanelRulesTest, EnterAddsAnEntryRowUnderATypedLastRow) {
    FlexGridModel g = grid("STB-OTHERS");
    ASSERT_EQ(g.Rows(), 3);
    g.setTextMatrix(2, 2, "Bills");
    GridCursor at{2, 7};  // the last shown year with two projected years
    g.setCellKinds(rules(g, "STB-OTHERS", false).CellKinds());
    EXPECT_TRUE(GridEnterKeyMove(g, at));
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(at, (GridCursor{3, 2}));
}

// The fills of the "Auto Calculation" box ask before they write over days or ratios typed elsewhere: No leaves
// the other cells as they are (the typed cell keeps its figure), Yes fills; over blank cells nothing is asked.
TEST_F(PanelRulesTest, FillsAskBeforeTheyWriteOverTypedFigures) {
    struct Case {
        const char* code;
        int typedRow, typedCol;  // a figure typed before, with the box clear
        const char* typedBefore;
        const char* typed;   // typed into row 2, column 5 with the box ticked
        const char* row2No;  // row 2, columns 5 to 7, after No
        const char* row2Yes;
        const char* otherYes;  // the cell typed before, after Yes
    };
    const Case cases[] = {
        {"HCLSTK", 3, 6, "45", "30", "30||", "30|30|30", "30"},
        {"HCLSTK", 4, 5, "60", "400", "400||", "360|360|360", "360"},  // capped only when filled
        {"AR-RMWIP", 2, 7, "20", "50", "50||20", "50|50|50", "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        for (bool yes : {false, true}) {
            FlexGridModel g = grid(c.code, 3);
            type(g, c.code, false, c.typedRow, c.typedCol, c.typedBefore);
            prompt.messages.clear();
            prompt.answers = {yes ? Prompt::Answer::Yes : Prompt::Answer::No};
            type(g, c.code, true, 2, 5, c.typed);
            ASSERT_EQ(prompt.messages.size(), 1);
            EXPECT_TRUE(prompt.messages.first().contains("Auto Calculation will replace figures typed in"))
                << prompt.messages.first().toStdString();
            EXPECT_EQ(cells(g, 2, 5, 7), yes ? c.row2Yes : c.row2No);
            EXPECT_EQ(g.TextMatrix(c.typedRow, c.typedCol), yes ? c.otherYes : c.typedBefore);
        }
        // Over blank cells the fill asks nothing.
        FlexGridModel blank = grid(c.code, 3);
        prompt.messages.clear();
        type(blank, c.code, true, 2, 5, c.typed);
        EXPECT_TRUE(prompt.messages.isEmpty());
        EXPECT_EQ(cells(blank, 2, 5, 7), c.row2Yes);
    }
}

// Typing down a column with the box ticked: what a fill placed is the fill's own, so the next fill asks nothing; once
// the box is cleared (the holding periods store no flag of it) the placed figures are the user's, and a fill over
// them asks.
TEST_F(PanelRulesTest, FiguresAFillPlacedAreItsOwnUntilTheBoxIsCleared) {
    FlexGridModel g = grid("HCLSTK", 3);
    prompt.messages.clear();
    type(g, "HCLSTK", true, 2, 5, "30");
    type(g, "HCLSTK", true, 3, 5, "45");
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join("\n").toStdString();
    EXPECT_EQ(cells(g, 2, 5, 6) + "|" + cells(g, 4, 5, 6), "30|30|45|45");
    // A figure typed over a filled one is typed.
    type(g, "HCLSTK", false, 4, 7, "50");
    type(g, "HCLSTK", true, 4, 5, "60");
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages.first().contains("ITEM 3 (31/03/2024: 50 -> 60)"))
        << prompt.messages.first().toStdString();
    EXPECT_EQ(cells(g, 4, 5, 7), "60|45|50") << "No";

    // Cleared, the fill's figures are the user's; the figure typed stays typed.
    EXPECT_TRUE(PanelSchedule(*ctx, "HCLSTK").KeepFilledAsTyped(g));
    EXPECT_EQ(FigureOriginOf(g, 3, 5), FigureOrigin::Typed);
    EXPECT_EQ(FigureOriginOf(g, 4, 7), FigureOrigin::Typed);
    EXPECT_FALSE(PanelSchedule(*ctx, "HCLSTK").KeepFilledAsTyped(g)) << "nothing more to keep";
    prompt.messages.clear();
    type(g, "HCLSTK", true, 3, 6, "90");
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages.first().contains("ITEM 2 (31/03/2024: 45 -> 90"))
        << prompt.messages.first().toStdString();
}
