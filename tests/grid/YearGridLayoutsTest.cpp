/*
 * Checks the year-grid layout functions, which fill a FlexGridModel from a ProgramState that holds
 * a unit type, a projection-year count and a base year. Each test formats a fresh grid and
 * compares heading texts, which columns have width above 0, merges, fonts and widths. When no year
 * is in use, every layout returns false and the grid is left with no text. FillGridYearRow is
 * checked separately: it writes one row of figures from a SQL record, column by column from a
 * start column.
 */
#include <gtest/gtest.h>

#include <QSqlField>
#include <QSqlRecord>

#include "core/ProgramState.h"
#include "grid/YearGridLayouts.h"

namespace {

// Only these four fields are set; every other ProgramState field stays at its default.
ProgramState settings(int unitType, int projectionYears, int baseYear) {
    ProgramState s;
    s.UnitType = unitType;
    s.ProjectionYears = projectionYears;
    s.BaseYear = baseYear;
    s.ParticularsHeading = "PARTICULARS";
    return s;
}

// Texts of row r from column `from` to the last column, so a whole heading line is compared in one
// assertion.
QStringList row(const FlexGridModel& g, int r, int from = 0) {
    QStringList out;
    for (int c = from; c < g.Cols(); ++c) out << g.TextMatrix(r, c);
    return out;
}

// The columns from 2 on that are shown (width above 0).
QList<int> shown(const FlexGridModel& g) {
    QList<int> out;
    for (int c = 0; c < g.Cols(); ++c)
        if (g.ColWidth(c) > 0) out << c;
    return out;
}

}  // namespace

TEST(YearGridLayouts, YearGridCaptionsAndHiddenColumns) {
    // u, p and b go to settings() as unit type, projection years and base year. In these cases
    // column 3 holds the base year, column 4 the next year, estimated column 5 holds base + u
    // (2020+0, 2013+1, 2010+2), and the projected columns follow a year apart. Of columns 3 and 4
    // only the first u are shown, and of columns 6 to 12 only the first p.
    const struct {
        int u, p, b;
        QList<int> shown;
        QStringList years;  // row 1 of columns 3 to 12
    } cases[] = {
        {1,
         3,
         2013,
         {2, 3, 5, 6, 7, 8},
         {"31/03/2013", "31/03/2014", "31/03/2014", "31/03/2015", "31/03/2016", "31/03/2017", "31/03/2018",
          "31/03/2019", "31/03/2020", "31/03/2021"}},
        {0,
         2,
         2020,
         {2, 5, 6, 7},
         {"31/03/2020", "31/03/2021", "31/03/2020", "31/03/2021", "31/03/2022", "31/03/2023", "31/03/2024",
          "31/03/2025", "31/03/2026", "31/03/2027"}},
        {2,
         7,
         2010,
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {"31/03/2010", "31/03/2011", "31/03/2012", "31/03/2013", "31/03/2014", "31/03/2015", "31/03/2016",
          "31/03/2017", "31/03/2018", "31/03/2019"}},
        {2,
         0,
         2015,
         {2, 3, 4, 5},
         {"31/03/2015", "31/03/2016", "31/03/2017", "31/03/2018", "31/03/2019", "31/03/2020", "31/03/2021",
          "31/03/2022", "31/03/2023", "31/03/2024"}},
    };
    for (const auto& c : cases) {
        FlexGridModel g;
        // false asks for the plain grid; the balance-sheet test below passes true for the
        // two-sided layout.
        ASSERT_TRUE(FormatYearGrid(g, settings(c.u, c.p, c.b), false));
        SCOPED_TRACE(testing::Message() << "U=" << c.u << " P=" << c.p);
        // The 13 columns are an unlabelled column 0, Mode, particulars, two actual, one estimated
        // and seven projected, always present whatever is shown. The 3 rows are two heading rows
        // and one entry row.
        EXPECT_EQ(g.Cols(), 13);
        EXPECT_EQ(g.Rows(), 3);
        EXPECT_EQ(g.FixedRows(), 2);
        EXPECT_EQ(g.FixedCols(), 0);
        EXPECT_EQ(shown(g), c.shown);
        EXPECT_EQ(row(g, 0), QStringList({"", "Mode", "PARTICULARS", "ACTUAL", "ACTUAL", "ESTIMATED", "PROJECTED YEARS",
                                          "PROJECTED YEARS", "PROJECTED YEARS", "PROJECTED YEARS", "PROJECTED YEARS",
                                          "PROJECTED YEARS", "PROJECTED YEARS"}));
        EXPECT_EQ(row(g, 1, 3), c.years);
        EXPECT_EQ(g.TextMatrix(1, 2), "PARTICULARS");
        EXPECT_TRUE(g.CellFontBold(0, 6));
        EXPECT_EQ(g.CellFontSize(0, 6), 9.0);
        EXPECT_EQ(g.ColWidth(2), 2000);
    }
    // The projected years show as one heading over their columns.
    FlexGridModel g;
    FormatYearGrid(g, settings(1, 3, 2013), false);
    // The merge covers all of row 0 from column 6 to 12 even though P=3 shows only columns 6 to 8.
    EXPECT_EQ(g.GetMergedRange(0, 7), (FlexRange{0, 6, 0, 12}));
    EXPECT_EQ(g.GetMergedRange(2, 3), (FlexRange{2, 3, 2, 3})) << "entry cells never merge";
}

