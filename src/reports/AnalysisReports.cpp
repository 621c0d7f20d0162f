// The debt-equity and break-even analyses: their lines, their layouts and their fillers.
#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProgramState.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "reports/FormTables.h"
#include "reports/clsReportData.h"
#include "reports/clsReportDesign.h"

namespace {

// The grid columns of the first and last year: every loop over year cells and every bold range
// below runs from one to the other inclusive.
constexpr int kFirstYearCol = clsReportDesign::FirstYearCol;
constexpr int kLastYearCol = clsReportDesign::LastYearCol;
// The profit and loss account the break-even analysis reads (a work table of the connection).
const char* const kPnLTable = Tables::TableTmpPnL;

}  // namespace

// Returns one of two line lists built on the first call and kept for the program's life, so a
// caller may hold the reference. The two differ only in where the loan from directors sits: among
// the debt after the term deposits, or among the equity after the reserves. Its "(vi)" label moves
// with it, so the debt of the equity layout reads (v) then (vii).
const ReportTable& DebtEquityTable(bool directorsAreEquity) {
    using namespace debtequity;
    // The loan from directors is a line of the debt, or of the equity below the reserves.
    static const ReportTable directorsAsDebt =
        NamedLines(LineNames, {
                                  {NoKey, "A.", 1, "Debt"},
                                  {Debentures, "(i)", 2, "Debentures"},
                                  {PreferenceShares, "(ii)", 2, "Preference Shares"},
                                  {TermLoan, "(iii)", 2, "Term Loan"},
                                  {DeferredPaymentCredits, "(iv)", 2, "Deferred Payment Credits"},
                                  {TermDeposits, "(v)", 2, "Term Deposits"},
                                  {DirectorsLoans, "(vi)", 2, "Loan from directors"},
                                  {OtherTermLiabilities, "(vii)", 2, "Other Term Liabilities"},
                                  {DebtTotal, "", 1, "Total (A)"},
                                  {NoKey, "", 2, ""},
                                  {NoKey, "B.", 1, "Equity"},
                                  {ShareCapital, "(i)", 2, "Share Capital"},
                                  {Reserves, "(ii)", 2, "Reserves & Surplus"},
                                  {EquityTotal, "", 1, "Total (B) "},
                                  {},
                                  {DebtEquityRatio, "", 1, "Debt Equity Ratio (Total (A) / Total (B)"},
                              });
    static const ReportTable directorsAsEquity =
        NamedLines(LineNames, {
                                  {NoKey, "A.", 1, "Debt"},
                                  {Debentures, "(i)", 2, "Debentures"},
                                  {PreferenceShares, "(ii)", 2, "Preference Shares"},
                                  {TermLoan, "(iii)", 2, "Term Loan"},
                                  {DeferredPaymentCredits, "(iv)", 2, "Deferred Payment Credits"},
                                  {TermDeposits, "(v)", 2, "Term Deposits"},
                                  {OtherTermLiabilities, "(vii)", 2, "Other Term Liabilities"},
                                  {DebtTotal, "", 1, "Total (A)"},
                                  {NoKey, "", 2, ""},
                                  {NoKey, "B.", 1, "Equity"},
                                  {ShareCapital, "(i)", 2, "Share Capital"},
                                  {Reserves, "(ii)", 2, "Reserves & Surplus"},
                                  {DirectorsLoans, "(vi)", 2, "Loan from directors"},
                                  {EquityTotal, "", 1, "Total (B) "},
                                  {},
                                  {DebtEquityRatio, "", 1, "Debt Equity Ratio (Total (A) / Total (B)"},
                              });
    return directorsAreEquity ? directorsAsEquity : directorsAsDebt;
}

