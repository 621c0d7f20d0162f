// The amount the server keeps for an amount computed in memory: its plain text of 15 significant digits read
// back, whichever way StoredAmount gets there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "engine/EngineSql.h"

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(StoredAmount, IsThePlainTextReadBack) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.1,
                                  201.6,
                                  -135.6,
                                  1.0 / 3,
                                  -2.0 / 3,
                                  0.1 + 0.2,
                                  336.60000000000002,
                                  123456789012345.6,
                                  99999999999999.99,
                                  999999999999999.9,
                                  1e-5,
                                  1.23456789e-7,
                                  5e-324,
                                  1e14,
                                  123456789012.345678,
                                  100,
                                  1000000,
                                  2743.4499999999998};
    // Amounts as the engine makes them: sums and products of paise, shares and percentages.
    std::mt19937_64 random(58);
    std::uniform_real_distribution<double> amount(-1e9, 1e9);
    std::uniform_int_distribution<long long> paise(-100000000000LL, 100000000000LL);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(amount(random));
        values.push_back(double(paise(random)) / 100);
        values.push_back(double(paise(random)) / 100 * 30 / 100);
        values.push_back(double(paise(random)) / 100 + double(paise(random)) / 100);
        values.push_back(std::ldexp(amount(random), -40));
    }
    for (double v : values)
        EXPECT_TRUE(SameBits(StoredAmount(v), PlainAmountText(v).toDouble())) << PlainAmountText(v).toStdString();
}

}  // namespace
