// One amount format at every workstation of an office server: what a workstation computes and stores is in the
// format stored in the database at that moment, also when another workstation changed it after this one opened the
// project, and a computation never mixes two formats while a change of it commits. The workstations reach a stock
// MariaDB server of their own over TCP on 127.0.0.1, as an office does.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTemporaryDir>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

#include "app/AppWindows.h"
#include "controls/Cmd.h"
#include "core/AppContext.h"
#include "core/ClientMaster.h"
#include "core/Connection.h"
#include "core/CurrentProject.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/StartupSteps.h"
#include "core/Tables.h"
#include "engine/DerivedRows.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "entry/DetailSchedule.h"
#include "grid/FlexGridModel.h"
#include "grid/HeldAmount.h"
#include "grid/YearGridLayouts.h"
#include "panels/PanelSchedule.h"
#include "platform/AppPaths.h"
#include "platform/DatabaseService.h"
#include "projects/PartnerCapital.h"
#include "projects/ProjectSettings.h"
#include "projects/windows/frmAddInfo.h"
#include "schedules/DepreciationChart.h"
#include "schedules/LoanRegister.h"
#include "support/SampleProject.h"
#include "support/SeenStatements.h"
#include "support/TestServer.h"

namespace {

const char* const kUser = "office";
const char* const kPassword = "f0rmat-Pw";
const char* const kDatabase = "HALVORIC";

// A stock server of this test process, listening on 127.0.0.1 (table names with case, a user with rights on the
// program's two databases only), stopped when the process ends.
class FormatOfficeServer {
public:
    static FormatOfficeServer& instance() {
        static FormatOfficeServer server;
        return server;
    }
    QString error;
    int port = 0;
    ~FormatOfficeServer() {
        if (dir_.isValid()) DatabaseService(dir_.path() + "/mysql").stop();
    }
    Database::Settings admin() const { return PrivateServerAdmin(dir_.path() + "/mysql"); }

private:
    FormatOfficeServer() : dir_(QDir::tempPath() + "/qylfmt-XXXXXX") {
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, 0)) port = probe.serverPort();
        probe.close();
        DatabaseService::Options options;
        options.lowerCaseTableNames = 0;
        options.tcpPort = port;
        options.extraServerOptions = {"innodb_flush_log_at_trx_commit=0", "innodb_doublewrite=0",
                                      "innodb_buffer_pool_size=64M", "innodb_flush_method=nosync"};
        DatabaseService service(dir_.path() + "/mysql");
        if (!service.StartDatabaseService(options, &error)) return;
        try {
            Database db;
            db.open(admin());
            for (const char* d : {kDatabase, "QylUtility"})
                db.execText(QString("CREATE DATABASE ") + d + " CHARACTER SET utf8mb4");
            for (const char* host : {"127.0.0.1", "localhost"}) {
                db.execText(QString("CREATE USER '%1'@'%2' IDENTIFIED BY '%3'").arg(kUser, host, kPassword));
                for (const char* d : {kDatabase, "QylUtility"})
                    db.execText(QString("GRANT ALL PRIVILEGES ON %1.* TO '%2'@'%3'").arg(d, kUser, host));
            }
        } catch (const DbError& e) {
            error = e.description();
        }
    }
    QTemporaryDir dir_;
};

// A workstation's user who reads every message and answers Yes (safe on a thread of its own).
class QuietPrompt : public Prompt {
public:
    void message(const QString&, Icon, const QString&) override {}
    Answer question(const QString&, Buttons, Icon, const QString&) override { return Answer::Yes; }
    bool input(const QString&, const QString&, QString&, int) override { return false; }
};

// One workstation: its own context and connection to the office server, the program's refresh installed, and the
// notes it was given about a format changed elsewhere.
struct Workstation {
    QuietPrompt prompt;
    std::unique_ptr<AppContext> ctx;
    QStringList notes;
    std::mutex notesMutex;

    explicit Workstation(const QString& root) {
        ctx = std::make_unique<AppContext>(AppPaths(root), &prompt);
        ProgramState& st = ctx->state;
        st.DbServer = "127.0.0.1";
        st.DbName = kDatabase;
        st.DbUser = kUser;
        st.DbPassword = kPassword;
        st.DbPort = QString::number(FormatOfficeServer::instance().port);
        st.DataPath = root;
        ctx->db.open(ConnectionSettings(*ctx, kDatabase));
        InstallDerivedRowRefresh(*ctx);
        st.FormatFollowedNote = [this](const QString& note) {
            std::lock_guard<std::mutex> lock(notesMutex);
            notes << note;
        };
    }
    // Opens the project as the project window's Select does.
    void open(const SampleProject& p) {
        p.makeCurrent(ctx->state);
        CurrentProject(*ctx).LoadCurrentProject();
    }
    ~Workstation() { ctx->db.close(); }
};

// The settings as stored, the amount format changed, saved through the settings window's logic.
ProjectSettings::SaveResult SwitchFormat(AppContext& ctx, const QString& format) {
    ProjectSettings settings(ctx);
    const std::optional<ProjectSettings::Settings> s = settings.LoadAdditionalInfo();
    if (!s) return ProjectSettings::SaveResult::NotMatched;
    return settings.Save(*s, format);
}

// Every stored row of the project that a workstation computes or the refresh writes, one text line each.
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
                  {Tables::DBCMADepChart, "cType,nDepID"}};
    for (const auto& t : tables) {
        QSqlQuery q = ctx.db.query(
            QString("SELECT * FROM %1 WHERE cCodeNo=? AND nProjID=? ORDER BY %2").arg(t.table, t.order), key);
        while (q.next()) {
            QStringList cells{t.table};
            for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
            out << cells.join('|');
        }
    }
    return out;
}

