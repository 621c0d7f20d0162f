/*
 * Loads the client and project chosen in the program's state, fills the state with the project's
 * settings and returns a SelectionView of menu switches and panel captions. LoadCurrentProject
 * clears the remembered settings-row flag and format, lets loadProjectSettings set them from the
 * project's settings row, then compares the remembered format with the amount format it has just
 * read. When they differ, it brings the project's derived rows to that format under the project's
 * lock. FollowStoredFormat makes the same comparison for callers already inside a transaction. The
 * last client and project chosen are kept in the user settings between runs.
 */
#include "core/CurrentProject.h"

#include <QSqlRecord>

#include "core/AppContext.h"
#include "core/ClientColumns.h"
#include "core/Database.h"
#include "core/DerivedRowNotes.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/Prompt.h"
#include "core/Tables.h"
#include "platform/UserSettings.h"

namespace {
QString text(const QSqlQuery& q, const char* column) { return q.value(column).toString(); }

// The remembered format of a settings row: unset when NULL.
std::optional<QString> derivedFormatOf(const QSqlQuery& q) {
    // indexOf gives -1 when the table has no such column. That case is treated like NULL, and an
    // unset format never equals the current one, so it always asks for a refresh.
    const int column = q.record().indexOf(CurrentProject::DerivedFormatColumn);
    if (column < 0 || q.isNull(column)) return std::nullopt;
    return q.value(column).toString();
}

// A column read as a number, as the settings columns are: leading digits count, null is 0.
int number(const QSqlQuery& q, const char* column) {
    const QVariant v = q.value(column);
    if (v.isNull()) return 0;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (ok) return static_cast<int>(d);
    const QString s = v.toString().trimmed();
    int end = 0;
    if (end < s.size() && (s[end] == '-' || s[end] == '+')) ++end;
    while (end < s.size() && s[end].isDigit()) ++end;
    return s.left(end).toInt();
}
}  // namespace

CurrentProject::CurrentProject(AppContext& ctx) : ctx_(ctx) {}

// -1 is the unset value resetProjectSettings writes, so it reads as rupees like 0; any value above
// 2 or below -1 falls to crores.
QString CurrentProject::InputFigureCaption(int unit) {
    switch (unit) {
        case -1:
        case 0:
            return "Amount in Rupees";
        case 1:
            return "Amount in Thousand";
        case 2:
            return "Amount in Lakhs";
        default:
            return "Amount in Crores";
    }
}

QString CurrentProject::BaseYearCaption(const ProgramState& s) {
    return "Base Year : " + QString::number(s.BaseYear) + " / " + s.BusinessNature.toUpper();
}

// Each name is appended once, in order, with its switch; "&Transactions" needs both a client and a
// project, while the project menus look only at a non-zero project id. The nature is compared
// after toUpper, so "manufacturer" in any case counts.
QList<MenuEnableState> CurrentProject::EnableProjectMenus(const ProgramState& s) {
    using K = MenuEnableState::Kind;
    const bool client = !s.CurrentClientCode.isEmpty();
    const bool project = s.CurrentProjectId != 0;
    const bool manufacturer = s.BusinessNature.toUpper() == "MANUFACTURER";
    const bool baseYear = s.BaseYear != 0;
    QList<MenuEnableState> list;
    auto menus = [&](std::initializer_list<const char*> names, bool on) {
        for (const char* n : names) list.append({K::MenuCaption, n, on});
    };
    auto keys = [&](std::initializer_list<const char*> names, bool on) {
        for (const char* n : names) list.append({K::ToolbarKey, n, on});
    };
    menus({"Create Project", "Select Project"}, client);
    keys({"TBRPM"}, client);
    menus({"&Transactions"}, client && project);
    menus({"Project Report", "Means of Finance", "Additional Information"}, project);
    keys({"TBRADDINFO"}, project);
    menus({"Quantitaive Detail"}, s.QtyDetailsOn);
    keys({"TBRDTLST"}, s.QtyDetailsOn);
    menus({"Production Ratio"}, manufacturer);
    keys({"TBRPR"}, manufacturer);
    menus({"Installed Capacity", "Allocation Ratio", "Holding Period", "Profit And Loss A/c", "Balance Sheet",
           "&Reports", "&Blank Forms"},
          baseYear);
    keys({"TBRPNL", "TBRBSCR", "TBRBSDR", "sep2", "FRM1", "FRM2", "FRM3", "FRM4", "FRM5", "FRM5II", "FRM5III", "FRM6",
          rpt::Ratios, rpt::CashFlow},
         baseYear);
    return list;
}