// One line list built on the first call; the lines keyed NoKey, such as the "B." heading, take no
// figures.
const ReportTable& BreakEvenTable() {
    using namespace breakeven;
    // Two empty lines close the form.
    static const ReportTable table =
        NamedLines(LineNames, {
                                  {Sales, "A.", 1, "Sales"},
                                  {NoKey, "B.", 1, "Variable Cost"},
                                  {GoodsSoldVariable, "1.", 2, "Total Cost of Goods sold- Fixed Direct Expenses"},
                                  {OtherVariable, "2.", 2, "Other Variable Expenses"},
                                  {VariableTotal, "3.", 2, "Total of B"},
                                  {Contribution, "C.", 1, "Contribution(A-B)"},
                                  {PvRatio, "D.", 1, "P/V Ratio"},
                                  {BreakEvenSales, "E.", 1, "Break Even Sales(In Value)"},
                                  {},
                                  {},
                              });
    return table;
}

// Reads nLoanDir for the current client and project. With no saved row it returns 0, which the
// callers here take as the loan from directors being debt; any nonzero value puts it among the
// equity.
int clsReportDesign::LoanDir(Database& db, const ProgramState& s) {
    QSqlQuery q =
        db.query(QString("SELECT nLoanDir FROM %1 WHERE cCodeNo=? AND nProjID=?").arg(Tables::DBCMAAdditionalInfo),
                 ProjectKey::Current(s).params());
    return q.next() ? q.value(0).toInt() : 0;
}

// Without a database the layout falls back to the directors-as-debt lines without querying.
// Otherwise it makes the same LoanDir choice as FillDebtEquityAnalysis, so the filler finds each
// line where the design put it.
void clsReportDesign::DesignDebtEquity(FlexGridModel& g) {
    WriteReportLines(g, DebtEquityTable(db && LoanDir(*db, state_) != 0));
}

void clsReportDesign::DesignBreakEven(FlexGridModel& g) { WriteReportLines(g, BreakEvenTable()); }

