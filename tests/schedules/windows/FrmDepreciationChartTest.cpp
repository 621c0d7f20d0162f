// The depreciation chart window driven offscreen: new blocks typed in the blank row, rates, deletion,
// the method, closing, and the additions and deletions frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/WidgetTestSupport.h"
#include "core/Database.h"
#include "grid/GridHelpers.h"
#include "schedules/windows/FrmDepreciationChart.h"
#include "schedules/windows/ScheduleWindows.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

// The sample trader made current without a chart: one actual year from 2010 and two projected years, a
// proprietor's income-tax rule, amounts in paise.
void UseChartProject(AppContext& ctx) {
    const SampleProject p = SampleProject::writeTrading(ctx.db, "WDEP");
    p.makeCurrent(ctx.state);
    ctx.db.exec("DELETE FROM DBCMADepChart WHERE cCodeNo='WDEP'");
    ctx.state.AmountFormat = "0.00";
    ctx.state.BaseYear = 2010;
    ctx.state.UnitType = 1;
    ctx.state.ProjectionYears = 2;
    ctx.state.CurrentClientStatus = "01";
}

class FrmDepreciationChartTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        UseChartProject(*ctx);
    }
    void open() {
        w.reset(new frmDepreciationChart(*ctx));
        w->resize(1100, 600);
        w->show();
    }
    void TearDown() override {
        w.reset();
        DbTest::TearDown();
    }
    template <class T>
    T* child(const char* name) {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void typeCell(FlexGrid* g, int row, int col, const QString& text) {
        g->setRow(row);
        g->setCol(col);
        ASSERT_TRUE(g->EditCell()) << row << "," << col;
        g->setEditText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(g, &enter);  // stored by Enter, which moves on
    }
    void pressDelete(FlexGrid* g) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(g, &press);
    }
    int count(const char* table) {
        return ctx->db.scalar(QString("SELECT COUNT(*) FROM %1 WHERE cCodeNo='WDEP'").arg(table)).toInt();
    }

    std::unique_ptr<frmDepreciationChart> w;
};

TEST_F(FrmDepreciationChartTest, TypingBlocksRatesAndDeleting) {
    open();
    EXPECT_EQ(w->windowTitle(), "Depreciation Chart");
    QComboBox* years = child<QComboBox>("CboYears");
    ASSERT_EQ(years->count(), 4);
    EXPECT_EQ(years->itemText(0), "Actual 1 [31/03/2010]");
    EXPECT_FALSE(child<QGroupBox>("FrameMethod")->isVisible());
    FlexGrid* g = child<FlexGrid>("Grid");
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(0, 3), "OPENING WDV");

    typeCell(g, 1, 1, "plant and machinery");
    EXPECT_EQ(count("DBCMADepChart"), 10);
    ASSERT_EQ(g->Rows(), 3) << "a new blank row follows the new block";
    EXPECT_EQ(g->TextMatrix(1, 1), "Plant And Machinery");
    EXPECT_EQ(g->TextMatrix(1, 0), "1");
    typeCell(g, 1, 2, "150");
    EXPECT_EQ(ctx->db.scalar("SELECT MAX(nDepRate) FROM DBCMADepChart WHERE cCodeNo='WDEP'").toDouble(), 0);
    typeCell(g, 1, 2, "15");
    typeCell(g, 1, 3, "100000");
    EXPECT_EQ(g->TextMatrix(1, 11), "15000.00");
    EXPECT_EQ(g->TextMatrix(1, 16), "85000.00");
    // Enter after a figure passes the computed and the hidden columns by: the cursor stops where the next
    // figure is typed.
    EXPECT_FALSE(ColumnListHas("5,6,7,8,9,10,11,13,14,15,16", g->Col())) << "column " << g->Col();
    EXPECT_TRUE(g->Row() == 1 ? g->Col() > 3 && !g->ColHidden(g->Col()) : g->Col() == 1) << g->Row() << "," << g->Col();
    typeCell(g, 2, 1, "Building");
    EXPECT_EQ(g->TextMatrix(2, 0), "2");

    // Leaving the window recomputes every year.
    w->close();
    EXPECT_EQ(ctx->db.scalar("SELECT nOpenWDVCost FROM DBCMADepChart WHERE nDepID=1 AND cType='Pro1'").toDouble(),
              72250);
    EXPECT_EQ(ctx->db.scalar("SELECT nOpenWDVCost FROM DBCMADepChart WHERE nDepID=1 AND cType='Pro3'").toDouble(),
              52200.62);

    open();
    g = child<FlexGrid>("Grid");
    prompt.answers = {Prompt::Answer::No, Prompt::Answer::Yes};
    g->setRow(1);
    pressDelete(g);
    EXPECT_EQ(prompt.messages.value(0),
              "Are you sure you want to DELETE this record\n\nIt will delete entry from all years.");
    EXPECT_EQ(count("DBCMADepChart"), 20);
    pressDelete(g);
    EXPECT_EQ(count("DBCMADepChart"), 10);
    EXPECT_EQ(g->TextMatrix(1, 1), "Building");
}

