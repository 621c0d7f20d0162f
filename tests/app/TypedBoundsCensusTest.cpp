// Every figure column of every window, and every decimal text box, in a rupee project: what it holds
// decides the bound of what may be typed into it. Percentages (growth, rates of interest, depreciation
// and tax, shares) take the percentage bound, 99,999.99; prices, rates per unit and every other amount
// the amount bound, so that a rupee figure above 99,999.99 is taken wherever it is an amount. Each column
// is typed into as a user would, with Rs 9,00,000.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <functional>

#include "app/AppWindows.h"
#include "controls/FlexGrid.h"
#include "controls/TextWym.h"
#include "core/CellNumber.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "proposal/ProjectCost.h"
#include "support/SampleBalanceSheet.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

// What a column holds.
enum class Holds {
    Amount,      // the amount bound: 9,00,000 is taken
    Percentage,  // the percentage bound: 9,00,000 is refused
    UpTo100,     // a percentage the window itself keeps within 0 to 100 (its own rule, no bound message)
};

const char* HoldsName(Holds h) {
    switch (h) {
        case Holds::Amount:
            return "amount";
        case Holds::Percentage:
            return "percentage";
        case Holds::UpTo100:
            return "percentage up to 100";
    }
    return "";
}

using Cell = QPair<int, int>;
using Locate = std::function<Cell(FlexGrid&)>;

bool Shown(const FlexGridModel& g, int c) { return !g.ColHidden(c) && g.ColWidth(c) != 0; }

// The last shown year column (an amount, not a growth %), or the last growth % column.
int LastAmountCol(const FlexGridModel& g) {
    for (int c = g.Cols() - 1; c > 2; --c)
        if (Shown(g, c) && g.TextMatrix(1, c) != "%") return c;
    return -1;
}
int LastPercentCol(const FlexGridModel& g) {
    for (int c = g.Cols() - 1; c > 2; --c)
        if (Shown(g, c) && g.TextMatrix(1, c) == "%") return c;
    return -1;
}
// The first data row whose particulars (column 2) start with the text; -1 when none.
int RowOf(const FlexGridModel& g, const QString& particulars) {
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (g.TextMatrix(r, 2).startsWith(particulars, Qt::CaseInsensitive)) return r;
    return -1;
}

Locate At(int row, int col) {
    return [row, col](FlexGrid&) { return Cell{row, col}; };
}
Locate FirstRowAt(int col) {
    return [col](FlexGrid& g) { return Cell{g.model().FixedRows(), col}; };
}
// A year grid's row by its particulars, in its last projected year's amount or growth %.
Locate YearOf(const QString& particulars, bool growth = false) {
    return [particulars, growth](FlexGrid& g) {
        return Cell{RowOf(g.model(), particulars), growth ? LastPercentCol(g.model()) : LastAmountCol(g.model())};
    };
}
// The first data row of a year grid, in its last projected year's amount or growth %.
Locate FirstYearRow(bool growth = false) {
    return [growth](FlexGrid& g) {
        return Cell{g.model().FixedRows(), growth ? LastPercentCol(g.model()) : LastAmountCol(g.model())};
    };
}
// A row the user names: the particulars are typed into the first data row first.
Locate NamedRow(const QString& particulars) {
    return [particulars](FlexGrid& g) {
        const int r = g.model().FixedRows();
        g.Select(r, 2);
        if (g.EditCell()) {
            g.setEditText(particulars);
            g.FinishEditing();
        }
        if (g.TextMatrix(r, 2) != particulars) return Cell{-1, -1};
        return Cell{r, LastAmountCol(g.model())};
    };
}

void Code(AppContext& ctx, const char* code) { ctx.state.FlagType = code; }

// One figure column of a window, or a text box when `cell` is empty.
struct Column {
    const char* window;  // registered name
    const char* what;    // the column as the user knows it
    std::function<void(AppContext&)> before;
    QStringList reach;    // drawn buttons pressed, in order, to reach it
    const char* control;  // the grid or the box
    Locate cell;
    Holds holds;
};

