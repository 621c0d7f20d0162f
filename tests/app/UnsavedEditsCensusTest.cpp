// Every registered window, opened in the main window as the menus open it: whatever kind of control the
// user types into (a box, a drop-down list, a tick or option, a multi-line box, a grid cell), every way out
// of that part of the window asks before the typing is lost, Cancel keeps the window as it was, Discard
// leaves. A window that stores each change as it is made is checked by opening it again. A registered
// window that takes nothing to keep says why in the table of windows left out; a window registered later
// and found in neither table fails the census.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <functional>

#include "app/AppWindows.h"
#include "controls/FlexGrid.h"
#include "controls/UnsavedEdits.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

// The kinds of control a user types into.
enum class Kind { Box, List, Tick, Text, Grid };

const char* KindName(Kind k) {
    switch (k) {
        case Kind::Box:
            return "box";
        case Kind::List:
            return "list";
        case Kind::Tick:
            return "tick";
        case Kind::Text:
            return "multi-line box";
        case Kind::Grid:
            return "grid";
    }
    return "";
}

// One part of a window that takes typing: how it is reached and how it is left.
struct Part {
    const char* window;                                 // registered name
    const char* what;                                   // the part, for the failure messages
    std::function<void(AppContext&)> before = nullptr;  // what the menu sets before opening
    QStringList reach = {};                             // drawn buttons pressed, in order, to reach it
    // Buttons or tool items that leave it; "unload" closes every child window; a way marked "=" drops the
    // typing but stays in the part (a new record).
    QStringList ways = {};
    QStringList untyped = {};     // controls not typed into here (why: at the table)
    bool storesEachEdit = false;  // a grid edit is stored at once: no question
};

void Code(AppContext& ctx, const char* code) { ctx.state.FlagType = code; }

// The parts of every window that take typing.
const QList<Part>& Parts() {
    static const QList<Part> parts = {
        {"frmCreateClient", "client", nullptr, {}, {"cmdClose", "unload"}, {"txtFind"}},  // the search only finds
        {"FrmCaMaster", "firm", nullptr, {}, {"Exit", "=New", "unload"}},
        {"frmProject", "new project", [](AppContext& c) { Code(c, win::CreateProject); }, {}, {"cmdExit", "unload"}},
        {"frmAddInfo", "settings", nullptr, {}, {"cmdExit", "unload"}},
        {"frmAddInfo", "finished goods", nullptr, {"cmdFinished"}, {"cmdBack", "unload"}},
        {"frmAddInfo", "partners", nullptr, {"cmdAddPartner"}, {"cmdBack", "unload"}},
        {"FrmPartnerProjDtl", "capital accounts", nullptr, {}, {"cmdExit", "unload"}},
        {"frmGenInfo", "Form I", [](AppContext& c) { c.state.varGenForm = true; }, {}, {"cmdExit", "unload"}},
        {"frmProjectCost", "assets of a head", nullptr, {"cmdDetail4"}, {"cmdBack", "unload"}},
        {"frmProjectCost", "expenditure of an asset", nullptr, {"cmdDetail4", "CmdDetails"}, {"CmdBack2", "unload"}},
        {"frmFinanceMeans", "lines of a head", nullptr, {"cmdDetail1"}, {"cmdBack2", "unload"}},
        {"FrmSenctionDtl", "sanction", nullptr, {}, {"cmdExit", "unload"}},
        {"FrmDocAttached", "documents", nullptr, {}, {"CmdExit", "unload"}},
        {"FrmCashCrLimit", "loan grid", nullptr, {}, {"cmdExit", "unload"}},
        // The link tick is stored by Back itself (and computes the loan's interest).
        {"FrmCashCrLimit", "loan details", nullptr, {"cmdDetails"}, {"cmdBack", "unload"}, {"ChkCalc"}},
        // The chart's rows and its method are stored as they are typed or chosen.
        {"frmDepreciationChart", "chart rows", nullptr, {}, {"cmdExit"}, {"CboYears", "FrameMethod"}, true},
        {"frmDepreciationChart2015", "classes", nullptr, {}, {"cmdExit", "unload"}, {"CboYears"}},
        {"frmFlagType", "schedule", [](AppContext& c) { Code(c, fc::SundryCreditors); }, {}, {"cmdExit", "unload"}},
        {"frmDirectExp", "expenses", [](AppContext& c) { Code(c, fc::IndirectExpenses); }, {}, {"cmdExit", "unload"}},
        // The year list of a chart chooses what is shown: the 2015 chart asks before it moves.
        // The panel's ticks switch its fill rules and are stored as they are set.
        {"frmPanel",
         "reserves",
         [](AppContext& c) { Code(c, fc::GeneralReserve); },
         {},
         {"cmdBack", "unload"},
         {"ChkCalc", "ChkAutoValuation"}},
        {"frmProdRatio", "ratios", [](AppContext& c) { Code(c, fc::InputsPerFinished); }, {}, {"cmdBack", "unload"}},
    };
    return parts;
}

