// The interest chart of a term loan in the report viewer's grid: its lines, the yearly sums on the
// 31 March lines, the columns of the fixed-principal method, rounding, and the work table dropped.
#include <gtest/gtest.h>

#include <QDate>

#include "core/Database.h"
#include "core/Tables.h"
#include "grid/FlexGridModel.h"
#include "reports/ReportLoader.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

namespace {

struct Line {
    QString date;
    double opening, instalment, closing, interest, principal;
};

class InterestChartReportTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        SampleBalanceSheet::Project p;
        p.code = "ICTEST";
        p.nature = "Trader";
        p.unitType = 2;
        p.projectionYears = 5;
        SampleBalanceSheet::MakeCurrent(*ctx, p);
        ctx->state.BaseYear = 2023;
    }
    // The work table as the loan window writes it (RecID from 1 without gaps unless given).
    void writeTable(const QList<Line>& lines, const QList<int>& recIds = {}) {
        ctx->db.execText(QString("CREATE TEMPORARY TABLE %1 (RecID int NOT NULL, cDate varchar(15) NOT NULL, nOPBal "
                                 "double NOT NULL, nInstEMI double NOT NULL, nInterest double NOT NULL, nCLBal double "
                                 "NOT NULL, nAnnualInterest double NOT NULL, nPrincipalAmount double NOT NULL)")
                             .arg(Tables::DBTmpInterestChart));
        for (int i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            ctx->db.exec(QString("INSERT INTO %1 VALUES(?,?,?,?,?,?,0,?)").arg(Tables::DBTmpInterestChart),
                         {recIds.isEmpty() ? i + 1 : recIds[i], l.date, l.opening, l.instalment, l.interest, l.closing,
                          l.principal});
        }
    }
    ReportLoadResult load(FlexGridModel& g, bool fixedPrincipal) {
        ctx->state.FlagType = "BBTRMLON";
        ReportLoader loader(*ctx);
        loader.vReportType = fixedPrincipal;
        return loader.Load(g);
    }
    bool tableExists() {
        // A temporary table is not listed by SHOW TABLES; selecting from it tells.
        try {
            ctx->db.execText(QString("SELECT 1 FROM %1").arg(Tables::DBTmpInterestChart));
            return true;
        } catch (...) {
            return false;
        }
    }
    static std::string row(const FlexGridModel& g, int r) {
        QStringList t;
        for (int c = 7; c <= 14; ++c) t << g.TextMatrix(r, c);
        return t.join('|').toStdString();
    }
};

// Twelve monthly lines of an EMI of 1000 on 10000 at 12 %, 30 April 2024 to 31 March 2025.
QList<Line> financialYear() {
    QList<Line> lines;
    double balance = 10000;
    for (int m = 0; m < 12; ++m) {
        const QDate d = QDate(2024, 4, 1).addMonths(m + 1).addDays(-1);
        const double interest = balance * 0.01;
        const double principal = 1000 - interest;
        lines << Line{d.toString("dd/MM/yyyy"), balance, 1000, balance - principal, interest, principal};
        balance -= principal;
    }
    return lines;
}

}  // namespace

TEST_F(InterestChartReportTest, MonthlyLinesWithTheYearsSumsOnThe31stMarch) {
    writeTable(financialYear());
    FlexGridModel g;
    const ReportLoadResult r = load(g, false);
    EXPECT_TRUE(r.filled);
    EXPECT_TRUE(r.notices.isEmpty());
    ASSERT_EQ(g.Rows(), 15);  // rows 2 to 13 the lines, row 14 empty
    EXPECT_EQ(row(g, 0),
              "DATE|OPENING BALANCE|INSTALMENT/EMI|CLOSING BALANCE|INTEREST|ANNUAL INTEREST|PRINCIPAL "
              "AMOUNT|ANNUAL PRINCIPAL");
    // First line: interest 100, principal 900; second: 9100 at 1 % = 91, principal 909.
    EXPECT_EQ(row(g, 2), "30/04/2024|10000.00|1000.00|9100.00|100.00| |900.00| ");
    EXPECT_EQ(row(g, 3), "31/05/2024|9100.00|1000.00|8191.00|91.00| |909.00| ");
    EXPECT_EQ(g.TextMatrix(13, 7).toStdString(), "31/03/2025");
    // Closing balance after twelve instalments of 1000 at 1 % a month: 10000 * 1.01^12 - 1000 *
    // (1.01^12 - 1) / 0.01 = 11268.25 - 12682.50 = -1414.25, so the year repaid 11414.25 and paid
    // 585.75 interest.
    EXPECT_EQ(g.TextMatrix(13, 12).toStdString(), "585.75");
    EXPECT_EQ(g.TextMatrix(13, 14).toStdString(), "11414.25");
    for (int r2 = 2; r2 <= 12; ++r2) {
        EXPECT_EQ(g.TextMatrix(r2, 12).toStdString(), " ") << r2;
        EXPECT_EQ(g.TextMatrix(r2, 14).toStdString(), " ") << r2;
    }
    EXPECT_EQ(row(g, 14), "|||||||");
    for (int c : {13, 14}) EXPECT_FALSE(g.ColHidden(c));
    for (int c : {0, 6, 15, 16}) EXPECT_TRUE(g.ColHidden(c));
    EXPECT_EQ(g.ColWidth(8), 2000);
    EXPECT_EQ(g.ColWidth(5), 0);
    EXPECT_TRUE(g.CellFontBold(0, 7));
    EXPECT_FALSE(tableExists()) << "the chart drops its work table";
}

