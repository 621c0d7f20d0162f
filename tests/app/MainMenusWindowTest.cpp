#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include "app/MDICMA.h"
#include "controls/DocumentWindow.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "platform/Document.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

// The menus on the real main window: items and buttons close the children, set the codes and open the
// registered windows; a name nobody registered opens nothing.
class MainMenusWindowTest : public HostedWindowTest<MDICMA> {
protected:
    void SetUp() override {
        HostedWindowTest::SetUp();
        if (HasFatalFailure()) return;
        UsePartnerFirmClient(*ctx, root.path());
        ctx->db.exec(
            "INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName, cBankName, cAddress, cBussNature) "
            "VALUES ('C001', 1, 'Steel Rolling Mill', '', '', 'Manufacturer')");
        ctx->db.exec(
            "INSERT INTO DBCMAAdditionalInfo (cCodeNo, nProjID, nUnitType, cBaseYear, nDataMonths, nProjectionYr, "
            "nQtyReq, nInputFig, nDEPCal, iFirmID, cMemNo) VALUES ('C001', 1, 2, '2013', 12, 5, 0, 2, 0, 0, 0)");
        RememberSelection(*ctx, "C001", 1);
        startHost();
        for (const char* name : {"frmForm2", "FrmQylPAD"}) {
            host->registry().add(name, [this, name](AppContext& c) {
                auto* w = new QLineEdit;
                w->setObjectName(name);
                seen << QString(name) + " " + c.state.FlagType;
                return w;
            });
        }
        host->show();
    }
    // Only an item the user can reach counts.
    void trigger(const char* name) {
        QAction* a = host->findChild<QAction*>(name);
        ASSERT_TRUE(a && a->isEnabled()) << name;
        HostedWindowTest::trigger(name);
    }
    QStringList seen;
};

TEST_F(MainMenusWindowTest, ItemsAndButtonsOpenRegisteredWindows) {
    trigger("MnuRptForm2");
    EXPECT_EQ(children(), QStringList{"frmForm2"});
    // The button closes the open report before the next opens.
    QAction* frm3 = host->toolbarAction("FRM3");
    ASSERT_NE(frm3, nullptr);
    frm3->trigger();
    QApplication::processEvents();
    EXPECT_EQ(children(), QStringList{"frmForm2"});
    EXPECT_EQ(seen, QStringList({"frmForm2 FORM2", "frmForm2 FORM3"}));
    // The reminder pad opens beside it.
    trigger("MnuReminderPad");
    EXPECT_EQ(children(), QStringList({"frmForm2", "FrmQylPAD"}));
    // The word editor opens beside them on an emptied report document.
    ctx->state.ReportEditor->setText("an old print");
    trigger("MnuToolWord");
    ASSERT_NE(DocumentWindow::current(), nullptr);
    EXPECT_TRUE(DocumentWindow::current()->isVisible());
    EXPECT_EQ(ctx->state.ReportEditor->Text(), "");
    EXPECT_EQ(DocumentWindow::current()->windowTitle(), "Word Editor");
    EXPECT_EQ(children(), QStringList({"frmForm2", "FrmQylPAD", "DocumentWindow"})) << "a child window beside them";
    DocumentWindow::current()->close();
    QApplication::processEvents();
    EXPECT_EQ(children(), QStringList({"frmForm2", "FrmQylPAD"}));
    // A window that makes nothing (as one nobody registered): the children close, the code is set,
    // nothing opens.
    host->registry().add("frmProject", [](AppContext&) -> QWidget* { return nullptr; });
    trigger("MnuSelectProject");
    EXPECT_TRUE(children().isEmpty()) << children().join(",").toStdString();
    EXPECT_EQ(ctx->state.FlagType, "SLPROJ");
    host->registry().add("frmBSCR", [](AppContext&) -> QWidget* { return nullptr; });
    trigger("MnuProfitnLoss");
    EXPECT_EQ(ctx->state.StatementType, "PNLMFC");
    EXPECT_TRUE(children().isEmpty()) << children().join(",").toStdString();
}

TEST_F(MainMenusWindowTest, TheFocusedCellEditorKeepsCopy) {
    trigger("MnuRptForm2");
    auto* editor = host->findChild<QLineEdit*>("frmForm2");
    ASSERT_NE(editor, nullptr);
    QKeyEvent copy(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
    copy.ignore();
    QApplication::sendEvent(editor, &copy);
    EXPECT_TRUE(copy.isAccepted()) << "the editor is offered Ctrl+C before the Balance Sheet item";
}
