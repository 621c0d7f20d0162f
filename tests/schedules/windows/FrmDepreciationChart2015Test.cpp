// The per-asset register window driven offscreen: classes, the way into a class's assets, typing an
// asset, Back with the roll-up, Delete Row and the class delete.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "core/Database.h"
#include "schedules/AssetRegisterRules.h"
#include "schedules/windows/FrmDepreciationChart2015.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

using namespace AssetRegisterRules;

namespace {

// Each test gets a fresh database from DbTest with client WREG, project 1, base year 2015 and one
// projection year, and the window already open. Messages the window shows are read back from
// prompt.messages, and queued answers go in prompt.answers.
class FrmAssetRegisterTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ProgramState& s = ctx->state;
        s.CurrentClientCode = "WREG";
        s.CurrentProjectId = 1;
        SampleProject::writeMasterRow(ctx->db, "WREG", 1);
        s.BaseYear = 2015;
        s.UnitType = 1;
        s.ProjectionYears = 1;
        s.AmountFormat = "0.00";
        // The window reads the program state when it is built, so open() must come after every
        // setting above.
        open();
    }
    void open() {
        // A later call replaces the window: the new one is built first, and then reset destroys
        // the old one.
        w.reset(new frmDepreciationChart2015(*ctx));
        w->resize(1100, 600);
        w->show();
    }
    template <class T>
    T* child(const char* name) {
        // A missing child records a non-fatal failure that names it, and the helper returns null.
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void typeCell(FlexGrid* g, int row, int col, const QString& text) {
        g->setRow(row);
        g->setCol(col);
        // ASSERT in a void helper returns only from the helper, so the calling test carries on
        // after a refused edit.
        ASSERT_TRUE(g->EditCell()) << row << "," << col;
        g->setEditText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(g, &enter);  // stored by Enter, which moves on
    }
    void clickDetails(int row) {
        FlexGrid* g = child<FlexGrid>("Grid_Main");
        g->setRow(row);
        // Column 4 holds the "Fill Details" text. Emitting Click acts on the current row and
        // column, just as a mouse click would.
        g->setCol(4);
        emit g->Click();
    }

    std::unique_ptr<frmDepreciationChart2015> w;
};

TEST_F(FrmAssetRegisterTest, ClassesAndTheWayIntoTheirAssets) {
    EXPECT_EQ(w->windowTitle(), "Depreciation Chart");
    FlexGrid* g = child<FlexGrid>("Grid_Main");
    // The grid starts with the header and one entry row. Typing into the last row adds the next
    // row, which is why row 2 exists below.
    ASSERT_EQ(g->Rows(), 2);
    ASSERT_EQ(child<QComboBox>("CboYears")->count(), 3);

    // "Fill Details" refuses an empty row, a half-filled one and an unsaved one.
    clickDetails(1);
    EXPECT_EQ(prompt.messages.value(0), "Please Fill Asset Type and Asset Category");
    // Choosing INTANGIBLE fills the category with the same word and locks that cell. The next
    // lines check both.
    typeCell(g, 1, 2, "INTANGIBLE");
    EXPECT_EQ(g->TextMatrix(1, 4), "Fill Details");
    g->setRow(1);
    g->setCol(3);
    EXPECT_FALSE(g->EditCell()) << "an intangible asset's category is not edited";
    EXPECT_EQ(g->TextMatrix(1, 3), "INTANGIBLE");
    typeCell(g, 2, 2, "TANGIBLE");
    clickDetails(2);
    EXPECT_EQ(prompt.messages.value(1), "Please Fill Both Field");
    typeCell(g, 2, 3, "PLANT AND MACHINERY");
    clickDetails(2);
    EXPECT_EQ(prompt.messages.value(2), "Save Data before you enter Fill Details.");

    child<QRadioButton>("OptMethod1")->setChecked(true);
    EXPECT_EQ(w->MethodFlag, "SLM");
    emit child<cmd>("CmdSave")->Click();
    EXPECT_EQ(prompt.messages.value(3), "Record Saved Successfully");
    // The count is 20 because each of the two classes is stored as 10 rows. After the class delete
    // below, 10 rows remain.
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMA_DepMain WHERE cCodeNo='WREG'").toInt(), 20);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMA_DepMain WHERE Dep_Flag='SLM'").toInt(), 20);

    // The second year (Estd, 01/04/2015 to 31/03/2016) opens the plant class's assets.
    child<QComboBox>("CboYears")->setCurrentIndex(1);
    EXPECT_TRUE(child<QRadioButton>("OptMethod1")->isChecked());
    clickDetails(2);
    ASSERT_TRUE(child<QGroupBox>("FrameChild")->isVisible());
    // Row 2's class becomes the current class, and the heading shows its category.
    EXPECT_EQ(w->CurrentDepID, 2);
    EXPECT_EQ(w->FYOpeningDate, "01/04/2015");
    EXPECT_EQ(w->FYEndDate, "31/03/2016");
    // The flag follows the tab: "O" for the opening tab and "A" for the additions tab.
    EXPECT_EQ(w->ActiveDetailFlag, "O");
    EXPECT_EQ(child<QLabel>("Label_Heading")->text(), "PLANT AND MACHINERY");

    // An addition typed cell by cell computes its row.
    child<QTabWidget>("SSTab1")->setCurrentIndex(1);
    EXPECT_EQ(w->ActiveDetailFlag, "A");
    FlexGrid* a = child<FlexGrid>("Grid_Addition");
    typeCell(a, 1, Addition::Name, "Press");
    typeCell(a, 1, Addition::PurchDate, "1.10.2015");
    // A date typed with dots is stored in dd/MM/yyyy form.
    EXPECT_EQ(a->TextMatrix(1, Addition::PurchDate), "01/10/2015");
    typeCell(a, 1, Addition::UsefulLife, "15");
    typeCell(a, 1, Addition::PurchCost, "200000");
    // The residual is 5% of the cost: 10000 / 200000.
    EXPECT_EQ(a->TextMatrix(1, Addition::Residual), "10000");
    // 01/10/2015 to 31/03/2016: 183 days; (200000 - 10000) x 183 / 5475.
    EXPECT_EQ(a->TextMatrix(1, Addition::DepForYear), "6351");
    a->setRow(1);
    a->setCol(Addition::DepForYear);
    EXPECT_FALSE(a->EditCell()) << "the depreciation of an AUTO row is computed";
    // A date before the year opens is refused. The next line puts the valid date back so the
    // roll-up still sees the same figures.
    typeCell(a, 1, Addition::PurchDate, "31/03/2015");
    EXPECT_EQ(prompt.messages.last(), "Purchase Date must be between 01/04/2015and 31/03/2016");
    typeCell(a, 1, Addition::PurchDate, "01/10/2015");

    emit child<cmd>("CmdBack")->Click();
    EXPECT_TRUE(child<QFrame>("Frame1")->isVisible());
    // Column 8 takes the additions' cost and column 10 the year's depreciation, both in the amount
    // format "0.00".
    EXPECT_EQ(g->TextMatrix(2, 8), "200000.00") << "Additions (Cost) rolled up";
    EXPECT_EQ(g->TextMatrix(2, 10), "6351.00");
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMA_DepChild WHERE cCodeNo='WREG' AND DC_Flag='A'").toInt(), 1);

    // The class delete asks, then removes the class in every year with its assets.
    prompt.answers = {Prompt::Answer::Yes};
    g->setRow(2);
    emit child<cmd>("CmdDelete")->Click();
    EXPECT_EQ(prompt.messages.last(),
              "Are You Sure, You Want To Delete selected Records And Related All Child Record.");
    // Only the first class's 10 year rows remain, and the plant class's asset rows are gone with
    // it.
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMA_DepMain WHERE cCodeNo='WREG'").toInt(), 10);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBCMA_DepChild WHERE cCodeNo='WREG'").toInt(), 0);
}

}  // namespace

