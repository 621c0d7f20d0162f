// The schema check at start-up reads every table's columns: it runs when another program version (or
// another title) last checked the database, or when the tables' columns changed since the last check,
// whatever the version row says. It adds what the upkeep can add and names what it cannot use.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QSqlQuery>
#include <functional>
#include <iterator>

#include "HeldColumnKinds.h"
#include "core/Database.h"
#include "core/MissingTables.h"
#include "core/StartupSteps.h"
#include "core/StoredTextRoom.h"
#include "core/Tables.h"
#include "support/TestServer.h"

namespace {

class SchemaCheckTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ctx->state.ProductTitle = "QylCMA";
        ASSERT_TRUE(CheckDatabaseVersion(*ctx).ok);
        const StepResult first = CreateSchemaWhenNeeded(*ctx);
        ASSERT_TRUE(first.ok) << first.message.toStdString();
    }
    // The column's type and its place in its table; empty when it is missing.
    QPair<QString, int> column(const QString& table, const QString& name) {
        QSqlQuery q = ctx->db.query(
            "SELECT COLUMN_TYPE, ORDINAL_POSITION FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
            "AND TABLE_NAME = ? AND COLUMN_NAME = ?",
            {table, name});
        return q.next() ? qMakePair(q.value(0).toString(), q.value(1).toInt()) : qMakePair(QString(), 0);
    }
    // The mark the version before this one wrote: the version and the title, nothing of the tables.
    QString markWithoutShape() const {
        const QByteArray title = QCryptographicHash::hash(QByteArray("QylCMA"), QCryptographicHash::Sha1);
        return "schema checked by QylCMA " + ProgramState::versionText() + " for " +
               QString::fromLatin1(title.toHex().left(16));
    }
    void setMark(const QString& mark) {
        ctx->db.execText(QString("ALTER TABLE ") + Tables::DBVersion + " COMMENT = '" + mark + "'");
    }
};

}  // namespace

