#include "core/LanSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "core/AppContext.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "core/DatabaseName.h"
#include "core/Prompt.h"
#include "platform/AppPaths.h"

QString DefaultLanLine(const QString& title, const QString& programDir) {
    return title + ",HALVORIC,wym,localhost," + programDir + ",1,,3306";
}

LanChoice ChooseLanLine(const QStringList& lines, const QString& title, const QString& programDir) {
    LanChoice choice;
    QStringList remembered;
    bool haveRemembered = false;
    for (const QString& line : lines) {
        if (line.isEmpty()) continue;
        const QStringList f = line.split(',');
        if (f.size() < 6 || f.size() > 8) {
            choice.malformed = true;
            choice.fields = DefaultLanLine(title, programDir).split(',');
            return choice;
        }
        if (f.at(0).toUpper() != title.toUpper()) continue;
        if (f.at(5) == "1") {
            choice.fields = f;
            return choice;
        }
        remembered = f;
        haveRemembered = true;
    }
    if (haveRemembered) {
        choice.fields = remembered;
    } else {
        choice.fields = DefaultLanLine(title, programDir).split(',');
        choice.appendDefault = true;
    }
    return choice;
}

void ApplyLanFields(const QStringList& f, ProgramState& st) {
    if (f.size() > 1) st.DbName = f.at(1);
    if (f.size() > 2) st.DbUser = f.at(2);
    if (f.size() > 3) st.DbServer = f.at(3).toUpper();
    if (f.size() > 4) st.DataPath = f.at(4);
    if (f.size() >= 7) st.DbPassword = f.at(6);
    if (f.size() >= 8) st.DbPort = f.at(7);
    if (st.DbUser.compare("wym", Qt::CaseInsensitive) == 0) st.DbUser = "root";
    if (st.DbPort.isEmpty()) st.DbPort = "3306";
}

bool IsLocalServer(const QString& server) { return server.compare("LOCALHOST", Qt::CaseInsensitive) == 0; }

static QStringList readLines(const QString& path, bool* ok) {
    QStringList lines;
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly | QIODevice::Text);
    if (!*ok) return lines;
    QTextStream in(&f);
    while (!in.atEnd()) lines << in.readLine();
    return lines;
}

QStringList PeekLanFields(AppContext& ctx, const QString& title) {
    bool ok = false;
    const QStringList lines = readLines(ctx.paths.lanSettingsFile(), &ok);
    return ChooseLanLine(ok ? lines : QStringList(), title, ctx.paths.programDir()).fields;
}

namespace {
struct LanFailure {
    QString description;
    QString source;
};
}  // namespace

