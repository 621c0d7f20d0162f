// A manufacturer's export and excise amounts typed by keys into the sales window, whose share of the sales is no
// whole hundredth of a percent: they read as typed after typing, after Save and after reopening, in every year
// they were typed in, and the manufacturing account, Form II and the Nayak Committee form take them as typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSqlQuery>

#include "app/AppWindows.h"
#include "controls/FlexGrid.h"
#include "controls/WidgetTestSupport.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "core/YearValues.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "reports/FormTables.h"
#include "reports/ReportLoader.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

struct Case {
    const char* what;
    const char* format;  // the amount format
    int unit;            // the figure unit: 0 rupees, 1 thousands, 2 lakhs
    double first, second;
    const char *exportTyped, *exciseTyped;
    const char *exportPercent, *excisePercent;  // as shown
};

const Case kCases[] = {
    {"lakhs_10_of_150", "0.00", 2, 100, 50, "10", "7", "6.67", "4.67"},
    {"lakhs_7_of_90", "0.00", 2, 60, 30, "7", "13", "7.78", "14.44"},
    {"lakhs_300_of_900", "0.00", 2, 600, 300, "300", "7", "33.33", "0.78"},
    {"rupees_100000_of_300000", "0", 0, 200000, 100000, "100000", "10000", "33.33", "3.33"},
    {"whole_thousands_10_of_150", "0", 1, 100, 50, "10", "7", "6.67", "4.67"},
};

// The shown amount columns of one actual year and two projected years (the growth columns hidden in Auto mode) and
// their year index.
const std::pair<int, int> kYears[] = {{3, 0}, {7, 2}, {9, 3}, {11, 4}};

class TypedExportAmountsTest : public WindowTest, public ::testing::WithParamInterface<Case> {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterAppWindows(registry); }
    void SetUp() override {
        WindowTest::SetUp();
        const Case& c = GetParam();
        SampleBalanceSheet::MakeCurrent(*ctx, {.nature = "Manufacturer", .unitType = 1, .projectionYears = 2});
        ctx->state.BaseYear = 2024;
        ctx->state.AmountFormat = c.format;
        ctx->state.InputFigureUnit = c.unit;
        SampleBalanceSheet::PutItem(*ctx, 1, "IGDFIN", "BOLTS");
        SampleBalanceSheet::PutItem(*ctx, 2, "IGDFIN", "NUTS");
        widgettest::showActive(*host);
    }
    FlexGrid* openSales() {
        ctx->state.StatementType = "PNLMFC";
        ctx->state.FlagType = "SLSAMT";
        QWidget* w = host->openWindow("frmDirectExp");
        QApplication::processEvents();
        window = w;
        return w ? w->findChild<FlexGrid*>("Grid") : nullptr;
    }
    void type(FlexGrid* grid, int row, int col, const QString& text) {
        grid->Select(row, col);
        grid->setFocus();
        widgettest::typeFocused(grid, text + "\r");
    }
    QString amount(double v) const { return FormatAmount(v, GetParam().format); }
    // The sales rows as the window shows them, in every year typed.
    void expectAsTyped(FlexGrid* grid, const char* when) {
        SCOPED_TRACE(when);
        const Case& c = GetParam();
        ASSERT_EQ(grid->Rows(), 9);
        const int t = 4;
        for (const auto& [col, year] : kYears) {
            EXPECT_EQ(grid->TextMatrix(t, col), amount(c.first + c.second)) << "column " << col;
            EXPECT_EQ(grid->TextMatrix(t + 1, col), c.exportPercent) << "column " << col;
            EXPECT_EQ(grid->TextMatrix(t + 2, col), amount(QString(c.exportTyped).toDouble())) << "column " << col;
            EXPECT_EQ(grid->TextMatrix(t + 3, col), c.excisePercent) << "column " << col;
            EXPECT_EQ(grid->TextMatrix(t + 4, col), amount(QString(c.exciseTyped).toDouble())) << "column " << col;
        }
    }
    // The ten amounts of a stored sales row.
    YearValues stored(int nIGDID) {
        QSqlQuery q = ctx->db.query(
            QString("SELECT %1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType='SLSAMT' AND "
                    "nIGDID=?")
                .arg(QStringList(std::begin(YearColumns), std::end(YearColumns)).join(','), Tables::DBCMADirectExp),
            {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId, nIGDID});
        YearValues v;
        if (q.next())
            for (int i = 0; i < YearValues::Count; ++i) v[i] = q.value(i).toDouble();
        return v;
    }
    QWidget* window = nullptr;
};

}  // namespace

TEST_P(TypedExportAmountsTest, ReadAsTypedAndTheAccountsTakeThem) {
    const Case& c = GetParam();
    FlexGrid* grid = openSales();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->TextMatrix(6, 2), "Amt of Export Sales");
    ASSERT_EQ(grid->TextMatrix(8, 2), "Amt of Excise Duty");
    for (const auto& [col, year] : kYears) {
        type(grid, 2, col, QString::number(c.first));
        type(grid, 3, col, QString::number(c.second));
        type(grid, 6, col, c.exportTyped);
        type(grid, 8, col, c.exciseTyped);
    }
    expectAsTyped(grid, "typed");

    click(window, "CmdSave");
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_EQ(prompt.messages.last(), "Record Saved Successfully");
    expectAsTyped(grid, "saved");
    const double exported = QString(c.exportTyped).toDouble(), excise = QString(c.exciseTyped).toDouble();
    const YearValues storedExport = stored(1003), storedExcise = stored(1005);
    for (const auto& [col, year] : kYears) {
        EXPECT_EQ(storedExport[year], exported) << "year " << year;
        EXPECT_EQ(storedExcise[year], excise) << "year " << year;
    }

    click(window, "cmdExit");
    EXPECT_EQ(host->findWindow("frmDirectExp"), nullptr);
    grid = openSales();
    ASSERT_NE(grid, nullptr);
    expectAsTyped(grid, "reopened");
    click(window, "cmdExit");

    // The manufacturing account's sales: the total less the excise duty as typed.
    clsDBCalculation(*ctx).clsFuncGetPnLMFC(Tables::DBCMATmpTable);
    const YearValues sales = SampleBalanceSheet::ReadStatementRow(*ctx, Tables::DBCMATmpTable, 1);
    for (const auto& [col, year] : kYears) EXPECT_EQ(sales[year], c.first + c.second - excise) << "year " << year;

    // Form II and the Nayak Committee form's projected turnover.
    const auto load = [&](const char* code) {
        ctx->state.FlagType = code;
        FlexGridModel form;
        EXPECT_TRUE(ReportLoader(*ctx).Load(form).filled) << code;
        return form;
    };
    const FlexGridModel form2 = load("FORM2");
    const auto line2 = RowsOf(Form2Table(true));
    const FlexGridModel nayak = load("FORM5III");
    const auto line5 = RowsOf(Form5NayakTable());
    for (const auto& [col, year] : kYears) {
        SCOPED_TRACE(year);
        const int at = 7 + year;
        EXPECT_EQ(form2.TextMatrix(line2(form2::ExportSales), at), amount(exported));
        EXPECT_EQ(form2.TextMatrix(line2(form2::DomesticSales), at), amount(c.first + c.second - exported));
        EXPECT_EQ(form2.TextMatrix(line2(form2::ExciseDuty), at), amount(excise));
        EXPECT_EQ(form2.TextMatrix(line2(form2::NetSales), at), amount(c.first + c.second - excise));
        EXPECT_EQ(nayak.TextMatrix(line5(form5::ProjectedTurnover), at), amount(c.first + c.second - excise));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedExportAmountsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.what); });
