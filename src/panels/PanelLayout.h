#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "grid/FlexGridModel.h"

struct ProgramState;

// What the panel schedules window shows for a code: the side-panel items and groups, the captions,
// the entry mode, the fixed or item rows of the grid, and the locks of the opening-stock grids.
namespace PanelLayout {

// One side-panel item: its key, caption and the code a click on it shows.
struct Item {
    QString key;
    QString caption;
    QString code;
    QString toolTip;
};
// Every item, in panel order.
const QList<Item>& Items();
// The item of a key; nullptr for a key not in the list.
const Item* FindItem(const QString& key);

// The items shown for an opening code (in panel order) and the one checked ("" when none).
struct Group {
    QStringList keys;
    QString checked;
};
Group GroupFor(const QString& openingCode);

// The texts and controls of a code. `itemType` is the item list's type ("ALL", "IGDXRW", ...), empty
// when the code has no item rows.
struct Captions {
    QString windowCaption;
    QString heading;
    QString particularsHeading;
    QString itemType;
    bool showValuation = false;
    bool showCalc = false;
    bool showChart = false;
};
// The captions of a code; the texts that the code keeps from the previous code of its group come from
// `previous`. `manufacturer`: BusinessNature upper-cased is "MANUFACTURER".
Captions CaptionsFor(const QString& code, bool manufacturer, const Captions& previous);
// The heading a side-panel click on a reserve item sets ("" for the other keys).
QString ClickHeading(const QString& key);

struct EntryMode {
    bool particularsLocked = false;
    bool freeRows = false;
};
EntryMode EntryModeFor(const QString& openingCode);

// Empty (the plain number) for the holding periods, the allocation ratios and the quantities, else
// the program's amount format.
QString NumberFormatFor(const QString& openingCode, const QString& amountFormat);

// An item of goods of the project.
struct GoodsItem {
    double nIGDID = 0;
    QString cParticular;
};

bool IsReserveCode(const QString& code);
bool IsItemCode(const QString& code);
bool IsOpeningStockCode(const QString& code);
bool IsHoldingCode(const QString& code);
bool IsAllocationCode(const QString& code);
bool IsSalesBreakUpCode(const QString& code);
// Sets the grid's rows for a laid-out grid: the fixed rows of the code (number in column 1, caption in
// column 2, reserve rows hidden by code and client status) or one row per item.
void BuildFixedRows(FlexGridModel& grid, const QString& code, const QList<GoodsItem>& items,
                    const QString& clientStatus);
// The cash-credit row of the applicant bank (row 3) in grey.
void GreyCashCreditRow(FlexGridModel& grid, const QString& code);

// The columns of an opening-stock grid in which nothing is typed: all but the first shown year.
QString OpeningStockLockedCols(int unitType);

}  // namespace PanelLayout
