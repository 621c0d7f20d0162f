#include <gtest/gtest.h>

#include "core/FormLook.h"
#include "core/InputValidators.h"

TEST(InputValidators, ValidatePAN) {
    const struct {
        const char* input;
        const char* result;
        const char* after;  // the caller's text afterwards
    } cases[] = {
        {"", "", ""},
        {"abcde1234f", "ABCDE1234F", "ABCDE1234F"},
        {"ABCDE1234F", "ABCDE1234F", "ABCDE1234F"},
        {"panapplied", "PANAPPLIED", "PANAPPLIED"},
        {"ABCD1234F", "PAN Should Be Of 10 Characters.", "ABCD1234F"},
        {"abcd1234f", "PAN Should Be Of 10 Characters.", "ABCD1234F"},  // upper-cased before any check
        {"a2cde1234f", "2th Character Should Be Like [A-Z].", "A2CDE1234F"},
        {"ABCDE12345F", "PAN Should Be Of 10 Characters.", "ABCDE12345F"},
        {"1BCDE1234F", "1th Character Should Be Like [A-Z].", "1BCDE1234F"},
        {"AB3DE1234F", "3th Character Should Be Like [A-Z].", "AB3DE1234F"},
        {"ABCD51234F", "5th Character Should Be Like [A-Z].", "ABCD51234F"},
        {"ABCDEX234F", "6th Character Should Be Like [0-9].", "ABCDEX234F"},
        {"ABCDE12X4F", "8th Character Should Be Like [0-9].", "ABCDE12X4F"},
        {"ABCDE12345", "10th Character Should Be Like [A-Z].", "ABCDE12345"},
        {"AB DE1234F", "3th Character Should Be Like [A-Z].", "AB DE1234F"},
        {"ABCDE1234\u00c9", "10th Character Should Be Like [A-Z].", "ABCDE1234\u00c9"},
    };
    for (const auto& c : cases) {
        QString pan = QString::fromUtf8(c.input);
        EXPECT_EQ(ValidatePAN(pan), QString::fromUtf8(c.result)) << c.input;
        EXPECT_EQ(pan, QString::fromUtf8(c.after)) << c.input;
    }
}

TEST(InputValidators, ValidateEmail) {
    const QString bad = "Invalid Email Id.";
    const struct {
        const char* input;
        bool valid;
    } cases[] = {
        {"", true},
        {"a@b.cd", true},  // one character between, two after the point
        {"name@mail.co.in", true},
        {"a@b.c", false},           // only one character after the point
        {"a@.com", false},          // a point straight after the at sign does not count
        {"a@.b.com", true},         // ... unless a later point qualifies
        {"a@", false},              // ends at the at sign
        {"a@b", false},             // ends right after it
        {"plain.text.com", false},  // no at sign
        {"a.bc@d", false},          // a point before the at sign does not count
        {"@x.yz", true},
        {"a@b.c.d", true},  // the first qualifying point decides: "c.d" follows it
    };
    for (const auto& c : cases) EXPECT_EQ(ValidateEmail(c.input), c.valid ? QString() : bad) << c.input;
}

TEST(InputValidators, IsAllDigits) {
    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_TRUE(IsAllDigits("0123456789"));
    EXPECT_FALSE(IsAllDigits("12a"));
    EXPECT_FALSE(IsAllDigits(" 12"));
    EXPECT_FALSE(IsAllDigits("-1"));
    EXPECT_FALSE(IsAllDigits("1.5"));
    EXPECT_FALSE(IsAllDigits(QString::fromUtf8("\u0661\u0662")));  // other scripts' digits are not 0 to 9
}

TEST(InputValidators, ScreenScaleFactor) {
    const struct {
        int height;
        double factor;
    } cases[] = {{600, 0}, {768, 1.28}, {1080, 1.8}, {480, 0.8}, {900, 1.5}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ScreenScaleFactorFor(c.height), c.factor) << c.height;
    EXPECT_EQ(EffectiveScaleFactor(0), 1.0);
    EXPECT_EQ(EffectiveScaleFactor(1.28), 1.28);
}

TEST(FormLook, WindowColourFromTheVendorSetting) {
    EXPECT_EQ(ColourNumberToRgb(0x0000FF), 0xFF0000u) << "red sits in the lowest byte of a colour number";
    EXPECT_EQ(ColourNumberToRgb(15652797), 0xBDD7EEu);
    EXPECT_EQ(ColourNumberFromText("15652797"), 15652797);
    EXPECT_EQ(ColourNumberFromText("&HFFC0C0"), 0xFFC0C0);
    EXPECT_EQ(ColourNumberFromText("12abc"), 12);
    EXPECT_EQ(ColourNumberFromText("abc"), 0);
    EXPECT_EQ(FormBackColour("/nonexistent-vendor-folder"), (181u << 16) | (201u << 8) | 238u);
}