// A figure or a date the register refuses changes nothing: the cell keeps what was typed before, the row's
// computed figures stay, and the cursor stays on the cell.
TEST_F(FrmAssetRegisterTest, ARefusedEntryLeavesTheAssetsRowAsItWas) {
    FlexGrid* g = child<FlexGrid>("Grid_Main");
    typeCell(g, 1, 2, "TANGIBLE");
    typeCell(g, 1, 3, "PLANT AND MACHINERY");
    emit child<cmd>("CmdSave")->Click();
    child<QComboBox>("CboYears")->setCurrentIndex(1);
    clickDetails(1);
    ASSERT_TRUE(child<QGroupBox>("FrameChild")->isVisible());
    child<QTabWidget>("SSTab1")->setCurrentIndex(1);
    FlexGrid* a = child<FlexGrid>("Grid_Addition");
    typeCell(a, 1, Addition::Name, "Press");
    typeCell(a, 1, Addition::PurchDate, "01/10/2015");
    typeCell(a, 1, Addition::UsefulLife, "15");
    typeCell(a, 1, Addition::PurchCost, "200000");
    ASSERT_FALSE(a->TextMatrix(1, Addition::DepForYear).isEmpty());
    // Each case types a value the register refuses into the row that is already computed, and
    // gives the single message expected.
    const struct {
        int col;
        const char* typed;
        const char* message;
    } cases[] = {
        {Addition::PurchCost, "12abc", "Amount must be numeric."},
        {Addition::PurchDate, "31/03/2015", "Purchase Date must be between 01/04/2015and 31/03/2016"},
        {Addition::UsefulLife, "75", "Useful Life cannot be greater then 60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QStringList before;
        // The whole row is captured across every column, so any change to a computed figure also
        // shows up in the comparison.
        for (int col = 0; col < a->Cols(); ++col) before << a->TextMatrix(1, col);
        // Clearing first means only this entry's messages are compared, so a second message or a
        // missing one fails.
        prompt.messages.clear();
        typeCell(a, 1, c.col, c.typed);
        EXPECT_EQ(prompt.messages, QStringList{c.message});
        QStringList after;
        for (int col = 0; col < a->Cols(); ++col) after << a->TextMatrix(1, col);
        EXPECT_EQ(after, before);
        EXPECT_EQ(a->Row(), 1);
        // The cursor must stay on the refused cell. The Enter that normally moves on does not move
        // it here.
        EXPECT_EQ(a->Col(), c.col);
    }
}