// Sets -1 as the unset mark for the input unit and the preparer. DataMonths, DepCalcMode and the
// preparer's name are left as they are; LoadCurrentProject clears the name itself where it needs
// to.
void CurrentProject::resetProjectSettings() {
    ProgramState& s = ctx_.state;
    s.UnitType = 0;
    s.BaseYear = 0;
    s.QtyDetailsOn = false;
    s.ProjectionYears = 0;
    s.InputFigureUnit = -1;
    s.PreparedByFirmId = -1;
    s.PreparedByMemberNo = -1;
}

// With no settings row the settings are reset and settingsRow_ keeps the false LoadCurrentProject
// gave it, so no refresh of derived rows follows.
void CurrentProject::loadProjectSettings() {
    ProgramState& s = ctx_.state;
    QSqlQuery q =
        ctx_.db.query(QString("SELECT * FROM ") + Tables::DBCMAAdditionalInfo + " WHERE cCodeNo=? And nProjID=?",
                      {s.CurrentClientCode, s.CurrentProjectId});
    if (!q.next()) {
        resetProjectSettings();
        return;
    }
    settingsRow_ = true;
    derivedFormat_ = derivedFormatOf(q);
    s.UnitType = number(q, "nUnitType");
    s.BaseYear = number(q, "cBaseYear");
    s.DataMonths = number(q, "nDataMonths");
    s.ProjectionYears = number(q, "nProjectionYr");
    // Inverted: a stored 0 turns quantity details on, and any other number turns them off.
    s.QtyDetailsOn = number(q, "nQtyReq") == 0;
    s.DepCalcMode = number(q, "nDEPCal");
    s.InputFigureUnit = number(q, "nInputFig");
    s.PreparedByFirmId = number(q, "iFirmID");
    // Read through number(), so a member number stored as "007" becomes 7 before it is used to
    // look the member up.
    s.PreparedByMemberNo = number(q, "cMemNo");
    QSqlQuery m = ctx_.db.query(QString("SELECT cMemName FROM ") + Tables::dbCAMember + " WHERE iFirmID=? AND cMemNo=?",
                                {s.PreparedByFirmId, s.PreparedByMemberNo});
    // An unknown firm or member leaves the name empty rather than keeping the previous project's.
    s.PreparedByMemberName = m.next() ? text(m, "cMemName") : QString();
}

SelectionView CurrentProject::LoadCurrentProject() {
    ProgramState& s = ctx_.state;
    SelectionView view;
    // Cleared first so that a settings row read for an earlier project cannot trigger a refresh
    // for this one.
    settingsRow_ = false;
    derivedFormat_.reset();
    // The decoded name columns are spliced into the select list, so the name parts are read back
    // as plain text.
    const QString decoded = ClientColumns::DecodeClientColumns(ctx_, "", "", 1);
    QSqlQuery client = ctx_.db.query(
        "SELECT cCodeNo, cStatus," + decoded + " FROM " + Tables::ListEmp + " WHERE cCodeNo=?", {s.CurrentClientCode});
    if (!client.next()) {
        // Nothing of the previous client may stay on show.
        s.CurrentClientCode.clear();
        s.CurrentProjectId = 0;
        s.CurrentClientName.clear();
        s.CurrentClientStatus.clear();
        s.CurrentProjectName.clear();
        s.BusinessNature.clear();
        s.PreparedByMemberName.clear();
        resetProjectSettings();
        // Only this branch gives the panel a fallback text. For a known client whose status code
        // is not in Listfill, the panel stays empty.
        view.statusPanel = QString("Status");
        view.followUp = SelectionView::FollowUp::ClientList;
    } else {
        s.CurrentClientName = text(client, "cName") + " " + text(client, "cmidname") + " " + text(client, "clastname");
        s.CurrentClientStatus = text(client, "cStatus");
        QSqlQuery project = ctx_.db.query(QString("SELECT cProjName,cBussNature FROM ") + Tables::DBCMAProjectMaster +
                                              " WHERE cCodeNo=? And nProjID=?",
                                          {s.CurrentClientCode, s.CurrentProjectId});
        if (!project.next()) {
            s.CurrentProjectName.clear();
            s.BusinessNature.clear();
            resetProjectSettings();
            // Asks the caller to show the project list for this client, since the stored project
            // id does not belong to it.
            s.FlagType = win::SelectProject;
            view.followUp = SelectionView::FollowUp::ProjectList;
        } else {
            s.CurrentProjectName = text(project, "cProjName");
            s.BusinessNature = text(project, "cBussNature");
            loadProjectSettings();
        }
    }
    view.menus = EnableProjectMenus(s);
    // After the client is cleared this reads "[] " because both the code and the name are empty.
    view.clientPanel = "[" + s.CurrentClientCode + "] " + s.CurrentClientName;
    QSqlQuery status =
        ctx_.db.query(QString("SELECT cName FROM ") + Tables::Listfill + " WHERE cType='Status' And cCode=?",
                      {s.CurrentClientStatus});
    if (status.next()) view.statusPanel = status.value(0).toString();
    view.projectCaption = s.CurrentProjectName.toUpper();
    view.baseYearCaption = BaseYearCaption(s);
    view.inputFigureCaption = InputFigureCaption(s.InputFigureUnit);
    QSqlQuery format = ctx_.db.query(QString("Select cName from ") + Tables::Listfill + " where cType='AMTFORMAT'");
    // Without an AMTFORMAT row the amount format from before is kept.
    if (format.next()) s.AmountFormat = format.value(0).toString();
    // Before anything of the project is shown: its derived rows at the precision the format now shows (another
    // project's settings, or another workstation, may have changed the format since they were computed).
    if (settingsRow_ && derivedFormat_ != s.AmountFormat) bringDerivedRowsToFormat();
    return view;
}

