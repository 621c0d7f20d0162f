// Every box, option and tick that makes the program compute over figures the user typed asks first. The switches
// are found from the windows themselves (every window the menus open, every window the statements drill down to,
// every schedule a side panel switches to, for a manufacturer and a trader) and from the list of derived rows
// (every condition under which the program writes a row the user could have typed). Each switch found is either
// driven here or says why it computes over no typed figure; a switch added later fails the census until it is one
// or the other. A driven switch, with typed figures in place: the click answered No changes nothing stored (also
// after the statements are computed) and leaves the box as it was; Yes computes the figures; clearing the box
// keeps what it computed, as the user's own: no figure it placed in a cell the user can type is stored as the
// program's once the window is left (saving what it holds).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMap>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <functional>

#include "app/AppWindows.h"
#include "app/MainMenus.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/SidePanel.h"
#include "controls/UnsavedEdits.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/DerivedRows.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "entry/StatementDrillDown.h"
#include "schedules/LoanRegister.h"
#include "support/SampleBalanceSheet.h"
#include "support/SeenStatements.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

using SampleBalanceSheet::Flat;
using SampleBalanceSheet::PutDirectExp;
using SampleBalanceSheet::PutItem;
using SampleBalanceSheet::PutRow;
using SampleBalanceSheet::Years;

// ---------------------------------------------------------------- the projects

// A project of the nature with an item of each kind, sales, purchases and a cash credit: every schedule lists rows.
void SeedProject(AppContext& c, const QString& nature) {
    SampleBalanceSheet::MakeCurrent(
        c, {.code = nature.left(3).toUpper() + "SW", .nature = nature, .unitType = 1, .projectionYears = 3});
    c.state.BaseYear = 2023;
    c.state.DataMonths = 12;
    c.state.AmountFormat = "0.00";
    c.state.varGenForm = false;
    int item = 0;
    for (const char* type : {fc::FinishedItem, fc::RawMaterialItem, fc::WipItem})
        PutItem(c, ++item, type, QString("%1 ITEM").arg(type));
}

// ---------------------------------------------------------------- the switches found

// A window as a menu item or a drill-down opens it.
struct Opening {
    QString window;
    QString code;       // FlagType
    QString statement;  // StatementType
    bool genForm = false;
    bool operator==(const Opening&) const = default;
};

QList<Opening> Openings(const QString& nature) {
    QList<Opening> openings;
    const auto add = [&](const Opening& o) {
        if (!openings.contains(o)) openings << o;
    };
    for (const MenuEntry& e : MainMenuTable()) {
        const MenuAction& a = e.action;
        if (e.kind != MenuEntryKind::Item || a.window.isEmpty() || a.special != MenuSpecial::None) continue;
        QString statement;
        if (a.statement == StatementRule::Fixed) statement = a.statementType;
        if (a.statement == StatementRule::ByNature)
            statement = nature == "Manufacturer" ? stmt::ManufacturingAccount : stmt::TradingAccount;
        if (a.statement == StatementRule::SensitivityByNature)
            statement = nature == "Manufacturer" ? stmt::ManufacturingSensitivity : stmt::TradingSensitivity;
        add({a.window, a.setFlagType ? a.flagType : QString(), statement, a.setGenForm && a.genForm});
    }
    const QString account = nature == "Manufacturer" ? stmt::ManufacturingAccount : stmt::TradingAccount;
    for (const QString& status : {QString("01"), QString("03"), QString("10")})
        for (const QString& section : {QString(stmt::Liabilities), QString(stmt::Assets), account})
            for (int row = 0; row < 60; ++row)
                if (const auto t = SelectOptionTarget(section, row, status, nature))
                    add({t->window, t->code, section.startsWith("BSHT") ? QString(stmt::BalanceSheet) : section});
    return openings;
}

// A switch: its window, the schedule it was found for ("" a window opened without one) and its control.
QString SwitchKey(const QString& window, const QString& code, const QString& control) {
    return window + "|" + code + "|" + control;
}

// ---------------------------------------------------------------- the census table

// A switch that computes over typed figures, driven through its three answers.
struct Driven {
    const char* window;
    const char* code;  // FlagType the window is opened with
    const char* control;
    const char* what;  // for the failure messages and the test's name
    const char* nature = "Trader";
    const char* statement = stmt::BalanceSheet;
    std::function<void(AppContext&)> seed = nullptr;  // typed figures in place, stored as a save stores them
    // The typed figures the switch would compute over, as stored (no flag: the box shows it).
    std::function<QStringList(AppContext&)> typed = nullptr;
    // Reaches the switch in the opened window (a loan's details); null: on show at opening.
    std::function<void(QWidget*)> reach = nullptr;
    // Pressed to store what the switch computed in the grid; null: the switch stores what it computes.
    const char* save = nullptr;
    // Checks what Yes computed (the stored figures after it and, with `save`, after the save).
    std::function<void(AppContext&)> computed = nullptr;
    // The window shows the switch whatever schedule it is opened for (the loans' window starts on cash credit).
    bool anyCode = false;
    // Parts of the question: the rows and years it names, the items it names as having nothing to compute from.
    QStringList named = {};
};

// A switch found in the windows that computes over no typed figure, and why.
struct Quiet {
    const char* window;
    const char* code;     // "*": for every schedule the window is opened for
    const char* control;  // "*": every switch of the window
    const char* why;
};

// The rows of a schedule as stored, one line a row: item, caption and the ten years.
QStringList StoredRows(AppContext& c, const QString& code, double belowNIGDID = 1e9) {
    QStringList rows;
    QSqlQuery q =
        c.db.query("SELECT nIGDID,cParticular," + YearColumnList() + " FROM " + QString(Tables::DBCMAProjectionDtl) +
                       " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID<? ORDER BY nIGDID,RecID",
                   {c.state.CurrentClientCode, c.state.CurrentProjectId, code, belowNIGDID});
    while (q.next()) {
        QStringList f;
        for (int i = 0; i < 2 + YearValues::Count; ++i) f << q.value(i).toString();
        rows << code + "|" + f.join('|');
    }
    return rows;
}

