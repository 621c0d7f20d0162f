// Grid files on a full disk and from places that are no files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "grid/FlexGridModel.h"
#include "support/FileSizeLimit.h"

TEST(GridFileSafety, SavingOnAFullDiskFailsAndKeepsTheOldFile) {
    FlexGridModel g;
    g.setRows(3);
    g.setCols(3);
    g.setTextMatrix(1, 1, "first");
    QTemporaryDir dir;
    const QString file = dir.filePath("grid.fgd");
    ASSERT_TRUE(g.SaveGrid(file));
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();

    g.setTextMatrix(1, 1, "second");
    {
        FileSizeLimit full(10);
        EXPECT_FALSE(g.SaveGrid(file));
    }
    FlexGridModel h;
    ASSERT_TRUE(h.LoadGrid(file));
    EXPECT_EQ(h.TextMatrix(1, 1), "first");
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
}

// A device that never ends and a pipe that nobody writes are refused at once.
TEST(GridFileSafety, LoadingReadsRegularFilesOnly) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.fgd");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    FlexGridModel g;
    for (const QString& path : {QString("/dev/zero"), fifo, dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        QElapsedTimer t;
        t.start();
        EXPECT_FALSE(g.LoadGrid(path));
        EXPECT_LT(t.elapsed(), 2000);
    }
}
