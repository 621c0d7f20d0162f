#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>

#include "app/MDICMA.h"
#include "controls/RichTextBox.h"
#include "controls/WidgetTestSupport.h"
#include "core/ClientMaster.h"
#include "reminders/windows/FrmQylPAD.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"

namespace {

class ReminderPadInMainWindowTest : public DbTest {
protected:
    void TearDown() override {
        window.reset();
        DbTest::TearDown();
    }
    FrmQylPAD* openPad() {
        for (QAction* a : window->findChildren<QAction*>("MnuReminderPad")) {
            a->trigger();
            break;
        }
        QApplication::processEvents();
        for (FrmQylPAD* p : window->findChildren<FrmQylPAD*>())
            if (p->isVisible()) return p;
        return nullptr;
    }
    std::unique_ptr<MDICMA> window;
};

TEST_F(ReminderPadInMainWindowTest, ALineTypedAndSavedIsThereWhenThePadOpensAgain) {
    ctx->state.VendorSettingsDir = root.path() + "/wymsetting";
    ClientMaster(*ctx).saveClient(PartnerFirmClientRecord());
    ctx->db.exec("INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName) VALUES ('C001', 1, 'Mill')");
    ctx->settings.SaveSetting("QylCMA", "Setting", "cCode", "C001");
    ctx->settings.SaveSetting("QylCMA", "Setting", "pCode", "1");
    window = std::make_unique<MDICMA>(*ctx);
    widgettest::showActive(*window);

    FrmQylPAD* pad = openPad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->parentWidget(), window.get()) << "owned by the main window";
    EXPECT_FALSE(pad->isModal());
    EXPECT_EQ(openPad(), pad) << "one pad: the menu item again reloads it";
    EXPECT_EQ(window->findChildren<FrmQylPAD*>().size(), 1);
    RichTextBox* box = pad->findChild<RichTextBox*>("rtfText");
    box->selectAll();
    box->textCursor().removeSelectedText();
    box->setFocus();
    widgettest::type(box, "Meet the bank manager");
    EXPECT_EQ(box->Text(), "Meet the bank manager");
    pad->grab().save(TestOutputDir() + "/reminder-pad.png");
    pad->toolButton("Save")->trigger();
    pad->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    pad = openPad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->findChild<RichTextBox*>("rtfText")->Text(), "Meet the bank manager");
}

}  // namespace
