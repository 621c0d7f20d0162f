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
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "reports/FormTables.h"
#include "reports/HeadingRows.h"
#include "reports/ReportCodes.h"
#include "reports/clsReportDesign.h"

using heading_rows::isDeferredOrAdvanceTax;
using heading_rows::isDividendOrStatutory;
using heading_rows::isInstalmentOrOther;
using heading_rows::isNotBillsMemo;
using heading_rows::isNotSupplierAdvance;
using heading_rows::isOtherCurrentAsset;
using heading_rows::isStockImported;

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

const FigureRow* firstOf(const QList<FigureRow>& rows, double nIGDID) {
    for (const FigureRow& r : rows)
        if (r.nIGDID == nIGDID) return &r;
    return nullptr;
}

// The average of two balances; either alone when the other is 0.
YearValues averageOf(const YearValues& a, const YearValues& b) {
    return YearValues::zip(a, b, [](double x, double y) { return x != 0 && y != 0 ? (x + y) / 2 : x + y; });
}

// The months of the divisor a balance stands for; 0 where either is 0.
YearValues monthsOf(const YearValues& balance, const YearValues& divisor) {
    return YearValues::zip(balance, divisor, [](double v, double d) { return v != 0 && d != 0 ? v / d * 12 : 0; });
}

}  // namespace

YearValues clsReportData::sumOf(const QList<FigureRow>& rows, const std::function<bool(const FigureRow&)>& take) {
    YearValues s;
    for (const FigureRow& r : rows)
        if (take(r)) s += r.values;
    return s;
}

int clsReportData::chartYearIndex(const QString& code) {
    for (int i = 0; i < YearValues::Count; ++i)
        if (code == DepreciationYearCodes[i]) return i;
    return -1;
}

clsReportData::clsReportData(AppContext& ctx) : ctx_(ctx) {}

bool clsReportData::isManufacturing() const { return ctx_.state.BusinessNature.toUpper() == "MANUFACTURER"; }