const QList<Column>& Columns() {
    using P = ProjectCost;
    static const QList<Column> columns = {
        // Cost of project: RATE is a price per unit.
        {"frmProjectCost", "RATE of other assets", nullptr, {"cmdDetail6"}, "Grid", At(1, P::ColRate), Holds::Amount},
        {"frmProjectCost", "VALUE of other assets", nullptr, {"cmdDetail6"}, "Grid", At(1, P::ColValue), Holds::Amount},
        {"frmProjectCost", "NUMBER of machines", nullptr, {"cmdDetail4"}, "Grid", At(1, P::ColNumber), Holds::Amount},
        {"frmProjectCost", "AREA of land", nullptr, {"cmdDetail1"}, "Grid", At(1, P::ColArea), Holds::Amount},
        {"frmProjectCost", "RATE of land", nullptr, {"cmdDetail1"}, "Grid", At(1, P::ColRate), Holds::Amount},
        {"frmProjectCost",
         "VALUE of an expenditure line",
         nullptr,
         {"cmdDetail4", "CmdDetails"},
         "GridDtl",
         At(1, 2),
         Holds::Amount},
        {"frmFinanceMeans", "AMOUNT of a line of finance", nullptr, {"cmdDetail1"}, "Grid", At(1, 2), Holds::Amount},
        {"frmGenInfo",
         "limit now requested",
         [](AppContext& c) { c.state.varGenForm = true; },
         {},
         "Grid",
         FirstRowAt(7),
         Holds::Amount},
        // Partners' yearly shares of the profit.
        {"frmAddInfo", "a partner's share", nullptr, {"cmdAddPartner"}, "Grid", YearOf("RAMESH"), Holds::Percentage},
        // A partner's additions (the first row of a block is the partner's name).
        {"FrmPartnerProjDtl",
         "a partner's capital",
         nullptr,
         {},
         "Grid",
         [](FlexGrid& g) {
             return Cell{g.model().FixedRows() + 2, LastAmountCol(g.model())};
         },
         Holds::Amount},
        // Loans: the yearly interest, the amount disbursed; the rate of interest is kept within 0 to 100.
        {"FrmCashCrLimit", "interest of a year", nullptr, {}, "Grid", FirstYearRow(), Holds::Amount},
        {"FrmCashCrLimit", "AMOUNT DISBURSED", nullptr, {"cmdDetails"}, "TxtAmtDis", nullptr, Holds::Amount},
        {"FrmCashCrLimit", "RATE OF INTEREST", nullptr, {"cmdDetails"}, "TxtIntRate", nullptr, Holds::UpTo100},
        {"frmDepreciationChart", "rate of depreciation", nullptr, {}, "Grid", FirstRowAt(2), Holds::UpTo100},
        {"frmDepreciationChart", "opening cost of a block", nullptr, {}, "Grid", FirstRowAt(3), Holds::Amount},
        {"frmDepreciationChart", "an addition's amount", nullptr, {"cmdAdditions"}, "GridDtl", At(1, 3), Holds::Amount},
        {"frmDepreciationChart", "a deletion's amount", nullptr, {"cmdDeletions"}, "GridDtl", At(1, 4), Holds::Amount},
        // Detail schedules: amounts and prices, the schedule's own percentage rows, a row the user named.
        // Typed creditors: the project does not compute them from the holding periods.
        {"frmFlagType",
         "creditors of an item",
         [](AppContext& c) {
             Code(c, fc::SundryCreditors);
             c.db.exec("UPDATE DBCMAAdditionalInfo SET nSunCr=0 WHERE cCodeNo=? AND nProjID=?",
                       {c.state.CurrentClientCode, c.state.CurrentProjectId});
         },
         {},
         "Grid",
         YearOf("STEEL COIL"),
         Holds::Amount},
        {"frmFlagType",
         "% of overseas sundry creditors",
         [](AppContext& c) { Code(c, fc::SundryCreditors); },
         {},
         "Grid",
         YearOf("% OF OVERSEAS"),
         Holds::Percentage},
        {"frmFlagType",
         "% of provision for tax",
         [](AppContext& c) { Code(c, fc::ProvisionForTax); },
         {},
         "Grid",
         YearOf("% OF PROVISION"),
         Holds::Percentage},
        {"frmFlagType",
         "% of equity dividend",
         [](AppContext& c) { Code(c, fc::ProvisionForTax); },
         {},
         "Grid",
         YearOf("% EQUITY DIVIDEND"),
         Holds::Percentage},
        {"frmFlagType",
         "sales price per unit",
         [](AppContext& c) { Code(c, fc::SalesPrice); },
         {},
         "Grid",
         FirstYearRow(),
         Holds::Amount},
        {"frmFlagType",
         "installed capacity",
         [](AppContext& c) { Code(c, fc::InstalledCapacity); },
         {},
         "Grid",
         FirstYearRow(),
         Holds::Amount},
        {"frmFlagType",
         "income named with a % (\"Interest On 8% Bonds\")",
         [](AppContext& c) { Code(c, fc::NonOperatingIncome); },
         {},
         "Grid",
         NamedRow("Interest On 8% Bonds"),
         Holds::Amount},
        // Item-wise figures: amounts, growth, the export share.
        {"frmDirectExp",
         "sales of an item",
         [](AppContext& c) { Code(c, fc::Sales); },
         {},
         "Grid",
         FirstYearRow(),
         Holds::Amount},
        {"frmDirectExp",
         "growth of sales",
         [](AppContext& c) { Code(c, fc::Sales); },
         {},
         "Grid",
         FirstYearRow(true),
         Holds::Percentage},
        {"frmDirectExp",
         "% of export sales",
         [](AppContext& c) { Code(c, fc::Sales); },
         {},
         "Grid",
         YearOf("% of Export"),
         Holds::Percentage},
        {"frmDirectExp",
         "an indirect expense",
         [](AppContext& c) { Code(c, fc::IndirectExpenses); },
         {},
         "Grid",
         FirstYearRow(),
         Holds::Amount},
        {"frmDirectExp",
         "growth of an indirect expense",
         [](AppContext& c) { Code(c, fc::IndirectExpenses); },
         {},
         "Grid",
         FirstYearRow(true),
         Holds::Percentage},
        // Panels: reserves, holding days, the allocation between stages (kept within 100).
        {"frmPanel",
         "a reserve",
         [](AppContext& c) { Code(c, fc::RevaluationReserve); },
         {},
         "Grid",
         YearOf("ADDITIONS"),
         Holds::Amount},
        {"frmPanel",
         "debtors' days",
         [](AppContext& c) { Code(c, fc::DebtorDays); },
         {},
         "Grid",
         FirstYearRow(),
         Holds::Amount},
        {"frmPanel",
         "raw material to work in process",
         // With two stages the first takes its share; the last holds the remainder.
         [](AppContext& c) {
             Code(c, fc::RawToWipAllocation);
             SampleBalanceSheet::PutItem(c, 902, fc::WipItem, "SECOND STAGE");
         },
         {},
         "Grid",
         FirstYearRow(),
         Holds::UpTo100},
        {"frmProdRatio",
         "inputs per finished good",
         [](AppContext& c) { Code(c, fc::InputsPerFinished); },
         {},
         "Grid",
         [](FlexGrid& g) {
             return Cell{g.model().FixedRows(), g.model().Cols() - 1};
         },
         Holds::Amount},
        // The calculators' decimal boxes.
        {"FrmFMEMI", "loan amount", nullptr, {}, "txtamount", nullptr, Holds::Amount},
        {"FrmFMEMI", "interest rate", nullptr, {}, "txtintrate", nullptr, Holds::Percentage},
        {"FrmFMCom_EMI", "loan amount", nullptr, {}, "txtamount", nullptr, Holds::Amount},
        {"FrmFMFDR", "amount invested", nullptr, {}, "txtamount", nullptr, Holds::Amount},
        {"FrmFMFDR", "rate of interest", nullptr, {}, "txtirate", nullptr, Holds::Percentage},
        {"FrmFMFDR", "TDS rate", nullptr, {}, "txttdsrate", nullptr, Holds::Percentage},
        {"FrmFMDepreciationWDV", "rate of depreciation", nullptr, {}, "txtRate", nullptr, Holds::Percentage},
        {"FrmFMDepreciationWDV", "cost of assets", nullptr, {}, "txtAmount", nullptr, Holds::Amount},
        {"FrmFMDepreciation", "initial cost", nullptr, {}, "txtinitialcost", nullptr, Holds::Amount},
        {"FrmFMDepreciation", "salvage value", nullptr, {}, "txtsalvagevalue", nullptr, Holds::Amount},
        {"FrmFMIR", "loan amount", nullptr, {}, "txtamount", nullptr, Holds::Amount},
        {"FrmFMIR", "EMI", nullptr, {}, "txtemi", nullptr, Holds::Amount},
        {"FrmFMFVInv",
         "future value: monthly saving",
         [](AppContext& c) { c.state.FrmType = "FV"; },
         {},
         "txt1",
         nullptr,
         Holds::Amount},
        {"FrmFMFVInv",
         "future value: rate",
         [](AppContext& c) { c.state.FrmType = "FV"; },
         {},
         "txt2",
         nullptr,
         Holds::Percentage},
        {"FrmFMFVInv",
         "present value: rate",
         [](AppContext& c) { c.state.FrmType = "PV"; },
         {},
         "txt1",
         nullptr,
         Holds::Percentage},
        {"FrmFMFVInv",
         "present value: payments",
         [](AppContext& c) { c.state.FrmType = "PV"; },
         {},
         "txt2",
         nullptr,
         Holds::Amount},
        {"FrmFMFVInv",
         "interest paid: loan amount",
         [](AppContext& c) { c.state.FrmType = "IP"; },
         {},
         "txt1",
         nullptr,
         Holds::Amount},
        {"FrmFMFVInv",
         "interest paid: rate",
         [](AppContext& c) { c.state.FrmType = "IP"; },
         {},
         "txt2",
         nullptr,
         Holds::Percentage},
        {"frmFMMIRR",
         "loan rate",
         [](AppContext& c) { c.state.FrmType = "MIRR"; },
         {},
         "Loan_Rate",
         nullptr,
         Holds::Percentage},
        {"frmFMMIRR",
         "reinvestment rate",
         [](AppContext& c) { c.state.FrmType = "MIRR"; },
         {},
         "Inv_Rate",
         nullptr,
         Holds::Percentage},
    };
    return columns;
}

