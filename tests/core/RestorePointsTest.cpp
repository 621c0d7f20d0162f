/*
 * Exercises restore points against a live server. It covers finding, pruning and naming the
 * tmp-stamped .kbu archives in the root folder; writing them as zip archives of one .sql entry per
 * table followed by a manifest; and restoring one into a new database named after its stamp. The
 * fixture pins the clock with at(), makes files with touch(), and records in made every database a
 * restore may create, so TearDown drops them. Many tests build damaged archives, or archives
 * holding foreign statements, by hand (through ZipArchive or libzip, sometimes patching zip header
 * fields), and expect the restore to be refused whole with nothing on the server or disk touched.
 * Others cover the start-up step's switch, due rule, prompts and failure handling, restores cut
 * short or run twice at once, account rights, and column shapes the program cannot use.
 */
#include <signal.h>
#include <zip.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>

#include "HeldColumnKinds.h"
#include "core/ClientMaster.h"
#include "core/CommandLine.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "core/DatabaseName.h"
#include "core/LanSettings.h"
#include "core/RestorePoints.h"
#include "core/StartupSteps.h"
#include "platform/AppPaths.h"
#include "platform/ClientTimeouts.h"
#include "platform/DatabaseService.h"
#include "platform/ZipArchive.h"
#include "support/FileSizeLimit.h"
#include "support/PrivateServerContext.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/TempRoot.h"
#include "support/TestServer.h"

