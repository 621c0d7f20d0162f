/*
 * Keeps the consultant firms in dbcamaster and their members in dbCAMember, each member row with
 * its own iSignID. FillFirmList and FillMemberGrid fill grid models from those tables. The member
 * grid always ends with one empty entry row, which checks treat apart and saves leave out.
 * SaveFirm runs checkSave, writes the firm and every member row in one transaction, then reloads
 * the firm and refills the grid. Deletes look at other tables first: a firm named in
 * DBCMAAdditionalInfo and a member named in dbcasel are kept. The Check helpers return an empty
 * string when a value passes, else the message to show.
 */
#include "consultants/ConsultantRegister.h"

#include <QSet>
#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/InputValidators.h"
#include "core/Prompt.h"
#include "core/StoredTextRoom.h"
#include "core/Tables.h"
#include "grid/BoundText.h"

namespace {

QString quoted(const char* table) { return Database::quoteIdentifier(table); }

// Only 1 counts as ticked; rows the register fills hold 2 when the box is not ticked.
bool ticked(const FlexGridModel& g, int row) {
    return g.Cell(flexcpChecked, row, ConsultantRegister::ColSignatory).toInt() == 1;
}

// The member column a text column of the member grid is saved to.
QString MemberColumn(int col) {
    switch (col) {
        case ConsultantRegister::ColMemNo:
            return "cMemNo";
        case ConsultantRegister::ColPan:
            return "cMemPAN";
        case ConsultantRegister::ColName:
            return "cMemName";
        case ConsultantRegister::ColDesignation:
            return "cMemDesig";
        case ConsultantRegister::ColAddress:
            return "cAddress";
        default:
            return {};
    }
}

}  // namespace

ConsultantRegister::ConsultantRegister(AppContext& ctx) : ctx_(ctx) {}

QStringList ConsultantRegister::StateList() {
    QStringList states;
    // Names are uppercased and come in the order the server returns, as there is no ORDER BY.
    QSqlQuery q = ctx_.db.query("SELECT cName FROM " + quoted(Tables::Listfill) + " WHERE cType='State'");
    while (q.next()) states << q.value(0).toString().toUpper();
    return states;
}

void ConsultantRegister::FillFirmList(FlexGridModel& g) {
    g.Clear();
    g.setFixedCols(0);
    g.setCols(3);
    g.setRows(1);
    g.setFixedRows(1);
    // Row 0 is the heading, and each firm adds one row under it.
    g.setTextMatrix(0, 0, "Firm ID");
    g.setTextMatrix(0, 1, "Reg No");
    g.setTextMatrix(0, 2, "Firm Name");
    QSqlQuery q = ctx_.db.query("SELECT iFirmID, cRegNo, cFirmName FROM " + quoted(Tables::dbcamaster));
    while (q.next()) {
        g.setRows(g.Rows() + 1);
        const int r = g.Rows() - 1;
        g.setTextMatrix(r, 0, QString::number(q.value(0).toLongLong()));
        g.setTextMatrix(r, 1, q.value(1).toString());
        g.setTextMatrix(r, 2, q.value(2).toString());
    }
    // The firm id stays in column 0 for callers to read but takes no width and is hidden.
    g.setColWidth(0, 0);
    g.setColHidden(0, true);
    g.setColWidth(1, 2200);
    g.setColWidth(2, 6000);
}

std::optional<ConsultantRegister::Firm> ConsultantRegister::LoadFirm(int firmId) {
    QSqlQuery q = ctx_.db.query("SELECT * FROM " + quoted(Tables::dbcamaster) + " WHERE iFirmID=?", {firmId});
    // No row for the id gives nullopt. Columns are read by name, so the SELECT * column order does
    // not matter.
    if (!q.next()) return std::nullopt;
    // NULL columns become empty strings.
    auto v = [&](const char* c) { return q.value(c).isNull() ? QString() : q.value(c).toString(); };
    Firm f;
    f.id = firmId;
    f.regNo = v("cRegNo");
    f.panNo = v("cPanNo");
    f.name = v("cFirmName");
    f.houseNo = v("cHouseNo");
    f.houseName = v("cHouseName");
    f.street = v("cStreet");
    f.area = v("cArea");
    f.city = v("cCity");
    f.state = v("cState");
    f.pin = v("cPIN");
    f.stdCode = v("cSTDCode");
    f.phone = v("cPhNo");
    f.mobile = v("cMobileNo");
    f.fax = v("cFAXNo");
    f.email = v("cEmail");
    f.remarks = v("cRemarks");
    return f;
}

