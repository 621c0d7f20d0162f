// Every date box, every grid cell that takes a date and every figure box of every window, found from the
// windows themselves: each registered window is opened as the menus open it, and each part of a window
// that another button reaches (a detail frame, a tab) is reached as a user reaches it. In each part the
// date boxes are the typed text boxes of the date type, the figure boxes those of the amount and whole-number
// types, and the date cells the grid columns that answer a typed "99/99/9999" with the date message. A date
// is read the one way everywhere (eight digits, six, slashes, dots, dashes) by Tab, Enter and a save reached
// from the box; a text that is no date is refused with the date message and the box or cell keeps what it
// held. A figure with grouping commas is read whole, a misplaced comma refused. Where the part saves, the
// date typed is the one stored and shown again after reopening, and a line without its date is never stored.
// Every refused entry, in a box or a grid cell (a date, a figure), left by Tab and by Enter, keeps the
// keyboard: after its message the keyboard is back in that box or cell, and the keys typed while the message
// was up land there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <functional>

#include "app/AppWindows.h"
#include "controls/FlexGrid.h"
#include "controls/SidePanel.h"
#include "controls/TextWym.h"
#include "controls/WindowRegistry.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ValueHelpers.h"
#include "schedules/windows/FrmDepreciationChart2015.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

using namespace TextWymRules;

// A part of a window: how the menus open it and how a user reaches it.
struct Part {
    QString window;  // registered name
    QString what;    // the part, for the failure messages
    std::function<void(AppContext&)> before = nullptr;
    std::function<void(QWidget*)> reach = nullptr;  // from the opened window to the part
    // The date a date cell of this part takes ("dd/MM/yyyy"); a month end, which the loan rules keep.
    std::function<QString(QWidget*)> date = nullptr;
    // The save of the part ("" when it keeps nothing) and what it needs beside the date.
    QString save = {};
    std::function<void(QWidget*)> fill = nullptr;
    QString saved = "Record Saved Successfully";  // what the save says when it stored
    // Date cells ("grid.column") whose dates the window also checks against a list of its own (a company's
    // deletion out of one of the year's additions): only what is no date is tried there.
    QStringList ownList = {};
};

void Code(AppContext& ctx, const char* code) { ctx.state.FlagType = code; }

// Presses the drawn buttons, in order, with a grid's first data row selected (a detail opens on it).
std::function<void(QWidget*)> Press(const QStringList& buttons) {
    return [buttons](QWidget* w) {
        for (const QString& name : buttons) {
            for (FlexGrid* g : w->findChildren<FlexGrid*>())
                if (g->isVisibleTo(w) && g->Rows() > g->model().FixedRows()) g->Select(g->model().FixedRows(), 1);
            auto* b = w->findChild<cmd*>(name);
            ASSERT_NE(b, nullptr) << name.toStdString();
            b->click();
            QApplication::processEvents();
        }
    };
}

