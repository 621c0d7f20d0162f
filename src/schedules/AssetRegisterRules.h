#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The per-asset depreciation register without a window or a database: the computed cells of one asset
// row, the checks of a typed cell, the class totals and the rows carried into the next year. An asset row
// is the list of its grid cells' texts, indexed by grid column.
namespace AssetRegisterRules {

// Columns of the opening assets' grid (26 columns).
namespace Opening {
enum Col {
    Key = 0,
    SNo,
    Name,
    PurchDate,
    OrgCost,
    AccumDep,
    OpeningWDV,
    Shift,
    UsefulLife,
    Residual,
    SaleDate,
    SaleConsid,
    NodUsefulLife,
    Unexpired,
    NodCharge,
    AmtForCharge,
    DepForYear,
    Effect,
    ProfitLoss,
    ClosingGross,
    ClosingAccDep,
    ClosingNet,
    AutoManual,
    Rate,
    FYOpening,
    FYClosing,
    Count
};
}
// Columns of the additions' grid (23 columns).
namespace Addition {
enum Col {
    Key = 0,
    SNo,
    Name,
    PurchDate,
    PurchCost,
    Shift,
    UsefulLife,
    Residual,
    SaleDate,
    SaleConsid,
    NodUsefulLife,
    Unexpired,
    NodCharge,
    AmtForCharge,
    DepForYear,
    ProfitLoss,
    ClosingGross,
    ClosingAccDep,
    ClosingNet,
    AutoManual,
    Rate,
    FYOpening,
    FYClosing,
    Count
};
}

// The shift factor: "TRIPLE" 2, "DOUBLE" 1.5, anything else 1.
double ShiftFactor(const QString& shift);

// Recomputes an opening asset's row after an edit of column `col`, by the method ("WDV", else straight
// line) and the financial year's first and last day ("dd/mm/yyyy"). The row is padded to its columns.
void ComputeOpeningRow(QStringList& row, int col, const QString& method, const QString& fyOpening,
                       const QString& fyEnd);
// The same for an addition.
void ComputeAdditionRow(QStringList& row, int col, const QString& method, const QString& fyOpening,
                        const QString& fyEnd);

// The check of a typed cell: the text to keep and the messages to show, in order.
struct CellCheck {
    QString text;
    QStringList messages;
    bool errorIcon = false;  // the date messages carry the error icon, the others the information icon
};
CellCheck CheckOpeningCell(int col, const QString& typed, const QString& fyOpening, const QString& fyEnd);
CellCheck CheckAdditionCell(int col, const QString& typed, const QString& fyOpening, const QString& fyEnd);
// The editor's length limit of a column (0: none) and whether the column refuses an edit.
int EditLimit(bool opening, int col);
bool IsLocked(bool opening, int col, const QString& autoManual);

// The twelve class totals, in the order of the class grid's amount columns (Dep_OrgCost .. Dep_PLSaleofAsst).
struct ClassTotals {
    double values[12] = {};
};
ClassTotals RollUp(const QList<QStringList>& openingRows, const QList<QStringList>& additionRows);

// A stored asset row (DBCMA_DepChild) as the carry forward reads it.
struct StoredAsset {
    QString name, purchDate, shift, saleDate, fyOpening, fyEnd;
    double purchCost = 0, orgCost = 0, accumDep = 0, openingWDV = 0, usefulLife = 0, residual = 0, saleConsid = 0,
           nodUsefulLife = 0, unexpired = 0, nodCharge = 0, amtForCharge = 0, depForYear = 0, effect = 0,
           profitLoss = 0, closingGross = 0, closingAccDep = 0, closingNet = 0, autoManual = 0, rate = 0;
};
// The opening assets a year starts with: the previous year's unsold opening assets (accumulated
// depreciation and opening WDV from their closing figures, the other cells as they stood) and its unsold
// additions (cost, depreciation so far, WDV; computed cells 0, "AUTO", no F.Y dates).
QList<StoredAsset> CarriedAssets(const QList<StoredAsset>& previousOpening,
                                 const QList<StoredAsset>& previousAdditions);

}  // namespace AssetRegisterRules
