#pragma once
#include <QString>

#include "grid/FlexGridModel.h"

class Database;
struct ProgramState;

// Lays out the frame of a CMA report grid: two heading rows with the year columns of the current
// project, the serials and captions of the report's rows by level, and the common styling. It
// writes no amounts; the data class fills the year columns afterwards.
//
// Columns: 0, 1 and 6 hidden, 2 to 5 the serials and captions, 7 to 16 the ten years nActual1 ..
// nProjected7 (width 0 for the years the project does not use). Rows 0 and 1 are the headings,
// report rows start at row 2.
class clsReportDesign {
public:
    explicit clsReportDesign(const ProgramState& state);

    // The grid width (twips) the year columns share when the caller has no window.
    static constexpr int DefaultGridWidth = 13500;
    static constexpr int FirstYearCol = 7;
    static constexpr int LastYearCol = 16;

    // Clears the grid and lays it out for a report code: heading, the lines of the code's layout
    // (ReportCodes), styling. Returns false when the project has no year in use (the grid is then only
    // cleared).
    bool GetGridDetails(FlexGridModel& vGrid, const QString& vFlagVal, int gridWidth = DefaultGridWidth);
    // Clears the grid and lays out the columns and heading rows; false when no year is in use.
    bool SetGridHeading(FlexGridModel& vGrid, const QString& vFlagVal, int gridWidth = DefaultGridWidth);
    // Writes one row's serial and caption at its level (1 to 4) from column firstCol on.
    static void SetRowCaption(FlexGridModel& vGrid, int row, int firstCol, int level, const QString& serial,
                              const QString& caption, bool bold);
    // Fixed caption columns, colours, merging and borders shared by every report.
    static void ApplyCommonStyle(FlexGridModel& vGrid);

    // The lines of the reports (below the heading rows), from their tables; each stands in its report's
    // own file, beside the table and the filler.
    void DesignForm2(FlexGridModel& vGrid);
    void DesignForm3(FlexGridModel& vGrid);
    void DesignForm4(FlexGridModel& vGrid);
    void DesignForm5(FlexGridModel& vGrid);
    void DesignForm5III(FlexGridModel& vGrid);
    void DesignForm6(FlexGridModel& vGrid);
    void DesignDebtEquity(FlexGridModel& vGrid);
    void DesignBreakEven(FlexGridModel& vGrid);
    void DesignCashFlow(FlexGridModel& vGrid);
    void DesignRatio(FlexGridModel& vGrid);
    void DesignDSCR(FlexGridModel& vGrid);
    // The interest chart writes its rows with its figures: its layout is the heading alone.
    void DesignInterestChart(FlexGridModel& vGrid);

    // Where layouts read project settings (the debt-equity layout); without it nLoanDir counts 0.
    Database* db = nullptr;
    // The project's "Include Loan from Directors In Net Worth" setting; 0 without a settings row.
    static int LoanDir(Database& db, const ProgramState& state);

    // The ratio report with calculation texts: 28 columns (a calculation text and a value per year)
    // under its own heading, the lines of the code's layout and its styling.
    void GetGridDetails_WithF(FlexGridModel& vGrid, const QString& vFlagVal, int gridWidth = DefaultGridWidth);

    // The width of one year column for a grid width and the years in use.
    static int YearWidth(int gridWidth, int unitType, int projectionYears);
    // The year a column 7..16 is dated with (every column, hidden ones included); 0 for column 7
    // without an actual year and column 8 unless both actual years are in use.
    static int ColumnYear(int col, int baseYear, int unitType);
    // True when the project uses the year of column 7..16.
    static bool YearColumnInUse(int col, int unitType, int projectionYears);
    // Column widths for the printed document (twips of a page `pageWidth` wide, in the document's body
    // font): every column as wide as its longest text of one column, so serials and figures stay on one
    // line; the widest column (the captions) takes what the page leaves and wraps. Hidden columns stay
    // hidden.
    static void SizeColumnsForDocument(FlexGridModel& g, double pageWidth, double fontSize = 8);
    // A copy of a report grid with its columns sized for an A4 page of the print's orientation ("1"
    // portrait, "2" landscape).
    static FlexGridModel DocumentGrid(const FlexGridModel& g, const QString& orientation);
    // The estimate line of a printed form with the date of the year it estimates ("estimate for the
    // year ended/ending 31/03/2025"); other lines as they are.
    static QString EstimateLineWithDate(const QString& line, const ProgramState& state);
    bool IsManufacturing() const;

private:
    bool SetGridHeadingWithFormula(FlexGridModel& vGrid, const QString& vFlagVal, int gridWidth);
    // Clears the grid to `cols` columns and lays out the two fixed, merged heading rows ("Mode" and the
    // particulars heading over columns 2 to lastCaptionCol); false when no year is in use.
    bool StartHeading(FlexGridModel& g, int cols, int lastCaptionCol);

    // The columns the report styling frames: the year columns (value columns with calculation texts),
    // where the heading frame starts, the last caption column, the estimated year's column and the
    // last column shaded as heading.
    struct StyleColumns {
        int fixedCols;
        int firstYearCol;
        int lastYearCol;
        int headingFromCol;
        int lastCaptionCol;
        int estimatedCol;
        int lastCol;
    };
    static void ApplyStyle(FlexGridModel& g, const StyleColumns& columns);

    const ProgramState& state_;
};
