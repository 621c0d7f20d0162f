// The manufacturing and trading profit and loss accounts.
#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/BalanceSheetMath.h"
#include "engine/ClosingStockValuation.h"
#include "engine/clsDBCalculation.h"
#include "grid/HeldAmount.h"

namespace {

// Shows the busy cursor for the duration of a computation.
class BusyCursorGuard {
public:
    explicit BusyCursorGuard(ProgramState& state) : busy_(state.BusyCursor) {
        if (busy_) busy_(true);
    }
    ~BusyCursorGuard() {
        if (busy_) busy_(false);
    }

private:
    std::function<void(bool)> busy_;
};

// One computation of an account: its work table and the companion table of sensitivity scratch rows
// (both names checked before anything runs), created empty inside one transaction, with the busy
// cursor shown until the run is over. An account computed only for the rows it derives (`rowsOnly`, the
// normal account ahead of the balance sheet) keeps its own rows in memory and leaves both tables alone.
class AccountRun {
    // Takes the project's lock when the run's transaction is open, before the work tables are made: the lock
    // brings the workstation to the amount format stored now, and the tables hold their lines in that format.
    struct Locked {
        Locked(Database& db, ProgramState& state) { LockCurrentProject(db, state); }
    };

public:
    AccountRun(Database& db, ProgramState& state, const QString& tableName, bool rowsOnly)
        : busy_(state),
          tx_(db),
          locked_(db, state),
          db_(db),
          rowsOnly_(rowsOnly),
          table(db, tableName, state.AmountFormat),
          scratch(db, clsDBCalculation::SensitivityWorkTable(tableName), state.AmountFormat) {
        // Computations of one project on several workstations follow one another (the lock above).
        if (rowsOnly_) return;
        table.create();
        scratch.create();
    }
    // Writes the account's rows from the first to the last and commits.
    void finish() {
        if (!rowsOnly_) table.flushInRecIdOrder();
        tx_.commit();
        db_.SqlText.clear();
    }

private:
    BusyCursorGuard busy_;
    Transaction tx_;
    Locked locked_;
    Database& db_;
    bool rowsOnly_;

public:
    StatementTable table;
    StatementTable scratch;
};

// Puts the rows of the account (numbered below 1000) into its table; the other rows are sums that
// the account works with.
void putAccountRows(StatementTable& table, const StatementRows& rows) {
    for (const StatementRow& r : rows)
        if (r.RecID < 1000) table.put(int(r.RecID), r.cParticular, r.values);
}

YearValues roundEachHalfEven(const YearValues& v) {
    YearValues out;
    for (int i = 0; i < YearValues::Count; ++i) out[i] = RoundHalfEven(v[i], 2);
    return out;
}

YearValues roundEachHalfUp(const YearValues& v) {
    YearValues out;
    for (int i = 0; i < YearValues::Count; ++i) out[i] = RoundHalfUp(v[i], 2);
    return out;
}

// The amounts of every row numbered recId, added together.
YearValues sumOfRows(const StatementRows& rows, double recId) {
    YearValues total;
    for (const StatementRow& r : rows)
        if (r.RecID == recId) total = total + r.values;
    return total;
}

const QString DirectExp = Tables::DBCMADirectExp;
const QString ProjectionDtl = Tables::DBCMAProjectionDtl;

QString markFilter(SensitivityAdjust adjust) {
    return adjust == SensitivityAdjust::Decrease ? " AND nIncrOrDecrese='Decrease'" : " AND nIncrOrDecrese='Increase'";
}

QString markSuffix(SensitivityAdjust adjust) { return adjust == SensitivityAdjust::Decrease ? "-DEC" : "-INC"; }

// The filter of the rows of one detail code, after the project key.
QString ofCode(const char* code) { return " AND " + OfCode(code); }

// The filter of the rows of one detail code with the given heading numbers, after the project key.
QString ofCode(const char* code, std::initializer_list<int> headings) { return " AND " + OfCode(code, headings); }

// The filter of the item rows of one detail code, numbered below its heading rows.
QString itemsOfCode(const char* code) { return ofCode(code) + QString(" AND nIGDID<%1").arg(fc::FirstHeadingRow); }

// Captions of the manufacturing account.
namespace mfc {
const QString Sales = "SALES (NET OF RETURN AND EXCISE DUTY)";
const QString OpeningRaw = "OPENING STOCK OF RAW MATERIAL";
const QString Purchases = "ADD : PURCHASES OF RAW MATERIAL";
const QString ClosingRaw = "LESS : CLOSING STOCK";
const QString RawConsumed = "RAW MATERIAL CONSUMED";
const QString Stores = "STORE AND SPARES CONSUMED";
const QString DirectExpenses = "ADD : DIRECT EXPENSES";
const QString FactoryCost = "FACTORY COST";
const QString OpeningWip = "ADD: OPENING STOCK OF WORK IN PROCESS";
const QString ClosingWip = "LESS: CLOSING STOCK OF WORK IN PROCESS";
const QString CostOfProduction = "COST OF PRODUCTION";
const QString OpeningFinished = "ADD: OPENING STOCK OF FINISHED GOODS";
const QString ClosingFinished = "LESS: CLOSING STOCK OF FINISHED GOODS";
const QString CostOfSales = "COST OF SALES";
}  // namespace mfc

// Captions shared by both accounts.
const QString IndirectExpenses = "INDIRECT EXPENSES";
const QString ProfitBeforeInterest = "OPERATING PROFIT BEFORE INT. DEPRECIATION";
const QString Interest = "INTEREST";
const QString Depreciation = "DEPRECIATION";
const QString ProfitAfterInterest = "OPERATING PROFIT AFTER INT. DEPRECIATION";
const QString NonOperatingIncome = "ADD : NON OPERATING INCOME";
const QString NonOperatingExpenses = "LESS : NON OPERATING EXPENSES";
const QString ProfitBeforeTax = "PROFIT BEFORE TAX";
const QString Appropriation = "NET PROFIT APPROPRIATION";
const QString RetainedProfit = "RETAINED PROFIT";
const QString SalesBreakUp = "BREAK UP OF SALES INCLUSIVE OF OTHER INCOMES";

// Captions of the trading account, rows 1 to 7 (the sales caption carries 30 blanks).
const QString TradingCaptions[7] = {"SALES                              ",
                                    "OTHER INCOME",
                                    "OPENING STOCK",
                                    "ADD: PURCHASE",
                                    "ADD: DIRECT EXPENSES",
                                    "LESS : CLOSING STOCK",
                                    "INDIRECT EXPENSES"};

// Where rows 1 to 7 of the trading account come from; row 1 is the total sales row in the normal
// statement and the item rows in the sensitivity statement.
struct TradingSource {
    QString table;
    QString filter;
};
const TradingSource TradingSources[7] = {{DirectExp, ofCode(fc::Sales, {fc::SalesRows::Total})},
                                         {DirectExp, ofCode(fc::OtherIncome)},
                                         {ProjectionDtl, ofCode(fc::OpeningStock)},
                                         {DirectExp, ofCode(fc::Purchases)},
                                         {DirectExp, ofCode(fc::DirectExpenses)},
                                         {ProjectionDtl, ofCode(fc::ClosingStock)},
                                         {DirectExp, ofCode(fc::IndirectExpenses)}};

const QString BreakUpTotals = QString(" AND cType IN ('%1','%2') AND nIGDID=%3")
                                  .arg(fc::DomesticSales, fc::ExportSales)
                                  .arg(fc::SalesBreakUpRows::Total);
const QString TaxAndDividend = ofCode(fc::ProvisionForTax, {fc::TaxRows::Tax, fc::TaxRows::Dividend});

}  // namespace

