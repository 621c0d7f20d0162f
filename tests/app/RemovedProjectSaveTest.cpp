// A project removed on another workstation while it is open here: every save of what the user typed
// for it is refused with a message, and nothing is written under the removed number (the client's
// next project would otherwise take the number and inherit the rows).
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <functional>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/DbError.h"
#include "core/FigureCodes.h"
#include "entry/ItemAmountStore.h"
#include "grid/YearGridLayouts.h"
#include "panels/PanelStore.h"
#include "platform/AppPaths.h"
#include "projects/ItemGoodsGrid.h"
#include "proposal/BankLimits.h"
#include "proposal/DocumentsAttached.h"
#include "proposal/LoanSanction.h"
#include "proposal/ProjectCost.h"
#include "schedules/LoanRegister.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestConnection.h"
#include "support/TestServer.h"

namespace {

// One save path under test: name labels failures through SCOPED_TRACE, and save builds its own
// stores from the context passed in.
struct WriterCase {
    const char* name;
    bool writesRows;  // a save on the live project adds rows
    std::function<void(AppContext&)> save;
};

// Types cells into the grid's blank entry row and adds a new blank row.
void type(FlexGridModel& g, const QMap<int, QString>& cells) {
    // The last row is the blank entry row. With Rows() at 2, the cells go into row 1 and the grid
    // grows to 3 rows, leaving row 2 blank as the next entry row.
    const int r = g.Rows() - 1;
    for (auto it = cells.begin(); it != cells.end(); ++it) g.setTextMatrix(r, it.key(), it.value());
    g.setRows(g.Rows() + 1);
}

const QList<WriterCase>& writers() {
    // Built once on first call and shared by both tests. The lambdas capture nothing, so every run
    // touches only the context it is given.
    static const QList<WriterCase> cases = {
        {"bank limits", true,
         [](AppContext& ctx) {
             BankLimits limits(ctx);
             FlexGridModel g;
             limits.SetupLimitGrid(g, true);
             type(g, {{1, "Bank Of Baroda"}, {2, "Term Loan"}, {3, "100.50"}});
             limits.SaveLimitRows(g, "31/03/2024");
         }},
        {"cost of project", true,
         [](AppContext& ctx) {
             ProjectCost cost(ctx);
             FlexGridModel g;
             cost.LoadAssetGrid(g, "LAND");
             type(g, {{1, "Plot"}, {5, "2"}, {6, "1500.00"}, {7, "3000.00"}});
             cost.SaveAssetRows(g, "LAND");
         }},
        {"documents attached", true,
         [](AppContext& ctx) {
             DocumentsAttached documents(ctx);
             FlexGridModel g;
             documents.LoadDocuments(g);
             type(g, {{1, "Audited accounts"}});
             documents.SaveDocuments(g);
         }},
        {"loan sanction", true, [](AppContext& ctx) { LoanSanction(ctx).Save("01/04/2024", "ORIGINAL", "CC 50"); }},
        {"items and goods", true,
         [](AppContext& ctx) {
             ItemGoodsGrid lists(ctx);
             FlexGridModel g;
             lists.LoadGridRows(g, "IGDFIN");
             type(g, {{1, "Bolts"}, {2, "Nos"}});
             lists.SaveGridRows(g, "IGDFIN");
         }},
        {"sales by item", true,
         [](AppContext& ctx) {
             FlexGridModel g;
             FormatExpenseGrid(g, ctx.state);
             g.setRows(4);
             g.setTextMatrix(2, 1, "1");
             g.setTextMatrix(2, 2, "TUBES");
             g.setTextMatrix(2, 3, "100");
             ItemAmountStore(ctx, "slsamt", false).SaveAmountRows(g, false, true);
         }},
        {"term loan details", true,
         [](AppContext& ctx) {
             LoanRegister::Details d{"Plant Loan", "120000", "30/04/2023", "31/05/2023", "12", "12", 0, "Monthly", 0};
             double id = 0;
             ctx.state.FlagType = fc::TermLoan;
             LoanRegister(ctx).SaveLoanDetails(d, id);
         }},
        {"stock valuation flag", false,
         [](AppContext& ctx) { PanelStore(ctx, "RM-CLSSTK").StoreFlag("nClsStkR", true); }},
    };
    return cases;
}

class RemovedProjectSaveTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A fatal failure in DbTest::SetUp ends only that function; returning here keeps the
        // project setup from running on a broken fixture.
        if (HasFatalFailure()) return;
        SampleBalanceSheet::Project p;
        p.code = "C001";
        p.id = 3;
        p.nature = "Trader";
        p.unitType = 2;
        // Project C001 number 3 becomes current; every count and delete below uses this same pair.
        SampleBalanceSheet::MakeCurrent(*ctx, p);
        ctx->state.CurrentProjectName = "SAMPLE PROJECT";
        ctx->state.BaseYear = 2021;
        ctx->state.AmountFormat = "0.00";
        ctx->state.ParticularsHeading = "PARTICULARS";
        // Joins COLUMNS to itself, so a table is listed only if it has both nProjID and cCodeNo in
        // the current schema.
        QSqlQuery q = ctx->db.query(
            "SELECT c.TABLE_NAME FROM information_schema.COLUMNS c JOIN information_schema.COLUMNS k "
            "ON k.TABLE_SCHEMA = c.TABLE_SCHEMA AND k.TABLE_NAME = c.TABLE_NAME AND k.COLUMN_NAME = 'cCodeNo' "
            "WHERE c.TABLE_SCHEMA = DATABASE() AND c.COLUMN_NAME = 'nProjID'");
        while (q.next()) projectTables << q.value(0).toString();
        // A floor of 20 tables keeps a query that finds too few tables from letting the zero-row
        // checks pass with nothing checked.
        ASSERT_GE(projectTables.size(), 20);
    }

    // Rows held under the current project's number, over every per-project table.
    qint64 projectRows() {
        // Sums COUNT(*) across every project table. Table names go through quoteIdentifier because
        // they cannot be bound, while the code and number are bound parameters.
        qint64 n = 0;
        for (const QString& t : projectTables)
            n += ctx->db
                     .scalar("SELECT COUNT(*) FROM " + Database::quoteIdentifier(t) + " WHERE cCodeNo=? AND nProjID=?",
                             {"C001", 3})
                     .toLongLong();
        return n;
    }

    // Another workstation removes the project: its master row and every row under its number go.
    void removeOnAnotherWorkstation() {
        // A second AppContext with its own prompt and connection to the same test database, so the
        // removal happens outside ctx's connection.
        ScriptedPrompt otherPrompt;
        AppContext other(AppPaths(root.path()), &otherPrompt);
        ConnectToTestDatabase(other, root.path(), dbName);
        // All deletes commit together in one transaction on the other connection.
        Transaction tx(other.db);
        for (const QString& t : projectTables)
            other.db.exec("DELETE FROM " + Database::quoteIdentifier(t) + " WHERE cCodeNo=? AND nProjID=?",
                          {"C001", 3});
        tx.commit();
        other.db.close();
    }

    QStringList projectTables;
};

}  // namespace

