// Form II, the operating statement: its lines, its layout and its filler.
#include "core/AppContext.h"
#include "core/FigureCodes.h"
#include "engine/FiguresStore.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "reports/FormTables.h"
#include "reports/clsReportData.h"
#include "reports/clsReportDesign.h"

// Returns one of two line tables built once on first call and kept for the program's life, so
// callers may hold the reference. Each entry is {key, number label, depth 1 to 4, caption,
// optional rule}. NoKey entries are captions only and get no figures. Entries without a rule are
// filled from data, and entries with one are computed from other lines.
const ReportTable& Form2Table(bool manufacturing) {
    using namespace form2;
    // Trading layout. CostOfSales is StockSubTotal less ClosingStock, so with a subtotal of 900
    // and closing stock of 150 the cost of sales is 750. The quarterly break-up at the end should
    // total 1(iii).
    static const ReportTable trading = NamedLines(
        LineNames,
        {
            {NoKey, "1.", 1, "Gross Income"},
            {NoKey, "(i.)", 2, "Sales(net of returns)"},
            {DomesticSales, "(a.)", 3, "Domestic Sales"},
            {ExportSales, "(b.)", 3, "Export Sales"},
            {SalesSubTotal, "(c.)", 3, "Sub-total(a+b)", Sum(DomesticSales, ExportSales)},
            {SalesGrowth, "(d.)", 3, "% rise(+) or fall(-) in sales turnover as compared to Previous Year",
             GrowthOf(SalesSubTotal)},
            {NoKey, "(ii.)", 2, "Other Income"},
            {DutyDrawback, "(a.)", 3, "Duty Drawback"},
            {CashAssistance, "(b.)", 3, "Cash assistance"},
            {CommissionReceived, "(c.)", 3, "Commission & brokerage received"},
            {OtherIncomeSubTotal, "(d.)", 3, "Sub-total (a + b + c)",
             Sum(DutyDrawback, CashAssistance, CommissionReceived)},
            {GrossIncomeTotal, "(iii.)", 2, "Total (i) + (ii)", Sum(SalesSubTotal, OtherIncomeSubTotal)},
            {NoKey, "2.", 1, "Cost of Sales"},
            {Purchases, "(i.)", 2, "Purchases"},
            {OtherTradingExpenses, "(ii.)", 2,
             "Other trading exp.s (carriage inward, commission and brokerage on purchase)"},
            {PurchasesSubTotal, "(iii.)", 2, "Sub-total (i) + (ii)", Sum(Purchases, OtherTradingExpenses)},
            {OpeningStock, "(iv.)", 2, "Add: Opening Stock"},
            {StockSubTotal, "(v.)", 2, "Sub-total (iii) + (iv)", Sum(PurchasesSubTotal, OpeningStock)},
            {ClosingStock, "(vi.)", 2, "Less: Closing Stock"},
            {CostOfSales, "(vii.)", 2, "Total cost of sales (v) - (vi)", Sum(StockSubTotal).less({ClosingStock})},
            {SellingExpenses, "3.", 1, "Selling General & Administrative"},
            {ProfitBeforeInterest, "4.", 1, "Operating Profit (before Interest and Depriciation [1(iii) - 2(vii) - 3]",
             Sum(GrossIncomeTotal).less({CostOfSales, SellingExpenses})},
            {Interest, "5.", 1, "Interest"},
            {Depreciation, "6.", 1, "Depreciation"},
            {OperatingProfit, "7.", 1, "Operating Profit (after Interest Depreciation)(4-5-6)",
             Sum(ProfitBeforeInterest).less({Interest, Depreciation})},
            {NoKey, "8.", 1, " "},
            {NoKey, "(i.)", 2, "Add: Other non-operating Income"},
            {NonOperatingIncomeFirst, "(a.)", 3, ""},
            {NonOperatingIncomeOther, "(b.)", 3, "Other than above"},
            {NonOperatingIncomeTotal, "(c.)", 3, "Sub-Total (Income)"},
            {NoKey, "(ii.)", 2, "Less: Other non-operating exp.s"},
            {NonOperatingExpensesFirst, "(a.)", 3, ""},
            {NonOperatingExpensesOther, "(b.)", 3, "Other than above"},
            {NonOperatingExpensesTotal, "(c.)", 3, "Sub-Total (Expenses)"},
            {NetNonOperating, "(iii.)", 2, "Net of other non-operating Income/Expenses [net of 8(i) - 8(ii)]",
             Sum(NonOperatingIncomeTotal).less({NonOperatingExpensesTotal})},
            {ProfitBeforeTax, "9.", 1, "Profit Before TAX/Loss [7 + 8(iii)]", Sum(OperatingProfit, NetNonOperating)},
            {TaxProvision, "10.", 1, "Provision for Taxes"},
            {NetProfit, "11.", 1, "Net Profit/Loss (9 - 10)", Sum(ProfitBeforeTax).less({TaxProvision})},
            {NoKey, "12.", 1, " "},
            {DividendPaid, "(i.)", 2, "Equity dividend paid"},
            {DividendRate, "(ii.)", 2, "Dividend Rate"},
            {RetainedProfit, "13.", 1, "Retained Profit (11 - 12)", Sum(NetProfit).less({DividendPaid})},
            {RetainedShare, "14.", 1,
             "Retained Profit/Net Profit (%)(13/11)** In Case of firms, drawing made during the year by "
             "proprietors/partners",
             PercentOf(RetainedProfit, NetProfit)},
            {NoKey, " ", 1, "Additional Data"},
            {NoKey, " ", 2, "Break-up of Sales Turnover (Inclusive of other income)"},
            {NoKey, "(a.)", 3, "Domestic Sales"},
            {DomesticQuarter1, " ", 4, "1st Quarter"},
            {DomesticQuarter2, " ", 4, "2nd Quarter"},
            {DomesticQuarter3, " ", 4, "3rd Quarter"},
            {DomesticQuarter4, " ", 4, "4th Quarter"},
            {DomesticQuarters, " ", 4, "Sub-Total",
             Sum(DomesticQuarter1, DomesticQuarter2, DomesticQuarter3, DomesticQuarter4)},
            {NoKey, "(b.)", 3, "Export Sales"},
            {ExportQuarter1, " ", 4, "1st Quarter"},
            {ExportQuarter2, " ", 4, "2nd Quarter"},
            {ExportQuarter3, " ", 4, "3rd Quarter"},
            {ExportQuarter4, " ", 4, "4th Quarter"},
            {ExportQuarters, " ", 4, "Sub-Total", Sum(ExportQuarter1, ExportQuarter2, ExportQuarter3, ExportQuarter4)},
            {QuartersTotal, " ", 3, "Total (a) + (b)", Sum(DomesticQuarters, ExportQuarters)},
            {NoKey, " ", 2, "(To agree with 1(iii))"},
        });
    // Manufacturing layout. DomesticSales is both filled and ruled: the row is filled with total
    // sales and its rule then subtracts ExportSales. For example, a total of 500 with exports of
    // 120 leaves 380.
    static const ReportTable manufacturer = NamedLines(
        LineNames,
        {
            {NoKey, "1.", 1, "Gross Income"},
            {DomesticSales, "(i.)", 2, "Domestic Sales", Sum(DomesticSales).less({ExportSales})},
            {ExportSales, "(ii.)", 2, "Export Sales"},
            {SalesTotal, " ", 3, "Total", Sum(DomesticSales, ExportSales)},
            {ExciseDuty, "2.", 1, "Less : Excise duty"},
            {NetSales, "3.", 1, "Net sales (1 - 2)", Sum(SalesTotal).less({ExciseDuty})},
            {SalesGrowth, "4.", 1, "% age rise(+) or fall(-) in net sales turnover as Compared to Previous Year",
             GrowthOf(NetSales)},
            {NoKey, "5.", 1, "Cost of Sales"},
            {NoKey, "(i.)", 2, "Raw material (including stores and other items used in the process of manufacture)"},
            {RawMaterialImported, "(a.)", 3, "Imported"},
            {RawMaterialIndigenous, "(b.)", 3, "Indigenous"},
            {NoKey, "(ii.)", 2, "Other spares"},
            {SparesImported, "(a.)", 3, "Imported"},
            {SparesIndigenous, "(b.)", 3, "Indigenous"},
            {PowerAndFuel, "(iii.)", 2, "Power and fuel"},
            {DirectLabour, "(iv.)", 2, "Direct labour(factory wages and salaries)"},
            {OtherManufacturingExpenses, "(v.)", 2, "Other mfg. expenses"},
            {Depreciation, "(vi.)", 2, "Depreciation"},
            {ManufacturingSubTotal, "(vii.)", 2, "Sub-total (i) to (vi)",
             Sum(RawMaterialImported, RawMaterialIndigenous, SparesImported, SparesIndigenous, PowerAndFuel,
                 DirectLabour, OtherManufacturingExpenses, Depreciation)},
            {OpeningWip, "(viii.)", 2, "Add: Opening stock-in-process"},
            {WipSubTotal, " ", 2, "Sub-Total", Sum(ManufacturingSubTotal, OpeningWip)},
            {ClosingWip, "(ix.)", 2, "Deduct: Closing stock-in-process"},
            {CostOfProduction, "(x.)", 2, "Cost of production", Sum(WipSubTotal).less({ClosingWip})},
            {OpeningFinishedGoods, "(xi.)", 2, "Add:Opening stock of finished goods"},
            {ClosingFinishedGoods, "(xii.)", 2, "Deduct Closing stock of Finished goods"},
            {CostOfSales, "(xiii.)", 2, "Sub-total(Total cost of sales)",
             Sum(CostOfProduction, OpeningFinishedGoods).less({ClosingFinishedGoods})},
            {SellingExpenses, "6.", 1, "Selling General & Administrative exp.s"},
            {CostSubTotal, "7.", 1, "Sub-Total (5 + 6)", Sum(CostOfSales, SellingExpenses)},
            {ProfitBeforeInterest, "8.", 1, "Operating profit before interest (3 - 7)",
             Sum(NetSales).less({CostSubTotal})},
            {Interest, "9.", 1, "Interest"},
            {OperatingProfit, "10.", 1, "Operating profit after interest (8 - 9)",
             Sum(ProfitBeforeInterest).less({Interest})},
            {NoKey, "11.", 1, ""},
            {NoKey, "(i.)", 2, "Add other non-operating income"},
            {NonOperatingIncomeFirst, "(a.)", 3, " "},
            {NonOperatingIncomeOther, "(b.)", 3, "Other than above"},
            {NonOperatingIncomeTotal, " ", 3, "Sub Tolal (Income)"},
            {NoKey, "(ii.)", 2, "Deduct other non-operating exp.s"},
            {NonOperatingExpensesFirst, "(a.)", 3, " "},
            {NonOperatingExpensesOther, "(b.)", 3, "Other than above"},
            {NonOperatingExpensesTotal, " ", 3, "Sub Total (Expenses)"},
            {NetNonOperating, "(iii.)", 2, "Net of other non-operating Income/ Expenses [net of 11(i) and 11(ii)]",
             Sum(NonOperatingIncomeTotal).less({NonOperatingExpensesTotal})},
            {ProfitBeforeTax, "12.", 1, "Profit Before TAX/Loss [10 + 11(iii)]", Sum(OperatingProfit, NetNonOperating)},
            {TaxProvision, "13.", 1, "Provision for Taxes"},
            {NetProfit, "14.", 1, "Net Profit/Loss (12 - 13)", Sum(ProfitBeforeTax).less({TaxProvision})},
            {NoKey, "15.", 1, " "},
            {DividendPaid, "(a.)", 2, "Equity dividend paid"},
            {DividendRate, "(b.)", 2, "Dividend Rate"},
            {RetainedProfit, "16.", 1, "Retained Profit (14 - 15)", Sum(NetProfit).less({DividendPaid})},
            {RetainedShare, "17.", 1, "Retained Profit/Net Profit (%) ", PercentOf(RetainedProfit, NetProfit)},
        });
    // Both tables share the form2 keys, so code that fills by key can serve either layout.
    return manufacturing ? manufacturer : trading;
}

