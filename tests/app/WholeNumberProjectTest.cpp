// A private limited trading company kept in whole thousands (amount format "0") with one actual year, the
// estimated year and seven projected years, seeded from tests/reports/golden/wholenum/project.txt: its
// depreciation chart with fractional rates, Forms II, IV, V and VI, the cash flow and the DSCR statement, every
// cell as the program shows it, against the expected rows that derive_wholenum.py beside it works out from the
// same figures. The chart and the reports are seen together, so the test lives with the program's whole.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <map>

#include "app/AppWindows.h"
#include "core/Database.h"
#include "core/ProjectLock.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "grid/FlexGridModel.h"
#include "reports/FormTables.h"
#include "reports/ReportLoader.h"
#include "schedules/DepreciationChart.h"
#include "support/FormsAddUp.h"
#include "support/GoldenTable.h"
#include "support/SampleBalanceSheet.h"
#include "support/SmallProjectRows.h"
#include "support/TestServer.h"

namespace {

QString Dir() { return QString(QYL_TESTS_DIR) + "/reports/golden/wholenum"; }

// The '|'-separated fields of a file's rows. Cells (C), texts (T) and chart rows (K) hold what the
// program shows, not amounts.
QList<QStringList> ReadLines(const QString& name) {
    const GoldenFile file = ReadGoldenFile(Dir() + "/" + name, {"C", "T", "K"});
    EXPECT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    QList<QStringList> out;
    for (const GoldenRow& r : file.rows) out << r.fields;
    return out;
}

class WholeNumberProjectTest : public DbTest {
protected:
    // The amount format and the figure unit the project is kept in, and what its amounts are divided by.
    virtual QString amountFormat() const { return "0"; }
    virtual int figureUnit() const { return 1; }  // thousands
    virtual double divisor() const { return 1; }

    void SetUp() override {
        DbTest::SetUp();
        SampleBalanceSheet::Project p;
        p.code = "WHOLE1";
        p.nature = "Trader";
        p.status = "11";  // a private limited company
        p.unitType = 1;
        p.projectionYears = 7;
        SampleBalanceSheet::MakeCurrent(*ctx, p);
        ctx->state.BaseYear = 2024;
        ctx->state.DataMonths = 12;
        ctx->state.AmountFormat = amountFormat();
        ctx->state.InputFigureUnit = figureUnit();
        ctx->state.DepCalcMode = 0;
        DepreciationChart chart(*ctx);
        // The D, P and I rows end in their ten amounts, read by the golden reader.
        const GoldenFile project = ReadGoldenFile(Dir() + "/project.txt", {"K"});
        ASSERT_TRUE(project.error.isEmpty()) << project.error.toStdString();
        const auto scaled = [this](const YearValues& v) { return v.map([this](double x) { return x / divisor(); }); };
        for (const GoldenRow& r : project.rows) {
            const QStringList& f = r.fields;
            ASSERT_GE(f.size(), 6) << f.join('|').toStdString();
            if (f[0] == "D") {
                SampleBalanceSheet::PutDirectExp(*ctx, f[1], f[2].toDouble(), f[3].toDouble(), f[4], scaled(r.values));
            } else if (f[0] == "P") {
                // The tax percentage keeps its figure.
                SampleBalanceSheet::PutRow(*ctx, f[1], f[2].toDouble(), f[3].toDouble(), f[4],
                                           f[1] == "PRVTAX" ? r.values : scaled(r.values));
            } else if (f[0] == "I") {
                SmallProjectRows::PutLoan(*ctx, f[1].toDouble(), f[2], f[3].toDouble() / divisor(), scaled(r.values));
            } else if (f[0] == "K") {
                // A block in every year in use, its opening cost and depreciation in the first.
                bool first = true;
                for (const DepreciationRules::YearEntry& year : chart.years()) {
                    ctx->db.exec(
                        QString("INSERT INTO %1(cCodeNo,nProjID,nDepID,cType,cParticular,nDepRate,"
                                "nOpenWDVCost,nOpenWDVAccDep,nTotal,nDepreciation,nAddDep,nCloseWDVCost,"
                                "nCloseWDVAccDep,nDepAdjust) VALUES(?,?,?,?,?,?,?,?,0,0,0,0,0,0)")
                            .arg(Tables::DBCMADepChart),
                        {p.code, p.id, f[1].toDouble(), year.code, f[2], f[3].toDouble(),
                         first ? f[4].toDouble() / divisor() : 0.0, first ? f[5].toDouble() / divisor() : 0.0});
                    first = false;
                }
            }
        }
        // The chart computed year by year, as the window does when it is opened.
        chart.RecalcAllYears();
    }
};

}  // namespace

