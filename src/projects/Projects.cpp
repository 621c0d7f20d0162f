/*
 * Lists, reads, numbers, saves and copies the current client's projects, filtering every query by
 * the client code in ProgramState. SaveProject and CopyProjectTables both open a transaction
 * before calling NextProjectNumber. Its lock on the client's row therefore holds until they
 * commit, and no other workstation can take the same number in between. CopyProject runs the
 * checks and the question, then hands over to CopyProjectTables. That method stages each listed
 * table's source rows in a temporary table, renumbers them, and inserts them back.
 */
#include "projects/Projects.h"

#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/InputValidators.h"
#include "core/Prompt.h"
#include "core/Tables.h"
#include "core/clsDBUtility.h"
#include "grid/BoundText.h"

namespace {
// Every table name is quoted before it is joined into a statement.
QString quoted(const char* table) { return Database::quoteIdentifier(table); }
}  // namespace

Projects::Projects(AppContext& ctx) : ctx_(ctx) {}

// Built from nothing each time: a header row, then one appended row per project, so a client
// without projects leaves only the header.
void Projects::FillProjectList(FlexGridModel& grid) {
    grid.Clear();
    grid.setFixedCols(0);
    grid.setCols(4);
    grid.setRows(1);
    grid.setFixedRows(1);
    grid.setTextMatrix(0, 0, "S.No");
    grid.setTextMatrix(0, 1, "PrjID");
    grid.setTextMatrix(0, 2, "Project Name");
    grid.setTextMatrix(0, 3, "Nature of Business");
    QSqlQuery q = ctx_.db.query("SELECT nProjID, cProjName, cBussNature FROM " + quoted(Tables::DBCMAProjectMaster) +
                                    " WHERE cCodeNo=? ORDER BY nProjID",
                                {ctx_.state.CurrentClientCode});
    int serial = 0;
    while (q.next()) {
        // The serial counts shown rows, not project numbers: projects 2 and 5 show as 1 and 2.
        ++serial;
        grid.setRows(grid.Rows() + 1);
        const int r = grid.Rows() - 1;
        grid.setTextMatrix(r, 0, QString::number(serial));
        grid.setTextMatrix(r, 1, QString::number(q.value(0).toLongLong()));
        grid.setTextMatrix(r, 2, q.value(1).toString());
        grid.setTextMatrix(r, 3, q.value(2).toString());
    }
    grid.setColWidth(0, 800);
    // Width 0 hides the number column while its cells still hold each project's nProjID.
    grid.setColWidth(1, 0);
    grid.setColWidth(2, 7000);
    grid.setColWidth(3, 2000);
}

std::optional<Projects::Project> Projects::LoadProjectForEdit(int projectId) {
    QSqlQuery q = ctx_.db.query("SELECT cProjName, cBankName, cAddress, cBussNature FROM " +
                                    quoted(Tables::DBCMAProjectMaster) + " WHERE cCodeNo=? And nProjID=?",
                                {ctx_.state.CurrentClientCode, projectId});
    // A number not found for the current client gives nullopt, even if another client has it.
    if (!q.next()) return std::nullopt;
    return Project{projectId, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                   q.value(3).toString()};
}

int Projects::NextProjectNumber() {
    // Inside a save: workstations adding projects for one client take numbers one after the other
    // (the client's row stays locked until the save ends). A number taken twice would give two
    // projects one set of figures.
    if (ctx_.db.transactionDepth() > 0)
        ctx_.db.query("SELECT cCodeNo FROM " + quoted(Tables::ListEmp) + " WHERE cCodeNo=? FOR UPDATE",
                      {ctx_.state.CurrentClientCode});
    // Past every number the client's rows carry, not only its listed projects': rows written under a
    // project's number after it was removed (by a workstation that still had it open) never pass to
    // a new project.
    QStringList used;
    QVariantList params;
    // One MAX per table, each bound to the same client code, so params grows in step with the
    // SELECTs of the union.
    for (const QString& t : clsDBUtility::projectTables() + clsDBUtility::assetRegisterTables()) {
        used << "SELECT MAX(nProjID) AS n FROM " + Database::quoteIdentifier(t) + " WHERE cCodeNo=?";
        params << ctx_.state.CurrentClientCode;
    }
    // IFNULL gives 0 when no table has a row for the client, so the first project is 1. If the
    // highest number anywhere is 7, the next is 8.
    return ctx_.db.scalar("SELECT IFNULL(MAX(n),0) FROM (" + used.join(" UNION ALL ") + ") AS used", params).toInt() +
           1;
}

