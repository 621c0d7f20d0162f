// Opens the reminder report over 1,000 notes of about a page each, and the reminder pad on one note of
// 1 MB and one of 10 MB; each five times, printing the median beside its target.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/reminders/bench_reminders
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <tuple>
#include <vector>

#include "BenchSupport.h"
#include "core/AppContext.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "reminders/ReminderNotes.h"
#include "reminders/windows/FrmQylPAD.h"
#include "reminders/windows/FrmQylReminderList.h"
#include "support/SampleClients.h"

namespace {

// A note of about `bytes` bytes: lines of some 80 characters with a few formats.
QByteArray noteOf(int bytes) {
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\\viewkind4\\uc1\r\n";
    for (int line = 0; rtf.size() < bytes; ++line)
        rtf += "\\pard{\\f0\\fs20\\b Item " + QByteArray::number(line) +
               "}{\\f0\\fs20  follow up with the bank about the renewal of the limits and the stock "
               "statement}\\par\r\n";
    rtf += "}\r\n";
    return rtf;
}

void saveClient(ClientMaster& master, const QString& code) {
    ClientRecord c = BlankClientRecord();
    c.cCodeNo = code;
    c.cName = "NAME " + code;
    c.cLastName = "SURNAME";
    c.cStatus = "01";
    master.saveClient(c);
}

// The median of five openings of a window of type W: made, shown and its events run.
template <class W>
double medianOpenMs(AppContext& ctx) {
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        auto* window = new W(ctx);
        window->show();
        QApplication::processEvents();
        times.push_back(t.nsecsElapsed() / 1e6);
        delete window;
    }
    return bench::Median(times);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        BenchDatabase db;
        if (!bench::Ready(db)) return 1;
        AppContext& ctx = db.ctx();
        const QByteArray page = noteOf(3000);
        ReminderNotes notes(ctx);
        ClientMaster master(ctx);
        ctx.db.beginTransaction();
        for (int i = 0; i < 1000; ++i) {
            const QString code = QString("C%1").arg(i, 5, 10, QChar('0'));
            saveClient(master, code);
            notes.Save(code, QString::fromLatin1(page), "x");
        }
        ctx.db.commit();
        bench::Report("reminder report, 1000 notes of a page", medianOpenMs<FrmQylReminderList>(ctx), 1000);

        for (const auto& [name, megabytes, target] :
             {std::tuple{"reminder pad, 1 MB note", 1, 200.0}, std::tuple{"reminder pad, 10 MB note", 10, 1000.0}}) {
            const QString code = QString("BIG%1").arg(megabytes);
            saveClient(master, code);
            const QByteArray big = noteOf(megabytes * 1024 * 1024);
            notes.Save(code, QString::fromLatin1(big), "x");
            ctx.state.CurrentClientCode = code;
            bench::Report(name, medianOpenMs<FrmQylPAD>(ctx), target);
        }
    }
    return 0;
}
