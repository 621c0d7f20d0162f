// The cash flow statement: its lines, its layout and the statement built into its work table.
#include <QSqlQuery>
#include <cmath>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/BalanceSheet.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "grid/HeldAmount.h"
#include "reports/FormTables.h"
#include "reports/HeadingRows.h"
#include "reports/ReportTable.h"
#include "reports/clsReportData.h"
#include "reports/clsReportDesign.h"

namespace {

// Line key = the statement's RecID.
const ReportTable kCashFlow = NamedStatementLines({
    {1, "1.", 1, "Cash flows from operating activities"},
    {2, "Add:", 2, "Net profit before taxation"},
    {3, "Add:", 2, "Depreciation"},
    {4, "Add:", 2, "Increase in current liabilities"},
    {5, "Less:", 2, "Decrease in current liabilities"},
    {6, "Less:", 2, "Increase in current Assets"},
    {7, "Add:", 2, "Decrease in current Assets"},
    {8, " ", 1, "Cash generated from operations"},
    {9, "Less:", 2, "Income tax payable"},
    {10, " ", 1, "Net cash from operations"},
    {11, "2.", 1, "Cash flows from investing activities"},
    {12, "Add:", 2, "Sale of fixed Assets"},
    {13, "Less:", 2, "Purchase of fixed Assets"},
    {14, "Add:", 2, "Change in non current Assets"},
    {15, "Add:", 2, "Change in intengible Assets"},
    {16, " ", 1, "Cash from investing activities"},
    {17, "3.", 1, "Cash flows from financing activities"},
    {18, "Add:", 2, "Issue of capital"},
    {19, "Add:", 2, "(+)/(-) in term liabilities"},
    {20, "Less:", 2, "Dividend paid"},
    {21, " ", 1, "Cash from financing activities"},
    {22, "4.", 1, "Cash flows from other activities"},
    {23, "5.", 1, "Opening cash and cash equivalents"},
    {24, " ", 1, "Closing cash and cash equivalents (1 to 5)", {}, true},
});

// The increase part of a change (itself when above 0) and its decrease part (as a positive amount).
YearValues increasePart(const YearValues& d) {
    YearValues out;
    for (int i = 0; i < YearValues::Count; ++i) out[i] = d[i] > 0 ? d[i] : 0;
    return out;
}
YearValues decreasePart(const YearValues& d) {
    YearValues out;
    for (int i = 0; i < YearValues::Count; ++i) out[i] = d[i] > 0 ? 0 : (d[i] == 0 ? 0 : -d[i]);
    return out;
}

YearValues negated(const YearValues& v) {
    YearValues out;
    for (int i = 0; i < YearValues::Count; ++i) out[i] = v[i] == 0 ? 0 : -v[i];
    return out;
}

// Every year but the first actual one (which has no previous year).
YearValues laterYears(YearValues v) {
    v[0] = 0;
    return v;
}

// The stored rows of a code and heading among rows read together (in heading and row order), compared
// as the server compares codes: without regard to case or trailing blanks.
QList<FigureRow> rowsOf(const QList<FigureRow>& read, const QString& cType, std::optional<double> nIGDID = {}) {
    QList<FigureRow> out;
    for (const FigureRow& r : read) {
        QString code = r.cType;
        while (code.endsWith(' ')) code.chop(1);
        if (code.compare(cType, Qt::CaseInsensitive) == 0 && (!nIGDID || r.nIGDID == *nIGDID)) out << r;
    }
    return out;
}

YearValues firstRow(const QList<FigureRow>& read, const QString& cType, double nIGDID) {
    const QList<FigureRow> rows = rowsOf(read, cType, nIGDID);
    return rows.isEmpty() ? YearValues{} : rows.first().values;
}

// Depreciation-chart sums by year code.
struct ChartYears {
    YearValues depreciation;  // nDepreciation + nAddDep
    YearValues netBlock;      // closing cost less accumulated depreciation
};

ChartYears readChart(AppContext& ctx) {
    ChartYears c;
    QSqlQuery q = ctx.db.query(QString("SELECT cType,IFNULL(SUM(nDepreciation),0),IFNULL(SUM(nAddDep),0),"
                                       "IFNULL(SUM(nCloseWDVCost-nCloseWDVAccDep),0) FROM %1 WHERE cCodeNo=? AND "
                                       "nProjID=? GROUP BY cType")
                                   .arg(Tables::DBCMADepChart),
                               ProjectKey::Current(ctx.state).params());
    while (q.next()) {
        const QString code = q.value(0).toString();
        for (int i = 0; i < YearValues::Count; ++i) {
            if (code.compare(DepreciationYearCodes[i], Qt::CaseInsensitive) != 0) continue;
            c.depreciation[i] += q.value(1).toDouble() + q.value(2).toDouble();
            c.netBlock[i] += q.value(3).toDouble();
        }
    }
    return c;
}

}  // namespace

