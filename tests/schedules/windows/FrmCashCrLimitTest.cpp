// The loan window driven as a user would: typing loans in the grid, the details frame with its checks,
// deletions, Back with the link to the profit and loss account, and the interest charts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QSqlQuery>
#include <utility>

#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/SidePanel.h"
#include "controls/TextWym.h"
#include "controls/UnsavedEdits.h"
#include "controls/WidgetTestSupport.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "grid/YearGridLayouts.h"
#include "platform/AppPaths.h"
#include "platform/Document.h"
#include "platform/DocumentPainter.h"
#include "schedules/windows/FrmCashCrLimit.h"
#include "schedules/windows/FrmShowEMI.h"
#include "support/SampleProject.h"
#include "support/TestConnection.h"
#include "support/TestServer.h"

namespace {

class FrmCashCrLimitTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        const SampleProject p = SampleProject::writeManufacturing(ctx->db, "WLOAN");
        p.makeCurrent(ctx->state);
        ctx->state.BaseYear = 2009;  // estimated year ends 31/03/2011
        ctx->state.ProjectionYears = 7;
        ctx->state.AmountFormat = "0.00";
        ctx->db.exec("DELETE FROM DBCMAInterestDtl WHERE cCodeNo='WLOAN'");
        ctx->db.exec("DELETE FROM DBCMAProjectionDtl WHERE cCodeNo='WLOAN' AND cType LIKE '%-INTBAL'");
        ctx->state.FlagType = "DEPREC";  // whatever the caller set, the window starts on cash credit
        w = std::make_unique<FrmCashCrLimit>(*ctx);
        w->openWindowByName = [this](const QString& name) -> QWidget* {
            opened << name;
            if (name == "FrmShowEMI") {
                chart = new FrmShowEMI(*ctx);
                return chart;
            }
            return nullptr;
        };
        w->resize(1000, 600);
        w->show();
    }
    void TearDown() override {
        delete chart;
        w.reset();
        for (QWidget* top : QApplication::topLevelWidgets()) top->close();
        DbTest::TearDown();
    }

    template <class T>
    T* child(const char* name) {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    FlexGrid* grid() { return child<FlexGrid>("Grid"); }
    void click(const char* name) { emit child<cmd>(name)->Click(); }
    void typeCell(int row, int col, const QString& text) {
        FlexGrid* g = grid();
        g->setRow(row);
        g->setCol(col);
        ASSERT_TRUE(g->EditCell());
        g->setEditText(text);
        pressKey(g, Qt::Key_Return);  // stored by Enter, which moves on
        // Enter on along the line's years: after its last a typed last line opens the next.
        for (int i = 0; i < 12 && g->Row() == row; ++i) pressKey(g, Qt::Key_Return);
    }
    void pressKey(QWidget* target, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
    void setBox(const char* name, const QString& text) { child<TextWym>(name)->setText(text); }
    // Leaves a box by the keyboard as a user does (entering it first when the keyboard is elsewhere).
    void leaveBox(const char* name) {
        QLineEdit* edit = child<TextWym>(name)->lineEdit();
        if (!edit->hasFocus()) edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const char* other = QString(name) == "TxtParticular" ? "TxtAmtDis" : "TxtParticular";
        child<TextWym>(other)->lineEdit()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    int loans(const QString& type) {
        return ctx->db.scalar("SELECT COUNT(*) FROM DBCMAInterestDtl WHERE cCodeNo='WLOAN' AND cType=?", {type})
            .toInt();
    }
    // Opens the details of the grid's last (new) row and fills a monthly term loan.
    void newTermLoan(const QString& name, const QString& amount, const QString& dis, const QString& rep,
                     const QString& rate, const QString& period) {
        child<SidePanel>("MyToolBar")->click("BBTRMLON");
        grid()->setRow(grid()->Rows() - 1);
        click("cmdDetails");
        setBox("TxtParticular", name);
        setBox("TxtAmtDis", amount);
        setBox("TxtDateDis", dis);
        leaveBox("TxtDateDis");
        setBox("TxtDateRePay", rep);
        leaveBox("TxtDateRePay");
        setBox("TxtIntRate", rate);
        setBox("TxtRePayPrd", period);
        click("CmdSave2");
    }

    std::unique_ptr<FrmCashCrLimit> w;
    FrmShowEMI* chart = nullptr;
    QStringList opened;
};

TEST_F(FrmCashCrLimitTest, StartsOnCashCreditAndNumbersLoansPerType) {
    EXPECT_EQ(w->windowTitle(), "Interest");
    EXPECT_EQ(ctx->state.FlagType, "BBCASHCR");
    EXPECT_EQ(child<QLabel>("LblCaption")->text(), "Cash Credit Limit");
    EXPECT_TRUE(child<SidePanel>("MyToolBar")->isChecked("BBCASHCR"));
    EXPECT_FALSE(child<QGroupBox>("Frame1")->isVisible());
    EXPECT_EQ(child<QLabel>("lblRePayPrd")->text(), "REPAYMENT PERIOD(Month)");
    EXPECT_EQ(grid()->TextMatrix(1, 5), "31/03/2011");

    // A loan typed in the last row: Enter adds a row below it; switching the type stores the grid.
    ASSERT_EQ(grid()->Rows(), 3);
    typeCell(2, 2, "bank of baroda cc");
    EXPECT_EQ(grid()->TextMatrix(2, 2), "Bank Of Baroda Cc");
    EXPECT_EQ(grid()->Rows(), 4);
    child<SidePanel>("MyToolBar")->click("BBOTRLON");
    EXPECT_EQ(loans("BBCASHCR"), 1);
    EXPECT_EQ(ctx->state.FlagType, "BBOTRLON");
    EXPECT_FALSE(child<cmd>("cmdDetails")->isEnabled());
    typeCell(2, 2, "Friends");
    child<SidePanel>("MyToolBar")->click("BBTRMLON");
    EXPECT_TRUE(child<cmd>("cmdDetails")->isEnabled());
    typeCell(2, 2, "Term");
    click("CmdSave");
    EXPECT_EQ(prompt.messages.value(0), "Record Saved Successfully");
    QSqlQuery q = ctx->db.query("SELECT cType, nIntID FROM DBCMAInterestDtl WHERE cCodeNo='WLOAN' ORDER BY cType");
    QStringList stored;
    while (q.next()) stored << q.value(0).toString() + ":" + q.value(1).toString();
    EXPECT_EQ(stored, (QStringList{"BBCASHCR:1", "BBOTRLON:1", "BBTRMLON:1"}));
}

TEST_F(FrmCashCrLimitTest, DetailsChecksShowTheirMessagesInOrder) {
    child<SidePanel>("MyToolBar")->click("BBTRMLON");
    grid()->setRow(grid()->Rows() - 1);
    click("cmdDetails");
    EXPECT_TRUE(child<QGroupBox>("Frame1")->isVisible());
    EXPECT_FALSE(child<QFrame>("FramePanel")->isVisible());
    EXPECT_EQ(child<QGroupBox>("Frame1")->title(), "Detail of Term Loan Interest");
    EXPECT_TRUE(child<QRadioButton>("OptMethod0")->isChecked());
    EXPECT_FALSE(child<QComboBox>("CboMOP")->isEnabled());

    const auto save = [&] {
        prompt.messages.clear();
        click("CmdSave2");
        return prompt.messages.value(0);
    };
    EXPECT_EQ(save(), "Particular Name cannot be blank");
    setBox("TxtParticular", "Plant Loan");
    EXPECT_EQ(save(), "Date of Disbursement cannot be blank");
    setBox("TxtDateDis", "15/06/2010");
    leaveBox("TxtDateDis");
    EXPECT_EQ(child<TextWym>("TxtDateDis")->text(), "30/06/2010");
    EXPECT_EQ(save(), "Date of Repayment cannot be blank");
    setBox("TxtDateRePay", "10/05/2010");
    leaveBox("TxtDateRePay");
    EXPECT_EQ(child<TextWym>("TxtDateRePay")->text(), "31/05/2010");
    EXPECT_EQ(save(), "Date of Repayment cannot be before Date of Disbursement");
    setBox("TxtDateRePay", "31/07/2010");
    setBox("TxtAmtDis", "120000");
    setBox("TxtIntRate", "12");
    setBox("TxtRePayPrd", "12");
    EXPECT_EQ(save(), "Repayment period should exceed 12 Months ");
    setBox("TxtRePayPrd", "301");
    EXPECT_EQ(save(), "Repayment period should not exceed 300 Months ");
    EXPECT_EQ(loans("BBTRMLON"), 0);
    setBox("TxtRePayPrd", "13");
    EXPECT_EQ(save(), "Record Saved Successfully");
    EXPECT_EQ(w->CurrentLoanId, 1);
    setBox("TxtRePayPrd", "300");
    EXPECT_EQ(save(), "Record Saved Successfully");
    EXPECT_EQ(loans("BBTRMLON"), 1) << "the second save updates the same loan";
    EXPECT_EQ(ctx->db.scalar("SELECT nRePayPrd FROM DBCMAInterestDtl WHERE cCodeNo='WLOAN'").toInt(), 300);
}

TEST_F(FrmCashCrLimitTest, CashCreditDetailsHideTheRepaymentFrame) {
    grid()->setRow(grid()->Rows() - 1);
    click("cmdDetails");
    EXPECT_FALSE(child<QFrame>("Frame2")->isVisible());
    EXPECT_FALSE(child<cmd>("cmdShowChart")->isVisible());
    setBox("TxtParticular", "CC Limit");
    setBox("TxtAmtDis", "500000");
    setBox("TxtDateDis", "15/10/2010");
    setBox("TxtIntRate", "12");
    click("CmdSave2");
    EXPECT_EQ(prompt.messages, QStringList{"Record Saved Successfully"});
    child<QCheckBox>("ChkCalc")->setChecked(true);
    click("cmdBack");
    EXPECT_TRUE(child<QFrame>("FramePanel")->isVisible());
    EXPECT_EQ(grid()->TextMatrix(2, 5), "27616.44");
    EXPECT_EQ(grid()->TextMatrix(2, 6), "60000.00");
}

TEST_F(FrmCashCrLimitTest, DeleteKeyAndDeleteAll) {
    typeCell(2, 2, "First");
    typeCell(3, 2, "Second");
    ASSERT_EQ(grid()->Rows(), 5);
    // An unsaved row goes without a question; the last row never goes.
    grid()->setRow(3);
    pressKey(grid(), Qt::Key_Delete);
    EXPECT_EQ(grid()->Rows(), 4);
    EXPECT_TRUE(prompt.messages.isEmpty());
    grid()->setRow(3);
    pressKey(grid(), Qt::Key_Delete);
    EXPECT_EQ(grid()->Rows(), 4);
    click("CmdSave");
    typeCell(3, 2, "Third");
    click("CmdSave");
    ASSERT_EQ(loans("BBCASHCR"), 2);

    // A stored loan asks first; No keeps it.
    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::No};
    grid()->setRow(2);
    pressKey(grid(), Qt::Key_Delete);
    EXPECT_EQ(prompt.messages, QStringList{"Are you sure you want to DELETE this record"});
    EXPECT_EQ(loans("BBCASHCR"), 2);
    prompt.answers = {Prompt::Answer::Yes};
    pressKey(grid(), Qt::Key_Delete);
    EXPECT_EQ(loans("BBCASHCR"), 1);
    EXPECT_EQ(grid()->TextMatrix(2, 2), "Third");

    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::No};
    click("cmdDelete");
    EXPECT_EQ(prompt.messages, QStringList{"Are You Sure, You Want To Delete The All Records"});
    EXPECT_EQ(loans("BBCASHCR"), 1);
    prompt.answers = {Prompt::Answer::Yes};
    click("cmdDelete");
    EXPECT_EQ(loans("BBCASHCR"), 0);
    EXPECT_EQ(grid()->Rows(), 3);
}

