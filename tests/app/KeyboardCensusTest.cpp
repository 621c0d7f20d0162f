// Every window with a grid that takes typing, typed by keys alone as the window opens: figures and names
// (holding "(", "&", "%" and "'") along two rows, once with Tab and once with Enter, a cell passed by a
// bare key and one refused entry on the way, for a project with one item and with two, in rupees and in
// lakhs. Every figure and name stands in the row and year typed for, nothing else the user typed changes,
// the cursor only ever lands on a cell that takes typing, and after Save and a new opening the same
// figures are stored. A registered window with a typing grid and no row here fails the census. Blocks pasted
// over the same grids land whole or say what they left, and a refused one changes nothing.
//
// The rows the program derives (DerivedRows): in every window that shows one, for a proprietor, a partnership
// and a company, in rupees and in lakhs, the keys pass it by from the row before, it keeps the engine's figures
// after Save and a new opening, and no window opens on it. Every window the statements drill down to is
// walked for derived rows that take typing, and for a save that stores a second copy of a derived row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <functional>

#include "app/AppWindows.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/TextWym.h"
#include "controls/WidgetTestSupport.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/CashBalancing.h"
#include "engine/DerivedRows.h"
#include "engine/EngineSql.h"
#include "entry/StatementDrillDown.h"
#include "grid/GridHelpers.h"
#include "grid/GridPaste.h"
#include "schedules/LoanRegister.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

// One typing grid of a window, as the user reaches it.
struct Entry {
    const char* window;  // registered name
    const char* what;
    const char* code = "";       // FlagType
    const char* statement = "";  // StatementType
    const char* nature = "Trader";
    QStringList reach = {};  // buttons pressed to reach the grid
    const char* grid = "Grid";
    const char* save = "CmdSave";                         // "" where every edit is stored at once
    QList<int> textCols = {};                             // the columns texts are typed into (a name into the first)
    bool percentages = false;                             // the figures are shares of 100
    int rows = 2;                                         // rows typed along
    bool refuses = true;                                  // a text typed where a figure goes is refused
    std::function<void(AppContext&)> seed = nullptr;      // what the grid shows before anything is typed
    int cells = 0;                                        // the cells typed along (0: every cell of the rows)
    int tabsToGrid = 0;                                   // Tabs from the window's first field to the grid
    const char* typedFirst = "";                          // typed into the first field (and Tab) before those
    std::function<void(QWidget*)> prepare = nullptr;      // what the window holds before the grid is reached
    std::function<QString(int col)> fixedText = nullptr;  // a column's own text (a date), typed as it stands
};

const QList<Entry>& Entries() {
    static const QList<Entry> entries = {
        {"frmDirectExp", "sales of a trader", fc::Sales, "PNLTRD"},
        // The total stored under its own caption is still the items' sum.
        {"frmDirectExp",
         "sales of a manufacturer",
         fc::Sales,
         "PNLMFC",
         "Manufacturer",
         {},
         "Grid",
         "CmdSave",
         {},
         false,
         2,
         true,
         [](AppContext& c) {
             SampleBalanceSheet::PutDirectExp(c, fc::Sales, fc::SalesRows::Total, 9, "TOTAL SALES",
                                              SampleBalanceSheet::Flat(0));
         }},
        {"frmDirectExp", "quantities sold", fc::QuantitySold, "PNLMFC", "Manufacturer"},
        {"frmDirectExp", "purchases", fc::Purchases, "PNLTRD"},
        {"frmDirectExp", "other income", fc::OtherIncome, "PNLMFC", "Manufacturer", {}, "Grid", "CmdSave", {2}},
        {"frmDirectExp", "direct expenses", fc::DirectExpenses, "PNLMFC", "Manufacturer", {}, "Grid", "CmdSave", {2}},
        {"frmDirectExp", "indirect expenses", fc::IndirectExpenses, "PNLTRD", "Trader", {}, "Grid", "CmdSave", {2}},
        {"frmFlagType", "installed capacity", fc::InstalledCapacity, "PNLTRD"},
        {"frmFlagType", "sales price", fc::SalesPrice, "PNLTRD"},
        {"frmFlagType", "purchase price", fc::PurchasePrice, "PNLMFC", "Manufacturer"},
        {"frmFlagType", "sundry debtors", fc::SundryDebtors, "BSHT"},
        {"frmFlagType", "sundry creditors", fc::SundryCreditors, "BSHT"},
        {"frmFlagType", "details of capital", fc::ShareCapital, "BSHT"},
        {"frmFlagType", "stores and spares", fc::StoresAndSpares, "BSHT", "Manufacturer"},
        {"frmFlagType", "non-operating income", fc::NonOperatingIncome, "PNLTRD", "Trader", {}, "Grid", "CmdSave", {2}},
        {"frmPanel", "revaluation reserve", fc::RevaluationReserve, "BSHT", "Trader", {}, "Grid", "cmdSave"},
        {"frmPanel", "debtors' days", fc::DebtorDays, "BSHT", "Trader", {}, "Grid", "cmdSave"},
        // Two stages at least: the last holds the remainder.
        {"frmPanel",
         "allocation of raw material",
         fc::RawToWipAllocation,
         "BSHT",
         "Manufacturer",
         {},
         "Grid",
         "cmdSave",
         {},
         true,
         1,
         true,
         [](AppContext& c) { SampleBalanceSheet::PutItem(c, 9, fc::WipItem, "LAST STAGE"); }},
        {"frmPanel", "other borrowings", fc::OtherBorrowings, "BSHT", "Trader", {}, "Grid", "cmdSave", {2}},
        {"FrmCharts.CC-INTBAL",
         "cash credit balances",
         "",
         "BSHT",
         "Trader",
         {},
         "Grid",
         "",
         {},
         false,
         2,
         true,
         [](AppContext& c) {
             SampleBalanceSheet::PutRow(c, fc::CashCreditBalances, 0, 1, "CC A", SampleBalanceSheet::Flat(0));
             SampleBalanceSheet::PutRow(c, fc::CashCreditBalances, 0, 2, "CC B", SampleBalanceSheet::Flat(0));
         }},
        // A cash credit linked with the profit and loss account above the loans typed: its years are the link's,
        // so the keys go from its name to the next line's.
        {"FrmCashCrLimit",
         "loans",
         "",
         "PNLTRD",
         "Trader",
         {},
         "Grid",
         "CmdSave",
         {2},
         false,
         2,
         true,
         [](AppContext& c) {
             c.state.FlagType = fc::CashCredit;
             LoanRegister loans(c);
             LoanRegister::Details d;
             d.particular = "LINKED CC";
             d.amount = "500000";
             d.disbursed = "31/10/2010";
             d.rate = "12";
             d.mode = "Monthly";
             d.linked = true;
             double id = 0;
             loans.SaveLoanDetails(d, id);
             FlexGridModel none;
             loans.LinkWithProfitAndLoss(none, id, LoanSchedule::Method::FixedPrincipal, 0);
         }},
        {"FrmPartnerProjDtl",
         "partners' capital",
         "",
         "BSHT",
         "Trader",
         {},
         "Grid",
         "CmdSave",
         {},
         false,
         2,
         true,
         [](AppContext& c) {
             for (int partner : {1, 2})
                 c.db.exec(
                     "INSERT INTO DBCMAPartnerDtl (cCodeNo, nProjID, nPID, cName) VALUES (?, ?, ?, ?)",
                     {c.state.CurrentClientCode, c.state.CurrentProjectId, partner, partner == 1 ? "RAVI" : "MOHAN"});
         }},
        {"frmProdRatio",
         "production ratios",
         fc::InputsPerFinished,
         "PNLMFC",
         "Manufacturer",
         {},
         "Grid",
         "cmdSave",
         {},
         false,
         1},
        // A block's name, rate and opening cost (the rate is read as the number it begins with; the chart
        // refuses none).
        {"frmDepreciationChart",
         "depreciation chart",
         "",
         "PNLTRD",
         "Trader",
         {},
         "Grid",
         "cmdSave",
         {1},
         false,
         1,
         false,
         nullptr,
         3},
        {"frmProjectCost",
         "machinery of the project",
         "",
         "",
         "Trader",
         {"cmdDetail4"},
         "Grid",
         "CmdSave",
         {1, 2, 3},
         false,
         1},
        {"frmFinanceMeans", "means of finance", "", "", "Trader", {"cmdDetail1"}, "Grid", "CmdSave", {1}},
        {"frmAddInfo",
         "finished goods",
         "",
         "",
         "Manufacturer",
         {"cmdFinished"},
         "Grid",
         "CmdSave2",
         {1, 2},
         false,
         2,
         false},
        {"frmGenInfo",
         "limits of Form I",
         "",
         "",
         "Trader",
         {},
         "Grid",
         "CmdSave",
         {1, 2},
         false,
         2,
         true,
         [](AppContext& c) { c.state.varGenForm = true; },
         0,
         1},
        {"FrmDocAttached", "documents attached", "", "", "Trader", {}, "Grid", "CmdSave", {2}},
        // The flows the count typed first gives: a direction chosen, an amount typed.
        {"frmFMMIRR",
         "cash flows of the MIRR",
         "",
         "",
         "Trader",
         {},
         "Grid",
         "",
         {},
         false,
         2,
         false,
         [](AppContext& c) { c.state.FrmType = "MIRR"; },
         0,
         0,
         "3"},
        // The financial years a calculation lists, their threshold and rate typed.
        {"FrmFMFDR",
         "TDS rates of the FDR calculator",
         "",
         "",
         "Trader",
         {"cmdcalculate", "cmdexit2", "cmd1"},
         "tdsgrid",
         "",
         {},
         false,
         2,
         false,
         nullptr,
         0,
         0,
         "",
         [](QWidget* w) {
             const QList<std::pair<const char*, const char*>> boxes = {{"txtamount", "100000"},
                                                                       {"txtirate", "8"},
                                                                       {"txtdtinv", "01/04/2021"},
                                                                       {"txttdsrate", "10"},
                                                                       {"txtdtcalc", "31/03/2024"}};
             for (const auto& [name, text] : boxes) w->findChild<TextWym*>(name)->setText(text);
         }},
        // The assets added to a class in its year (the class typed and saved first, then its details opened):
        // a name, dates inside the year, a useful life of years, the figures.
        {"frmDepreciationChart2015",
         "assets added in the register",
         "",
         "",
         "Manufacturer",
         {},
         "Grid_Addition",
         "CmdSaveDtl",
         {2},
         false,
         1,
         true,
         nullptr,
         0,
         0,
         "",
         [](QWidget* w) {
             auto* classes = w->findChild<FlexGrid*>("Grid_Main");
             if (classes->TextMatrix(1, 0).isEmpty()) {
                 classes->setTextMatrix(1, 2, "TANGIBLE");
                 classes->setTextMatrix(1, 3, "PLANT AND MACHINERY");
                 emit classes->AfterEdit(1, 3);
                 w->findChild<cmd*>("CmdSave")->click();
             }
             w->findChild<QComboBox*>("CboYears")->setCurrentIndex(1);
             classes->setRow(1);
             classes->setCol(4);
             emit classes->Click();
             w->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
             QApplication::processEvents();
         },
         [](int col) {
             // Bought and sold inside the year; a useful life in years; a residual value within 5% of the cost.
             const QMap<int, QString> texts = {
                 {3, "01/10/2022"}, {4, "200000"}, {6, "15"}, {7, "5000"}, {8, "31/03/2023"}};
             return texts.value(col);
         }},
        // The members of a consultant firm (the register turns an apostrophe into a grave accent: none typed).
        {"FrmCaMaster",
         "members of a consultant firm",
         "",
         "",
         "Trader",
         {},
         "fgMemberGrid",
         "",
         {},
         false,
         2,
         false,
         nullptr,
         0,
         16,
         "",
         nullptr,
         [](int col) {
             const QMap<int, QString> texts = {
                 {2, "M-101 (A&B) 5%"}, {3, "ABCDE1234F"}, {4, "Ravi & Sons (Audit) 5%"}, {6, "12 M.G. Road & Co"}};
             return texts.value(col);
         }},
    };
    return entries;
}

