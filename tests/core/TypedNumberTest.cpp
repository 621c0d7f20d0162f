// The reading of a number typed into a figure cell: the whole text must be a number.
#include <gtest/gtest.h>

#include <cmath>

#include "core/CellNumber.h"

TEST(TypedNumber, WholeNumbersInTheAcceptedFormsAndNothingElse) {
    using T = TypedNumber;
    const struct {
        const char* text;
        bool percent;  // the cell is in a percentage column
        T::Status status;
        double value;
    } cases[] = {
        // Grouped the Indian or the western way: read as the number shown.
        {"1,00,000.50", false, T::Ok, 100000.5},
        {"12,34,56,789", false, T::Ok, 123456789},
        {"100,000.50", false, T::Ok, 100000.5},
        {"1,234,567", false, T::Ok, 1234567},
        {"-1,000", false, T::Ok, -1000},
        {" 1,000. ", false, T::Ok, 1000},
        // Plain numbers read as before.
        {"100000.50", false, T::Ok, 100000.5},
        {"-12", false, T::Ok, -12},
        {"+7", false, T::Ok, 7},
        {".5", false, T::Ok, 0.5},
        {"0012", false, T::Ok, 12},
        {"1e3", false, T::Ok, 1000},
        {"", false, T::Ok, 0},
        {"   ", false, T::Ok, 0},
        // A percentage sign only where the column is a percentage.
        {"12.5%", true, T::Ok, 12.5},
        {"12.5 %", true, T::Ok, 12.5},
        {"12.5", true, T::Ok, 12.5},
        {"12.5%", false, T::NotANumber, 0},
        {"%", true, T::NotANumber, 0},
        // Not wholly a number.
        {"12abc", false, T::NotANumber, 0},
        {"abc", false, T::NotANumber, 0},
        {"1.2.3", false, T::NotANumber, 0},
        {"-", false, T::NotANumber, 0},
        {"1 000", false, T::NotANumber, 0},
        {"1e", false, T::NotANumber, 0},
        {"(500)", false, T::NotANumber, 0},
        // Commas that are not digit grouping.
        {"1,0000", false, T::NotANumber, 0},
        {"10,00,0000", false, T::NotANumber, 0},
        {"1,000,00", false, T::NotANumber, 0},
        {"123,45,678", false, T::NotANumber, 0},
        {"1,,000", false, T::NotANumber, 0},
        {",500", false, T::NotANumber, 0},
        {"500,", false, T::NotANumber, 0},
        {"1,000.5,0", false, T::NotANumber, 0},
        {"1,000e3", false, T::NotANumber, 0},
        // Too large for a double.
        {"1e999", false, T::TooLarge, 0},
        {"-1e999", false, T::TooLarge, 0},
        // Amounts up to 99,99,99,99,99,99,999 on either side of zero, percentages up to 99,999.99.
        {"999999999999999", false, T::Ok, 999999999999999},
        {"-999999999999999", false, T::Ok, -999999999999999},
        {"-99,99,99,99,99,99,999", false, T::Ok, -999999999999999},
        {"1000000000000000", false, T::BeyondBound, 1e15},
        {"-1e16", false, T::BeyondBound, -1e16},
        {"-10,00,00,00,00,00,00,000", false, T::BeyondBound, -1e16},
        {"1e308", false, T::BeyondBound, 1e308},
        {"99999.99", true, T::Ok, 99999.99},
        {"-99,999.99%", true, T::Ok, -99999.99},
        {"1e308", true, T::BeyondBound, 1e308},
        {"100000", true, T::BeyondBound, 100000},
        {"-100000%", true, T::BeyondBound, -100000},
        {"1e15", true, T::BeyondBound, 1e15},
    };
    for (const auto& c : cases) {
        const TypedNumber n = ReadTypedNumber(c.text, c.percent);
        EXPECT_EQ(n.status, c.status) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(n.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(TypedNumberMessage(n, c.text).isEmpty(), n.ok()) << c.text;
    }
    // A plain number reads exactly as a cell's number does.
    for (const char* plain : {"100000.50", "-0.125", "99999999999999999", "2E-2", "1e-999"})
        EXPECT_EQ(ReadTypedNumber(plain).value, CellNumber(plain)) << plain;
    EXPECT_EQ(TypedNumberMessage(ReadTypedNumber(" 12abc "), " 12abc "), "\"12abc\" is not a number.");
    EXPECT_EQ(TypedNumberMessage(ReadTypedNumber("1e999"), "1e999"), "The number is too large.");
    EXPECT_EQ(TypedNumberMessage(ReadTypedNumber("1e16"), "1e16"),
              "Amount cannot be grater than 99,99,99,99,99,99,999!");
    EXPECT_EQ(TypedNumberMessage(ReadTypedNumber("-1e16"), "-1e16"),
              "Amount cannot be less than -99,99,99,99,99,99,999!");
    EXPECT_EQ(TypedNumberMessage(ReadTypedNumber("1e308", true), "1e308"),
              "Percentage cannot be greater than 99,999.99!");
    EXPECT_EQ(TypedNumberMessage(ReadTypedNumber("-1e6", true), "-1e6"), "Percentage cannot be less than -99,999.99!");
}
