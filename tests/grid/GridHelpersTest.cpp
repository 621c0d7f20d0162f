#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/AppContext.h"
#include "core/ValueHelpers.h"
#include "grid/GridHelpers.h"
#include "platform/AppPaths.h"
#include "support/TestServer.h"

namespace {

// A grid of texts, row by row; the first two rows are headings.
FlexGridModel gridOf(const std::vector<QStringList>& rows) {
    FlexGridModel g;
    g.setRows(int(rows.size()));
    g.setCols(rows.empty() ? 0 : int(rows[0].size()));
    g.setFixedRows(0);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < rows[r].size(); ++c) g.setTextMatrix(r, c, rows[r][c]);
    return g;
}

QStringList rowTexts(const FlexGridModel& g, int r) {
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c) out << g.TextMatrix(r, c);
    return out;
}

QStringList colTexts(const FlexGridModel& g, int c, int from = 0) {
    QStringList out;
    for (int r = from; r < g.Rows(); ++r) out << g.TextMatrix(r, c);
    return out;
}

class GridCellTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedPrompt prompt;
    AppContext ctx{AppPaths(dir.path()), &prompt};
    void SetUp() override {
        ctx.now = [] { return QDateTime(QDate(2026, 6, 1), QTime(10, 0)); };
        ctx.state.AmountFormat = "0.00";
    }
};

}  // namespace

TEST_F(GridCellTest, FormatGridCellByKindOfColumn) {
    const struct {
        const char* text;
        int col;
        const char* textCols;
        const char* dateCols;
        const char* intCols;
        const char* pctCols;
        const char* result;
    } cases[] = {
        {"12.5", 6, "", "", "4,5", "6", "12.50"},  // the percent list names only this column
        {"12.5", 7, "", "", "4,5", "6", "12.50"},  // no list names it: an amount
        {"1234.567", 7, "", "", "", "", "1234.57"},
        {"1,234.50", 7, "", "", "", "", "1234.50"},  // digit-group commas: the number shown
        {"1,00,000", 7, "", "", "", "", "100000.00"},
        {"-45", 7, "2", "", "", "", "-45.00"},
        {"12.7", 4, "", "", "4,5", "6", "12.7"},    // integer kind: the number as it stands
        {"12.5%", 6, "", "", "4,5", "6", "12.50"},  // a percentage may carry its sign
        {"ram kumar SHARMA", 2, "2", "", "", "", "Ram Kumar SHARMA"},
        {"  two  blanks", 2, "2,3", "", "", "", "  Two  Blanks"},
        {"5.3.15", 8, "", "8", "", "", "05/03/2015"},
        {"25-12-99", 8, "2", "8,9", "", "", "25/12/1999"},
        {"1/1/5", 8, "", "8", "", "", "01/01/2005"},
        {"33.333", 5, "2,5", "", "", "3,5", "33.33"},  // named twice: the last list decides
        {"33.333", 5, "", "", "5", "3,5", "33.333"},   // a single entry decides before that
        {"7", 5, "", "", "5", "", "7"},                // single entry that is the column: at once
    };
    for (const auto& c : cases) {
        FlexGridModel g;
        g.setRows(3);
        g.setCols(10);
        g.setTextMatrix(2, c.col, c.text);
        FormatGridCell(g, {2, c.col}, ctx, c.textCols, c.dateCols, c.intCols, c.pctCols);
        EXPECT_EQ(g.TextMatrix(2, c.col), c.result) << c.text << " col " << c.col;
    }
    EXPECT_TRUE(prompt.messages.isEmpty());
}

