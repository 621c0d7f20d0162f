#include <QComboBox>
#include <QGroupBox>
#include <QTest>

#include "CalcWindowTestSupport.h"
#include "calculators/windows/frmFMMIRR.h"
#include "controls/FlexGrid.h"
#include "controls/TextWym.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "engine/FiguresStore.h"

// Rates worked by financial_cases.py in tests/calculators (IRR by bisection, MIRR from the
// compounded inflows and discounted outflows, NPV from its sum).

namespace {

void typeFlows(FlexGrid& g, const QList<QPair<QString, QString>>& flows) {
    for (int i = 0; i < flows.size(); ++i) {
        g.setTextMatrix(i + 1, 1, flows[i].first);
        g.setTextMatrix(i + 1, 2, flows[i].second);
    }
}

// Edits one cell as the user does: the editor opens, takes the text and closes.
void editCell(FlexGrid& g, int row, int col, const QString& text) {
    g.setRow(row);
    g.setCol(col);
    ASSERT_TRUE(g.EditCell());
    g.setEditText(text);
    g.FinishEditing();
}

// Types `keys` as the keyboard does ("\t" Tab, "\r" Enter): each key goes to the window, which hands it
// to whatever holds the focus at that moment.
void typeKeys(QWidget& window, const QString& keys) {
    for (const QChar c : keys) {
        QTest::keyClick(window.windowHandle(), c.toLatin1());
        QApplication::processEvents();
    }
}

// Counts the times a widget takes the focus.
class FocusInCounter : public QObject {
public:
    FocusInCounter(int* count, QObject* parent) : QObject(parent), count_(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) ++*count_;
        return false;
    }

private:
    int* count_;
};

QStringList flowsOf(const FlexGrid& g) {
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r) out << g.TextMatrix(r, 1) + " " + g.TextMatrix(r, 2);
    return out;
}

}  // namespace

using namespace calctest;

using CashFlowWindow = CalcWindowTest;

TEST_F(CashFlowWindow, CaptionsAndFramesByMode) {
    struct Case {
        const char* mode;
        const char* caption;
        const char* label;
        bool modes;
        bool rates;
    } cases[] = {
        {"IRR", "Internal Rate of Return", "IRR", true, false},
        {"MIRR", "Modified Internal Rate of Return", "MIRR", false, true},
        {"NPV", "Net Present Value", "NPV", false, true},
    };
    for (const Case& c : cases) {
        auto w = open<frmFMMIRR>(c.mode);
        EXPECT_EQ(w->windowTitle(), "Modified Internal Rate of Return");
        EXPECT_EQ(w->findChild<QGroupBox*>("Frame1")->title(), c.caption);
        EXPECT_EQ(text(w.get(), "LblResult"), c.label);
        EXPECT_EQ(control(w.get(), "Frame2")->isVisible(), c.modes) << c.mode;
        EXPECT_EQ(control(w.get(), "frameinput")->isVisible(), c.rates) << c.mode;
        EXPECT_EQ(w->grid()->Rows(), 1);
        EXPECT_EQ(w->grid()->TextMatrix(0, 1), "Out/Inflow");
        // The computed result cannot be typed into, yet it is shown in dark text, not greyed out.
        auto* result = qobject_cast<TextWym*>(control(w.get(), "Result"));
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(result->isLocked());
        EXPECT_TRUE(result->isEnabled()) << c.mode;
    }
}

