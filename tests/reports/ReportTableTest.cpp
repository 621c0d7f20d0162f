// The forms as tables of lines: every key a form's fills and rules address is on its table once, a rule
// names no total below it (the rules are worked out in table order), and a line put into Form II moves
// every line below it down one row with its caption and figures, because nothing addresses a row by
// number.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include "core/Database.h"
#include "grid/FlexGridModel.h"
#include "reports/FormTables.h"
#include "reports/clsReportData.h"
#include "reports/clsReportDesign.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

struct NamedTable {
    const char* name;
    const ReportTable& table;
};

std::vector<NamedTable> AllTables() {
    return {{"Form II trading", Form2Table(false)},
            {"Form II manufacturing", Form2Table(true)},
            {"Form III", Form3Table()},
            {"Form IV trading", Form4Table(false)},
            {"Form IV manufacturing", Form4Table(true)},
            {"Form V trading", Form5Table(false)},
            {"Form V manufacturing", Form5Table(true)},
            {"Form V Nayak", Form5NayakTable()},
            {"Form VI", Form6Table()},
            {"debt-equity, directors as debt", DebtEquityTable(false)},
            {"debt-equity, directors as equity", DebtEquityTable(true)},
            {"break-even", BreakEvenTable()},
            {"cash flow", CashFlowTable()},
            {"ratios", RatioTable()},
            {"DSCR", DscrTable()}};
}

// Lays out Form II from a table and fills it for the current project.
FlexGridModel BuildForm2(AppContext& ctx, const ReportTable& table) {
    FlexGridModel g;
    EXPECT_TRUE(clsReportDesign(ctx.state).SetGridHeading(g, "FORM2"));
    WriteReportLines(g, table);
    clsReportDesign::ApplyCommonStyle(g);
    clsReportData(ctx).FillForm2(g, table);
    return g;
}

}  // namespace

TEST(ReportTableTest, KeysAreUniqueAndRulesReadNoLaterTotal) {
    for (const NamedTable& t : AllTables()) {
        SCOPED_TRACE(t.name);
        QSet<int> seen;
        for (const ReportLine& line : t.table) {
            for (int key : line.rule.plus + line.rule.minus) {
                // A line above (its rule already worked out) or a line the fill writes (no rule of its own).
                const ReportLine* named = FindReportLine(t.table, key);
                ASSERT_NE(named, nullptr) << "line " << line.caption << " names key " << key;
                EXPECT_TRUE(seen.contains(key) || named->rule.kind == ReportRule::Kind::None || key == line.key)
                    << "line " << line.caption << " names the later total " << named->caption;
            }
            if (line.rule.kind != ReportRule::Kind::None) {
                EXPECT_NE(line.key, NoKey) << line.caption;
            }
            if (line.key == NoKey) continue;
            EXPECT_FALSE(seen.contains(line.key)) << "key " << line.key << " twice";
            seen.insert(line.key);
        }
    }
    // Rows by key: the first line is row 2, a missing key has no row.
    const ReportTable& form3 = Form3Table();
    EXPECT_EQ(ReportRow(form3, form3::ApplicantBank), FirstReportRow + 2);
    EXPECT_EQ(ReportRow(form3, NoKey), -1);
    EXPECT_EQ(ReportRow(Form4Table(false), form4::RawMaterialImported), -1);
    EXPECT_EQ(ReportGridRows(form3), FirstReportRow + int(form3.size()));
}

// The statements are copied into the grid by RecID (row = RecID + 1): their tables hold a line for every
// RecID in order, the blank ones included.
TEST(ReportTableTest, StatementLinesAreTheirRecIds) {
    for (const NamedTable& t : {NamedTable{"cash flow", CashFlowTable()}, NamedTable{"ratios", RatioTable()},
                                NamedTable{"DSCR", DscrTable()}}) {
        SCOPED_TRACE(t.name);
        for (const ReportLine& line : t.table) EXPECT_EQ(ReportRow(t.table, line.key), line.key + 1) << line.caption;
    }
}

// The order, names, serials and captions of every form's lines, pinned in golden/lines/ (one file a table,
// one L line a grid row from the first form row: L|name|serial|level|caption, "-" for a line without a
// name). The expected forms address lines by name and the derive scripts find a line's row here, so a
// line put in or taken out changes the file of its table and no other row of any golden.
QString LinesText(const ReportTable& table) {
    QString text;
    for (const ReportLine& line : table)
        text += QString("L|%1|%2|%3|%4\n")
                    .arg(line.name.isEmpty() ? "-" : line.name, line.serial, QString::number(line.level), line.caption);
    return text;
}