void SendKey(QWidget* target, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Types the text key by key (digits and marks: their key is their character).
void TypeKeys(QWidget* target, const QString& text) {
    for (const QChar ch : text) SendKey(target, ch.toUpper().unicode(), QString(ch));
}

// Keys the user types while the next message is up: read once it is answered, by whatever has the keyboard
// then.
void TypeAheadOfNextMessage(ScriptedPrompt& prompt, const QString& keys) {
    prompt.onMessage = [&prompt, keys](const QString&) {
        QTimer::singleShot(0, [keys] {
            for (const QChar ch : keys)
                if (QWidget* focus = QApplication::focusWidget()) SendKey(focus, ch.toUpper().unicode(), QString(ch));
        });
        // Typed once: a later message of the same entry gets nothing more.
        QTimer::singleShot(0, [&prompt] { prompt.onMessage = nullptr; });
    };
}

// Types a cell's text as the editor takes it, stored as Enter stores it.
void TypeCell(FlexGrid* g, int row, int col, const QString& text) {
    g->Select(row, col);
    ASSERT_TRUE(g->EditCell()) << row << "," << col;
    g->setEditText(text);
    g->FinishEditing();
    QApplication::processEvents();
}

// The opening of the per-asset register's first class: a class typed and saved, its details opened.
void OpenAssetClass(QWidget* w) {
    auto* main = w->findChild<FlexGrid*>("Grid_Main");
    ASSERT_NE(main, nullptr);
    main->Select(1, 2);
    ASSERT_TRUE(main->EditCell());
    main->setEditText("INTANGIBLE");
    main->FinishEditing();
    w->findChild<cmd*>("CmdSave")->click();
    QApplication::processEvents();
    main->Select(1, 4);
    emit main->Click();
    QApplication::processEvents();
}

QString AssetYearStart(QWidget* w) {
    auto* chart = qobject_cast<frmDepreciationChart2015*>(w);
    return chart ? chart->FYOpeningDate : QString();
}

// The parts that a button or a tab reaches; every registered window is opened on its own as well.
const QList<Part>& Reached() {
    static const QList<Part> parts = {
        {"frmAddInfo", "finished goods", nullptr, Press({"cmdFinished"})},
        {"frmAddInfo", "partners", nullptr, Press({"cmdAddPartner"})},
        {"frmProjectCost", "assets of a head", nullptr, Press({"cmdDetail4"})},
        {"frmProjectCost", "expenditure of an asset", nullptr, Press({"cmdDetail4", "CmdDetails"})},
        {"frmFinanceMeans", "lines of a head", nullptr, Press({"cmdDetail1"})},
        {"FrmCashCrLimit", "term loan details", [](AppContext& c) { Code(c, fc::CashCredit); },
         [](QWidget* w) {
             // A new term loan: the last, empty row of the term loans' grid.
             emit w->findChild<SidePanel*>("MyToolBar")->ItemClick(fc::TermLoan);
             QApplication::processEvents();
             auto* g = w->findChild<FlexGrid*>("Grid");
             g->Select(g->Rows() - 1, 2);
             w->findChild<cmd*>("cmdDetails")->click();
             QApplication::processEvents();
         },
         nullptr, "CmdSave2",
         [](QWidget* w) {
             w->findChild<TextWym*>("TxtParticular")->setText("Census Loan");
             w->findChild<TextWym*>("TxtAmtDis")->setText("100000.00");
             w->findChild<TextWym*>("TxtIntRate")->setText("12.00");
             w->findChild<TextWym*>("TxtRePayPrd")->setText("60");
             // Dates around the one typed: disbursed before it, repaid after it.
             if (w->findChild<TextWym*>("TxtDateDis")->text().isEmpty())
                 w->findChild<TextWym*>("TxtDateDis")->setText("31/03/2024");
             if (w->findChild<TextWym*>("TxtDateRePay")->text().isEmpty())
                 w->findChild<TextWym*>("TxtDateRePay")->setText("31/12/2030");
         }},
        {"frmDepreciationChart", "additions", nullptr, Press({"cmdAdditions"}), nullptr, "cmdDtlSave",
         [](QWidget* w) {
             auto* g = w->findChild<FlexGrid*>("GridDtl");
             if (g->TextMatrix(1, 1).isEmpty()) g->setTextMatrix(1, 1, "Census Lathe");
             if (g->TextMatrix(1, 3).isEmpty()) g->setTextMatrix(1, 3, "100.00");
         }},
        {"frmDepreciationChart", "deletions", nullptr, Press({"cmdDeletions"}), nullptr, "cmdDtlSave",
         [](QWidget* w) {
             auto* g = w->findChild<FlexGrid*>("GridDtl");
             if (g->TextMatrix(1, 1).isEmpty()) g->setTextMatrix(1, 1, "Census Press");
             if (g->TextMatrix(1, 4).isEmpty()) g->setTextMatrix(1, 4, "10.00");
         }},
        {"frmDepreciationChart",
         "deletions of a company",
         [](AppContext& c) { c.state.CurrentClientStatus = "10"; },
         Press({"cmdDeletions"}),
         nullptr,
         {},
         nullptr,
         {},
         {"GridDtl.3"}},
        {"frmDepreciationChart2015", "opening assets", nullptr, OpenAssetClass, AssetYearStart},
        {"frmDepreciationChart2015", "additions of assets", nullptr,
         [](QWidget* w) {
             OpenAssetClass(w);
             w->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
             QApplication::processEvents();
         },
         AssetYearStart},
        {"frmGenInfo", "Form I", [](AppContext& c) { c.state.varGenForm = true; }, nullptr, nullptr, "CmdSave",
         [](QWidget* w) {
             // The date is stored with the bank's lines: one line at least.
             auto* g = w->findChild<FlexGrid*>("Grid");
             for (int r = g->model().FixedRows(); r < g->Rows(); ++r)
                 if (g->model().TakesTyping(r, 1)) {
                     if (g->TextMatrix(r, 1).isEmpty()) TypeCell(g, r, 1, "State Bank");
                     break;
                 }
         }},
        {"FrmSenctionDtl", "sanction", nullptr, nullptr, nullptr, "CmdSave", nullptr, "Data save successfully"},
    };
    return parts;
}

// What the menus set before they open a window.
std::function<void(AppContext&)> BeforeOpening(const QString& window) {
    static const QMap<QString, std::function<void(AppContext&)>> before = {
        {"frmProject", [](AppContext& c) { Code(c, win::CreateProject); }},
        {"frmGenInfo", [](AppContext& c) { c.state.varGenForm = true; }},
        {"frmFlagType", [](AppContext& c) { Code(c, fc::SundryCreditors); }},
        {"frmDirectExp", [](AppContext& c) { Code(c, fc::IndirectExpenses); }},
        {"frmPanel", [](AppContext& c) { Code(c, fc::GeneralReserve); }},
        {"frmProdRatio", [](AppContext& c) { Code(c, fc::InputsPerFinished); }},
        {"FrmFMFVInv", [](AppContext& c) { c.state.FrmType = "FV"; }},
        {"frmFMMIRR", [](AppContext& c) { c.state.FrmType = "MIRR"; }},
    };
    return before.value(window);
}

bool Usable(QWidget* control, QWidget* window) { return control->isEnabled() && control->isVisibleTo(window); }

QList<TextWym*> BoxesOfType(QWidget* window, QList<int> types) {
    QList<TextWym*> boxes;
    for (TextWym* box : window->findChildren<TextWym*>())
        if (types.contains(box->textType()) && !box->isLocked() && Usable(box, window)) boxes << box;
    return boxes;
}

// A grid's first row that takes typing.
int FirstTypedRow(const FlexGridModel& g) {
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c)
            if (g.TakesTyping(r, c)) return r;
    return -1;
}

