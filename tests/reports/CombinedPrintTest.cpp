// The combined print of all forms: unit conversion, the detail tables (widths, visible years,
// conversion, empty queries), the depreciation and quantity queries, Group1 and Group2 prints of the
// sample manufacturer, the whole document as a PDF, and a failure.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSqlQuery>

#include "core/Database.h"
#include "core/Tables.h"
#include "engine/CashBalancing.h"
#include "engine/clsDBCalculation.h"
#include "platform/Document.h"
#include "platform/DocumentPainter.h"
#include "reports/CombinedPrint.h"
#include "support/SampleBalanceSheet.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

using SampleBalanceSheet::PutRow;
using SampleBalanceSheet::Years;

// Fixture for the combined print: it sets up either a bare project with chosen years in use or the
// full sample client, then reads the printed result back from the report editor's document, from
// the ids of its tables, or from the text of a PDF produced by an external program.
class CombinedPrintTest : public DbTest {
protected:
    // The print writes into the state's report editor, so each check reads that same document.
    Document& doc() { return *ctx->state.ReportEditor; }
    // Sets up a minimal project, CPTEST, in which only the unit type and the number of projection
    // years vary. The fixed base year gives the year headings checked below: with unit type 2 and
    // three projection years these run from ACTUAL 31/03/2022 through ESTIMATED 31/03/2024 to
    // PROJECTED 31/03/2027.
    void small(int unitType, int projectionYears, int inputUnit = 2) {
        SampleBalanceSheet::Project p;
        p.code = "CPTEST";
        p.unitType = unitType;
        p.projectionYears = projectionYears;
        SampleBalanceSheet::MakeCurrent(*ctx, p);
        // Assigned after MakeCurrent, together with the input unit, so these values hold whatever
        // the project setup put in the state.
        ctx->state.BaseYear = 2022;
        ctx->state.InputFigureUnit = inputUnit;
    }
    // Sets up the sample manufacturer or trader under client C001, with the report heading client
    // and balance sheet rows, and makes it current.
    void sample(bool manufacturer) {
        UseReportHeadingClient(*ctx);
        SampleProject p = manufacturer ? SampleProject::writeManufacturing(ctx->db, "C001", 1)
                                       : SampleProject::writeTrading(ctx->db, "C001", 1);
        SampleProject::writeBalanceSheetRows(ctx->db, p);
        p.makeCurrent(ctx->state);
        // The amount format accounts for the two decimals in expected figures such as 140000.00.
        // The preparer's name is the one the PDF tests look for on every page.
        ctx->state.AmountFormat = "0.00";
        ctx->state.PreparedByMemberName = "CA RAVI MEHTA";
        ctx->state.InputFigureUnit = 2;
    }
    // The ids of the body's tables, in order.
    QList<int> tableIds() {
        QList<int> ids;
        // Tables come back in document order, which is what lets the Group1 test check ids rising
        // by 10.
        for (const DocTable* t : Document::tables(doc().body())) ids << t->id;
        return ids;
    }
    // Returns only what the program wrote to standard output, after waiting at most 30 seconds. If
    // the program cannot be started, the result is empty and the page-count assertions that use it
    // fail.
    static QString run(const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(30000);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }
};

}  // namespace