// A block pasted over the chart (which stores each typed edit at once) is stored when it is taken whole: a refused
// figure in it stores nothing and leaves the chart as it was; a figure on a line without its block's name is
// refused, since it would not be stored.
TEST_F(FrmDepreciationChartTest, APastedBlockIsStoredWholeOrNotAtAll) {
    open();
    FlexGrid* g = child<FlexGrid>("Grid");
    g->setPrompt(ctx->prompt);  // as the window registry gives it
    g->setWindowPrompt(&ctx->prompt);
    const auto paste = [&](int row, int col, const QString& text) {
        prompt.messages.clear();
        QApplication::clipboard()->setText(text);
        g->Select(row, col);
        QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
        QApplication::sendEvent(g, &ctrlV);
    };
    paste(1, 1, "Plant\t15\t100000\r\nBuilding\t10\t(500)\r\n");
    EXPECT_EQ(count("DBCMADepChart"), 0);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 1), "");
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].startsWith("Nothing was pasted: \"(500)\" for line 2, OPENING WDV is not taken."))
        << prompt.messages[0].toStdString();

    paste(1, 1, "Plant\t15\t100000\r\nBuilding\t10\t50000\r\n");
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join("\n").toStdString();
    EXPECT_EQ(count("DBCMADepChart"), 20);
    ASSERT_EQ(g->Rows(), 4) << "the two blocks and the blank row";
    EXPECT_EQ(g->TextMatrix(1, 1), "Plant");
    EXPECT_EQ(g->TextMatrix(1, 11), "15000.00");
    EXPECT_EQ(g->TextMatrix(2, 1), "Building");
    EXPECT_EQ(g->TextMatrix(2, 11), "5000.00");

    paste(3, 3, "70000");
    EXPECT_EQ(count("DBCMADepChart"), 20);
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains("Type the name of the block first")) << prompt.messages[0].toStdString();
}

// Figures kept in whole numbers: a typed rate keeps its decimals (shown "0.00", stored as typed) and the
// depreciation follows from it, under the company and the income-tax rule alike.
TEST_F(FrmDepreciationChartTest, FractionalRatesInWholeNumberFormat) {
    struct Case {
        const char* status;
        QString rate, shown;
        double stored;
        QString depreciation;  // of an opening 500 (company: cost 500, nothing depreciated)
    };
    const Case cases[] = {
        {"11", "9.5", "9.50", 9.5, "48"},        // 47.50
        {"11", "31.67", "31.67", 31.67, "158"},  // 158.35
        {"01", "9.5", "9.50", 9.5, "48"},
        {"01", "31.675", "31.68", 31.675, "158"},  // 158.375, stored as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.rate.toStdString());
        ctx->db.exec("DELETE FROM DBCMADepChart WHERE cCodeNo='WDEP'");
        ctx->state.CurrentClientStatus = c.status;
        ctx->state.AmountFormat = "0";
        open();
        FlexGrid* g = child<FlexGrid>("Grid");
        typeCell(g, 1, 1, "Furniture");
        typeCell(g, 1, 2, c.rate);
        typeCell(g, 1, 3, "500");
        EXPECT_EQ(g->TextMatrix(1, 2), c.shown);
        EXPECT_EQ(g->TextMatrix(1, 11), c.depreciation);
        EXPECT_DOUBLE_EQ(
            ctx->db.scalar("SELECT nDepRate FROM DBCMADepChart WHERE cCodeNo='WDEP' AND cType='Act1'").toDouble(),
            c.stored);
        // The chart stores its amounts as it shows them: the due depreciation in the amount format.
        EXPECT_EQ(
            ctx->db.scalar("SELECT nDepreciation FROM DBCMADepChart WHERE cCodeNo='WDEP' AND cType='Act1'").toDouble(),
            c.depreciation.toDouble());
        w.reset();
    }
}