// Rounding half up to the paisa, the amounts with two decimals ("#00.00") and the yearly sums as plain
// numbers whatever the project's amount format (a whole-number project keeps the paise of its chart); a
// schedule ending in June sums nothing after the last 31 March; the fixed-principal method hides the
// principal columns.
TEST_F(InterestChartReportTest, RoundingEndOfScheduleAndFixedPrincipal) {
    for (const char* format : {"0", "0.00", "0.000"}) {
        SCOPED_TRACE(format);
        ctx->state.AmountFormat = format;
        writeTable({{"31/03/2024", 1234.505, 1200, 34.505, 10.004, 1200},
                    {"30/04/2024", 34.505, 30, 4.505, 0.345, 30},
                    {"30/06/2024", 4.505, 4.505, 0, 0.045, 4.505}});
        FlexGridModel g;
        load(g, true);
        ASSERT_EQ(g.Rows(), 6);
        EXPECT_EQ(row(g, 2), "31/03/2024|1234.51|1200.00|34.51|10.00|10|1200.00|1200");
        EXPECT_EQ(row(g, 3), "30/04/2024|34.51|30.00|04.51|00.35| |30.00| ");
        EXPECT_EQ(row(g, 4), "30/06/2024|04.51|04.51|00.00|00.05| |04.51| ");
        EXPECT_TRUE(g.ColHidden(13));
        EXPECT_TRUE(g.ColHidden(14));
        EXPECT_FALSE(g.ColHidden(12));
    }
}

// A whole-thousands project ("0"): an EMI loan of 2000 at 10 % over 60 months pays 42.49 a month; the
// chart shows it so, and its first line's interest and principal add up to it.
TEST_F(InterestChartReportTest, WholeNumberProjectKeepsThePaise) {
    ctx->state.AmountFormat = "0";
    ctx->state.InputFigureUnit = 1;
    writeTable({{"31/05/2024", 2000, 42.49, 1974.18, 16.67, 25.82},
                {"30/06/2024", 1974.18, 42.49, 1948.14, 16.45, 26.04},
                {"31/03/2025", 1948.14, 42.49, 1921.88, 16.23, 26.26}});
    FlexGridModel g;
    load(g, false);
    EXPECT_EQ(row(g, 2), "31/05/2024|2000.00|42.49|1974.18|16.67| |25.82| ");
    EXPECT_EQ(row(g, 3), "30/06/2024|1974.18|42.49|1948.14|16.45| |26.04| ");
    EXPECT_EQ(row(g, 4), "31/03/2025|1948.14|42.49|1921.88|16.23|49.35|26.26|78.12");
}

TEST_F(InterestChartReportTest, EmptyTableGivesTheHeadingsOnly) {
    writeTable({});
    FlexGridModel g;
    load(g, false);
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(0, 7).toStdString(), "DATE");
    EXPECT_EQ(row(g, 1), "|||||||");
    EXPECT_EQ(row(g, 2), "|||||||");
    EXPECT_FALSE(tableExists());

    // Opened again without a schedule written: the headings only, no failure.
    FlexGridModel again;
    EXPECT_TRUE(load(again, false).filled);
    EXPECT_EQ(again.Rows(), 3);
    EXPECT_EQ(again.TextMatrix(0, 14).toStdString(), "ANNUAL PRINCIPAL");
}

// The lines stand one after another whatever the numbering; a date that is no date is shown as
// stored, closes no year, and is named for the user.
TEST_F(InterestChartReportTest, GapsAndDatesThatAreNoDates) {
    writeTable({{"28/02/2025", 300, 100, 200, 3, 97},
                {"31-03-2025", 200, 100, 100, 2, 98},
                {"31/03/2025", 100, 100, 0, 1, 99}},
               {1, 3, 4});
    FlexGridModel g;
    const ReportLoadResult r = load(g, false);
    ASSERT_EQ(g.Rows(), 6);
    EXPECT_EQ(row(g, 3), "31-03-2025|200.00|100.00|100.00|02.00| |98.00| ");
    EXPECT_EQ(row(g, 4), "31/03/2025|100.00|100.00|00.00|01.00|6|99.00|294");
    ASSERT_EQ(r.notices.size(), 1);
    EXPECT_TRUE(r.notices[0].contains("31-03-2025")) << r.notices[0].toStdString();
    EXPECT_TRUE(r.notices[0].contains("Line 2")) << r.notices[0].toStdString();
}