void ConsultantRegister::AddEntryRow(FlexGridModel& g) {
    g.setRows(g.Rows() + 1);
    // The new last row starts with its signatory box unticked (2).
    g.setCell(flexcpChecked, g.Rows() - 1, ColSignatory, 2);
    g.setCell(flexcpAlignment, g.Rows() - 1, ColSignatory, 4);
}

void ConsultantRegister::FillMemberGrid(FlexGridModel& g, int firmId) {
    g.Clear();
    g.setFixedCols(0);
    g.setCols(8);
    g.setRows(1);
    g.setFixedRows(1);
    // The member's number, PAN, name and address are typed, the designation chosen, the signatory ticked; the
    // ids are the register's own. After the last member's tick a new line opens.
    g.setCellKinds({[](int, int c) {
                        // Columns before ColMemNo (the two ids) cannot be edited.
                        if (c < ColMemNo) return CellKind::Locked;
                        return c == ColSignatory || c == ColDesignation ? CellKind::Choice : CellKind::Typed;
                    },
                    true});
    const char* headings[8] = {"ID", "FirmID", "Mem No.", "PAN", "Member Name", "Designation", "Address", "Signatory"};
    const int widths[8] = {0, 0, 1000, 1500, 2500, 2500, 2900, 900};
    // The two id columns get width 0 and are hidden below.
    for (int c = 0; c < 8; ++c) {
        g.setTextMatrix(0, c, headings[c]);
        g.setColWidth(c, widths[c]);
        g.setColAlignment(c, 1);
    }
    g.setColHidden(ColSignId, true);
    g.setColHidden(ColFirmId, true);
    g.setColComboList(ColDesignation, "PROPRIETOR|PARTNER|INDIVIDUAL");
    QSqlQuery q = ctx_.db.query("SELECT * FROM " + quoted(Tables::dbCAMember) + " WHERE iFirmID=?", {firmId});
    while (q.next()) {
        g.setRows(g.Rows() + 1);
        const int r = g.Rows() - 1;
        g.setTextMatrix(r, ColSignId, QString::number(q.value("iSignID").toLongLong()));
        g.setTextMatrix(r, ColFirmId, QString::number(q.value("iFirmID").toLongLong()));
        g.setTextMatrix(r, ColMemNo, q.value("cMemNo").toString());
        g.setTextMatrix(r, ColPan, q.value("cMemPAN").toString());
        g.setTextMatrix(r, ColName, q.value("cMemName").toString());
        g.setTextMatrix(r, ColDesignation, q.value("cMemDesig").toString());
        g.setTextMatrix(r, ColAddress, q.value("cAddress").toString());
        // cSigning "N" gives an unticked box; any other stored value, empty included, gives a
        // ticked one.
        g.setCell(flexcpChecked, r, ColSignatory, q.value("cSigning").toString() == "N" ? 2 : 1);
        g.setCell(flexcpAlignment, r, ColSignatory, 4);
    }
    // Every fill ends with the entry row.
    AddEntryRow(g);
}

