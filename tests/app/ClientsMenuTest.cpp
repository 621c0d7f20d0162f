#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/MDICMA.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/TextWym.h"
#include "core/ClientMaster.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"

// The project windows in the main window: a project created from the menu, given an item and its
// settings, then selected from the list; the captions follow.
class ClientsMenuTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        ctx->state.VendorSettingsDir = root.path() + "/wymsetting";
        ClientMaster(*ctx).saveClient(PartnerFirmClientRecord());
        ctx->settings.SaveSetting("QylCMA", "Setting", "cCode", "C001");
        ctx->settings.SaveSetting("QylCMA", "Setting", "pCode", "0");
        window = std::make_unique<MDICMA>(*ctx);
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        window.reset();
        DbTest::TearDown();
    }
    QStringList children() const {
        QStringList out;
        for (QMdiSubWindow* s : window->mdiArea()->subWindowList())
            if (s->isVisible()) out << s->widget()->objectName();
        return out;
    }
    QWidget* child(const char* name) const {
        for (QMdiSubWindow* s : window->mdiArea()->subWindowList())
            if (s->isVisible() && s->widget()->objectName() == name) return s->widget();
        return nullptr;
    }
    void trigger(const char* name) {
        QAction* a = window->findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
        QApplication::processEvents();
    }
    template <class T>
    T* control(QWidget* w, const char* name) {
        T* c = w ? w->findChild<T*>(name) : nullptr;
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString caption(const char* name) const {
        auto* l = window->findChild<QLabel*>(name);
        return l ? l->text() : QString();
    }
    std::unique_ptr<MDICMA> window;
};

TEST_F(ClientsMenuTest, CreateAProjectGiveItAnItemAndSettingsThenSelectIt) {
    // A client without a project opens on the project list.
    EXPECT_EQ(children(), QStringList({"frmProject"}));

    trigger("MnuCreateProject");
    QWidget* project = child("frmProject");
    ASSERT_NE(project, nullptr);
    control<TextWym>(project, "TxtProjName")->setText("STEEL MILL");
    control<TextWym>(project, "TxtBankName")->setText("STATE BANK");
    control<QComboBox>(project, "cboBusiness")->setCurrentText("Manufacturer");
    prompt.answers = {Prompt::Answer::Yes};
    control<cmd>(project, "cmdSave")->click();
    QApplication::processEvents();
    EXPECT_EQ(ctx->state.CurrentProjectId, 1);
    EXPECT_EQ(caption("LblProject"), "STEEL MILL");

    trigger("MnuAddInfo");
    QWidget* info = child("frmAddInfo");
    ASSERT_NE(info, nullptr);
    control<cmd>(info, "cmdFinished")->click();
    auto* grid = control<FlexGrid>(info, "Grid");
    grid->setTextMatrix(1, 1, "Seamless Tube");
    grid->setRows(3);
    control<cmd>(info, "CmdSave2")->click();
    EXPECT_EQ(grid->TextMatrix(1, 0), "1") << prompt.messages.join("|").toStdString();
    control<cmd>(info, "cmdBack")->click();
    control<TextWym>(info, "TxtBaseYear")->setText("2023");
    prompt.answers = {Prompt::Answer::Yes};
    control<cmd>(info, "CmdSave")->click();
    QApplication::processEvents();
    EXPECT_EQ(prompt.messages.last(), "Record Saved Successfully");
    EXPECT_EQ(caption("LblBaseYear"), "Base Year : 2023 / MANUFACTURER");

    trigger("MnuSelectProject");
    project = child("frmProject");
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(children(), QStringList({"frmProject"}));
    auto* list = control<FlexGrid>(project, "Grid");
    ASSERT_EQ(list->Rows(), 2);
    list->Select(1, 2);
    control<cmd>(project, "cmdSelect")->click();
    QApplication::processEvents();
    // The project has an item, so no settings window follows.
    EXPECT_TRUE(children().isEmpty()) << children().join(",").toStdString();
    EXPECT_EQ(caption("LblProject"), "STEEL MILL");
    EXPECT_EQ(ctx->settings.GetSetting("QylCMA", "Setting", "pCode", ""), "1");
}

TEST_F(ClientsMenuTest, SelectingAProjectWithoutItemsOpensItsSettings) {
    ctx->db.exec("INSERT INTO DBCMAProjectMaster VALUES ('C001', 4, 'CLOTH TRADING', '', '', 'Trader')");
    trigger("MnuSelectProject");
    QWidget* project = child("frmProject");
    ASSERT_NE(project, nullptr);
    control<FlexGrid>(project, "Grid")->Select(1, 2);
    control<cmd>(project, "cmdSelect")->click();
    QApplication::processEvents();
    EXPECT_EQ(ctx->state.CurrentProjectId, 4);
    EXPECT_EQ(caption("LblProject"), "CLOTH TRADING");
    EXPECT_EQ(children(), QStringList({"frmAddInfo"}));
    // The settings window opened on the loaded project: a trader's raw-material button is off.
    EXPECT_FALSE(control<cmd>(child("frmAddInfo"), "cmdRaw")->isEnabled());
}
