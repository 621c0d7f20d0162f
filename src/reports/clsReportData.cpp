#include "reports/clsReportData.h"

#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>

#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "reports/clsReportDesign.h"

namespace {

constexpr int kFirstYearCol = 7;
constexpr int kLastYearCol = 16;

// Lines of Forms III and IV that Form V names in its captions.
constexpr int kForm3Rows = 88;
constexpr int kForm3OtherCurrentLiabilities = 16;  // items 2 to 9, Sub-Total(B)
constexpr int kForm3NetWorkingCapital = 76;        // item 46
constexpr int kForm4ManufacturingRows = 33;
constexpr int kForm4ManufacturingCurrentAssets = 23;  // item 9
constexpr int kForm4TradingRows = 19;
constexpr int kForm4TradingCurrentAssets = 11;  // item 6

QStringList yearFields() {
    QStringList f;
    for (const char* c : YearColumns) f << c;
    return f;
}

// The rows of the yearly figures as a result of RecID, cParticular and the ten years.
MemoryRecordset figuresResult(const QList<FigureRow>& rows) {
    std::vector<QVariantList> records;
    for (const FigureRow& r : rows) {
        QVariantList v{r.RecID, r.cParticular};
        for (int i = 0; i < YearValues::Count; ++i) v << r.values[i];
        records.push_back(v);
    }
    return MemoryRecordset(QStringList{"RecID", "cParticular"} + yearFields(), records);
}

YearValues sumOf(const QList<FigureRow>& rows, const std::function<bool(const FigureRow&)>& take) {
    YearValues s;
    for (const FigureRow& r : rows)
        if (take(r))
            for (int i = 0; i < YearValues::Count; ++i) s[i] += r.values[i];
    return s;
}

const FigureRow* firstOf(const QList<FigureRow>& rows, double nIGDID) {
    for (const FigureRow& r : rows)
        if (r.nIGDID == nIGDID) return &r;
    return nullptr;
}

QList<int> rowList(const QString& list) {
    QList<int> rows;
    for (const QString& part : list.split(',', Qt::SkipEmptyParts)) rows << part.trimmed().toInt();
    return rows;
}

// The year column of a depreciation chart year code ("Act1" .. "Pro7"); -1 for any other.
int depYearColumn(const QString& code) {
    static const QStringList codes{"Act1", "Act2", "Estd", "Pro1", "Pro2", "Pro3", "Pro4", "Pro5", "Pro6", "Pro7"};
    const int i = codes.indexOf(code);
    return i < 0 ? -1 : kFirstYearCol + i;
}

}  // namespace

clsReportData::clsReportData(AppContext& ctx) : ctx_(ctx) {}

bool clsReportData::isManufacturing() const { return ctx_.state.BusinessNature.toUpper() == "MANUFACTURER"; }

void clsReportData::SetReportDatas(FlexGridModel& vGrid, const QString& vFlagVal) {
    if (vFlagVal == "FORM2")
        FillForm2(vGrid);
    else if (vFlagVal == "FORM3")
        FillForm3(vGrid);
    else if (vFlagVal == "FORM4")
        FillForm4(vGrid);
    else if (vFlagVal == "FORM5")
        FillForm5MethodI(vGrid);
    else if (vFlagVal == "FORM5II")
        FillForm5MethodII(vGrid);
    else if (vFlagVal == "FORM5III")
        FillForm5Nayak(vGrid);
    else if (vFlagVal == "FORM6")
        FillForm6(vGrid);
    else if (vFlagVal == "FR-DEA")
        FillDebtEquityAnalysis(vGrid);
    else if (vFlagVal == "BR_EVEN")
        FillBreakEvenAnalysis(vGrid);
    else if (vFlagVal == "BBTRMLON")
        FillInterestChart(vGrid);
    else if (vFlagVal == "CASHFLOW" || vFlagVal == "RATIO" || vFlagVal == "FR-DSCR" || vFlagVal == "FR-DSCR-SA")
        FillStatementFromTmpTable(vGrid);
    else if (vFlagVal == "RATIO_WF")
        FillRatiosWithFormula(vGrid);
}

// ---- Cells and numbers ----

double clsReportData::CellValue(const FlexGridModel& grid, int row, int col) {
    return CellNumber(grid.TextMatrix(row, col));
}

QString clsReportData::Amount(double value) const { return FormatAmount(value, ctx_.state.AmountFormat); }

QString clsReportData::RatioText(double value) {
    double r = RoundHalfEven(value, 2);
    if (r == 0) r = 0;  // no "-0"
    return NumberText15(r);
}

void clsReportData::writeYears(FlexGridModel& g, int row, const YearValues& values) const {
    for (int i = 0; i < YearValues::Count; ++i) g.setTextMatrix(row, kFirstYearCol + i, Amount(values[i]));
}

QList<int> clsReportData::YearColumnsInUse() const {
    QList<int> cols;
    for (int c = kFirstYearCol; c <= kLastYearCol; ++c)
        if (clsReportDesign::YearColumnInUse(c, ctx_.state.UnitType, ctx_.state.ProjectionYears)) cols << c;
    return cols;
}

// ---- Row routines ----

void clsReportData::GetRowValues(MemoryRecordset& rs, double rowId, YearArray& values) {
    if (!rs.FindRecId(rowId)) return;
    values.fill(0);
    for (int i = 0; i < 10; ++i) values[i] = rs.yearValue(i);
}

void clsReportData::GetRowValuesPrevYear(MemoryRecordset& rs, double rowId, YearArray& values) {
    if (!rs.FindRecId(rowId)) return;
    values.fill(0);
    for (int i = 1; i < 10; ++i) values[i] = rs.yearValue(i - 1);
}

void clsReportData::AddRowToFirstTotal() {
    for (int i = 0; i < 10; ++i) FirstTotal[i] += ReportRecordset.yearValue(i);
}

void clsReportData::AddRowToSecondTotal() {
    for (int i = 0; i < 10; ++i) SecondTotal[i] += ReportRecordset.yearValue(i);
}

void clsReportData::WriteFirstTotalToRow(FlexGridModel& grid, int row) const {
    for (int i = 0; i < 10; ++i) grid.setTextMatrix(row, kFirstYearCol + i, Amount(FirstTotal[i]));
}

