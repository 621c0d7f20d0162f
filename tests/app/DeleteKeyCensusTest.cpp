// The Delete key and a paste are edits. Every window the statements drill down to (and every schedule its side
// panel switches to), for a proprietor, a partnership and a company, a manufacturer and a trader, in rupees and
// in lakhs: on every grid that computes cells from the ones typed, Delete on a typed figure leaves the grid as an
// empty text typed there leaves it (every total, closing, later opening and amount that follows a percentage
// moves at once), it counts as typed, and after Save the window shows what the statements then compute and a new
// opening shows; Delete and Ctrl+V on a cell the window computes change nothing and leave nothing to save. A
// window added to the drill-down is walked without being listed here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>

#include "app/AppWindows.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/SidePanel.h"
#include "controls/UnsavedEdits.h"
#include "controls/WidgetTestSupport.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "engine/CashBalancing.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "entry/StatementDrillDown.h"
#include "grid/FormatAmount.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

// A window the statements open, with the code and statement it is opened for.
struct Target {
    QString window;
    QString code;
    QString statement;
    bool operator==(const Target&) const = default;
};

// Every window the statement viewer drills down to for a client of the status and nature, from the balance
// sheet's two sides and the nature's profit and loss account.
QList<Target> DrillDownTargets(const QString& status, const QString& nature) {
    QList<Target> targets;
    const QString account = nature == "Manufacturer" ? stmt::ManufacturingAccount : stmt::TradingAccount;
    for (const QString& section : {QString(stmt::Liabilities), QString(stmt::Assets), account})
        for (int row = 0; row < 60; ++row)
            if (const auto t = SelectOptionTarget(section, row, status, nature)) {
                const Target target{t->window, t->code, section.startsWith("BSHT") ? stmt::BalanceSheet : section};
                if (!targets.contains(target)) targets << target;
            }
    return targets;
}

struct Variant {
    const char* nature;
    const char* status;
    const char* format;
};

const QList<Variant>& Variants() {
    static const QList<Variant> variants = {
        {"Trader", "01", "0.00"},    {"Trader", "03", "0"},          {"Trader", "10", "0.00"},
        {"Manufacturer", "01", "0"}, {"Manufacturer", "03", "0.00"}, {"Manufacturer", "10", "0"},
    };
    return variants;
}

QString StatusName(const QString& status) {
    return status == "03" ? "partnership" : status == "10" ? "company" : "proprietor";
}