class TypedDatesCensusTest : public WindowTest {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterAppWindows(registry); }

    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        SampleProject::writeEveryPart(ctx->db, ctx->state);
    }

    // Every part of every window: each registered window as opened, then the parts reached within one.
    QList<Part> parts() const {
        QList<Part> all;
        for (const QString& name : host->registry().names()) all << Part{name, "as opened", BeforeOpening(name)};
        all << Reached();
        return all;
    }

    QWidget* open(const Part& part) {
        host->UnloadChildForms();
        QApplication::processEvents();
        ctx->state.varGenForm = false;
        ctx->state.FlagType.clear();
        ctx->state.FrmType.clear();
        ctx->state.CurrentClientStatus = "03";
        if (part.before) part.before(*ctx);
        QWidget* w = host->openWindow(part.window);
        QApplication::processEvents();
        if (w && part.reach) part.reach(w);
        return w;
    }

    // The grid columns of the part that take a date: those answering a text that is no date with the date
    // message. Each is found on a fresh opening, as the probe changes the cell.
    QList<QPair<QString, int>> dateCells(const Part& part) {
        QList<QPair<QString, int>> found;
        QWidget* w = open(part);
        if (!w) return found;
        QList<QPair<QString, int>> candidates;
        for (FlexGrid* g : w->findChildren<FlexGrid*>()) {
            if (!Usable(g, w) || g->objectName().isEmpty()) continue;
            const int row = FirstTypedRow(g->model());
            if (row < 0) continue;
            for (int c = 0; c < g->Cols(); ++c)
                if (g->model().TakesTyping(row, c) && g->ColComboList(c).isEmpty())
                    candidates << qMakePair(g->objectName(), c);
        }
        for (const auto& [name, col] : candidates) {
            QWidget* again = open(part);
            auto* g = again->findChild<FlexGrid*>(name);
            const int row = FirstTypedRow(g->model());
            prompt.messages.clear();
            prompt.answers.clear();
            g->Select(row, col);
            if (!g->EditCell()) continue;
            g->setEditText("99/99/9999");
            g->FinishEditing();
            QApplication::processEvents();
            if (prompt.messages.contains(kInvalidDateMessage)) found << qMakePair(name, col);
        }
        return found;
    }
};

