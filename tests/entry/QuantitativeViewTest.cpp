// The quantitative statement view: the year entries, their column names, one year's rows and the
// negative production warning, read from a work table written here.
#include "core/Database.h"
#include "core/Tables.h"
#include "engine/QuantityStatement.h"
#include "entry/QuantitativeView.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

namespace {

// The tests write quantity rows straight into a temporary DBCMATmpTable built with the engine's
// own layout, so the view is tested without running the engine. put fixes opening 1, total 2, sale
// 3 and the last column at 45, and varies only production and closing.
class QuantitativeViewTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        SampleBalanceSheet::Project p;
        p.unitType = 2;
        p.projectionYears = 1;
        SampleBalanceSheet::MakeCurrent(*ctx, p);
        ctx->db.execText("CREATE TEMPORARY TABLE DBCMATmpTable" + QString(EngineCalc::QuantityTableLayout));
    }
    void put(double item, const QString& type, const QString& year, const QString& name, double prod,
             double closing = 0) {
        ctx->db.exec(
            "INSERT INTO DBCMATmpTable(nIGDID,cType,cYearHead,cParticular,nOPSTK,nPROD,nTOTAL,nSALE,nCSSTK,nHLSTK) "
            "VALUES(?,?,?,?,1,?,2,3,?,45)",
            {item, type, year, name, prod, closing});
    }
};

}  // namespace

