// Every way out of a window that the statement viewer's drill-down opened (its Exit or Back button, Esc,
// the frame's close) brings the viewer back to the front of the program's own main window, recomputed;
// the loan register also after its details were saved and left, and after its interest chart was shown
// and left (the chart returns to the loan register, not to the viewer). Messages and questions come up as
// real modal boxes, as they do for the user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <cmath>
#include <functional>

#include "app/MDICMA.h"
#include "controls/FlexGrid.h"
#include "controls/SidePanel.h"
#include "controls/TextWym.h"
#include "core/Database.h"
#include "grid/FormatAmount.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

// Shows every message and question in a modal box over the main window, as the program does, and answers
// it once it is up: the main window loses and regains the activation each time.
class ModalPrompt : public Prompt {
public:
    QStringList messages;
    void message(const QString& text, Icon, const QString&) override {
        messages << text;
        show(text);
    }
    Answer answer = Answer::No;  // to every question
    Answer question(const QString& text, Buttons, Icon, const QString&) override {
        messages << text;
        show(text);
        return answer;
    }
    bool input(const QString&, const QString&, QString&, int) override { return false; }

private:
    static void show(const QString& text) {
        QMessageBox box(QMessageBox::Information, "QylCMA", text, QMessageBox::Ok, QApplication::activeWindow());
        QTimer::singleShot(20, &box, [&box] { box.done(0); });
        box.exec();
    }
};

// A way out of a window, by its name in the traces.
struct WayOut {
    const char* name;
    std::function<void(QWidget*)> take;
};

class DrillDownReturnTest : public HostedWindowTest<MDICMA> {
protected:
    void SetUp() override {
        HostedWindowTest::SetUp();
        if (HasFatalFailure()) return;
        UsePartnerFirmClient(*ctx, root.path());
        WriteChosenManufacturer(*ctx);
        ctx->prompt = &modal;
        startHost();
        host->show();
        settle();
    }
    static void settle() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }
    // The window in front of the work area.
    QString front() const {
        QMdiSubWindow* sub = host->mdiArea()->currentSubWindow();
        return sub && sub->isVisible() && sub->widget() ? sub->widget()->objectName() : QString("<none>");
    }
    static FlexGrid* gridOf(QWidget* w) { return w ? w->findChild<FlexGrid*>("Grid") : nullptr; }
    static int rowOf(FlexGrid* grid, const QString& caption) {
        for (int r = 2; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 2) == caption) return r;
        return -1;
    }

    // Opens a statement from its menu item and drills into the line of that caption; the window opened.
    QWidget* drillInto(const char* menuItem, const QString& caption, const QString& window) {
        trigger(menuItem);
        settle();
        QWidget* viewer = child("frmBSCR");
        EXPECT_NE(viewer, nullptr);
        if (!viewer) return nullptr;
        FlexGrid* grid = gridOf(viewer);
        const int row = rowOf(grid, caption);
        EXPECT_GT(row, 1) << caption.toStdString();
        grid->Select(row, 2);
        click(viewer, "cmdDetails");
        settle();
        EXPECT_EQ(front(), window);
        return child(window);
    }

    // The interest of every loan in the estimated year, as the viewer shows it.
    QString storedInterest() {
        return FormatAmount(
            ctx->db.scalar("SELECT SUM(nEstimated) FROM DBCMAInterestDtl WHERE cCodeNo='C001'").toDouble(),
            ctx->state.AmountFormat);
    }

    // The ways out of a window: its button, Esc (when the window has a cancel button in sight) and the
    // frame's close.
    static QList<WayOut> waysOut(const char* button) {
        return {{"button", [button](QWidget* w) { click(w, button); }},
                {"Esc",
                 [](QWidget* w) {
                     cmd* cancel = nullptr;
                     for (cmd* b : w->findChildren<cmd*>())
                         if (b->isCancel() && b->isVisible()) cancel = b;
                     ASSERT_NE(cancel, nullptr) << "no cancel button";
                     QShortcutEvent escape(QKeySequence(Qt::Key_Escape), 1);
                     QApplication::sendEvent(cancel, &escape);
                 }},
                {"frame's close", [](QWidget* w) {
                     auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
                     ASSERT_NE(sub, nullptr);
                     sub->close();
                 }}};
    }

    // A statement as a fresh opening of it shows it.
    QString freshStatement(const char* menuItem) {
        host->UnloadChildForms();
        settle();
        trigger(menuItem);
        settle();
        return windowtest::gridText(child("frmBSCR"));
    }

    // Opens the editor on the first shown cell from column `fromCol` of the window's grid that takes typing
    // and holds a figure, and types `change` added to it; false when there is none.
    static bool typeIntoFirstFigure(QWidget* window, int fromCol, double change) {
        FlexGrid* grid = gridOf(window);
        if (!grid) return false;
        for (int r = 1; r < grid->Rows(); ++r)
            for (int c = fromCol; c < grid->Cols(); ++c) {
                if (grid->ColHidden(c) || grid->ColWidth(c) == 0 || grid->RowHidden(r)) continue;
                const QString text = QString(grid->TextMatrix(r, c)).remove(',');
                bool number = text.isEmpty();
                const double v = number ? 0 : text.toDouble(&number);
                if (!number) continue;
                grid->Select(r, c);
                if (!grid->EditCell()) continue;
                grid->setEditText(QString::number(v + change));
                return true;
            }
        return false;
    }

    // Every stored loan and every loan's balance rows, as text.
    QString storedLoans() {
        QString out;
        QSqlQuery q = ctx->db.query("SELECT * FROM DBCMAInterestDtl WHERE cCodeNo='C001' ORDER BY cType,nIntID");
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i) out += q.value(i).toString() + '|';
            out += '\n';
        }
        return out;
    }
    // Every stored row of the yearly figures, as text.
    QString storedFigures() {
        QString out;
        QSqlQuery q = ctx->db.query(
            "SELECT cType,nIGDID,RecID,cParticular,nActual1,nActual2,nEstimated,nProjected1,nProjected2,nProjected3,"
            "nProjected4,nProjected5,nProjected6,nProjected7 FROM DBCMAProjectionDtl WHERE cCodeNo='C001' "
            "ORDER BY cType,nIGDID,RecID");
        while (q.next()) {
            for (int i = 0; i < 14; ++i) out += q.value(i).toString() + '|';
            out += '\n';
        }
        return out;
    }

    ModalPrompt modal;
};

}  // namespace

