// A row of a year grid typed by keyboard alone, as a user types along it: every figure lands in the year
// it was typed for, in every layout and for every number of actual (0 to 2) and projected (1 to 7) years.
// After the row's last shown year the cursor goes to the next row's first cell that takes typing; no line
// is made that nobody named, and what is saved reads back the same.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <functional>

#include "app/AppWindows.h"
#include "controls/FlexGrid.h"
#include "controls/WidgetTestSupport.h"
#include "core/Database.h"
#include "core/InputValidators.h"
#include "core/Tables.h"
#include "grid/GridHelpers.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

// One year grid as the user reaches it.
struct Layout {
    const char* what;
    const char* window;     // registered name
    const char* code;       // FlagType
    const char* statement;  // StatementType
    const char* nature;
    const char* save;  // the Save button
    int firstYearCol;
    int row;                // the row typed along (-1: the last row, the blank entry row where the grid has one)
    const char* typedName;  // particulars typed first ("" for a row named by the program)
    int nextCol;            // the first cell of the next row that takes typing; -1: its first shown year
    bool manual = false;    // the item-wise grids in Manual mode (growth "%" typed too); else Auto
    bool enter = false;     // Enter after each figure instead of Tab
    std::function<void(AppContext&)> seed = nullptr;
    const char* head = "";                           // the row typed along, a fixed head addressed by its caption
    const char* table = Tables::DBCMAProjectionDtl;  // where its lines are stored
};

// The characters the particulars column of a table holds.
int StoredLength(AppContext& ctx, const char* table) {
    QSqlQuery q = ctx.db.query(
        "SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() AND "
        "TABLE_NAME=? AND COLUMN_NAME='cParticular'",
        {QString(table)});
    return q.next() ? q.value(0).toInt() : 0;
}
// The project's stored lines whose particulars are longer than `length`.
int StoredNamesLongerThan(AppContext& ctx, const char* table, int length) {
    QSqlQuery q =
        ctx.db.query(QString("SELECT COUNT(*) FROM %1 WHERE CHAR_LENGTH(cParticular) > ?").arg(table), {length});
    return q.next() ? q.value(0).toInt() : -1;
}

void TwoItems(AppContext& ctx, const char* type) {
    SampleBalanceSheet::PutItem(ctx, 1, type, "FIRST ITEM");
    SampleBalanceSheet::PutItem(ctx, 2, type, "SECOND ITEM");
}

const QList<Layout>& Layouts() {
    static const QList<Layout> layouts = {
        {"indirect expenses, amount Tab % Tab", "frmDirectExp", "EXPINDIR", "PNLTRD", "Trader", "CmdSave", 4, -1,
         "Rent", 2, true, false, nullptr, "", Tables::DBCMADirectExp},
        {"indirect expenses, amount Enter", "frmDirectExp", "EXPINDIR", "PNLTRD", "Trader", "CmdSave", 4, -1, "Rent", 2,
         false, true, nullptr, "", Tables::DBCMADirectExp},
        {"direct expenses, fixed head", "frmDirectExp", "EXPDIR", "PNLMFC", "Manufacturer", "CmdSave", 4, 2, "", 3,
         true},
        {"purchases", "frmDirectExp", "PURAMT", "PNLTRD", "Trader", "CmdSave", 3, 2, "", -1, true, false,
         [](AppContext& c) { TwoItems(c, "IGDFIN"); }},
        {"sales, amount Enter", "frmDirectExp", "SLSAMT", "PNLTRD", "Trader", "CmdSave", 3, 2, "", -1, false, true,
         [](AppContext& c) { TwoItems(c, "IGDFIN"); }},
        {"other income", "frmDirectExp", "OTRINC", "PNLMFC", "Manufacturer", "CmdSave", 3, 2, "", 2, true},
        {"other income, last head", "frmDirectExp", "OTRINC", "PNLMFC", "Manufacturer", "CmdSave", 3, -1, "", 2, false,
         true, nullptr, "COMMISSION AND BROKERAGE RECEIVED"},
        {"non-operating income", "frmFlagType", "NOPINC", "PNLTRD", "Trader", "CmdSave", 3, -1, "Interest Received", 2},
        {"investments", "frmFlagType", "INVDTL", "BSHT", "Trader", "CmdSave", 3, 2, "", -1, false, true},
        {"short-term borrowings", "frmPanel", "STB-APPBNK", "BSHT", "Trader", "cmdSave", 3, -1, "Overdraft", 2},
        {"closing stock", "frmPanel", "STK-CLSSTK", "PNLTRD", "Trader", "cmdSave", 3, 2, "", -1, false, true,
         [](AppContext& c) { TwoItems(c, "IGDFIN"); }},
        {"loans", "FrmCashCrLimit", "BBCASHCR", "PNLTRD", "Trader", "CmdSave", 3, -1, "Cash Credit", 2, false, false,
         nullptr, "", Tables::DBCMAInterestDtl},
    };
    return layouts;
}

