#pragma once
#include <QList>
#include <QSet>
#include <QString>

class AppContext;
struct ProgramState;

// The rows of the yearly figures that the program derives and writes itself: the rows the engine writes back
// whenever it computes, and the rows a schedule computes from its other rows. A figure is either typed or
// derived: no window takes typing in a derived row, since the next computation would replace what was typed.
// Some rows are derived only under a condition of the project (the client's status, computed creditors or
// debtors, a loan linked with the profit and loss account); otherwise they are the user's own.
namespace DerivedRows {

// The project flags that have the engine compute the sundry creditors and debtors from holding periods.
inline constexpr const char* CreditorsFromDaysFlag = "nSunCr";
inline constexpr const char* DebtorsFromDaysFlag = "nSunDr";

enum class When {
    Always,
    NetProfitIntoCapital,  // the client's net profit is posted into the capital (neither a company nor a firm)
    NetProfitIntoReserve,  // a company's net profit is posted into the profit and loss reserve
    Partnership,           // the partners' accounts take their shares of the profit
    CreditorsFromDays,     // CreditorsFromDaysFlag is set
    DebtorsFromDays,       // DebtorsFromDaysFlag is set
    Manufacturer,
    LinkedLoan,  // a loan linked with the profit and loss account: its yearly interest and balances
    // A closing stock valued from holding periods while its flag is set (raw material, work in process, finished
    // goods of a manufacturer): its items' closings and the openings carried from them.
    ValuedClosingStock,
};

enum class Years {
    All,
    AfterFirst,  // every year after the first shown one (an opening balance carried from the year before)
    Estimated,   // the estimated and projected years (the actual years are the user's)
    // Every year of a row its writer inserts, then the estimated and projected years: the actual years of a
    // stored row are the user's (what the writer put there when it inserted the row, or what was typed since).
    EstimatedOnceStored,
};

enum class Writer {
    Engine,    // written back by the statement engine whenever it computes
    Schedule,  // computed by the schedule's own window (or its feature) from the schedule's other rows
};

struct Entry {
    const char* table;  // the table of the row
    const char* code;   // cType
    int nIGDID;         // the row; ItemRows for every item row of the code
    When when;
    Writer writer;
    Years years = Years::All;
};

// An entry's nIGDID for every item row of its code (above 0 and below the first heading row).
inline constexpr int ItemRows = -1;

// Every derived row, each once.
const QList<Entry>& All();

// What a project answers to the conditions.
struct Conditions {
    QString clientStatus;
    bool manufacturer = false;
    bool creditorsFromDays = false;
    bool debtorsFromDays = false;
    QSet<int> linkedCashCredits;  // nIntID of the cash credits linked with the profit and loss account
    QSet<int> linkedTermLoans;    // nIntID of the term loans linked with it
    QSet<QString> valuedStocks;   // the closing codes valued from holding periods, and their opening codes

    // The current project's answers, read from the project settings and the loans.
    static Conditions Read(AppContext& ctx);
    // The answers the program state gives alone (the client's status and the business): enough for every code
    // but the sundry creditors and debtors and the loans' balances.
    static Conditions FromState(const ProgramState& state);
    bool holds(When when) const;
};

// True when the row (of the yearly figures unless another table is named) is derived for the project in the
// given year (0 actual 1 .. 9 projected 7; firstShownYear the first year the project shows). A loan balance row
// is named by its nIntID as RecID. `stored`: the row is stored (a row its writer has yet to insert takes the
// years FirstWrittenYear gives an inserted row).
bool IsDerived(const Conditions& c, const QString& code, double nIGDID, int year, int firstShownYear,
               const QString& table = QString(), double recId = 0, bool stored = true);
// The entry that makes the cell derived; null when it is the user's.
const Entry* Find(const Conditions& c, const QString& code, double nIGDID, int year, int firstShownYear,
                  const QString& table = QString(), double recId = 0, bool stored = true);
// The same for the row in every year.
bool IsDerivedRow(const Conditions& c, const QString& code, double nIGDID, const QString& table = QString(),
                  double recId = 0);
// The entry that names the row whatever the project answers to its condition; null for a row no entry names.
const Entry* EntryFor(const QString& code, double nIGDID, const QString& table = QString());
// The first year (0 nActual1 .. 9 nProjected7) the writer of the entry's row writes: into a row it inserts
// (`stored` false) and into a row already stored. Cells before it are the user's.
int FirstWrittenYear(const Entry& e, bool stored, int firstShownYear);

// The codes that hold at least one derived row.
QSet<QString> Codes();

// The first year (0 nActual1 .. 9 nProjected7) whose interest the link with the profit and loss account computes
// for a loan of the type (DBCMAInterestDtl's cType); -1 for a type the link computes nothing for.
int FirstLinkedYear(const QString& loanType);

// The first year a project with this unit type shows (0 actual 1, 1 actual 2, 2 estimated).
int FirstShownYear(int unitType);

}  // namespace DerivedRows