const ReportTable& CashFlowTable() { return kCashFlow; }

void clsReportDesign::DesignCashFlow(FlexGridModel& vGrid) { WriteReportLines(vGrid, kCashFlow); }

void clsReportData::BuildCashFlowTable(const QString& vTableName) {
    ProgramState& s = ctx_.state;
    const int u = s.UnitType;
    clsDBCalculation engine(ctx_);
    // Only the liabilities side's refresh of the derived rows is used.
    engine.clsFuncGetBalSheetCr(Tables::DBCMATmpTableBALCr);
    if (isManufacturing())
        engine.clsFuncGetPnLMFC(Tables::DBCMATmpTablePNL);
    else
        engine.clsFuncGetPnLTrad(Tables::DBCMATmpTablePNL);
    const StatementRows pnl = StatementTable::Read(ctx_.db, Tables::DBCMATmpTablePNL);
    auto P = [&](int n) {
        YearValues v;
        clsDBCalculation::GetRecordYearValues(pnl, n, v);
        return v;
    };

    StatementTable t(ctx_.db, vTableName, s.AmountFormat);
    t.create();
    FiguresStore figures(ctx_);
    const bool partnership = s.CurrentClientStatus == "03";
    // The stored rows and lines the statement reads, each kind in one reading (nothing below writes them).
    const QList<FigureRow> read = figures.rows(QStringList{
        fc::ProvisionForTax, fc::RevaluationReserve, fc::GeneralReserve, fc::OtherReserve, fc::ProfitAndLossReserve});
    std::vector<FiguresStore::SumPart> parts{{fc::ProvisionForTax, fc::TaxRows::Tax}};
    if (!partnership)
        parts.insert(parts.end(),
                     {{fc::ShareCapital, fc::CapitalRows::Additions}, {fc::ShareCapital, fc::CapitalRows::Deletions}});
    const std::vector<YearValues> sums = figures.sums(parts);
    // Every balance a change is measured on is a line of the balance sheet as it shows it, and every change is
    // the difference of two years' lines as shown (changes()), so each year closes on the balance sheet's cash
    // and the next opens on it, in every amount format.
    const EngineCalc::BalanceSheetLines sheet = EngineCalc::ReadBalanceSheetLines(ctx_);
    auto liabilities = [&](int line) { return sheet.liabilities.at(line); };
    auto assets = [&](int line) { return sheet.assets.at(line); };
    const YearValues cash = assets(8);
    // Current liabilities: the short-term borrowings, creditors, other current liabilities and the provision for
    // tax; current assets other than cash: the investments, stock, debtors and other current assets.
    const YearValues cl = ShownLinesTotal({liabilities(4), liabilities(5), liabilities(6), liabilities(7)});
    const YearValues ca = ShownLinesTotal({assets(4), assets(5), assets(6), assets(7)});

    // The depreciation as the account charges it and the net block as the balance sheet's fixed assets.
    const ChartYears chart = readChart(ctx_);
    const YearValues depreciation = HeldAmounts(chart.depreciation, s.AmountFormat);
    const YearValues netBlock = HeldAmounts(chart.netBlock, s.AmountFormat);

    // 1. Operating activities. The depreciation added back is what the profit and loss account charged,
    // the additional depreciation with it, whatever the constitution (a company's chart carries none once
    // its rows are saved; one it still carries was charged and must come back, or the year would close
    // short of its balance sheet's cash).
    t.put(2, "Add:PROFIT BEFORE TAX", laterYears(isManufacturing() ? P(19) + P(20) - P(21) : P(14)));
    t.put(3, "Add:DEPRECIATION", laterYears(depreciation));
    const YearValues dl = changes(cl);
    const YearValues da = changes(ca);
    t.put(4, "Add:Increase In Current Liability", increasePart(dl));
    t.put(5, "Less:Decrease In Current Liability", decreasePart(dl));
    t.put(6, "Less:Increase In Current Assets", increasePart(da));
    t.put(7, "Add:Decrease In Current Assets", decreasePart(da));
    t.put(8, "Cash Generated From Operations", t.total({2, 3, 4, 7}, {5, 6}));
    t.put(9, "Provision For Tax", laterYears(sums[0]));
    t.put(10, "Net Cash Generated from Operations", t.total({8}, {9}));

    // 2. Investing: the year's depreciation and closing net block against the previous net block.
    const YearValues fixed = ShownLinesTotal({depreciation, changes(netBlock)});
    t.put(12, "Add:Sale of Fixed Assets", decreasePart(laterYears(fixed)));
    t.put(13, "Less:Purchase of Fixed Assets In Current Liability", increasePart(laterYears(fixed)));
    t.put(14, "Add:Change in Non Current Assets", negated(changes(assets(2))));
    t.put(15, "Add:Change in Intangible Assets", negated(changes(assets(3))));
    t.put(16, "Cash From Investing Activities", t.total({12, 14, 15}, {13}));

    // 3. Financing.
    YearValues additions, deletions;
    if (partnership) {
        additions = partnersLine(fc::CapitalRows::Additions);
        deletions = partnersLine(fc::CapitalRows::Deletions);
    } else {
        additions = sums[1];
        deletions = sums[2];
    }
    t.put(18, "Add:Issue of Capital", laterYears(ShownLinesTotal({additions}, {deletions})));
    t.put(19, "Add:Term Liabilities", changes(liabilities(3)));
    const bool dividendRow = !rowsOf(read, fc::ProvisionForTax, fc::TaxRows::Dividend).isEmpty();
    if (dividendRow)
        t.put(20, "Dividend Payable", laterYears(firstRow(read, fc::ProvisionForTax, fc::TaxRows::Dividend)));
    t.put(21, "Cash From Financing Activities", t.total({18, 19}, {20}));

    // 4. Other activities: revaluation of assets less what left the reserves.
    t.put(22, "Cash flows from other activities",
          laterYears(ShownLinesTotal({firstRow(read, fc::RevaluationReserve, fc::CapitalRows::Additions)},
                                     {firstRow(read, fc::RevaluationReserve, fc::CapitalRows::Deletions),
                                      firstRow(read, fc::GeneralReserve, fc::CapitalRows::Deletions),
                                      firstRow(read, fc::OtherReserve, fc::CapitalRows::Deletions),
                                      firstRow(read, fc::ProfitAndLossReserve, fc::CapitalRows::Deletions)})));

    // 5. Each year opens with the previous year's cash and bank balance.
    YearValues opening;
    for (int i = 1; i < YearValues::Count; ++i) opening[i] = u == 1 && i == 1 ? 0 : cash[previousYear(i)];
    t.put(23, "Opening Cash And Cash Equivalent", opening);
    t.put(24, "Closing Cash and Cash Equivalent (1 To 4)", t.total({10, 16, 21, 22, 23}));
    t.flush();

    // Without an actual year in use the estimated year has no year to be measured against.
    if (u == 0) ctx_.db.execText("UPDATE " + Database::quoteIdentifier(vTableName) + " SET nEstimated=0");
}
