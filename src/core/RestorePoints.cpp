#include "core/RestorePoints.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

#include "core/AppContext.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "core/DatabaseName.h"
#include "core/DumpReader.h"
#include "core/MissingTables.h"
#include "core/Prompt.h"
#include "core/StartupSteps.h"
#include "platform/AppPaths.h"
#include "platform/DatabaseTools.h"
#include "platform/UserSettings.h"

namespace {

const char* const kSettingsApp = "wym";
const char* const kSettingsSection = "Restore";
const char* const kSettingsKey = "Turn";

// tmp, two-digit year, month, day, hour, minute, second, .kbu (any letter case).
const QRegularExpression& restorePointName() {
    static const QRegularExpression re("^tmp(\\d{2})(\\d{2})(\\d{2})(\\d{2})(\\d{2})(\\d{2})\\.kbu$",
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// What the writing of a restore point leaves when it is cut short: the archive before its rename, and the
// temporary file in which the zip library writes it (the name and six characters of its own).
const QRegularExpression& unfinishedName() {
    static const QRegularExpression re("^tmp\\d{12}\\.kbu\\.part(\\.[A-Za-z0-9]{6})?$",
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The date and time a restore point's name carries; invalid when the name is none.
QDateTime stampOf(const QString& fileName) {
    const QRegularExpressionMatch m = restorePointName().match(fileName);
    if (!m.hasMatch()) return {};
    const QDate date(2000 + m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time);
}

DatabaseTools::Login loginOf(const Database& db) {
    const Database::Settings& s = db.settings();
    DatabaseTools::Login login;
    login.server = s.server;
    login.port = s.port;
    login.socket = s.socket;
    login.user = s.user;
    login.password = s.password;
    return login;
}

const QByteArray kTableMarker = "\n-- Table structure for table `";

const QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
const QFile::Permissions kOthers =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// Reads an entry through a dump reader (every statement checked, handed to the reader's sink when it
// has one) and a SHA-256 of its bytes. False with the reason.
bool readTableEntry(ZipArchive::Reader& reader, qint64 index, DumpReader& dump, QByteArray* sha256, QString* reason) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QString streamError;
    const bool read = reader.stream(
        index,
        [&](const char* data, qsizetype size) {
            hash.addData(QByteArrayView(data, size));
            return dump.feed(data, size);
        },
        &streamError);
    if (!read || !dump.finish()) {
        if (reason) *reason = !streamError.isEmpty() ? streamError : dump.error();
        return false;
    }
    *sha256 = hash.result().toHex();
    return true;
}

}  // namespace

const char* const RestorePoints::ManifestName = "manifest.json";
const char* const RestorePoints::ArchiveComment = "QylCMA restore point with manifest.json";
const char* const RestorePoints::UnfinishedMark = "QylCMA restore not finished";
const char* const RestorePoints::FinishedMark = "QylCMA restore finished";

QString RestorePoints::UnfinishedRestoreText(Database& db, const QString& name) {
    const DatabaseOnServer found = FindDatabase(db, name);
    if (!found.exists || found.comment != UnfinishedMark) return QString();
    return "The restore of " + name + " did not finish; restore it again.";
}

RestorePoints::RestorePoints(AppContext& ctx) : ctx_(ctx) {}

QString RestorePoints::Switch() const {
    return ctx_.settings.GetSetting(kSettingsApp, kSettingsSection, kSettingsKey, "ON");
}

void RestorePoints::setSwitch(const QString& value) {
    ctx_.settings.SaveSetting(kSettingsApp, kSettingsSection, kSettingsKey, value);
}

QString RestorePoints::EntryFor(const QString& fileName) {
    const QDateTime stamp = stampOf(fileName);
    if (!stamp.isValid()) return QString();
    return stamp.date().toString("dd/MM/yyyy") + "\t" + stamp.time().toString("HH:mm:ss");
}

QString RestorePoints::DatabaseNameFor(const QString& entry) {
    QString name = entry;
    name.remove(' ');
    name.replace('\t', '-').replace('/', '-').replace(':', '-');
    static const QRegularExpression allowed("^[0-9-]+$");
    return allowed.match(name).hasMatch() ? name : QString();
}

bool RestorePoints::IsTableEntryName(const QString& name) {
    if (!name.endsWith(".sql")) return false;
    return Database::isIdentifier(name.left(name.size() - 4));
}

RestorePoints::Scan RestorePoints::ScanFile() {
    Scan scan;
    QDir dir(ctx_.paths.root());
    QStringList files;
    for (const QString& f : dir.entryList(QDir::Files))
        if (restorePointName().match(f).hasMatch()) files << f;
    std::sort(files.begin(), files.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (files.isEmpty()) scan.due = true;
    while (files.size() > KeepCount) {
        // The oldest first; a file that cannot be deleted is passed over.
        if (!dir.remove(files.first()))
            ctx_.writeLog("Restore point not deleted: " + dir.filePath(files.first()), true);
        files.removeFirst();
    }
    for (int i = 0; i < files.size(); ++i) {
        // Restore points of earlier versions were readable by every account: they become the owner's.
        const QString path = dir.filePath(files[i]);
        if (QFile::permissions(path).testAnyFlags(kOthers) && !QFile::setPermissions(path, kOwnerOnly))
            ctx_.writeLog("Restore point not made its owner's alone: " + path, true);
        const QDateTime stamp = stampOf(files[i]);
        if (i == files.size() - 1 && stamp.date().daysTo(ctx_.today()) > DueAfterDays) scan.due = true;
        scan.entries << EntryFor(files[i]);
        scan.paths << dir.filePath(files[i]);
    }
    return scan;
}

QStringList RestorePoints::RemoveUnfinished() {
    QStringList removed;
    const QDir dir(ctx_.paths.root());
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!unfinishedName().match(f).hasMatch()) continue;
        const QString path = dir.filePath(f);
        if (QFile::remove(path))
            removed << path;
        else
            ctx_.writeLog("Unfinished restore point not deleted: " + path, true);
    }
    return removed;
}

QList<ZipArchive::Entry> RestorePoints::SplitDump(const QByteArray& sql) {
    QList<ZipArchive::Entry> entries;
    qsizetype at = sql.indexOf(kTableMarker);
    if (at < 0) return entries;
    // The session settings at the top (character set, time zone, key checks, SQL mode) go before
    // every table, so that each replays on its own.
    const QByteArray header = sql.left(at + 1);
    while (at >= 0) {
        const qsizetype next = sql.indexOf(kTableMarker, at + 1);
        const QByteArray section = sql.mid(at + 1, next < 0 ? -1 : next - at);
        const qsizetype nameStart = kTableMarker.size() - 1;
        const qsizetype nameEnd = section.indexOf("`\n", nameStart);
        const QString table = QString::fromUtf8(section.mid(nameStart, nameEnd - nameStart)).replace("``", "`");
        if (nameEnd > 0 && Database::isIdentifier(table)) entries.append({table + ".sql", header + section});
        at = next;
    }
    return entries;
}

bool RestorePoints::SaysDiskFull(const QString& message) {
    static const QRegularExpression full(
        "No space left on device|Disk full|Disk quota exceeded|File too large|errno:? 28\\b|Errcode:? 28\\b",
        QRegularExpression::CaseInsensitiveOption);
    return full.match(message).hasMatch();
}

QString RestorePoints::WriteRestorePoint(bool* noRoom, QString* why, const std::function<void()>& waiting) {
    if (noRoom) *noRoom = false;
    auto notWritten = [&](const QString& reason) {
        if (why) *why = reason;
        ctx_.writeLog("Restore point not written: " + reason, true);
        return QString();
    };
    // The connection's database as it was opened (or last changed): no statement is sent before the dump, which
    // waits for a server that does not answer no longer than the program's connections do.
    const QString database = ctx_.db.settings().database;
    QByteArray sql;
    QString error;
    bool noAnswer = false;
    if (!DatabaseTools::Dump(loginOf(ctx_.db), database, sql, &error, &noAnswer, waiting)) {
        if (noAnswer) throw NoAnswerError("mariadb-dump " + database, error);
        throw DbError("mariadb-dump " + database, error);
    }
    QList<ZipArchive::Entry> entries = SplitDump(sql);
    sql.clear();

    const QDir dir(ctx_.paths.root());
    const QString name = "tmp" + ctx_.now().toString("yyMMddHHmmss") + ".kbu";
    const QString part = dir.filePath(name + ".part");
    const QString final = dir.filePath(name);

    // The manifest, from the same reading the restore makes: a dump holding a statement that the
    // restore would refuse is reported now, not when the restore point is needed.
    QJsonArray tables;
    for (const ZipArchive::Entry& e : entries) {
        const QString table = e.name.left(e.name.size() - 4);
        DumpReader dump(e.name, table, e.data.size());
        if (!dump.feed(e.data.constData(), e.data.size()) || !dump.finish())
            return notWritten("The database's copy holds what a restore would refuse: " + dump.error() + ".");
        tables.append(QJsonObject{
            {"table", table},
            {"entry", e.name},
            {"rows", double(dump.rows())},
            {"sha256", QString::fromLatin1(QCryptographicHash::hash(e.data, QCryptographicHash::Sha256).toHex())}});
    }
    // Written last, so that an archive cut short has none.
    entries.append({ManifestName, QJsonDocument(QJsonObject{{"tables", tables}}).toJson()});

    ZipArchive::WriteError failure;
    if (!ZipArchive::Write(part, entries, &failure, ArchiveComment)) {
        if (noRoom) *noRoom = failure.noRoom;
        return notWritten("Cannot write " + final + ": " + failure.text);
    }
    QFile::remove(final);
    if (!QFile::rename(part, final)) {
        QFile::remove(part);
        return notWritten("Cannot write " + final + ".");
    }
    return final;
}

bool RestorePoints::CheckArchive(ZipArchive::Reader& reader, QList<TableEntry>& tables, QString* reason) {
    tables.clear();
    auto fail = [&](const QString& why) {
        if (reason) *reason = why;
        tables.clear();
        return false;
    };
    const qint64 count = reader.count();
    if (count <= 0) return fail("The restore point holds no table.");
    if (count > MaxEntries)
        return fail(QString("The restore point holds %1 entries, more than %2.").arg(count).arg(MaxEntries));

    // The directory first: names, sizes and the manifest's place, before any entry is read.
    qint64 manifestIndex = -1;
    qint64 total = 0;
    QSet<QString> seen;
    for (qint64 i = 0; i < count; ++i) {
        ZipArchive::Reader::Stat st;
        QString error;
        if (!reader.stat(i, st, &error)) return fail(error);
        if (st.name == ManifestName) {
            if (i != count - 1) return fail("The restore point's manifest is not its last entry.");
            if (st.size > MaxManifestSize) return fail("The restore point's manifest is too large.");
            manifestIndex = i;
            continue;
        }
        if (!IsTableEntryName(st.name)) return fail("The restore point holds the entry " + st.name + ", no table.");
        // Table names may compare without case on the server: two entries may not name one table.
        if (seen.contains(st.name.toLower())) return fail("The restore point holds " + st.name + " twice.");
        seen.insert(st.name.toLower());
        if (st.size > MaxEntrySize)
            return fail(
                QString("Entry %1 declares %2 bytes, more than a restore point holds.").arg(st.name).arg(st.size));
        total += st.size;
        if (total > MaxArchiveSize) return fail("The restore point declares more content than a restore point holds.");
        tables.append({i, st.name, st.name.left(st.name.size() - 4), 0, QByteArray(), st.size});
    }
    // A restore point of an empty database (the first start's) lists no table in its manifest.
    if (tables.isEmpty() && manifestIndex < 0) return fail("The restore point holds no table.");

    // The manifest: each table's rows and SHA-256. Restore points of earlier versions have none; one
    // whose comment says it has one must have it.
    QHash<QString, QJsonObject> manifest;
    if (manifestIndex >= 0) {
        QByteArray text;
        QString error;
        if (!reader.stream(
                manifestIndex,
                [&](const char* data, qsizetype size) {
                    text.append(data, size);
                    return true;
                },
                &error))
            return fail(error);
        const QJsonDocument doc = QJsonDocument::fromJson(text);
        for (const QJsonValue& v : doc.object().value("tables").toArray()) {
            const QJsonObject o = v.toObject();
            manifest.insert(o.value("entry").toString(), o);
        }
        if (manifest.size() != tables.size()) return fail("The restore point does not match its manifest.");
    } else if (reader.comment() == ArchiveComment) {
        return fail("The restore point's manifest is missing.");
    }

    // Every table entry read to its end, every statement checked.
    for (TableEntry& t : tables) {
        DumpReader dump(t.name, t.table, t.size);
        QString error;
        if (!readTableEntry(reader, t.index, dump, &t.sha256, &error)) return fail(error);
        t.rows = dump.rows();
        if (manifestIndex >= 0) {
            const QJsonObject o = manifest.value(t.name);
            if (o.value("table").toString() != t.table || o.value("rows").toDouble(-1) != double(t.rows) ||
                o.value("sha256").toString().toLatin1() != t.sha256)
                return fail("Entry " + t.name + " does not match the restore point's manifest.");
        }
    }
    std::sort(tables.begin(), tables.end(), [](const TableEntry& a, const TableEntry& b) { return a.name < b.name; });
    return true;
}

QString RestorePoints::ResultLine(const QStringList& values) {
    QString line;
    // The first value in 30 places, the middle ones in 10, the last as it is.
    for (int i = 0; i < values.size(); ++i)
        line += i == values.size() - 1 ? values[i] : values[i].leftJustified(i == 0 ? 30 : 10);
    return line;
}

QString RestorePoints::ResultHeading() {
    // The column names: the first in 30 places, each other in 10.
    return QString("Table").leftJustified(30) + QString("Op").leftJustified(10) +
           QString("Msg_type").leftJustified(10) + QString("Msg_text").leftJustified(10);
}

RestorePoints::Recovery RestorePoints::Recover(const QString& entry, const QString& path, const Progress& progress) {
    Recovery result;
    result.database = DatabaseNameFor(entry);
    if (result.database.isEmpty()) {
        result.reason = "The restore point's name gives no database name.";
        return result;
    }
    // One restore of a name at a time, from any workstation: the lock is taken before the database is
    // looked at, so a second restore never asks to replace, nor drops, the one being filled. It is held by
    // a connection of its own, which the server releases however the restore ends.
    Database guard;
    guard.open(ConnectionSettings(ctx_, QString()));
    if (guard.scalar("SELECT GET_LOCK(?, 0)", {RestoreLockName(result.database)}).toInt() != 1) {
        result.outcome = Recovery::Outcome::Busy;
        result.reason = "Database " + result.database +
                        " is being restored from this restore point just now (in another window or on another "
                        "workstation). Try again when that restore has finished.";
        return result;
    }
    // Let go of the lock before the guard's connection closes, however the restore ends: the server frees
    // a closed connection's locks only when it notices the close, and a restore started right after must
    // not be refused for that moment.
    struct ReleaseLock {
        Database& db;
        QString name;
        ~ReleaseLock() {
            try {
                db.scalar("SELECT RELEASE_LOCK(?)", {name});
            } catch (const DbError&) {
                // The connection is gone, and its locks with it.
            }
        }
    } release{guard, RestoreLockName(result.database)};
    ZipArchive::Reader reader;
    QList<TableEntry> tables;
    if (!reader.open(path, &result.reason) || !CheckArchive(reader, tables, &result.reason)) {
        ctx_.writeLog("Restore point refused: " + path + "\n" + result.reason, true);
        return result;
    }

    const QString quoted = QuoteDatabaseName(result.database);
    const DatabaseOnServer existing = FindDatabase(ctx_.db, result.database);
    const bool exists = existing.exists;
    // Created with the mark of an unfinished restore: a restore that ends half-way, however it ends,
    // leaves a database that says so.
    const QString create =
        "Create database if not exists " + quoted + " CHARACTER SET utf8mb4 COMMENT '" + UnfinishedMark + "'";
    if (exists) {
        if (result.database.compare(ctx_.db.currentDatabase(), Qt::CaseInsensitive) == 0) {
            ctx_.prompt->message("Database " + result.database + " is the database in use and cannot be replaced.",
                                 Prompt::Icon::Critical, ctx_.state.ProductTitle);
            result.outcome = Recovery::Outcome::Declined;
            return result;
        }
        const QString question =
            existing.comment == UnfinishedMark
                ? "Database " + result.database + " holds a restore that did not finish. Do you want to replace it?"
                : "Database " + result.database + " already exists. Do you want to replace it?";
        if (ctx_.prompt->question(question, Prompt::Buttons::YesNo, Prompt::Icon::Question, ctx_.state.ProductTitle) !=
            Prompt::Answer::Yes) {
            result.outcome = Recovery::Outcome::Declined;
            return result;
        }
    }
    // The right to create the database is tried first (the server checks it before it looks whether
    // the database exists), so that an existing copy is not dropped for nothing.
    try {
        ctx_.db.execText(create);
    } catch (const DbError& e) {
        if (!e.serverMessage().contains("Access denied", Qt::CaseInsensitive)) throw;
        result.outcome = Recovery::Outcome::NotAllowed;
        result.reason = "The database account " + ctx_.db.settings().user +
                        " may not create databases on this server; ask the server's administrator to restore " +
                        result.database + " from this restore point, or to allow the account to create it.";
        ctx_.writeLog("Restore not allowed: " + e.description(), true);
        return result;
    }
    if (exists) {
        ctx_.db.execText("Drop database if exists " + quoted);
        ctx_.db.execText(create);
    }
    return RecoverStart(reader, tables, result.database, guard, progress);
}

QString RestorePoints::RestoreLockName(const QString& database) { return "QylCMA restore " + database; }

RestorePoints::Recovery RestorePoints::RecoverStart(ZipArchive::Reader& reader, const QList<TableEntry>& tables,
                                                    const QString& database, Database& guard,
                                                    const Progress& progress) {
    Recovery result;
    result.outcome = Recovery::Outcome::Restored;
    result.database = database;
    result.tables = int(tables.size());
    const QString heading = ResultHeading();
    result.lines << heading << QString(heading.size(), '-');

    auto dropDatabase = [&] {
        try {
            ctx_.db.execText("Drop database if exists " + QuoteDatabaseName(database));
        } catch (const DbError& e) {
            ctx_.writeLog("Restored database not dropped: " + e.description(), true);
        }
    };
    // A context of its own on the new database, so the one in use never changes its database; the
    // schema upkeep runs on it once the tables are in.
    AppContext restored(ctx_.paths, ctx_.prompt);
    restored.state = ctx_.state;
    restored.now = ctx_.now;
    Database& target = restored.db;
    try {
        target.open(ConnectionSettings(ctx_, database));
    } catch (const DbError&) {
        // Nothing half-made is left behind.
        dropDatabase();
        throw;
    }
    const QString prefix = database.toUpper() + ".";
    int done = 0;
    for (const TableEntry& t : tables) {
        QString error;
        DumpReader dump(t.name, t.table, t.size);
        dump.setSink([&](const QByteArray& statement) {
            try {
                target.execText(QString::fromUtf8(statement));
                return true;
            } catch (const DbError& e) {
                error = e.description();
                return false;
            }
        });
        QByteArray sha256;
        QString readError;
        if (!readTableEntry(reader, t.index, dump, &sha256, &readError) && error.isEmpty()) error = readError;
        if (error.isEmpty() && sha256 != t.sha256) error = "The entry changed while it was restored.";
        if (error.isEmpty()) {
            try {
                const qint64 rows =
                    target.scalar("SELECT COUNT(*) FROM " + Database::quoteIdentifier(t.table)).toLongLong();
                if (rows != t.rows) error = QString("%1 of %2 rows restored").arg(rows).arg(t.rows);
            } catch (const DbError& e) {
                error = e.description();
            }
        }
        const bool ok = error.isEmpty();
        if (!ok) ++result.failed;
        QStringList values = {database + "." + t.table, "restore", ok ? "status" : "error",
                              ok ? QString("OK") : error.simplified()};
        for (QString& v : values) v = v.toUpper().remove(prefix);
        result.lines << ResultLine(values);
        ++done;
        if (progress) progress(done, result.tables, result.lines.last());
    }
    if (!result.failed) {
        // The tables as the program uses them, whatever version row the archive carries: what the upkeep
        // can add is added; a table of a shape the program cannot use refuses the restore by name.
        try {
            CheckSchema(restored, HeldRows::JustRestored);
        } catch (const SchemaMismatch& e) {
            target.close();
            dropDatabase();
            result.outcome = Recovery::Outcome::ArchiveError;
            result.reason = "The restore point holds tables that this program cannot use:\n" + e.description();
            ctx_.writeLog("Restore refused: " + database + "\n" + e.description(), true);
            return result;
        }
    }
    target.close();
    // Written last, and only when every table is in and counted, by the restore that filled the database
    // while it still holds the name's lock: from now on the database opens.
    if (!result.failed) {
        if (guard.scalar("SELECT IS_USED_LOCK(?) = CONNECTION_ID()", {RestoreLockName(database)}).toInt() != 1)
            throw DbError("restore " + database,
                          "The restore of " + database + " lost its server lock; restore it again.");
        guard.execText("ALTER DATABASE " + QuoteDatabaseName(database) + " COMMENT '" + FinishedMark + "'");
    }
    const int restoredTables = result.tables - result.failed;
    result.explanation =
        result.failed ? QString(
                            "Database recovered with errors: %1 of %2 tables failed. It is marked unfinished and "
                            "does not open.")
                            .arg(result.failed)
                            .arg(result.tables)
                      : "Your Database has been successfully restored to : '" + database + "'";
    result.lines << "'" + QString::number(restoredTables) + "' Tables Recovered"
                 << "Process Completed!";
    return result;
}
