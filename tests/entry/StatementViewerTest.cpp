// The statement viewer's layout, fill and drill-down table, without its window.
#include "core/Database.h"
#include "core/Tables.h"
#include "entry/StatementDrillDown.h"
#include "entry/StatementViewer.h"
#include "grid/FormatAmount.h"
#include "grid/YearGridLayouts.h"
#include "support/GoldenTable.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

// The W rows (RecID and ten amounts) of an engine golden file.
std::map<int, YearValues> GoldenRows(const QString& name) {
    // Golden files sit under the engine tests' golden directory, found through the QYL_TESTS_DIR
    // define.
    const GoldenFile file = ReadGoldenFile(QString(QYL_TESTS_DIR) + "/engine/golden/" + name);
    // A function returning a value cannot use ASSERT, so a read error is only reported and the map
    // comes back partial or empty.
    EXPECT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    std::map<int, YearValues> rows;
    // Keyed on the first key, the RecID. A duplicate RecID keeps the later row.
    for (const GoldenRow& r : file.rowsOf("W")) rows[r.keys.value(0).toInt()] = r.values;
    return rows;
}

class StatementViewerTest : public DbTest {
protected:
    // Lays the grid out for the current statement code as the viewer's load does.
    void layout(FlexGridModel& grid) {
        // The heading must be set before formatting, because FormatYearGrid writes it into row 0,
        // column 2. The third argument is true only for the balance sheet. FormatGridParticular
        // runs afterwards to fill the caption column of the laid-out rows.
        ctx->state.ParticularsHeading = "PARTICULARS";
        FormatYearGrid(grid, ctx->state, ctx->state.StatementType == "BSHT");
        StatementViewer(*ctx).FormatGridParticular(grid);
    }
};

}  // namespace

