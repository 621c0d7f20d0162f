#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <optional>

#include "core/YearValues.h"
#include "engine/FiguresStore.h"
#include "reports/MemoryRecordset.h"
#include "reports/ReportTable.h"

class AppContext;
class FlexGridModel;

// Fills a laid-out report grid (clsReportDesign) with amounts. SetReportDatas calls the filler the code
// table (ReportCodes) gives a report code; the row routines below read the yearly figures and the work
// tables, total them and write rows, months and ratios into the year columns 7 to 16 (year index i in
// column 7 + i). The form fillers address their lines by the keys of the form's table (FormTables.h)
// and finish with the table's rules. Each report's filler stands in the report's own file beside its
// table and layout (Form2Report.cpp to Form6Report.cpp, AnalysisReports.cpp, ...); clsReportData.cpp
// holds the dispatch and the row routines and sources they share.
//
// Totals, differences and ratios of grid rows are worked out from the cell texts as shown, and running
// totals of stored figures from each figure as shown, so a sum of rows agrees with what the reader adds up
// on paper. Amounts are written in AmountFormat (halves
// away from zero); ratio rows are rounded to 2 decimals, halves to the even digit, as plain numbers.
class clsReportData {
public:
    explicit clsReportData(AppContext& ctx);

    // Repayment method of the loan whose interest chart is filled (true: fixed principal).
    bool vReportType = false;
    // The current query result; each filler query replaces it.
    MemoryRecordset ReportRecordset;
    // Running totals of ten years.
    YearValues FirstTotal;
    YearValues SecondTotal;
    // Shows the viewer before a long computation when the load is interactive; empty in batch.
    std::function<void()> ShowViewer;

    // Fills the grid for a report code; a code without a filler does nothing.
    void SetReportDatas(FlexGridModel& vGrid, const QString& vFlagVal);

    void FillForm2(FlexGridModel& vGrid);
    // Form II laid out from a table of its lines (the project's own table above).
    void FillForm2(FlexGridModel& vGrid, const ReportTable& table);
    void FillForm3(FlexGridModel& vGrid);
    void FillForm4(FlexGridModel& vGrid);
    void FillForm5MethodI(FlexGridModel& vGrid);
    void FillForm5MethodII(FlexGridModel& vGrid);
    void FillForm5Nayak(FlexGridModel& vGrid);
    void FillForm6(FlexGridModel& vGrid);
    void FillDebtEquityAnalysis(FlexGridModel& vGrid);
    void FillBreakEvenAnalysis(FlexGridModel& vGrid);
    void FillInterestChart(FlexGridModel& vGrid);
    void FillRatiosWithFormula(FlexGridModel& vGrid);
    // What a fill wants the user told (lines of the interest chart whose date is no date).
    QStringList Notices;
    // Builds the statement of FlagType ("CASHFLOW", "RATIO", "FR-DSCR", "FR-DSCR-SA") into
    // DBCMATmpTable and copies each row into grid row RecID + 1 in "0.00".
    void FillStatementFromTmpTable(FlexGridModel& vGrid);
    // The cash flow statement of the current project into a work table (rows 2 to 24).
    void BuildCashFlowTable(const QString& vTableName);
    // Marks red the year cells of the DSCR row (grid row 14) whose text shows less than 1.15.
    static void MarkLowCoverage(FlexGridModel& vGrid);

    // ---- Totals of current assets, current liabilities and the operating cycle ----
    // (opening stock + purchases + direct expenses) - closing stock of the trading account in
    // DBCMATmpTable, each sum rounded to 2 decimals by the server.
    void GetCostOfGoodsSold(YearValues& out);
    // Adds the months of holding: the average of the first two rows over the third, times 12.
    static void AddAverageHoldingMonths(MemoryRecordset& rs, const std::array<double, 3>& rowIds, YearValues& acc);
    // Adds (kind "Creditor": subtracts) the months: the average of this year's row ids[0] and last year's
    // row ids[1] over the divisor, times 12.
    static void AddAverageBalanceMonths(MemoryRecordset& rs, const std::array<double, 3>& rowIds, YearValues& acc,
                                        const YearValues& divisor, const QString& kind);
    // Adds the operating cycle in months (stock holding + debtors - creditors); rebuilds DBCMATmpTable.
    void CalcWorkingCapitalCycle(YearValues& acc);
    // FirstTotal = total current assets; stores a zero export-receivables row when the project has none.
    void CalcTotalCurrentAssets();
    // FirstTotal = current liabilities other than bank borrowings; kind "FORM5" leaves out the
    // borrowings from other banks.
    void CalcOtherCurrentLiabilities(const QString& kind);