void clsReportData::AddRowToArrayFormatted(YearArray& values, const QString& format) const {
    for (int i = 0; i < 10; ++i) {
        const double v = ReportRecordset.yearValue(i);
        values[i] += format.trimmed().isEmpty() ? v : CellNumber(FormatAmount(v, format));
    }
}

void clsReportData::FillGridRowFromRecordset(FlexGridModel& grid, const MemoryRecordset& rs, int row) const {
    for (int i = 0; i < 10; ++i) grid.setTextMatrix(row, kFirstYearCol + i, Amount(rs.atEnd() ? 0.0 : rs.yearValue(i)));
}

void clsReportData::AddRecordsetToGridRow(FlexGridModel& grid, int target, int source, const QString& sign) {
    for (; !ReportRecordset.atEnd(); ReportRecordset.MoveNext()) {
        for (int i = 0; i < 10; ++i) {
            const int c = kFirstYearCol + i;
            const double v = ReportRecordset.yearValue(i);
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
            if (v > 0) grid.setTextMatrix(target, c, Amount(CellValue(grid, source, c) * 12 / v));
        }
    }
}

void clsReportData::SumGridRows(FlexGridModel& grid, int row, const QString& plusList, const QString& minusList) const {
    const QList<int> plus = rowList(plusList);
    if (row == 0 || plus.isEmpty()) return;
    const QList<int> minus = rowList(minusList);
    for (int c = kFirstYearCol; c <= kLastYearCol; ++c) {
        double v = 0;
        for (int r : plus) v += CellValue(grid, r, c);
        for (int r : minus) v -= CellValue(grid, r, c);
        grid.setTextMatrix(row, c, Amount(v));
    }
}

void clsReportData::SetRatioRow(FlexGridModel& grid, int target, int numerator, int divisor, bool percent) {
    for (int c = kFirstYearCol; c <= kLastYearCol; ++c) {
        const double d = CellValue(grid, divisor, c);
        if (d <= 0) continue;
        double q = CellValue(grid, numerator, c) / d;
        if (percent) q *= 100;
        grid.setTextMatrix(target, c, RatioText(q));
    }
}

void clsReportData::SetMonthsRow(FlexGridModel& grid, int target, int numerator, int divisor) {
    for (int c = kFirstYearCol; c <= kLastYearCol; ++c) {
        const double d = CellValue(grid, divisor, c);
        if (d <= 0) continue;
        grid.setTextMatrix(target, c, RatioText(CellValue(grid, numerator, c) * 12 / d));
    }
}

void clsReportData::SetLowerOfItems(FlexGridModel& grid) {
    for (int c = kFirstYearCol; c < grid.Cols(); ++c)
        grid.setTextMatrix(
            9, c, CellValue(grid, 8, c) > CellValue(grid, 7, c) ? grid.TextMatrix(7, c) : grid.TextMatrix(8, c));
}

// ---- Sources ----

void clsReportData::OpenFigures(const QString& cType, double nIGDID) {
    ReportRecordset = figuresResult(FiguresStore(ctx_).rows(cType, nIGDID));
}

void clsReportData::OpenSums(const YearValues& values) {
    QVariantList v;
    for (int i = 0; i < YearValues::Count; ++i) v << values[i];
    ReportRecordset = MemoryRecordset(yearFields(), {v});
}

void clsReportData::OpenQuery(const QString& sql, const QVariantList& params) {
    QSqlQuery q = ctx_.db.query(sql, ProjectKey::Current(ctx_.state).params() + params);
    ReportRecordset = MemoryRecordset(q);
}

void clsReportData::OpenWorkTable(const QString& sql, const QVariantList& params) {
    QSqlQuery q = ctx_.db.query(sql, params);
    ReportRecordset = MemoryRecordset(q);
}

YearValues clsReportData::DirectSum(const QString& cType, const QString& condition, const QVariantList& params) {
    OpenQuery(QString("SELECT %1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType=?%3")
                  .arg(YearSumList(), Tables::DBCMADirectExp, condition.isEmpty() ? QString() : " AND " + condition),
              QVariantList{cType} + params);
    YearValues v;
    for (int i = 0; i < YearValues::Count; ++i) v[i] = ReportRecordset.yearValue(i);
    return v;
}

bool clsReportData::FillFirst(FlexGridModel& grid, int row) {
    ReportRecordset.MoveFirst();
    if (ReportRecordset.atEnd()) return false;
    FillGridRowFromRecordset(grid, ReportRecordset, row);
    return true;
}

YearValues clsReportData::InterestSum() {
    OpenQuery(QString("SELECT %1 FROM %2 WHERE cCodeNo=? AND nProjID=?").arg(YearSumList(), Tables::DBCMAInterestDtl));
    YearValues v;
    for (int i = 0; i < YearValues::Count; ++i) v[i] = ReportRecordset.yearValue(i);
    return v;
}

void clsReportData::FillFromDepChart(FlexGridModel& grid, int row, const QString& expression) {
    OpenQuery(QString("SELECT cType,IFNULL(SUM(%1),0) AS nValue FROM %2 WHERE cCodeNo=? AND nProjID=? GROUP BY cType")
                  .arg(expression, Tables::DBCMADepChart));
    for (ReportRecordset.MoveFirst(); !ReportRecordset.atEnd(); ReportRecordset.MoveNext()) {
        const int c = depYearColumn(ReportRecordset.value("cType").toString());
        if (c >= 0) grid.setTextMatrix(row, c, Amount(ReportRecordset.value("nValue").toDouble()));
    }
}

// ---- Form II ----

void clsReportData::growthRow(FlexGridModel& g, int row, int source) {
    // Each year in use against the year in use before it; the first year in use has none.
    const QList<int> cols = YearColumnsInUse();
    for (int k = 1; k < cols.size(); ++k) {
        const double prev = CellValue(g, source, cols[k - 1]);
        if (prev <= 0) continue;
        const double cur = CellValue(g, source, cols[k]);
        g.setTextMatrix(row, cols[k], FormatAmount((cur - prev) / prev * 100, "0.00"));
    }
}