// The design and the filler both take their rows from Form2Table, so the rows the filler writes
// match the rows laid out here.
void clsReportDesign::DesignForm2(FlexGridModel& g) { WriteReportLines(g, Form2Table(IsManufacturing())); }

// Fills one non-operating block of three lines from every figure row of cType: the first line,
// "other than above" and the sub-total.
void clsReportData::nonOperatingRows(FlexGridModel& g, const QString& cType, int firstRow, int otherRow, int totalRow) {
    // Reads the rows once, so the first row and the rest come from the same snapshot.
    const QList<FigureRow> rows = FiguresStore(ctx_).rows(cType);
    // With no rows the three lines are left untouched, and any rule that uses the sub-total sees
    // whatever the grid already holds.
    if (rows.isEmpty()) return;
    // The first row in RecID order carries its own caption; the rest are summed.
    const FigureRow* first = &rows.first();
    // Keeps the row with the lowest RecID, whatever order the store returns. With RecIDs 4, 2 and
    // 7, row 2 is chosen.
    for (const FigureRow& r : rows)
        if (r.RecID < first->RecID) first = &r;
    // That row's own particular becomes the caption in column 5, which is why the table gives
    // these lines an empty caption.
    g.setTextMatrix(firstRow, 5, first->cParticular);
    // Writes the chosen row's ten years onto the first line.
    writeYears(g, firstRow, first->values);
    // Sums every row whose RecID differs from the chosen one; with RecIDs 4, 2 and 7, rows 4 and 7
    // are added. A row sharing the lowest RecID is left out of this sum.
    writeYears(g, otherRow, sumOf(rows, [&](const FigureRow& r) { return r.RecID != first->RecID; }));
    // The sub-total lines carry no rule in the tables, so they are computed here as first line
    // plus other line.
    SumGridRows(g, totalRow, {firstRow, otherRow}, {});
}

