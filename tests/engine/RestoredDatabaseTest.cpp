// A restore point whose tables lack columns or a whole table, and whose version row is old (or whose
// version table carries the mark of a check by this version), restores into a database that the program
// opens and computes on: the restore brings the tables to the program's schema, whatever the version row says.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QSqlQuery>
#include <iterator>

#include "core/Connection.h"
#include "core/Database.h"
#include "core/RestorePoints.h"
#include "core/StartupSteps.h"
#include "core/Tables.h"
#include "engine/CashBalancing.h"
#include "engine/FiguresStore.h"
#include "platform/AppPaths.h"
#include "support/SampleProject.h"
#include "support/TestConnection.h"
#include "support/TestServer.h"

namespace {

class RestoredDatabaseTest : public DbTest {
protected:
    void TearDown() override {
        if (ctx) ctx->db.execText("DROP DATABASE IF EXISTS `" + restoredName + "`");
        DbTest::TearDown();
    }
    // The column's type and its place in its table of the restored database; empty when it is missing.
    QPair<QString, int> column(const QString& table, const QString& name) {
        QSqlQuery q = ctx->db.query(
            "SELECT COLUMN_TYPE, ORDINAL_POSITION FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? AND "
            "TABLE_NAME = ? AND COLUMN_NAME = ?",
            {restoredName, table, name});
        return q.next() ? qMakePair(q.value(0).toString(), q.value(1).toInt()) : qMakePair(QString(), 0);
    }
    QPair<QString, int> columnHere(const QString& table, const QString& name) {
        QSqlQuery q = ctx->db.query(
            "SELECT COLUMN_TYPE, ORDINAL_POSITION FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
            "AND TABLE_NAME = ? AND COLUMN_NAME = ?",
            {table, name});
        return q.next() ? qMakePair(q.value(0).toString(), q.value(1).toInt()) : qMakePair(QString(), 0);
    }

    const QString restoredName = "14-12-2026-09-15-00";

    // Writes a restore point stamped `at` and restores it into its own database, which the test drops at its end;
    // empty when the restore failed.
    QString writeAndRestore(const QDateTime& at) {
        ctx->now = [at] { return at; };
        RestorePoints points(*ctx);
        const QString file = points.WriteRestorePoint();
        if (file.isEmpty()) return {};
        const RestorePoints::Recovery r = points.Recover(at.toString("dd/MM/yyyy\tHH:mm:ss"), file);
        if (r.outcome != RestorePoints::Recovery::Outcome::Restored) return {};
        return r.database;
    }
};

}  // namespace

