// Form VI, the funds flow statement: its lines, its layout and its filler.
#include <QStringList>
#include <algorithm>

#include "core/AppContext.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "grid/FlexGridModel.h"
#include "grid/HeldAmount.h"
#include "reports/FormTables.h"
#include "reports/HeadingRows.h"
#include "reports/clsReportData.h"
#include "reports/clsReportDesign.h"

namespace {

constexpr int kFirstYearCol = clsReportDesign::FirstYearCol;

}  // namespace

const ReportTable& Form6Table() {
    using namespace form6;
    static const ReportTable table = NamedLines(
        LineNames,
        {
            {SourcesHeading, "1.", 1, "Sources"},
            {NetProfit, "(a.)", 2, "Net profit (After tax)"},
            {Depreciation, "(b.)", 2, "Depreciation"},
            {CapitalIncrease, "(c.)", 2, "Increase in capital"},
            {TermLiabilitiesIncrease, "(d.)", 2, "Increase in Term Liabilities (Including Public deposits)"},
            {SourcesDecreaseHeading, "(e.)", 2, "Decrease in"},
            {FixedAssetsDecrease, "(i.)", 3, "Fixed Assets"},
            {NonCurrentAssetsDecrease, "(ii.)", 3, "Other non-current assets"},
            {OtherSources, "(f.)", 2, "Other"},
            {SourcesTotal, "(g.)", 2, "Total",
             Sum(NetProfit, Depreciation, CapitalIncrease, TermLiabilitiesIncrease, FixedAssetsDecrease,
                 NonCurrentAssetsDecrease, OtherSources)},
            {UsesHeading, "2.", 1, "Uses"},
            {NetLoss, "(a.)", 2, "Net loss"},
            {TermLiabilitiesDecrease, "(b.)", 2, "Decrease in term Liabilities (Including public deposits)"},
            {UsesIncreaseHeading, "(c.)", 2, "Increase in:"},
            {FixedAssetsIncrease, "(i.)", 3, "Fixed Assets"},
            {NonCurrentAssetsIncrease, "(ii.)", 3, "Other non-current assets"},
            {DividendPayments, "(d.)", 2, "Dividend payments"},
            {OtherUses, "(e.)", 2, "Others"},
            {UsesTotal, "(f.)", 2, "Total",
             Sum(NetLoss, TermLiabilitiesDecrease, FixedAssetsIncrease, NonCurrentAssetsIncrease, DividendPayments,
                 OtherUses)},
            {LongTermSurplus, "3", 1, "Long-term Surplus (+)/Deficit (-)(1-2) * (as per details given below)",
             Sum(SourcesTotal).less({UsesTotal})},
            {CurrentAssetsChange, "4.", 1, "Increase/decrease in current assets * (as per details given below)"},
            {CurrentLiabilitiesChange, "5.", 1, "Increase/decrease in current liabilities other than Bank borrowings"},
            {WorkingCapitalGapChange, "6.", 1, "Increase/decrease in working capital gap",
             Sum(CurrentAssetsChange).less({CurrentLiabilitiesChange})},
            {NetSurplus, "7.", 1, "Net surplus (+)/deficit (-) (Difference of 3 & 6)",
             Sum(WorkingCapitalGapChange).less({LongTermSurplus})},
            {ChangesHeading, "8.", 1, "Increase/decrease in:"},
            {BankBorrowing, "(i.)", 2, "Bank borrowing"},
            {NetSales, "(ii.)", 2, "Net Sales "},
            {BreakUpHeading, " ", 1, "*Break-up of(4)"},
            {StockChangesHeading, "(i.)", 2, "Increase/Decrease in:"},
            {RawMaterials, "(a.)", 3, "Raw Materials"},
            {StockInProcess, "(b.)", 3, "Stocks-in-Process"},
            {FinishedGoods, "(c.)", 3, "Finished Goods"},
            {ReceivablesChangesHeading, "(ii.)", 2, "Increase/Decrease in Receivables:"},
            {ExportReceivables, "(a.)", 3, "Exports"},
            {DomesticReceivables, "(b.)", 3, "Domestic"},
            {StoresAndSpares, "(iii.)", 2, "Increase/Decrease in stores Spares"},
            {OtherCurrentAssets, "(iv.)", 2, "Increase/Decrease in other current assets"},
        });
    return table;
}