namespace {

class RestorePointsTest : public DbTest {
protected:
    // Drops every database listed in made while the fixture's connection is still there, hence
    // before DbTest::TearDown. The names are backquoted because restored names contain hyphens; IF
    // EXISTS makes duplicates in made and restores that were refused harmless.
    void TearDown() override {
        if (ctx)
            for (const QString& db : made) ctx->db.execText("Drop database if exists `" + db + "`");
        DbTest::TearDown();
    }
    // Pins ctx->now to the given instant so that file stamps, the due rule and restored names are
    // known. The text must be "yyyy-MM-dd HH:mm:ss".
    void at(const QString& stamp) {
        const QDateTime t = QDateTime::fromString(stamp, "yyyy-MM-dd HH:mm:ss");
        ctx->now = [t] { return t; };
    }
    // Makes an empty file. The scan tests need only the names, as an empty file still counts as a
    // restore point.
    void touch(const QString& name) {
        QFile f(root.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Case-insensitive suffix and name order, so upper-case names and notes.kbu are counted and
    // the list compares directly.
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
    // The second column of SHOW CREATE TABLE holds the statement. An empty text means there is no
    // such table.
    QString createText(const QString& db, const QString& table) {
        QSqlQuery q = ctx->db.query("SHOW CREATE TABLE `" + db + "`.`" + table + "`");
        return q.next() ? q.value(1).toString() : QString();
    }
    // CHECKSUM TABLE returns the table's name, then its checksum.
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
    // Always writes the same stamped name in the root, overwriting the previous archive. Passing
    // RestorePoints::ArchiveComment marks an archive that must carry a manifest; the default empty
    // comment stands for an archive without one.
    QString writeArchive(const QList<ZipArchive::Entry>& entries, const QByteArray& comment = QByteArray()) {
        const QString path = root.path() + "/tmp261212083015.kbu";
        EXPECT_TRUE(ZipArchive::Write(path, entries, nullptr, comment));
        return path;
    }
    // Every row of every table of the database in use and of `other`, as text.
    QMap<QString, QStringList> everything(const QString& other) {
        QMap<QString, QStringList> all;
        for (const QString& db : {dbName, other})
            for (const QString& t : tables(db)) all[db + "." + t] = rows(db, t);
        return all;
    }

    // Every restore below adds its target name here before calling Recover, so the database is
    // dropped even if an assertion ends the test early.
    QStringList made;  // databases a test restored into
};

TEST_F(RestorePointsTest, ScanListsPrunesToSevenAndTellsWhenOneIsDue) {
    RestorePoints points(*ctx);
    at("2026-12-10 09:00:00");
    RestorePoints::Scan scan = points.ScanFile();
    EXPECT_TRUE(scan.due) << "no restore point yet";
    EXPECT_TRUE(scan.entries.isEmpty());

    // Ten points, one per day, at 08:30. The scan keeps the seven newest and deletes the three
    // oldest, leaving days 4 to 10.
    for (int day = 1; day <= 10; ++day)
        touch("tmp2612" + QString::number(day).rightJustified(2, QChar('0')) + "083000.kbu");
    touch("notes.kbu");  // not a restore point: never listed, never deleted
    scan = points.ScanFile();
    EXPECT_FALSE(scan.due) << "the newest is of today";
    EXPECT_EQ(kbuFiles(), QStringList({"notes.kbu", "tmp261204083000.kbu", "tmp261205083000.kbu", "tmp261206083000.kbu",
                                       "tmp261207083000.kbu", "tmp261208083000.kbu", "tmp261209083000.kbu",
                                       "tmp261210083000.kbu"}));
    ASSERT_EQ(scan.entries.size(), 7);
    // Entries are written as dd/MM/yyyy, a tab, then HH:mm:ss, taken from the tmp+yyMMddHHmmss
    // name.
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

// A program ended between the writing of a restore point and its rename leaves the archive under its part name, or
// the zip library's temporary file beside it: they go, and nothing else of the root does.
TEST_F(RestorePointsTest, WhatAWritingCutShortLeftGoesAndEverythingElseStays) {
    // Unfinished leftovers are tmp plus twelve digits plus .kbu.part, in any case, optionally
    // followed by a dot and six letters or digits.
    const QStringList unfinished = {"tmp261212083015.kbu.part", "tmp261212083015.kbu.part.Ab12Cd",
                                    "TMP261212083016.KBU.PART"};
    // Each kept name misses that pattern by one detail: too few digits, another stem, partly
    // instead of part, a longer suffix, a leading x, or a hyphen in the suffix.
    const QStringList kept = {"tmp261210083000.kbu",        "TMP261211070809.KBU",
                              "tmp2612.kbu.part",           "notes.kbu.part",
                              "tmp261212083015.kbu.partly", "tmp261212083015.kbu.part.toolong",
                              "xtmp261212083015.kbu.part",  "tmp261212083015.kbu.part.Ab-2Cd"};
    for (const QString& f : unfinished + kept) touch(f);
    // A folder of that name is no file a writer left.
    ASSERT_TRUE(QDir(root.path()).mkdir("tmp261212083017.kbu.part"));
    RestorePoints points(*ctx);
    at("2026-12-12 09:00:00");
    // The scan before and after is compared, so removing leftovers must not delete or prune any
    // restore point.
    const RestorePoints::Scan before = points.ScanFile();

    QStringList removed = points.RemoveUnfinished();
    removed.sort();
    QStringList expected;
    for (const QString& f : unfinished) expected << root.path() + "/" + f;
    expected.sort();
    EXPECT_EQ(removed, expected);
    for (const QString& f : unfinished) EXPECT_FALSE(QFile::exists(root.path() + "/" + f)) << f.toStdString();
    for (const QString& f : kept) EXPECT_TRUE(QFile::exists(root.path() + "/" + f)) << f.toStdString();
    EXPECT_TRUE(QFileInfo(root.path() + "/tmp261212083017.kbu.part").isDir());
    const RestorePoints::Scan after = points.ScanFile();
    EXPECT_EQ(after.paths, before.paths);
    EXPECT_EQ(after.due, before.due);
    EXPECT_TRUE(points.RemoveUnfinished().isEmpty()) << "nothing left to remove";
}

TEST_F(RestorePointsTest, EntriesNameTheirDatabases) {
    EXPECT_EQ(RestorePoints::EntryFor("tmp270103170509.kbu"), "03/01/2027\t17:05:09");
    EXPECT_EQ(RestorePoints::DatabaseNameFor("03/01/2027\t17:05:09"), "03-01-2027-17-05-09");
    EXPECT_EQ(RestorePoints::DatabaseNameFor("12/12/2026\t08:30:15"), "12-12-2026-08-30-15");
    // Text after the stamp gives an empty name, so only a whole entry converts into a database
    // name that can be quoted.
    EXPECT_EQ(RestorePoints::DatabaseNameFor("12/12/2026\t08:30:15`; drop"), "");
    // An impossible month or day gives no entry at all.
    EXPECT_EQ(RestorePoints::EntryFor("tmp261332000000.kbu"), "") << "no 32nd of a 13th month";
    // Table entries must be a plain name ending in lower-case .sql, without a path, semicolon or
    // leading digit, so no entry can name a file outside the restore.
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
    // With the switch OFF even a forced call makes nothing and prunes nothing: all nine files
    // stay.
    points.setSwitch("OFF");
    EXPECT_TRUE(CreateRestorePoint(*ctx, true).ok);
    EXPECT_EQ(kbuFiles().size(), 9);

    // A server on another machine: nothing made and nothing asked, whatever the flags.
    points.setSwitch("ON");
    // A server name other than LOCALHOST means no restore point and no question, although the
    // prompt flag is set.
    ctx->state.DbServer = "dbhost.office.example";
    ctx->state.RestorePromptFlag = true;
    EXPECT_TRUE(CreateRestorePoint(*ctx, true).ok);
    EXPECT_EQ(kbuFiles().size(), 9);
    EXPECT_TRUE(prompt.messages.isEmpty());

    // The switch question: No keeps it; the due rule then decides (the newest is of yesterday: pruned, not due).
    ctx->state.DbServer = "LOCALHOST";
    // The prompt flag set above is still on, so the switch question is asked. After No, the newest
    // point is from yesterday: it is not yet due, but pruning still cuts nine files to seven.
    prompt.answers = {Prompt::Answer::No};
    EXPECT_TRUE(CreateRestorePoint(*ctx, false).ok);
    EXPECT_EQ(prompt.messages, QStringList({"\nDo you want Turn OFF 'Creation Restore Point' \n\n\n"}));
    EXPECT_EQ(points.Switch(), "ON");
    EXPECT_EQ(kbuFiles().size(), 7);
    // Yes turns it off, and then nothing is made even forced.
    prompt.answers = {Prompt::Answer::Yes};
    // Yes turns the switch off before anything is made, so even the forced call adds no file.
    EXPECT_TRUE(CreateRestorePoint(*ctx, true).ok);
    EXPECT_EQ(points.Switch(), "OFF");
    EXPECT_EQ(kbuFiles().size(), 7);
    // Yes again turns it on.
    prompt.answers = {Prompt::Answer::Yes};
    ctx->state.RestorePromptFlag = true;
    // One second later the only question asked is about turning the switch on, and the point made
    // by the forced call at 718 gets this instant as its name.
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
    // No point exists yet, so one is due and is made under the current instant.
    EXPECT_EQ(kbuFiles(), QStringList({"tmp270103170509.kbu"}));
    QList<ZipArchive::Entry> entries;
    ASSERT_TRUE(ZipArchive::Read(root.path() + "/tmp270103170509.kbu", entries));
    QStringList names;
    for (const auto& e : entries) names << e.name;
    names.sort();
    QStringList expected;
    for (const QString& t : tables(dbName)) expected << t + ".sql";
    expected << "manifest.json";
    expected.sort();
    EXPECT_EQ(names, expected);
    // The archive is written under a .part name and renamed when complete, and no .part file may
    // remain.
    EXPECT_FALSE(QFile::exists(root.path() + "/tmp270103170509.kbu.part"));
}

TEST_F(RestorePointsTest, ARestorePointRestoresEveryTableExactlyAndLeavesTheDatabaseInUseAlone) {
    // Several clients and projects, texts with quotes, backslashes and Devanagari.
    SampleProject p = SampleProject::writeManufacturing(ctx->db);
    SampleProject::writeBalanceSheetRows(ctx->db, p);
    SampleProject q = SampleProject::writeTrading(ctx->db, "SMPTRD", 2);
    SampleProject::writeBalanceSheetRows(ctx->db, q);
    SampleProject::writeMasterRow(ctx->db, "C002", 1, "विस्तार 'नया' \\ \"२०२५\"; DROP TABLE x; --");
    ClientMaster clients(*ctx);
    ClientRecord c = PartnerFirmClientRecord();
    c.cName = "Ramesh \"Ram\" O'Kumar \\ ಕುಮಾರ್";
    clients.saveClient(c);
    clients.saveClient(c, "2024-25");
    ClientRecord d = PartnerFirmClientRecord();
    d.cCodeNo = "C002";
    d.cName = "श्याम ट्रेडर्स";
    d.cStreet = "गली नं. ४, 'बाज़ार' \\ मार्ग";
    clients.saveClient(d);
    ctx->db.exec(
        "INSERT INTO dbcamaster (cRegNo, cFirmName, cHouseNo, cHouseName, cStreet, cArea, cCity, cState, cPIN, "
        "cSTDCode, cPhNo, cMobileNo, cFAXNo, cEmail, cRemarks, iDefault, cPanNo) VALUES ('R1', 'Shah & Co.', '', '', "
        "'', '', 'Pune', '', '', '', '', '', '', '', 'Née', 1, '')");
    ctx->db.exec(
        "INSERT INTO dbCAMember (iFirmID, cMemNo, cMemName, cAddress, cMemDesig, cSigning, cMemPAN) VALUES "
        "(1, '101', 'A. Shah', '', 'Partner', 'Y', '')");
    // The note holds quotes, backslashes, a NUL character and a non-ASCII sign, which must survive
    // the dump and the restore byte for byte.
    const QString note = QString("{\\rtf1 it's \"quoted\" \\\\ back") + QChar(0) + QString("after NUL ₹}");
    ctx->db.exec("INSERT INTO TblQylPAD (cCodeNo, vNote, cPrjName) VALUES ('C001', ?, 'QylCMA')", {note});
    // Doubles that lose their value if written with too few digits or as text: 0.1+0.2, 1e-300,
    // negative zero and the largest double.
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
    // ReadUser and WriteUser describe the current user and are masked out; what remains must be
    // the owner's read and write rights alone.
    EXPECT_EQ(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);

    // The manifest is the last entry: every table with its rows and the SHA-256 of its entry.
    QList<ZipArchive::Entry> entries;
    ASSERT_TRUE(ZipArchive::Read(file, entries));
    ASSERT_EQ(entries.size(), original.size() + 1);
    EXPECT_EQ(entries.last().name, "manifest.json");
    // The manifest lists the tables in the order of the archive's entries, so index i of the list
    // describes entry i.
    const QJsonArray listed = QJsonDocument::fromJson(entries.last().data).object().value("tables").toArray();
    ASSERT_EQ(listed.size(), original.size());
    for (int i = 0; i < listed.size(); ++i) {
        const QJsonObject o = listed[i].toObject();
        const QString t = o.value("table").toString();
        EXPECT_EQ(o.value("entry").toString(), entries[i].name);
        EXPECT_EQ(o.value("sha256").toString(),
                  QCryptographicHash::hash(entries[i].data, QCryptographicHash::Sha256).toHex());
        // The row count in the manifest must equal the live table's COUNT(*).
        EXPECT_EQ(o.value("rows").toInteger(),
                  ctx->db.scalar("SELECT COUNT(*) FROM " + Database::quoteIdentifier(t)).toLongLong())
            << t.toStdString();
    }

    const RestorePoints::Scan scan = points.ScanFile();
    ASSERT_EQ(scan.entries, QStringList({"03/01/2027\t17:05:09"}));
    made << "03-01-2027-17-05-09";
    QList<int> progressed;
    // The callback runs once per table, which gives the progress count checked at 809.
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
    // The report is a header padded to 30 characters for the table column and 10 for each other
    // column, a line of 60 dashes, one line per table (names upper-cased), a count, and a final
    // line.
    EXPECT_EQ(r.lines[0], "Table                         Op        Msg_type  Msg_text  ");
    EXPECT_EQ(r.lines[1], QString(60, '-'));
    EXPECT_TRUE(r.lines.contains("DBCMAPROJECTIONDTL            RESTORE   STATUS    OK"))
        << r.lines.join("\n").toStdString();

    // Each table must match its source in creation text, rows and checksum, while the source's
    // checksums stay as before and the connection stays on the database in use.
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
    // One table is dropped from the copy, so the full table list after a Yes proves that the copy
    // was replaced rather than left alone.
    ctx->db.execText("DROP TABLE `03-01-2027-17-05-09`.TblQylPAD");
    prompt.answers = {Prompt::Answer::Yes};
    EXPECT_EQ(points.Recover(scan.entries[0], scan.paths[0]).outcome, RestorePoints::Recovery::Outcome::Restored);
    EXPECT_EQ(tables(r.database), original);
}

TEST_F(RestorePointsTest, ArchivesWithForeignEntriesOrDamageAreRefusedWholly) {
    RestorePoints points(*ctx);
    const QByteArray create = "CREATE TABLE `ok1` (`a` int);\n";
    // Each archive holds a sound ok1.sql beside an entry whose name points outside the restore.
    // The sound entry must not be restored either, and no file may appear at the paths named.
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
    // A zip local-header signature followed by junk: the file looks like an archive but cannot be
    // read.
    f.write("PK\x03\x04 this is no archive");
    f.close();
    EXPECT_EQ(points.Recover("12/12/2026\t08:30:16", damaged).outcome, RestorePoints::Recovery::Outcome::ArchiveError);
    EXPECT_FALSE(databaseExists("12-12-2026-08-30-16"));
    // A missing file is reported as an archive error too.
    EXPECT_EQ(points.Recover("12/12/2026\t08:30:17", root.path() + "/missing.kbu").outcome,
              RestorePoints::Recovery::Outcome::ArchiveError);
}

TEST_F(RestorePointsTest, AFailingTableIsReportedInItsLineAndTheCount) {
    RestorePoints points(*ctx);
    // An archive of an earlier version (no manifest) whose second table the server refuses.
    const QString path =
        writeArchive({{"alpha.sql", "CREATE TABLE `alpha` (`a` int);\nINSERT INTO `alpha` VALUES (1);\n"},
                      {"beta.sql", "CREATE TABLE `beta` (`a` int, `a` int);\n"},
                      {"gamma.sql", "CREATE TABLE `gamma` (`a` int);\n"}});
    made << "12-12-2026-08-30-15";
    const RestorePoints::Recovery r = points.Recover("12/12/2026\t08:30:15", path);
    // A table the server rejects does not stop the restore: the other tables are restored, and the
    // database is marked unfinished.
    ASSERT_EQ(r.outcome, RestorePoints::Recovery::Outcome::Restored) << r.reason.toStdString();
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(r.tables, 3);
    EXPECT_EQ(r.explanation,
              "Database recovered with errors: 1 of 3 tables failed. It is marked unfinished and does not open.");
    EXPECT_EQ(RestorePoints::UnfinishedRestoreText(ctx->db, r.database),
              "The restore of " + r.database + " did not finish; restore it again.");
    // 7 lines: the header, the dashes, three table lines, the count and the final line. The count
    // gives successes, 3 - 1 = 2, and the server's error text appears upper-cased.
    ASSERT_EQ(r.lines.size(), 7);
    EXPECT_EQ(r.lines[2], "ALPHA                         RESTORE   STATUS    OK");
    EXPECT_EQ(r.lines[3], "BETA                          RESTORE   ERROR     DUPLICATE COLUMN NAME 'A'");
    EXPECT_EQ(r.lines[4], "GAMMA                         RESTORE   STATUS    OK");
    EXPECT_EQ(r.lines[5], "'2' Tables Recovered");
    EXPECT_EQ(ctx->db.scalar("SELECT a FROM `12-12-2026-08-30-15`.alpha").toInt(), 1);
}

// An unreadable file gives empty bytes.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Zip stores its sizes little-endian, lowest byte first.
quint32 readLe32(const QByteArray& b, qsizetype at) {
    return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 | quint32(uchar(b[at + 2])) << 16 |
           quint32(uchar(b[at + 3])) << 24;
}

void writeLe32(QByteArray& b, qsizetype at, quint32 v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xff);
}

// An archive of one entry kept without compression.
void writeStoredArchive(const QString& path, const QString& name, const QByteArray& data) {
    QFile::remove(path);
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    zip_source_t* src = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
    const zip_int64_t index = zip_file_add(za, name.toUtf8().constData(), src, 0);
    ASSERT_GE(index, 0);
    ASSERT_EQ(zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_STORE, 0), 0);
    ASSERT_EQ(zip_close(za), 0);
}

// The table entries of a small archive that a restore would take, and a table "alpha" whose rows
// make a deflated entry of some size.
QByteArray alphaTable(int rows) {
    QByteArray sql =
        "CREATE TABLE `alpha` (`a` int(11) NOT NULL, `b` varchar(40) DEFAULT NULL, PRIMARY KEY (`a`)) "
        "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;\n";
    // A hundred rows per statement, as the dump packs them.
    for (int i = 1; i <= rows; ++i)
        sql += QByteArray(i % 100 == 1 ? "INSERT INTO `alpha` VALUES (" : ",(") + QByteArray::number(i) +
               ",'hello row " + QByteArray::number(i * 7919) + "')" + (i % 100 == 0 || i == rows ? ";\n" : "");
    return sql;
}

TEST_F(RestorePointsTest, HostileOrDamagedArchivesAreRefusedWholeAndTouchNothing) {
    // The database in use holds a project and a client; a second database holds a table of its own.
    SampleProject::writeManufacturing(ctx->db);
    ClientMaster(*ctx).saveClient(PartnerFirmClientRecord());
    const QString second = dbName + "_second";
    made << second << "12-12-2026-08-30-15";
    ctx->db.execText("CREATE DATABASE `" + second + "`");
    ctx->db.execText("CREATE TABLE `" + second + "`.kept (a int)");
    ctx->db.execText("INSERT INTO `" + second + "`.kept VALUES (1)");
    // Snapshot of every row in the database in use and in the second database, which every refusal
    // must leave equal.
    const QMap<QString, QStringList> before = everything(second);
    ASSERT_FALSE(before.value(dbName + ".DBCMAProjectMaster").isEmpty());
    ASSERT_FALSE(before.value(dbName + ".ListEmp").isEmpty());

    const QString inUse = "`" + dbName + "`";
    const QString shellFile = root.path() + "/made-by-shell";
    const QString systemFile = root.path() + "/made-by-system";
    const QString path = root.path() + "/tmp261212083015.kbu";
    RestorePoints points(*ctx);

    // Recover is called fresh each time, and every refusal must leave no restored database, no
    // change in either database, no file made by a shell or system command, no new account, and
    // the connection on the database in use.
    auto expectRefused = [&](const QString& what, const QString& mentions) {
        SCOPED_TRACE(what.toStdString());
        const RestorePoints::Recovery r = points.Recover("12/12/2026\t08:30:15", path);
        EXPECT_EQ(r.outcome, RestorePoints::Recovery::Outcome::ArchiveError);
        EXPECT_TRUE(r.reason.contains(mentions)) << r.reason.toStdString();
        EXPECT_FALSE(databaseExists("12-12-2026-08-30-15"));
        EXPECT_EQ(everything(second), before);
        EXPECT_FALSE(QFile::exists(shellFile));
        EXPECT_FALSE(QFile::exists(systemFile));
        EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM mysql.user WHERE User = 'evil'").toInt(), 0);
        EXPECT_EQ(ctx->db.currentDatabase(), dbName);
    };

    // Statements a restore point never holds, in an entry after a sound one: the sound one is not
    // restored either.
    struct Statements {
        const char* what;
        QString zeta;      // the text of zeta.sql
        QString mentions;  // the statement's first words in the reason
    };
    const Statements statements[] = {
        {"drops a table of the database in use", "DROP TABLE IF EXISTS " + inUse + ".`DBCMAProjectMaster`;\n",
         "DROP TABLE IF EXISTS"},
        {"deletes every client", "DELETE FROM " + inUse + ".`ListEmp`;\n", "DELETE FROM"},
        {"changes a table of the database in use", "UPDATE " + inUse + ".`DBCMAProjectMaster` SET cProjName='x';\n",
         "UPDATE"},
        {"uses another database", "USE " + inUse + ";\nDROP TABLE IF EXISTS `DBCMAProjectMaster`;\n", "USE"},
        {"a qualified name", "CREATE TABLE `zeta` (`a` int);\nINSERT INTO " + inUse + ".`zeta` VALUES (1);\n",
         "INSERT INTO"},
        {"drops another database", "DROP DATABASE `" + second + "`;\n", "DROP DATABASE"},
        {"creates an account", "CREATE USER 'evil'@'%' IDENTIFIED BY 'x';\n", "CREATE USER"},
        {"grants every right", "GRANT ALL PRIVILEGES ON *.* TO 'evil'@'%' WITH GRANT OPTION;\n", "GRANT ALL"},
        {"a shell command", "\\! touch " + shellFile + "\nCREATE TABLE `zeta` (`a` int);\n", "\\! touch"},
        {"the client's system command", "system touch " + systemFile + "\nCREATE TABLE `zeta` (`a` int);\n",
         "system touch"},
        {"the client's source command", "source /etc/hostname\n;\n", "source"},
        {"another table", "CREATE TABLE `DBCMAProjectMaster` (`a` int);\n", "CREATE TABLE `DBCMAProjectMaster`"},
        {"a value read from another database",
         "CREATE TABLE `zeta` (`a` text);\nINSERT INTO `zeta` VALUES ((SELECT GROUP_CONCAT(cProjName) FROM " + inUse +
             ".DBCMAProjectMaster));\n",
         "INSERT INTO `zeta`"},
        {"a table copied from another", "CREATE TABLE `zeta` AS SELECT * FROM " + inUse + ".`ListEmp`;\n",
         "CREATE TABLE `zeta` AS"},
        {"a default read from a file", "CREATE TABLE `zeta` (`a` text DEFAULT (LOAD_FILE('/etc/hostname')));\n",
         "CREATE TABLE"},
        {"a table kept outside the server",
         "CREATE TABLE `zeta` (`a` int) ENGINE=CONNECT TABLE_TYPE=MYSQL CONNECTION='mysql://root@localhost/x';\n",
         "CREATE TABLE"},
        {"a character set that hides a quote", "/*!40101 SET NAMES gbk */;\n", "SET NAMES gbk"},
        {"an SQL mode of its own", "/*!40101 SET SQL_MODE='NO_BACKSLASH_ESCAPES' */;\n", "SQL_MODE"},
        {"a version comment hiding a statement", "/*!40000 ALTER TABLE `zeta` DISABLE KEYS; DROP DATABASE x */;\n",
         "ALTER TABLE"},
        {"a delimiter", "DELIMITER ;;\n", "DELIMITER"},
    };
    for (const Statements& c : statements) {
        // alpha.sql is sound and comes first, so a refusal that let earlier entries through would
        // create the database and fail the check.
        writeArchive({{"alpha.sql", alphaTable(3)}, {"zeta.sql", c.zeta.toUtf8()}});
        // Each archive is refused twice: once checked for the entry's name in the reason, once for
        // the statement's first words.
        expectRefused(c.what, "zeta.sql");
        expectRefused(c.what, c.mentions);
    }

    // Damage: every entry is read to its end, so its size and CRC are checked (earlier archives have no
    // manifest: this check alone catches it).
    ASSERT_TRUE(ZipArchive::Write(path, {{"alpha.sql", alphaTable(400)}}));
    QByteArray zipped = fileBytes(path);
    // By the zip local file header: the header is 30 bytes, followed by the name (length at offset
    // 26) and the extra field (length at offset 28). The data starts after those, and the
    // compressed size sits at offset 18.
    const qsizetype data =
        30 + (uchar(zipped[26]) | uchar(zipped[27]) << 8) + (uchar(zipped[28]) | uchar(zipped[29]) << 8);
    const qsizetype packed = qsizetype(readLe32(zipped, 18));
    // More than 1000 packed bytes from 400 rows, so the middle byte lies well inside the deflated
    // data.
    ASSERT_GT(packed, 1000);
    // Flips one bit in the middle of the compressed data, which only the CRC and size checks can
    // catch.
    zipped[data + packed / 2] = char(zipped[data + packed / 2] ^ 0x10);
    writeBytes(path, zipped);
    expectRefused("one flipped bit in a deflated entry", "alpha.sql");

    const QByteArray stored = alphaTable(3);
    writeStoredArchive(path, "alpha.sql", stored);
    QByteArray plain = fileBytes(path);
    const qsizetype letter = plain.indexOf("hello row 7919");
    ASSERT_GT(letter, 0);
    // The first row of alphaTable(3) is written as "hello row 7919" (1 × 7919). One letter of it
    // changes, and the stored size stays the same, so only the CRC differs.
    plain[letter] = 'j';
    writeBytes(path, plain);
    expectRefused("one changed letter in a stored entry", "alpha.sql");

    ASSERT_TRUE(
        ZipArchive::Write(path, {{"alpha.sql", alphaTable(400)}, {"beta.sql", "CREATE TABLE `beta` (`a` int);"}}));
    // Half the file is kept, which cuts away the central directory at the end of the archive.
    writeBytes(path, fileBytes(path).left(fileBytes(path).size() / 2));
    expectRefused("a truncated archive", "");

    // A small entry whose headers declare 3 GB: refused from its declared size, before it is read.
    ASSERT_TRUE(ZipArchive::Write(path, {{"alpha.sql", alphaTable(3)}}));
    QByteArray forged = fileBytes(path);
    const quint32 threeGb = 3000000000u;
    // The uncompressed size sits at offset 22 of the local header and at offset 24 of the central
    // directory header. Both are set, so the two headers agree on 3000000000 bytes.
    writeLe32(forged, 22, threeGb);
    const qsizetype central = forged.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GT(central, 0);
    writeLe32(forged, central + 24, threeGb);
    writeBytes(path, forged);
    expectRefused("an entry declaring more than the bound", "declares 3000000000 bytes");

    // A real restore point whose manifest does not match, or is missing although the archive says it
    // has one.
    at("2026-12-12 08:30:15");
    const QString real = points.WriteRestorePoint();
    ASSERT_FALSE(real.isEmpty());
    QList<ZipArchive::Entry> entries;
    ASSERT_TRUE(ZipArchive::Read(real, entries));
    ASSERT_EQ(entries.last().name, "manifest.json");
    QFile::remove(real);
    QJsonObject manifest = QJsonDocument::fromJson(entries.last().data).object();
    QJsonArray listed = manifest.value("tables").toArray();
    QJsonObject first = listed[0].toObject();
    // One row more than the entry holds, while the entry's bytes and hash stay as written.
    first["rows"] = first.value("rows").toInteger() + 1;
    listed[0] = first;
    manifest["tables"] = listed;
    QList<ZipArchive::Entry> changed = entries;
    changed.last().data = QJsonDocument(manifest).toJson();
    ASSERT_TRUE(ZipArchive::Write(path, changed, nullptr, RestorePoints::ArchiveComment));
    expectRefused("a manifest that does not match", "manifest");

    changed = entries;
    const qsizetype engine = changed[0].data.lastIndexOf("ENGINE=");
    ASSERT_GT(engine, 0);
    // A space added to the first entry changes its hash but not its meaning, so only the manifest
    // can catch it.
    changed[0].data.insert(engine, " ");
    ASSERT_TRUE(ZipArchive::Write(path, changed, nullptr, RestorePoints::ArchiveComment));
    expectRefused("an entry changed after its manifest", "manifest");

    changed = entries;
    changed.removeLast();
    // With the archive comment still claiming a manifest, a missing one is refused rather than
    // treated as an archive without a manifest.
    ASSERT_TRUE(ZipArchive::Write(path, changed, nullptr, RestorePoints::ArchiveComment));
    expectRefused("a missing manifest", "manifest is missing");

    // The same archive as written restores.
    ASSERT_TRUE(ZipArchive::Write(path, entries, nullptr, RestorePoints::ArchiveComment));
    const RestorePoints::Recovery r = points.Recover("12/12/2026\t08:30:15", path);
    EXPECT_EQ(r.outcome, RestorePoints::Recovery::Outcome::Restored) << r.reason.toStdString();
    EXPECT_EQ(r.failed, 0);
}

TEST_F(RestorePointsTest, RestorePointsAreTheirOwnersAloneAndOlderOnesBecomeSo) {
    // An older restore point, readable by everybody.
    touch("tmp261201083000.kbu");
    const QString older = root.path() + "/tmp261201083000.kbu";
    ASSERT_TRUE(
        QFile::setPermissions(older, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    at("2026-12-10 09:00:00");
    RestorePoints points(*ctx);
    // A scan alone removes the group's and others' rights from an existing point while keeping the
    // owner's.
    points.ScanFile();
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(QFile::permissions(older).testAnyFlags(others));
    EXPECT_TRUE(QFile::permissions(older).testFlag(QFile::ReadOwner));

    // A new one, even where files are made readable by everybody.
    const mode_t oldMask = umask(0);
    const QString file = points.WriteRestorePoint();
    umask(oldMask);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_FALSE(QFile::permissions(file).testAnyFlags(others));
}

// The server of the program's own folder freezes (stopped by a signal, as a dead disk holds it) while the
// start-up restore point is made: the dump ends within the program's waits, the start ends on the program's
// words for a server that does not answer, and the splash is kept painted meanwhile.
TEST(RestorePointDump, AFrozenServerEndsTheDumpWithinTheWaitsOnTheProgramsWords) {
    TempRoot root;
    DatabaseService service(root.path() + "/mysql");
    ScriptedPrompt prompt;
    AppContext ctx(AppPaths(root.path()), &prompt);
    QString error;
    // The server runs in its own folder under a temporary root and returns its process id, which
    // SIGSTOP then freezes.
    const pid_t server = static_cast<pid_t>(OpenOnPrivateServer(ctx, service, &error));
    ASSERT_GT(server, 0) << error.toStdString();
    ASSERT_EQ(::kill(server, SIGSTOP), 0);
    QElapsedTimer t;
    t.start();
    qint64 longestGap = 0;
    qint64 last = 0;
    // The callback is the start-up's repaint hook. The longest gap between two calls measures how
    // long the splash went unpainted.
    const StepResult r = CreateRestorePoint(ctx, true, [&] {
        longestGap = qMax(longestGap, t.elapsed() - last);
        last = t.elapsed();
    });
    const qint64 elapsed = t.elapsed();
    ::kill(server, SIGCONT);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.fatal);
    EXPECT_TRUE(r.message.startsWith("The database server in " + service.folder() + " does not answer (process " +
                                     QString::number(server) + ")."))
        << r.message.toStdString();
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join("\n").toStdString();
    // The whole step must end within the connect and last-look waits plus five seconds of slack.
    EXPECT_LT(elapsed, (ClientTimeouts::ConnectSeconds + ClientTimeouts::LastLookSeconds + 5) * 1000);
    EXPECT_LT(longestGap, 1000) << "the splash was left unpainted";
    EXPECT_TRUE(QDir(root.path()).entryList({"*.kbu", "*.part"}, QDir::Files).isEmpty());
    ctx.db.close();
    EXPECT_TRUE(service.stop());
}

// Whatever keeps the start-up restore point from being made (a full disk, a folder that cannot be
// written, a dump a restore would refuse) is told once with its reason; the user chooses whether the
// program starts without it, and nothing half-written stays.
TEST_F(RestorePointsTest, EveryFailureOfTheStartUpRestorePointIsToldOnceWithItsReason) {
    at("2027-01-03 17:05:09");
    const QString part = root.path() + "/tmp270103170509.kbu.part";
    const struct {
        const char* cause;
        const char* reason;  // what the question says
    } cases[] = {{"a full disk", "The disk is full: please free some space on it."},
                 {"an unwritable folder",
                  "Cannot write "
                  "%1/tmp270103170509.kbu"},
                 {"a refused dump", "The database's copy holds what a restore would refuse"}};
    for (const auto& c : cases) {
        for (const Prompt::Answer answer : {Prompt::Answer::No, Prompt::Answer::Yes}) {
            SCOPED_TRACE(std::string(c.cause) + (answer == Prompt::Answer::Yes ? ", started anyway" : ", stopped"));
            prompt.messages.clear();
            prompt.answers = {answer};
            StepResult r;
            const QString cause = c.cause;
            if (cause == "a full disk") {
                // The FileSizeLimit object lives only in this block, so whatever it sets ends
                // before the checks and the next case.
                FileSizeLimit full(2000);
                r = CreateRestorePoint(*ctx, false);
            } else if (cause == "an unwritable folder") {
                // The folder may not be written (a directory stands where the file is written, since the
                // tests may run with every right).
                QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::ExeOwner);
                QDir().mkpath(part);
                r = CreateRestorePoint(*ctx, false);
                QDir().rmdir(part);
                QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            } else {
                // A trigger: the dump writes it, a restore never runs it.
                ctx->db.execText("CREATE TABLE tblTrig (a int)");
                // Dropping the table at 1182 drops the trigger with it.
                ctx->db.execText("CREATE TRIGGER trgTrig BEFORE INSERT ON tblTrig FOR EACH ROW SET NEW.a = 1");
                r = CreateRestorePoint(*ctx, false);
                ctx->db.execText("DROP TABLE tblTrig");
            }
            ASSERT_EQ(prompt.messages.size(), 1) << prompt.messages.join("\n").toStdString();
            const QString said = prompt.messages.first();
            EXPECT_TRUE(said.startsWith("The restore point could not be made in " + root.path() + "."))
                << said.toStdString();
            // %1 in the reason is replaced by the root folder.
            EXPECT_TRUE(said.contains(QString(c.reason).arg(root.path()))) << said.toStdString();
            EXPECT_TRUE(said.endsWith("Do you want to start the program without it? The next start tries again."));
            // Only the answer decides: Yes starts without the point, and No ends the start. In
            // both cases the message stays empty because the prompt has already told the reason.
            EXPECT_EQ(r.ok, answer == Prompt::Answer::Yes);
            EXPECT_EQ(r.fatal, answer != Prompt::Answer::Yes);
            EXPECT_TRUE(r.message.isEmpty()) << "told once: " << r.message.toStdString();
            EXPECT_TRUE(kbuFiles().isEmpty());
            EXPECT_FALSE(QFile::exists(part));
        }
    }
    for (const char* words : {"Got error: 1021: Disk full (/tmp/#sql-temptable); waiting for someone to free space",
                              "mysqldump: Error 28: No space left on device", "Error writing file (Errcode: 28)"})
        EXPECT_TRUE(RestorePoints::SaysDiskFull(words)) << words;
    // The digits of 280 contain 28, but this must not count as a full disk, so the check has to
    // match whole codes.
    EXPECT_FALSE(RestorePoints::SaysDiskFull("Access denied for user 'x'@'localhost' (errno: 280)"));
}

// A restore that ends half-way (the process killed after some tables) leaves a database marked
// unfinished: the start refuses to open it with the reason, and restoring it again completes it.
TEST_F(RestorePointsTest, ARestoreKilledHalfWayIsNeverOpenedAsWhole) {
    SampleProject::writeManufacturing(ctx->db);
    at("2026-12-14 10:45:39");
    RestorePoints points(*ctx);
    const QString file = points.WriteRestorePoint();
    ASSERT_FALSE(file.isEmpty());
    const QString name = "14-12-2026-10-45-39";
    made << name;
    // Throwing from the progress callback at the tenth table stands in for a process killed
    // mid-restore. Recover lets the exception through, so the database is left with ten tables and
    // the unfinished mark.
    struct Killed {};
    int done = 0;
    EXPECT_THROW(points.Recover("14/12/2026\t10:45:39", file,
                                [&](int d, int, const QString&) {
                                    done = d;
                                    if (d == 10) throw Killed();
                                }),
                 Killed);
    ASSERT_EQ(done, 10);
    ASSERT_EQ(tables(name).size(), 10);
    EXPECT_EQ(RestorePoints::UnfinishedRestoreText(ctx->db, name),
              "The restore of " + name + " did not finish; restore it again.");

    // The next start with config.lan naming it: the one message, and no connection to it.
    QDir().mkpath(root.path() + "/QylCMA");
    ASSERT_TRUE(WriteFile(root.path() + "/config.lan",
                          ("QylCMA," + name + ",root,localhost," + root.path() + ",1\n").toUtf8()));
    // Runs the start as the program does: the settings, then the connection (only if the settings
    // were accepted). It reports whether a connection was left open, and closes it.
    auto start = [&](ScriptedPrompt& said) {
        AppContext next(AppPaths(root.path()), &said);
        StepResult r = ReadLanSettings(next, "QylCMA");
        if (r.ok) r = OpenConnection(next);
        const bool open = next.db.isOpen();
        next.db.close();
        return std::make_pair(r, open);
    };
    ScriptedPrompt first;
    const auto [refused, openedRefused] = start(first);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.fatal);
    EXPECT_EQ(refused.message, "The restore of " + name + " did not finish; restore it again.");
    EXPECT_FALSE(openedRefused);
    // The refusal is a fatal message, and no question is asked.
    EXPECT_TRUE(first.messages.isEmpty()) << first.messages.join("\n").toStdString();
    // The launcher's road is refused the same way.
    {
        AppContext launched(AppPaths(root.path()), &first);
        // The launcher passes program, database, server, user, a flag and the folder as one
        // comma-separated argument.
        ApplyCommandLine("QylCMA," + name + ",LOCALHOST,root,1," + root.path(), launched.state);
        const StepResult r = OpenConnection(launched);
        EXPECT_EQ(r.message, "The restore of " + name + " did not finish; restore it again.");
        EXPECT_FALSE(launched.db.isOpen());
    }

