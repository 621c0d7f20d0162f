// Computations of one project on several workstations follow one another; a project removed on one
// workstation gets nothing written by another.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <cmath>
#include <thread>

#include "core/Connection.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "engine/CashBalancing.h"
#include "engine/EngineSql.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "platform/AppPaths.h"
#include "support/SampleProject.h"
#include "support/SeenStatements.h"
#include "support/TestServer.h"

namespace {

// The balance sheet as the main window computes it: both sides and every stored derived row.
struct Figures {
    StatementRows liabilities, assets;
    QStringList stored;  // every figure row of the project, as "type id: ten amounts"

    bool operator==(const Figures& o) const {
        auto same = [](const StatementRows& a, const StatementRows& b) {
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                for (int y = 0; y < YearValues::Count; ++y)
                    if (std::abs(a[i].values[y] - b[i].values[y]) > 1e-6) return false;
            return true;
        };
        return same(liabilities, o.liabilities) && same(assets, o.assets) && stored == o.stored;
    }
};

Figures compute(AppContext& ctx) {
    ComputeSeenStatements(ctx, true);
    Figures f{StatementTable::Read(ctx.db, "TabBSCR"), StatementTable::Read(ctx.db, "TabBSDR"), {}};
    QSqlQuery q =
        ctx.db.query("SELECT cType, nIGDID, " + YearColumnList() + " FROM " + QString(Tables::DBCMAProjectionDtl) +
                         " WHERE cCodeNo = ? AND nProjID = ? ORDER BY cType, nIGDID, RecID",
                     {ctx.state.CurrentClientCode, ctx.state.CurrentProjectId});
    while (q.next()) {
        QString row = q.value(0).toString() + " " + q.value(1).toString() + ":";
        for (int i = 2; i < 2 + YearValues::Count; ++i) row += " " + QString::number(q.value(i).toDouble(), 'f', 2);
        f.stored << row;
    }
    return f;
}

class ProjectLockTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        for (const auto& [code, id] : {std::pair<const char*, int>{"SMPMFG", 1}, {"OTHER", 2}}) {
            const SampleProject p = SampleProject::writeManufacturing(ctx->db, code, id);
            SampleProject::writeBalanceSheetRows(ctx->db, p);
            samples.push_back(p);
        }
        // The second project's first year doubled: its statements differ from the first's.
        ctx->db.exec("UPDATE DBCMAProjectionDtl SET nActual1 = nActual1 * 2 WHERE cCodeNo = 'OTHER'");
        samples[0].makeCurrent(ctx->state);
        // The server's statistics as a database in use has them (it renews them in the background):
        // statements of one project read through the project key, not the whole table.
        ctx->db.execText("ANALYZE TABLE DBCMAProjectMaster, DBCMAProjectionDtl, DBCMAProjPartnerDtl");
    }
    // A second workstation: its own context and connection on the same database.
    std::unique_ptr<AppContext> workstation(const SampleProject& p) {
        auto other = std::make_unique<AppContext>(AppPaths(root.path()), &prompt);
        other->state = ctx->state;
        p.makeCurrent(other->state);
        other->db.open(ConnectionSettings(*other, dbName));
        return other;
    }
    std::vector<SampleProject> samples;
};

}  // namespace

// Two workstations compute one project twenty times side by side: every run gives the figures of a
// single run. Then one project against another: each run gives its own project's figures, or (when
// the server scanned the other's rows and chose it as a deadlock's victim twice) says so; never
// figures of the other or mixed ones.
TEST_F(ProjectLockTest, OneProjectOnTwoWorkstationsGivesTheSingleRunFiguresEveryTime) {
    std::vector<Figures> single;
    for (const SampleProject& p : samples) {
        p.makeCurrent(ctx->state);
        single.push_back(compute(*ctx));
        ASSERT_EQ(compute(*ctx), single.back()) << "a second run alone changes nothing";
        ASSERT_GE(single.back().liabilities.size(), 8u);
    }
    ASSERT_FALSE(single[0] == single[1]);

    struct Station {
        int project;
        int wrong = 0;
        int refused = 0;
        QString failure;
    };
    auto race = [&](std::vector<Station>& stations) {
        std::vector<std::thread> threads;
        for (Station& s : stations)
            threads.emplace_back([&] {
                auto station = workstation(samples[s.project]);
                for (int run = 0; run < 20; ++run) {
                    try {
                        if (!(compute(*station) == single[s.project])) ++s.wrong;
                    } catch (const DbError& e) {
                        ++s.refused;
                        if (!e.description().contains("Deadlock")) s.failure = e.description();
                    }
                }
                station->db.close();
            });
        for (std::thread& t : threads) t.join();
    };

    std::vector<Station> sameProject{{0, 0, 0, {}}, {0, 0, 0, {}}};
    race(sameProject);
    for (const Station& s : sameProject) {
        EXPECT_EQ(s.wrong, 0);
        EXPECT_EQ(s.refused, 0) << s.failure.toStdString();
    }
    std::vector<Station> twoProjects{{0, 0, 0, {}}, {1, 0, 0, {}}};
    race(twoProjects);
    for (const Station& s : twoProjects) {
        EXPECT_EQ(s.wrong, 0) << "project " << s.project;
        EXPECT_TRUE(s.failure.isEmpty()) << s.failure.toStdString();
        EXPECT_LT(s.refused, 20) << "project " << s.project;
    }
    samples[0].makeCurrent(ctx->state);
    EXPECT_EQ(compute(*ctx), single[0]);
}

// The project was removed on another workstation: the computation writes nothing and says so.
TEST_F(ProjectLockTest, AProjectRemovedElsewhereGetsNothingWritten) {
    compute(*ctx);
    auto other = workstation(samples[0]);
    {
        Transaction tx(other->db);
        for (const char* table : {Tables::DBCMAProjectMaster, Tables::DBCMAProjectionDtl})
            other->db.exec(QString("DELETE FROM ") + table + " WHERE cCodeNo = 'SMPMFG' AND nProjID = 1");
        tx.commit();
    }
    try {
        BalanceCashInHand(*ctx);
        ADD_FAILURE() << "computed a removed project";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().contains("no longer exists")) << e.description().toStdString();
    }
    clsDBCalculation engine(*ctx);
    EXPECT_THROW(engine.clsFuncGetPnLMFC(Tables::DBCMATmpTable), DbError);
    EXPECT_THROW(engine.clsFuncGetBalSheetCr("TabBSCR"), DbError);
    EXPECT_EQ(
        ctx->db.scalar("SELECT COUNT(*) FROM DBCMAProjectionDtl WHERE cCodeNo = 'SMPMFG' AND nProjID = 1").toInt(), 0);
    // The other project is untouched and still computes.
    samples[1].makeCurrent(ctx->state);
    EXPECT_NO_THROW(compute(*ctx));
}