// The checks run in this order: firm name, firm text lengths, at least one member, a signatory,
// member numbers, member text lengths, then duplicates. The first failure shows its message and
// returns false.
bool ConsultantRegister::checkSave(const Firm& firm, FlexGridModel& g) {
    Prompt& prompt = *ctx_.prompt;
    const int last = g.Rows() - 1;  // the entry row
    if (firm.name.trimmed().isEmpty()) {
        prompt.message("Please Enter Company Name ");
        return false;
    }
    // The firm's texts against the lengths of their columns in dbcamaster (a column kept wider than the
    // program's takes what it holds).
    const StoredTextRoom room(ctx_.db, Tables::dbcamaster);
    struct FirmText {
        const char* field;
        const QString& text;
        const char* column;
        int length;
    };
    const FirmText texts[] = {{"Reg No.", firm.regNo, "cRegNo", 50},
                              {"PAN No.", firm.panNo, "cPanNo", 15},
                              {"Firm Name", firm.name, "cFirmName", 100},
                              {"House No.", firm.houseNo, "cHouseNo", 50},
                              {"House Name", firm.houseName, "cHouseName", 100},
                              {"Street", firm.street, "cStreet", 100},
                              {"Area", firm.area, "cArea", 100},
                              {"City", firm.city, "cCity", 100},
                              {"State", firm.state, "cState", 50},
                              {"PIN Code", firm.pin, "cPIN", 10},
                              {"STD Code", firm.stdCode, "cSTDCode", 50},
                              {"Phone", firm.phone, "cPhNo", 20},
                              {"Mobile", firm.mobile, "cMobileNo", 30},
                              {"Fax", firm.fax, "cFAXNo", 50},
                              {"E-mail", firm.email, "cEmail", 50},
                              {"Remark", firm.remarks, "cRemarks", 100}};
    for (const FirmText& t : texts) {
        // An empty refusal means the text fits the column's room.
        const QString refusal = CheckTextLength(t.field, t.text, room.length(t.column, t.length, t.text));
        if (!refusal.isEmpty()) {
            prompt.message(refusal, Prompt::Icon::Information);
            return false;
        }
    }
    // With the heading and the entry row only, Rows() is 2 and last is 1, so there is no member to
    // save.
    if (last <= 1) {
        prompt.message("Enter Member Details");
        return false;
    }
    // Only a member row that is saved can sign; the entry row is never saved.
    bool signatory = false;
    // Stops before last, so a tick on the entry row does not count.
    for (int r = 1; r < last; ++r) signatory = signatory || ticked(g, r);
    if (!signatory) {
        prompt.message("Please Select Signing Authority");
        return false;
    }
    // Goes up to last, so a PAN or name typed on the entry row without a number is refused too.
    for (int r = 1; r <= last; ++r) {
        if (g.TextMatrix(r, ColMemNo).isEmpty() &&
            (!g.TextMatrix(r, ColPan).isEmpty() || !g.TextMatrix(r, ColName).isEmpty())) {
            prompt.message("Blank Mem No. are not allowed.", Prompt::Icon::Information);
            return false;
        }
    }
    for (int r = 1; r <= last; ++r) {
        if (!IsAllDigits(g.TextMatrix(r, ColMemNo))) {
            prompt.message("Only Number Value allowed in Mem No", Prompt::Icon::Information);
            // The number that failed is cleared so the user types it again.
            g.setTextMatrix(r, ColMemNo, "");
            return false;
        }
    }
    // The non-strict session would cut a member's text silently.
    QList<NumberedRowGrid::TextLimit> memberLimits = MemberTextLimits();
    const StoredTextRoom memberRoom(ctx_.db, Tables::dbCAMember);
    // Each program limit is replaced by the room of its column in dbCAMember; TextsFit then checks
    // rows 1 through last - 1.
    for (NumberedRowGrid::TextLimit& t : memberLimits) t.length = memberRoom.length(MemberColumn(t.col), t.length);
    if (!NumberedRowGrid::TextsFit(g, 1, last - 1, memberLimits, &prompt)) return false;
    QSet<QString> seen;
    // Each row's number is checked against those of the rows above it, heading row included. The
    // first repeat refuses the save.
    for (int r = 0; r <= last; ++r) {
        const QString no = g.TextMatrix(r, ColMemNo);
        if (seen.contains(no)) {
            prompt.message("Duplicate Member No not allowed", Prompt::Icon::Information);
            return false;
        }
        seen.insert(no);
    }
    return true;
}

