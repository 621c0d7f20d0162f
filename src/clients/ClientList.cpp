/*
 * Builds the client chooser on a grid model. prcGridEmpListHeadNew reads the column-order table
 * and records in positions_ which grid column, if any, each field occupies. FillClientList lays
 * out those columns first and then reads two stages: the assessment-year table for the current
 * Session, followed by the client master. A master row whose code already came from the first
 * stage is dropped. codeAt, nameAt and takeRow read rows back using the same positions_, so they
 * are only meaningful after a layout.
 */
#include "clients/ClientList.h"

#include <QSet>
#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/ClientColumns.h"
#include "core/Database.h"
#include "core/Prompt.h"
#include "core/Tables.h"
#include "grid/FlexGridModel.h"

namespace {

// The known rows of the column-order table: the particular and the heading of its column.
struct KnownColumn {
    const char* particular;
    const char* heading;
};
// Indexed by ClientList::Field, so the order must match the enum. particular is compared with the
// table's cParticular, and heading is the caption shown.
constexpr KnownColumn kColumns[ClientList::FieldCount] = {
    {"Code No", "Code No"},
    {"Name", "Name"},
    {"Status", "Status"},
    {"DO Birth/Incorporation", "DO Birth/Incorporation"},
    {"PAN", "PAN"},
    {"Father", "Father Name"},
    {"Address", "Address"},
    {"Area", "Area"},
    {"Group Name", "Group Name"},
};

// The thirteen parts of the address, in the order they are joined.
const char* const kAddressParts[] = {"cHouseNo", "cHouseName", "cStreet", "cArea", "cCity",  "cState",  "cPin",
                                     "cStdCode", "cPhone",     "cMobile", "cFax",  "cEmail", "cWebsite"};

constexpr int kAlignLeftCenter = 1;

// A typed prefix as a LIKE pattern: a backslash stands for itself (it would otherwise escape the
// closing %); % and _ keep their meaning.
QString prefixPattern(const QString& text) { return QString(text).replace("\\", "\\\\") + "%"; }

}  // namespace

// -1 means the field has no column until a layout assigns one.
ClientList::ClientList(AppContext& ctx) : ctx_(ctx) { positions_.fill(-1); }

QString ClientList::LayoutFailureText(const QString& description) {
    // Puts the description, the built-in title in brackets and the question on separate lines.
    return "0\n" + description + "\n[" + QString(ProgramState::BuiltInTitle) + "]\nDo you want continue...?";
}

void ClientList::prcGridEmpListHeadNew(FlexGridModel& grid) {
    // Starts from no columns and a single heading row, so a repeated layout never keeps old
    // columns.
    grid.setCols(0);
    grid.setRows(1);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    // Positions are cleared together with the grid so that none points at a removed column.
    positions_.fill(-1);
    try {
        QSqlQuery q = ctx_.db.query("Select * from " + QString(Tables::EmpListSort) + " Order by iSrNo ");
        while (q.next()) {
            const QString particular = q.value("cParticular").toString();
            for (int f = 0; f < FieldCount; ++f) {
                // A second row naming an already placed field is ignored. For rows "Name",
                // "Other", "Code No", Name gets column 0 and Code No gets column 1.
                if (particular != kColumns[f].particular || positions_[f] >= 0) continue;
                // Only the columns actually added count: an unknown row before a known one takes no place.
                const int k = grid.Cols();
                grid.setCols(k + 1);
                positions_[f] = k;
                grid.setTextMatrix(0, k, kColumns[f].heading);
                break;
            }
        }
    } catch (const DbError& e) {
        ctx_.writeLog(e.statement() + "\n" + e.serverMessage(), true);
        const Prompt::Answer a = ctx_.prompt->question(LayoutFailureText(e.description()), Prompt::Buttons::YesNo,
                                                       Prompt::Icon::Critical, ctx_.state.ProductTitle);
        if (a != Prompt::Answer::Yes) return;
    }
    // Only columns that were actually added are aligned.
    for (int c = 0; c < grid.Cols(); ++c) grid.setColAlignment(c, kAlignLeftCenter);
}