void clsReportData::nonOperatingRows(FlexGridModel& g, int row, const QString& cType) {
    const QList<FigureRow> rows = FiguresStore(ctx_).rows(cType);
    if (rows.isEmpty()) return;
    // The first row in RecID order carries its own caption; the rest are summed.
    const FigureRow* first = &rows.first();
    for (const FigureRow& r : rows)
        if (r.RecID < first->RecID) first = &r;
    g.setTextMatrix(row, 5, first->cParticular);
    writeYears(g, row, first->values);
    writeYears(g, row + 1, sumOf(rows, [&](const FigureRow& r) { return r.RecID != first->RecID; }));
    SumGridRows(g, row + 2, QString("%1,%2").arg(row).arg(row + 1), "");
}

void clsReportData::profitRows(FlexGridModel& g, int operating) {
    // The rows as both layouts place them from the operating profit on; each non-operating block is its
    // first row, the rest summed and their sub-total.
    const int income = operating + 3, expenses = operating + 7, net = operating + 10;
    const int beforeTax = net + 1, tax = net + 2, netProfit = net + 3, dividend = net + 5, retained = net + 7;
    auto row = [](int r) { return QString::number(r); };
    nonOperatingRows(g, income, "NOPINC");
    nonOperatingRows(g, expenses, "NOPEXP");
    SumGridRows(g, net, row(income + 2), row(expenses + 2));
    SumGridRows(g, beforeTax, row(operating) + "," + row(net), "");
    fillFirstFigure(g, tax, "PRVTAX", 1003);
    SumGridRows(g, netProfit, row(beforeTax), row(tax));
    fillFirstFigure(g, dividend, "PRVTAX", 1006);
    fillFirstFigure(g, dividend + 1, "PRVTAX", 1005);  // dividend rate
    SumGridRows(g, retained, row(netProfit), row(dividend));
    SetRatioRow(g, retained + 1, retained, netProfit, true);
}

void clsReportData::FillForm2(FlexGridModel& g) {
    // The engine posts the derived rows (tax, stock in hand, sales break-up, loan balances) first.
    clsDBCalculation engine(ctx_);
    if (isManufacturing())
        engine.clsFuncGetPnLMFC("TabPNL");
    else
        engine.clsFuncGetPnLTrad("TabPNL");
    engine.clsFuncGetBalSheetCr("TabBSCR");
    engine.clsFuncGetBalSheetDr("TabBSDR");
    if (isManufacturing())
        fillForm2Manufacturing(g);
    else
        fillForm2Trading(g);
}

void clsReportData::fillForm2Trading(FlexGridModel& g) {
    FiguresStore figures(ctx_);

    fillFirstFigure(g, 4, "BRKDMESTIC", 1005);
    if (fillFirstFigure(g, 5, "BREXPORT", 1005)) FillGridRowFromRecordset(g, ReportRecordset, 57);
    SumGridRows(g, 6, "4,5", "");
    growthRow(g, 7, 6);
    fillFirstDirect(g, 9, "OTRINC", 1001);
    fillFirstDirect(g, 10, "OTRINC", 1002);
    fillFirstDirect(g, 11, "OTRINC", 1003);
    SumGridRows(g, 12, "9,10,11", "");
    SumGridRows(g, 13, "6,12", "");
    writeYears(g, 15, DirectSum("PURAMT"));
    writeYears(g, 16, DirectSum("EXPDIR"));
    SumGridRows(g, 17, "15,16", "");
    writeYears(g, 18, figures.sum("STK-OPNSTK"));
    SumGridRows(g, 19, "17,18", "");
    writeYears(g, 20, figures.sum("STKHND", 1003));
    SumGridRows(g, 21, "19", "20");
    writeYears(g, 22, DirectSum("EXPINDIR"));
    SumGridRows(g, 23, "13", "21,22");
    writeYears(g, 24, InterestSum());
    FillFromDepChart(g, 25, "nDepreciation+nAddDep");
    SumGridRows(g, 26, "23", "24,25");
    profitRows(g, 26);
    for (int q = 0; q < 4; ++q) fillFirstFigure(g, 48 + q, "BRKDMESTIC", 1001 + q);
    SumGridRows(g, 52, "48,49,50,51", "");
    // Without a fourth export quarter the export total written with row 5 stays in row 57.
    for (int q = 0; q < 4; ++q) fillFirstFigure(g, 54 + q, "BREXPORT", 1001 + q);
    SumGridRows(g, 58, "54,55,56,57", "");
    SumGridRows(g, 59, "52,58", "");
}

void clsReportData::fillForm2Manufacturing(FlexGridModel& g) {
    FiguresStore figures(ctx_);

    // Domestic sales: the total sales, then less the export sales.
    fillFirstDirect(g, 3, "SLSAMT", 1001);
    fillFirstDirect(g, 4, "SLSAMT", 1003);
    SumGridRows(g, 3, "3", "4");
    SumGridRows(g, 5, "3,4", "");
    fillFirstDirect(g, 6, "SLSAMT", 1005);
    SumGridRows(g, 7, "5", "6");
    growthRow(g, 8, 7);

    // Raw material and stores consumed: imported (PEROINDIA 1003, STRSPR 1006) and the rest of
    // the consumption (PEROINDIA 1001, STRSPR 1004), each consumption row less the imported rows
    // of its code.
    const QList<FigureRow> peroindia = figures.rows("PEROINDIA");
    const QList<FigureRow> strspr = figures.rows("STRSPR");
    auto heading = [](double id) { return [id](const FigureRow& r) { return r.nIGDID == id; }; };
    YearValues imported = sumOf(peroindia, heading(1003));
    const YearValues importedStores = sumOf(strspr, heading(1006));
    for (int i = 0; i < YearValues::Count; ++i) imported[i] += importedStores[i];
    writeYears(g, 11, imported);
    YearValues indigenous;
    auto consumption = [&](const QList<FigureRow>& rows, double usedId, double importedId) {
        QList<const FigureRow*> imp;
        for (const FigureRow& r : rows)
            if (r.nIGDID == importedId) imp << &r;
        for (const FigureRow& r : rows) {
            if (r.nIGDID != usedId) continue;
            for (int i = 0; i < YearValues::Count; ++i) {
                if (imp.isEmpty()) indigenous[i] += r.values[i];
                for (const FigureRow* b : imp) indigenous[i] += r.values[i] - b->values[i];
            }
        }
    };
    consumption(peroindia, 1001, 1003);
    consumption(strspr, 1004, 1006);
    writeYears(g, 12, indigenous);

    // Other spares: imported STRSPR 1014 and the rest of STRSPR 1012 (both rows needed).
    const FigureRow* otherImported = firstOf(strspr, 1014);
    const FigureRow* otherStores = firstOf(strspr, 1012);
    if (otherImported) writeYears(g, 14, otherImported->values);
    if (otherImported && otherStores) {
        YearValues v;
        for (int i = 0; i < YearValues::Count; ++i) v[i] = otherStores->values[i] - otherImported->values[i];
        writeYears(g, 15, v);
    }
    fillFirstDirect(g, 16, "EXPDIR", 1002);
    fillFirstDirect(g, 17, "EXPDIR", 1001);
    writeYears(g, 18, DirectSum("EXPDIR", "nIGDID NOT IN (1001,1002)"));
    FillFromDepChart(g, 19, "nDepreciation+nAddDep");
    SumGridRows(g, 20, "11,12,14,15,16,17,18,19", "");
    writeYears(g, 21, figures.sum("WIP-OPNSTK"));
    SumGridRows(g, 22, "20,21", "");
    writeYears(g, 23, figures.sum("WIP-CLSSTK"));
    SumGridRows(g, 24, "22", "23");
    writeYears(g, 25, figures.sum("FG-OPNSTK"));
    writeYears(g, 26, figures.sum("FG-CLSSTK"));
    SumGridRows(g, 27, "24,25", "26");
    writeYears(g, 28, DirectSum("EXPINDIR"));
    SumGridRows(g, 29, "27,28", "");
    SumGridRows(g, 30, "7", "29");
    writeYears(g, 31, InterestSum());
    SumGridRows(g, 32, "30", "31");
    profitRows(g, 32);
}