// A project whose accounts give the computed rows figures: items of each kind, sales and purchases, a tax rate,
// holding days, loans, stocks, stores bought, and capital (or partners with shares).
void SeedProject(AppContext& c, const Variant& v, int number) {
    using namespace SampleBalanceSheet;
    const bool manufacturer = QString(v.nature) == "Manufacturer";
    MakeCurrent(c, {.code = QString("DEL%1").arg(number),
                    .nature = v.nature,
                    .status = v.status,
                    .unitType = 1,
                    .projectionYears = 2});
    c.state.BaseYear = 2022;
    c.state.DataMonths = 12;
    c.state.AmountFormat = v.format;
    c.state.varGenForm = false;
    int item = 0;
    for (const char* type : {fc::FinishedItem, fc::RawMaterialItem, fc::WipItem})
        PutItem(c, ++item, type, QString("%1 Item").arg(type));
    PutDirectExp(c, fc::Sales, 1, 1, "FINISHED ITEM", Flat(90000));
    PutDirectExp(c, fc::Sales, fc::SalesRows::Total, 2, "TOTAL", Flat(90000));
    PutDirectExp(c, fc::Purchases, manufacturer ? 2 : 1, 1, "PURCHASED ITEM", Flat(50000));
    PutRow(c, fc::ProvisionForTax, fc::TaxRows::TaxPercent, 2, "% OF PROVISION FOR TAX", Flat(25));
    PutRow(c, fc::CreditorDays, manufacturer ? 2 : 1, 1, "PURCHASED ITEM", Flat(30));
    PutRow(c, fc::DebtorDays, 1, 1, "FINISHED ITEM", Flat(45));
    PutRow(c, fc::TermLoanBalances, 0, 1, "TERM LOAN", Flat(4000));
    PutRow(c, fc::CashCreditBalances, 0, 2, "CASH CREDIT", Flat(5000));
    PutRow(c, manufacturer ? fc::ClosingFinished : fc::ClosingStock, 1, 1, "FINISHED ITEM", Flat(3000));
    if (manufacturer) {
        PutRow(c, fc::ClosingRawMaterial, 2, 1, "RAW ITEM", Flat(2000));
        PutRow(c, fc::StoresAndSpares, fc::StoresRows::MfcPurchase, 3, "ADD: PURCHASE", Flat(100000));
        PutRow(c, fc::StoresAndSpares, fc::StoresRows::OtherPurchase, 10, "ADD: PURCHASE", Flat(100000));
    }
    if (QString(v.status) == "03") {
        for (int partner : {1, 2}) {
            QVariantList row{c.state.CurrentClientCode, c.state.CurrentProjectId, partner,
                             partner == 1 ? "RAVI" : "MOHAN", 0};
            for (int y = 0; y < YearValues::Count; ++y) row << (partner == 1 ? 60 : 40);
            c.db.exec("INSERT INTO DBCMAPartnerDtl VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", row);
            PutPartnerRow(c, partner, fc::CapitalRows::Opening, 1, "OPENING BALANCE", Flat(1000));
        }
    } else {
        PutRow(c, fc::ShareCapital, fc::CapitalRows::Opening, 1, "OPENING BALANCE", Flat(248.5));
    }
    BalanceCashInHand(c);
}

// The year columns of a grid: a heading row names the year ("31/03/2023").
QList<int> YearColumns(const FlexGridModel& g) {
    static const QRegularExpression year("^31/03/\\d{4}$");
    QList<int> cols;
    for (int c = 0; c < g.Cols(); ++c)
        for (int r = 0; r < g.FixedRows(); ++r)
            if (year.match(g.TextMatrix(r, c)).hasMatch() && g.isColVisible(c)) {
                cols << c;
                break;
            }
    return cols;
}

struct Cell {
    int row;
    int col;
};

QList<Cell> CellsOfKind(const FlexGrid* g, const QList<int>& cols, CellKind kind) {
    QList<Cell> cells;
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        for (int c : cols)
            if (g->isRowVisible(r) && g->CellKindAt(r, c) == kind) cells << Cell{r, c};
    return cells;
}

// Every text of the grid the user sees, one line a row (a hidden row or column as "-").
QStringList Texts(const FlexGrid* g) {
    QStringList rows;
    for (int r = 0; r < g->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->Cols(); ++c)
            cells << (g->isRowVisible(r) && g->isColVisible(c) ? g->TextMatrix(r, c) : QString("-"));
        rows << cells.join('|');
    }
    return rows;
}

// Where two views of one grid first differ, for the failure message.
QString FirstDifference(const QStringList& a, const QStringList& b) {
    for (int r = 0; r < std::max(a.size(), b.size()); ++r)
        if (a.value(r) != b.value(r)) return QString("row %1:\n  %2\n  %3").arg(r).arg(a.value(r), b.value(r));
    return {};
}

bool IsPercentRow(const FlexGrid* g, int r) { return g->TextMatrix(r, 2).contains('%'); }

