// Every box and every grid cell editor of every registered window (and of the windows each schedule code opens),
// found from the windows themselves, with a row or a column of values pasted as a spreadsheet copies them: a box that
// takes one figure or date refuses the paste with a message and keeps what it held; a grid cell's editor hands it to
// its grid, which places it as the block it is or refuses it with a message. The values are never joined into one
// figure and never taken as 0 without a word. A one-line box of text takes a tab and a line break as spaces.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

#include "app/AppWindows.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/TextLengthLimit.h"
#include "controls/TextWym.h"
#include "controls/WidgetTestSupport.h"
#include "core/FigureCodes.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

// A row and a column of values as a sheet copies them, and the one figure each would give joined.
struct Paste {
    const char* what;
    QString text;
    double first;   // the value of its first cell
    double joined;  // its values run together
};
const QList<Paste>& Pastes() {
    static const QList<Paste> pastes = {
        {"a row of two", "1\t20", 1, 120},
        {"a row with a blank cell", "301\t\t331", 301, 301331},
        {"a column of two", "1\n20", 1, 120},
    };
    return pastes;
}

// The windows a schedule code opens, besides every window as the registry opens it.
struct Coded {
    const char* window;
    const char* code;
    const char* statement;
    const char* reach = "";  // the button pressed to reach its boxes
};
const QList<Coded>& CodedWindows() {
    static const QList<Coded> windows = {
        {"frmDirectExp", fc::Sales, "PNLMFC"},
        {"frmDirectExp", fc::OtherIncome, "PNLMFC"},
        {"frmDirectExp", fc::DirectExpenses, "PNLMFC"},
        {"frmDirectExp", fc::IndirectExpenses, "PNLMFC"},
        {"frmFlagType", fc::RawMaterialConsumed, "PNLMFC"},
        {"frmFlagType", fc::SundryCreditors, "BSHT"},
        {"frmFlagType", fc::StockInHand, "BSHT"},
        {"frmFlagType", fc::StoresAndSpares, "BSHT"},
        {"frmFlagType", fc::NonOperatingIncome, "PNLMFC"},
        {"frmFlagType", fc::ProvisionForTax, "BSHT"},
        {"frmPanel", fc::OtherBorrowings, "BSHT"},
        {"frmPanel", fc::DebtorDays, "BSHT"},
        {"frmPanel", fc::RawToWipAllocation, "BSHT"},
        {"FrmCashCrLimit", fc::TermLoan, "BSHT", "cmdDetails"},
        {"FrmCashCrLimit", fc::CashCredit, "BSHT", "cmdDetails"},
    };
    return windows;
}

// A box that reads one figure, date or string of digits.
bool TakesOneValue(QLineEdit* box) {
    if (auto* wym = qobject_cast<TextWym*>(box->parentWidget())) return wym->textType() != 0;
    return box->validator() || qobject_cast<QAbstractSpinBox*>(box->parentWidget());
}

