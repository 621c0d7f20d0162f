#include <gtest/gtest.h>

#include "grid/FormatAmount.h"

TEST(FormatAmount, AmountFormatsOfTheDatabase) {
    const struct {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        {1234.5, "0.00", "1234.50"},
        {2.345, "0.00", "2.35"},    // the 15-digit text is 2.345: the half goes up
        {-2.345, "0.00", "-2.35"},  // and away from zero for a negative amount
        {1.005, "0.00", "1.01"},
        {0.5, "0", "1"},
        {-0.5, "0", "-1"},
        {-0.001, "0.00", "0.00"},  // no minus sign on a zero
        {0, "0.00", "0.00"},
        {999.995, "0.00", "1000.00"},  // the carry adds a digit
        {0.0001234, "0.00000000", "0.00012340"},
        {123456789012345.0, "0.00", "123456789012345.00"},
        {999999999999999.0, "0", "999999999999999"},
        {12.3456789, "0.0", "12.3"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-1234.5, "#,##0", "-1,235"},
        {1234.5, "", "1234.5"},  // no format: the plain number
        {0.1 + 0.2, "", "0.3"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatAmount(c.value, c.format), c.text) << c.value << " " << c.format;
}

// Shown in the amount format only when that keeps the figure: what the grid reads back is what it held.
TEST(FormatAmount, ShownAmountNeverChangesAFigure) {
    struct Case {
        double value;
        const char* format;
        const char* shown;
    };
    const Case cases[] = {
        {111.6, "0.00", "111.60"},      {60, "0.00", "60.00"}, {0, "0.00", "0.00"},
        {40.005, "0.00", "40.005"},      // more decimals than the format: left as it is
        {1234.5, "#,##0.00", "1234.5"},  // a grouped format would read back as 1
        {-7.25, "0.00", "-7.25"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownAmount(c.value, c.format), c.shown) << c.value << " " << c.format;
}