// Fills the lines that read the same way in both layouts: the two non-operating blocks, tax,
// dividend and dividend rate.
void clsReportData::profitRows(FlexGridModel& g, const ReportTable& t) {
    using namespace form2;
    // row maps a line key to its grid row in this table, so the same key lands on different rows
    // in the two layouts.
    const auto row = RowsOf(t);
    // Income block, written before ApplyRules, which relies on its sub-total for NetNonOperating.
    nonOperatingRows(g, fc::NonOperatingIncome, row(NonOperatingIncomeFirst), row(NonOperatingIncomeOther),
                     row(NonOperatingIncomeTotal));
    // Expenses block, which is subtracted from the income sub-total by the NetNonOperating rule.
    nonOperatingRows(g, fc::NonOperatingExpenses, row(NonOperatingExpensesFirst), row(NonOperatingExpensesOther),
                     row(NonOperatingExpensesTotal));
    // Tax, dividend paid and dividend rate all come from rows of the single ProvisionForTax code,
    // told apart by their TaxRows id.
    fillFirstFigure(g, row(TaxProvision), fc::ProvisionForTax, fc::TaxRows::Tax);
    // Feeds RetainedProfit, which is NetProfit less this line.
    fillFirstFigure(g, row(DividendPaid), fc::ProvisionForTax, fc::TaxRows::Dividend);
    // A rate, not an amount; no rule in either table uses it.
    fillFirstFigure(g, row(DividendRate), fc::ProvisionForTax, fc::TaxRows::DividendPercent);
}

