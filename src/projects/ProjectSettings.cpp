/*
 * Reads, checks and stores the current project's settings row and the amount format shared by the
 * whole database. The lists and checks (DecimalFormats, FormatChoice, BaseYearInLimit,
 * CheckChoices) are static and touch no table, so the window can test values before saving. The
 * readers query the tables through the shared context. Save runs its checks in a fixed order and
 * asks once before a first row. It then writes the settings row and the amount format in one
 * transaction under the project's lock, copies the new values into ProgramState, and restores the
 * earlier ProgramState if any statement fails.
 */
#include "projects/ProjectSettings.h"

#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Database.h"
#include "core/DerivedRowNotes.h"
#include "core/InputValidators.h"
#include "core/ProgramState.h"
#include "core/ProjectLock.h"
#include "core/Prompt.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "engine/clsDBCalculation.h"
#include "grid/BoundText.h"

namespace {
// Every table name goes through the database's identifier quoting before it is joined into a
// statement.
QString quoted(const char* table) { return Database::quoteIdentifier(table); }
}  // namespace

ProjectSettings::ProjectSettings(AppContext& ctx) : ctx_(ctx) {}

// Position 0, "None", is the only entry Save stores differently (as the empty format); the nine
// others are stored as they read.
QStringList ProjectSettings::DecimalFormats() {
    return {"None", "0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000", "0.0000000", "0.00000000"};
}

// The reverse of Save's mapping, so a stored format finds its list entry: "" gives "None", "0.00"
// gives "0.00".
QString ProjectSettings::FormatChoice(const QString& amountFormat) {
    return amountFormat.isEmpty() ? QString("None") : amountFormat;
}

// Reads the AMTFORMAT row of the list table under the caller's transaction, if any; with no such
// row it falls back to the format already held in ProgramState.
QString ProjectSettings::StoredFormat() {
    QSqlQuery q = ctx_.db.query("SELECT cName FROM " + quoted(Tables::Listfill) + " WHERE cType='AMTFORMAT'");
    return q.next() ? q.value(0).toString() : ctx_.state.AmountFormat;
}

// The current project is found by client code and project number. Months and projection years are
// read as doubles and truncated, so a stored 12.0 gives 12. No row gives nullopt.
std::optional<ProjectSettings::Settings> ProjectSettings::LoadAdditionalInfo() {
    QSqlQuery q =
        ctx_.db.query("SELECT * FROM " + quoted(Tables::DBCMAAdditionalInfo) + " WHERE cCodeNo=? And nProjID=?",
                      ProjectKey::Current(ctx_.state).params());
    if (!q.next()) return std::nullopt;
    Settings s;
    s.unitType = q.value("nUnitType").toInt();
    s.baseYear = q.value("cBaseYear").toString();
    s.dataMonths = int(q.value("nDataMonths").toDouble());
    s.projectionYears = int(q.value("nProjectionYr").toDouble());
    s.qtyReq = q.value("nQtyReq").toInt();
    s.inputFig = q.value("nInputFig").toInt();
    s.firmId = q.value("iFirmID").toInt();
    s.memberNo = q.value("cMemNo").toInt();
    return s;
}

// Each entry takes the firm's name as its caption and iFirmID as its number; there is no ORDER BY,
// so the order is whatever the query returns.
QList<ProjectSettings::ListEntry> ProjectSettings::FirmList() {
    QList<ListEntry> firms;
    QSqlQuery q = ctx_.db.query("SELECT iFirmID, cFirmName FROM " + quoted(Tables::dbcamaster));
    while (q.next()) firms.append({q.value(1).toString(), q.value(0).toInt()});
    return firms;
}

// "--NONE--" with 0 is always the first entry. cMemNo is converted through CellNumber and kept
// only inside the int range. A value like 3e10 is listed as 0, and a fraction such as 12.7 is
// truncated to 12 by the cast.
QList<ProjectSettings::ListEntry> ProjectSettings::MemberList(int firmId) {
    QList<ListEntry> members{{"--NONE--", 0}};
    QSqlQuery q =
        ctx_.db.query("SELECT cMemName, cMemNo FROM " + quoted(Tables::dbCAMember) + " WHERE iFirmID=?", {firmId});
    while (q.next()) {
        const double no = CellNumber(q.value(1).toString());
        members.append({q.value(0).toString(), no >= -2147483648.0 && no <= 2147483647.0 ? int(no) : 0});
    }
    return members;
}

// With the bounds 2000 and 9999 this gives "2000:9999", the text quoted when a base year is
// refused.
QString ProjectSettings::BaseYearLimit() { return QString("%1:%2").arg(FirstBaseYear).arg(LastBaseYear); }