TEST_F(StatementViewerTest, LayoutPerStatementAndNature) {
    struct Case {
        QString statement, nature;
        int rows;
        QString heading, row2, row6;
        bool dscr;
    };
    // The lower-case "trader" case checks that the nature is matched without regard to case.
    // Service Industry changes only row 2's caption. The sensitivity codes alone turn on showDscr.
    const Case cases[] = {
        {"PNLTRD", "Trader", 19, "PROFIT / LOSS ACCOUNT", "SALES", "ADD: DIRECT EXPENSES", false},
        {"PNLTRD", "trader", 19, "PROFIT / LOSS ACCOUNT", "SALES", "ADD: DIRECT EXPENSES", false},
        {"PNLTRD", "Service Industry", 19, "PROFIT / LOSS ACCOUNT", "GROSS RECEIPTS", "ADD: DIRECT EXPENSES", false},
        {"PNLTRD-SA", "Trader", 19, "SENSITIVITY ANALYSIS", "SALES", "ADD: DIRECT EXPENSES", true},
        {"PNLMFC", "Manufacturer", 28, "PROFIT / LOSS ACCOUNT", "SALES (NET OF RETURN AND EXCISE DUTY)",
         "RAW MATERIAL CONSUMED", false},
        {"PNLMFC-SA", "Manufacturer", 28, "SENSITIVITY ANALYSIS", "SALES (NET OF RETURN AND EXCISE DUTY)",
         "RAW MATERIAL CONSUMED", true},
        {"BSHT", "Manufacturer", 22, "BALANCE SHEET", "CAPITAL/ ORDINARY/ SHARE CAPITAL", "SUNDRY CREDITORS", false},
    };
    ProgramState& s = ctx->state;
    // Unit type, projection years and base year are fixed here, so only the statement and the
    // nature vary between cases.
    s.UnitType = 2;
    s.ProjectionYears = 3;
    s.BaseYear = 2020;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.statement + " " + c.nature).toStdString());
        s.StatementType = c.statement;
        s.BusinessNature = c.nature;
        FlexGridModel grid;
        ctx->state.ParticularsHeading = "PARTICULARS";
        FormatYearGrid(grid, s, c.statement == "BSHT");
        const StatementCaptions captions = StatementViewer(*ctx).FormatGridParticular(grid);
        EXPECT_EQ(grid.Rows(), c.rows);
        EXPECT_EQ(captions.heading, c.heading);
        // The window caption depends only on whether the code is "BSHT".
        EXPECT_EQ(captions.windowCaption, c.statement == "BSHT" ? "Balance Sheet" : "Profit And Loss Account");
        EXPECT_EQ(captions.showDscr, c.dscr);
        EXPECT_EQ(grid.TextMatrix(2, 2), c.row2);
        EXPECT_EQ(grid.TextMatrix(6, 2), c.row6);
        EXPECT_EQ(grid.TextMatrix(0, 2), "PARTICULARS");
    }
    // The last lines and the balance sheet's halves.
    s.StatementType = "PNLTRD";
    FlexGridModel trading;
    layout(trading);
    EXPECT_EQ(trading.TextMatrix(18, 2), "BREAK UP OF SALES INCLUSIVE OF OTHER INCOMES");
    s.StatementType = "PNLMFC";
    FlexGridModel mfc;
    layout(mfc);
    EXPECT_EQ(mfc.TextMatrix(8, 2), "ADD : DIRECT EXPENSES");
    EXPECT_EQ(mfc.TextMatrix(27, 2), "% OF RAW MATERIAL CONSUMED TO SALES");
    s.StatementType = "BSHT";
    FlexGridModel bs;
    layout(bs);
    EXPECT_EQ(bs.TextMatrix(1, 2), "LIABILITIES");
    EXPECT_EQ(bs.TextMatrix(12, 2), "ASSETS");
    // Both half totals are indented by sixteen spaces.
    EXPECT_EQ(bs.TextMatrix(9, 2), QString(16, ' ') + "TOTAL");
    EXPECT_EQ(bs.TextMatrix(10, 2), "ADDITIONAL INFORMATION");
    EXPECT_EQ(bs.TextMatrix(13, 2), "FIXED ASSETS");
    EXPECT_EQ(bs.TextMatrix(20, 2), "CASH IN HAND AND BANK BALANCE");
    EXPECT_EQ(bs.TextMatrix(21, 2), QString(16, ' ') + "TOTAL");
    // An unknown code leaves the layout without captions.
    s.StatementType = "XYZ";
    FlexGridModel other;
    layout(other);
    // An unknown code keeps the three rows the year grid lays out, and leaves row 2 without a
    // caption.
    EXPECT_EQ(other.Rows(), 3);
    EXPECT_EQ(other.TextMatrix(2, 2), "");
}