// The statements as the user sees them (the account, both sides of the balance sheet), computed in one
// transaction as the report loader computes them, one text line a row.
QStringList Statements(AppContext& ctx) {
    Transaction tx(ctx.db);
    LockCurrentProject(ctx.db, ctx.state);
    ComputeSeenStatements(ctx, false);
    QStringList out;
    for (const char* table : {Tables::DBCMATmpTable, "TabBSCR", "TabBSDR"})
        for (const StatementRow& r : StatementTable::Read(ctx.db, table)) {
            QStringList cells{table, QString::number(r.RecID), r.cParticular};
            for (int y = 0; y < YearValues::Count; ++y) cells << QString::number(r.values[y], 'f', 6);
            out << cells.join('|');
        }
    tx.commit();
    return out;
}

// The profit and loss account alone, computed in its own transaction, one text line a row.
QStringList Account(AppContext& ctx) {
    clsDBCalculation(ctx).clsFuncGetPnLTrad(Tables::DBCMATmpTable);
    QStringList out;
    for (const StatementRow& r : StatementTable::Read(ctx.db, Tables::DBCMATmpTable)) {
        QStringList cells{Tables::DBCMATmpTable, QString::number(r.RecID), r.cParticular};
        for (int y = 0; y < YearValues::Count; ++y) cells << QString::number(r.values[y], 'f', 6);
        out << cells.join('|');
    }
    return out;
}

// The rows the feature schedules keep (the chart, the loans and their balances, the item-wise amounts and their
// totals), read in one transaction under the project's lock with the format they must be in.
QStringList FeatureRows(AppContext& ctx, QString& format) {
    Transaction tx(ctx.db);
    LockCurrentProject(ctx.db, ctx.state);
    format = ctx.state.AmountFormat;
    QStringList out;
    const QVariantList key = ProjectKey::Current(ctx.state).params();
    const struct {
        const char* table;
        const char* where;
    } tables[] = {{Tables::DBCMADepChart, ""},
                  {Tables::DBCMAInterestDtl, ""},
                  {Tables::DBCMADirectExp, ""},
                  {Tables::DBCMAProjectionDtl, " AND cType IN ('TL-INTBAL','INST-INTBAL','CC-INTBAL')"}};
    for (const auto& t : tables) {
        QSqlQuery q = ctx.db.query(
            QString("SELECT * FROM %1 WHERE cCodeNo=? AND nProjID=?%2 ORDER BY 3,4,5,6").arg(t.table, t.where), key);
        while (q.next()) {
            QStringList cells{t.table};
            for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
            out << cells.join('|');
        }
    }
    tx.commit();
    return out;
}

// The derived amounts the feature schedules keep (the chart's computed columns, the linked loan's estimated and
// projected years and its balances) that a whole-number project may not hold with paise.
QStringList FractionsInDerivedRows(AppContext& ctx, double loanId) {
    QStringList out;
    const QVariantList key = ProjectKey::Current(ctx.state).params();
    QSqlQuery chart = ctx.db.query(QString("SELECT cType,nDepID,nTotal,nDepreciation,nCloseWDVCost,nCloseWDVAccDep "
                                           "FROM %1 WHERE cCodeNo=? AND nProjID=?")
                                       .arg(Tables::DBCMADepChart),
                                   key);
    while (chart.next())
        for (int c = 2; c < 6; ++c)
            if (std::fabs(chart.value(c).toDouble() - std::round(chart.value(c).toDouble())) > 1e-9)
                out << QString("chart %1 block %2: %3")
                           .arg(chart.value(0).toString(), chart.value(1).toString(), chart.value(c).toString());
    QSqlQuery loan = ctx.db.query(
        QString("SELECT nEstimated,nProjected1,nProjected2,nProjected3,nProjected4,nProjected5,nProjected6,"
                "nProjected7 FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIntID=?")
            .arg(Tables::DBCMAInterestDtl),
        QVariantList(key) << QString(fc::TermLoan) << loanId);
    while (loan.next())
        for (int c = 0; c < 8; ++c)
            if (std::fabs(loan.value(c).toDouble() - std::round(loan.value(c).toDouble())) > 1e-9)
                out << QString("loan interest: %1").arg(loan.value(c).toString());
    QSqlQuery balances =
        ctx.db.query(QString("SELECT cType,nEstimated,nProjected1,nProjected2,nProjected3,nProjected4,nProjected5 FROM "
                             "%1 WHERE cCodeNo=? AND nProjID=? AND cType IN (?,?) AND RecID=?")
                         .arg(Tables::DBCMAProjectionDtl),
                     QVariantList(key) << QString(fc::TermLoanBalances) << QString(fc::InstalmentBalances) << loanId);
    while (balances.next())
        for (int c = 1; c < 7; ++c)
            if (std::fabs(balances.value(c).toDouble() - std::round(balances.value(c).toDouble())) > 1e-9)
                out << QString("%1: %2").arg(balances.value(0).toString(), balances.value(c).toString());
    return out;
}

class StoredFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        FormatOfficeServer& server = FormatOfficeServer::instance();
        ASSERT_TRUE(server.error.isEmpty()) << server.error.toStdString();
        ASSERT_TRUE(root.isValid());
        // A fresh program database on the office server, with the program's schema.
        Database admin;
        admin.open(server.admin());
        admin.execText(QString("DROP DATABASE IF EXISTS ") + kDatabase);
        admin.execText(QString("CREATE DATABASE ") + kDatabase + " CHARACTER SET utf8mb4");
        a = std::make_unique<Workstation>(root.path());
        const StepResult schema = CreateSchema(*a->ctx);
        ASSERT_TRUE(schema.ok) << schema.message.toStdString();
    }
    void TearDown() override {
        c.reset();
        b.reset();
        a.reset();
    }

    // The sample trader with its depreciation chart and a linked term loan, in the given format, opened on A.
    // Returns the loan's number.
    double buildTrader(const QString& format) {
        AppContext& ctx = *a->ctx;
        project = SampleProject::writeTrading(ctx.db, "FMTWS");
        SampleProject::writeBalanceSheetRows(ctx.db, project);
        ClientRecord client;
        client.cCodeNo = project.clientCode;
        client.cStatus = project.clientStatus;
        client.cName = "FORMAT TRADERS";
        ClientMaster(ctx).saveClient(client);
        ctx.db.exec(QString("DELETE FROM %1 WHERE cType='AMTFORMAT'").arg(Tables::Listfill));
        ctx.db.exec(QString("INSERT INTO %1 (cType,cName) VALUES ('AMTFORMAT',?)").arg(Tables::Listfill), {format});
        a->open(project);
        EXPECT_EQ(ctx.state.AmountFormat, format);
        ctx.state.FlagType = fc::TermLoan;
        LoanRegister loans(ctx);
        double loanId = 0;
        EXPECT_TRUE(loans.SaveLoanDetails(loanDetails("11.5"), loanId));
        FlexGridModel none;
        EXPECT_EQ(loans.LinkWithProfitAndLoss(none, loanId, LoanSchedule::Method::FixedPrincipal, 0),
                  LoanRegister::Outcome::Done);
        Statements(ctx);
        return loanId;
    }
    static LoanRegister::Details loanDetails(const QString& rate) {
        LoanRegister::Details d;
        d.particular = "PLANT LOAN";
        d.amount = "240";
        d.disbursed = "31/03/2024";
        d.repayment = "30/06/2024";
        d.rate = rate;
        d.period = "48";
        d.mode = "Monthly";
        d.linked = true;
        return d;
    }

    QTemporaryDir root{QDir::tempPath() + "/qylfmtroot-XXXXXX"};
    SampleProject project;
    std::unique_ptr<Workstation> a, b, c;
};

// What workstation B does with a project it opened before A changed the format, one thing at a time, each the
// first thing B does after the change (B still holds the format it opened the project in).
struct StaleStep {
    const char* name;
    std::function<void(AppContext&, double loanId, FlexGridModel& loanGrid)> run;
};

QList<StaleStep> StaleSteps() {
    return {
        {"opens the depreciation chart",
         [](AppContext& ctx, double, FlexGridModel&) {
             DepreciationChart chart(ctx);
             const auto years = chart.years();
             ASSERT_FALSE(years.isEmpty());
             FlexGridModel grid;
             chart.LoadChartGrid(grid, years.first());
         }},
        {"types a loan's actual year in the grid it loaded before the change and saves it",
         [](AppContext& ctx, double loanId, FlexGridModel& grid) {
             ctx.state.FlagType = fc::TermLoan;
             LoanRegister loans(ctx);
             const int row = LoanRegister::GridRowOfLoan(grid, loanId);
             ASSERT_GE(row, 2);
             grid.setTextMatrix(row, 3, "7.25");
             loans.StoreInterestRows(grid);
         }},
        {"saves the linked loan's terms",
         [](AppContext& ctx, double loanId, FlexGridModel&) {
             ctx.state.FlagType = fc::TermLoan;
             LoanRegister loans(ctx);
             double id = loanId;
             LoanRegister::Details d;
             d.particular = "PLANT LOAN";
             d.amount = "240";
             d.disbursed = "31/03/2024";
             d.repayment = "30/06/2024";
             d.rate = "12.25";
             d.period = "48";
             d.mode = "Monthly";
             d.linked = true;
             loans.SaveLoanDetails(d, id);
             FlexGridModel grid;
             grid.setCols(13);
             grid.setRows(3);
             loans.LoadInterestRows(grid);
             EXPECT_EQ(loans.LinkWithProfitAndLoss(grid, id, LoanSchedule::Method::FixedPrincipal, 0),
                       LoanRegister::Outcome::Done);
         }},
        {"computes the statements", [](AppContext& ctx, double, FlexGridModel&) { Statements(ctx); }},
    };
}

}  // namespace