// The figures of a schedule the program placed in a cell the user can type (a derived cell is always the program's),
// one "item|year" each.
QStringList PlacedOverTypedCells(AppContext& c, const QString& code) {
    // The stores imported follow the consumption and its percentage whenever the box is clear: the program's.
    const QList<int> computedWhenClear = code == fc::StoresAndSpares
                                             ? QList<int>{fc::StoresRows::MfcImported, fc::StoresRows::OtherImported}
                                             : QList<int>{};
    QStringList placed;
    const DerivedRows::Conditions conditions = DerivedRows::Conditions::Read(c);
    const int firstShown = DerivedRows::FirstShownYear(c.state.UnitType);
    for (const FigureRow& row : FiguresStore(c).rows(code))
        for (int y = 0; y < YearValues::Count; ++y)
            if (row.origins[y] == FigureOrigin::Placed && !computedWhenClear.contains(row.nIGDID) &&
                !DerivedRows::IsDerived(conditions, code, row.nIGDID, y, firstShown, QString(), 0, true))
                placed << QString("%1|%2").arg(row.nIGDID).arg(y);
    return placed;
}

// The trade schedule of a trader typed and saved: two goods with creditors (debtors) typed in every year, one of
// them with a holding period (its figures computed from the purchases or sales), the other without (left out of the
// computation: its row stays as typed), and a line of the user's own that the computation leaves alone.
void SeedTrade(AppContext& c, bool creditors) {
    SeedProject(c, "Trader");
    const QString amounts = creditors ? fc::Purchases : fc::Sales;
    const QString days = creditors ? fc::CreditorDays : fc::DebtorDays;
    const QString code = creditors ? fc::SundryCreditors : fc::SundryDebtors;
    PutItem(c, 11, fc::FinishedItem, "CLOTH");
    PutItem(c, 12, fc::FinishedItem, "YARN");
    PutDirectExp(c, amounts, 11, 1, "CLOTH", Flat(360));
    PutDirectExp(c, amounts, 12, 2, "YARN", Flat(720));
    PutRow(c, days, 12, 1, "YARN", Flat(30));
    PutRow(c, code, 11, 1, "CLOTH", Years({30, 0, 34, 36, 38, 40}));
    PutRow(c, code, 12, 2, "YARN", Years({42, 0, 44, 46, 48, 48}));
    PutRow(c, code, 0, 3, "OTHERS", Flat(5));
    PutRow(c, code, fc::TradeRows::Total, 4, "TOTAL", Years({77, 5, 83, 87, 91, 93}));
}

void ExpectTradeComputed(AppContext& c, bool creditors) {
    const QString code = creditors ? fc::SundryCreditors : fc::SundryDebtors;
    // YARN: 720 x 30 / 360 = 60 in the estimated and projected years; its actual year stays typed. CLOTH has no
    // holding period: its row stays as typed. The user's own line stays.
    const YearValues yarn = SampleBalanceSheet::RowValues(c, code, 12);
    EXPECT_DOUBLE_EQ(yarn[0], 42);
    for (int y = 2; y <= 5; ++y) EXPECT_DOUBLE_EQ(yarn[y], 60) << y;
    EXPECT_EQ(SampleBalanceSheet::RowCount(c, code, 11), 1);
    const YearValues cloth = SampleBalanceSheet::RowValues(c, code, 11), typed = Years({30, 0, 34, 36, 38, 40});
    for (int y = 0; y < YearValues::Count; ++y) EXPECT_DOUBLE_EQ(cloth[y], typed[y]) << y;
    EXPECT_DOUBLE_EQ(SampleBalanceSheet::RowValues(c, code, 0)[2], 5);
}

// Stores and spares of a manufacturer typed and saved, with sales that grow: Auto computes the purchases and
// closing stocks of the estimated and projected years.
void SeedStores(AppContext& c) {
    SeedProject(c, "Manufacturer");
    PutDirectExp(c, fc::Sales, 1, 1, "FINISHED ITEM", Years({1000, 0, 1100, 1210, 1331, 1464.1}));
    PutDirectExp(c, fc::Sales, fc::SalesRows::Total, 2, "TOTAL", Years({1000, 0, 1100, 1210, 1331, 1464.1}));
    namespace s = fc::StoresRows;
    PutRow(c, fc::StoresAndSpares, 1007, 1, "STORE AND SPARES (USED FOR MANUFACTURING PURPOSE)", {});
    PutRow(c, fc::StoresAndSpares, s::MfcOpening, 2, "OPENING STOCK", Years({3, 0, 3.13, 3.5, 4, 4}));
    PutRow(c, fc::StoresAndSpares, s::MfcPurchase, 3, "ADD: PURCHASE", Years({10, 0, 11, 12, 13, 14}));
    PutRow(c, fc::StoresAndSpares, s::MfcClosing, 4, "LESS: CLOSING STOCK", Years({3.13, 0, 3.5, 4, 4, 4.5}));
    PutRow(c, fc::StoresAndSpares, s::MfcConsumption, 5, "CONSUMPTION", Years({9.87, 0, 10.63, 11.5, 13, 13.5}));
    PutRow(c, fc::StoresAndSpares, 1005, 6, "% OF STORES IMPORTED", {});
    PutRow(c, fc::StoresAndSpares, 1006, 7, "VALUE OF STORES IMPORTED", {});
    PutRow(c, fc::StoresAndSpares, 1008, 8, "STORE AND SPARES (OTHERS)", {});
    PutRow(c, fc::StoresAndSpares, s::OtherOpening, 9, "OPENING STOCK", Years({1, 0, 1, 1, 1, 1}));
    PutRow(c, fc::StoresAndSpares, s::OtherPurchase, 10, "ADD: PURCHASE", Years({2, 0, 2, 2, 2, 2}));
    PutRow(c, fc::StoresAndSpares, s::OtherClosing, 11, "LESS: CLOSING STOCK", Years({1, 0, 1, 1, 1, 1}));
    PutRow(c, fc::StoresAndSpares, s::OtherConsumption, 12, "CONSUMPTION", Years({2, 0, 2, 2, 2, 2}));
    PutRow(c, fc::StoresAndSpares, 1013, 13, "% OF STORES IMPORTED", {});
    PutRow(c, fc::StoresAndSpares, 1014, 14, "VALUE OF STORES IMPORTED", {});
}