// ---- Form III ----

void clsReportData::FillForm3(FlexGridModel& g) {
    FiguresStore figures(ctx_);
    auto sumWhere = [&](int row, const QString& cType, const std::function<bool(double)>& take) {
        writeYears(g, row, sumOf(figures.rows(cType), [&](const FigureRow& r) { return take(r.nIGDID); }));
    };
    auto all = [](double) { return true; };

    // Current liabilities.
    sumWhere(4, "STB-APPBNK", [](double id) { return id != 1001; });
    sumWhere(5, "STB-OTRBNK", [](double id) { return id != 1001; });
    {
        YearValues bp = figures.sum("STB-APPBNK", 1001);
        const YearValues other = figures.sum("STB-OTRBNK", 1001);
        for (int i = 0; i < YearValues::Count; ++i) bp[i] += other[i];
        writeYears(g, 6, bp);  // memorandum: in no total
    }
    SumGridRows(g, 7, "4,5", "");
    sumWhere(8, "STB-OTHERS", all);
    fillFirstFigure(g, 9, "SNDCRD", 1001);
    fillFirstFigure(g, 10, "OCULIA", 1001);
    fillFirstFigure(g, 11, "PRVTAX", 1003);
    fillFirstFigure(g, 12, "OCULIA", 1002);
    fillFirstFigure(g, 13, "OCULIA", 1003);
    fillFirstFigure(g, 14, "OCULIA", 1004);
    sumWhere(15, "OCULIA", [](double id) { return id == 1005 || id == 1006; });
    SumGridRows(g, 16, "8,9,10,11,12,13,14,15", "");
    SumGridRows(g, 17, "7,16", "");

    // Term liabilities.
    for (int k = 0; k < 7; ++k) fillFirstFigure(g, 19 + k, "TRMLIA", 1001 + k);
    SumGridRows(g, 26, "19,20,21,22,23,24,25", "");
    SumGridRows(g, 27, "17,26", "");

    // Net worth: a partnership's capital is the partners' closing balances.
    if (ctx_.state.CurrentClientStatus == "03") {
        OpenQuery(QString("SELECT %1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType='SHRCAP' AND nIGDID=1006")
                      .arg(YearSumList(), Tables::DBCMAProjPartnerDtl));
        FillGridRowFromRecordset(g, ReportRecordset, 29);
    } else {
        writeYears(g, 29, figures.sum("SHRCAP", 1006));
    }
    fillFirstFigure(g, 30, "RAS-GEN", 1006);
    fillFirstFigure(g, 31, "RAS-REV", 1006);
    fillFirstFigure(g, 32, "RAS-OTR", 1006);
    fillFirstFigure(g, 33, "RAS-PNL", 1006);
    SumGridRows(g, 34, "29,30,31,32,33", "");
    SumGridRows(g, 35, "34,27", "");

    // Current assets.
    sumWhere(37, "CSHBNK", all);
    sumWhere(39, "INVDTL", [](double id) { return id == 1001 || id == 1003 || id == 1004; });
    fillFirstFigure(g, 40, "INVDTL", 1002);
    fillFirstFigure(g, 43, "SNDDEB", 1003);
    // Domestic receivables: the total debtors less the export receivables as shown.
    {
        const QList<FigureRow> debtors = figures.rows("SNDDEB", 1001);
        for (const FigureRow& r : debtors)
            for (int i = 0; i < YearValues::Count; ++i)
                g.setTextMatrix(42, kFirstYearCol + i, Amount(r.values[i] - CellValue(g, 43, kFirstYearCol + i)));
    }
    fillFirstFigure(g, 44, "OCUAST", 1001);
    const QList<FigureRow> stock = figures.rows("STKHND");
    sumWhere(47, "STKHND", [](double id) { return id == 1006 || id == 1008; });
    {
        const FigureRow* rm = firstOf(stock, 1001);
        const FigureRow* stores = firstOf(stock, 1004);
        const FigureRow* rmImported = firstOf(stock, 1006);
        const FigureRow* storesImported = firstOf(stock, 1008);
        if (rm && stores && rmImported && storesImported) {
            YearValues v;
            for (int i = 0; i < YearValues::Count; ++i)
                v[i] = (rm->values[i] + stores->values[i]) - (rmImported->values[i] + storesImported->values[i]);
            writeYears(g, 48, v);
        }
    }
    fillFirstFigure(g, 49, "STKHND", 1002);
    fillFirstFigure(g, 50, "STKHND", 1003);
    fillFirstFigure(g, 52, "STKHND", 1010);
    {
        const FigureRow* other = firstOf(stock, 1012);
        const FigureRow* otherImported = firstOf(stock, 1010);
        if (other && otherImported) {
            YearValues v;
            for (int i = 0; i < YearValues::Count; ++i) v[i] = other->values[i] - otherImported->values[i];
            writeYears(g, 53, v);
        }
    }
    fillFirstFigure(g, 54, "OCUAST", 1002);
    fillFirstFigure(g, 55, "OCUAST", 1003);
    sumWhere(56, "OCUAST", [](double id) { return id != 1001 && id != 1002 && id != 1003; });
    SumGridRows(g, 57, "37,39,40,42,43,44,47,48,49,50,52,53,54,55,56", "");

    // Fixed assets from the depreciation chart: companies ("10", "11") show the closing cost and
    // accumulated depreciation, every other constitution the block and the year's depreciation.
    bool numeric = false;
    const int status = ctx_.state.CurrentClientStatus.trimmed().toInt(&numeric);
    const bool company = numeric && (status == 10 || status == 11);
    FillFromDepChart(g, 59, company ? "nCloseWDVCost" : "nTotal");
    FillFromDepChart(g, 60, company ? "nCloseWDVAccDep" : "nDepreciation+nAddDep");
    SumGridRows(g, 61, "59", "60");

    // Other non-current assets.
    for (int k = 0; k < 6; ++k) fillFirstFigure(g, 65 + k, "NCUAST", 1001 + k);
    writeYears(g, 71, figures.sum("NCUAST", 0));
    SumGridRows(g, 72, "65,66,67,68,69,70,71", "");
    sumWhere(73, "ITGAST", all);

    // Derived figures.
    SumGridRows(g, 74, "57,61,72,73", "");
    SumGridRows(g, 75, "34", "73");
    SumGridRows(g, 76, "26,34", "61,72,73");
    SumGridRows(g, 77, "57", "17");
    SetRatioRow(g, 78, 57, 17, false);
    SetRatioRow(g, 79, 27, 75, false);

    // Additional information.
    fillFirstFigure(g, 81, "ADDINF", 1001);
    for (int k = 0; k < 5; ++k) fillFirstFigure(g, 83 + k, "ADDINF", 1003 + k);
}

