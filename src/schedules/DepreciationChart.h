#pragma once
#include <QMap>
#include <QString>
#include <optional>

#include "schedules/DepreciationRules.h"

class AppContext;
class FlexGridModel;

// The depreciation chart of the current project (DBCMADepChart, with the blocks' additions in
// DBCMADepAddDtl and deletions in DBCMADepDelDtl) as its window keeps it: the chart grid of one year
// (18 columns, a row per block and a blank row for a new one), computed by the client's rule and written
// back with the next year's opening; the additions and deletions of one block. Every writing action is
// one transaction.
class DepreciationChart {
public:
    static constexpr int Columns = 18;
    static constexpr int NameLength = 250;      // cParticular
    static constexpr int LineNameLength = 255;  // cAddName, cDelName

    explicit DepreciationChart(AppContext& ctx);

    // Companies ("10", "11", compared as numbers) take the company rule; every other status, and a
    // status that is no number, the income-tax rule.
    bool IsCompany() const;
    // The years in use (the window's year list).
    QList<DepreciationRules::YearEntry> years() const;

    // ---- The chart of one year ----
    // Loads the year's blocks into the grid, computes every row, stores the computed figures of the year
    // and the next year's opening, and lays the headings out. The other years of the list are computed
    // with it, in order, so the year's opening is the closing of the year before whichever year is
    // shown first. Returns the message of the last block of the year computed ("" when none).
    QString LoadChartGrid(FlexGridModel& grid, const DepreciationRules::YearEntry& year);
    // Stores a grid row: a numbered block gets its name in every year, its rate in the years still at 0
    // and the row's figures in the year shown; a new named block gets ten rows with the next number
    // (written into column 0). A row without a name stores nothing. Every year's computed columns are
    // computed again in the same transaction, in the amount format stored then. True when the last
    // statement changed a row. The caller reloads the year.
    bool SaveChartRow(FlexGridModel& grid, int row, const DepreciationRules::YearEntry& year);
    // Deletes a block from every year with its additions and deletions.
    void DeleteBlock(double blockId);
    // Loads every year of the list in order, so the openings chain from the first year to the last.
    void RecalcAllYears();
    // The company method: 0 WDV, 1 straight line, kept in DepCalcMode and the project's nDEPCal.
    void SetMethod(int method);
    int StoredMethod();

    // ---- Additions and deletions of one block ----
    // Additions: 4 columns (RecID, name, date, amount); deletions: 7 (RecID, name, date, source date,
    // amount, accumulated depreciation, YES/NO).
    void LoadDetailGrid(FlexGridModel& grid, double blockId, bool deletions);
    // Stores every named and dated row (the blank last row included) and reloads the grid; rows edited
    // before their name or their date was typed stay in the grid, unstored (a stored line keeps its stored
    // date until it has a new one). True when the last statement changed a row.
    bool SaveDetailRows(FlexGridModel& grid, double blockId, bool deletions);
    // A line needs its date: the year it counts in is its date's. The first named row whose date (column
    // 2) is empty or no date, with the message that refuses a save of the rows; none when every named row
    // is dated.
    struct UndatedLine {
        int row = 0;
        QString message;
    };
    static std::optional<UndatedLine> FindUndatedLine(const FlexGridModel& grid, bool deletions);
    void DeleteLine(double blockId, double recId, bool deletions);
    // The block's additions of all years summed by date: "Date of Addition", "Addition Amount".
    void FillAdditionDatesList(FlexGridModel& list, double blockId);
    // The company deletion check of a deletion row against the year shown; corrects the row's amount,
    // accumulated depreciation and source date in the grid and stores them.
    void ValidateDeletionRow(FlexGridModel& grid, int row, double blockId, const DepreciationRules::YearEntry& year);

private:
    // One year: its blocks into the grid, computed, stored with the next year's opening.
    QString computeYear(FlexGridModel& grid, const DepreciationRules::YearEntry& year);

    AppContext& ctx_;
};