// Every drill-down window left by each of its ways out while a figure is still in its grid's editor: the
// figure is committed (stored at once by the chart, asked about and saved by the others) before the viewer
// computes, so the viewer shows what a fresh opening of the statement shows. A click on the viewer leaves
// the window open; what it stored shows at once.
TEST_F(DrillDownReturnTest, AFigureStillInTheEditorIsCommittedBeforeTheViewerComputes) {
    struct Case {
        const char* menuItem;
        const char* caption;
        const char* window;
        const char* button;
        bool hasCancel;
        int fromCol;  // the first column typed into
    } cases[] = {
        {"MnuProfitnLoss", "DEPRECIATION", "frmDepreciationChart", "cmdExit", true, 3},  // an opening WDV
        {"MnuProfitnLoss", "STORE AND SPARES CONSUMED", "frmFlagType", "cmdExit", false, 3},
        {"MnuProfitnLoss", "SALES (NET OF RETURN AND EXCISE DUTY)", "frmDirectExp", "cmdExit", false, 3},
        {"MnuProfitnLoss", "OPENING STOCK OF RAW MATERIAL", "frmPanel", "cmdBack", false, 3},
        {"MnuProfitnLoss", "INTEREST", "FrmCashCrLimit", "cmdExit", true, 3},
    };
    modal.answer = Prompt::Answer::Yes;  // "Save" when asked about the typed figure
    double change = 2;
    for (const Case& c : cases) {
        QList<WayOut> ways = waysOut(c.button);
        ways << WayOut{"a click on the viewer", [this](QWidget*) {
                           for (QMdiSubWindow* sub : host->mdiArea()->subWindowList())
                               if (sub->widget() && sub->widget()->objectName() == "frmBSCR")
                                   host->mdiArea()->setActiveSubWindow(sub);
                       }};
        for (const WayOut& way : ways) {
            if (QString(way.name) == "Esc" && !c.hasCancel) continue;
            SCOPED_TRACE(std::string(c.window) + " by " + way.name);
            QWidget* detail = drillInto(c.menuItem, c.caption, c.window);
            ASSERT_NE(detail, nullptr);
            const QString before = windowtest::gridText(child("frmBSCR"));
            const bool typed = typeIntoFirstFigure(detail, c.fromCol, change += 10);
            EXPECT_TRUE(typed) << "no figure to type into";
            if (!typed) {
                host->UnloadChildForms();
                settle();
                continue;
            }
            way.take(detail);
            settle();
            EXPECT_EQ(front(), "frmBSCR");
            const QString shown = windowtest::gridText(child("frmBSCR"));
            if (QString(c.window) == "frmDepreciationChart") {
                EXPECT_NE(shown, before) << "the new opening is not shown";
            }
            // A window only clicked away from keeps what it holds and not stored: its question is answered
            // "Discard" for the fresh opening.
            const bool stillOpen = children().contains(c.window);
            if (stillOpen) modal.answer = Prompt::Answer::No;
            EXPECT_EQ(shown, freshStatement(c.menuItem));
            modal.answer = Prompt::Answer::Yes;
            host->UnloadChildForms();
            settle();
        }
    }
}