// After trimming, only one to four digits pass to the range test, so "20245", "-2024" and "20 4"
// fail early. " 2024 " passes and "1999" fails the range.
bool ProjectSettings::BaseYearInLimit(const QString& baseYear) {
    const QString year = baseYear.trimmed();
    if (year.isEmpty() || year.size() > 4 || !IsAllDigits(year)) return false;
    return year.toInt() >= FirstBaseYear && year.toInt() <= LastBaseYear;
}

// The first failing check gives the message, so months 0 together with 9 projection years reports
// only the months. An empty string means every value passed.
QString ProjectSettings::CheckChoices(const Settings& s, const QString& formatChoice) {
    if (s.dataMonths < 1 || s.dataMonths > 12) return "First year data available for months must be from 1 to 12.";
    if (s.projectionYears < 1 || s.projectionYears > MaxProjectionYears)
        return QString("Projections required for years must be from 1 to %1.").arg(MaxProjectionYears);
    if (s.unitType < 0 || s.unitType > 2) return "Actual financial statements available last must be 0, 1 or 2 years.";
    if (s.qtyReq < 0 || s.qtyReq > 1) return "Whether quantitative details are required must be Yes or No.";
    if (s.inputFig < 0 || s.inputFig > 3) return "Figures required in must be Rupees, Thousands, Lakhs or Crores.";
    if (!DecimalFormats().contains(formatChoice)) return "Decimal Round Format must be one of the listed formats.";
    return {};
}

// Both are needed: without a settings row the partner list stays closed whatever the client's
// status code.
bool ProjectSettings::PartnersAllowed(const ProgramState& state, bool hasSettingsRow) {
    return hasSettingsRow && state.CurrentClientStatus == "03";
}