// Windows with a grid that takes typing, kept out of the census, and why.
const QStringList& LeftOut() {
    static const QStringList names = {};
    return names;
}

// The names typed, holding the characters that once acted as arrow keys.
const QStringList Names = {"Salaries (Admin) & Co's 5% extra", "Repairs & Maintenance (Plant) 2%"};

void SendChar(QWidget* target, QChar ch) {
    const bool shifted = ch.isUpper() || QString("!@#$%^&*()_+{}|:\"<>?~").contains(ch);
    const int key = ch == ' ' ? int(Qt::Key_Space) : int(ch.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, shifted ? Qt::ShiftModifier : Qt::NoModifier, QString(ch));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, shifted ? Qt::ShiftModifier : Qt::NoModifier, QString(ch));
    QApplication::sendEvent(target, &release);
}

// The next cell the keys should land on from (r, c): the next one of the row that takes typing, then the
// first of a later row (a grid that adds rows may open a new line instead).
bool NextTypedCell(const FlexGridModel& g, int& r, int& c) {
    for (int row = r, from = c + 1; row < g.Rows(); ++row, from = 0)
        for (int col = from; col < g.Cols(); ++col)
            if (g.isRowVisible(row) && g.TakesTyping(row, col)) {
                r = row;
                c = col;
                return true;
            }
    return false;
}

struct TypedCell {
    int row;
    int col;
    QString text;  // a name as it is shown
    double value;  // a figure
    bool name;
};

class KeyboardCensusTest : public WindowTest, public ::testing::WithParamInterface<int> {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterAppWindows(registry); }
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        widgettest::showActive(*host);
    }

    void makeProject(const Entry& e, int variant, int items, const QString& format) {
        SampleBalanceSheet::MakeCurrent(
            *ctx, {.code = QString("KEYS%1").arg(variant), .nature = e.nature, .unitType = 1, .projectionYears = 2});
        ctx->state.BaseYear = 2022;
        ctx->state.DataMonths = 12;
        ctx->state.AmountFormat = format;
        ctx->state.StatementType = e.statement;
        ctx->state.FlagType = e.code;
        ctx->state.varGenForm = false;
        // Items are numbered across their kinds, as the item lists number them.
        int number = 0;
        for (const char* type : {fc::FinishedItem, fc::RawMaterialItem, fc::WipItem})
            for (int i = 1; i <= items; ++i)
                SampleBalanceSheet::PutItem(*ctx, ++number, type, QString("%1 Item %2").arg(type).arg(i));
    }

    FlexGrid* open(const Entry& e) {
        host->UnloadChildForms();
        QApplication::processEvents();
        w_ = host->openWindow(e.window);
        QApplication::processEvents();
        if (!w_) return nullptr;
        if (e.prepare) e.prepare(w_);
        for (const QString& button : e.reach) {
            auto* b = w_->findChild<cmd*>(button);
            if (!b) return nullptr;
            b->click();
            QApplication::processEvents();
        }
        return w_->findChild<FlexGrid*>(e.grid);
    }

    QWidget* keyboard(FlexGrid* g) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == g || g->isAncestorOf(f)) ? f : g;
    }
    void press(FlexGrid* g, Qt::Key key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Tab ? "\t" : "\r");
        QApplication::sendEvent(keyboard(g), &down);
        QApplication::processEvents();
    }
    void typeText(FlexGrid* g, const QString& text) {
        for (const QChar ch : text) SendChar(keyboard(g), ch);
        QApplication::processEvents();
    }

    QPointer<QWidget> w_;
};

TEST_F(KeyboardCensusTest, EveryWindowWithATypingGridIsInTheCensus) {
    QStringList listed = LeftOut();
    for (const Entry& e : Entries()) listed << e.window;
    SampleBalanceSheet::MakeCurrent(*ctx, {.code = "KEYS", .nature = "Manufacturer"});
    for (const QString& name : host->registry().names()) {
        if (listed.contains(name)) continue;
        host->UnloadChildForms();
        QApplication::processEvents();
        QWidget* w = host->openWindow(name);
        QApplication::processEvents();
        if (!w) continue;
        for (FlexGrid* g : w->findChildren<FlexGrid*>())
            EXPECT_EQ(g->Editable(), 0) << name.toStdString() << ": the grid " << g->objectName().toStdString()
                                        << " takes typing: add it to the census";
    }
    host->UnloadChildForms();
}

