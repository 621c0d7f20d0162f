// The cash flow statement: its lines, its layout and the statement built into its work table.
#include <QSqlQuery>
#include <cmath>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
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

// Rounded to two decimals, halves to the even digit; never a negative zero.
double round2(double x) {
    const double r = RoundHalfEven(x, 2);
    return r == 0 ? 0.0 : r;
}

// Rounded change of a figure over the previous year (`previous` gives its column), for the years after
// the first (the first is 0).
template <class Previous>
YearValues change(const YearValues& v, Previous previous) {
    YearValues d;
    for (int i = 1; i < YearValues::Count; ++i) d[i] = round2(v[i] - v[previous(i)]);
    return d;
}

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

YearValues rounded(const YearValues& v) {
    YearValues out;
    for (int i = 0; i < YearValues::Count; ++i) out[i] = round2(v[i]);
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
    const auto prev = [this](int i) { return previousYear(i); };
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
    // The stored rows and sums the statement reads, each kind in one reading (nothing below writes them).
    const QList<FigureRow> read =
        figures.rows(QStringList{fc::ApplicantBankBorrowings, fc::ProvisionForTax, fc::RevaluationReserve,
                                 fc::GeneralReserve, fc::OtherReserve, fc::ProfitAndLossReserve});
    std::vector<FiguresStore::SumPart> parts{{fc::CashAndBank, {}},
                                             {fc::ProvisionForTax, fc::TaxRows::Tax},
                                             {fc::NonCurrentAssets, {}},
                                             {fc::IntangibleAssets, {}},
                                             {fc::TermLiabilities, {}}};
    if (!partnership)
        parts.insert(parts.end(),
                     {{fc::ShareCapital, fc::CapitalRows::Additions}, {fc::ShareCapital, fc::CapitalRows::Deletions}});
    const std::vector<YearValues> sums = figures.sums(parts);
    const YearValues& cash = sums[0];

    // Current liabilities (with the applicant bank's borrowings) and current assets other than cash.
    CalcOtherCurrentLiabilities("");
    YearValues cl = FirstTotal;
    for (const FigureRow& r : rowsOf(read, fc::ApplicantBankBorrowings))
        if (heading_rows::isNotBillsMemo(r)) cl = cl + r.values;
    CalcTotalCurrentAssets();
    const YearValues ca = FirstTotal - cash;

    const ChartYears chart = readChart(ctx_);

    // 1. Operating activities. The depreciation added back is what the profit and loss account charged,
    // the additional depreciation with it, whatever the constitution (a company's chart carries none once
    // its rows are saved; one it still carries was charged and must come back, or the year would close
    // short of its balance sheet's cash).
    t.put(2, "Add:PROFIT BEFORE TAX", laterYears(isManufacturing() ? P(19) + P(20) - P(21) : P(14)));
    t.put(3, "Add:DEPRECIATION", laterYears(chart.depreciation));
    const YearValues dl = change(cl, prev);
    const YearValues da = change(ca, prev);
    t.put(4, "Add:Increase In Current Liability", increasePart(dl));
    t.put(5, "Less:Decrease In Current Liability", decreasePart(dl));
    t.put(6, "Less:Increase In Current Assets", increasePart(da));
    t.put(7, "Add:Decrease In Current Assets", decreasePart(da));
    t.put(8, "Cash Generated From Operations", rounded(t.total({2, 3, 4, 7}, {5, 6})));
    t.put(9, "Provision For Tax", laterYears(sums[1]));
    t.put(10, "Net Cash Generated from Operations", t.total({8}, {9}));

    // 2. Investing: the year's depreciation and closing net block against the previous net block.
    YearValues fixed;
    for (int i = 1; i < YearValues::Count; ++i)
        fixed[i] = round2(chart.depreciation[i] + chart.netBlock[i] - chart.netBlock[previousYear(i)]);
    t.put(12, "Add:Sale of Fixed Assets", decreasePart(fixed));
    t.put(13, "Less:Purchase of Fixed Assets In Current Liability", increasePart(fixed));
    t.put(14, "Add:Change in Non Current Assets", negated(change(sums[2], prev)));
    t.put(15, "Add:Change in Intangible Assets", negated(change(sums[3], prev)));
    t.put(16, "Cash From Investing Activities", rounded(t.total({12, 14, 15}, {13})));

    // 3. Financing.
    YearValues additions, deletions;
    if (partnership) {
        auto partners = [&](int nIGDID) {
            QSqlQuery q = ctx_.db.query(QString("SELECT %1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType='%3' "
                                                "AND nIGDID=?")
                                            .arg(YearSumList(), Tables::DBCMAProjPartnerDtl, fc::ShareCapital),
                                        ProjectKey::Current(s).params() + QVariantList{nIGDID});
            return q.next() ? ReadYearValues(q, 0) : YearValues{};
        };
        additions = partners(fc::CapitalRows::Additions);
        deletions = partners(fc::CapitalRows::Deletions);
    } else {
        additions = sums[5];
        deletions = sums[6];
    }
    t.put(18, "Add:Issue of Capital", laterYears(rounded(additions - deletions)));
    t.put(19, "Add:Term Liabilities", change(sums[4], prev));
    const bool dividendRow = !rowsOf(read, fc::ProvisionForTax, fc::TaxRows::Dividend).isEmpty();
    if (dividendRow)
        t.put(20, "Dividend Payable", laterYears(firstRow(read, fc::ProvisionForTax, fc::TaxRows::Dividend)));
    t.put(21, "Cash From Financing Activities", t.total({18, 19}, {20}));

    // 4. Other activities: revaluation of assets less what left the reserves.
    const YearValues reserveOut = firstRow(read, fc::RevaluationReserve, fc::CapitalRows::Deletions) +
                                  firstRow(read, fc::GeneralReserve, fc::CapitalRows::Deletions) +
                                  firstRow(read, fc::OtherReserve, fc::CapitalRows::Deletions) +
                                  firstRow(read, fc::ProfitAndLossReserve, fc::CapitalRows::Deletions);
    t.put(22, "Cash flows from other activities",
          laterYears(firstRow(read, fc::RevaluationReserve, fc::CapitalRows::Additions) - reserveOut));

    // 5. Each year opens with the previous year's cash and bank balance.
    YearValues opening;
    for (int i = 1; i < YearValues::Count; ++i) opening[i] = u == 1 && i == 1 ? 0 : cash[previousYear(i)];
    t.put(23, "Opening Cash And Cash Equivalent", opening);
    t.put(24, "Closing Cash and Cash Equivalent (1 To 4)", t.total({10, 16, 21, 22, 23}));
    t.flush();

    // Without an actual year in use the estimated year has no year to be measured against.
    if (u == 0) ctx_.db.execText("UPDATE " + Database::quoteIdentifier(vTableName) + " SET nEstimated=0");
}