void ExpectStoresComputed(AppContext& c) {
    namespace s = fc::StoresRows;
    // The closing stocks of the estimated and projected years keep the first actual year's share; each year opens on
    // the closing stored for the year before (the estimated year on the first actual year's).
    const YearValues opening = SampleBalanceSheet::RowValues(c, fc::StoresAndSpares, s::MfcOpening);
    const YearValues purchase = SampleBalanceSheet::RowValues(c, fc::StoresAndSpares, s::MfcPurchase);
    const YearValues closing = SampleBalanceSheet::RowValues(c, fc::StoresAndSpares, s::MfcClosing);
    EXPECT_NE(purchase[3], 12) << "the typed purchase of the first projected year stands";
    EXPECT_NE(closing[2], 3.5) << "the typed closing of the estimated year stands";
    EXPECT_DOUBLE_EQ(opening[2], closing[0]);
    for (int y = 3; y <= 5; ++y) {
        EXPECT_DOUBLE_EQ(opening[y], closing[y - 1]) << "the opening of year " << y << " is the closing before it";
        EXPECT_DOUBLE_EQ(closing[y], closing[2]) << y;
    }
    const YearValues otherOpening = SampleBalanceSheet::RowValues(c, fc::StoresAndSpares, s::OtherOpening);
    const YearValues otherClosing = SampleBalanceSheet::RowValues(c, fc::StoresAndSpares, s::OtherClosing);
    for (int y = 3; y <= 5; ++y) EXPECT_DOUBLE_EQ(otherOpening[y], otherClosing[y - 1]) << y;
}

// A cash credit of 100 at 9 % from 30/04/2023, its interest typed in every year, not linked.
void SeedCashCredit(AppContext& c) {
    SeedProject(c, "Trader");
    c.state.FlagType = fc::CashCredit;
    LoanRegister loans(c);
    LoanRegister::Details d;
    d.particular = "CC FROM SBI";
    d.amount = "100";
    d.disbursed = "30/04/2023";
    d.rate = "9";
    d.period = "0";
    d.mode = "Monthly";
    double id = 0;
    loans.SaveLoanDetails(d, id);
    c.db.exec("UPDATE " + QString(Tables::DBCMAInterestDtl) +
                  " SET nActual1=3,nActual2=0,nEstimated=8,nProjected1=8.5,nProjected2=8.5,nProjected3=8.5"
                  " WHERE cCodeNo=? AND nProjID=? AND nIntID=?",
              {c.state.CurrentClientCode, c.state.CurrentProjectId, id});
}

QStringList LoanFigures(AppContext& c) {
    QStringList rows;
    QSqlQuery q = c.db.query("SELECT cType,nIntID," + YearColumnList() + " FROM " + QString(Tables::DBCMAInterestDtl) +
                                 " WHERE cCodeNo=? AND nProjID=? ORDER BY cType,nIntID",
                             {c.state.CurrentClientCode, c.state.CurrentProjectId});
    while (q.next()) {
        QStringList f;
        for (int i = 0; i < 2 + YearValues::Count; ++i) f << q.value(i).toString();
        rows << f.join('|');
    }
    return rows + StoredRows(c, fc::CashCreditBalances) + StoredRows(c, fc::TermLoanBalances) +
           StoredRows(c, fc::InstalmentBalances);
}

void OpenLoanDetails(QWidget* w) {
    auto* grid = w->findChild<FlexGrid*>("Grid");
    ASSERT_NE(grid, nullptr);
    grid->Select(2, 5);
    w->findChild<cmd*>("cmdDetails")->click();
    QApplication::processEvents();
}

void ExpectCashCreditComputed(AppContext& c) {
    QSqlQuery q = c.db.query("SELECT " + YearColumnList() + " FROM " + QString(Tables::DBCMAInterestDtl) +
                                 " WHERE cCodeNo=? AND nProjID=? AND cType=?",
                             {c.state.CurrentClientCode, c.state.CurrentProjectId, QString(fc::CashCredit)});
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 0) << "the actual year before the disbursement bears no interest";
    // The estimated and projected years: 9 % of the limit of 100 for a whole year.
    for (int y = 3; y <= 5; ++y) EXPECT_DOUBLE_EQ(q.value(y).toDouble(), 9) << y;
}

// A monthly term loan of 120 at 12 % from 30/04/2023, repaid in 24 instalments from 31/05/2023, its interest typed
// in every year, not linked.
void SeedTermLoan(AppContext& c) {
    SeedProject(c, "Trader");
    c.state.FlagType = fc::TermLoan;
    LoanRegister loans(c);
    LoanRegister::Details d;
    d.particular = "MACHINE LOAN";
    d.amount = "120";
    d.disbursed = "30/04/2023";
    d.repayment = "31/05/2023";
    d.rate = "12";
    d.period = "24";
    d.mode = "Monthly";
    double id = 0;
    loans.SaveLoanDetails(d, id);
    c.db.exec("UPDATE " + QString(Tables::DBCMAInterestDtl) +
                  " SET nActual1=4,nEstimated=20,nProjected1=20,nProjected2=20,nProjected3=20"
                  " WHERE cCodeNo=? AND nProjID=? AND nIntID=? AND cType=?",
              {c.state.CurrentClientCode, c.state.CurrentProjectId, id, QString(fc::TermLoan)});
}

