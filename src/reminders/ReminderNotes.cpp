/*
 * Stores one RTF reminder note per client and project in the TblQylPAD table, keyed by client code
 * and cPrjName. It also keeps each client's note-window placement in user settings. Load returns
 * the stored note, or a welcome note when the table holds no notes at all. Save deletes, updates
 * or inserts inside one transaction, depending on the note's plain text and on whether a row
 * exists. FillReport lists every note of the project in a report grid, with the client's name and
 * the note as plain text.
 */
#include "reminders/ReminderNotes.h"

#include <QSqlQuery>
#include <QStringList>

#include "core/AppContext.h"
#include "core/ClientColumns.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "grid/FlexGridModel.h"
#include "platform/RtfCodec.h"
#include "platform/UserSettings.h"

namespace {
// The settings section that holds placements, with one key per client code.
const char* const kPlacementSection = "QRP";
}

ReminderNotes::ReminderNotes(AppContext& ctx) : ctx_(ctx) {}

QString ReminderNotes::WelcomeNote() {
    // A fixed RTF document, returned as it is.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
           "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
           "\\viewkind4\\uc1\\pard\\qc\\b\\f1\\fs28 Welcome to Reminder Pad\\par\r\n"
           "\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720\\b0\\fs24 "
           "You use as a reminder program.\\par\r\n"
           "{\\pntext\\f2\\'B7\\tab}You use to store Client information.\\par\r\n"
           "\\pard\\f0\\par\r\n\\par\r\n}\r\n";
}

ReminderNotes::Note ReminderNotes::Load(const QString& clientCode) {
    const QString table = Tables::TblQylPAD;
    QSqlQuery q =
        ctx_.db.query("select vNote from " + table + " where cCodeNo=? and cPrjName=?", {clientCode, cPrjName});
    Note note;
    // A stored row is returned even when its note is empty, and welcome stays false.
    if (q.next()) {
        note.rtf = q.value(0).toString();
        return note;
    }
    // The welcome note only while nobody has a note at all.
    if (!ctx_.db.query("select 1 from " + table + " limit 1").next()) {
        note.rtf = WelcomeNote();
        note.welcome = true;
    }
    return note;
}

void ReminderNotes::Save(const QString& clientCode, const QString& rtf, const QString& plainText) {
    const QString table = Tables::TblQylPAD;
    // The existence check and the write run in one transaction, which is committed only after the
    // write.
    Transaction tx(ctx_.db);
    // An empty plain text deletes the note even if the RTF still holds formatting; deleting a note
    // that does not exist changes nothing.
    if (plainText.isEmpty()) {
        ctx_.db.exec("delete from " + table + " where cCodeNo=? and cPrjName=?", {clientCode, cPrjName});
    } else if (ctx_.db
                   .query("select 1 from " + table + " where cCodeNo=? and cPrjName=? for update",
                          {clientCode, cPrjName})
                   .next()) {
        ctx_.db.exec("update " + table + " set vNote=? where cCodeNo=? and cPrjName=?", {rtf, clientCode, cPrjName});
    } else {
        ctx_.db.exec("insert into " + table + " (cCodeNo, vNote, cPrjName) values (?, ?, ?)",
                     {clientCode, rtf, cPrjName});
    }
    tx.commit();
}

QString ReminderNotes::PlacementText(int left, int top, int width, int height) {
    // For example, 10, 20, 300, 200 gives "10|20|300|200", the form that RolledDownHeight reads
    // back.
    return QString("%1|%2|%3|%4").arg(left).arg(top).arg(width).arg(height);
}

QString ReminderNotes::Placement(const QString& clientCode, const QString& fallback) const {
    return ctx_.settings.GetSetting(cPrjName, kPlacementSection, clientCode, fallback);
}

void ReminderNotes::SavePlacement(const QString& clientCode, int left, int top, int width, int height) {
    ctx_.settings.SaveSetting(cPrjName, kPlacementSection, clientCode, PlacementText(left, top, width, height));
}

// Takes the fourth field as the height. "10|20|300|200" with a header height of 40 gives 200. A
// height not above the header, a field that is not a number, or a field count other than four
// gives MinHeight.
int ReminderNotes::RolledDownHeight(const QString& setting, int headerHeight) {
    const QStringList parts = setting.split('|');
    if (parts.size() == 4) {
        bool ok = false;
        const int height = parts[3].trimmed().toInt(&ok);
        if (ok && height > headerHeight) return height;
    }
    return MinHeight;
}

int ReminderNotes::FillReport(FlexGridModel& grid) {
    using ClientColumns::DecodeClientColumns;
    const QString name = "concat_ws(' '," + DecodeClientColumns(ctx_, "LS.cName", "False", 0) + ", " +
                         DecodeClientColumns(ctx_, "LS.cMidName", "False", 0) + ", " +
                         DecodeClientColumns(ctx_, "LS.cLastName", "False", 0) + ")";
    // The grid is reset to a single fixed row and column before the query fills it.
    grid.setRows(1);
    grid.setCols(1);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    // S.No and Reminder come back empty and are filled in below. The left join keeps notes whose
    // client is missing from ListEmp, and concat_ws skips the missing parts of such a name.
    grid.setDataSource(ctx_.db.query("select vNote,'' as `S.No`," + name + "Name,'' as `Reminder` from " +
                                         QString(Tables::TblQylPAD) + " QP left join " + QString(Tables::ListEmp) +
                                         " LS on QP.cCodeNo=LS.cCodeNo where QP.cPrjName=?",
                                     {QString(cPrjName)}));
    grid.setColHidden(0, true);
    grid.setColHidden(NoteColumn, true);
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        // Rows are numbered from 1 below the fixed rows: with one fixed row, row 1 gets "1.".
        grid.setTextMatrix(r, NumberColumn, QString::number(r - grid.FixedRows() + 1) + ".");
        // The Reminder column gets the note's plain text, decoded from the hidden RTF column.
        grid.setTextMatrix(r, ReminderColumn, RtfCodec::PlainText(grid.TextMatrix(r, NoteColumn)));
    }
    // The count of notes, that is the rows below the fixed ones; 0 when the project has no notes.
    return grid.Rows() - grid.FixedRows();
}
