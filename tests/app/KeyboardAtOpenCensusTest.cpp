// Every registered window, opened as the user opens it (and every frame a button opens in it): the keyboard
// is in its first field at once, so that keys typed without a click land where the cursor shows. The boxes of
// a dialog take what is typed into them one after the other, by Tab; a grid takes the first key in the cell
// its cursor shows, which is on a data row and a shown column; a side panel's switch gives the keyboard back
// to the grid. A window registered later and found in no row fails the census.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "app/AppWindows.h"
#include "app/EditorShortcutGuard.h"
#include "controls/ButtonLayout.h"
#include "controls/Cmd.h"
#include "controls/FirstField.h"
#include "controls/FlexGrid.h"
#include "controls/SidePanel.h"
#include "controls/TextWym.h"
#include "controls/WidgetTestSupport.h"
#include "core/CellNumber.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

// One field typed in turn: its name and the keys typed into it ("" passes it by Tab, as a list is).
struct Field {
    const char* name;
    const char* keys;
};

// A window, or a frame of it, as the user reaches it.
struct Opening {
    const char* window;                                 // registered name
    const char* what;                                   // the part, for the failure messages
    std::function<void(AppContext&)> before = nullptr;  // what the menu sets before opening
    QStringList reach = {};                             // drawn buttons pressed, in order, to reach it
    QList<Field> fields = {};                           // from the first field on, in tab order; a grid ends the list
};

void Code(AppContext& ctx, const char* code) { ctx.state.FlagType = code; }
std::function<void(AppContext&)> For(const char* code) {
    return [code](AppContext& c) { Code(c, code); };
}

