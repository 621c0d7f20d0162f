// Form V, the maximum permissible bank finance by both methods of lending and by the Nayak Committee
// norms: its lines, its layouts and its fillers.
#include <QStringList>

#include "core/AppContext.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "grid/HeldAmount.h"
#include "reports/FormTables.h"
#include "reports/clsReportData.h"
#include "reports/clsReportDesign.h"

namespace {

// The year columns run from kFirstYearCol to kLastYearCol inclusive. copyYears walks that whole
// range, while the per-year loops below count ten columns from kFirstYearCol.
constexpr int kFirstYearCol = clsReportDesign::FirstYearCol;
constexpr int kLastYearCol = clsReportDesign::LastYearCol;

}  // namespace

const ReportTable& Form5Table(bool manufacturing) {
    using namespace form5;
    // Every line and rule except the first caption is the same in both layouts, so the lambda
    // takes just that caption.
    static const auto build = [](const char* currentAssets) {
        ReportTable t = NamedLines(
            LineNames,
            {
                {CurrentAssets, "1.", 1, currentAssets},
                {OtherCurrentLiabilities, "2.", 1,
                 "Current Liabilities (Other than bank borrowing) (2 to 9 of Form III)"},
                {WorkingCapitalGap, "3.", 1, "Working Capital Gap (WCG)(1-2)",
                 Sum(CurrentAssets).less({OtherCurrentLiabilities})},
                {MinimumMargin, "4.", 1,
                 "Minimum stipulated net working Capital i.e. 25% of WCG/25% of total current asset as the case may be "
                 "depending upon the method of lending being applied (Export receivables to be excluded under both "
                 "methods)"},
                {NetWorkingCapital, "5.", 1, "Actual/projected net working capital (46 in Form III)"},
                {AssessedFinance, "6.", 1, "Assessed Bank Finance (3-4)", Sum(WorkingCapitalGap).less({MinimumMargin})},
                {GapLessNetWorkingCapital, "7.", 1, "Item 3 minus item 5",
                 Sum(WorkingCapitalGap).less({NetWorkingCapital})},
                {PermissibleFinance, "8.", 1, "Maximum permissible bank finance (Item 6 or 7 whichever is Lower)",
                 LowerOf(AssessedFinance, GapLessNetWorkingCapital)},
                {Shortfall, "9.", 1, "Excess borrowings representing shortfall in NWC(4-5)",
                 Sum(MinimumMargin).less({NetWorkingCapital})},
            });
        return t;
    };
    static const ReportTable manufacturer = build("Total Current Assets,(9 in Form IV)");
    static const ReportTable trading = build("Total Current Assets,(6 in Form IV)");
    return manufacturing ? manufacturer : trading;
}

// Only the gap has a rule here; FillForm5Nayak writes every other line, the percentage, finance,
// margin and ratio lines included.
const ReportTable& Form5NayakTable() {
    using namespace form5;
    static const ReportTable table = NamedLines(
        LineNames,
        {
            {CurrentAssets, "1.", 2, "Total Current Assets"},
            {OtherCurrentLiabilities, "2.", 2, "Current Liabilities (Other than bank borrowing) (2 to 9 of Form III)"},
            {WorkingCapitalGap, "3.", 2, "Working Capital Gap", Sum(CurrentAssets).less({OtherCurrentLiabilities})},
            {OperatingCycle, "4.", 2, "Working Capital Cycle (in months)"},
            {LiquidSurplus, "5.", 2, "Liquid Surplus"},
            {ProjectedTurnover, "6.", 2, "Projected turnover"},
            {SurplusShare, "7.", 2, "% of liquid surplus to projected turnover"},
            {BankFinance, "8.", 2, "Permissible Bank Finance"},
            {MarginMoney, "9.", 2, "Margin Money"},
            {MarginRatio, "10.", 2, "Ratio of Margin money to bank finance"},
        });
    return table;
}

// The layout follows the project type, as does the table that fillForm5 looks up, so the rows of
// design and fill agree.
void clsReportDesign::DesignForm5(FlexGridModel& g) { WriteReportLines(g, Form5Table(IsManufacturing())); }

void clsReportDesign::DesignForm5III(FlexGridModel& g) { WriteReportLines(g, Form5NayakTable()); }

void clsReportData::FillForm5MethodI(FlexGridModel& g) { fillForm5(g, false); }

void clsReportData::FillForm5MethodII(FlexGridModel& g) {
    if (ShowViewer) ShowViewer();
    fillForm5(g, true);
}

// Copies cell text, not values, over the same year columns. Both grids must therefore share the
// column layout.
void clsReportData::copyYears(FlexGridModel& g, int row, const FlexGridModel& source, int sourceRow) {
    for (int c = kFirstYearCol; c <= kLastYearCol; ++c) g.setTextMatrix(row, c, source.TextMatrix(sourceRow, c));
}

