#include "platform/DatabaseService.h"

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

DatabaseService::DatabaseService(const QString& folder) : folder_(QDir::cleanPath(folder)) {}

QString DatabaseService::socketPath() const { return folder_ + "/mysql.sock"; }
QString DatabaseService::errorLogPath() const { return folder_ + "/error.log"; }
QString DatabaseService::configPath() const { return folder_ + "/my.cnf"; }
QString DatabaseService::dataPath() const { return folder_ + "/data"; }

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
    QFile f(errorLogPath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = f.readAll();
    return QString::fromLocal8Bit(all.right(1500)).trimmed();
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
    QSaveFile f(configPath());
    if (!f.open(QIODevice::WriteOnly)) {
        if (error) *error = "Cannot write " + configPath() + ": " + f.errorString();
        return false;
    }
    f.write((lines.join('\n') + '\n').toUtf8());
    if (!f.commit()) {
        if (error) *error = "Cannot write " + configPath() + ": " + f.errorString();
        return false;
    }
    return true;
}

bool DatabaseService::initialise(const Options& options, QString* error) const {
    const QString install = installProgram();
    if (install.isEmpty()) {
        if (error) *error = "The MariaDB server is not installed (mariadb-install-db not found).";
        return false;
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(install, {"--defaults-file=" + configPath(), "--auth-root-authentication-method=normal", "--skip-test-db"});
    if (!p.waitForFinished(options.timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = "Initialising the database folder failed:\n" + QString::fromLocal8Bit(p.readAll()).right(1500);
        QDir(dataPath()).removeRecursively();
        return false;
    }
    return true;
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
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!process.startDetached(&pid)) {
        if (error) *error = "Cannot start " + server;
        return false;
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < options.timeoutMs) {
        if (isRunning()) return true;
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && !isRunning()) {
            if (error) *error = "The database server ended at start:\n" + logTail();
            return false;
        }
        QThread::msleep(30);
    }
    if (error) *error = "The database server did not answer in time:\n" + logTail();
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
    if (isRunning()) return true;
    if (!QDir().mkpath(folder_ + "/tmp")) {
        if (error) *error = "Cannot create the database folder " + folder_;
        return false;
    }
    if (!writeConfig(options, error)) return false;
    const bool fresh = !isInitialised();
    if (fresh && !initialise(options, error)) return false;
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