// B opens the project; A changes the amount format (both ways); B, still in the format it opened the project in,
// opens the chart, saves a loan's grid (a typed figure) and the loan's terms, and computes the statements, each as
// its first step after the change. Every step takes the stored format first (B is told so once per change): C, opening
// the project fresh and recomputing every derived row, finds the rows as stored, and every workstation's
// statements are C's.
TEST_F(StoredFormatTest, AWorkstationThatOpenedBeforeAChangeOfFormatStoresInTheNewOne) {
    const struct {
        const char* from;
        const char* to;
    } directions[] = {{"0.00", "0"}, {"0", "0.00"}};
    for (const auto& d : directions) {
        for (const StaleStep& step : StaleSteps()) {
            SCOPED_TRACE(std::string(d.from) + " to " + d.to + ": B " + step.name);
            SetUp();
            ASSERT_FALSE(HasFatalFailure());
            const double loanId = buildTrader(d.from);
            ASSERT_FALSE(HasFatalFailure());

            b = std::make_unique<Workstation>(root.path());
            b->open(project);
            ASSERT_EQ(b->ctx->state.AmountFormat, d.from);
            // B's loan window is open on the term loans.
            b->ctx->state.FlagType = fc::TermLoan;
            FlexGridModel loanGrid;
            loanGrid.setCols(13);
            loanGrid.setRows(3);
            LoanRegister(*b->ctx).LoadInterestRows(loanGrid);

            ASSERT_EQ(SwitchFormat(*a->ctx, d.to), ProjectSettings::SaveResult::Saved);
            step.run(*b->ctx, loanId, loanGrid);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(b->ctx->state.AmountFormat, d.to);
            EXPECT_EQ(b->notes, QStringList{CurrentProject::FormatFollowedNote(d.to)});
            const QStringList bStatements = Statements(*b->ctx);
            const QStringList stored = ProjectRows(*b->ctx);
            if (QString(d.to) == "0") {
                EXPECT_EQ(FractionsInDerivedRows(*b->ctx, loanId), QStringList{});
            }

            // C opens the project fresh and computes every derived row again in the stored format.
            c = std::make_unique<Workstation>(root.path());
            c->open(project);
            EXPECT_EQ(c->ctx->state.AmountFormat, d.to);
            EXPECT_TRUE(c->notes.isEmpty());
            {
                Transaction tx(c->ctx->db);
                LockCurrentProject(c->ctx->db, c->ctx->state);
                c->ctx->refreshDerivedRows(*c->ctx);
                tx.commit();
            }
            const QStringList cStatements = Statements(*c->ctx);
            EXPECT_EQ(ProjectRows(*c->ctx), stored) << "the rows B stored are what C computes";
            EXPECT_EQ(bStatements, cStatements);
            EXPECT_EQ(Statements(*a->ctx), cStatements);
            EXPECT_EQ(Statements(*b->ctx), cStatements);
            TearDown();
        }
    }
}

// A switches the format to and fro while B computes the statements over and over (each the account alone, or
// the whole set as the reports compute it): every computation equals the one made alone in the format stored when
// it ran, never a mix of the two; afterwards the stored rows are a fresh computation's.
TEST_F(StoredFormatTest, ComputationsBesideAFormatSwitcherNeverMixTwoFormats) {
    const double loanId = buildTrader("0.00");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(loanId, 0);
    b = std::make_unique<Workstation>(root.path());
    b->open(project);

    // Each format's statements, account and feature rows computed alone.
    QMap<QString, QStringList> alone, aloneAccount, aloneRows;
    for (const char* format : {"0", "0.00"}) {
        ASSERT_EQ(SwitchFormat(*a->ctx, format), ProjectSettings::SaveResult::Saved);
        alone[format] = Statements(*a->ctx);
        aloneAccount[format] = Account(*a->ctx);
        QString read;
        aloneRows[format] = FeatureRows(*a->ctx, read);
        ASSERT_EQ(read, format);
    }
    ASSERT_NE(alone["0"], alone["0.00"]);
    ASSERT_NE(aloneAccount["0"], aloneAccount["0.00"]);
    ASSERT_NE(aloneRows["0"], aloneRows["0.00"]);

    std::atomic<bool> switching{true};
    int switches = 0;
    QString failureA;
    std::thread switcher([&] {
        try {
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < 16 && clock.elapsed() < 40000; ++i) {
                if (SwitchFormat(*a->ctx, i % 2 == 0 ? "0" : "0.00") != ProjectSettings::SaveResult::Saved)
                    throw std::runtime_error("a switch was not saved");
                ++switches;
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            }
        } catch (const std::exception& e) {
            failureA = e.what();
        }
        switching = false;
    });

    QMap<QString, int> runs;
    int differing = 0;
    QString failureB;
    try {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; (switching || i < 3) && i < 400 && clock.elapsed() < 60000; ++i) {
            // In turn: the statements as the reports compute them, the account alone, and the chart opened and
            // the linked loan's years computed again, then the rows they keep read back.
            QStringList seen, expected;
            QString format;
            if (i % 3 == 0) {
                seen = Statements(*b->ctx);
                format = b->ctx->state.AmountFormat;
                expected = alone.value(format);
            } else if (i % 3 == 1) {
                seen = Account(*b->ctx);
                format = b->ctx->state.AmountFormat;
                expected = aloneAccount.value(format);
            } else {
                DepreciationChart chart(*b->ctx);
                FlexGridModel grid;
                chart.LoadChartGrid(grid, chart.years().first());
                b->ctx->state.FlagType = fc::TermLoan;
                FlexGridModel none;
                LoanRegister(*b->ctx).LinkWithProfitAndLoss(none, loanId, LoanSchedule::Method::FixedPrincipal, 0);
                seen = FeatureRows(*b->ctx, format);
                expected = aloneRows.value(format);
            }
            ++runs[format];
            if (seen != expected) {
                ++differing;
                if (differing == 1) {
                    EXPECT_EQ(seen, expected) << "run " << i << " in " << format.toStdString();
                }
            }
        }
    } catch (const std::exception& e) {
        failureB = e.what();
    }
    switching = false;
    switcher.join();
    EXPECT_TRUE(failureA.isEmpty()) << failureA.toStdString();
    EXPECT_TRUE(failureB.isEmpty()) << failureB.toStdString();
    EXPECT_GE(switches, 4);
    EXPECT_EQ(differing, 0) << "computations that differ from one made alone in their format";
    EXPECT_GT(runs.value("0") + runs.value("0.00"), switches) << "B computed beside the switches";
    EXPECT_GT(runs.value("0"), 0);
    EXPECT_GT(runs.value("0.00"), 0);

    // Afterwards: C's fresh computation stores nothing else.
    const QStringList stored = ProjectRows(*b->ctx);
    c = std::make_unique<Workstation>(root.path());
    c->open(project);
    {
        Transaction tx(c->ctx->db);
        LockCurrentProject(c->ctx->db, c->ctx->state);
        c->ctx->refreshDerivedRows(*c->ctx);
        tx.commit();
    }
    const QStringList fresh = Statements(*c->ctx);
    EXPECT_EQ(fresh, alone.value(c->ctx->state.AmountFormat));
    EXPECT_EQ(ProjectRows(*c->ctx), stored);
}

