#pragma once
#include <QString>

#include "core/YearValues.h"

class Database;
struct ProgramState;

// A complete project written straight into the tables, for engine and report tests: two actual
// years, the estimated year and five projected years (the last two projected columns stay 0).
//
// Figures follow the line a + b*i over the year index i = 0 (first actual year) .. 7 (fifth
// projected year), so that every statement row can be worked out by hand. What each project holds
// is listed at writeManufacturing and writeTrading; tests/engine/golden/derive_golden.py repeats
// those figures to derive the expected statements.
struct SampleProject {
    QString clientCode;
    int projectId = 0;
    QString clientStatus;    // "11" company for the manufacturer, "01" proprietor for the trader
    QString businessNature;  // "Manufacturer" or "Trader"

    // A manufacturer (company): items of raw material, work in process and finished goods; sales by item
    // with total, export and excise rows; purchases; direct and indirect expenses; raw material, work in
    // process, finished goods and stores stocks; non-operating income and expense; tax 30 % and dividend
    // 10 %; domestic and export sales quarters; cash credit, term loan and other loan with interest and
    // balances; a depreciation chart of two asset groups; some rows marked for sensitivity.
    static SampleProject writeManufacturing(Database& db, const QString& clientCode = "SMPMFG", int projectId = 1);
    // A trader (proprietor): two traded items; sales with total and export rows; other income;
    // purchases; direct and indirect expenses; opening and closing stock; non-operating income and
    // expense; tax 25 % and no dividend row; no sales break-up rows; cash credit and term loan; a
    // depreciation chart of one asset group; some rows marked for sensitivity.
    static SampleProject writeTrading(Database& db, const QString& clientCode = "SMPTRD", int projectId = 1);

    // Adds the rows that only the balance sheet reads, for either sample (by its business nature):
    // capital and reserves, a term-liability, bank-borrowing, other-liability and memo row, the
    // closing figures of the depreciation chart, non-current and other assets, cash at bank, the
    // imported share of raw material, quantities of the items with production ratios; the
    // manufacturer computes its creditors and debtors from holding periods, the trader enters them.
    // tests/engine/golden/balance/derive_balance_sheet.py repeats these figures.
    static void writeBalanceSheetRows(Database& db, const SampleProject& p);

    // Two partners with their capital accounts (opening balance, additions, share of profit,
    // drawings), for a sample run as a partnership (client status "03").
    static void writePartners(Database& db, const SampleProject& p);

    // The manufacturer run as a partnership (client status "03", amounts "0.00") with its balance-sheet rows,
    // its partners and one stored machine, made current: every part of every window can be reached (the
    // partners' accounts, a machine's expenditure). The window censuses open it.
    static SampleProject writeEveryPart(Database& db, ProgramState& state, const QString& clientCode = "CENSUS");

    // Only the master row of a project (none when it is there already), for tests that set the current
    // project by hand: saves refuse a project without one.
    static void writeMasterRow(Database& db, const QString& clientCode, int projectId,
                               const QString& name = "TEST PROJECT");

    // Makes this project the current one, as loading it would.
    void makeCurrent(ProgramState& state) const;

    // a + b*i for the years i = 0 .. 7; the last two projected years are 0.
    static YearValues Linear(double a, double b);
};