TEST_P(KeyboardCensusTest, TypedByKeysAloneEveryFigureStandsWhereItWasTyped) {
    const Entry& e = Entries()[GetParam()];
    int variant = 0;
    for (const QString format : {"0", "0.00"})
        for (const int items : {1, 2})
            for (const Qt::Key move : {Qt::Key_Tab, Qt::Key_Return}) {
                ++variant;
                SCOPED_TRACE(QString("%1, %2 item(s), %3, %4")
                                 .arg(e.what)
                                 .arg(items)
                                 .arg(format == "0" ? "rupees" : "lakhs")
                                 .arg(move == Qt::Key_Tab ? "Tab" : "Enter")
                                 .toStdString());
                makeProject(e, variant, items, format);
                if (e.seed) e.seed(*ctx);
                FlexGrid* g = open(e);
                ASSERT_NE(g, nullptr);
                ASSERT_TRUE(g->hasCellKinds()) << "the grid has no description of its cells";
                // The keyboard is in the grid (or reaches it by Tab from the window's first field), on its
                // first cell that takes typing.
                if (*e.typedFirst) {
                    QWidget* first = QApplication::focusWidget();
                    ASSERT_NE(first, nullptr) << "nothing has the keyboard at open";
                    for (const QChar ch : QString(e.typedFirst)) SendChar(first, ch);
                    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
                    QApplication::sendEvent(QApplication::focusWidget(), &tab);
                    QApplication::processEvents();
                }
                for (int tabs = 0; tabs < e.tabsToGrid; ++tabs) {
                    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
                    QApplication::sendEvent(QApplication::focusWidget(), &tab);
                    QApplication::processEvents();
                }
                QWidget* focus = QApplication::focusWidget();
                EXPECT_TRUE(focus == g || (focus && g->isAncestorOf(focus)))
                    << "the keyboard is in " << (focus ? focus->objectName().toStdString() : "nothing");
                g->setFocus();
                int firstRow = g->FixedRows(), firstCol = -1;
                ASSERT_TRUE(NextTypedCell(g->model(), firstRow, firstCol)) << "no cell takes typing";
                EXPECT_EQ(g->Row(), firstRow);
                EXPECT_EQ(g->Col(), firstCol);
                g->Select(firstRow, firstCol);

                // What the user typed before, in the rows not typed now, must stand.
                QList<TypedCell> typed;
                QList<int> typedRows;
                bool refused = false, passed = false;
                int n = 0;
                while (n++ < 80) {
                    const int r = g->Row(), c = g->Col();
                    if (e.cells > 0 && typed.size() >= e.cells) break;
                    if (!typedRows.contains(r)) {
                        if (typedRows.size() == e.rows) break;
                        typedRows << r;
                    }
                    ASSERT_TRUE(g->TakesTyping(r, c)) << "the cursor is on " << r << "," << c;
                    const bool percentCol = g->TextMatrix(g->FixedRows() - 1, c) == "%";
                    const bool percentRow =
                        g->TextMatrix(r, 2).contains('%') || g->TextMatrix(g->FixedRows() - 1, c) == "RATE";
                    int nextRow = r, nextCol = c;
                    const bool hasNext = NextTypedCell(g->model(), nextRow, nextCol);
                    const int rowsBefore = g->Rows();
                    if (g->CellKindAt(r, c) == CellKind::Choice || percentCol) {
                        press(g, move);  // left as it is
                    } else if (e.fixedText && !e.fixedText(c).isEmpty()) {
                        const QString text = e.fixedText(c);
                        typeText(g, text);
                        press(g, move);
                        bool figure = false;
                        const double value = text.toDouble(&figure);
                        typed.append({r, c, text, value, !figure});
                    } else if (e.textCols.contains(c)) {
                        const QString name = c == e.textCols.first() ? Names.value(int(typedRows.size()) - 1)
                                                                     : QString("A&B (%1)'%").arg(c);
                        typeText(g, name);
                        press(g, move);
                        typed.append({r, c, g->TextMatrix(r, c), 0, true});
                        EXPECT_EQ(g->TextMatrix(r, c).toLower(), name.toLower()) << "the name is cut";
                    } else if (!passed && typed.size() >= 2 && e.cells == 0) {
                        passed = true;
                        press(g, move);  // a figure cell passed by a bare key
                    } else {
                        if (!refused && e.refuses) {
                            // A refused entry: the cell keeps what it held, the cursor stays, nothing follows.
                            refused = true;
                            const FlexGridModel before = g->model();
                            prompt.messages.clear();
                            typeText(g, "12abc");
                            press(g, move);
                            EXPECT_FALSE(prompt.messages.isEmpty()) << "no word on the refused entry";
                            EXPECT_EQ(g->Row(), r);
                            EXPECT_EQ(g->Col(), c);
                            for (int rr = 0; rr < g->Rows() && rr < before.Rows(); ++rr)
                                for (int cc = 0; cc < g->Cols(); ++cc)
                                    EXPECT_EQ(g->TextMatrix(rr, cc), before.TextMatrix(rr, cc))
                                        << "a refused entry changed " << rr << "," << cc;
                        }
                        double value = e.percentages || percentRow ? 10 + n % 30 : 1000 + 37 * n;
                        if (format == "0.00" && !e.percentages && !percentRow) value += 0.25;
                        typeText(g, QString::number(value, 'f', format == "0.00" ? 2 : 0));
                        press(g, move);
                        typed.append({r, c, QString(), value, false});
                    }
                    // The keys land on the next cell that takes typing, or a new line, or stay.
                    if (hasNext) {
                        EXPECT_EQ(g->Row(), nextRow) << "from " << r << "," << c;
                        EXPECT_EQ(g->Col(), nextCol) << "from " << r << "," << c;
                    } else if (g->Rows() > rowsBefore) {
                        EXPECT_EQ(g->Row(), rowsBefore) << "a new line opens";
                    } else {
                        EXPECT_EQ(g->Row(), r);
                        EXPECT_EQ(g->Col(), c);
                        break;
                    }
                }
                ASSERT_FALSE(typed.isEmpty());
                auto check = [&](const char* when) {
                    for (const TypedCell& t : typed) {
                        if (t.name)
                            EXPECT_EQ(g->TextMatrix(t.row, t.col), t.text) << when << " " << t.row << "," << t.col;
                        else
                            EXPECT_NEAR(g->ValueMatrix(t.row, t.col), t.value, 1e-9)
                                << when << " " << t.row << "," << t.col << " shows "
                                << g->TextMatrix(t.row, t.col).toStdString();
                    }
                };
                check("typed");
                if (QString(e.save).isEmpty()) continue;
                auto* save = w_->findChild<cmd*>(e.save);
                ASSERT_NE(save, nullptr) << e.save;
                prompt.messages.clear();
                prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::Yes};
                save->click();
                QApplication::processEvents();
                check("saved");
                // A new opening shows what was stored.
                prompt.answers = {Prompt::Answer::No, Prompt::Answer::No};
                g = open(e);
                ASSERT_NE(g, nullptr);
                check("reopened");
            }
    host->UnloadChildForms();
}

