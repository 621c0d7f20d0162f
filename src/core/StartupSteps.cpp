#include "core/StartupSteps.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSysInfo>
#include <QThread>

#include "core/AppContext.h"
#include "core/ClientMaster.h"
#include "core/CommandLine.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "core/FailureLog.h"
#include "core/MissingTables.h"
#include "core/Prompt.h"
#include "core/RestorePoints.h"
#include "core/Tables.h"
#include "core/VendorSettings.h"
#include "core/clsDBUtility.h"
#include "platform/AppPaths.h"
#include "platform/DatabaseService.h"
#include "platform/FileLock.h"

namespace {

// How long the stop waits for other clients of the private server to go before leaving it running.
constexpr qint64 kEndingConnectionGraceMs = 1500;

// The private server's options from the LAN line; false when the line names another server.
bool privateServerOptions(AppContext& ctx, const QString& title, DatabaseService::Options* options) {
    ProgramState probe = ctx.state;
    ApplyLanFields(PeekLanFields(ctx, title), probe);
    if (!IsLocalServer(probe.DbServer)) return false;
    options->user = probe.DbUser;
    options->password = probe.DbPassword;
    return true;
}

}  // namespace

void LaunchDatabaseService(AppContext& ctx, const QString& commandLine) {
    ProgramState probe = ctx.state;
    ApplyCommandLine(commandLine, probe);
    // The launcher's road starts no server.
    if (probe.LauncherMode) return;
    QString title = ReadVendorSetting(ctx.paths.vendorDir(), "ProductName");
    if (title.isEmpty()) title = ProgramState::BuiltInTitle;
    DatabaseService::Options options;
    if (!privateServerOptions(ctx, title, &options)) return;
    // Not waiting for a program of the root that is starting the server just now: the start-up step
    // waits for it.
    options.timeoutMs = 0;
    ctx.privateServer = std::make_unique<DatabaseService>(ctx.paths.mysqlDir());
    QString error;
    // A failure is reported by the start-up step, which finds it again.
    ctx.privateServer->launch(options, &error);
}

StepResult StartDatabaseService(AppContext& ctx, const std::function<void()>& waiting, ServerLaunch* launched) {
    if (launched) *launched = {};
    DatabaseService::Options options;
    if (!privateServerOptions(ctx, ctx.state.ProductTitle, &options)) {
        ctx.privateServer.reset();
        return StepResult::success();
    }
    if (!ctx.privateServer || ctx.privateServer->folder() != QDir::cleanPath(ctx.paths.mysqlDir()))
        ctx.privateServer = std::make_unique<DatabaseService>(ctx.paths.mysqlDir());
    QString error;
    const bool ok = ctx.privateServer->finishStart(options, &error, waiting);
    if (launched) *launched = ctx.privateServer->launchedServer();
    ctx.privateServer.reset();
    // Nothing after this step works without the server: the start ends on this one message.
    if (!ok) return StepResult::failure(error, true);
    return StepResult::success();
}

std::unique_ptr<ServerSilenceWatch> WatchPrivateServer(AppContext& ctx) {
    DatabaseService::Options options;
    if (!privateServerOptions(ctx, ctx.state.ProductTitle, &options)) return nullptr;
    return std::make_unique<ServerSilenceWatch>(ctx.paths.mysqlDir());
}

bool StopDatabaseServiceWhenIdle(AppContext& ctx) {
    // A start launched but never finished (the program ended before its step) lets go of the start lock.
    ctx.privateServer.reset();
    if (!IsLocalServer(ctx.state.DbServer)) {
        ctx.db.close();
        return false;
    }
    // A program of the same root that is starting the server holds its start lock: the server is
    // not stopped under it (and a start coming now waits until the stop is done).
    DatabaseService service(ctx.paths.mysqlDir());
    FileLock starting(service.folder() + "/start.lock");
    if (!starting.tryLock()) {
        ctx.db.close();
        return false;
    }
    ctx.db.close();
    qint64 others = 1;
    try {
        // Clients of other programs and administrators; the server's own threads do not count. Counted
        // on a connection of its own: the program's may be closed, or never opened (a start that ended
        // before it).
        Database counter;
        counter.open(ConnectionSettings(ctx, QString()));
        auto count = [&] {
            return counter
                .scalar(
                    "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() "
                    "AND COMMAND NOT IN ('Daemon', 'Binlog Dump') "
                    "AND USER NOT IN ('system user', 'event_scheduler', 'unauthenticated user')")
                .toLongLong();
        };
        others = count();
        // A program of the root ending at the same moment (the end of a session ends them all) has closed
        // its connection, or is about to, but the server lists it until its thread has ended: such a
        // connection is given a moment to go, or the last program would leave the server running.
        QElapsedTimer waited;
        waited.start();
        while (others > 0 && waited.elapsed() < kEndingConnectionGraceMs) {
            QThread::msleep(20);
            others = count();
        }
        counter.close();
    } catch (...) {
        LogCurrentException(ctx, "server stop");
    }
    if (others > 0) return false;
    if (!service.isRunning()) return false;
    if (!service.stop()) {
        ctx.writeLog(ctx.now().toString("dd/MM/yyyy HH:mm:ss") + " server stop: the database server in " +
                         ctx.paths.mysqlDir() + " did not end in time",
                     true);
        return false;
    }
    return true;
}

