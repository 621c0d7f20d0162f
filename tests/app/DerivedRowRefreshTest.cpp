// The refresh of the derived rows after a change of a project's settings or items, against what other
// workstations type meanwhile and against a save cut off at any point: it writes derived rows only, reads
// them under the project's lock in the change's own transaction, and the sundry schedules keep one shape
// whichever road stores them.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/AppWindows.h"
#include "core/ClientMaster.h"
#include "core/Connection.h"
#include "core/CurrentProject.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/EngineSql.h"
#include "engine/StatementTable.h"
#include "engine/SundryCrDr.h"
#include "entry/DetailSchedule.h"
#include "entry/ItemAmountLayout.h"
#include "entry/ItemAmountStore.h"
#include "entry/StoredTotals.h"
#include "grid/FlexGridModel.h"
#include "grid/HeldAmount.h"
#include "grid/YearGridLayouts.h"
#include "platform/AppPaths.h"
#include "projects/ItemGoodsGrid.h"
#include "projects/ProjectSettings.h"
#include "schedules/DepreciationChart.h"
#include "schedules/LoanRegister.h"
#include "support/SampleProject.h"
#include "support/SeenStatements.h"
#include "support/TestServer.h"

namespace {

// A workstation's user who answers every question Yes and reads every message (safe on its own thread).
class YesPrompt : public Prompt {
public:
    void message(const QString&, Icon, const QString&) override {}
    Answer question(const QString&, Buttons, Icon, const QString&) override { return Answer::Yes; }
    bool input(const QString&, const QString&, QString&, int) override { return false; }
};

// Every stored row of the project that a settings save or the refresh may write, and the amount format, one
// text line each.
QStringList ProjectRows(AppContext& ctx) {
    QStringList out;
    const QVariantList key = ProjectKey::Current(ctx.state).params();
    const struct {
        const char* table;
        const char* order;
    } tables[] = {{Tables::DBCMAAdditionalInfo, "cCodeNo"},
                  {Tables::DBCMADirectExp, "cType,nIGDID,RecID"},
                  {Tables::DBCMAProjectionDtl, "cType,nIGDID,RecID"},
                  {Tables::DBCMAInterestDtl, "cType,nIntID"},
                  {Tables::DBCMADepChart, "cType,nDepID"},
                  {Tables::DBCMAItemGoodsDtl, "nIGDID"}};
    for (const auto& t : tables) {
        QSqlQuery q = ctx.db.query(
            QString("SELECT * FROM %1 WHERE cCodeNo=? AND nProjID=? ORDER BY %2").arg(t.table, t.order), key);
        while (q.next()) {
            QStringList cells{t.table};
            for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
            out << cells.join('|');
        }
    }
    out << "AMTFORMAT|" +
               ctx.db.scalar(QString("SELECT cName FROM %1 WHERE cType='AMTFORMAT'").arg(Tables::Listfill)).toString();
    return out;
}

// The sample trader (typed debtors and creditors, a depreciation chart) with a linked term loan, current on
// `ctx`, with its settings in "0.00". Returns the loan's number.
double BuildTrader(AppContext& ctx, const QString& code) {
    SampleProject p = SampleProject::writeTrading(ctx.db, code);
    SampleProject::writeBalanceSheetRows(ctx.db, p);
    p.makeCurrent(ctx.state);
    ctx.state.AmountFormat = "0.00";
    ctx.db.exec(QString("DELETE FROM %1 WHERE cType='AMTFORMAT'").arg(Tables::Listfill));
    ctx.db.exec(QString("INSERT INTO %1 (cType,cName) VALUES ('AMTFORMAT','0.00')").arg(Tables::Listfill));
    ctx.state.FlagType = fc::TermLoan;
    LoanRegister loans(ctx);
    LoanRegister::Details d;
    d.particular = "PLANT LOAN";
    d.amount = "240";
    d.disbursed = "31/03/2024";
    d.repayment = "30/06/2024";
    d.rate = "11.5";
    d.period = "48";
    d.mode = "Monthly";
    d.linked = true;
    double loanId = 0;
    EXPECT_TRUE(loans.SaveLoanDetails(d, loanId));
    FlexGridModel none;
    EXPECT_EQ(loans.LinkWithProfitAndLoss(none, loanId, LoanSchedule::Method::FixedPrincipal, 0),
              LoanRegister::Outcome::Done);
    return loanId;
}

// The settings as stored, changed as given, saved through the settings window's logic.
ProjectSettings::SaveResult SaveSettings(AppContext& ctx, int projectionYears, const QString& format) {
    ProjectSettings settings(ctx);
    std::optional<ProjectSettings::Settings> s = settings.LoadAdditionalInfo();
    if (!s) return ProjectSettings::SaveResult::NotMatched;
    s->projectionYears = projectionYears;
    return settings.Save(*s, format);
}

// What a workstation types: one figure into a schedule as its window shows it, saved as its Save stores it,
// and the stored figure read back.
struct Typist {
    AppContext& ctx;

