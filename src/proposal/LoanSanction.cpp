/*
 * Keeps one sanction record per current project. Load reads it. Save checks the limits text, then
 * inserts or updates inside a transaction after RequireCurrentProject. Delete removes it after a
 * Yes. All statements are keyed by the current client code and project id.
 */
#include "proposal/LoanSanction.h"

#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/InputValidators.h"
#include "core/ProjectLock.h"
#include "core/Prompt.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "grid/BoundText.h"

namespace {
QString table() { return Database::quoteIdentifier(Tables::DBCMALoanSenctionDtl); }
}  // namespace

LoanSanction::LoanSanction(AppContext& ctx) : ctx_(ctx) {}

std::optional<LoanSanction::Record> LoanSanction::Load() {
    QSqlQuery q =
        ctx_.db.query("SELECT cDateSanc, nOrgRenew, cSancLimit FROM " + table() + " WHERE cCodeNo=? And nProjID=?",
                      ProjectKey::Current(ctx_.state).params());
    // Only the first row read is returned; nullopt means the project has none.
    if (!q.next()) return std::nullopt;
    return Record{q.value(0).toString(), q.value(1).toInt(), q.value(2).toString()};
}

bool LoanSanction::Save(const QString& date, const QString& choice, const QString& limits) {
    // The length check comes before any database work, so a refusal writes nothing.
    const QString refusal = CheckTextLength("Sanction Limits", limits, LimitsLength);
    if (!refusal.isEmpty()) {
        ctx_.prompt->message(refusal, Prompt::Icon::Information);
        return false;
    }
    // Only the exact text "ORIGINAL" gives 0; any other choice, an empty one included, gives 1.
    const int mark = choice == "ORIGINAL" ? 0 : 1;
    const QString code = ctx_.state.CurrentClientCode;
    const int project = ctx_.state.CurrentProjectId;
    Transaction tx(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    // The project's row is taken first, so that two saves at once never make two rows.
    const bool exists =
        ctx_.db.scalar("SELECT COUNT(*) FROM " + table() + " WHERE cCodeNo=? And nProjID=? FOR UPDATE", {code, project})
            .toLongLong() > 0;
    qint64 matched = 0;
    if (!exists)
        matched = ctx_.db.exec(
            "INSERT INTO " + table() + " (cCodeNo, nProjID, cDateSanc, cSancLimit, nOrgRenew) VALUES (?, ?, ?, ?, ?)",
            {code, project, BoundText(date), BoundText(limits), mark});
    else
        matched = ctx_.db.exec(
            "UPDATE " + table() + " SET cDateSanc=?, cSancLimit=?, nOrgRenew=? WHERE cCodeNo=? And nProjID=?",
            {BoundText(date), BoundText(limits), mark, code, project});
    // The message and the result both follow the commit.
    tx.commit();
    if (matched > 0) ctx_.prompt->message("Data save successfully", Prompt::Icon::Information);
    return matched > 0;
}

bool LoanSanction::Delete() {
    if (ctx_.prompt->question("Are you sure, you want to Delete this records", Prompt::Buttons::YesNo,
                              Prompt::Icon::None) != Prompt::Answer::Yes)
        return false;
    ctx_.db.exec("DELETE FROM " + table() + " WHERE cCodeNo=? And nProjID=?", ProjectKey::Current(ctx_.state).params());
    // Returns true after a Yes, whether or not a row existed to delete.
    return true;
}