const QList<Opening>& Openings() {
    static const QList<Opening> openings = {
        // Dialogs and data windows of boxes.
        {"frmCreateClient",
         "client",
         nullptr,
         {},
         {{"txtCode", "C77"}, {"txtName", "Ravi"}, {"txtMidName", "Kumar"}, {"txtLastName", "Sharma"}}},
        // A client on file opens on its first name: what is typed replaces the names it holds.
        {"frmCreateClient",
         "client on file",
         [](AppContext& c) {
             ClientMaster(c).saveClient(PartnerFirmClientRecord());
             c.state.CurrentClientCode = PartnerFirmClientRecord().cCodeNo;
         },
         {},
         {{"txtName", "Suresh"}, {"txtMidName", "Lal"}, {"txtLastName", "Verma"}}},
        {"FrmCaMaster",
         "consultant",
         nullptr,
         {},
         {{"txtRegNo", "30512"}, {"txtpanNo", "AAAPL1234C"}, {"txtName", "Gupta And Co"}}},
        {"frmProject",
         "new project",
         For(win::CreateProject),
         {},
         {{"TxtProjName", "Rolling Mill"}, {"TxtBankName", "State Bank"}, {"TxtBankAddress", "Kolkata"}}},
        {"frmProject",
         "project list's Create",
         For(win::SelectProject),
         {"CmdCreate"},
         {{"TxtProjName", "Rolling Mill"}, {"TxtBankName", "State Bank"}, {"TxtBankAddress", "Kolkata"}}},
        {"frmProject", "project list", For(win::SelectProject), {}, {{"Grid", nullptr}}},
        {"frmAddInfo", "settings", nullptr, {}, {{"TxtBaseYear", "2022"}}},
        {"frmAddInfo", "finished goods", nullptr, {"cmdFinished"}, {{"Grid", "Steel Rods"}}},
        {"frmAddInfo", "partners' shares", nullptr, {"cmdAddPartner"}, {{"Grid", "40"}}},
        {"FrmPartnerProjDtl", "capital accounts", nullptr, {}, {{"Grid", "7"}}},
        {"frmGenInfo",
         "Form I's limits",
         [](AppContext& c) { c.state.varGenForm = true; },
         {},
         {{"TxtDateBal", "31/03/2024"}, {"Grid", "7"}}},
        {"frmGenInfoFORM1", "Form I", nullptr, {}, {{"Grid", nullptr}}},
        {"FrmSenctionDtl", "sanction", nullptr, {}, {{"txtDateSanc", "01/04/2024"}}},
        {"FrmDocAttached", "documents", nullptr, {}, {{"Grid", "Balance Sheet"}}},
        // The detail grids a button opens.
        {"frmProjectCost", "summary", nullptr, {}, {{"cmdDetail1", nullptr}}},
        {"frmProjectCost", "imported machinery", nullptr, {"cmdDetail3"}, {{"Grid", "Mri Machine"}}},
        {"frmProjectCost", "expenditure of an asset", nullptr, {"cmdDetail4", "CmdDetails"}, {{"GridDtl", "Freight"}}},
        {"frmFinanceMeans", "summary", nullptr, {}, {{"cmdDetail1", nullptr}}},
        {"frmFinanceMeans", "details of a head", nullptr, {"cmdDetail1"}, {{"Grid", "Own Capital"}}},
        {"FrmCashCrLimit", "loan register", nullptr, {}, {{"Grid", "Cash Credit"}}},
        {"FrmCashCrLimit",
         "loan details",
         nullptr,
         {"cmdDetails"},
         {{"TxtParticular", "Cash Credit Sbi"}, {"TxtAmtDis", "250"}, {"TxtDateDis", "01/04/2023"}}},
        {"FrmCharts.CC-INTBAL", "cash-credit balances", nullptr, {}, {{"Grid", "7"}}},
        {"frmDepreciationChart", "chart", nullptr, {}, {{"Grid", "Computers"}}},
        {"frmDepreciationChart", "additions", nullptr, {"cmdAdditions"}, {{"GridDtl", "Laptop"}}},
        {"frmDepreciationChart", "deletions", nullptr, {"cmdDeletions"}, {{"GridDtl", "Laptop"}}},
        {"frmDepreciationChart2015", "register", nullptr, {}, {{"Grid_Main", nullptr}}},
        // The year grids, from the menus and from the statement.
        {"frmFlagType", "installed capacity", For(fc::InstalledCapacity), {}, {{"Grid", "1000"}}},
        {"frmFlagType", "sales price", For(fc::SalesPrice), {}, {{"Grid", "1000"}}},
        {"frmFlagType", "purchase price", For(fc::PurchasePrice), {}, {{"Grid", "1000"}}},
        {"frmFlagType", "creditors", For(fc::SundryCreditors), {}, {{"Grid", "60"}}},
        {"frmFlagType", "term liabilities", For(fc::TermLiabilities), {}, {{"Grid", "1000"}}},
        {"frmFlagType", "other current liabilities", For(fc::OtherCurrentLiabilities), {}, {{"Grid", "1000"}}},
        {"frmDirectExp", "sales quantity", For(fc::QuantitySold), {}, {{"Grid", "1000"}}},
        {"frmDirectExp", "indirect expenses", For(fc::IndirectExpenses), {}, {{"Grid", "Rent"}}},
        {"frmPanel", "holding period", For(fc::ClosingStockDays), {}, {{"Grid", "30"}}},
        {"frmPanel", "stock details", For(fc::OpeningQuantity), {}, {{"Grid", "40"}}},
        {"frmPanel", "reserves", For(fc::GeneralReserve), {}, {{"Grid", "7"}}},
        // One semi-finished item: its share is worked out, nothing is typed.
        {"frmPanel", "allocation ratio", For(fc::RawToWipAllocation), {}, {{"Grid", nullptr}}},
        {"frmProdRatio", "production ratio", For(fc::InputsPerFinished), {}, {{"Grid", "2"}}},
        // Windows that show what is stored: the cursor is on their first row.
        {"frmBSCR",
         "statement viewer",
         [](AppContext& c) { c.state.StatementType = stmt::ManufacturingAccount; },
         {},
         {{"Grid", nullptr}}},
        {"frmConvertValue", "statement in another unit", nullptr, {}, {{"Grid", nullptr}}},
        {"frmQuantitativeView", "quantities", nullptr, {}, {{"CboYears", nullptr}}},
        {"frmForm2", "report viewer", For(rpt::Form2), {}, {{"Grid", nullptr}}},
        {"FrmProposalStatus", "proposal status", nullptr, {}, {{"Grid", nullptr}}},
        {"FrmQylReminderList", "reminders", nullptr, {}, {{"Grid", nullptr}}},
        {"FrmShowEMI", "instalment chart", nullptr, {}, {{"Grid", nullptr}}},
        {"FrmReports", "reports to print", nullptr, {}, {{"optGroup1", nullptr}}},
        {"FrmDataRestore", "restore points", nullptr, {}, {{"cmd2", nullptr}}},
        {"FrmDispalyEmpList", "client list", nullptr, {}, {{"Search_Text2", "Sha"}}},
        {"FrmQylPAD", "reminder pad", nullptr, {}, {{"rtfText", nullptr}}},
        // The calculators.
        {"FrmFMEMI",
         "EMI",
         nullptr,
         {},
         {{"CboMOP", ""}, {"txtamount", "200000"}, {"txtintrate", "10"}, {"txtnomonth", "60"}}},
        {"FrmFMCom_EMI", "comparative EMI", nullptr, {}, {{"txtamount", "200000"}}},
        {"FrmFMDepreciation", "depreciation", nullptr, {}, {{"txtinitialcost", "50000"}}},
        {"FrmFMDepreciationWDV", "depreciation WDV", nullptr, {}, {{"txtRate", "15"}}},
        {"FrmFMFDR", "deposit", nullptr, {}, {{"txtamount", "50000"}}},
        {"FrmFMFVInv", "future value", nullptr, {}, {{"txt1", "5000"}}},
        {"FrmFMIR", "interest rate", nullptr, {}, {{"txtamount", "50000"}}},
        {"frmFMALIRR", "lease IRR", nullptr, {}, {{"Cost1", "100000"}}},
        {"frmFMMIRR", "MIRR", nullptr, {}, {{"No_Row", "3"}}},
    };
    return openings;
}

