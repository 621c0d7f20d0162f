// Forms II to VI and the debt-equity and break-even analyses of the sample projects, every year cell as the report
// shows it, compared with the expected forms in golden/ (derived by golden/derive_forms.py from the sample figures and
// the rows the engine's own scripts derive). The goldens name their lines (C|OtherIncomeSubTotal|ten cells), so a
// line put into a form changes no other row of them. Each golden file is its own test case.
#include <gtest/gtest.h>

#include <map>

#include "core/Database.h"
#include "core/Tables.h"
#include "grid/FlexGridModel.h"
#include "reports/FormTables.h"
#include "reports/ReportLoader.h"
#include "support/GoldenTable.h"
#include "support/SampleProject.h"
#include "support/SeenStatements.h"
#include "support/TestServer.h"

namespace {

struct FormGolden {
    QString form, kind, format;
    QList<QStringList> figures;            // F lines
    std::map<QString, QStringList> cells;  // line name -> ten texts of columns 7..16
    std::map<std::pair<QString, int>, QString> texts;
};

QString GoldenDir() { return QString(QYL_TESTS_DIR) + "/reports/golden"; }

// The cells (C) and texts (T) are the texts the form shows, so they are read as fields.
FormGolden ReadGolden(const QString& name) {
    const GoldenFile file = ReadGoldenFile(GoldenDir() + "/" + name, {"C", "T"});
    EXPECT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    FormGolden g;
    g.form = file.settings.value("form");
    g.kind = file.settings.value("kind");
    g.format = file.settings.value("format");
    for (const GoldenRow& r : file.rowsOf("C")) {
        EXPECT_FALSE(g.cells.count(r.fields[1])) << name.toStdString() << ": " << r.fields[1].toStdString() << " twice";
        g.cells[r.fields[1]] = r.fields.mid(2);
    }
    for (const GoldenRow& r : file.rowsOf("T")) g.texts[{r.fields[1], r.fields[2].toInt()}] = r.fields.mid(3).join('|');
    for (const GoldenRow& r : file.rowsOf("F")) g.figures << r.fields;
    return g;
}

// Writes the amounts of an F line (F|table|cType|column|value|ten amounts|direction|percentage) into
// the one sample row it names.
void ApplyFigures(AppContext& ctx, const QStringList& f) {
    ASSERT_EQ(f.size(), 17) << f.join('|').toStdString();
    ASSERT_EQ(f[1], QString(Tables::DBCMAProjectionDtl));
    ASSERT_TRUE(f[3] == "cParticular" || f[3] == "nIGDID" || f[3] == "-");
    QString sql = QString("UPDATE %1 SET ").arg(Tables::DBCMAProjectionDtl);
    QVariantList params;
    for (int i = 0; i < YearValues::Count; ++i) {
        sql += QString(i ? "," : "") + YearColumns[i] + "=?";
        params << f[5 + i].toDouble();
    }
    sql += " WHERE cCodeNo=? AND nProjID=? AND cType=?";
    params << ctx.state.CurrentClientCode << ctx.state.CurrentProjectId << f[2];
    if (f[3] != "-") {
        sql += " AND " + f[3] + "=?";
        params << f[4];
    }
    EXPECT_EQ(ctx.db.exec(sql, params), 1) << f.join('|').toStdString();
}

class FormsGoldenTest : public DbTest, public ::testing::WithParamInterface<QString> {};

}  // namespace