// The dates a user types and what each reads as; the date of the part when it has one of its own.
struct DateCase {
    QString typed;
    bool date;  // read as the part's date; else refused
};
QList<DateCase> DateCases(const QString& date) {
    const QString d = date.left(2), m = date.mid(3, 2), y = date.right(4);
    return {{d + m + y, true},
            {d + m + y.right(2), true},
            {date, true},
            {d + "." + m + "." + y, true},
            {d + "-" + m + "-" + y, true},
            {d + m, false},
            {d + "/" + m, false},
            {"abc", false},
            {"31/02/" + y, false}};
}

// The census finds the kinds of control it checks: a window that gains a date box or date column is checked
// without a change here.
TEST_F(TypedDatesCensusTest, TheCensusFindsTheDateBoxesAndCells) {
    QStringList boxes, cells, scheduleBoxes, checkedBoxes;
    for (const Part& part : parts()) {
        QWidget* w = open(part);
        ASSERT_NE(w, nullptr) << part.window.toStdString();
        for (TextWym* box : BoxesOfType(w, {PlainText, Digits}))
            if (box->hasTextCheck()) checkedBoxes << part.window + "." + box->objectName();
        for (TextWym* box : BoxesOfType(w, {Date})) {
            boxes << part.window + "." + box->objectName();
            // A box whose date starts a schedule refuses one no schedule can run on.
            box->setText(QString());
            box->lineEdit()->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            TypeKeys(box->lineEdit(), "31121899");
            prompt.messages.clear();
            box->settle();
            if (prompt.messages.value(0).endsWith("must lie between 01/01/1900 and 31/12/2100."))
                scheduleBoxes << part.window + "." + box->objectName();
        }
        if (part.what != "as opened" || part.window.contains("Depreciation"))
            for (const auto& [grid, col] : dateCells(part))
                cells << QString("%1.%2.%3").arg(part.window, grid).arg(col);
    }
    host->UnloadChildForms();
    boxes.removeDuplicates();
    cells.removeDuplicates();
    scheduleBoxes.removeDuplicates();
    checkedBoxes.removeDuplicates();
    checkedBoxes.sort();
    EXPECT_EQ(checkedBoxes, QStringList({"FrmCaMaster.txtPinCode", "FrmCaMaster.txtemail", "FrmCaMaster.txtpanNo"}));
    // The boxes of a loan's and an investment's or asset's dates, and those alone.
    scheduleBoxes.sort();
    EXPECT_EQ(scheduleBoxes, QStringList({"FrmCashCrLimit.TxtDateDis", "FrmCashCrLimit.TxtDateRePay",
                                          "FrmFMDepreciationWDV.txtDate_Calc", "FrmFMDepreciationWDV.txtDate_Inv",
                                          "FrmFMFDR.txtdtcalc", "FrmFMFDR.txtdtinv"}));
    for (const char* box : {"FrmCashCrLimit.TxtDateDis", "FrmCashCrLimit.TxtDateRePay", "frmGenInfo.TxtDateBal",
                            "FrmSenctionDtl.txtDateSanc", "frmCreateClient.txtDob", "FrmFMFDR.txtdtinv"})
        EXPECT_TRUE(boxes.contains(box)) << box << " in " << boxes.join(", ").toStdString();
    for (const char* cell : {"frmDepreciationChart.GridDtl.2", "frmDepreciationChart.GridDtl.3",
                             "frmDepreciationChart2015.Grid_Opening.3", "frmDepreciationChart2015.Grid_Addition.3"})
        EXPECT_TRUE(cells.contains(cell)) << cell << " in " << cells.join(", ").toStdString();
}

class TypedDatesPartTest : public TypedDatesCensusTest, public ::testing::WithParamInterface<int> {
protected:
    Part part() const { return parts().value(GetParam()); }
};