// The control that has the keyboard, named as the field is: a typed box by its own name (not its inner box's),
// a grid's cell editor by its grid's.
QWidget* FieldOf(QWidget* focus) {
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (qobject_cast<TextWym*>(w) || qobject_cast<FlexGrid*>(w)) return w;
        if (w->isWindow()) break;
    }
    return focus;
}

QString NameOf(QWidget* w) { return w ? w->objectName() : QString("<nothing>"); }

class KeyboardAtOpenCensusTest : public WindowTest {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterAppWindows(registry); }

    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        SampleProject::writeEveryPart(ctx->db, ctx->state);
        widgettest::showActive(*host);
    }

    void TearDown() override {
        closeAll();
        WindowTest::TearDown();
    }

    // Every child window and every window of its own (a dialog, the reminder pad) closed; the main window active.
    void closeAll() {
        if (!host) return;
        host->UnloadChildForms();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != host.get() && w->isVisible()) w->close();
        QApplication::processEvents();
        widgettest::showActive(*host);
    }

    // Opens the window as the menu does and reaches the part; the events the opening queues run.
    QWidget* open(const Opening& o) {
        closeAll();
        ctx->state.varGenForm = false;
        ctx->state.FlagType.clear();
        ctx->state.StatementType.clear();
        if (o.before) o.before(*ctx);
        QWidget* w = host->openWindow(o.window);
        settle();
        if (!w) return nullptr;
        for (const QString& button : o.reach) {
            auto* b = w->findChild<cmd*>(button);
            if (!b || !b->isVisible()) {
                ADD_FAILURE() << "no button " << button.toStdString();
                return nullptr;
            }
            // A detail opens for the grid's first data row.
            for (FlexGrid* g : w->findChildren<FlexGrid*>())
                if (g->isVisible() && g->Rows() > g->model().FixedRows()) g->Select(g->model().FixedRows(), 1);
            b->click();
            settle();
        }
        return w;
    }

    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    static QWidget* focus() { return QApplication::focusWidget(); }
};

