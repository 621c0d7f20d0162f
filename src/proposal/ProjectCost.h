#pragma once
#include <QString>
#include <QStringList>

#include "core/FigureCodes.h"
#include "grid/FlexGridModel.h"
#include "grid/GridHelpers.h"
#include "proposal/HeadLines.h"

class AppContext;

// The cost of the current project: the assets of six heads (DBCMAProjectCost) and, per asset, the
// expenditure already incurred (DBCMAProjectExp); the total of each head and the grand total.
class ProjectCost {
public:
    explicit ProjectCost(AppContext& ctx);

    static QStringList Heads() {
        return {fc::Land,       fc::Building, fc::ImportedMachinery, fc::IndigenousMachinery, fc::FurnitureAndFixtures,
                fc::OtherAssets};
    }
    static QString HeadCaption(const QString& head);
    // Land and building are measured by area, the other heads by number.
    static bool ByArea(const QString& head) { return head == fc::Land || head == fc::Building; }

    // Asset grid columns.
    enum Col {
        ColId = 0,
        ColDescription,
        ColSupplier,
        ColUnit,
        ColNumber,
        ColArea,
        ColRate,
        ColValue,
        ColExpenditure,
        ColTotal
    };
    static constexpr const char* LockedColumns = "8,9";
    // The asset grid's text columns and the lengths of cDescription, cSupNameAdd and cUnit.
    static QList<NumberedRowGrid::TextLimit> AssetTextLimits() {
        return {{ColDescription, 250, "DESCRIPTION"},
                {ColSupplier, 250, "SUPPLIER NAME AND ADDRESS"},
                {ColUnit, 250, "UNIT OF MEASUREMENT"}};
    }

    // Each head's assets and expenditure, and the total, in AmountFormat.
    using Totals = HeadTotals;
    Totals ShowCostTotals();

    void LoadAssetGrid(FlexGridModel& grid, const QString& head);
    // After an edit of the row: VALUE = RATE x quantity when a new RATE is typed, or a new quantity in a
    // row that has a RATE; a VALUE typed (or stored) without a RATE stands while the row's other cells are
    // edited, so that it is never recomputed to nothing. TOTAL = EXPENDITURE + VALUE. A RATE x quantity
    // beyond the amount bound is refused with the amount message: the edited cell gets back what it held
    // and false is returned.
    bool ComputeAssetValue(FlexGridModel& grid, int row, int editedCol, const QString& head) const;
    // Saves the head's assets in one transaction (numbered per project over all heads) and reloads the
    // grid. `showMessage` shows "Record Saved Successfully" when the last statement matched a row.
    bool SaveAssetRows(FlexGridModel& grid, const QString& head, bool showMessage = true);
    // The Delete key on the asset grid: a saved asset goes with its expenditure lines.
    bool DeleteAssetRow(FlexGridModel& grid, const GridCursor& cursor, const QString& head,
                        int keyCode = GridKeyDelete);

    // Hidden "RecID", "PARTICULARS", "VALUE" of one asset's expenditure; the blank entry row last.
    void LoadExpenditureGrid(FlexGridModel& grid, const QString& head, qint64 asset);
    bool SaveExpenditureRows(FlexGridModel& grid, const QString& head, qint64 asset);
    bool DeleteExpenditureRow(FlexGridModel& grid, const GridCursor& cursor, const QString& head, qint64 asset,
                              int keyCode = GridKeyDelete);

private:
    ParticularLines expenditure(const QString& head, qint64 asset) const;

    AppContext& ctx_;
};