TEST_F(FrmCashCrLimitTest, BackWithTheLinkStoresInterestAndBalancesForTheEngine) {
    newTermLoan("Plant Loan", "120000", "10/04/2010", "31/05/2010", "12", "24");
    ASSERT_EQ(loans("BBTRMLON"), 1);
    child<QCheckBox>("ChkCalc")->setChecked(true);
    click("cmdBack");
    // 5000 a month from 31/05/2010: interest of May 2010 to March 2011 on 120000, 115000, ... 70000.
    EXPECT_EQ(grid()->TextMatrix(2, 5), "10476.16");
    // Exit without Save keeps the interest.
    click("cmdExit");
    EXPECT_EQ(ctx->db.scalar("SELECT nEstimated FROM DBCMAInterestDtl WHERE cCodeNo='WLOAN'").toDouble(), 10476.16);

    clsDBCalculation(*ctx).clsFuncGetBalSheetCr(Tables::DBCMATmpTableCR);
    EXPECT_EQ(ctx->db
                  .scalar("SELECT nEstimated FROM DBCMAProjectionDtl WHERE cCodeNo='WLOAN' AND cType='OCULIA' "
                          "AND nIGDID=1004")
                  .toDouble(),
              60000);
    EXPECT_EQ(ctx->db
                  .scalar("SELECT nEstimated FROM DBCMAProjectionDtl WHERE cCodeNo='WLOAN' AND cType='TRMLIA' "
                          "AND nIGDID=1003")
                  .toDouble(),
              5000);
}