void OpenTermLoanDetails(QWidget* w) {
    w->findChild<SidePanel*>("MyToolBar")->click(fc::TermLoan);
    QApplication::processEvents();
    OpenLoanDetails(w);
}

void ExpectTermLoanComputed(AppContext& c) {
    QSqlQuery q = c.db.query("SELECT " + YearColumnList() + " FROM " + QString(Tables::DBCMAInterestDtl) +
                                 " WHERE cCodeNo=? AND nProjID=? AND cType=?",
                             {c.state.CurrentClientCode, c.state.CurrentProjectId, QString(fc::TermLoan)});
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 4) << "the actual year's typed interest stays as typed";
    EXPECT_NE(q.value(2).toDouble(), 20) << "the estimated year's interest is the schedule's";
    EXPECT_EQ(SampleBalanceSheet::RowCount(c, fc::TermLoanBalances, 0), 1) << "the loan's balances are stored";
}

// A closing stock typed and saved for two goods: WIRE with a holding period of 90 days and purchases of 1600 a year,
// COPPER with its holding period left blank (its figures become 0); `code` the closing stock's schedule.
void SeedClosingStock(AppContext& c, const QString& nature, const QString& code) {
    SeedProject(c, nature);
    const QString type = nature == "Manufacturer" ? fc::RawMaterialItem : fc::FinishedItem;
    PutItem(c, 12, type, "COPPER");
    PutItem(c, 13, type, "WIRE");
    PutRow(c, fc::ClosingStockDays, 12, 1, "COPPER", Flat(0));
    PutRow(c, fc::ClosingStockDays, 13, 2, "WIRE", Flat(90));
    PutDirectExp(c, fc::Purchases, 12, 1, "COPPER", Flat(100));
    PutDirectExp(c, fc::Purchases, 13, 2, "WIRE", Flat(1600));
    PutRow(c, code, 12, 1, "COPPER", Years({26, 0, 30, 32, 34, 36}));
    PutRow(c, code, 13, 2, "WIRE", Years({40, 0, 42, 44, 46, 48}));
}

// WIRE from its holding period: the estimated year (40 + 1600) x 90 / 450 = 328, each later year on the one before;
// COPPER, without holding days, 0; the actual year as typed.
void ExpectClosingStockComputed(AppContext& c, const QString& code) {
    const YearValues wire = SampleBalanceSheet::RowValues(c, code, 13);
    EXPECT_DOUBLE_EQ(wire[0], 40);
    EXPECT_DOUBLE_EQ(wire[2], 328);
    EXPECT_DOUBLE_EQ(wire[3], 385.6);
    EXPECT_DOUBLE_EQ(SampleBalanceSheet::RowValues(c, code, 12)[2], 0);
}

// Closing quantities typed and saved: YARN sells 1000 a year held 36 days, CLOTH's holding period is left blank.
void SeedClosingQuantities(AppContext& c) {
    SeedProject(c, "Trader");
    PutItem(c, 12, fc::FinishedItem, "CLOTH");
    PutItem(c, 13, fc::FinishedItem, "YARN");
    PutRow(c, fc::ClosingStockDays, 12, 1, "CLOTH", Flat(0));
    PutRow(c, fc::ClosingStockDays, 13, 2, "YARN", Flat(36));
    PutDirectExp(c, fc::QuantitySold, 13, 1, "YARN", Flat(1000));
    PutRow(c, fc::OpeningQuantity, 12, 1, "CLOTH", Years({5}));
    PutRow(c, fc::OpeningQuantity, 13, 2, "YARN", Years({50}));
    PutRow(c, fc::ClosingQuantity, 12, 1, "CLOTH", Years({8, 0, 9, 10, 11, 12}));
    PutRow(c, fc::ClosingQuantity, 13, 2, "YARN", Years({40, 0, 42, 44, 46, 48}));
}

