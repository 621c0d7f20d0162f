#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/ZipArchive.h"

class AppContext;
class Database;

// Restore points: copies of the whole database kept in the root folder as tmpYYMMddHHMMSS.kbu, a
// zip archive of one SQL entry per table (<table>.sql) written by MariaDB's own dump tool in one
// consistent snapshot, and last a manifest (each table's entry, rows and SHA-256). They are their
// owner's alone. The newest seven are kept. A restore checks the whole archive before it creates
// anything, then replays it as data through the program's own connection into a new database named
// after its date and time; the database in use is never touched.
class RestorePoints {
public:
    static constexpr int KeepCount = 7;
    // A new restore point is due when the newest is more than this many days old.
    static constexpr int DueAfterDays = 5;

    // Bounds of an archive that a restore reads. The largest database the program writes is some
    // 500 MB of dump text (a large office's 5,000 projects of about 0.1 MB each, nearly all of it
    // yearly figures); an archive may declare at most 4 GB of content in all and 2 GB for one table,
    // in at most 256 entries (the schema has some thirty tables). An archive declaring more is refused
    // before anything is read.
    static constexpr int MaxEntries = 256;
    static constexpr qint64 MaxEntrySize = qint64(2) << 30;
    static constexpr qint64 MaxArchiveSize = qint64(4) << 30;
    static constexpr qint64 MaxManifestSize = 1 << 20;
    // The manifest entry, and the archive comment that says the archive carries one.
    static const char* const ManifestName;
    static const char* const ArchiveComment;
    // The comments a restored database carries: the first from its creation, the second once every
    // table is in and counted. A database that still carries the first is never opened as if whole.
    static const char* const UnfinishedMark;
    static const char* const FinishedMark;
    // "The restore of <name> did not finish; restore it again." when the database carries the mark of
    // an unfinished restore, else "".
    static QString UnfinishedRestoreText(Database& db, const QString& name);

    // The restore points found by a scan, oldest first.
    struct Scan {
        bool due = false;
        QStringList entries;  // "dd/MM/yyyy<Tab>HH:mm:ss"
        QStringList paths;    // the file of each entry
    };

    // The outcome of a restore.
    struct Recovery {
        // ArchiveError: the archive was refused whole (also when the tables it restored are of a shape the
        // program cannot use: the database is then dropped again); NotAllowed: the account may not create the
        // database; Busy: another restore into the same database is under way (on this server, from any
        // workstation). None leaves anything behind.
        enum class Outcome { Restored, ArchiveError, Declined, NotAllowed, Busy };
        Outcome outcome = Outcome::ArchiveError;
        QString reason;       // why it was refused or not allowed
        QString database;     // the new database
        QStringList lines;    // the result lines: heading, rule, one per table
        int tables = 0;       // tables in the restore point
        int failed = 0;       // tables that could not be restored
        QString explanation;  // what the window shows once done
    };
    // Told after each table: the tables done, the number of tables and the table's result line.
    using Progress = std::function<void(int done, int total, const QString& line)>;

    explicit RestorePoints(AppContext& ctx);

    // The restore switch (user setting "wym", "Restore", "Turn"; "ON" when missing).
    QString Switch() const;
    void setSwitch(const QString& value);

    // Lists the restore points of the root in name order, deletes the oldest beyond seven and
    // tells whether a new one is due (none yet, or the newest more than five days before today).
    // Failures are passed over.
    Scan ScanFile();
    // Removes what the writing of a restore point leaves in the root when the program is ended before it is done:
    // the archive not yet renamed (tmpYYMMddHHMMSS.kbu.part) and the zip library's temporary file beside it
    // (tmpYYMMddHHMMSS.kbu.part.XXXXXX). Only for a caller that holds the root's guard, so that no program can be
    // writing one; restore points themselves are never touched. Returns the files removed; one that cannot be
    // removed is logged and left.
    QStringList RemoveUnfinished();
    // Makes a restore point now. Throws DbError when the dump fails; returns the new file, or an
    // empty text (logged, nothing left behind) when the archive could not be written; *noRoom then
    // tells whether the disk was full and *why the reason.
    // `waiting` is called now and then while the database's copy is made (to keep windows painted); a server
    // that does not answer while it is made throws NoAnswerError.
    QString WriteRestorePoint(bool* noRoom = nullptr, QString* why = nullptr,
                              const std::function<void()>& waiting = {});
    // True when a tool's or the server's message says that the disk is full.
    static bool SaysDiskFull(const QString& message);

    // The restore points' names are checked before anything is restored: an identifier and ".sql".
    static bool IsTableEntryName(const QString& name);
    // The database a list entry restores into ("03/01/2027\t17:05:09" gives "03-01-2027-17-05-09");
    // empty when the result is not made of digits and "-" only.
    static QString DatabaseNameFor(const QString& entry);
    // The list entry of a restore-point file name; empty when the name is not one.
    static QString EntryFor(const QString& fileName);
    // Splits a dump into one entry per table, each with the dump's session settings before it.
    static QList<ZipArchive::Entry> SplitDump(const QByteArray& sql);

    // A table entry of an archive that passed the check.
    struct TableEntry {
        qint64 index = 0;
        QString name;  // <table>.sql
        QString table;
        qint64 rows = 0;
        QByteArray sha256;  // in hex
        qint64 size = 0;    // bytes, as the archive declares them
    };
    // Checks the whole archive before anything is created: the entries' count, names and declared
    // sizes, every table entry read to its end (size and CRC) with every statement checked, and the
    // manifest. False with the reason; `tables` in name order.
    static bool CheckArchive(ZipArchive::Reader& reader, QList<TableEntry>& tables, QString* reason);

    // Restores the chosen entry's file into a new database, which carries the mark of an unfinished
    // restore until every table is in and counted and the tables are brought to the program's schema (as a
    // start does: missing tables and columns added). A database of that name is replaced only after the
    // user agrees, and never the one in use. One restore of a database name at a time on the server: a
    // named server lock, held from before the database is looked at until its finished mark is written,
    // turns a second one away (Busy) before it touches anything. An archive that fails the check gives
    // ArchiveError, an account that may not create the database NotAllowed; neither creates anything.
    Recovery Recover(const QString& entry, const QString& path, const Progress& progress = {});
    // The server lock that a restore into `database` holds.
    static QString RestoreLockName(const QString& database);

private:
    // Replays the checked tables into the database (already created) through a connection of its
    // own, one result line per table, checks the schema, and marks the database finished through `guard`,
    // the connection that holds the restore's lock, while it still holds it.
    Recovery RecoverStart(ZipArchive::Reader& reader, const QList<TableEntry>& tables, const QString& database,
                          Database& guard, const Progress& progress);

public:
    // The result layout of the server's table-maintenance statements, and its heading line.
    static QString ResultLine(const QStringList& values);
    static QString ResultHeading();

private:
    AppContext& ctx_;
};