TEST_P(FormsGoldenTest, EveryYearCell) {
    const FormGolden g = ReadGolden(GetParam());
    const QStringList forms{"FORM2", "FORM3", "FORM4", "FORM5", "FORM5II", "FORM5III", "FORM6", "FR-DEA", "BR_EVEN"};
    ASSERT_TRUE(forms.contains(g.form)) << g.form.toStdString();
    ASSERT_TRUE(g.kind == "mfc" || g.kind == "trd" || g.kind == "prt" || g.kind == "svc");
    SampleProject p =
        g.kind == "mfc" ? SampleProject::writeManufacturing(ctx->db) : SampleProject::writeTrading(ctx->db);
    SampleProject::writeBalanceSheetRows(ctx->db, p);
    if (g.kind == "prt") {
        SampleProject::writePartners(ctx->db, p);
        p.clientStatus = "03";
    }
    if (g.kind == "svc") p.businessNature = "Service Industry";
    p.makeCurrent(ctx->state);
    ctx->state.AmountFormat = g.format;
    for (const QStringList& f : g.figures) ApplyFigures(*ctx, f);

    if (g.form != "FORM2") {
        // These forms read the rows the balance sheet posts, as they stand after the user has seen it.
        ComputeSeenStatements(*ctx, g.kind == "mfc");
    }

    ctx->state.FlagType = g.form;
    FlexGridModel grid;
    const ReportLoadResult r = ReportLoader(*ctx).Load(grid);
    ASSERT_TRUE(r.laidOut && r.filled);
    const bool mfc = g.kind == "mfc";
    // Both debt-equity layouts have the same number of lines.
    const std::map<QString, const ReportTable*> tables{
        {"FORM2", &Form2Table(mfc)},   {"FORM3", &Form3Table()},
        {"FORM4", &Form4Table(mfc)},   {"FORM5", &Form5Table(mfc)},
        {"FORM5II", &Form5Table(mfc)}, {"FORM5III", &Form5NayakTable()},
        {"FORM6", &Form6Table()},      {"FR-DEA", &DebtEquityTable(false)},
        {"BR_EVEN", &BreakEvenTable()}};
    const ReportTable& table = *tables.at(g.form);
    ASSERT_EQ(grid.Rows(), ReportGridRows(table));
    // The golden names lines; every name is a line of the form.
    for (const auto& [name, cells] : g.cells) EXPECT_NE(ReportRowOfName(table, name), -1) << name.toStdString();
    for (const auto& [cell, text] : g.texts)
        EXPECT_NE(ReportRowOfName(table, cell.first), -1) << cell.first.toStdString();
    for (const ReportLine& line : table) {
        if (line.name.isEmpty()) continue;
        const int row = ReportRowOfName(table, line.name);
        const auto it = g.cells.find(line.name);
        for (int i = 0; i < 10; ++i) {
            const QString expected = it == g.cells.end() ? QString() : it->second.value(i);
            EXPECT_EQ(grid.TextMatrix(row, 7 + i).toStdString(), expected.toStdString())
                << line.name.toStdString() << ", " << YearColumns[i];
        }
    }
    // Lines without a name show no figures.
    for (int row = FirstReportRow; row < grid.Rows(); ++row) {
        if (!table[row - FirstReportRow].name.isEmpty()) continue;
        for (int c = 7; c <= 16; ++c)
            EXPECT_EQ(grid.TextMatrix(row, c).toStdString(), "") << "row " << row << ", column " << c;
    }
    for (const auto& [cell, text] : g.texts) {
        const int row = ReportRowOfName(table, cell.first);
        if (row < 0) continue;  // reported above
        EXPECT_EQ(grid.TextMatrix(row, cell.second).toStdString(), text.toStdString())
            << cell.first.toStdString() << ", column " << cell.second;
    }
}

// A line of Form V that names lines of Forms III and IV shows, year by year, the very text those forms
// show for them, also where rounding to whole numbers makes a sum of shown figures differ from the
// rounded sum: a banker who checks the reference finds the same number.
class FormFiveReferencesTest : public DbTest {};

TEST_F(FormFiveReferencesTest, FormFiveShowsTheLinesItNames) {
    for (const bool mfc : {true, false}) {
        SCOPED_TRACE(mfc ? "manufacturer" : "trader");
        SampleProject p =
            mfc ? SampleProject::writeManufacturing(ctx->db, "XMFC") : SampleProject::writeTrading(ctx->db, "XTRD");
        SampleProject::writeBalanceSheetRows(ctx->db, p);
        p.makeCurrent(ctx->state);
        ctx->state.AmountFormat = "0";
        const auto load = [&](const QString& code) {
            ctx->state.FlagType = code;
            FlexGridModel grid;
            EXPECT_TRUE(ReportLoader(*ctx).Load(grid).filled) << code.toStdString();
            return grid;
        };
        const FlexGridModel form3 = load("FORM3"), form4 = load("FORM4");
        for (const QString code : {"FORM5", "FORM5II", "FORM5III"}) {
            const FlexGridModel form5 = load(code);
            const auto line5 = RowsOf(code == "FORM5III" ? Form5NayakTable() : Form5Table(mfc));
            const auto line3 = RowsOf(Form3Table());
            const auto line4 = RowsOf(Form4Table(mfc));
            for (int c = 7; c <= 16; ++c) {
                const std::string where = code.toStdString() + ", column " + std::to_string(c);
                EXPECT_EQ(form5.TextMatrix(line5(form5::OtherCurrentLiabilities), c),
                          form3.TextMatrix(line3(form3::SubTotalB), c))
                    << where;
                if (code == "FORM5III") continue;  // its other lines name no other form
                EXPECT_EQ(form5.TextMatrix(line5(form5::CurrentAssets), c),
                          form4.TextMatrix(line4(form4::CurrentAssets), c))
                    << where;
                EXPECT_EQ(form5.TextMatrix(line5(form5::NetWorkingCapital), c),
                          form3.TextMatrix(line3(form3::NetWorkingCapital), c))
                    << where;
            }
        }
    }
}

// The golden files are found (a missing folder would leave the suite above without cases).
TEST(FormsGoldenFiles, Present) { EXPECT_GE(GoldenFileNames(GoldenDir()).size(), 19) << GoldenDir().toStdString(); }

INSTANTIATE_TEST_SUITE_P(Samples, FormsGoldenTest, ::testing::ValuesIn(GoldenFileList(GoldenDir())),
                         [](const ::testing::TestParamInfo<QString>& file) { return GoldenTestName(file.param); });