TEST_F(SchemaCheckTest, RunsWhenAnotherVersionLastCheckedTheDatabaseOrItsTablesChangedSince) {
    Database& db = ctx->db;
    // Checked by this version and left as it was: a look at each table, nothing else.
    const qint64 looks = qint64(std::size(Tables::StoredTables));
    qint64 before = db.statementCount;
    ASSERT_TRUE(CreateSchemaWhenNeeded(*ctx).ok);
    EXPECT_LE(db.statementCount - before, looks);

    const auto [projected7Type, projected7Place] = column(Tables::DBCMAProjectionDtl, "nProjected7");
    ASSERT_FALSE(projected7Type.isEmpty());
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool()> repaired;
    };
    const Case cases[] = {
        {"an older version's mark",
         [&] {
             setMark("schema checked by QylCMA 12.4.1");
             db.execText(QString("DROP TABLE ") + Tables::TblQylPAD);
         },
         [&] { return db.tableExists(Tables::TblQylPAD); }},
        {"no mark (a database made by an older program)",
         [&] {
             setMark("");
             db.execText(QString("DROP TABLE ") + Tables::TblQylPAD);
         },
         [&] { return db.tableExists(Tables::TblQylPAD); }},
        {"another title",
         [&] {
             ctx->state.ProductTitle = "Acme CMA";
             db.execText(QString("DROP TABLE ") + Tables::TblQylPAD);
         },
         [&] { return db.tableExists(Tables::TblQylPAD); }},
        {"a table dropped since this version's check",
         [&] { db.execText(QString("DROP TABLE ") + Tables::DBCMAInterestDtl); },
         [&] { return db.tableExists(Tables::DBCMAInterestDtl); }},
        {"a column of the yearly figures dropped since",
         [&] { db.execText(QString("ALTER TABLE ") + Tables::DBCMAProjectionDtl + " DROP COLUMN nProjected7"); },
         [&] {
             return column(Tables::DBCMAProjectionDtl, "nProjected7") == qMakePair(projected7Type, projected7Place);
         }},
        {"a column dropped on a server that cuts grouped texts at 1 024 bytes",
         [&] {
             db.execText("SET SESSION group_concat_max_len = 1024");
             db.execText(QString("ALTER TABLE ") + Tables::DBCMAProjectionDtl + " DROP COLUMN nProjected7");
         },
         [&] {
             db.execText("SET SESSION group_concat_max_len = DEFAULT");
             return column(Tables::DBCMAProjectionDtl, "nProjected7") == qMakePair(projected7Type, projected7Place);
         }},
        {"a column declared since this version last checked the database",
         [&] {
             db.execText(QString("ALTER TABLE ") + Tables::DBCMAAdditionalInfo + " DROP COLUMN cDerivedFmt");
             // The mark of the tables as they are, as written before the declarations were revised.
             QString mark = SchemaMarkOfTablesNow(*ctx);
             mark.chop(QString(" tables %1").arg(kTableDeclarations).size());
             setMark(mark);
         },
         [&] { return !column(Tables::DBCMAAdditionalInfo, "cDerivedFmt").first.isEmpty(); }},
        {"a column dropped, under the mark a version row of this version came with",
         [&] {
             setMark(markWithoutShape());
             db.execText(QString("ALTER TABLE ") + Tables::DBCMAProjectMaster + " DROP COLUMN cBankName");
         },
         [&] { return !column(Tables::DBCMAProjectMaster, "cBankName").first.isEmpty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Checked by this version under this title first.
        ctx->state.ProductTitle = "QylCMA";
        ASSERT_TRUE(CreateSchemaWhenNeeded(*ctx).ok);
        c.change();
        const StepResult r = CreateSchemaWhenNeeded(*ctx);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(c.repaired());
        const qint64 again = db.statementCount;
        ASSERT_TRUE(CreateSchemaWhenNeeded(*ctx).ok);
        EXPECT_LE(db.statementCount - again, looks) << "marked after the whole check";
    }
}

// What the upkeep can make of a column it makes, keeping every value held; what it cannot, stops the
// start with the table and the column named.
TEST_F(SchemaCheckTest, ColumnsAreBroughtToTheSchemaOrNamedWhenTheProgramCannotUseThem) {
    Database& db = ctx->db;
    db.exec(QString("INSERT INTO ") + Tables::DBCMALimitBank +
            " (cCodeNo, nProjID, RecID, cBankName, nExistLimit) VALUES ('C001', 1, 1, 'STATE BANK', 250)");
    db.execText(QString("ALTER TABLE ") + Tables::DBCMALimitBank + " MODIFY cBankName varchar(12) NOT NULL");
    db.execText(QString("ALTER TABLE ") + Tables::DBCMALimitBank + " MODIFY nExistLimit int unsigned NOT NULL");
    db.execText(QString("ALTER TABLE ") + Tables::DBCMALimitBank + " MODIFY cNature char(250) NOT NULL");
    // A table on a non-transactional engine whose rows stay on disk moves to InnoDB as it is.
    db.execText(QString("ALTER TABLE ") + Tables::DBCMALimitBank + " ENGINE=MyISAM");
    const StepResult mended = CreateSchemaWhenNeeded(*ctx);
    ASSERT_TRUE(mended.ok) << mended.message.toStdString();
    EXPECT_EQ(column(Tables::DBCMALimitBank, "cBankName").first, "varchar(250)") << "a narrower text is widened";
    EXPECT_EQ(column(Tables::DBCMALimitBank, "nExistLimit").first, "double") << "amounts keep their paise";
    EXPECT_EQ(column(Tables::DBCMALimitBank, "cNature").first, "varchar(250)") << "blanks at the end are kept";
    EXPECT_EQ(db.scalar("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                        "TABLE_NAME = ?",
                        {QString(Tables::DBCMALimitBank)})
                  .toString(),
              "InnoDB");
    EXPECT_EQ(
        db.scalar(QString("SELECT CONCAT(cBankName, '|', nExistLimit) FROM ") + Tables::DBCMALimitBank).toString(),
        "STATE BANK|250");

    const struct {
        const char* what;
        QString change;
        QString named;  // what the message says of the column
    } refused[] = {
        {"a date where the program keeps amounts",
         QString("ALTER TABLE ") + Tables::DBCMAProjectionDtl + " MODIFY nProjected7 date NOT NULL",
         "Table DBCMAProjectionDtl: the column nProjected7 is date, where the program keeps double."},
        {"a number where the program keeps a text",
         QString("ALTER TABLE ") + Tables::DBCMAProjectMaster + " MODIFY cBankName int NOT NULL",
         "Table DBCMAProjectMaster: the column cBankName is int(11), where the program keeps varchar(250)."},
        {"the column that numbers the firms",
         QString("ALTER TABLE ") + Tables::dbcamaster + " DROP COLUMN iFirmID, DROP COLUMN cRegNo",
         "Table dbcamaster: the column iFirmID that numbers its rows is missing and cannot be added."},
        {"amounts kept to two decimals below a thousand",
         QString("ALTER TABLE ") + Tables::DBCMAProjectionDtl + " MODIFY nProjected1 decimal(5,2) NOT NULL",
         "Table DBCMAProjectionDtl: the column nProjected1 is decimal(5,2), where the program keeps double."},
        {"a double of fixed decimals",
         QString("ALTER TABLE ") + Tables::DBCMAProjectionDtl + " MODIFY nActual1 double(12,2) NOT NULL",
         "Table DBCMAProjectionDtl: the column nActual1 is double(12,2), where the program keeps double."},
        {"a float", QString("ALTER TABLE ") + Tables::DBCMAProjectionDtl + " MODIFY nProjected2 float NOT NULL",
         "Table DBCMAProjectionDtl: the column nProjected2 is float, where the program keeps double."},
        {"an unsigned amount",
         QString("ALTER TABLE ") + Tables::DBCMAProjectionDtl + " MODIFY nEstimated double unsigned NOT NULL",
         "Table DBCMAProjectionDtl: the column nEstimated is double unsigned, where the program keeps double."},
        {"an unsigned flag",
         QString("ALTER TABLE ") + Tables::DBCMAInterestDtl + " MODIFY nLinkPnl tinyint unsigned NOT NULL",
         "Table DBCMAInterestDtl: the column nLinkPnl is tinyint(3) unsigned, where the program keeps tinyint."},
        {"a text in another character set",
         QString("ALTER TABLE ") + Tables::DBCMAProjectMaster +
             " MODIFY cProjName varchar(250) CHARACTER SET latin1 NOT NULL",
         "Table DBCMAProjectMaster: the column cProjName is varchar(250) in the character set latin1, where the "
         "program keeps varchar(250) in utf8mb4."},
        {"the firms' number without its numbering and key",
         QString("ALTER TABLE ") + Tables::dbcamaster + " MODIFY iFirmID int(11) NOT NULL, DROP PRIMARY KEY",
         "Table dbcamaster: the column iFirmID does not number the table's rows as its key (AUTO_INCREMENT "
         "PRIMARY KEY), where the program's table does."},
        {"a table in the server's memory, whose rows a restart of the server took",
         QString("ALTER TABLE ") + Tables::DBCMAProjectionDtl + " ENGINE=MEMORY",
         "Table DBCMAProjectionDtl is kept in the server's memory (MEMORY engine), whose rows are lost at each "
         "restart of the server; the program keeps its tables on disk (InnoDB)."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // Each on a database whose tables are otherwise whole: a fresh one (the fixture's) per case.
        TearDown();
        SetUp();
        ctx->db.execText(c.change);
        const StepResult r = CreateSchemaWhenNeeded(*ctx);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.fatal);
        EXPECT_TRUE(r.message.startsWith("The database " + dbName + " holds tables that this program cannot use:\n"))
            << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(c.named)) << r.message.toStdString();
        // Not marked: the next start checks again and says the same.
        EXPECT_EQ(CreateSchemaWhenNeeded(*ctx).message, r.message);
    }
}