class DeleteKeyCensusTest : public WindowTest, public ::testing::WithParamInterface<int> {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterAppWindows(registry); }
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        widgettest::showActive(*host);
    }

    // Opens the target's window as the drill-down does; `item` switches its side panel to another schedule.
    QWidget* open(const Target& t, const QString& item = {}) {
        host->UnloadChildForms();
        QApplication::processEvents();
        ctx->state.FlagType = t.code;
        ctx->state.StatementType = t.statement;
        QWidget* w = host->openWindow(t.window);
        QApplication::processEvents();
        if (w && !item.isEmpty())
            if (auto* panel = w->findChild<SidePanel*>("SUI")) {
                panel->click(item);
                QApplication::processEvents();
            }
        return w;
    }

    static cmd* SaveButton(QWidget* w) {
        for (cmd* b : w->findChildren<cmd*>())
            if (b->objectName().compare("cmdSave", Qt::CaseInsensitive) == 0 && b->isVisible()) return b;
        return nullptr;
    }
    void save(QWidget* w) {
        cmd* b = SaveButton(w);
        ASSERT_NE(b, nullptr) << "no Save button";
        prompt.inputs = QStringList(8, "Census Line");
        prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::Yes};
        b->click();
        QApplication::processEvents();
        prompt.answers.clear();
    }
    static void press(FlexGrid* g, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
        g->setFocus();
        QKeyEvent down(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(g, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(g, &up);
        QApplication::processEvents();
    }
    // The cell's present text stored again through the editor: an edit typed over it.
    static void retype(FlexGrid* g, const Cell& at) {
        g->Select(at.row, at.col);
        if (!g->EditCell()) return;
        g->FinishEditing(false);
        QApplication::processEvents();
    }
    bool askedToSave(int from) const {
        for (int i = from; i < prompt.messages.size(); ++i)
            if (prompt.messages[i] == UnsavedEdits::Question) return true;
        return false;
    }

    // The census of one grid of a window (found again by name at every opening).
    void census(const Target& t, const QString& item, const QString& gridName, const QString& format) {
        QPointer<QWidget> w = open(t, item);
        ASSERT_TRUE(w);
        auto* g = w->findChild<FlexGrid*>(gridName);
        ASSERT_NE(g, nullptr);
        QList<int> cols = YearColumns(g->model());
        if (CellsOfKind(g, cols, CellKind::Computed).isEmpty()) return;  // computes nothing from its cells
        ++grids_;

        // Figures typed into every typed year cell (through the editor), and saved.
        QList<Cell> typed = CellsOfKind(g, cols, CellKind::Typed);
        for (int i = 0; i < typed.size(); ++i) {
            const Cell& at = typed[i];
            const QString figure =
                IsPercentRow(g, at.row) ? QString("12") : QString::number(100 + 7 * i) + (format == "0" ? "" : ".5");
            g->Select(at.row, at.col);
            if (!g->EditCell()) continue;
            g->setEditText(figure);
            g->FinishEditing(false);
        }
        save(w);
        if (!w) return;

        // Delete on every other typed figure: the grid is as the typed road leaves it, and it counts as typed.
        typed = CellsOfKind(g, cols, CellKind::Typed);
        int edited = 0;
        for (int i = 0; i < typed.size(); i += 2) {
            const Cell at = typed[i];
            if (at.row >= g->Rows()) continue;
            g->Select(at.row, at.col);
            const int before = prompt.messages.size(), rows = g->Rows();
            const QStringList was = Texts(g);
            press(g, Qt::Key_Delete);
            if (!w) return;
            // A stored free row asks before it goes (answered No: nothing changed); a new one leaves the grid.
            if (prompt.messages.size() > before || g->Rows() != rows) continue;
            const QStringList deleted = Texts(g);
            const QString caption = g->TextMatrix(at.row, 2);
            EXPECT_EQ(g->ValueMatrix(at.row, at.col), 0)
                << "Delete on row " << at.row << " (" << caption.toStdString() << "), column " << at.col << " left "
                << g->TextMatrix(at.row, at.col).toStdString();
            if (deleted == was) continue;  // it held 0 already (the entry row of free rows): nothing to follow
            ++edited;
            retype(g, at);
            const QStringList retyped = Texts(g);
            EXPECT_EQ(deleted, retyped) << "Delete on row " << at.row << " (" << caption.toStdString() << "), column "
                                        << at.col << " left the grid otherwise than typing: "
                                        << FirstDifference(deleted, retyped).toStdString();
        }
        // What was deleted counts as typed: leaving asks (and Cancel keeps the window).
        if (edited > 0) {
            const int asked = prompt.messages.size();
            prompt.answers = {Prompt::Answer::Cancel};
            host->UnloadChildForms();
            QApplication::processEvents();
            EXPECT_TRUE(askedToSave(asked)) << "Delete left nothing to save";
            prompt.answers.clear();
            if (!w) return;
        }

        // After Save the window shows what the statements compute from the stored rows, and a new opening shows.
        save(w);
        if (!w) return;
        const QStringList saved = Texts(g);
        BalanceCashInHand(*ctx);
        w = open(t, item);
        ASSERT_TRUE(w);
        g = w->findChild<FlexGrid*>(gridName);
        ASSERT_NE(g, nullptr);
        const QStringList reopened = Texts(g);
        EXPECT_EQ(saved, reopened) << "after Save the window showed what is not stored: "
                                   << FirstDifference(saved, reopened).toStdString();

        // Delete and Ctrl+V on a cell the window computes change nothing and leave nothing to save.
        cols = YearColumns(g->model());
        QApplication::clipboard()->setText("999");
        const int asked = prompt.messages.size();
        for (const Cell& at : CellsOfKind(g, cols, CellKind::Computed)) {
            const QStringList was = Texts(g);
            g->Select(at.row, at.col);
            press(g, Qt::Key_Delete);
            press(g, Qt::Key_V, Qt::ControlModifier, "\x16");
            if (!w) return;
            const QStringList now = Texts(g);
            EXPECT_EQ(was, now) << "Delete or Ctrl+V on the computed row " << at.row << " ("
                                << g->TextMatrix(at.row, 2).toStdString() << "), column " << at.col
                                << " changed the grid: " << FirstDifference(was, now).toStdString();
        }
        prompt.answers = {Prompt::Answer::Cancel};
        host->UnloadChildForms();
        QApplication::processEvents();
        prompt.answers.clear();
        EXPECT_FALSE(askedToSave(asked)) << "Delete or Ctrl+V on a computed cell left figures to save";
        if (w) {
            // The window stayed (the question was answered Cancel): closed without it.
            prompt.answers = {Prompt::Answer::No};
            host->UnloadChildForms();
            QApplication::processEvents();
        }
    }

    int grids_ = 0;
};

TEST_P(DeleteKeyCensusTest, DeleteIsAnEditOfEveryTypedCellAndNothingOnAComputedOne) {
    const Variant& v = Variants()[GetParam()];
    SeedProject(*ctx, v, GetParam());
    QSet<QString> walked;
    for (const Target& t : DrillDownTargets(v.status, v.nature)) {
        // Every schedule of a side panel is walked from the window as it opens: those it shows beside the one
        // opened, and those the menus open it for.
        QStringList items{QString()};
        if (QWidget* w = open(t)) {
            if (auto* panel = w->findChild<SidePanel*>("SUI")) items << panel->keys();
            QStringList grids;
            for (FlexGrid* g : w->findChildren<FlexGrid*>())
                if (g->isVisible() && g->Editable() != 0 && g->hasCellKinds()) grids << g->objectName();
            for (const QString& item : items) {
                const QString key = t.window + "/" + (item.isEmpty() ? t.code : item);
                if (walked.contains(key)) continue;
                walked << key;
                for (const QString& grid : grids) {
                    SCOPED_TRACE(
                        QString("%1 %2, %3 %4 in \"%5\"")
                            .arg(t.window, item.isEmpty() ? t.code : item, v.nature, StatusName(v.status), v.format)
                            .toStdString());
                    census(t, item, grid, v.format);
                }
            }
        }
    }
    host->UnloadChildForms();
    // The capital or partners' roll, the reserves, creditors and debtors, tax, stocks and the sales break-up.
    EXPECT_GE(grids_, 8) << "the census reached too few grids that compute";
}

INSTANTIATE_TEST_SUITE_P(Clients, DeleteKeyCensusTest, ::testing::Range(0, int(Variants().size())),
                         [](const ::testing::TestParamInfo<int>& param) {
                             const Variant& v = Variants()[param.param];
                             return QString("%1_%2_%3")
                                 .arg(v.nature, StatusName(v.status), QString(v.format) == "0" ? "rupees" : "lakhs")
                                 .toStdString();
                         });

// The user's road of the capital roll, by keys: ADDITION 10 and Tab, then Delete on it, then Save. The window, the
// stored roll, a new opening and the balance sheet all stand at the opening again. A figure pasted over the
// ADDITION (grouped the Indian way) and a row of two years pasted from a sheet are typed figures too.
class DeleteKeyRoadsTest : public DeleteKeyCensusTest {
protected:
    FlexGrid* openCode(const char* code) {
        QWidget* w = open({"frmFlagType", code, stmt::BalanceSheet});
        window_ = w;
        return w ? w->findChild<FlexGrid*>("Grid") : nullptr;
    }
    YearValues balanceSheetCapital() {
        clsDBCalculation engine(*ctx);
        engine.clsFuncGetBalSheetCr("TabBSCR");
        return StatementTable::ReadRow(ctx->db, "TabBSCR", 1);
    }
    QPointer<QWidget> window_;
};

TEST_F(DeleteKeyRoadsTest, DeleteOnTheCapitalsAdditionMovesTheRollAndSaveShowsWhatIsStored) {
    using namespace SampleBalanceSheet;
    MakeCurrent(*ctx, {.code = "CAPITAL", .nature = "Trader", .status = "01", .unitType = 1, .projectionYears = 2});
    ctx->state.BaseYear = 2022;
    ctx->state.AmountFormat = "0.00";
    PutRow(*ctx, fc::ShareCapital, fc::CapitalRows::Opening, 1, "OPENING BALANCE", Years({248.5}));
    FlexGrid* g = openCode(fc::ShareCapital);
    ASSERT_NE(g, nullptr);
    // Rows: 2 opening, 3 addition, 4 net profit, 5 total, 6 deletion, 7 closing; the first actual year, then the
    // estimated year (the second actual year is not shown).
    const int first = 3, next = 5;
    // The roll's figures (written plain as it rolls, in the amount format after a load).
    const auto roll = [&] {
        return QList<double>{g->ValueMatrix(5, first), g->ValueMatrix(7, first), g->ValueMatrix(2, next),
                             g->ValueMatrix(7, next)};
    };
    const QList<double> atOpening{248.5, 248.5, 248.5, 248.5};
    g->setFocus();
    g->Select(3, first);
    widgettest::type(g, "10");
    widgettest::key(g, Qt::Key_Tab);
    EXPECT_EQ(roll(), QList<double>({258.5, 258.5, 258.5, 258.5}));
    g->Select(3, first);
    widgettest::key(g, Qt::Key_Delete);
    EXPECT_EQ(g->TextMatrix(3, first), "0.00");
    EXPECT_EQ(roll(), atOpening);
    save(window_);
    EXPECT_EQ(prompt.messages.last(), "Record Saved Successfully");
    EXPECT_EQ(g->TextMatrix(3, first), "0.00");
    EXPECT_EQ(roll(), atOpening);
    EXPECT_DOUBLE_EQ(RowValues(*ctx, fc::ShareCapital, fc::CapitalRows::Closing)[0], 248.5);
    // The balance sheet, and a new opening after it.
    EXPECT_DOUBLE_EQ(balanceSheetCapital()[0], 248.5);
    g = openCode(fc::ShareCapital);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(roll(), atOpening);

    // A pasted figure is typed: the Indian grouping read whole, the roll follows, and it is there to save.
    QApplication::clipboard()->setText("1,23,456.50");
    g->Select(3, first);
    press(g, Qt::Key_V, Qt::ControlModifier, "\x16");
    EXPECT_EQ(g->TextMatrix(3, first), "123456.50");
    EXPECT_EQ(g->ValueMatrix(7, first), 123705);
    EXPECT_EQ(g->ValueMatrix(2, next), 123705);
    // Two years copied from a sheet: the hidden year is passed by, as the sheet never showed it.
    QApplication::clipboard()->setText("10\t20\r\n");
    g->Select(3, first);
    press(g, Qt::Key_V, Qt::ControlModifier, "\x16");
    EXPECT_EQ(g->TextMatrix(3, first), "10.00");
    EXPECT_EQ(g->TextMatrix(3, next), "20.00");
    EXPECT_EQ(g->ValueMatrix(7, next), 278.5);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->Col(), first);
    // A text that is no figure is refused by name, and the cell keeps its figure.
    QApplication::clipboard()->setText("ten");
    press(g, Qt::Key_V, Qt::ControlModifier, "\x16");
    EXPECT_EQ(g->TextMatrix(3, first), "10.00");
    save(window_);
    EXPECT_DOUBLE_EQ(RowValues(*ctx, fc::ShareCapital, fc::CapitalRows::Closing)[2], 278.5);
}