TEST_F(CashFlowWindow, TypedFlowsInEachMode) {
    const QList<QPair<QString, QString>> flows{{"Outflow", "1000"}, {"Inflow", "500"}, {"Inflow", "700"}};
    struct Case {
        const char* mode;
        QList<QPair<QString, QString>> flows;
        const char* result;
    } cases[] = {
        {"IRR", flows, "12.32"},
        {"MIRR", flows, "12.25%."},
        // Inflows that never repay the outflow: the MIRR is shown with its sign.
        {"MIRR", {{"Outflow", "1000"}, {"Inflow", "300"}, {"Inflow", "300"}}, "-20.25%."},
        {"NPV", flows, "Rs. 30.05"},  // every flow discounted, the first by one period
        // Outside the IRR an empty inflow counts as 0; any text other than "Outflow" is an inflow.
        {"NPV", {{"Outflow", "1100"}, {"", ""}, {"In", "1331"}}, "Rs. 0.00"},
    };
    for (const Case& c : cases) {
        auto w = open<frmFMMIRR>(c.mode);
        set(w.get(), "No_Row", QString::number(c.flows.size()));
        ASSERT_EQ(w->grid()->Rows(), c.flows.size() + 1);
        EXPECT_EQ(w->grid()->TextMatrix(c.flows.size(), 0), QString::number(c.flows.size()));
        typeFlows(*w->grid(), c.flows);
        set(w.get(), "Loan_Rate", "10");
        set(w.get(), "Inv_Rate", QString(c.mode) == "NPV" ? "10" : "12");
        prompt.messages.clear();
        click(w.get(), "Command1");
        EXPECT_TRUE(prompt.messages.isEmpty()) << c.mode << " " << lastMessage().toStdString();
        EXPECT_EQ(text(w.get(), "Result"), c.result) << c.mode;
    }
}

TEST_F(CashFlowWindow, ChecksAndInputsThatAreNoNumber) {
    auto irr = open<frmFMMIRR>("IRR");
    click(irr.get(), "Command1");
    EXPECT_EQ(prompt.messages, QStringList{"Please input no. of cash flows"});
    EXPECT_EQ(focused(), "No_Row");
    set(irr.get(), "No_Row", "3");
    typeFlows(*irr->grid(), {{"Outflow", "1000"}, {"Inflow", "5OO"}, {"Inflow", "700"}});
    prompt.messages.clear();
    click(irr.get(), "Command1");
    EXPECT_EQ(prompt.messages, QStringList{"Check your input"});
    EXPECT_EQ(focused(), "Grid");
    // Every flow an inflow: no IRR.
    typeFlows(*irr->grid(), {{"Inflow", "1000"}, {"Inflow", "500"}, {"Inflow", "700"}});
    prompt.messages.clear();
    click(irr.get(), "Command1");
    EXPECT_EQ(prompt.messages, QStringList{"Check your input"});

    auto mirr = open<frmFMMIRR>("MIRR");
    set(mirr.get(), "Loan_Rate", "");
    set(mirr.get(), "Inv_Rate", "");
    expectChecks(mirr.get(), "Command1",
                 {
                     {nullptr, nullptr, "No of cash flow c'nt be blank", "No_Row"},
                     {"No_Row", "2", "Loan Rate c'nt be blank", "Loan_Rate"},
                     {"Loan_Rate", "10", "Investment Rate c'nt be blank", "Inv_Rate"},
                 });
    // An outflow's amount must be a number.
    set(mirr.get(), "Inv_Rate", "12");
    typeFlows(*mirr->grid(), {{"Outflow", ""}, {"Inflow", "500"}});
    prompt.messages.clear();
    click(mirr.get(), "Command1");
    EXPECT_EQ(prompt.messages, QStringList{"Check your input"});
}

