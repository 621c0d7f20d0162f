#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>

#include "core/ClientMaster.h"
#include "core/Connection.h"
#include "core/RestorePoints.h"
#include "core/StartupSteps.h"
#include "platform/ZipArchive.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

class RestorePointsTest : public DbTest {
protected:
    void TearDown() override {
        if (ctx)
            for (const QString& db : made) ctx->db.execText("Drop database if exists `" + db + "`");
        DbTest::TearDown();
    }
    void at(const QString& stamp) {
        const QDateTime t = QDateTime::fromString(stamp, "yyyy-MM-dd HH:mm:ss");
        ctx->now = [t] { return t; };
    }
    void touch(const QString& name) {
        QFile f(root.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList kbuFiles() const {
        QStringList out;
        for (const QString& f : QDir(root.path()).entryList(QDir::Files, QDir::Name))
            if (f.endsWith(".kbu", Qt::CaseInsensitive)) out << f;
        return out;
    }
    bool databaseExists(const QString& name) {
        return ctx->db.query("SELECT 1 FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?", {name}).next();
    }
    // Every row of a table as text, sorted (NULL shown apart from an empty text).
    QStringList rows(const QString& db, const QString& table) {
        QSqlQuery q = ctx->db.query("SELECT * FROM `" + db + "`.`" + table + "`");
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                cells << (v.isNull() ? QString("<NULL>") : QString::fromLatin1(v.toByteArray().toHex()));
            }
            out << cells.join("|");
        }
        out.sort();
        return out;
    }
    QString createText(const QString& db, const QString& table) {
        QSqlQuery q = ctx->db.query("SHOW CREATE TABLE `" + db + "`.`" + table + "`");
        return q.next() ? q.value(1).toString() : QString();
    }
    QString checksum(const QString& db, const QString& table) {
        QSqlQuery q = ctx->db.query("CHECKSUM TABLE `" + db + "`.`" + table + "`");
        return q.next() ? q.value(1).toString() : QString();
    }
    QStringList tables(const QString& db) {
        QSqlQuery q = ctx->db.query("SHOW TABLES FROM `" + db + "`");
        QStringList out;
        while (q.next()) out << q.value(0).toString();
        out.sort();
        return out;
    }
    QString writeArchive(const QList<ZipArchive::Entry>& entries) {
        const QString path = root.path() + "/tmp261212083015.kbu";
        EXPECT_TRUE(ZipArchive::Write(path, entries));
        return path;
    }

    QStringList made;  // databases a test restored into
};

TEST_F(RestorePointsTest, ScanListsPrunesToSevenAndTellsWhenOneIsDue) {
    RestorePoints points(*ctx);
    at("2026-12-10 09:00:00");
    RestorePoints::Scan scan = points.ScanFile();
    EXPECT_TRUE(scan.due) << "no restore point yet";
    EXPECT_TRUE(scan.entries.isEmpty());

    for (int day = 1; day <= 10; ++day)
        touch("tmp2612" + QString::number(day).rightJustified(2, QChar('0')) + "083000.kbu");
    touch("notes.kbu");  // not a restore point: never listed, never deleted
    scan = points.ScanFile();
    EXPECT_FALSE(scan.due) << "the newest is of today";
    EXPECT_EQ(kbuFiles(), QStringList({"notes.kbu", "tmp261204083000.kbu", "tmp261205083000.kbu", "tmp261206083000.kbu",
                                       "tmp261207083000.kbu", "tmp261208083000.kbu", "tmp261209083000.kbu",
                                       "tmp261210083000.kbu"}));
    ASSERT_EQ(scan.entries.size(), 7);
    EXPECT_EQ(scan.entries.first(), "04/12/2026\t08:30:00");
    EXPECT_EQ(scan.entries.last(), "10/12/2026\t08:30:00");
    EXPECT_EQ(scan.paths.first(), root.path() + "/tmp261204083000.kbu");
    EXPECT_EQ(scan.paths.last(), root.path() + "/tmp261210083000.kbu");

    // The newest of the 10th: five days later not due, six days later due.
    at("2026-12-15 23:59:59");
    EXPECT_FALSE(points.ScanFile().due);
    at("2026-12-16 00:00:01");
    EXPECT_TRUE(points.ScanFile().due);

    // Names in any letter case are restore points too, in name order.
    touch("TMP261211070809.KBU");
    at("2026-12-11 08:00:00");
    scan = points.ScanFile();
    EXPECT_FALSE(scan.due);
    EXPECT_EQ(scan.entries.last(), "11/12/2026\t07:08:09");
    EXPECT_EQ(scan.entries.size(), 7);
    EXPECT_FALSE(QFile::exists(root.path() + "/tmp261204083000.kbu")) << "the oldest went";
}