TEST_F(WholeNumberProjectTest, DepreciationChartKeepsTheFractionalRates) {
    std::map<std::pair<int, int>, QStringList> expected;  // (year index, block) -> cells 2..16
    for (const QStringList& k : ReadLines("chart.golden")) expected[{k[1].toInt(), k[2].toInt()}] = k.mid(3);
    ASSERT_EQ(expected.size(), 27u);
    DepreciationChart chart(*ctx);
    const QStringList codes = DepreciationRules::YearCodes();
    int seen = 0;
    for (const DepreciationRules::YearEntry& year : chart.years()) {
        FlexGridModel grid;
        chart.LoadChartGrid(grid, year);
        const int index = codes.indexOf(year.code);
        for (int row = 1; row < grid.Rows() - 1; ++row) {
            const int block = grid.TextMatrix(row, 0).toInt();
            const auto it = expected.find({index, block});
            ASSERT_NE(it, expected.end()) << year.code.toStdString() << ", block " << block;
            ++seen;
            for (int c = 2; c <= 16; ++c)
                EXPECT_EQ(grid.TextMatrix(row, c).toStdString(), it->second.value(c - 2).toStdString())
                    << year.code.toStdString() << ", block " << block << ", column " << c;
        }
    }
    EXPECT_EQ(seen, 27);
}

// One form of the project (a trader): its code, its golden file and its table.
struct FormCase {
    const char* code;
    const char* file;
    const ReportTable& (*table)();
};

class WholeNumberFormTest : public WholeNumberProjectTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(WholeNumberFormTest, EveryYearCell) {
    const FormCase form = GetParam();
    const ReportTable& table = form.table();
    // The golden addresses lines by name.
    std::map<int, QStringList> cells;
    std::map<std::pair<int, int>, QString> texts;
    for (const QStringList& g : ReadLines(form.file)) {
        if (g[0] != "C" && g[0] != "T") continue;
        const int row = ReportRowOfName(table, g.value(1));
        ASSERT_NE(row, -1) << g.join('|').toStdString();
        if (g[0] == "C") cells[row] = g.mid(2);
        if (g[0] == "T") texts[{row, g[2].toInt()}] = g.mid(3).join('|');
    }
    ASSERT_FALSE(cells.empty());
    FlexGridModel grid;
    if (QString(form.code) != "FORM2") {
        // The forms in the order of the combined print: Form II has the engine post the rows the later
        // forms read (stock in hand, tax, the sales break-up).
        ctx->state.FlagType = "FORM2";
        ASSERT_TRUE(ReportLoader(*ctx).Load(grid).filled);
    }
    ctx->state.FlagType = form.code;
    const ReportLoadResult r = ReportLoader(*ctx).Load(grid);
    ASSERT_TRUE(r.laidOut && r.filled);
    ASSERT_EQ(grid.Rows(), ReportGridRows(table));
    for (int row = 2; row < grid.Rows(); ++row) {
        const auto it = cells.find(row);
        for (int i = 0; i < YearValues::Count; ++i) {
            const QString want = it == cells.end() ? QString() : it->second.value(i);
            EXPECT_EQ(grid.TextMatrix(row, 7 + i).toStdString(), want.toStdString())
                << "row " << row << ", " << YearColumns[i];
        }
    }
    for (const auto& [cell, text] : texts)
        EXPECT_EQ(grid.TextMatrix(cell.first, cell.second).toStdString(), text.toStdString())
            << "row " << cell.first << ", column " << cell.second;
}

// Form V's lines that name lines of Forms III and IV show, year by year, the text those forms show.
TEST_F(WholeNumberProjectTest, FormFiveShowsTheFormThreeAndFourLinesItNames) {
    const auto load = [&](const QString& code) {
        ctx->state.FlagType = code;
        FlexGridModel grid;
        EXPECT_TRUE(ReportLoader(*ctx).Load(grid).filled) << code.toStdString();
        return grid;
    };
    load("FORM2");  // the engine posts the rows the other forms read
    const FlexGridModel form3 = load("FORM3"), form4 = load("FORM4"), form5 = load("FORM5");
    const auto line3 = RowsOf(Form3Table()), line4 = RowsOf(Form4Table(false)), line5 = RowsOf(Form5Table(false));
    for (int c = 7; c <= 16; ++c) {
        EXPECT_EQ(form5.TextMatrix(line5(form5::CurrentAssets), c), form4.TextMatrix(line4(form4::CurrentAssets), c))
            << "column " << c;
        EXPECT_EQ(form5.TextMatrix(line5(form5::OtherCurrentLiabilities), c),
                  form3.TextMatrix(line3(form3::SubTotalB), c))
            << "column " << c;
        EXPECT_EQ(form5.TextMatrix(line5(form5::NetWorkingCapital), c),
                  form3.TextMatrix(line3(form3::NetWorkingCapital), c))
            << "column " << c;
    }
}

// Every form and statement adds up as shown, in every year.
TEST_F(WholeNumberProjectTest, EveryFormAddsUpAsShown) {
    const QStringList differences = FormsThatDoNotAddUp(*ctx);
    EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
}

// The same company kept in lakhs with two decimals (5000 thousands are 50.00 lakhs): its amounts have
// paisa, its derived figures (depreciation, tax, profit) are held to the paisa, and every form adds up.
class LakhsProjectTest : public WholeNumberProjectTest {
protected:
    QString amountFormat() const override { return "0.00"; }
    int figureUnit() const override { return 2; }
    double divisor() const override { return 100; }
};

