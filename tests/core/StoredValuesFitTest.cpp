// What the columns and databases cannot hold is refused or made to fit before it is written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "core/ClientMaster.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "core/LanSettings.h"
#include "core/StartupSteps.h"
#include "platform/AppPaths.h"
#include "support/FileSizeLimit.h"
#include "support/TestServer.h"

namespace {

const QChar kKa(0x0915);  // Devanagari KA: three bytes in UTF-8

class ClientFitsTest : public DbTest {
protected:
    qint64 clients(const QString& code) {
        return ctx->db.scalar("SELECT COUNT(*) FROM ListEmp WHERE cCodeNo = ?", {code}).toLongLong();
    }
};

}  // namespace

// A code over 25 characters would be cut and never found again; an encoded text over its 600 bytes
// (the text's UTF-8 bytes and one letter) would be cut and decode to garbage.
TEST_F(ClientFitsTest, ValuesTheColumnsCannotHoldAreRefusedNamingTheField) {
    struct Case {
        const char* field;
        std::function<void(ClientRecord&)> set;
    };
    const Case cases[] = {
        {"Code", [](ClientRecord& c) { c.cCodeNo = QString(26, 'C'); }},
        {"Name", [](ClientRecord& c) { c.cName = QString(200, kKa); }},  // 600 bytes + 1
        {"City", [](ClientRecord& c) { c.cCity = QString(600, 'x'); }},  // 600 bytes + 1
        {"Group", [](ClientRecord& c) { c.cGrpCode = QString(26, 'G'); }},
    };
    ClientMaster master(*ctx);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.field);
        ClientRecord c;
        c.cCodeNo = "LONG1";
        k.set(c);
        for (int way = 0; way < 2; ++way) {
            try {
                if (way == 0)
                    master.saveClient(c);
                else
                    master.createClient(c);
                ADD_FAILURE() << "stored";
            } catch (const DbError& e) {
                EXPECT_TRUE(e.description().contains(QString("client's ") + k.field)) << e.description().toStdString();
            }
        }
        EXPECT_EQ(clients(c.cCodeNo), 0);
    }

    // At the limits everything is kept whole and found again.
    ClientRecord c;
    c.cCodeNo = QString(25, 'K');
    c.cName = QString(199, kKa);  // 597 bytes + 1
    c.cCity = QString(599, 'y');  // 599 bytes + 1
    master.saveClient(c);
    const auto back = master.readClient(c.cCodeNo);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->cName, c.cName);
    EXPECT_EQ(back->cCity, c.cCity);
    // An update that no longer fits leaves the stored client as it was.
    ClientRecord longer = c;
    longer.cName += kKa;
    EXPECT_THROW(master.updateClient(longer), DbError);
    EXPECT_EQ(master.readClient(c.cCodeNo)->cName, c.cName);
}

class Latin1ServerTest : public DbTest {
protected:
    bool wantsSchema() const override { return false; }
};

// A server whose default character set is latin1 (a stock shared server may be): the program's
// databases and tables are utf8mb4 all the same, and Devanagari comes back as it was typed.
TEST_F(Latin1ServerTest, DatabasesAndTablesKeepDevanagari) {
    ctx->db.execText("ALTER DATABASE " + Database::quoteIdentifier(dbName) +
                     " CHARACTER SET latin1 COLLATE latin1_swedish_ci");
    ctx->db.open(ConnectionSettings(*ctx, dbName));
    ASSERT_TRUE(CreateSchema(*ctx).ok);
    const QString name = QString::fromUtf8("कपड़ा व्यापार");
    ctx->db.exec(
        "INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName, cBankName, cAddress, cBussNature) "
        "VALUES ('C1', 1, ?, '', '', 'Trader')",
        {name});
    EXPECT_EQ(ctx->db.scalar("SELECT cProjName FROM DBCMAProjectMaster").toString(), name);
    EXPECT_EQ(ctx->db
                  .scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                          "AND TABLE_COLLATION NOT LIKE 'utf8mb4%'")
                  .toInt(),
              0);

    // The databases the program creates itself.
    const QString created = dbName + "_L";
    ctx->db.execText("SET GLOBAL character_set_server = latin1");
    QDir().mkpath(ctx->paths.programDir());
    QFile lan(ctx->paths.lanSettingsFile());
    ASSERT_TRUE(lan.open(QIODevice::WriteOnly));
    lan.write(("QylCMA," + created + ",wym,localhost," + ctx->paths.programDir() + ",1,,3306\n").toUtf8());
    lan.close();
    prompt.answers = {Prompt::Answer::Yes};  // a new, empty database
    const StepResult r = ReadLanSettings(*ctx, "QylCMA");
    ctx->db.execText("SET GLOBAL character_set_server = utf8mb4");
    ASSERT_TRUE(r.ok) << r.message.toStdString() << prompt.messages.join("\n").toStdString();
    EXPECT_EQ(ctx->db
                  .scalar("SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?",
                          {created})
                  .toString(),
              "utf8mb4");
    ctx->db.execText("DROP DATABASE " + Database::quoteIdentifier(created));
}