// GetConversion takes the target unit first and the source unit second. It returns the number
// format and fills in the factor and decimals.
TEST_F(CombinedPrintTest, ConversionOverEveryPairOfUnits) {
    struct Case {
        int from, to;
        double factor;
        int decimals;
        const char* format;
    };
    // All 12 ordered pairs of distinct units. Going down a unit multiplies with no decimals; for
    // example, 2 to 0 multiplies by 100000 with format "0". Going up divides and adds decimals;
    // for example, 0 to 3 multiplies by 0.0000001 with six decimals.
    const Case cases[] = {
        {0, 1, 0.001, 3, "0.000"}, {0, 2, 0.00001, 5, "0.00000"}, {0, 3, 0.0000001, 6, "0.000000"},
        {1, 0, 1000, 0, "0"},      {1, 2, 0.01, 2, "0.00"},       {1, 3, 0.0001, 4, "0.0000"},
        {2, 0, 100000, 0, "0"},    {2, 1, 100, 0, "0"},           {2, 3, 0.01, 2, "0.00"},
        {3, 0, 10000000, 0, "0"},  {3, 1, 10000, 0, "0"},         {3, 2, 100, 0, "0"},
    };
    for (const Case& c : cases) {
        // A value of -1 marks the outputs as untouched, so the same-unit loop can show that
        // GetConversion left them alone.
        double factor = -1;
        int decimals = -1;
        EXPECT_EQ(CombinedPrint::GetConversion(c.to, c.from, factor, decimals).toStdString(), c.format)
            << c.from << " to " << c.to;
        EXPECT_DOUBLE_EQ(factor, c.factor) << c.from << " to " << c.to;
        EXPECT_EQ(decimals, c.decimals) << c.from << " to " << c.to;
    }
    // When source and target are the same unit, the format is empty and neither output is written.
    for (int u = 0; u < 4; ++u) {
        double factor = -1;
        int decimals = -1;
        EXPECT_TRUE(CombinedPrint::GetConversion(u, u, factor, decimals).isEmpty());
        EXPECT_EQ(factor, -1) << "left alone";
        EXPECT_EQ(decimals, -1);
    }
}