    // Restoring again replaces it (after the question) and completes it.
    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::Yes};
    const RestorePoints::Recovery again = points.Recover("14/12/2026\t10:45:39", file);
    ASSERT_EQ(again.outcome, RestorePoints::Recovery::Outcome::Restored) << again.reason.toStdString();
    EXPECT_EQ(again.failed, 0);
    // The question names the unfinished restore instead of a plain existing database, and Yes
    // replaces it and clears the mark.
    EXPECT_EQ(prompt.messages,
              QStringList({"Database " + name + " holds a restore that did not finish. Do you want to replace it?"}));
    EXPECT_EQ(RestorePoints::UnfinishedRestoreText(ctx->db, name), "");
    EXPECT_EQ(tables(name), tables(dbName));
    ScriptedPrompt second;
    const auto [opened, isOpen] = start(second);
    EXPECT_TRUE(opened.ok) << opened.message.toStdString();
    EXPECT_TRUE(isOpen);
}

TEST_F(RestorePointsTest, ARestoredDatabaseOpensFromTheLanLineAndTheLauncherCommandLine) {
    SampleProject::writeManufacturing(ctx->db);
    at("2026-12-14 02:00:44");
    RestorePoints points(*ctx);
    ASSERT_FALSE(points.WriteRestorePoint().isEmpty());
    const RestorePoints::Scan scan = points.ScanFile();
    made << "14-12-2026-02-00-44";
    ASSERT_EQ(points.Recover(scan.entries.last(), scan.paths.last()).outcome,
              RestorePoints::Recovery::Outcome::Restored);

    // Database names are plain names, or groups of digits joined by single hyphens, so every
    // restored dd-MM-yyyy-HH-mm-ss name passes. A hyphen at either end, two in a row, or one
    // between letters fails, as does any quote or space.
    for (const char* name : {"14-12-2026-02-00-44", "HALVORIC", "2026"}) EXPECT_TRUE(IsDatabaseName(name)) << name;
    for (const char* name : {"14-12-2026`; DROP DATABASE x", "-", "14--12", "14-12-", "a-b", "14 12"})
        EXPECT_FALSE(IsDatabaseName(name)) << name;

    // The next start with config.lan naming the restored database: its steps open it, and the schema
    // check finds it whole.
    const QString program = root.path() + "/QylCMA";
    QDir().mkpath(program);
    {
        QFile lan(root.path() + "/config.lan");
        ASSERT_TRUE(lan.open(QIODevice::WriteOnly));
        lan.write(("QylCMA,14-12-2026-02-00-44,root,localhost," + root.path() + ",1\n").toUtf8());
    }
    {
        AppContext next(AppPaths(root.path()), &prompt);
        const StepResult read = ReadLanSettings(next, "QylCMA");
        ASSERT_TRUE(read.ok) << read.message.toStdString();
        const StepResult open = OpenConnection(next);
        ASSERT_TRUE(open.ok) << open.message.toStdString();
        EXPECT_EQ(next.db.currentDatabase(), "14-12-2026-02-00-44");
        // The version check and schema upkeep run on the restored database just as on the usual
        // one and leave its project row in place.
        EXPECT_TRUE(CheckDatabaseVersion(next).ok);
        EXPECT_TRUE(CreateSchema(next).ok);
        EXPECT_EQ(next.db.scalar("SELECT COUNT(*) FROM DBCMAProjectMaster").toInt(), 1);
    }
    // The launcher's command line names it the same way.
    {
        AppContext launched(AppPaths(root.path()), &prompt);
        ApplyCommandLine("QylCMA,14-12-2026-02-00-44,LOCALHOST,root,1," + root.path(), launched.state);
        ASSERT_TRUE(launched.state.LauncherMode);
        const StepResult open = OpenConnection(launched);
        ASSERT_TRUE(open.ok) << open.message.toStdString();
        EXPECT_EQ(launched.db.currentDatabase(), "14-12-2026-02-00-44");
        EXPECT_EQ(launched.db.scalar("SELECT COUNT(*) FROM DBCMAProjectMaster").toInt(), 1);
    }
}

