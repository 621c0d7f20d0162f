#include "platform/DatabaseService.h"

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include "platform/FileLock.h"
#include "platform/SafeSave.h"

DatabaseService::DatabaseService(const QString& folder) : folder_(QDir::cleanPath(folder)) {}

QString DatabaseService::socketPath() const { return folder_ + "/mysql.sock"; }
QString DatabaseService::errorLogPath() const { return folder_ + "/error.log"; }
QString DatabaseService::configPath() const { return folder_ + "/my.cnf"; }
QString DatabaseService::dataPath() const { return folder_ + "/data"; }
QString DatabaseService::startOutputPath() const { return folder_ + "/server-start.log"; }

static QString findProgram(const QStringList& names) {
    const QStringList dirs{"/usr/sbin", "/usr/bin", "/usr/local/sbin", "/usr/local/bin"};
    for (const QString& n : names) {
        QString p = QStandardPaths::findExecutable(n);
        if (p.isEmpty()) p = QStandardPaths::findExecutable(n, dirs);
        if (!p.isEmpty()) return p;
    }
    return {};
}

QString DatabaseService::serverProgram() { return findProgram({"mariadbd", "mysqld"}); }
QString DatabaseService::installProgram() { return findProgram({"mariadb-install-db", "mysql_install_db"}); }

bool DatabaseService::isInitialised() const { return QFile::exists(dataPath() + "/mysql"); }

bool DatabaseService::isRunning() const {
    QLocalSocket s;
    s.connectToServer(socketPath());
    const bool ok = s.waitForConnected(500);
    if (ok) s.abort();
    return ok;
}

QString DatabaseService::logTail() const {
    QString tail;
    for (const QString& path : {startOutputPath(), errorLogPath()}) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) tail += QString::fromLocal8Bit(f.readAll().right(1500)).trimmed() + "\n";
    }
    return tail.trimmed().right(1500);
}

bool DatabaseService::writeConfig(const Options& options, QString* error) const {
    QStringList lines{"[mysqld]", "datadir=" + dataPath(), "socket=" + socketPath(),
                      "pid-file=" + folder_ + "/mariadbd.pid",
                      // A temporary folder of its own: at start the server deletes the "#sql" files it
                      // finds there, which in a shared /tmp belong to other running servers.
                      "tmpdir=" + folder_ + "/tmp", "log-error=" + errorLogPath(),
                      "lower_case_table_names=" + QString::number(options.lowerCaseTableNames),
                      "character-set-server=utf8mb4", "collation-server=utf8mb4_general_ci"};
    if (options.tcpPort > 0)
        lines << "bind-address=127.0.0.1"
              << "port=" + QString::number(options.tcpPort);
    else
        lines << "skip-networking";
    // mariadbd refuses to run as root unless told to.
    if (geteuid() == 0) lines << "user=root";
    lines << options.extraServerOptions;
    return SaveFileContent(configPath(), (lines.join('\n') + '\n').toUtf8(), error);
}

bool DatabaseService::initialise(const Options& options, QString* error) const {
    const QString install = installProgram();
    if (install.isEmpty()) {
        if (error) *error = "The MariaDB server is not installed (mariadb-install-db not found).";
        return false;
    }
    // The installer is a shell script that splits paths at spaces: it reaches the folder through a
    // link whose path has none.
    const QString link = QDir::tempPath() + "/qyl-init-" + QUuid::createUuid().toString(QUuid::Id128);
    const bool linked = QFile::link(folder_, link);
    const QString base = linked ? link : folder_;
    // The installer's own server writes its reasons to the error log: what it adds there is kept.
    const qint64 logStart = QFileInfo(errorLogPath()).size();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(install,
            {"--defaults-file=" + base + "/my.cnf", "--datadir=" + base + "/data", "--log-error=" + base + "/error.log",
             "--tmpdir=" + base + "/tmp", "--auth-root-authentication-method=normal", "--skip-test-db"});
    const bool finished = p.waitForFinished(options.timeoutMs);
    if (!finished) {
        p.kill();
        p.waitForFinished();
    }
    const QString output = QString::fromLocal8Bit(p.readAll()).trimmed();
    if (linked) QFile::remove(link);
    // The installer may end with code 0 without having written anything: the system tables decide.
    if (finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && isInitialised()) return true;
    if (error) {
        QString why;
        QFile log(errorLogPath());
        if (log.open(QIODevice::ReadOnly) && log.seek(logStart))
            why = QString::fromLocal8Bit(log.readAll().right(1500)).trimmed();
        if (why.isEmpty()) why = output.right(1500);
        if (!finished) why = "The installer did not end within " + QString::number(options.timeoutMs / 1000) + " s.";
        if (why.isEmpty()) why = p.errorString();
        *error = "Initialising the database folder " + dataPath() + " failed:\n" + why;
    }
    return false;
}