// A grid of the user's own lines always ends with one blank entry line. Lines typed one after another by keys alone,
// as a fast typist gives them (each key to the control that has the keyboard at that moment, nothing queued run
// between two keys): a name, a choice, a figure and a growth, then Down, Enter or Tab on to the next line. From the
// first key a line gets the blank line below it, the next line is typed there and never over the one before, and
// after Save and a new opening every line is stored as typed. A box "Auto Calculate" shown is ticked first.
TEST_P(KeyboardCensusTest, LinesTypedOneAfterAnotherEachStandOnItsOwnLine) {
    const Entry& e = Entries()[GetParam()];
    const auto keyboardNow = [](FlexGrid* g) -> QWidget* {
        QWidget* f = QApplication::focusWidget();
        return f ? f : g;
    };
    const auto fastText = [&](FlexGrid* g, const QString& text) {
        for (const QChar ch : text) QTest::keyClick(keyboardNow(g), ch.toLatin1());
    };
    const auto fastKey = [&](FlexGrid* g, Qt::Key key) { QTest::keyClick(keyboardNow(g), key); };
    const auto lineHolds = [](const FlexGrid* g, int row) { return GridRowHasValue(g->model(), row); };
    int variant = 50;
    for (const Qt::Key move : {Qt::Key_Down, Qt::Key_Return, Qt::Key_Tab}) {
        ++variant;
        SCOPED_TRACE(QString("%1, on by %2")
                         .arg(e.what, move == Qt::Key_Down     ? "Down"
                                      : move == Qt::Key_Return ? "Enter"
                                                               : "Tab")
                         .toStdString());
        makeProject(e, variant, 1, "0.00");
        if (e.seed) e.seed(*ctx);
        FlexGrid* g = open(e);
        ASSERT_NE(g, nullptr);
        if (!g->AddsRows()) return;  // rows fixed by the schedule: no line of the user's own
        if (*e.typedFirst) {
            for (const QChar ch : QString(e.typedFirst)) SendChar(QApplication::focusWidget(), ch);
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
            QApplication::sendEvent(QApplication::focusWidget(), &tab);
            QApplication::processEvents();
        }
        if (auto* tick = w_->findChild<QCheckBox*>("ChkAuto"); tick && tick->isVisible() && !tick->isChecked()) {
            prompt.answers = {Prompt::Answer::Yes};
            tick->click();
            QApplication::processEvents();
            prompt.answers.clear();
        }
        const int entry = g->Rows() - 1;
        ASSERT_FALSE(lineHolds(g, entry)) << "no blank entry line at open";
        int firstCol = -1;
        for (int c = 0; c < g->Cols() && firstCol < 0; ++c)
            if (g->TakesTyping(entry, c)) firstCol = c;
        ASSERT_GE(firstCol, 0) << "the entry line takes no typing";
        g->setFocus();
        g->Select(entry, firstCol);
        QApplication::processEvents();

        const QStringList names = {"Salaries", "Rent Of Office", "Travelling"};
        int lineCells = 0;
        for (int c = 0; c < g->Cols(); ++c) lineCells += g->TakesTyping(entry, c) ? 1 : 0;
        const int cells = std::min(e.cells > 0 ? e.cells : 4, lineCells);
        QList<TypedCell> typed;
        prompt.messages.clear();
        for (int line = 0; line < names.size(); ++line) {
            SCOPED_TRACE(QString("line %1").arg(line + 1).toStdString());
            const int row = entry + line;
            ASSERT_EQ(g->Row(), row) << "the keys are not on the line below the last typed one";
            // Back to the line's first cell (Down keeps the column of the line before).
            for (int k = 0; k < g->Cols() && g->Col() != firstCol; ++k) fastKey(g, Qt::Key_Left);
            ASSERT_EQ(g->Col(), firstCol);
            double grownFrom = 0;
            int growthCol = -1;
            for (int k = 0; k < cells; ++k) {
                const int c = g->Col();
                ASSERT_EQ(g->Row(), row) << "the line's cells took the keys elsewhere";
                const QString list = g->ColComboList(c);
                const QString heading = g->TextMatrix(g->FixedRows() - 1, c);
                const bool percent =
                    e.percentages || heading == "%" || heading == "RATE" || g->TextMatrix(row, 2).contains('%');
                if (!list.isEmpty() && !list.startsWith('|')) {
                    const QString choice = list.split('|', Qt::SkipEmptyParts).value(0);
                    fastText(g, choice.left(1));
                    typed.append({row, c, choice, 0, true});
                } else if (e.fixedText && !e.fixedText(c).isEmpty()) {
                    fastText(g, e.fixedText(c));
                    bool figure = false;
                    const double value = e.fixedText(c).toDouble(&figure);
                    typed.append({row, c, e.fixedText(c), value, !figure});
                } else if (c == firstCol || e.textCols.contains(c)) {
                    const QString name = c == firstCol ? names[line] : QString("Note %1").arg(line + 1);
                    fastText(g, name);
                    typed.append({row, c, name, 0, true});
                } else {
                    // An amount typed after a growth is the one the growth gives (a year's amount gives its growth
                    // over the year before again), so that the figures typed along a line agree.
                    double value = percent ? 5 + line + k : 1000 * (line + 1) + 37 * k + 0.25;
                    if (!percent && grownFrom > 0 && !typed.isEmpty() && typed.last().row == row &&
                        typed.last().col == growthCol)
                        value = std::round(grownFrom * (100 + typed.last().value)) / 100;
                    fastText(g, QString::number(value, 'f', 2));
                    typed.append({row, c, QString(), value, false});
                    if (percent)
                        growthCol = c;
                    else
                        grownFrom = value;
                }
                if (k + 1 == cells) break;
                fastKey(g, Qt::Key_Tab);
                // From its first cell taken the line has the blank entry line below it.
                EXPECT_EQ(g->Rows(), row + 2) << "the line typed is not followed by one blank entry line";
                EXPECT_FALSE(g->Rows() == row + 2 && lineHolds(g, row + 1)) << "the line below is not blank";
            }
            // On to the next line: Down at once; Enter and Tab from the line's last cell that takes typing.
            if (move == Qt::Key_Down) {
                fastKey(g, Qt::Key_Down);
            } else {
                fastKey(g, move);
                for (int k = 0; k < g->Cols() && g->Row() == row; ++k) fastKey(g, move);
            }
            EXPECT_EQ(g->Row(), row + 1) << "the keys did not reach the line below";
            EXPECT_EQ(g->Rows(), row + 2) << "the grid does not end with one blank entry line";
            EXPECT_FALSE(g->Rows() == row + 2 && lineHolds(g, row + 1)) << "the line below is not blank";
            QApplication::processEvents();
        }
        EXPECT_EQ(prompt.messages, QStringList()) << "a line typed by keys alone was refused or asked about";
        auto check = [&](const char* when, int shift) {
            for (const TypedCell& t : typed) {
                if (t.name)
                    EXPECT_EQ(g->TextMatrix(t.row + shift, t.col).toLower(), t.text.toLower())
                        << when << " " << t.row + shift << "," << t.col;
                else
                    EXPECT_NEAR(g->ValueMatrix(t.row + shift, t.col), t.value, 1e-9)
                        << when << " " << t.row + shift << "," << t.col << " shows "
                        << g->TextMatrix(t.row + shift, t.col).toStdString();
            }
        };
        check("typed", 0);
        if (QString(e.save).isEmpty()) continue;
        auto* save = w_->findChild<cmd*>(e.save);
        ASSERT_NE(save, nullptr) << e.save;
        prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::Yes};
        save->click();
        QApplication::processEvents();
        prompt.answers = {Prompt::Answer::No, Prompt::Answer::No};
        g = open(e);
        ASSERT_NE(g, nullptr);
        // Stored in the order typed, each line on its own, below the lines stored before.
        int first = -1;
        for (int r = g->FixedRows(); r < g->Rows() && first < 0; ++r)
            if (g->TextMatrix(r, firstCol).compare(names[0], Qt::CaseInsensitive) == 0) first = r;
        ASSERT_GE(first, 0) << "the first line typed is not stored";
        check("reopened", first - entry);
        EXPECT_FALSE(lineHolds(g, g->Rows() - 1)) << "no blank entry line after a new opening";
    }
    prompt.answers = {Prompt::Answer::No, Prompt::Answer::No};
    host->UnloadChildForms();
}

INSTANTIATE_TEST_SUITE_P(Grids, KeyboardCensusTest, ::testing::Range(0, int(Entries().size())),
                         [](const ::testing::TestParamInfo<int>& param) {
                             QString name = QString(Entries()[param.param].window) + "_" + Entries()[param.param].what;
                             name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
                             return name.toStdString();
                         });

// ---- The rows the program derives ----