TEST_F(RestorePointsTest, AnAccountThatMayNotCreateDatabasesIsToldSoAndNothingIsMade) {
    SampleProject::writeManufacturing(ctx->db);
    at("2026-12-14 02:00:44");
    RestorePoints(*ctx).WriteRestorePoint();
    const QString path = root.path() + "/tmp261214020044.kbu";
    ASSERT_TRUE(QFile::exists(path));
    made << "14-12-2026-02-00-44";

    // An office account: every right on the program's database, none beyond it.
    Database admin;
    admin.open(TestServer::instance().admin());
    admin.execText("DROP USER IF EXISTS 'office'@'localhost'");
    admin.execText("CREATE USER 'office'@'localhost' IDENTIFIED BY 'Office-pw1'");
    admin.execText("GRANT ALL PRIVILEGES ON `" + dbName + "`.* TO 'office'@'localhost'");
    // The guard drops the account when the test leaves, even through a failed ASSERT.
    struct DropUser {
        Database& db;
        ~DropUser() { db.execText("DROP USER IF EXISTS 'office'@'localhost'"); }
    } dropUser{admin};

    AppContext office(AppPaths(root.path()), &prompt);
    office.state = ctx->state;
    office.state.DbUser = "office";
    office.state.DbPassword = "Office-pw1";
    // The connection opens only the program's database, with the office account's own password.
    office.db.open(ConnectionSettings(office, dbName));
    const RestorePoints::Recovery r = RestorePoints(office).Recover("14/12/2026\t02:00:44", path);
    EXPECT_EQ(r.outcome, RestorePoints::Recovery::Outcome::NotAllowed);
    EXPECT_EQ(r.reason,
              "The database account office may not create databases on this server; ask the server's administrator "
              "to restore 14-12-2026-02-00-44 from this restore point, or to allow the account to create it.");
    EXPECT_FALSE(databaseExists("14-12-2026-02-00-44"));

    // Rights on the restored databases' names (the server's "_" stands for one character) are enough.
    admin.execText("GRANT ALL PRIVILEGES ON `__-__-____-__-__-__`.* TO 'office'@'localhost'");
    const RestorePoints::Recovery allowed = RestorePoints(office).Recover("14/12/2026\t02:00:44", path);
    EXPECT_EQ(allowed.outcome, RestorePoints::Recovery::Outcome::Restored) << allowed.reason.toStdString();
    EXPECT_EQ(allowed.failed, 0) << allowed.lines.join("\n").toStdString();
    office.db.close();
}