TEST_F(KeyboardAtOpenCensusTest, EveryRegisteredWindowIsInTheCensus) {
    QStringList inCensus;
    for (const Opening& o : Openings()) inCensus << o.window;
    for (const QString& name : host->registry().names())
        EXPECT_TRUE(inCensus.contains(name)) << name.toStdString() << " is registered: add how it opens to the census";
    for (const QString& name : inCensus) EXPECT_TRUE(host->registry().contains(name)) << name.toStdString();
}

// One test for each opening, so that one window's fault never hides another's.
class KeyboardAtOpenPartTest : public KeyboardAtOpenCensusTest, public ::testing::WithParamInterface<int> {};

TEST_P(KeyboardAtOpenPartTest, TheFirstKeysLandInTheFieldsTheyAreTypedFor) {
    const Opening& o = Openings()[GetParam()];
    SCOPED_TRACE(std::string(o.window) + " (" + o.what + ")");
    QPointer<QWidget> w = open(o);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(o.fields.isEmpty());
    // The keyboard is in the part's first field, and in its window: not in a window behind it.
    EXPECT_EQ(NameOf(FieldOf(focus())), o.fields.first().name);
    ASSERT_NE(focus(), nullptr);
    EXPECT_TRUE(focus()->window() == w->window()) << "the keyboard is in another window";

    QMap<QString, QString> typed;
    for (const Field& field : o.fields) {
        QWidget* at = FieldOf(focus());
        ASSERT_EQ(NameOf(at), field.name) << "Tab did not go on to " << field.name;
        if (auto* grid = qobject_cast<FlexGrid*>(at)) {
            // The cursor shows a data row and a shown column.
            const FlexGridModel& m = grid->model();
            if (m.Rows() == m.FixedRows()) break;  // nothing to show
            const int row = grid->Row(), col = grid->Col();
            EXPECT_GE(row, m.FixedRows());
            EXPECT_LT(row, m.Rows());
            EXPECT_GE(col, m.FixedCols());
            EXPECT_TRUE(col < m.Cols() && !m.ColHidden(col) && grid->ColPixelWidth(col) > 0) << "column " << col;
            if (!field.keys) break;
            EXPECT_TRUE(m.TakesTyping(row, col))
                << "the cursor is on a cell that takes no typing: " << row << "," << col;
            const QString before = grid->TextMatrix(row, col);
            QTest::keyClicks(focus(), field.keys);
            QTest::keyClick(focus(), Qt::Key_Return);
            settle();
            const QString now = grid->TextMatrix(row, col);
            EXPECT_TRUE(now == field.keys || (CellNumber(now) == CellNumber(field.keys) && CellNumber(now) != 0))
                << "typed " << field.keys << " at open, the cell " << row << "," << col << " holds "
                << now.toStdString() << " (held " << before.toStdString() << ")";
            break;
        }
        if (!field.keys) break;
        if (*field.keys) {
            QTest::keyClicks(focus(), field.keys);
            typed[field.name] = field.keys;
        }
        if (&field != &o.fields.last()) QTest::keyClick(focus(), Qt::Key_Tab);
    }
    settle();
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        QString text;
        if (auto* box = w->findChild<TextWym*>(it.key()))
            text = box->text();
        else if (auto* edit = w->findChild<QLineEdit*>(it.key()))
            text = edit->text();
        const bool figure = CellNumber(it.value()) != 0 && !it.value().contains('/');
        EXPECT_TRUE(figure ? CellNumber(text) == CellNumber(it.value())
                           : text.compare(it.value(), Qt::CaseInsensitive) == 0)
            << it.key().toStdString() << " holds \"" << text.toStdString() << "\", typed \"" << it.value().toStdString()
            << "\"";
    }
}