bool ConsultantRegister::SaveFirm(Firm& firm, FlexGridModel& g) {
    if (!checkSave(firm, g)) return false;
    Database& db = ctx_.db;
    // The order matches the UPDATE's SET list, with the id appended for its WHERE, and the
    // INSERT's columns up to iDefault.
    const QVariantList values{
        BoundText(firm.regNo),  BoundText(firm.name),    BoundText(firm.houseNo), BoundText(firm.houseName),
        BoundText(firm.street), BoundText(firm.area),    BoundText(firm.city),    BoundText(firm.state),
        BoundText(firm.pin),    BoundText(firm.stdCode), BoundText(firm.phone),   BoundText(firm.mobile),
        BoundText(firm.fax),    BoundText(firm.email),   BoundText(firm.remarks), BoundText(firm.panNo)};
    const QString master = quoted(Tables::dbcamaster);
    const QString member = quoted(Tables::dbCAMember);
    int id = firm.id;
    {
        // The commit comes only after every member row is written. The block closes the
        // transaction before the message and the reload.
        Transaction tx(db);
        if (id != 0) {
            QVariantList params = values;
            params << id;
            db.exec("UPDATE " + master +
                        " SET cRegNo=?, cFirmName=?, cHouseNo=?, cHouseName=?, cStreet=?, cArea=?, cCity=?, cState=?, "
                        "cPIN=?, cSTDCode=?, cPhNo=?, cMobileNo=?, cFAXNo=?, cEmail=?, cRemarks=?, cPanNo=? "
                        "WHERE iFirmID=?",
                    params);
        } else {
            db.exec("INSERT INTO " + master +
                        " (cRegNo, cFirmName, cHouseNo, cHouseName, cStreet, cArea, cCity, cState, cPIN, cSTDCode, "
                        "cPhNo, cMobileNo, cFAXNo, cEmail, cRemarks, cPanNo, iDefault) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                    values);
            // The number the server gave this row on this connection, whatever other installations add.
            id = db.scalar("SELECT LAST_INSERT_ID()").toInt();
        }
        // Rows 1 through Rows()-2: the heading and the entry row are never written.
        for (int r = 1; r < g.Rows() - 1; ++r) {
            const qint64 signId = qint64(g.ValueMatrix(r, ColSignId));
            const QString signing = ticked(g, r) ? "Y" : "N";
            // A row with id 0, or with an id no longer in the table, is inserted as a new member.
            const bool exists =
                signId != 0 &&
                db.scalar("SELECT COUNT(*) FROM " + member + " WHERE iSignID=?", {signId}).toLongLong() > 0;
            if (!exists)
                db.exec("INSERT INTO " + member +
                            " (iFirmID, cMemNo, cMemName, cMemDesig, cAddress, cSigning, cMemPAN) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)",
                        {id, BoundText(g, r, ColMemNo), BoundText(g, r, ColName), BoundText(g, r, ColDesignation),
                         BoundText(g, r, ColAddress), signing, BoundText(g, r, ColPan)});
            else
                db.exec("UPDATE " + member +
                            " SET iFirmID=?, cMemNo=?, cMemName=?, cMemDesig=?, cSigning=?, cMemPAN=?, cAddress=? "
                            "WHERE iSignID=?",
                        {id, BoundText(g, r, ColMemNo), BoundText(g, r, ColName), BoundText(g, r, ColDesignation),
                         signing, BoundText(g, r, ColPan), BoundText(g, r, ColAddress), signId});
        }
        tx.commit();
    }
    firm.id = id;
    ctx_.prompt->message("Saved Successfully!", Prompt::Icon::Information, "Firm Saved");
    // The reload and refill give new member rows their iSignIDs and a fresh entry row.
    if (auto reloaded = LoadFirm(id)) firm = *reloaded;
    FillMemberGrid(g, id);
    return true;
}

bool ConsultantRegister::DeleteFirm(const Firm& firm) {
    Prompt& prompt = *ctx_.prompt;
    // An id of 0 means no stored firm is on show.
    if (firm.id == 0) {
        prompt.message("Please Select Firm and Try again.", Prompt::Icon::Information);
        return false;
    }
    // A firm that prepares any project is kept, so that no project names a firm that is gone.
    if (ctx_.db.scalar("SELECT COUNT(*) FROM " + quoted(Tables::DBCMAAdditionalInfo) + " WHERE iFirmID=?", {firm.id})
            .toLongLong() > 0) {
        prompt.message(" [ " + firm.name + " ]  is Active with some Client", Prompt::Icon::Critical, "Can't Delete");
        return false;
    }
    if (prompt.question("Are You Sure do you want to Delete the Firm '" + firm.name + "' ?", Prompt::Buttons::YesNo,
                        Prompt::Icon::Question, "Confirm") != Prompt::Answer::Yes)
        return false;
    // The firm and all its members go in one transaction.
    Transaction tx(ctx_.db);
    ctx_.db.exec("DELETE FROM " + quoted(Tables::dbcamaster) + " WHERE iFirmID=?", {firm.id});
    ctx_.db.exec("DELETE FROM " + quoted(Tables::dbCAMember) + " WHERE iFirmID=?", {firm.id});
    tx.commit();
    return true;
}

bool ConsultantRegister::DeleteRow_Auditor(FlexGridModel& g, int row, int firmId) {
    // Row 0 is the heading. A row whose id is 0 was never stored, so it returns false with no
    // message.
    if (row < 1 || row >= g.Rows()) return false;
    const qint64 signId = qint64(g.ValueMatrix(row, ColSignId));
    if (signId == 0) return false;
    // The signatures of the family's other programs; without their table no member is in use there.
    const bool inUse =
        ctx_.db.tableExists(Tables::dbcasel) &&
        ctx_.db.scalar("SELECT COUNT(*) FROM " + quoted(Tables::dbcasel) + " WHERE iSignId=?", {signId}).toLongLong() >
            0;
    if (inUse) {
        ctx_.prompt->message("This Auditor is Active with some client", Prompt::Icon::Critical, "Can't Delete");
        return false;
    }
    // Refilling reloads every row from the table, so unsaved typing in other rows is replaced.
    ctx_.db.exec("DELETE FROM " + quoted(Tables::dbCAMember) + " WHERE iSignID=?", {signId});
    FillMemberGrid(g, firmId);
    ctx_.prompt->message("Auditor Deleted Successfully", Prompt::Icon::Information);
    return true;
}

QString ConsultantRegister::CheckPin(const QString& pin) {
    // Empty is accepted; otherwise exactly six digits are needed. "560001" passes and "56001" is
    // refused.
    if (pin.isEmpty() || (pin.size() == 6 && IsAllDigits(pin))) return QString();
    return "Invalid Pin code No.";
}

QString ConsultantRegister::CheckPan(QString& pan) {
    // The caller's text is uppercased in place, so it gets the uppercased PAN back.
    pan = pan.toUpper();
    if (pan.isEmpty() || pan == "PANAPPLIED") return QString();
    QString copy = pan;
    const QString result = ValidatePAN(copy);
    // Passes when ValidatePAN gives back the text itself or "PANAPPLIED"; any other result is the
    // message.
    if (result == copy || result == "PANAPPLIED") return QString();
    return result;
}

QString ConsultantRegister::CheckEmail(const QString& email) { return ValidateEmail(email); }

void ConsultantRegister::INCR_CELLlocal(FlexGridModel& g, GridCursor& cursor) {
    // Moves right up to the signatory column. Past it, the cursor wraps to ColMemNo on the next
    // row. Example: at (3, ColSignatory) with Rows() 4, an entry row is added and the cursor goes
    // to (4, ColMemNo).
    if (cursor.col < ColSignatory) {
        ++cursor.col;
        return;
    }
    if (cursor.row == g.Rows() - 1) AddEntryRow(g);
    ++cursor.row;
    cursor.col = ColMemNo;
}

void ConsultantRegister::KeepOneSignatory(FlexGridModel& g, int tickedRow) {
    if (!ticked(g, tickedRow)) return;
    // Any other row whose box value is not 0 is set to unticked, so at most one signatory stays
    // ticked.
    for (int r = 1; r < g.Rows(); ++r)
        if (r != tickedRow && g.Cell(flexcpChecked, r, ColSignatory).toInt() != 0)
            g.setCell(flexcpChecked, r, ColSignatory, 2);
}

void ConsultantRegister::MemberEdited(FlexGridModel& g, int row, int col) {
    // A PAN typed on the entry row makes it a member row, so a new entry row opens under it.
    if (col == ColPan && row == g.Rows() - 1 && !g.TextMatrix(row, col).isEmpty()) AddEntryRow(g);
}
