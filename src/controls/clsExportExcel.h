#pragma once
#include <QString>
#include <functional>

#include "grid/FlexGridModel.h"
#include "platform/Spreadsheet.h"

class AppContext;
class QWidget;

// Exports a grid to a spreadsheet file: the grid's cells with its merged headings, five heading
// lines (client, address, project, window title, base year and unit), borders, column alignment and,
// for the balance sheet, the amount format; hidden rows and columns are left out. The sheet is built
// in memory, written once as .xlsx and opened with the desktop's program for it.
class clsExportExcel {
public:
    explicit clsExportExcel(AppContext& ctx);

    // Asks for the file name (a cancelled dialog does nothing), exports and opens the file.
    // `caption` is the exporting window's title.
    void funcExpExcel(const FlexGridModel& vGrid, const QString& caption, QWidget* parent = nullptr);

    // The export proper. Returns false when the file could not be written; the user is then told
    // the file and the reason. An empty file name does nothing.
    bool ExportGridToExcel(const QString& fileName, const FlexGridModel& grid, bool allBorders, const QString& caption);

    // The sheet as the export builds it.
    Spreadsheet BuildSheet(const FlexGridModel& grid, bool allBorders, const QString& caption);

    static Spreadsheet::HAlign GetExcelAlignment(const FlexGridModel& grid, int row, int column);

    // The dialog and the desktop open, replaceable (tests).
    std::function<QString(const QString& title, QWidget* parent)> askFileName;
    std::function<void(const QString& file)> openFile;

private:
    AppContext& ctx_;
};