// Every date box: a date read the one way by Tab, Enter and a save reached from the box; a text that is no
// date refused over a held date and over an empty box.
TEST_P(TypedDatesPartTest, DateBoxesReadOneWay) {
    const Part p = part();
    SCOPED_TRACE((p.window + " (" + p.what + ")").toStdString());
    QWidget* w = open(p);
    ASSERT_NE(w, nullptr);
    const QList<TextWym*> found = BoxesOfType(w, {Date});
    for (int i = 0; i < found.size(); ++i) {
        for (const QString way : {"Tab", "Enter", "Save"}) {
            for (const QString held : {"31/03/2025", ""}) {
                for (const DateCase& c : DateCases("30/06/2024")) {
                    if (c.typed == "abc") continue;  // letters cannot be typed into a date box
                    QWidget* again = open(p);
                    TextWym* box = BoxesOfType(again, {Date}).value(i);
                    ASSERT_NE(box, nullptr);
                    SCOPED_TRACE(
                        QString("%1: %2 over \"%3\" by %4").arg(box->objectName(), c.typed, held, way).toStdString());
                    // The other date boxes empty, so a rule that reads them (the repayment date) keeps the month end.
                    for (TextWym* other : BoxesOfType(again, {Date})) other->setText(QString());
                    box->setText(held);
                    QLineEdit* e = box->lineEdit();
                    e->setFocus(Qt::TabFocusReason);
                    QApplication::processEvents();
                    e->selectAll();
                    TypeKeys(e, c.typed);
                    prompt.messages.clear();
                    if (way == "Save") {
                        EXPECT_EQ(box->settle(), c.date);
                    } else {
                        SendKey(e, way == "Tab" ? Qt::Key_Tab : Qt::Key_Return, way == "Tab" ? "\t" : "\r");
                        QApplication::processEvents();
                        // A refused date keeps the keyboard in its box.
                        EXPECT_EQ(e->hasFocus(), !c.date);
                    }
                    EXPECT_EQ(box->text(), c.date ? QString("30/06/2024") : held);
                    EXPECT_EQ(prompt.messages, c.date ? QStringList() : QStringList{kInvalidDateMessage});
                }
            }
        }
    }
    host->UnloadChildForms();
}

// Every figure box: grouping commas read whole, a misplaced comma refused and the box keeping its figure.
TEST_P(TypedDatesPartTest, FigureBoxesReadGroupingCommas) {
    const Part p = part();
    SCOPED_TRACE((p.window + " (" + p.what + ")").toStdString());
    QWidget* w = open(p);
    ASSERT_NE(w, nullptr);
    const int count = int(BoxesOfType(w, {Decimal, Integer}).size());
    for (int i = 0; i < count; ++i) {
        QWidget* first = open(p);
        TextWym* probe = BoxesOfType(first, {Decimal, Integer}).value(i);
        ASSERT_NE(probe, nullptr);
        const Limit limit = ParseLimit(probe->textLimit());
        const int room = probe->maxLength() == 0 ? 1000 : probe->maxLength();
        const bool decimal = probe->textType() == Decimal;
        const auto shown = [&](double v) { return decimal ? FormatDecimal(v) : FormatInteger(v); };
        struct Case {
            QString typed, result;
            bool refused;
        };
        const QString held = shown(Clamp(5, limit));
        QList<Case> cases;
        // A misplaced comma; only where the digits can be typed under the box's maximum.
        for (const QString typed : {"1,2,3", "12,34", "1,2"})
            if (LeadingValue(QString(typed).remove(',')) <= limit.maximum) cases << Case{typed, held, true};
        if (limit.minimum <= 1234 && limit.maximum >= 1234) cases << Case{"1,234", shown(1234), false};
        if (limit.maximum >= 123456.5 && room >= 11)
            cases << Case{decimal ? "1,23,456.50" : "1,23,456", shown(decimal ? 123456.5 : 123456), false};
        if (limit.maximum >= 1200000 && room >= 9) cases << Case{"1,200,000", shown(1200000), false};
        for (const QString way : {"Tab", "Enter", "Save"}) {
            for (const Case& c : cases) {
                if (c.typed.size() > room) continue;
                QWidget* again = open(p);
                TextWym* box = BoxesOfType(again, {Decimal, Integer}).value(i);
                ASSERT_NE(box, nullptr);
                SCOPED_TRACE(QString("%1: %2 by %3").arg(box->objectName(), c.typed, way).toStdString());
                box->setText(held);
                QLineEdit* e = box->lineEdit();
                e->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                e->selectAll();
                TypeKeys(e, c.typed);
                ASSERT_EQ(box->text(), c.typed) << "every key of the figure is typed";
                prompt.messages.clear();
                if (way == "Save") {
                    EXPECT_EQ(box->settle(), !c.refused);
                } else {
                    SendKey(e, way == "Tab" ? Qt::Key_Tab : Qt::Key_Return, way == "Tab" ? "\t" : "\r");
                    QApplication::processEvents();
                    // A refused figure keeps the keyboard in its box.
                    EXPECT_EQ(e->hasFocus(), c.refused);
                }
                EXPECT_EQ(box->text(), c.result);
                EXPECT_EQ(prompt.messages,
                          c.refused ? QStringList{"\"" + c.typed + "\" is not a number."} : QStringList());
            }
        }
    }
    host->UnloadChildForms();
}