TEST_F(FrmCashCrLimitTest, BackWithoutTheLinkComputesNothingAndAMissingLoanIsReported) {
    child<SidePanel>("MyToolBar")->click("BBTRMLON");
    grid()->setRow(grid()->Rows() - 1);
    click("cmdDetails");
    child<QCheckBox>("ChkCalc")->setChecked(true);
    click("cmdBack");
    EXPECT_EQ(prompt.messages, QStringList{"Please enter data and save!"});
    newTermLoan("Plant Loan", "120000", "10/04/2010", "31/05/2010", "12", "24");
    click("cmdBack");
    EXPECT_EQ(grid()->TextMatrix(2, 5), "0.00");
    EXPECT_EQ(ctx->db
                  .scalar("SELECT COUNT(*) FROM DBCMAProjectionDtl WHERE cCodeNo='WLOAN' AND cType LIKE "
                          "'%-INTBAL'")
                  .toInt(),
              0);
}

TEST_F(FrmCashCrLimitTest, ChartsStoreNothingAndOpenTheirWindows) {
    newTermLoan("Plant Loan", "120000", "10/04/2010", "31/05/2010", "12", "24");
    click("cmdShowChart");
    EXPECT_EQ(opened, QStringList{"frmForm2"});
    EXPECT_EQ(ctx->state.FlagType, "BBTRMLON");
    EXPECT_TRUE(ctx->state.vReportType);
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM DBTmpInterestChart").toInt(), 25);
    EXPECT_EQ(ctx->db.scalar("SELECT nEstimated FROM DBCMAInterestDtl WHERE cCodeNo='WLOAN'").toDouble(), 0);
    EXPECT_EQ(ctx->db
                  .scalar("SELECT COUNT(*) FROM DBCMAProjectionDtl WHERE cCodeNo='WLOAN' AND cType LIKE "
                          "'%-INTBAL'")
                  .toInt(),
              0);

    // A quarterly EMI loan goes to the chart window.
    ctx->db.exec("UPDATE DBCMAInterestDtl SET cMOPay='Quarterly', nOptMethod=1, nRePayPrd=4 WHERE cCodeNo='WLOAN'");
    click("cmdBack");
    grid()->setRow(2);
    click("cmdDetails");
    EXPECT_EQ(child<QComboBox>("CboMOP")->currentText(), "Quarterly");
    EXPECT_EQ(child<QLabel>("lblRePayPrd")->text(), "REPAYMENT PERIOD(Quarter)");
    EXPECT_TRUE(child<QRadioButton>("OptMethod1")->isChecked());
    click("cmdShowChart");
    ASSERT_EQ(opened.value(1), "FrmShowEMI");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->prd, 1);
    FlexGrid* g = chart->findChild<FlexGrid*>("Grid");
    ASSERT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->TextMatrix(0, 4), "Interest");
    EXPECT_EQ(g->TextMatrix(1, 0), "31/07/2010");
    EXPECT_EQ(g->TextMatrix(1, 4), "3600.00");
    EXPECT_EQ(ctx->db.scalar("SELECT nEstimated FROM DBCMAInterestDtl WHERE cCodeNo='WLOAN'").toDouble(), 0);

    // Print: a document headed "INTEREST CHART", written out as a PDF.
    emit chart->findChild<cmd*>("cmdP")->Click();
    Document& doc = *ctx->state.ReportEditor;
    doc.HeaderFooterActivate(1);
    EXPECT_TRUE(doc.Text().contains("INTEREST CHART")) << doc.Text().toStdString();
    doc.HeaderFooterActivate(16);
    const QString pdf = TestOutputDir() + "/interest-chart.pdf";
    ASSERT_TRUE(DocumentPainter(doc).writePdf(pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
}

// Saving a loan whose link tick is set links it at once; the tick is stored with the loan and shown again
// when its details are reopened, and unticking it is kept too.
TEST_F(FrmCashCrLimitTest, TheLinkTickIsStoredAndASavedLinkedLoanReachesTheAccount) {
    newTermLoan("Plant Loan", "120000", "10/04/2010", "31/05/2010", "12", "24");
    EXPECT_EQ(ctx->db.scalar("SELECT nLinkPnl FROM DBCMAInterestDtl WHERE cCodeNo='WLOAN'").toInt(), 0);
    child<QCheckBox>("ChkCalc")->setChecked(true);
    click("CmdSave2");
    EXPECT_EQ(ctx->db.scalar("SELECT nLinkPnl FROM DBCMAInterestDtl WHERE cCodeNo='WLOAN'").toInt(), 1);
    EXPECT_EQ(ctx->db.scalar("SELECT nEstimated FROM DBCMAInterestDtl WHERE cCodeNo='WLOAN'").toDouble(), 10476.16)
        << "the save links the loan without Back";
    EXPECT_EQ(ctx->db
                  .scalar("SELECT COUNT(*) FROM DBCMAProjectionDtl WHERE cCodeNo='WLOAN' AND cType LIKE "
                          "'%-INTBAL'")
                  .toInt(),
              2);
    click("cmdBack");
    EXPECT_EQ(grid()->TextMatrix(2, 5), "10476.16");
    grid()->setRow(2);
    click("cmdDetails");
    EXPECT_TRUE(child<QCheckBox>("ChkCalc")->isChecked()) << "the tick comes back with the loan";
    child<QCheckBox>("ChkCalc")->setChecked(false);
    click("cmdBack");
    EXPECT_EQ(ctx->db.scalar("SELECT nLinkPnl FROM DBCMAInterestDtl WHERE cCodeNo='WLOAN'").toInt(), 0);
    grid()->setRow(2);
    click("cmdDetails");
    EXPECT_FALSE(child<QCheckBox>("ChkCalc")->isChecked());

    // A new loan starts unticked.
    click("cmdBack");
    grid()->setRow(grid()->Rows() - 1);
    click("cmdDetails");
    EXPECT_FALSE(child<QCheckBox>("ChkCalc")->isChecked());
}

// Leaving the window by any road with a linked loan's details open (here after its chart, whose Back
// returns to the statement) links the loan as the details' Back does.
TEST_F(FrmCashCrLimitTest, LeavingWithALinkedLoanOpenLinksIt) {
    for (const bool cashCredit : {false, true}) {
        SCOPED_TRACE(cashCredit ? "cash credit" : "term loan");
        if (cashCredit) {
            w = std::make_unique<FrmCashCrLimit>(*ctx);
            w->show();
            grid()->setRow(grid()->Rows() - 1);
            click("cmdDetails");
            setBox("TxtParticular", "Hypothecation");
            setBox("TxtAmtDis", "500000");
            setBox("TxtDateDis", "15/10/2010");
            setBox("TxtIntRate", "12");
            click("CmdSave2");
        } else {
            newTermLoan("Plant Loan", "120000", "10/04/2010", "31/05/2010", "12", "24");
            click("cmdShowChart");
        }
        child<QCheckBox>("ChkCalc")->setChecked(true);
        w->close();
        const QString type = cashCredit ? "BBCASHCR" : "BBTRMLON";
        EXPECT_EQ(ctx->db.scalar("SELECT nEstimated FROM DBCMAInterestDtl WHERE cCodeNo='WLOAN' AND cType=?", {type})
                      .toDouble(),
                  cashCredit ? 27616.44 : 10476.16);
        EXPECT_EQ(
            ctx->db.scalar("SELECT nLinkPnl FROM DBCMAInterestDtl WHERE cCodeNo='WLOAN' AND cType=?", {type}).toInt(),
            1);
    }
    // The account charges both loans' interest.
    clsDBCalculation(*ctx).clsFuncGetPnLMFC(Tables::DBCMATmpTable);
    EXPECT_NEAR(ctx->db.scalar("SELECT nEstimated FROM DBCMATmpTable WHERE RecID=17").toDouble(), 10476.16 + 27616.44,
                0.005);
}

// A loan's terms typed in the details and left without Save are asked about on every way out; a loan saved
// in the details is listed in the grid as soon as Back returns to it.
TEST_F(FrmCashCrLimitTest, TypedTermsAreAskedAboutAndASavedLoanIsListedAtOnce) {
    const auto typeBox = [this](const char* name, const QString& text) {
        QLineEdit* edit = child<TextWym>(name)->lineEdit();
        edit->setFocus();
        widgettest::type(edit, text);
        leaveBox(name);
    };
    // A cash credit: amount, date, rate and the link tick; Back, Cancel keeps the details on screen.
    grid()->setRow(grid()->Rows() - 1);
    click("cmdDetails");
    typeBox("TxtParticular", "Hypothecation");
    typeBox("TxtAmtDis", "500000");
    typeBox("TxtDateDis", "15/10/2010");
    typeBox("TxtIntRate", "12");
    child<QCheckBox>("ChkCalc")->click();
    prompt.answers = {Prompt::Answer::Cancel};
    click("cmdBack");
    EXPECT_EQ(prompt.messages, QStringList{UnsavedEdits::Question});
    EXPECT_TRUE(child<QGroupBox>("Frame1")->isVisible());
    EXPECT_EQ(child<TextWym>("TxtDateDis")->text(), "31/10/2010");
    EXPECT_EQ(loans("BBCASHCR"), 0);
    // Back, Save: the loan is stored with its tick, listed at once and its interest computed.
    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::Yes};
    click("cmdBack");
    EXPECT_TRUE(child<QFrame>("FramePanel")->isVisible());
    ASSERT_EQ(loans("BBCASHCR"), 1);
    EXPECT_EQ(ctx->db
                  .scalar("SELECT CONCAT(nAmount, ' ', cDateDis, ' ', nIntRate, ' ', nLinkPnl) FROM "
                          "DBCMAInterestDtl WHERE cCodeNo='WLOAN'")
                  .toString(),
              "500000 31/10/2010 12 1");
    EXPECT_EQ(grid()->TextMatrix(2, 2), "Hypothecation");
    // 12 % on 500000 for the 152 days from 31/10/2010 to 31/03/2011.
    EXPECT_NEAR(grid()->TextMatrix(2, 5).toDouble(), 24986.30, 0.005);

    // A whole term loan typed in its details: Back, Discard drops it.
    child<SidePanel>("MyToolBar")->click("BBTRMLON");
    const auto typeTermLoan = [&] {
        grid()->setRow(grid()->Rows() - 1);
        click("cmdDetails");
        typeBox("TxtParticular", "Plant Loan");
        typeBox("TxtAmtDis", "120000");
        typeBox("TxtDateDis", "10/04/2010");
        typeBox("TxtDateRePay", "31/05/2010");
        typeBox("TxtIntRate", "12");
        typeBox("TxtRePayPrd", "24");
    };
    typeTermLoan();
    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::No};
    click("cmdBack");
    EXPECT_EQ(prompt.messages, QStringList{UnsavedEdits::Question});
    EXPECT_EQ(loans("BBTRMLON"), 0);
    EXPECT_EQ(grid()->Rows(), 3);
    // Typed again, saved in the details and Back: no question, the loan listed at once.
    typeTermLoan();
    click("CmdSave2");
    prompt.messages.clear();
    click("cmdBack");
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_EQ(grid()->Rows(), 4);
    EXPECT_EQ(grid()->TextMatrix(2, 2), "Plant Loan");
    // The grid shows it as it does after a switch to cash credit and back.
    grid()->Select(2, 2);
    QApplication::processEvents();
    const QImage afterBack = grid()->grab().toImage();
    child<SidePanel>("MyToolBar")->click("BBCASHCR");
    child<SidePanel>("MyToolBar")->click("BBTRMLON");
    grid()->Select(2, 2);
    QApplication::processEvents();
    EXPECT_TRUE(afterBack == grid()->grab().toImage()) << "the grid is drawn without the loan";
    // Typed into a stored loan's details and the window closed: Save stores the new rate.
    grid()->setRow(2);
    click("cmdDetails");
    QLineEdit* rate = child<TextWym>("TxtIntRate")->lineEdit();
    rate->setFocus();
    rate->selectAll();
    widgettest::type(rate, "11");
    prompt.answers = {Prompt::Answer::Yes};
    EXPECT_TRUE(w->close());
    EXPECT_EQ(ctx->db.scalar("SELECT nIntRate FROM DBCMAInterestDtl WHERE cType='BBTRMLON'").toDouble(), 11);
}

