// Fills the client list over 5,000 clients (a fifth also in the assessment-year table) 20 times
// each: the whole list and a one-letter name prefix; prints the median times.
// Run by hand: build/bench/clients/bench_clients
#include <QCoreApplication>
#include <cstdio>

#include "BenchSupport.h"
#include "clients/ClientList.h"
#include "core/AppContext.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "grid/FlexGridModel.h"
#include "support/SampleClients.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    {
        BenchDatabase db;
        if (!bench::Ready(db)) return 1;
        AppContext& ctx = db.ctx();
        ClientMaster master(ctx);
        const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        // All 5,000 saves run inside one transaction, which is committed after the loop.
        ctx.db.beginTransaction();
        for (int i = 0; i < 5000; ++i) {
            ClientRecord c = BlankClientRecord();
            // Codes are zero-padded to five digits: i = 42 gives C00042.
            c.cCodeNo = QString("C%1").arg(i, 5, 10, QChar('0'));
            // The first letter cycles through A to Z. So i = 10 gives KNAME10, and the K prefix
            // matches the 192 clients with i % 26 == 10.
            c.cName = QString(letters[i % 26]) + QString("NAME%1").arg(i);
            c.cMidName = i % 3 ? QString("M") : QString();
            c.cLastName = "SURNAME";
            c.cStatus = "01";
            c.cHouseNo = QString::number(i);
            c.cStreet = "MG Road";
            c.cCity = "Pune";
            c.cPin = "411001";
            master.saveClient(c);
            // Every fifth client (i = 0, 5, 10, ...) is saved a second time with an empty second
            // argument, 1,000 in all.
            if (i % 5 == 0) master.saveClient(c, "");
        }
        ctx.db.commit();
        ClientList list(ctx);
        FlexGridModel grid;
        // The same grid is refilled by every run of both measures.
        const double full = bench::MedianMs([&] { list.FillClientList(grid, "", ""); }, 20);
        // The count leaves out the grid's first row. It is taken before the prefix runs refill the
        // grid.
        const int rows = grid.Rows() - 1;
        const double prefix = bench::MedianMs([&] { list.FillClientList(grid, "", "K"); }, 20);
        const int prefixRows = grid.Rows() - 1;
        std::printf("client list, 5000 clients, 20 fills each\n");
        std::printf("whole list (%d rows):        median %.1f ms (target 300)\n", rows, full);
        std::printf("name prefix K (%d rows):     median %.1f ms (target 150)\n", prefixRows, prefix);
    }
    return 0;
}