// Lakhs shown in rupees: amounts times 100000 in the amount format; a "%" row as stored; the input
// unit as target: rounded to 2 decimals.
TEST_F(CombinedPrintTest, TableConvertedWithWidthsAndVisibleYears) {
    small(2, 3);
    ctx->state.AmountFormat = "0.00";
    // Eight values are given but only six year columns are in use, so column 8 prints empty. The
    // first value, 1.234567 lakhs, times 100000 is 123456.7; it is rounded to 0 decimals and shown
    // in the amount format as 123457.00.
    PutRow(*ctx, "PRVTAX", 1001, 1, "NET PROFIT BEFORE TAX", Years({1.234567, 2.5, 3.125, 4, 5, 6, 7, 8}));
    PutRow(*ctx, "PRVTAX", 1002, 2, "% OF PROVISION FOR TAX", Years({30.5, 30.5, 30.5, 30.5, 30.5, 30.5}));
    CombinedPrint print(*ctx);
    doc().clear();
    // WriteReportTable uses id as the table's id and advances it by 10 for each table it writes.
    int id = 100;
    const BoundQuery q{
        QString("SELECT * FROM %1 WHERE cCodeNo=? AND cType='PRVTAX' ORDER BY RecID").arg(Tables::DBCMAProjectionDtl),
        {ctx->state.CurrentClientCode}};
    print.conversionOn = true;
    print.conversionUnit = 0;
    print.WriteReportTable(id, "PROFIT AND LOSS A/C (NET PROFIT APPROPRIATION)", q);
    EXPECT_EQ(id, 110);
    ASSERT_TRUE(doc().hasTable(100));
    EXPECT_EQ(doc().TableRows(100), 3);
    // U + P = 5: particulars 4000, years 2000; nActual1, nActual2, the estimate and three projected.
    EXPECT_EQ(doc().TableCellAttribute(100, 1, 1, 1), 4000);
    const int widths[10] = {2000, 2000, 2000, 2000, 2000, 2000, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(doc().TableCellAttribute(100, 1, 2 + i, 1), widths[i]) << i;
    EXPECT_EQ(doc().TableCellText(100, 1, 1).toStdString(), "PARTICULAR");
    EXPECT_EQ(doc().TableCellText(100, 1, 2).toStdString(), "ACTUAL\n31/03/2022");
    EXPECT_EQ(doc().TableCellText(100, 1, 4).toStdString(), "ESTIMATED\n31/03/2024");
    EXPECT_EQ(doc().TableCellText(100, 1, 7).toStdString(), "PROJECTED YEARS\n31/03/2027");
    EXPECT_EQ(doc().TableCellText(100, 2, 1).toStdString(), "NET PROFIT BEFORE TAX");
    EXPECT_EQ(doc().TableCellText(100, 2, 2).toStdString(), "123457.00");
    EXPECT_EQ(doc().TableCellText(100, 2, 4).toStdString(), "312500.00");
    EXPECT_EQ(doc().TableCellText(100, 2, 8).toStdString(), "") << "a year not in use";
    EXPECT_EQ(doc().TableCellText(100, 3, 2).toStdString(), "30.5") << "a percentage row is not converted";

    // The second table got id 110, because the first write advanced id.
    print.conversionUnit = 2;  // the input unit
    print.WriteReportTable(id, "AGAIN", q);
    EXPECT_EQ(doc().TableCellText(110, 2, 2).toStdString(), "1.23");
    // Without conversion the stored value prints unchanged, in the third table, 120.
    print.conversionOn = false;  // unconverted: as stored
    print.WriteReportTable(id, "PLAIN", q);
    EXPECT_EQ(doc().TableCellText(120, 2, 2).toStdString(), "1.234567");

    // Snapshot of the text, to show that a query returning no rows adds nothing to the document.
    const QString before = doc().Text();
    print.WriteReportTable(id, "NOTHING", {QString("SELECT * FROM %1 WHERE 1=0").arg(Tables::DBCMAProjectionDtl), {}});
    EXPECT_EQ(id, 130) << "an empty query keeps the id";
    EXPECT_EQ(doc().Text(), before);
}

// The widths depend on the count of years in use, which is unit type + 1 (the estimate) +
// projection years. Ten years give 2000 + 10×1400 = 16000. Seven years (1, 5) give 3800 + 7×1750 =
// 16050. Four years or fewer use 6000 and 2500, so (0, 1) totals only 6000 + 2×2500 = 11000.
TEST_F(CombinedPrintTest, WidthsByYearsInUse) {
    struct Case {
        int unitType, projectionYears, particulars, year;
    };
    const Case cases[] = {{2, 7, 2000, 1400}, {1, 7, 2500, 1500}, {2, 5, 3200, 1600}, {1, 5, 3800, 1750},
                          {0, 4, 5000, 2200}, {1, 2, 6000, 2500}, {0, 1, 6000, 2500}};
    for (const Case& c : cases) {
        // The trace label joins the two numbers; for example, 27 means unit type 2 with seven
        // projection years.
        SCOPED_TRACE(c.unitType * 10 + c.projectionYears);
        // Clears the previous case's project, additional info and rows, so each case prints only
        // its own project and one row.
        ctx->db.exec(QString("DELETE FROM %1").arg(Tables::DBCMAProjectMaster));
        ctx->db.exec(QString("DELETE FROM %1").arg(Tables::DBCMAAdditionalInfo));
        ctx->db.exec(QString("DELETE FROM %1").arg(Tables::DBCMAProjectionDtl));
        small(c.unitType, c.projectionYears);
        PutRow(*ctx, "INSCAP", 0, 1, "CAPACITY", Years({1}));
        doc().clear();
        CombinedPrint print(*ctx);
        int id = 100;
        print.WriteReportTable(id, "INSTALLED CAPACITY",
                               {QString("SELECT * FROM %1").arg(Tables::DBCMAProjectionDtl), {}});
        EXPECT_EQ(doc().TableCellAttribute(100, 1, 1, 1), c.particulars);
        EXPECT_EQ(doc().TableCellAttribute(100, 1, 4, 1), c.year) << "the estimated year is always shown";
        // Column 2 is in use only from unit type 1 up, and column 3 only at unit type 2.
        EXPECT_EQ(doc().TableCellAttribute(100, 1, 2, 1), c.unitType >= 1 ? c.year : 0);
        EXPECT_EQ(doc().TableCellAttribute(100, 1, 3, 1), c.unitType == 2 ? c.year : 0);
        EXPECT_EQ(doc().TableCellAttribute(100, 1, 4 + c.projectionYears, 1), c.year);
        // With fewer than seven projection years, the column just past the last projected year
        // must be hidden with width 0.
        if (c.projectionYears < 7) {
            EXPECT_EQ(doc().TableCellAttribute(100, 1, 5 + c.projectionYears, 1), 0);
        }
    }
}

// The depreciation schedule: the company adds its closing cost and accumulated depreciation.
TEST_F(CombinedPrintTest, DepreciationQueryForACompanyAndAProprietor) {
    small(2, 1);
    // Two assets for the first actual year and one for the estimate. Act1: depreciation 100+20+50
    // = 170, cost 1000+500 = 1500, accumulated depreciation 120+50 = 170, WDV 1500−170 = 1330.
    // Estd: 90, 1000, 210, and WDV 1000−210 = 790.
    ctx->db.exec(QString("INSERT INTO %1(cCodeNo,nProjID,nDepID,cType,cParticular,nDepreciation,nAddDep,"
                         "nCloseWDVCost,nCloseWDVAccDep) VALUES(?,1,1,'Act1','PLANT',100,20,1000,120),"
                         "(?,1,2,'Act1','SHED',50,0,500,50),(?,1,1,'Estd','PLANT',90,0,1000,210)")
                     .arg(Tables::DBCMADepChart),
                 {"CPTEST", "CPTEST", "CPTEST"});
    struct Case {
        const char* status;
        QStringList rows;
    };
    const Case cases[] = {
        {"01", {"TOTAL DEPRECIATION|170|90", "CLOSING WDV|1330|790"}},
        {"11",
         {"TOTAL DEPRECIATION|170|90", "CLOSING HISTORICAL COST|1500|1000", "CLOSING ACC. DEP.|170|210",
          "CLOSING WDV|1330|790"}},
    };
    for (const Case& c : cases) {
        // Only status "11" adds the closing historical cost and accumulated depreciation rows.
        // Both statuses share the total and WDV rows.
        ctx->state.CurrentClientStatus = c.status;
        // The returned SQL and its parameters are run directly, to check the rows the query
        // yields.
        const BoundQuery bq = CombinedPrint(*ctx).GetDepreciationSQL();
        QSqlQuery q = ctx->db.query(bq.sql, bq.params);
        QStringList rows;
        while (q.next())
            rows << QString("%1|%2|%3")
                        .arg(q.value("cParticular").toString())
                        .arg(q.value("nActual1").toDouble())
                        .arg(q.value("nEstimated").toDouble());
        EXPECT_EQ(rows.join(" / ").toStdString(), c.rows.join(" / ").toStdString()) << c.status;
    }
}

// Group1 with every box: the tables in order, numbered 100, 110 and so on, under their headings; the
// closing footer table; a trading project has no raw-material, work-in-process or finished-goods tables.
TEST_F(CombinedPrintTest, GroupOneWithEveryBox) {
    for (const bool manufacturer : {true, false}) {
        SCOPED_TRACE(manufacturer);
        // The sample trader is written under the same client code, so the manufacturer's rows are
        // removed first; otherwise its stock tables would still print.
        if (!manufacturer) {
            for (const char* t :
                 {Tables::DBCMAProjectMaster, Tables::DBCMAAdditionalInfo, Tables::DBCMAProjectionDtl,
                  Tables::DBCMADirectExp, Tables::DBCMAInterestDtl, Tables::DBCMADepChart, Tables::DBCMAItemGoodsDtl})
                ctx->db.exec(QString("DELETE FROM %1").arg(t));
        }
        sample(manufacturer);
        CombinedPrint print(*ctx);
        bool shown = false;
        print.showEditor = [&] { shown = true; };
        // The second argument sets the print's unit. With 1 the headings read "Figure in
        // Thousand", and lakh amounts are multiplied by 100.
        print.GenerateReports({2, 3, 5, 6, 7, 8, 9, 10, 11, 12}, 1);
        EXPECT_TRUE(shown);
        const QList<int> ids = tableIds();
        ASSERT_GE(ids.size(), 4);
        // The last table, the closing footer, is left out of the id sequence check.
        for (int i = 0; i + 1 < ids.size(); ++i) EXPECT_EQ(ids[i], 100 + 10 * i) << i;
        const QString text = doc().Text();
        // The newline after the first heading keeps it from matching the longer "PROFIT AND LOSS
        // A/C (...)" headings.
        const QStringList order{"PROFIT AND LOSS A/C\n",
                                "PROFIT AND LOSS A/C (SALES (NET OF RETURN AND EXCISE DUTY))",
                                "PROFIT AND LOSS A/C (ADD : PURCHASES OF RAW MATERIAL)",
                                "PROFIT AND LOSS A/C (INTEREST)",
                                "PROFIT AND LOSS A/C (DEPRECIATION)",
                                "BALANCE SHEET",
                                "LIABILITIES",
                                "ASSETS",
                                " (CAPITAL/ ORDINARY/ SHARE CAPITAL)",
                                " (CASH IN HAND AND BANK BALANCE)"};
        int at = 0;
        for (const QString& h : order) {
            const int found = int(text.indexOf(h, at));
            EXPECT_GE(found, 0) << h.toStdString();
            // The search resumes from where the last heading was found, so each heading must
            // appear at or after the one before it.
            if (found >= 0) at = found;
        }
        EXPECT_TRUE(text.contains("Figure in Thousand"));
        EXPECT_EQ(text.contains("OPENING STOCK OF RAW MATERIAL"), manufacturer);
        EXPECT_EQ(text.contains("OPENING STOCK OF WORK IN PROCESS"), manufacturer);
        EXPECT_EQ(text.contains("OPENING STOCK OF FINISHED GOODS"), manufacturer);
        EXPECT_EQ(text.contains("ALLOCATION RATIO"), false) << "the samples have no allocation ratios";
        // The account converted from lakhs to thousands: the sample manufacturer's sales of 1400 lakhs
        // (1500 less 100 of excise) are 140000 thousands.
        if (manufacturer) {
            EXPECT_TRUE(text.contains("140000.00")) << text.toStdString();
            // A PDF is written only for the manufacturer.
            EXPECT_TRUE(DocumentPainter(doc()).writePdf(TestOutputDir() + "/combined-print-group1.pdf"));
        }
    }
}

// Group2 with every form: each form's content under its heading, in order, with the cells of the
// form's own grid; the whole document as a PDF with the page numbers and the preparer on every page.
TEST_F(CombinedPrintTest, GroupTwoWithEveryFormToPdf) {
    sample(true);
    CombinedPrint print(*ctx);
    // Replaces Form I's renderer with a fixed text, so its presence can be checked without reading
    // bank limits.
    print.renderFormI = [&] {
        Document& d = doc();
        d.clear();
        d.setSelText("LIMITS FROM THE BANKS OF THE SAMPLE");
    };
    bool shown = false;
    print.showEditor = [&] { shown = true; };
    // Boxes 13 to 19 with unit 3. The forms are still expected to say "Figure in Lakh", not
    // "Figure in Crore".
    print.GenerateReports({13, 14, 15, 16, 17, 18, 19}, 3);
    EXPECT_TRUE(shown);
    const QString text = doc().Text();
    int at = 0;
    // Every form's heading must appear, in order from form 0.
    for (int i = 0; i < CombinedPrint::FormCount; ++i) {
        const int found = int(text.indexOf(CombinedPrint::FormHeading(i), at));
        EXPECT_GE(found, 0) << i;
        if (found >= 0) at = found;
    }
    EXPECT_TRUE(text.contains("LIMITS FROM THE BANKS OF THE SAMPLE"));
    // Cells of the forms' grids (captions of Forms II, III, V and VI).
    for (const char* cell : {"Gross Income", "Current Liabilites", "Working Capital Gap (WCG)(1-2)",
                             "Long-term Surplus (+)/Deficit (-)(1-2) * (as per details given below)"})
        EXPECT_TRUE(text.contains(cell)) << cell;
    EXPECT_TRUE(text.contains("Figure in Lakh")) << "forms are headed with the project's own unit";
    EXPECT_FALSE(text.contains("Figure in Crore"));

    const QString file = TestOutputDir() + "/combined-print-group2.pdf";
    ASSERT_TRUE(DocumentPainter(doc()).writePdf(file));
    // In pdftotext output each page ends in a form feed, so splitting on it yields the pages.
    // Whitespace-only pages are skipped in the loop below.
    const QString pdf = run("pdftotext", {"-layout", file, "-"});
    const QStringList pages = pdf.split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 7);
    for (int i = 0; i < pages.size(); ++i) {
        if (pages[i].trimmed().isEmpty()) continue;
        EXPECT_TRUE(pages[i].contains(QString("Page : %1").arg(i + 1))) << "page " << i + 1;
        EXPECT_TRUE(pages[i].contains("PREPARED BY - CA RAVI MEHTA")) << "page " << i + 1;
    }
    // The first page carries the client, the project and the unit line.
    for (const char* first : {"ACME TRADERS", "Expansion 2025", "Figure in Lakh"})
        EXPECT_TRUE(pages[0].contains(first)) << first << "\n" << pages[0].toStdString();
    // Only the first 30 characters of each heading from form 1 on are looked for in the PDF text.
    for (int i = 1; i < CombinedPrint::FormCount; ++i)
        EXPECT_TRUE(pdf.contains(CombinedPrint::FormHeading(i).left(30))) << i;
}

