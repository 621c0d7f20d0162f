// The loan window's grid by keys alone: the years a linked loan's link computes take no typing, are passed by Tab
// and Enter, keep their computed figures through Save and a new opening, and follow the link as it is ticked or
// cleared in the details; the same years of an unlinked loan, and a linked term loan's actual years, stay typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QSqlQuery>

#include "controls/FlexGrid.h"
#include "controls/SidePanel.h"
#include "controls/WidgetTestSupport.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Prompt.h"
#include "core/YearValues.h"
#include "engine/EngineSql.h"
#include "grid/FlexGridModel.h"
#include "schedules/LoanRegister.h"
#include "schedules/windows/FrmCashCrLimit.h"
#include "schedules/windows/ScheduleWindows.h"
#include "support/SampleProject.h"
#include "support/WindowTest.h"

namespace {

struct Case {
    const char* what;
    const char* type;    // the loan type
    bool linked;         // the first loan is linked with the profit and loss account
    const char* format;  // the amount format
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class LoanGridKindsTest : public WindowTest, public ::testing::WithParamInterface<Case> {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterScheduleWindows(registry); }

    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        const SampleProject p = SampleProject::writeManufacturing(ctx->db, "KLOAN");
        p.makeCurrent(ctx->state);
        ctx->state.BaseYear = 2009;  // the estimated year ends 31/03/2011
        ctx->state.UnitType = 2;     // both actual years in use
        ctx->state.ProjectionYears = 7;
        ctx->db.exec("DELETE FROM DBCMAInterestDtl WHERE cCodeNo='KLOAN'");
        ctx->db.exec("DELETE FROM DBCMAProjectionDtl WHERE cCodeNo='KLOAN' AND cType LIKE '%-INTBAL'");
    }

    // A loan saved with its terms (a cash credit of 500000 from 15/10/2010, or a monthly term loan of 120000 from
    // 10/04/2010 repaid in 24 instalments from 31/05/2010, both at 12 %), linked as asked, as its Detail, Save and
    // Back store it; typed interest in the years the link does not compute.
    double addLoan(const QString& type, const QString& name, bool linked) {
        ctx->state.FlagType = type;
        LoanRegister loans(*ctx);
        LoanRegister::Details d;
        d.particular = name;
        const bool cashCredit = type == fc::CashCredit;
        d.amount = cashCredit ? "500000" : "120000";
        d.disbursed = cashCredit ? "31/10/2010" : "30/04/2010";
        d.repayment = cashCredit ? "" : "31/05/2010";
        d.rate = "12";
        d.period = cashCredit ? "0" : "24";
        d.mode = "Monthly";
        d.linked = linked;
        double id = 0;
        loans.SaveLoanDetails(d, id);
        QStringList sets;
        for (int i = 0; i < YearValues::Count; ++i) sets << QString("%1=%2").arg(YearColumns[i]).arg(100 + i);
        ctx->db.exec(
            "UPDATE DBCMAInterestDtl SET " + sets.join(',') + " WHERE cCodeNo='KLOAN' AND cType=? AND nIntID=?",
            {type, id});
        if (linked) {
            FlexGridModel none;
            loans.LinkWithProfitAndLoss(none, id, LoanSchedule::Method::FixedPrincipal, 0);
        }
        return id;
    }

    FrmCashCrLimit* open(const QString& type) {
        host->UnloadChildForms();
        QApplication::processEvents();
        auto* w = openFor<FrmCashCrLimit>("FrmCashCrLimit", "PNLTRD");
        if (!w) return nullptr;
        w->findChild<SidePanel*>("MyToolBar")->click(type);
        QApplication::processEvents();
        return w;
    }
    static FlexGrid* gridOf(QWidget* w) { return w->findChild<FlexGrid*>("Grid"); }

    // The years (grid columns) of a loan's row that its link computes, as the loan window's rule gives them: every
    // year of a cash credit, the estimated and projected years of a term loan (its actual years' interest is typed).
    static bool computed(const Case& c, bool linked, int col) {
        if (!linked || col < 3) return false;
        if (QString(c.type) == fc::CashCredit) return true;
        if (QString(c.type) == fc::TermLoan) return col >= 5;
        return false;  // other loans have nothing to link
    }

    QList<double> stored(const QString& type, double id) {
        QSqlQuery q = ctx->db.query(
            "SELECT " + YearColumnList() + " FROM DBCMAInterestDtl WHERE cCodeNo='KLOAN' AND cType=? AND nIntID=?",
            {type, id});
        QList<double> v;
        if (q.next())
            for (int i = 0; i < YearValues::Count; ++i) v << q.value(i).toDouble();
        return v;
    }
};

