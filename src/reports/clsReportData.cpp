/*
 * Fills a laid-out report grid with amounts for a report code. SetReportDatas looks the code up
 * and calls the filler member it names. The source routines (OpenFigures, OpenSums, OpenQuery,
 * OpenWorkTable) each replace ReportRecordset, and the row routines then read its current record
 * or the rest of its records. Each row routine writes amounts into year columns 7 to 16. Running
 * totals (FirstTotal, SecondTotal) are built with ShownLinesTotal, so each addend counts as the
 * reader sees it. Rules between grid rows are worked out from cell texts, so a rule must run after
 * the rows it names are written.
 */
#include "reports/clsReportData.h"

#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>

#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "grid/HeldAmount.h"
#include "reports/HeadingRows.h"
#include "reports/ReportCodes.h"
#include "reports/clsReportDesign.h"

using heading_rows::isDeferredOrAdvanceTax;
using heading_rows::isDividendOrStatutory;
using heading_rows::isInstalmentOrOther;
using heading_rows::isNotBillsMemo;
using heading_rows::isOtherCurrentAsset;
using heading_rows::isStockImported;

namespace {

// Year index i lives in column kFirstYearCol + i; 7 to 16 spans ten columns, the same ten that the
// loops counting to a literal 10 address.
constexpr int kFirstYearCol = 7;
constexpr int kLastYearCol = 16;

// The recordset's year field names, in the order of YearColumns, so field position k holds year
// index k.
QStringList yearFields() {
    QStringList f;
    for (const char* c : YearColumns) f << c;
    return f;
}

// The rows of the yearly figures as a result of RecID, cParticular and the ten years.
MemoryRecordset figuresResult(const QList<FigureRow>& rows) {
    // Each record is RecID, cParticular, then the ten year values in index order, matching the
    // field list built on return.
    std::vector<QVariantList> records;
    for (const FigureRow& r : rows) {
        QVariantList v{r.RecID, r.cParticular};
        for (int i = 0; i < YearValues::Count; ++i) v << r.values[i];
        records.push_back(v);
    }
    return MemoryRecordset(QStringList{"RecID", "cParticular"} + yearFields(), records);
}

// The average of two balances; either alone when the other is 0.
YearValues averageOf(const YearValues& a, const YearValues& b) {
    // For example, 100 and 60 give 80; 100 and 0 give 100; 0 and 0 give 0.
    return YearValues::zip(a, b, [](double x, double y) { return x != 0 && y != 0 ? (x + y) / 2 : x + y; });
}

// The months of the divisor a balance stands for; 0 where either is 0.
YearValues monthsOf(const YearValues& balance, const YearValues& divisor) {
    // For example, a balance of 50 over a divisor of 600 gives 50 / 600 * 12 = 1 month.
    return YearValues::zip(balance, divisor, [](double v, double d) { return v != 0 && d != 0 ? v / d * 12 : 0; });
}

}  // namespace

// Only rows accepted by take are collected; LineOfRows then totals them in the project's
// AmountFormat.
YearValues clsReportData::sumOf(const QList<FigureRow>& rows, const std::function<bool(const FigureRow&)>& take) const {
    QList<YearValues> lines;
    for (const FigureRow& r : rows)
        if (take(r)) lines << r.values;
    return LineOfRows(lines, ctx_.state.AmountFormat);
}

// Returns a pointer into `rows`, valid only while that list lives unchanged; the first exact match
// on nIGDID wins.
const FigureRow* clsReportData::firstOf(const QList<FigureRow>& rows, double nIGDID) {
    for (const FigureRow& r : rows)
        if (r.nIGDID == nIGDID) return &r;
    return nullptr;
}

// The position of the code in DepreciationYearCodes is the year index, so FillFromDepChart writes
// it to column 7 + index.
int clsReportData::chartYearIndex(const QString& code) {
    for (int i = 0; i < YearValues::Count; ++i)
        if (code == DepreciationYearCodes[i]) return i;
    return -1;
}

clsReportData::clsReportData(AppContext& ctx) : ctx_(ctx) {}

// The comparison ignores case; any other nature, empty included, is handled as trading.
bool clsReportData::isManufacturing() const { return ctx_.state.BusinessNature.toUpper() == "MANUFACTURER"; }