    // ---- Row routines ----
    static void GetRowValues(MemoryRecordset& rs, double rowId, YearValues& values);
    static void GetRowValuesPrevYear(MemoryRecordset& rs, double rowId, YearValues& values);
    void AddRowToFirstTotal();
    void AddRowToSecondTotal();
    void WriteFirstTotalToRow(FlexGridModel& grid, int row) const;
    void AddRowToArrayFormatted(YearValues& values, const QString& format) const;
    void FillGridRowFromRecordset(FlexGridModel& grid, const MemoryRecordset& rs, int row) const;
    void AddRecordsetToGridRow(FlexGridModel& grid, int target, int source, const QString& sign);
    void SetMonthsFromRecordset(FlexGridModel& grid, int target, int source);
    void SumGridRows(FlexGridModel& grid, int row, const QList<int>& plus, const QList<int>& minus) const;
    static void SetRatioRow(FlexGridModel& grid, int target, int numerator, int divisor, bool percent);
    static void SetMonthsRow(FlexGridModel& grid, int target, int numerator, int divisor);
    // Row `target` = the text of the lower of rows `first` and `second`, per year column (on equal
    // values the second).
    static void SetLowerOfItems(FlexGridModel& grid, int target, int first, int second);
    // Works out, in table order, every line of the table with a rule (ReportRule) from the lines it
    // names as the grid shows them.
    void ApplyRules(FlexGridModel& grid, const ReportTable& table) const;
    // Works out one line's rule (a filler that reads a total before the rest of its lines are done).
    void ApplyRule(FlexGridModel& grid, const ReportTable& table, int key) const;

    // The number a grid cell shows (its text read as a number; empty counts 0).
    static double CellValue(const FlexGridModel& grid, int row, int col);
    // An amount as the reports write it (AmountFormat).
    QString Amount(double value) const;
    // A total of lines as shown (ShownTotal in the project's amount format): every line the reports add up
    // from stored figures is added as the reader sees it.
    YearValues ShownLinesTotal(const QList<YearValues>& plus, const QList<YearValues>& minus = {}) const;
    // A ratio or month figure: rounded to 2 decimals, halves to even, as plain number text.
    static QString RatioText(double value);

