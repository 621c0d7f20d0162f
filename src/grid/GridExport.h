#pragma once
#include <QString>

#include "grid/FlexGridModel.h"
#include "platform/Spreadsheet.h"

class AppContext;

// Exports a grid to a spreadsheet file: the grid's cells with its merged headings, five heading
// lines (client, address, project, window title, base year and unit), borders, column alignment and,
// for the balance sheet, the amount format; hidden rows and columns are left out. The sheet is built
// in memory and written once as .xlsx. The window layer (clsExportExcel) asks for the file and opens it.
class GridExport {
public:
    explicit GridExport(AppContext& ctx);
    virtual ~GridExport() = default;
    GridExport(const GridExport&) = delete;
    GridExport& operator=(const GridExport&) = delete;

    // The export proper. Returns false when the file could not be written; the user is then told
    // the file and the reason. An empty file name does nothing.
    bool ExportGridToExcel(const QString& fileName, const FlexGridModel& grid, bool allBorders, const QString& caption);

    // The sheet as the export builds it.
    Spreadsheet BuildSheet(const FlexGridModel& grid, bool allBorders, const QString& caption);

    static Spreadsheet::HAlign GetExcelAlignment(const FlexGridModel& grid, int row, int column);

protected:
    // The busy cursor while the file is built and written: the program's BusyCursor when it has one.
    virtual void busy(bool on);

    AppContext& ctx_;
};