const QList<Driven>& DrivenSwitches() {
    static const QList<Driven> rows = {
        {"frmFlagType",
         fc::SundryCreditors,
         "ChkAuto",
         "creditors from holding periods",
         "Trader",
         stmt::BalanceSheet,
         [](AppContext& c) { SeedTrade(c, true); },
         [](AppContext& c) { return StoredRows(c, fc::SundryCreditors, fc::FirstHeadingRow); },
         nullptr,
         nullptr,
         [](AppContext& c) { ExpectTradeComputed(c, true); },
         false,
         {"Sundry Creditors", "YARN (31/03/2024: 44.00 -> 60.00"}},
        {"frmFlagType",
         fc::SundryDebtors,
         "ChkAuto",
         "debtors from holding periods",
         "Trader",
         stmt::BalanceSheet,
         [](AppContext& c) { SeedTrade(c, false); },
         [](AppContext& c) { return StoredRows(c, fc::SundryDebtors, fc::FirstHeadingRow); },
         nullptr,
         nullptr,
         [](AppContext& c) { ExpectTradeComputed(c, false); },
         false,
         {"Sundry Debtors", "YARN (31/03/2024: 44.00 -> 60.00"}},
        {"frmFlagType",
         fc::StoresAndSpares,
         "ChkAuto",
         "stores and spares growing with sales",
         "Manufacturer",
         stmt::ManufacturingAccount,
         SeedStores,
         [](AppContext& c) { return StoredRows(c, fc::StoresAndSpares); },
         nullptr,
         "CmdSave",
         ExpectStoresComputed,
         false,
         {"STORE AND SPARES (USED FOR MANUFACTURING PURPOSE): ADD: PURCHASE (31/03/2024: 11.00 -> ",
          "STORE AND SPARES (OTHERS): LESS: CLOSING STOCK (31/03/2024: 1.00 -> "}},
        {"FrmCashCrLimit",
         fc::CashCredit,
         "ChkCalc",
         "a cash credit linked with the profit and loss account",
         "Trader",
         stmt::TradingAccount,
         SeedCashCredit,
         LoanFigures,
         OpenLoanDetails,
         nullptr,
         ExpectCashCreditComputed,
         true,
         {"Cash Credit Limit",
          "CC FROM SBI: interest (31/03/2023: 3.00 -> 0.00, 31/03/2024: 8.00 -> 8.29, 31/03/2025: 8.50 -> 9.00"}},
        {"FrmCashCrLimit",
         fc::TermLoan,
         "ChkCalc",
         "a term loan linked with the profit and loss account",
         "Trader",
         stmt::TradingAccount,
         SeedTermLoan,
         LoanFigures,
         OpenTermLoanDetails,
         nullptr,
         ExpectTermLoanComputed,
         true,
         {"Term Loan Interest", "MACHINE LOAN: interest (31/03/2024: 20.00 -> "}},
        {"frmPanel",
         fc::ClosingRawMaterial,
         "ChkAutoValuation",
         "raw material's closing stock from holding periods",
         "Manufacturer",
         stmt::ManufacturingAccount,
         [](AppContext& c) { SeedClosingStock(c, "Manufacturer", fc::ClosingRawMaterial); },
         [](AppContext& c) { return StoredRows(c, fc::ClosingRawMaterial) + StoredRows(c, fc::OpeningRawMaterial); },
         nullptr,
         nullptr,
         [](AppContext& c) { ExpectClosingStockComputed(c, fc::ClosingRawMaterial); },
         false,
         {"Value of Stock Raw Material (Closing Stock)", "WIRE (31/03/2024: 42.00 -> 328.00",
          "No holding period is typed for COPPER:"}},
        {"frmPanel",
         fc::ClosingStock,
         "ChkAutoValuation",
         "traded goods' closing stock from holding periods",
         "Trader",
         stmt::TradingAccount,
         [](AppContext& c) { SeedClosingStock(c, "Trader", fc::ClosingStock); },
         [](AppContext& c) { return StoredRows(c, fc::ClosingStock) + StoredRows(c, fc::OpeningStock); },
         nullptr,
         nullptr,
         [](AppContext& c) { ExpectClosingStockComputed(c, fc::ClosingStock); },
         false,
         {"Value of Closing Stock Traded Goods", "WIRE (31/03/2024: 42.00 -> 328.00",
          "No holding period is typed for COPPER:"}},
        // Only the closing quantities show the box, whatever key of the side panel shows them.
        {"frmPanel",
         fc::ClosingQuantity,
         "ChkCalc",
         "closing quantities from the quantitative statement",
         "Trader",
         stmt::TradingAccount,
         SeedClosingQuantities,
         [](AppContext& c) { return StoredRows(c, fc::ClosingQuantity) + StoredRows(c, fc::OpeningQuantity); },
         nullptr,
         nullptr,
         [](AppContext& c) {
             // YARN: 1000 held 36 days, 100 a year; CLOTH without holding days 0; the actual year as typed.
             const YearValues yarn = SampleBalanceSheet::RowValues(c, fc::ClosingQuantity, 13);
             EXPECT_DOUBLE_EQ(yarn[0], 40);
             EXPECT_DOUBLE_EQ(yarn[2], 100);
             EXPECT_DOUBLE_EQ(SampleBalanceSheet::RowValues(c, fc::ClosingQuantity, 12)[2], 0);
         },
         true,
         {"Quantitative Detail Input (Closing Stock)", "YARN (31/03/2024: 42 -> 100",
          "No holding period is typed for CLOTH:"}},
    };
    return rows;
}

const QList<Quiet>& QuietSwitches() {
    static const QList<Quiet> rows = {
        {"frmFlagType", fc::TermLiabilities, "ChkAuto",
         "counts the loan from directors in the net worth; it writes no figure"},
        {"FrmCashCrLimit", "*", "OptMethod0",
         "the repayment method among the loan's terms, stored by Save: only a linked loan's years follow it, and the "
         "link asked before it first replaced typed figures"},
        {"FrmCashCrLimit", "*", "OptMethod1", "as OptMethod0"},
        {"frmDepreciationChart", "*", "*",
         "the chart's method: it computes the depreciation, the chart's own figures; the typed openings, rates, "
         "additions and deletions stay"},
        {"frmDepreciationChart2015", "*", "*", "as frmDepreciationChart"},
        {"frmCreateClient", "*", "chkHidden", "hides the client from this program's lists; no figure"},
        {"FrmReports", "*", "*", "chooses the reports to print and their unit; nothing is stored"},
        {"FrmQylReminderList", "*", "*", "freezes a column or filters the list on show; nothing is stored"},
        {"FrmFMCom_EMI", "*", "*", "a calculator's option, read by Calculate; the boxes keep what was typed"},
        {"FrmFMEMI", "*", "*", "a calculator's option, read by Calculate; the boxes keep what was typed"},
        {"FrmFMFVInv", "*", "*", "a calculator's option, read by Calculate; the boxes keep what was typed"},
        {"FrmFMIR", "*", "*", "a calculator's option, read by Calculate; the boxes keep what was typed"},
    };
    return rows;
}