// A date cell reads a typed date as every date box does: separated forms and digits alone (eight, six); a
// text that is no date is refused by name and the cell gets back the date it held before the edit, never
// emptied; a cell the user empties stays empty. A grid's dates start its schedule: one outside the dates a
// schedule runs on is refused, naming them.
TEST_F(GridCellTest, ADateCellReadsAsTheBoxesAndRefusesWhatIsNoDate) {
    const struct {
        const char* held;
        const char* typed;
        const char* result;
        const char* refusal;
    } cases[] = {
        {"31/03/2025", "15052025", "15/05/2025", nullptr},
        {"31/03/2025", "150525", "15/05/2025", nullptr},
        {"31/03/2025", "15.5.2025", "15/05/2025", nullptr},
        {"31/03/2025", "15-05-25", "15/05/2025", nullptr},
        {"", "1/5/2025", "01/05/2025", nullptr},
        {"", "010149", "01/01/1949", nullptr},
        {"", "01/01/1900", "01/01/1900", nullptr},
        {"", "31122100", "31/12/2100", nullptr},
        {"31/03/2025", "31/02/2025", "31/03/2025", "Invalid Date. Please enter the date as DD/MM/YYYY."},
        {"31/03/2025", "1552025", "31/03/2025", "Invalid Date. Please enter the date as DD/MM/YYYY."},
        {"31/03/2025", "abc", "31/03/2025", "Invalid Date. Please enter the date as DD/MM/YYYY."},
        {"", "abc", "", "Invalid Date. Please enter the date as DD/MM/YYYY."},
        {"31/03/2025", "01010999", "31/03/2025", "Invalid Date. Please enter the date as DD/MM/YYYY."},
        {"31/03/2025", "31121899", "31/03/2025", "The date must lie between 01/01/1900 and 31/12/2100."},
        {"31/03/2025", "31/12/9999", "31/03/2025", "The date must lie between 01/01/1900 and 31/12/2100."},
        {"31/03/2025", "", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 over %2").arg(c.typed, c.held).toStdString());
        prompt.messages.clear();
        // A model edited as the grid control edits it: the cell's text before the edit stays at hand.
        struct EditedModel : FlexGridModel {
            void typeOver(int r, int col, const QString& text) {
                setEditedCell(EditedCell{r, col, TextMatrix(r, col)});
                setTextMatrix(r, col, text);
            }
            void done() { setEditedCell(std::nullopt); }
        } g;
        g.setRows(2);
        g.setCols(4);
        g.setTextMatrix(1, 2, c.held);
        g.typeOver(1, 2, c.typed);
        EXPECT_EQ(FormatGridCell(g, {1, 2}, ctx, "1", "2", "", ""), c.refusal == nullptr);
        g.done();
        EXPECT_EQ(g.TextMatrix(1, 2), QString(c.result));
        EXPECT_EQ(prompt.messages, c.refusal ? QStringList{c.refusal} : QStringList());
    }
}

TEST(GridText, ProperCaseRaisesFirstLettersAndNeverLowersACapital) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"SBI Term Loan", "SBI Term Loan"},
        {"State Bank of India", "State Bank Of India"},
        {"MT", "MT"},
        {"Power Press 200T", "Power Press 200T"},
        {"power press 200t", "Power Press 200t"},  // a word that starts with a digit keeps its letters
        {"kg", "Kg"},
        {"steel  coil\tgrade", "Steel  Coil\tGrade"},
        {"ébauche mcGregor", "Ébauche McGregor"},
        {"", ""},
        {"  ", "  "},
        {"bills to mra.ca@example.com", "Bills To mra.ca@example.com"},
        {"abc machines www.abcmachines.in", "Abc Machines www.abcmachines.in"},
        {"abcmachines.com/press", "abcmachines.com/press"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProperCase(QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown)) << c.typed;
}

// A grid in the middle of storing a typed edit, as the grid control has it while AfterEdit runs.
class EditedGrid : public FlexGridModel {
public:
    void typed(int r, int c, const QString& before, const QString& text) {
        setTextMatrix(r, c, before);
        setEditedCell(EditedCell{r, c, before});
        setTextMatrix(r, c, text);
    }
};