// A NULL written here would read back as unset and never match, so every opening would refresh the
// rows again; binding "" keeps "None" comparable.
void CurrentProject::RememberDerivedFormat(AppContext& ctx) {
    // Bound as text, never NULL: the empty format ("None") is a format like any other.
    const QString format = ctx.state.AmountFormat.isNull() ? QString("") : ctx.state.AmountFormat;
    ctx.db.exec(QString("UPDATE ") + Tables::DBCMAAdditionalInfo + " SET " + DerivedFormatColumn +
                    "=? WHERE cCodeNo=? AND nProjID=?",
                {format, ctx.state.CurrentClientCode, ctx.state.CurrentProjectId});
}

// An empty format is named "None", as the format list names it.
QString CurrentProject::FormatFollowedNote(const QString& format) {
    return "The amount format was changed on another computer to \"" + (format.isEmpty() ? QString("None") : format) +
           "\": this computer now computes, stores and shows the figures in it.";
}

// A non-null `read` supplies the format, settings row and remembered format the caller already
// read in its transaction. With null, both are queried now.
void CurrentProject::FollowStoredFormat(AppContext& ctx, const StoredFormats* read) {
    ProgramState& s = ctx.state;
    // Read in the caller's transaction, with or after the project's lock: the format and the rows computed in it are
    // of one moment, whatever another workstation's change of the format commits meanwhile.
    std::optional<QString> stored;
    if (read) {
        stored = read->amountFormat;
    } else {
        QSqlQuery format = ctx.db.query(QString("Select cName from ") + Tables::Listfill + " where cType='AMTFORMAT'");
        if (format.next()) stored = format.value(0).toString();
    }
    // The note is sent only when the stored format really changed and a receiver is set. A missing
    // AMTFORMAT row changes nothing.
    if (stored && *stored != s.AmountFormat) {
        s.AmountFormat = *stored;
        if (s.FormatFollowedNote) s.FormatFollowedNote(FormatFollowedNote(*stored));
    }
    // Nothing to refresh without a refresher or without both a client and a project selected.
    if (!ctx.refreshDerivedRows || s.CurrentClientCode.isEmpty() || s.CurrentProjectId == 0) return;
    // The rows the feature schedules keep are brought to the format as the opening brings them, before anything
    // reads them (the project was opened, or last refreshed, in another format).
    bool settingsRow = false;
    std::optional<QString> derived;
    if (read) {
        settingsRow = read->settingsRow;
        derived = read->derivedFormat;
    } else {
        QSqlQuery q = ctx.db.query(QString("SELECT ") + DerivedFormatColumn + " FROM " + Tables::DBCMAAdditionalInfo +
                                       " WHERE cCodeNo=? And nProjID=?",
                                   {s.CurrentClientCode, s.CurrentProjectId});
        settingsRow = q.next();
        if (settingsRow) derived = derivedFormatOf(q);
    }
    // A settings row whose remembered format is NULL or different triggers the refresh, for
    // example a row remembered as "None" while the format is now a non-empty one.
    if (settingsRow && derived != s.AmountFormat) ctx.refreshDerivedRows(ctx);
}

