// The interest chart of a term loan: the schedule the loan window wrote, line by line, with the
// interest and principal of each financial year on its 31 March line. The chart shows its amounts with
// two decimals and its yearly sums as plain numbers whatever the project's amount format: a whole-number
// project still sees the paise of an instalment.
#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "reports/clsReportData.h"

void clsReportData::FillInterestChart(FlexGridModel& g) {
    const QString table = Database::quoteIdentifier(Tables::DBTmpInterestChart);
    // Opened without a schedule written on this connection (the table is gone once a chart was
    // shown), the chart shows its headings only.
    ctx_.db.execText(QString("CREATE TEMPORARY TABLE IF NOT EXISTS %1 (RecID int NOT NULL, cDate varchar(15) NOT NULL, "
                             "nOPBal double NOT NULL, nInstEMI double NOT NULL, nInterest double NOT NULL, nCLBal "
                             "double NOT NULL, nAnnualInterest double NOT NULL, nPrincipalAmount double NOT NULL)")
                         .arg(table));
    OpenWorkTable(QString("SELECT * FROM %1 ORDER BY RecID").arg(table));

    g.Clear(0, 0);
    g.setBackColorFixed(FlexColor(0xE0E0E0));
    for (int c = 0; c < g.Cols(); ++c) g.setColHidden(c, c <= 6 || c >= 15);
    g.setRows(3);
    const char* headings[] = {"DATE",     "OPENING BALANCE", "INSTALMENT/EMI",   "CLOSING BALANCE",
                              "INTEREST", "ANNUAL INTEREST", "PRINCIPAL AMOUNT", "ANNUAL PRINCIPAL"};
    for (int i = 0; i < 8; ++i) g.setTextMatrix(0, 7 + i, headings[i]);

    // The lines stand one after another in RecID order; the yearly sums add the unrounded amounts.
    double interest = 0;
    double principal = 0;
    int row = 2;
    for (ReportRecordset.MoveFirst(); !ReportRecordset.atEnd(); ReportRecordset.MoveNext(), ++row) {
        const QString text = ReportRecordset.value("cDate").toString();
        const QDate date = DateFromText(text);
        if (!date.isValid())
            Notices << QString(
                           "Line %1 of the interest chart has the date \"%2\", which is not a date; it is shown as "
                           "stored and closes no financial year.")
                           .arg(row - 1)
                           .arg(text);
        const bool yearEnd = date.isValid() && date.day() == 31 && date.month() == 3;
        g.setTextMatrix(row, 7, text);
        g.setTextMatrix(row, 8, ChartAmountText(ReportRecordset.value("nOPBal").toDouble()));
        g.setTextMatrix(row, 9, ChartAmountText(ReportRecordset.value("nInstEMI").toDouble()));
        g.setTextMatrix(row, 10, ChartAmountText(ReportRecordset.value("nCLBal").toDouble()));
        const double lineInterest = ReportRecordset.value("nInterest").toDouble();
        const double linePrincipal = ReportRecordset.value("nPrincipalAmount").toDouble();
        g.setTextMatrix(row, 11, ChartAmountText(lineInterest));
        interest += lineInterest;
        principal += linePrincipal;
        g.setTextMatrix(row, 13, ChartAmountText(linePrincipal));
        if (yearEnd) {
            g.setTextMatrix(row, 12, ChartTotalText(interest));
            g.setTextMatrix(row, 14, ChartTotalText(principal));
            interest = 0;
            principal = 0;
        } else {
            g.setTextMatrix(row, 12, " ");
            g.setTextMatrix(row, 14, " ");
        }
        g.setRows(g.Rows() + 1);
    }

    g.setColHidden(13, vReportType);
    g.setColHidden(14, vReportType);
    // Hidden columns also get no width, so that the print shares the page among the shown ones.
    for (int c = 0; c < g.Cols(); ++c) g.setColWidth(c, g.ColHidden(c) ? 0 : 2000);
    g.CellBorderRange(0, 6, 0, 16, FlexColor(1), 1, 1, 1, 1, 1, 1);
    g.setCell(flexcpFontBold, 0, 0, 0, g.Cols() - 1, true);
    g.setWordWrap(true);

    ctx_.db.execText(QString("DROP TEMPORARY TABLE IF EXISTS %1").arg(table));
}
