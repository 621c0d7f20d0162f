/*
 * Tests Projects: how a client's next project number is chosen, the checks and question on saving,
 * the project list grid, copying a project through every table in clsDBUtility::projectTables, the
 * rollback of a failed copy, and numbering from two connections at once. The number is chosen
 * above the highest one the client uses in the master or in any per-project table, and other
 * clients' numbers are ignored. The fixture makes C001 current. addProject inserts a master row
 * and count runs a filtered COUNT. The copy fixture compares a table's rows as sorted text,
 * leaving out the project number.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <thread>

#include "core/ClientMaster.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "core/clsDBUtility.h"
#include "platform/AppPaths.h"
#include "projects/Projects.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

class ProjectsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        ctx->state.CurrentClientCode = "C001";
    }
    // Values are bound, so a name containing quotes goes in exactly as written; the nature is
    // always Trader.
    void addProject(const QString& code, int id, const QString& name) {
        ctx->db.exec(
            "INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName, cBankName, cAddress, cBussNature) "
            "VALUES (?, ?, ?, '', '', 'Trader')",
            {code, id, name});
    }
    qint64 count(const QString& table, const QString& where, const QVariantList& params) {
        // Only params are bound; the table name and where clause are pasted into the SQL, so
        // callers pass fixed text.
        return ctx->db.scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where, params).toLongLong();
    }
};

TEST_F(ProjectsTest, NumbersFollowTheClientsHighestProject) {
    Projects projects(*ctx);
    // A client with no projects starts at 1.
    EXPECT_EQ(projects.NextProjectNumber(), 1);
    addProject("C001", 2, "A");
    addProject("C001", 5, "B");
    addProject("C002", 9, "OTHER CLIENT");
    // C001's highest number is 5, so the next is 6; C002's 9 does not count.
    EXPECT_EQ(projects.NextProjectNumber(), 6);

    Projects::Project p{0, "new mill", "", "", "Manufacturer"};
    prompt.answers = {Prompt::Answer::Yes};
    // A true flag means the nature can still be chosen, which brings up the question the scripted
    // Yes answers.
    ASSERT_EQ(projects.SaveProject(p, true), Projects::SaveResult::Saved);
    // SaveProject writes the number it assigned back into p and makes that project current.
    EXPECT_EQ(p.id, 6);
    EXPECT_EQ(ctx->state.CurrentProjectId, 6);

    // The list runs by project number with its serials.
    FlexGridModel grid;
    projects.FillProjectList(grid);
    // A header row plus three projects: column 0 holds the serial, column 1 the project number at
    // zero width, column 2 the upper-cased name and column 3 the nature as given.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 2), "Project Name");
    EXPECT_EQ(grid.TextMatrix(1, 0), "1");
    EXPECT_EQ(grid.TextMatrix(1, 1), "2");
    EXPECT_EQ(grid.TextMatrix(3, 1), "6");
    EXPECT_EQ(grid.TextMatrix(3, 2), "NEW MILL");
    EXPECT_EQ(grid.TextMatrix(3, 3), "Manufacturer");
    EXPECT_EQ(grid.ColWidth(1), 0);
}

// A project removed on one workstation while another still had it open: what the other wrote
// afterwards stays under the old number, and a new project never takes that number (and its rows).
TEST_F(ProjectsTest, ANumberWhoseRowsOutliveItsProjectIsNotTakenAgain) {
    addProject("C001", 1, "A");
    addProject("C001", 2, "B");
    ctx->db.exec(
        "INSERT INTO DBCMAProjectionDtl (cCodeNo, nProjID, cType, nIGDID, nActual1) VALUES "
        "('C001', 3, 'SALES', 1001, 5000)");
    ctx->db.exec("INSERT INTO DBCMA_DepChild (cCodeNo, nProjID, DC_AsstDesc) VALUES ('C001', 4, 'LATHE')");
    ctx->db.exec("INSERT INTO DBCMAProjectionDtl (cCodeNo, nProjID, cType, nIGDID) VALUES ('C002', 9, 'SALES', 1)");
    Projects projects(*ctx);
    // The master's highest number is 2, but C001 has orphan rows under 3 (projection) and 4
    // (depreciation), so the next number is 5.
    EXPECT_EQ(projects.NextProjectNumber(), 5);
    Projects::Project p{0, "new mill", "", "", "Trader"};
    // With false no question is asked, so no answer is scripted.
    ASSERT_EQ(projects.SaveProject(p, false), Projects::SaveResult::Saved);
    EXPECT_EQ(p.id, 5);
    EXPECT_EQ(count("DBCMAProjectionDtl", "cCodeNo='C001' AND nProjID=?", {p.id}), 0) << "the new project is empty";
}

TEST_F(ProjectsTest, SaveChecksInOrderAndASecondSaveUpdatesWithoutTheNature) {
    Projects projects(*ctx);
    Projects::Project p{0, "", "", "", ""};
    // The checks run in order: name, then nature, then the nature question when the flag is true.
    EXPECT_EQ(projects.SaveProject(p, true), Projects::SaveResult::NameBlank);
    p.name = "Rolling mill";
    EXPECT_EQ(projects.SaveProject(p, true), Projects::SaveResult::NatureBlank);
    p.nature = "Manufacturer";
    prompt.answers = {Prompt::Answer::No};
    EXPECT_EQ(projects.SaveProject(p, true), Projects::SaveResult::Declined);
    EXPECT_EQ(prompt.messages,
              QStringList({"Project Name cannot be blank", "Nature of business cannot be blank",
                           "Nature of business cannot be modify after save. Do you want to save it."}));
    // A declined save leaves no master row.
    EXPECT_EQ(count("DBCMAProjectMaster", "1=1", {}), 0);

    // Quotes and a backslash come back unchanged apart from upper-casing, both in the table and
    // through LoadProjectForEdit.
    p.bank = "it's a bank \\ of o'hara";
    p.address = "mg road";
    prompt.messages.clear();
    prompt.answers = {Prompt::Answer::Yes};
    ASSERT_EQ(projects.SaveProject(p, true), Projects::SaveResult::Saved);
    EXPECT_EQ(prompt.messages.last(), "Record Saved Successfully");

    // The nature can no longer be chosen: no question, and the nature is never rewritten.
    prompt.messages.clear();
    p.name = "rolling mill ii";
    p.nature = "Trader";
    // p still carries id 1, so this save updates that row; with false there is no question and the
    // nature stays Manufacturer.
    ASSERT_EQ(projects.SaveProject(p, false), Projects::SaveResult::Saved);
    EXPECT_EQ(prompt.messages, QStringList({"Record Saved Successfully"}));
    QSqlQuery q = ctx->db.query("SELECT nProjID, cProjName, cBankName, cAddress, cBussNature FROM DBCMAProjectMaster");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), "ROLLING MILL II");
    EXPECT_EQ(q.value(2).toString(), "IT'S A BANK \\ OF O'HARA");
    EXPECT_EQ(q.value(3).toString(), "MG ROAD");
    EXPECT_EQ(q.value(4).toString(), "Manufacturer");
    EXPECT_FALSE(q.next());
    auto loaded = projects.LoadProjectForEdit(1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->bank, "IT'S A BANK \\ OF O'HARA");
}

class CopyProjectTest : public ProjectsTest {
protected:
    // Every row of the project in every per-project table, as text, without the project number.
    QStringList rowsOf(const QString& table, int project, bool skipName) {
        QStringList rows;
        QSqlQuery q = ctx->db.query("SELECT * FROM " + table + " WHERE cCodeNo=? AND nProjID=?",
                                    {ctx->state.CurrentClientCode, project});
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) {
                const QString name = q.record().fieldName(i);
                if (name == "nProjID" || (skipName && name == "cProjName")) continue;
                cells << q.value(i).toString();
            }
            rows << cells.join("|");
        }
        // Sorting makes the comparison independent of the order SELECT returns rows in.
        rows.sort();
        return rows;
    }
};

TEST_F(CopyProjectTest, EveryPerProjectTableHoldsTheSameRowsUnderTheNewNumber) {
    // Project 3 plus the extra rows below gives every per-project table something to copy, so the
    // next number is 4.
    SampleProject p = SampleProject::writeManufacturing(ctx->db, "C001", 3);
    SampleProject::writeBalanceSheetRows(ctx->db, p);
    SampleProject::writePartners(ctx->db, p);
    ctx->db.exec("INSERT INTO DBCMALimitBank VALUES ('C001', 3, 1, '31/03/2024', 'SBI', 'CC', 10, 1, 2, 3, 4)");
    ctx->db.exec("INSERT INTO DBCMADocAttached VALUES ('C001', 3, 1, 'Balance sheet')");
    Projects projects(*ctx);

    prompt.answers = {Prompt::Answer::Yes};
    ASSERT_TRUE(projects.CopyProject(3, "COPY OF MILL"));
    EXPECT_EQ(prompt.messages.last(), "Record Saved Successfully");
    for (const QString& t : clsDBUtility::projectTables()) {
        const QStringList source = rowsOf(t, 3, true);
        EXPECT_EQ(rowsOf(t, 4, true), source) << t.toStdString();
    }
    // More than ten projection rows keeps the table-by-table comparison from passing on empty
    // tables.
    EXPECT_GT(count("DBCMAProjectionDtl", "nProjID=4", {}), 10);
    EXPECT_EQ(ctx->db.scalar("SELECT cProjName FROM DBCMAProjectMaster WHERE nProjID=4").toString(), "COPY OF MILL");
    EXPECT_EQ(ctx->db.scalar("SELECT cProjName FROM DBCMAProjectMaster WHERE nProjID=3").toString(),
              "SAMPLE TUBE MILL");

    // A name the client already uses is refused before the question.
    prompt.messages.clear();
    // A name already in use is refused before the question, so no scripted answer is used.
    EXPECT_FALSE(projects.CopyProject(3, "COPY OF MILL"));
    EXPECT_EQ(prompt.messages, QStringList({"New Project Name already exist."}));
    prompt.messages.clear();
    // A source of 0 and a blank name are refused, each with its own message and in that order.
    EXPECT_FALSE(projects.CopyProject(0, "X"));
    EXPECT_FALSE(projects.CopyProject(3, ""));
    EXPECT_EQ(prompt.messages,
              QStringList({"Please select existing Project Name to be copied", "Project Name cannot be blank"}));
    // No to the question copies nothing.
    prompt.answers = {Prompt::Answer::No};
    // Answering No copies nothing, so number 5 stays unused.
    EXPECT_FALSE(projects.CopyProject(3, "THIRD"));
    EXPECT_EQ(count("DBCMAProjectMaster", "nProjID=5", {}), 0);
}

TEST_F(CopyProjectTest, AFailureHalfWayLeavesNoRowOfTheNewNumber) {
    SampleProject p = SampleProject::writeManufacturing(ctx->db, "C001", 1);
    ctx->db.exec("INSERT INTO DBCMADocAttached VALUES ('C001', 1, 1, 'Balance sheet')");
    // The documents table comes late in the registry; refusing its rows fails the copy there.
    ctx->db.execText(
        "CREATE TRIGGER refuse_docs BEFORE INSERT ON DBCMADocAttached FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no documents'");
    Projects projects(*ctx);
    // CopyProjectTables is called directly, with no prompts, and lets the DbError through.
    EXPECT_THROW(projects.CopyProjectTables(1, "COPY"), DbError);
    // No table holds a row under number 2, so the rows already copied were rolled back with the
    // failure.
    for (const QString& t : clsDBUtility::projectTables()) EXPECT_EQ(count(t, "nProjID=2", {}), 0) << t.toStdString();
    ctx->db.execText("DROP TRIGGER refuse_docs");
    // Once the trigger is gone the same copy succeeds and returns the new number, 2.
    EXPECT_EQ(projects.CopyProjectTables(1, "COPY"), 2);
    EXPECT_EQ(count("DBCMADocAttached", "nProjID=2", {}), 1);
}

}  // namespace

// Two workstations adding projects for one client at the same moment: every project gets its own
// number (a number taken twice would give two projects one set of figures).
TEST_F(ProjectsTest, TwoWorkstationsAddingProjectsAtOnceNeverShareANumber) {
    ClientRecord client;
    client.cCodeNo = "C001";
    client.cName = "SHARMA TRADERS";
    // The client is created so that both stations work under C001.
    ClientMaster(*ctx).createClient(client);
    ScriptedPrompt prompts[2];
    std::unique_ptr<AppContext> stations[2];
    for (int i = 0; i < 2; ++i) {
        // Each station has its own prompt, context and database connection to the same database,
        // and copies the current state so both use client C001.
        stations[i] = std::make_unique<AppContext>(AppPaths(root.path()), &prompts[i]);
        stations[i]->state = ctx->state;
        stations[i]->db.open(ConnectionSettings(*stations[i], dbName));
    }
    auto add = [&](int i) {
        Projects projects(*stations[i]);
        for (int n = 0; n < 40; ++n) {
            Projects::Project p{0, QString("station %1 project %2").arg(i).arg(n), "", "", "Trader"};
            // A false flag means no question, so the loop runs without scripted answers.
            projects.SaveProject(p, false);
        }
    };
    // The two stations add their 40 projects each at the same time on separate threads.
    std::thread first(add, 0), second(add, 1);
    first.join();
    second.join();
    EXPECT_EQ(count("DBCMAProjectMaster", "cCodeNo='C001'", {}), 80);
    // 80 rows with 80 distinct numbers shows that no number was handed out twice.
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(DISTINCT nProjID) FROM DBCMAProjectMaster WHERE cCodeNo='C001'").toInt(),
              80);
}