class YearGridTypingTest : public WindowTest, public ::testing::WithParamInterface<int> {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterAppWindows(registry); }
    void SetUp() override {
        WindowTest::SetUp();
        ctx->state.AmountFormat = "0.00";
        widgettest::showActive(*host);
    }
};

// The figures typed along the shown year columns: amounts growing by the typed percentages, so that a
// figure the growth step computes equals the one typed next (nothing is annualised: twelve months).
struct Typed {
    int col;
    QString text;  // as typed
    double value;  // as it reads back
};

QList<Typed> FiguresFor(const FlexGrid& grid, int firstYearCol) {
    static const double growth[] = {50, 100, 20, 25, 20, 50, 10, 100, 25, 20};
    QList<Typed> typed;
    double amount = 1000;
    int step = 0;
    for (int c = firstYearCol; c < grid.Cols(); ++c) {
        if (!grid.model().isColVisible(c)) continue;
        if (grid.TextMatrix(1, c) == "%") {
            typed << Typed{c, QString::number(growth[step]), growth[step]};
            continue;
        }
        if (!typed.isEmpty()) amount = amount * (100 + growth[step++]) / 100;
        typed << Typed{c, QString::number(amount, 'f', 2), amount};
    }
    return typed;
}

int RowOfCaption(const FlexGrid& grid, const QString& caption) {
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, 2) == caption) return r;
    return -1;
}

}  // namespace

TEST_P(YearGridTypingTest, EveryFigureLandsInItsYearAndRow) {
    const Layout& layout = Layouts()[GetParam()];
    SCOPED_TRACE(layout.what);
    for (int unitType = 0; unitType <= 2; ++unitType)
        for (int projected = 1; projected <= 7; ++projected) {
            SCOPED_TRACE(QString("actual years %1, projected years %2").arg(unitType).arg(projected).toStdString());
            host->UnloadChildForms();
            QApplication::processEvents();
            SampleBalanceSheet::MakeCurrent(*ctx, {.id = 10 * unitType + projected,
                                                   .nature = layout.nature,
                                                   .unitType = unitType,
                                                   .projectionYears = projected});
            ctx->state.BaseYear = 2021;
            ctx->state.DataMonths = 12;
            if (layout.seed) layout.seed(*ctx);
            ctx->state.StatementType = layout.statement;
            ctx->state.FlagType = layout.code;
            QWidget* w = host->openWindow(layout.window);
            ASSERT_NE(w, nullptr);
            QApplication::processEvents();
            if (auto* mode = w->findChild<QRadioButton*>(layout.manual ? "OptAuto1" : "OptAuto0"))
                if (!mode->isHidden()) mode->click();
            FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
            ASSERT_NE(grid, nullptr);
            ASSERT_GT(grid->Rows(), layout.row);
            const int rowsBefore = grid->Rows();
            int typedRow = layout.row < 0 ? rowsBefore - 1 : layout.row;
            if (*layout.head) typedRow = RowOfCaption(*grid, layout.head);
            ASSERT_GE(typedRow, 2) << layout.head;
            const QString name =
                QString(layout.typedName).isEmpty() ? grid->TextMatrix(typedRow, 2) : QString(layout.typedName);
            const QList<Typed> figures = FiguresFor(*grid, layout.firstYearCol);
            ASSERT_FALSE(figures.isEmpty());

            // Along the row: its particulars when the user names it, then every shown year.
            const QString next = layout.enter ? "\r" : "\t";
            QString keys = QString(layout.typedName).isEmpty() ? QString() : QString(layout.typedName) + next;
            for (const Typed& t : figures) keys += t.text + next;
            grid->Select(typedRow, QString(layout.typedName).isEmpty() ? figures.first().col : 2);
            grid->setFocus();
            widgettest::typeFocused(grid, keys);

            EXPECT_EQ(grid->TextMatrix(typedRow, 2), name);
            for (const Typed& t : figures)
                EXPECT_DOUBLE_EQ(grid->ValueMatrix(typedRow, t.col), t.value)
                    << "column " << t.col << " (" << grid->TextMatrix(1, t.col).toStdString() << ")";
            // On to the next row, and no line besides the blank entry row a typed last row brings.
            const int nextRow = typedRow + 1;
            EXPECT_EQ(grid->Row(), nextRow);
            EXPECT_EQ(grid->Col(), layout.nextCol < 0 ? figures.first().col : layout.nextCol);
            EXPECT_EQ(grid->Rows(), typedRow == rowsBefore - 1 ? rowsBefore + 1 : rowsBefore);
            EXPECT_TRUE(UnnamedRowsWithFigures(grid->model(), 2, grid->Rows() - 1, 2, layout.firstYearCol).isEmpty());

            // Saved and read back: the row and its figures, and no line without a name.
            click(w, layout.save);
            EXPECT_TRUE(UnnamedRowsWithFigures(grid->model(), 2, grid->Rows() - 1, 2, layout.firstYearCol).isEmpty());
            int row = -1;
            for (int r = 2; r < grid->Rows() && row < 0; ++r)
                if (grid->TextMatrix(r, 2) == name) row = r;
            ASSERT_GE(row, 2) << name.toStdString();
            for (const Typed& t : figures)
                EXPECT_DOUBLE_EQ(grid->ValueMatrix(row, t.col), t.value) << "column " << t.col << " after the save";
        }
}