    // The first item's sales of a year column (3 = first actual year, 7 = estimated year).
    double sales(int col, const QString& typed) {
        ProgramState& st = ctx.state;
        const ItemAmountLayout::Captions c = ItemAmountLayout::SetCaptions(fc::Sales, st);
        st.ParticularsHeading = c.particularsHeading;
        FlexGridModel grid;
        EXPECT_TRUE(FormatExpenseGrid(grid, st));
        const DetailEntryMode mode = ItemAmountLayout::ReadOnlyCol(fc::Sales, st);
        ItemAmountLayout::BuildFixedRows(grid, fc::Sales, st, ReadGoodsItems(ctx, c.itemType));
        ItemAmountStore store(ctx, fc::Sales, false);
        const int autoFlag = store.LoadAmountRows(grid, mode.freeRows);
        const double item = grid.ValueMatrix(2, 1);
        grid.setTextMatrix(2, col, typed);
        store.SaveAmountRows(grid, mode.freeRows, autoFlag == 0);
        return storedSales(item, col);
    }
    double storedSales(double item, int col) {
        static const char* columns[] = {"nActual1", "nActual2Per", "nActual2", "nEstimatedPer", "nEstimated"};
        return ctx.db
            .scalar(QString("SELECT %1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=?")
                        .arg(columns[col - 3], Tables::DBCMADirectExp),
                    ProjectKey::Current(ctx.state).params() << fc::Sales << item)
            .toDouble();
    }

    // The first item's debtors or creditors of the estimated year.
    double trade(const char* code, const QString& typed) {
        ProgramState& st = ctx.state;
        DetailSchedule schedule(ctx, code);
        schedule.SetCaptions();
        st.ParticularsHeading = schedule.captions().particularsHeading;
        FlexGridModel grid;
        EXPECT_TRUE(FormatYearGrid(grid, st, false));
        schedule.FormatGridParticular(grid);
        schedule.LoadGridValues(grid);
        const double item = grid.ValueMatrix(2, 1);
        grid.setTextMatrix(2, 5, typed);
        schedule.SaveGridValues(grid, {});
        return storedTrade(code, item);
    }
    double storedTrade(const char* code, double item) {
        return ctx.db
            .scalar(QString("SELECT nEstimated FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=?")
                        .arg(Tables::DBCMAProjectionDtl),
                    ProjectKey::Current(ctx.state).params() << code << item)
            .toDouble();
    }
    // The item of the schedule's first row.
    double firstTradeItem(const char* code) {
        DetailSchedule schedule(ctx, code);
        schedule.SetCaptions();
        return ReadGoodsItems(ctx, schedule.captions().itemType).value(0).nIGDID;
    }

    // The linked loan's first actual year, typed in the loan window's grid.
    double loanActual(double loanId, const QString& typed) {
        ctx.state.FlagType = fc::TermLoan;
        LoanRegister loans(ctx);
        FlexGridModel grid;
        grid.setCols(13);
        grid.setRows(3);
        loans.LoadInterestRows(grid);
        const int row = LoanRegister::GridRowOfLoan(grid, loanId);
        EXPECT_GE(row, 2);
        if (row < 2) return 0;
        grid.setTextMatrix(row, 3, typed);
        loans.StoreInterestRows(grid);
        return storedLoanActual(loanId);
    }
    double storedLoanActual(double loanId) {
        return ctx.db
            .scalar(QString("SELECT nActual1 FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIntID=?")
                        .arg(Tables::DBCMAInterestDtl),
                    ProjectKey::Current(ctx.state).params() << fc::TermLoan << loanId)
            .toDouble();
    }