// Registered windows that keep nothing typed, and why.
const QMap<QString, QString>& LeftOut() {
    static const QMap<QString, QString> left = {
        {"FrmDispalyEmpList", "the client list: its search box only finds a client, nothing is stored"},
        {"frmBSCR", "the statement viewer: shows computed statements, nothing is typed"},
        {"frmConvertValue", "shows a statement in another unit, nothing is typed"},
        {"frmQuantitativeView", "shows the computed quantities, nothing is typed"},
        {"FrmCharts.CC-INTBAL", "the balance chart of a dialog whose Back stores the balances"},
        {"FrmProposalStatus", "a report of the proposals, nothing is typed"},
        {"FrmQylPAD",
         "the reminder pad, a window of its own beside the main window; its question is driven in "
         "FrmQylPADTest"},
        {"FrmQylReminderList", "a report of the reminders, nothing is typed"},
        {"frmGenInfoFORM1", "lays out Form I and prints it, nothing is typed"},
        {"frmForm2", "the report viewer, nothing is typed"},
        {"FrmReports", "chooses reports to print, nothing is stored"},
        {"FrmShowEMI", "the instalment chart of a stored loan, read only"},
        {"FrmDataRestore", "chooses a restore point to restore, nothing typed is kept"},
        {"FrmFMDepreciation", "a calculator: its figures are worked out, never stored"},
        {"FrmFMFVInv", "a calculator: its figures are worked out, never stored"},
        {"FrmFMIR", "a calculator: its figures are worked out, never stored"},
        {"FrmFMEMI", "a calculator: its figures are worked out, never stored"},
        {"FrmFMCom_EMI", "a calculator: its figures are worked out, never stored"},
        {"frmFMALIRR", "a calculator: its figures are worked out, never stored"},
        {"FrmFMDepreciationWDV", "a calculator: its figures are worked out, never stored"},
        {"FrmFMFDR", "a calculator: its figures are worked out, never stored"},
        {"frmFMMIRR", "a calculator: its figures are worked out, never stored"},
    };
    return left;
}

bool Shown(QWidget* w, QWidget* window) { return w->isEnabled() && w->isVisibleTo(window); }

bool Untyped(const Part& part, QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (part.untyped.contains(p->objectName())) return true;
    return false;
}

// The first control of a kind that the user can type into in the part on show.
QWidget* FirstOf(const Part& part, QWidget* window, Kind kind) {
    const auto usable = [&](QWidget* w) { return Shown(w, window) && !Untyped(part, w); };
    switch (kind) {
        case Kind::Box:
            for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
                // A box of its own: not the editor of a drop-down list or of a grid cell.
                if (qobject_cast<QComboBox*>(e->parentWidget()) || qobject_cast<FlexGrid*>(e->parentWidget())) continue;
                if (usable(e) && !e->isReadOnly()) return e;
            }
            return nullptr;
        case Kind::List:
            for (QComboBox* c : window->findChildren<QComboBox*>())
                if (usable(c) && c->count() >= 2) return c;
            return nullptr;
        case Kind::Tick:
            for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
                if ((qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) && usable(b) && !b->isChecked())
                    return b;
            return nullptr;
        case Kind::Text:
            for (QPlainTextEdit* t : window->findChildren<QPlainTextEdit*>())
                if (usable(t) && !t->isReadOnly()) return t;
            return nullptr;
        case Kind::Grid:
            for (FlexGrid* g : window->findChildren<FlexGrid*>())
                if (usable(g) && g->Editable() != 0 && g->Rows() > g->model().FixedRows()) return g;
            return nullptr;
    }
    return nullptr;
}