// Read back from the PDF: every page of the print shows the column headings of the table it
// continues, and no page ends with a form's heading (or a table's title) whose rows are on the next.
TEST_F(CombinedPrintTest, PagesRepeatColumnHeadingsAndKeepHeadingsWithTheirRows) {
    sample(true);
    // Group2 here omits box 13, so Form I's renderer is not replaced in this test.
    for (const auto& [name, boxes] : {std::pair{"group1", QSet<int>{2, 3, 5, 6, 7, 8, 9, 10, 11, 12}},
                                      std::pair{"group2", QSet<int>{14, 15, 16, 17, 18, 19}}}) {
        SCOPED_TRACE(name);
        CombinedPrint print(*ctx);
        print.GenerateReports(boxes, 2);
        const QString file = TestOutputDir() + "/combined-print-pages-" + name + ".pdf";
        ASSERT_TRUE(DocumentPainter(doc()).writePdf(file));
        const QStringList pages = run("pdftotext", {"-layout", file, "-"}).split('\f', Qt::SkipEmptyParts);
        ASSERT_GE(pages.size(), 3);
        QStringList headings;
        for (int i = 1; i < CombinedPrint::FormCount; ++i) headings << CombinedPrint::FormHeading(i).left(30);
        for (int p = 0; p < pages.size(); ++p) {
            QStringList body;
            for (const QString& line : pages[p].split('\n')) {
                const QString t = line.trimmed();
                // Page numbers and the preparer line are dropped, so the last remaining line is
                // the page's last line of content.
                if (t.isEmpty() || t.startsWith("Page :") || t.startsWith("PREPARED BY")) continue;
                body << t;
            }
            if (body.isEmpty()) continue;
            // A table's year headings: "31/03/" and the year under ACTUAL, ESTIMATED or PROJECTED.
            if (p > 0) {
                EXPECT_TRUE(pages[p].contains("31/03/")) << "page " << p + 1 << "\n" << pages[p].toStdString();
            }
            // The last content line must not be a form heading, a unit line, or a year heading
            // row, which would leave that heading apart from its rows.
            const QString last = body.last();
            for (const QString& h : headings)
                EXPECT_FALSE(last.contains(h)) << "page " << p + 1 << " ends with " << last.toStdString();
            EXPECT_FALSE(last.startsWith("Figure in")) << "page " << p + 1;
            EXPECT_FALSE(last.contains("31/03/")) << "page " << p + 1 << " ends with the column headings";
        }
    }
}