StepResult ReadLanSettings(AppContext& ctx, const QString& title) {
    ProgramState& st = ctx.state;
    const QString path = ctx.paths.lanSettingsFile();
    // The line of config.lan cannot quote a comma: a folder holding one would be cut apart at every
    // start, so it is refused before the line is written.
    const QString programDir = ctx.paths.programDir();
    auto refuseComma = [&] {
        return StepResult::failure("The folder " + programDir +
                                       " holds a comma, which the settings file config.lan cannot keep. Please "
                                       "install the program in a folder without a comma in its path.",
                                   true);
    };
    // The default line written by this start (a first start): its database is made without a question.
    bool wroteDefault = false;
    try {
        QStringList fields;
        QString writeFailure;
        if (QFile::exists(path)) {
            bool ok = false;
            const QStringList lines = readLines(path, &ok);
            if (!ok) throw LanFailure{"Cannot read " + path, "ReadLanSettings"};
            const LanChoice choice = ChooseLanLine(lines, title, ctx.paths.programDir());
            fields = choice.fields;
            // The default line stands in for a malformed one too (as one an earlier version wrote for
            // this root, cut apart at its comma).
            if ((choice.appendDefault || choice.malformed) && programDir.contains(',')) return refuseComma();
            if (choice.appendDefault) {
                QFile f(path);
                // Unbuffered: a line that is not written whole is taken back at once (below).
                if (!f.open(QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered))
                    throw LanFailure{"Cannot write " + path + ": " + f.errorString(), "ReadLanSettings"};
                const qint64 before = f.size();
                QByteArray text;
                // Keep the last line of another program whole when it has no line break.
                QFile probe(path);
                if (probe.open(QIODevice::ReadOnly) && probe.size() > 0) {
                    probe.seek(probe.size() - 1);
                    if (probe.read(1) != "\n") text += "\n";
                }
                text += DefaultLanLine(title, ctx.paths.programDir()).toUtf8() + "\n";
                // The file is shared with the family's other programs: a torn line at its end would
                // make it malformed for every later start.
                if (f.write(text) != text.size()) {
                    writeFailure = "Cannot write " + path + ": " + f.errorString();
                    f.resize(before);
                } else {
                    wroteDefault = true;
                }
            }
        } else {
            if (programDir.contains(',')) return refuseComma();
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered))
                throw LanFailure{"Cannot create " + path + ": " + f.errorString(), "ReadLanSettings"};
            // The line may carry the server's password: the file is its owner's alone.
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            const QByteArray line = (DefaultLanLine(title, ctx.paths.programDir()) + "\n").toUtf8();
            // A file holding part of the line would be malformed at every later start: it goes, and
            // the next start writes it again.
            if (f.write(line) != line.size()) {
                writeFailure = "Cannot create " + path + ": " + f.errorString();
                f.remove();
            } else {
                wroteDefault = true;
            }
            fields = DefaultLanLine(title, ctx.paths.programDir()).split(',');
        }
        ApplyLanFields(fields, st);
        // This start goes on with the default line.
        if (!writeFailure.isEmpty()) throw LanFailure{writeFailure, "ReadLanSettings"};
    } catch (const LanFailure& e) {
        ctx.writeLog("LAN SETTING\n" + e.description + "\nDATABASE :" + st.DbName + " SERVER :" + st.DbServer + " " +
                     ctx.now().toString("hh:mm:ss") + "\n" + e.source);
    }

    if (st.DbServer.isEmpty()) return StepResult::failure("Server Not Found. Please Check LAN Setting", true);
    if (st.DbName.isEmpty()) return StepResult::failure("Database Not Found. Please Check LAN Setting", true);
    if (st.DataPath.isEmpty()) return StepResult::failure("Data Path Not Found. Please Check LAN Setting", true);
    if (!QFileInfo(st.DataPath).isDir())
        return StepResult::failure("Server : " + st.DbServer + "\nDatabase : " + st.DbName + "\n\nPath " + st.DataPath +
                                       " not found. Please Check LAN Setting\n\n",
                                   true);
    if (!IsDatabaseName(st.DbName))
        return StepResult::failure("Database \"" + st.DbName +
                                       "\" is not a valid database name (letters, digits and underscore, or a "
                                       "restored database's digits and \"-\"). Please Check LAN Setting",
                                   true);

    if (const QString reserved = ReservedDatabaseText(st.DbName); !reserved.isEmpty())
        return StepResult::failure(reserved, true);

    // Make sure the program's database and the family's utility database exist. A database the line
    // names that does not exist is made only when the user agrees (a mistyped name would otherwise open
    // an empty office), except the default one of a first start on the program's own server.
    try {
        Database admin;
        admin.open(ConnectionSettings(ctx, QString()));
        if (!FindDatabase(admin, st.DbName).exists) {
            const QString missing = "Database " + st.DbName + " does not exist on server " + st.DbServer;
            if (IsRestoredDatabaseName(st.DbName))
                return StepResult::failure(missing + ": no restore of that name exists. Please Check LAN Setting",
                                           true);
            if (!(wroteDefault && IsLocalServer(st.DbServer)) &&
                ctx.prompt->question(missing + ". Create a new, empty one?", Prompt::Buttons::YesNo,
                                     Prompt::Icon::Question, st.ProductTitle) != Prompt::Answer::Yes)
                return {false, true, QString()};  // the user said no: the start ends without another word
            // utf8mb4 whatever the server's default: a latin1 default would turn Devanagari into "?".
            admin.execText("CREATE DATABASE IF NOT EXISTS " + QuoteDatabaseName(st.DbName) + " CHARACTER SET utf8mb4");
        }
        admin.execText("CREATE DATABASE IF NOT EXISTS QylUtility CHARACTER SET utf8mb4");
    } catch (const DbError& e) {
        ctx.writeLog("LAN SETTING\n" + e.description() + "\nDATABASE :" + st.DbName + " SERVER :" + st.DbServer + " " +
                     ctx.now().toString("hh:mm:ss") + "\nReadLanSettings");
    }
    return StepResult::success();
}
