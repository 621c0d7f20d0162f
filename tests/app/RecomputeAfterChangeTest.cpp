// A project changed after its reports were shown: after each change of its settings, items or loans, every
// figure of the profit and loss account, the balance sheet, Forms II to VI, the DSCR and the cash flow is what
// the same typed figures give on a fresh copy of the project built with the new settings from the start, with
// no other window opened in between. The refresh is the program's own (InstallDerivedRowRefresh).
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

#include "app/AppWindows.h"
#include "core/ClientMaster.h"
#include "core/CurrentProject.h"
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
#include "support/SampleClients.h"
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

    // The amount format of the database, as the settings' save stores it.
    void writeFormat(const QString& format) {
        ctx->db.exec(QString("DELETE FROM %1 WHERE cType='AMTFORMAT'").arg(Tables::Listfill));
        ctx->db.exec(QString("INSERT INTO %1 (cType, cName) VALUES ('AMTFORMAT', ?)").arg(Tables::Listfill), {format});
    }
    // The client of a sample, so that the program's opening finds it.
    void writeClient(const QString& code, const QString& status) {
        ClientRecord c = BlankClientRecord();
        c.cCodeNo = code;
        c.cStatus = status;
        c.cName = "CLIENT " + code;
        ClientMaster(*ctx).saveClient(c);
    }
    // The project made current as the program does it (client list, project selection, start-up).
    void open(const QString& code) {
        ctx->state.CurrentClientCode = code;
        ctx->state.CurrentProjectId = 1;
        const SelectionView view = CurrentProject(*ctx).LoadCurrentProject();
        ASSERT_EQ(view.followUp, SelectionView::FollowUp::None) << code.toStdString();
    }
    // The remembered format of a project's derived rows; "NULL" when none is.
    QString rememberedFormat(const QString& code) {
        const QVariant v = ctx->db.scalar(QString("SELECT IFNULL(%1, 'NULL') FROM %2 WHERE cCodeNo=? AND nProjID=1")
                                              .arg(CurrentProject::DerivedFormatColumn, Tables::DBCMAAdditionalInfo),
                                          {code});
        return v.toString();
    }
    // Every stored row of a project in the tables the refresh writes, as text.
    QStringList storedRows(const QString& code) {
        QStringList out;
        for (const char* table : {Tables::DBCMAInterestDtl, Tables::DBCMADepChart, Tables::DBCMADirectExp,
                                  Tables::DBCMAProjectionDtl, Tables::DBCMAAdditionalInfo}) {
            QSqlQuery q =
                ctx->db.query(QString("SELECT * FROM %1 WHERE cCodeNo=? ORDER BY 1,2,3,4,5").arg(table), {code});
            while (q.next()) {
                QStringList cells{table};
                for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
                out << cells.join('|');
            }
        }
        return out;
    }
    // Each figure of the two lists that differs, the first dozen.
    static QString differing(const QStringList& changed, const QStringList& fresh) {
        QStringList differences;
        for (qsizetype i = 0; i < std::max(changed.size(), fresh.size()); ++i)
            if (changed.value(i) != fresh.value(i))
                differences << "changed: " + changed.value(i) << "fresh:   " + fresh.value(i);
        return differences.mid(0, 24).join('\n');
    }
    // The current project's figures against those of a fresh copy built in `setup`, and every form adding up.
    void expectAsFresh(const QString& freshCode, bool mfc, const Shape& setup) {
        const QStringList changed = figures();
        const QStringList notAddingUp = FormsThatDoNotAddUp(*ctx, false);
        EXPECT_TRUE(notAddingUp.isEmpty()) << notAddingUp.join('\n').toStdString();
        build(freshCode, mfc, setup);
        if (HasFatalFailure()) return;
        const QString differences = differing(changed, figures());
        EXPECT_TRUE(differences.isEmpty()) << differences.toStdString();
    }
    // Counts the refreshes the program runs.
    int refreshes = 0;
    void countRefreshes() {
        InstallDerivedRowRefresh(*ctx);
        ctx->refreshDerivedRows = [this, real = ctx->refreshDerivedRows](AppContext& c) {
            ++refreshes;
            real(c);
        };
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
            const QString differences = differing(changed, figures());
            EXPECT_TRUE(differences.isEmpty()) << differences.toStdString();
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

// The format is one for the whole database, changed in the settings of whichever project is current: another
// project's derived rows (its linked loans' years, its chart, its stored totals) are brought to the new
// precision when it is opened, before anything of it is shown, and then equal a fresh copy built in the final
// format. A project whose rows are at the current format is opened without a second refresh.
TEST_F(RecomputeAfterChangeTest, ProjectOpenedAfterAnotherChangedTheFormat) {
    countRefreshes();
    struct Switches {
        const char* start;
        // The formats saved in turn in project A's settings; B is opened after each group.
        QList<QStringList> switches;
    };
    int n = 0;
    for (const Switches& c :
         {Switches{"0", {{"0.00", "0"}}}, Switches{"0", {{"0.00"}, {"0"}}}, Switches{"0.00", {{"0"}}}}) {
        SCOPED_TRACE(std::string("from ") + c.start);
        ++n;
        const QString a = QString("FMTA%1").arg(n), b = QString("FMTB%1").arg(n);
        Shape setup;
        setup.format = c.start;
        setup.status = "11";  // a trading company
        writeFormat(c.start);
        writeClient(a, "11");
        writeClient(b, "11");
        build(b, false, setup);
        if (HasFatalFailure()) return;
        open(b);
        figures();  // every report of B shown in the starting format
        build(a, false, setup);
        if (HasFatalFailure()) return;
        open(a);
        EXPECT_EQ(rememberedFormat(b), c.start);
        EXPECT_EQ(rememberedFormat(a), c.start);
        QString bFormat = c.start;
        int m = 0;
        for (const QStringList& formats : c.switches) {
            SCOPED_TRACE("A's settings saved with " + formats.join(" then ").toStdString());
            for (const QString& format : formats) {
                setup.format = format;
                saveSettings(setup);
                if (HasFatalFailure()) return;
                EXPECT_EQ(rememberedFormat(a), format);
            }
            const int before = refreshes;
            open(b);
            if (HasFatalFailure()) return;
            EXPECT_EQ(ctx->state.AmountFormat, setup.format);
            EXPECT_EQ(rememberedFormat(b), setup.format);
            // Only a project whose rows were computed in another format is refreshed.
            EXPECT_EQ(refreshes - before, bFormat != setup.format ? 1 : 0);
            bFormat = setup.format;
            expectAsFresh(QString("FRSH%1%2").arg(n).arg(++m), false, setup);
            if (HasFatalFailure()) return;
            // Opened again, B and A (refreshed by its own save) are already at the format: nothing is redone.
            const int after = refreshes;
            open(b);
            open(a);
            EXPECT_EQ(refreshes, after);
        }
    }
}

// A refresh that fails at the opening (a lock that cannot be had, a server that refuses) leaves the project as
// stored, remembered in its old format, and says so; the next opening tries again and brings it up to date.
TEST_F(RecomputeAfterChangeTest, RefreshFailingAtOpeningLeavesTheProjectAsStored) {
    writeFormat("0");
    writeClient("FMTB", "11");
    Shape setup;
    setup.format = "0";
    setup.status = "11";
    build("FMTB", false, setup);
    if (HasFatalFailure()) return;
    open("FMTB");
    figures();
    ASSERT_EQ(rememberedFormat("FMTB"), "0");
    const QStringList stored = storedRows("FMTB");

    // Another project's settings saved the format meanwhile; the refresh writes its rows and then fails.
    writeFormat("0.00");
    const auto real = ctx->refreshDerivedRows;
    ctx->refreshDerivedRows = [real](AppContext& c) {
        real(c);
        throw DbError("UPDATE DBCMAInterestDtl", "Lock wait timeout exceeded; try restarting transaction");
    };
    prompt.messages.clear();
    open("FMTB");
    if (HasFatalFailure()) return;
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains("could not be brought to the amount format \"0.00\""))
        << prompt.messages[0].toStdString();
    EXPECT_TRUE(prompt.messages[0].contains("Lock wait timeout exceeded")) << prompt.messages[0].toStdString();
    EXPECT_EQ(storedRows("FMTB"), stored);
    EXPECT_EQ(rememberedFormat("FMTB"), "0");
    EXPECT_EQ(ctx->db.transactionDepth(), 0);

    // The next opening: the rows follow the format, as a fresh copy in "0.00" has them.
    ctx->refreshDerivedRows = real;
    prompt.messages.clear();
    open("FMTB");
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join('\n').toStdString();
    EXPECT_EQ(rememberedFormat("FMTB"), "0.00");
    // The refresh that failed had rows to write: the loans' years at the new precision.
    auto loans = [](const QStringList& rows) {
        QStringList out;
        for (const QString& r : rows)
            if (r.startsWith(QString(Tables::DBCMAInterestDtl) + "|")) out << r;
        return out;
    };
    EXPECT_NE(loans(storedRows("FMTB")), loans(stored));
    setup.format = "0.00";
    expectAsFresh("FRSHB", false, setup);
}
