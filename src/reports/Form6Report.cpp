// Form VI, the funds flow statement: its layout and its filler.
#include <QStringList>
#include <algorithm>

#include "core/AppContext.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "grid/FlexGridModel.h"
#include "reports/clsReportData.h"
#include "reports/clsReportDesign.h"

namespace {

struct Form6Caption {
    int row;
    int level;
    const char* serial;
    const char* caption;
};

const Form6Caption kForm6[] = {
    {2, 1, "1.", "Sources"},
    {3, 2, "(a.)", "Net profit (After tax)"},
    {4, 2, "(b.)", "Depreciation"},
    {5, 2, "(c.)", "Increase in capital"},
    {6, 2, "(d.)", "Increase in Term Liabilities (Including Public deposits)"},
    {7, 2, "(e.)", "Decrease in"},
    {8, 3, "(i.)", "Fixed Assets"},
    {9, 3, "(ii.)", "Other non-current assets"},
    {10, 2, "(f.)", "Other"},
    {11, 2, "(g.)", "Total"},
    {12, 1, "2.", "Uses"},
    {13, 2, "(a.)", "Net loss"},
    {14, 2, "(b.)", "Decrease in term Liabilities (Including public deposits)"},
    {15, 2, "(c.)", "Increase in:"},
    {16, 3, "(i.)", "Fixed Assets"},
    {17, 3, "(ii.)", "Other non-current assets"},
    {18, 2, "(d.)", "Dividend payments"},
    {19, 2, "(e.)", "Others"},
    {20, 2, "(f.)", "Total"},
    {21, 1, "3", "Long-term Surplus (+)/Deficit (-)(1-2) * (as per details given below)"},
    {22, 1, "4.", "Increase/decrease in current assets * (as per details given below)"},
    {23, 1, "5.", "Increase/decrease in current liabilities other than Bank borrowings"},
    {24, 1, "6.", "Increase/decrease in working capital gap"},
    {25, 1, "7.", "Net surplus (+)/deficit (-) (Difference of 3 & 6)"},
    {26, 1, "8.", "Increase/decrease in:"},
    {27, 2, "(i.)", "Bank borrowing"},
    {28, 2, "(ii.)", "Net Sales "},
    {29, 1, " ", "*Break-up of(4)"},
    {30, 2, "(i.)", "Increase/Decrease in:"},
    {31, 3, "(a.)", "Raw Materials"},
    {32, 3, "(b.)", "Stocks-in-Process"},
    {33, 3, "(c.)", "Finished Goods"},
    {34, 2, "(ii.)", "Increase/Decrease in Receivables:"},
    {35, 3, "(a.)", "Exports"},
    {36, 3, "(b.)", "Domestic"},
    {37, 2, "(iii.)", "Increase/Decrease in stores Spares"},
    {38, 2, "(iv.)", "Increase/Decrease in other current assets"},
};

constexpr int kFirstYearCol = clsReportDesign::FirstYearCol;

YearValues sumWhere(const QList<FigureRow>& rows, bool (*take)(double nIGDID)) {
    YearValues s;
    for (const FigureRow& r : rows)
        if (take(r.nIGDID))
            for (int i = 0; i < YearValues::Count; ++i) s[i] += r.values[i];
    return s;
}

clsReportData::YearArray toArray(const YearValues& v) {
    clsReportData::YearArray a{};
    for (int i = 0; i < YearValues::Count; ++i) a[i] = v[i];
    return a;
}

// The index (0 Act1 .. 9 Pro7) of a depreciation chart year code; -1 for any other.
int chartYear(const QString& code) {
    static const QStringList codes{"Act1", "Act2", "Estd", "Pro1", "Pro2", "Pro3", "Pro4", "Pro5", "Pro6", "Pro7"};
    return int(codes.indexOf(code));
}

}  // namespace

void clsReportDesign::DesignForm6(FlexGridModel& g) {
    g.setRows(39);
    for (const Form6Caption& c : kForm6) SetRowCaption(g, c.row, 2, c.level, c.serial, c.caption, c.level == 1);
}

int clsReportData::previousYear(int k) const {
    // The estimated year of a project with one actual year follows nActual1 (nActual2 is unused).
    if (k == 2 && ctx_.state.UnitType == 1) return 0;
    return k - 1;
}

void clsReportData::writeChanges(FlexGridModel& g, int row, const YearArray& balance) const {
    for (int k = 1; k < 10; ++k) g.setTextMatrix(row, kFirstYearCol + k, Amount(balance[k] - balance[previousYear(k)]));
}