class PasteValuesCensusTest : public WindowTest {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterAppWindows(registry); }
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        widgettest::showActive(*host);
    }

    int figureBoxes = 0, textBoxes = 0, cellEditors = 0;

    static void ctrlV(QWidget* box, const QString& text) {
        widgettest::paste(box, text);
        QApplication::processEvents();
    }

    void boxes(QWidget* w) {
        for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
            if (box->isReadOnly() || !box->isEnabled() || qobject_cast<FlexGrid*>(box->parentWidget()) ||
                qobject_cast<QComboBox*>(box->parentWidget()))
                continue;
            const QString name = box->objectName() + " in " + box->parentWidget()->objectName();
            const QString held = box->text();
            if (TakesOneValue(box)) {
                ++figureBoxes;
                for (const Paste& p : Pastes()) {
                    SCOPED_TRACE(p.what);
                    prompt.messages.clear();
                    box->selectAll();
                    ctrlV(box, p.text);
                    EXPECT_EQ(box->text(), held) << name.toStdString() << " took the values";
                    EXPECT_EQ(prompt.messages, QStringList{PastedSeveralValues()}) << name.toStdString();
                    box->setText(held);
                }
                continue;
            }
            const int limit = box->maxLength();
            if (limit < 7) continue;
            ++textBoxes;
            for (const QString& pasted : {QString("Ram\tLal"), QString("Ram\nLal"), QString("Ram\r\nLal\r\n")}) {
                prompt.messages.clear();
                box->selectAll();
                ctrlV(box, pasted);
                EXPECT_EQ(box->text().toLower(), "ram lal") << name.toStdString();
                EXPECT_EQ(prompt.messages, QStringList()) << name.toStdString();
                box->setText(held);
            }
        }
    }

    // Each column's first cell that takes typing, its editor opened by F2, each paste given to the editor.
    void gridEditors(QWidget* w) {
        for (FlexGrid* g : w->findChildren<FlexGrid*>()) {
            if (g->Editable() == 0 || !g->hasCellKinds()) continue;
            for (int c = 0; c < g->Cols(); ++c) {
                int r = g->FixedRows();
                while (r < g->Rows() && (!g->isRowVisible(r) || !g->TakesTyping(r, c))) ++r;
                if (r >= g->Rows() || !g->ColComboList(c).isEmpty()) continue;
                const QString cell = QString("%1 %2,%3 (%4)")
                                         .arg(g->objectName())
                                         .arg(r)
                                         .arg(c)
                                         .arg(g->TextMatrix(g->FixedRows() - 1, c) + " / " + g->TextMatrix(r, 2));
                for (const Paste& p : Pastes()) {
                    SCOPED_TRACE(p.what);
                    const FlexGridModel before = g->model();
                    prompt.messages.clear();
                    prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::Yes, Prompt::Answer::Yes};
                    g->setFocus();
                    g->Select(r, c);
                    widgettest::key(g, Qt::Key_F2);
                    QApplication::processEvents();
                    auto* editor = g->findChild<QLineEdit*>("flexGridEditor");
                    if (!editor) continue;  // the window opened none on F2 (a cell it fills by a choice of its own)
                    ++cellEditors;
                    editor->selectAll();
                    ctrlV(editor, p.text);
                    if (g->findChild<QLineEdit*>("flexGridEditor")) widgettest::key(g->focusWidget(), Qt::Key_Escape);
                    QApplication::processEvents();
                    bool changed = false;
                    for (int rr = 0; rr < g->Rows() && rr < before.Rows() && !changed; ++rr)
                        for (int cc = 0; cc < g->Cols() && !changed; ++cc)
                            changed = g->TextMatrix(rr, cc) != before.TextMatrix(rr, cc);
                    changed = changed || g->Rows() != before.Rows();
                    const bool told = !prompt.messages.isEmpty();
                    EXPECT_NE(g->ValueMatrix(r, c), p.joined) << cell.toStdString() << ": the values were joined";
                    EXPECT_TRUE(changed || told) << cell.toStdString() << ": nothing placed and nothing said";
                    if (changed && !told) {
                        EXPECT_NE(g->ValueMatrix(r, c), 0) << cell.toStdString() << ": " << p.first << " taken as "
                                                           << g->TextMatrix(r, c).toStdString() << " without a word";
                    }
                    static_cast<FlexGridModel&>(*g) = before;
                }
            }
        }
    }
};

TEST_F(PasteValuesCensusTest, SeveralValuesPastedAreRefusedOrPlacedAsABlockNeverJoined) {
    SampleBalanceSheet::MakeCurrent(*ctx, {.code = "PASTEV", .nature = "Manufacturer", .projectionYears = 2});
    QList<std::pair<QString, const Coded*>> opened;
    for (const QString& name : host->registry().names()) opened.append({name, nullptr});
    for (const Coded& c : CodedWindows()) opened.append({c.window, &c});
    for (const auto& [name, coded] : opened) {
        host->UnloadChildForms();
        QApplication::processEvents();
        if (coded) {
            ctx->state.FlagType = coded->code;
            ctx->state.StatementType = coded->statement;
        }
        SCOPED_TRACE((name + (coded ? QString(" ") + coded->code : QString())).toStdString());
        QWidget* w = host->openWindow(name);
        QApplication::processEvents();
        if (!w) continue;
        if (coded && *coded->reach) {
            auto* button = w->findChild<cmd*>(coded->reach);
            ASSERT_NE(button, nullptr) << coded->reach;
            button->click();
            QApplication::processEvents();
        }
        boxes(w);
        gridEditors(w);
        prompt.answers = {Prompt::Answer::No, Prompt::Answer::No, Prompt::Answer::No};
    }
    host->UnloadChildForms();
    // The loan's amounts, the client master's names and the schedules' year cells among them.
    EXPECT_GE(figureBoxes, 40);
    EXPECT_GE(textBoxes, 40);
    EXPECT_GE(cellEditors, 250);
}

}  // namespace
