// Opens the reminder report over 1,000 notes of about a page each, five times; prints the median
// (target: under 1 s). Run by hand: QT_QPA_PLATFORM=offscreen build/bench/reminders/bench_reminders
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "clients/ReminderNotes.h"
#include "clients/windows/FrmQylReminderList.h"
#include "core/AppContext.h"
#include "core/ClientMaster.h"
#include "support/SampleClients.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    {
        BenchDatabase db;
        if (!bench::Ready(db)) return 1;
        AppContext& ctx = db.ctx();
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
        std::printf("reminder report, 1000 notes of a page: median open %.0f ms (target 1000)\n", bench::Median(times));
    }
    return 0;
}
