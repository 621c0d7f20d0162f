#pragma once
#include <QString>
#include <QStringList>

#include "schedules/DepreciationRules.h"

class AppContext;
class FlexGridModel;

// The per-asset depreciation register of the current project as its window keeps it: the class grid of
// one year (DBCMA_DepMain) and the opening assets and additions of one class (DBCMA_DepChild). Every
// save and delete is one transaction.
class AssetRegister {
public:
    static constexpr int MainColumns = 17;

    explicit AssetRegister(AppContext& ctx);

    // The 17 asset categories of the category list (the 14th and 15th are the same text).
    static QStringList Categories();
    QList<DepreciationRules::YearEntry> years() const;

    // ---- Classes ----
    void SetupMainGrid(FlexGridModel& grid);
    // Loads the classes of a year; returns the first class's method ("" when the year has none).
    QString LoadMainGrid(FlexGridModel& grid, const QString& yearCode);
    // Stores every body row but the last: a numbered class updates its row of the year, any other row
    // becomes a class in all ten years. True when the last statement changed a row. The caller reloads.
    bool SaveMainGrid(const FlexGridModel& grid, const QString& yearCode, const QString& method);
    // A class in every year, with all its assets.
    void DeleteClass(int classId);

    // ---- Assets of one class ----
    void SetupDetailGrids(FlexGridModel& opening, FlexGridModel& addition);
    void LoadDetailGrids(FlexGridModel& opening, FlexGridModel& addition, int classId, const QString& yearCode);
    // Stores the named opening assets and every addition (the blank last rows excluded), then reloads both
    // grids. True when the last statement changed a row.
    bool SaveDetailGrids(FlexGridModel& opening, FlexGridModel& addition, int classId, const QString& yearCode);
    void DeleteAsset(int classId, const QString& yearCode, int recId, bool opening);
    // The class row of the year from the assets as the grids show them.
    void UpdateMainRowFromDetails(const FlexGridModel& opening, const FlexGridModel& addition, int classId,
                                  const QString& yearCode);
    // Carries the previous year's unsold assets of the class into the year as opening assets, only while
    // the year holds no opening asset of the class. Returns how many were carried.
    int CarryForwardFromPreviousYear(int classId, const QString& previousCode, const QString& yearCode);
    // Computes the rows that were not computed for this financial year (carried rows), as an edit would
    // without resetting the residual value. Returns true when a row was computed.
    static bool ComputeUncomputedRows(FlexGridModel& opening, FlexGridModel& addition, const QString& method,
                                      const QString& fyOpening, const QString& fyEnd);

private:
    AppContext& ctx_;
};