// Typed along from the first loan's name by Tab (and by Enter): the keys pass the linked loan's computed years
// and land on the next cell that takes typing; a key on a computed cell changes nothing; Save and a new opening
// keep the typed figures as typed and the computed ones as the link computed them.
TEST_P(LoanGridKindsTest, KeysPassTheComputedYearsAndTheyKeepTheLinksFigures) {
    const Case& c = GetParam();
    for (const Qt::Key move : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(move == Qt::Key_Tab ? "Tab" : "Enter");
        ctx->db.exec("DELETE FROM DBCMAInterestDtl WHERE cCodeNo='KLOAN'");
        ctx->db.exec("DELETE FROM DBCMAProjectionDtl WHERE cCodeNo='KLOAN' AND cType LIKE '%-INTBAL'");
        ctx->state.AmountFormat = c.format;
        const double first = addLoan(c.type, "FIRST LOAN", c.linked);
        const double second = addLoan(c.type, "SECOND LOAN", false);
        if (c.linked && QString(c.type) != fc::OtherLoan) {
            // The link's figures differ from what was typed in the years it computes.
            const QList<double> linkedYears = stored(c.type, first);
            ASSERT_EQ(linkedYears.size(), YearValues::Count);
            EXPECT_NE(linkedYears[5], 105);
        }
        if (QString(c.type) == fc::OtherLoan && c.linked)
            ctx->db.exec("UPDATE DBCMAInterestDtl SET nLinkPnl=1 WHERE cCodeNo='KLOAN' AND nIntID=?", {first});
        const QList<double> before = stored(c.type, first);

        FrmCashCrLimit* w = open(c.type);
        ASSERT_NE(w, nullptr);
        FlexGrid* g = gridOf(w);
        ASSERT_EQ(g->Rows(), 5);  // two loans and the empty row
        ASSERT_EQ(g->TextMatrix(2, 0).toDouble(), first);
        ASSERT_EQ(g->TextMatrix(3, 0).toDouble(), second);

        // Every cell's kind, by the rule, and the grid opens on a cell that takes typing.
        for (int r = 2; r <= 4; ++r)
            for (int col = 2; col < g->Cols(); ++col)
                EXPECT_EQ(g->CellKindAt(r, col),
                          computed(c, r == 2 && c.linked, col) ? CellKind::Computed : CellKind::Typed)
                    << r << "," << col;
        EXPECT_TRUE(g->TakesTyping(g->Row(), g->Col())) << g->Row() << "," << g->Col();

        // The cells the keys should visit, in order: the first loan's name and its typed years, then the second
        // loan's, then the empty row's name.
        QList<std::pair<int, int>> path;
        for (int r = 2; r <= 3; ++r)
            for (int col = 2; col < g->Cols(); ++col)
                if (!computed(c, r == 2 && c.linked, col)) path.append({r, col});
        path.append({4, 2});

        g->setFocus();
        g->Select(2, 2);
        QMap<std::pair<int, int>, double> typed;
        const bool rupees = QString(c.format) == "0";
        for (int i = 0; i + 1 < path.size(); ++i) {
            const auto [r, col] = path[i];
            ASSERT_EQ(g->Row(), r) << "step " << i;
            ASSERT_EQ(g->Col(), col) << "step " << i;
            if (col == 2) {
                widgettest::typeFocused(g, r == 2 ? "Bank Loan" : "Other Bank");
            } else {
                const double v = 1000 + 37 * i + (rupees ? 0 : 0.25);
                widgettest::typeFocused(g, QString::number(v, 'f', rupees ? 0 : 2));
                typed[{r, col}] = v;
            }
            widgettest::key(widgettest::focusedIn(g), move, Qt::NoModifier, move == Qt::Key_Tab ? "\t" : "\r");
            QApplication::processEvents();
        }
        EXPECT_EQ(g->Row(), path.last().first);
        EXPECT_EQ(g->Col(), path.last().second);

        // A key and Delete on a computed year change nothing.
        if (c.linked && QString(c.type) != fc::OtherLoan) {
            const QString shown = g->TextMatrix(2, 7);
            g->Select(2, 7);
            widgettest::type(g, "9");
            QApplication::processEvents();
            EXPECT_EQ(g->TextMatrix(2, 7), shown);
            prompt.answers = {Prompt::Answer::No};
            widgettest::key(g, Qt::Key_Delete);
            QApplication::processEvents();
            EXPECT_EQ(g->TextMatrix(2, 7), shown);
            EXPECT_EQ(g->Rows(), 5);
        }

        prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::Yes};
        windowtest::click(w, "CmdSave");
        for (const bool reopened : {false, true}) {
            SCOPED_TRACE(reopened ? "reopened" : "saved");
            if (reopened) {
                w = open(c.type);
                ASSERT_NE(w, nullptr);
                g = gridOf(w);
            }
            for (const auto& [cell, v] : typed.asKeyValueRange())
                EXPECT_NEAR(g->ValueMatrix(cell.first, cell.second), v, 1e-9) << cell.first << "," << cell.second;
            const QList<double> after = stored(c.type, first);
            for (int col = 3; col < g->Cols(); ++col) {
                if (!computed(c, c.linked, col)) continue;
                EXPECT_NEAR(after[col - 3], before[col - 3], 1e-9) << "computed year " << col << " was replaced";
                EXPECT_NEAR(g->ValueMatrix(2, col), before[col - 3], 1e-9) << col;
                EXPECT_EQ(g->CellKindAt(2, col), CellKind::Computed) << col;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Loans, LoanGridKindsTest,
                         ::testing::Values(Case{"LinkedCashCreditInRupees", fc::CashCredit, true, "0"},
                                           Case{"LinkedCashCreditInLakhs", fc::CashCredit, true, "0.00"},
                                           Case{"UnlinkedCashCreditInRupees", fc::CashCredit, false, "0"},
                                           Case{"LinkedTermLoanInRupees", fc::TermLoan, true, "0"},
                                           Case{"LinkedTermLoanInLakhs", fc::TermLoan, true, "0.00"},
                                           Case{"UnlinkedTermLoanInLakhs", fc::TermLoan, false, "0.00"},
                                           Case{"OtherLoanMarkedLinkedInRupees", fc::OtherLoan, true, "0"},
                                           Case{"OtherLoanInLakhs", fc::OtherLoan, false, "0.00"}),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.what); });