void clsReportData::fillForm5(FlexGridModel& g, bool methodTwo) {
    using namespace form5;
    const ReportTable& t = Form5Table(isManufacturing());
    const auto row = RowsOf(t);
    // Lines whose captions name lines of Forms III and IV show the figures those forms show.
    storeExportReceivablesLine();
    // The source row is found in the Form IV table of the same layout, so the copy stays right
    // whichever layout is used.
    copyYears(g, row(CurrentAssets), form4Figures(), ReportRow(Form4Table(isManufacturing()), form4::CurrentAssets));
    const FlexGridModel form3 = form3Figures();
    copyYears(g, row(OtherCurrentLiabilities), form3, ReportRow(Form3Table(), form3::SubTotalB));
    ApplyRule(g, t, WorkingCapitalGap);

    // The margin: a quarter of the gap (Method I) or of the current assets (Method II), without the
    // export receivables. Both are amounts of the form, shown in the amount format, so that the finance
    // assessed and the shortfall add up as shown.
    FiguresStore figures(ctx_);
    const int base = methodTwo ? row(CurrentAssets) : row(WorkingCapitalGap);
    // Each matching figure row rewrites the whole margin line, so the last row's values remain.
    // With no such row, this loop writes nothing.
    for (const FigureRow& e : figures.rows(fc::SundryDebtors, fc::TradeRows::Overseas)) {
        for (int i = 0; i < 10; ++i) {
            const int c = kFirstYearCol + i;
            g.setTextMatrix(row(MinimumMargin), c,
                            Amount(0.25 * (CellValue(g, base, c) - HeldAmount(e.values[i], ctx_.state.AmountFormat))));
        }
    }

    // Net working capital: long-term sources less long-term uses, line 46 of Form III.
    copyYears(g, row(NetWorkingCapital), form3, ReportRow(Form3Table(), form3::NetWorkingCapital));
    ApplyRules(g, t);
}

void clsReportData::FillForm5Nayak(FlexGridModel& g) {
    using namespace form5;
    const ReportTable& t = Form5NayakTable();
    const auto row = RowsOf(t);
    if (ShowViewer) ShowViewer();
    // The current assets come from the first total that CalcTotalCurrentAssets leaves, not from a
    // copy of Form IV.
    CalcTotalCurrentAssets();
    WriteFirstTotalToRow(g, row(CurrentAssets));
    copyYears(g, row(OtherCurrentLiabilities), form3Figures(), ReportRow(Form3Table(), form3::SubTotalB));

    YearValues cycle;
    CalcWorkingCapitalCycle(cycle);
    writeYears(g, row(OperatingCycle), cycle);
    writeYears(g, row(LiquidSurplus), FiguresStore(ctx_).sum(fc::CashAndBank));

    // Projected turnover: total sales less excise duty, each sum rounded to the paisa by the server.
    QStringList sums;
    // IFNULL makes a year with no rows sum to 0. Each column is aliased to its own name, so the
    // recordset reads like a single figure line.
    for (const char* c : YearColumns) sums << QString("ROUND(IFNULL(SUM(%1),0),2) AS %1").arg(c);
    // The query yields up to two rows, ordered by RecID: 1 holds the total sales and 2 holds the
    // excise duty.
    OpenQuery(QString("SELECT 1 AS RecID,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType='%3' AND nIGDID=%4 "
                      "UNION SELECT 2 AS RecID,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType='%3' AND "
                      "nIGDID=%5 ORDER BY RecID")
                  .arg(sums.join(','), Tables::DBCMADirectExp, fc::Sales, QString::number(fc::SalesRows::Total),
                       QString::number(fc::SalesRows::Excise)),
              ProjectKey::Current(ctx_.state).params());
    const int turnoverRow = row(ProjectedTurnover);
    ReportRecordset.MoveFirst();
    FillGridRowFromRecordset(g, ReportRecordset, turnoverRow);
    ReportRecordset.MoveNext();
    // Only when the excise row exists is it subtracted year by year. For example, sales of 1000
    // less excise of 100 give a turnover of 900.
    if (!ReportRecordset.atEnd())
        for (int i = 0; i < 10; ++i)
            g.setTextMatrix(turnoverRow, kFirstYearCol + i,
                            Amount(CellValue(g, turnoverRow, kFirstYearCol + i) - ReportRecordset.yearValue(i)));

    for (int c = kFirstYearCol; c <= kLastYearCol; ++c) {
        const double surplus = CellValue(g, row(LiquidSurplus), c);
        const double turnover = CellValue(g, turnoverRow, c);
        // The share is forced to 0 when either the surplus or the turnover is 0, so no division by
        // zero occurs.
        g.setTextMatrix(row(SurplusShare), c, Amount(surplus == 0 || turnover == 0 ? 0.0 : surplus / turnover * 100));
        g.setTextMatrix(row(BankFinance), c, Amount(turnover * 20 / 100));
        g.setTextMatrix(row(MarginMoney), c, Amount(turnover * 5 / 100));
        // The finance and margin are read back from their cells, so the ratio uses the amounts as
        // shown. For example, a turnover of 900 gives finance 180 and margin 45, so q = 4.
        const double f = CellValue(g, row(BankFinance), c);
        const double m = CellValue(g, row(MarginMoney), c);
        QString ratio;
        if (m == 0 || f == 0) {
            ratio = "[ 0:0 ]";
        } else {
            const double q = f / m;
            const QString plain = NumberText15(q);
            // A fractional quotient is cut to two decimals and any ".00" is then removed. So 4.001
            // shows as "[ 1:4 ]", 4.25 as "[ 1:4.25 ]", and a quotient with no decimal point keeps
            // its plain text.
            ratio = "[ 1:" + (plain.contains('.') ? FormatAmount(q, "0.00") : plain) + " ]";
            ratio.remove(".00");
        }
        g.setTextMatrix(row(MarginRatio), c, ratio);
        g.setCell(flexcpAlignment, row(MarginRatio), c, 1);
        g.setCell(flexcpFontBold, row(MarginRatio), c, true);
    }
    // After this call, the gap line holds current assets less other current liabilities.
    ApplyRules(g, t);
}