// Exit closes the window's frame with it: no empty shell stays in the work area.
TEST_F(FrmCashCrLimitTest, ExitLeavesNoEmptyFrame) {
    QMdiArea area;
    auto* window = new FrmCashCrLimit(*ctx);
    area.addSubWindow(window);
    area.show();
    window->show();
    QApplication::processEvents();
    ASSERT_EQ(area.subWindowList().size(), 1);
    ASSERT_TRUE(area.subWindowList().first()->isVisible());
    emit window->findChild<cmd*>("cmdExit")->Click();
    QApplication::processEvents();
    for (QMdiSubWindow* sub : area.subWindowList()) EXPECT_FALSE(sub->isVisible()) << "an empty frame is left";
}

}  // namespace

// In whole numbers a loan's 10.13 shows as "10": "10" typed over it is stored as typed, while the years
// nobody typed into keep their paise, and so does a cell whose typed text was refused.
TEST_F(FrmCashCrLimitTest, TheShownTextRetypedInWholeNumbersIsStoredAsTyped) {
    typeCell(2, 2, "Working Capital");
    typeCell(2, 3, "10.13");
    typeCell(2, 4, "20.46");
    click("CmdSave");
    const auto stored = [this](const char* column) {
        return ctx->db.scalar(QString("SELECT %1 FROM DBCMAInterestDtl WHERE cCodeNo='WLOAN'").arg(column)).toDouble();
    };
    ASSERT_EQ(stored("nActual1"), 10.13);

    w.reset();
    ctx->state.AmountFormat = "0";
    w = std::make_unique<FrmCashCrLimit>(*ctx);
    w->show();
    FlexGrid* g = grid();
    ASSERT_EQ(g->TextMatrix(2, 3), "10");
    ASSERT_EQ(g->TextMatrix(2, 4), "20");
    g->Select(2, 3);
    ASSERT_TRUE(g->EditCell());
    g->setEditText("10");
    pressKey(g, Qt::Key_Return);
    click("CmdSave");
    EXPECT_EQ(stored("nActual1"), 10);
    EXPECT_EQ(stored("nActual2"), 20.46);
}