// Chooses the layout from the project's kind and fills it.
void clsReportData::FillForm2(FlexGridModel& g) { FillForm2(g, Form2Table(isManufacturing())); }

// Fills a given layout. The engine runs first, the data fill follows and the rules come last.
void clsReportData::FillForm2(FlexGridModel& g, const ReportTable& table) {
    // The engine posts the derived rows (tax, stock in hand, sales break-up, loan balances) first.
    clsDBCalculation engine(ctx_);
    // The engine's profit-and-loss routine differs by project kind, and both write into "TabPNL".
    if (isManufacturing())
        engine.clsFuncGetPnLMFC("TabPNL");
    else
        engine.clsFuncGetPnLTrad("TabPNL");
    // Both balance-sheet sides are posted before any line is read, because rows such as stock in
    // hand come from them.
    engine.clsFuncGetBalSheetCr("TabBSCR");
    // The debit side is posted last, before the fill starts.
    engine.clsFuncGetBalSheetDr("TabBSDR");
    // Only the lines that differ by layout are filled here; the shared lines follow in profitRows.
    if (isManufacturing())
        fillForm2Manufacturing(g, table);
    else
        fillForm2Trading(g, table);
    // Runs after the kind-specific fill, though it writes different lines, so the order between
    // the two does not matter.
    profitRows(g, table);
    // Rules run last, so every subtotal, growth and percentage is computed from lines that are
    // already filled.
    ApplyRules(g, table);
}