TEST_F(GridCellTest, AFigureThatIsNoNumberIsRefusedAndTheCellKeepsItsValue) {
    const struct {
        const char* text;
        int col;
        const char* intCols;
        const char* pctCols;
        QString message;
    } cases[] = {
        {"12abc", 7, "", "", "\"12abc\" is not a number."},
        {"abc", 7, "", "", "\"abc\" is not a number."},
        {"1,0000", 7, "", "", "\"1,0000\" is not a number."},
        {"12.5%", 7, "", "6", "\"12.5%\" is not a number."},  // a percentage sign in an amount column
        {"12.7abc", 4, "4,5", "6", "\"12.7abc\" is not a number."},
        {"5 %%", 6, "4,5", "6", "\"5 %%\" is not a number."},
        {"1e999", 7, "", "", "The number is too large."},
        {"-1e999", 6, "4,5", "6", "The number is too large."},
        // Beyond the bounds: amounts (whole numbers alike) on either side of zero, percentages.
        {"1234567890123456", 7, "", "", "Amount cannot be grater than 99,99,99,99,99,99,999!"},  // sixteen digits
        {" 1000000000000000 ", 7, "", "", "Amount cannot be grater than 99,99,99,99,99,99,999!"},
        {"1,00,00,00,00,00,00,000", 7, "", "", "Amount cannot be grater than 99,99,99,99,99,99,999!"},
        {"-1e16", 7, "", "", "Amount cannot be less than -99,99,99,99,99,99,999!"},
        {"-1e16", 4, "4,5", "6", "Amount cannot be less than -99,99,99,99,99,99,999!"},
        {"1e308", 6, "4,5", "6", "Percentage cannot be greater than 99,999.99!"},
        {"-100000", 6, "4,5", "6", "Percentage cannot be less than -99,999.99!"},
    };
    for (const auto& c : cases) {
        prompt.messages.clear();
        EditedGrid g;
        g.setRows(3);
        g.setCols(10);
        g.typed(2, c.col, "500.00", c.text);
        FormatGridCell(g, {2, c.col}, ctx, "2", "", c.intCols, c.pctCols);
        EXPECT_EQ(g.TextMatrix(2, c.col), "500.00") << c.text;
        EXPECT_EQ(prompt.messages, QStringList{c.message}) << c.text;
    }
    // The bounds themselves are taken.
    const struct {
        const char* text;
        int col;
        const char* shown;
    } bounds[] = {{"999999999999999", 7, "999999999999999"},
                  {"-999999999999999", 7, "-999999999999999"},
                  {"99,999.99", 6, "99999.99"},
                  {"-99999.99%", 6, "-99999.99"}};
    ctx.state.AmountFormat = "0";
    for (const auto& c : bounds) {
        prompt.messages.clear();
        EditedGrid g;
        g.setRows(3);
        g.setCols(10);
        g.typed(2, c.col, "500.00", c.text);
        EXPECT_TRUE(FormatGridCell(g, {2, c.col}, ctx, "2", "", "4,5", "6")) << c.text;
        EXPECT_EQ(g.TextMatrix(2, c.col), c.shown) << c.text;
        EXPECT_TRUE(prompt.messages.isEmpty()) << c.text;
    }
    // Outside an edit there is nothing to go back to: the refused text is cleared.
    prompt.messages.clear();
    FlexGridModel plain;
    plain.setRows(3);
    plain.setCols(10);
    plain.setTextMatrix(2, 7, "12abc");
    FormatGridCell(plain, {2, 7}, ctx, "", "", "", "");
    EXPECT_EQ(plain.TextMatrix(2, 7), "");
    EXPECT_EQ(prompt.messages.size(), 1);
}