void SendKey(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

const QString Typed = "900000";
const QString PercentBeyond = "Percentage cannot be greater than 99,999.99!";

class TypedBoundsCensusTest : public WindowTest {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterAppWindows(registry); }

    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        // A partnership manufacturer in whole rupees, with partners, loans and a machine whose expenditure
        // can be opened.
        const SampleProject p = SampleProject::writeManufacturing(ctx->db, "BOUNDS");
        SampleProject::writeBalanceSheetRows(ctx->db, p);
        SampleProject::writePartners(ctx->db, p);
        p.makeCurrent(ctx->state);
        ctx->state.CurrentClientStatus = "03";
        ctx->state.AmountFormat = "0";
        ctx->db.exec(
            "INSERT INTO DBCMAProjectCost (cCodeNo, nProjID, nPCID, cType, cDescription, cSupNameAdd, cUnit, nNumber, "
            "nArea, nRate, nValue) VALUES ('BOUNDS', 1, 1, ?, 'Power Press', 'ABC Machines', 'NOS', 1, 0, 95, 95)",
            {QString(fc::IndigenousMachinery)});
    }

    QWidget* open(const Column& column) {
        host->UnloadChildForms();
        QApplication::processEvents();
        ctx->state.varGenForm = false;
        ctx->state.FlagType.clear();
        if (column.before) column.before(*ctx);
        QWidget* w = host->openWindow(column.window);
        QApplication::processEvents();
        if (!w) return nullptr;
        for (const QString& button : column.reach) {
            auto* b = w->findChild<cmd*>(button);
            if (!b) {
                ADD_FAILURE() << "no button " << button.toStdString();
                return nullptr;
            }
            // A detail opens on the first data row of the grid on show.
            for (FlexGrid* g : w->findChildren<FlexGrid*>())
                if (g->isVisibleTo(w) && g->Rows() > g->model().FixedRows()) g->Select(g->model().FixedRows(), 1);
            b->click();
            QApplication::processEvents();
        }
        return w;
    }
};