TEST(YearGridLayouts, YearGridSharesTheControlWidth) {
    FlexGridModel g;
    FormatYearGrid(g, settings(1, 3, 2013), false, 15000);
    // 15000 / 7 - 5 = 2137.86
    for (int c : {3, 5, 6, 7, 8}) EXPECT_EQ(g.ColWidth(c), 2138) << c;
    EXPECT_EQ(g.ColWidth(2), 4276);
    // Hidden columns keep width 0 whatever width the control has.
    for (int c : {0, 1, 4, 9, 12}) EXPECT_EQ(g.ColWidth(c), 0) << c;
}

TEST(YearGridLayouts, BalanceSheetHasTheAssetsHeadingInRowsElevenAndTwelve) {
    FlexGridModel g;
    // With the two-sided flag the grid has 22 rows. Rows 11 and 12 repeat the two heading rows,
    // with ASSETS in place of LIABILITIES, and row 11 carries the same bold text and
    // projected-year merge as row 0.
    ASSERT_TRUE(FormatYearGrid(g, settings(2, 2, 2013), true));
    EXPECT_EQ(g.Rows(), 22);
    EXPECT_EQ(g.TextMatrix(1, 2), "LIABILITIES");
    EXPECT_EQ(g.TextMatrix(12, 2), "ASSETS");
    EXPECT_EQ(row(g, 11, 1), row(g, 0, 1));
    EXPECT_EQ(row(g, 12, 3), row(g, 1, 3));
    EXPECT_TRUE(g.CellFontBold(11, 3));
    EXPECT_EQ(g.MergeCells(), int(flexMergeFree));
    EXPECT_EQ(g.GetMergedRange(11, 7), (FlexRange{11, 6, 11, 12}));
    EXPECT_FALSE(g.MergeCol(2));
    EXPECT_EQ(g.CellBackColor(12, 4), g.BackColorBkg());
    // Without the two-sided flag the grid is the plain one.
    FlexGridModel plain;
    FormatYearGrid(plain, settings(2, 2, 2013), false);
    EXPECT_EQ(plain.Rows(), 3);
}