TEST_F(RestorePointsTest, EntriesNameTheirDatabases) {
    EXPECT_EQ(RestorePoints::EntryFor("tmp270103170509.kbu"), "03/01/2027\t17:05:09");
    EXPECT_EQ(RestorePoints::DatabaseNameFor("03/01/2027\t17:05:09"), "03-01-2027-17-05-09");
    EXPECT_EQ(RestorePoints::DatabaseNameFor("12/12/2026\t08:30:15"), "12-12-2026-08-30-15");
    EXPECT_EQ(RestorePoints::DatabaseNameFor("12/12/2026\t08:30:15`; drop"), "");
    EXPECT_EQ(RestorePoints::EntryFor("tmp261332000000.kbu"), "") << "no 32nd of a 13th month";
    for (const char* bad : {"../x.sql", "/tmp/x.sql", "a/b.sql", "x;y.sql", "x.SQL", ".sql", "1x.sql"})
        EXPECT_FALSE(RestorePoints::IsTableEntryName(bad)) << bad;
    EXPECT_TRUE(RestorePoints::IsTableEntryName("DBCMAProjectionDtl.sql"));
}

TEST_F(RestorePointsTest, TheStartUpStepKeepsToTheSwitchTheServerAndTheDueRule) {
    at("2026-12-10 09:00:00");
    RestorePoints points(*ctx);
    // Off: nothing made even when forced, nothing pruned.
    for (int day = 1; day <= 9; ++day)
        touch("tmp2612" + QString::number(day).rightJustified(2, QChar('0')) + "083000.kbu");
    points.setSwitch("OFF");
    EXPECT_TRUE(CreateRestorePoint(*ctx, true).ok);
    EXPECT_EQ(kbuFiles().size(), 9);

    // A server on another machine: nothing made and nothing asked, whatever the flags.
    points.setSwitch("ON");
    ctx->state.DbServer = "dbhost.office.example";
    ctx->state.RestorePromptFlag = true;
    EXPECT_TRUE(CreateRestorePoint(*ctx, true).ok);
    EXPECT_EQ(kbuFiles().size(), 9);
    EXPECT_TRUE(prompt.messages.isEmpty());

    // The switch question: No keeps it; the due rule then decides (the newest is of yesterday: pruned, not due).
    ctx->state.DbServer = "LOCALHOST";
    prompt.answers = {Prompt::Answer::No};
    EXPECT_TRUE(CreateRestorePoint(*ctx, false).ok);
    EXPECT_EQ(prompt.messages, QStringList({"\nDo you want Turn OFF 'Creation Restore Point' \n\n\n"}));
    EXPECT_EQ(points.Switch(), "ON");
    EXPECT_EQ(kbuFiles().size(), 7);
    // Yes turns it off, and then nothing is made even forced.
    prompt.answers = {Prompt::Answer::Yes};
    EXPECT_TRUE(CreateRestorePoint(*ctx, true).ok);
    EXPECT_EQ(points.Switch(), "OFF");
    EXPECT_EQ(kbuFiles().size(), 7);
    // Yes again turns it on.
    prompt.answers = {Prompt::Answer::Yes};
    ctx->state.RestorePromptFlag = true;
    at("2026-12-10 09:00:01");
    EXPECT_TRUE(CreateRestorePoint(*ctx, false).ok);
    EXPECT_EQ(prompt.messages.last(), "\nDo you want Turn ON 'Creation Restore Point' \n\n\n");
    EXPECT_EQ(points.Switch(), "ON");
    EXPECT_EQ(kbuFiles().size(), 7) << "not due";

    // Forced: one more, under the time of now.
    ctx->state.RestorePromptFlag = false;
    EXPECT_TRUE(CreateRestorePoint(*ctx, true).ok);
    EXPECT_EQ(kbuFiles().size(), 8);
    EXPECT_TRUE(QFile::exists(root.path() + "/tmp261210090001.kbu"));
}

