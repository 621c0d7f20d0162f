// A project changed after its reports were shown: after each change of its settings, items or loans, every
// figure of the profit and loss account, the balance sheet, Forms II to VI, the DSCR and the cash flow is what
// the same typed figures give on a fresh copy of the project built with the new settings from the start, with
// no other window opened in between. The refresh is the program's own (InstallDerivedRowRefresh).
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <functional>

#include "app/AppWindows.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "core/YearValues.h"
#include "engine/CashBalancing.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "entry/StoredTotals.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "projects/ItemGoodsGrid.h"
#include "projects/ProjectSettings.h"
#include "reports/ReportLoader.h"
#include "schedules/DepreciationChart.h"
#include "schedules/LoanRegister.h"
#include "support/FormsAddUp.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

// What the user set up: the project's settings, its items and its term loan's dates.
struct Shape {
    int baseYear = 2022;
    int projectionYears = 5;
    bool itemDeleted = false;  // the sample's second finished good
    bool itemAdded = false;    // a new finished good, "NEW GOODS"
    QString disbursed = "31/03/2024";
    QString repayment = "30/06/2024";
    // The direct expenses kept in Auto mode (their percentages the growth of sales), and the second finished
    // good's sales flat, so that the growth of sales changes when it goes.
    bool autoMode = false;
    // The amount format, and the constitution when not the sample's own ("03" brings the partners' accounts).
    QString format = "0.00";
    QString status;
};

// One change made through the logic its window calls, and the setup it leads to.
struct Step {
    const char* what;
    std::function<void(Shape&)> change;
};

class RecomputeAfterChangeTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        InstallDerivedRowRefresh(*ctx);
        prompt.defaultAnswer = Prompt::Answer::Yes;
    }

    bool manufacturer() const { return ctx->state.BusinessNature.toUpper() == "MANUFACTURER"; }
    double deletedItem() const { return manufacturer() ? 5 : 2; }

    // The sample built as a user builds it under `setup`: its typed figures, a chart of two blocks typed in the
    // first year, a linked term loan and cash credit, the settings and items as given; then each schedule opened and
    // saved once (the totals, the chart shown in its last year, the loan's Detail saved).
    void build(const QString& code, bool mfc, const Shape& setup) {
        SampleProject p =
            mfc ? SampleProject::writeManufacturing(ctx->db, code) : SampleProject::writeTrading(ctx->db, code);
        SampleProject::writeBalanceSheetRows(ctx->db, p);
        if (setup.status == "03") SampleProject::writePartners(ctx->db, p);
        if (!setup.status.isEmpty()) p.clientStatus = setup.status;
        p.makeCurrent(ctx->state);
        ctx->state.AmountFormat = setup.format;
        ctx->state.BaseYear = setup.baseYear;
        ctx->state.ProjectionYears = setup.projectionYears;
        ctx->db.exec(
            QString("UPDATE %1 SET cBaseYear=?,nProjectionYr=? WHERE cCodeNo=?").arg(Tables::DBCMAAdditionalInfo),
            {QString::number(setup.baseYear), setup.projectionYears, code});
        // Two blocks as the chart window stores a new block: a row for each of the ten years with its rate,
        // the first year's opening typed.
        ctx->db.exec(QString("DELETE FROM %1 WHERE cCodeNo=?").arg(Tables::DBCMADepChart), {code});
        const char* years[] = {"Act1", "Act2", "Estd", "Pro1", "Pro2", "Pro3", "Pro4", "Pro5", "Pro6", "Pro7"};
        for (const auto& [id, name, rate, opening] :
             {std::tuple{1, "PLANT AND MACHINERY", 15.0, 800.0}, std::tuple{2, "FURNITURE", 10.0, 300.0}})
            for (const char* year : years)
                ctx->db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nDepID,cType,cParticular,nDepRate,nOpenWDVCost,"
                                     "nOpenWDVAccDep,nTotal,nDepreciation,nAddDep,nCloseWDVCost,nCloseWDVAccDep,"
                                     "nDepAdjust) VALUES(?,1,?,?,?,?,?,0,0,0,0,0,0,0)")
                                 .arg(Tables::DBCMADepChart),
                             {code, id, year, name, rate, QString(year) == "Act1" ? opening : 0.0});
        if (setup.autoMode) {
            ctx->db.exec(QString("UPDATE %1 SET nOptAuto=0 WHERE cCodeNo=? AND cType=?").arg(Tables::DBCMADirectExp),
                         {code, fc::DirectExpenses});
            QStringList flat;
            for (const char* year : YearColumns) flat << QString(year) + "=400";
            ctx->db.exec(QString("UPDATE %1 SET %2 WHERE cCodeNo=? AND cType=? AND nIGDID=?")
                             .arg(Tables::DBCMADirectExp, flat.join(',')),
                         {code, fc::Sales, deletedItem()});
        }
        if (setup.itemDeleted) {
            const double item = deletedItem();
            for (const char* table : {Tables::DBCMADirectExp, Tables::DBCMAProjectionDtl, Tables::DBCMAItemGoodsDtl})
                ctx->db.exec(QString("DELETE FROM %1 WHERE cCodeNo=? AND nIGDID=?").arg(table), {code, item});
            ctx->db.exec(
                QString("DELETE FROM %1 WHERE cCodeNo=? AND (nIGDIDr=? OR nIGDIDc=?)").arg(Tables::DBCMAProductRatio),
                {code, item, item});
        }
        if (setup.itemAdded) addItem();
        ctx->state.FlagType = fc::TermLoan;
        LoanRegister loans(*ctx);
        double loanId = 0;
        ASSERT_TRUE(loans.SaveLoanDetails(loan(setup), loanId));
        FlexGridModel none;
        ASSERT_EQ(loans.LinkWithProfitAndLoss(none, loanId, LoanSchedule::Method::FixedPrincipal, 0),
                  LoanRegister::Outcome::Done);
        // A cash credit linked too, its interest from its date.
        ctx->state.FlagType = fc::CashCredit;
        LoanRegister cashCredit(*ctx);
        LoanRegister::Details cc;
        cc.particular = "CASH CREDIT LIMIT";
        cc.amount = "150";
        cc.disbursed = "01/10/2023";
        cc.rate = "10.25";
        cc.linked = true;
        double ccId = 0;
        ASSERT_TRUE(cashCredit.SaveLoanDetails(cc, ccId));
        ASSERT_EQ(cashCredit.LinkWithProfitAndLoss(none, ccId, LoanSchedule::Method::FixedPrincipal, 0),
                  LoanRegister::Outcome::Done);
        RecomputeStoredTotals(*ctx);
        // The direct expenses saved in Auto mode: each year's percentage the growth of the sales.
        if (setup.autoMode) {
            clsDBCalculation engine(*ctx);
            if (mfc)
                engine.clsFuncGetPnLMFC(Tables::DBCMATmpTable);
            else
                engine.clsFuncGetPnLTrad(Tables::DBCMATmpTable);
            const YearValues sales = StatementTable::ReadRow(ctx->db, Tables::DBCMATmpTable, 1);
            QStringList sets;
            for (int y = 1; y < YearValues::Count; ++y)
                sets << QString("%1Per=%2")
                            .arg(YearColumns[y])
                            .arg(sales[y - 1] == 0 ? 0
                                                   : RoundHalfUp((sales[y] - sales[y - 1]) * 100 / sales[y - 1], 2));
            ctx->db.exec(
                QString("UPDATE %1 SET %2 WHERE cCodeNo=? AND cType=?").arg(Tables::DBCMADirectExp, sets.join(',')),
                {code, fc::DirectExpenses});
        }
        DepreciationChart chart(*ctx);
        FlexGridModel shown;
        chart.LoadChartGrid(shown, chart.years().last());
    }
    static LoanRegister::Details loan(const Shape& setup) {
        LoanRegister::Details d;
        d.particular = "PLANT LOAN";
        d.amount = "240";
        d.disbursed = setup.disbursed;
        d.repayment = setup.repayment;
        d.rate = "11.5";
        d.period = "48";
        d.mode = "Monthly";
        d.linked = true;
        return d;
    }
    void addItem() {
        ItemGoodsGrid lists(*ctx);
        FlexGridModel g;
        lists.LoadGridRows(g, "IGDFIN");
        const int r = g.Rows() - 1;
        g.setRows(g.Rows() + 1);
        g.setTextMatrix(r, 1, "NEW GOODS");
        g.setTextMatrix(r, 2, "NOS");
        ASSERT_TRUE(lists.SaveGridRows(g, "IGDFIN"));
    }
    void deleteItem() {
        ItemGoodsGrid lists(*ctx);
        FlexGridModel g;
        lists.LoadGridRows(g, "IGDFIN");
        int row = -1;
        for (int r = 1; r < g.Rows(); ++r)
            if (g.ValueMatrix(r, 0) == deletedItem()) row = r;
        ASSERT_GE(row, 1);
        ASSERT_TRUE(lists.DeleteGridRow(g, {row, 1}, "IGDFIN"));
    }
    void saveSettings(const Shape& setup) {
        ProjectSettings settings(*ctx);
        std::optional<ProjectSettings::Settings> s = settings.LoadAdditionalInfo();
        ASSERT_TRUE(s);
        s->baseYear = QString::number(setup.baseYear);
        s->projectionYears = setup.projectionYears;
        ASSERT_EQ(settings.Save(*s, setup.format), ProjectSettings::SaveResult::Saved);
    }
    void saveLoanDates(const Shape& setup) {
        ctx->state.FlagType = fc::TermLoan;
        LoanRegister loans(*ctx);
        double loanId = ctx->db
                            .scalar(QString("SELECT nIntID FROM %1 WHERE cCodeNo=? AND cType=? AND cParticular=?")
                                        .arg(Tables::DBCMAInterestDtl),
                                    {ctx->state.CurrentClientCode, fc::TermLoan, "PLANT LOAN"})
                            .toDouble();
        ASSERT_GT(loanId, 0);
        ASSERT_TRUE(loans.SaveLoanDetails(loan(setup), loanId));
        FlexGridModel none;
        loans.LinkWithProfitAndLoss(none, loanId, LoanSchedule::Method::FixedPrincipal, 0);
    }

    // The table of changes on one sample: after each change, every figure against a fresh copy's.
    void run(bool mfc, bool autoMode = false);
    // Each case from its own setup, its changes made in turn; with `addsUp` every form of the changed project
    // also adds up as shown after each change.
    using Case = std::pair<Shape, QList<Step>>;
    void runCases(bool mfc, const QList<Case>& cases, bool addsUp = false);
    // The amount-format switches and round trips on one sample under a constitution.
    void runFormats(bool mfc, const QString& status);

    // Every figure of the statements and reports, in the years in use, as shown.
    QStringList figures() {
        const ProgramState& s = ctx->state;
        QList<int> years;
        for (int y = s.UnitType == 2 ? 0 : s.UnitType == 1 ? 0 : 2; y < 3 + s.ProjectionYears; ++y)
            if (!(s.UnitType == 1 && y == 1)) years << y;
        QStringList out;
        // The stored rows that follow the sales: the direct expenses with their growth percentages.
        QStringList columns{"cParticular", "nOptAuto"};
        for (int y = 0; y < YearValues::Count; ++y) {
            if (y > 0) columns << QString(YearColumns[y]) + "Per";
            columns << YearColumns[y];
        }
        QSqlQuery q =
            ctx->db.query(QString("SELECT %1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY RecID")
                              .arg(columns.join(','), Tables::DBCMADirectExp),
                          ProjectKey::Current(s).params() << fc::DirectExpenses);
        while (q.next()) {
            QStringList cells{"EXPDIR"};
            for (int i = 0; i < columns.size(); ++i) cells << q.value(i).toString();
            out << cells.join('|');
        }
        auto statement = [&](const QString& name, const char* table) {
            for (const StatementRow& r : StatementTable::Read(ctx->db, table)) {
                QStringList cells{name, QString::number(r.RecID), r.cParticular};
                for (int y : years) cells << FormatAmount(r.values[y], "0.00");
                out << cells.join('|');
            }
        };
        clsDBCalculation engine(*ctx);
        if (manufacturer())
            engine.clsFuncGetPnLMFC(Tables::DBCMATmpTable);
        else
            engine.clsFuncGetPnLTrad(Tables::DBCMATmpTable);
        statement("P&L", Tables::DBCMATmpTable);
        BalanceSheetWithCash(*ctx);
        statement("BS liabilities", Tables::DBCMATmpTableCR);
        statement("BS assets", Tables::DBCMATmpTableDR);
        for (const char* code : {rpt::Form2, rpt::Form3, rpt::Form4, rpt::Form5, rpt::Form5Method2, rpt::Form5Nayak,
                                 rpt::Form6, rpt::Dscr, rpt::CashFlow}) {
            ctx->state.FlagType = code;
            FlexGridModel g;
            const ReportLoadResult loaded = ReportLoader(*ctx).Load(g);
            EXPECT_TRUE(loaded.laidOut && loaded.filled) << code;
            for (int r = 0; r < g.Rows(); ++r) {
                QStringList cells{code};
                for (int c = 0; c < 7 && c < g.Cols(); ++c) cells << g.TextMatrix(r, c);
                for (int y : years)
                    if (7 + y < g.Cols()) cells << g.TextMatrix(r, 7 + y);
                out << cells.join('|');
            }
        }
        return out;
    }
};

}  // namespace