TEST_F(CashFlowWindow, CountKeepsTextsAndEditsFillDown) {
    auto w = open<frmFMMIRR>("IRR");
    set(w.get(), "No_Row", "5");
    FlexGrid& g = *w->grid();
    ASSERT_EQ(g.Rows(), 6);
    // An edit fills the empty cells below it in its column, not the filled ones.
    editCell(g, 2, 1, "Inflow");
    EXPECT_EQ(g.TextMatrix(1, 1), "");
    for (int r = 3; r <= 5; ++r) EXPECT_EQ(g.TextMatrix(r, 1), "Inflow") << r;
    editCell(g, 1, 1, "Outflow");
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(g.TextMatrix(r, 1), "Inflow") << r;
    editCell(g, 1, 2, "1000");
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(g.TextMatrix(r, 2), "1000") << r;
    editCell(g, 3, 2, "400");
    EXPECT_EQ(g.TextMatrix(2, 2), "1000");  // filled cells keep their text
    EXPECT_EQ(g.TextMatrix(3, 2), "400");
    // Typing 3 over 5 keeps the first three rows as they were.
    set(w.get(), "No_Row", "3");
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(3, 1), "Inflow");
    EXPECT_EQ(g.TextMatrix(3, 2), "400");
    click(w.get(), "Command1");
    EXPECT_EQ(text(w.get(), "Result"), "30.62");  // -1000, 1000, 400
}