// The table lists every decimal text box of the windows it names and of the calculators, so that a box
// added later is given its kind here.
TEST_F(TypedBoundsCensusTest, EveryDecimalBoxIsInTheTable) {
    QStringList windows;
    for (const Column& c : Columns()) windows << c.window;
    for (const QString& name : host->registry().names())
        if (name.contains("FM")) windows << name;
    windows.removeDuplicates();
    for (const QString& name : windows) {
        host->UnloadChildForms();
        QApplication::processEvents();
        ctx->state.FlagType.clear();
        for (const Column& c : Columns())
            if (name == c.window && c.before) c.before(*ctx);
        QWidget* w = host->openWindow(name);
        QApplication::processEvents();
        ASSERT_NE(w, nullptr) << name.toStdString();
        for (TextWym* box : w->findChildren<TextWym*>()) {
            if (box->textType() != 1 || box->isLocked()) continue;
            bool listed = false;
            for (const Column& c : Columns())
                listed = listed || (name == c.window && box->objectName() == c.control && !c.cell);
            EXPECT_TRUE(listed) << name.toStdString() << ": the decimal box " << box->objectName().toStdString()
                                << " is not in the table";
        }
    }
    host->UnloadChildForms();
}

// One test for each column, so that one column's fault never hides another's.
class TypedBoundsColumnTest : public TypedBoundsCensusTest, public ::testing::WithParamInterface<int> {};

