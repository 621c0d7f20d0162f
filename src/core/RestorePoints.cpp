#include "core/RestorePoints.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

#include "core/AppContext.h"
#include "platform/DatabaseTools.h"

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

}  // namespace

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
        const QDateTime stamp = stampOf(files[i]);
        if (i == files.size() - 1 && stamp.date().daysTo(ctx_.today()) > DueAfterDays) scan.due = true;
        scan.entries << EntryFor(files[i]);
        scan.paths << dir.filePath(files[i]);
    }
    return scan;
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

QString RestorePoints::WriteRestorePoint() {
    const QString database = ctx_.db.currentDatabase();
    QByteArray sql;
    QString error;
    if (!DatabaseTools::Dump(loginOf(ctx_.db), database, sql, &error)) throw DbError("mariadb-dump " + database, error);
    const QList<ZipArchive::Entry> entries = SplitDump(sql);
    sql.clear();

    const QDir dir(ctx_.paths.root());
    const QString name = "tmp" + ctx_.now().toString("yyMMddHHmmss") + ".kbu";
    const QString part = dir.filePath(name + ".part");
    const QString final = dir.filePath(name);
    if (!ZipArchive::Write(part, entries, &error)) {
        ctx_.writeLog("Restore point not written: " + final + "\n" + error, true);
        return QString();
    }
    QFile::remove(final);
    if (!QFile::rename(part, final)) {
        QFile::remove(part);
        ctx_.writeLog("Restore point not written: " + final, true);
        return QString();
    }
    return final;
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
    QList<ZipArchive::Entry> tables;
    QString error;
    if (result.database.isEmpty() || !ZipArchive::Read(path, tables, &error)) {
        if (!error.isEmpty()) ctx_.writeLog("Restore point not readable: " + path + "\n" + error, true);
        return result;
    }
    for (const ZipArchive::Entry& t : tables) {
        if (!IsTableEntryName(t.name)) {
            ctx_.writeLog("Restore point refused: " + path + " holds the entry " + t.name, true);
            return result;
        }
    }
    std::sort(tables.begin(), tables.end(),
              [](const ZipArchive::Entry& a, const ZipArchive::Entry& b) { return a.name < b.name; });

    const QString quoted = "`" + result.database + "`";
    const bool exists =
        ctx_.db.query("SELECT 1 FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?", {result.database}).next();
    if (exists) {
        if (result.database.compare(ctx_.db.currentDatabase(), Qt::CaseInsensitive) == 0) {
            ctx_.prompt->message("Database " + result.database + " is the database in use and cannot be replaced.",
                                 Prompt::Icon::Critical, ctx_.state.ProductTitle);
            result.outcome = Recovery::Outcome::Declined;
            return result;
        }
        if (ctx_.prompt->question("Database " + result.database + " already exists. Do you want to replace it?",
                                  Prompt::Buttons::YesNo, Prompt::Icon::Question,
                                  ctx_.state.ProductTitle) != Prompt::Answer::Yes) {
            result.outcome = Recovery::Outcome::Declined;
            return result;
        }
        ctx_.db.execText("Drop database if exists " + quoted);
    }
    ctx_.db.execText("Create database if not exists " + quoted + " CHARACTER SET utf8mb4");
    return RecoverStart(tables, result.database, progress);
}

RestorePoints::Recovery RestorePoints::RecoverStart(const QList<ZipArchive::Entry>& tables, const QString& database,
                                                    const Progress& progress) {
    Recovery result;
    result.outcome = Recovery::Outcome::Restored;
    result.database = database;
    result.tables = int(tables.size());
    const QString heading = ResultHeading();
    result.lines << heading << QString(heading.size(), '-');
    const QString prefix = database.toUpper() + ".";
    int done = 0;
    for (const ZipArchive::Entry& t : tables) {
        const QString table = t.name.left(t.name.size() - 4);
        QString error;
        const bool ok = DatabaseTools::Replay(loginOf(ctx_.db), database, t.data, &error);
        if (!ok) ++result.failed;
        QStringList values = {database + "." + table, "restore", ok ? "status" : "error",
                              ok ? QString("OK") : error.simplified()};
        for (QString& v : values) v = v.toUpper().remove(prefix);
        result.lines << ResultLine(values);
        ++done;
        if (progress) progress(done, result.tables, result.lines.last());
    }
    const int restored = result.tables - result.failed;
    result.explanation =
        result.failed
            ? QString("Database recovered with errors: %1 of %2 tables failed.").arg(result.failed).arg(result.tables)
            : "Your Database has been successfully restored to : '" + database + "'";
    result.lines << "'" + QString::number(restored) + "' Tables Recovered"
                 << "Process Completed!";
    return result;
}