TEST_F(RestorePointsTest, TheFirstStartMakesOne) {
    at("2027-01-03 17:05:09");
    EXPECT_TRUE(CreateRestorePoint(*ctx, false).ok);
    EXPECT_EQ(kbuFiles(), QStringList({"tmp270103170509.kbu"}));
    QList<ZipArchive::Entry> entries;
    ASSERT_TRUE(ZipArchive::Read(root.path() + "/tmp270103170509.kbu", entries));
    QStringList names;
    for (const auto& e : entries) names << e.name;
    names.sort();
    QStringList expected;
    for (const QString& t : tables(dbName)) expected << t + ".sql";
    EXPECT_EQ(names, expected);
    EXPECT_FALSE(QFile::exists(root.path() + "/tmp270103170509.kbu.part"));
}

TEST_F(RestorePointsTest, ARestorePointRestoresEveryTableExactlyAndLeavesTheDatabaseInUseAlone) {
    SampleProject p = SampleProject::writeManufacturing(ctx->db);
    SampleProject::writeBalanceSheetRows(ctx->db, p);
    ClientMaster clients(*ctx);
    ClientRecord c = PartnerFirmClientRecord();
    c.cName = "Ramesh \"Ram\" O'Kumar \\ ಕುಮಾರ್";
    clients.saveClient(c);
    clients.saveClient(c, "2024-25");
    ctx->db.exec(
        "INSERT INTO dbcamaster (cRegNo, cFirmName, cHouseNo, cHouseName, cStreet, cArea, cCity, cState, cPIN, "
        "cSTDCode, cPhNo, cMobileNo, cFAXNo, cEmail, cRemarks, iDefault, cPanNo) VALUES ('R1', 'Shah & Co.', '', '', "
        "'', '', 'Pune', '', '', '', '', '', '', '', 'Née', 1, '')");
    ctx->db.exec(
        "INSERT INTO dbCAMember (iFirmID, cMemNo, cMemName, cAddress, cMemDesig, cSigning, cMemPAN) VALUES "
        "(1, '101', 'A. Shah', '', 'Partner', 'Y', '')");
    const QString note = QString("{\\rtf1 it's \"quoted\" \\\\ back") + QChar(0) + QString("after NUL ₹}");
    ctx->db.exec("INSERT INTO TblQylPAD (cCodeNo, vNote, cPrjName) VALUES ('C001', ?, 'QylCMA')", {note});
    ctx->db.exec(
        "INSERT INTO DBCMAProjectionDtl (cCodeNo, nProjID, nIGDID, RecID, cType, cParticular, nActual1, nActual2, "
        "nEstimated, nProjected1, nProjected2, nProjected3, nProjected4, nProjected5, nProjected6, nProjected7, "
        "nIncrOrDecrese, nIncrOrDecPer) VALUES ('C001', 9, 0, 1, 'TEST', 'doubles', 0.1 + 0.2, 1e-300, -0.0, "
        "123456789.123456789, 1.7976931348623157e308, 0, 0, 0, 0, 0, '', 0)");
    const QStringList original = tables(dbName);
    QMap<QString, QString> before;
    for (const QString& t : original) before[t] = checksum(dbName, t);

    at("2027-01-03 17:05:09");
    RestorePoints points(*ctx);
    const QString file = points.WriteRestorePoint();
    ASSERT_FALSE(file.isEmpty());
    const RestorePoints::Scan scan = points.ScanFile();
    ASSERT_EQ(scan.entries, QStringList({"03/01/2027\t17:05:09"}));
    made << "03-01-2027-17-05-09";
    QList<int> progressed;
    const RestorePoints::Recovery r =
        points.Recover(scan.entries[0], scan.paths[0], [&](int done, int, const QString&) { progressed << done; });
    ASSERT_EQ(r.outcome, RestorePoints::Recovery::Outcome::Restored);
    EXPECT_EQ(r.database, "03-01-2027-17-05-09");
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(r.tables, original.size());
    EXPECT_EQ(progressed.size(), original.size());
    EXPECT_EQ(r.explanation, "Your Database has been successfully restored to : '03-01-2027-17-05-09'");
    EXPECT_EQ(r.lines.last(), "Process Completed!");
    EXPECT_EQ(r.lines[r.lines.size() - 2], QString("'%1' Tables Recovered").arg(original.size()));
    EXPECT_EQ(r.lines[0], "Table                         Op        Msg_type  Msg_text  ");
    EXPECT_EQ(r.lines[1], QString(60, '-'));
    EXPECT_TRUE(r.lines.contains("DBCMAPROJECTIONDTL            RESTORE   STATUS    OK"))
        << r.lines.join("\n").toStdString();

    EXPECT_EQ(tables(r.database), original);
    for (const QString& t : original) {
        EXPECT_EQ(createText(r.database, t), createText(dbName, t)) << t.toStdString();
        EXPECT_EQ(rows(r.database, t), rows(dbName, t)) << t.toStdString();
        EXPECT_EQ(checksum(r.database, t), before[t]) << t.toStdString();
        EXPECT_EQ(checksum(dbName, t), before[t]) << "untouched: " << t.toStdString();
    }
    EXPECT_EQ(ctx->db.currentDatabase(), dbName);
    EXPECT_EQ(ctx->db.scalar("SELECT vNote FROM `" + r.database + "`.TblQylPAD").toString(), note);

    // Restoring the same point again asks before the existing copy is replaced.
    prompt.answers = {Prompt::Answer::No};
    const RestorePoints::Recovery again = points.Recover(scan.entries[0], scan.paths[0]);
    EXPECT_EQ(again.outcome, RestorePoints::Recovery::Outcome::Declined);
    EXPECT_EQ(prompt.messages.last(), "Database 03-01-2027-17-05-09 already exists. Do you want to replace it?");
    EXPECT_EQ(tables(r.database), original);
    ctx->db.execText("DROP TABLE `03-01-2027-17-05-09`.TblQylPAD");
    prompt.answers = {Prompt::Answer::Yes};
    EXPECT_EQ(points.Recover(scan.entries[0], scan.paths[0]).outcome, RestorePoints::Recovery::Outcome::Restored);
    EXPECT_EQ(tables(r.database), original);
}