TEST_F(DeleteKeyRoadsTest, DeleteOnTheOverseasPercentageTakesTheOverseasAmountWithIt) {
    using namespace SampleBalanceSheet;
    MakeCurrent(*ctx, {.code = "CREDITORS", .nature = "Trader", .status = "01", .unitType = 1, .projectionYears = 2});
    ctx->state.BaseYear = 2022;
    ctx->state.AmountFormat = "0.00";
    PutItem(*ctx, 1, fc::FinishedItem, "CLOTH");
    FlexGrid* g = openCode(fc::SundryCreditors);
    ASSERT_NE(g, nullptr);
    // The item, TOTAL, the percentage, the overseas amount.
    ASSERT_EQ(g->Rows(), 6);
    const int first = 3;
    g->setFocus();
    g->Select(2, first);
    widgettest::type(g, "6545\r");
    g->Select(4, first);
    widgettest::type(g, "10\r");
    EXPECT_EQ(g->TextMatrix(5, first), "654.50");
    save(window_);
    g->Select(4, first);
    widgettest::key(g, Qt::Key_Delete);
    EXPECT_EQ(g->TextMatrix(5, first), "0.00");
    save(window_);
    EXPECT_EQ(g->TextMatrix(5, first), "0.00");
    EXPECT_DOUBLE_EQ(RowValues(*ctx, fc::SundryCreditors, fc::TradeRows::Overseas)[0], 0);
    BalanceCashInHand(*ctx);
    g = openCode(fc::SundryCreditors);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->TextMatrix(5, first), "0.00");
}