// Every grid cell that takes a date: the one reading by Enter; a text that is no date refused over a held
// date and over an empty cell, the cell keeping what it held.
TEST_P(TypedDatesPartTest, DateCellsReadOneWay) {
    const Part p = part();
    SCOPED_TRACE((p.window + " (" + p.what + ")").toStdString());
    for (const auto& [name, col] : dateCells(p)) {
        QWidget* w = open(p);
        const QString date = p.date ? p.date(w) : QString("30/06/2024");
        ASSERT_FALSE(date.isEmpty());
        const bool ownList = p.ownList.contains(QString("%1.%2").arg(name).arg(col));
        for (const DateCase& c : DateCases(date)) {
            if (ownList && c.date) continue;
            for (const bool heldDate : {true, false}) {
                if (ownList && heldDate) continue;
                QWidget* again = open(p);
                auto* g = again->findChild<FlexGrid*>(name);
                ASSERT_NE(g, nullptr);
                const int row = FirstTypedRow(g->model());
                SCOPED_TRACE(QString("%1 column %2: %3 over %4")
                                 .arg(name)
                                 .arg(col)
                                 .arg(c.typed, heldDate ? "a date" : "an empty cell")
                                 .toStdString());
                prompt.messages.clear();
                TypeCell(g, row, col, heldDate ? date : QString());
                const QString held = g->TextMatrix(row, col);
                ASSERT_EQ(held, heldDate ? date : QString());
                prompt.messages.clear();
                TypeCell(g, row, col, c.typed);
                EXPECT_EQ(g->TextMatrix(row, col), c.date ? date : held);
                EXPECT_EQ(prompt.messages.filter("Date").value(0), c.date ? QString() : kInvalidDateMessage);
            }
        }
    }
    host->UnloadChildForms();
}

