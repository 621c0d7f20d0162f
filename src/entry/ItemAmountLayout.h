#pragma once
#include <QList>
#include <QString>

#include "entry/DetailScheduleLayout.h"
#include "grid/FlexGridModel.h"

struct ProgramState;

// The item-wise amounts window's captions, entry mode and fixed rows per code ("SLSAMT", "QSALES",
// "PURAMT", "OTRINC", "EXPDIR", "EXPINDIR").
namespace ItemAmountLayout {

struct Captions {
    QString windowCaption = "Direct Expense";
    QString heading = "INTEREST";
    QString particularsHeading = "PARTICULARS";
    QString itemType;  // "" without an item list
    bool showFrame2 = true;
};

bool IsExpenseCode(const QString& code);
Captions SetCaptions(const QString& code, const ProgramState& state);
DetailEntryMode ReadOnlyCol(const QString& code, const ProgramState& state);
// The rows of the code from row 2 on (items, fixed heads, the sales total and export/excise rows).
void BuildFixedRows(FlexGridModel& grid, const QString& code, const ProgramState& state, const QList<GoodsItem>& items);
// True when an edit of the cell is refused (names of items, listed purchases included, and of the direct
// expenses' fixed heads).
bool IsEditRefused(const FlexGridModel& grid, const QString& code, int row, int col);
// What each cell of the amount or expense layout is: the names of items and of fixed heads are locked
// (all names where the mode locks the particulars), the sales total is computed, the expense type is a
// choice, every other cell of a shown year takes typing.
CellKind KindOf(const FlexGridModel& grid, const QString& code, const DetailEntryMode& mode, int row, int col);
// The sales total, export and excise rows, which take no sensitivity direction (by their particulars,
// compared upper-cased).
bool IsSensitivitySpecialRow(const QString& particulars);
// In the sensitivity layout only the direction and percentage of the other rows open.
bool IsSensitivityEditRefused(const FlexGridModel& grid, int row, int col);

}  // namespace ItemAmountLayout