TEST_F(RestorePointsTest, ARestorePointOfAnEmptyDatabaseRestoresOneWithTheProgramsEmptyTables) {
    const QString empty = dbName + "_empty";
    made << empty << "14-12-2026-02-00-44";
    ctx->db.execText("CREATE DATABASE `" + empty + "`");
    // The point is written from an empty database, and the connection switches back before Recover
    // so that the restored tables can be compared with the program's.
    ctx->db.useDatabase(empty);
    at("2026-12-14 02:00:44");
    RestorePoints points(*ctx);
    const QString file = points.WriteRestorePoint();
    ctx->db.useDatabase(dbName);
    ASSERT_FALSE(file.isEmpty());
    const RestorePoints::Recovery r = points.Recover("14/12/2026\t02:00:44", file);
    EXPECT_EQ(r.outcome, RestorePoints::Recovery::Outcome::Restored) << r.reason.toStdString();
    // The archive holds no table, yet the restore succeeds, and the upkeep that follows creates
    // every program table.
    EXPECT_EQ(r.tables, 0);
    EXPECT_TRUE(databaseExists("14-12-2026-02-00-44"));
    // The schema upkeep that follows every restore makes the tables a first start would make.
    EXPECT_EQ(tables("14-12-2026-02-00-44"), tables(dbName));
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM `14-12-2026-02-00-44`.DBCMAProjectMaster").toInt(), 0);
}

