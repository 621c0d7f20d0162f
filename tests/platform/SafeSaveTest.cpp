// Small files written on a full disk: the old file stays whole and the failure is reported.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include "platform/FileLock.h"
#include "platform/SafeSave.h"
#include "platform/Spreadsheet.h"
#include "support/FileSizeLimit.h"
#include "support/XlsxReader.h"

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(SafeSave, AFullDiskKeepsTheOldFileAndSaysWhy) {
    QTemporaryDir dir;
    const QString path = dir.filePath("grid.txt");
    const QByteArray old = "the old content\n";
    ASSERT_TRUE(SaveFileContent(path, old));
    // 100 bytes stay in QSaveFile's buffer until the final flush; 100 000 are written on the way.
    for (const int size : {100, 100000}) {
        SCOPED_TRACE(size);
        QString error;
        {
            FileSizeLimit full(10);
            EXPECT_FALSE(SaveFileContent(path, QByteArray(size, 'x'), &error));
        }
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_GT(error.size(), path.size() + 16) << "the reason follows the file's name";
        EXPECT_EQ(readAll(path), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"grid.txt"}) << "no temporary file is left";
    }
    // A writer of its own committing through CommitSaveFile.
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QString reason;
    {
        FileSizeLimit full(10);
        file.write(QByteArray(100, 'y'));
        EXPECT_FALSE(CommitSaveFile(file, &reason));
    }
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(readAll(path), old);
    ASSERT_TRUE(SaveFileContent(path, "new\n"));
    EXPECT_EQ(readAll(path), "new\n");
}

TEST(SafeSave, ASpreadsheetOnAFullDiskKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xlsx");
    Spreadsheet s;
    s.setValue(0, 0, "first");
    QString error;
    ASSERT_TRUE(s.save(path, &error)) << error.toStdString();
    const QByteArray old = readAll(path);
    s.setValue(0, 0, "second");
    {
        FileSizeLimit full(10);
        EXPECT_FALSE(s.save(path, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), old);
}

// A cell holds at most 32,767 characters: a longer text is cut there with a note, never left empty.
TEST(SafeSave, AnOverlongSpreadsheetCellIsCutToTheLimit) {
    QTemporaryDir dir;
    const QString path = dir.filePath("long.xlsx");
    Spreadsheet s;
    s.setValue(0, 0, QString(40000, QChar(0x0915)));  // Devanagari KA, three bytes each
    s.setValue(1, 0, QString(32767, 'a'));
    QString error;
    ASSERT_TRUE(s.save(path, &error)) << error.toStdString();
    const XlsxSheet x = ReadXlsx(path);
    ASSERT_TRUE(x.ok);
    EXPECT_GE(x.text("A1").size(), 10000);
    EXPECT_LE(x.text("A1").size(), 32767);
    EXPECT_EQ(x.text("A1"), QString(x.text("A1").size(), QChar(0x0915)));
    EXPECT_EQ(x.text("A2").size(), 32767) << "a text at the limit is kept whole";
}

TEST(FileLock, OneHolderAtATime) {
    QTemporaryDir dir;
    const QString path = dir.filePath("root.lock");
    FileLock first(path), second(path);
    ASSERT_TRUE(first.tryLock());
    EXPECT_FALSE(second.tryLock());
    EXPECT_FALSE(second.lock(200));
    first.release();
    EXPECT_TRUE(second.lock(200));
    FileLock unwritable("/nonexistent-folder/root.lock");
    EXPECT_FALSE(unwritable.tryLock());
    EXPECT_FALSE(unwritable.error().isEmpty());
}