// From the part's last button, Tab goes round to every item of its side panels and into its grid, whose cursor
// then shows a cell of its data rows.
TEST_P(KeyboardAtOpenPartTest, TabReachesEverySidePanelItemAndTheGrid) {
    const Opening& o = Openings()[GetParam()];
    SCOPED_TRACE(std::string(o.window) + " (" + o.what + ")");
    QPointer<QWidget> w = open(o);
    ASSERT_NE(w, nullptr);
    const auto shown = [&](QWidget* c) { return c->isVisibleTo(w) && c->isEnabled(); };
    QList<QWidget*> items;
    for (SidePanel* panel : w->findChildren<SidePanel*>())
        for (QToolButton* item : panel->findChildren<QToolButton*>())
            if (shown(item)) items << item;
    FlexGrid* grid = nullptr;
    for (FlexGrid* g : w->findChildren<FlexGrid*>())
        if (shown(g) && !qobject_cast<FlexGrid*>(g->parentWidget())) grid = grid ? grid : g;
    if (items.isEmpty() && !grid) return;  // nothing to reach
    // Round from the control after the grid in tab order (where Tab leaves the grid's last cell), or from the
    // part's first control.
    QList<QWidget*> chain;
    for (QWidget* c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain())
        if (w->isAncestorOf(c) && TakesKeyboard(c, w) && !c->focusProxy()) chain << c;
    ASSERT_FALSE(chain.isEmpty());
    const int after = chain.indexOf(grid) + 1;
    QWidget* start = chain.value(after % chain.size());
    if (start == grid) start = nullptr;  // the grid alone takes the keyboard
    if (!start) return;
    start->setFocus(Qt::OtherFocusReason);
    QList<QWidget*> reached{FieldOf(focus())};
    for (int i = 0; i < 40 && focus(); ++i) {
        QTest::keyClick(focus(), Qt::Key_Tab);
        QWidget* now = FieldOf(focus());
        reached << now;
        if (now == grid) break;
    }
    for (QWidget* item : items)
        EXPECT_TRUE(reached.contains(item)) << "Tab never reaches " << NameOf(item).toStdString();
    if (!grid) return;
    ASSERT_TRUE(reached.contains(grid)) << "Tab never reaches the grid " << NameOf(grid).toStdString();
    if (grid->Rows() > grid->model().FixedRows()) {
        EXPECT_GE(grid->Row(), grid->model().FixedRows());
        EXPECT_TRUE(grid->ColPixelWidth(grid->Col()) > 0) << "column " << grid->Col();
    }
}

// Controls whose access key another control of their window takes first, and why that is kept.
struct SharedLetter {
    const char* window;
    const char* control;
    const char* why;
};
const SharedLetter kSharedLetters[] = {
    {"FrmCashCrLimit", "cmdDelete",
     "\"&Detail\" and \"&Delete\" are the loan register's own captions; the Delete key on a loan deletes it"},
};