namespace {

// Types a date into a loan box by keys (from what it held) and leaves it by Tab, by Enter, or saves from it
// (the access key's settling); returns what the box shows.
QString TypeLoanDate(TextWym* box, const QString& held, const QString& keys, const QString& way) {
    box->setText(held);
    QLineEdit* e = box->lineEdit();
    e->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    e->selectAll();
    for (const QChar ch : keys) {
        QKeyEvent press(QEvent::KeyPress, ch.unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(e, &press);
    }
    if (way == "Save") {
        box->settle();
    } else {
        const bool tab = way == "Tab";
        QKeyEvent leave(QEvent::KeyPress, tab ? Qt::Key_Tab : Qt::Key_Return, Qt::NoModifier, tab ? "\t" : "\r");
        QApplication::sendEvent(e, &leave);
        QApplication::processEvents();
    }
    return box->text();
}

}  // namespace

// The loan's dates are read as every date box reads them, then moved to the month end (the repayment date
// onto the loan's schedule): digits alone, eight or six, and the separated forms, by Tab, Enter and a save
// from the box alike; a text that is no date is refused and the box keeps its date, held or empty.
TEST_F(FrmCashCrLimitTest, TypedLoanDatesAreReadThenMovedToTheMonthEnd) {
    child<SidePanel>("MyToolBar")->click("BBTRMLON");
    grid()->setRow(grid()->Rows() - 1);
    click("cmdDetails");
    auto* dis = child<TextWym>("TxtDateDis");
    auto* rep = child<TextWym>("TxtDateRePay");
    const struct {
        const char* held;
        const char* typed;
        const char* shown;
        bool refused;
    } cases[] = {
        {"31/03/2020", "01042023", "30/04/2023", false},
        {"31/03/2020", "150510", "31/05/2010", false},
        {"", "30062024", "30/06/2024", false},
        {"31/03/2020", "15.5.2023", "31/05/2023", false},
        {"31/03/2020", "15-05-23", "31/05/2023", false},
        {"31/03/2020", "3006", "31/03/2020", true},
        {"", "1552023", "", true},
        {"31/03/2020", "31/02/2023", "31/03/2020", true},
    };
    for (const QString way : {"Tab", "Enter", "Save"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QString("%1 over \"%2\" by %3").arg(c.typed, c.held, way).toStdString());
            prompt.messages.clear();
            rep->setText(QString());
            EXPECT_EQ(TypeLoanDate(dis, c.held, c.typed, way), c.shown);
            EXPECT_EQ(prompt.messages, c.refused ? QStringList{kInvalidDateMessage} : QStringList());
            dis->setText(QString());
            prompt.messages.clear();
            EXPECT_EQ(TypeLoanDate(rep, c.held, c.typed, way), c.shown);
            EXPECT_EQ(prompt.messages, c.refused ? QStringList{kInvalidDateMessage} : QStringList());
        }
    }
    // A quarterly loan: the repayment date read from digits lands on the loan's schedule.
    child<QComboBox>("CboMOP")->setCurrentIndex(1);
    dis->setText("30/06/2010");
    EXPECT_EQ(TypeLoanDate(rep, "", "15112010", "Tab"), "31/12/2010");
    // Saved straight from the box: the date shown is the date stored.
    setBox("TxtParticular", "Plant Loan");
    setBox("TxtAmtDis", "120000");
    setBox("TxtIntRate", "12");
    setBox("TxtRePayPrd", "20");
    TypeLoanDate(dis, "30/06/2010", "15052010", "Save");
    EXPECT_EQ(dis->text(), "31/05/2010");
    prompt.messages.clear();
    click("CmdSave2");
    EXPECT_EQ(prompt.messages, QStringList{"Record Saved Successfully"});
    EXPECT_EQ(ctx->db
                  .scalar("SELECT CONCAT(cDateDis, ' ', cDateRePay) FROM DBCMAInterestDtl WHERE cCodeNo='WLOAN' "
                          "AND cParticular='Plant Loan'")
                  .toString(),
              "31/05/2010 31/12/2010");
}

