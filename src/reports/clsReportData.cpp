#include "reports/clsReportData.h"

#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>

#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/FiguresStore.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "reports/clsReportDesign.h"

namespace {

constexpr int kFirstYearCol = 7;
constexpr int kLastYearCol = 16;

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
    QSqlQuery q = ctx_.db.query(sql, QVariantList{ctx_.state.CurrentClientCode, ctx_.state.CurrentProjectId} + params);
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
    auto firstP = [&](int row, const QString& cType, double nIGDID) {
        OpenFigures(cType, nIGDID);
        return FillFirst(g, row);
    };
    auto firstD = [&](int row, const QString& cType, double nIGDID) {
        OpenQuery(QString("SELECT * FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=? ORDER BY RecID")
                      .arg(Tables::DBCMADirectExp),
                  {cType, nIGDID});
        return FillFirst(g, row);
    };

    firstP(4, "BRKDMESTIC", 1005);
    if (firstP(5, "BREXPORT", 1005)) FillGridRowFromRecordset(g, ReportRecordset, 57);
    SumGridRows(g, 6, "4,5", "");
    growthRow(g, 7, 6);
    firstD(9, "OTRINC", 1001);
    firstD(10, "OTRINC", 1002);
    firstD(11, "OTRINC", 1003);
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
    nonOperatingRows(g, 29, "NOPINC");
    nonOperatingRows(g, 33, "NOPEXP");
    SumGridRows(g, 36, "31", "35");
    SumGridRows(g, 37, "26,36", "");
    firstP(38, "PRVTAX", 1003);
    SumGridRows(g, 39, "37", "38");
    firstP(41, "PRVTAX", 1006);
    firstP(42, "PRVTAX", 1005);
    SumGridRows(g, 43, "39", "41");
    SetRatioRow(g, 44, 43, 39, true);
    for (int q = 0; q < 4; ++q) firstP(48 + q, "BRKDMESTIC", 1001 + q);
    SumGridRows(g, 52, "48,49,50,51", "");
    // Without a fourth export quarter the export total written with row 5 stays in row 57.
    for (int q = 0; q < 4; ++q) firstP(54 + q, "BREXPORT", 1001 + q);
    SumGridRows(g, 58, "54,55,56,57", "");
    SumGridRows(g, 59, "52,58", "");
}

void clsReportData::fillForm2Manufacturing(FlexGridModel& g) {
    FiguresStore figures(ctx_);
    auto firstD = [&](int row, const QString& cType, double nIGDID) {
        OpenQuery(QString("SELECT * FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=? ORDER BY RecID")
                      .arg(Tables::DBCMADirectExp),
                  {cType, nIGDID});
        return FillFirst(g, row);
    };

    // Domestic sales: the total sales, then less the export sales.
    firstD(3, "SLSAMT", 1001);
    firstD(4, "SLSAMT", 1003);
    SumGridRows(g, 3, "3", "4");
    SumGridRows(g, 5, "3,4", "");
    firstD(6, "SLSAMT", 1005);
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
    firstD(16, "EXPDIR", 1002);
    firstD(17, "EXPDIR", 1001);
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
    nonOperatingRows(g, 35, "NOPINC");
    nonOperatingRows(g, 39, "NOPEXP");
    SumGridRows(g, 42, "37", "41");
    SumGridRows(g, 43, "32,42", "");
    OpenFigures("PRVTAX", 1003);
    FillFirst(g, 44);
    SumGridRows(g, 45, "43", "44");
    OpenFigures("PRVTAX", 1006);
    FillFirst(g, 47);
    OpenFigures("PRVTAX", 1005);
    FillFirst(g, 48);
    SumGridRows(g, 49, "45", "47");
    SetRatioRow(g, 50, 49, 45, true);
}

// ---- Form III ----

void clsReportData::FillForm3(FlexGridModel& g) {
    FiguresStore figures(ctx_);
    auto one = [&](int row, const QString& cType, double nIGDID) {
        OpenFigures(cType, nIGDID);
        return FillFirst(g, row);
    };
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
    one(9, "SNDCRD", 1001);
    one(10, "OCULIA", 1001);
    one(11, "PRVTAX", 1003);
    one(12, "OCULIA", 1002);
    one(13, "OCULIA", 1003);
    one(14, "OCULIA", 1004);
    sumWhere(15, "OCULIA", [](double id) { return id == 1005 || id == 1006; });
    SumGridRows(g, 16, "8,9,10,11,12,13,14,15", "");
    SumGridRows(g, 17, "7,16", "");

    // Term liabilities.
    for (int k = 0; k < 7; ++k) one(19 + k, "TRMLIA", 1001 + k);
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
    one(30, "RAS-GEN", 1006);
    one(31, "RAS-REV", 1006);
    one(32, "RAS-OTR", 1006);
    one(33, "RAS-PNL", 1006);
    SumGridRows(g, 34, "29,30,31,32,33", "");
    SumGridRows(g, 35, "34,27", "");

    // Current assets.
    sumWhere(37, "CSHBNK", all);
    sumWhere(39, "INVDTL", [](double id) { return id == 1001 || id == 1003 || id == 1004; });
    one(40, "INVDTL", 1002);
    one(43, "SNDDEB", 1003);
    // Domestic receivables: the total debtors less the export receivables as shown.
    {
        const QList<FigureRow> debtors = figures.rows("SNDDEB", 1001);
        for (const FigureRow& r : debtors)
            for (int i = 0; i < YearValues::Count; ++i)
                g.setTextMatrix(42, kFirstYearCol + i, Amount(r.values[i] - CellValue(g, 43, kFirstYearCol + i)));
    }
    one(44, "OCUAST", 1001);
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
    one(49, "STKHND", 1002);
    one(50, "STKHND", 1003);
    one(52, "STKHND", 1010);
    {
        const FigureRow* other = firstOf(stock, 1012);
        const FigureRow* otherImported = firstOf(stock, 1010);
        if (other && otherImported) {
            YearValues v;
            for (int i = 0; i < YearValues::Count; ++i) v[i] = other->values[i] - otherImported->values[i];
            writeYears(g, 53, v);
        }
    }
    one(54, "OCUAST", 1002);
    one(55, "OCUAST", 1003);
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
    for (int k = 0; k < 6; ++k) one(65 + k, "NCUAST", 1001 + k);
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
    one(81, "ADDINF", 1001);
    for (int k = 0; k < 5; ++k) one(83 + k, "ADDINF", 1003 + k);
}