// Trading fill. It writes only lines without a rule, except ExportQuarter4, which is seeded early.
void clsReportData::fillForm2Trading(FlexGridModel& g, const ReportTable& t) {
    using namespace form2;
    // Keys are resolved against this table, so a manufacturing-only key must not be used here.
    const auto row = RowsOf(t);
    // Reads figure rows straight by code, for sums that take all rows of a code.
    FiguresStore figures(ctx_);

    // Domestic sales take the Total row of the domestic sales break-up.
    fillFirstFigure(g, row(DomesticSales), fc::DomesticSales, fc::SalesBreakUpRows::Total);
    // The export total also stands in the fourth export quarter until a quarter row replaces it.
    if (fillFirstFigure(g, row(ExportSales), fc::ExportSales, fc::SalesBreakUpRows::Total))
        FillGridRowFromRecordset(g, ReportRecordset, row(ExportQuarter4));
    // The three other-income lines each take one row of the other-income code by its id.
    fillFirstDirect(g, row(DutyDrawback), fc::OtherIncome, fc::OtherIncomeRows::DutyDrawback);
    fillFirstDirect(g, row(CashAssistance), fc::OtherIncome, fc::OtherIncomeRows::CashAssistance);
    fillFirstDirect(g, row(CommissionReceived), fc::OtherIncome, fc::OtherIncomeRows::Commission);
    // Purchases and other trading expenses each sum every direct row of their code.
    writeYears(g, row(Purchases), DirectSum(fc::Purchases));
    writeYears(g, row(OtherTradingExpenses), DirectSum(fc::DirectExpenses));
    // Opening stock sums all rows of its code, while closing stock below takes only the
    // finished-goods rows of stock in hand.
    writeYears(g, row(OpeningStock), figures.sum(fc::OpeningStock));
    writeYears(g, row(ClosingStock), figures.sum(fc::StockInHand, fc::StockInHandRows::Finished));
    writeYears(g, row(SellingExpenses), DirectSum(fc::IndirectExpenses));
    // Interest comes from its own sum, not from a figure code.
    writeYears(g, row(Interest), InterestSum());
    // Depreciation comes from the depreciation chart as the sum of nDepreciation and nAddDep for
    // each year.
    FillFromDepChart(g, row(Depreciation), "nDepreciation+nAddDep");
    // Key lists let one loop fill quarter q from id Quarter1 + q. For q = 2 that is id Quarter1 +
    // 2 on the third-quarter line.
    const int domesticQuarters[] = {DomesticQuarter1, DomesticQuarter2, DomesticQuarter3, DomesticQuarter4};
    const int exportQuarters[] = {ExportQuarter1, ExportQuarter2, ExportQuarter3, ExportQuarter4};
    // Domestic quarters come from the same break-up code as the domestic total.
    for (int q = 0; q < 4; ++q)
        fillFirstFigure(g, row(domesticQuarters[q]), fc::DomesticSales, fc::SalesBreakUpRows::Quarter1 + q);
    // This loop runs after the export total was seeded into the fourth quarter, so a Quarter4
    // figure found here replaces it.
    for (int q = 0; q < 4; ++q)
        fillFirstFigure(g, row(exportQuarters[q]), fc::ExportSales, fc::SalesBreakUpRows::Quarter1 + q);
}