// An unknown code, or an entry without a filler, returns before anything is stored.
void clsReportData::SetReportDatas(FlexGridModel& vGrid, const QString& vFlagVal) {
    const ReportCodeEntry* e = FindReportCode(vFlagVal);
    if (!e || !e->fill) return;
    // The zero export-receivables row the current assets' total stores is there before any report reads the
    // debtors, so a report shows the same whichever report was opened first.
    storeExportReceivablesLine();
    (this->*e->fill)(vGrid);
}

// ---- Cells and numbers ----

double clsReportData::CellValue(const FlexGridModel& grid, int row, int col) {
    return CellNumber(grid.TextMatrix(row, col));
}

QString clsReportData::Amount(double value) const { return FormatAmount(value, ctx_.state.AmountFormat); }

YearValues clsReportData::ShownLinesTotal(const QList<YearValues>& plus, const QList<YearValues>& minus) const {
    return ShownTotal(plus, minus, ctx_.state.AmountFormat);
}

QString clsReportData::RatioText(double value) {
    // Half to even at 2 decimals, for example 0.125 becomes 0.12 rather than 0.13.
    double r = RoundHalfEven(value, 2);
    // A small negative such as -0.004 rounds to -0.0, which compares equal to 0 and is replaced by
    // +0.
    if (r == 0) r = 0;  // no "-0"
    return NumberText15(r);
}

// Writes all ten year columns, including those not in use for the project.
void clsReportData::writeYears(FlexGridModel& g, int row, const YearValues& values) const {
    for (int i = 0; i < YearValues::Count; ++i) g.setTextMatrix(row, kFirstYearCol + i, Amount(values[i]));
}

// Ascending column order; a column is kept when clsReportDesign reports it in use for the unit
// type and number of projection years.
QList<int> clsReportData::YearColumnsInUse() const {
    QList<int> cols;
    for (int c = kFirstYearCol; c <= kLastYearCol; ++c)
        if (clsReportDesign::YearColumnInUse(c, ctx_.state.UnitType, ctx_.state.ProjectionYears)) cols << c;
    return cols;
}

// ---- Row routines ----

void clsReportData::GetRowValues(MemoryRecordset& rs, double rowId, YearValues& values) {
    // When no record has that RecID, `values` keeps whatever the caller put in it.
    if (!rs.FindRecId(rowId)) return;
    values = rs.yearValues();
}

void clsReportData::GetRowValuesPrevYear(MemoryRecordset& rs, double rowId, YearValues& values) {
    if (!rs.FindRecId(rowId)) return;
    // Only a found row clears `values`; year 0 then keeps the cleared value because there is no
    // earlier year.
    values.clear();
    // Shifts one year later: for a row of 10, 20, 30, ... index 1 gets 10 and index 2 gets 20; the
    // last year's value is dropped.
    for (int i = 1; i < YearValues::Count; ++i) values[i] = rs.yearValue(i - 1);
}

// Reads the record at the cursor, so the caller must have positioned ReportRecordset on a record.
void clsReportData::AddRowToFirstTotal() { FirstTotal = ShownLinesTotal({FirstTotal, ReportRecordset.yearValues()}); }

void clsReportData::AddRowToSecondTotal() {
    SecondTotal = ShownLinesTotal({SecondTotal, ReportRecordset.yearValues()});
}

void clsReportData::WriteFirstTotalToRow(FlexGridModel& grid, int row) const { writeYears(grid, row, FirstTotal); }

void clsReportData::AddRowToArrayFormatted(YearValues& values, const QString& format) const {
    const bool plain = format.trimmed().isEmpty();
    // A blank format adds raw values. Otherwise each value is passed through the format and read
    // back, so the total matches the printed figures.
    values +=
        ReportRecordset.yearValues().map([&](double v) { return plain ? v : CellNumber(FormatAmount(v, format)); });
}

void clsReportData::FillGridRowFromRecordset(FlexGridModel& grid, const MemoryRecordset& rs, int row) const {
    // Past the end, a default YearValues is written, so the row still gets all ten cells.
    writeYears(grid, row, rs.atEnd() ? YearValues{} : rs.yearValues());
}