namespace {

// A window whose grid computes rows that its save stores: loaded on a workstation, then a figure typed into it
// and saved, as its user does. The same steps on a fresh workstation give the fresh computation.
struct ComputingWindow {
    const char* name;
    std::function<void(AppContext&)> load;
    std::function<void(AppContext&)> typeAndSave;
    const char* roll = nullptr;  // the code of the capital or reserve roll the save computes, if any
};

QList<ComputingWindow> ComputingWindows() {
    // The state of the window between its load and its save (one window open at a time).
    struct Open {
        FlexGridModel grid;
        std::unique_ptr<DetailSchedule> schedule;
        std::unique_ptr<PanelSchedule> panel;
    };
    const auto open = std::make_shared<Open>();
    return {
        {"the depreciation chart",
         [open](AppContext& ctx) {
             DepreciationChart chart(ctx);
             open->grid = FlexGridModel();
             chart.LoadChartGrid(open->grid, chart.years().first());
             ASSERT_GE(open->grid.Rows(), 3) << "the sample has a block";
         },
         [open](AppContext& ctx) {
             DepreciationChart chart(ctx);
             open->grid.setTextMatrix(1, 3, "1000");
             chart.SaveChartRow(open->grid, 1, chart.years().first());
         }},
        {"the capital roll",
         [open](AppContext& ctx) {
             open->schedule = std::make_unique<DetailSchedule>(ctx, fc::ShareCapital);
             DetailSchedule& s = *open->schedule;
             s.SetCaptions();
             ctx.state.ParticularsHeading = s.captions().particularsHeading;
             open->grid = FlexGridModel();
             ASSERT_TRUE(FormatYearGrid(open->grid, ctx.state, false));
             s.FormatGridParticular(open->grid);
             s.LoadGridValues(open->grid);
             s.AfterLoad(open->grid, false);
         },
         [open](AppContext&) {
             // The addition of the estimated year typed; the total, the closing and the later years' openings
             // follow on the grid.
             int row = -1;
             for (int r = 2; r < open->grid.Rows() && row < 0; ++r)
                 if (open->grid.ValueMatrix(r, 1) == 1002) row = r;
             ASSERT_GE(row, 2);
             open->grid.setTextMatrix(row, 5, "25");
             ASSERT_TRUE(open->schedule->Calc(open->grid, false).AfterEdit(GridCursor{row, 5}));
             open->schedule->SaveGridValues(open->grid, {});
         },
         fc::ShareCapital},
        {"the stores and spares",
         [open](AppContext& ctx) {
             open->schedule = std::make_unique<DetailSchedule>(ctx, fc::StoresAndSpares);
             DetailSchedule& s = *open->schedule;
             s.SetCaptions();
             ctx.state.ParticularsHeading = s.captions().particularsHeading;
             open->grid = FlexGridModel();
             ASSERT_TRUE(FormatYearGrid(open->grid, ctx.state, false));
             s.FormatGridParticular(open->grid);
             s.LoadGridValues(open->grid);
             s.AfterLoad(open->grid, false);
         },
         [open](AppContext&) {
             // The manufacturing stores' purchase of the estimated year typed; the consumption and the later
             // years' openings follow.
             const int row = 4;
             ASSERT_EQ(open->grid.ValueMatrix(row, 1), fc::StoresRows::MfcPurchase);
             open->grid.setTextMatrix(row, 5, "25");
             ASSERT_TRUE(open->schedule->Calc(open->grid, false).AfterEdit(GridCursor{row, 5}));
             open->schedule->SaveGridValues(open->grid, {});
         },
         fc::StoresAndSpares},
        {"the general reserve",
         [open](AppContext& ctx) {
             // Shown from the side panel: the roll computed and stored as the grid shows it.
             ctx.state.FlagType = fc::GeneralReserve;
             open->panel = std::make_unique<PanelSchedule>(ctx, fc::GeneralReserve);
             open->panel->SetCaptions();
             open->grid = FlexGridModel();
             open->panel->UpdateGrid(open->grid);
             ASSERT_GE(open->grid.Rows(), 8);
         },
         [open](AppContext& ctx) {
             const int row = 3;  // the additions
             ASSERT_EQ(open->grid.ValueMatrix(row, 1), fc::CapitalRows::Additions);
             open->grid.setTextMatrix(row, 5, "25");
             ASSERT_TRUE(open->panel->Rules(open->grid, false).AfterEdit(GridCursor{row, 5}));
             ctx.state.FlagType = fc::GeneralReserve;
             open->panel->SaveGridValues(open->grid);
         },
         fc::GeneralReserve},
    };
}

// The cells of a capital or reserve roll that the program computes (the net profit the account posts, the total, the
// closing and the openings after the first shown year) whose stored figure the amount format in use does not show as
// it stands.
QStringList RollCellsOffTheFormat(AppContext& ctx, const char* code) {
    QStringList out;
    const QString format = ctx.state.AmountFormat;
    const int first = DerivedRows::FirstShownYear(ctx.state.UnitType);
    for (const FigureRow& row : FiguresStore(ctx).rows(code)) {
        const DerivedRows::Entry* e = DerivedRows::EntryFor(code, row.nIGDID);
        if (!e || !DerivedRows::Conditions::FromState(ctx.state).holds(e->when)) continue;
        for (int y = DerivedRows::FirstWrittenYear(*e, true, first); y < YearValues::Count; ++y)
            if (HeldAmount(row.values[y], format) != row.values[y])
                out << QString("%1 row %2 year %3: %4").arg(code).arg(row.nIGDID).arg(y).arg(row.values[y], 0, 'f', 4);
    }
    return out;
}

}  // namespace