TEST_F(StatementViewerTest, AccountsShowTheEngineRowsInTheAmountFormat) {
    struct Case {
        QString kind, statement, golden, format;
    };
    const Case cases[] = {
        {"mfc", "PNLMFC", "mfc-normal.golden", "0.00"},
        {"mfc", "PNLMFC", "mfc-normal.golden", "0"},
        {"trd", "PNLTRD", "trd-normal.golden", "0.0"},
        {"mfc", "PNLMFC-SA", "mfc-sensitivity.golden", "0.00"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.statement + " " + c.format).toStdString());
        // Each case writes its sample project under a fresh code (V1, V2, …), so no case reads
        // another's rows.
        const QString code = QString("V%1").arg(++n);
        const SampleProject p = c.kind == "mfc" ? SampleProject::writeManufacturing(ctx->db, code)
                                                : SampleProject::writeTrading(ctx->db, code);
        p.makeCurrent(ctx->state);
        ctx->state.StatementType = c.statement;
        ctx->state.AmountFormat = c.format;
        FlexGridModel grid;
        layout(grid);
        StatementViewer(*ctx).RefreshStatement(grid);
        const std::map<int, YearValues> golden = GoldenRows(c.golden);
        ASSERT_FALSE(golden.empty());
        // The retained profit is held as the project shows it: the profit before tax less the appropriation,
        // as both are shown (the golden rows are worked in "0.00").
        const int retained = c.kind == "mfc" ? 24 : 16;
        const auto shown = [&](double v) { return FormatAmount(v, c.format).toDouble(); };
        for (const auto& [recId, values] : golden) {
            // A RecID is shown on grid row RecID + 1. Records whose row would fall past the last
            // grid row are skipped, as the viewer skips them.
            if (recId + 1 >= grid.Rows()) continue;
            // Grid columns 3 to 12 hold the ten year amounts, in year order.
            for (int y = 0; y < YearValues::Count; ++y) {
                const double want = recId == retained
                                        ? shown(golden.at(retained - 2)[y]) - shown(golden.at(retained - 1)[y])
                                        : values[y];
                EXPECT_EQ(grid.TextMatrix(recId + 1, 3 + y), FormatAmount(want, c.format))
                    << "RecID " << recId << " year " << y;
            }
        }
        // Row 27 is raw material consumed (row 6) over sales (row 2), times 100, worked from the
        // displayed text. A zero in either gives "0" instead of dividing.
        if (c.statement == "PNLMFC") {
            for (int col = 3; col <= 12; ++col) {
                const double consumed = grid.TextMatrix(6, col).toDouble();
                const double sales = grid.TextMatrix(2, col).toDouble();
                const QString expected =
                    consumed == 0 || sales == 0 ? "0" : FormatAmount(consumed / sales * 100, c.format);
                EXPECT_EQ(grid.TextMatrix(27, col), expected) << col;
            }
        }
        // The sensitivity variant keeps the percentage caption but leaves every year cell of that
        // row empty.
        if (c.statement == "PNLMFC-SA") {
            for (int col = 3; col <= 12; ++col) EXPECT_EQ(grid.TextMatrix(27, col), "") << col;
            EXPECT_EQ(grid.TextMatrix(27, 2), "% OF RAW MATERIAL CONSUMED TO SALES");
        }
    }
}

// Worked by hand from the sample manufacturer: estimated year sales 1680, consumed 830 (49.40 %);
// the sixth and seventh projected years have no sales and show "0".
TEST_F(StatementViewerTest, RawMaterialShareWorkedByHand) {
    const SampleProject p = SampleProject::writeManufacturing(ctx->db);
    p.makeCurrent(ctx->state);
    ctx->state.StatementType = "PNLMFC";
    ctx->state.AmountFormat = "0.00";
    FlexGridModel grid;
    layout(grid);
    StatementViewer(*ctx).RefreshStatement(grid);
    EXPECT_EQ(grid.TextMatrix(2, 5), "1680.00");
    EXPECT_EQ(grid.TextMatrix(6, 5), "830.00");
    EXPECT_EQ(grid.TextMatrix(27, 5), "49.40");
    EXPECT_EQ(grid.TextMatrix(27, 3), "49.29");  // 690 / 1400
    EXPECT_EQ(grid.TextMatrix(27, 11), "0");
    EXPECT_EQ(grid.TextMatrix(27, 12), "0");
}

TEST_F(StatementViewerTest, BalanceSheetHalvesBalanceAndBoldTotals) {
    const SampleProject p = SampleProject::writeManufacturing(ctx->db);
    // Adds the balance-sheet rows on top of the manufacturing sample, so both halves have figures
    // to show.
    SampleProject::writeBalanceSheetRows(ctx->db, p);
    p.makeCurrent(ctx->state);
    ctx->state.AmountFormat = "0.00";
    // The account first, as the user sees it before the balance sheet.
    ctx->state.StatementType = "PNLMFC";
    FlexGridModel account;
    layout(account);
    StatementViewer(*ctx).RefreshStatement(account);

    ctx->state.StatementType = "BSHT";
    FlexGridModel grid;
    layout(grid);
    StatementViewer(*ctx).RefreshStatement(grid);
    // In every year column, the liabilities total (row 9) must be filled and must equal the assets
    // total (row 21).
    for (int col = 3; col <= 12; ++col) {
        EXPECT_FALSE(grid.TextMatrix(9, col).isEmpty()) << col;
        EXPECT_EQ(grid.TextMatrix(9, col), grid.TextMatrix(21, col)) << col;
    }
    // Liabilities worked out in the engine's balance-sheet fixture (mfc-road): capital 500, term
    // liabilities 430, total 1824.60 in the first actual year.
    EXPECT_EQ(grid.TextMatrix(2, 3), "500.00");
    EXPECT_EQ(grid.TextMatrix(4, 3), "430.00");
    EXPECT_EQ(grid.TextMatrix(9, 3), "1824.60");
    EXPECT_EQ(grid.TextMatrix(13, 3), "1040.00");
    // Total rows are bold in both amount and caption cells. Row 8, an ordinary line, is not.
    EXPECT_TRUE(grid.CellFontBold(9, 5));
    EXPECT_TRUE(grid.CellFontBold(21, 2));
    EXPECT_FALSE(grid.CellFontBold(8, 5));
    // The headings of the assets half are untouched.
    EXPECT_EQ(grid.TextMatrix(11, 3), "ACTUAL");
    EXPECT_EQ(grid.TextMatrix(12, 2), "ASSETS");
}