// ---- Shared pieces of Forms IV and V ----

std::optional<FigureRow> clsReportData::firstFigure(const QString& cType, double nIGDID) {
    const QList<FigureRow> rows = FiguresStore(ctx_).rows(cType, nIGDID);
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

std::optional<YearValues> clsReportData::joinedDifference(const QList<std::pair<QString, double>>& plus,
                                                          const QList<std::pair<QString, double>>& minus) {
    // Worked out only when every row named exists, as a join of those rows would.
    YearValues v;
    for (const auto& [cType, id] : plus) {
        const auto r = firstFigure(cType, id);
        if (!r) return std::nullopt;
        for (int i = 0; i < YearValues::Count; ++i) v[i] += r->values[i];
    }
    for (const auto& [cType, id] : minus) {
        const auto r = firstFigure(cType, id);
        if (!r) return std::nullopt;
        for (int i = 0; i < YearValues::Count; ++i) v[i] -= r->values[i];
    }
    return v;
}

void clsReportData::addFirstToFirstTotal() {
    ReportRecordset.MoveFirst();
    if (!ReportRecordset.atEnd()) AddRowToFirstTotal();
}

void clsReportData::monthsRow(FlexGridModel& g, int row, int source, const std::optional<YearValues>& divisor) {
    if (!divisor) return;
    OpenSums(*divisor);
    SetMonthsFromRecordset(g, row, source);
}

void clsReportData::addToRow(FlexGridModel& g, int row, const YearValues& values) {
    OpenSums(values);
    AddRecordsetToGridRow(g, row, row, "+");
}

bool clsReportData::fillFirstFigure(FlexGridModel& g, int row, const QString& cType, double nIGDID) {
    OpenFigures(cType, nIGDID);
    return FillFirst(g, row);
}

void clsReportData::openDirect(const QString& cType, double nIGDID) {
    OpenQuery(QString("SELECT * FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=? ORDER BY RecID")
                  .arg(Tables::DBCMADirectExp),
              {cType, nIGDID});
}

bool clsReportData::fillFirstDirect(FlexGridModel& g, int row, const QString& cType, double nIGDID) {
    openDirect(cType, nIGDID);
    return FillFirst(g, row);
}

std::optional<YearValues> clsReportData::firstSales(double nIGDID) {
    openDirect("SLSAMT", nIGDID);
    if (ReportRecordset.atEnd()) return std::nullopt;
    YearValues v;
    for (int i = 0; i < YearValues::Count; ++i) v[i] = ReportRecordset.yearValue(i);
    return v;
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

void clsReportData::GetCostOfGoodsSold(YearArray& out) {
    QStringList sums;
    for (const char* c : YearColumns) sums << QString("ROUND(IFNULL(SUM(%1),0),2) AS %1").arg(c);
    const QString t = Database::quoteIdentifier(Tables::DBCMATmpTable);
    OpenWorkTable(QString("SELECT 21 AS Recid,'OP STOCK+PURCHASES+DIRECT EXP' AS cParticular,%1 FROM %2 AS A WHERE "
                          "(A.RECiD IN(3,4,5)) Union SELECT 22 AS Recid,'Closing Stock' AS cParticular,%1 FROM %2 "
                          "WHERE (RECiD IN(6))")
                      .arg(sums.join(','), t));
    YearArray costs{}, closing{};
    GetRowValues(ReportRecordset, 21, costs);
    GetRowValues(ReportRecordset, 22, closing);
    for (int i = 0; i < 10; ++i) out[i] = costs[i] - closing[i];
}

void clsReportData::AddAverageHoldingMonths(MemoryRecordset& rs, const std::array<double, 3>& rowIds, YearArray& acc) {
    YearArray a{}, b{}, d{};
    GetRowValues(rs, rowIds[0], a);
    GetRowValues(rs, rowIds[1], b);
    GetRowValues(rs, rowIds[2], d);
    for (int i = 0; i < 10; ++i) {
        const double average = a[i] != 0 && b[i] != 0 ? (a[i] + b[i]) / 2 : a[i] + b[i];
        acc[i] += average != 0 && d[i] != 0 ? average / d[i] * 12 : 0;
    }
}

void clsReportData::AddAverageBalanceMonths(MemoryRecordset& rs, const std::array<double, 3>& rowIds, YearArray& acc,
                                            const YearArray& divisor, const QString& kind) {
    YearArray a{}, b{};
    GetRowValues(rs, rowIds[0], a);
    GetRowValuesPrevYear(rs, rowIds[1], b);
    for (int i = 0; i < 10; ++i) {
        const double average = a[i] != 0 && b[i] != 0 ? (a[i] + b[i]) / 2 : a[i] + b[i];
        const double months = average != 0 && divisor[i] != 0 ? average / divisor[i] * 12 : 0;
        acc[i] += kind == "Creditor" ? -months : months;
    }
}

void clsReportData::CalcWorkingCapitalCycle(YearArray& acc) {
    const bool manufacturing = isManufacturing();
    clsDBCalculation engine(ctx_);
    if (manufacturing)
        engine.clsFuncGetPnLMFC(Tables::DBCMATmpTable);
    else
        engine.clsFuncGetPnLTrad(Tables::DBCMATmpTable);
    OpenWorkTable(QString("select * from %1 where recID IN(1,2,3,4,5,6,8,9,10,12,13,14)")
                      .arg(Database::quoteIdentifier(Tables::DBCMATmpTable)));
    YearArray sales{}, purchases{};
    if (!ReportRecordset.isEmpty()) {
        MemoryRecordset account = ReportRecordset;
        if (manufacturing) {
            AddAverageHoldingMonths(account, {2, 4, 5}, acc);
            AddAverageHoldingMonths(account, {9, 10, 8}, acc);
            AddAverageHoldingMonths(account, {12, 13, 14}, acc);
        } else {
            YearArray cost{};
            GetCostOfGoodsSold(cost);
            AddAverageBalanceMonths(account, {3, 6, 0}, acc, cost, "FinGood");
        }
        GetRowValues(account, 1, sales);
        GetRowValues(account, manufacturing ? 3 : 4, purchases);
    }
    OpenQuery(QString("SELECT 6 AS RECID,'SUNDRY DEBTORS' AS cParticular,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? "
                      "AND cType='SNDDEB' AND nIGDID=1001 UNION SELECT 7 AS RECID,'SUNDRY CREDITORS' AS "
                      "cParticular,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType='SNDCRD' AND nIGDID=1001")
                  .arg(YearSumList(), Tables::DBCMAProjectionDtl),
              ProjectKey::Current(ctx_.state).params());
    if (ReportRecordset.isEmpty()) return;
    AddAverageBalanceMonths(ReportRecordset, {6, 6, 0}, acc, sales, "Debtors");
    AddAverageBalanceMonths(ReportRecordset, {7, 7, 0}, acc, purchases, "Creditor");
}

void clsReportData::CalcTotalCurrentAssets() {
    for (int i = 0; i < 10; ++i) FirstTotal[i] = 0;
    FiguresStore figures(ctx_);
    const QList<FigureRow> stock = figures.rows("STKHND");
    auto addJoined = [&](const QList<std::pair<QString, double>>& plus,
                         const QList<std::pair<QString, double>>& minus) {
        if (const auto v = joinedDifference(plus, minus)) addSumToFirstTotal(*v);
    };
    addSumToFirstTotal(sumOf(stock, [](const FigureRow& r) { return r.nIGDID == 1006 || r.nIGDID == 1008; }));
    addJoined({{"STKHND", 1001}, {"STKHND", 1004}}, {{"STKHND", 1006}, {"STKHND", 1008}});
    addFigureToFirstTotal("STKHND", 1010);
    addJoined({{"STKHND", 1012}}, {{"STKHND", 1010}});
    addFigureToFirstTotal("STKHND", 1002);
    addFigureToFirstTotal("STKHND", 1003);
    addFigureToFirstTotal("SNDDEB", 1003);
    // The export receivables line is stored (zeros) the first time a project without one is built.
    FigureRow exportRow;
    exportRow.nIGDID = 1003;
    exportRow.RecID = 4;
    exportRow.cType = "SNDDEB";
    exportRow.cParticular = "EXPORT RECEIVABLES";
    figures.insertRowIfNone(exportRow);
    addJoined({{"SNDDEB", 1001}}, {{"SNDDEB", 1003}});
    const QList<FigureRow> other = figures.rows("OCUAST");
    addFigureToFirstTotal("OCUAST", 1002);
    addSumToFirstTotal(
        sumOf(other, [](const FigureRow& r) { return r.nIGDID != 1001 && r.nIGDID != 1002 && r.nIGDID != 1003; }));
    addSumToFirstTotal(sumOf(other, [](const FigureRow& r) { return r.nIGDID == 1001 || r.nIGDID == 1003; }));
    addSumToFirstTotal(figures.sum("INVDTL"));
    addSumToFirstTotal(figures.sum("CSHBNK"));
}

void clsReportData::CalcOtherCurrentLiabilities(const QString& kind) {
    for (int i = 0; i < 10; ++i) FirstTotal[i] = 0;
    FiguresStore figures(ctx_);
    const QList<FigureRow> other = figures.rows("OCULIA");
    addFigureToFirstTotal("SNDCRD", 1001);
    addFigureToFirstTotal("OCULIA", 1001);
    addSumToFirstTotal(sumOf(other, [](const FigureRow& r) { return r.nIGDID == 1002 || r.nIGDID == 1003; }));
    addFigureToFirstTotal("PRVTAX", 1003);
    addSumToFirstTotal(sumOf(other, [](const FigureRow& r) { return r.nIGDID >= 1004 && r.nIGDID <= 1006; }));
    if (kind != "FORM5")
        addSumToFirstTotal(sumOf(figures.rows("STB-OTRBNK"), [](const FigureRow& r) { return r.nIGDID != 1001; }));
    addSumToFirstTotal(figures.sum("STB-OTHERS"));
}

// ---- Form IV ----

void clsReportData::FillForm4(FlexGridModel& g) {
    if (isManufacturing())
        fillForm4Manufacturing(g);
    else
        fillForm4Trading(g);
    ctx_.db.execText(
        QString("DROP TEMPORARY TABLE IF EXISTS %1").arg(Database::quoteIdentifier(Tables::DBCMATmpTable)));
}

void clsReportData::receivableRows(FlexGridModel& g, int domesticRow, int exportRow) {
    // The domestic receivables are the total less the export receivables as shown.
    OpenFigures("SNDDEB", 1001);
    AddRecordsetToGridRow(g, domesticRow, exportRow, "-");
}

void clsReportData::receivableMonthsRows(FlexGridModel& g, int domesticRow, int exportRow) {
    monthsRow(g, exportRow + 1, exportRow, firstSales(1003));
    const auto total = firstSales(1001);
    const auto exports = firstSales(1003);
    std::optional<YearValues> domestic;
    if (total && exports) {
        YearValues v;
        for (int i = 0; i < YearValues::Count; ++i) v[i] = (*total)[i] - (*exports)[i];
        domestic = v;
    }
    monthsRow(g, domesticRow + 1, domesticRow, domestic);
}

void clsReportData::otherLiabilityRows(FlexGridModel& g, int advancesRow, int statutoryRow, int otherRow) {
    FiguresStore figures(ctx_);
    fillFirstFigure(g, advancesRow, "OCULIA", 1001);
    const QList<FigureRow> other = figures.rows("OCULIA");
    writeYears(g, statutoryRow, sumOf(other, [](const FigureRow& r) { return r.nIGDID == 1002 || r.nIGDID == 1003; }));
    OpenFigures("PRVTAX", 1003);
    AddRecordsetToGridRow(g, statutoryRow, statutoryRow, "+");
    writeYears(g, otherRow, sumOf(other, [](const FigureRow& r) { return r.nIGDID >= 1004 && r.nIGDID <= 1006; }));
    addToRow(g, otherRow, figures.sum("STB-OTHERS"));
}

void clsReportData::form4CurrentAssets(FlexGridModel& g) {
    FiguresStore figures(ctx_);
    auto joined = [&](int row, const QList<std::pair<QString, double>>& plus,
                      const QList<std::pair<QString, double>>& minus) {
        if (const auto v = joinedDifference(plus, minus)) writeYears(g, row, *v);
    };
    if (isManufacturing()) {
        const QList<FigureRow> stock = figures.rows("STKHND");
        writeYears(g, 4, sumOf(stock, [](const FigureRow& r) { return r.nIGDID == 1006 || r.nIGDID == 1008; }));
        joined(6, {{"STKHND", 1001}, {"STKHND", 1004}}, {{"STKHND", 1006}, {"STKHND", 1008}});
        fillFirstFigure(g, 9, "STKHND", 1010);
        joined(11, {{"STKHND", 1012}}, {{"STKHND", 1010}});
        fillFirstFigure(g, 13, "STKHND", 1002);
        fillFirstFigure(g, 15, "STKHND", 1003);
        // Export receivables first: the domestic receivables are the total less them as shown. Without an
        // export receivables row the long form shows zeros.
        if (!fillFirstFigure(g, 19, "SNDDEB", 1003)) writeYears(g, 19, YearValues{});
        receivableRows(g, 17, 19);
        fillFirstFigure(g, 21, "OCUAST", 1002);
        writeYears(g, 22, figures.sum("INVDTL"));
        addToRow(g, 22, figures.sum("CSHBNK"));
        addToRow(g, 22, sumOf(figures.rows("OCUAST"), [](const FigureRow& r) { return r.nIGDID != 1002; }));
        SumGridRows(g, 23, "4,6,9,11,13,15,17,19,21,22", "");
        return;
    }
    fillFirstFigure(g, 3, "STKHND", 1003);
    fillFirstFigure(g, 7, "SNDDEB", 1003);
    receivableRows(g, 5, 7);
    fillFirstFigure(g, 9, "OCUAST", 1002);
    const QList<FigureRow> assets = figures.rows("OCUAST");
    writeYears(g, 10, figures.sum("INVDTL"));
    addToRow(g, 10, figures.sum("CSHBNK"));
    addToRow(g, 10, sumOf(assets, [](const FigureRow& r) { return r.nIGDID == 1001 || r.nIGDID == 1003; }));
    addToRow(g, 10, sumOf(assets, [](const FigureRow& r) {
                 return r.nIGDID != 1001 && r.nIGDID != 1002 && r.nIGDID != 1003;
             }));
    SumGridRows(g, 11, "3,5,7,9,10", "");
}

void clsReportData::fillForm4Manufacturing(FlexGridModel& g) {
    clsDBCalculation(ctx_).clsFuncGetPnLMFC(Tables::DBCMATmpTable);
    const StatementRows account = StatementTable::Read(ctx_.db, Tables::DBCMATmpTable);
    auto accountRow = [&](double id) -> std::optional<YearValues> {
        YearValues v;
        if (clsDBCalculation::GetRecordYearValues(account, id, v) >= account.size()) return std::nullopt;
        return v;
    };
    auto firstValues = [&](const QString& cType, double id) -> std::optional<YearValues> {
        const auto r = firstFigure(cType, id);
        return r ? std::optional<YearValues>(r->values) : std::nullopt;
    };

    form4CurrentAssets(g);
    monthsRow(g, 5, 4, joinedDifference({{"PEROINDIA", 1003}, {"STRSPR", 1006}}, {}));
    monthsRow(g, 7, 6,
              joinedDifference({{"PEROINDIA", 1001}, {"STRSPR", 1004}}, {{"PEROINDIA", 1003}, {"STRSPR", 1006}}));
    monthsRow(g, 10, 9, firstValues("STRSPR", 1014));
    monthsRow(g, 12, 11, joinedDifference({{"STRSPR", 1012}}, {{"STRSPR", 1014}}));
    monthsRow(g, 14, 13, accountRow(11));
    monthsRow(g, 16, 15, accountRow(14));
    receivableMonthsRows(g, 17, 19);

    fillFirstFigure(g, 25, "SNDCRD", 1001);
    monthsRow(g, 26, 25, accountRow(3));
    otherLiabilityRows(g, 27, 28, 30);
    SumGridRows(g, 31, "25,27,28,30", "");
}

void clsReportData::fillForm4Trading(FlexGridModel& g) {
    if (ShowViewer) ShowViewer();
    clsDBCalculation(ctx_).clsFuncGetPnLTrad(Tables::DBCMATmpTable);
    form4CurrentAssets(g);
    {
        // Cost of sales: opening stock plus purchases less closing stock, worked out by the server.
        QStringList cols;
        for (const char* c : YearColumns)
            cols << QString("SUM(CASE WHEN RecID IN (3,4) THEN %1 WHEN RecID=6 THEN -%1 ELSE 0 END) AS %1").arg(c);
        OpenWorkTable(
            QString("SELECT %1 FROM %2").arg(cols.join(','), Database::quoteIdentifier(Tables::DBCMATmpTable)));
        ReportRecordset.MoveFirst();
        SetMonthsFromRecordset(g, 4, 3);
    }
    receivableMonthsRows(g, 5, 7);

    fillFirstFigure(g, 13, "SNDCRD", 1001);
    {
        const StatementRows account = StatementTable::Read(ctx_.db, Tables::DBCMATmpTable);
        YearValues purchases;
        if (clsDBCalculation::GetRecordYearValues(account, 4, purchases) < account.size())
            monthsRow(g, 14, 13, purchases);
    }
    otherLiabilityRows(g, 15, 16, 17);
    SumGridRows(g, 18, "13,15,16,17", "");
}

// ---- Form V ----

void clsReportData::FillForm5MethodI(FlexGridModel& g) { fillForm5(g, false); }

void clsReportData::FillForm5MethodII(FlexGridModel& g) {
    if (ShowViewer) ShowViewer();
    fillForm5(g, true);
}

void clsReportData::copyYears(FlexGridModel& g, int row, const FlexGridModel& source, int sourceRow) {
    for (int c = kFirstYearCol; c <= kLastYearCol; ++c) g.setTextMatrix(row, c, source.TextMatrix(sourceRow, c));
}

FlexGridModel clsReportData::form3Figures() {
    FlexGridModel form3;
    form3.setCols(kLastYearCol + 1);
    form3.setRows(kForm3Rows);
    FillForm3(form3);
    return form3;
}

void clsReportData::fillForm5(FlexGridModel& g, bool methodTwo) {
    // Lines whose captions name lines of Forms III and IV show the figures those forms show.
    CalcTotalCurrentAssets();  // stores the export receivables line when the project has none
    {
        FlexGridModel form4;
        form4.setCols(kLastYearCol + 1);
        form4.setRows(isManufacturing() ? kForm4ManufacturingRows : kForm4TradingRows);
        form4CurrentAssets(form4);
        copyYears(g, 2, form4, isManufacturing() ? kForm4ManufacturingCurrentAssets : kForm4TradingCurrentAssets);
    }
    const FlexGridModel form3 = form3Figures();
    copyYears(g, 3, form3, kForm3OtherCurrentLiabilities);
    SumGridRows(g, 4, "2", "3");

    // The margin: a quarter of the gap (Method I) or of the current assets (Method II), without the
    // export receivables.
    FiguresStore figures(ctx_);
    for (const FigureRow& e : figures.rows("SNDDEB", 1003)) {
        for (int i = 0; i < 10; ++i) {
            const int c = kFirstYearCol + i;
            if (methodTwo)
                g.setTextMatrix(5, c, RatioText(0.25 * (CellValue(g, 2, c) - e.values[i])));
            else
                g.setTextMatrix(5, c, Amount(0.25 * (CellValue(g, 4, c) - e.values[i])));
        }
    }

    // Net working capital: long-term sources less long-term uses, line 46 of Form III.
    copyYears(g, 6, form3, kForm3NetWorkingCapital);

    SumGridRows(g, 7, "4", "5");
    SumGridRows(g, 8, "4", "6");
    SetLowerOfItems(g);
    SumGridRows(g, 10, "5", "6");
}

// ---- Form V by the Nayak Committee norms ----

void clsReportData::FillForm5Nayak(FlexGridModel& g) {
    if (ShowViewer) ShowViewer();
    CalcTotalCurrentAssets();
    WriteFirstTotalToRow(g, 2);
    copyYears(g, 3, form3Figures(), kForm3OtherCurrentLiabilities);
    SumGridRows(g, 4, "2", "3");

    YearArray cycle{};
    CalcWorkingCapitalCycle(cycle);
    for (int i = 0; i < 10; ++i) g.setTextMatrix(5, kFirstYearCol + i, Amount(cycle[i]));
    writeYears(g, 6, FiguresStore(ctx_).sum("CSHBNK"));

    // Projected turnover: total sales less excise duty, each sum rounded to the paisa by the server.
    QStringList sums;
    for (const char* c : YearColumns) sums << QString("ROUND(IFNULL(SUM(%1),0),2) AS %1").arg(c);
    OpenQuery(QString("SELECT 1 AS RecID,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType='SLSAMT' AND nIGDID=1001 "
                      "UNION SELECT 2 AS RecID,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType='SLSAMT' AND "
                      "nIGDID=1005 ORDER BY RecID")
                  .arg(sums.join(','), Tables::DBCMADirectExp),
              ProjectKey::Current(ctx_.state).params());
    ReportRecordset.MoveFirst();
    FillGridRowFromRecordset(g, ReportRecordset, 7);
    ReportRecordset.MoveNext();
    if (!ReportRecordset.atEnd())
        for (int i = 0; i < 10; ++i)
            g.setTextMatrix(7, kFirstYearCol + i,
                            Amount(CellValue(g, 7, kFirstYearCol + i) - ReportRecordset.yearValue(i)));

    for (int c = kFirstYearCol; c <= kLastYearCol; ++c) {
        const double surplus = CellValue(g, 6, c);
        const double turnover = CellValue(g, 7, c);
        g.setTextMatrix(8, c, Amount(surplus == 0 || turnover == 0 ? 0.0 : surplus / turnover * 100));
        g.setTextMatrix(9, c, Amount(turnover * 20 / 100));
        g.setTextMatrix(10, c, Amount(turnover * 5 / 100));
        const double f = CellValue(g, 9, c);
        const double m = CellValue(g, 10, c);
        QString ratio;
        if (m == 0 || f == 0) {
            ratio = "[ 0:0 ]";
        } else {
            const double q = f / m;
            const QString plain = NumberText15(q);
            ratio = "[ 1:" + (plain.contains('.') ? FormatAmount(q, "0.00") : plain) + " ]";
            ratio.remove(".00");
        }
        g.setTextMatrix(11, c, ratio);
        g.setCell(flexcpAlignment, 11, c, 1);
        g.setCell(flexcpFontBold, 11, c, true);
    }
}