TEST(ReportTableTest, LinesAsPinnedInTheirGoldens) {
    const std::vector<std::pair<const char*, const ReportTable*>> files{{"form2-trd", &Form2Table(false)},
                                                                        {"form2-mfc", &Form2Table(true)},
                                                                        {"form3", &Form3Table()},
                                                                        {"form4-trd", &Form4Table(false)},
                                                                        {"form4-mfc", &Form4Table(true)},
                                                                        {"form5-trd", &Form5Table(false)},
                                                                        {"form5-mfc", &Form5Table(true)},
                                                                        {"form5-nayak", &Form5NayakTable()},
                                                                        {"form6", &Form6Table()},
                                                                        {"dea-debt", &DebtEquityTable(false)},
                                                                        {"dea-equity", &DebtEquityTable(true)},
                                                                        {"breakeven", &BreakEvenTable()},
                                                                        {"cashflow", &CashFlowTable()},
                                                                        {"ratios", &RatioTable()},
                                                                        {"dscr", &DscrTable()}};
    for (const auto& [stem, table] : files) {
        SCOPED_TRACE(stem);
        QFile file(QString(QYL_TESTS_DIR) + "/reports/golden/lines/" + stem + ".lines");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        QStringList expected;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
            if (line.startsWith("L|")) expected << line;
        const QStringList actual = LinesText(*table).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(actual.size(), expected.size());
        for (int i = 0; i < std::min(actual.size(), expected.size()); ++i)
            EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString()) << "row " << FirstReportRow + i;
        // Every keyed line has a name of its own.
        QSet<QString> names;
        for (const ReportLine& line : *table) {
            if (line.key == NoKey) continue;
            EXPECT_FALSE(line.name.isEmpty()) << line.caption;
            EXPECT_FALSE(names.contains(line.name)) << line.name.toStdString();
            names.insert(line.name);
        }
    }
}

class ReportTableFillTest : public DbTest {};

TEST_F(ReportTableFillTest, ALineInsertedIntoFormTwoMovesEveryLaterLineWithItsFigures) {
    for (const bool mfc : {false, true}) {
        SCOPED_TRACE(mfc ? "manufacturer" : "trader");
        SampleProject p =
            mfc ? SampleProject::writeManufacturing(ctx->db, "INSMFC") : SampleProject::writeTrading(ctx->db, "INSTRD");
        SampleProject::writeBalanceSheetRows(ctx->db, p);
        p.makeCurrent(ctx->state);
        ctx->state.AmountFormat = "0.00";

        // A line between the cost of sales and the selling expenses: both are summed into the lines
        // below, which the new line must leave as they were.
        const ReportTable& table = Form2Table(mfc);
        ReportTable copy = table;
        const auto at =
            std::find_if(copy.begin(), copy.end(), [](const ReportLine& l) { return l.key == form2::SellingExpenses; });
        ASSERT_NE(at, copy.end());
        const int insertedRow = FirstReportRow + int(at - copy.begin());
        copy.insert(at, ReportLine{NoKey, "(x.)", 2, "A line put in"});

        const FlexGridModel before = BuildForm2(*ctx, table);
        const FlexGridModel after = BuildForm2(*ctx, copy);
        ASSERT_EQ(after.Rows(), before.Rows() + 1);
        EXPECT_EQ(after.TextMatrix(insertedRow, 5), "A line put in");
        for (int c = 7; c <= 16; ++c) EXPECT_TRUE(after.TextMatrix(insertedRow, c).isEmpty()) << c;
        int figures = 0;
        for (int r = FirstReportRow; r < before.Rows(); ++r) {
            const int moved = r < insertedRow ? r : r + 1;
            for (int c = 2; c <= 16; ++c) {
                EXPECT_EQ(after.TextMatrix(moved, c).toStdString(), before.TextMatrix(r, c).toStdString())
                    << "row " << r << ", column " << c;
                if (c >= 7 && r > insertedRow && !before.TextMatrix(r, c).isEmpty()) ++figures;
            }
        }
        // The lines below hold figures (totals among them), so the comparison has something to compare.
        EXPECT_GT(figures, 50);
        const int profit = ReportRow(table, form2::ProfitBeforeTax);
        EXPECT_EQ(after.TextMatrix(profit + 1, 9), before.TextMatrix(profit, 9));
        EXPECT_NE(before.TextMatrix(profit, 9), "0.00");
    }
}