TEST_F(LakhsProjectTest, EveryFormAddsUpAsShown) {
    const QStringList differences = FormsThatDoNotAddUp(*ctx);
    EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
}

// The same company kept in lakhs, its figures with paise, switched to the format "0" for the bank (its chart
// computed again in the format, as the refresh at the opening does): every form adds up as shown, Form III's
// two sides and its two net-working-capital lines agree, and Form II's net profit is the account's.
TEST_F(LakhsProjectTest, EveryFormAddsUpAsShownInWholeNumbers) {
    ctx->state.AmountFormat = "0";
    DepreciationChart(*ctx).RecalcAllYears();
    const QStringList differences = FormsThatDoNotAddUp(*ctx);
    EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
}

namespace {

// Every year cell of the forms and statements as the combined print loads them (Form II first, which has the engine
// post the rows the later forms read), one text line each.
QStringList EveryForm(AppContext& ctx) {
    QStringList out;
    for (const char* code : {"FORM2", "FORM4", "FORM5", "FORM6", "CASHFLOW", "FR-DSCR"}) {
        ctx.state.FlagType = code;
        FlexGridModel grid;
        const ReportLoadResult r = ReportLoader(ctx).Load(grid);
        EXPECT_TRUE(r.laidOut && r.filled) << code;
        for (int row = 2; row < grid.Rows(); ++row) {
            QStringList cells{code, QString::number(row)};
            for (int c = 0; c < grid.Cols(); ++c) cells << grid.TextMatrix(row, c);
            out << cells.join('|');
        }
    }
    return out;
}

// The rows of the yearly figures as stored (the project's typed and derived rows), one text line each.
QStringList StoredRows(AppContext& ctx) {
    QStringList out;
    for (const char* table : {Tables::DBCMADirectExp, Tables::DBCMAProjectionDtl}) {
        QSqlQuery q = ctx.db.query(
            QString("SELECT * FROM %1 WHERE cCodeNo=? AND nProjID=? ORDER BY cType,nIGDID,RecID").arg(table),
            ProjectKey::Current(ctx.state).params());
        while (q.next()) {
            QStringList cells{table};
            for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
            out << cells.join('|');
        }
    }
    return out;
}

// The amount format changed for the database (as another workstation's settings save leaves it), then followed as
// the next computation follows it: under the project's lock, its derived rows brought to the format.
void TakeFormat(AppContext& ctx, const QString& format) {
    ctx.db.exec(QString("DELETE FROM %1 WHERE cType='AMTFORMAT'").arg(Tables::Listfill));
    ctx.db.exec(QString("INSERT INTO %1 (cType,cName) VALUES ('AMTFORMAT',?)").arg(Tables::Listfill), {format});
    Transaction tx(ctx.db);
    LockCurrentProject(ctx.db, ctx.state);
    tx.commit();
    EXPECT_EQ(ctx.state.AmountFormat, format);
}

}  // namespace

// The company kept in lakhs with paise, its forms looked at, taken to whole numbers, back to two decimals and to
// whole numbers again, the forms looked at after each switch: its forms and its stored rows are what they are when
// the same figures are kept in whole numbers from the start.
TEST_F(LakhsProjectTest, WholeNumberFormsWhateverTheFormatHistory) {
    InstallDerivedRowRefresh(*ctx);
    TakeFormat(*ctx, "0.00");
    EveryForm(*ctx);
    for (const char* format : {"0", "0.00", "0"}) {
        TakeFormat(*ctx, format);
        EveryForm(*ctx);
    }
    const QStringList switched = EveryForm(*ctx) + StoredRows(*ctx);

    // The same figures on a fresh database, in whole numbers from the start, the forms looked at as often (each look
    // computes from the rows the one before stored).
    TearDown();
    SetUp();
    ASSERT_FALSE(HasFatalFailure());
    InstallDerivedRowRefresh(*ctx);
    TakeFormat(*ctx, "0");
    for (int look = 0; look < 4; ++look) EveryForm(*ctx);
    const QStringList fromTheStart = EveryForm(*ctx) + StoredRows(*ctx);
    ASSERT_EQ(switched.size(), fromTheStart.size());
    for (int i = 0; i < switched.size(); ++i) EXPECT_EQ(switched[i], fromTheStart[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, WholeNumberFormTest,
    ::testing::Values(FormCase{"FORM2", "form2.golden", []() -> const ReportTable& { return Form2Table(false); }},
                      FormCase{"FORM4", "form4.golden", []() -> const ReportTable& { return Form4Table(false); }},
                      FormCase{"FORM5", "form5.golden", []() -> const ReportTable& { return Form5Table(false); }},
                      FormCase{"FORM6", "form6.golden", &Form6Table},
                      FormCase{"CASHFLOW", "cashflow.golden", &CashFlowTable},
                      FormCase{"FR-DSCR", "dscr.golden", &DscrTable}),
    [](const ::testing::TestParamInfo<FormCase>& param) {
        return QString(param.param.code).replace('-', '_').toStdString();
    });