// The count typed and left by Tab puts the cursor on the first flow's direction, ready for typing.
TEST_F(CashFlowWindow, LeavingTheCountGoesToTheFirstDirection) {
    auto w = open<frmFMMIRR>("IRR");
    auto* count = static_cast<TextWym*>(control(w.get(), "No_Row"));
    count->lineEdit()->setFocus();
    QApplication::processEvents();
    widgettest::type(count->lineEdit(), "3");
    widgettest::key(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    FlexGrid& g = *w->grid();
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
}

// The whole calculation by keyboard alone: the count, Tab, then each flow's direction and amount typed
// in full along the rows (Tab or Enter between cells), the rates, Alt+C. Every key lands in the cell
// the user is in: a direction typed whole takes its item and no letter of it reaches an amount, and a
// stored cell leaves the cursor where Tab or Enter put it.
TEST_F(CashFlowWindow, TypedByKeyboardAlone) {
    struct Case {
        const char* mode;
        const char* keys;
        const char* result;
    } cases[] = {
        {"IRR", "3\tOutflow\t1000\tInflow\t500\tInflow\t700\t", "12.32"},
        {"MIRR", "3\tOutflow\t1000\tInflow\t500\tInflow\t700\t10\t12\t", "12.25%."},
        {"NPV", "3\tOutflow\t1000\tInflow\t500\tInflow\t700\t10\t10\t", "Rs. 30.05"},
        // Enter moves on as Tab does; the directions in small letters.
        {"NPV", "3\toutflow\r1000\rinflow\r500\rinflow\r700\t10\t10\t", "Rs. 30.05"},
        {"MIRR", "3\tOutflow\r1000\rInflow\r500\rInflow\r700\t10\t12\t", "12.25%."},
        // Enter after the last flow goes on to the rates as Tab does: the rate typed next is no flow.
        {"NPV", "3\toutflow\r1000\rinflow\r500\rinflow\r700\r10\r10\r", "Rs. 30.05"},
        {"MIRR", "3\tOutflow\r1000\rInflow\r500\rInflow\r700\r10\r12\r", "12.25%."},
        {"IRR", "3\tOutflow\r1000\rInflow\r500\rInflow\r700\r", "12.32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        auto w = open<frmFMMIRR>(c.mode);
        auto* count = static_cast<TextWym*>(control(w.get(), "No_Row"));
        count->lineEdit()->setFocus();
        QApplication::processEvents();
        typeKeys(*w, c.keys);
        FlexGrid& g = *w->grid();
        EXPECT_EQ(flowsOf(g), (QStringList{"Outflow 1000", "Inflow 500", "Inflow 700"})) << c.mode;
        prompt.messages.clear();
        QTest::keyClick(w->windowHandle(), Qt::Key_C, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_TRUE(prompt.messages.isEmpty()) << c.mode << " " << lastMessage().toStdString();
        EXPECT_EQ(text(w.get(), "Result"), c.result) << c.mode;
    }
}

// A stored amount moves the cursor on along the flows, never back to the first flow: 800 typed over the
// second amount, Enter, and the cursor is on the third flow's direction, where a 9 goes on to its amount; the
// count box is not entered on the way.
TEST_F(CashFlowWindow, AStoredCellKeepsTheCursorWhereTheUserIs) {
    auto w = open<frmFMMIRR>("NPV");
    auto* count = static_cast<TextWym*>(control(w.get(), "No_Row"));
    count->lineEdit()->setFocus();
    QApplication::processEvents();
    typeKeys(*w, "3\tOutflow\t1000\tInflow\t500\tInflow\t700\t10\t10\t");
    QTest::keyClick(w->windowHandle(), Qt::Key_C, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_EQ(text(w.get(), "Result"), "Rs. 30.05");

    FlexGrid& g = *w->grid();
    int countEntered = 0;
    count->lineEdit()->installEventFilter(new FocusInCounter(&countEntered, count));
    g.Select(2, 2);
    g.setFocus();
    QApplication::processEvents();
    typeKeys(*w, "800\r");
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 1);
    typeKeys(*w, "9");
    EXPECT_TRUE(g.isEditing());
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.EditText(), "9");
    g.FinishEditing(true);
    EXPECT_EQ(flowsOf(g), (QStringList{"Outflow 1000", "Inflow 800", "Inflow 700"}));
    EXPECT_EQ(countEntered, 0) << "the count box took the focus while a cell was stored";
    EXPECT_FALSE(count->lineEdit()->hasSelectedText());
    QTest::keyClick(w->windowHandle(), Qt::Key_C, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(text(w.get(), "Result"), "Rs. 277.99");  // -1000, 800, 700 at 10 %
}

// Enter on the last flow left as it is goes on to the loan rate, as Tab does; on an earlier flow it stays
// in the grid, on the next cell.
TEST_F(CashFlowWindow, EnterOnTheLastFlowGoesOnToTheRates) {
    auto w = open<frmFMMIRR>("NPV");
    set(w.get(), "No_Row", "2");
    FlexGrid& g = *w->grid();
    typeFlows(g, {{"Outflow", "100"}, {"Inflow", "120"}});
    g.Select(1, 2);
    g.setFocus();
    QApplication::processEvents();
    typeKeys(*w, "\r");
    EXPECT_TRUE(g.hasFocus());
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 1);
    g.Select(2, 2);
    typeKeys(*w, "\r");
    auto* loan = static_cast<TextWym*>(control(w.get(), "Loan_Rate"));
    EXPECT_TRUE(loan->lineEdit()->hasFocus());
    typeKeys(*w, "9");
    EXPECT_EQ(loan->text(), "9");
    EXPECT_EQ(flowsOf(g), (QStringList{"Outflow 100", "Inflow 120"}));
}

// The flows of the current project ("Auto").
class CashFlowAuto : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ProgramState& s = ctx->state;
        s.CurrentClientCode = "AUTO01";
        s.CurrentProjectId = 2;
        s.ProjectionYears = 3;
    }
    void exec(const QString& sql, const QVariantList& params) { ctx->db.query(sql, params); }
    void costs(double expenditure, double cost) {
        exec(QString("INSERT INTO `%1` (cCodeNo, nProjID, nPCID, RecID, cType, cParticular, nValue) VALUES "
                     "(?, ?, 1, 1, 'LAND', 'Advance paid', ?)")
                 .arg(Tables::DBCMAProjectExp),
             {"AUTO01", 2, expenditure});
        exec(QString("INSERT INTO `%1` (cCodeNo, nProjID, nPCID, cType, cDescription, nValue) VALUES "
                     "(?, ?, 1, 'LAND', 'Land', ?), (?, ?, 2, 'BUILDING', 'Shed', ?)")
                 .arg(Tables::DBCMAProjectCost),
             {"AUTO01", 2, cost / 2, "AUTO01", 2, cost / 2});
        // Another project's cost must not count.
        exec(QString("INSERT INTO `%1` (cCodeNo, nProjID, nPCID, cType, cDescription, nValue) VALUES "
                     "('AUTO01', 3, 1, 'LAND', 'Other', 999999)")
                 .arg(Tables::DBCMAProjectCost),
             {});
    }
    void taxLines() {
        FigureRow pbt, tax;
        pbt.cType = tax.cType = "PRVTAX";
        pbt.nIGDID = 1001;
        pbt.RecID = 1;
        tax.nIGDID = 1003;
        tax.RecID = 3;
        pbt.values.Estimated = 70000;  // not a projected year
        pbt.values.Projected = {100000, 150000, 200000, 0, 0, 0, 0};
        tax.values.Projected = {30000, 45000, 60000, 0, 0, 0, 0};
        FiguresStore(*ctx).insertRows({pbt, tax});
    }
    void depreciation(const QString& code, int block, double dep, double add) {
        exec(QString("INSERT INTO `%1` (cCodeNo, nProjID, nDepID, cType, cParticular, nDepreciation, nAddDep) "
                     "VALUES (?, ?, ?, ?, 'Block', ?, ?)")
                 .arg(Tables::DBCMADepChart),
             {"AUTO01", 2, block, code, dep, add});
    }
};