void clsReportData::AddRecordsetToGridRow(FlexGridModel& grid, int target, int source, const QString& sign) {
    // Consumes the records from the cursor to the end. With target == source each record adds to
    // the row, as in addToRow; otherwise each later record overwrites the target.
    for (; !ReportRecordset.atEnd(); ReportRecordset.MoveNext()) {
        for (int i = 0; i < 10; ++i) {
            const int c = kFirstYearCol + i;
            // The stored value is taken through HeldAmount in the amount format before the source
            // cell is added or subtracted.
            const double v = HeldAmount(ReportRecordset.yearValue(i), ctx_.state.AmountFormat);
            // Any sign other than "+" or "-" writes nothing but still moves the cursor to the end.
            if (sign == "+")
                grid.setTextMatrix(target, c, Amount(v + CellValue(grid, source, c)));
            else if (sign == "-")
                grid.setTextMatrix(target, c, Amount(v - CellValue(grid, source, c)));
        }
    }
}

void clsReportData::SetMonthsFromRecordset(FlexGridModel& grid, int target, int source) {
    for (; !ReportRecordset.atEnd(); ReportRecordset.MoveNext()) {
        for (int i = 0; i < 10; ++i) {
            const int c = kFirstYearCol + i;
            const double v = ReportRecordset.yearValue(i);
            // For example, a source cell of 300 and a record value of 1200 give 300 * 12 / 1200 =
            // 3 months; a value of 0 or less keeps the cell.
            if (v > 0) grid.setTextMatrix(target, c, Amount(CellValue(grid, source, c) * 12 / v));
        }
    }
}

void clsReportData::SumGridRows(FlexGridModel& grid, int row, const QList<int>& plus, const QList<int>& minus) const {
    // A row of 0 or below, or an empty plus list, leaves the grid untouched.
    if (row <= 0 || plus.isEmpty()) return;
    for (int c = kFirstYearCol; c <= kLastYearCol; ++c) {
        double v = 0;
        // For example, plus rows showing 100 and 50 and a minus row showing 30 give 120, written
        // in the amount format.
        for (int r : plus) v += CellValue(grid, r, c);
        for (int r : minus) v -= CellValue(grid, r, c);
        grid.setTextMatrix(row, c, Amount(v));
    }
}

void clsReportData::SetRatioRow(FlexGridModel& grid, int target, int numerator, int divisor, bool percent) {
    for (int c = kFirstYearCol; c <= kLastYearCol; ++c) {
        const double d = CellValue(grid, divisor, c);
        // A divisor of 0 or less leaves the target cell with its previous text.
        if (d <= 0) continue;
        double q = CellValue(grid, numerator, c) / d;
        // For example, 25 over 200 is 0.125, and as a percent it becomes 12.5.
        if (percent) q *= 100;
        grid.setTextMatrix(target, c, RatioText(q));
    }
}

void clsReportData::SetMonthsRow(FlexGridModel& grid, int target, int numerator, int divisor) {
    for (int c = kFirstYearCol; c <= kLastYearCol; ++c) {
        const double d = CellValue(grid, divisor, c);
        if (d <= 0) continue;
        // For example, a numerator of 450 over a divisor of 1800 gives 450 * 12 / 1800 = 3 months,
        // rounded by RatioText.
        grid.setTextMatrix(target, c, RatioText(CellValue(grid, numerator, c) * 12 / d));
    }
}

void clsReportData::SetLowerOfItems(FlexGridModel& grid, int target, int first, int second) {
    // Runs to the grid's last column rather than kLastYearCol, and copies the text as shown, not a
    // reformatted number.
    for (int c = kFirstYearCol; c < grid.Cols(); ++c)
        grid.setTextMatrix(target, c,
                           CellValue(grid, second, c) > CellValue(grid, first, c) ? grid.TextMatrix(first, c)
                                                                                  : grid.TextMatrix(second, c));
}

void clsReportData::growthRow(FlexGridModel& g, int row, int source) const {
    // Each year in use against the year in use before it; the first year in use has none.
    const QList<int> cols = YearColumnsInUse();
    for (int k = 1; k < cols.size(); ++k) {
        const double prev = CellValue(g, source, cols[k - 1]);
        // A previous year of 0 or less leaves the cell unwritten; for example, 200 then 250 gives
        // 25.00.
        if (prev <= 0) continue;
        const double cur = CellValue(g, source, cols[k]);
        g.setTextMatrix(row, cols[k], FormatAmount((cur - prev) / prev * 100, "0.00"));
    }
}

// ---- Rules of the form tables ----