    // The first block's opening of the chart's first year.
    double chartOpening(const QString& typed) {
        DepreciationChart chart(ctx);
        const auto years = chart.years();
        if (years.isEmpty()) return -1;
        FlexGridModel grid;
        chart.LoadChartGrid(grid, years.first());
        const double block = grid.ValueMatrix(1, 0);
        grid.setTextMatrix(1, 3, typed);
        chart.SaveChartRow(grid, 1, years.first());
        return storedChartOpening(block, years.first().code);
    }
    double storedChartOpening(double block, const QString& year) {
        return ctx.db
            .scalar(QString("SELECT nOpenWDVCost FROM %1 WHERE cCodeNo=? AND nProjID=? AND nDepID=? AND cType=?")
                        .arg(Tables::DBCMADepChart),
                    ProjectKey::Current(ctx.state).params() << block << year)
            .toDouble();
    }
};

// From now on a write of a row of any table a settings save or an item's deletion touches is counted on its
// connection, and the one numbered @failAt (a session value; none, no cut) is refused with "cut off".
void CutOffWrites(Database& db) {
    for (const char* table :
         {Tables::DBCMAAdditionalInfo, Tables::Listfill, Tables::DBCMADirectExp, Tables::DBCMAProjectionDtl,
          Tables::DBCMAInterestDtl, Tables::DBCMADepChart, Tables::DBCMAItemGoodsDtl, Tables::DBCMAProductRatio})
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            db.execText(QString("CREATE TRIGGER cut_%1_%2 BEFORE %2 ON %1 FOR EACH ROW BEGIN "
                                "IF @failAt IS NOT NULL THEN SET @writes = @writes + 1; "
                                "IF @writes = @failAt THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                "'cut off'; END IF; END IF; END")
                            .arg(table, op));
}

class DerivedRowRefreshTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        InstallDerivedRowRefresh(*ctx);
        prompt.defaultAnswer = Prompt::Answer::Yes;
    }
    // A second workstation: its own context and connection on the same database, on the same project.
    std::unique_ptr<AppContext> workstation(Prompt* p) {
        auto other = std::make_unique<AppContext>(AppPaths(root.path()), p);
        other->state = ctx->state;
        other->db.open(ConnectionSettings(*other, dbName));
        InstallDerivedRowRefresh(*other);
        return other;
    }
};

}  // namespace