void RecomputeAfterChangeTest::run(bool mfc, bool autoMode) {
    const Step years7{"projected years 5 to 7", [](Shape& s) { s.projectionYears = 7; }};
    const Step years3{"projected years to 3", [](Shape& s) { s.projectionYears = 3; }};
    const Step years6{"projected years to 6", [](Shape& s) { s.projectionYears = 6; }};
    const Step baseUp{"base year 2022 to 2023", [](Shape& s) { s.baseYear = 2023; }};
    const Step baseBack{"base year back to 2022", [](Shape& s) { s.baseYear = 2022; }};
    const Step deleted{"a finished good deleted", [](Shape& s) { s.itemDeleted = true; }};
    const Step added{"a finished good added", [](Shape& s) { s.itemAdded = true; }};
    const Step loanLater{"the loan disbursed a year later", [](Shape& s) {
                             s.disbursed = "15/04/2025";
                             s.repayment = "31/07/2025";
                         }};
    const QList<QList<Step>> cases = autoMode
                                         ? QList<QList<Step>>{{deleted, added}, {years7, years3}}
                                         : QList<QList<Step>>{
                                               {years7, years3, years6}, {baseUp, baseBack},        {deleted, added},
                                               {loanLater, baseUp},      {years7, deleted, baseUp},
                                           };
    QList<Case> shaped;
    for (const QList<Step>& steps : cases) {
        Shape setup;
        setup.autoMode = autoMode;
        shaped << Case{setup, steps};
    }
    runCases(mfc, shaped);
}

