#pragma once
#include <QString>

#include "grid/FlexGridModel.h"
#include "platform/Spreadsheet.h"

class AppContext;
class UserSettings;

// The spreadsheet that the grid control's Excel export writes: the grid's own spreadsheet file
// dressed with three heading lines (client, address, caption), borders, column alignment, a white
// sheet with black text, whole-row merges, the hidden rows and columns taken out, and optionally
// the formulas of the grid's cells and of the depreciation chart.
namespace GridControlSheet {

struct Options {
    QString sheetName;   // the exporting window's caption
    QString RptCaption;  // the third heading line
    bool BorderAll = false;
    bool formulaMode = false;               // the user's formula setting (FormulaModeOn)
    bool bFromDeprChartAddFormula = false;  // the depreciation chart's written-down value formulas
};

// The user's formula setting: application "HV", section "LX", key "FUN" holding 1.
bool FormulaModeOn(const UserSettings& settings);

// Builds the sheet. A heading the database cannot give (the address) is left empty.
Spreadsheet Build(AppContext& ctx, const FlexGridModel& grid, const Options& options);

}  // namespace GridControlSheet