// Workstation A saves the settings (projection years and amount format changing every time) and adds and deletes
// an item again and again; workstation B meanwhile types sales, debtors, creditors, the linked loan's actual year
// and the chart's opening of the same project, each save read back at once and again a little later: no typed
// figure is ever replaced.
TEST_F(DerivedRowRefreshTest, TypedFiguresOfAnotherWorkstationSurviveEveryRefresh) {
    const double loanId = BuildTrader(*ctx, "TWOWS");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(loanId, 0);

    YesPrompt promptA, promptB;
    auto a = workstation(&promptA);
    auto b = workstation(&promptB);
    std::atomic<bool> typing{true};
    int refreshes = 0;
    QString failureA;
    std::thread stationA([&] {
        try {
            for (int i = 0; typing; ++i) {
                const bool odd = i % 2 == 1;
                EXPECT_EQ(SaveSettings(*a, odd ? 6 : 5, odd ? "0.000" : "0.00"), ProjectSettings::SaveResult::Saved);
                ++refreshes;
                // An item added and deleted again: the deletion runs the refresh.
                ItemGoodsGrid lists(*a);
                FlexGridModel g;
                lists.LoadGridRows(g, fc::FinishedItem);
                const int r = g.Rows() - 1;
                g.setRows(g.Rows() + 1);
                g.setTextMatrix(r, 1, "SPARE GOODS");
                g.setTextMatrix(r, 2, "NOS");
                lists.SaveGridRows(g, fc::FinishedItem);
                lists.LoadGridRows(g, fc::FinishedItem);
                for (int row = 1; row < g.Rows(); ++row)
                    if (g.TextMatrix(row, 1).toUpper() == "SPARE GOODS") {
                        EXPECT_TRUE(lists.DeleteGridRow(g, {row, 1}, fc::FinishedItem));
                        ++refreshes;
                        break;
                    }
            }
        } catch (const std::exception& e) {
            failureA = e.what();
        }
        a->db.close();
    });

    struct Kind {
        const char* name;
        std::function<double(Typist&, const QString&)> type;
        std::function<double(Typist&)> readBack;
        int replaced = 0;
    };
    Typist typist{*b};
    const double salesItem = b->db
                                 .scalar(QString("SELECT MIN(nIGDID) FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=?")
                                             .arg(Tables::DBCMADirectExp),
                                         ProjectKey::Current(b->state).params() << fc::Sales)
                                 .toDouble();
    const double debtor = typist.firstTradeItem(fc::SundryDebtors);
    const double creditor = typist.firstTradeItem(fc::SundryCreditors);
    const double block =
        b->db
            .scalar(QString("SELECT MIN(nDepID) FROM %1 WHERE cCodeNo=? AND nProjID=?").arg(Tables::DBCMADepChart),
                    ProjectKey::Current(b->state).params())
            .toDouble();
    const QString chartYear = DepreciationChart(*b).years().value(0).code;
    ASSERT_GT(salesItem, 0);
    ASSERT_GT(debtor, 0);
    ASSERT_GT(creditor, 0);
    ASSERT_GT(block, 0);
    QList<Kind> kinds{
        {"sales (first actual year)", [](Typist& t, const QString& v) { return t.sales(3, v); },
         [&](Typist& t) { return t.storedSales(salesItem, 3); }},
        {"sales (estimated year)", [](Typist& t, const QString& v) { return t.sales(7, v); },
         [&](Typist& t) { return t.storedSales(salesItem, 7); }},
        {"debtors", [](Typist& t, const QString& v) { return t.trade(fc::SundryDebtors, v); },
         [&](Typist& t) { return t.storedTrade(fc::SundryDebtors, debtor); }},
        {"creditors", [](Typist& t, const QString& v) { return t.trade(fc::SundryCreditors, v); },
         [&](Typist& t) { return t.storedTrade(fc::SundryCreditors, creditor); }},
        {"loan's actual year", [&](Typist& t, const QString& v) { return t.loanActual(loanId, v); },
         [&](Typist& t) { return t.storedLoanActual(loanId); }},
        {"chart's opening", [](Typist& t, const QString& v) { return t.chartOpening(v); },
         [&](Typist& t) { return t.storedChartOpening(block, chartYear); }},
    };
    QString failureB;
    int saves = 0;
    try {
        for (int i = 0; i < 40; ++i) {
            for (Kind& k : kinds) {
                const double typed = 1000 + i * 7 + 0.25;
                const QString text = QString::number(typed, 'f', 2);
                const double stored = k.type(typist, text);
                ++saves;
                EXPECT_EQ(stored, typed) << k.name << ": stored at once";
                std::this_thread::sleep_for(std::chrono::milliseconds(8));
                // Read back again: by now a refresh of A has run over it, or waits behind it.
                if (k.readBack(typist) != typed) ++k.replaced;
            }
        }
    } catch (const std::exception& e) {
        failureB = e.what();
    }
    typing = false;
    stationA.join();
    b->db.close();
    EXPECT_TRUE(failureA.isEmpty()) << failureA.toStdString();
    EXPECT_TRUE(failureB.isEmpty()) << failureB.toStdString();
    EXPECT_GT(refreshes, 4) << "A's refreshes ran beside B's saves";
    EXPECT_EQ(saves, 40 * kinds.size());
    for (const Kind& k : kinds) EXPECT_EQ(k.replaced, 0) << k.name << " replaced by a refresh";
}