void clsReportData::writeRule(FlexGridModel& g, const ReportTable& t, const ReportLine& line) const {
    // ReportRow maps the line's key to its grid row; the rows named by the rule are resolved the
    // same way.
    const int row = ReportRow(t, line.key);
    const QList<int> from = ReportRowsOf(t, line.rule.plus);
    switch (line.rule.kind) {
        case ReportRule::Kind::Sum:
            // A Sum rule without plus rows writes nothing, through SumGridRows' guard.
            SumGridRows(g, row, from, ReportRowsOf(t, line.rule.minus));
            break;
        case ReportRule::Kind::Ratio:
        case ReportRule::Kind::Percent:
            // Ratio, Growth and Lower read from[0] (and from[1]), so their rules must name that
            // many plus rows.
            SetRatioRow(g, row, from[0], from[1], line.rule.kind == ReportRule::Kind::Percent);
            break;
        case ReportRule::Kind::Growth:
            growthRow(g, row, from[0]);
            break;
        case ReportRule::Kind::Lower:
            SetLowerOfItems(g, row, from[0], from[1]);
            break;
        case ReportRule::Kind::None:
            break;
    }
}

void clsReportData::ApplyRules(FlexGridModel& grid, const ReportTable& table) const {
    // Table order matters: a rule reads the cells that earlier rules in the table have already
    // written.
    for (const ReportLine& line : table) writeRule(grid, table, line);
}

void clsReportData::ApplyRule(FlexGridModel& grid, const ReportTable& table, int key) const {
    // A key not found in the table does nothing.
    if (const ReportLine* line = FindReportLine(table, key)) writeRule(grid, table, *line);
}

// ---- Sources ----

void clsReportData::OpenFigures(const QString& cType, double nIGDID) {
    // Replaces the current result with the project's stored yearly rows of the code and heading.
    ReportRecordset = figuresResult(FiguresStore(ctx_).rows(cType, nIGDID));
}

void clsReportData::OpenSums(const YearValues& values) {
    QVariantList v;
    for (int i = 0; i < YearValues::Count; ++i) v << values[i];
    // One record of year fields only, without RecID or cParticular, so it suits row routines that
    // read year values.
    ReportRecordset = MemoryRecordset(yearFields(), {v});
}

void clsReportData::OpenQuery(const QString& sql, const QVariantList& params) {
    // The project key's values are bound before the caller's, matching queries that begin with
    // cCodeNo=? AND nProjID=?.
    QSqlQuery q = ctx_.db.query(sql, ProjectKey::Current(ctx_.state).params() + params);
    ReportRecordset = MemoryRecordset(q);
}

void clsReportData::OpenWorkTable(const QString& sql, const QVariantList& params) {
    QSqlQuery q = ctx_.db.query(sql, params);
    ReportRecordset = MemoryRecordset(q);
}

YearValues clsReportData::DirectSum(const QString& cType, const QString& condition, const QVariantList& params) {
    // An empty condition adds no clause. Otherwise its placeholders follow the key and cType; for
    // example "nIGDID=?" with {5} binds key, cType, 5.
    OpenQuery(QString("SELECT %1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType=?%3")
                  .arg(YearColumnList(), Tables::DBCMADirectExp, condition.isEmpty() ? QString() : " AND " + condition),
              QVariantList{cType} + params);
    return lineOfRecordset();
}

YearValues clsReportData::lineOfRecordset() {
    QList<YearValues> rows;
    // Starts from the first record and leaves the cursor at the end.
    for (ReportRecordset.MoveFirst(); !ReportRecordset.atEnd(); ReportRecordset.MoveNext())
        rows << ReportRecordset.yearValues();
    return LineOfRows(rows, ctx_.state.AmountFormat);
}

bool clsReportData::FillFirst(FlexGridModel& grid, int row) {
    // On success the cursor stays on the first record, so callers can add that record to a total
    // next.
    ReportRecordset.MoveFirst();
    if (ReportRecordset.atEnd()) return false;
    FillGridRowFromRecordset(grid, ReportRecordset, row);
    return true;
}

YearValues clsReportData::InterestSum() {
    OpenQuery(
        QString("SELECT %1 FROM %2 WHERE cCodeNo=? AND nProjID=?").arg(YearColumnList(), Tables::DBCMAInterestDtl));
    return lineOfRecordset();
}

