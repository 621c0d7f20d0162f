/*
 * Ties a grid export to the desktop. The constructor fills the two replaceable hooks with a save
 * dialog and the desktop opener. funcExpExcel then runs the dialog, the export and the opening in
 * that order. busy switches the cursor only when asked for a state it is not already in.
 */
#include "controls/clsExportExcel.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

#include "controls/BusyCursor.h"

clsExportExcel::clsExportExcel(AppContext& ctx) : GridExport(ctx) {
    askFileName = [](const QString& title, QWidget* parent) {
        QString file = QFileDialog::getSaveFileName(parent, title, QString(), "Excel workbook (*.xlsx)");
        // A name typed without the extension gets it, so "report" becomes "report.xlsx". The empty
        // name of a cancelled dialog stays empty.
        if (!file.isEmpty() && !file.endsWith(".xlsx", Qt::CaseInsensitive)) file += ".xlsx";
        return file;
    };
    openFile = [](const QString& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
}

void clsExportExcel::funcExpExcel(const FlexGridModel& vGrid, const QString& caption, QWidget* parent) {
    const QString suffix = " [Export To Excel]";
    // A caption longer than 60 characters is dropped, so the title is the suffix alone.
    const QString title = caption.size() > 60 ? suffix : caption + suffix;
    const QString file = askFileName(title, parent);
    if (file.isEmpty()) return;
    // The file is opened only when the export reports success.
    if (ExportGridToExcel(file, vGrid, true, caption)) openFile(file);
}

void clsExportExcel::busy(bool on) {
    if (on == cursorShown_) return;
    ShowBusyCursor(on);
    cursorShown_ = on;
}