void clsReportData::FillDebtEquityAnalysis(FlexGridModel& g) {
    const bool directorsAreEquity = clsReportDesign::LoanDir(ctx_.db, ctx_.state) != 0;
    // Status "03" reads the closing share capital from the partners' detail table by its closing
    // row number; any other status reads the projection detail row whose particular is CLOSING
    // BALANCE.
    const bool partnership = ctx_.state.CurrentClientStatus == "03";
    // The query marks the share capital and reserves lines with numbers past the term liability headings.
    constexpr int kShareCapitalLine = 1011;
    constexpr int kReservesLine = 1012;
    const QString shareCapitalLine = QString::number(kShareCapitalLine);
    // The term liabilities of each heading (summed, so a heading with several lines shows what the
    // total adds), the closing share capital and the closing reserves.
    const QString shareCapital =
        partnership ? QString(
                          "SELECT 'DEA2-SHR' AS cKind,%4 AS nIGDID,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND "
                          "cType='%3' AND nIGDID=%5")
                          .arg(YearSumList(), Tables::DBCMAProjPartnerDtl, fc::ShareCapital, shareCapitalLine,
                               QString::number(fc::CapitalRows::Closing))
                    : QString(
                          "SELECT 'DEA2-SHR' AS cKind,%4 AS nIGDID,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND "
                          "cType='%3' AND cParticular='CLOSING BALANCE'")
                          .arg(YearSumList(), Tables::DBCMAProjectionDtl, fc::ShareCapital, shareCapitalLine);
    // The three parts are tagged DEA1, DEA2 and DEA3 so that ORDER BY cKind returns the term
    // liabilities first, heading by heading, then the share capital, then the reserves. The
    // reserves part is not grouped, so it gives one row summing the closing balances of every code
    // starting with RAS-.
    OpenQuery(QString("SELECT 'DEA1-TRM' AS cKind,nIGDID,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType='%4' "
                      "AND nIGDID BETWEEN %5 AND %6 GROUP BY nIGDID "
                      "UNION ALL %3 "
                      "UNION ALL SELECT 'DEA3-RAS' AS cKind,%7 AS nIGDID,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? "
                      "AND cType LIKE 'RAS-%' AND cParticular='CLOSING BALANCE' ORDER BY cKind,nIGDID")
                  .arg(YearSumList(), Tables::DBCMAProjectionDtl, shareCapital, fc::TermLiabilities,
                       QString::number(fc::TermLiabilitiesRows::Debentures),
                       QString::number(fc::TermLiabilitiesRows::OtherTermLiabilities), QString::number(kReservesLine)),
              {ctx_.state.CurrentClientCode, ctx_.state.CurrentProjectId, ctx_.state.CurrentClientCode,
               ctx_.state.CurrentProjectId});

    using namespace debtequity;
    const ReportTable& t = DebtEquityTable(directorsAreEquity);
    const auto row = RowsOf(t);
    // The lines of the term liability headings in order, then of the share capital and the reserves.
    const int term[] = {Debentures,     PreferenceShares,    TermLoan, DeferredPaymentCredits, TermDeposits,
                        DirectorsLoans, OtherTermLiabilities};
    // Maps a record's nIGDID to its line key. A term heading's offset from the Debentures heading
    // indexes term[], so the heading numbers are taken to run in term[]'s order: Debentures + 5
    // gives DirectorsLoans. Any other number except the two marker lines gives NoKey.
    auto lineOf = [&](int id) {
        if (id >= fc::TermLiabilitiesRows::Debentures && id <= fc::TermLiabilitiesRows::OtherTermLiabilities)
            return term[id - fc::TermLiabilitiesRows::Debentures];
        return id == kShareCapitalLine ? int(ShareCapital) : id == kReservesLine ? int(Reserves) : NoKey;
    };

    YearValues debt, equity;
    const QString format = ctx_.state.AmountFormat;
    for (ReportRecordset.MoveFirst(); !ReportRecordset.atEnd(); ReportRecordset.MoveNext()) {
        const int id = ReportRecordset.value("nIGDID").toInt();
        // Term headings count as debt, except the loan from directors when the layout puts it
        // among the equity; the share capital and reserves records fall to equity.
        const bool toDebt = id <= fc::TermLiabilitiesRows::OtherTermLiabilities &&
                            !(directorsAreEquity && id == fc::TermLiabilitiesRows::LoanFromDirectors);
        writeYears(g, row(lineOf(id)), ReportRecordset.yearValues());
        // Adds the current record's years into the chosen running total, in the amount format used
        // for display; the totals are written only after every record is read.
        AddRowToArrayFormatted(toDebt ? debt : equity, format);
    }

    auto bold = [&](int r) { g.setCell(flexcpFontBold, r, kFirstYearCol, r, kLastYearCol, true); };
    writeYears(g, row(DebtTotal), debt);
    writeYears(g, row(EquityTotal), equity);
    bold(row(DebtTotal));
    bold(row(EquityTotal));

    // Every line with figures shows 0 where it has none.
    for (const ReportLine& line : t) {
        // Headings and blank lines keep their empty cells. The totals written above already have
        // figures, and the ratio line is zero-filled here and then overwritten.
        if (line.key == NoKey) continue;
        const int r = row(line.key);
        for (int c = kFirstYearCol; c <= kLastYearCol; ++c)
            if (g.TextMatrix(r, c).isEmpty()) g.setTextMatrix(r, c, Amount(0));
    }
    // Each year's ratio is debt over equity, or 0 when either side is 0, so no year divides by
    // zero: debt 500 and equity 250 give 2, and equity 0 gives 0.
    writeYears(g, row(DebtEquityRatio),
               YearValues::zip(debt, equity, [](double d, double e) { return d == 0 || e == 0 ? 0.0 : d / e; }));
    bold(row(DebtEquityRatio));
}

