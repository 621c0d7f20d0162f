#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ZipArchive.h"

namespace {

// Umask 0 for the life of the object: a file made without care would be readable by everybody.
struct OpenUmask {
    mode_t old = umask(0);
    ~OpenUmask() { umask(old); }
};

// Every file of the folder with a mode other than owner read and write.
QStringList filesOpenToOthers(const QString& folder) {
    QStringList out;
    for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        struct stat st {};
        if (::stat(QFile::encodeName(folder + "/" + f).constData(), &st) != 0 || (st.st_mode & 0777) != 0600)
            out << f + " " + QString::number(st.st_mode & 0777, 8);
    }
    return out;
}

TEST(ZipArchive, AnArchiveIsItsOwnersAloneFromItsFirstByte) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    OpenUmask mask;
    QByteArray big;
    for (int i = 0; i < 20000; ++i) big += "INSERT INTO `t` VALUES (" + QByteArray::number(i * 104729) + ");\n";
    const QString path = dir.path() + "/tmp261212083015.kbu.part";
    int looks = 0;
    QStringList seenOpen;
    ZipArchive::WriteError error;
    ASSERT_TRUE(ZipArchive::Write(path, {{"t.sql", big}, {"u.sql", big}}, &error, "comment", [&](double) {
        // While libzip writes: whatever file holds bytes of the archive is the owner's alone.
        ++looks;
        if (QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) seenOpen << "no file";
        seenOpen << filesOpenToOthers(dir.path());
    })) << error.text.toStdString();
    EXPECT_GT(looks, 1);
    EXPECT_TRUE(seenOpen.isEmpty()) << seenOpen.join(", ").toStdString();
    EXPECT_TRUE(filesOpenToOthers(dir.path()).isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"tmp261212083015.kbu.part"}));

    ZipArchive::Reader reader;
    ASSERT_TRUE(reader.open(path));
    EXPECT_EQ(reader.count(), 2);
    EXPECT_EQ(reader.comment(), "comment");
    QByteArray back;
    int pieces = 0;
    ASSERT_TRUE(reader.stream(1, [&](const char* data, qsizetype size) {
        back.append(data, size);
        ++pieces;
        return true;
    }));
    EXPECT_EQ(back, big);
    EXPECT_GT(pieces, 1) << "read in pieces, never whole";
    // A reader that stops: false, with no reason of the archive's.
    QString reason = "x";
    EXPECT_FALSE(reader.stream(
        0, [](const char*, qsizetype) { return false; }, &reason));
    EXPECT_TRUE(reason.isEmpty());
}

TEST(ZipArchive, AFileThatCannotBeWrittenLeavesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ZipArchive::WriteError error;
    EXPECT_FALSE(ZipArchive::Write(dir.path() + "/missing/folder/x.zip", {{"a", "b"}}, &error));
    EXPECT_FALSE(error.text.isEmpty());
    EXPECT_FALSE(error.noRoom);
}

}  // namespace