namespace {

// The loans' figures as stored: each year's interest and who wrote it, and the terms the link reads.
QString StoredLoan(AppContext& c, double id) {
    return c.db
        .scalar(
            "SELECT CONCAT_WS(' ', nActual1, nActual2, nEstimated, nProjected1, nProjected2, nProjected3, "
            "nProjected4, nProjected5, nProjected6, nProjected7, '|', IFNULL(cOrigin,'NULL'), '|', nAmount, "
            "nLinkPnl) FROM DBCMAInterestDtl WHERE cCodeNo='WLOAN' AND cType='BBCASHCR' AND nIntID=?",
            {id})
        .toString();
}

// A cash credit typed in the register, "Overdraft - Bank of Baroda" with 2.50, 2.60, 3.00 and 3.00 saved, then
// given its terms in the details (25 at 10.50 % from April 2009) and linked: the link asks from the terms typed,
// naming every typed figure it changes (the first actual year bears no interest, the second 2.625 x 336 / 365);
// No clears the tick and keeps everything, Yes links the loan when its terms are saved.
TEST_F(FrmCashCrLimitTest, TheFirstLinkOfALoanTypedInTheRegisterAsksFromTheTermsTyped) {
    typeCell(2, 2, "Overdraft - Bank of Baroda");
    typeCell(2, 3, "2.50");
    typeCell(2, 4, "2.60");
    typeCell(2, 5, "3.00");
    typeCell(2, 6, "3.00");
    click("CmdSave");
    const double id = grid()->TextMatrix(2, 0).toDouble();
    ASSERT_EQ(id, 1);
    const QString typed = StoredLoan(*ctx, id);
    ASSERT_EQ(typed, "2.5 2.6 3 3 0 0 0 0 0 0 | TTTT...... | 0 0");

    grid()->setRow(2);
    click("cmdDetails");
    const auto typeBox = [this](const char* name, const QString& text) {
        QLineEdit* edit = child<TextWym>(name)->lineEdit();
        edit->setFocus();
        edit->selectAll();
        widgettest::type(edit, text);
        leaveBox(name);
    };
    typeBox("TxtAmtDis", "25");
    typeBox("TxtDateDis", "01042009");
    typeBox("TxtIntRate", "10.50");
    auto* link = child<QCheckBox>("ChkCalc");
    const QString question =
        "Overdraft - Bank Of Baroda: interest (31/03/2009: 2.50 -> 0.00, 31/03/2010: 2.60 -> 2.42, 31/03/2011: 3.00 "
        "-> 2.62, 31/03/2012: 3.00 -> 2.62)";
    for (const Prompt::Answer answer : {Prompt::Answer::No, Prompt::Answer::Yes}) {
        SCOPED_TRACE(answer == Prompt::Answer::Yes ? "Yes" : "No");
        prompt.messages.clear();
        prompt.answers = {answer};
        link->click();
        ASSERT_EQ(prompt.messages.size(), 1) << "the first link asked nothing";
        EXPECT_TRUE(prompt.messages[0].contains(question)) << prompt.messages[0].toStdString();
        EXPECT_EQ(link->isChecked(), answer == Prompt::Answer::Yes);
        EXPECT_EQ(StoredLoan(*ctx, id), typed) << "nothing is stored before the terms are saved";
    }
    prompt.messages.clear();
    click("CmdSave2");
    EXPECT_EQ(prompt.messages, QStringList{"Record Saved Successfully"}) << "the question is not asked twice";
    EXPECT_EQ(StoredLoan(*ctx, id), "0 2.42 2.62 2.62 2.62 2.62 2.62 2.62 2.62 2.62 | PPPPPPPPPP | 25 1");
    click("cmdBack");
    EXPECT_EQ(grid()->TextMatrix(2, 3), "0.00");
    EXPECT_EQ(grid()->TextMatrix(2, 4), "2.42");
    EXPECT_EQ(grid()->TextMatrix(2, 12), "2.62");
    EXPECT_EQ(grid()->CellKindAt(2, 3), CellKind::Computed) << "a linked cash credit's every year is the link's";
}

// A prompt that lets a test act while a question is on screen (another workstation typing meanwhile).
class PromptWithAHand : public ScriptedPrompt {
public:
    std::function<void()> whileAsked;
    Answer question(const QString& text, Buttons b, Icon i, const QString& d) override {
        if (auto act = std::exchange(whileAsked, nullptr)) act();
        return ScriptedPrompt::question(text, b, i, d);
    }
};

// While the link's question is up, another workstation types a figure the link would replace: Yes tells the user
// and asks again naming it too; Yes then links.
TEST_F(FrmCashCrLimitTest, AFigureTypedElsewhereWhileTheLinkAsksIsAskedAboutAgain) {
    PromptWithAHand hand;
    ctx->prompt = &hand;
    grid()->setRow(grid()->Rows() - 1);
    click("cmdDetails");
    setBox("TxtParticular", "Overdraft");
    setBox("TxtAmtDis", "25");
    setBox("TxtDateDis", "30/04/2009");
    setBox("TxtIntRate", "10.50");
    click("CmdSave2");
    click("cmdBack");
    typeCell(2, 5, "3");
    click("CmdSave");
    const double id = grid()->TextMatrix(2, 0).toDouble();

    ScriptedPrompt otherPrompt;
    AppContext other(AppPaths(root.path()), &otherPrompt);
    ConnectToTestDatabase(other, root.path(), dbName);
    other.state = ctx->state;
    other.prompt = &otherPrompt;
    hand.whileAsked = [&] {
        // The other workstation's register: 44 typed into the fourth projected year and saved.
        LoanRegister loans(other);
        FlexGridModel g;
        FormatYearGrid(g, other.state, false);
        loans.LoadInterestRows(g);
        g.setTextMatrix(2, 3 + 6, "44");
        loans.StoreInterestRows(g);
    };
    grid()->setRow(2);
    click("cmdDetails");
    hand.messages.clear();
    hand.answers = {Prompt::Answer::Yes, Prompt::Answer::Yes};
    child<QCheckBox>("ChkCalc")->click();
    ASSERT_EQ(hand.messages.size(), 3) << hand.messages.join("\n").toStdString();
    EXPECT_TRUE(hand.messages[0].contains("(31/03/2011: 3.00 -> 2.62)")) << hand.messages[0].toStdString();
    EXPECT_TRUE(hand.messages[1].contains("changed on another workstation")) << hand.messages[1].toStdString();
    EXPECT_TRUE(hand.messages[2].contains("(31/03/2011: 3.00 -> 2.62, 31/03/2015: 44.00 -> 2.62)"))
        << hand.messages[2].toStdString();
    EXPECT_TRUE(child<QCheckBox>("ChkCalc")->isChecked());
    EXPECT_EQ(StoredLoan(*ctx, id), "0 2.42 2.62 2.62 2.62 2.62 2.62 2.62 2.62 2.62 | PPPPPPPPPP | 25 1");
    other.db.close();
    ctx->prompt = &prompt;
}

}  // namespace