// Every refused entry of the part, left by Tab and by Enter: a date box given a text that is no date and a date
// outside the dates a schedule runs on where it starts one, a figure box given a misplaced comma, a text box the
// window checks given a lone digit, and every grid cell that refuses a text (a date or a figure column). After the
// message the keyboard is back in that box or cell with what it held, and a correction typed while the message was up
// lands there, nowhere else.
TEST_P(TypedDatesPartTest, ARefusedEntryKeepsTheKeyboard) {
    const Part p = part();
    SCOPED_TRACE((p.window + " (" + p.what + ")").toStdString());
    QWidget* w = open(p);
    ASSERT_NE(w, nullptr);
    // The boxes: what each refuses, and the correction typed at once.
    struct BoxCase {
        int index;
        QList<int> types;
        QString refused, correction;
    };
    QList<BoxCase> boxCases;
    const QList<TextWym*> dates = BoxesOfType(w, {Date});
    for (int i = 0; i < dates.size(); ++i) {
        boxCases << BoxCase{i, {Date}, "31022023", "30062024"};
        // A date that starts a schedule: 31/12/1899 is no date its schedule can run from.
        prompt.messages.clear();
        TextWym* probe = BoxesOfType(open(p), {Date}).value(i);
        probe->setText("30/06/2024");
        probe->lineEdit()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        probe->lineEdit()->selectAll();
        TypeKeys(probe->lineEdit(), "31121899");
        probe->settle();
        if (prompt.messages.value(0).contains("must lie between 01/01/1900 and 31/12/2100"))
            boxCases << BoxCase{i, {Date}, "31121899", "30062024"};
    }
    const int figures = int(BoxesOfType(open(p), {Decimal, Integer}).size());
    for (int i = 0; i < figures; ++i) boxCases << BoxCase{i, {Decimal, Integer}, "1,2", "7"};
    // A text box the window checks itself (a PIN, a PAN, an e-mail): a lone digit is none of them.
    const QList<TextWym*> texts = BoxesOfType(open(p), {PlainText, Digits});
    for (int i = 0; i < texts.size(); ++i)
        if (texts[i]->hasTextCheck()) boxCases << BoxCase{i, {PlainText, Digits}, "1", "2"};
    for (const BoxCase& c : boxCases) {
        for (const QString way : {"Tab", "Enter"}) {
            QWidget* again = open(p);
            TextWym* box = BoxesOfType(again, c.types).value(c.index);
            ASSERT_NE(box, nullptr);
            SCOPED_TRACE(QString("%1: %2 by %3").arg(box->objectName(), c.refused, way).toStdString());
            for (TextWym* other : BoxesOfType(again, {Date})) other->setText(QString());
            const QString held = c.types.contains(Date) ? QString("31/03/2025") : box->text();
            box->setText(held);
            QLineEdit* e = box->lineEdit();
            e->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            e->selectAll();
            TypeKeys(e, c.refused);
            prompt.messages.clear();
            TypeAheadOfNextMessage(prompt, c.correction);
            SendKey(e, way == "Tab" ? Qt::Key_Tab : Qt::Key_Return, way == "Tab" ? "\t" : "\r");
            QApplication::processEvents();
            prompt.onMessage = nullptr;
            EXPECT_EQ(prompt.messages.size(), 1) << prompt.messages.join('|').toStdString();
            EXPECT_TRUE(e->hasFocus());
            EXPECT_EQ(box->text(), c.correction) << "held " << held.toStdString();
        }
    }
    // The grid cells that refuse a text.
    QList<QPair<QString, int>> refusing;
    {
        QWidget* first = open(p);
        for (FlexGrid* g : first->findChildren<FlexGrid*>()) {
            if (!Usable(g, first) || g->objectName().isEmpty()) continue;
            const int row = FirstTypedRow(g->model());
            if (row < 0) continue;
            for (int c = 0; c < g->Cols(); ++c)
                if (g->model().TakesTyping(row, c) && g->ColComboList(c).isEmpty())
                    refusing << qMakePair(g->objectName(), c);
        }
    }
    for (const auto& [name, col] : refusing) {
        for (const QString way : {"Tab", "Enter"}) {
            QWidget* again = open(p);
            auto* g = again->findChild<FlexGrid*>(name);
            ASSERT_NE(g, nullptr);
            const int row = FirstTypedRow(g->model());
            const QString held = g->TextMatrix(row, col);
            g->Select(row, col);
            g->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            prompt.messages.clear();
            for (const QChar ch : QString("99/99/9999"))
                SendKey(QApplication::focusWidget(), ch.toUpper().unicode(), QString(ch));
            if (!g->isEditing()) continue;  // a cell the window fills itself (a list, a locked name)
            const QString correction = "3006";
            TypeAheadOfNextMessage(prompt, correction);
            SendKey(QApplication::focusWidget(), way == "Tab" ? Qt::Key_Tab : Qt::Key_Return,
                    way == "Tab" ? "\t" : "\r");
            QApplication::processEvents();
            prompt.onMessage = nullptr;
            if (prompt.messages.isEmpty()) continue;  // a text column: nothing refused
            SCOPED_TRACE(QString("%1 column %2 by %3").arg(name).arg(col).arg(way).toStdString());
            EXPECT_EQ(g->Row(), row);
            EXPECT_EQ(g->Col(), col);
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus == g || g->isAncestorOf(focus)) << (focus ? focus->objectName().toStdString() : "none");
            EXPECT_TRUE(g->isEditing()) << "the correction starts an edit of the refused cell";
            EXPECT_EQ(g->EditText(), correction);
            EXPECT_EQ(g->TextMatrix(row, col), held) << "the cell keeps what it held";
            g->FinishEditing(true);
        }
    }
    host->UnloadChildForms();
}