// A lakhs project kept to the paisa, its term loan linked with the profit and loss account, looked at in whole
// lakhs: the loan register opened from the interest line, switched to the term loans, the loan's details opened
// and left, the register left. The typed interest keeps its paise; the years the link computes are held in whole
// lakhs while the project shows them so. Back in "0.00" and the loan looked at again, every loan, every balance
// row and every figure is as stored before, and so is the profit and loss account.
TEST_F(DrillDownReturnTest, LookingAtTheLoansInWholeLakhsLeavesEveryTypedFigure) {
    ctx->db.exec("UPDATE DBCMAInterestDtl SET nLinkPnl=1 WHERE cCodeNo='C001' AND cType='BBTRMLON'");
    ctx->db.exec(
        "UPDATE DBCMAInterestDtl SET nActual1=nActual1+0.13,nActual2=nActual2+0.46,nEstimated=nEstimated+0.13,"
        "nProjected1=nProjected1+0.38 WHERE cCodeNo='C001'");
    const auto lookAtTheLoans = [this] {
        QWidget* loans = drillInto("MnuProfitnLoss", "INTEREST", "FrmCashCrLimit");
        ASSERT_NE(loans, nullptr);
        loans->findChild<SidePanel*>("MyToolBar")->click("BBTRMLON");
        gridOf(loans)->Select(2, 2);
        click(loans, "cmdDetails");
        settle();
        click(loans, "cmdBack");
        settle();
        click(loans, "cmdExit");
        settle();
        ASSERT_EQ(children(), QStringList{"frmBSCR"});
        host->UnloadChildForms();
        settle();
    };
    // What the program stores once everything was opened to the paisa.
    const auto openEverything = [this] {
        const QString pnl = freshStatement("MnuProfitnLoss");
        freshStatement("MnuBalSheetCR");
        host->UnloadChildForms();
        settle();
        return pnl;
    };
    ctx->state.AmountFormat = "0.00";
    lookAtTheLoans();
    const QString pnl = openEverything();
    const QString loans = storedLoans();
    const QString figures = storedFigures();
    ASSERT_TRUE(loans.contains(".13|")) << loans.toStdString();

    ctx->state.AmountFormat = "0";
    lookAtTheLoans();
    openEverything();
    const auto paise = [this](const char* column, const char* type) {
        const double v = ctx->db
                             .scalar(QString("SELECT MAX(%1) FROM DBCMAInterestDtl WHERE cCodeNo='C001' AND cType='%2'")
                                         .arg(column, type))
                             .toDouble();
        return std::round((v - std::floor(v)) * 100);
    };
    EXPECT_EQ(paise("nActual1", "BBCASHCR"), 13) << "typed";
    EXPECT_EQ(paise("nActual2", "BBTRMLON"), 46) << "typed";
    EXPECT_EQ(paise("nEstimated", "BBTRMLON"), 0) << "computed by the link";
    EXPECT_EQ(paise("nProjected1", "BBTRMLON"), 0) << "computed by the link";
    ctx->state.AmountFormat = "0.00";
    lookAtTheLoans();
    EXPECT_EQ(openEverything(), pnl);
    EXPECT_EQ(storedLoans(), loans);
    EXPECT_EQ(storedFigures(), figures);
}

// Every detail window of the drill-down, left by each of its ways out while a figure of the statement
// changed: the viewer is in front again, alone, and shows the statement as it now stands.
TEST_F(DrillDownReturnTest, EveryDrillDownWindowReturnsToTheRecomputedViewer) {
    struct Case {
        const char* menuItem;
        const char* caption;
        const char* window;
        const char* button;  // its Exit or Back
        bool hasCancel;      // Esc leaves it
    } cases[] = {
        {"MnuProfitnLoss", "STORE AND SPARES CONSUMED", "frmFlagType", "cmdExit", false},
        {"MnuProfitnLoss", "SALES (NET OF RETURN AND EXCISE DUTY)", "frmDirectExp", "cmdExit", false},
        {"MnuProfitnLoss", "OPENING STOCK OF RAW MATERIAL", "frmPanel", "cmdBack", false},
        {"MnuProfitnLoss", "INTEREST", "FrmCashCrLimit", "cmdExit", true},
        {"MnuProfitnLoss", "DEPRECIATION", "frmDepreciationChart", "cmdExit", true},
        {"MnuBalSheetCR", "CAPITAL/ ORDINARY/ SHARE CAPITAL", "FrmPartnerProjDtl", "cmdExit", true},
    };
    for (const Case& c : cases) {
        for (const WayOut& way : waysOut(c.button)) {
            if (QString(way.name) == "Esc" && !c.hasCancel) continue;
            SCOPED_TRACE(std::string(c.window) + " by " + way.name);
            QWidget* detail = drillInto(c.menuItem, c.caption, c.window);
            ASSERT_NE(detail, nullptr);
            const QString before = windowtest::gridText(child("frmBSCR"));
            // Meanwhile a loan's interest changes, which both statements show.
            ctx->db.exec("UPDATE DBCMAInterestDtl SET nEstimated=nEstimated+7 WHERE cCodeNo='C001'");
            way.take(detail);
            settle();
            EXPECT_EQ(children(), QStringList{"frmBSCR"});
            EXPECT_EQ(front(), "frmBSCR");
            EXPECT_NE(windowtest::gridText(child("frmBSCR")), before) << "the viewer was not recomputed";
            host->UnloadChildForms();
            settle();
        }
    }
}