void clsReportData::FillForm6(FlexGridModel& g) {
    FiguresStore figures(ctx_);
    auto cell = [&](int row, int k) { return CellValue(g, row, kFirstYearCol + k); };
    auto put = [&](int row, int k, double v) { g.setTextMatrix(row, kFirstYearCol + k, Amount(v)); };
    // A quantity shown in one of two rows by its sign: where `toFirst` holds, the first row shows it
    // (a fall of the fixed assets, `negateFirst`, as a positive amount); else the second row, the
    // sources of pairs A and B as uses negated, the uses of pairs D and E as sources negated.
    auto split = [&](const YearArray& q, bool (*toFirst)(double), int first, int second, bool negateFirst = false) {
        for (int k = 1; k < 10; ++k) {
            if (toFirst(q[k]))
                put(first, k, negateFirst ? -q[k] : q[k]);
            else
                put(second, k, negateFirst ? q[k] : -q[k]);
        }
    };
    auto changes = [&](const YearArray& balance) {
        YearArray c{};
        for (int k = 1; k < 10; ++k) c[k] = balance[k] - balance[previousYear(k)];
        return c;
    };
    auto positive = [](double v) { return v > 0; };
    auto addYears = [&](int row, const YearValues& v) {
        for (int k = 1; k < 10; ++k) put(row, k, cell(row, k) + v[k]);
    };

    // 1. Net profit or loss after tax (pair A).
    if (const auto profit = firstFigure("PRVTAX", 1004)) split(toArray(profit->values), positive, 3, 13);

    // 2. The depreciation the profit and loss account charged, by chart year (nActual2 .. nProjected7),
    // and the blocks of the fixed-asset movement from the same grouping.
    YearArray block{}, netBlock{};
    OpenQuery(QString("SELECT cType,IFNULL(SUM(nDepreciation+nAddDep),0) AS nDep,"
                      "IFNULL(SUM(nDepreciation+nAddDep+nCloseWDVCost-nCloseWDVAccDep),0) AS nBlock,"
                      "IFNULL(SUM(nCloseWDVCost-nCloseWDVAccDep),0) AS nNet FROM %1 WHERE cCodeNo=? AND nProjID=? "
                      "GROUP BY cType")
                  .arg(Tables::DBCMADepChart));
    for (ReportRecordset.MoveFirst(); !ReportRecordset.atEnd(); ReportRecordset.MoveNext()) {
        const int k = chartYear(ReportRecordset.value("cType").toString());
        if (k < 0) continue;
        if (k >= 1) put(4, k, ReportRecordset.value("nDep").toDouble());
        block[k] = ReportRecordset.value("nBlock").toDouble();
        netBlock[k] = ReportRecordset.value("nNet").toDouble();
    }
    FirstTotal.fill(0);
    SecondTotal.fill(0);
    for (int i = 0; i < 10; ++i) {
        FirstTotal[i] = block[i];
        SecondTotal[i] = netBlock[i];
    }

    // 3. Increase in capital: additions less deletions (all partners together for a partnership).
    YearValues added, deleted;
    if (ctx_.state.CurrentClientStatus == "03") {
        auto partners = [&](double id) {
            OpenQuery(QString("SELECT %1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType='SHRCAP' AND nIGDID=?")
                          .arg(YearSumList(), Tables::DBCMAProjPartnerDtl),
                      {id});
            YearValues v;
            for (int i = 0; i < YearValues::Count; ++i) v[i] = ReportRecordset.yearValue(i);
            return v;
        };
        added = partners(1002);
        deleted = partners(1005);
    } else {
        added = figures.sum("SHRCAP", 1002);
        deleted = figures.sum("SHRCAP", 1005);
    }
    for (int k = 1; k < 10; ++k) put(5, k, added[k] - deleted[k]);

    // 4. Term liabilities (pair B).
    split(changes(toArray(figures.sum("TRMLIA"))), positive, 6, 14);
    // 5. Fixed assets: the year's block less last year's closing net block (pair C; a fall is a source).
    YearArray movement{};
    for (int k = 1; k < 10; ++k) movement[k] = FirstTotal[k] - SecondTotal[previousYear(k)];
    split(
        movement, [](double v) { return v < 0; }, 8, 16, true);
    // 6. and 7. Other non-current and intangible assets (pairs D and E: a rise is a use).
    split(changes(toArray(figures.sum("NCUAST"))), positive, 17, 9);
    split(changes(toArray(figures.sum("ITGAST"))), positive, 19, 10);
    // 8. Additions to the revaluation reserve.
    if (const auto r = firstFigure("RAS-REV", 1002)) addYears(10, r->values);
    // 9.
    SumGridRows(g, 11, "3,4,5,6,8,9,10", "");
    // 10. Dividend.
    if (const auto d = firstFigure("PRVTAX", 1006))
        for (int k = 1; k < 10; ++k) put(18, k, d->values[k]);
    // 11. Deletions from the reserves.
    for (const char* reserve : {"RAS-REV", "RAS-GEN", "RAS-OTR", "RAS-PNL"})
        if (const auto r = firstFigure(reserve, 1005)) addYears(19, r->values);
    // 12.
    SumGridRows(g, 20, "13,14,16,17,18,19", "");
    SumGridRows(g, 21, "11", "20");

    // 13. Total current assets (stores the zero export-receivables row when the project has none).
    CalcTotalCurrentAssets();
    YearArray assets{};
    std::copy_n(FirstTotal.begin(), 10, assets.begin());
    writeChanges(g, 22, assets);
    // 14. Current liabilities other than bank borrowings.
    CalcOtherCurrentLiabilities(QString());
    const YearValues otherBanks = sumWhere(figures.rows("STB-OTRBNK"), [](double id) { return id != 1001; });
    YearArray liabilities{};
    for (int i = 0; i < 10; ++i) liabilities[i] = FirstTotal[i] - otherBanks[i];
    writeChanges(g, 23, liabilities);
    // 15.
    SumGridRows(g, 24, "22", "23");
    SumGridRows(g, 25, "24", "21");

    // 16. Bank borrowing: a fall shows positive.
    const YearValues applicant = sumWhere(figures.rows("STB-APPBNK"), [](double id) { return id != 1001; });
    for (int k = 1; k < 10; ++k) {
        const int p = previousYear(k);
        put(27, k, (applicant[p] + otherBanks[p]) - (applicant[k] + otherBanks[k]));
    }

    // 17. Net sales: total sales less excise duty.
    YearArray sales{};
    auto addDirectFirst = [&](double id, double sign) {
        OpenQuery(QString("SELECT * FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType='SLSAMT' AND nIGDID=? ORDER BY "
                          "RecID")
                      .arg(Tables::DBCMADirectExp),
                  {id});
        ReportRecordset.MoveFirst();
        if (ReportRecordset.atEnd()) return;
        for (int i = 0; i < 10; ++i) sales[i] += sign * ReportRecordset.yearValue(i);
    };
    addDirectFirst(1001, 1);
    addDirectFirst(1005, -1);
    writeChanges(g, 28, sales);

    // 18. The break-up of the change in current assets.
    auto balanceOf = [&](const std::optional<YearValues>& v) {
        YearArray a{};
        if (v) a = toArray(*v);
        return a;
    };
    auto firstValues = [&](const QString& cType, double id) -> std::optional<YearValues> {
        const auto r = firstFigure(cType, id);
        return r ? std::optional<YearValues>(r->values) : std::nullopt;
    };
    auto plus = [](YearArray a, const std::optional<YearValues>& b) {
        if (b)
            for (int i = 0; i < 10; ++i) a[i] += (*b)[i];
        return a;
    };
    const QList<FigureRow> stock = figures.rows("STKHND");
    YearArray raw = toArray(sumWhere(stock, [](double id) { return id == 1006 || id == 1008; }));
    raw = plus(raw, joinedDifference({{"STKHND", 1001}, {"STKHND", 1004}}, {{"STKHND", 1006}, {"STKHND", 1008}}));
    writeChanges(g, 31, raw);
    writeChanges(g, 32, balanceOf(firstValues("STKHND", 1002)));
    writeChanges(g, 33, balanceOf(firstValues("STKHND", 1003)));
    writeChanges(g, 35, balanceOf(firstValues("SNDDEB", 1003)));
    writeChanges(g, 36, balanceOf(joinedDifference({{"SNDDEB", 1001}}, {{"SNDDEB", 1003}})));
    YearArray stores = balanceOf(firstValues("STKHND", 1010));
    stores = plus(stores, joinedDifference({{"STKHND", 1012}}, {{"STKHND", 1010}}));
    writeChanges(g, 37, stores);
    const QList<FigureRow> other = figures.rows("OCUAST");
    YearArray otherAssets = balanceOf(firstValues("OCUAST", 1002));
    otherAssets = plus(otherAssets, sumWhere(other, [](double id) { return id == 1001 || id == 1003; }));
    otherAssets = plus(otherAssets, figures.sum("INVDTL"));
    otherAssets = plus(otherAssets, figures.sum("CSHBNK"));
    writeChanges(g, 38, otherAssets);

    // 19. Every cell still empty shows 0, the headings and the other cell of each pair among them.
    for (int row = 2; row <= 38; ++row)
        for (int k = 1; k < 10; ++k)
            if (g.TextMatrix(row, kFirstYearCol + k).isEmpty()) put(row, k, 0);
    // 20. The first year shown has no previous year: 0 throughout.
    const int firstShown = ctx_.state.UnitType == 0 ? 9 : 7;
    for (int row = 2; row <= 38; ++row) g.setTextMatrix(row, firstShown, Amount(0));
}
