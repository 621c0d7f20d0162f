/*
 * Grid print that shows the busy cursor while building and opens the report editor window on
 * request.
 */
#include "controls/ClsGrdPrint.h"

#include "controls/BusyCursor.h"
#include "controls/DocumentWindow.h"
#include "core/AppContext.h"
#include "platform/Document.h"

ClsGrdPrint::ClsGrdPrint(AppContext& ctx) : GridPrint(ctx) {}

void ClsGrdPrint::busy(bool on) {
    // Calls that repeat the current state are skipped, so ShowBusyCursor only sees changes.
    if (on == cursorShown_) return;
    ShowBusyCursor(on);
    cursorShown_ = on;
}

void ClsGrdPrint::showEditor() { DocumentWindow::ShowEditor(ctx_.state.ReportEditor, nullptr, &ctx_, editorTitle_); }