INSTANTIATE_TEST_SUITE_P(Layouts, YearGridTypingTest, ::testing::Range(0, int(Layouts().size())),
                         [](const ::testing::TestParamInfo<int>& param) {
                             QString name = Layouts()[param.param].what;
                             name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
                             return name.toStdString();
                         });

// The same rows typed without their particulars: Save asks for them. Cancel keeps the figures, stores nothing
// and leaves the cursor on the line's particulars; the name typed in the box is stored with the line.
TEST_P(YearGridTypingTest, SaveAsksForTheParticularsOfAFigureLine) {
    const Layout& layout = Layouts()[GetParam()];
    if (QString(layout.typedName).isEmpty()) GTEST_SKIP() << "the program names these rows";
    SampleBalanceSheet::MakeCurrent(*ctx, {.nature = layout.nature, .unitType = 2, .projectionYears = 3});
    ctx->state.BaseYear = 2021;
    ctx->state.DataMonths = 12;
    ctx->state.StatementType = layout.statement;
    ctx->state.FlagType = layout.code;
    QWidget* w = host->openWindow(layout.window);
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_NE(grid, nullptr);
    const QList<Typed> figures = FiguresFor(*grid, layout.firstYearCol);
    ASSERT_FALSE(figures.isEmpty());
    const int typedRow = grid->Rows() - 1;  // the blank entry row
    grid->Select(typedRow, figures.first().col);
    grid->setFocus();
    widgettest::typeFocused(grid, figures.first().text + "\r");
    ASSERT_EQ(grid->ValueMatrix(typedRow, figures.first().col), figures.first().value);
    ASSERT_EQ(grid->TextMatrix(typedRow, 2), "");

    prompt.inputs.clear();
    prompt.messages.clear();
    click(w, layout.save);
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_TRUE(prompt.messages.first().contains("holds figures")) << prompt.messages.first().toStdString();
    EXPECT_FALSE(prompt.messages.contains("Record Saved Successfully"));
    EXPECT_EQ(grid->Row(), typedRow);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->ValueMatrix(typedRow, figures.first().col), figures.first().value);

    // Particulars longer than the field the line is stored into (typed or pasted into a box given more than it
    // takes): refused by name, nothing stored, the figures kept; never stored cut.
    const int field = StoredLength(*ctx, layout.table);
    ASSERT_GT(field, 0) << layout.table;
    prompt.inputs = {QString(field + 50, 'N')};
    prompt.inputLengths.clear();
    prompt.messages.clear();
    click(w, layout.save);
    EXPECT_EQ(prompt.inputLengths, QList<int>{field}) << "the question's box is not given the field's length";
    EXPECT_TRUE(prompt.messages.contains(TooLongMessage("Particulars", field)))
        << prompt.messages.join(" | ").toStdString();
    EXPECT_FALSE(prompt.messages.contains("Record Saved Successfully"));
    EXPECT_EQ(grid->TextMatrix(typedRow, 2), "");
    EXPECT_EQ(grid->ValueMatrix(typedRow, figures.first().col), figures.first().value);
    EXPECT_EQ(StoredNamesLongerThan(*ctx, layout.table, field - 1), 0);

    prompt.inputs = {layout.typedName};
    prompt.inputLengths.clear();
    click(w, layout.save);
    EXPECT_EQ(prompt.inputLengths, QList<int>{field});
    EXPECT_TRUE(prompt.messages.contains("Record Saved Successfully"));
    int row = -1;
    for (int r = 2; r < grid->Rows() && row < 0; ++r)
        if (grid->TextMatrix(r, 2) == layout.typedName) row = r;
    ASSERT_GE(row, 2);
    EXPECT_EQ(grid->ValueMatrix(row, figures.first().col), figures.first().value);
    EXPECT_TRUE(UnnamedRowsWithFigures(grid->model(), 2, grid->Rows() - 1, 2, layout.firstYearCol).isEmpty());
}