ProjectSettings::SaveResult ProjectSettings::Save(const Settings& s, const QString& formatChoice,
                                                  const std::optional<QString>& formatShown) {
    Prompt& prompt = *ctx_.prompt;
    if (s.baseYear.trimmed().isEmpty()) {
        prompt.message("Base Year Date cannot be blank", Prompt::Icon::Information);
        return SaveResult::BaseYearBlank;
    }
    if (!BaseYearInLimit(s.baseYear)) {
        prompt.message("Your input limit is '" + BaseYearLimit() + "'", Prompt::Icon::Information);
        return SaveResult::BaseYearOutOfRange;
    }
    if (const QString refusal = CheckChoices(s, formatChoice); !refusal.isEmpty()) {
        prompt.message(refusal, Prompt::Icon::Information);
        return SaveResult::OutOfRange;
    }
    // The goods check runs before the question and before any write, so a project without items
    // never opens the transaction.
    clsDBCalculation engine(ctx_);
    if (!engine.ChkEntryGoods()) {
        prompt.message("Kindly fill the details in the Creation of Items/Goods.", Prompt::Icon::Information);
        return SaveResult::NoItems;
    }
    const QString code = ctx_.state.CurrentClientCode;
    const int project = ctx_.state.CurrentProjectId;
    const QString table = quoted(Tables::DBCMAAdditionalInfo);
    // This count decides both the INSERT or UPDATE branch and whether the one-time question below
    // is asked.
    const bool exists =
        ctx_.db.scalar("SELECT COUNT(*) FROM " + table + " WHERE cCodeNo=? And nProjID=?", {code, project})
            .toLongLong() > 0;
    if (!exists &&
        prompt.question("You will not be able to edit the actual financial statements available last. Are you sure "
                        "you want to continue?",
                        Prompt::Buttons::YesNo, Prompt::Icon::Information) != Prompt::Answer::Yes)
        return SaveResult::Declined;

    // "None" is stored as the empty string; any other choice is passed through BoundText first.
    QString format = formatChoice == "None" ? QString("") : BoundText(formatChoice);
    ProgramState& st = ctx_.state;
    // A full copy taken before any field changes, so the catch can put back everything this save
    // overwrote, AmountFormat included.
    const ProgramState before = st;
    qint64 matched = 0;
    // A format the user chose in the box is stored over whatever another workstation stored: the lock's note of
    // that other format would tell of one this save replaces at once.
    struct QuietFollow {
        // Moves FormatFollowedNote aside for the save; the destructor moves it back on every exit,
        // exceptions included, so the note is silent only while this Save runs.
        ProgramState& state;
        ContextHook<void(const QString&)> note;
        explicit QuietFollow(ProgramState& s) : state(s), note(std::move(s.FormatFollowedNote)) {
            state.FormatFollowedNote = ContextHook<void(const QString&)>();
        }
        ~QuietFollow() { state.FormatFollowedNote = std::move(note); }
    };
    std::optional<QuietFollow> quiet;
    // Silenced only when the user moved the box away from what it showed. Without formatShown,
    // nothing is silenced.
    if (formatShown && formatChoice != *formatShown) quiet.emplace(st);
    try {
        // The settings, the amount format and the rows derived from them (the chart's years, the loans' years,
        // the stored totals) in one transaction under the project's lock: stored together or not at all.
        Transaction tx(ctx_.db);
        // Taken first, so every later read in the transaction, StoredFormat included, sees the
        // project under its lock.
        RequireCurrentProject(ctx_.db, ctx_.state);
        if (!exists) {
            // A new row: the calculation flags start as the yearly-figure windows expect them.
            matched = ctx_.db.exec("INSERT INTO " + table +
                                       " (cCodeNo, nProjID, nUnitType, cBaseYear, nDataMonths, nProjectionYr, nQtyReq, "
                                       "nInputFig, nMPBFCal, nDEPCal, nQDTLCal, nClsStkR, nClsStkW, nClsStkF, nSunCr, "
                                       "nSunDr, nLoanDir, iFirmID, cMemNo) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 1, 0, 0, 0, 0, 0, 0, ?, ?)",
                                   {code, project, s.unitType, s.baseYear.trimmed(), s.dataMonths, s.projectionYears,
                                    s.qtyReq, s.inputFig, s.firmId, s.memberNo});
        } else {
            // The update leaves the calculation flags alone; only a new row gets their starting
            // values.
            matched = ctx_.db.exec("UPDATE " + table +
                                       " SET nUnitType=?, cBaseYear=?, nDataMonths=?, nProjectionYr=?, nQtyReq=?, "
                                       "nInputFig=?, iFirmID=?, cMemNo=? WHERE cCodeNo=? And nProjID=?",
                                   {s.unitType, s.baseYear.trimmed(), s.dataMonths, s.projectionYears, s.qtyReq,
                                    s.inputFig, s.firmId, s.memberNo, code, project});
        }
        // The amount format is one row for the whole database, rewritten with the settings: the user's choice, or,
        // where the user left the box alone, the format stored now (read under the lock).
        if (formatShown && formatChoice == *formatShown) format = StoredFormat();
        const QString listfill = quoted(Tables::Listfill);
        // Delete then insert leaves exactly one AMTFORMAT row, however many there were before.
        ctx_.db.exec("DELETE FROM " + listfill + " WHERE cType='AMTFORMAT'");
        ctx_.db.exec("INSERT INTO " + listfill + " (cType, cName) VALUES ('AMTFORMAT', ?)", {format});
        st.AmountFormat = format;
        // When no row matched, the format is still stored and kept in ProgramState, but the
        // project's own settings there stay as they were.
        if (matched != 0) {
            // The project goes on under its new settings at once, and the rows derived from the old ones follow
            // them before any statement reads them.
            st.UnitType = s.unitType;
            st.BaseYear = s.baseYear.trimmed().toInt();
            st.DataMonths = s.dataMonths;
            st.ProjectionYears = s.projectionYears;
            // qtyReq 0 is "Yes" in the list, so 0 turns quantity details on and 1 turns them off.
            st.QtyDetailsOn = s.qtyReq == 0;
            st.InputFigureUnit = s.inputFig;
            // Only a row that existed before this save has its derived rows refreshed, and only
            // when a refresher is set. It runs inside the transaction, so the refresh is stored or
            // rolled back with the settings.
            if (exists && ctx_.refreshDerivedRows) ctx_.refreshDerivedRows(ctx_);
        }
        tx.commit();
    } catch (const DbError& e) {
        // Nothing of the save stays: the project goes on under the settings it had.
        st = before;
        const QString told =
            e.serverMessage() + "\n\nThe settings were not saved: the project keeps its earlier settings and figures.";
        // The kind of error is kept: a NoAnswerError is rethrown as one, with the same statement
        // and the added explanation.
        if (dynamic_cast<const NoAnswerError*>(&e)) throw NoAnswerError(e.statement(), told);
        throw DbError(e.statement(), told);
    }
    // Returned after the commit: the format stays stored, but no message is shown and onStored
    // does not run.
    if (matched == 0) return SaveResult::NotMatched;
    // Runs before the message, so the window already shows the stored values while the user reads
    // it.
    if (onStored) onStored();
    prompt.message("Record Saved Successfully", Prompt::Icon::Information);
    TellDerivedRowNotes(ctx_);
    return SaveResult::Saved;
}