// Ticking the link in a loan's details and going Back makes its computed years computed at once; clearing it makes
// them typed again, holding the figures the link last gave.
class LoanLinkSwitchTest : public LoanGridKindsTest {};

TEST_P(LoanLinkSwitchTest, TheKindsFollowTheLinkAsItIsTickedAndCleared) {
    const Case& c = GetParam();
    ctx->state.AmountFormat = c.format;
    addLoan(c.type, "PLANT LOAN", false);
    FrmCashCrLimit* w = open(c.type);
    ASSERT_NE(w, nullptr);
    FlexGrid* g = gridOf(w);
    // The kinds of the loan's years, C computed or T typed; a computed year is shown grey, a typed one not.
    auto kinds = [&] {
        QString k;
        for (int col = 3; col < g->Cols(); ++col) {
            const bool isComputed = g->CellKindAt(2, col) == CellKind::Computed;
            k += isComputed ? 'C' : 'T';
            EXPECT_EQ(g->CellBackColor(2, col) == QColor(0xE0, 0xE0, 0xE0), isComputed) << "the look of " << col;
        }
        return k;
    };
    const QString typed(YearValues::Count, 'T');
    EXPECT_EQ(kinds(), typed);
    for (const bool link : {true, false, true}) {
        SCOPED_TRACE(link ? "ticked" : "cleared");
        g->Select(2, 2);
        windowtest::click(w, "cmdDetails");
        w->findChild<QCheckBox*>("ChkCalc")->setChecked(link);
        // The first link replaces the figures typed in the years it computes: Yes.
        prompt.answers = {Prompt::Answer::Yes};
        windowtest::click(w, "cmdBack");
        prompt.answers.clear();
        g = gridOf(w);
        QString expected;
        for (int col = 3; col < g->Cols(); ++col) expected += computed(c, link, col) ? 'C' : 'T';
        EXPECT_EQ(kinds(), expected);
        EXPECT_EQ(expected == typed, !link);
        // The keys from the name go to the first year that takes typing, or on to the next line.
        g->setFocus();
        g->Select(2, 2);
        widgettest::key(widgettest::focusedIn(g), Qt::Key_Tab, Qt::NoModifier, "\t");
        QApplication::processEvents();
        const int firstTyped = int(expected.indexOf('T'));
        if (firstTyped >= 0) {
            EXPECT_EQ(g->Row(), 2);
            EXPECT_EQ(g->Col(), 3 + firstTyped);
        } else {
            EXPECT_EQ(g->Row(), 3);
            EXPECT_EQ(g->Col(), 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Loans, LoanLinkSwitchTest,
                         ::testing::Values(Case{"CashCreditInRupees", fc::CashCredit, true, "0"},
                                           Case{"CashCreditInLakhs", fc::CashCredit, true, "0.00"},
                                           Case{"TermLoanInRupees", fc::TermLoan, true, "0"},
                                           Case{"TermLoanInLakhs", fc::TermLoan, true, "0.00"}),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.what); });

}  // namespace