// B loads a window that computes rows on its grid (the chart's years, the capital's and a general reserve's total,
// closing and openings, the stores' consumption and openings); A changes the amount format (both ways); B types a
// figure and saves: the computed rows B stores are those C stores doing the same on a fresh load in the stored format,
// never figures of the format B loaded in, and a roll's every computed cell is at the stored format's precision with
// nothing run after the save.
TEST_F(StoredFormatTest, AWindowLoadedBeforeAChangeOfFormatStoresItsComputedRowsInTheNewOne) {
    const struct {
        const char* from;
        const char* to;
    } directions[] = {{"0.00", "0"}, {"0", "0.00"}};
    for (const auto& d : directions) {
        for (const ComputingWindow& window : ComputingWindows()) {
            SCOPED_TRACE(std::string(d.from) + " to " + d.to + ": " + window.name);
            SetUp();
            ASSERT_FALSE(HasFatalFailure());
            const double loanId = buildTrader(d.from);
            ASSERT_FALSE(HasFatalFailure());
            // Capital with paise, which the two formats add up differently.
            {
                FiguresStore store(*a->ctx);
                QList<FigureRow> opening = store.rows(fc::ShareCapital, 1001);
                ASSERT_FALSE(opening.isEmpty());
                for (int y = 0; y < YearValues::Count; ++y) opening[0].values[y] = 800.45 + 0.1 * y;
                store.updateRow(opening[0]);
                // A general reserve that opens and grows with paise.
                FigureRow reserve;
                reserve.cType = fc::GeneralReserve;
                reserve.nIGDID = reserve.RecID = fc::CapitalRows::Opening;
                reserve.cParticular = "OPENING BALANCE";
                reserve.values = YearValues{40.45};
                FigureRow additions = reserve;
                additions.nIGDID = additions.RecID = fc::CapitalRows::Additions;
                additions.cParticular = "ADDITIONS";
                for (int y = 0; y < YearValues::Count; ++y) additions.values[y] = 10.3 + 0.35 * y;
                // Manufacturing stores bought and held with paise.
                FigureRow storesOpening = reserve;
                storesOpening.cType = fc::StoresAndSpares;
                storesOpening.nIGDID = storesOpening.RecID = fc::StoresRows::MfcOpening;
                storesOpening.cParticular = "OPENING STOCK";
                storesOpening.values = YearValues{100.45};
                FigureRow storesBought = storesOpening;
                storesBought.nIGDID = storesBought.RecID = fc::StoresRows::MfcPurchase;
                storesBought.cParticular = "PURCHASE";
                FigureRow storesHeld = storesOpening;
                storesHeld.nIGDID = storesHeld.RecID = fc::StoresRows::MfcClosing;
                storesHeld.cParticular = "CLOSING STOCK";
                for (int y = 0; y < YearValues::Count; ++y) {
                    storesBought.values[y] = 50.35 + 0.4 * y;
                    storesHeld.values[y] = 30.2 + 0.45 * y;
                }
                store.insertRows({reserve, additions, storesOpening, storesBought, storesHeld});
            }

            b = std::make_unique<Workstation>(root.path());
            b->open(project);
            ASSERT_EQ(b->ctx->state.AmountFormat, d.from);
            window.load(*b->ctx);
            ASSERT_FALSE(HasFatalFailure());

            ASSERT_EQ(SwitchFormat(*a->ctx, d.to), ProjectSettings::SaveResult::Saved);
            window.typeAndSave(*b->ctx);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(b->ctx->state.AmountFormat, d.to);
            const QStringList stored = ProjectRows(*b->ctx);
            if (QString(d.to) == "0") {
                EXPECT_EQ(FractionsInDerivedRows(*b->ctx, loanId), QStringList{});
            }
            // The roll B stored is computed in the format the save followed, with nothing after it.
            if (window.roll) {
                EXPECT_EQ(RollCellsOffTheFormat(*b->ctx, window.roll), QStringList{});
            }

            c = std::make_unique<Workstation>(root.path());
            c->open(project);
            EXPECT_EQ(c->ctx->state.AmountFormat, d.to);
            window.load(*c->ctx);
            ASSERT_FALSE(HasFatalFailure());
            window.typeAndSave(*c->ctx);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(ProjectRows(*c->ctx), stored) << "the rows B stored are what C computes";
            EXPECT_EQ(Statements(*b->ctx), Statements(*c->ctx));
            TearDown();
        }
    }
}

namespace {

// The partners' capital accounts of the project as stored, one text line a row.
QStringList PartnerRows(AppContext& ctx) {
    QStringList out;
    QSqlQuery q = ctx.db.query(QString("SELECT nPID,nIGDID,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType=? "
                                       "ORDER BY nPID,nIGDID")
                                   .arg(YearColumnList(), Tables::DBCMAProjPartnerDtl),
                               ProjectKey::Current(ctx.state).params() << fc::ShareCapital);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) cells << QString::number(q.value(i).toDouble(), 'f', 4);
        out << cells.join('|');
    }
    return out;
}