// A settings save cut off at any row it writes (the server refuses that row, as a program ended or a connection
// lost there leaves it): nothing of it is stored, the program goes on under the earlier settings, the user is told
// so; the save that finally runs through leaves the figures a refresh of what it stored gives.
TEST_F(DerivedRowRefreshTest, ASettingsSaveCutOffAnywhereStoresNothing) {
    BuildTrader(*ctx, "CUTOFF");
    ASSERT_FALSE(HasFatalFailure());
    // Every statement's derived rows as the user's look at the statements leaves them.
    ComputeSeenStatements(*ctx, false);
    CutOffWrites(ctx->db);
    const QStringList before = ProjectRows(*ctx);
    const ProgramState stateBefore = ctx->state;
    int cuts = 0;
    bool saved = false;
    for (int failAt = 1; failAt < 2000 && !saved; ++failAt) {
        SCOPED_TRACE("cut off at write " + std::to_string(failAt));
        ctx->db.execText(QString("SET @writes = 0, @failAt = %1").arg(failAt));
        prompt.messages.clear();
        try {
            saved = SaveSettings(*ctx, 7, "0") == ProjectSettings::SaveResult::Saved;
            ASSERT_TRUE(saved);
            EXPECT_EQ(prompt.messages, QStringList{"Record Saved Successfully"});
        } catch (const DbError& e) {
            ++cuts;
            EXPECT_TRUE(e.description().contains("cut off")) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("The settings were not saved")) << e.description().toStdString();
            EXPECT_TRUE(prompt.messages.isEmpty());
            EXPECT_EQ(ctx->state.ProjectionYears, stateBefore.ProjectionYears);
            EXPECT_EQ(ctx->state.AmountFormat, stateBefore.AmountFormat);
            ctx->db.execText("SET @failAt = NULL");
            const QStringList now = ProjectRows(*ctx);
            ASSERT_EQ(now, before);
        }
    }
    ctx->db.execText("SET @failAt = NULL");
    ASSERT_TRUE(saved);
    EXPECT_GT(cuts, 20) << "the save writes the settings and the derived rows in one transaction";

    // What the save stored is what a refresh of it gives: a second refresh changes no row.
    const QStringList after = ProjectRows(*ctx);
    EXPECT_NE(after, before);
    ctx->refreshDerivedRows(*ctx);
    EXPECT_EQ(ProjectRows(*ctx), after);
}

// An item's deletion cut off at any row it writes (its own rows or the derived rows that follow it): the item
// and every row stay as they were, in the grid too, and the user is told nothing was deleted; the deletion
// that runs through leaves what a refresh of it gives.
TEST_F(DerivedRowRefreshTest, AnItemDeletionCutOffAnywhereDeletesNothing) {
    BuildTrader(*ctx, "CUTITEM");
    ASSERT_FALSE(HasFatalFailure());
    ComputeSeenStatements(*ctx, false);
    CutOffWrites(ctx->db);
    const QStringList before = ProjectRows(*ctx);
    ItemGoodsGrid lists(*ctx);
    int cuts = 0;
    bool deleted = false;
    for (int failAt = 1; failAt < 2000 && !deleted; ++failAt) {
        SCOPED_TRACE("cut off at write " + std::to_string(failAt));
        FlexGridModel g;
        lists.LoadGridRows(g, fc::FinishedItem);
        const int rows = g.Rows();
        ASSERT_GE(rows, 3);
        ctx->db.execText(QString("SET @writes = 0, @failAt = %1").arg(failAt));
        try {
            deleted = lists.DeleteGridRow(g, {1, 1}, fc::FinishedItem);
            ASSERT_TRUE(deleted);
            EXPECT_EQ(g.Rows(), rows - 1);
        } catch (const DbError& e) {
            ++cuts;
            EXPECT_TRUE(e.description().contains("cut off")) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("Nothing was deleted")) << e.description().toStdString();
            EXPECT_EQ(g.Rows(), rows) << "the row stays in the grid";
            ctx->db.execText("SET @failAt = NULL");
            ASSERT_EQ(ProjectRows(*ctx), before);
        }
    }
    ctx->db.execText("SET @failAt = NULL");
    ASSERT_TRUE(deleted);
    EXPECT_GT(cuts, 10) << "the item's rows and the derived rows go in one transaction";
    const QStringList after = ProjectRows(*ctx);
    EXPECT_NE(after, before);
    ctx->refreshDerivedRows(*ctx);
    EXPECT_EQ(ProjectRows(*ctx), after);
}