QList<ClientList::Row> ClientList::readStage(const QString& table, bool assessmentYear, const QString& codePrefix,
                                             const QString& namePrefix) {
    using ClientColumns::DecodeClientColumns;
    // Columns are qualified with T, the alias of the stage table, because the group and status
    // joins also have cName columns.
    auto dec = [&](const QString& column) { return DecodeClientColumns(ctx_, "T." + column, "False", 0); };
    const QString first = dec("cName"), middle = dec("cmidname"), last = dec("clastname");
    // The full name: a blank between two parts only when the later part is not empty.
    const QString fullName =
        "Concat(" + first + ", if(" + middle + "='','',' '), " + middle + ", if(" + last + "='','',' '), " + last + ")";
    QStringList address;
    for (const char* part : kAddressParts) address << dec(part);
    // The left joins keep clients that have no group or status. Only rows with cEmpType 'C' are
    // listed, and rows with iShowInCMA -1 are excluded while null is kept. The Session filter is
    // added only for the assessment-year stage.
    const QString sql = "SELECT T.cCodeNo, " + first + " AS cName, " + middle + " AS cmidname, " + last +
                        " AS clastname, L.cName AS ClnStatus, " + dec("dDOB") + " AS dDob, " + dec("cPAN") +
                        " AS CPan, " + dec("cFather") + " AS CFather, Concat(" + address.join(", ' ', ") +
                        ") AS ClnAddress, " + dec("cArea") + " AS cArea, T.cStatus, T.cGrpCode, G.cGrpName, " +
                        fullName + " AS FullName FROM " + Database::quoteIdentifier(table) + " T Left Join " +
                        QString(Tables::ListGrp) + " G On G.cGrpCode = T.cGrpCode Left Join " +
                        QString(Tables::Listfill) +
                        " L On L.cCode = T.cStatus And L.cType = 'Status' Where T.cEmpType = 'C' And T.cCodeNo Like ? "
                        "And " +
                        fullName + " Like ? And (T.iShowInCMA <> -1 Or T.iShowInCMA Is Null)" +
                        (assessmentYear ? QString(" And T.cSession = ?") : QString()) + " Order by FullName";
    // The parameter order follows the placeholders: code pattern, name pattern, then the session
    // when it is used.
    QVariantList params = {prefixPattern(codePrefix), prefixPattern(namePrefix)};
    if (assessmentYear) params << Session;
    QList<Row> rows;
    try {
        QSqlQuery q = ctx_.db.query(sql, params);
        while (q.next()) {
            auto v = [&](const char* column) { return q.value(column).toString(); };
            Row r;
            r[CodeNo] = v("cCodeNo");
            // The three parts are always joined with single blanks. First name "A", an empty
            // middle name and last name "B" give "A  B".
            r[Name] = v("cName") + " " + v("cmidname") + " " + v("clastname");
            r[Status] = v("ClnStatus");
            r[Dob] = v("dDob");
            // The PAN is upper-cased for display only.
            r[Pan] = v("CPan").toUpper();
            r[Father] = v("CFather").trimmed();
            r[Address] = v("ClnAddress").trimmed();
            r[Area] = v("cArea").trimmed();
            r[GroupName] = v("cGrpName");
            rows.append(r);
        }
    } catch (const DbError& e) {
        // The list keeps what it has; the failure goes to the log.
        ctx_.writeLog(e.statement() + "\n" + e.serverMessage(), true);
    }
    return rows;
}

// The layout runs first so positions_ matches this grid before any cell is written.
int ClientList::FillClientList(FlexGridModel& grid, const QString& codePrefix, const QString& namePrefix) {
    prcGridEmpListHeadNew(grid);
    const QList<Row> first = readStage(Tables::ListEmpAssesYear, true, codePrefix, namePrefix);
    QSet<QString> listed;
    for (const Row& r : first) listed.insert(r[CodeNo]);
    QList<Row> rows = first;
    // Assessment-year rows take priority. A code found in both tables appears once, with the
    // assessment-year values. Each stage is sorted by name on its own, so master-only rows follow
    // all first-stage rows.
    for (const Row& r : readStage(Tables::ListEmp, false, codePrefix, namePrefix))
        if (!listed.contains(r[CodeNo])) rows.append(r);

    // One extra row is added for the heading, so client i goes to grid row i + 1.
    grid.setRows(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const int row = i + 1;
        for (int f = 0; f < FieldCount; ++f)
            if (positions_[f] >= 0) grid.setTextMatrix(row, positions_[f], rows[i][f]);
        // The code is also stored as row data, so codeAt works even when the layout has no Code No
        // column.
        grid.setRowData(row, rows[i][CodeNo]);
    }
    return int(rows.size());
}

QString ClientList::codeAt(const FlexGridModel& grid, int row) const {
    // Row 0 is the heading and never holds a client.
    if (row < 1 || row >= grid.Rows()) return QString();
    if (positions_[CodeNo] >= 0) return grid.TextMatrix(row, positions_[CodeNo]);
    return grid.RowData(row).toString();
}

QString ClientList::nameAt(const FlexGridModel& grid, int row) const {
    // With no Name column the name is empty.
    if (row < 1 || row >= grid.Rows() || positions_[Name] < 0) return QString();
    return grid.TextMatrix(row, positions_[Name]);
}

bool ClientList::takeRow(const FlexGridModel& grid, int row) {
    if (row < 1 || row >= grid.Rows()) return false;
    // Shared state is written, so the chosen client becomes current for the rest of the program.
    ctx_.state.CurrentClientCode = codeAt(grid, row);
    ctx_.state.CurrentClientName = nameAt(grid, row);
    return true;
}