// A stored row's line with its partner and row numbers as whole numbers and its amounts to four places.
QString Normalised(const QString& line) {
    QStringList cells = line.split('|');
    for (int i = 0; i < cells.size(); ++i)
        cells[i] = i < 2 ? QString::number(cells[i].toDouble()) : QString::number(cells[i].toDouble(), 'f', 4);
    return cells.join('|');
}

}  // namespace

// B loads a partnership's partners' capital in one format, an opening with paise; A changes the amount format (both
// ways); B types an addition and saves: what B's save stores in its own transaction (before anything the window does
// afterwards) is what C stores doing the same on a fresh load in the stored format: shares of the profit, totals,
// closings and later openings, never figures of the format B loaded in.
TEST_F(StoredFormatTest, ThePartnersCapitalLoadedBeforeAChangeOfFormatStoresItsRollInTheNewOne) {
    const struct {
        const char* from;
        const char* to;
    } directions[] = {{"0.00", "0"}, {"0", "0.00"}};
    for (const auto& d : directions) {
        SCOPED_TRACE(std::string(d.from) + " to " + d.to);
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        buildTrader(d.from);
        ASSERT_FALSE(HasFatalFailure());
        // The trader made a partnership of two partners; the first opens with paise, which the two formats add up
        // differently.
        {
            AppContext& ctx = *a->ctx;
            SampleProject::writePartners(ctx.db, project);
            ClientRecord client;
            client.cCodeNo = project.clientCode;
            client.cStatus = "03";
            client.cName = "FORMAT TRADERS";
            ClientMaster(ctx).saveClient(client);
            project.clientStatus = "03";
            ctx.state.CurrentClientStatus = "03";
            ctx.db.exec(QString("UPDATE %1 SET nActual1=300.45 WHERE cCodeNo=? AND nProjID=? AND nPID=1 AND nIGDID=?")
                            .arg(Tables::DBCMAProjPartnerDtl),
                        ProjectKey::Current(ctx.state).params() << PartnerCapital::OpeningBalance);
            Statements(ctx);
        }
        // Every write to the accounts logged in order, to see what a save's own transaction stored.
        a->ctx->db.execText("DROP TABLE IF EXISTS PartnerWrites");
        a->ctx->db.execText("CREATE TABLE PartnerWrites (nSeq INT AUTO_INCREMENT PRIMARY KEY, cLine TEXT)");
        for (const char* event : {"INSERT", "UPDATE"}) {
            a->ctx->db.execText(QString("DROP TRIGGER IF EXISTS PartnerWrites%1").arg(event));
            QStringList years;
            for (const char* column : YearColumns) years << QString("FORMAT(NEW.%1,4,'en_US')").arg(column);
            a->ctx->db.execText(
                QString("CREATE TRIGGER PartnerWrites%1 AFTER %1 ON %2 FOR EACH ROW "
                        "INSERT INTO PartnerWrites (cLine) VALUES (CONCAT_WS('|',NEW.nPID,NEW.nIGDID,%3))")
                    .arg(event, Tables::DBCMAProjPartnerDtl, years.join(',')));
        }

        // The addition of the estimated year typed on a loaded window, the totals followed, saved.
        const auto typeAndSave = [](AppContext& ctx, FlexGridModel& g, PartnerCapital& capital) {
            g.setTextMatrix(4, 6, "25.5");
            PartnerCapital::ComputeCapitalTotals(g, ctx.state.UnitType);
            ctx.db.execText("DELETE FROM PartnerWrites");
            ASSERT_TRUE(capital.SaveCapitalRows(g));
        };
        b = std::make_unique<Workstation>(root.path());
        b->open(project);
        ASSERT_EQ(b->ctx->state.AmountFormat, d.from);
        PartnerCapital onB(*b->ctx);
        FlexGridModel gridB;
        onB.Load(gridB);
        ASSERT_EQ(gridB.Rows(), 16);
        ASSERT_EQ(gridB.TextMatrix(3, 4), "300.45");

        ASSERT_EQ(SwitchFormat(*a->ctx, d.to), ProjectSettings::SaveResult::Saved);
        typeAndSave(*b->ctx, gridB, onB);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(b->ctx->state.AmountFormat, d.to);
        // The rows as B's save stored them: the grid's rows are written in grid order, partner 1's opening and then
        // his addition, the first write holding the typed figure; the writes before them are the engine's run in
        // the same transaction, those after them the window's reload.
        QMap<QString, QString> savedByB;
        {
            QStringList writes;
            QSqlQuery q = b->ctx->db.query("SELECT cLine FROM PartnerWrites ORDER BY nSeq");
            while (q.next()) writes << Normalised(q.value(0).toString().remove(','));
            qsizetype first = 0;
            while (first < writes.size() && !writes[first].startsWith("1|1002|0.0000|5.0000|25.5000|")) ++first;
            ASSERT_GT(first, 0);
            for (const QString& line : writes.mid(first - 1, 12)) savedByB.insert(line.section('|', 0, 1), line);
        }
        ASSERT_EQ(savedByB.size(), 12) << "every row of both accounts saved";

        c = std::make_unique<Workstation>(root.path());
        c->open(project);
        EXPECT_EQ(c->ctx->state.AmountFormat, d.to);
        PartnerCapital onC(*c->ctx);
        FlexGridModel gridC;
        onC.Load(gridC);
        typeAndSave(*c->ctx, gridC, onC);
        ASSERT_FALSE(HasFatalFailure());
        QStringList fresh;
        for (const QString& row : PartnerRows(*c->ctx)) fresh << Normalised(row);
        EXPECT_EQ(QStringList(savedByB.values()), fresh) << "what B's save stored is what C computes";
        if (QString(d.to) == "0") {
            // The rows the roll computes (shares, totals, closings, the later openings) hold whole rupees.
            for (const QString& line : savedByB) {
                const QString row = line.section('|', 1, 1);
                if (row == "1002" || row == "1005") continue;
                for (const QString& amount : line.split('|').mid(row == "1001" ? 3 : 2))
                    EXPECT_TRUE(amount.endsWith(".0000")) << line.toStdString();
            }
        }
        EXPECT_EQ(Statements(*b->ctx), Statements(*c->ctx));
        for (const char* event : {"INSERT", "UPDATE"})
            a->ctx->db.execText(QString("DROP TRIGGER PartnerWrites%1").arg(event));
        a->ctx->db.execText("DROP TABLE PartnerWrites");
        TearDown();
    }
}