// Where a grid keeps a row's number and its first year, when not where the year grids keep them.
struct RowLayout {
    int nIGDIDCol = 1;
    int firstYearCol = 3;
    const char* table = Tables::DBCMAProjectionDtl;
    int partnerCol = -1;  // the partner of a row of the partners' accounts
};

RowLayout LayoutOf(const QString& window) {
    if (window == "FrmPartnerProjDtl") return {2, 4, Tables::DBCMAProjPartnerDtl, 1};
    return {};
}

// True when the grid's cell holds a year of a row the program derives for the project.
bool DerivedCell(const FlexGridModel& g, const RowLayout& l, const DerivedRows::Conditions& conditions,
                 const QString& code, int unitType, int r, int c) {
    if (r < g.FixedRows() || c < l.firstYearCol || c >= l.firstYearCol + YearValues::Count) return false;
    return DerivedRows::IsDerived(conditions, code, g.ValueMatrix(r, l.nIGDIDCol), c - l.firstYearCol,
                                  DerivedRows::FirstShownYear(unitType), l.table, g.ValueMatrix(r, 0));
}

// What the derived census types into, besides the window's own rows: a project of the given status whose
// accounts give every derived row a figure.
void SeedDerivedProject(AppContext& c, bool manufacturer, const QString& status) {
    using namespace SampleBalanceSheet;
    // Items as makeProject numbers them: the finished good 1, the raw material 2.
    PutDirectExp(c, fc::Sales, 1, 1, "FINISHED ITEM", Flat(90000));
    PutDirectExp(c, fc::Sales, fc::SalesRows::Total, 2, "TOTAL", Flat(90000));
    PutDirectExp(c, fc::Sales, fc::SalesRows::Export, 4, "EXPORT", Flat(9000));
    PutDirectExp(c, fc::Purchases, manufacturer ? 2 : 1, 1, "PURCHASED ITEM", Flat(50000));
    PutRow(c, fc::NonOperatingExpenses, 0, 1, "INTEREST", Flat(1234.5));
    PutRow(c, fc::ProvisionForTax, fc::TaxRows::TaxPercent, 2, "% OF PROVISION FOR TAX", Flat(25));
    PutRow(c, fc::CreditorDays, manufacturer ? 2 : 1, 1, "PURCHASED ITEM", Flat(30));
    PutRow(c, fc::DebtorDays, 1, 1, "FINISHED ITEM", Flat(45));
    PutRow(c, fc::TermLoanBalances, 0, 1, "TERM LOAN", Flat(4000));
    PutRow(c, fc::InstalmentBalances, 0, 1, "TERM LOAN", Flat(800));
    PutRow(c, fc::CashCreditBalances, 0, 2, "CASH CREDIT", Flat(5000));
    PutRow(c, manufacturer ? fc::ClosingFinished : fc::ClosingStock, 1, 1, "FINISHED ITEM", Flat(3000));
    if (manufacturer) {
        PutRow(c, fc::ClosingRawMaterial, 2, 1, "RAW ITEM", Flat(2000));
        // Stores bought in every year, so that a closing stock typed stays within what was there.
        PutRow(c, fc::StoresAndSpares, fc::StoresRows::MfcPurchase, 3, "ADD: PURCHASE", Flat(100000));
        PutRow(c, fc::StoresAndSpares, fc::StoresRows::OtherPurchase, 10, "ADD: PURCHASE", Flat(100000));
    }
    if (status == "03") {
        for (int partner : {1, 2}) {
            QVariantList row{c.state.CurrentClientCode, c.state.CurrentProjectId, partner,
                             partner == 1 ? "RAVI" : "MOHAN", 0};
            for (int y = 0; y < YearValues::Count; ++y) row << (partner == 1 ? 60 : 40);
            c.db.exec("INSERT INTO DBCMAPartnerDtl VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", row);
            PutPartnerRow(c, partner, fc::CapitalRows::Opening, 1, "OPENING BALANCE", Flat(1000));
        }
    } else {
        PutRow(c, fc::ShareCapital, fc::CapitalRows::Opening, 1, "OPENING BALANCE", Flat(10000));
    }
    // Every derived row as the engine writes it.
    BalanceCashInHand(c);
}

// A window that shows derived rows, as the user reaches it.
struct DerivedEntry {
    const char* window;
    const char* code;  // FlagType
    const char* statement = "BSHT";
    const char* nature = "Trader";
    QStringList statuses = {"01", "03", "10"};
    const char* save = "CmdSave";
};

const QList<DerivedEntry>& DerivedEntries() {
    static const QList<DerivedEntry> entries = {
        {"frmFlagType", fc::ProvisionForTax},
        {"frmFlagType", fc::ProvisionForTax, "PNLMFC", "Manufacturer"},
        {"frmFlagType", fc::ShareCapital, "BSHT", "Trader", {"01", "10"}},
        {"FrmPartnerProjDtl", fc::ShareCapital, "BSHT", "Trader", {"03"}},
        {"frmFlagType", fc::TermLiabilities},
        {"frmFlagType", fc::OtherCurrentLiabilities},
        {"frmFlagType", fc::StockInHand},
        {"frmFlagType", fc::StockInHand, "BSHT", "Manufacturer"},
        {"frmFlagType", fc::RawMaterialConsumed, "PNLMFC", "Manufacturer"},
        {"frmFlagType", fc::SundryCreditors},
        {"frmFlagType", fc::SundryDebtors, "BSHT", "Manufacturer"},
        {"frmFlagType", fc::CashAndBank},
        {"frmFlagType", fc::StoresAndSpares, "PNLMFC", "Manufacturer"},
        {"frmPanel", fc::ProfitAndLossReserve, "BSHT", "Trader", {"01", "10"}, "cmdSave"},
        {"frmPanel", fc::GeneralReserve, "BSHT", "Trader", {"10"}, "cmdSave"},
        {"frmPanel", fc::ApplicantBankBorrowings, "BSHT", "Trader", {"01"}, "cmdSave"},
        {"frmPanel", fc::DomesticSales, "BSHT", "Trader", {"01"}, "cmdSave"},
    };
    return entries;
}

QString StatusName(const QString& status) {
    return status == "03" ? "partnership" : status == "10" ? "company" : "proprietor";
}

class DerivedRowsCensusTest : public KeyboardCensusTest {
protected:
    // A fresh project of the status, nature and format, computed, with the window's code current.
    void makeDerivedProject(const DerivedEntry& e, const QString& status, const QString& format, int variant) {
        SampleBalanceSheet::MakeCurrent(*ctx, {.code = QString("DRV%1").arg(variant),
                                               .nature = e.nature,
                                               .status = status,
                                               .unitType = 1,
                                               .projectionYears = 2,
                                               .sundryCr = 1,
                                               .sundryDr = 1});
        ctx->state.BaseYear = 2022;
        ctx->state.DataMonths = 12;
        ctx->state.AmountFormat = format;
        ctx->state.StatementType = e.statement;
        ctx->state.FlagType = e.code;
        ctx->state.varGenForm = false;
        int number = 0;
        for (const char* type : {fc::FinishedItem, fc::RawMaterialItem, fc::WipItem})
            SampleBalanceSheet::PutItem(*ctx, ++number, type, QString("%1 Item").arg(type));
        SeedDerivedProject(*ctx, QString(e.nature) == "Manufacturer", status);
    }
    FlexGrid* openDerived(const DerivedEntry& e) {
        ctx->state.FlagType = e.code;
        ctx->state.StatementType = e.statement;
        Entry entry;
        entry.window = e.window;
        return open(entry);
    }
};