void clsReportData::SetReportDatas(FlexGridModel& vGrid, const QString& vFlagVal) {
    if (const ReportCodeEntry* e = FindReportCode(vFlagVal); e && e->fill) (this->*e->fill)(vGrid);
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

void clsReportData::GetRowValues(MemoryRecordset& rs, double rowId, YearValues& values) {
    if (!rs.FindRecId(rowId)) return;
    values = rs.yearValues();
}

void clsReportData::GetRowValuesPrevYear(MemoryRecordset& rs, double rowId, YearValues& values) {
    if (!rs.FindRecId(rowId)) return;
    values.clear();
    for (int i = 1; i < YearValues::Count; ++i) values[i] = rs.yearValue(i - 1);
}

void clsReportData::AddRowToFirstTotal() { FirstTotal += ReportRecordset.yearValues(); }

void clsReportData::AddRowToSecondTotal() { SecondTotal += ReportRecordset.yearValues(); }

void clsReportData::WriteFirstTotalToRow(FlexGridModel& grid, int row) const { writeYears(grid, row, FirstTotal); }

void clsReportData::AddRowToArrayFormatted(YearValues& values, const QString& format) const {
    const bool plain = format.trimmed().isEmpty();
    values +=
        ReportRecordset.yearValues().map([&](double v) { return plain ? v : CellNumber(FormatAmount(v, format)); });
}

void clsReportData::FillGridRowFromRecordset(FlexGridModel& grid, const MemoryRecordset& rs, int row) const {
    writeYears(grid, row, rs.atEnd() ? YearValues{} : rs.yearValues());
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

void clsReportData::SumGridRows(FlexGridModel& grid, int row, const QList<int>& plus, const QList<int>& minus) const {
    if (row <= 0 || plus.isEmpty()) return;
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

void clsReportData::SetLowerOfItems(FlexGridModel& grid, int target, int first, int second) {
    for (int c = kFirstYearCol; c < grid.Cols(); ++c)
        grid.setTextMatrix(target, c,
                           CellValue(grid, second, c) > CellValue(grid, first, c) ? grid.TextMatrix(first, c)
                                                                                  : grid.TextMatrix(second, c));
}

// ---- Rules of the form tables ----

void clsReportData::writeRule(FlexGridModel& g, const ReportTable& t, const ReportLine& line) const {
    const int row = ReportRow(t, line.key);
    const QList<int> from = ReportRowsOf(t, line.rule.plus);
    switch (line.rule.kind) {
        case ReportRule::Kind::Sum:
            SumGridRows(g, row, from, ReportRowsOf(t, line.rule.minus));
            break;
        case ReportRule::Kind::Ratio:
        case ReportRule::Kind::Percent:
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
    for (const ReportLine& line : table) writeRule(grid, table, line);
}

void clsReportData::ApplyRule(FlexGridModel& grid, const ReportTable& table, int key) const {
    if (const ReportLine* line = FindReportLine(table, key)) writeRule(grid, table, *line);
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
    return ReportRecordset.yearValues();
}

bool clsReportData::FillFirst(FlexGridModel& grid, int row) {
    ReportRecordset.MoveFirst();
    if (ReportRecordset.atEnd()) return false;
    FillGridRowFromRecordset(grid, ReportRecordset, row);
    return true;
}

YearValues clsReportData::InterestSum() {
    OpenQuery(QString("SELECT %1 FROM %2 WHERE cCodeNo=? AND nProjID=?").arg(YearSumList(), Tables::DBCMAInterestDtl));
    return ReportRecordset.yearValues();
}

void clsReportData::FillFromDepChart(FlexGridModel& grid, int row, const QString& expression) {
    OpenQuery(QString("SELECT cType,IFNULL(SUM(%1),0) AS nValue FROM %2 WHERE cCodeNo=? AND nProjID=? GROUP BY cType")
                  .arg(expression, Tables::DBCMADepChart));
    for (ReportRecordset.MoveFirst(); !ReportRecordset.atEnd(); ReportRecordset.MoveNext()) {
        const int i = chartYearIndex(ReportRecordset.value("cType").toString());
        if (i >= 0) grid.setTextMatrix(row, kFirstYearCol + i, Amount(ReportRecordset.value("nValue").toDouble()));
    }
}

// ---- Form II ----

void clsReportData::growthRow(FlexGridModel& g, int row, int source) const {
    // Each year in use against the year in use before it; the first year in use has none.
    const QList<int> cols = YearColumnsInUse();
    for (int k = 1; k < cols.size(); ++k) {
        const double prev = CellValue(g, source, cols[k - 1]);
        if (prev <= 0) continue;
        const double cur = CellValue(g, source, cols[k]);
        g.setTextMatrix(row, cols[k], FormatAmount((cur - prev) / prev * 100, "0.00"));
    }
}

void clsReportData::nonOperatingRows(FlexGridModel& g, const QString& cType, int firstRow, int otherRow, int totalRow) {
    const QList<FigureRow> rows = FiguresStore(ctx_).rows(cType);
    if (rows.isEmpty()) return;
    // The first row in RecID order carries its own caption; the rest are summed.
    const FigureRow* first = &rows.first();
    for (const FigureRow& r : rows)
        if (r.RecID < first->RecID) first = &r;
    g.setTextMatrix(firstRow, 5, first->cParticular);
    writeYears(g, firstRow, first->values);
    writeYears(g, otherRow, sumOf(rows, [&](const FigureRow& r) { return r.RecID != first->RecID; }));
    SumGridRows(g, totalRow, {firstRow, otherRow}, {});
}

void clsReportData::profitRows(FlexGridModel& g, const ReportTable& t) {
    using namespace form2;
    const auto row = RowsOf(t);
    nonOperatingRows(g, fc::NonOperatingIncome, row(NonOperatingIncomeFirst), row(NonOperatingIncomeOther),
                     row(NonOperatingIncomeTotal));
    nonOperatingRows(g, fc::NonOperatingExpenses, row(NonOperatingExpensesFirst), row(NonOperatingExpensesOther),
                     row(NonOperatingExpensesTotal));
    fillFirstFigure(g, row(TaxProvision), fc::ProvisionForTax, fc::TaxRows::Tax);
    fillFirstFigure(g, row(DividendPaid), fc::ProvisionForTax, fc::TaxRows::Dividend);
    fillFirstFigure(g, row(DividendRate), fc::ProvisionForTax, fc::TaxRows::DividendPercent);
}

void clsReportData::FillForm2(FlexGridModel& g) { FillForm2(g, Form2Table(isManufacturing())); }

void clsReportData::FillForm2(FlexGridModel& g, const ReportTable& table) {
    // The engine posts the derived rows (tax, stock in hand, sales break-up, loan balances) first.
    clsDBCalculation engine(ctx_);
    if (isManufacturing())
        engine.clsFuncGetPnLMFC("TabPNL");
    else
        engine.clsFuncGetPnLTrad("TabPNL");
    engine.clsFuncGetBalSheetCr("TabBSCR");
    engine.clsFuncGetBalSheetDr("TabBSDR");
    if (isManufacturing())
        fillForm2Manufacturing(g, table);
    else
        fillForm2Trading(g, table);
    profitRows(g, table);
    ApplyRules(g, table);
}

void clsReportData::fillForm2Trading(FlexGridModel& g, const ReportTable& t) {
    using namespace form2;
    const auto row = RowsOf(t);
    FiguresStore figures(ctx_);

    fillFirstFigure(g, row(DomesticSales), fc::DomesticSales, fc::SalesBreakUpRows::Total);
    // The export total also stands in the fourth export quarter until a quarter row replaces it.
    if (fillFirstFigure(g, row(ExportSales), fc::ExportSales, fc::SalesBreakUpRows::Total))
        FillGridRowFromRecordset(g, ReportRecordset, row(ExportQuarter4));
    fillFirstDirect(g, row(DutyDrawback), fc::OtherIncome, fc::OtherIncomeRows::DutyDrawback);
    fillFirstDirect(g, row(CashAssistance), fc::OtherIncome, fc::OtherIncomeRows::CashAssistance);
    fillFirstDirect(g, row(CommissionReceived), fc::OtherIncome, fc::OtherIncomeRows::Commission);
    writeYears(g, row(Purchases), DirectSum(fc::Purchases));
    writeYears(g, row(OtherTradingExpenses), DirectSum(fc::DirectExpenses));
    writeYears(g, row(OpeningStock), figures.sum(fc::OpeningStock));
    writeYears(g, row(ClosingStock), figures.sum(fc::StockInHand, fc::StockInHandRows::Finished));
    writeYears(g, row(SellingExpenses), DirectSum(fc::IndirectExpenses));
    writeYears(g, row(Interest), InterestSum());
    FillFromDepChart(g, row(Depreciation), "nDepreciation+nAddDep");
    const int domesticQuarters[] = {DomesticQuarter1, DomesticQuarter2, DomesticQuarter3, DomesticQuarter4};
    const int exportQuarters[] = {ExportQuarter1, ExportQuarter2, ExportQuarter3, ExportQuarter4};
    for (int q = 0; q < 4; ++q)
        fillFirstFigure(g, row(domesticQuarters[q]), fc::DomesticSales, fc::SalesBreakUpRows::Quarter1 + q);
    for (int q = 0; q < 4; ++q)
        fillFirstFigure(g, row(exportQuarters[q]), fc::ExportSales, fc::SalesBreakUpRows::Quarter1 + q);
}

void clsReportData::fillForm2Manufacturing(FlexGridModel& g, const ReportTable& t) {
    using namespace form2;
    const auto row = RowsOf(t);
    FiguresStore figures(ctx_);

    // Domestic sales: the total sales here, less the export sales by the line's rule.
    fillFirstDirect(g, row(DomesticSales), fc::Sales, fc::SalesRows::Total);
    fillFirstDirect(g, row(ExportSales), fc::Sales, fc::SalesRows::Export);
    fillFirstDirect(g, row(ExciseDuty), fc::Sales, fc::SalesRows::Excise);

    // Raw material and stores consumed: the imported rows and the rest of the consumption, each consumption row less
    // the imported rows of its code.
    const QList<FigureRow> peroindia = figures.rows(fc::RawMaterialConsumed);
    const QList<FigureRow> strspr = figures.rows(fc::StoresAndSpares);
    auto heading = [](double id) { return [id](const FigureRow& r) { return r.nIGDID == id; }; };
    writeYears(g, row(RawMaterialImported),
               sumOf(peroindia, heading(fc::RawMaterialConsumedRows::Imported)) +
                   sumOf(strspr, heading(fc::StoresRows::MfcImported)));
    YearValues indigenous;
    auto consumption = [&](const QList<FigureRow>& rows, double usedId, double importedId) {
        QList<const FigureRow*> imp;
        for (const FigureRow& r : rows)
            if (r.nIGDID == importedId) imp << &r;
        for (const FigureRow& r : rows) {
            if (r.nIGDID != usedId) continue;
            if (imp.isEmpty()) indigenous += r.values;
            for (const FigureRow* b : imp) indigenous += r.values - b->values;
        }
    };
    consumption(peroindia, fc::RawMaterialConsumedRows::Consumed, fc::RawMaterialConsumedRows::Imported);
    consumption(strspr, fc::StoresRows::MfcConsumption, fc::StoresRows::MfcImported);
    writeYears(g, row(RawMaterialIndigenous), indigenous);

    // Other spares: the imported part of the other stores' consumption and the rest (both rows needed).
    const FigureRow* otherImported = firstOf(strspr, fc::StoresRows::OtherImported);
    const FigureRow* otherStores = firstOf(strspr, fc::StoresRows::OtherConsumption);
    if (otherImported) writeYears(g, row(SparesImported), otherImported->values);
    if (otherImported && otherStores) writeYears(g, row(SparesIndigenous), otherStores->values - otherImported->values);
    fillFirstDirect(g, row(PowerAndFuel), fc::DirectExpenses, fc::DirectExpensesRows::PowerAndFuel);
    fillFirstDirect(g, row(DirectLabour), fc::DirectExpenses, fc::DirectExpensesRows::FactoryWages);
    writeYears(g, row(OtherManufacturingExpenses),
               DirectSum(fc::DirectExpenses, QString("nIGDID NOT IN (%1,%2)")
                                                 .arg(fc::DirectExpensesRows::FactoryWages)
                                                 .arg(fc::DirectExpensesRows::PowerAndFuel)));
    FillFromDepChart(g, row(Depreciation), "nDepreciation+nAddDep");
    writeYears(g, row(OpeningWip), figures.sum(fc::OpeningWip));
    writeYears(g, row(ClosingWip), figures.sum(fc::ClosingWip));
    writeYears(g, row(OpeningFinishedGoods), figures.sum(fc::OpeningFinished));
    writeYears(g, row(ClosingFinishedGoods), figures.sum(fc::ClosingFinished));
    writeYears(g, row(SellingExpenses), DirectSum(fc::IndirectExpenses));
    writeYears(g, row(Interest), InterestSum());
}

// ---- Form III ----

void clsReportData::FillForm3(FlexGridModel& g) { fillForm3(g, Form3Table()); }

void clsReportData::fillForm3(FlexGridModel& g, const ReportTable& t) {
    using namespace form3;
    const auto row = RowsOf(t);
    FiguresStore figures(ctx_);
    auto sumWhere = [&](int key, const QString& cType, const std::function<bool(const FigureRow&)>& take) {
        writeYears(g, row(key), sumOf(figures.rows(cType), take));
    };
    auto all = [](const FigureRow&) { return true; };

    // Current liabilities.
    sumWhere(ApplicantBank, fc::ApplicantBankBorrowings, isNotBillsMemo);
    sumWhere(OtherBanks, fc::OtherBankBorrowings, isNotBillsMemo);
    // Memorandum: in no total.
    writeYears(g, row(BillsPurchased),
               figures.sum(fc::ApplicantBankBorrowings, fc::BorrowingsRows::BillsMemo) +
                   figures.sum(fc::OtherBankBorrowings, fc::BorrowingsRows::BillsMemo));
    sumWhere(OtherShortTermBorrowing, fc::OtherBorrowings, all);
    fillFirstFigure(g, row(SundryCreditors), fc::SundryCreditors, fc::TradeRows::Total);
    fillFirstFigure(g, row(CustomerAdvances), fc::OtherCurrentLiabilities,
                    fc::OtherCurrentLiabilitiesRows::AdvanceFromCustomers);
    fillFirstFigure(g, row(TaxProvision), fc::ProvisionForTax, fc::TaxRows::Tax);
    fillFirstFigure(g, row(DividendPayable), fc::OtherCurrentLiabilities,
                    fc::OtherCurrentLiabilitiesRows::DividendPayable);
    fillFirstFigure(g, row(StatutoryLiabilities), fc::OtherCurrentLiabilities,
                    fc::OtherCurrentLiabilitiesRows::StatutoryLiabilities);
    fillFirstFigure(g, row(TermInstalments), fc::OtherCurrentLiabilities, fc::OtherCurrentLiabilitiesRows::Instalments);
    sumWhere(OtherCurrentLiabilities, fc::OtherCurrentLiabilities, [](const FigureRow& r) {
        return r.nIGDID == fc::OtherCurrentLiabilitiesRows::OtherLiabilities ||
               r.nIGDID == fc::OtherCurrentLiabilitiesRows::NonTradeCreditors;
    });

    // Term liabilities, their seven heading rows in order.
    const int term[] = {Debentures,   PreferenceShares, TermLoans,           DeferredPaymentCredits,
                        TermDeposits, DirectorsLoans,   OtherTermLiabilities};
    for (int k = 0; k < 7; ++k)
        fillFirstFigure(g, row(term[k]), fc::TermLiabilities, fc::TermLiabilitiesRows::Debentures + k);

    // Net worth: a partnership's capital is the partners' closing balances.
    if (ctx_.state.CurrentClientStatus == "03") {
        OpenQuery(QString("SELECT %1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType='%3' AND nIGDID=%4")
                      .arg(YearSumList(), Tables::DBCMAProjPartnerDtl, fc::ShareCapital,
                           QString::number(fc::CapitalRows::Closing)));
        FillGridRowFromRecordset(g, ReportRecordset, row(ShareCapital));
    } else {
        writeYears(g, row(ShareCapital), figures.sum(fc::ShareCapital, fc::CapitalRows::Closing));
    }
    fillFirstFigure(g, row(GeneralReserve), fc::GeneralReserve, fc::CapitalRows::Closing);
    fillFirstFigure(g, row(RevaluationReserve), fc::RevaluationReserve, fc::CapitalRows::Closing);
    fillFirstFigure(g, row(OtherReserves), fc::OtherReserve, fc::CapitalRows::Closing);
    fillFirstFigure(g, row(ProfitAndLoss), fc::ProfitAndLossReserve, fc::CapitalRows::Closing);

    // Current assets.
    sumWhere(CashAndBank, fc::CashAndBank, all);
    sumWhere(GovernmentSecurities, fc::Investments, [](const FigureRow& r) {
        return r.nIGDID == fc::InvestmentsRows::ShortTerm || r.nIGDID == fc::InvestmentsRows::GovernmentSecurities ||
               r.nIGDID == fc::InvestmentsRows::OtherSecurities;
    });
    fillFirstFigure(g, row(FixedDeposits), fc::Investments, fc::InvestmentsRows::BankDeposits);
    fillFirstFigure(g, row(ExportReceivables), fc::SundryDebtors, fc::TradeRows::Overseas);
    // Domestic receivables: the total debtors less the export receivables as shown.
    for (const FigureRow& r : figures.rows(fc::SundryDebtors, fc::TradeRows::Total))
        for (int i = 0; i < YearValues::Count; ++i)
            g.setTextMatrix(row(DomesticReceivables), kFirstYearCol + i,
                            Amount(r.values[i] - CellValue(g, row(ExportReceivables), kFirstYearCol + i)));
    fillFirstFigure(g, row(DeferredReceivablesDue), fc::OtherCurrentAssets,
                    fc::OtherCurrentAssetsRows::DeferredReceivableInstalment);
    const QList<FigureRow> stock = figures.rows(fc::StockInHand);
    writeYears(g, row(RawMaterialImported), sumOf(stock, isStockImported));
    {
        const FigureRow* rm = firstOf(stock, fc::StockInHandRows::RawMaterial);
        const FigureRow* stores = firstOf(stock, fc::StockInHandRows::MfcStores);
        const FigureRow* rmImported = firstOf(stock, fc::StockInHandRows::RawImported);
        const FigureRow* storesImported = firstOf(stock, fc::StockInHandRows::MfcStoresImported);
        if (rm && stores && rmImported && storesImported)
            writeYears(g, row(RawMaterialIndigenous),
                       (rm->values + stores->values) - (rmImported->values + storesImported->values));
    }
    fillFirstFigure(g, row(StockInProcess), fc::StockInHand, fc::StockInHandRows::Wip);
    fillFirstFigure(g, row(FinishedGoods), fc::StockInHand, fc::StockInHandRows::Finished);
    fillFirstFigure(g, row(SparesImported), fc::StockInHand, fc::StockInHandRows::OtherStoresImported);
    {
        const FigureRow* other = firstOf(stock, fc::StockInHandRows::OtherStores);
        const FigureRow* otherImported = firstOf(stock, fc::StockInHandRows::OtherStoresImported);
        if (other && otherImported) writeYears(g, row(SparesIndigenous), other->values - otherImported->values);
    }
    fillFirstFigure(g, row(SupplierAdvances), fc::OtherCurrentAssets, fc::OtherCurrentAssetsRows::SupplierAdvances);
    fillFirstFigure(g, row(AdvanceTax), fc::OtherCurrentAssets, fc::OtherCurrentAssetsRows::AdvanceTax);
    sumWhere(OtherCurrentAssets, fc::OtherCurrentAssets, isOtherCurrentAsset);

    // Fixed assets from the depreciation chart: companies ("10", "11") show the closing cost and
    // accumulated depreciation, every other constitution the block and the year's depreciation.
    bool numeric = false;
    const int status = ctx_.state.CurrentClientStatus.trimmed().toInt(&numeric);
    const bool company = numeric && (status == 10 || status == 11);
    FillFromDepChart(g, row(GrossBlock), company ? "nCloseWDVCost" : "nTotal");
    FillFromDepChart(g, row(DepreciationToDate), company ? "nCloseWDVAccDep" : "nDepreciation+nAddDep");

    // Other non-current assets, their six heading rows in order; the rest (heading 0) last.
    const int nonCurrent[] = {SubsidiaryInvestments, OtherInvestments,           CapitalAdvances,
                              DeferredReceivables,   OtherNonCurrentInvestments, ObsoleteStock};
    for (int k = 0; k < 6; ++k)
        fillFirstFigure(g, row(nonCurrent[k]), fc::NonCurrentAssets, fc::NonCurrentAssetsRows::InSubsidiaries + k);
    writeYears(g, row(OtherNonCurrentAssets), figures.sum(fc::NonCurrentAssets, 0));
    sumWhere(IntangibleAssets, fc::IntangibleAssets, all);

    // Additional information.
    fillFirstFigure(g, row(ArrearsOfDepreciation), fc::AdditionalInformation,
                    fc::AdditionalInformationRows::DepreciationArrears);
    const int contingent[] = {ArrearsOfDividends, GratuityLiability, DisputedLiabilities, BillsAccepted,
                              OtherContingentLiabilities};
    for (int k = 0; k < 5; ++k)
        fillFirstFigure(g, row(contingent[k]), fc::AdditionalInformation,
                        fc::AdditionalInformationRows::DividendArrears + k);

    ApplyRules(g, t);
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
        v += r->values;
    }
    for (const auto& [cType, id] : minus) {
        const auto r = firstFigure(cType, id);
        if (!r) return std::nullopt;
        v -= r->values;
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
    OpenWorkTable(QString("SELECT 21 AS Recid,'OP STOCK+PURCHASES+DIRECT EXP' AS cParticular,%1 FROM %2 AS A WHERE "
                          "(A.RECiD IN(3,4,5)) Union SELECT 22 AS Recid,'Closing Stock' AS cParticular,%1 FROM %2 "
                          "WHERE (RECiD IN(6))")
                      .arg(sums.join(','), t));
    YearValues costs, closing;
    GetRowValues(ReportRecordset, 21, costs);
    GetRowValues(ReportRecordset, 22, closing);
    out = costs - closing;
}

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
    GetRowValuesPrevYear(rs, rowIds[1], b);
    const YearValues months = monthsOf(averageOf(a, b), divisor);
    if (kind == "Creditor")
        acc -= months;
    else
        acc += months;
}

void clsReportData::CalcWorkingCapitalCycle(YearValues& acc) {
    const bool manufacturing = isManufacturing();
    clsDBCalculation engine(ctx_);
    if (manufacturing)
        engine.clsFuncGetPnLMFC(Tables::DBCMATmpTable);
    else
        engine.clsFuncGetPnLTrad(Tables::DBCMATmpTable);
    OpenWorkTable(QString("select * from %1 where recID IN(1,2,3,4,5,6,8,9,10,12,13,14)")
                      .arg(Database::quoteIdentifier(Tables::DBCMATmpTable)));
    YearValues sales, purchases;
    if (!ReportRecordset.isEmpty()) {
        MemoryRecordset account = ReportRecordset;
        if (manufacturing) {
            AddAverageHoldingMonths(account, {2, 4, 5}, acc);
            AddAverageHoldingMonths(account, {9, 10, 8}, acc);
            AddAverageHoldingMonths(account, {12, 13, 14}, acc);
        } else {
            YearValues cost;
            GetCostOfGoodsSold(cost);
            AddAverageBalanceMonths(account, {3, 6, 0}, acc, cost, "FinGood");
        }
        GetRowValues(account, 1, sales);
        GetRowValues(account, manufacturing ? 3 : 4, purchases);
    }
    OpenQuery(QString("SELECT 6 AS RECID,'SUNDRY DEBTORS' AS cParticular,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? "
                      "AND cType='%3' AND nIGDID=%5 UNION SELECT 7 AS RECID,'SUNDRY CREDITORS' AS "
                      "cParticular,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType='%4' AND nIGDID=%5")
                  .arg(YearSumList(), Tables::DBCMAProjectionDtl, fc::SundryDebtors, fc::SundryCreditors,
                       QString::number(fc::TradeRows::Total)),
              ProjectKey::Current(ctx_.state).params());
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
    FiguresStore(ctx_).insertRowIfNone(exportRow);
}

void clsReportData::CalcTotalCurrentAssets() {
    FirstTotal.clear();
    FiguresStore figures(ctx_);
    const QList<FigureRow> stock = figures.rows(fc::StockInHand);
    auto addJoined = [&](const QList<std::pair<QString, double>>& plus,
                         const QList<std::pair<QString, double>>& minus) {
        if (const auto v = joinedDifference(plus, minus)) addSumToFirstTotal(*v);
    };
    addSumToFirstTotal(sumOf(stock, isStockImported));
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
    addJoined({{fc::SundryDebtors, fc::TradeRows::Total}}, {{fc::SundryDebtors, fc::TradeRows::Overseas}});
    const QList<FigureRow> other = figures.rows(fc::OtherCurrentAssets);
    addFigureToFirstTotal(fc::OtherCurrentAssets, fc::OtherCurrentAssetsRows::SupplierAdvances);
    addSumToFirstTotal(sumOf(other, isOtherCurrentAsset));
    addSumToFirstTotal(sumOf(other, isDeferredOrAdvanceTax));
    addSumToFirstTotal(figures.sum(fc::Investments));
    addSumToFirstTotal(figures.sum(fc::CashAndBank));
}

void clsReportData::CalcOtherCurrentLiabilities(const QString& kind) {
    FirstTotal.clear();
    FiguresStore figures(ctx_);
    const QList<FigureRow> other = figures.rows(fc::OtherCurrentLiabilities);
    addFigureToFirstTotal(fc::SundryCreditors, fc::TradeRows::Total);
    addFigureToFirstTotal(fc::OtherCurrentLiabilities, fc::OtherCurrentLiabilitiesRows::AdvanceFromCustomers);
    addSumToFirstTotal(sumOf(other, isDividendOrStatutory));
    addFigureToFirstTotal(fc::ProvisionForTax, fc::TaxRows::Tax);
    addSumToFirstTotal(sumOf(other, isInstalmentOrOther));
    if (kind != rpt::Form5) addSumToFirstTotal(sumOf(figures.rows(fc::OtherBankBorrowings), isNotBillsMemo));
    addSumToFirstTotal(figures.sum(fc::OtherBorrowings));
}

// ---- Form IV ----

void clsReportData::FillForm4(FlexGridModel& g) {
    const ReportTable& table = Form4Table(isManufacturing());
    if (isManufacturing())
        fillForm4Manufacturing(g, table);
    else
        fillForm4Trading(g, table);
    ApplyRules(g, table);
    ctx_.db.execText(
        QString("DROP TEMPORARY TABLE IF EXISTS %1").arg(Database::quoteIdentifier(Tables::DBCMATmpTable)));
}

void clsReportData::receivableRows(FlexGridModel& g, const ReportTable& t) {
    // The domestic receivables are the total less the export receivables as shown.
    OpenFigures(fc::SundryDebtors, fc::TradeRows::Total);
    AddRecordsetToGridRow(g, ReportRow(t, form4::DomesticReceivables), ReportRow(t, form4::ExportReceivables), "-");
}

void clsReportData::receivableMonthsRows(FlexGridModel& g, const ReportTable& t) {
    using namespace form4;
    const auto row = RowsOf(t);
    monthsRow(g, row(ExportReceivablesMonths), row(ExportReceivables), firstSales(fc::SalesRows::Export));
    const auto total = firstSales(fc::SalesRows::Total);
    const auto exports = firstSales(fc::SalesRows::Export);
    std::optional<YearValues> domestic;
    if (total && exports) domestic = *total - *exports;
    monthsRow(g, row(DomesticReceivablesMonths), row(DomesticReceivables), domestic);
}

void clsReportData::otherLiabilityRows(FlexGridModel& g, const ReportTable& t) {
    using namespace form4;
    const auto row = RowsOf(t);
    FiguresStore figures(ctx_);
    fillFirstFigure(g, row(CustomerAdvances), fc::OtherCurrentLiabilities,
                    fc::OtherCurrentLiabilitiesRows::AdvanceFromCustomers);
    const QList<FigureRow> other = figures.rows(fc::OtherCurrentLiabilities);
    const int statutory = row(StatutoryLiabilities);
    writeYears(g, statutory, sumOf(other, isDividendOrStatutory));
    OpenFigures(fc::ProvisionForTax, fc::TaxRows::Tax);
    AddRecordsetToGridRow(g, statutory, statutory, "+");
    writeYears(g, row(OtherCurrentLiabilities), sumOf(other, isInstalmentOrOther));
    addToRow(g, row(OtherCurrentLiabilities), figures.sum(fc::OtherBorrowings));
}

void clsReportData::form4CurrentAssets(FlexGridModel& g, const ReportTable& t) {
    using namespace form4;
    const auto row = RowsOf(t);
    FiguresStore figures(ctx_);
    auto joined = [&](int key, const QList<std::pair<QString, double>>& plus,
                      const QList<std::pair<QString, double>>& minus) {
        if (const auto v = joinedDifference(plus, minus)) writeYears(g, row(key), *v);
    };
    if (isManufacturing()) {
        const QList<FigureRow> stock = figures.rows(fc::StockInHand);
        writeYears(g, row(RawMaterialImported), sumOf(stock, isStockImported));
        joined(RawMaterialIndigenous,
               {{fc::StockInHand, fc::StockInHandRows::RawMaterial}, {fc::StockInHand, fc::StockInHandRows::MfcStores}},
               {{fc::StockInHand, fc::StockInHandRows::RawImported},
                {fc::StockInHand, fc::StockInHandRows::MfcStoresImported}});
        fillFirstFigure(g, row(SparesImported), fc::StockInHand, fc::StockInHandRows::OtherStoresImported);
        joined(SparesIndigenous, {{fc::StockInHand, fc::StockInHandRows::OtherStores}},
               {{fc::StockInHand, fc::StockInHandRows::OtherStoresImported}});
        fillFirstFigure(g, row(StockInProcess), fc::StockInHand, fc::StockInHandRows::Wip);
        fillFirstFigure(g, row(FinishedGoods), fc::StockInHand, fc::StockInHandRows::Finished);
        // Export receivables first: the domestic receivables are the total less them as shown. Without an
        // export receivables row the long form shows zeros.
        if (!fillFirstFigure(g, row(ExportReceivables), fc::SundryDebtors, fc::TradeRows::Overseas))
            writeYears(g, row(ExportReceivables), YearValues{});
        receivableRows(g, t);
        fillFirstFigure(g, row(SupplierAdvances), fc::OtherCurrentAssets, fc::OtherCurrentAssetsRows::SupplierAdvances);
        writeYears(g, row(OtherCurrentAssets), figures.sum(fc::Investments));
        addToRow(g, row(OtherCurrentAssets), figures.sum(fc::CashAndBank));
        addToRow(g, row(OtherCurrentAssets), sumOf(figures.rows(fc::OtherCurrentAssets), isNotSupplierAdvance));
        return;
    }
    fillFirstFigure(g, row(StockInTrade), fc::StockInHand, fc::StockInHandRows::Finished);
    fillFirstFigure(g, row(ExportReceivables), fc::SundryDebtors, fc::TradeRows::Overseas);
    receivableRows(g, t);
    fillFirstFigure(g, row(SupplierAdvances), fc::OtherCurrentAssets, fc::OtherCurrentAssetsRows::SupplierAdvances);
    const QList<FigureRow> assets = figures.rows(fc::OtherCurrentAssets);
    writeYears(g, row(OtherCurrentAssets), figures.sum(fc::Investments));
    addToRow(g, row(OtherCurrentAssets), figures.sum(fc::CashAndBank));
    addToRow(g, row(OtherCurrentAssets), sumOf(assets, isDeferredOrAdvanceTax));
    addToRow(g, row(OtherCurrentAssets), sumOf(assets, isOtherCurrentAsset));
}

void clsReportData::fillForm4Manufacturing(FlexGridModel& g, const ReportTable& t) {
    using namespace form4;
    const auto row = RowsOf(t);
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
    auto months = [&](int key, int source, const std::optional<YearValues>& divisor) {
        monthsRow(g, row(key), row(source), divisor);
    };

    form4CurrentAssets(g, t);
    months(RawMaterialImportedMonths, RawMaterialImported,
           joinedDifference({{fc::RawMaterialConsumed, fc::RawMaterialConsumedRows::Imported},
                             {fc::StoresAndSpares, fc::StoresRows::MfcImported}},
                            {}));
    months(RawMaterialIndigenousMonths, RawMaterialIndigenous,
           joinedDifference({{fc::RawMaterialConsumed, fc::RawMaterialConsumedRows::Consumed},
                             {fc::StoresAndSpares, fc::StoresRows::MfcConsumption}},
                            {{fc::RawMaterialConsumed, fc::RawMaterialConsumedRows::Imported},
                             {fc::StoresAndSpares, fc::StoresRows::MfcImported}}));
    months(SparesImportedMonths, SparesImported, firstValues(fc::StoresAndSpares, fc::StoresRows::OtherImported));
    months(SparesIndigenousMonths, SparesIndigenous,
           joinedDifference({{fc::StoresAndSpares, fc::StoresRows::OtherConsumption}},
                            {{fc::StoresAndSpares, fc::StoresRows::OtherImported}}));
    months(StockInProcessMonths, StockInProcess, accountRow(11));
    months(FinishedGoodsMonths, FinishedGoods, accountRow(14));
    receivableMonthsRows(g, t);

    fillFirstFigure(g, row(Creditors), fc::SundryCreditors, fc::TradeRows::Total);
    months(CreditorsMonths, Creditors, accountRow(3));
    otherLiabilityRows(g, t);
}

void clsReportData::fillForm4Trading(FlexGridModel& g, const ReportTable& t) {
    using namespace form4;
    const auto row = RowsOf(t);
    if (ShowViewer) ShowViewer();
    clsDBCalculation(ctx_).clsFuncGetPnLTrad(Tables::DBCMATmpTable);
    form4CurrentAssets(g, t);
    {
        // Cost of sales: opening stock plus purchases less closing stock, worked out by the server.
        QStringList cols;
        for (const char* c : YearColumns)
            cols << QString("SUM(CASE WHEN RecID IN (3,4) THEN %1 WHEN RecID=6 THEN -%1 ELSE 0 END) AS %1").arg(c);
        OpenWorkTable(
            QString("SELECT %1 FROM %2").arg(cols.join(','), Database::quoteIdentifier(Tables::DBCMATmpTable)));
        ReportRecordset.MoveFirst();
        SetMonthsFromRecordset(g, row(StockInTradeMonths), row(StockInTrade));
    }
    receivableMonthsRows(g, t);

    fillFirstFigure(g, row(Creditors), fc::SundryCreditors, fc::TradeRows::Total);
    {
        const StatementRows account = StatementTable::Read(ctx_.db, Tables::DBCMATmpTable);
        YearValues purchases;
        if (clsDBCalculation::GetRecordYearValues(account, 4, purchases) < account.size())
            monthsRow(g, row(CreditorsMonths), row(Creditors), purchases);
    }
    otherLiabilityRows(g, t);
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
    form3.setRows(ReportGridRows(Form3Table()));
    FillForm3(form3);
    return form3;
}

FlexGridModel clsReportData::form4Figures() {
    const ReportTable& table = Form4Table(isManufacturing());
    FlexGridModel form4;
    form4.setCols(kLastYearCol + 1);
    form4.setRows(ReportGridRows(table));
    form4CurrentAssets(form4, table);
    ApplyRules(form4, table);
    return form4;
}

void clsReportData::fillForm5(FlexGridModel& g, bool methodTwo) {
    using namespace form5;
    const ReportTable& t = Form5Table(isManufacturing());
    const auto row = RowsOf(t);
    // Lines whose captions name lines of Forms III and IV show the figures those forms show.
    storeExportReceivablesLine();
    copyYears(g, row(CurrentAssets), form4Figures(), ReportRow(Form4Table(isManufacturing()), form4::CurrentAssets));
    const FlexGridModel form3 = form3Figures();
    copyYears(g, row(OtherCurrentLiabilities), form3, ReportRow(Form3Table(), form3::SubTotalB));
    ApplyRule(g, t, WorkingCapitalGap);

    // The margin: a quarter of the gap (Method I) or of the current assets (Method II), without the
    // export receivables. Both are amounts of the form, shown in the amount format, so that the finance
    // assessed and the shortfall add up as shown.
    FiguresStore figures(ctx_);
    const int base = methodTwo ? row(CurrentAssets) : row(WorkingCapitalGap);
    for (const FigureRow& e : figures.rows(fc::SundryDebtors, fc::TradeRows::Overseas)) {
        for (int i = 0; i < 10; ++i) {
            const int c = kFirstYearCol + i;
            g.setTextMatrix(row(MinimumMargin), c, Amount(0.25 * (CellValue(g, base, c) - e.values[i])));
        }
    }

    // Net working capital: long-term sources less long-term uses, line 46 of Form III.
    copyYears(g, row(NetWorkingCapital), form3, ReportRow(Form3Table(), form3::NetWorkingCapital));
    ApplyRules(g, t);
}

// ---- Form V by the Nayak Committee norms ----

void clsReportData::FillForm5Nayak(FlexGridModel& g) {
    using namespace form5;
    const ReportTable& t = Form5NayakTable();
    const auto row = RowsOf(t);
    if (ShowViewer) ShowViewer();
    CalcTotalCurrentAssets();
    WriteFirstTotalToRow(g, row(CurrentAssets));
    copyYears(g, row(OtherCurrentLiabilities), form3Figures(), ReportRow(Form3Table(), form3::SubTotalB));

    YearValues cycle;
    CalcWorkingCapitalCycle(cycle);
    writeYears(g, row(OperatingCycle), cycle);
    writeYears(g, row(LiquidSurplus), FiguresStore(ctx_).sum(fc::CashAndBank));

    // Projected turnover: total sales less excise duty, each sum rounded to the paisa by the server.
    QStringList sums;
    for (const char* c : YearColumns) sums << QString("ROUND(IFNULL(SUM(%1),0),2) AS %1").arg(c);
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
    if (!ReportRecordset.atEnd())
        for (int i = 0; i < 10; ++i)
            g.setTextMatrix(turnoverRow, kFirstYearCol + i,
                            Amount(CellValue(g, turnoverRow, kFirstYearCol + i) - ReportRecordset.yearValue(i)));

    for (int c = kFirstYearCol; c <= kLastYearCol; ++c) {
        const double surplus = CellValue(g, row(LiquidSurplus), c);
        const double turnover = CellValue(g, turnoverRow, c);
        g.setTextMatrix(row(SurplusShare), c, Amount(surplus == 0 || turnover == 0 ? 0.0 : surplus / turnover * 100));
        g.setTextMatrix(row(BankFinance), c, Amount(turnover * 20 / 100));
        g.setTextMatrix(row(MarginMoney), c, Amount(turnover * 5 / 100));
        const double f = CellValue(g, row(BankFinance), c);
        const double m = CellValue(g, row(MarginMoney), c);
        QString ratio;
        if (m == 0 || f == 0) {
            ratio = "[ 0:0 ]";
        } else {
            const double q = f / m;
            const QString plain = NumberText15(q);
            ratio = "[ 1:" + (plain.contains('.') ? FormatAmount(q, "0.00") : plain) + " ]";
            ratio.remove(".00");
        }
        g.setTextMatrix(row(MarginRatio), c, ratio);
        g.setCell(flexcpAlignment, row(MarginRatio), c, 1);
        g.setCell(flexcpFontBold, row(MarginRatio), c, true);
    }
    ApplyRules(g, t);
}
