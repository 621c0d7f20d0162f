#pragma once
#include <QList>
#include <QString>

#include "grid/FlexGridModel.h"

class AppContext;
struct ProgramState;

// One item of goods of the project, as the item codes list them.
struct GoodsItem {
    double nIGDID = 0;
    QString cType;
    QString cParticular;
};

// The project's items of goods of one type, or of either of two, in item type and item order.
QList<GoodsItem> ReadGoodsItems(AppContext& ctx, const QString& type, const QString& secondType = QString());

// Captions, item type, check box and balance button of a detail code.
struct DetailCaptions {
    QString windowCaption;
    QString heading;             // LblCaption
    QString particularsHeading;  // ParticularsHeading
    QString itemType;            // "" when the code lists no items
    bool showAuto = false;
    QString autoCaption;
    bool showChart = false;
    QString chartCaption;
};

// How the user enters a code's rows.
struct DetailEntryMode {
    bool particularsLocked = false;
    bool freeRows = false;
};

// The layout of the detail schedule window for each detail code: captions, entry mode, the number
// format of its year cells, and its fixed and item rows (nIGDID in column 1, caption in column 2).
namespace DetailScheduleLayout {

// The codes the window is opened with.
bool IsDetailCode(const QString& code);
DetailCaptions SetCaptions(const QString& code, const ProgramState& state);
DetailEntryMode ReadOnlyCol(const QString& code, const ProgramState& state);
// Empty (general number) for INSCAP and the quantity codes ("Q..."), else the amount format.
QString NumberFormatFor(const QString& code, const QString& amountFormat);

// Lays out the rows of the code on a grid laid out by the year layout (at least one data row).
// Returns the rows painted as headings (the grey rows that are never edited).
void FormatGridParticular(FlexGridModel& grid, const QString& code, const ProgramState& state,
                          const QList<GoodsItem>& items);
// TRMLIA's term-loan row and OCULIA's instalments row, written from the loans: grey across every
// column.
void GreyTermLoansRow(FlexGridModel& grid, const QString& code);
// The schedules whose statement line adds up every stored row of the code as it stands (the creditors and
// debtors through their TOTAL row): their window lists every stored row once, the lines of the user's own
// (number 0) and the rows of numbers the layout lacks included, so nothing counts that the window hides.
bool ListsEveryStoredRow(const QString& code);
// True for OCULIA's row of the instalments due within a year, which the engine fills.
bool IsInstalmentsRow(const FlexGridModel& grid, const QString& code, int row);

// The back colour of cells that take no typing (the grid's fixed cells); a look only, never read back.
QColor LockedColour();

}  // namespace DetailScheduleLayout