// The cell a grid is typed into: its first data row, first column on show.
// The first cell the user can type into: by the grid's description of its cells.
QPair<int, int> GridCell(FlexGrid* g) {
    const FlexGridModel& m = g->model();
    for (int r = m.FixedRows(); r < m.Rows(); ++r)
        for (int c = m.FixedCols(); c < m.Cols(); ++c)
            if (m.TakesTyping(r, c)) return {r, c};
    return {m.FixedRows(), m.FixedCols()};
}

void SendKey(QWidget* target, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Types into the control as a user would; returns what a stored value is compared with.
QString TypeInto(QWidget* control, Kind kind) {
    switch (kind) {
        case Kind::Box: {
            // Over what the box holds, a figure that a year, amount, date or name box takes.
            auto* e = static_cast<QLineEdit*>(control);
            const QString before = e->text();
            e->setFocus();
            e->selectAll();
            for (const QChar c : QString("2025")) SendKey(e, Qt::Key_0 + c.digitValue(), c);
            EXPECT_NE(e->text(), before) << "nothing could be typed into " << e->objectName().toStdString();
            return e->text();
        }
        case Kind::List: {
            auto* c = static_cast<QComboBox*>(control);
            const int before = c->currentIndex();
            SendKey(c, before + 1 < c->count() ? Qt::Key_Down : Qt::Key_Up);
            return c->currentText();
        }
        case Kind::Tick:
            static_cast<QAbstractButton*>(control)->click();
            return QString();
        case Kind::Text: {
            auto* t = static_cast<QPlainTextEdit*>(control);
            t->setFocus();
            SendKey(t, Qt::Key_A, "A");
            return t->toPlainText();
        }
        case Kind::Grid: {
            auto* g = static_cast<FlexGrid*>(control);
            const auto [row, col] = GridCell(g);
            g->setRow(row);
            g->setCol(col);
            if (!g->EditCell()) return QString();
            g->setEditText("12");
            g->FinishEditing();
            return g->TextMatrix(row, col);
        }
    }
    return QString();
}

class UnsavedEditsCensusTest : public WindowTest {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterAppWindows(registry); }

    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        SampleProject::writeEveryPart(ctx->db, ctx->state);
    }

    // Opens the window as the menu does (every other child closed first) and reaches the part.
    QWidget* open(const Part& part) {
        host->UnloadChildForms();
        QApplication::processEvents();
        ctx->state.varGenForm = false;
        ctx->state.FlagType.clear();
        if (part.before) part.before(*ctx);
        QWidget* w = host->openWindow(part.window);
        QApplication::processEvents();
        if (!w) return nullptr;
        for (const QString& button : part.reach) {
            auto* b = w->findChild<cmd*>(button);
            if (!b) {
                ADD_FAILURE() << part.window << ": no button " << button.toStdString();
                return nullptr;
            }
            // A detail opens on a grid's first data row.
            if (auto* g = static_cast<FlexGrid*>(FirstOf(part, w, Kind::Grid)))
                g->Select(GridCell(g).first, GridCell(g).second);
            b->click();
            QApplication::processEvents();
        }
        return w;
    }

    void leave(QWidget* w, QString way) {
        if (way.startsWith('=')) way = way.mid(1);
        if (way == "unload") {
            host->UnloadChildForms();
        } else if (auto* b = w->findChild<cmd*>(way)) {
            b->click();
        } else if (auto* a = w->findChild<QAction*>(way)) {
            a->trigger();
        } else {
            ADD_FAILURE() << "no way out " << way.toStdString();
        }
        QApplication::processEvents();
    }

    int questions() const { return int(prompt.messages.count(UnsavedEdits::Question)); }
    // The window is on show (a closed one may still wait for its deletion).
    bool isOpen(const Part& part, const QPointer<QWidget>& w) const {
        return w && w->isVisible() && host->openNames().contains(part.window);
    }
};