// A form that fails ends the print with its name; the editor is not shown.
TEST_F(CombinedPrintTest, FailureOfAFormEndsThePrint) {
    sample(true);
    CombinedPrint print(*ctx);
    print.renderFormI = [] { throw std::runtime_error("the bank limits cannot be read"); };
    bool shown = false;
    print.showEditor = [&] { shown = true; };
    try {
        print.GenerateReports({13, 14}, 2);
        // Reached only if GenerateReports returned instead of throwing.
        FAIL() << "no failure";
    } catch (const CombinedPrintError& e) {
        EXPECT_EQ(e.description().toStdString(), "the bank limits cannot be read");
        EXPECT_EQ(e.form(), CombinedPrint::FormHeading(0));
    }
    EXPECT_FALSE(shown);

    // A project without a year in use prints nothing.
    ctx->state.UnitType = 0;
    ctx->state.ProjectionYears = 0;
    doc().clear();
    EXPECT_THROW(print.GenerateReports({2, 11}, 2), CombinedPrintError);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(doc().Text().isEmpty());
}

// The detailed statement's query: per item a blank row, the item's name, then the five quantity rows.
TEST_F(CombinedPrintTest, DetailStatementQueryInItsRowOrder) {
    // A trader with unit type 0 and one projection year. The third year value of each row lands in
    // nEstimated, the column the expected rows show.
    SampleBalanceSheet::Project p;
    p.code = "CPTEST";
    p.nature = "Trader";
    p.unitType = 0;
    p.projectionYears = 1;
    SampleBalanceSheet::MakeCurrent(*ctx, p);
    SampleBalanceSheet::PutItem(*ctx, 1, "IGDFIN", "RICE");
    SampleBalanceSheet::PutItem(*ctx, 2, "IGDFIN", "WHEAT");
    // For rice, purchases are derived as closing + sales − opening = 20 + 100 − 10 = 110, and
    // total = opening + purchases = 120. For wheat, 6 + 40 − 5 = 41 and the total is 46.
    PutRow(*ctx, "QOPSTK", 1, 1, "RICE", Years({0, 0, 10, 0}));
    PutRow(*ctx, "QCSSTK", 1, 2, "RICE", Years({0, 0, 20, 30}));
    PutRow(*ctx, "QOPSTK", 2, 3, "WHEAT", Years({0, 0, 5, 0}));
    PutRow(*ctx, "QCSSTK", 2, 4, "WHEAT", Years({0, 0, 6, 7}));
    SampleBalanceSheet::PutDirectExp(*ctx, "QSALES", 1, 1, "RICE", Years({0, 0, 100, 150}));
    SampleBalanceSheet::PutDirectExp(*ctx, "QSALES", 2, 2, "WHEAT", Years({0, 0, 40, 50}));
    const BoundQuery bq = CombinedPrint(*ctx).GetDetailStatementSQL();
    QSqlQuery q = ctx->db.query(bq.sql, bq.params);
    QStringList rows;
    while (q.next())
        rows << QString("%1|%2|%3|%4")
                    .arg(q.value("nIGDID").toInt())
                    .arg(q.value("RecId").toInt())
                    .arg(q.value("cParticular").toString())
                    .arg(q.value("nEstimated").toDouble());
    // The rows are ordered by item and then RecId: −1 is the blank row, 0 the item's name, and 1
    // to 5 the quantity rows.
    const QStringList expected{"1|-1||0",       "1|0|RICE|0",          "1|1|OPENING STOCK|10", "1|2|PURCHASES|110",
                               "1|3|TOTAL|120", "1|4|SALES|100",       "1|5|CLOSING STOCK|20", "2|-1||0",
                               "2|0|WHEAT|0",   "2|1|OPENING STOCK|5", "2|2|PURCHASES|41",     "2|3|TOTAL|46",
                               "2|4|SALES|40",  "2|5|CLOSING STOCK|6"};
    EXPECT_EQ(rows.join(" / ").toStdString(), expected.join(" / ").toStdString());
}