namespace {

// This program's row of DBVersion; a fixed name, not the program title.
const char* const kVersionRow = "QylCMA";

struct Version {
    int major = 0, minor = 0, revision = 0;
    QString text() const { return QString("%1.%2.%3").arg(major).arg(minor).arg(revision); }
    bool operator<(const Version& o) const {
        if (major != o.major) return major < o.major;
        if (minor != o.minor) return minor < o.minor;
        return revision < o.revision;
    }
};

QString versionConflictText(const Version& stored, const Version& running, const QString& closing) {
    return QStringList{"Last Version used: " + stored.text(),
                       "Current Version : " + running.text(),
                       "",
                       "WARNING : ",
                       "You have already used higher version of  this Product.",
                       "Kindly continue with same or higher version otherwise your database may be damaged.",
                       "",
                       closing}
        .join('\n');
}

}  // namespace

StepResult CheckDatabaseVersion(AppContext& ctx, const std::function<void()>& waiting) {
    const Version running{ProgramState::VersionMajor, ProgramState::VersionMinor, ProgramState::VersionRevision};
    const StepResult stop{false, true, QString()};  // the program ends; the message was shown here
    try {
        if (!clsDBUtility(ctx).TableExists(Tables::DBVersion))
            ctx.db.execText(QString("CREATE TABLE IF NOT EXISTS ") + Tables::DBVersion +
                            " (Prj_Name varchar(50) NOT NULL, Major Integer NOT NULL, "
                            "Minor Integer NOT NULL, Revision Integer NOT NULL) DEFAULT CHARSET=utf8mb4");
        QSqlQuery q = ctx.db.query(
            QString("SELECT Major, Minor, Revision FROM ") + Tables::DBVersion + " WHERE Prj_Name = ?", {kVersionRow});
        if (!q.next()) {
            ctx.db.exec(
                QString("INSERT INTO ") + Tables::DBVersion + " (Prj_Name, Major, Minor, Revision) VALUES (?, ?, ?, ?)",
                {kVersionRow, running.major, running.minor, running.revision});
        } else {
            const Version stored{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
            if (stored.major > running.major || (stored.major == running.major && stored.minor > running.minor)) {
                ctx.prompt->message(versionConflictText(stored, running, "Please update your product and try again!!!"),
                                    Prompt::Icon::Critical, "Version Conflict");
                return stop;
            }
            if (stored.major == running.major && stored.minor == running.minor && stored.revision > running.revision) {
                const Prompt::Answer a =
                    ctx.prompt->question(versionConflictText(stored, running, "Do you want continue..?"),
                                         Prompt::Buttons::YesNo, Prompt::Icon::Question, "Version Conflict");
                if (a != Prompt::Answer::Yes) return stop;
            }
            // A newer program is about to work on the database: keep a restore point first.
            if (stored < running) {
                const StepResult r = CreateRestorePoint(ctx, true, waiting);
                if (!r.ok) return r;
            }
        }
        ctx.db.exec(
            QString("UPDATE ") + Tables::DBVersion + " SET Major = ?, Minor = ?, Revision = ? WHERE Prj_Name = ?",
            {running.major, running.minor, running.revision, kVersionRow});
    } catch (const DbError& e) {
        return StepResult::failure(e.description(), true);
    }
    return StepResult::success();
}

namespace {
// Every failure of the restore point, whatever its cause, is told once with its reason; the user
// chooses whether the program starts without it (the next start tries again).
StepResult restorePointFailed(AppContext& ctx, const QString& reason, bool noRoom = false) {
    const QString why =
        noRoom || RestorePoints::SaysDiskFull(reason) ? "The disk is full: please free some space on it." : reason;
    ctx.writeLog("Restore point not made: " + reason, true);
    const Prompt::Answer a =
        ctx.prompt->question("The restore point could not be made in " + ctx.paths.root() + ".\n\n" + why +
                                 "\n\nDo you want to start the program without it? The next start tries again.",
                             Prompt::Buttons::YesNo, Prompt::Icon::Warning, ctx.state.ProductTitle);
    if (a == Prompt::Answer::Yes) return StepResult::success();
    return {false, true, QString()};  // the start ends; the question said why
}
}  // namespace

StepResult CreateRestorePoint(AppContext& ctx, bool forced, const std::function<void()>& waiting) {
    // Only a server on this machine: the private one, or one that names this computer.
    const QString server = ctx.state.DbServer.trimmed();
    if (!IsLocalServer(server) && server.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) != 0)
        return StepResult::success();
    try {
        RestorePoints points(ctx);
        if (ctx.state.RestorePromptFlag) {
            const QString other = points.Switch() == "ON" ? "OFF" : "ON";
            if (ctx.prompt->question("\nDo you want Turn " + other + " 'Creation Restore Point' \n\n\n",
                                     Prompt::Buttons::YesNoCancel, Prompt::Icon::Question,
                                     "Setting Creation Restore Point") == Prompt::Answer::Yes)
                points.setSwitch(other);
        }
        if (points.Switch() == "OFF") return StepResult::success();
        const RestorePoints::Scan scan = points.ScanFile();
        if (!scan.due && !forced) return StepResult::success();
        bool noRoom = false;
        QString why;
        if (points.WriteRestorePoint(&noRoom, &why, waiting).isEmpty()) return restorePointFailed(ctx, why, noRoom);
    } catch (const NoAnswerError& e) {
        // Nothing after this step works without the server: the start ends on this one message.
        return StepResult::failure(e.description(), true);
    } catch (const DbError& e) {
        // The private server gone meanwhile (its socket takes no connection) is no question of the restore point:
        // nothing after this step works without it, and the start says why it ended.
        const QString socket = ctx.db.settings().socket;
        if (!socket.isEmpty() &&
            DatabaseService(QFileInfo(socket).path()).probeSocket() == DatabaseService::SocketState::Absent)
            return StepResult::failure(e.description(), true);
        return restorePointFailed(ctx, e.description());
    }
    return StepResult::success();
}

