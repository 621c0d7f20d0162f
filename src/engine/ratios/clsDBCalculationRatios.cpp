// The ratio table with calculation texts: rows 2 to 25 (first half) and 26 to 43 (second half).
//
// Each value is computed by the server in the statement that inserts its row, as ROUND(IFNULL(e,0),2):
// an operand the server reads stays a column of the statement, a figure computed here is bound as the
// exact decimal of its plain decimal text, so the rounding (and a division by zero giving 0) is the
// server's.
#include <QSqlQuery>
#include <cmath>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/Tables.h"
#include "engine/clsDBCalculation.h"
#include "engine/ratios/FormulaTableLayout.h"
#include "engine/ratios/RatioSql.h"

namespace {

QString col(int i) { return YearColumns[i]; }

// Ten texts made by a function of the year.
template <class F>
QStringList perYear(F f) {
    QStringList out;
    for (int i = 0; i < YearValues::Count; ++i) out << f(i);
    return out;
}

// Ten value expressions made by a function of the year.
template <class F>
QList<RatioExpr> perYearValues(F f) {
    QList<RatioExpr> out;
    for (int i = 0; i < YearValues::Count; ++i) out << RatioExpr(f(i));
    return out;
}

// "a/b" of two figures of each year.
QStringList quotientTexts(const YearValues& a, const YearValues& b) {
    return perYear([&](int i) { return RatioNumberText(a[i]) + "/" + RatioNumberText(b[i]); });
}

// ROUND(IFNULL(a/b,0),2) of two figures of each year, both bound.
QList<RatioExpr> quotientValues(const YearValues& a, const YearValues& b) {
    return perYearValues([&](int i) { return RatioValue(RatioOperand(a[i]) + "/" + RatioOperand(b[i])); });
}

// Growth over the year before: 0 for the first actual year; v(i) is the figure's expression.
template <class V>
QList<RatioExpr> growthValues(int unitType, V v) {
    return perYearValues([&](int i) -> RatioExpr {
        const int p = RatioPreviousYear(i, unitType);
        if (p < 0) return "0";
        return "ROUND(IFNULL((" + v(i) + "-" + v(p) + ")/" + v(p) + ",0)*100,2)";
    });
}

// Stock average of an opening and a closing stock: their mean when both are held, else their sum.
YearValues stockAverage(const YearValues& opening, const YearValues& closing) {
    YearValues av;
    for (int i = 0; i < YearValues::Count; ++i)
        av[i] = opening[i] != 0 && closing[i] != 0 ? (opening[i] + closing[i]) / 2 : opening[i] + closing[i];
    return av;
}

// The server's average of a balance row at the previous and this year end, each year rounded to two
// decimals: the first year in use takes its own balance, years not in use are 0.
// In the table with values only every year but the first averages its two year ends, whatever is in use.
YearValues balanceAverage(Database& db, const QString& table, int recId, int unitType, bool everyYear) {
    QStringList parts;
    for (int i = 0; i < YearValues::Count; ++i) {
        QString e;
        if (i == 0)
            e = unitType >= 1 && !everyYear ? col(0) : "0";
        else if (i == 1)
            e = unitType == 2 || everyYear ? "(nActual1+nActual2)/2" : "0";
        else if (i == 2)
            e = unitType == 0 && !everyYear ? col(2) : "(" + col(RatioPreviousYear(2, unitType)) + "+nEstimated)/2";
        else
            e = "(" + col(i - 1) + "+" + col(i) + ")/2";
        parts << "ROUND(" + e + ",2)";
    }
    QSqlQuery q = db.query("SELECT " + parts.join(',') + FromWorkRow(table, recId));
    return q.next() ? ReadYearValues(q, 0) : YearValues{};
}

// The stored value of a computed figure (its number text read back by the server).
YearValues stored(const YearValues& v) { return StoredAmounts(v); }

// Rows 16 and 18: 360 days over the turnover of the row before, when that row was written.
void averagePeriodRow(Database& db, const QString& table, bool withTexts, int recId, const QString& caption,
                      const QString& formula) {
    QStringList parts;
    for (int i = 0; i < YearValues::Count; ++i) parts << "ROUND(IFNULL(360/" + col(i) + ",0),2)";
    QSqlQuery q = db.query("SELECT " + YearColumnList() + "," + parts.join(',') + FromWorkRow(table, recId - 1));
    if (!q.next()) return;
    const YearValues turnover = ReadYearValues(q, 0);
    const YearValues period = ReadYearValues(q, YearValues::Count);
    RatioRow row{recId, caption, formula};
    row.texts = perYear([&](int i) { return "360/" + RatioNumberText(turnover[i]); });
    row.values = perYearValues([&](int i) { return RatioOperand(period[i]); });
    WriteRatioRow(db, table, row, withTexts);
}

// Writes the rows of one ratio table, group by group in the order of their row numbers: the table with
// calculation texts (written in two calls, split before the working capital's interest) or the table
// with values only, which differs in the stock and balance averages, the loan rows and the DSCR row.
class RatioTableWriter {
public:
    RatioTableWriter(AppContext& ctx, const QString& table, bool valuesOnly)
        : ctx_(ctx),
          db_(ctx.db),
          t_(table),
          valuesOnly_(valuesOnly),
          withTexts_(!valuesOnly),
          s_(ReadRatioSources(ctx)),
          key_(ProjectKey::Current(ctx.state).params()) {}