bool DatabaseService::startServer(const Options& options, QString* error) const {
    const QString server = serverProgram();
    if (server.isEmpty()) {
        if (error) *error = "The MariaDB server is not installed (mariadbd not found).";
        return false;
    }
    qint64 pid = 0;
    // Detached: the server outlives this process, and a later start of the program reuses it.
    QProcess process;
    process.setProgram(server);
    process.setArguments({"--defaults-file=" + configPath()});
    process.setWorkingDirectory(folder_);
    // What the server says before its error log is open is kept for the message of a failed start.
    process.setStandardOutputFile(startOutputPath());
    process.setStandardErrorFile(startOutputPath());
    if (!process.startDetached(&pid)) {
        if (error) *error = "Cannot start " + server;
        return false;
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < options.timeoutMs) {
        if (isRunning()) return true;
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && !isRunning()) {
            if (error) *error = "The database server in " + folder_ + " ended at start:\n" + logTail();
            return false;
        }
        QThread::msleep(30);
    }
    if (error) *error = "The database server in " + folder_ + " did not answer in time:\n" + logTail();
    return false;
}

bool DatabaseService::createUser(const Options& options, QString* error) const {
    const QString name = "qyl_service_" + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", name);
        db.setUserName("root");
        db.setConnectOptions("UNIX_SOCKET=" + socketPath());
        if (!db.open()) {
            if (error) *error = "Cannot connect to the new database server: " + db.lastError().text();
            ok = false;
        } else {
            QSqlQuery q(db);
            auto run = [&](const QString& sql, const QVariantList& binds) {
                q.prepare(sql);
                for (const QVariant& v : binds) q.addBindValue(v);
                if (!q.exec()) {
                    if (error) *error = "Cannot create the database user: " + q.lastError().text();
                    ok = false;
                }
            };
            if (options.user.compare("root", Qt::CaseInsensitive) == 0) {
                if (!options.password.isEmpty())
                    run("ALTER USER 'root'@'localhost' IDENTIFIED BY ?", {options.password});
            } else {
                run("CREATE USER IF NOT EXISTS ?@'localhost' IDENTIFIED BY ?", {options.user, options.password});
                if (ok) run("GRANT ALL PRIVILEGES ON *.* TO ?@'localhost' WITH GRANT OPTION", {options.user});
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool DatabaseService::StartDatabaseService(const Options& options, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!QDir().mkpath(folder_)) return fail("Cannot create the database folder " + folder_);
    // The data and the server's socket are the owner's alone: no other account of the machine reaches
    // the server (repaired at each start).
    if (!QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return fail("Cannot restrict the rights of the database folder " + folder_);
    if (isRunning()) return true;
    // Programs starting at the same instant initialise and start the server one after the other: a
    // later one waits here and then finds the server running.
    FileLock startLock(folder_ + "/start.lock");
    if (!startLock.lock(options.timeoutMs))
        return fail("Another program is still starting the database server in " + folder_ +
                    (startLock.error().isEmpty() ? QString() : ": " + startLock.error()));
    if (isRunning()) return true;
    if (!QDir().mkpath(folder_ + "/tmp")) return fail("Cannot create the database folder " + folder_ + "/tmp");
    if (!writeConfig(options, error)) return false;

    // A data folder that holds anything is never initialised again nor removed: without its system
    // tables it is damaged, and it stays as it is for whoever repairs it.
    QDir data(dataPath());
    const bool existed = data.exists();
    const bool fresh = !existed || data.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (!fresh && !isInitialised())
        return fail("The database folder " + dataPath() +
                    " is damaged: its system tables (the folder \"mysql\") are missing. It was left as it is; "
                    "restore it from a copy before the program can start.");
    if (fresh) {
        if (!initialise(options, error)) {
            // Only what this attempt wrote goes.
            data.removeRecursively();
            if (existed) QDir().mkpath(dataPath());
            return false;
        }
    }
    if (!startServer(options, error)) return false;
    if (fresh && !createUser(options, error)) return false;
    return true;
}

bool DatabaseService::stop(int timeoutMs) {
    QFile pidFile(folder_ + "/mariadbd.pid");
    if (!pidFile.open(QIODevice::ReadOnly)) return !isRunning();
    const pid_t pid = static_cast<pid_t>(pidFile.readAll().trimmed().toLongLong());
    if (pid <= 0) return false;
    ::kill(pid, SIGTERM);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (::kill(pid, 0) != 0) return true;
        QThread::msleep(30);
    }
    ::kill(pid, SIGKILL);
    return false;
}