// A column of another kind than the program's, filled as far as its kind allows: the start keeps every
// character and every value (a wider text stays as wide as it is, a whole number that fits the program's is
// widened to it), or names the table and column and leaves the table as it was.
TEST_F(SchemaCheckTest, ColumnsOfOtherKindsKeepEveryValueOrAreNamedAndLeftAsTheyWere) {
    for (const HeldColumnKinds::Case& c : HeldColumnKinds::Cases()) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Database& db = ctx->db;
        HeldColumnKinds::Prepare(db, c);
        const QStringList before = HeldColumnKinds::Values(db, dbName, c);
        auto createText = [&] {
            QSqlQuery q = db.query("SHOW CREATE TABLE " + Database::quoteIdentifier(c.table));
            return q.next() ? q.value(1).toString() : QString();
        };
        const QString definitionBefore = createText();
        const StepResult r = CreateSchemaWhenNeeded(*ctx);
        const QStringList after = HeldColumnKinds::Values(db, dbName, c);
        EXPECT_TRUE(after == before) << "values changed: " << after.size() << " rows after, " << before.size()
                                     << " before";
        if (c.kept.isEmpty()) {
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.fatal);
            EXPECT_TRUE(r.message.contains(c.named)) << r.message.toStdString();
            EXPECT_EQ(createText(), definitionBefore) << "the refused table is left as it was";
            EXPECT_EQ(CreateSchemaWhenNeeded(*ctx).message, r.message) << "and the next start says the same";
            continue;
        }
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(HeldColumnKinds::ColumnType(db, dbName, c), c.kept);
        // The saves' length checks take every text the column holds now.
        if (c.kept.contains("char") || c.kept.contains("text")) {
            const StoredTextRoom room(db, c.table);
            for (const QString& v : c.values) EXPECT_GE(room.length(c.column, 1, v), v.toUcs4().size());
        }
        // Checked whole and marked: the next start finds nothing to do.
        const qint64 again = db.statementCount;
        ASSERT_TRUE(CreateSchemaWhenNeeded(*ctx).ok);
        EXPECT_LE(db.statementCount - again, qint64(std::size(Tables::StoredTables)));
    }
}