YearValues clsDBCalculation::appropriation(const YearValues& profitBeforeTax, bool sensitivity) {
    // The normal account stores its tax rows and takes the appropriation from them; a sensitivity
    // account keeps its own in memory, so that no normal statement ever reads them.
    if (!sensitivity) {
        UpdateTaxAndDividend(profitBeforeTax);
        return projectionSum(TaxAndDividend);
    }
    accountTax_ = ComputeTaxAndDividend(profitBeforeTax);
    return accountTax_.tax + accountTax_.dividend;
}

void clsDBCalculation::clsFuncGetPnLMFC(const QString& vTmpTableName) {
    RetryOnceOnDeadlock(db_, [&] {
        AccountRun run(db_, state_, vTmpTableName, normalOnly_);
        // A closing stock valued from holding periods is valued again from the figures as they stand, under the
        // run's lock, before the account reads it.
        ClosingStockValuation::RevalueTicked(ctx_);
        StatementTable& table = run.table;
        const bool sensitivity = sensitivityMode(stmt::ManufacturingSensitivity);
        const bool dscr = dscrMode();

        // Rows taken from the sources in both modes.
        std::vector<SourceSum> sums = {
            {9, mfc::OpeningWip, ProjectionDtl, ofCode(fc::OpeningWip), {}},
            {10, mfc::ClosingWip, ProjectionDtl, ofCode(fc::ClosingWip), {}},
            {12, mfc::OpeningFinished, ProjectionDtl, ofCode(fc::OpeningFinished), {}},
            {13, mfc::ClosingFinished, ProjectionDtl, ofCode(fc::ClosingFinished), {}},
            {15, IndirectExpenses, DirectExp, ofCode(fc::IndirectExpenses), {}},
            interestSum(17, Interest, dscr),
            depreciationSum(18, Depreciation),
            {20, NonOperatingIncome, ProjectionDtl, ofCode(fc::NonOperatingIncome), {}},
            {21, NonOperatingExpenses, ProjectionDtl, ofCode(fc::NonOperatingExpenses), {}},
        };
        if (dscr) sums.push_back(cashCreditInterestSum(1017));

        if (sensitivity) {
            markSensitivityRows();
            // Scratch sums, each source taken by its own direction and percentage.
            std::vector<SourceSum> scratchSums;
            for (SensitivityAdjust adjust : {SensitivityAdjust::Decrease, SensitivityAdjust::Increase}) {
                const QString cols = YearSumList(adjust), mark = markFilter(adjust), suffix = markSuffix(adjust);
                scratchSums.push_back({1001, mfc::Sales + suffix, DirectExp, itemsOfCode(fc::Sales) + mark, cols});
                scratchSums.push_back(
                    {1005, mfc::Sales + suffix, DirectExp, ofCode(fc::Sales, {fc::SalesRows::Excise}) + mark, cols});
                scratchSums.push_back(
                    {1006, mfc::OpeningRaw + suffix, ProjectionDtl, ofCode(fc::OpeningRawMaterial) + mark, cols});
                scratchSums.push_back({1007, mfc::Purchases + suffix, DirectExp, ofCode(fc::Purchases) + mark, cols});
                scratchSums.push_back(
                    {1008, mfc::ClosingRaw + suffix, ProjectionDtl, ofCode(fc::ClosingRawMaterial) + mark, cols});
            }
            for (SensitivityAdjust adjust : {SensitivityAdjust::Decrease, SensitivityAdjust::Increase}) {
                const QString cols = YearSumList(adjust), mark = markFilter(adjust);
                const int opening = adjust == SensitivityAdjust::Decrease ? 4 : 5;
                scratchSums.push_back(
                    {opening, mfc::Stores, ProjectionDtl,
                     ofCode(fc::StoresAndSpares, {fc::StoresRows::MfcOpening, fc::StoresRows::MfcPurchase,
                                                  fc::StoresRows::OtherOpening, fc::StoresRows::OtherPurchase}) +
                         mark,
                     cols});
                scratchSums.push_back(
                    {opening + 2, mfc::Stores, ProjectionDtl,
                     ofCode(fc::StoresAndSpares, {fc::StoresRows::MfcClosing, fc::StoresRows::OtherClosing}) + mark,
                     cols});
            }
            for (SensitivityAdjust adjust : {SensitivityAdjust::Decrease, SensitivityAdjust::Increase})
                scratchSums.push_back({8, mfc::DirectExpenses, DirectExp,
                                       ofCode(fc::DirectExpenses) + markFilter(adjust), YearSumList(adjust)});
            const StatementRows scratchRows = selectSums(scratchSums);

            table.put(1, mfc::Sales, sumOfRows(scratchRows, 1001) - sumOfRows(scratchRows, 1005));
            table.put(2, mfc::OpeningRaw, sumOfRows(scratchRows, 1006));
            table.put(3, mfc::Purchases, sumOfRows(scratchRows, 1007));
            table.put(4, mfc::ClosingRaw, sumOfRows(scratchRows, 1008));
            // Stores consumed: openings and purchases less closings, each by its own direction.
            YearValues openingsAndPurchases, closings;
            for (int recId = 4; recId <= 7; ++recId) {
                YearValues values;
                if (GetRecordYearValues(scratchRows, recId, values) == scratchRows.size()) continue;
                if (recId <= 5)
                    openingsAndPurchases = openingsAndPurchases + values;
                else
                    closings = closings + values;
            }
            table.put(6, mfc::Stores, openingsAndPurchases - closings);
            table.put(7, mfc::DirectExpenses, sumOfRows(scratchRows, 8));
        } else {
            // Sales: the total sales rows less the excise rows, each a line of its own.
            sums.push_back({1001, mfc::Sales, DirectExp, ofCode(fc::Sales, {fc::SalesRows::Total}), {}});
            sums.push_back({1005, mfc::Sales, DirectExp, ofCode(fc::Sales, {fc::SalesRows::Excise}), {}});
            sums.push_back({2, mfc::OpeningRaw, ProjectionDtl, ofCode(fc::OpeningRawMaterial), {}});
            sums.push_back({3, mfc::Purchases, DirectExp, ofCode(fc::Purchases), {}});
            sums.push_back({4, mfc::ClosingRaw, ProjectionDtl, ofCode(fc::ClosingRawMaterial), {}});
            sums.push_back(
                {6,
                 mfc::Stores,
                 ProjectionDtl,
                 ofCode(fc::StoresAndSpares, {fc::StoresRows::MfcConsumption, fc::StoresRows::OtherConsumption}),
                 {}});
            sums.push_back({7, mfc::DirectExpenses, DirectExp, ofCode(fc::DirectExpenses), {}});
        }

        const StatementRows sourceRows = selectSums(sums);
        putAccountRows(table, sourceRows);
        if (!sensitivity)
            table.put(1, mfc::Sales, table.total({sumOfRows(sourceRows, 1001)}, {sumOfRows(sourceRows, 1005)}));
        const YearValues cashCreditInterest = sumOfRows(sourceRows, 1017);

        // The depreciation row is also left in the program-wide scratch record, as readers of it expect.
        ClearYearAmounts(state_.YearAmounts);
        state_.YearAmounts = table.row(18);

        // The computed rows are totals of the lines as shown (StatementTable::total), so the account adds up
        // as it is shown and the tax, the posting and the later statements work from the shown profit.
        table.put(5, mfc::RawConsumed, roundEachHalfEven(table.total({2, 3}, {4})));
        if (!sensitivity && !costsOnly_) UpdateRawMaterialConsumed(table.row(5));

        table.put(8, mfc::FactoryCost, table.total({5, 6, 7}));
        table.put(11, mfc::CostOfProduction, table.total({8, 9}, {10}));
        costs_ = {table.row(8), table.row(11)};
        if (costsOnly_) {
            run.finish();
            return;
        }
        table.put(14, mfc::CostOfSales, table.total({11, 12}, {13}));
        table.put(16, ProfitBeforeInterest, roundEachHalfEven(table.total({1}, {14, 15})));
        // In the DSCR modes the interest row holds the term loans only and the cash credit is deducted
        // here, so the operating profit after interest is the same as in the normal statement.
        QList<YearValues> charges{table.row(17), table.row(18)};
        if (dscr) charges << cashCreditInterest;
        table.put(19, ProfitAfterInterest, roundEachHalfEven(table.total({table.row(16)}, charges)));
        table.put(22, ProfitBeforeTax, table.total({19, 20}, {21}));

        table.put(23, Appropriation, appropriation(table.row(22), sensitivity));
        table.put(24, RetainedProfit, table.total({22}, {23}));
        if (!sensitivity) PostNetProfitToCapital(table.row(24));
        UpdateSalesBreakUp();
        table.put(25, SalesBreakUp, projectionSum(BreakUpTotals));
        run.finish();
    });
}