TEST_P(TypedBoundsColumnTest, TakesWhatItHolds) {
    const Column& column = Columns()[GetParam()];
    SCOPED_TRACE(std::string(column.window) + ", " + column.what + ": " + HoldsName(column.holds));
    QWidget* w = open(column);
    ASSERT_NE(w, nullptr);
    prompt.messages.clear();
    if (!column.cell) {
        // A text box: typed key by key, then left.
        auto* box = w->findChild<TextWym*>(column.control);
        ASSERT_NE(box, nullptr) << column.control;
        ASSERT_TRUE(box->isVisibleTo(w) && box->isEnabled());
        QLineEdit* e = box->lineEdit();
        e->setFocus();
        e->selectAll();
        for (const QChar ch : Typed) SendKey(e, Qt::Key_0 + ch.digitValue(), ch);
        const double typed = e->text().toDouble();
        switch (column.holds) {
            case Holds::Amount:
                EXPECT_EQ(typed, 900000);
                break;
            case Holds::Percentage:
                EXPECT_LE(typed, 99999.99);
                EXPECT_GT(typed, 100);
                break;
            case Holds::UpTo100:
                EXPECT_LE(typed, 100);
                break;
        }
        host->UnloadChildForms();
        return;
    }
    auto* grid = w->findChild<FlexGrid*>(column.control);
    ASSERT_NE(grid, nullptr) << column.control;
    ASSERT_TRUE(grid->isVisibleTo(w));
    const auto [row, col] = column.cell(*grid);
    ASSERT_GE(row, grid->model().FixedRows());
    ASSERT_GE(col, 0);
    ASSERT_LT(row, grid->Rows());
    ASSERT_LT(col, grid->Cols());
    prompt.messages.clear();
    const QString before = grid->TextMatrix(row, col);
    grid->Select(row, col);
    ASSERT_TRUE(grid->EditCell()) << "the cell (" << row << ", " << col << ") cannot be edited";
    grid->setEditText(Typed);
    grid->FinishEditing();
    QApplication::processEvents();
    const double shown = grid->model().ValueMatrix(row, col);
    const QStringList bounds = prompt.messages.filter(QRegularExpression("cannot be"));
    switch (column.holds) {
        case Holds::Amount:
            EXPECT_TRUE(bounds.isEmpty()) << bounds.join('|').toStdString();
            EXPECT_EQ(shown, 900000) << grid->TextMatrix(row, col).toStdString();
            break;
        case Holds::Percentage:
            EXPECT_EQ(bounds, QStringList{PercentBeyond});
            EXPECT_EQ(shown, CellNumber(before)) << grid->TextMatrix(row, col).toStdString();
            break;
        case Holds::UpTo100:
            EXPECT_TRUE(bounds.isEmpty()) << bounds.join('|').toStdString();
            EXPECT_LE(shown, 100) << grid->TextMatrix(row, col).toStdString();
            break;
    }
    host->UnloadChildForms();
}

INSTANTIATE_TEST_SUITE_P(Columns, TypedBoundsColumnTest, ::testing::Range(0, int(Columns().size())),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return windowtest::caseName(Columns()[param.param].window, Columns()[param.param].what);
                         });

}  // namespace
