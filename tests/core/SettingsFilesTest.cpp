/*
 * Tests the readers and writers of the small settings files: a vendor key=value file, a version
 * ini that is rewritten on each call, the comma-separated command line mapped onto ProgramState,
 * and the choice and use of a config.lan line. Each test builds its input as a literal or in a
 * QTemporaryDir and compares the resulting strings and flags. The two helpers write raw bytes and
 * read a file back as UTF-8, giving an empty string when it cannot be opened.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/CommandLine.h"
#include "core/LanSettings.h"
#include "core/ProgramState.h"
#include "core/VendorSettings.h"
#include "core/VersionFile.h"

namespace {
void writeFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    // ASSERT_TRUE inside a void helper ends only the helper, so a failed open also shows up as
    // later mismatches in the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}
QString readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
}  // namespace

TEST(VendorSettings, ReadingRules) {
    QTemporaryDir dir;
    EXPECT_EQ(ReadVendorSetting(dir.path(), "ProductName"), "") << "no file";
    // The duplicate key, blank line, key without "=", value with a second "=" and value with a
    // colon each exercise one reading rule below.
    writeFile(dir.path() + "/wym.dat",
              "ProductName=First\n\n  productname  =Second Title\nVendorLogoName\nFormBackColour=123=456\n"
              "Contactus=http://x\n");
    // The second line wins even though its key is lower case and padded with spaces, and the
    // value's inner space is kept.
    EXPECT_EQ(ReadVendorSetting(dir.path(), "ProductName"), "Second Title") << "last line wins, key in any case";
    EXPECT_EQ(ReadVendorSetting(dir.path(), "VendorLogoName"), "") << "a line without = gives no value";
    EXPECT_EQ(ReadVendorSetting(dir.path(), "FormBackColour"), "123") << "value ends at the next =";
    // The key asked for is also trimmed and matched without case, and the value keeps everything
    // after the first "=", colon included.
    EXPECT_EQ(ReadVendorSetting(dir.path(), " contactus "), "http://x");
    // The SPLASH picture path stays empty until splash.jpg exists in the folder.
    EXPECT_EQ(VendorPicturePath(dir.path(), "SPLASH"), "");
    writeFile(dir.path() + "/splash.jpg", "x");
    EXPECT_EQ(VendorPicturePath(dir.path(), "SPLASH"), dir.path() + "/splash.jpg");
    EXPECT_EQ(VendorPicturePath(dir.path(), "OTHER"), "");
}

TEST(VersionFile, RewrittenEveryTime) {
    QTemporaryDir dir;
    const QString prog = dir.path() + "/QylCMA";
    // The program folder does not exist yet, so this first call must create it.
    ASSERT_TRUE(WriteVersionIni(prog, "QylCMA", "12.4.2", nullptr));
    // The stale content is longer than the real text, so the next write passes only if it
    // truncates rather than overwrites in place.
    writeFile(prog + "/QylCMA.ini", "garbage that is longer than the real content of the file\n");
    ASSERT_TRUE(WriteVersionIni(prog, "QylCMA", "12.4.2", nullptr));
    EXPECT_EQ(readFile(prog + "/QylCMA.ini"), "[Product]\nQylCMA\n[Version]\n12.4.2\n");
    QString error;
    // A path under /proc cannot be created, so the call returns false and fills the error text.
    EXPECT_FALSE(WriteVersionIni("/proc/forbidden", "QylCMA", "12.4.2", &error));
    EXPECT_FALSE(error.isEmpty());
}

// Field 0 is skipped; 1 to 3 are database, server and user; 4 is the launcher flag ("True" or "-1"
// set it, "0" or "False" clear it); 5 is the data path; 11 is the password and 12 the port, both
// left empty when the line is shorter.
TEST(CommandLine, Fields) {
    struct Case {
        const char* line;
        const char *db, *server, *user, *path, *password, *port;
        bool launcher;
    } cases[] = {
        {"x,DB1,MyServer,usr,True,/data", "DB1", "MyServer", "usr", "/data", "", "", true},
        {"x,DB1,srv,usr,0,/p", "DB1", "srv", "usr", "/p", "", "", false},
        {"x,DB1,srv,usr,-1,/p,6,7,8,9,10,secret", "DB1", "srv", "usr", "/p", "secret", "", true},
        {"x,DB1,srv,usr,False,/p,6,7,8,9,10,secret,3307", "DB1", "srv", "usr", "/p", "secret", "3307", false},
        {"", "", "", "", "", "", "", false},
    };
    for (const Case& c : cases) {
        ProgramState st;
        ApplyCommandLine(c.line, st);
        EXPECT_EQ(st.DbName, c.db) << c.line;
        EXPECT_EQ(st.DbServer, c.server) << c.line;
        EXPECT_EQ(st.DbUser, c.user) << c.line;
        EXPECT_EQ(st.DataPath, c.path) << c.line;
        EXPECT_EQ(st.DbPassword, c.password) << c.line;
        EXPECT_EQ(st.DbPort, c.port) << c.line;
        EXPECT_EQ(st.LauncherMode, c.launcher) << c.line;
    }
}

// The default line is built from the program name and folder, with flag 1, an empty password and
// port 3306.
TEST(LanSettings, ChoosingTheLine) {
    const QString prog = "/r/QylCMA";
    const QString def = DefaultLanLine("QylCMA", prog);
    // The cases show the choice: a matching line with flag "1" beats one with "0", between two "0"
    // lines the later one wins, the name matches without case but not with a leading space, and no
    // match gives the default with appendDefault set. Lines of two or nine fields mark the file
    // malformed and give the default without appending.
    EXPECT_EQ(def, "QylCMA,HALVORIC,wym,localhost,/r/QylCMA,1,,3306");
    struct Case {
        QStringList lines;
        QString expected;  // the chosen line joined with ","
        bool append;
        bool malformed;
    } cases[] = {
        {{}, def, true, false},
        {{"QylCMA,D1,u,s,/p,0", "QylCMA,D2,u,s,/p,1"}, "QylCMA,D2,u,s,/p,1", false, false},
        {{"QylCMA,D1,u,s,/p,0", "Other,D3,u,s,/p,1"}, "QylCMA,D1,u,s,/p,0", false, false},
        {{"QylCMA,D1,u,s,/p,0", "QylCMA,D4,u,s,/p,0"}, "QylCMA,D4,u,s,/p,0", false, false},
        {{"Other,D3,u,s,/p,1", "", "Third,D,u,s,/p,1,pw,1"}, def, true, false},
        {{"qylcma,D5,u,s,/p,1"}, "qylcma,D5,u,s,/p,1", false, false},
        {{" QylCMA,D6,u,s,/p,1"}, def, true, false},
        {{"QylCMA,D7,u,s,/p, 1"}, "QylCMA,D7,u,s,/p, 1", false, false},
        {{"broken,line", "QylCMA,D8,u,s,/p,1"}, def, false, true},
        {{"QylCMA,D9,u,s,/p,1,a,b,c"}, def, false, true},
    };
    for (const Case& c : cases) {
        const LanChoice ch = ChooseLanLine(c.lines, "QylCMA", prog);
        EXPECT_EQ(ch.fields.join(','), c.expected) << c.lines.join('|').toStdString();
        EXPECT_EQ(ch.appendDefault, c.append) << c.lines.join('|').toStdString();
        EXPECT_EQ(ch.malformed, c.malformed) << c.lines.join('|').toStdString();
    }
}

// Six fields leave the existing password alone and set port 3306; eight fields take the password
// and port from fields 6 and 7. The server is upper-cased, and the user WYM comes out as "root"
// while admin is kept.
TEST(LanSettings, ApplyingTheFields) {
    ProgramState st;
    st.DbPassword = "fromCommandLine";
    ApplyLanFields(QString("QylCMA,HALVORIC,WYM,localhost,/p,1").split(','), st);
    EXPECT_EQ(st.DbUser, "root");
    EXPECT_EQ(st.DbServer, "LOCALHOST");
    EXPECT_EQ(st.DbPassword, "fromCommandLine") << "six fields keep the password";
    EXPECT_EQ(st.DbPort, "3306");
    ApplyLanFields(QString("QylCMA,D,admin,db.lan,/p,1,pw,3310").split(','), st);
    EXPECT_EQ(st.DbUser, "admin");
    EXPECT_EQ(st.DbServer, "DB.LAN");
    EXPECT_EQ(st.DbPassword, "pw");
    EXPECT_EQ(st.DbPort, "3310");
}