void clsReportDesign::DesignForm6(FlexGridModel& g) { WriteReportLines(g, Form6Table()); }

YearValues clsReportData::partnersLine(double nIGDID) {
    OpenQuery(QString("SELECT %1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType='%3' AND nIGDID=?")
                  .arg(YearColumnList(), Tables::DBCMAProjPartnerDtl, fc::ShareCapital),
              {nIGDID});
    return lineOfRecordset();
}

int clsReportData::previousYear(int k) const {
    // The estimated year of a project with one actual year follows nActual1 (nActual2 is unused).
    if (k == 2 && ctx_.state.UnitType == 1) return 0;
    return k - 1;
}

YearValues clsReportData::changes(const YearValues& balance) const {
    return YearChange(balance, ctx_.state.AmountFormat, [this](int k) { return previousYear(k); });
}

void clsReportData::writeChanges(FlexGridModel& g, int row, const YearValues& balance) const {
    const YearValues c = changes(balance);
    for (int k = 1; k < YearValues::Count; ++k) g.setTextMatrix(row, kFirstYearCol + k, Amount(c[k]));
}

void clsReportData::FillForm6(FlexGridModel& g) {
    using namespace form6;
    const ReportTable& t = Form6Table();
    const auto row = RowsOf(t);
    FiguresStore figures(ctx_);
    const QString& format = ctx_.state.AmountFormat;
    auto cell = [&](int r, int k) { return CellValue(g, r, kFirstYearCol + k); };
    auto put = [&](int r, int k, double v) { g.setTextMatrix(r, kFirstYearCol + k, Amount(v)); };
    // A quantity shown in one of two rows by its sign: where `toFirst` holds, the first row shows it
    // (a fall of the fixed assets, `negateFirst`, as a positive amount); else the second row, the
    // sources of pairs A and B as uses negated, the uses of pairs D and E as sources negated.
    auto split = [&](const YearValues& q, bool (*toFirst)(double), int firstKey, int secondKey,
                     bool negateFirst = false) {
        const int first = row(firstKey), second = row(secondKey);
        for (int k = 1; k < 10; ++k) {
            if (toFirst(q[k]))
                put(first, k, negateFirst ? -q[k] : q[k]);
            else
                put(second, k, negateFirst ? q[k] : -q[k]);
        }
    };
    auto positive = [](double v) { return v > 0; };
    auto addYears = [&](int key, const YearValues& v) {
        const int r = row(key);
        for (int k = 1; k < 10; ++k) put(r, k, ShownTotal({cell(r, k), v[k]}, {}, AmountDecimals(format)));
    };

    // 1. Net profit or loss after tax (pair A).
    if (const auto profit = firstFigure(fc::ProvisionForTax, fc::TaxRows::ProfitAfterTax))
        split(profit->values, positive, NetProfit, NetLoss);

    // 2. The depreciation the profit and loss account charged, by chart year (nActual2 .. nProjected7),
    // and the blocks of the fixed-asset movement from the same grouping.
    // Both as the statements show them: the depreciation as the account charges it, the net block as the
    // balance sheet's fixed assets.
    YearValues depreciation, netBlock;
    OpenQuery(QString("SELECT cType,IFNULL(SUM(nDepreciation+nAddDep),0) AS nDep,"
                      "IFNULL(SUM(nCloseWDVCost-nCloseWDVAccDep),0) AS nNet FROM %1 WHERE cCodeNo=? AND nProjID=? "
                      "GROUP BY cType")
                  .arg(Tables::DBCMADepChart));
    for (ReportRecordset.MoveFirst(); !ReportRecordset.atEnd(); ReportRecordset.MoveNext()) {
        const int k = chartYearIndex(ReportRecordset.value("cType").toString());
        if (k < 0) continue;
        depreciation[k] = HeldAmount(ReportRecordset.value("nDep").toDouble(), format);
        netBlock[k] = HeldAmount(ReportRecordset.value("nNet").toDouble(), format);
        if (k >= 1) put(row(Depreciation), k, depreciation[k]);
    }

    // 3. Increase in capital: additions less deletions (all partners together for a partnership).
    YearValues added, deleted;
    if (ctx_.state.CurrentClientStatus == "03") {
        added = partnersLine(fc::CapitalRows::Additions);
        deleted = partnersLine(fc::CapitalRows::Deletions);
    } else {
        added = figures.sum(fc::ShareCapital, fc::CapitalRows::Additions);
        deleted = figures.sum(fc::ShareCapital, fc::CapitalRows::Deletions);
    }
    const YearValues capitalIncrease = ShownLinesTotal({added}, {deleted});
    for (int k = 1; k < 10; ++k) put(row(CapitalIncrease), k, capitalIncrease[k]);

    // 4. Term liabilities (pair B).
    split(changes(figures.sum(fc::TermLiabilities)), positive, TermLiabilitiesIncrease, TermLiabilitiesDecrease);
    // 5. Fixed assets: the year's block less last year's closing net block (pair C; a fall is a source).
    YearValues movement;
    for (int k = 1; k < 10; ++k)
        movement[k] = ShownTotal({depreciation[k], netBlock[k]}, {netBlock[previousYear(k)]}, AmountDecimals(format));
    split(
        movement, [](double v) { return v < 0; }, FixedAssetsDecrease, FixedAssetsIncrease, true);
    // 6. and 7. Other non-current and intangible assets (pairs D and E: a rise is a use).
    split(changes(figures.sum(fc::NonCurrentAssets)), positive, NonCurrentAssetsIncrease, NonCurrentAssetsDecrease);
    split(changes(figures.sum(fc::IntangibleAssets)), positive, OtherUses, OtherSources);
    // 8. Additions to the revaluation reserve.
    if (const auto r = firstFigure(fc::RevaluationReserve, fc::CapitalRows::Additions))
        addYears(OtherSources, r->values);
    // 9. The sources total follows from the table's rules, with the other totals below.
    // 10. Dividend.
    if (const auto d = firstFigure(fc::ProvisionForTax, fc::TaxRows::Dividend))
        for (int k = 1; k < 10; ++k) put(row(DividendPayments), k, d->values[k]);
    // 11. Deletions from the reserves.
    for (const char* reserve : {fc::RevaluationReserve, fc::GeneralReserve, fc::OtherReserve, fc::ProfitAndLossReserve})
        if (const auto r = firstFigure(reserve, fc::CapitalRows::Deletions)) addYears(OtherUses, r->values);

    // 13. Total current assets (stores the zero export-receivables row when the project has none).
    CalcTotalCurrentAssets();
    writeChanges(g, row(CurrentAssetsChange), FirstTotal);
    // 14. Current liabilities other than bank borrowings.
    CalcOtherCurrentLiabilities(QString());
    const YearValues otherBanks = sumOf(figures.rows(fc::OtherBankBorrowings), heading_rows::isNotBillsMemo);
    writeChanges(g, row(CurrentLiabilitiesChange), FirstTotal - otherBanks);
    // 15. The working capital gap and the net surplus follow from the table's rules.

    // 16. Bank borrowing: a fall shows positive.
    const YearValues applicant = sumOf(figures.rows(fc::ApplicantBankBorrowings), heading_rows::isNotBillsMemo);
    for (int k = 1; k < 10; ++k) {
        const int p = previousYear(k);
        put(row(BankBorrowing), k, (applicant[p] + otherBanks[p]) - (applicant[k] + otherBanks[k]));
    }

    // 17. Net sales: total sales less excise duty, each as shown (as the account's sales line).
    auto directFirst = [&](double id) {
        OpenQuery(QString("SELECT * FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType='%2' AND nIGDID=? ORDER BY "
                          "RecID")
                      .arg(Tables::DBCMADirectExp, fc::Sales),
                  {id});
        ReportRecordset.MoveFirst();
        return ReportRecordset.atEnd() ? YearValues{} : ReportRecordset.yearValues();
    };
    writeChanges(g, row(NetSales),
                 ShownLinesTotal({directFirst(fc::SalesRows::Total)}, {directFirst(fc::SalesRows::Excise)}));

    // 18. The break-up of the change in current assets.
    auto balanceOf = [](const std::optional<YearValues>& v) { return v.value_or(YearValues{}); };
    auto firstValues = [&](const QString& cType, double id) -> std::optional<YearValues> {
        const auto r = firstFigure(cType, id);
        return r ? std::optional<YearValues>(r->values) : std::nullopt;
    };
    const QList<FigureRow> stock = figures.rows(fc::StockInHand);
    writeChanges(g, row(RawMaterials),
                 sumOf(stock, heading_rows::isStockImported) +
                     balanceOf(joinedDifference({{fc::StockInHand, fc::StockInHandRows::RawMaterial},
                                                 {fc::StockInHand, fc::StockInHandRows::MfcStores}},
                                                {{fc::StockInHand, fc::StockInHandRows::RawImported},
                                                 {fc::StockInHand, fc::StockInHandRows::MfcStoresImported}})));
    writeChanges(g, row(StockInProcess), balanceOf(firstValues(fc::StockInHand, fc::StockInHandRows::Wip)));
    writeChanges(g, row(FinishedGoods), balanceOf(firstValues(fc::StockInHand, fc::StockInHandRows::Finished)));
    writeChanges(g, row(ExportReceivables), balanceOf(firstValues(fc::SundryDebtors, fc::TradeRows::Overseas)));
    writeChanges(g, row(DomesticReceivables),
                 balanceOf(joinedDifference({{fc::SundryDebtors, fc::TradeRows::Total}},
                                            {{fc::SundryDebtors, fc::TradeRows::Overseas}})));
    writeChanges(g, row(StoresAndSpares),
                 balanceOf(firstValues(fc::StockInHand, fc::StockInHandRows::OtherStoresImported)) +
                     balanceOf(joinedDifference({{fc::StockInHand, fc::StockInHandRows::OtherStores}},
                                                {{fc::StockInHand, fc::StockInHandRows::OtherStoresImported}})));
    const QList<FigureRow> other = figures.rows(fc::OtherCurrentAssets);
    writeChanges(g, row(OtherCurrentAssets),
                 balanceOf(firstValues(fc::OtherCurrentAssets, fc::OtherCurrentAssetsRows::SupplierAdvances)) +
                     sumOf(other, heading_rows::isNotSupplierAdvance) + figures.sum(fc::Investments) +
                     figures.sum(fc::CashAndBank));

    ApplyRules(g, t);

    // 19. Every cell still empty shows 0, the headings and the other cell of each pair among them.
    const int lastRow = ReportGridRows(t) - 1;
    for (int r = FirstReportRow; r <= lastRow; ++r)
        for (int k = 1; k < 10; ++k)
            if (g.TextMatrix(r, kFirstYearCol + k).isEmpty()) put(r, k, 0);
    // 20. The first year shown has no previous year: 0 throughout.
    const int firstShown = ctx_.state.UnitType == 0 ? 9 : 7;
    for (int r = FirstReportRow; r <= lastRow; ++r) g.setTextMatrix(r, firstShown, Amount(0));
}