TEST_F(DeleteKeyRoadsTest, DeleteAndPasteOnTheReservesNetProfitDoNothing) {
    using namespace SampleBalanceSheet;
    MakeCurrent(*ctx, {.code = "RESERVE", .nature = "Trader", .status = "10", .unitType = 1, .projectionYears = 2});
    ctx->state.BaseYear = 2022;
    ctx->state.AmountFormat = "0.00";
    PutDirectExp(*ctx, fc::Sales, 1, 1, "SALES", Flat(1000));
    PutDirectExp(*ctx, fc::Sales, fc::SalesRows::Total, 2, "TOTAL", Flat(1000));
    BalanceCashInHand(*ctx);
    QWidget* w = open({"frmPanel", fc::ProfitAndLossReserve, stmt::BalanceSheet});
    ASSERT_NE(w, nullptr);
    auto* g = w->findChild<FlexGrid*>("Grid");
    ASSERT_NE(g, nullptr);
    const int first = 3;
    ASSERT_TRUE(g->TextMatrix(4, 2).contains("NET PROFIT")) << g->TextMatrix(4, 2).toStdString();
    ASSERT_EQ(g->CellKindAt(4, first), CellKind::Computed);
    const QStringList was = Texts(g);
    EXPECT_NE(g->ValueMatrix(4, first), 0);
    QApplication::clipboard()->setText("5");
    g->Select(4, first);
    press(g, Qt::Key_Delete);
    press(g, Qt::Key_V, Qt::ControlModifier, "\x16");
    EXPECT_EQ(Texts(g), was);
    const int asked = prompt.messages.size();
    click(w, "cmdBack");
    EXPECT_FALSE(askedToSave(asked)) << "nothing was typed";
    EXPECT_EQ(host->openWindows().size(), 0);
}

}  // namespace