// Has the engine build the profit and loss account, by the manufacturing or the trading form, into
// its work table and reads it back as statement rows. Each cost line is then derived from those
// rows and from the direct and indirect expense sums split by nFixOrVar.
void clsReportData::FillBreakEvenAnalysis(FlexGridModel& g) {
    using namespace breakeven;
    const ReportTable& t = BreakEvenTable();
    const auto row = RowsOf(t);
    const bool manufacturing = isManufacturing();
    clsDBCalculation engine(ctx_);
    if (manufacturing)
        engine.clsFuncGetPnLMFC(kPnLTable);
    else
        engine.clsFuncGetPnLTrad(kPnLTable);
    const StatementRows account = StatementTable::Read(ctx_.db, kPnLTable);
    // Adds the years of every account row whose RecID is one of ids; a RecID present in several
    // rows is added once for each row.
    auto accountSum = [&](std::initializer_list<int> ids) {
        YearValues v;
        for (const StatementRow& r : account)
            for (int id : ids)
                if (r.RecID == id) v += r.values;
        return v;
    };

    // Sales.
    {
        // The first row with RecID 1 becomes the sales, or all-zero years when there is none. It
        // is written through a recordset so the sales line is filled like a queried line, and the
        // loop below reads it back from the grid.
        YearValues sales;
        for (const StatementRow& r : account)
            if (r.RecID == 1) {
                sales = r.values;
                break;
            }
        OpenSums(sales);
        ReportRecordset.MoveFirst();
        FillGridRowFromRecordset(g, ReportRecordset, row(Sales));
    }

    // For a trading unit, the goods sold in the loop are base plus all direct expenses less
    // closing; a manufacturing unit takes base alone, so closing stays empty.
    const YearValues base = manufacturing ? accountSum({14}) : accountSum({3, 4});
    const YearValues closing = manufacturing ? YearValues{} : accountSum({6});
    const YearValues interestDep = manufacturing ? accountSum({17, 18}) : accountSum({9, 10});
    // A null or blank nFixOrVar matches neither FIXED nor VARIABLE among the direct expenses, so
    // such an expense is counted in allDirect only; among the indirect expenses a blank one counts
    // as fixed.
    const QString type = "UPPER(TRIM(IFNULL(nFixOrVar,'')))";
    const YearValues fixedDirect = DirectSum(fc::DirectExpenses, type + "='FIXED'");
    const YearValues allDirect = DirectSum(fc::DirectExpenses);
    const YearValues variableIndirect = DirectSum(fc::IndirectExpenses, type + "='VARIABLE'");
    const YearValues fixedIndirect = DirectSum(fc::IndirectExpenses, type + " IN ('FIXED','')");

    const int sales = row(Sales), goodsSoldVariable = row(GoodsSoldVariable), otherVariable = row(OtherVariable),
              variableTotal = row(VariableTotal), contribution = row(Contribution), pvRatio = row(PvRatio);
    // Each line is written first and then read back with CellValue, so later lines work from the
    // amounts as shown. Example: sales 1000, goods sold 600 with fixed direct 100, and variable
    // indirect 50 give 500, 50, a total of 550, a contribution of 450 and a P/V ratio of 45. Fixed
    // indirect 80 and interest and depreciation 10 make a fixed cost of 190, so break-even sales
    // are 190 / 45 * 100 = 422.22.
    for (int i = 0; i < 10; ++i) {
        const int c = kFirstYearCol + i;
        const double goodsSold = manufacturing ? base[i] : base[i] + allDirect[i] - closing[i];
        g.setTextMatrix(goodsSoldVariable, c, Amount(goodsSold - fixedDirect[i]));
        g.setTextMatrix(otherVariable, c, Amount(variableIndirect[i]));
        g.setTextMatrix(variableTotal, c, Amount(CellValue(g, goodsSoldVariable, c) + CellValue(g, otherVariable, c)));
        g.setTextMatrix(contribution, c, Amount(CellValue(g, sales, c) - CellValue(g, variableTotal, c)));
        const double margin = CellValue(g, contribution, c);
        const double sold = CellValue(g, sales, c);
        // The P/V ratio is a percentage, and 0 when either the contribution or the sales is 0.
        g.setTextMatrix(pvRatio, c, Amount(margin == 0 || sold == 0 ? 0.0 : margin / sold * 100));
        const double fixedCost = fixedIndirect[i] + interestDep[i] + fixedDirect[i];
        const double pv = CellValue(g, pvRatio, c);
        // Break-even sales divide the fixed cost by the P/V percentage; a zero fixed cost or ratio
        // gives 0 instead of a division by zero.
        g.setTextMatrix(row(BreakEvenSales), c, Amount(fixedCost == 0 || pv == 0 ? 0.0 : fixedCost / pv * 100));
    }
}