TEST(YearGridLayouts, ExpenseLayoutsPutAPercentBeforeEachYear) {
    FlexGridModel g;
    // With U=2 and P=7 every column from 2 is shown. From column 3, year columns are the odd ones
    // (3 to 21) and each % sits just before a year. The estimated year is 2015 (2013+2) in column
    // 7, so ESTIMATED already heads its % column 6.
    ASSERT_TRUE(FormatExpenseGrid(g, settings(2, 7, 2013)));
    EXPECT_EQ(g.Cols(), 22);
    QList<int> all;
    for (int c = 2; c < 22; ++c) all << c;
    EXPECT_EQ(shown(g), all);
    EXPECT_EQ(row(g, 1, 3), QStringList({"31/03/2013", "%", "31/03/2014", "%", "31/03/2015", "%", "31/03/2016", "%",
                                         "31/03/2017", "%", "31/03/2018", "%", "31/03/2019", "%", "31/03/2020", "%",
                                         "31/03/2021", "%", "31/03/2022"}));
    EXPECT_EQ(g.TextMatrix(0, 6), "ESTIMATED");
    EXPECT_EQ(g.TextMatrix(0, 21), "PROJECTED YEARS");
    EXPECT_EQ(g.ColWidth(2), 2400);
    EXPECT_EQ(g.RowHeight(0), 400);

    // The type layout has one extra column (23) and increase two (24), which push the year columns
    // right. Column 3 becomes the combo column checked below.
    const struct {
        const char* name;
        bool (*layout)(FlexGridModel&, const ProgramState&);
        int u, p;
        int cols;
        QList<int> shown;
        QStringList heading3;  // rows 0 and 1 of column 3
    } cases[] = {
        {"expense", FormatExpenseGrid, 1, 2, 22, {2, 3, 6, 7, 8, 9, 10, 11}, {"ACTUAL", "31/03/2013"}},
        {"expense", FormatExpenseGrid, 0, 1, 22, {2, 7, 8, 9}, {"ACTUAL", "31/03/2013"}},
        {"type", FormatExpenseTypeGrid, 1, 2, 23, {2, 3, 4, 7, 8, 9, 10, 11, 12}, {"Exp Type", "Exp Type"}},
        {"type", FormatExpenseTypeGrid, 2, 7, 23, {}, {"Exp Type", "Exp Type"}},
        {"increase",
         FormatIncreaseGrid,
         0,
         1,
         24,
         {2, 3, 4, 9, 10, 11},
         {"Increase / Decrease", "Increase / Decrease"}},
    };
    for (const auto& c : cases) {
        FlexGridModel h;
        ASSERT_TRUE(c.layout(h, settings(c.u, c.p, 2013)));
        SCOPED_TRACE(testing::Message() << c.name << " U=" << c.u << " P=" << c.p);
        EXPECT_EQ(h.Cols(), c.cols);
        // An empty expected list leaves the shown columns unchecked for that case.
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(shown(h), c.shown);
        }
        EXPECT_EQ(QStringList({h.TextMatrix(0, 3), h.TextMatrix(1, 3)}), c.heading3);
    }
    FlexGridModel t;
    FormatExpenseTypeGrid(t, settings(1, 2, 2013));
    EXPECT_EQ(t.ColComboList(3), "Fixed|Variable");
    // In the type grid, estimated year 2014 (2013+1) is column 8 rather than 7, one column right
    // of the expense grid.
    EXPECT_EQ(t.TextMatrix(1, 8), "31/03/2014") << "estimated year one column to the right";
    EXPECT_EQ(t.TextMatrix(0, 22), "PROJECTED YEARS");
    // Column 22 carries the projected heading but has width 0, because P=2 shows only the first
    // projected years.
    EXPECT_EQ(t.ColWidth(22), 0);
    FlexGridModel i;
    FormatIncreaseGrid(i, settings(0, 1, 2013));
    EXPECT_EQ(i.ColComboList(3), "Increase|Decrease");
    EXPECT_EQ(i.TextMatrix(0, 4), "% Age");
    EXPECT_EQ(i.TextMatrix(1, 9), "31/03/2013");
    EXPECT_EQ(i.TextMatrix(1, 11), "31/03/2014");
}