namespace {

void createSchema(AppContext& ctx, HeldRows rows = HeldRows::Kept) {
    clsDBUtility(ctx).CreateDBCMA(rows);
    // The family's client tables; the main window prepares them again before it loads the client.
    ClientMaster(ctx).PrepareClientDatabase(true, rows);
}

StepResult schemaFailure(AppContext& ctx, const DbError& e) {
    if (dynamic_cast<const SchemaMismatch*>(&e))
        return StepResult::failure("The database " + ctx.db.currentDatabase() +
                                       " holds tables that this program cannot use:\n" + e.description(),
                                   true);
    return StepResult::failure(e.description(), true);
}

// The shape of the program's tables as the server has them now, with the version table's comment beside it: a
// digest of each stored table's definition as the server shows it (its columns, keys, engine and character sets),
// taken over every table whatever the server's settings. Reading it needs no temporary table of the server's, so
// it is read on a full disk too. The counter of the next row number is no part of a table's shape.
QPair<QString, QString> storedMarkAndShape(AppContext& ctx) {
    QString mark;
    QHash<QString, QString> present;  // lower case: the name as the server has it
    {
        QSqlQuery q = ctx.db.query(
            "SELECT TABLE_NAME, TABLE_COMMENT FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()");
        while (q.next()) {
            const QString name = q.value(0).toString();
            present.insert(name.toLower(), name);
            if (name.compare(Tables::DBVersion, Qt::CaseInsensitive) == 0) mark = q.value(1).toString();
        }
    }
    static const QRegularExpression rowCounter(" AUTO_INCREMENT=[0-9]+");
    QCryptographicHash shape(QCryptographicHash::Sha256);
    for (const char* t : Tables::StoredTables) {
        const QString table = QString(t).toLower();
        // The version table's comment is the mark itself.
        if (table == QString(Tables::DBVersion).toLower()) continue;
        shape.addData(table.toUtf8() + '\n');
        const QString name = present.value(table);
        if (name.isEmpty()) continue;
        QSqlQuery q = ctx.db.query("SHOW CREATE TABLE " + Database::quoteIdentifier(name));
        QString definition = q.next() ? q.value(1).toString() : QString();
        definition.remove(rowCounter);
        shape.addData(definition.toUtf8() + '\n');
    }
    return {mark, QString::fromLatin1(shape.result().toHex().left(16))};
}

// The mark of the program version that last checked the schema, with the title it wrote the table
// registry under and the shape the tables had after the check: the comment of the version table
// (metadata only, no row of it changes). The title goes in as a digest, so no outside text reaches the
// statement. A database whose tables changed since (restored from an archive, changed by a tool) no
// longer matches its mark, whatever its version row says.
QString schemaMark(const AppContext& ctx, const QString& shape) {
    const QByteArray title = QCryptographicHash::hash(ctx.state.ProductTitle.toUtf8(), QCryptographicHash::Sha1);
    return "schema checked by " + QString(kVersionRow) + " " + ProgramState::versionText() + " for " +
           QString::fromLatin1(title.toHex().left(16)) + " shape " + shape + " tables " +
           QString::number(kTableDeclarations);
}

// Written only after a whole check: a start that stopped half-way checks again next time.
void markSchemaChecked(AppContext& ctx) {
    try {
        if (clsDBUtility(ctx).TableExists(Tables::DBVersion))
            ctx.db.execText(QString("ALTER TABLE ") + Database::quoteIdentifier(Tables::DBVersion) + " COMMENT = '" +
                            schemaMark(ctx, storedMarkAndShape(ctx).second) + "'");
    } catch (...) {
        LogCurrentException(ctx, "schema mark");
    }
}

}  // namespace