// Switches that compute over typed figures and are driven outside the driven table: by their own test, or by the
// work that makes them ask (their rows join DrivenSwitches with it).
const QList<Quiet>& SwitchesDrivenElsewhere() {
    static const QList<Quiet> rows = {
        {"frmFMMIRR", "*", "*", "TypedOverwriteCensusTest.TheIrrCalculatorsFlowsGoOnlyWhenTheUserAgrees below"},
        // Two options rather than a box that clears: a choice asks whichever way it goes.
        {"frmDirectExp", "*", "*",
         "frmDirectExpTest.GrowthSwitchesAskBeforeTheyWriteOverTypedAmounts, "
         "DirectExpensesInAutoAskBeforeTakingTheSalesGrowthOverTypedPercentages and "
         "TheAutoChoiceComputesTheLaterYearsAndKeepsTheActualYearsAsTyped: the Auto / Manual choice and the carry of "
         "Auto Calculate; APastedRowOfGrowthAsksOnceAndNoKeepsWhatItWouldCarry and "
         "APastedBlockOfYearsAsksOnlyAboutTheYearsAfterIt: its carry from a pasted block"},
        {"frmPanel", "CS", "ChkAutoValuation", "the side panel's key of the traded goods' closing stock, driven above"},
        {"frmPanel", "WIP-CLSSTK", "ChkAutoValuation",
         "frmPanelTest.AutoCalculationTicksAskBeforeTheyWriteOverTypedFigures: the valuation of the raw material's, "
         "the engine's account rehearsed with it"},
        {"frmPanel", "FG-CLSSTK", "ChkAutoValuation", "as WIP-CLSSTK, on the share of the cost of production"},
        // The fill boxes of the holding periods and allocation ratios: the click computes nothing; the fill of a
        // figure typed afterwards asks before it writes over typed days or ratios.
        {"frmPanel", "HCLSTK", "ChkAutoValuation", "PanelRulesTest.FillsAskBeforeTheyWriteOverTypedFigures"},
        {"frmPanel", "HSNDCR", "ChkAutoValuation", "as HCLSTK"},
        {"frmPanel", "HSNDDR", "ChkAutoValuation", "as HCLSTK"},
        {"frmPanel", "AR-RMWIP", "ChkAutoValuation", "as HCLSTK, the ratio filled along its row"},
        {"frmPanel", "AR-WIPFG", "ChkAutoValuation", "as AR-RMWIP"},
        // The detail schedules' fill boxes: the click computes nothing; the fill of a figure typed afterwards over
        // the later years (the capacity's also down the items) asks before it writes over typed figures.
        {"frmFlagType", fc::InstalledCapacity, "ChkAuto",
         "DetailScheduleCalcTest.FillsAskBeforeTheyWriteOverTypedFigures"},
        {"frmFlagType", fc::SalesPrice, "ChkAuto", "as INSCAP"},
        {"frmFlagType", fc::PurchasePrice, "ChkAuto", "as INSCAP"},
        {"frmFlagType", fc::ProvisionForTax, "ChkAuto", "as INSCAP, the percentages"},
        {"frmFlagType", fc::StockInHand, "ChkAuto", "as INSCAP, the percentages"},
        {"frmFlagType", fc::RawMaterialConsumed, "ChkAuto", "as INSCAP, the percentages"},
    };
    return rows;
}

// The conditions of the derived rows that a switch of a window sets, by the switch; the others are the project's
// settings (its client's status and business), which no window's switch changes.
const QMap<DerivedRows::When, QString>& SwitchOfCondition() {
    static const QMap<DerivedRows::When, QString> map = {
        {DerivedRows::When::CreditorsFromDays, SwitchKey("frmFlagType", fc::SundryCreditors, "ChkAuto")},
        {DerivedRows::When::DebtorsFromDays, SwitchKey("frmFlagType", fc::SundryDebtors, "ChkAuto")},
        {DerivedRows::When::LinkedLoan, SwitchKey("FrmCashCrLimit", "", "ChkCalc")},
        {DerivedRows::When::ValuedClosingStock, SwitchKey("frmPanel", fc::ClosingRawMaterial, "ChkAutoValuation")},
    };
    return map;
}
const QList<DerivedRows::When>& SettingsConditions() {
    static const QList<DerivedRows::When> set = {
        DerivedRows::When::Always,
        DerivedRows::When::NetProfitIntoCapital,
        DerivedRows::When::NetProfitIntoReserve,
        DerivedRows::When::Partnership,
        DerivedRows::When::Manufacturer,
    };
    return set;
}

bool IsListed(const QList<Quiet>& table, const QString& window, const QString& code, const QString& control) {
    for (const Quiet& q : table)
        if (window == q.window && (QString(q.code) == "*" || code == q.code) &&
            (QString(q.control) == "*" || control == q.control))
            return true;
    return false;
}

bool IsDriven(const QString& window, const QString& code, const QString& control) {
    for (const Driven& d : DrivenSwitches())
        if (window == d.window && control == d.control && (d.anyCode || code == d.code)) return true;
    return false;
}

class TypedOverwriteCensusTest : public WindowTest {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterAppWindows(registry); }
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        host->resize(1366, 768);
    }

    QWidget* open(const Opening& o) {
        leave();
        ctx->state.FlagType = o.code;
        ctx->state.StatementType = o.statement;
        ctx->state.varGenForm = o.genForm;
        QWidget* w = host->openWindow(o.window);
        QApplication::processEvents();
        return w;
    }
    // Closes every child window; a question about unsaved typing is answered Discard.
    void leave() {
        prompt.answers = {Prompt::Answer::No, Prompt::Answer::No};
        host->UnloadChildForms();
        QApplication::processEvents();
        prompt.answers.clear();
    }
    // The switches a window shows for the schedule it is opened for (a tick or option hidden by it is not one).
    static QStringList SwitchesOf(QWidget* w) {
        QStringList found;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b)) continue;
            if (b->isHidden()) continue;
            found << (b->objectName().isEmpty() ? b->text() : b->objectName());
        }
        return found;
    }
};

}  // namespace