// Every window the statements drill down to, for each client status and business: a row the program derives
// takes no typing there, and the window does not open on one. A window added to the drill-down with a derived
// row that takes typing fails here.
TEST_F(DerivedRowsCensusTest, NoWindowOfTheStatementsTakesTypingInADerivedRow) {
    int variant = 0;
    for (const QString nature : {"Manufacturer", "Trader"})
        for (const QString status : {"01", "03", "10"}) {
            QList<DrillDownTarget> targets;
            for (const QString section : {"BSHTCR", "BSHTDR", "PNLTRD", "PNLMFC"})
                for (int row = 0; row < 40; ++row)
                    if (const auto t = SelectOptionTarget(section, row, status, nature))
                        if (!targets.contains(*t)) targets << *t;
            ASSERT_FALSE(targets.isEmpty());
            DerivedEntry e{"", "", "BSHT", nature == "Manufacturer" ? "Manufacturer" : "Trader"};
            makeDerivedProject(e, status, "0.00", ++variant);
            const DerivedRows::Conditions conditions = DerivedRows::Conditions::Read(*ctx);
            for (const DrillDownTarget& t : targets) {
                SCOPED_TRACE(QString("%1 %2, %3 %4").arg(t.window, t.code, nature, StatusName(status)).toStdString());
                ctx->state.FlagType = t.code;
                ctx->state.StatementType = nature == "Manufacturer" ? "PNLMFC" : "PNLTRD";
                Entry entry;
                const QByteArray window = t.window.toUtf8();
                entry.window = window.constData();
                prompt.answers = {Prompt::Answer::No, Prompt::Answer::No};
                FlexGrid* g = open(entry);
                if (!w_) continue;
                const RowLayout l = LayoutOf(t.window);
                for (FlexGrid* grid : w_->findChildren<FlexGrid*>()) {
                    if (!grid->hasCellKinds() || grid->Cols() < l.firstYearCol + 3) continue;
                    const FlexGridModel& m = grid->model();
                    for (int r = m.FixedRows(); r < m.Rows(); ++r)
                        for (int c = l.firstYearCol; c < m.Cols() && c < l.firstYearCol + YearValues::Count; ++c)
                            if (m.isRowVisible(r) && m.isColVisible(c) &&
                                DerivedCell(m, l, conditions, t.code, ctx->state.UnitType, r, c)) {
                                EXPECT_FALSE(m.TakesTyping(r, c))
                                    << grid->objectName().toStdString() << " row " << r << " ("
                                    << m.TextMatrix(r, 2).toStdString() << ") takes typing in column " << c;
                            }
                }
                if (g && g->hasCellKinds()) {
                    EXPECT_FALSE(
                        DerivedCell(g->model(), l, conditions, t.code, ctx->state.UnitType, g->Row(), g->Col()))
                        << "the window opens on a derived row, " << g->Row() << "," << g->Col();
                }
            }
        }
    host->UnloadChildForms();
}

// Every window the statements drill down to, for each business and client status, over a schedule whose derived
// rows are not stored yet: its check box ticked (where it has one), the statements computed while the window is
// open, Save, and the statements again leave every row the program derives stored once. A window never stores a
// copy of a row the engine writes, whatever the engine wrote while the window was open; a window added to the
// drill-down is walked too.
TEST_F(DerivedRowsCensusTest, NoWindowStoresASecondCopyOfADerivedRow) {
    int variant = 100;
    for (const QString nature : {"Manufacturer", "Trader"})
        for (const QString status : {"01", "03", "10"}) {
            QList<DrillDownTarget> targets;
            for (const QString section : {"BSHTCR", "BSHTDR", "PNLTRD", "PNLMFC"})
                for (int row = 0; row < 40; ++row)
                    if (const auto t = SelectOptionTarget(section, row, status, nature))
                        if (!targets.contains(*t)) targets << *t;
            DerivedEntry e{"", "", "BSHT", nature == "Manufacturer" ? "Manufacturer" : "Trader"};
            makeDerivedProject(e, status, "0.00", ++variant);
            const DerivedRows::Conditions conditions = DerivedRows::Conditions::Read(*ctx);
            const int firstShown = DerivedRows::FirstShownYear(ctx->state.UnitType);
            const QVariantList key{ctx->state.CurrentClientCode, ctx->state.CurrentProjectId};
            auto derived = [&](const QString& code, double nIGDID) {
                return DerivedRows::Find(conditions, code, nIGDID, YearValues::Count - 1, firstShown) != nullptr;
            };
            for (const DrillDownTarget& t : targets) {
                SCOPED_TRACE(QString("%1 %2, %3 %4").arg(t.window, t.code, nature, StatusName(status)).toStdString());
                ctx->state.FlagType = t.code;
                ctx->state.StatementType = nature == "Manufacturer" ? "PNLMFC" : "PNLTRD";
                Entry entry;
                const QByteArray window = t.window.toUtf8();
                entry.window = window.constData();
                prompt.answers = {Prompt::Answer::No, Prompt::Answer::No};
                // A box that stores a project flag is cleared first, so that the tick below sets it again.
                open(entry);
                if (!w_) continue;
                auto box = [&] {
                    auto* b = w_ ? w_->findChild<QCheckBox*>("ChkAuto") : nullptr;
                    return b && b->isVisible() ? b : nullptr;
                };
                if (box() && box()->isChecked()) box()->click();
                host->UnloadChildForms();
                QApplication::processEvents();
                // The derived rows of the code not stored yet.
                QSqlQuery rows = ctx->db.query(
                    "SELECT nIGDID,RecID FROM DBCMAProjectionDtl WHERE cCodeNo=? AND nProjID=? AND cType=?",
                    key + QVariantList{t.code});
                QList<std::pair<double, double>> gone;
                while (rows.next())
                    if (derived(t.code, rows.value(0).toDouble()))
                        gone.append({rows.value(0).toDouble(), rows.value(1).toDouble()});
                for (const auto& [id, recId] : gone)
                    ctx->db.exec(
                        "DELETE FROM DBCMAProjectionDtl WHERE cCodeNo=? AND nProjID=? AND cType=? AND "
                        "nIGDID=? AND RecID=?",
                        key + QVariantList{t.code, id, recId});
                open(entry);
                ASSERT_TRUE(w_);
                if (box()) box()->click();
                QApplication::processEvents();
                // The statements, as the viewer computes them when it comes back to the front.
                BalanceCashInHand(*ctx);
                cmd* save = w_->findChild<cmd*>("CmdSave");
                if (!save) save = w_->findChild<cmd*>("cmdSave");
                if (save) {
                    prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::Yes};
                    save->click();
                    QApplication::processEvents();
                }
                host->UnloadChildForms();
                QApplication::processEvents();
                BalanceCashInHand(*ctx);
                QSqlQuery twice = ctx->db.query(
                    "SELECT nIGDID,COUNT(*) FROM DBCMAProjectionDtl WHERE cCodeNo=? AND nProjID=? AND cType=? "
                    "GROUP BY nIGDID HAVING COUNT(*)>1",
                    key + QVariantList{t.code});
                while (twice.next())
                    EXPECT_FALSE(derived(t.code, twice.value(0).toDouble()))
                        << "row " << twice.value(0).toDouble() << " stored " << twice.value(1).toInt() << " times";
            }
        }
    host->UnloadChildForms();
}

class DerivedRowsTypingTest : public DerivedRowsCensusTest {};

