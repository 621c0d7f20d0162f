/*
 * Pins the value helpers: rounding half up and half even, SQL quoting, date parsing, cleaning
 * comma lists, upper-casing keys, Indian digit grouping, folder creation, clearing the ten year
 * amounts, and the 15-digit number text. Most tests are tables of cases that stream the input on
 * failure, so a failing case names itself.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <cmath>
#include <cstring>

#include "core/ValueHelpers.h"

// 1.005 is stored just below the tie and still rounds up to 1.01. -2.345 goes to -2.34, toward
// plus infinity. 999.995 carries every digit to 1000.
TEST(RoundHalfUp, Cases) {
    struct Case {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.345, 2, 2.35}, {1.005, 2, 1.01},          {2.5, 0, 3},      {-2.345, 2, -2.34}, {2.34495, 2, 2.35},
        {7, 2, 7},        {100.125, 2, 100.13},      {0.505, 2, 0.51}, {2.344, 2, 2.34},   {999.995, 2, 1000},
        {0, 2, 0},        {1234567.891, 0, 1234568},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundHalfUp(c.value, c.decimals), c.expected) << c.value;
}

// The rounding works on the 15-digit text of the value after the nudge: these cases pin down where
// that text, not the binary value, decides.
TEST(RoundHalfUp, TrickyValuesOfTheFifteenDigitText) {
    struct Case {
        double value;
        int decimals;
        double expected;
        const char* why;
    } cases[] = {
        {2.675, 2, 2.68, "binary value below the tie, text a tie"},
        {-2.675, 2, -2.67, "negative ties go towards plus infinity"},
        {-0.125, 2, -0.12, "negative tie"},
        {-2.5, 0, -2, "negative tie, no decimals"},
        {-999.995, 2, -999.99, "negative tie with carry"},
        {0.49999, 0, 1, "within the nudge below a half"},
        {0.4899, 0, 0, "more than the nudge below a half"},
        {2.34489, 2, 2.34, "more than the nudge below a half"},
        {1.0049, 2, 1, "exactly the nudge below a half: a tie, to the even digit"},
        {1.0149, 2, 1.02, "exactly the nudge below a half: a tie, to the even digit"},
        {123456789.125, 2, 123456789.13, "large value, tie"},
        {9999999999.995, 2, 10000000000, "large value, carry through every digit"},
        {123456789012.345, 2, 123456789012.34, "the nudge is lost beyond 15 digits: tie to even"},
        {5e-05, 4, 0, "exponent text without a point: no nudge, tie to even"},
        {1.5e-05, 4, 0, "exponent text with a point: nudged, still below the half"},
        {2.5e-05, 5, 3e-05, "exponent text with a point: tie goes up"},
        {1e15, 2, 1e15, "whole number in exponent text"},
        {1.5e15, 0, 1.5e15, "nudge lost on a whole value"},
    };
    // The "why" text is streamed with each failure, so it is clear which rule broke.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundHalfUp(c.value, c.decimals), c.expected) << c.value << " " << c.why;
}

// Ties go to the even last digit: 100.125 gives 100.12 (2 is even) and 250.135 gives 250.14 (4 is
// even). 2.3451 lies above the tie, so it rounds up whatever the parity.
TEST(RoundHalfEven, TiesGoToTheEvenDigit) {
    EXPECT_DOUBLE_EQ(RoundHalfEven(100.125, 2), 100.12);
    EXPECT_DOUBLE_EQ(RoundHalfEven(250.135, 2), 250.14);
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.505, 2), 0.5);
    EXPECT_DOUBLE_EQ(RoundHalfEven(2.5, 0), 2);
    EXPECT_DOUBLE_EQ(RoundHalfEven(-2.5, 0), -2);
    EXPECT_DOUBLE_EQ(RoundHalfEven(2.3451, 2), 2.35);
}

// Single quotes are doubled and backslashes are doubled too; text with neither comes back
// unchanged.
TEST(SqlQuote, DoublesBackslashesBeforeQuotes) {
    EXPECT_EQ(SqlQuote("a'b\\c"), "a''b\\\\c");
    EXPECT_EQ(SqlQuote("plain"), "plain");
}

// Two-digit years fall in 1950 to 2049 (49 gives 2049, 50 gives 1950). A missing year gives 2000.
// A date that does not exist, such as 31/02, or text that is not a date gives an empty string.
TEST(ParseDateText, Cases) {
    const QDate today(2026, 12, 13);
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"5.3.15", "05/03/2015"},  {"25-12-99", "25/12/1999"},   {"31/02/2015", ""},          {"abc", ""},
        {"1/1/5", "01/01/2005"},   {"01/04/2013", "01/04/2013"}, {"1/1/49", "01/01/2049"},    {"1/1/50", "01/01/1950"},
        {"1/1/099", "01/01/1999"}, {"5/3", "05/03/2000"},        {"29/2/2016", "29/02/2016"}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDateText(c.in, "DD/MM/YYYY", today), QString(c.out)) << c.in;
}

// Every year rule, with the century of "today" deciding two- and three-digit years.
TEST(ParseDateText, YearRulesAndSeparators) {
    // Two-digit years keep the 1950 to 2049 window whatever today is (9 gives 2009 even in 1999).
    // A three-digit 115 follows today's century: 2015 in 2026, 1915 in 1999. A time suffix or a
    // five-digit year gives an empty string, and mixed separators are accepted.
    struct Case {
        const char* in;
        QDate today;
        const char* out;
    } cases[] = {
        {"1/1/0", {2026, 1, 1}, "01/01/2000"},
        {"1/1/000", {2026, 1, 1}, "01/01/2000"},
        {"1/1/9", {1999, 1, 1}, "01/01/2009"},
        {"1/1/115", {2026, 1, 1}, "01/01/2015"},
        {"1/1/115", {1999, 1, 1}, "01/01/1915"},
        {"1/1/150", {2026, 1, 1}, "01/01/1950"},
        {"1/1/49", {1999, 1, 1}, "01/01/2049"},
        {"1/1/50", {1999, 1, 1}, "01/01/1950"},
        {"1/1/0015", {2026, 1, 1}, "01/01/2015"},
        {"1/1/1949", {2026, 1, 1}, "01/01/1949"},
        {"5.3-15", {2026, 1, 1}, "05/03/2015"},
        {"05.03.2015", {2026, 1, 1}, "05/03/2015"},
        {"29/2/00", {2026, 1, 1}, "29/02/2000"},
        {"29/2/15", {2026, 1, 1}, ""},
        {"1/13/15", {2026, 1, 1}, ""},
        {"0/1/15", {2026, 1, 1}, ""},
        {"5/3/15 10:30", {2026, 1, 1}, ""},
        {"1/1/12345", {2026, 1, 1}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDateText(c.in, "DD/MM/YYYY", c.today), QString(c.out)) << c.in;
}

// Leading, trailing and doubled commas go, as does the one-space entry of ",A, ,B,,", giving
// "A,B". A trailing dash goes but leaves its comma behind.
TEST(CleanCommaList, Cases) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{",A, ,B,,", "A,B"}, {"A,B,-", "A,B,"}, {" - ", ""}, {"-A-", "A"}, {"", ""}, {"A,  ,B", "A,  ,B"}};
    for (const Case& c : cases) EXPECT_EQ(CleanCommaList(c.in), QString(c.out)) << c.in;
}

// Only a lower-case letter changes; digits, punctuation, the control code 13 and capitals stay the
// same.
TEST(UpperCaseKeyAscii, LettersOnly) {
    int k = 'a';
    UpperCaseKeyAscii(k);
    EXPECT_EQ(k, 'A');
    for (int code : {int('5'), int(','), 13, int('Z')}) {
        int c = code;
        UpperCaseKeyAscii(c);
        EXPECT_EQ(c, code);
    }
}

// The last three digits form one group and the digits above it go in pairs: 12345678 gives
// 1,23,45,678. Anything below 1000 comes back as an empty string, not "999".
TEST(FormatIndianNumber, Groups) {
    EXPECT_EQ(FormatIndianNumber(12345, ","), "12,345");
    EXPECT_EQ(FormatIndianNumber(12345678, ","), "1,23,45,678");
    EXPECT_EQ(FormatIndianNumber(1000, ","), "1,000");
    EXPECT_EQ(FormatIndianNumber(999, ","), "");
}

// The process id makes the folder name unique, so parallel runs do not collide. The nested path
// shows that missing parents are created, and a path under /proc shows a failure is reported as
// false.
TEST(EnsureFolder, CreatesParents) {
    const QString base = QDir::tempPath() + "/qyl-ensure-" + QString::number(QCoreApplication::applicationPid());
    EXPECT_TRUE(EnsureFolder(base + "/a/b/c"));
    EXPECT_TRUE(QDir(base + "/a/b/c").exists());
    EXPECT_FALSE(EnsureFolder("/proc/no-such/x"));
    QDir(base).removeRecursively();
}

TEST(ClearYearAmounts, ZeroesAll) {
    YearValues v;
    // Filling 1 to 10 means no slot starts at zero, so any slot the clear misses shows up.
    for (int i = 0; i < 10; ++i) v[i] = i + 1;
    ClearYearAmounts(v);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(v[i], 0);
}

// Grids show every stored number through NumberText15: its text must be Qt's 15-digit 'g' text to the
// letter, for amounts, tiny and huge values, ties at the fifteenth digit and the exponent forms.
TEST(NumberText15, IsQtsFifteenDigitText) {
    // The values include the smallest subnormal, the largest double, and values that sit exactly
    // halfway at the fifteenth digit.
    const double fixed[] = {1, -1, 0.1, 0.30000000000000004, 1012.35, -20320.25, 123456789012345.0, 1234567890123456.0,
                            999999999999999.5, 0.0001, 0.00001, 1e-5, 1.5e-7, 1e15, 1e16, 1e20, -1e300, 5e-324,
                            1.7976931348623157e308, 2.5, 0.125, 100.0 / 3, -0.5,
                            // Halfway between two fifteen-digit texts: rounded away from zero.
                            345114243816666.5, -54758023079436.25, 0.1000000000000005};
    for (double v : fixed) EXPECT_EQ(NumberText15(v).toStdString(), QString::number(v, 'g', 15).toStdString()) << v;
    // Negative zero must print as "0", not "-0".
    EXPECT_EQ(NumberText15(0.0), "0");
    EXPECT_EQ(NumberText15(-0.0), "0");

    // A fixed-seed sweep over amounts with up to four decimals and over raw bit patterns.
    quint64 state = 0x9E3779B97F4A7C15ull;
    // A shift-and-xor step from a fixed seed gives the same sequence on every run, so a failure
    // can be reproduced.
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    int mismatches = 0;
    // The sweep stops after five mismatches, so one wrong rule does not flood the output.
    for (int i = 0; i < 200000 && mismatches < 5; ++i) {
        const quint64 bits = next();
        // Even iterations divide an integer in [-1e15, 1e15) by 1 to 10000, giving amounts with
        // fractional digits. Odd iterations read the raw bits as a double to reach subnormals and
        // extreme exponents; infinities and NaNs are skipped.
        double v = double(qint64(bits % 2000000000000000ull) - 1000000000000000ll) / double(1 + (bits >> 60) % 10000);
        if (i % 2) std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        if (NumberText15(v) != QString::number(v, 'g', 15)) {
            ADD_FAILURE() << v << ": " << NumberText15(v).toStdString() << " vs "
                          << QString::number(v, 'g', 15).toStdString();
            ++mismatches;
        }
    }
}