// The grids keep Tab within their cells: every button and box of the part that Tab does not reach from the grid's
// last cell that takes typing is reached by Alt and the access key of its caption, and that key acts on it alone
// (not on another control of the same letter). A control added later without a key fails here.
TEST_P(KeyboardAtOpenPartTest, EveryControlTabDoesNotReachHasItsOwnAccessKey) {
    const Opening& o = Openings()[GetParam()];
    SCOPED_TRACE(std::string(o.window) + " (" + o.what + ")");
    QPointer<QWidget> w = open(o);
    ASSERT_NE(w, nullptr);
    const auto shown = [&](QWidget* c) { return c->isVisibleTo(w) && c->isEnabled(); };
    FlexGrid* grid = nullptr;
    for (FlexGrid* g : w->findChildren<FlexGrid*>())
        if (shown(g) && g->hasCellKinds() && !qobject_cast<FlexGrid*>(g->parentWidget())) grid = grid ? grid : g;
    if (!grid) return;
    // The grid's last cell that takes typing.
    int lastRow = -1, lastCol = -1;
    for (int r = grid->Rows() - 1; r >= grid->model().FixedRows() && lastRow < 0; --r)
        for (int c = grid->Cols() - 1; c >= 0 && lastRow < 0; --c)
            if (grid->model().isRowVisible(r) && grid->ColPixelWidth(c) > 0 && grid->model().TakesTyping(r, c)) {
                lastRow = r;
                lastCol = c;
            }
    if (lastRow < 0) return;
    grid->setFocus(Qt::OtherFocusReason);
    grid->Select(lastRow, lastCol);
    QSet<QWidget*> reached{grid};
    for (int i = 0; i < 30 && focus(); ++i) {
        QTest::keyClick(focus(), Qt::Key_Tab);
        reached.insert(FieldOf(focus()));
    }
    QList<QWidget*> controls;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (shown(b) && !qobject_cast<QToolButton*>(b)) controls << b;
    for (cmd* b : w->findChildren<cmd*>())
        if (shown(b)) controls << b;
    for (QWidget* c : controls) {
        if (reached.contains(c)) continue;
        auto* drawn = qobject_cast<cmd*>(c);
        auto* plain = qobject_cast<QAbstractButton*>(c);
        const QString caption = drawn ? drawn->caption() : plain->text();
        const QChar key = ButtonLayout::AccessKey(caption);
        if (key.isNull()) {
            ADD_FAILURE() << NameOf(c).toStdString() << " \"" << caption.toStdString()
                          << "\" is reached neither by Tab nor by an access key";
            continue;
        }
        if (!key.isLetter()) continue;
        if (std::any_of(std::begin(kSharedLetters), std::end(kSharedLetters),
                        [&](const SharedLetter& l) { return o.window == QString(l.window) && NameOf(c) == l.control; }))
            continue;
        QKeyEvent alt(QEvent::KeyPress, Qt::Key_A + (key.unicode() - 'a'), Qt::AltModifier, QString(key));
        EXPECT_EQ(EditorShortcutGuard::accessKeyTarget(grid, &alt), c)
            << "Alt+" << QString(key).toStdString() << " does not act on " << NameOf(c).toStdString();
    }
}

// Each switch of a side panel, by a click or by Space on the item Tab brought the keyboard to, gives the
// keyboard back to the grid, on a cell of its data rows.
TEST_P(KeyboardAtOpenPartTest, ASidePanelSwitchGivesTheKeyboardToTheGrid) {
    const Opening& o = Openings()[GetParam()];
    SCOPED_TRACE(std::string(o.window) + " (" + o.what + ")");
    QPointer<QWidget> w = open(o);
    ASSERT_NE(w, nullptr);
    QStringList keys;
    for (SidePanel* panel : w->findChildren<SidePanel*>())
        if (panel->isVisibleTo(w))
            for (const QString& key : panel->keys())
                if (panel->isItemVisible(key)) keys << key;
    bool byClick = true;
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        auto* item = w->findChild<QToolButton*>(key);
        ASSERT_NE(item, nullptr);
        if (!item->isVisible() || !item->isEnabled()) continue;
        if (byClick) {
            QTest::mouseClick(item, Qt::LeftButton);
        } else {
            item->setFocus(Qt::TabFocusReason);
            QTest::keyClick(item, Qt::Key_Space);
        }
        byClick = !byClick;
        settle();
        auto* grid = qobject_cast<FlexGrid*>(FieldOf(focus()));
        ASSERT_NE(grid, nullptr) << "the keyboard is in " << NameOf(focus()).toStdString();
        if (grid->Rows() > grid->model().FixedRows()) {
            EXPECT_GE(grid->Row(), grid->model().FixedRows());
        }
    }
}