Projects::SaveResult Projects::SaveProject(Project& project, bool natureChoosable) {
    Prompt& prompt = *ctx_.prompt;
    // Names are kept in capitals, also when they were pasted rather than typed.
    project.name = BoundText(project.name.toUpper());
    project.bank = BoundText(project.bank.toUpper());
    project.address = BoundText(project.address.toUpper());
    project.nature = BoundText(project.nature);
    // Blankness is judged after trimming, so a name of spaces is refused.
    if (project.name.trimmed().isEmpty()) {
        prompt.message("Project Name cannot be blank", Prompt::Icon::Information);
        return SaveResult::NameBlank;
    }
    if (project.nature.trimmed().isEmpty()) {
        prompt.message("Nature of business cannot be blank", Prompt::Icon::Information);
        return SaveResult::NatureBlank;
    }
    const std::pair<const char*, const QString*> texts[] = {{"Project Name", &project.name},
                                                            {"Bank Name", &project.bank},
                                                            {"Branch Address", &project.address},
                                                            {"Nature of business", &project.nature}};
    // Checked in the listed order; the first text longer than ColumnLength gives the message.
    for (const auto& [field, text] : texts) {
        const QString refusal = CheckTextLength(field, *text, ColumnLength);
        if (!refusal.isEmpty()) {
            prompt.message(refusal, Prompt::Icon::Information);
            return SaveResult::TooLong;
        }
    }
    // The question is asked only while the nature can still be chosen; No writes nothing.
    if (natureChoosable && prompt.question("Nature of business cannot be modify after save. Do you want to save it.",
                                           Prompt::Buttons::YesNo, Prompt::Icon::Question) != Prompt::Answer::Yes)
        return SaveResult::Declined;

    const QString code = ctx_.state.CurrentClientCode;
    const QString table = quoted(Tables::DBCMAProjectMaster);
    // Opened before the existence check, so the count, the number lock and the insert all fall in
    // one transaction.
    Transaction tx(ctx_.db);
    qint64 matched = 0;
    int id = project.id;
    const bool exists =
        ctx_.db.scalar("SELECT COUNT(*) FROM " + table + " WHERE cCodeNo=? And nProjID=?", {code, id}).toLongLong() > 0;
    // Any id with no row for this client, 0 included, takes the next number rather than its own.
    if (!exists) {
        id = NextProjectNumber();
        matched = ctx_.db.exec("INSERT INTO " + table +
                                   " (cCodeNo, nProjID, cProjName, cBankName, cAddress, cBussNature) "
                                   "VALUES (?, ?, ?, ?, ?, ?)",
                               {code, id, project.name, project.bank, project.address, project.nature});
    } else {
        // cBussNature is not in the update, so an existing project's nature never changes here.
        matched =
            ctx_.db.exec("UPDATE " + table + " SET cProjName=?, cBankName=?, cAddress=? WHERE cCodeNo=? And nProjID=?",
                         {project.name, project.bank, project.address, code, id});
    }
    tx.commit();
    // The commit has already happened. With no row matched, project.id and CurrentProjectId keep
    // their earlier values.
    if (matched == 0) return SaveResult::NotSaved;
    project.id = id;
    ctx_.prompt->message("Record Saved Successfully", Prompt::Icon::Information);
    ctx_.state.CurrentProjectId = id;
    return SaveResult::Saved;
}

// Compares the given text with cProjName among the current client's projects only.
bool Projects::ProjectNameExists(const QString& name) {
    return ctx_.db
               .scalar(
                   "SELECT COUNT(*) FROM " + quoted(Tables::DBCMAProjectMaster) + " WHERE cCodeNo=? AND cProjName=?",
                   {ctx_.state.CurrentClientCode, name})
               .toLongLong() > 0;
}

