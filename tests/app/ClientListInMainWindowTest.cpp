/*
 * Drives the client list as reached from the main window's status panel. Double-clicking the
 * client-name label opens FrmDispalyEmpList; typing a name in its search box and pressing Return
 * makes that client current. The panel caption, current project and open child windows are then
 * checked. SetUp saves two clients with projects C001/1, C001/2 and C002/1 and remembers C001 in
 * the settings. open() stores the project number before starting the host, and replaces the
 * project list with an empty named widget so its opening can be seen by name.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "app/MDICMA.h"
#include "clients/windows/FrmDispalyEmpList.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/TextWym.h"
#include "controls/WidgetTestSupport.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "platform/UserSettings.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

// The client list as the user reaches it in the main window.
class ClientListInMainWindowTest : public HostedWindowTest<MDICMA> {
protected:
    void SetUp() override {
        HostedWindowTest::SetUp();
        if (HasFatalFailure()) return;
        UsePartnerFirmClient(*ctx, root.path());  // C001 RAMESH KUMAR, projects 1 and 2
        ClientRecord c = BlankClientRecord();
        c.cCodeNo = "C002";
        c.cName = "SUNITA";
        c.cLastName = "DESAI";
        c.cStatus = "01";
        ClientMaster(*ctx).saveClient(c);  // C002: project 1 only
        for (const auto& [code, id] : {std::pair{"C001", 1}, {"C001", 2}, {"C002", 1}}) {
            ctx->db.exec(
                "INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName, cBussNature) VALUES (?, ?, ?, "
                "'Trader')",
                {code, id, QString("Project %1").arg(id)});
            ctx->db.exec(
                "INSERT INTO DBCMAAdditionalInfo (cCodeNo, nProjID, nUnitType, cBaseYear, nDataMonths, nProjectionYr, "
                "nQtyReq, nInputFig, nDEPCal, iFirmID, cMemNo) VALUES (?, ?, 2, '2020', 12, 5, 0, 0, 0, 0, 0)",
                {code, id});
        }
        // Saved before any test calls open(), so the host starts on client C001.
        ctx->settings.SaveSetting("QylCMA", "Setting", "cCode", "C001");
    }
    // The project number is saved before startHost, and the fake frmProject factory is registered
    // after it, replacing the real project list for windows opened from then on.
    MDICMA& open(int project) {
        ctx->settings.SaveSetting("QylCMA", "Setting", "pCode", QString::number(project));
        startHost();
        host->registry().add("frmProject", [](AppContext&) {
            auto* fake = new QWidget;
            fake->setObjectName("frmProject");
            return fake;
        });
        widgettest::showActive(*host);
        return *host;
    }
    QString panel() const { return host->findChild<QLabel*>("Client Name")->text(); }
    FrmDispalyEmpList* list() const { return host->findChild<FrmDispalyEmpList*>("FrmDispalyEmpList"); }
    void openListFromPanel() {
        QLabel* label = host->findChild<QLabel*>("Client Name");
        // Both local and global positions are supplied; sendEvent delivers the double click at
        // once, and processEvents lets the list it opens finish appearing.
        const QPointF at(5, 5);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(label, &dbl);
        QApplication::processEvents();
    }
    void typeAndEnter(const QString& name) {
        TextWym* box = list()->findChild<TextWym*>("Search_Text");
        box->lineEdit()->setFocus();
        box->setText(name);
        // Return is sent with its "\r" text, as a real key press would carry it.
        widgettest::key(box->lineEdit(), Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::processEvents();
    }
};

TEST_F(ClientListInMainWindowTest, StatusPanelOpensTheListAndEnterMakesTheClientCurrent) {
    open(1);
    ASSERT_EQ(panel(), "[C001] RAMESH  KUMAR");
    openListFromPanel();
    ASSERT_NE(list(), nullptr);
    // Three rows: the two clients saved in SetUp plus the list's first row.
    EXPECT_EQ(list()->grid()->Rows(), 3);
    typeAndEnter("SUN");
    EXPECT_EQ(panel(), "[C002] SUNITA  DESAI");
    // C002 also has a project 1, matching the current number, so the project stays current and no
    // child window remains open.
    EXPECT_EQ(ctx->state.CurrentProjectId, 1);
    EXPECT_EQ(ctx->state.CurrentProjectName, "Project 1");
    EXPECT_TRUE(children().isEmpty()) << children().join(",").toStdString();
}

TEST_F(ClientListInMainWindowTest, AClientWithoutTheCurrentProjectNumberLeadsToTheProjectList) {
    // Project 2 exists only for C001, so choosing C002 cannot keep it and ends on the project list
    // instead.
    open(2);
    openListFromPanel();
    ASSERT_NE(list(), nullptr);
    typeAndEnter("SUN");
    EXPECT_EQ(panel(), "[C002] SUNITA  DESAI");
    EXPECT_EQ(children(), QStringList({"frmProject"}));
}

TEST_F(ClientListInMainWindowTest, CreateClientOpensTheClientMasterBesideTheList) {
    open(1);
    openListFromPanel();
    ASSERT_NE(list(), nullptr);
    list()->findChild<cmd*>("cmdCreate")->click();
    QApplication::processEvents();
    EXPECT_EQ(children(), QStringList({"FrmDispalyEmpList", "frmCreateClient"}));
}

}  // namespace
