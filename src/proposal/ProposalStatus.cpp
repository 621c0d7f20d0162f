/*
 * Builds the proposal status list: every project of every client joined to its loan sanction, if
 * any. The list is filtered to all, sanctioned or pending projects and written into a six-column
 * grid with a running serial number and column widths fitted to the longest text.
 */
#include "proposal/ProposalStatus.h"

#include <QSqlQuery>
#include <algorithm>

#include "core/AppContext.h"
#include "core/ClientColumns.h"
#include "core/Database.h"
#include "core/Tables.h"

ProposalStatus::ProposalStatus(AppContext& ctx) : ctx_(ctx) {}

void ProposalStatus::FillGrid(FlexGridModel& g, Filter filter) {
    const QString names = ClientColumns::DecodeClientColumns(ctx_, "", "False", 1);
    QString sql = "SELECT 0,CONCAT_WS(' '," + names +
                  "),TPM.cProjName,TPM.cBankName,IFNULL(TLS.cDateSanc,''),"
                  "IFNULL(TLS.cSancLimit,'') FROM " +
                  QString(Tables::ListEmp) + " INNER JOIN " + QString(Tables::DBCMAProjectMaster) +
                  " TPM ON TPM.cCodeNo=" + Tables::ListEmp + ".cCodeNo LEFT JOIN " +
                  QString(Tables::DBCMALoanSenctionDtl) + " TLS ON TLS.cCodeNo=" + Tables::ListEmp +
                  ".cCodeNo AND TLS.nProjId=TPM.nProjId";
    // The LEFT JOIN gives NULL for a project with no sanction record, and IFNULL turns it into
    // empty text. Such a project therefore counts as pending, the same as one stored with an empty
    // date.
    if (filter == Sanctioned) sql += " WHERE IFNULL(TLS.cDateSanc,'')<>''";
    if (filter == Pending) sql += " WHERE IFNULL(TLS.cDateSanc,'')=''";
    g.Clear();
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setCols(6);
    g.setRows(1);
    QSqlQuery q = ctx_.db.query(sql);
    int serial = 0;
    while (q.next()) {
        ++serial;
        g.setRows(g.Rows() + 1);
        // Row 0 holds the headings, so the serial number equals the grid row; the query's first
        // column is never read.
        g.setTextMatrix(serial, 0, QString::number(serial));
        for (int c = 1; c < 6; ++c) g.setTextMatrix(serial, c, q.value(c).toString());
    }
    const char* headings[6] = {"S.No",      "CLIENT NAME",      "PROJECT NAME",
                               "BANK NAME", "DATE OF SANCTION", "SANCTION LIMITS"};
    for (int c = 0; c < 6; ++c) g.setTextMatrix(0, c, headings[c]);
    g.setBackColorFixed(FlexColor(0xE0E0E0));
    g.setCell(flexcpFontBold, 0, 0, 0, 5, true);
    g.CellBorderRange(0, 0, 0, 5, QColor(Qt::black), 1, 1, 1, 1, 1, 0);
    // Column widths fit their contents.
    for (int c = 0; c < 6; ++c) {
        int longest = 0;
        for (int r = 0; r < g.Rows(); ++r) longest = std::max(longest, int(g.TextMatrix(r, c).size()));
        // Each character adds 110 to a base of 120, headings included. For example, the heading
        // "SANCTION LIMITS" alone gives 120 + 15 x 110 = 1770.
        g.setColWidth(c, 120 + longest * 110);
    }
}