// Every switch the windows show is driven below or says why it computes over no typed figure, and every condition
// of a derived row that a switch sets is driven.
TEST_F(TypedOverwriteCensusTest, EverySwitchTheWindowsShowIsInTheCensus) {
    QSet<QString> found;
    for (const QString& nature : {QString("Manufacturer"), QString("Trader")}) {
        SeedProject(*ctx, nature);
        for (const Opening& o : Openings(nature)) {
            QPointer<QWidget> w = open(o);
            if (!w) continue;
            QStringList codes{o.code};
            if (auto* panel = w->findChild<SidePanel*>("SUI")) codes << panel->keys();
            for (int i = 0; i < codes.size(); ++i) {
                if (i > 0) {
                    w = open(o);
                    if (!w) break;
                    if (auto* panel = w->findChild<SidePanel*>("SUI")) panel->click(codes[i]);
                    QApplication::processEvents();
                }
                for (const QString& control : SwitchesOf(w)) found << SwitchKey(o.window, codes[i], control);
            }
        }
        leave();
    }
    QStringList missing;
    for (const QString& key : found) {
        const QStringList k = key.split('|');
        const int rows = int(IsDriven(k[0], k[1], k[2])) + int(IsListed(QuietSwitches(), k[0], k[1], k[2])) +
                         int(IsListed(SwitchesDrivenElsewhere(), k[0], k[1], k[2]));
        if (rows == 0) missing << key;
        EXPECT_LE(rows, 1) << key.toStdString() << " is in more than one table";
    }
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << "switches in no row of the census (drive them, or say why they compute over no "
                                      "typed figure):\n"
                                   << missing.join('\n').toStdString();
    for (const Driven& d : DrivenSwitches()) {
        bool seen = found.contains(SwitchKey(d.window, d.code, d.control));
        for (const QString& key : found)
            seen = seen ||
                   (d.anyCode && key.startsWith(QString(d.window) + "|") && key.endsWith(QString("|") + d.control));
        EXPECT_TRUE(seen) << d.window << " " << d.code << " " << d.control << ": no window shows it";
    }
    // No row of the other tables stands for a switch no window shows any more.
    for (const QList<Quiet>* table : {&QuietSwitches(), &SwitchesDrivenElsewhere()})
        for (const Quiet& q : *table) {
            bool seen = false;
            for (const QString& key : found) {
                const QStringList k = key.split('|');
                seen = seen || IsListed({q}, k[0], k[1], k[2]);
            }
            EXPECT_TRUE(seen) << q.window << " " << q.code << " " << q.control << ": no window shows it";
        }
    for (const DerivedRows::Entry& e : DerivedRows::All()) {
        if (SettingsConditions().contains(e.when)) continue;
        ASSERT_TRUE(SwitchOfCondition().contains(e.when))
            << e.code << " " << e.nIGDID << ": a derived row under a condition no switch of the census sets";
        const QStringList k = SwitchOfCondition().value(e.when).split('|');
        EXPECT_TRUE(IsDriven(k[0], k[1], k[2])) << k.join(' ').toStdString();
    }
}

// One test for each driven switch, so that one switch's fault never hides another's.
class TypedOverwriteSwitchTest : public TypedOverwriteCensusTest, public ::testing::WithParamInterface<int> {
protected:
    QAbstractButton* reach(const Driven& d, QPointer<QWidget>& w) {
        w = open({d.window, d.code, d.statement});
        if (!w) return nullptr;
        if (d.reach) d.reach(w);
        auto* box = w->findChild<QAbstractButton*>(d.control);
        return box && box->isVisibleTo(w) ? box : nullptr;
    }
    static QStringList Texts(QWidget* w) {
        QStringList out;
        for (FlexGrid* g : w->findChildren<FlexGrid*>())
            for (int r = 0; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c) out << g->TextMatrix(r, c);
        return out;
    }
    void press(QWidget* w, const char* button) {
        auto* b = w->findChild<cmd*>(button);
        ASSERT_NE(b, nullptr) << button;
        prompt.answers = {Prompt::Answer::Yes};
        b->click();
        QApplication::processEvents();
        prompt.answers.clear();
    }
};

TEST_P(TypedOverwriteSwitchTest, NoChangesNothingYesComputesAndClearingKeeps) {
    const Driven& d = DrivenSwitches()[GetParam()];
    SCOPED_TRACE(d.what);
    d.seed(*ctx);
    ComputeSeenStatements(*ctx, QString(d.nature) == "Manufacturer");
    const QStringList typed = d.typed(*ctx);
    ASSERT_FALSE(typed.isEmpty());

    // No: the question names the schedule and the rows; the box, the grid and every stored figure stay.
    QPointer<QWidget> w;
    QAbstractButton* box = reach(d, w);
    ASSERT_NE(box, nullptr) << "the switch is not on show";
    const bool was = box->isChecked();
    const QStringList shown = Texts(w);
    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::No};
    box->click();
    QApplication::processEvents();
    ASSERT_EQ(prompt.messages.size(), 1) << "the switch asked nothing before it replaced typed figures";
    for (const QString& part : QStringList{"Replace the typed figures?"} + d.named)
        EXPECT_TRUE(prompt.messages.first().contains(part)) << part.toStdString() << " is not in:\n"
                                                            << prompt.messages.first().toStdString();
    EXPECT_EQ(box->isChecked(), was) << "No left the box switched";
    EXPECT_EQ(Texts(w), shown) << "No changed the window's figures";
    EXPECT_EQ(d.typed(*ctx), typed) << "No changed stored figures";
    const int asked = prompt.messages.size();
    leave();
    EXPECT_FALSE(prompt.messages.mid(asked).contains(UnsavedEdits::Question)) << "No left something to save";
    ComputeSeenStatements(*ctx, QString(d.nature) == "Manufacturer");
    EXPECT_EQ(d.typed(*ctx), typed) << "the statements changed the typed figures after No";
    box = reach(d, w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->isChecked(), was) << "No stored the switch";

    // Yes: computed at once (stored by Save where the switch computes in the grid).
    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::Yes};
    box->click();
    QApplication::processEvents();
    EXPECT_EQ(prompt.messages.size(), 1);
    EXPECT_NE(box->isChecked(), was);
    if (d.save) press(w, d.save);
    if (d.computed) d.computed(*ctx);
    const QStringList computed = d.typed(*ctx);
    EXPECT_NE(computed, typed) << "Yes computed nothing";

    // Cleared: the figures it computed stay, as the user's own (after the statements too): stored so, or held by the
    // window to be saved (leaving it asks, and Save stores them so).
    prompt.messages.clear();
    box->click();
    QApplication::processEvents();
    EXPECT_EQ(box->isChecked(), was);
    EXPECT_TRUE(prompt.messages.isEmpty()) << "clearing asked: " << prompt.messages.join('\n').toStdString();
    if (d.save) press(w, d.save);
    prompt.answers = {Prompt::Answer::Yes};
    host->UnloadChildForms();
    QApplication::processEvents();
    prompt.answers.clear();
    if (QString(d.window) != "FrmCashCrLimit") {
        EXPECT_EQ(PlacedOverTypedCells(*ctx, d.code), QStringList()) << "cleared, the box left figures the program's";
    }
    EXPECT_EQ(d.typed(*ctx), computed) << "clearing the box changed the figures it computed";
    ComputeSeenStatements(*ctx, QString(d.nature) == "Manufacturer");
    EXPECT_EQ(d.typed(*ctx), computed) << "the statements changed the figures after the box was cleared";
    box = reach(d, w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->isChecked(), was);
    leave();
}

