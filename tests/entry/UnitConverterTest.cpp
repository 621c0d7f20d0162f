// Restating a statement grid in another unit.
#include <gtest/gtest.h>

#include "entry/UnitConverter.h"

namespace {

// Builds a grid with two fixed heading rows: row 2 is "SALES" with "7" in column 0 and the given
// texts from column 3 on, and row 3 is a line with no figures, so tests can check what is
// converted and what is only copied.
FlexGridModel StatementGrid(const QStringList& values) {
    FlexGridModel g;
    g.setCols(3 + values.size());
    g.setRows(4);
    g.setFixedRows(2);
    g.setTextMatrix(0, 3, "ACTUAL");
    g.setTextMatrix(1, 3, "31/03/2020");
    g.setTextMatrix(2, 2, "SALES");
    g.setTextMatrix(2, 0, "7");
    for (int i = 0; i < values.size(); ++i) g.setTextMatrix(2, 3 + i, values[i]);
    g.setTextMatrix(3, 2, "EMPTY LINE");
    return g;
}

}  // namespace

// Units run 0 to 3 as the names test shows (rupees, thousand, lakhs, crores); each case gives the
// decimals its pair keeps, e.g. 123456.78 rupees to thousand is 123.45678, kept to 3 decimals as
// 123.457, and halves go to the even digit.
TEST(UnitConverterTest, TwelvePairsWithTheirDecimals) {
    struct Case {
        int from, to;
        QString value, expected;
    };
    const Case cases[] = {
        {0, 1, "123456.78", "123.457"},  // 3 decimals
        {0, 2, "123456.78", "1.23457"},  // 5 decimals
        {0, 3, "4567", "0.000457"},      // 6 decimals, not 7
        {0, 3, "123", "0.000012"},       {1, 0, "12.3456", "12346"},
        {1, 2, "162.5", "1.62"},  // a half goes to the even digit
        {1, 2, "163.5", "1.64"},         {1, 3, "12345", "1.2345"},
        {2, 0, "1.234567", "123457"},    {2, 1, "1.2345", "123"},  // 123.45 to a whole number
        {2, 3, "250.5", "2.5"},                                    // 2.505 is a half: to the even 2.50
        {3, 0, "0.12345675", "1234568"}, {3, 1, "0.00125", "12"},  // 12.5 to the even 12
        {3, 2, "3.145", "314"},                                    // 314.5 to the even 314
        {3, 2, "3.155", "316"},                                    // 315.5 to the even 316
        {2, 1, "-1.235", "-124"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 -> %2: %3").arg(c.from).arg(c.to).arg(c.value).toStdString());
        const FlexGridModel source = StatementGrid({c.value});
        FlexGridModel shown;
        // The target unit comes before the source unit in the call.
        EXPECT_TRUE(ConvertToUnit(shown, source, c.to, c.from));
        EXPECT_EQ(shown.TextMatrix(2, 3), c.expected);
    }
}

// Four units make 16 ordered pairs; the 4 same-unit pairs and any unit out of range have no
// conversion, which leaves 12.
TEST(UnitConverterTest, FactorsAndDecimals) {
    int pairs = 0;
    for (int from = 0; from <= 3; ++from)
        for (int to = 0; to <= 3; ++to)
            if (ConversionFor(from, to)) ++pairs;
    EXPECT_EQ(pairs, 12);
    EXPECT_FALSE(ConversionFor(-1, 2).has_value());
    EXPECT_FALSE(ConversionFor(2, 2).has_value());
    EXPECT_DOUBLE_EQ(ConversionFor(3, 1)->factor, 10000);
    EXPECT_EQ(ConversionFor(0, 3)->decimals, 6);
}

// With the same unit on both sides, or no input unit (-1), the call returns false and the grid
// shows the source texts as they are, separators included.
TEST(UnitConverterTest, InputUnitShowsTheCallersTexts) {
    const FlexGridModel source = StatementGrid({"1,234.50", "7.10", ""});
    FlexGridModel shown;
    EXPECT_FALSE(ConvertToUnit(shown, source, 2, 2));
    for (int c = 0; c < source.Cols(); ++c) EXPECT_EQ(shown.TextMatrix(2, c), source.TextMatrix(2, c));
    // Without an input unit nothing is converted either.
    EXPECT_FALSE(ConvertToUnit(shown, source, 1, -1));
    EXPECT_EQ(shown.TextMatrix(2, 4), "7.10");
}

// The second call converts the same source again rather than the lakhs already shown, so it
// matches a direct conversion: 123456789 rupees in crores is 12.3456789, kept to 6 decimals as
// 12.345679.
TEST(UnitConverterTest, EveryConversionStartsFromTheCaller) {
    const FlexGridModel source = StatementGrid({"123456789", "5"});
    FlexGridModel viaLakhs;
    ConvertToUnit(viaLakhs, source, 2, 0);
    EXPECT_EQ(viaLakhs.TextMatrix(2, 3), "1234.56789");
    ConvertToUnit(viaLakhs, source, 3, 0);
    FlexGridModel direct;
    ConvertToUnit(direct, source, 3, 0);
    for (int c = 3; c < source.Cols(); ++c) EXPECT_EQ(viaLakhs.TextMatrix(2, c), direct.TextMatrix(2, c));
    EXPECT_EQ(direct.TextMatrix(2, 3), "12.345679");
}

// Blank and non-numeric cells come out as "0", the empty line included; 100 thousand becomes
// 100000 rupees; heading rows and the code and name columns are copied unchanged.
TEST(UnitConverterTest, EmptyCellsBecomeZeroAndHeadingsStay) {
    const FlexGridModel source = StatementGrid({"", "abc", "100"});
    FlexGridModel shown;
    ConvertToUnit(shown, source, 0, 1);
    EXPECT_EQ(shown.TextMatrix(2, 3), "0");
    EXPECT_EQ(shown.TextMatrix(2, 4), "0");
    EXPECT_EQ(shown.TextMatrix(2, 5), "100000");
    EXPECT_EQ(shown.TextMatrix(3, 3), "0");
    EXPECT_EQ(shown.TextMatrix(0, 3), "ACTUAL");
    EXPECT_EQ(shown.TextMatrix(1, 3), "31/03/2020");
    EXPECT_EQ(shown.TextMatrix(2, 2), "SALES");
    EXPECT_EQ(shown.TextMatrix(2, 0), "7");
}

// Rows listed in the last argument are copied and not converted.
TEST(UnitConverterTest, SkippedRowsStayAsCopied) {
    FlexGridModel source = StatementGrid({"100"});
    source.setTextMatrix(3, 3, "ACTUAL");
    FlexGridModel shown;
    ConvertToUnit(shown, source, 0, 1, {3});
    EXPECT_EQ(shown.TextMatrix(3, 3), "ACTUAL");
    EXPECT_EQ(shown.TextMatrix(2, 3), "100000");
}

TEST(UnitConverterTest, UnitNames) {
    EXPECT_EQ(FigureUnitName(0), "Rupees");
    EXPECT_EQ(FigureUnitName(1), "Thousand");
    EXPECT_EQ(FigureUnitName(2), "Lakhs");
    EXPECT_EQ(FigureUnitName(3), "Crores");
    // An index below the range also gives "Crores".
    EXPECT_EQ(FigureUnitName(-1), "Crores");
}