TEST_F(UnsavedEditsCensusTest, EveryRegisteredWindowIsInTheCensusOrSaysWhyNot) {
    QStringList inCensus;
    for (const Part& part : Parts()) inCensus << part.window;
    for (const QString& name : host->registry().names()) {
        EXPECT_TRUE(inCensus.contains(name) || LeftOut().contains(name))
            << name.toStdString() << " is registered: add its parts to the census, or say why it is left out";
        EXPECT_FALSE(inCensus.contains(name) && LeftOut().contains(name)) << name.toStdString();
    }
    for (const QString& name : inCensus) EXPECT_TRUE(host->registry().contains(name)) << name.toStdString();
}

// One test for each part of a window, so that one window's fault never hides another's.
class UnsavedEditsCensusPartTest : public UnsavedEditsCensusTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnsavedEditsCensusPartTest, EveryWayOutAsksBeforeTypingIsLost) {
    const Part& part = Parts()[GetParam()];
    {
        const QList<Kind> kinds = {Kind::Box, Kind::List, Kind::Tick, Kind::Text, Kind::Grid};
        int typedKinds = 0;
        for (Kind kind : kinds) {
            for (const QString& way : part.ways) {
                const std::string where = std::string(part.window) + " (" + part.what + "), " + KindName(kind) +
                                          ", left by " + way.toStdString();
                SCOPED_TRACE(where);
                QPointer<QWidget> w = open(part);
                ASSERT_NE(w, nullptr);
                QWidget* control = FirstOf(part, w, kind);
                if (!control) break;  // the part has no control of this kind
                if (way == part.ways.first()) ++typedKinds;
                const QString typed = TypeInto(control, kind);
                const QString controlName = control->objectName();

                // Cancel: the window stays with what was typed.
                prompt.messages.clear();
                prompt.answers = {Prompt::Answer::Cancel};
                leave(w, way);
                if (part.storesEachEdit && kind == Kind::Grid) {
                    EXPECT_EQ(questions(), 0);
                    QWidget* again = open(part);
                    ASSERT_NE(again, nullptr);
                    auto* g = static_cast<FlexGrid*>(FirstOf(part, again, Kind::Grid));
                    ASSERT_NE(g, nullptr);
                    const auto [row, col] = GridCell(g);
                    EXPECT_EQ(g->TextMatrix(row, col).toDouble(), typed.toDouble()) << "the typed value is stored";
                    continue;
                }
                EXPECT_EQ(questions(), 1) << "no question before " << controlName.toStdString() << " is dropped";
                if (!isOpen(part, w)) {
                    ADD_FAILURE() << "the window closed";
                    continue;
                }
                EXPECT_TRUE(control->isVisibleTo(w)) << "Cancel left the part";
                if (kind == Kind::Box) {
                    EXPECT_EQ(static_cast<QLineEdit*>(control)->text(), typed);
                }

                // Discard: the way out is taken.
                prompt.messages.clear();
                prompt.answers = {Prompt::Answer::No};
                leave(w, way);
                EXPECT_EQ(questions(), 1);
                if (!way.startsWith('=')) {
                    EXPECT_TRUE(!isOpen(part, w) || !control->isVisibleTo(w)) << "Discard did not leave";
                }
            }
        }
        EXPECT_GT(typedKinds, 0) << part.window << " (" << part.what << ") has nothing to type into";
    }
    host->UnloadChildForms();
}

INSTANTIATE_TEST_SUITE_P(Parts, UnsavedEditsCensusPartTest, ::testing::Range(0, int(Parts().size())),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return windowtest::caseName(Parts()[param.param].window, Parts()[param.param].what);
                         });

}  // namespace
