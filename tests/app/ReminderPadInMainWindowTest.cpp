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
#include "support/WindowTest.h"

namespace {

class ReminderPadInMainWindowTest : public HostedWindowTest<MDICMA> {
protected:
    FrmQylPAD* openPad() {
        for (QAction* a : host->findChildren<QAction*>("MnuReminderPad")) {
            a->trigger();
            break;
        }
        QApplication::processEvents();
        for (FrmQylPAD* p : host->findChildren<FrmQylPAD*>())
            if (p->isVisible()) return p;
        return nullptr;
    }
};

TEST_F(ReminderPadInMainWindowTest, ALineTypedAndSavedIsThereWhenThePadOpensAgain) {
    UsePartnerFirmClient(*ctx, root.path());
    ctx->db.exec("INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName) VALUES ('C001', 1, 'Mill')");
    RememberSelection(*ctx, "C001", 1);
    startHost();
    widgettest::showActive(*host);

    FrmQylPAD* pad = openPad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->parentWidget(), host.get()) << "owned by the main window";
    EXPECT_FALSE(pad->isModal());
    EXPECT_EQ(openPad(), pad) << "one pad: the menu item again reloads it";
    EXPECT_EQ(host->findChildren<FrmQylPAD*>().size(), 1);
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