// The safety under the upkeep's changes: a change that would cut a value held is stopped by the server,
// named by table and column, and leaves the table and the connection's own mode as they were.
TEST_F(SchemaCheckTest, AChangeThatWouldCutAValueStopsNamedAndChangesNothing) {
    Database& db = ctx->db;
    const QString name = HeldColumnKinds::MixedText(150);
    db.execText(QString("ALTER TABLE ") + Tables::dbcamaster + " MODIFY cFirmName varchar(200) NOT NULL");
    db.exec(QString("INSERT INTO ") + Tables::dbcamaster + " (cFirmName) VALUES (?)", {name});
    const QString modeBefore = db.scalar("SELECT @@SESSION.sql_mode").toString();
    try {
        MissingTables::ChangeStrictly(
            db, Tables::dbcamaster, "cFirmName",
            QString("ALTER TABLE ") + Tables::dbcamaster + " MODIFY COLUMN cFirmName varchar(100) NOT NULL");
        ADD_FAILURE() << "the change went through";
    } catch (const SchemaMismatch& e) {
        EXPECT_TRUE(e.description().startsWith(
            "Table dbcamaster: the column cFirmName cannot be brought to the program's definition without changing "
            "what it holds: "))
            << e.description().toStdString();
    }
    EXPECT_EQ(db.scalar(QString("SELECT cFirmName FROM ") + Tables::dbcamaster).toString(), name);
    EXPECT_EQ(db.scalar("SELECT COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                        "TABLE_NAME = 'dbcamaster' AND COLUMN_NAME = 'cFirmName'")
                  .toString(),
              "varchar(200)");
    EXPECT_EQ(db.scalar("SELECT @@SESSION.sql_mode").toString(), modeBefore);
}