// unitType sets the leading years: 2 gives Actual 1, Actual 2 and Estimated, 1 gives Actual 1 and
// Estimated, and 0 gives only Estimated. The projected years follow, each dated 31 March of the
// next year counting from baseYear.
TEST(QuantitativeViewYears, EntriesFromTheProjectSettings) {
    struct Case {
        int unitType, projectionYears, baseYear;
        QStringList entries;
    };
    const Case cases[] = {
        {2,
         1,
         2019,
         {"Actual 1 [31/03/2019]", "Actual 2 [31/03/2020]", "Estimated [31/03/2021]", "Projected 1 [31/03/2022]"}},
        {1,
         2,
         2020,
         {"Actual 1 [31/03/2020]", "Estimated [31/03/2021]", "Projected 1 [31/03/2022]", "Projected 2 [31/03/2023]"}},
        {0, 0, 2024, {"Estimated [31/03/2024]"}},
        {0,
         7,
         2024,
         {"Estimated [31/03/2024]", "Projected 1 [31/03/2025]", "Projected 2 [31/03/2026]", "Projected 3 [31/03/2027]",
          "Projected 4 [31/03/2028]", "Projected 5 [31/03/2029]", "Projected 6 [31/03/2030]",
          "Projected 7 [31/03/2031]"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuantitativeView::YearEntries(c.unitType, c.baseYear, c.projectionYears), c.entries)
            << c.unitType << " " << c.projectionYears;

    // There are six entries here: two actual, the estimated and three projected. Index 5 is the
    // third projected year, and any index outside 0 to 5 gives an empty name.
    const QStringList entries = QuantitativeView::YearEntries(2, 2019, 3);
    const std::pair<int, QString> names[] = {{0, "nActual1"},    {1, "nActual2"}, {2, "nEstimated"},
                                             {5, "nProjected3"}, {-1, ""},        {6, ""}};
    for (const auto& [index, name] : names) EXPECT_EQ(QuantitativeView::YearColumnName(entries, index), name) << index;
}

// Only the four nEstimated rows are shown. Finished goods come first, then work in process, then
// raw materials, and items are ordered within each type; column 0 holds the item number and column
// 1 the serial number.
TEST_F(QuantitativeViewTest, OneYearInItemTypeAndItemOrder) {
    ctx->state.BusinessNature = "Manufacturer";
    put(4, "IGDFIN", "nEstimated", "TUBES", -12.5, 10.125);
    put(1, "IGDXRW", "nEstimated", "STEEL", 200, 10.375);
    put(3, "IGDWRK", "nEstimated", "BLANKS", 0);
    put(2, "IGDFIN", "nEstimated", "PIPES", 7);
    put(4, "IGDFIN", "nActual1", "TUBES", 99);
    FlexGridModel grid;
    QuantitativeView(*ctx).ShowYearStatement(grid, "nEstimated");
    ASSERT_EQ(grid.Cols(), 9);
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.TextMatrix(0, 4), "PROD./PUR.");
    EXPECT_EQ(grid.TextMatrix(0, 6), "SALE/CONS.");
    // Closing is rounded to two decimals, so 10.125 shows as 10.12, 10.375 as 10.38 and 0 as 0.
    // Production keeps its own digits, as with -12.5 and 7.
    const QStringList expected = {"2 1 PIPES 1 7 2 3 0 45", "4 2 TUBES 1 -12.5 2 3 10.12 45", "3 3 BLANKS 1 0 2 3 0 45",
                                  "1 4 STEEL 1 200 2 3 10.38 45"};
    for (int r = 1; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < 9; ++c) cells << grid.TextMatrix(r, c);
        EXPECT_EQ(cells.join(' '), expected[r - 1]);
    }
    EXPECT_TRUE(grid.ColHidden(0));
    EXPECT_TRUE(grid.ColHidden(8));
    EXPECT_EQ(grid.ColWidth(2), 3000);
    // Negative production: white bold text on red; the others black on white.
    EXPECT_EQ(grid.CellBackColor(2, 4), QColor(255, 0, 0));
    EXPECT_EQ(grid.CellForeColor(2, 4), QColor(255, 255, 255));
    EXPECT_TRUE(grid.CellFontBold(2, 4));
    EXPECT_EQ(grid.CellBackColor(3, 4), QColor(255, 255, 255));
    EXPECT_EQ(grid.CellForeColor(3, 4), QColor(0, 0, 0));
    EXPECT_FALSE(grid.CellFontBold(3, 4));

    // A trader buys and sells.
    ctx->state.BusinessNature = "Trader";
    // Only one nActual1 row exists, so a single data row appears under the trader headings. A
    // lowercase nature still gets the manufacturer heading.
    QuantitativeView(*ctx).ShowYearStatement(grid, "nActual1");
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(0, 4), "PURCHASES");
    EXPECT_EQ(grid.TextMatrix(0, 6), "SALES");
    EXPECT_EQ(QuantitativeView::HeadingText("Trader"), "QUANTITATIVE DETAILS OF FINISHED GOODS");
    EXPECT_EQ(QuantitativeView::HeadingText("manufacturer"),
              "QUANTITATIVE DETAILS OF FINISHED GOODS, WIP AND RAW MATERIAL");
}

// With one projected year, the list offers Actual 1, Actual 2, Estimated and Projected 1.
// Estimated has two negative rows but is named once, Actual 1's -0.01 counts, Actual 2's 5 does
// not, and Projected 4 is ignored. The years are named in list order, not in insert order.
TEST_F(QuantitativeViewTest, WarningNamesEachOfferedYearOnceInListOrder) {
    const QStringList entries = QuantitativeView::YearEntries(2, 2019, 1);
    QuantitativeView view(*ctx);
    EXPECT_EQ(view.NegativeProductionWarning(entries), "");
    put(1, "IGDXRW", "nEstimated", "STEEL", -1);
    put(2, "IGDFIN", "nEstimated", "TUBES", -5);
    put(2, "IGDFIN", "nActual2", "TUBES", 5);
    put(2, "IGDFIN", "nProjected4", "TUBES", -5);  // a year the list does not offer
    put(2, "IGDFIN", "nActual1", "TUBES", -0.01);
    EXPECT_EQ(view.NegativeProductionWarning(entries),
              "Negative figures in production are apperiang in the years : [31/03/2019], [31/03/2021]. Please "
              "Rectify.");
}