TEST_F(CashFlowAuto, ProjectFlowsFromCostsTaxAndDepreciation) {
    costs(50000, 200000);
    taxLines();
    // A chart that lacks the third projected year; its later years must not move up.
    for (const char* code : {"Act1", "Act2", "Estd"}) depreciation(code, 1, 11111, 0);
    depreciation("Pro1", 1, 40000, 5000);
    depreciation("Pro1", 2, 10000, 0);
    depreciation("Pro2", 1, 35000, 0);
    depreciation("Pro2", 2, 8000, 0);
    depreciation("Pro4", 1, 77777, 0);

    ctx->state.FrmType = "IRR";
    auto w = std::make_unique<frmFMMIRR>(*ctx);
    widgettest::showActive(*w);
    w->SelectMode(1);
    EXPECT_EQ(text(w.get(), "No_Row"), "4");
    EXPECT_FALSE(control(w.get(), "No_Row")->isEnabled());
    const FlexGrid& g = *w->grid();
    ASSERT_EQ(g.Rows(), 5);
    // 250,000 out; in: 100,000 - 30,000 + 55,000; 150,000 - 45,000 + 43,000; 200,000 - 60,000.
    const QStringList expected[] = {
        {"1", "Outflow", "250000"}, {"2", "Inflow", "125000"}, {"3", "Inflow", "148000"}, {"4", "Inflow", "140000"}};
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ((QStringList{g.TextMatrix(r, 0), g.TextMatrix(r, 1), g.TextMatrix(r, 2)}), expected[r - 1]) << r;
    EXPECT_EQ(text(w.get(), "Result"), "29.29");
    EXPECT_TRUE(prompt.messages.isEmpty());

    // Manual empties the count and the result and leaves only the heading row.
    w->SelectMode(0);
    EXPECT_EQ(text(w.get(), "No_Row"), "");
    EXPECT_EQ(text(w.get(), "Result"), "");
    EXPECT_TRUE(control(w.get(), "No_Row")->isEnabled());
    EXPECT_EQ(g.Rows(), 1);
}

TEST_F(CashFlowAuto, NoProjectedYearLeavesOneFlow) {
    ctx->state.ProjectionYears = 0;
    costs(0, 100000);
    ctx->state.FrmType = "IRR";
    auto w = std::make_unique<frmFMMIRR>(*ctx);
    widgettest::showActive(*w);
    w->SelectMode(1);
    EXPECT_EQ(text(w.get(), "No_Row"), "1");
    EXPECT_EQ(w->grid()->Rows(), 2);
    EXPECT_EQ(w->grid()->TextMatrix(1, 2), "100000");
    EXPECT_EQ(prompt.messages, QStringList{"Check your input"});
}
