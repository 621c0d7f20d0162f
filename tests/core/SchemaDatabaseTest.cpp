// The tests' schema database: built once per test process and handed to each test as the schema
// leaves it, whatever the test before wrote or changed in it.
#include <gtest/gtest.h>

#include "core/Database.h"
#include "core/Tables.h"
#include "support/SchemaDatabase.h"
#include "support/TestServer.h"

namespace {

// Each test gets the schema database as the schema leaves it, so a test here may change rows and
// structure freely and then call handOver to check that the next test would not see those changes.
class SchemaDatabaseTest : public DbTest {
protected:
    // The table name is joined into the SQL text unquoted, so only the program's own names from
    // Tables belong here.
    qint64 count(const QString& table) { return ctx->db.scalar("SELECT COUNT(*) FROM " + table).toLongLong(); }
    // Inserts a client with only its code and reads the new row's id back by that code, so each
    // call within one handover needs a code not used before it.
    qint64 newClientId(const QString& code) {
        ctx->db.exec(QString("INSERT INTO ") + Tables::ListEmp + " (cCodeNo) VALUES (?)", {code});
        return ctx->db.scalar(QString("SELECT id FROM ") + Tables::ListEmp + " WHERE cCodeNo=?", {code}).toLongLong();
    }
    // An ASSERT in a helper returns from the helper only, so a failed rebuild still lets the
    // calling test go on, with the error text printed.
    void handOver() {
        QString error;
        ASSERT_EQ(SchemaTestDatabase(&error), dbName) << error.toStdString();
        // A database built again is a new one: the connection chooses it again.
        ctx->db.execText("USE " + Database::quoteIdentifier(dbName));
    }
};

}  // namespace

// Two clients and a projection row are added, and the seeded State rows are deleted. After the
// handover both tables are empty again and Listfill has its seeded count back. B1 gets the id that
// A1 got, so the auto-increment counter is reset too.
TEST_F(SchemaDatabaseTest, RowsAndRowNumbersOfATestDoNotReachTheNext) {
    const qint64 seeded = count(Tables::Listfill);
    ASSERT_GT(seeded, 0) << "the schema starts with the status and state lists";
    const qint64 first = newClientId("A1");
    newClientId("A2");
    ctx->db.exec(QString("INSERT INTO ") + Tables::DBCMAProjectionDtl + " (cCodeNo,nProjID,cType) VALUES ('A1',1,'X')");
    ctx->db.exec(QString("DELETE FROM ") + Tables::Listfill + " WHERE cType='State'");

    handOver();
    EXPECT_EQ(count(Tables::ListEmp), 0);
    EXPECT_EQ(count(Tables::DBCMAProjectionDtl), 0);
    EXPECT_EQ(count(Tables::Listfill), seeded);
    EXPECT_EQ(newClientId("B1"), first) << "row numbers start again";
}

// One column is added, one table is dropped and one foreign table is created. After the handover
// each of these changes is gone.
TEST_F(SchemaDatabaseTest, AChangedStructureIsBuiltAgain) {
    ctx->db.execText(QString("ALTER TABLE ") + Tables::DBCMAProjectionDtl + " ADD COLUMN nLeftOver INT");
    ctx->db.execText(QString("DROP TABLE ") + Tables::ListGrp);
    ctx->db.execText("CREATE TABLE LeftOverTable (id INT)");
    handOver();
    EXPECT_EQ(ctx->db
                  .scalar("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() AND "
                          "COLUMN_NAME='nLeftOver'")
                  .toInt(),
              0);
    EXPECT_EQ(count(Tables::ListGrp), 0) << "the dropped table is there again";
    EXPECT_EQ(ctx->db
                  .scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE() AND "
                          "TABLE_NAME='LeftOverTable'")
                  .toInt(),
              0);
    // The seeded lists survive a rebuild caused by a structure change, just as they do after a
    // rows-only change.
    EXPECT_GT(count(Tables::Listfill), 0);
}