// The sundry schedules computed from holding periods (the manufacturer's) take one shape whichever road stores
// them: the statements and the refresh leave the same rows, also with items that have no holding period.
TEST_F(DerivedRowRefreshTest, SundrySchedulesKeepOneShapeOnEveryRoad) {
    SampleProject p = SampleProject::writeManufacturing(ctx->db, "SHAPE");
    SampleProject::writeBalanceSheetRows(ctx->db, p);
    p.makeCurrent(ctx->state);
    ctx->state.AmountFormat = "0.00";
    // Finished goods with no holding period: no debtors row of their own is computed for them.
    ItemGoodsGrid lists(*ctx);
    FlexGridModel g;
    lists.LoadGridRows(g, fc::FinishedItem);
    for (const char* name : {"SPARE ONE", "SPARE TWO", "SPARE THREE"}) {
        const int r = g.Rows() - 1;
        g.setRows(g.Rows() + 1);
        g.setTextMatrix(r, 1, name);
        g.setTextMatrix(r, 2, "NOS");
    }
    ASSERT_TRUE(lists.SaveGridRows(g, fc::FinishedItem));
    auto sundry = [&] {
        QStringList out;
        QSqlQuery q =
            ctx->db.query(QString("SELECT cType,nIGDID,RecID,cParticular,%1 FROM %2 WHERE cCodeNo=? AND "
                                  "nProjID=? AND cType IN (?,?) ORDER BY cType,nIGDID,RecID")
                              .arg(YearColumnList(), Tables::DBCMAProjectionDtl),
                          ProjectKey::Current(ctx->state).params() << fc::SundryCreditors << fc::SundryDebtors);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 4 + YearValues::Count; ++i) cells << q.value(i).toString();
            out << cells.join('|');
        }
        return out;
    };
    // Once each road: the overseas amounts, which only the refresh (as the window) works out, follow the totals.
    ComputeSeenStatements(*ctx, true);
    ctx->refreshDerivedRows(*ctx);
    ComputeSeenStatements(*ctx, true);
    const QStringList byStatements = sundry();
    ASSERT_FALSE(byStatements.isEmpty());
    for (int round = 0; round < 2; ++round) {
        ctx->refreshDerivedRows(*ctx);
        EXPECT_EQ(sundry(), byStatements) << "after the refresh, round " << round;
        ComputeSeenStatements(*ctx, true);
        EXPECT_EQ(sundry(), byStatements) << "after the statements, round " << round;
    }
    // The total is the sum of the item rows as shown, the overseas amount its stored percentage of it.
    for (const char* code : {fc::SundryCreditors, fc::SundryDebtors}) {
        SCOPED_TRACE(code);
        FiguresStore store(*ctx);
        YearValues items;
        for (const FigureRow& r : store.rows(code))
            if (r.nIGDID < fc::FirstHeadingRow)
                for (int y = 0; y < YearValues::Count; ++y) items[y] += r.values[y];
        const QList<FigureRow> total = store.rows(code, fc::TradeRows::Total);
        ASSERT_EQ(total.size(), 1);
        for (int y = 0; y < YearValues::Count; ++y) EXPECT_NEAR(total[0].values[y], items[y], 1e-9) << y;
    }
}