void clsDBCalculation::clsFuncGetPnLTrad(const QString& vTmpTableName) {
    RetryOnceOnDeadlock(db_, [&] {
        AccountRun run(db_, state_, vTmpTableName, normalOnly_);
        StatementTable& table = run.table;
        const bool sensitivity = sensitivityMode(stmt::TradingSensitivity);
        const bool dscr = dscrMode();

        std::vector<SourceSum> sums = {
            interestSum(9, Interest, dscr),
            depreciationSum(10, Depreciation),
            {12, NonOperatingIncome, ProjectionDtl, ofCode(fc::NonOperatingIncome), {}},
            {13, NonOperatingExpenses, ProjectionDtl, ofCode(fc::NonOperatingExpenses), {}},
        };
        if (dscr) sums.push_back(cashCreditInterestSum(1009));

        if (sensitivity) {
            markSensitivityRows();
            // Fourteen scratch rows kept in the companion table: by direction, rows 1 to 7.
            std::vector<SourceSum> scratchSums;
            for (SensitivityAdjust adjust : {SensitivityAdjust::Decrease, SensitivityAdjust::Increase}) {
                for (int i = 0; i < 7; ++i) {
                    QString caption = TradingCaptions[i];
                    if (i == 0)
                        caption = "SALES" + markSuffix(adjust) + QString(30, ' ');
                    else
                        caption += markSuffix(adjust);
                    const QString filter = i == 0 ? itemsOfCode(fc::Sales) : TradingSources[i].filter;

                    scratchSums.push_back(
                        {i + 1, caption, TradingSources[i].table, filter + markFilter(adjust), YearSumList(adjust)});
                }
            }
            insertSums(run.scratch.name(), scratchSums);
            SqlBuilder sql;
            sql << "SELECT RecID," << YearSumList(SensitivityAdjust::None, true) << " FROM "
                << WorkTableIdentifier(run.scratch.name()) << " WHERE RecID BETWEEN 1 AND 7 GROUP BY RecID";
            QSqlQuery q = db_.query(sql.text, sql.params);
            while (q.next()) {
                const int recId = q.value(0).toInt();
                table.put(recId, TradingCaptions[recId - 1], ReadYearValues(q, 1));
            }
        } else {
            for (int i = 0; i < 7; ++i)
                sums.push_back({i + 1, TradingCaptions[i], TradingSources[i].table, TradingSources[i].filter, {}});
        }

        StatementRows sourceRows = selectSums(sums);
        // In a format that shows every digit the account's own lines keep the server's rounding to the paisa.
        if (!sensitivity && AmountDecimals(state_.AmountFormat) < 0)
            for (StatementRow& r : sourceRows)
                if (r.RecID >= 1 && r.RecID <= 7)
                    r.values = r.values.map([](double v) { return EngineCalc::ServerRound2(v); });
        putAccountRows(table, sourceRows);
        const YearValues cashCreditInterest = sumOfRows(sourceRows, 1009);

        ClearYearAmounts(state_.YearAmounts);
        state_.YearAmounts = table.row(10);

        // The computed rows are totals of the lines as shown (StatementTable::total).
        table.put(8, ProfitBeforeInterest, roundEachHalfUp(table.total({1, 2, 6}, {3, 4, 5, 7})));
        table.put(11, ProfitAfterInterest, table.total({8}, {9, 10}));
        // In the DSCR modes the cash credit interest, left out of row 9, is deducted here.
        QList<YearValues> deducted{table.row(13)};
        if (dscr) deducted << cashCreditInterest;
        table.put(14, ProfitBeforeTax, table.total({table.row(11), table.row(12)}, deducted));

        table.put(15, Appropriation, appropriation(table.row(14), sensitivity));
        table.put(16, RetainedProfit, table.total({14}, {15}));
        if (!sensitivity) PostNetProfitToCapital(table.row(16));
        UpdateSalesBreakUp();
        table.put(17, SalesBreakUp, projectionSum(BreakUpTotals));
        run.finish();
    });
}