// The loan register opened on the interest line: a loan's details changed, saved with the link to the
// profit and loss account, Back, and then each way out: the viewer is in front with the new interest.
TEST_F(DrillDownReturnTest, LoanRegisterAfterSavedDetailsReturnsToTheViewerWithTheNewInterest) {
    double rate = 10;
    for (const WayOut& way : waysOut("cmdExit")) {
        SCOPED_TRACE(way.name);
        QWidget* loans = drillInto("MnuProfitnLoss", "INTEREST", "FrmCashCrLimit");
        ASSERT_NE(loans, nullptr);
        FlexGrid* viewerGrid = gridOf(child("frmBSCR"));
        const int interest = rowOf(viewerGrid, "INTEREST");
        const QString before = viewerGrid->TextMatrix(interest, 5);
        ASSERT_EQ(before, storedInterest());

        gridOf(loans)->Select(2, 2);  // the cash-credit limit
        click(loans, "cmdDetails");
        loans->findChild<TextWym*>("TxtIntRate")->setText(QString::number(rate += 2));
        loans->findChild<QCheckBox*>("ChkCalc")->setChecked(true);
        // The first link replaces the interest typed in the register: Yes.
        modal.answer = Prompt::Answer::Yes;
        click(loans, "CmdSave2");
        settle();
        modal.answer = Prompt::Answer::No;
        EXPECT_EQ(modal.messages.value(modal.messages.size() - 1), "Record Saved Successfully");
        click(loans, "cmdBack");
        settle();
        EXPECT_EQ(front(), "FrmCashCrLimit");
        way.take(loans);
        settle();

        EXPECT_EQ(children(), QStringList{"frmBSCR"});
        EXPECT_EQ(front(), "frmBSCR");
        EXPECT_NE(viewerGrid->TextMatrix(interest, 5), before);
        EXPECT_EQ(viewerGrid->TextMatrix(interest, 5), storedInterest());
        host->UnloadChildForms();
        settle();
    }
}

// A term loan's chart, monthly in the report viewer or quarterly in the chart window, left by its Back:
// the loan register is in front again with the loan's details, and leaving it shows the viewer.
TEST_F(DrillDownReturnTest, ChartReturnsToTheLoanRegisterAndTheRegisterToTheViewer) {
    struct Case {
        const char* mode;
        const char* chart;
    } cases[] = {{"Monthly", "frmForm2"}, {"Quarterly", "FrmShowEMI"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        QWidget* loans = drillInto("MnuProfitnLoss", "INTEREST", "FrmCashCrLimit");
        ASSERT_NE(loans, nullptr);
        ctx->db.exec("UPDATE DBCMAInterestDtl SET cMOPay=?, nRePayPrd=? WHERE cType='BBTRMLON'",
                     {c.mode, QString(c.mode) == "Monthly" ? 60 : 20});
        loans->findChild<SidePanel*>("MyToolBar")->click("BBTRMLON");
        gridOf(loans)->Select(2, 2);
        click(loans, "cmdDetails");
        loans->findChild<QRadioButton*>("OptMethod1")->setChecked(true);
        click(loans, "cmdShowChart");
        settle();
        ASSERT_EQ(front(), c.chart);
        click(child(c.chart), "cmdBack");
        settle();
        EXPECT_EQ(children(), (QStringList{"frmBSCR", "FrmCashCrLimit"}));
        EXPECT_EQ(front(), "FrmCashCrLimit");
        EXPECT_TRUE(loans->findChild<QWidget*>("Frame1")->isVisible()) << "the loan's details are shown again";
        click(loans, "cmdBack");
        click(loans, "cmdExit");
        settle();
        EXPECT_EQ(children(), QStringList{"frmBSCR"});
        EXPECT_EQ(front(), "frmBSCR");
        host->UnloadChildForms();
        settle();
    }
}