// Typed sundry creditors (the trader's): the refresh writes the total, the sum of the items as stored, and the
// overseas amount following it through its percentage, and leaves the typed rows (items, percentage) as typed.
TEST_F(DerivedRowRefreshTest, TypedSundryRowsStayAndTheirTotalFollows) {
    BuildTrader(*ctx, "TYPED");
    ASSERT_FALSE(HasFatalFailure());
    FiguresStore store(*ctx);
    // Each item typed (one with more decimals than the format shows), a percentage of 12.5 and a stale total.
    store.deleteRows(fc::SundryCreditors);
    const QList<GoodsItem> goods = ReadGoodsItems(*ctx, fc::FinishedItem);
    ASSERT_GE(goods.size(), 2);
    QList<FigureRow> typed;
    for (const GoodsItem& item : goods) {
        FigureRow r;
        r.cType = fc::SundryCreditors;
        r.nIGDID = item.nIGDID;
        r.RecID = typed.size() + 1;
        r.cParticular = item.cParticular;
        r.values = SampleProject::Linear(40 + typed.size(), 3.5);
        typed << r;
    }
    typed[0].values[2] = 100.004;
    const struct {
        int nIGDID;
        const char* caption;
        double value;
    } headings[] = {{fc::TradeRows::Total, "TOTAL", 1},
                    {fc::TradeRows::OverseasPercent, "% OF OVERSEAS SUNDRY CREDITORS", 12.5},
                    {fc::TradeRows::Overseas, "OVERSEAS SUNDRY CREDITORS (IMPORTED)", 3}};
    for (const auto& h : headings) {
        FigureRow r;
        r.cType = fc::SundryCreditors;
        r.nIGDID = h.nIGDID;
        r.RecID = typed.size() + 1;
        r.cParticular = h.caption;
        for (int y = 0; y < YearValues::Count; ++y) r.values[y] = h.value;
        typed << r;
    }
    store.insertRows(typed);
    const FigureRow first = typed.first();
    QStringList typedRows;
    for (const FigureRow& r : store.rows(fc::SundryCreditors))
        if (r.nIGDID != fc::TradeRows::Total && r.nIGDID != fc::TradeRows::Overseas)
            typedRows << QString("%1 %2 %3").arg(r.nIGDID).arg(r.RecID).arg(r.values[2], 0, 'g', 17);

    RecomputeStoredTotals(*ctx);

    // The TOTAL is the rows as the schedule shows them ("0.00"): the item of 100.004 counts as its 100.00.
    QStringList after;
    YearValues sum;
    for (const FigureRow& r : store.rows(fc::SundryCreditors)) {
        if (r.nIGDID < fc::FirstHeadingRow)
            for (int y = 0; y < YearValues::Count; ++y) sum[y] += HeldAmount(r.values[y], ctx->state.AmountFormat);
        if (r.nIGDID != fc::TradeRows::Total && r.nIGDID != fc::TradeRows::Overseas)
            after << QString("%1 %2 %3").arg(r.nIGDID).arg(r.RecID).arg(r.values[2], 0, 'g', 17);
    }
    EXPECT_EQ(after, typedRows) << "typed rows untouched";
    const YearValues total = store.rows(fc::SundryCreditors, fc::TradeRows::Total).value(0).values;
    for (int y = 0; y < YearValues::Count; ++y) EXPECT_NEAR(total[y], sum[y], 1e-9) << y;
    double estimated = 0;
    for (int i = 0; i < goods.size(); ++i) estimated += HeldAmount(typed[i].values[2], ctx->state.AmountFormat);
    EXPECT_NEAR(total[2], estimated, 1e-9) << "the estimated year's items, the stale 1 replaced";
    // 12.5 % of the total as shown ("0.00"), rounded as shown; the stale 3 replaced.
    const YearValues overseas = store.rows(fc::SundryCreditors, fc::TradeRows::Overseas).value(0).values;
    for (int y = 0; y < YearValues::Count; ++y)
        EXPECT_NEAR(overseas[y], RoundHalfUp(RoundHalfUp(total[y], 2) * 12.5 / 100, 2), 1e-9) << y;
    EXPECT_EQ(store.rows(fc::SundryCreditors, first.nIGDID).value(0).values[2], 100.004);
}

namespace {

// The sample manufacturer whose projected sales carry paise (each item's years from the estimated one on .70 and
// .85 above the sample's, which the total, 1.55 above, shows as the items shown add up in whole rupees), with an
// export share of 10 %, written under `code` and opened as the main window opens it.
void OpenManufacturerWithPaise(AppContext& ctx, const QString& code) {
    SampleProject p = SampleProject::writeManufacturing(ctx.db, code);
    SampleProject::writeBalanceSheetRows(ctx.db, p);
    ClientRecord client;
    client.cCodeNo = p.clientCode;
    client.cStatus = p.clientStatus;
    client.cName = "HISTORY WORKS";
    ClientMaster(ctx).saveClient(client);
    const QVariantList key{p.clientCode, p.projectId};
    const QString years =
        "nEstimated=nEstimated+%1,nProjected1=nProjected1+%1,nProjected2=nProjected2+%1,"
        "nProjected3=nProjected3+%1,nProjected4=nProjected4+%1,nProjected5=nProjected5+%1";
    for (const auto& [item, paise] : {std::pair{4, "0.70"}, std::pair{5, "0.85"}})
        ctx.db.exec(QString("UPDATE %1 SET %2 WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=?")
                        .arg(Tables::DBCMADirectExp, years.arg(paise)),
                    QVariantList(key) << fc::Sales << item);
    ctx.db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nIGDID,RecID,cType,nOptAuto,cParticular,nFixOrVar,"
                        "nIncrOrDecrese,nIncrOrDecPer,%2) VALUES(?,?,?,?,?,1,'% of Export Sales','','',0,%3)")
                    .arg(Tables::DBCMADirectExp, YearColumnList(), QStringList(YearValues::Count, "10").join(',')),
                QVariantList(key) << fc::SalesRows::ExportPercent << 99 << fc::Sales);
    p.makeCurrent(ctx.state);
    CurrentProject(ctx).LoadCurrentProject();
}

