// The ten-year arithmetic: each operation works year by year and reaches every one of the ten years
// (the three named members and the seven projected ones).
#include <gtest/gtest.h>

#include <vector>

#include "core/YearValues.h"

namespace {

// Gives first, first+1, up to first+9, so every slot is distinct and a mix-up between slots shows.
YearValues Counting(double first) {
    YearValues v;
    for (int i = 0; i < YearValues::Count; ++i) v[i] = first + i;
    return v;
}

}  // namespace

// With a = 1..10 and b = 100..109: the sum is 101+2i, the difference is always 99, and adding b
// and then taking away a brings running back to b in each slot.
TEST(YearValuesTest, ArithmeticYearByYear) {
    const YearValues a = Counting(1), b = Counting(100);
    const YearValues sum = a + b, difference = b - a;
    YearValues running = a;
    running += b;
    running -= a;
    const YearValues squared = a.map([](double x) { return x * x; });
    const YearValues quotient = YearValues::zip(b, a, [](double x, double y) { return x / y; });
    for (int i = 0; i < YearValues::Count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sum[i], 101 + 2 * i);
        EXPECT_EQ(difference[i], 99);
        EXPECT_EQ(running[i], b[i]);
        EXPECT_EQ(squared[i], (1 + i) * (1 + i));
        EXPECT_DOUBLE_EQ(quotient[i], (100.0 + i) / (1 + i));
    }
    // Estimated is slot 2 (value 3) and Projected[6] is slot 9 (value 10), showing that the named
    // members reach the same values as the indexed slots.
    EXPECT_EQ(a.Estimated, 3);  // the operands stay as they were
    EXPECT_EQ(a.Projected[6], 10);
}

// sum adds whatever the extractor returns for each row. The rows start at 1, 10 and 1000, giving
// 1011+3i; the untaken row contributes an empty YearValues, giving 11+2i. An empty list gives zero
// in all ten years.
TEST(YearValuesTest, SumOfItems) {
    struct Row {
        YearValues values;
        bool taken;
    };
    const std::vector<Row> rows{{Counting(1), true}, {Counting(10), true}, {Counting(1000), false}};
    const YearValues all = YearValues::sum(rows, [](const Row& r) { return r.values; });
    const YearValues taken = YearValues::sum(rows, [](const Row& r) { return r.taken ? r.values : YearValues{}; });
    for (int i = 0; i < YearValues::Count; ++i) {
        EXPECT_EQ(all[i], 1011 + 3 * i) << i;
        EXPECT_EQ(taken[i], 11 + 2 * i) << i;
    }
    const YearValues none = YearValues::sum(std::vector<Row>{}, [](const Row& r) { return r.values; });
    for (int i = 0; i < YearValues::Count; ++i) EXPECT_EQ(none[i], 0) << i;
}
