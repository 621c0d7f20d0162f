#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/ZipArchive.h"

class AppContext;

// Restore points: copies of the whole database kept in the root folder as tmpYYMMddHHMMSS.kbu, a
// zip archive of one SQL entry per table (<table>.sql) written by MariaDB's own dump tool in one
// consistent snapshot. The newest seven are kept. A restore replays one into a new database named
// after its date and time; the database in use is never touched.
class RestorePoints {
public:
    static constexpr int KeepCount = 7;
    // A new restore point is due when the newest is more than this many days old.
    static constexpr int DueAfterDays = 5;

    // The restore points found by a scan, oldest first.
    struct Scan {
        bool due = false;
        QStringList entries;  // "dd/MM/yyyy<Tab>HH:mm:ss"
        QStringList paths;    // the file of each entry
    };

    // The outcome of a restore.
    struct Recovery {
        enum class Outcome { Restored, ArchiveError, Declined };
        Outcome outcome = Outcome::ArchiveError;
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
    // Makes a restore point now. Throws DbError when the dump fails; returns the new file, or an
    // empty text (logged, nothing left behind) when the archive could not be written.
    QString WriteRestorePoint();

    // The restore points' names are checked before anything is restored: an identifier and ".sql".
    static bool IsTableEntryName(const QString& name);
    // The database a list entry restores into ("03/01/2027\t17:05:09" gives "03-01-2027-17-05-09");
    // empty when the result is not made of digits and "-" only.
    static QString DatabaseNameFor(const QString& entry);
    // The list entry of a restore-point file name; empty when the name is not one.
    static QString EntryFor(const QString& fileName);
    // Splits a dump into one entry per table, each with the dump's session settings before it.
    static QList<ZipArchive::Entry> SplitDump(const QByteArray& sql);

    // Restores the chosen entry's file into a new database. A database of that name is replaced
    // only after the user agrees, and never the one in use. A damaged archive or an entry that is
    // no table gives ArchiveError and nothing is created.
    Recovery Recover(const QString& entry, const QString& path, const Progress& progress = {});
    // Replays the tables into the database (already created), one result line per table.
    Recovery RecoverStart(const QList<ZipArchive::Entry>& tables, const QString& database,
                          const Progress& progress = {});

    // The result layout of the server's table-maintenance statements, and its heading line.
    static QString ResultLine(const QStringList& values);
    static QString ResultHeading();

private:
    AppContext& ctx_;
};