// An archive whose table keeps a column as something the program cannot use is refused by table and
// column, and the database it was restored into goes again.
TEST_F(RestorePointsTest, ATableOfAShapeTheProgramCannotUseRefusesTheRestoreByName) {
    SampleProject::writeManufacturing(ctx->db);
    // A date column where the program keeps a double must be named in the reason, and the database
    // made for the restore must be removed.
    ctx->db.execText("ALTER TABLE DBCMAProjectionDtl MODIFY nProjected7 date NOT NULL");
    at("2026-12-14 09:20:00");
    RestorePoints points(*ctx);
    const QString file = points.WriteRestorePoint();
    ASSERT_FALSE(file.isEmpty());
    made << "14-12-2026-09-20-00";
    const RestorePoints::Recovery r = points.Recover("14/12/2026\t09:20:00", file);
    EXPECT_EQ(r.outcome, RestorePoints::Recovery::Outcome::ArchiveError);
    EXPECT_EQ(r.reason,
              "The restore point holds tables that this program cannot use:\nTable DBCMAProjectionDtl: the column "
              "nProjected7 is date, where the program keeps double.");
    EXPECT_FALSE(databaseExists("14-12-2026-09-20-00"));
}

// An archive whose table keeps a column in a way that would change what the program stores in it is refused by
// table and column, and nothing of it is left to open; a table on another engine whose rows the restore has
// just put in (and counted) moves to InnoDB with every row, even one the server keeps in memory.
TEST_F(RestorePointsTest, ColumnsThatWouldChangeStoredValuesRefuseTheRestoreAndOtherEnginesMoveToInnoDb) {
    const struct {
        const char* what;
        QString change;
        QString named;  // empty: restored
    } cases[] = {
        {"amounts kept to two decimals below a thousand",
         "ALTER TABLE DBCMAProjectionDtl MODIFY nProjected1 decimal(5,2) NOT NULL",
         "Table DBCMAProjectionDtl: the column nProjected1 is decimal(5,2), where the program keeps double."},
        {"a float", "ALTER TABLE DBCMAProjectionDtl MODIFY nProjected1 float NOT NULL",
         "Table DBCMAProjectionDtl: the column nProjected1 is float, where the program keeps double."},
        {"an unsigned amount", "ALTER TABLE DBCMAProjectionDtl MODIFY nProjected1 double unsigned NOT NULL",
         "Table DBCMAProjectionDtl: the column nProjected1 is double unsigned, where the program keeps double."},
        {"a name in latin1",
         "ALTER TABLE DBCMAProjectMaster MODIFY cProjName varchar(250) CHARACTER SET latin1 NOT NULL",
         "Table DBCMAProjectMaster: the column cProjName is varchar(250) in the character set latin1, where the "
         "program keeps varchar(250) in utf8mb4."},
        {"firms without their numbering and key",
         "ALTER TABLE dbcamaster MODIFY iFirmID int(11) NOT NULL, DROP PRIMARY KEY",
         "Table dbcamaster: the column iFirmID does not number the table's rows as its key (AUTO_INCREMENT PRIMARY "
         "KEY), where the program's table does."},
        {"the yearly figures in the server's memory", "ALTER TABLE DBCMAProjectionDtl ENGINE=MEMORY", ""},
        {"the yearly figures in MyISAM", "ALTER TABLE DBCMAProjectionDtl ENGINE=MyISAM", ""},
        {"the yearly figures in Aria", "ALTER TABLE DBCMAProjectionDtl ENGINE=Aria", ""},
    };
    int minute = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each on a database whose tables are otherwise whole.
        TearDown();
        SetUp();
        SampleProject::writeManufacturing(ctx->db);
        ctx->db.execText(c.change);
        const QString stamp = QString("2026-12-14 11:%1:00").arg(++minute, 2, 10, QChar('0'));
        at(stamp);
        RestorePoints points(*ctx);
        const QString file = points.WriteRestorePoint();
        ASSERT_FALSE(file.isEmpty());
        const QString name = QString("14-12-2026-11-%1-00").arg(minute, 2, 10, QChar('0'));
        made << name;
        const RestorePoints::Recovery r =
            points.Recover(QString("14/12/2026\t11:%1:00").arg(minute, 2, 10, QChar('0')), file);
        // Cases with a reason must be refused with exactly that text. Empty ones (other engines)
        // must restore with the table moved to InnoDB and every row kept.
        if (!c.named.isEmpty()) {
            EXPECT_EQ(r.outcome, RestorePoints::Recovery::Outcome::ArchiveError);
            EXPECT_EQ(r.reason, "The restore point holds tables that this program cannot use:\n" + c.named);
            EXPECT_FALSE(databaseExists(name));
            continue;
        }
        ASSERT_EQ(r.outcome, RestorePoints::Recovery::Outcome::Restored) << r.reason.toStdString();
        EXPECT_EQ(ctx->db
                      .scalar("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ?",
                              {name, QString("DBCMAProjectionDtl")})
                      .toString(),
                  "InnoDB");
        EXPECT_FALSE(rows(name, "DBCMAProjectionDtl").isEmpty());
        EXPECT_EQ(rows(name, "DBCMAProjectionDtl"), rows(dbName, "DBCMAProjectionDtl"));
    }
}