    // ---- Sources shared by the fillers ----
    // The project's rows of a code (of one heading when given) from the yearly figures.
    void OpenFigures(const QString& cType, double nIGDID);
    // One record of ten per-year amounts.
    void OpenSums(const YearValues& values);
    // A query on a table other than the yearly figures, the project key bound first.
    void OpenQuery(const QString& sql, const QVariantList& params = {});
    // A query on a work table of the connection (no project key).
    void OpenWorkTable(const QString& sql, const QVariantList& params = {});
    // The line of the project's rows of a direct-expense code with an optional further condition (its values
    // bound after the key and the code), each row as shown (LineOfRows).
    YearValues DirectSum(const QString& cType, const QString& condition = {}, const QVariantList& params = {});
    // The rows of the current result as one line, each row as shown (LineOfRows).
    YearValues lineOfRecordset();
    // Writes the first record of the current result into the row; false (row left empty) without one.
    bool FillFirst(FlexGridModel& grid, int row);
    // The yearly interest of all loans of the project, each loan's as shown.
    YearValues InterestSum();
    // Depreciation (nDepreciation + nAddDep) or another expression of the depreciation chart by year
    // code into the row; a year without chart rows keeps its cell.
    void FillFromDepChart(FlexGridModel& grid, int row, const QString& expression);
    // The years the project uses, as columns 7..16.
    QList<int> YearColumnsInUse() const;

private:
    // The sum of the rows that `take` accepts, each as shown.
    YearValues sumOf(const QList<FigureRow>& rows, const std::function<bool(const FigureRow&)>& take) const;
    // The first of the rows of a heading; null without one.
    static const FigureRow* firstOf(const QList<FigureRow>& rows, double nIGDID);
    // The year index (0 Act1 .. 9 Pro7) of a depreciation chart year code; -1 for any other.
    static int chartYearIndex(const QString& code);
    // "N.A." in the raw-material and work-in-process rows of a project that does not manufacture.
    void MarkStockRatiosNotApplicable(FlexGridModel& vGrid, const QString& code);
    bool isManufacturing() const;
    void fillForm2Trading(FlexGridModel& g, const ReportTable& t);
    void fillForm2Manufacturing(FlexGridModel& g, const ReportTable& t);
    void fillForm3(FlexGridModel& g, const ReportTable& t);
    void fillForm4Manufacturing(FlexGridModel& g, const ReportTable& t);
    void fillForm4Trading(FlexGridModel& g, const ReportTable& t);
    void fillForm5(FlexGridModel& g, bool methodTwo);
    void writeRule(FlexGridModel& g, const ReportTable& t, const ReportLine& line) const;
    // The first row of a code and heading, when the project has one.
    std::optional<FigureRow> firstFigure(const QString& cType, double nIGDID);
    // The difference of the first rows of two sums of rows, when every row named exists.
    std::optional<YearValues> joinedDifference(const QList<std::pair<QString, double>>& plus,
                                               const QList<std::pair<QString, double>>& minus);
    // Adds the first record of the current result, when there is one, to FirstTotal.
    void addFirstToFirstTotal();
    // Months line: the row above over the divisor, in the years the divisor is above 0.
    void monthsRow(FlexGridModel& g, int row, int source, const std::optional<YearValues>& divisor);
    // Adds stored amounts to the row as shown (a "+" line).
    void addToRow(FlexGridModel& g, int row, const YearValues& values);
    // The first row of a code (and heading) of the yearly figures into the grid row; false without one.
    bool fillFirstFigure(FlexGridModel& g, int row, const QString& cType, double nIGDID);
    // The project's direct-expense rows of a code and heading, in RecID order.
    void openDirect(const QString& cType, double nIGDID);
    // The first of those rows into the grid row; false without one.
    bool fillFirstDirect(FlexGridModel& g, int row, const QString& cType, double nIGDID);
    // The amounts of the first sales row (SLSAMT) of a heading, when the project has one.
    std::optional<YearValues> firstSales(double nIGDID);
    // Stores a zero export-receivables line when the project has none.
    void storeExportReceivablesLine();
    // Adds per-year amounts, or the first row of a code and heading when there is one, to FirstTotal.
    void addSumToFirstTotal(const YearValues& values);
    void addFigureToFirstTotal(const QString& cType, double nIGDID);
    // Form IV: domestic receivables (total less the export line as shown) and the months lines of the
    // domestic and export receivables.
    void receivableRows(FlexGridModel& g, const ReportTable& t);
    void receivableMonthsRows(FlexGridModel& g, const ReportTable& t);
    // Form IV's current assets lines, without the months lines and the total.
    void form4CurrentAssets(FlexGridModel& g, const ReportTable& t);
    // Form IV's figures (with their totals) as the form shows them.
    FlexGridModel form4Figures();
    // Form III's year columns as the form shows them.
    FlexGridModel form3Figures();
    static void copyYears(FlexGridModel& g, int row, const FlexGridModel& source, int sourceRow);
    // Form IV: advances from customers, statutory liabilities (with the tax provision) and the other
    // current liabilities.
    void otherLiabilityRows(FlexGridModel& g, const ReportTable& t);
    // Growth of a row over the previous year in use, in "0.00".
    void growthRow(FlexGridModel& g, int row, int source) const;
    // The first row of a non-operating code (with its own caption), the rest summed, and their total;
    // nothing without rows.
    void nonOperatingRows(FlexGridModel& g, const QString& cType, int firstRow, int otherRow, int totalRow);
    // Form II below the operating profit: non-operating income and expenses, tax, dividend and its rate
    // (the totals and the retained profit follow from the table's rules).
    void profitRows(FlexGridModel& g, const ReportTable& t);
    void writeYears(FlexGridModel& g, int row, const YearValues& values) const;
    // Form VI: a yearly balance's change against the previous year (the first year 0), and those changes
    // into columns 8..16.
    YearValues changes(const YearValues& balance) const;
    // The partners' capital accounts of one heading (opening, additions, closing ...) as one line, every
    // partner's row as shown (LineOfRows), as the balance sheet adds them.
    YearValues partnersLine(double nIGDID);
    void writeChanges(FlexGridModel& g, int row, const YearValues& balance) const;
    int previousYear(int k) const;

    AppContext& ctx_;
};