// The current project's stored rows (without the client code, which the twins do not share) and its statements
// as the user's look at them leaves them, one text line each.
QStringList RowsAndStatements(AppContext& ctx) {
    ComputeSeenStatements(ctx, true);
    QStringList out;
    const QVariantList key = ProjectKey::Current(ctx.state).params();
    const struct {
        const char* table;
        const char* order;
    } tables[] = {{Tables::DBCMADirectExp, "cType,nIGDID,RecID"},
                  {Tables::DBCMAProjectionDtl, "cType,nIGDID,RecID"},
                  {Tables::DBCMAInterestDtl, "cType,nIntID"},
                  {Tables::DBCMADepChart, "cType,nDepID"}};
    for (const auto& t : tables) {
        QSqlQuery q = ctx.db.query(
            QString("SELECT * FROM %1 WHERE cCodeNo=? AND nProjID=? ORDER BY %2").arg(t.table, t.order), key);
        while (q.next()) {
            QStringList cells{t.table};
            for (int i = 0; i < q.record().count(); ++i)
                if (q.record().fieldName(i) != "cCodeNo") cells << q.value(i).toString();
            out << cells.join('|');
        }
    }
    for (const char* table : {Tables::DBCMATmpTable, "TabBSCR", "TabBSDR"})
        for (const StatementRow& r : StatementTable::Read(ctx.db, table)) {
            QStringList cells{table, QString::number(r.RecID), r.cParticular};
            for (int y = 0; y < YearValues::Count; ++y) cells << QString::number(r.values[y], 'f', 6);
            out << cells.join('|');
        }
    return out;
}

}  // namespace

// The same typed figures give the same derived rows and statements in a format whatever formats the project was
// kept in before: a project taken to the other format and back twice, its statements looked at after each switch,
// holds what its twin kept in the format from the start holds (its sales TOTAL the items as shown, not the figure
// of the other format that shows the same), in both directions.
TEST_F(DerivedRowRefreshTest, DerivedRowsFollowTheTypedFiguresWhateverTheFormatHistory) {
    const struct {
        const char* kept;
        const char* other;
    } directions[] = {{"0", "0.00"}, {"0.00", "0"}};
    for (const auto& d : directions) {
        SCOPED_TRACE(std::string("kept in ") + d.kept + ", other " + d.other);
        const QString suffix = QString(d.kept).size() == 1 ? "W" : "P";
        ctx->db.exec(QString("DELETE FROM %1 WHERE cType='AMTFORMAT'").arg(Tables::Listfill));
        ctx->db.exec(QString("INSERT INTO %1 (cType,cName) VALUES ('AMTFORMAT',?)").arg(Tables::Listfill),
                     {QString(d.other)});
        OpenManufacturerWithPaise(*ctx, "HISTORY" + suffix);
        ASSERT_EQ(ctx->state.AmountFormat, d.other);
        RowsAndStatements(*ctx);
        for (const char* format : {d.kept, d.other, d.kept}) {
            ASSERT_EQ(SaveSettings(*ctx, ctx->state.ProjectionYears, format), ProjectSettings::SaveResult::Saved);
            ASSERT_EQ(ctx->state.AmountFormat, format);
            RowsAndStatements(*ctx);
        }
        const QStringList switched = RowsAndStatements(*ctx);

        OpenManufacturerWithPaise(*ctx, "TWIN" + suffix);
        ASSERT_EQ(ctx->state.AmountFormat, d.kept);
        const QStringList twin = RowsAndStatements(*ctx);
        ASSERT_EQ(switched.size(), twin.size());
        for (int i = 0; i < twin.size(); ++i) EXPECT_EQ(switched[i], twin[i]);
        // The total the statements read is the items as the format shows them.
        const double total =
            ctx->db
                .scalar(QString("SELECT nProjected1 FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=?")
                            .arg(Tables::DBCMADirectExp),
                        ProjectKey::Current(ctx->state).params() << fc::Sales << fc::SalesRows::Total)
                .toDouble();
        EXPECT_DOUBLE_EQ(total, QString(d.kept) == "0" ? 1952 : 1951.55);
    }
}