INSTANTIATE_TEST_SUITE_P(Switches, TypedOverwriteSwitchTest, ::testing::Range(0, int(DrivenSwitches().size())),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return windowtest::caseName(DrivenSwitches()[param.param].window,
                                                         DrivenSwitches()[param.param].what);
                         });

// The IRR calculator's source of flows: "Auto" (the project's flows) or "Manual" (an empty grid) replaces flows typed
// under "Manual" only when the user agrees; No keeps the option and the flows; the project's flows are replaced
// without a question.
TEST_F(TypedOverwriteCensusTest, TheIrrCalculatorsFlowsGoOnlyWhenTheUserAgrees) {
    SeedProject(*ctx, "Trader");
    ctx->state.FrmType = "IRR";
    QWidget* w = host->openWindow("frmFMMIRR");
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    auto* grid = w->findChild<FlexGrid*>();
    auto* manual = w->findChild<QRadioButton*>("OptIRRModeSelection(0)");
    auto* automatic = w->findChild<QRadioButton*>("OptIRRModeSelection(1)");
    ASSERT_TRUE(grid && manual && automatic);
    grid->setRows(3);
    grid->setTextMatrix(1, 1, "Outflow");
    grid->setTextMatrix(1, 2, "100");
    grid->setTextMatrix(2, 1, "Inflow");
    grid->setTextMatrix(2, 2, "150");
    const QStringList typed{grid->TextMatrix(1, 2), grid->TextMatrix(2, 2)};
    for (QRadioButton* option : {automatic, manual}) {
        SCOPED_TRACE(option->text().toStdString());
        prompt.messages.clear();
        prompt.answers = {Prompt::Answer::No};
        option->click();
        QApplication::processEvents();
        ASSERT_EQ(prompt.messages.size(), 1);
        EXPECT_TRUE(prompt.messages.first().contains("100 -> ")) << prompt.messages.first().toStdString();
        EXPECT_TRUE(manual->isChecked());
        EXPECT_EQ(QStringList({grid->TextMatrix(1, 2), grid->TextMatrix(2, 2)}), typed);
    }
    prompt.answers = {Prompt::Answer::Yes};
    automatic->click();
    QApplication::processEvents();
    EXPECT_TRUE(automatic->isChecked());
    prompt.messages.clear();
    manual->click();
    QApplication::processEvents();
    EXPECT_TRUE(manual->isChecked());
    EXPECT_TRUE(prompt.messages.isEmpty()) << "the project's flows are the program's own";
    host->UnloadChildForms();
}

// Every tick and option the windows show, switched by Space with the keyboard on it in a project where nothing typed
// would change: it asks nothing, the keyboard stays on it (a second Space clears a tick again) and no grid opens an
// editor. A switch that asks something is left to the census above.
TEST_F(TypedOverwriteCensusTest, ASwitchThatAsksNothingKeepsTheKeyboard) {
    for (const QString& nature : {QString("Manufacturer"), QString("Trader")}) {
        SeedProject(*ctx, nature);
        for (const Opening& o : Openings(nature)) {
            QPointer<QWidget> w = open(o);
            if (!w) continue;
            QStringList codes{o.code};
            if (auto* panel = w->findChild<SidePanel*>("SUI")) codes << panel->keys();
            for (int i = 0; i < codes.size(); ++i) {
                w = open(o);
                if (!w) break;
                if (i > 0)
                    if (auto* panel = w->findChild<SidePanel*>("SUI")) panel->click(codes[i]);
                QApplication::processEvents();
                for (const QString& control : SwitchesOf(w)) {
                    SCOPED_TRACE(SwitchKey(o.window, codes[i], control).toStdString() + " (" + nature.toStdString() +
                                 ")");
                    if (!w) break;
                    auto* box = w->findChild<QAbstractButton*>(control);
                    if (!box || !box->isVisible() || !box->isEnabled() || !(box->focusPolicy() & Qt::TabFocus))
                        continue;
                    const bool option = qobject_cast<QRadioButton*>(box) != nullptr;
                    if (option && box->isChecked()) continue;  // Space on the chosen option changes nothing
                    box->setFocus(Qt::TabFocusReason);
                    QApplication::processEvents();
                    if (QApplication::focusWidget() != box) continue;  // a window of its own, not the one at work
                    for (int press = 0; press < (option ? 1 : 2); ++press) {
                        const bool was = box->isChecked();
                        prompt.messages.clear();
                        QTest::keyClick(box, Qt::Key_Space);
                        QApplication::processEvents();
                        if (!w || !prompt.messages.isEmpty()) break;
                        EXPECT_NE(box->isChecked(), was) << "Space did not switch it";
                        EXPECT_EQ(QApplication::focusWidget(), box)
                            << "the keyboard went to "
                            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                            : "nothing");
                        for (FlexGrid* g : w->findChildren<FlexGrid*>())
                            EXPECT_FALSE(g->isEditing()) << g->objectName().toStdString() << " opened a cell";
                    }
                }
            }
        }
        leave();
    }
}