// Where the part saves: the date typed is the one stored and shown after reopening; a line without its date
// is refused and never stored.
TEST_P(TypedDatesPartTest, TheDateTypedIsStoredAndAnUndatedLineNever) {
    const Part p = part();
    if (p.save.isEmpty()) GTEST_SKIP() << "the part keeps nothing";
    SCOPED_TRACE((p.window + " (" + p.what + ")").toStdString());
    QWidget* w = open(p);
    ASSERT_NE(w, nullptr);
    const int boxes = int(BoxesOfType(w, {Date}).size());
    for (int i = 0; i < boxes; ++i) {
        QWidget* again = open(p);
        TextWym* box = BoxesOfType(again, {Date}).value(i);
        const QString name = box->objectName();
        SCOPED_TRACE(name.toStdString());
        for (TextWym* other : BoxesOfType(again, {Date})) other->setText(QString());
        box->lineEdit()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        box->lineEdit()->selectAll();
        TypeKeys(box->lineEdit(), "30112024");
        SendKey(box->lineEdit(), Qt::Key_Tab, "\t");
        QApplication::processEvents();
        ASSERT_EQ(box->text(), "30/11/2024");
        if (p.fill) p.fill(again);
        prompt.messages.clear();
        prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::Yes};
        windowtest::click(again, p.save.toLatin1().constData());
        EXPECT_TRUE(prompt.messages.contains(p.saved)) << prompt.messages.join('|').toStdString();
        // Reopened: the stored date. Form I and the sanction show their stored date; a new loan is the grid's
        // row before the empty one.
        QWidget* reopened = open(p.window == "FrmCashCrLimit"
                                     ? Part{p.window, p.what, p.before,
                                            [](QWidget* x) {
                                                emit x->findChild<SidePanel*>("MyToolBar")->ItemClick(fc::TermLoan);
                                                QApplication::processEvents();
                                                auto* g = x->findChild<FlexGrid*>("Grid");
                                                g->Select(g->Rows() - 2, 2);
                                                x->findChild<cmd*>("cmdDetails")->click();
                                                QApplication::processEvents();
                                            }}
                                     : p);
        EXPECT_EQ(reopened->findChild<TextWym*>(name)->text(), "30/11/2024");
    }
    // A line of the grid without its date.
    for (const auto& [grid, col] : dateCells(p)) {
        if (col != 2) continue;  // the line's own date; a deletion's source date may stay empty
        QWidget* again = open(p);
        auto* g = again->findChild<FlexGrid*>(grid);
        const int row = FirstTypedRow(g->model());
        TypeCell(g, row, col, "30112024");
        ASSERT_EQ(g->TextMatrix(row, col), "30/11/2024");
        if (p.fill) p.fill(again);
        prompt.messages.clear();
        windowtest::click(again, p.save.toLatin1().constData());
        EXPECT_TRUE(prompt.messages.contains("Record Saved Successfully")) << prompt.messages.join('|').toStdString();
        const QString name = g->TextMatrix(row, 1);
        QWidget* reopened = open(p);
        g = reopened->findChild<FlexGrid*>(grid);
        EXPECT_EQ(g->TextMatrix(row, col), "30/11/2024");
        EXPECT_EQ(g->TextMatrix(row, 1), name);
        // The date emptied: the save is refused, the stored date stays.
        TypeCell(g, row, col, "");
        prompt.messages.clear();
        prompt.answers = {Prompt::Answer::No};
        windowtest::click(reopened, p.save.toLatin1().constData());
        EXPECT_FALSE(prompt.messages.contains("Record Saved Successfully"));
        EXPECT_TRUE(prompt.messages.value(0).contains("cannot be blank")) << prompt.messages.join('|').toStdString();
        // A new line typed without its date: refused, and not stored.
        QWidget* fresh = open(p);
        g = fresh->findChild<FlexGrid*>(grid);
        const int blank = g->Rows() - 1;
        const int rows = g->Rows();
        TypeCell(g, blank, 1, "Undated Line");
        prompt.messages.clear();
        prompt.answers = {Prompt::Answer::No};
        windowtest::click(fresh, p.save.toLatin1().constData());
        EXPECT_TRUE(prompt.messages.value(0).contains("cannot be blank")) << prompt.messages.join('|').toStdString();
        QWidget* last = open(p);
        g = last->findChild<FlexGrid*>(grid);
        EXPECT_EQ(g->Rows(), rows);
        for (int r = 1; r < g->Rows(); ++r) EXPECT_NE(g->TextMatrix(r, 1), "Undated Line");
    }
    host->UnloadChildForms();
}

// Every registered window and every reached part, one test each.
int PartCount() {
    WindowRegistry registry;
    RegisterAppWindows(registry);
    return int(registry.names().size() + Reached().size());
}
INSTANTIATE_TEST_SUITE_P(Parts, TypedDatesPartTest, ::testing::Range(0, PartCount()));

}  // namespace
