// The schema check at start-up reads every table's columns: it runs only when another program version
// (or another title) last checked the database.
#include <gtest/gtest.h>

#include "core/Database.h"
#include "core/StartupSteps.h"
#include "core/Tables.h"
#include "support/TestServer.h"

class SchemaCheckTest : public DbTest {};

TEST_F(SchemaCheckTest, RunsOnlyWhenAnotherVersionLastCheckedTheDatabase) {
    Database& db = ctx->db;
    ctx->state.ProductTitle = "QylCMA";
    ASSERT_TRUE(CheckDatabaseVersion(*ctx).ok);
    const StepResult first = CreateSchemaWhenNeeded(*ctx);
    ASSERT_TRUE(first.ok) << first.message.toStdString();

    // Checked by this version: one look at the mark, nothing else.
    db.execText(QString("DROP TABLE ") + Tables::TblQylPAD);
    const qint64 before = db.statementCount;
    ASSERT_TRUE(CreateSchemaWhenNeeded(*ctx).ok);
    EXPECT_EQ(db.statementCount - before, 1);
    EXPECT_FALSE(db.tableExists(Tables::TblQylPAD));

    // Another version, or the same version under another title, checks again and repairs.
    struct Case {
        const char* what;
        QString mark;
        QString title;
    };
    const Case cases[] = {{"older version", "schema checked by QylCMA 12.4.1", "QylCMA"},
                          {"no mark (a database restored or made by an older program)", "", "QylCMA"},
                          {"another title", "", "Acme CMA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.mark.isEmpty() || c.title == "QylCMA")
            db.execText(QString("ALTER TABLE ") + Tables::DBVersion + " COMMENT = '" + c.mark + "'");
        ctx->state.ProductTitle = c.title;
        db.execText(QString("DROP TABLE IF EXISTS ") + Tables::TblQylPAD);
        ASSERT_TRUE(CreateSchemaWhenNeeded(*ctx).ok);
        EXPECT_TRUE(db.tableExists(Tables::TblQylPAD));
        const qint64 again = db.statementCount;
        ASSERT_TRUE(CreateSchemaWhenNeeded(*ctx).ok);
        EXPECT_EQ(db.statementCount - again, 1) << "marked after the whole check";
    }
}
