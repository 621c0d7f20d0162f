// Makes a restore point of a database holding 200 sample projects and restores it into a new
// database; prints both times (target: each under 10 s on a 2-core machine), and what the check of
// every statement costs beside the replay (target: under 10 % of it).
// Run by hand: build/bench/restore/bench_restore
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "BenchSupport.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "core/RestorePoints.h"
#include "platform/AppPaths.h"
#include "platform/ZipArchive.h"
#include "support/SampleProject.h"

// The restore point and the restore are timed once each. The statement check is then separated
// from plain reading by timing both passes over the same archive.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // rc is set to 1 when the restore fails or is incomplete, but the check timing still runs.
    QString restored;
    int rc = 0;
    {
        BenchDatabase db;
        if (!bench::Ready(db)) return 1;
        AppContext& ctx = db.ctx();
        ctx.db.beginTransaction();
        // Odd i writes a manufacturing project and even i a trading one, so 100 of each are
        // written, all in one transaction.
        for (int i = 1; i <= 200; ++i) {
            const SampleProject p = i % 2 ? SampleProject::writeManufacturing(ctx.db, "BENCH", i)
                                          : SampleProject::writeTrading(ctx.db, "BENCH", i);
            SampleProject::writeBalanceSheetRows(ctx.db, p);
        }
        ctx.db.commit();
        // The row count of the yearly figures is only printed, to show how much data the restore
        // point carries.
        const qint64 rows = ctx.db.scalar("SELECT COUNT(*) FROM DBCMAProjectionDtl").toLongLong();
        RestorePoints points(ctx);
        QElapsedTimer t;
        t.start();
        const QString file = points.WriteRestorePoint();
        const double writeMs = t.nsecsElapsed() / 1e6;
        // An empty path means no restore point was written. Returning inside the block still runs
        // BenchDatabase's destructor.
        if (file.isEmpty()) {
            std::fprintf(stderr, "no restore point written\n");
            return 1;
        }
        const RestorePoints::Scan scan = points.ScanFile();
        t.restart();
        // The last entry found by the scan is recovered from the last path, which here is the file
        // just written.
        const RestorePoints::Recovery r = points.Recover(scan.entries.last(), scan.paths.last());
        const double restoreMs = t.nsecsElapsed() / 1e6;
        restored = r.database;
        std::printf("200 sample projects (%lld yearly-figure rows), restore point of %lld bytes\n",
                    static_cast<long long>(rows), static_cast<long long>(QFileInfo(file).size()));
        std::printf("make the restore point: %.0f ms (target 10000)\n", writeMs);
        std::printf("restore it (%d tables, %d failed): %.0f ms (target 10000)\n", r.tables, r.failed, restoreMs);
        if (r.failed || r.outcome != RestorePoints::Recovery::Outcome::Restored) rc = 1;

        // The check alone: reading every entry to its end with and without the statement check.
        ZipArchive::Reader reader;
        QList<RestorePoints::TableEntry> tables;
        QString reason;
        // A separate reader opens the same archive, so the check and the plain read see the same
        // bytes.
        if (!reader.open(scan.paths.last(), &reason)) return 1;
        t.restart();
        if (!RestorePoints::CheckArchive(reader, tables, &reason)) {
            std::fprintf(stderr, "check failed: %s\n", qPrintable(reason));
            return 1;
        }
        const double checkMs = t.nsecsElapsed() / 1e6;
        t.restart();
        // The consumer accepts every chunk and keeps nothing, so this pass costs reading and
        // decompressing alone.
        for (const RestorePoints::TableEntry& e : tables)
            reader.stream(e.index, [](const char*, qsizetype) { return true; });
        const double readMs = t.nsecsElapsed() / 1e6;
        // Noise can make the plain read slower than the check, so the difference is clamped at 0.
        // For example, a 1200 ms check, a 1000 ms read and an 8000 ms restore give 200 ms, or 2.5
        // %.
        const double statementsMs = std::max(0.0, checkMs - readMs);
        std::printf(
            "whole-archive check: %.0f ms, of which reading %.0f ms and checking the statements %.0f ms "
            "= %.1f %% of the restore (target under 10 %%)\n",
            checkMs, readMs, statementsMs, 100.0 * statementsMs / restoreMs);
        // The restored database is dropped so repeated runs do not leave copies on the server.
        ctx.db.execText("Drop database if exists `" + restored + "`");
    }
    return rc;
}