// B opened the project (and maybe the settings window) in one format; A switched it; B saves another setting: the
// format stored stays A's unless B chose one in the box, the box shows the stored format when it opens and after the
// save, and what B is told agrees with what is stored.
TEST_F(StoredFormatTest, ASettingsSaveKeepsTheFormatAnotherWorkstationStoredUnlessTheUserChoseOne) {
    const struct {
        const char* name;
        const char* from;
        const char* to;
        bool windowOpenBefore;
        const char* chosen;  // what B picks in the box, nullptr when B leaves it alone
        const char* stored;
    } cases[] = {
        {"window open before, box left alone", "0.00", "0", true, nullptr, "0"},
        {"window open before, box left alone, other direction", "0", "0.00", true, nullptr, "0.00"},
        {"window opened after the switch", "0.00", "0", false, nullptr, "0"},
        {"B chose a format", "0.00", "0", true, "0.000", "0.000"},
        {"B picked the format the box showed", "0", "0.00", true, "0", "0.00"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        buildTrader(k.from);
        ASSERT_FALSE(HasFatalFailure());
        b = std::make_unique<Workstation>(root.path());
        b->open(project);
        ASSERT_EQ(b->ctx->state.AmountFormat, k.from);
        // What the box shows while the user reads "Record Saved Successfully".
        struct BoxAtSaved : ScriptedPrompt {
            std::function<QString()> box;
            QString shown;
            void message(const QString& text, Icon icon, const QString& title) override {
                if (text == "Record Saved Successfully" && box) shown = box();
                ScriptedPrompt::message(text, icon, title);
            }
        } told;
        told.defaultAnswer = Prompt::Answer::Yes;
        b->ctx->prompt = &told;
        const int yearsBefore = b->ctx->state.ProjectionYears;
        std::unique_ptr<frmAddInfo> window;
        auto box = [&] { return window->findChild<QComboBox*>("cmdDecimalRound"); };
        told.box = [&] { return box()->currentText(); };
        if (k.windowOpenBefore) {
            window = std::make_unique<frmAddInfo>(*b->ctx);
            EXPECT_EQ(box()->currentText(), k.from);
        }
        ASSERT_EQ(SwitchFormat(*a->ctx, k.to), ProjectSettings::SaveResult::Saved);
        if (!k.windowOpenBefore) {
            window = std::make_unique<frmAddInfo>(*b->ctx);
            EXPECT_EQ(box()->currentText(), k.to) << "the box does not show the stored format";
        }
        // B changes the projection years (and maybe the format) and saves.
        auto* years = window->findChild<QComboBox*>("cboProjectionMonth");
        ASSERT_NE(years, nullptr);
        const QString otherYears = QString::number(yearsBefore == 3 ? 4 : 3);
        years->setCurrentIndex(years->findText(otherYears));
        if (k.chosen) box()->setCurrentIndex(box()->findText(k.chosen));
        told.messages.clear();
        b->notes.clear();
        window->findChild<cmd*>("CmdSave")->click();

        const QString stored =
            b->ctx->db.scalar(QString("SELECT cName FROM %1 WHERE cType='AMTFORMAT'").arg(Tables::Listfill)).toString();
        EXPECT_EQ(stored, k.stored);
        EXPECT_EQ(a->ctx->db
                      .scalar(QString("SELECT nProjectionYr FROM %1 WHERE cCodeNo=? AND nProjID=?")
                                  .arg(Tables::DBCMAAdditionalInfo),
                              ProjectKey::Current(b->ctx->state).params())
                      .toString(),
                  otherYears);
        EXPECT_EQ(b->ctx->state.AmountFormat, k.stored);
        EXPECT_EQ(box()->currentText(), k.stored);
        EXPECT_TRUE(told.messages.contains("Record Saved Successfully")) << told.messages.join(" / ").toStdString();
        EXPECT_EQ(told.shown, k.stored) << "the box shows the stored format while the save is told";
        // Told of the format another workstation stored unless B chose another in the box, which replaced it.
        const bool chose = k.chosen && QString(k.chosen) != (k.windowOpenBefore ? k.from : k.to);
        EXPECT_EQ(b->notes, chose ? QStringList{} : QStringList{CurrentProject::FormatFollowedNote(k.to)});
        for (const QString& note : b->notes) EXPECT_TRUE(note.contains("\"" + stored + "\"")) << note.toStdString();
        // Every workstation now reads the format stored.
        EXPECT_EQ(ProjectSettings(*a->ctx).StoredFormat(), k.stored);
        window.reset();
        b->ctx->prompt = &b->prompt;
    }
}