// Manufacturing fill, where the sales, consumption and stock figures come from different codes
// than in trading.
void clsReportData::fillForm2Manufacturing(FlexGridModel& g, const ReportTable& t) {
    using namespace form2;
    // Resolved against the manufacturing table.
    const auto row = RowsOf(t);
    FiguresStore figures(ctx_);

    // Domestic sales: the total sales here, less the export sales by the line's rule.
    fillFirstDirect(g, row(DomesticSales), fc::Sales, fc::SalesRows::Total);
    // Export sales are also what the DomesticSales rule subtracts.
    fillFirstDirect(g, row(ExportSales), fc::Sales, fc::SalesRows::Export);
    // The excise duty line is subtracted from the total by the NetSales rule.
    fillFirstDirect(g, row(ExciseDuty), fc::Sales, fc::SalesRows::Excise);

    // Raw material and stores consumed: the imported rows and the rest of the consumption, each consumption row less
    // the imported rows of its code.
    const QList<FigureRow> peroindia = figures.rows(fc::RawMaterialConsumed);
    // Stores and spares rows feed both the raw-material lines and the other-spares lines.
    const QList<FigureRow> strspr = figures.rows(fc::StoresAndSpares);
    // Builds a filter on nIGDID for sumOf.
    auto heading = [](double id) { return [id](const FigureRow& r) { return r.nIGDID == id; }; };
    // The imported line adds the imported rows of raw material to the imported rows of stores used
    // in manufacture.
    writeYears(g, row(RawMaterialImported),
               sumOf(peroindia, heading(fc::RawMaterialConsumedRows::Imported)) +
                   sumOf(strspr, heading(fc::StoresRows::MfcImported)));
    // Collects the indigenous consumption across both codes.
    YearValues indigenous;
    // For each consumption row, adds its years less an imported row of the same code. With
    // consumption of 100 and one imported row of 30, 70 is added. With no imported rows the whole
    // consumption counts as indigenous.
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
    // The raw-material pass and the stores pass add into the same total.
    consumption(peroindia, fc::RawMaterialConsumedRows::Consumed, fc::RawMaterialConsumedRows::Imported);
    consumption(strspr, fc::StoresRows::MfcConsumption, fc::StoresRows::MfcImported);
    // Written once, after both passes.
    writeYears(g, row(RawMaterialIndigenous), indigenous);

    // Other spares: the imported part of the other stores' consumption and the rest (both rows needed).
    const FigureRow* otherImported = firstOf(strspr, fc::StoresRows::OtherImported);
    // The other-spares pair is matched by the first row of each id.
    const FigureRow* otherStores = firstOf(strspr, fc::StoresRows::OtherConsumption);
    // The imported spares are written whenever that row exists.
    if (otherImported) writeYears(g, row(SparesImported), otherImported->values);
    // Needs both rows. With other consumption of 80 and imported spares of 25, the indigenous line
    // is 55.
    if (otherImported && otherStores) writeYears(g, row(SparesIndigenous), otherStores->values - otherImported->values);
    // Power and fuel and factory wages each get their own line.
    fillFirstDirect(g, row(PowerAndFuel), fc::DirectExpenses, fc::DirectExpensesRows::PowerAndFuel);
    fillFirstDirect(g, row(DirectLabour), fc::DirectExpenses, fc::DirectExpensesRows::FactoryWages);
    // Every other direct expense goes here. The two ids above are excluded so that they are not
    // counted twice in the manufacturing sub-total.
    writeYears(g, row(OtherManufacturingExpenses),
               DirectSum(fc::DirectExpenses, QString("nIGDID NOT IN (%1,%2)")
                                                 .arg(fc::DirectExpensesRows::FactoryWages)
                                                 .arg(fc::DirectExpensesRows::PowerAndFuel)));
    // Depreciation is a manufacturing cost here and falls inside sub-total (vii).
    FillFromDepChart(g, row(Depreciation), "nDepreciation+nAddDep");
    // Opening and closing work in process and finished goods each sum all rows of their code. They
    // feed the CostOfProduction and CostOfSales rules.
    writeYears(g, row(OpeningWip), figures.sum(fc::OpeningWip));
    writeYears(g, row(ClosingWip), figures.sum(fc::ClosingWip));
    writeYears(g, row(OpeningFinishedGoods), figures.sum(fc::OpeningFinished));
    writeYears(g, row(ClosingFinishedGoods), figures.sum(fc::ClosingFinished));
    // Selling and administrative expenses take all indirect expenses, as in trading.
    writeYears(g, row(SellingExpenses), DirectSum(fc::IndirectExpenses));
    // Interest is deducted after the operating profit, by the OperatingProfit rule.
    writeYears(g, row(Interest), InterestSum());
}