// The balance sheet is shown as one cash balancing leaves both sides; the viewer then shows exactly what
// computing each side again would show, the assets' cash line and total included, for a company and for a
// partnership (whose liabilities side computes the profit and loss account itself).
TEST_F(StatementViewerTest, BalanceSheetShowsWhatComputingEachSideAgainShows) {
    // Runs the company case first, then the partnership case. The deletes clear projection and
    // partner rows, so the second pass starts without the first pass's figures.
    for (const bool partnership : {false, true}) {
        SCOPED_TRACE(partnership ? "partnership" : "company");
        ctx->db.execText("DELETE FROM DBCMAProjectionDtl");
        ctx->db.execText("DELETE FROM DBCMAProjPartnerDtl");
        ctx->db.execText("DELETE FROM DBCMAPartnerDtl");
        const SampleProject p = SampleProject::writeManufacturing(ctx->db);
        SampleProject::writeBalanceSheetRows(ctx->db, p);
        p.makeCurrent(ctx->state);
        if (partnership) {
            SampleProject::writePartners(ctx->db, p);
            // Status "03" is what marks the client as a partnership, as in the drill-down table.
            ctx->state.CurrentClientStatus = "03";
        }
        ctx->state.AmountFormat = "0.00";
        ctx->state.StatementType = "BSHT";
        // Reads the stored cash line (RecID 1001) for the third projected year straight from the
        // table, to see whether the refresh wrote a new balancing figure.
        const auto cash = [&] {
            return ctx->db.scalar("SELECT nProjected3 FROM DBCMAProjectionDtl WHERE cType='CSHBNK' AND nIGDID=1001")
                .toString();
        };
        const QString cashBefore = cash();

        FlexGridModel shown;
        layout(shown);
        StatementViewer(*ctx).RefreshStatement(shown);
        // The balancing moved the cash, so a stale cash line would show.
        ASSERT_NE(cash(), cashBefore);

        FlexGridModel again;
        layout(again);
        // A fresh viewer fills each half by its section code. Every amount cell from row 2 down
        // must match the refreshed grid, including the assets' cash line and total.
        StatementViewer viewer(*ctx);
        viewer.FillStatement(again, "BSHTCR");
        viewer.FillStatement(again, "BSHTDR");
        for (int r = 2; r < shown.Rows(); ++r)
            for (int c = 3; c <= 12; ++c) EXPECT_EQ(shown.TextMatrix(r, c), again.TextMatrix(r, c)) << r << "," << c;
        // The refreshed grid's two halves must also still balance, year by year.
        for (int c = 3; c <= 12; ++c) EXPECT_EQ(shown.TextMatrix(9, c), shown.TextMatrix(21, c)) << c;
    }
}