void clsReportData::FillFromDepChart(FlexGridModel& grid, int row, const QString& expression) {
    // The expression is placed into the SQL as given; sums are grouped by year code, and a code
    // not in the chart's year list is ignored.
    OpenQuery(QString("SELECT cType,IFNULL(SUM(%1),0) AS nValue FROM %2 WHERE cCodeNo=? AND nProjID=? GROUP BY cType")
                  .arg(expression, Tables::DBCMADepChart));
    for (ReportRecordset.MoveFirst(); !ReportRecordset.atEnd(); ReportRecordset.MoveNext()) {
        const int i = chartYearIndex(ReportRecordset.value("cType").toString());
        if (i >= 0) grid.setTextMatrix(row, kFirstYearCol + i, Amount(ReportRecordset.value("nValue").toDouble()));
    }
}

// ---- Shared pieces of the forms ----

std::optional<FigureRow> clsReportData::firstFigure(const QString& cType, double nIGDID) {
    // Each call queries the store again, so every named row in joinedDifference costs one read.
    const QList<FigureRow> rows = FiguresStore(ctx_).rows(cType, nIGDID);
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

std::optional<YearValues> clsReportData::joinedDifference(const QList<std::pair<QString, double>>& plus,
                                                          const QList<std::pair<QString, double>>& minus) {
    // Worked out only when every row named exists, as a join of those rows would; the rows as shown, so that
    // the parts a form splits a balance-sheet line into add up to the line.
    QList<YearValues> added, taken;
    for (const auto& [cType, id] : plus) {
        const auto r = firstFigure(cType, id);
        // The first missing row ends the whole calculation with no value, so no partial difference
        // is ever added.
        if (!r) return std::nullopt;
        added << r->values;
    }
    for (const auto& [cType, id] : minus) {
        const auto r = firstFigure(cType, id);
        if (!r) return std::nullopt;
        taken << r->values;
    }
    return ShownLinesTotal(added, taken);
}

void clsReportData::addFirstToFirstTotal() {
    ReportRecordset.MoveFirst();
    // An empty result leaves FirstTotal unchanged.
    if (!ReportRecordset.atEnd()) AddRowToFirstTotal();
}

void clsReportData::monthsRow(FlexGridModel& g, int row, int source, const std::optional<YearValues>& divisor) {
    // Without a divisor, the row keeps what it shows.
    if (!divisor) return;
    OpenSums(*divisor);
    SetMonthsFromRecordset(g, row, source);
}

void clsReportData::addToRow(FlexGridModel& g, int row, const YearValues& values) {
    OpenSums(values);
    // Target and source are the same row, so for example a cell showing 100 plus stored 25 becomes
    // 125.
    AddRecordsetToGridRow(g, row, row, "+");
}

bool clsReportData::fillFirstFigure(FlexGridModel& g, int row, const QString& cType, double nIGDID) {
    OpenFigures(cType, nIGDID);
    return FillFirst(g, row);
}

void clsReportData::openDirect(const QString& cType, double nIGDID) {
    // Ordered by RecID, so the "first" row of these helpers is the one with the lowest RecID.
    OpenQuery(QString("SELECT * FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=? ORDER BY RecID")
                  .arg(Tables::DBCMADirectExp),
              {cType, nIGDID});
}

bool clsReportData::fillFirstDirect(FlexGridModel& g, int row, const QString& cType, double nIGDID) {
    openDirect(cType, nIGDID);
    return FillFirst(g, row);
}

std::optional<YearValues> clsReportData::firstSales(double nIGDID) {
    // Reads the record at the cursor right after the query, which is the first row in RecID order.
    openDirect(fc::Sales, nIGDID);
    if (ReportRecordset.atEnd()) return std::nullopt;
    return ReportRecordset.yearValues();
}

void clsReportData::addSumToFirstTotal(const YearValues& values) {
    OpenSums(values);
    AddRowToFirstTotal();
}

void clsReportData::addFigureToFirstTotal(const QString& cType, double nIGDID) {
    OpenFigures(cType, nIGDID);
    addFirstToFirstTotal();
}

// ---- Totals of current assets, current liabilities and the operating cycle ----

void clsReportData::GetCostOfGoodsSold(YearValues& out) {
    QStringList sums;
    for (const char* c : YearColumns) sums << QString("ROUND(IFNULL(SUM(%1),0),2) AS %1").arg(c);
    const QString t = Database::quoteIdentifier(Tables::DBCMATmpTable);
    // Row 21 sums rows 3, 4 and 5 of the work table per year, and row 22 is row 6. For example,
    // 100 + 400 + 50 less a closing stock of 120 gives 430.
    OpenWorkTable(QString("SELECT 21 AS Recid,'OP STOCK+PURCHASES+DIRECT EXP' AS cParticular,%1 FROM %2 AS A WHERE "
                          "(A.RECiD IN(3,4,5)) Union SELECT 22 AS Recid,'Closing Stock' AS cParticular,%1 FROM %2 "
                          "WHERE (RECiD IN(6))")
                      .arg(sums.join(','), t));
    YearValues costs, closing;
    GetRowValues(ReportRecordset, 21, costs);
    GetRowValues(ReportRecordset, 22, closing);
    out = costs - closing;
}

// For example, rows showing 40 and 60 over a divisor of 600 add 50 / 600 * 12 = 1 month to acc.
void clsReportData::AddAverageHoldingMonths(MemoryRecordset& rs, const std::array<double, 3>& rowIds, YearValues& acc) {
    YearValues a, b, d;
    GetRowValues(rs, rowIds[0], a);
    GetRowValues(rs, rowIds[1], b);
    GetRowValues(rs, rowIds[2], d);
    acc += monthsOf(averageOf(a, b), d);
}

void clsReportData::AddAverageBalanceMonths(MemoryRecordset& rs, const std::array<double, 3>& rowIds, YearValues& acc,
                                            const YearValues& divisor, const QString& kind) {
    YearValues a, b;
    GetRowValues(rs, rowIds[0], a);
    // The second balance is last year's value of its row, so year 0 averages this year's balance
    // alone.
    GetRowValuesPrevYear(rs, rowIds[1], b);
    const YearValues months = monthsOf(averageOf(a, b), divisor);
    // For example, debtors of 120 this year and 80 last year average 100; over sales of 1200 that
    // gives 1 month. "Creditor" subtracts such months, and every other kind adds them.
    if (kind == "Creditor")
        acc -= months;
    else
        acc += months;
}

// Adds to acc without clearing it first, so the caller supplies the starting line.
void clsReportData::CalcWorkingCapitalCycle(YearValues& acc) {
    const bool manufacturing = isManufacturing();
    clsDBCalculation engine(ctx_);
    // The profit-and-loss engine rebuilds DBCMATmpTable first; the rows read next come from that
    // rebuild.
    if (manufacturing)
        engine.clsFuncGetPnLMFC(Tables::DBCMATmpTable);
    else
        engine.clsFuncGetPnLTrad(Tables::DBCMATmpTable);
    OpenWorkTable(QString("select * from %1 where recID IN(1,2,3,4,5,6,8,9,10,12,13,14)")
                      .arg(Database::quoteIdentifier(Tables::DBCMATmpTable)));
    YearValues sales, purchases;
    if (!ReportRecordset.isEmpty()) {
        // A copy is needed because GetCostOfGoodsSold opens another work-table query, which
        // replaces ReportRecordset.
        MemoryRecordset account = ReportRecordset;
        if (manufacturing) {
            AddAverageHoldingMonths(account, {2, 4, 5}, acc);
            AddAverageHoldingMonths(account, {9, 10, 8}, acc);
            AddAverageHoldingMonths(account, {12, 13, 14}, acc);
        } else {
            YearValues cost;
            GetCostOfGoodsSold(cost);
            // Trading: the average of row 3 this year and row 6 last year, over the cost of goods
            // sold.
            AddAverageBalanceMonths(account, {3, 6, 0}, acc, cost, "FinGood");
        }
        GetRowValues(account, 1, sales);
        // Purchases come from row 3 for a manufacturer and row 4 for a trader; both divisors stay
        // as constructed when the work table is empty.
        GetRowValues(account, manufacturing ? 3 : 4, purchases);
    }
    // Row 6 is the debtors' total heading line and row 7 the creditors', each summed per year by
    // YearSumList.
    OpenQuery(QString("SELECT 6 AS RECID,'SUNDRY DEBTORS' AS cParticular,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? "
                      "AND cType='%3' AND nIGDID=%5 UNION SELECT 7 AS RECID,'SUNDRY CREDITORS' AS "
                      "cParticular,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType='%4' AND nIGDID=%5")
                  .arg(YearSumList(), Tables::DBCMAProjectionDtl, fc::SundryDebtors, fc::SundryCreditors,
                       QString::number(fc::TradeRows::Total)),
              ProjectKey::Current(ctx_.state).params());
    // Without debtor or creditor rows, only the stock-holding months already added remain in acc.
    if (ReportRecordset.isEmpty()) return;
    AddAverageBalanceMonths(ReportRecordset, {6, 6, 0}, acc, sales, "Debtors");
    AddAverageBalanceMonths(ReportRecordset, {7, 7, 0}, acc, purchases, "Creditor");
}

void clsReportData::storeExportReceivablesLine() {
    // Stored (zeros) the first time a project without one is built.
    FigureRow exportRow;
    exportRow.nIGDID = fc::TradeRows::Overseas;
    exportRow.RecID = 4;
    exportRow.cType = fc::SundryDebtors;
    exportRow.cParticular = "EXPORT RECEIVABLES";
    // insertRowIfNone makes repeated calls harmless, which matters because both SetReportDatas and
    // CalcTotalCurrentAssets call this.
    FiguresStore(ctx_).insertRowIfNone(exportRow);
}

void clsReportData::CalcTotalCurrentAssets() {
    // Starts from a cleared total; each later addend comes from the project's stored figures.
    FirstTotal.clear();
    FiguresStore figures(ctx_);
    const QList<FigureRow> stock = figures.rows(fc::StockInHand);
    auto addJoined = [&](const QList<std::pair<QString, double>>& plus,
                         const QList<std::pair<QString, double>>& minus) {
        if (const auto v = joinedDifference(plus, minus)) addSumToFirstTotal(*v);
    };
    addSumToFirstTotal(sumOf(stock, isStockImported));
    // Indigenous raw material and stores: the non-imported lines less their imported parts, added
    // only when all four rows exist.
    addJoined({{fc::StockInHand, fc::StockInHandRows::RawMaterial}, {fc::StockInHand, fc::StockInHandRows::MfcStores}},
              {{fc::StockInHand, fc::StockInHandRows::RawImported},
               {fc::StockInHand, fc::StockInHandRows::MfcStoresImported}});
    addFigureToFirstTotal(fc::StockInHand, fc::StockInHandRows::OtherStoresImported);
    addJoined({{fc::StockInHand, fc::StockInHandRows::OtherStores}},
              {{fc::StockInHand, fc::StockInHandRows::OtherStoresImported}});
    addFigureToFirstTotal(fc::StockInHand, fc::StockInHandRows::Wip);
    addFigureToFirstTotal(fc::StockInHand, fc::StockInHandRows::Finished);
    addFigureToFirstTotal(fc::SundryDebtors, fc::TradeRows::Overseas);
    storeExportReceivablesLine();
    // Domestic receivables are the debtors' total less the export line as shown, added only when
    // both rows exist.
    addJoined({{fc::SundryDebtors, fc::TradeRows::Total}}, {{fc::SundryDebtors, fc::TradeRows::Overseas}});
    const QList<FigureRow> other = figures.rows(fc::OtherCurrentAssets);
    addFigureToFirstTotal(fc::OtherCurrentAssets, fc::OtherCurrentAssetsRows::SupplierAdvances);
    addSumToFirstTotal(sumOf(other, isOtherCurrentAsset));
    addSumToFirstTotal(sumOf(other, isDeferredOrAdvanceTax));
    addSumToFirstTotal(figures.sum(fc::Investments));
    addSumToFirstTotal(figures.sum(fc::CashAndBank));
}

void clsReportData::CalcOtherCurrentLiabilities(const QString& kind) {
    // Cleared first, so the result holds only the lines added below.
    FirstTotal.clear();
    FiguresStore figures(ctx_);
    const QList<FigureRow> other = figures.rows(fc::OtherCurrentLiabilities);
    addFigureToFirstTotal(fc::SundryCreditors, fc::TradeRows::Total);
    addFigureToFirstTotal(fc::OtherCurrentLiabilities, fc::OtherCurrentLiabilitiesRows::AdvanceFromCustomers);
    addSumToFirstTotal(sumOf(other, isDividendOrStatutory));
    addFigureToFirstTotal(fc::ProvisionForTax, fc::TaxRows::Tax);
    addSumToFirstTotal(sumOf(other, isInstalmentOrOther));
    // For rpt::Form5, the other banks' borrowings are left out; otherwise they are added,
    // excluding rows that isNotBillsMemo rejects.
    if (kind != rpt::Form5) addSumToFirstTotal(sumOf(figures.rows(fc::OtherBankBorrowings), isNotBillsMemo));
    addSumToFirstTotal(figures.sum(fc::OtherBorrowings));
}