    // Rows 2 to 25: growth, shares of sales, liquidity, turnover, solvency and the term loans' interest.
    void UpToTermBorrowing();
    // Rows 26 to 43 (with row 29 in the table with values only): the working capital's interest,
    // coverage, profitability, returns and the funding of the current assets.
    void FromWorkingCapitalBorrowing();

private:
    void GrowthRows();                      // rows 2 to 4
    void SalesShareRows();                  // rows 5 and 6
    void LiquidityRows();                   // rows 8 and 9
    void TurnoverRows();                    // rows 12 to 20
    void SolvencyRows();                    // rows 22 to 24
    void TermBorrowingCostRow();            // row 25
    void WorkingCapitalBorrowingCostRow();  // row 26
    void CoverageRows();                    // row 28 (and 29 in the table with values only)
    void ProfitabilityRows();               // rows 31 to 33
    void ReturnRows();                      // rows 34 to 37
    void CurrentAssetFundingRows();         // rows 39 to 43

    void write(const RatioRow& row) { WriteRatioRow(db_, t_, row, withTexts_); }
    void stockRow(int recId, const char* caption, const char* formula, int numerator, int opening, int closing);
    void dscrRows();

    AppContext& ctx_;
    Database& db_;
    QString t_;
    bool valuesOnly_;
    bool withTexts_;
    RatioSources s_;
    QVariantList key_;
};

void RatioTableWriter::stockRow(int recId, const char* caption, const char* formula, int numerator, int opening,
                                int closing) {
    const YearValues n = s_.P(numerator);
    RatioRow r{recId, caption, formula};
    if (valuesOnly_) {
        // Twice the numerator over the sum of the two stocks: the mean stock, even when one is 0.
        YearValues twice;
        for (int i = 0; i < YearValues::Count; ++i) twice[i] = 2 * n[i];
        r.values = quotientValues(twice, s_.P(opening) + s_.P(closing));
    } else {
        const YearValues av = stockAverage(s_.P(opening), s_.P(closing));
        r.texts = quotientTexts(n, av);
        r.values = quotientValues(n, av);
    }
    write(r);
}

void RatioTableWriter::UpToTermBorrowing() {
    GrowthRows();
    SalesShareRows();
    LiquidityRows();
    TurnoverRows();
    SolvencyRows();
    TermBorrowingCostRow();
}

void RatioTableWriter::FromWorkingCapitalBorrowing() {
    WorkingCapitalBorrowingCostRow();
    CoverageRows();
    ProfitabilityRows();
    ReturnRows();
    CurrentAssetFundingRows();
}

// Growth of sales, net profit and net worth.
void RatioTableWriter::GrowthRows() {
    RatioRow r2{2, "GROWTH IN NET SALE", ""};
    r2.values = growthValues(s_.unitType, [](int i) { return col(i); });
    r2.from = FromWorkRow(Tables::TableTmpPnL, 1);
    write(r2);

    RatioRow r3{3, "GROWTH IN NET PROFIT", ""};
    r3.values = r2.values;
    r3.from = FromFigures(OfCode(fc::ProvisionForTax, fc::TaxRows::ProfitAfterTax));
    r3.fromParams = key_;
    write(r3);

    RatioRow r4{4, "GROWTH IN NET WORTH", ""};
    r4.values = growthValues(s_.unitType,
                             [&](int i) { return "(IFNULL(SUM(" + col(i) + "),0)+" + RatioOperand(s_.DL[i]) + ")"; });
    r4.from = " FROM " + WorkTableIdentifier(Tables::TableTmpBSCR) + " WHERE RecID IN (1,2)";
    write(r4);
}

// Export and domestic shares of sales, in percent of the sales.
void RatioTableWriter::SalesShareRows() {
    {
        const QString from = QString(" FROM %1 WHERE cCodeNo=? AND nProjID=? AND %2")
                                 .arg(Tables::DBCMADirectExp, OfCode(fc::Sales, fc::SalesRows::ExportPercent));
        RatioRow r5{5, "EXPORT SALES/TOTAL SALES", ""};
        r5.values = perYearValues([](int i) { return "IFNULL(SUM(" + col(i) + "),0)"; });
        r5.from = from;
        r5.fromParams = key_;
        RatioRow r6{6, "DOMESTIC SALES/TOTAL SALES", ""};
        r6.values = perYearValues([](int i) { return "100-IFNULL(SUM(" + col(i) + "),0)"; });
        r6.from = from;
        r6.fromParams = key_;
        WriteRatioRows(db_, t_, {r5, r6}, withTexts_);
    }
}

void RatioTableWriter::LiquidityRows() {
    RatioRow r8{8, "CURRENT RATIO", "Current Assets/Current Liabilities"};
    r8.texts = quotientTexts(s_.CA, s_.CL);
    r8.values = quotientValues(s_.CA, s_.CL);
    write(r8);

    {
        const YearValues quick = stored(s_.CA - s_.A(5));
        RatioRow r9{9, "QUICK RATIO", "Quick Assets/Current liabilities"};
        r9.texts = quotientTexts(quick, s_.CL);
        r9.values = perYearValues([&](int i) {
            return RatioValue("(" + RatioOperand(s_.CA[i]) + "-" + col(i) + ")/" + RatioOperand(s_.CL[i]));
        });
        r9.from = FromWorkRow(Tables::TableTmpBSDR, 5);
        write(r9);
    }
}

void RatioTableWriter::TurnoverRows() {
    // Stock turnover: the numerator over the average of the opening and closing stock.
    if (s_.mfr) {
        stockRow(12, "RAW MATERIAL", "Raw Material Consumed /Average Raw Material", 5, 2, 4);
        stockRow(13, "WORK IN PROCESS", "Factory cost/Average Work in Progress", valuesOnly_ ? 11 : 8, 9, 10);
        stockRow(14, "FINISHED GOODS/TRADED GOODS", "Cost of Goods sold/Average Finished Goods", 14, 12, 13);
    } else {
        stockRow(14, "FINISHED GOODS/TRADED GOODS", "Cost of Goods sold/Average Finished Goods", 1, 3, 6);
    }

    // Debtors and creditors turnover over their average balances, and the average periods.
    {
        const YearValues ad =
            balanceAverage(db_, Tables::TableTmpBSDR, 6, valuesOnly_ ? s_.unitType : s_.settingsUnit, valuesOnly_);
        RatioRow r15{15, "DEBTOR TURNOVER RATIO", "Net Credit Sales/Average Debtors"};
        r15.texts = quotientTexts(s_.P(1), ad);
        r15.values = perYearValues([&](int i) { return RatioValue(col(i) + "/" + RatioOperand(ad[i])); });
        r15.from = FromWorkRow(Tables::TableTmpPnL, 1);
        write(r15);
        averagePeriodRow(db_, t_, withTexts_, 16, "AVERAGE COLLECTION PERIOD", "360/Debtor Turnover Ratio");

        const YearValues ac = balanceAverage(db_, Tables::TableTmpBSCR, 5, s_.unitType, valuesOnly_);
        const int purchases = s_.mfr ? 3 : 4;
        RatioRow r17{17, "CREDITOR TURNOVER RATIO", "Credit Purchase/Average Creditors"};
        r17.texts = quotientTexts(s_.P(purchases), ac);
        r17.values = perYearValues([&](int i) { return RatioValue(col(i) + "/" + RatioOperand(ac[i])); });
        r17.from = FromWorkRow(Tables::TableTmpPnL, purchases);
        write(r17);
        averagePeriodRow(db_, t_, withTexts_, 18, "AVERAGE PAYMENT PERIOD", "360/Credit Turnover Ratio");
    }

    // Sales over fixed assets and over total assets, the assets read by the server.
    auto assetsRow = [&](int recId, const char* caption, const char* formula, int assetRow) {
        const YearValues sales = s_.P(1);
        RatioRow r{recId, caption, formula};
        r.texts = quotientTexts(sales, s_.A(assetRow));
        r.values = perYearValues([&](int i) { return RatioValue("(" + RatioOperand(sales[i]) + "/" + col(i) + ")"); });
        r.from = FromWorkRow(Tables::TableTmpBSDR, assetRow);
        write(r);
    };
    assetsRow(19, "FIXED ASSETS TURNOVER RATIO", "Net Sales/Net Fixed Assets", 1);
    assetsRow(20, "TOTAL ASSETS TURNOVER RATIO", "Net Sales/Total Assets", 9);
}

// Solvency. The directors' loans count in the net worth when the project says so.
void RatioTableWriter::SolvencyRows() {
    const YearValues nw = s_.L(1) + s_.L(2);
    {
        RatioRow r22{22, "DEBT-EQUITY RATIO", "Debt/Equity"};
        if (s_.loanDir == 1) {
            const YearValues debt = stored(s_.L(3) - s_.DL);
            const YearValues equity = stored(nw + s_.DL);
            r22.texts = quotientTexts(debt, equity);
            r22.values = quotientValues(debt, equity);
        } else {
            r22.texts = quotientTexts(s_.L(3), nw);
            r22.values = perYearValues([&](int i) { return RatioValue(col(i) + "/" + RatioOperand(nw[i])); });
            r22.from = FromWorkRow(Tables::TableTmpBSCR, 3);
        }
        write(r22);
    }
    {
        const YearValues tnw = nw + s_.DL;
        YearValues tol;
        for (int n : {3, 4, 5, 6, 7}) tol = tol + s_.L(n);
        RatioRow r23{23, "TOTAL OUTSIDE LIABILITY/TOTAL NET WORTH", "(Total Outside Liability/Total Net Worth)"};
        r23.texts = perYear([&](int i) {
            return "(" + RatioNumberText(tol[i]) + "-" + RatioNumberText(s_.DL[i]) + ")/" + RatioNumberText(tnw[i]);
        });
        r23.values = perYearValues([&](int i) {
            return RatioValue("(IFNULL(SUM(" + col(i) + "),0)-" + RatioOperand(s_.DL[i]) + ")/" + RatioOperand(tnw[i]));
        });
        r23.from = " FROM " + WorkTableIdentifier(Tables::TableTmpBSCR) + " WHERE RecID IN (3,4,5,6,7)";
        write(r23);
    }
    {
        const YearValues cashProfit = s_.P(s_.mfr ? 18 : 10) + s_.NP;
        RatioRow r24{24, "TERM LOAN / CASH PROFIT", "(Term Loan/Cash Profit)"};
        r24.texts = quotientTexts(s_.L(3), cashProfit);
        r24.values = perYearValues([&](int i) { return RatioValue(col(i) + "/" + RatioOperand(cashProfit[i])); });
        r24.from = FromWorkRow(Tables::TableTmpBSCR, 3);
        write(r24);
    }
}

// The term loans' interest over the term borrowing.
void RatioTableWriter::TermBorrowingCostRow() {
    {
        const YearValues borrowing = ProjectionSum(ctx_, OfCode(fc::TermLiabilities));
        const YearValues interest = LoanInterestSum(ctx_, fc::TermLoan);
        RatioRow r25{25, "TERM LOAN INTEREST/TERM BORROWING", "(Term Loan Interest/Term Borrowing)"};
        if (valuesOnly_) {
            // Each loan's own interest, read by the server, over the term liabilities.
            const YearValues liabilities = s_.L(3);
            r25.values = perYearValues([&](int i) { return RatioValue(col(i) + "/" + RatioOperand(liabilities[i])); });
        } else {
            r25.texts = quotientTexts(interest, borrowing);
            r25.values = quotientValues(interest, borrowing);
        }
        // One row per term loan of the project (readers place rows by RecID).
        r25.from = QString(" FROM %1 WHERE cCodeNo=? AND nProjID=? AND %2")
                       .arg(Tables::DBCMAInterestDtl, OfCode(fc::TermLoan));

        r25.fromParams = key_;
        write(r25);
    }
}

// The working capital's interest over the working capital borrowing.
void RatioTableWriter::WorkingCapitalBorrowingCostRow() {
    {
        const YearValues interest = LoanInterestSum(ctx_, fc::CashCredit);
        RatioRow r26{26, "WC INTEREST / WC BORROWING", "(WC Interest / WC Borrowing)"};
        if (valuesOnly_) {
            // The interest over the applicant bank's borrowings, summed by the server: one row.
            r26.values = perYearValues(
                [&](int i) { return RatioValue(RatioOperand(interest[i]) + "/IFNULL(SUM(" + col(i) + "),0)"); });
        } else {
            const YearValues balance =
                ProjectionSum(ctx_, OfCode(fc::ApplicantBankBorrowings, fc::BorrowingsRows::CashCredit));
            r26.texts = quotientTexts(interest, balance);
            r26.values = quotientValues(interest, balance);
        }
        // With texts: one row per applicant-bank line besides the bills memorandum.
        r26.from = FromFigures(OfCode(fc::ApplicantBankBorrowings) +
                               QString(" AND nIGDID<>%1").arg(fc::BorrowingsRows::BillsMemo));
        r26.fromParams = key_;
        write(r26);
    }
}

// Interest coverage, with the debt service coverage in the table with values only.
void RatioTableWriter::CoverageRows() {
    const int interestRow = s_.mfr ? 17 : 9;
    if (valuesOnly_) {
        dscrRows();
    } else {
        const YearValues n = s_.P(s_.mfr ? 22 : 14) + s_.P(interestRow);
        RatioRow r28{28, "INTEREST COVERAGE RATIO", "Earning before interest and Income tax/Interest expenses"};
        r28.texts = quotientTexts(n, s_.P(interestRow));
        r28.values = perYearValues([&](int i) { return RatioValue(RatioOperand(n[i]) + "/" + col(i)); });
        r28.from = FromWorkRow(Tables::TableTmpPnL, interestRow);
        write(r28);
    }
}

// Profitability: 100 times the profit over the sales the server reads.
void RatioTableWriter::ProfitabilityRows() {
    const YearValues sales = s_.P(1);
    auto salesRow = [&](int recId, const char* caption, const char* formula, const YearValues& profit) {
        YearValues times100;
        for (int i = 0; i < YearValues::Count; ++i) times100[i] = 100 * profit[i];
        RatioRow r{recId, caption, formula};
        r.texts = perYear(
            [&](int i) { return "(" + RatioNumberText(profit[i]) + "/" + RatioNumberText(sales[i]) + ")*100"; });
        r.values = perYearValues([&](int i) { return RatioValue(RatioOperand(times100[i]) + "/" + col(i)); });
        r.from = FromWorkRow(Tables::TableTmpPnL, 1);
        write(r);
    };
    const YearValues gross = s_.mfr ? s_.P(1) - s_.P(14) : (s_.P(1) + s_.P(6)) - (s_.P(3) + s_.P(4) + s_.P(5));
    salesRow(31, "GROSS PROFIT RATIO", "(Gross Profit/Net Sales)*100", gross);
    salesRow(32, "OPERATING PROFIT RATIO", "(Operating Profit/Net Sales)*100", s_.P(s_.mfr ? 16 : 11));
    salesRow(33, "NET PROFIT RATIO", "(Net Profit/Net Sales)*100", s_.NP);
}

// Returns: 100 times the net profit the server reads (one row per net-profit line); retention and payout.
void RatioTableWriter::ReturnRows() {
    const YearValues& np = s_.NP;
    auto returnRow = [&](int recId, const char* caption, const char* formula, const YearValues& base) {
        RatioRow r{recId, caption, formula};
        r.texts =
            perYear([&](int i) { return "(" + RatioNumberText(np[i]) + "/" + RatioNumberText(base[i]) + ")*100"; });
        r.values = perYearValues([&](int i) { return RatioValue("100*" + col(i) + "/" + RatioOperand(base[i])); });
        r.from = FromFigures(OfCode(fc::ProvisionForTax, fc::TaxRows::ProfitAfterTax));
        r.fromParams = key_;
        write(r);
    };
    const YearValues capitalEmployed = (s_.L(1) + s_.L(2)) + stored(s_.CA - s_.CL);
    returnRow(34, "RETURNED ON CAPITAL EMPLOYED", "(Adjusted Net Profit/Capital Employed)*100", capitalEmployed);
    returnRow(35, "RETURNED ON NET WORTH", "Net Profit(after Interest and Tax)/Shareholder fund *100",
              s_.L(1) + s_.L(2) + s_.DL);
    {
        const YearValues retained = s_.P(s_.mfr ? 24 : 16);
        RatioRow r36{36, "RETENTION RATIO", "Net Income-Dividends/Net Income"};
        r36.texts = perYear(
            [&](int i) { return "(" + RatioNumberText(retained[i]) + "/" + RatioNumberText(np[i]) + " )*100"; });
        r36.values = perYearValues([&](int i) { return RatioValue(RatioOperand(100 * retained[i]) + "/" + col(i)); });
        r36.from = FromFigures(OfCode(fc::ProvisionForTax, fc::TaxRows::ProfitAfterTax));
        r36.fromParams = key_;
        write(r36);

        RatioRow r37{37, "PAYOUT RATIO", "Dividend per Share/Earnings Per Share"};
        r37.values = perYearValues([](int i) { return col(i); });
        r37.from = FromFigures(OfCode(fc::ProvisionForTax, fc::TaxRows::DividendPercent));
        r37.fromParams = key_;
        write(r37);
    }
}

// Funding of the current assets, in percent of them.
void RatioTableWriter::CurrentAssetFundingRows() {
    {
        const YearValues bank = ProjectionSum(ctx_, QString("cType IN ('%1','%2') AND nIGDID<>%3")
                                                        .arg(fc::ApplicantBankBorrowings, fc::OtherBankBorrowings)
                                                        .arg(fc::BorrowingsRows::BillsMemo));
        const YearValues creditors = s_.L(5);
        const YearValues gap = stored(s_.CA - s_.CL);
        RatioRow r39{39, "BANK BORROWING", "(Bank Borrowing / Total Current Assets)*100"};
        r39.texts = perYear(
            [&](int i) { return "(" + RatioNumberText(bank[i]) + "/" + RatioNumberText(s_.CA[i]) + ") * 100"; });
        r39.values =
            perYearValues([&](int i) { return RatioValue(RatioOperand(bank[i]) + "*100/" + RatioOperand(s_.CA[i])); });
        RatioRow r40{40, "TRADE CREDITORS", "(Trade Creditors / Total Current Assets)*100"};
        r40.texts = perYear(
            [&](int i) { return "(" + RatioNumberText(creditors[i]) + "/" + RatioNumberText(s_.CA[i]) + ") * 100"; });
        r40.values = perYearValues(
            [&](int i) { return RatioValue(RatioOperand(creditors[i]) + "*100/" + RatioOperand(s_.CA[i])); });
        RatioRow r41{41, "NET WORKING CAPITAL", "Current Assets-Current Liabilities"};
        r41.texts = perYear([&](int i) {
            return "(" + RatioNumberText(s_.CA[i]) + "-" + RatioNumberText(s_.CL[i]) + ")*100/" +
                   RatioNumberText(s_.CA[i]);
        });
        r41.values =
            perYearValues([&](int i) { return RatioValue(RatioOperand(gap[i]) + "*100/" + RatioOperand(s_.CA[i])); });
        write(r39);
        write(r40);
        write(r41);

        const YearValues others = ProjectionSum(ctx_, OfCode(fc::OtherBorrowings));
        const YearValues otherLiabilities = s_.L(6) + s_.L(7);
        const YearValues x = stored(others + otherLiabilities);
        RatioRow r42{42, "OTHER CURRENT LIABLITY", "(Other Current Liabilities / Total Current Assets)*100"};
        r42.texts =
            perYear([&](int i) { return "(" + RatioNumberText(x[i]) + " /" + RatioNumberText(s_.CA[i]) + ")*100"; });
        r42.values = perYearValues([&](int i) {
            return RatioValue("(" + RatioOperand(others[i]) + "+IFNULL(SUM(" + col(i) + "),0))*100/" +
                              RatioOperand(s_.CA[i]));
        });
        r42.from = " FROM " + WorkTableIdentifier(Tables::TableTmpBSCR) + " WHERE RecID IN (6,7)";
        write(r42);

        // The four shares add up to the whole, as a whole number (halves to the even neighbour).
        const YearValues shares = StatementTable::SumRows(db_, t_, {39, 40, 41, 42});
        RatioRow r43{43, "TOTAL CURRENT ASSETS", "(Total Current Assets / Total Current Assets)*100"};
        r43.texts =
            perYear([&](int i) { return "(" + RatioNumberText(s_.CA[i]) + "/" + RatioNumberText(s_.CA[i]) + ")*100"; });
        r43.values = perYearValues([&](int i) { return RatioOperand(std::nearbyint(shares[i])); });
        write(r43);
    }
}

void RatioTableWriter::dscrRows() {
    // Net profit, interest and depreciation over the interest (row 28) and over the interest and the
    // term-loan repayments (row 29, not in the financial ratio report).
    const int interestRow = s_.mfr ? 17 : 9;
    const YearValues id = s_.P(interestRow) + s_.P(s_.mfr ? 18 : 10);
    const YearValues n = s_.NP + StoredAmounts(id);
    RatioRow r28{28, "INTEREST COVERAGE RATIO", ""};
    r28.values = perYearValues([&](int i) { return RatioValue("(" + RatioOperand(n[i]) + "/" + col(i) + ")"); });
    r28.from = FromWorkRow(Tables::TableTmpPnL, interestRow);
    write(r28);
    if (ctx_.state.FlagType == rpt::Ratios) return;
    const YearValues repaid = TermLoanRepayments(ctx_, false);
    RatioRow r29{29, "DEBTS SERVICE COVERAGE RATIO", ""};
    r29.values = perYearValues(
        [&](int i) { return RatioValue(RatioOperand(n[i]) + "/(" + col(i) + "+" + RatioOperand(repaid[i]) + ")"); });
    r29.from = FromWorkRow(Tables::TableTmpPnL, interestRow);
    write(r29);
}

// Computes a whole ratio table: the work tables, the table itself and both halves. The halves read
// the same sources and write only the ratio table, so the sources are read once.
void writeRatioTable(AppContext& ctx, const QString& table, bool valuesOnly) {
    WorkTableIdentifier(table);  // a name refused before anything runs
    RatioBusyCursor busy(ctx.state);
    // The statements the table reads and the table itself from one state of the project, in one amount format.
    Transaction tx(ctx.db);
    LockCurrentProject(ctx.db, ctx.state);
    BuildRatioWorkTables(ctx);
    if (valuesOnly)
        StatementTable::Create(ctx.db, table);
    else
        FormulaTableLayout::Create(ctx.db, table);
    RatioTableWriter writer(ctx, table, valuesOnly);
    writer.UpToTermBorrowing();
    writer.FromWorkingCapitalBorrowing();
    tx.commit();
}

}  // namespace

void clsDBCalculation::clsFinanceRatio_withF(const QString& vTmpTableName) {
    writeRatioTable(ctx_, vTmpTableName, false);
}

void clsDBCalculation::clsFinanceRatio_withF1(const QString& vTmpTableName) {
    RatioBusyCursor busy(state_);
    RatioTableWriter(ctx_, vTmpTableName, false).FromWorkingCapitalBorrowing();
    DropRatioWorkTables(db_);
}

void clsDBCalculation::clsFinanceRatio(const QString& vTmpTableName) { writeRatioTable(ctx_, vTmpTableName, true); }