// A restore point whose column is of another kind than the program's, filled as far as its kind allows: the
// restored database keeps every character and every value, as a start keeps them, or the restore is refused
// naming the table and column and leaves nothing to open.
TEST_F(RestorePointsTest, ColumnsOfOtherKindsKeepEveryValueOrRefuseTheRestoreByName) {
    int minute = 0;
    for (const HeldColumnKinds::Case& c : HeldColumnKinds::Cases()) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        HeldColumnKinds::Prepare(ctx->db, c);
        const QStringList held = HeldColumnKinds::Values(ctx->db, dbName, c);
        ++minute;
        at(QString("2026-12-14 12:%1:00").arg(minute, 2, 10, QChar('0')));
        RestorePoints points(*ctx);
        const QString file = points.WriteRestorePoint();
        ASSERT_FALSE(file.isEmpty());
        const QString name = QString("14-12-2026-12-%1-00").arg(minute, 2, 10, QChar('0'));
        made << name;
        const RestorePoints::Recovery r =
            points.Recover(QString("14/12/2026\t12:%1:00").arg(minute, 2, 10, QChar('0')), file);
        // An empty kept type means the case must be refused with its table and column named.
        // Otherwise the column must come out of that type with every value equal, while the
        // database in use stays unchanged.
        if (c.kept.isEmpty()) {
            EXPECT_EQ(r.outcome, RestorePoints::Recovery::Outcome::ArchiveError);
            EXPECT_TRUE(r.reason.startsWith("The restore point holds tables that this program cannot use:\n" + c.named))
                << r.reason.toStdString();
            EXPECT_FALSE(databaseExists(name));
            continue;
        }
        ASSERT_EQ(r.outcome, RestorePoints::Recovery::Outcome::Restored) << r.reason.toStdString();
        EXPECT_EQ(r.explanation, "Your Database has been successfully restored to : '" + name + "'");
        EXPECT_EQ(HeldColumnKinds::ColumnType(ctx->db, name, c), c.kept);
        const QStringList restored = HeldColumnKinds::Values(ctx->db, name, c);
        EXPECT_TRUE(restored == held) << "values changed: " << restored.size() << " rows restored of " << held.size();
        EXPECT_TRUE(HeldColumnKinds::Values(ctx->db, dbName, c) == held) << "the database in use is left alone";
    }
}

