// Opens the reminder report over 1,000 notes of about a page each, five times; prints the median
// (target: under 1 s). Run by hand: QT_QPA_PLATFORM=offscreen build/bench/reminders/bench_reminders
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "clients/ReminderNotes.h"
#include "clients/windows/FrmQylReminderList.h"
#include "core/AppContext.h"
#include "core/ClientMaster.h"
#include "core/Connection.h"
#include "core/StartupSteps.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestServer& server = TestServer::instance();
    if (!server.error().isEmpty()) {
        std::fprintf(stderr, "test database server: %s\n", qPrintable(server.error()));
        return 1;
    }
    QTemporaryDir root;
    const QString dbName = server.createDatabase();
    {
        AppContext ctx{AppPaths(root.path())};
        ctx.state.DbServer = "LOCALHOST";
        ctx.state.DbName = dbName;
        ctx.state.DbUser = "root";
        QFile::link(server.root() + "/mysql", root.path() + "/mysql");
        ctx.db.open(ConnectionSettings(ctx, dbName));
        if (!CreateSchema(ctx).ok) return 1;
        // About a page: 40 lines of some 80 characters with a few formats.
        QByteArray page =
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\\viewkind4\\uc1\r\n";
        for (int line = 0; line < 40; ++line)
            page += "\\pard{\\f0\\fs20\\b Item " + QByteArray::number(line) +
                    "}{\\f0\\fs20  follow up with the bank about the renewal of the limits and the stock "
                    "statement}\\par\r\n";
        page += "}\r\n";
        ReminderNotes notes(ctx);
        ClientMaster master(ctx);
        ctx.db.beginTransaction();
        for (int i = 0; i < 1000; ++i) {
            ClientRecord c = BlankClientRecord();
            c.cCodeNo = QString("C%1").arg(i, 5, 10, QChar('0'));
            c.cName = QString("NAME%1").arg(i);
            c.cLastName = "SURNAME";
            c.cStatus = "01";
            master.saveClient(c);
            notes.Save(c.cCodeNo, QString::fromLatin1(page), "x");
        }
        ctx.db.commit();
        std::vector<double> times;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer t;
            t.start();
            auto* window = new FrmQylReminderList(ctx);
            window->show();
            QApplication::processEvents();
            times.push_back(t.nsecsElapsed() / 1e6);
            delete window;
        }
        std::sort(times.begin(), times.end());
        std::printf("reminder report, 1000 notes of a page: median open %.0f ms (target 1000)\n", times[2]);
        ctx.db.close();
    }
    server.dropDatabase(dbName);
    return 0;
}