TEST_F(FrmDepreciationChartTest, CompanyMethodIsStoredAndComesBack) {
    ctx->state.CurrentClientStatus = "11";
    open();
    EXPECT_TRUE(child<QGroupBox>("FrameMethod")->isVisible());
    EXPECT_TRUE(child<QRadioButton>("OptMethod0")->isChecked());
    FlexGrid* g = child<FlexGrid>("Grid");
    EXPECT_EQ(g->TextMatrix(0, 6), "ADDITIONS");
    EXPECT_FALSE(g->ColHidden(4));
    child<QRadioButton>("OptMethod1")->click();
    EXPECT_EQ(ctx->state.DepCalcMode, 1);
    EXPECT_EQ(ctx->db.scalar("SELECT nDEPCal FROM DBCMAAdditionalInfo WHERE cCodeNo='WDEP'").toInt(), 1);
    w->close();
    ctx->state.DepCalcMode = 0;
    open();
    EXPECT_TRUE(child<QRadioButton>("OptMethod1")->isChecked());
}

TEST_F(FrmDepreciationChartTest, AdditionsAndDeletionsFrame) {
    open();
    FlexGrid* g = child<FlexGrid>("Grid");
    emit child<cmd>("cmdAdditions")->Click();
    EXPECT_FALSE(child<QGroupBox>("FrameDtl")->isVisible()) << "nothing opens on the blank row";
    typeCell(g, 1, 1, "Plant");
    typeCell(g, 1, 3, "100000");
    g->setRow(1);
    emit child<cmd>("cmdAdditions")->Click();
    ASSERT_TRUE(child<QGroupBox>("FrameDtl")->isVisible());
    EXPECT_EQ(child<QGroupBox>("FrameDtl")->title(), "Addition Detail");
    EXPECT_EQ(child<QLabel>("lblBlock")->text(), "Plant");
    EXPECT_FALSE(child<FlexGrid>("GrdAddDtl")->isVisible());
    FlexGrid* d = child<FlexGrid>("GridDtl");
    typeCell(d, 1, 1, "lathe");
    typeCell(d, 1, 2, "5.6.2009");
    EXPECT_EQ(d->TextMatrix(1, 2), "05/06/2009");
    typeCell(d, 1, 3, "20000");
    ASSERT_EQ(d->Rows(), 3) << "Enter on the last row adds one";
    typeCell(d, 2, 1, "Drill");
    ASSERT_EQ(d->Rows(), 4) << "a line that holds a value has the blank entry line below it at once";
    typeCell(d, 2, 3, "100");
    ASSERT_EQ(d->Rows(), 4) << "one blank entry line, not one per cell";
    // An unsaved line goes without a question; the blank last row stays.
    d->setRow(2);
    pressDelete(d);
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_EQ(d->Rows(), 3);
    d->setRow(2);
    pressDelete(d);
    EXPECT_EQ(d->Rows(), 3);
    emit child<cmd>("cmdDtlSave")->Click();
    EXPECT_EQ(prompt.messages, QStringList{"Record Saved Successfully"});
    EXPECT_EQ(d->TextMatrix(1, 0), "1");
    emit child<cmd>("cmdDtlBack")->Click();
    EXPECT_TRUE(child<QFrame>("FrameChart")->isVisible());
    // Held from 05/06/2009 to 31/03/2010: 299 days, full rate.
    EXPECT_EQ(g->TextMatrix(1, 6), "20000.00");
    EXPECT_EQ(g->TextMatrix(1, 11), "0.00");

    g->setRow(1);
    emit child<cmd>("cmdDeletions")->Click();
    EXPECT_EQ(child<QGroupBox>("FrameDtl")->title(), "Deletion Details");
    EXPECT_TRUE(child<FlexGrid>("GrdAddDtl")->isVisible());
    EXPECT_EQ(child<FlexGrid>("GrdAddDtl")->TextMatrix(1, 0), "05/06/2009");
    EXPECT_TRUE(child<cmd>("cmdDtlSave")->isVisible());
    typeCell(d, 1, 1, "Sold");
    typeCell(d, 1, 2, "01-07-2009");
    typeCell(d, 1, 4, "5000");
    d->setTextMatrix(1, 6, "YES");
    prompt.messages.clear();
    emit child<cmd>("cmdDtlSave")->Click();
    EXPECT_EQ(ctx->db.scalar("SELECT nDelOptDed FROM DBCMADepDelDtl WHERE cCodeNo='WDEP'").toInt(), 1);
    EXPECT_EQ(ctx->db.scalar("SELECT cDelDate FROM DBCMADepDelDtl WHERE cCodeNo='WDEP'").toString(), "01/07/2009");
    // A stored line asks before it goes.
    prompt.answers = {Prompt::Answer::Yes};
    d->setRow(1);
    pressDelete(d);
    EXPECT_EQ(prompt.messages.last(), "Are you sure you want to DELETE this record");
    EXPECT_EQ(count("DBCMADepDelDtl"), 0);
}

}  // namespace