TEST_P(DerivedRowsTypingTest, KeysPassDerivedRowsAndTheyKeepTheEnginesFigures) {
    const DerivedEntry& e = DerivedEntries()[GetParam()];
    const RowLayout l = LayoutOf(e.window);
    int variant = 0;
    for (const QString& status : e.statuses)
        for (const QString format : {"0", "0.00"})
            for (const Qt::Key move : {Qt::Key_Tab, Qt::Key_Return}) {
                ++variant;
                SCOPED_TRACE(QString("%1 %2, %3, %4, %5")
                                 .arg(e.window, e.code, StatusName(status), format == "0" ? "rupees" : "lakhs",
                                      move == Qt::Key_Tab ? "Tab" : "Enter")
                                 .toStdString());
                makeDerivedProject(e, status, format, variant);
                const DerivedRows::Conditions conditions = DerivedRows::Conditions::Read(*ctx);
                const int unitType = ctx->state.UnitType;
                FlexGrid* g = openDerived(e);
                ASSERT_NE(g, nullptr);
                ASSERT_TRUE(g->hasCellKinds());
                auto derived = [&](int r, int c) {
                    return DerivedCell(g->model(), l, conditions, e.code, unitType, r, c);
                };
                // The window opens on a cell that takes typing (where one does), never on a derived row.
                int anyRow = g->FixedRows(), anyCol = -1;
                if (NextTypedCell(g->model(), anyRow, anyCol)) {
                    EXPECT_TRUE(g->TakesTyping(g->Row(), g->Col())) << g->Row() << "," << g->Col();
                }
                EXPECT_FALSE(derived(g->Row(), g->Col())) << "opens on " << g->Row() << "," << g->Col();

                // The derived rows shown, and every derived cell computed.
                QList<int> derivedRows;
                for (int r = g->FixedRows(); r < g->Rows(); ++r)
                    for (int c = l.firstYearCol; c < g->Cols() && c < l.firstYearCol + YearValues::Count; ++c)
                        if (g->model().isRowVisible(r) && g->model().isColVisible(c) && derived(r, c)) {
                            EXPECT_EQ(g->CellKindAt(r, c), CellKind::Computed) << "derived " << r << "," << c;
                            if (!derivedRows.contains(r)) derivedRows << r;
                        }
                ASSERT_FALSE(derivedRows.isEmpty()) << "no derived row shown";

                // From the last cell that takes typing before each derived row: a figure there, the key, and a
                // figure typed next lands in the next row that takes typing.
                QList<TypedCell> typed;
                // A cell typed again holds the last figure typed.
                auto keep = [&](const TypedCell& t) {
                    typed.removeIf([&](const TypedCell& o) { return o.row == t.row && o.col == t.col; });
                    typed.append(t);
                };
                for (int d : derivedRows) {
                    int pr = -1, pc = -1;
                    for (int r = g->FixedRows(); r < d; ++r)
                        for (int c = 0; c < g->Cols(); ++c)
                            if (g->model().isRowVisible(r) && g->TakesTyping(r, c)) {
                                pr = r;
                                pc = c;
                            }
                    if (pr < 0) continue;
                    int nr = pr, nc = pc;
                    const bool hasNext = NextTypedCell(g->model(), nr, nc);
                    g->setFocus();
                    g->Select(pr, pc);
                    auto figureFor = [&](int r, int c) {
                        const bool percent = g->TextMatrix(r, 2).contains('%') ||
                                             g->TextMatrix(g->FixedRows() - 1, c) == "%" ||
                                             g->TextMatrix(r, l.nIGDIDCol > 2 ? 3 : 2).contains('%');
                        double v = percent ? 12 : 1037 + typed.size();
                        if (!percent && format == "0.00") v += 0.25;
                        return v;
                    };
                    const double first = figureFor(pr, pc);
                    typeText(g, QString::number(first, 'f', format == "0.00" ? 2 : 0));
                    press(g, move);
                    if (g->CellKindAt(pr, pc) != CellKind::Choice && !(pc == 2 && l.nIGDIDCol == 1))
                        keep({pr, pc, QString(), first, false});
                    if (!hasNext) continue;
                    EXPECT_EQ(g->Row(), nr) << "from " << pr << "," << pc << " past derived row " << d;
                    EXPECT_EQ(g->Col(), nc) << "from " << pr << "," << pc << " past derived row " << d;
                    EXPECT_FALSE(derived(g->Row(), g->Col())) << "the keys land on a derived row";
                    if (g->CellKindAt(nr, nc) == CellKind::Choice || g->model().ColComboList(nc).size()) continue;
                    const bool text = nc <= 2;
                    const double next = figureFor(nr, nc);
                    typeText(g, QString::number(next, 'f', format == "0.00" && !text ? 2 : 0));
                    press(g, move);
                    keep({nr, nc, g->TextMatrix(nr, nc), next, text});
                }

                auto checkTyped = [&](const char* when) {
                    for (const TypedCell& t : typed) {
                        if (t.name)
                            EXPECT_EQ(g->TextMatrix(t.row, t.col), t.text) << when << " " << t.row << "," << t.col;
                        else
                            EXPECT_NEAR(g->ValueMatrix(t.row, t.col), t.value, 1e-9)
                                << when << " " << t.row << "," << t.col << " shows "
                                << g->TextMatrix(t.row, t.col).toStdString();
                    }
                };
                checkTyped("typed");
                auto* save = w_->findChild<cmd*>(e.save);
                ASSERT_NE(save, nullptr);
                prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::Yes};
                save->click();
                QApplication::processEvents();
                // The engine computes again from what was saved; a new opening shows its figures.
                BalanceCashInHand(*ctx);
                prompt.answers = {Prompt::Answer::No, Prompt::Answer::No};
                g = openDerived(e);
                ASSERT_NE(g, nullptr);
                checkTyped("reopened");
                QSqlQuery q =
                    ctx->db.query(QString("SELECT nIGDID,RecID,%1,%2 FROM %3 WHERE cCodeNo=? AND nProjID=? AND cType=?")
                                      .arg(l.partnerCol >= 0 ? "nPID" : "0", YearColumnList(), l.table),
                                  {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId, QString(e.code)});
                int compared = 0;
                while (q.next()) {
                    for (int r = g->FixedRows(); r < g->Rows(); ++r) {
                        if (g->ValueMatrix(r, l.nIGDIDCol) != q.value(0).toDouble()) continue;
                        if (l.partnerCol >= 0 && g->ValueMatrix(r, l.partnerCol) != q.value(2).toDouble()) continue;
                        if (l.partnerCol < 0 && q.value(0).toDouble() == 0 &&
                            g->ValueMatrix(r, 0) != q.value(1).toDouble())
                            continue;
                        for (int y = 0; y < YearValues::Count; ++y) {
                            const int c = l.firstYearCol + y;
                            if (!g->model().isColVisible(c) || !derived(r, c)) continue;
                            EXPECT_NEAR(g->ValueMatrix(r, c), q.value(3 + y).toDouble(), 1e-6)
                                << "derived " << r << "," << c << " (" << g->TextMatrix(r, 2).toStdString()
                                << ") is not the engine's figure";
                            ++compared;
                        }
                        break;
                    }
                }
                EXPECT_GT(compared, 0) << "no derived figure stored";
            }
    host->UnloadChildForms();
}

INSTANTIATE_TEST_SUITE_P(Windows, DerivedRowsTypingTest, ::testing::Range(0, int(DerivedEntries().size())),
                         [](const ::testing::TestParamInfo<int>& param) {
                             const DerivedEntry& e = DerivedEntries()[param.param];
                             QString name = QString("%1_%2_%3").arg(e.window, e.code, e.nature);
                             name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
                             return name.toStdString();
                         });