TEST_F(RestoredDatabaseTest, AnArchiveLackingColumnsOrATableUnderAnOldVersionRowOpensAndComputes) {
    SampleProject p = SampleProject::writeManufacturing(ctx->db);
    SampleProject::writeBalanceSheetRows(ctx->db, p);
    ctx->state.ProductTitle = "QylCMA";
    ASSERT_TRUE(CheckDatabaseVersion(*ctx).ok);
    const QPair<QString, int> projected7 = columnHere(Tables::DBCMAProjectionDtl, "nProjected7");
    const QPair<QString, int> bankName = columnHere(Tables::DBCMAProjectMaster, "cBankName");
    const QPair<QString, int> partnerYear = columnHere(Tables::DBCMAPartnerDtl, "nProjected7");
    ASSERT_FALSE(projected7.first.isEmpty());

    // The copy an older release, or a hand, would make: columns and a table missing, the version row set
    // back, and the version table marked as checked by this version the way the version before wrote it.
    const qint64 projectionRows =
        ctx->db.scalar(QString("SELECT COUNT(*) FROM ") + Tables::DBCMAProjectionDtl).toLongLong();
    ctx->db.execText(QString("ALTER TABLE ") + Tables::DBCMAProjectionDtl + " DROP COLUMN nProjected7");
    ctx->db.execText(QString("ALTER TABLE ") + Tables::DBCMAProjectMaster + " DROP COLUMN cBankName");
    ctx->db.execText(QString("ALTER TABLE ") + Tables::DBCMAPartnerDtl + " DROP COLUMN nProjected7");
    ctx->db.execText(QString("DROP TABLE ") + Tables::DBCMAInterestDtl);
    ctx->db.execText(QString("UPDATE ") + Tables::DBVersion + " SET Major = 1, Minor = 0, Revision = 0");
    const QByteArray title = QCryptographicHash::hash(QByteArray("QylCMA"), QCryptographicHash::Sha1);
    ctx->db.execText(QString("ALTER TABLE ") + Tables::DBVersion + " COMMENT = 'schema checked by QylCMA " +
                     ProgramState::versionText() + " for " + QString::fromLatin1(title.toHex().left(16)) + "'");
    const QDateTime stamp(QDate(2026, 12, 14), QTime(9, 15, 0));
    ctx->now = [stamp] { return stamp; };
    RestorePoints points(*ctx);
    const QString file = points.WriteRestorePoint();
    ASSERT_FALSE(file.isEmpty());

    const RestorePoints::Recovery r = points.Recover("14/12/2026\t09:15:00", file);
    ASSERT_EQ(r.outcome, RestorePoints::Recovery::Outcome::Restored) << r.reason.toStdString();
    EXPECT_EQ(r.failed, 0) << r.lines.join("\n").toStdString();
    EXPECT_EQ(RestorePoints::UnfinishedRestoreText(ctx->db, restoredName), "");
    // Each column back in its place, with the type of the schema; the rows kept, 0 in the new column.
    EXPECT_EQ(column(Tables::DBCMAProjectionDtl, "nProjected7"), projected7);
    EXPECT_EQ(column(Tables::DBCMAProjectMaster, "cBankName"), bankName);
    EXPECT_EQ(column(Tables::DBCMAPartnerDtl, "nProjected7"), partnerYear);
    EXPECT_FALSE(column(Tables::DBCMAInterestDtl, "cMOPay").first.isEmpty()) << "the missing table is made";
    EXPECT_EQ(ctx->db
                  .scalar("SELECT COUNT(*) FROM `" + restoredName + "`." + Tables::DBCMAProjectionDtl +
                          " WHERE nProjected7 = 0")
                  .toLongLong(),
              projectionRows);

    // The next start on it: the version row is older (a restore point is made, the row brought up), the
    // schema needs nothing more, and the statements compute.
    AppContext next(AppPaths(root.path()), &prompt);
    ConnectToTestDatabase(next, root.path(), restoredName);
    next.state.ProductTitle = "QylCMA";
    next.now = ctx->now;
    ASSERT_TRUE(CheckDatabaseVersion(next).ok);
    const qint64 before = next.db.statementCount;
    const StepResult schema = CreateSchemaWhenNeeded(next);
    ASSERT_TRUE(schema.ok) << schema.message.toStdString();
    // A look at each table, no more: the restore checked it.
    EXPECT_LE(next.db.statementCount - before, qint64(std::size(Tables::StoredTables))) << "the restore checked it";
    p.makeCurrent(next.state);
    EXPECT_NO_THROW(BalanceCashInHand(next));
    EXPECT_GT(next.db.scalar(QString("SELECT COUNT(*) FROM ") + Tables::DBCMAProjectionDtl).toLongLong(), 0);
    next.db.close();
}

// A restore point carries who wrote each figure; one made before it was kept restores into rows that read as
// Unknown years (NULL), which count as typed where not 0.
TEST_F(RestoredDatabaseTest, ARestorePointCarriesTheOriginsAndAnOlderOneReadsAsUnknown) {
    SampleProject p = SampleProject::writeTrading(ctx->db);
    ctx->state.ProductTitle = "QylCMA";
    ASSERT_TRUE(CheckDatabaseVersion(*ctx).ok);
    const ProjectKey key{p.clientCode, p.projectId};
    FiguresStore store(*ctx, key);
    FigureRow row;
    row.cType = "ORIGIN";
    row.RecID = 1;
    row.origins = YearOrigins::all(FigureOrigin::Typed);
    row.origins[5] = FigureOrigin::Placed;
    store.insertRows({row});
    ctx->db.exec("UPDATE DBCMADirectExp SET cOrigin='PT........' WHERE cCodeNo=?", {p.clientCode});

    const auto originsIn = [&](const QString& database) {
        AppContext restored(AppPaths(root.path()), &prompt);
        ConnectToTestDatabase(restored, root.path(), database);
        const QList<FigureRow> rows = FiguresStore(restored, key).rows("ORIGIN");
        const QString direct =
            restored.db.scalar("SELECT GROUP_CONCAT(DISTINCT IFNULL(cOrigin,'NULL')) FROM DBCMADirectExp").toString();
        restored.db.close();
        return qMakePair(rows.isEmpty() ? QString() : rows[0].origins.text(), direct);
    };
    const QString withOrigins = writeAndRestore(QDateTime(QDate(2026, 12, 14), QTime(9, 15, 0)));
    ASSERT_EQ(withOrigins, restoredName);
    EXPECT_EQ(originsIn(withOrigins), qMakePair(QString("TTTTTPTTTT"), QString("PT........")));

    // Made before the column was kept: the restored rows know nothing of it.
    ctx->db.execText("ALTER TABLE DBCMAProjectionDtl DROP COLUMN cOrigin");
    ctx->db.execText("ALTER TABLE DBCMADirectExp DROP COLUMN cOrigin");
    const QString older = writeAndRestore(QDateTime(QDate(2026, 12, 14), QTime(9, 16, 0)));
    ASSERT_FALSE(older.isEmpty());
    EXPECT_EQ(originsIn(older), qMakePair(QString(".........."), QString("NULL")));
    ctx->db.execText("DROP DATABASE IF EXISTS `" + older + "`");
}