TEST_F(RemovedProjectSaveTest, EverySaveRefusesAProjectRemovedElsewhereAndWritesNothing) {
    removeOnAnotherWorkstation();
    // Zero rows before any save, so any row counted later can only come from that save.
    ASSERT_EQ(projectRows(), 0);
    for (const WriterCase& c : writers()) {
        SCOPED_TRACE(c.name);
        // Each save must throw DbError. Reaching ADD_FAILURE means the save returned normally; any
        // other exception type escapes and fails the test.
        try {
            c.save(*ctx);
            ADD_FAILURE() << "the save went through";
        } catch (const DbError& e) {
            EXPECT_EQ(e.description(),
                      "The project \"SAMPLE PROJECT\" no longer exists (it was removed on another computer). "
                      "Nothing was saved for it.");
        }
        // A depth of 0 shows the refused save left no transaction open on ctx, so the next case
        // does not run inside one.
        EXPECT_EQ(ctx->db.transactionDepth(), 0);
        EXPECT_EQ(projectRows(), 0);
    }
}

TEST_F(RemovedProjectSaveTest, SavesOfTheLiveProjectGoThrough) {
    for (const WriterCase& c : writers()) {
        SCOPED_TRACE(c.name);
        // The cases share one project, so rows pile up from case to case; only an increase over
        // the count taken just before is checked, and only for cases marked writesRows.
        const qint64 before = projectRows();
        ASSERT_NO_THROW(c.save(*ctx));
        if (c.writesRows) {
            EXPECT_GT(projectRows(), before);
        }
    }
    // The stock-valuation case adds no counted rows, so its effect is checked by reading the
    // stored flag, which must be 1.
    EXPECT_EQ(ctx->db.scalar("SELECT nClsStkR FROM DBCMAAdditionalInfo WHERE cCodeNo='C001' AND nProjID=3").toInt(), 1);
}