// ---- Ctrl+V over every grid of the census ----
//
// A block pasted from a sheet lands whole or says what it left: a block wider and longer than the grid from its
// last typing cell, a block over every line from the first (crossing the rows the window computes), a block with
// one refused figure, and a row of yearly figures over a grid whose years alternate amount and "%". After each,
// every value pasted is in the grid or named in the message, and a refused block changes nothing.
class PasteCensusTest : public KeyboardCensusTest {
protected:
    // A value for column `col` of the grid as the user would paste it there, told apart by `k`.
    static QString valueFor(const Entry& e, const FlexGrid* g, int col, int k) {
        if (e.fixedText && !e.fixedText(col).isEmpty()) return e.fixedText(col);
        const QString list = g->ColComboList(col);
        if (!list.isEmpty() && !list.startsWith('|')) return list.split('|', Qt::SkipEmptyParts).value(0);
        if (e.textCols.contains(col)) return QString("Pasted Line %1").arg(k);
        const QString heading = g->TextMatrix(g->FixedRows() - 1, col);
        const bool percent = e.percentages || heading == "%" || heading == "RATE";
        return percent ? QString::number(1 + k % 40) : QString::number(9000 + 13 * k) + ".25";
    }
    static QStringList texts(const FlexGrid* g) {
        QStringList all;
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c) all << g->TextMatrix(r, c);
        return all;
    }
    static bool shows(const FlexGrid* g, const QString& value) {
        bool figure = false;
        const double v = value.toDouble(&figure);
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c) {
                if (g->TextMatrix(r, c).compare(value, Qt::CaseInsensitive) == 0) return true;
                if (figure && std::abs(g->ValueMatrix(r, c) - v) < 0.005) return true;
            }
        return false;
    }
    // Pastes the block at (row, col) by Ctrl+V and checks that it landed whole, said what it left, or was refused
    // with nothing changed. Returns the messages told.
    QString paste(FlexGrid* g, const QList<QStringList>& block, int row, int col) {
        QStringList lines;
        for (const QStringList& line : block) lines << line.join('\t');
        QApplication::clipboard()->setText(lines.join("\r\n") + "\r\n");
        const QStringList before = texts(g);
        prompt.messages.clear();
        g->setFocus();
        g->Select(row, col);
        QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
        QApplication::sendEvent(g, &ctrlV);
        QApplication::processEvents();
        const QString told = prompt.messages.join("\n");
        // One block asks once at most, however many of its values the window would carry over typed figures.
        EXPECT_LE(told.count("will replace figures typed in"), 1) << told.toStdString();
        if (told.contains("Nothing was pasted")) {
            EXPECT_EQ(texts(g), before) << "a refused block changed the grid: " << told.toStdString();
            return told;
        }
        // The lines of the block the message names as a whole: below the grid, or past its last column.
        QSet<int> below, past;
        const QRegularExpression named("line(?:s)? (\\d+)(?: to (\\d+))? of the block[^\\n]*");
        for (auto m = named.globalMatch(told); m.hasNext();) {
            const auto hit = m.next();
            const int a = hit.captured(1).toInt(), b = hit.captured(2).isEmpty() ? a : hit.captured(2).toInt();
            for (int i = a; i <= b; ++i) (hit.captured(0).contains("past the grid's last column") ? past : below) << i;
        }
        const int shownCols = int(PasteColumns(g->model(), col).size());
        for (int i = 0; i < block.size(); ++i)
            for (int j = 0; j < block[i].size(); ++j) {
                const QString& value = block[i][j];
                if (value.isEmpty() || below.contains(i + 1) || (past.contains(i + 1) && j >= shownCols)) continue;
                EXPECT_TRUE(shows(g, value) || told.contains("\"" + value + "\""))
                    << "\"" << value.toStdString() << "\" pasted at " << row << "," << col
                    << " is neither in the grid nor named; told: " << told.toStdString();
            }
        return told;
    }
};

TEST_P(PasteCensusTest, APastedBlockLandsWholeOrSaysWhatItLeft) {
    const Entry& e = Entries()[GetParam()];
    SCOPED_TRACE(e.what);
    makeProject(e, 1, 1, "0.00");
    if (e.seed) e.seed(*ctx);
    FlexGrid* g = open(e);
    ASSERT_NE(g, nullptr);
    if (*e.typedFirst) {  // what the grid's lines follow from
        QWidget* first = QApplication::focusWidget();
        ASSERT_NE(first, nullptr);
        for (const QChar ch : QString(e.typedFirst)) SendChar(first, ch);
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        QApplication::processEvents();
    }
    int firstRow = g->FixedRows(), firstCol = -1;
    ASSERT_TRUE(NextTypedCell(g->model(), firstRow, firstCol)) << "no cell takes typing";
    int lastRow = firstRow, lastCol = firstCol;
    for (int r = firstRow, c = firstCol; NextTypedCell(g->model(), r, c);) {
        lastRow = r;
        lastCol = c;
    }
    int k = 0;
    const auto line = [&](int col, int extra) {
        QStringList values;
        const QList<int> cols = PasteColumns(g->model(), col);
        for (int c : cols) values << valueFor(e, g, c, ++k);
        for (int i = 0; i < extra; ++i) values << QString::number(7000 + ++k);
        return values;
    };

    // Wider and longer than the grid from its last typing cell.
    {
        SCOPED_TRACE("a block past the last typing cell");
        const int rowsBefore = g->Rows();
        const QString told = paste(g, {line(lastCol, 3), line(lastCol, 3), line(lastCol, 3)}, lastRow, lastCol);
        if (!told.contains("Nothing was pasted")) {
            EXPECT_TRUE(told.contains("past the grid's last column")) << told.toStdString();
            if (g->AddsRows())
                EXPECT_EQ(g->Rows(), std::max(rowsBefore, lastRow + 4))
                    << "a line opened for each pasted line, and the blank entry line below them";
            else
                EXPECT_TRUE(told.contains("no line for them") || g->Rows() > lastRow + 2) << told.toStdString();
        }
    }
    // Over every line from the first typing cell on, crossing the rows the window computes.
    {
        SCOPED_TRACE("a block over every line");
        QList<QStringList> block;
        for (int r = firstRow; r < g->Rows(); ++r)
            if (g->isRowVisible(r)) block << line(firstCol, 0).mid(0, e.cells > 0 ? e.cells : -1);
        paste(g, block, firstRow, firstCol);
    }
    // One refused figure: nothing of the block is taken (a grid of texts alone has no figure to refuse).
    if (e.refuses) {
        SCOPED_TRACE("a block with a refused figure");
        // A typed figure cell, best one with another after it in the same pasted line or the next line, so that
        // the refused figure comes after one the grid would take.
        const auto figureCell = [&](int r, int c) {
            return r < g->Rows() && g->TakesTyping(r, c) && g->CellKindAt(r, c) == CellKind::Typed &&
                   !e.textCols.contains(c) && !(e.fixedText && !e.fixedText(c).isEmpty()) &&
                   g->ColComboList(c).isEmpty();
        };
        QList<QStringList> block;
        int at = -1, atCol = -1;
        for (int r = firstRow, c = firstCol; block.isEmpty();) {
            if (figureCell(r, c)) {
                const QList<int> cols = PasteColumns(g->model(), c);
                int below = r + 1;
                while (below < g->Rows() && !g->isRowVisible(below)) ++below;
                if (cols.size() > 1 && figureCell(r, cols[1]))
                    block = {{valueFor(e, g, c, ++k), "(500)"}};
                else if (figureCell(below, c))
                    block = {{valueFor(e, g, c, ++k)}, {"(500)"}};
                if (at < 0 || !block.isEmpty()) {
                    at = r;
                    atCol = c;
                }
            }
            if (!NextTypedCell(g->model(), r, c)) break;
        }
        if (block.isEmpty()) block = {{"(500)"}};
        if (at >= 0) {
            const QString told = paste(g, block, at, atCol);
            EXPECT_TRUE(told.contains("Nothing was pasted")) << told.toStdString();
            EXPECT_TRUE(told.contains("\"(500)\"")) << told.toStdString();
        }
    }
    // A row of yearly figures over years that alternate amount and "%": the amounts take them, in order.
    QList<int> amounts;
    bool percents = false;
    for (int c = firstCol; c < g->Cols(); ++c) {
        if (!g->isColVisible(c) || g->FixedRows() < 2) continue;
        if (g->TextMatrix(1, c) == "%")
            percents = true;
        else if (g->TextMatrix(1, c).contains('/') && g->TakesTyping(firstRow, c))
            amounts << c;  // a year's amount, headed by its date
    }
    if (percents && amounts.size() > 1) {
        SCOPED_TRACE("a row of yearly figures over amounts and percentages");
        QStringList years;
        for (int i = 0; i < amounts.size(); ++i) years << QString::number(300 + 30 * i) + ".00";
        const QString told = paste(g, {years}, firstRow, amounts.first());
        EXPECT_FALSE(told.contains("Nothing was pasted")) << told.toStdString();
        for (int i = 0; i < amounts.size(); ++i)
            EXPECT_NEAR(g->ValueMatrix(firstRow, amounts[i]), years[i].toDouble(), 1e-9)
                << "the year in column " << amounts[i] << " shows "
                << g->TextMatrix(firstRow, amounts[i]).toStdString();
    }
    prompt.answers = {Prompt::Answer::No, Prompt::Answer::No};
    host->UnloadChildForms();
}

INSTANTIATE_TEST_SUITE_P(Grids, PasteCensusTest, ::testing::Range(0, int(Entries().size())),
                         [](const ::testing::TestParamInfo<int>& param) {
                             QString name = QString(Entries()[param.param].window) + "_" + Entries()[param.param].what;
                             name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
                             return name.toStdString();
                         });

}  // namespace