StepResult CreateSchema(AppContext& ctx) {
    try {
        createSchema(ctx);
    } catch (const DbError& e) {
        return schemaFailure(ctx, e);
    }
    return StepResult::success();
}

void CheckSchema(AppContext& ctx, HeldRows rows) {
    createSchema(ctx, rows);
    markSchemaChecked(ctx);
}

QString SchemaMarkOfTablesNow(AppContext& ctx) { return schemaMark(ctx, storedMarkAndShape(ctx).second); }

StepResult CreateSchemaWhenNeeded(AppContext& ctx) {
    try {
        const auto [mark, shape] = storedMarkAndShape(ctx);
        if (mark == schemaMark(ctx, shape)) return StepResult::success();
    } catch (const DbError&) {
        // The shape cannot be read: the whole check runs, as for a database never checked.
        LogCurrentException(ctx, "schema shape");
    }
    const StepResult r = CreateSchema(ctx);
    if (r.ok) markSchemaChecked(ctx);
    return r;
}

// The family's update programs and the shared installation folder exist only on Windows: there
// is nothing to look after here, and a downloaded program is never started.
StepResult CheckForUpdateAtStart(AppContext&, const QString&) { return StepResult::success(); }

void FlushServer(AppContext& ctx) {
    static const char* const statements[] = {"Flush Tables",      "Flush Logs",           "Flush hosts",
                                             "flush privileges",  "flush status",         "flush des_key_file",
                                             "flush query cache", "flush user_resources", "flush tables with read lock",
                                             "unlock tables"};
    // Each on its own; a missing connection, right or statement is no reason to stop (it is logged).
    // A flush waits a few seconds at most for tables in use: on a shared server the global read lock
    // would otherwise hold every other workstation's writes while it waits.
    bool answers = true;
    auto run = [&](const QString& sql) {
        try {
            if (answers && ctx.db.isOpen()) ctx.db.execText(sql);
        } catch (const NoAnswerError&) {
            // The rest would only wait on it too.
            answers = false;
            LogCurrentException(ctx, "FlushServer");
        } catch (...) {
            LogCurrentException(ctx, "FlushServer");
        }
    };
    run("SET SESSION lock_wait_timeout = 3");
    for (const char* sql : statements) run(sql);
    run("SET SESSION lock_wait_timeout = DEFAULT");
}