// Two restores of one restore point at once (two workstations, each on its own connection): the second is
// turned away while the first fills the database, touching nothing, and the database is marked finished
// only by the first, after its last table.
TEST_F(RestorePointsTest, TwoRestoresOfOneNameAtOnceLeaveOneFillerThatAloneMarksItFinished) {
    SampleProject p = SampleProject::writeManufacturing(ctx->db);
    SampleProject::writeBalanceSheetRows(ctx->db, p);
    at("2026-12-14 10:45:39");
    RestorePoints points(*ctx);
    const QString file = points.WriteRestorePoint();
    ASSERT_FALSE(file.isEmpty());
    const QString name = "14-12-2026-10-45-39";
    made << name;

    ScriptedPrompt otherPrompt;
    // The other workstation would answer Yes to a replace question, so only the busy check can
    // stop it from replacing the database being filled.
    otherPrompt.defaultAnswer = Prompt::Answer::Yes;  // would agree to replace the database
    AppContext other(AppPaths(root.path()), &otherPrompt);
    other.state = ctx->state;
    other.now = ctx->now;
    other.db.open(ConnectionSettings(other, dbName));
    Database watcher;
    // The watcher has no database of its own and only reads the restored database's comment, where
    // the finished or unfinished mark is kept.
    watcher.open(ConnectionSettings(*ctx, QString()));
    auto mark = [&] { return FindDatabase(watcher, name).comment; };

    QStringList marks;  // the database's comment after each table of the first restore
    QList<RestorePoints::Recovery> turnedAway;
    const RestorePoints::Recovery first =
        points.Recover("14/12/2026\t10:45:39", file, [&](int done, int total, const QString&) {
            marks << mark();
            // The other workstation tries at the start, half-way and at the last table.
            if (done == 1 || done == total / 2 || done == total)
                turnedAway << RestorePoints(other).Recover("14/12/2026\t10:45:39", file);
        });
    ASSERT_EQ(first.outcome, RestorePoints::Recovery::Outcome::Restored) << first.reason.toStdString();
    EXPECT_EQ(first.failed, 0) << first.lines.join("\n").toStdString();
    ASSERT_EQ(turnedAway.size(), 3);
    for (const RestorePoints::Recovery& r : turnedAway) {
        EXPECT_EQ(r.outcome, RestorePoints::Recovery::Outcome::Busy);
        EXPECT_EQ(r.reason, "Database " + name +
                                " is being restored from this restore point just now (in another window or on "
                                "another workstation). Try again when that restore has finished.");
    }
    EXPECT_TRUE(otherPrompt.messages.isEmpty()) << "never asked to replace the database being filled";
    // One mark per table, each one unfinished: the finished mark is set only after the callback
    // for the last table has returned.
    EXPECT_EQ(marks, QStringList(first.tables, RestorePoints::UnfinishedMark)) << "unfinished until the last table";
    EXPECT_EQ(mark(), RestorePoints::FinishedMark);
    EXPECT_EQ(tables(name), tables(dbName));
    for (const QString& t : tables(dbName)) EXPECT_EQ(rows(name, t), rows(dbName, t)) << t.toStdString();

    // Once it has ended, the other workstation may restore it again, after the question.
    otherPrompt.answers = {Prompt::Answer::Yes};
    const RestorePoints::Recovery again = RestorePoints(other).Recover("14/12/2026\t10:45:39", file);
    EXPECT_EQ(again.outcome, RestorePoints::Recovery::Outcome::Restored) << again.reason.toStdString();
    // Once the first restore has ended, the second one is an ordinary replace and asks the usual
    // question.
    EXPECT_EQ(otherPrompt.messages, QStringList({"Database " + name + " already exists. Do you want to replace it?"}));
    EXPECT_EQ(mark(), RestorePoints::FinishedMark);
    other.db.close();
    watcher.close();
}

// A small archive of a million one-row statements (what no dump of the program writes) is refused at once,
// not replayed for minutes.
TEST_F(RestorePointsTest, AFloodOfOneRowStatementsIsRefusedAtOnce) {
    QByteArray flood =
        "CREATE TABLE `alpha` (`a` int(11) NOT NULL, `b` varchar(40) DEFAULT NULL) ENGINE=InnoDB DEFAULT "
        "CHARSET=utf8mb4;\n";
    // A million one-row INSERTs compress to under a megabyte, far more statements than a dump of
    // that size would hold.
    flood += QByteArray("INSERT INTO `alpha` VALUES (1,'x');\n").repeated(1000000);
    const QString path = writeArchive({{"alpha.sql", flood}});
    // Frees the flood's memory before the restore.
    flood.clear();
    EXPECT_LT(QFileInfo(path).size(), 1 << 20) << "a small archive";
    made << "12-12-2026-08-30-15";
    RestorePoints points(*ctx);
    QElapsedTimer took;
    took.start();
    const RestorePoints::Recovery r = points.Recover("12/12/2026\t08:30:15", path);
    // The refusal comes from counting statements against the archive's size, within two seconds,
    // before anything is replayed.
    EXPECT_LT(took.elapsed(), 2000);
    EXPECT_EQ(r.outcome, RestorePoints::Recovery::Outcome::ArchiveError);
    EXPECT_TRUE(r.reason.startsWith("Entry alpha.sql holds more than ")) << r.reason.toStdString();
    EXPECT_TRUE(r.reason.endsWith(" statements, more than a restore point of its size holds"))
        << r.reason.toStdString();
    EXPECT_FALSE(databaseExists("12-12-2026-08-30-15"));
}

// A large project (seven projected years, 300 items of goods, figures in every year of every row) makes a
// restore point of several statements per table that restores whole.
TEST_F(RestorePointsTest, ALargeProjectsRestorePointRestoresWhole) {
    ctx->db.execText(
        "INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName, cBankName, cAddress, cBussNature) VALUES "
        "('BIG001', 1, 'SEVEN YEARS, 300 ITEMS', 'STATE BANK OF INDIA', 'MG ROAD', 'Manufacturer')");
    ctx->db.execText(
        "INSERT INTO DBCMAAdditionalInfo (cCodeNo, nProjID, nUnitType, cBaseYear, nDataMonths, nProjectionYr) "
        "VALUES ('BIG001', 1, 2, '2019-2020', 12, 7)");
    const QStringList itemTypes = {"IGDXRW", "IGDWRK", "IGDFIN"};
    // Quantities and amounts of sales, purchases, stocks, consumption and their break-ups: some thirty rows
    // of figures per item.
    QStringList codes;
    for (const char* kind : {"SLS", "PUR", "OPN", "CLS", "RMC", "EXP", "DOM", "PRD"})
        for (const char* part : {"QTY", "AMT", "RAT", "PER"}) codes << QString(kind) + part;
    // Ten figures per row, one for each of the ten actual, estimated and projected columns. Each
    // is derived from the item, the code and the year, so every row differs.
    auto years = [](int item, int code) {
        QStringList v;
        for (int y = 0; y < 10; ++y) v << QString::number(1000.0 + item * 37.13 + code * 3.07 + y * 101.21, 'f', 2);
        return v.join(", ");
    };
    QStringList items;
    QStringList figureRows;
    for (int item = 1; item <= 300; ++item) {
        // The item type cycles through the three kinds by item number modulo 3.
        items << QString("('BIG001', 1, %1, '%2', 'ITEM NUMBER %1 OF THE LARGE PROJECT', 'KG')")
                     .arg(item)
                     .arg(itemTypes[item % 3]);
        for (int c = 0; c < codes.size(); ++c)
            figureRows << QString("('BIG001', 1, %1, %2, '%3', 'ITEM NUMBER %1 OF THE LARGE PROJECT', %4, '', 0)")
                              .arg(item)
                              .arg(c + 1)
                              .arg(codes[c], years(item, c));
    }
    ctx->db.execText("INSERT INTO DBCMAItemGoodsDtl (cCodeNo, nProjID, nIGDID, cType, cParticular, nUnit) VALUES " +
                     items.join(", "));
    // 300 items times 32 codes gives 9600 figure rows, inserted 1000 at a time to keep each
    // statement within the server's limits.
    for (qsizetype at = 0; at < figureRows.size(); at += 1000)
        ctx->db.execText(
            "INSERT INTO DBCMAProjectionDtl (cCodeNo, nProjID, nIGDID, RecID, cType, cParticular, nActual1, "
            "nActual2, nEstimated, nProjected1, nProjected2, nProjected3, nProjected4, nProjected5, nProjected6, "
            "nProjected7, nIncrOrDecrese, nIncrOrDecPer) VALUES " +
            figureRows.mid(at, 1000).join(", "));
    at("2026-12-14 11:00:00");
    RestorePoints points(*ctx);
    const QString file = points.WriteRestorePoint();
    ASSERT_FALSE(file.isEmpty());
    // The figures' entry is more than one of the dump's statements.
    QList<ZipArchive::Entry> entries;
    ASSERT_TRUE(ZipArchive::Read(file, entries));
    const auto figures = std::find_if(entries.cbegin(), entries.cend(),
                                      [](const ZipArchive::Entry& e) { return e.name == "DBCMAProjectionDtl.sql"; });
    ASSERT_NE(figures, entries.cend());
    // The dump splits this table's rows over several INSERT statements, so the restore must replay
    // more than one statement per entry.
    EXPECT_GT(figures->data.count("INSERT INTO "), 1) << figures->data.size() << " bytes";

    made << "14-12-2026-11-00-00";
    const RestorePoints::Recovery r = points.Recover("14/12/2026\t11:00:00", file);
    ASSERT_EQ(r.outcome, RestorePoints::Recovery::Outcome::Restored) << r.reason.toStdString();
    EXPECT_EQ(r.failed, 0) << r.lines.join("\n").toStdString();
    // Checksums and rows must equal those of the source for the large tables.
    for (const char* t : {"DBCMAProjectMaster", "DBCMAAdditionalInfo", "DBCMAItemGoodsDtl", "DBCMAProjectionDtl"})
        EXPECT_EQ(checksum(r.database, t), checksum(dbName, t)) << t;
    EXPECT_EQ(rows(r.database, "DBCMAProjectionDtl"), rows(dbName, "DBCMAProjectionDtl"));
}

}  // namespace