TEST(YearGridLayouts, IncreaseGridFlagLayout) {
    FlexGridModel g;
    // The flag variant puts Increase / Decrease and % Age in columns 3 and 4, so the first year
    // moves to column 5. With U=2 and P=0, columns 5 to 7 show the two actual years and the
    // estimated year.
    ASSERT_TRUE(FormatIncreaseGridFlag(g, settings(2, 0, 2020), false, 12000));
    EXPECT_EQ(g.Cols(), 15);
    EXPECT_EQ(row(g, 0, 1), QStringList({"Mode", "PARTICULARS", "Increase / Decrease", "% Age", "ACTUAL", "ACTUAL",
                                         "ESTIMATED", "PROJECTED YEARS", "PROJECTED YEARS", "PROJECTED YEARS",
                                         "PROJECTED YEARS", "PROJECTED YEARS", "PROJECTED YEARS", "PROJECTED YEARS"}));
    EXPECT_EQ(row(g, 1, 5).mid(0, 3), QStringList({"31/03/2020", "31/03/2021", "31/03/2022"}));
    EXPECT_EQ(shown(g), QList<int>({2, 3, 4, 5, 6, 7}));
    // 12000 / 5 - 9 = 2391
    EXPECT_EQ(g.ColWidth(3), 2391);
    // Column 2 again gets twice the year share: 2 × 2391.
    EXPECT_EQ(g.ColWidth(2), 4782);
    EXPECT_TRUE(g.MergeCol(4));
}

TEST(YearGridLayouts, NoYearInUseLeavesAnEmptyGrid) {
    // U=0 and P=0 leave no year in use for any of the three plain layouts.
    bool (*plainLayouts[])(FlexGridModel&, const ProgramState&) = {FormatExpenseGrid, FormatExpenseTypeGrid,
                                                                   FormatIncreaseGrid};
    auto filled = [] {
        FlexGridModel g;
        g.setRows(4);
        g.setCols(4);
        g.setTextMatrix(0, 2, "old");
        g.setTextMatrix(3, 3, "12");
        return g;
    };
    auto isEmpty = [](const FlexGridModel& g) {
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c)
                if (!g.TextMatrix(r, c).isEmpty()) return false;
        return true;
    };
    const ProgramState none = settings(0, 0, 2013);
    for (auto layout : plainLayouts) {
        FlexGridModel g = filled();
        // The layout reports failure and also leaves no text, including the "old" and "12" written
        // beforehand.
        EXPECT_FALSE(layout(g, none));
        EXPECT_TRUE(isEmpty(g));
    }
    FlexGridModel g = filled();
    EXPECT_FALSE(FormatYearGrid(g, none, false, 15000));
    EXPECT_TRUE(isEmpty(g));
    g = filled();
    EXPECT_FALSE(FormatIncreaseGridFlag(g, none));
    EXPECT_TRUE(isEmpty(g));
}

TEST(YearGridLayouts, FillGridYearRowWritesPlainNumbers) {
    QSqlRecord rec;
    // 0.1 + 0.2 is not exactly 0.3 as a double, which checks how the written text is rounded.
    const double values[] = {1.5, 0, 1234567.25, -3, 0.1 + 0.2, 7, 8, 9, 10};
    for (int i = 0; i < 10; ++i) {
        if (i == 9) break;  // nProjected7 missing from the row
        QSqlField f(YearColumns[i], QMetaType(QMetaType::Double));
        if (i == 1)
            f.clear();  // a null amount
        else
            f.setValue(values[i]);
        rec.append(f);
    }
    FlexGridModel g;
    g.setRows(3);
    g.setCols(13);
    // Row 2 from column 3: the ten columns 3 to 12 take the YearColumns fields in order.
    FillGridYearRow(g, rec, 2, 3);
    // The null field and the field absent from the record both show "0". 1234567.25 is written
    // without grouping or exponent, and 0.1 + 0.2 shows as "0.3".
    EXPECT_EQ(row(g, 2, 3), QStringList({"1.5", "0", "1234567.25", "-3", "0.3", "7", "8", "9", "10", "0"}));
}