bool Projects::CopyProject(int sourceId, const QString& newName) {
    Prompt& prompt = *ctx_.prompt;
    // The checks run in order and each refusal shows its message and returns before the question.
    if (sourceId == 0) {
        prompt.message("Please select existing Project Name to be copied", Prompt::Icon::Information);
        return false;
    }
    if (newName.trimmed().isEmpty()) {
        prompt.message("Project Name cannot be blank", Prompt::Icon::Information);
        return false;
    }
    if (const QString refusal = CheckTextLength("Project Name", newName, ColumnLength); !refusal.isEmpty()) {
        prompt.message(refusal, Prompt::Icon::Information);
        return false;
    }
    if (ProjectNameExists(newName)) {
        prompt.message("New Project Name already exist.", Prompt::Icon::Information);
        return false;
    }
    if (prompt.question("Do you want to copy project.", Prompt::Buttons::YesNo, Prompt::Icon::Question) !=
        Prompt::Answer::Yes)
        return false;
    // 0 means the source row was not found, and false returns without a message.
    if (CopyProjectTables(sourceId, newName) == 0) return false;
    prompt.message("Record Saved Successfully", Prompt::Icon::Information);
    return true;
}

int Projects::CopyProjectTables(int sourceId, const QString& newName) {
    const QString code = ctx_.state.CurrentClientCode;
    // The program's own per-project tables that the registry lists for it, in registry order; no
    // registry text reaches a statement.
    const QStringList own = clsDBUtility::projectTables();
    QStringList ownLower;
    // Lower-cased copies let registry names match the program's list whatever their case.
    for (const QString& t : own) ownLower << t.toLower();
    QStringList tables;
    {
        QSqlQuery q = ctx_.db.query("SELECT TblName FROM " + quoted(Tables::Tables_Halvoric) + " WHERE Prj_Name=?",
                                    {ctx_.state.ProductTitle});
        while (q.next()) {
            const int i = ownLower.indexOf(q.value(0).toString().trimmed().toLower());
            // Only names in the program's list are taken, trimmed, and spelled as the program
            // lists them; repeats in the registry are dropped.
            if (i >= 0 && !tables.contains(own.at(i))) tables << own.at(i);
        }
    }
    Transaction tx(ctx_.db);
    const QString master = quoted(Tables::DBCMAProjectMaster);
    // The source row is locked so that the project is not deleted while it is copied.
    QSqlQuery source =
        ctx_.db.query("SELECT nProjID FROM " + master + " WHERE cCodeNo=? AND nProjID=? FOR UPDATE", {code, sourceId});
    // A missing source returns 0 before a number is taken, and the transaction is never committed.
    if (!source.next()) return 0;
    const int newId = NextProjectNumber();
    for (const QString& t : tables) {
        const QString table = Database::quoteIdentifier(t);
        const QString staging = Database::quoteIdentifier("tmp_" + t);
        // Rows already under the new number are removed first, so the copy never mixes with them.
        ctx_.db.exec("DELETE FROM " + table + " WHERE cCodeNo=? AND nProjID=?", {code, newId});
        // Dropped first in case a temporary table of that name is left over on this connection.
        ctx_.db.execText("DROP TEMPORARY TABLE IF EXISTS " + staging);
        // The staging table is created from the table itself, so its columns keep the table's
        // order for the INSERT ... SELECT * below.
        ctx_.db.exec("CREATE TEMPORARY TABLE " + staging + " SELECT * FROM " + table + " WHERE cCodeNo=? AND nProjID=?",
                     {code, sourceId});
        // Only the project master's row gets the new name; every other table's rows are only
        // renumbered.
        if (t.compare(Tables::DBCMAProjectMaster, Qt::CaseInsensitive) == 0)
            ctx_.db.exec("UPDATE " + staging + " SET nProjID=?, cProjName=?", {newId, BoundText(newName)});
        else
            ctx_.db.exec("UPDATE " + staging + " SET nProjID=?", {newId});
        ctx_.db.exec("INSERT INTO " + table + " SELECT * FROM " + staging);
        ctx_.db.execText("DROP TEMPORARY TABLE " + staging);
    }
    tx.commit();
    // The new number is returned only after every table was copied and the transaction committed.
    return newId;
}
