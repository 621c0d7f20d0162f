#pragma once
#include <QString>
#include <QVector>
#include <optional>

#include "core/FigureCodes.h"
#include "core/TypedOverwrite.h"
#include "core/YearValues.h"
#include "schedules/LoanSchedule.h"

class AppContext;
class FlexGridModel;

// The loans of the current project (DBCMAInterestDtl) as the loan window keeps them: the grid of yearly
// interest per loan type, the terms of one loan, the yearly computation with the loan's balance rows,
// and the interest chart's work table. The loan type is the program-wide FlagType ("BBCASHCR",
// "BBTRMLON" or "BBOTRLON"). Every writing action is one transaction.
class LoanRegister {
public:
    static constexpr int ParticularLength = 250;  // cParticular
    static constexpr int DateLength = 15;         // cDateDis, cDateRePay

    explicit LoanRegister(AppContext& ctx);

    // The loan type in use, upper-cased.
    QString loanType() const;
    // Balance codes of a loan type: CC-INTBAL for cash credit, TL-INTBAL and INST-INTBAL for term
    // loans, none for other loans.
    static QStringList BalanceCodes(const QString& loanType);
    // The first year (0 nActual1 .. 9 nProjected7) whose interest the link with the profit and loss account
    // computes for a loan of the type: the estimated and projected years of a cash credit or a term loan (the
    // actual years stay typed); -1 for other loans, which are typed throughout.
    static int FirstComputedYear(const QString& loanType);

    // ---- The grid of yearly interest (13 columns: number, number, particular, ten years) ----
    // Writes every loan of the type from row 2 on, one row each; the grid keeps its last, empty row.
    void LoadInterestRows(FlexGridModel& grid);
    // Stores rows 2 to the second-last: a row with a loan number updates its loan, any other becomes a
    // new loan of the type with the next free number (written into columns 0 and 1). Returns true when
    // a statement changed a row. A particular longer than its column refuses the whole store.
    bool StoreInterestRows(FlexGridModel& grid);
    // The grid row of a loan number; -1 when it is not in the grid.
    static int GridRowOfLoan(const FlexGridModel& grid, double loanId);

    // ---- Deletions ----
    // One loan of the type and its balance rows.
    void DeleteLoan(double loanId);
    // Every loan of the type and the type's balance rows.
    void DeleteAllLoans();

    // ---- Terms of one loan ----
    struct Details {
        QString particular;
        QString amount;     // as typed
        QString disbursed;  // "dd/mm/yyyy"
        QString repayment;  // "dd/mm/yyyy"
        QString rate;       // as typed
        QString period;     // as typed
        int method = 0;     // 0 fixed principal, 1 EMI
        QString mode;       // text of the mode list
        int modePosition = 0;
        bool linked = false;  // "LINK WITH PROFIT AND LOSS ACCOUNT" (nLinkPnl)
    };
    // The stored terms of a loan of the type; nullopt when there is none.
    std::optional<Details> LoadLoanDetails(double loanId);
    // The first failed check of the details: its message and the box that gets the focus.
    struct Refusal {
        QString message;
        QString focus;
    };
    std::optional<Refusal> CheckDetails(const Details& details) const;
    // Inserts the loan (a new number of the type, put into loanId) or updates it. Returns true when the
    // statement changed a row. The checks are the caller's.
    bool SaveLoanDetails(const Details& details, double& loanId);

    // ---- Yearly computation ----
    enum class Outcome { Done, NoData, NoDates };
    // The stored loan of the type; nullopt when there is none.
    std::optional<LoanSchedule::LoanTerms> ReadLoan(double loanId, QString* particular = nullptr);
    // Runs the schedule of the method and mode position, puts each year's interest into the loan's grid
    // row (columns 5 to 12) and stores those interest figures with the loan's TL-INTBAL and INST-INTBAL
    // rows.
    Outcome TermLoanYearly(FlexGridModel& grid, double loanId, LoanSchedule::Method method, int modePosition);
    // The cash-credit interest of the estimated and projected years into the loan's grid row (the actual years are
    // the user's), stored with the CC-INTBAL row.
    Outcome CashCreditInterest(FlexGridModel& grid, double loanId);
    // The link of a loan with the profit and loss account: the yearly interest of the loan's type (cash
    // credit or term loan by the method and mode position) into its grid row, stored with its balance
    // rows at once. Other loans have nothing to link.
    Outcome LinkWithProfitAndLoss(FlexGridModel& grid, double loanId, LoanSchedule::Method method, int modePosition);
    // What linking the stored loan with the profit and loss account (by the method and mode position) would write
    // over its figures (its interest and its balance rows, in the years the project shows), worked out by
    // rehearsing the link in a transaction that is rolled back. The caller names the schedule.
    OverwritePlan PlanLink(double loanId, LoanSchedule::Method method, int modePosition);
    // Stores the loan's link tick alone (the other terms stay as stored).
    void StoreLink(double loanId, bool linked);
    // Every loan linked with the profit and loss account (cash credit and term loans) computed again from its
    // stored terms against the project's years as they stand, so that its interest and balance rows stand in
    // the years its dates give, as saving the loan again would store them. The loan type in use is kept.
    void RecomputeLinkedLoans();
    // The loan's TL-INTBAL and INST-INTBAL rows from its year-end balances.
    void StoreTermLoanBalance(double loanId, const QVector<double>& balances);
    // The loan's CC-INTBAL row: its limit in each year ending after the disbursement.
    void SaveCashCreditBalance(double loanId);
    // The loan's CC-INTBAL row from a series of yearly values (the estimated year takes entry 1, 2 or 3
    // for two, one or no actual years in use; the projected years the entries after it).
    void CashCreditBalanceByYear(double loanId, const QVector<double>& series);

    // ---- Interest chart ----
    struct Chart {
        Outcome outcome = Outcome::NoData;
        bool monthly = true;  // monthly layout, shown by the report viewer; else the chart window
        int period = 0;       // period code of a periodic schedule
        bool fixedPrincipal = true;
    };
    // Writes the loan's schedule into DBTmpInterestChart (monthly or instalment layout).
    Chart WriteChart(double loanId, LoanSchedule::Method method, int modePosition);

private:
    // The loan's interest and balance rows as stored, each named for the question (stored false: no row).
    struct Line {
        QString caption;
        YearValues values;
        bool stored = false;
    };
    QList<Line> readLines(double loanId);

    AppContext& ctx_;
};
