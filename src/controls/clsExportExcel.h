#pragma once
#include <QString>
#include <functional>

#include "grid/GridExport.h"

class QWidget;

// A grid export from a window: asks for the file name, shows the hourglass while the file is
// written, and opens the file with the desktop's program for it.
class clsExportExcel : public GridExport {
public:
    explicit clsExportExcel(AppContext& ctx);

    // Asks for the file name (a cancelled dialog does nothing), exports and opens the file.
    // `caption` is the exporting window's title.
    void funcExpExcel(const FlexGridModel& vGrid, const QString& caption, QWidget* parent = nullptr);

    // The dialog and the desktop open, replaceable (tests).
    std::function<QString(const QString& title, QWidget* parent)> askFileName;
    std::function<void(const QString& file)> openFile;

protected:
    void busy(bool on) override;

private:
    bool cursorShown_ = false;
};