// Runs in its own transaction, retried once on deadlock. The notes collected by the refresh are
// told only after the commit succeeds.
void CurrentProject::bringDerivedRowsToFormat() {
    if (!ctx_.refreshDerivedRows) return;
    ProgramState& s = ctx_.state;
    try {
        RetryOnceOnDeadlock(ctx_.db, [&] {
            Transaction tx(ctx_.db);
            // The lock reads the format and the remembered one again (another workstation may have changed the
            // one or brought the rows up to date meanwhile) and refreshes the rows when they still differ.
            LockCurrentProject(ctx_.db, s);
            // When the state carries its own FollowStoredFormat, following is left to it;
            // otherwise the static one runs here, after the lock and inside the transaction.
            if (!s.FollowStoredFormat) FollowStoredFormat(ctx_);
            tx.commit();
        });
        TellDerivedRowNotes(ctx_);
    } catch (const DbError& e) {
        // A server that stops answering ends here with the exception passed on. Any other database
        // error only warns, and the project stays open on its stored rows.
        if (dynamic_cast<const NoAnswerError*>(&e)) throw;
        const QString shown = s.AmountFormat.isEmpty() ? QString("None") : s.AmountFormat;
        ctx_.prompt->message(
            "The figures the program derives for this project (the loans' yearly interest and balances, the "
            "depreciation chart, the stored totals and the closing stocks) could not be brought to the amount format "
            "\"" +
                shown + "\":\n\n" + e.serverMessage() +
                "\n\nThe project's figures are kept as they were stored; they are brought up to date the next time the "
                "project is opened.",
            Prompt::Icon::Warning);
    }
}

// A pCode that is not a whole number, such as "abc", selects no project (0); surrounding spaces
// are trimmed first, so " 5 " gives 5.
void CurrentProject::ReadLastSelection() {
    ProgramState& s = ctx_.state;
    s.CurrentClientCode = ctx_.settings.GetSetting(s.ProductTitle, SettingsSection, "cCode", "");
    bool ok = false;
    const int project = ctx_.settings.GetSetting(s.ProductTitle, SettingsSection, "pCode", "0").trimmed().toInt(&ok);
    s.CurrentProjectId = ok ? project : 0;
}

SelectionView CurrentProject::RestoreLastSelection() {
    ReadLastSelection();
    return LoadCurrentProject();
}

// sync writes both values out at once, rather than leaving them to be written later.
void CurrentProject::SaveCurrentSelection() {
    const ProgramState& s = ctx_.state;
    ctx_.settings.SaveSetting(s.ProductTitle, SettingsSection, "cCode", s.CurrentClientCode);
    ctx_.settings.SaveSetting(s.ProductTitle, SettingsSection, "pCode", QString::number(s.CurrentProjectId));
    ctx_.settings.sync();
}

// Worked example: house "12", no house name, street "MG Road", no area, city "Pune", pin "411001",
// state "MH" gives "12, MG Road, Pune-411001, MH". With city and pin both empty, the inner
// Concat_ws gives '', and the outer NULLIF drops it.
QString CurrentProject::GetClientAddress() {
    // Empty address parts decode to empty text, not NULL: NULLIF lets the joins pass over them as over NULLs,
    // so a client without a house name does not get ", ," in the heading.
    const QString emp = Tables::ListEmp;
    auto d = [&](const char* column) {
        return "NULLIF(" + ClientColumns::DecodeClientColumns(ctx_, emp + "." + column, "False", 0) + ", '')";
    };
    // The replace collapses a doubled comma that commas inside the parts themselves can leave
    // behind.
    const QString sql = "Select replace(Concat_ws(', '," + d("cHouseNo") + ", " + d("cHouseName") + ", " +
                        d("cStreet") + ", " + d("cArea") + ", NULLIF(Concat_ws('-'," + d("cCity") + ", " + d("cPin") +
                        "), ''), " + d("cState") + "),',,',',')Address from " + emp + " where cCodeNo=?";
    QSqlQuery q = ctx_.db.query(sql, {ctx_.state.CurrentClientCode.trimmed()});
    return q.next() ? q.value(0).toString() : QString();
}

// itemType "ALL" lists every type. An empty secondType filters on one type and a non-empty one on
// either; rows come ordered by type, then id.
int CurrentProject::OpenItemGoodsList(QSqlQuery& rows, const QString& itemType, const QString& secondType) {
    QString sql = QString("SELECT * FROM ") + Tables::DBCMAItemGoodsDtl + " WHERE cCodeNo=? And nProjID=?";
    QVariantList params{ctx_.state.CurrentClientCode, ctx_.state.CurrentProjectId};
    if (itemType != "ALL") {
        if (!secondType.isEmpty()) {
            sql += " And (cType=? OR cType=?)";
            params << itemType << secondType;
        } else {
            sql += " And cType=?";
            params << itemType;
        }
    }
    sql += " ORDER BY cType,nIGDID";
    rows = ctx_.db.query(sql, params);
    const int size = rows.size();
    // A size of -1 means the driver does not report it.
    if (size >= 0) return size;
    // A driver that does not report the size: count the rows and go back before the first.
    int n = 0;
    while (rows.next()) ++n;
    // Counting moved the rows past their end. Running the query again hands the caller rows placed
    // before the first, as the size branch does.
    rows = ctx_.db.query(sql, params);
    return n;
}