// Back closes the chart's frame with it: no empty shell stays in the work area, and the years are chained on
// the way out.
TEST_F(FrmDepreciationChartTest, BackLeavesNoEmptyFrame) {
    QMdiArea area;
    auto* window = new frmDepreciationChart(*ctx);
    area.addSubWindow(window);
    area.show();
    window->show();
    QApplication::processEvents();
    FlexGrid* grid = window->findChild<FlexGrid*>("Grid");
    grid->setRow(grid->Rows() - 1);
    grid->setCol(1);
    ASSERT_TRUE(grid->EditCell());
    grid->setEditText("Plant");
    grid->FinishEditing();
    ASSERT_EQ(area.subWindowList().size(), 1);
    ASSERT_TRUE(area.subWindowList().first()->isVisible());
    emit window->findChild<cmd*>("cmdExit")->Click();
    QApplication::processEvents();
    for (QMdiSubWindow* sub : area.subWindowList()) EXPECT_FALSE(sub->isVisible()) << "an empty frame is left";
    EXPECT_EQ(count("DBCMADepChart"), 10);
}

namespace {

// The chart and the per-asset register opened as the program opens them, in a main window.
class DepreciationYearListTest : public WindowTest {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterScheduleWindows(registry); }
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        widgettest::showActive(*host);
        UseChartProject(*ctx);
    }
};

}  // namespace

// A year chosen in the year list by keys hands the keyboard back to the grid: the next Down moves along the
// blocks, not on to another year; in the chart and in the per-asset register alike.
TEST_F(DepreciationYearListTest, AYearChosenByKeysHandsTheKeyboardBackToTheGrid) {
    // Two blocks, in every year of the list.
    for (int block : {1, 2})
        for (const char* year : {"Act1", "Estd", "Pro1", "Pro2"})
            ctx->db.exec(
                "INSERT INTO DBCMADepChart (cCodeNo, nProjID, nDepID, cType, cParticular, nDepRate) "
                "VALUES (?, ?, ?, ?, ?, 15)",
                {"WDEP", ctx->state.CurrentProjectId, block, year, block == 1 ? "Plant" : "Building"});
    const struct {
        const char* window;
        const char* grid;
        bool rows;  // the grid holds rows to move along
    } cases[] = {{"frmDepreciationChart", "Grid", true}, {"frmDepreciationChart2015", "Grid_Main", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* w = host->openWindow(c.window);
        ASSERT_NE(w, nullptr);
        QApplication::processEvents();
        auto* years = w->findChild<QComboBox*>("CboYears");
        auto* grid = w->findChild<FlexGrid*>(c.grid);
        ASSERT_NE(years, nullptr);
        ASSERT_NE(grid, nullptr);
        ASSERT_GE(years->count(), 3);
        if (c.rows) {
            ASSERT_GE(grid->Rows(), 3);
            grid->Select(1, 1);
        }
        years->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        widgettest::key(years, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(years->currentIndex(), 1);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == grid || grid->isAncestorOf(focus)) << "the keyboard is back in the grid";
        widgettest::key(QApplication::focusWidget(), Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(years->currentIndex(), 1) << "Down moved the grid, not the year";
        if (c.rows) {
            EXPECT_EQ(grid->Row(), 2);
            EXPECT_EQ(grid->TextMatrix(2, 1), "Building");
        }
        host->UnloadChildForms();
        QApplication::processEvents();
    }
}
