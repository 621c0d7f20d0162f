#include "reminders/windows/RemindersWindows.h"

#include <QApplication>

#include "controls/WindowRegistry.h"
#include "reminders/windows/FrmQylPAD.h"
#include "reminders/windows/FrmQylReminderList.h"

void RegisterRemindersWindows(WindowRegistry& registry) {
    // One reminder pad: the menu item on an open pad loads the current client's note into it again (after
    // asking about a note typed and not saved) and brings it to the front, where it is.
    registry.add("FrmQylPAD", [](AppContext& ctx) -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* pad = qobject_cast<FrmQylPAD*>(w); pad && pad->isVisible()) {
                pad->Reopen();
                return pad;
            }
        return new FrmQylPAD(ctx);
    });
    registry.add("FrmQylReminderList", [](AppContext& ctx) { return new FrmQylReminderList(ctx); });
}