TEST_F(RestorePointsTest, ArchivesWithForeignEntriesOrDamageAreRefusedWholly) {
    RestorePoints points(*ctx);
    const QByteArray create = "CREATE TABLE ok1 (a int);\n";
    for (const char* bad : {"../x.sql", "/tmp/x.sql", "a/b.sql", "x;y.sql"}) {
        const QString path = writeArchive({{"ok1.sql", create}, {bad, create}});
        made << "12-12-2026-08-30-15";
        const RestorePoints::Recovery r = points.Recover("12/12/2026\t08:30:15", path);
        EXPECT_EQ(r.outcome, RestorePoints::Recovery::Outcome::ArchiveError) << bad;
        EXPECT_FALSE(databaseExists("12-12-2026-08-30-15")) << bad;
        EXPECT_FALSE(QFile::exists(root.path() + "/x.sql"));
        EXPECT_FALSE(QFile::exists("/tmp/x.sql"));
    }
    const QString damaged = root.path() + "/tmp261212083016.kbu";
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 this is no archive");
    f.close();
    EXPECT_EQ(points.Recover("12/12/2026\t08:30:16", damaged).outcome, RestorePoints::Recovery::Outcome::ArchiveError);
    EXPECT_FALSE(databaseExists("12-12-2026-08-30-16"));
    EXPECT_EQ(points.Recover("12/12/2026\t08:30:17", root.path() + "/missing.kbu").outcome,
              RestorePoints::Recovery::Outcome::ArchiveError);
}

TEST_F(RestorePointsTest, AFailingTableIsReportedInItsLineAndTheCount) {
    RestorePoints points(*ctx);
    const QString path = writeArchive({{"alpha.sql", "CREATE TABLE alpha (a int);\nINSERT INTO alpha VALUES (1);\n"},
                                       {"beta.sql", "CREATE TABLE beta (a int;\n"},
                                       {"gamma.sql", "CREATE TABLE gamma (a int);\n"}});
    made << "12-12-2026-08-30-15";
    const RestorePoints::Recovery r = points.Recover("12/12/2026\t08:30:15", path);
    ASSERT_EQ(r.outcome, RestorePoints::Recovery::Outcome::Restored);
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(r.tables, 3);
    EXPECT_EQ(r.explanation, "Database recovered with errors: 1 of 3 tables failed.");
    ASSERT_EQ(r.lines.size(), 7);
    EXPECT_EQ(r.lines[2], "ALPHA                         RESTORE   STATUS    OK");
    EXPECT_TRUE(r.lines[3].startsWith("BETA                          RESTORE   ERROR     ERROR 1064"))
        << r.lines[3].toStdString();
    EXPECT_EQ(r.lines[4], "GAMMA                         RESTORE   STATUS    OK");
    EXPECT_EQ(r.lines[5], "'2' Tables Recovered");
    EXPECT_EQ(ctx->db.scalar("SELECT a FROM `12-12-2026-08-30-15`.alpha").toInt(), 1);
}

}  // namespace