// config.lan cannot quote a comma: a root holding one is refused at the first start, by its name,
// and no line is written.
TEST(LanSettingsRoot, ARootWithACommaIsRefusedByName) {
    QTemporaryDir parent;
    const QString root = parent.filePath("Sharma, Gupta & Co");
    ASSERT_TRUE(QDir().mkpath(root));
    ScriptedPrompt prompt;
    AppContext ctx(AppPaths(root), &prompt);
    const StepResult r = ReadLanSettings(ctx, "QylCMA");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.fatal);
    EXPECT_TRUE(r.message.contains(ctx.paths.programDir())) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains("comma")) << r.message.toStdString();
    EXPECT_FALSE(QFile::exists(ctx.paths.lanSettingsFile()));
}

// The line an earlier version wrote for such a root is cut apart at the comma: the start is still
// refused by the root's name, never with a piece of it taken for the data folder.
TEST(LanSettingsRoot, ALineCutAtTheRootsCommaIsRefusedByName) {
    QTemporaryDir parent;
    const QString root = parent.filePath("Sharma, Gupta & Co");
    ASSERT_TRUE(QDir().mkpath(root));
    ASSERT_TRUE(QDir().mkpath(parent.filePath("Sharma")));  // the piece before the comma exists
    ScriptedPrompt prompt;
    AppContext ctx(AppPaths(root), &prompt);
    const QByteArray line = DefaultLanLine("QylCMA", ctx.paths.programDir()).toUtf8() + "\n";
    QFile lan(ctx.paths.lanSettingsFile());
    ASSERT_TRUE(lan.open(QIODevice::WriteOnly));
    lan.write(line);
    lan.close();
    const StepResult r = ReadLanSettings(ctx, "QylCMA");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.fatal);
    EXPECT_TRUE(r.message.contains(ctx.paths.programDir())) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains("comma")) << r.message.toStdString();
    EXPECT_NE(ctx.state.DataPath, parent.filePath("Sharma"));
    ASSERT_TRUE(lan.open(QIODevice::ReadOnly));
    EXPECT_EQ(lan.readAll(), line) << "config.lan is left as it was";
}

// config.lan is shared with the family's other programs: a line that cannot be written whole (a full
// disk) is not left torn at its end, where every later start would find the file malformed.
TEST(LanSettingsRoot, ALineThatCannotBeWrittenWholeLeavesConfigLanAsItWas) {
    QTemporaryDir root;
    ScriptedPrompt prompt;
    AppContext ctx(AppPaths(root.path()), &prompt);
    ASSERT_TRUE(QDir().mkpath(ctx.paths.programDir()));
    const QByteArray sibling = "QylTax,TAXDATA,wym,localhost," + QFile::encodeName(root.path()) + ",1,,3306\n";
    QFile lan(ctx.paths.lanSettingsFile());
    ASSERT_TRUE(lan.open(QIODevice::WriteOnly));
    lan.write(sibling);
    lan.close();
    {
        FileSizeLimit full(sibling.size() + 10);
        ReadLanSettings(ctx, "QylCMA");
    }
    ASSERT_TRUE(lan.open(QIODevice::ReadOnly));
    EXPECT_EQ(lan.readAll(), sibling);
    lan.close();

    // The first start on a full disk leaves no file with half a line.
    ASSERT_TRUE(QFile::remove(ctx.paths.lanSettingsFile()));
    {
        FileSizeLimit full(10);
        ReadLanSettings(ctx, "QylCMA");
    }
    EXPECT_FALSE(QFile::exists(ctx.paths.lanSettingsFile()));
    // With room again the line is written whole.
    ReadLanSettings(ctx, "QylCMA");
    ASSERT_TRUE(lan.open(QIODevice::ReadOnly));
    EXPECT_EQ(lan.readAll(), DefaultLanLine("QylCMA", ctx.paths.programDir()).toUtf8() + "\n");
}