void RecomputeAfterChangeTest::runCases(bool mfc, const QList<Case>& cases, bool addsUp) {
    int n = 0;
    for (auto [setup, steps] : cases) {
        const QString code = QString("CHG%1").arg(++n);
        build(code, mfc, setup);
        if (HasFatalFailure()) return;
        figures();  // every report shown once before the changes
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(mfc ? "manufacturer: " : "trader: ") + step.what);
            const Shape before = setup;
            step.change(setup);
            ctx->state.CurrentClientCode = code;
            ctx->state.CurrentProjectId = 1;
            if (setup.projectionYears != before.projectionYears || setup.baseYear != before.baseYear ||
                setup.format != before.format)
                saveSettings(setup);
            if (setup.itemDeleted != before.itemDeleted) deleteItem();
            if (setup.itemAdded != before.itemAdded) addItem();
            if (setup.disbursed != before.disbursed) saveLoanDates(setup);
            if (HasFatalFailure()) return;
            const QStringList changed = figures();
            if (addsUp) {
                const QStringList differences = FormsThatDoNotAddUp(*ctx, false);
                EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
            }

            const QString freshCode = QString("FRESH%1").arg(++n);
            build(freshCode, mfc, setup);
            if (HasFatalFailure()) return;
            const QStringList fresh = figures();
            QStringList differences;
            for (qsizetype i = 0; i < std::max(changed.size(), fresh.size()); ++i)
                if (changed.value(i) != fresh.value(i))
                    differences << "changed: " + changed.value(i) << "fresh:   " + fresh.value(i);
            EXPECT_TRUE(differences.isEmpty()) << differences.mid(0, 24).join('\n').toStdString();
            ctx->state.CurrentClientCode = code;
            ctx->state.BaseYear = setup.baseYear;
            ctx->state.ProjectionYears = setup.projectionYears;
        }
    }
}

// The sample manufacturer (a company) and the sample trader (a proprietor), one test each.
TEST_F(RecomputeAfterChangeTest, Manufacturer) { run(true); }
TEST_F(RecomputeAfterChangeTest, Trader) { run(false); }
// The same with the rows that follow the sales in Auto mode.
TEST_F(RecomputeAfterChangeTest, ManufacturerInAutoMode) { run(true, true); }
TEST_F(RecomputeAfterChangeTest, TraderInAutoMode) { run(false, true); }

// The amount format switched in the settings and back, nothing else changed: the loans' years, the chart's, the
// partners' accounts and every row the engine writes back follow the format, as a fresh copy built in the final
// format has them, and every form adds up as shown in every year. A trading company kept in whole rupees, and the
// manufacturer run as a partnership.
void RecomputeAfterChangeTest::runFormats(bool mfc, const QString& status) {
    const Step toWhole{"amount format to 0", [](Shape& s) { s.format = "0"; }};
    const Step toPaise{"amount format to 0.00", [](Shape& s) { s.format = "0.00"; }};
    Shape whole, paise;
    whole.format = "0";
    whole.status = paise.status = status;
    runCases(mfc, {{whole, {toPaise}}, {paise, {toWhole}}, {whole, {toPaise, toWhole}}, {paise, {toWhole, toPaise}}},
             true);
}

TEST_F(RecomputeAfterChangeTest, TradingCompanyThroughAmountFormats) { runFormats(false, "11"); }
TEST_F(RecomputeAfterChangeTest, PartnershipManufacturerThroughAmountFormats) { runFormats(true, "03"); }