// The bound follows what a column holds, not how it is shown: a price in a two-decimal column is bounded
// as an amount, a percentage shown as an amount as a percentage. Column 6 is the two-decimal column.
TEST_F(GridCellTest, TheBoundFollowsWhatTheColumnHolds) {
    const QString percentBeyond = "Percentage cannot be greater than 99,999.99!";
    const QString amountBeyond = "Amount cannot be grater than 99,99,99,99,99,99,999!";
    const struct {
        const char* text;
        int col;
        FigureKinds kinds;
        QString shown;    // "" when refused
        QString message;  // "" when taken
    } cases[] = {
        // A price per unit in the two-decimal column: rupee figures above 99,999.99 are taken.
        {"900000", 6, {.amounts = "6"}, "900000.00", ""},
        {"9,00,000.5", 6, {.amounts = "6"}, "900000.50", ""},
        {"999999999999999", 6, {.amounts = "6"}, "999999999999999.00", ""},
        {"1e16", 6, {.amounts = "6"}, "", amountBeyond},
        {"12.5%", 6, {.amounts = "6"}, "", "\"12.5%\" is not a number."},
        // The same column without the note holds percentages.
        {"900000", 6, {}, "", percentBeyond},
        {"99999.99", 6, {.amounts = "7"}, "99999.99", ""},
        // A percentage shown in the amount format (column 7): its bound, its "%", the amount's format.
        {"100000", 7, {.percentages = "7"}, "", percentBeyond},
        {"7.5%", 7, {.percentages = "7"}, "8", ""},
        {"100000", 7, {.percentages = "8"}, "100000", ""},
        // A whole-number column (4) noted as percentages.
        {"-100000", 4, {.percentages = "4"}, "", "Percentage cannot be less than -99,999.99!"},
    };
    ctx.state.AmountFormat = "0";
    for (const auto& c : cases) {
        prompt.messages.clear();
        EditedGrid g;
        g.setRows(3);
        g.setCols(10);
        g.typed(2, c.col, "5", c.text);
        const bool taken = FormatGridCell(g, {2, c.col}, ctx, "2", "", "4,5", "6", c.kinds);
        EXPECT_EQ(taken, c.message.isEmpty()) << c.text;
        EXPECT_EQ(g.TextMatrix(2, c.col), taken ? c.shown : QString("5")) << c.text;
        EXPECT_EQ(prompt.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.text;
    }
}

TEST(GridKeys, DeleteKeyInRowAndCellMode) {
    auto grid = [] {
        return gridOf({{"h", "h", "h"}, {"h", "h", "h"}, {"1", "A", "10"}, {"2", "B", "20"}, {"", "", ""}});
    };
    // Row mode removes the current row, never the last (blank entry) row.
    FlexGridModel g = grid();
    EXPECT_TRUE(GridDeleteKey(g, {2, 1}, 46, true, ""));
    EXPECT_EQ(colTexts(g, 1, 2), QStringList({"B", ""}));
    EXPECT_FALSE(GridDeleteKey(g, {3, 1}, 46, true, ""));
    EXPECT_EQ(g.Rows(), 4);
    // Only the Delete key acts.
    EXPECT_FALSE(GridDeleteKey(g, {2, 1}, 45, true, ""));
    // Cell mode: the cell empties unless its column is locked, is column 1, or no list is given.
    const struct {
        int col;
        const char* locked;
        bool emptied;
    } cases[] = {{2, "0", true}, {2, "2", false}, {1, "0", false}, {2, "", false}};
    for (const auto& c : cases) {
        FlexGridModel h = grid();
        GridDeleteKey(h, {2, c.col}, 46, false, c.locked);
        EXPECT_EQ(h.TextMatrix(2, c.col).isEmpty(), c.emptied) << c.col << " " << c.locked;
    }
}

// A grid of names and figures described as a window describes it: column 1 locked names, column 3 a
// computed figure, row 3 a computed total, row 5 hidden.
FlexGridModel describedGrid(bool addsRows) {
    FlexGridModel g = gridOf({{"h", "h", "h", "h", "h"},
                              {"h", "h", "h", "h", "h"},
                              {"", "A", "5", "", "7"},
                              {"", "TOTAL", "", "", ""},
                              {"", "B", "", "", ""},
                              {"", "C", "", "", ""},
                              {"", "D", "", "", ""}});
    g.setFixedRows(2);
    g.setCell(flexcpBackColor, 2, 0, 2, 4, QColor(Qt::yellow));
    g.setCell(flexcpBackColor, 1, 0, 1, 4, QColor(Qt::gray));
    g.setRowHidden(5, true);
    g.setCellKinds({[](int r, int c) {
                        if (c <= 1) return CellKind::Locked;
                        if (r == 3 || c == 3) return CellKind::Computed;
                        return CellKind::Typed;
                    },
                    addsRows});
    return g;
}

TEST(GridKeys, EnterAndTabGoToTheNextCellThatTakesTyping) {
    const struct {
        GridCursor from;
        bool forward;
        GridCursor to;
        bool moved;
    } cases[] = {
        {{2, 2}, true, {2, 4}, true},    // the computed column 3 is passed by
        {{2, 4}, true, {4, 2}, true},    // the row's last: the TOTAL row and the locked names passed by
        {{4, 4}, true, {6, 2}, true},    // the hidden row passed by
        {{6, 4}, true, {6, 4}, false},   // the last cell of a grid that adds no rows: it stays
        {{4, 2}, false, {2, 4}, true},   // Shift+Tab goes back the same way
        {{2, 2}, false, {2, 2}, false},  // before the first: it stays
        {{3, 3}, true, {4, 2}, true},    // from a cell a click put the cursor on
    };
    for (const auto& c : cases) {
        FlexGridModel g = describedGrid(false);
        GridCursor cur = c.from;
        EXPECT_EQ(GridEnterKeyMove(g, cur, c.forward), c.moved) << c.from.row << "," << c.from.col;
        EXPECT_EQ(cur, c.to) << c.from.row << "," << c.from.col << (c.forward ? " forward" : " back");
        EXPECT_EQ(g.Rows(), 7);
    }
    // Columns not shown, hidden or 0 wide (a year not in use), take no typing.
    FlexGridModel years = describedGrid(false);
    years.setColWidth(4, 0);
    GridCursor cur{2, 2};
    EXPECT_TRUE(GridEnterKeyMove(years, cur));
    EXPECT_EQ(cur, (GridCursor{4, 2}));
    // Without a description every shown scrollable cell takes typing.
    FlexGridModel plain = gridOf({{"h", "h", "h"}, {"1", "2", "3"}});
    plain.setFixedRows(1);
    cur = {1, 0};
    EXPECT_TRUE(GridEnterKeyMove(plain, cur));
    EXPECT_EQ(cur, (GridCursor{1, 1}));
}

TEST(GridKeys, ANewLineOpensOnlyAfterATypedLastLineWhereTheGridAddsRows) {
    // The last line holds nothing: no new line, no move, no look changed.
    FlexGridModel g = describedGrid(true);
    g.setTextMatrix(6, 1, "");
    GridCursor cur{6, 4};
    EXPECT_FALSE(GridEnterKeyMove(g, cur));
    EXPECT_EQ(g.Rows(), 7);
    EXPECT_NE(g.CellBackColor(6, 2), QColor(Qt::gray)) << "the heading's look is never copied onto a line";
    // A typed last line opens the next, which looks like it; the cursor goes to its first typed cell.
    g.setTextMatrix(6, 2, "12");
    g.setCell(flexcpBackColor, 6, 3, QColor(Qt::lightGray));
    EXPECT_TRUE(GridEnterKeyMove(g, cur));
    EXPECT_EQ(g.Rows(), 8);
    EXPECT_EQ(cur, (GridCursor{7, 2}));
    EXPECT_EQ(g.CellBackColor(7, 3), QColor(Qt::lightGray));
    // A grid that adds no rows stays on its last cell.
    FlexGridModel h = describedGrid(false);
    h.setTextMatrix(6, 1, "");
    h.setTextMatrix(6, 2, "12");
    cur = {6, 4};
    EXPECT_FALSE(GridEnterKeyMove(h, cur));
    EXPECT_EQ(h.Rows(), 7);
}

TEST(GridKeys, AnArrowGoesToTheNearestCellThatTakesTypingThatWay) {
    const struct {
        GridCursor from;
        int key;
        GridCursor to;
    } cases[] = {
        {{2, 2}, GridKeyDown, {4, 2}}, {{4, 2}, GridKeyUp, {2, 2}},    {{2, 2}, GridKeyRight, {2, 4}},
        {{2, 4}, GridKeyLeft, {2, 2}}, {{2, 2}, GridKeyLeft, {2, 2}},  {{6, 2}, GridKeyDown, {6, 2}},
        {{4, 4}, GridKeyDown, {6, 4}}, {{2, 2}, GridKeyEnter, {2, 2}},
    };
    for (const auto& c : cases) {
        const FlexGridModel g = describedGrid(false);
        GridCursor cur = c.from;
        ArrowToTypedCell(g, cur, c.key);
        EXPECT_EQ(cur, c.to) << c.from.row << "," << c.from.col << " key " << c.key;
    }
}

TEST(GridArithmetic, SumLeavesPercentColumnsAndBoldsTotals) {
    FlexGridModel g = gridOf({{"", "", "", "", "", ""},
                              {"", "", "", "2014", "%", "2015"},
                              {"", "", "a", "100.5", "10", "200"},
                              {"", "", "b", "1,000", "5", "0.25"},
                              {"", "", "TOTAL", "", "x", ""}});
    SumGridColumns(g, "0.00", 4, 2, 3, 3, 5);
    EXPECT_EQ(rowTexts(g, 4), QStringList({"", "", "TOTAL", "101.50", "x", "200.25"}));
    EXPECT_TRUE(g.CellFontBold(4, 3));
    EXPECT_FALSE(g.CellFontBold(4, 4));
    BoldGridRow(g, 2);
    for (int c = 0; c < 6; ++c) EXPECT_TRUE(g.CellFontBold(2, c));
}

TEST(GridArithmetic, FillFromCellCopiesIntoTheFollowingYears) {
    auto grid = [] {
        return gridOf(
            {{"", "", "", "", "", ""}, {"", "", "", "", "", ""}, {"", "", "p", "", "", ""}, {"", "", "q", "", "", ""}});
    };
    FlexGridModel g = grid();
    g.setTextMatrix(2, 4, "120");
    FillGridFromCell(g, 100, true, 2, 4);
    EXPECT_EQ(rowTexts(g, 2), QStringList({"", "", "p", "", "100", "100"}));
    EXPECT_EQ(rowTexts(g, 3), QStringList({"", "", "q", "", "", ""}));
    g = grid();
    g.setTextMatrix(2, 4, "12.5");
    FillGridFromCell(g, 0, false, 2, 4);
    EXPECT_EQ(rowTexts(g, 3), QStringList({"", "", "q", "", "12.5", "12.5"}));
    g = grid();
    g.setTextMatrix(2, 2, "9");
    FillGridFromCell(g, 0, true, 2, 2);
    EXPECT_EQ(rowTexts(g, 2), QStringList({"", "", "9", "", "", ""})) << "columns before the years are left alone";
}

TEST(GridArithmetic, PercentColumnsTotalOneHundred) {
    FlexGridModel g = gridOf({{"", "", "", "", ""},
                              {"", "", "", "", ""},
                              {"", "", "a", "30", "70"},
                              {"", "", "b", "50", "50"},
                              {"", "", "rest", "", "0"}});
    BalancePercentColumns(g, {3, 4});
    EXPECT_EQ(colTexts(g, 3, 2), QStringList({"30", "50", "20"}));
    // Over 100: the edited entry is taken back and the remainder row makes the column 100 again.
    EXPECT_EQ(colTexts(g, 4, 2), QStringList({"70", "0", "30"}));
}

TEST(GridArithmetic, StockRollsForwardByTheActualYearsInUse) {
    // Rows 2 opening, 3 and 4 additions, 5 total, 6 deduction, 7 closing; columns 3 to 7 are years.
    auto grid = [] {
        FlexGridModel g;
        g.setRows(8);
        g.setCols(8);
        for (int c = 3; c < 8; ++c) {
            g.setTextMatrix(2, c, "100");
            g.setTextMatrix(3, c, "10");
            g.setTextMatrix(4, c, QString::number(c));
            g.setTextMatrix(6, c, "5");
        }
        return g;
    };
    const struct {
        int unitType;
        bool stores;
        QStringList opening, total, closing;
    } cases[] = {
        // No actual year: the account starts at the estimated year (5); 3 and 4 are untouched.
        {0, false, {"100", "100", "100", "110", "121"}, {"", "", "115", "126", "138"}, {"", "", "110", "121", "133"}},
        // One actual year: column 4 is passed over and column 5 opens with column 3's closing.
        {1,
         false,
         {"100", "100", "108", "118", "129"},
         {"113", "", "123", "134", "146"},
         {"108", "", "118", "129", "141"}},
        {2,
         false,
         {"100", "108", "117", "127", "138"},
         {"113", "122", "132", "143", "155"},
         {"108", "117", "127", "138", "150"}},
        // Stores and spares carry row 4 and keep column 4 also with one actual year.
        {1, true, {"100", "3", "4", "5", "6"}, {"113", "17", "19", "21", "23"}, {"108", "12", "14", "16", "18"}},
    };
    for (const auto& c : cases) {
        FlexGridModel g = grid();
        RollStockForward(g, c.unitType, c.stores);
        QStringList opening, total, closing;
        for (int col = 3; col < 8; ++col) {
            opening << g.TextMatrix(2, col);
            total << g.TextMatrix(5, col);
            closing << g.TextMatrix(7, col);
        }
        EXPECT_EQ(opening, c.opening) << c.unitType << c.stores;
        EXPECT_EQ(total, c.total) << c.unitType << c.stores;
        EXPECT_EQ(closing, c.closing) << c.unitType << c.stores;
    }
}

TEST(GridArithmetic, RollShowsItsTotalsInTheAmountFormatAndOpensWithTheShownClosing) {
    // A capital or reserve roll typed with paise: the total and the closing show as every amount of the grid
    // does, and the next year opens with the closing as shown, so the roll adds up on screen in "0" as in
    // "0.00" (a closing of 100 shows "100.00", not "100").
    auto grid = [] {
        FlexGridModel g;
        g.setRows(8);
        g.setCols(6);
        g.setTextMatrix(2, 3, "500.37");
        for (int c = 3; c < 6; ++c) {
            g.setTextMatrix(3, c, "0");
            g.setTextMatrix(4, c, "0");
            g.setTextMatrix(6, c, "75");
        }
        return g;
    };
    const struct {
        QString format;
        QStringList opening, total, closing;
    } cases[] = {
        {"0.00", {"500.37", "425.37", "350.37"}, {"500.37", "425.37", "350.37"}, {"425.37", "350.37", "275.37"}},
        {"0", {"500.37", "425", "350"}, {"500", "425", "350"}, {"425", "350", "275"}},
    };
    for (const auto& c : cases) {
        FlexGridModel g = grid();
        RollStockForward(g, 2, false, c.format);
        QStringList opening, total, closing;
        for (int col = 3; col < 6; ++col) {
            opening << g.TextMatrix(2, col);
            total << g.TextMatrix(5, col);
            closing << g.TextMatrix(7, col);
        }
        EXPECT_EQ(opening, c.opening) << c.format.toStdString();
        EXPECT_EQ(total, c.total) << c.format.toStdString();
        EXPECT_EQ(closing, c.closing) << c.format.toStdString();
    }
    // A closing of a whole figure still shows its paise places in "0.00".
    FlexGridModel g = grid();
    g.setTextMatrix(2, 3, "100");
    RollStockForward(g, 2, false, "0.00");
    EXPECT_EQ(g.TextMatrix(7, 3), "25.00");
    EXPECT_EQ(g.TextMatrix(2, 4), "25.00");
}
