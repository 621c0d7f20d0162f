#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVector>
#include <optional>

// Repayment schedules of one term loan and the yearly figures drawn from them, without a window or
// a database. "Rounded" is half to even on 2 decimals unless RoundHalfUp is named.
namespace LoanSchedule {

// The stored terms of a loan (a row of DBCMAInterestDtl).
struct LoanTerms {
    double amount = 0;   // nAmount
    double rate = 0;     // nIntRate, percent a year
    double periods = 0;  // nRePayPrd, instalments in the unit of the mode of payment
    QString disbursed;   // cDateDis
    QString repayment;   // cDateRePay
    QString mode;        // cMOPay
};

struct Row {
    QDate date;
    double opening = 0;
    double instalment = 0;
    double interest = 0;
    double principal = 0;
    double closing = 0;
};

enum class Method { FixedPrincipal, Emi };

// Why no schedule was made.
enum class Refusal {
    None,
    NoData,   // no loan, or no instalments: "Please enter data and save!"
    NoDates,  // a date missing, no date or outside the dates a schedule runs on: stop without a message
};

struct Schedule {
    Refusal refusal = Refusal::None;
    QList<Row> rows;
    bool periodic = false;
    int interestOnlyPeriods = 0;  // c of the periodic schedules
    int instalments = 0;          // n
    int disbursementYear = 0;     // F: the year whose 31 March ends the disbursement's financial year
    int period = 0;               // period code of the periodic schedules (0 monthly)
};

// The number of instalments a stored period stands for (rounded to a whole number).
int InstalmentCount(double periods);

// Monthly schedules: one row per month end from the disbursement's month, interest only until the
// repayment month, then n instalments.
Schedule FixedPrincipalMonthly(const LoanTerms& terms);
Schedule EmiMonthly(const LoanTerms& terms);
// Quarterly, half-yearly and yearly schedules by the stored mode of payment: interest-only periods,
// then n instalments, one row per payment date.
Schedule FixedPrincipalPeriodic(const LoanTerms& terms);
Schedule EmiPeriodic(const LoanTerms& terms);
// The schedule the loan window runs for a method and a mode list position (0 monthly, 1 to 3 periodic).
Schedule Build(const LoanTerms& terms, Method method, int modePosition);

// The level monthly payment of the EMI method (the sum of the principal and interest parts of the first
// payment), rounded; amount / n rounded at a rate of 0.
double MonthlyEmi(double amount, double yearlyRate, int n);
// The interest part of payment j (1-based) of the level monthly payment, not rounded.
double MonthlyInterestPart(double amount, double yearlyRate, int n, int j);

// The yearly figures of a schedule, counted from the disbursement's financial year (index 0):
// total(k) is the interest of the rows dated in the year ending 31 March of F + k, and B(k) the closing
// balance of the last row on or before that day (the amount before the first row, 0 after the last).
struct YearFigures {
    QVector<double> totals;
    QVector<double> balances;
};
YearFigures YearlyFigures(const Schedule& schedule, double amount);

// The interest of each year column 5 (estimated) to 12 (seventh projected year): column c is the year
// ending 31 March of baseYear + unitType + c - 5. A year before the disbursement's, or beyond the
// series, has no figure (nullopt: the cell is emptied).
QVector<std::optional<double>> InterestCells(const YearFigures& figures, int disbursementYear, int baseYear,
                                             int unitType);

// The ten values of the balance rows of a term loan (estimated and projected years; the two actual
// years are 0 here and kept on update).
struct BalanceRows {
    double termLoan[10] = {};     // TL-INTBAL: the balance at the next 31 March
    double instalments[10] = {};  // INST-INTBAL: what falls due in the following year
};
BalanceRows TermLoanBalanceRows(const QVector<double>& balances, int disbursementYear, int baseYear, int unitType);

// Cash credit: the year end of each year column 3 to 12, invalid for an actual year not in use.
QVector<QDate> CashCreditYearEnds(int baseYear, int unitType);
// The interest of each year column 3 to 12 (ten texts, plain numbers) of a limit of `amount` at `rate`
// percent disbursed on `disbursed`: 0 before the first year ending after the disbursement, that year
// by its days, the full year's interest after it; an actual year not in use 0.
QVector<QString> CashCreditInterestCells(double amount, double rate, const QDate& disbursed, int baseYear,
                                         int unitType);
// The CC-INTBAL values of the ten years: the limit in every year whose year end comes after the
// disbursement, else 0.
QVector<double> CashCreditBalances(double limit, const QDate& disbursed, int baseYear, int unitType);

}  // namespace LoanSchedule