TEST_F(StatementViewerTest, RecordBeyondTheLastRowIsSkipped) {
    const SampleProject p = SampleProject::writeTrading(ctx->db);
    p.makeCurrent(ctx->state);
    ctx->state.StatementType = "PNLTRD";
    FlexGridModel grid;
    layout(grid);
    grid.setRows(10);  // fewer rows than the account has lines
    // A section that computes nothing reads what the work table holds.
    StatementViewer viewer(*ctx);
    // Filling must not grow the grid back to the account's length. Row 9 is still filled, so only
    // the records beyond the last row are dropped.
    viewer.FillStatement(grid, "PNLTRD");
    EXPECT_EQ(grid.Rows(), 10);
    EXPECT_FALSE(grid.TextMatrix(9, 3).isEmpty());
}

TEST_F(StatementViewerTest, FailureEmptiesTheSectionsNotComputed) {
    const SampleProject p = SampleProject::writeManufacturing(ctx->db);
    SampleProject::writeBalanceSheetRows(ctx->db, p);
    p.makeCurrent(ctx->state);
    ctx->state.StatementType = "BSHT";
    FlexGridModel grid;
    layout(grid);
    StatementViewer viewer(*ctx);
    viewer.RefreshStatement(grid);
    ASSERT_FALSE(grid.TextMatrix(2, 3).isEmpty());
    ASSERT_FALSE(grid.TextMatrix(13, 3).isEmpty());
    // With the depreciation chart table renamed, the refresh's query on it fails, and the test
    // expects DbError.
    ctx->db.execText("RENAME TABLE DBCMADepChart TO DBCMADepChartAway");
    EXPECT_THROW(viewer.RefreshStatement(grid), DbError);
    // Amount cells of both halves are emptied: rows 2, 9, 10 on the liabilities side and 13, 20,
    // 21 on the assets side. Captions and the year headings stay.
    for (int r : {2, 9, 10, 13, 20, 21})
        for (int col = 3; col <= 12; ++col) EXPECT_EQ(grid.TextMatrix(r, col), "") << r << "," << col;
    EXPECT_EQ(grid.TextMatrix(2, 2), "CAPITAL/ ORDINARY/ SHARE CAPITAL");
    EXPECT_EQ(grid.TextMatrix(11, 3), "ACTUAL");
}

TEST_F(StatementViewerTest, ProjectWithoutYearsComputesNothing) {
    // No sample project is written. The state names a client with zero units and zero projection
    // years.
    ctx->state.CurrentClientCode = "NOYEARS";
    ctx->state.CurrentProjectId = 1;
    ctx->state.UnitType = 0;
    ctx->state.ProjectionYears = 0;
    ctx->state.StatementType = "PNLTRD";
    FlexGridModel grid;
    layout(grid);
    // statementCount must not move: the refresh issues no database statement at all, and so never
    // creates the temporary work table.
    const qint64 before = ctx->db.statementCount;
    StatementViewer(*ctx).RefreshStatement(grid);
    EXPECT_EQ(ctx->db.statementCount, before);
    EXPECT_FALSE(ctx->db.tableExists(Tables::DBCMATmpTable));
}

TEST_F(StatementViewerTest, SectionOfEachRow) {
    // Heading rows 0 and 1, and the assets headings on rows 11 and 12, belong to no section. Rows
    // 2 to 10 are BSHTCR and 13 to 21 are BSHTDR. Other statements map each row to their own code.
    EXPECT_EQ(StatementViewer::SectionForRow("BSHT", 0), "");
    EXPECT_EQ(StatementViewer::SectionForRow("BSHT", 1), "");
    EXPECT_EQ(StatementViewer::SectionForRow("BSHT", 2), "BSHTCR");
    EXPECT_EQ(StatementViewer::SectionForRow("BSHT", 10), "BSHTCR");
    EXPECT_EQ(StatementViewer::SectionForRow("BSHT", 11), "");
    EXPECT_EQ(StatementViewer::SectionForRow("BSHT", 12), "");
    EXPECT_EQ(StatementViewer::SectionForRow("BSHT", 13), "BSHTDR");
    EXPECT_EQ(StatementViewer::SectionForRow("BSHT", 21), "BSHTDR");
    EXPECT_EQ(StatementViewer::SectionForRow("PNLMFC-SA", 7), "PNLMFC-SA");
}
