// A balance sheet computed again leaves the stored rows as a first computation of the same figures would: the
// derived rows that stand as they are need not be written again, but every one that moves is.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStringList>

#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/Tables.h"
#include "engine/CashBalancing.h"
#include "engine/StatementTable.h"
#include "support/SampleProject.h"
#include "support/ServerCounters.h"
#include "support/TestServer.h"

namespace {

// Every stored row of a project's yearly figures (projection rows, partners' rows), as text in a fixed order.
QStringList StoredFigures(Database& db, const QString& clientCode) {
    QStringList out;
    const QString years =
        "nActual1,nActual2,nEstimated,nProjected1,nProjected2,nProjected3,nProjected4,nProjected5,"
        "nProjected6,nProjected7";
    for (const QString& table : {QString(Tables::DBCMAProjectionDtl), QString(Tables::DBCMAProjPartnerDtl)}) {
        const bool projection = table == Tables::DBCMAProjectionDtl;
        const QString extra = projection ? ",nIncrOrDecrese,nIncrOrDecPer" : ",nPID";
        const int columns = 4 + YearValues::Count + (projection ? 2 : 1);
        QSqlQuery q = db.query("SELECT cType,nIGDID,RecID,cParticular," + years + extra + " FROM " + table +
                                   " WHERE cCodeNo=? ORDER BY cType,nIGDID,RecID" + extra,
                               {clientCode});
        while (q.next()) {
            QStringList row{table};
            for (int i = 0; i < columns; ++i) row << q.value(i).toString();
            out << row.join('|');
        }
    }
    return out;
}

// The two halves of the balance sheet as the viewer reads them.
QStringList Halves(Database& db) {
    QStringList out;
    for (const char* table : {Tables::DBCMATmpTableCR, Tables::DBCMATmpTableDR})
        for (const StatementRow& r : StatementTable::Read(db, table)) {
            QStringList row{QString::number(r.RecID), r.cParticular};
            for (int y = 0; y < YearValues::Count; ++y) row << QString::number(r.values[y], 'g', 17);
            out << row.join('|');
        }
    return out;
}

class BalanceSheetRecomputeTest : public DbTest {
protected:
    void open(const SampleProject& p) {
        p.makeCurrent(ctx->state);
        ctx->state.AmountFormat = "0.00";
        BalanceSheetWithCash(*ctx);
    }
    SampleProject sample(const QString& code, const QString& status) {
        SampleProject p = SampleProject::writeManufacturing(ctx->db, code);
        SampleProject::writeBalanceSheetRows(ctx->db, p);
        if (status == "03") SampleProject::writePartners(ctx->db, p);
        p.clientStatus = status;
        return p;
    }
    // What the user changes between two openings: every source of a derived row of the road.
    void change(const SampleProject& p) {
        struct Edit {
            const char* table;
            const char* cType;
            const char* set;
        };
        const Edit edits[] = {
            {Tables::DBCMAProjectionDtl, fc::TermLoanBalances, "nProjected1=nProjected1+1000"},
            {Tables::DBCMAProjectionDtl, fc::InstalmentBalances, "nProjected2=nProjected2+125.25"},
            {Tables::DBCMAProjectionDtl, fc::CashCreditBalances, "nEstimated=nEstimated-250.5"},
            {Tables::DBCMAProjectionDtl, fc::ClosingRawMaterial, "nProjected1=nProjected1+77"},
            {Tables::DBCMADirectExp, fc::Purchases, "nProjected1=nProjected1+500,nEstimated=nEstimated+33.33"},
            {Tables::DBCMADirectExp, fc::Sales, "nProjected2=nProjected2+1000.4"},
        };
        for (const Edit& e : edits)
            ctx->db.exec(QString("UPDATE %1 SET %2 WHERE cCodeNo=? AND nProjID=? AND cType=?").arg(e.table, e.set),
                         {p.clientCode, p.projectId, e.cType});
    }
};

TEST_F(BalanceSheetRecomputeTest, AnOpeningAfterAChangeWritesWhatAFirstOpeningWould) {
    // The company, a proprietor (net profit in the capital) and a partnership.
    for (const char* status : {"11", "01", "03"}) {
        SCOPED_TRACE(std::string("client status ") + status);
        const QString warmCode = QString("WARM") + status, coldCode = QString("COLD") + status;
        // Opened twice, so that its derived rows stand; then changed and opened again.
        const SampleProject warm = sample(warmCode, status);
        open(warm);
        open(warm);
        const QStringList settled = StoredFigures(ctx->db, warmCode);
        open(warm);
        EXPECT_EQ(StoredFigures(ctx->db, warmCode), settled) << "an opening with nothing changed changed a row";
        change(warm);
        open(warm);
        const QStringList warmHalves = Halves(ctx->db);
        const QStringList warmRows = StoredFigures(ctx->db, warmCode);

        // The same figures changed before any opening: each derived row written for the first time.
        const SampleProject cold = sample(coldCode, status);
        change(cold);
        open(cold);
        open(cold);
        open(cold);
        EXPECT_EQ(Halves(ctx->db), warmHalves);
        EXPECT_EQ(warmRows.size(), StoredFigures(ctx->db, coldCode).size());
        const QStringList coldRows = StoredFigures(ctx->db, coldCode);
        for (int i = 0; i < std::min(warmRows.size(), coldRows.size()); ++i) EXPECT_EQ(warmRows[i], coldRows[i]);
    }
}

// The rehearsal goes the viewer's road ahead of the user. Whether the project's derived rows stand or were never
// written, it stores them as an opening would (rows that stand are not written again) and leaves the program's
// state as it was; and on a new connection the opening that follows finds every statement prepared, stores nothing
// new and sends what a later opening sends.
TEST_F(BalanceSheetRecomputeTest, ARehearsalStoresWhatAnOpeningWouldAndLeavesTheRoadPrepared) {
    const Database::Settings settings = ctx->db.settings();
    for (const char* status : {"11", "01", "03"}) {
        for (const bool computedBefore : {false, true}) {
            SCOPED_TRACE(std::string("client status ") + status + (computedBefore ? ", computed before" : ""));
            const QString code = QString("RH%1%2").arg(status).arg(int(computedBefore));
            const SampleProject p = sample(code, status);
            if (computedBefore) open(p);
            // As after the program's start: a new connection, nothing prepared on it.
            ctx->db.close();
            ctx->db.open(settings);
            p.makeCurrent(ctx->state);
            ctx->state.AmountFormat = "0.00";
            ctx->state.YearAmounts.clear();
            ctx->state.YearAmounts[3] = 123.45;
            const QStringList before = StoredFigures(ctx->db, code);

            RehearseBalanceSheet(*ctx);
            const QStringList rehearsed = StoredFigures(ctx->db, code);
            if (computedBefore) {
                EXPECT_EQ(rehearsed, before) << "rows that stood were written again";
            }
            EXPECT_EQ(ctx->state.YearAmounts[3], 123.45) << "the program's state changed";
            EXPECT_EQ(ctx->db.transactionDepth(), 0);

            auto road = [&] { return ServerCounters::By(ctx->db, [&] { BalanceSheetWithCash(*ctx); }); };
            const ServerCounters::Sent first = road();
            EXPECT_EQ(first.prepares, 0) << "the rehearsal left statements of the road unprepared";
            EXPECT_EQ(StoredFigures(ctx->db, code), rehearsed) << "the opening stored what the rehearsal did not";
            EXPECT_EQ(first.statements, road().statements) << "the first opening sent more than a later one";
        }
    }
}

// Inside a transaction of its caller the rehearsal would be rolled back with the caller's work: it does
// nothing. A project another workstation is saving, or one removed on another computer meanwhile, is left
// for the real opening to wait for or report.
TEST_F(BalanceSheetRecomputeTest, ARehearsalStandsAside) {
    const SampleProject p = sample("RHSIDE", "11");
    p.makeCurrent(ctx->state);
    {
        Transaction tx(ctx->db);
        const qint64 before = ctx->db.statementCount;
        RehearseBalanceSheet(*ctx);
        EXPECT_EQ(ctx->db.statementCount, before);
    }
    // Another workstation saving the project holds its row: the rehearsal gives way at once, and the session
    // waits for locks as before.
    const qint64 serverWait = ctx->db.scalar("SELECT @@SESSION.innodb_lock_wait_timeout").toLongLong();
    {
        Database other;
        other.open(ctx->db.settings());
        Transaction saving(other);
        ASSERT_TRUE(LockProjectRow(other, p.clientCode, p.projectId));
        QElapsedTimer waited;
        waited.start();
        EXPECT_NO_THROW(RehearseBalanceSheet(*ctx));
        EXPECT_LT(waited.elapsed(), 5000) << "the server would wait 50 s";
        EXPECT_EQ(ctx->db.transactionDepth(), 0);
    }
    EXPECT_EQ(ctx->db.scalar("SELECT @@SESSION.innodb_lock_wait_timeout").toLongLong(), serverWait);

    ctx->db.exec(QString("DELETE FROM %1 WHERE cCodeNo=?").arg(Tables::DBCMAProjectMaster), {p.clientCode});
    EXPECT_NO_THROW(RehearseBalanceSheet(*ctx));
    EXPECT_EQ(ctx->db.transactionDepth(), 0);
}

}  // namespace