// A click into a filled typed box selects its whole text: the figure typed next replaces it.
TEST_P(KeyboardAtOpenPartTest, AClickIntoAFilledBoxAndTypingReplacesItsText) {
    const Opening& o = Openings()[GetParam()];
    SCOPED_TRACE(std::string(o.window) + " (" + o.what + ")");
    QPointer<QWidget> w = open(o);
    ASSERT_NE(w, nullptr);
    QStringList names;
    for (TextWym* box : w->findChildren<TextWym*>())
        if (box->isVisibleTo(w) && box->isEnabled() && !box->isLocked()) names << box->objectName();
    // Each box on the part as it opens: what leaving another box would check plays no part.
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        w = open(o);
        ASSERT_NE(w, nullptr);
        auto* box = w->findChild<TextWym*>(name);
        ASSERT_NE(box, nullptr);
        const char* filled[] = {"Sbi", "5.00", "36", "01/04/2024", "0012"};
        box->setText(filled[std::clamp(box->textType(), 0, 4)]);
        // The keyboard is elsewhere; the click brings it here.
        if (box->lineEdit()->hasFocus()) box->lineEdit()->clearFocus();
        const QString before = box->text();
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton, Qt::NoModifier, box->lineEdit()->rect().center());
        ASSERT_TRUE(box->lineEdit()->hasFocus());
        QTest::keyClicks(box->lineEdit(), "7");
        EXPECT_EQ(box->text(), "7") << "held " << before.toStdString();
    }
}

// Keys alone, from the part's first field on: each typed box takes what is typed into it and Tab goes on to the
// next, lists and ticks passed by Tab, until a grid or a button. Every box then holds its own text.
TEST_P(KeyboardAtOpenPartTest, EveryBoxTypedAlongByTabHoldsWhatWasTypedIntoIt) {
    const Opening& o = Openings()[GetParam()];
    SCOPED_TRACE(std::string(o.window) + " (" + o.what + ")");
    QPointer<QWidget> w = open(o);
    ASSERT_NE(w, nullptr);
    // Each box gets a number of its own (a name box takes one too), a date box a month's end; the boxes that check
    // their text on leaving get a text they accept.
    const QMap<QString, QString> valid = {{"txtpanNo", "AAAPL1234C"},      {"txtPAN", "AAAPL1234C"},
                                          {"txtemail", "office@gupta.in"}, {"txtEmail", "office@gupta.in"},
                                          {"TxtBaseYear", "2022"},         {"txtPinCode", "700001"}};
    QMap<TextWym*, QString> typed;
    for (int step = 0; step < 40 && focus() && w->isAncestorOf(focus()); ++step) {
        QWidget* at = FieldOf(focus());
        auto* box = qobject_cast<TextWym*>(at);
        if (box && typed.contains(box)) break;  // the box kept the keyboard: the census of its own test says why
        if (box && !box->isLocked()) {
            const QString own = box->textType() == TextWymRules::Date ? "30/04/2024" : QString::number(11 + step);
            const QString keys = valid.value(box->objectName(), own);
            QTest::keyClicks(focus(), keys);
            typed[box] = keys;
        } else if (!qobject_cast<QComboBox*>(at) && !qobject_cast<QAbstractButton*>(at)) {
            break;  // a grid, a list of its own, a multi-line box
        } else if (qobject_cast<cmd*>(at)) {
            break;
        }
        QTest::keyClick(focus(), Qt::Key_Tab);
    }
    settle();
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        TextWym* box = it.key();
        const QString text = box->text();
        const bool figure = box->textType() == 1 || box->textType() == 2;
        EXPECT_TRUE(figure ? CellNumber(text) == CellNumber(it.value())
                           : text.compare(it.value(), Qt::CaseInsensitive) == 0)
            << NameOf(box).toStdString() << " holds \"" << text.toStdString() << "\", typed \""
            << it.value().toStdString() << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Openings, KeyboardAtOpenPartTest, ::testing::Range(0, int(Openings().size())),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return windowtest::caseName(Openings()[param.param].window, Openings()[param.param].what);
                         });

}  // namespace
