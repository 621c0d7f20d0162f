#include <gtest/gtest.h>

#include "controls/TextWymRules.h"

using namespace TextWymRules;

TEST(TextWymRules, LeadingValueReadsTheNumberAtTheStart) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"12abc", 12}, {" 1 2 ", 12}, {"-3.5x", -3.5}, {"abc", 0}, {"1.2.3", 1.2},
                 {"+7", 7},     {"", 0},       {".5", 0.5},     {"-", 0},   {"0012", 12}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingValue(c.text), c.value) << c.text;
}

TEST(TextWymRules, LimitTextIsStoredAsNumbers) {
    EXPECT_EQ(NormaliseLimitText("5:abc"), "5:0");
    EXPECT_EQ(NormaliseLimitText("abc"), kDefaultLimit);
    EXPECT_EQ(NormaliseLimitText("0:100"), "0:100");
    EXPECT_EQ(NormaliseLimitText(" -2.50 : 1 000x"), "-2.5:1000");
    const Limit l = ParseLimit("2000:9999");
    EXPECT_DOUBLE_EQ(l.minimum, 2000);
    EXPECT_DOUBLE_EQ(l.maximum, 9999);
    EXPECT_DOUBLE_EQ(Clamp(199, l), 2000);
    EXPECT_DOUBLE_EQ(Clamp(10000, l), 9999);
    EXPECT_TRUE(OutsideLimit(199, l));
    EXPECT_FALSE(OutsideLimit(2000, l));
}

TEST(TextWymRules, NumberFormats) {
    EXPECT_EQ(FormatDecimal(2.675), "2.68");  // the decimal text rounds, not the binary value
    EXPECT_EQ(FormatDecimal(15), "15.00");
    EXPECT_EQ(FormatDecimal(-5), "-5.00");
    EXPECT_EQ(FormatDecimal(-0.001), "0.00");
    EXPECT_EQ(FormatDecimal(0.995), "1.00");
    EXPECT_EQ(FormatDecimal(1234567.891), "1234567.89");
    EXPECT_EQ(FormatDecimal(99999999999999), "99999999999999.00");
    EXPECT_EQ(FormatInteger(12.7), "12");
    EXPECT_EQ(FormatInteger(-12.5), "-13");
    EXPECT_EQ(FormatInteger(-0.0), "0");
    EXPECT_EQ(FormatInteger(-99999999999999), "-99999999999999");
}

TEST(TextWymRules, ProperCaseText) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"abc ltd. (india)", "Abc Ltd. (India)"},
                 {"ABC co", "ABC Co"},
                 {"x[y]z", "X[Y]z"},
                 {"a\r\nb\nc", "A\r\nB\nc"},
                 {"", ""},
                 {"mcDonald's", "McDonald's"},
                 // E-mail and web addresses keep the case they were typed in; the words around them do not.
                 {"mra.ca@example.com", "mra.ca@example.com"},
                 {"mail mra.ca@example.com, or (ca@x.in).", "Mail mra.ca@example.com, Or (ca@x.in)."},
                 {"www.mraca.in", "www.mraca.in"},
                 {"see https://mraca.co.in/team page", "See https://mraca.co.in/team Page"},
                 {"abc.com\r\nxyz.org", "abc.com\r\nxyz.org"},
                 // Initials and abbreviations are no addresses.
                 {"m.r.a. and co.", "M.R.A. And Co."},
                 {"rs.500 p.a.", "Rs.500 P.A."}};
    for (const Case& c : cases) EXPECT_EQ(ProperCaseText(c.in), QString(c.out)) << c.in;
}

TEST(TextWymRules, DigitsKeepTheirLeadingZerosAndEveryDigit) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"007", "007"},
                 {"0012ab", "0012"},
                 {"12ab", "12"},
                 {"", "0"},
                 {"000", "000"},
                 {"0", "0"},
                 {"ab", "0"},
                 {"12.9", "12"},
                 {"1 2 3", "123"},
                 {"000123456789012345678901234", "000123456789012345678901234"},
                 // A sign after the leading zeros ends the number there.
                 {"0-5", "00"},
                 {"00+12", "000"},
                 {"-5", "-5"}};
    for (const Case& c : cases) EXPECT_EQ(NormaliseDigits(c.in), QString(c.out)) << c.in;
}

TEST(TextWymRules, NormaliseByType) {
    const Limit def;
    EXPECT_EQ(Normalise("5.3.15", Date, def), "05/03/2015");
    EXPECT_EQ(Normalise("05-03-2015", Date, def), "05/03/2015");
    EXPECT_EQ(Normalise("31/02/2015", Date, def), "");
    EXPECT_EQ(Normalise("1/1/60", Date, def), "01/01/1960");
    EXPECT_EQ(Normalise("12.3", Decimal, def), "12.30");
    EXPECT_EQ(Normalise("", Integer, def), "0");
    EXPECT_EQ(Normalise("abc", PlainText, def), "abc");
    EXPECT_EQ(Normalise("abc", 9, def), "abc");
}

// A date as typed: with separators as before, or digits alone in day-month-year order when they can be
// split one way only (eight digits, or six with a two-digit year); any other text is no date. A two-digit
// year is read as spreadsheets read it, whatever the day: 00 to 29 this century, 30 to 99 the last; a year of
// four digits is the year typed, and no year anyone means ("0999", three digits) is no date.
TEST(TextWymRules, TypedDatesAndDigitsAlone) {
    const struct {
        const char* typed;
        const char* date;
    } cases[] = {
        {"30062026", "30/06/2026"},
        // The century of a two-digit year, in both forms.
        {"010149", "01/01/1949"},
        {"01/01/49", "01/01/1949"},
        {"010129", "01/01/2029"},
        {"1.1.29", "01/01/2029"},
        {"010130", "01/01/1930"},
        {"1-1-30", "01/01/1930"},
        {"010100", "01/01/2000"},
        {"010199", "01/01/1999"},
        {"1/1/015", "01/01/2015"},
        {"1/1/099", "01/01/1999"},
        {"1/1/0", "01/01/2000"},
        // Four digits are the year typed, one starting with 0 none; three digits are no year.
        {"01011949", "01/01/1949"},
        {"01012049", "01/01/2049"},
        {"01011899", "01/01/1899"},
        {"31129999", "31/12/9999"},
        {"1/1/0999", ""},
        {"01010999", ""},
        {"01010049", ""},
        {"1/1/999", ""},
        {"1/1/150", ""},
        {"300626", "30/06/2026"},
        {"01011960", "01/01/1960"},
        {"010160", "01/01/1960"},
        {"290224", "29/02/2024"},
        {" 31122025 ", "31/12/2025"},
        {"30/06/2026", "30/06/2026"},
        {"5.3.15", "05/03/2015"},  // the separated forms keep their rule
        {"15-05-2025", "15/05/2025"},
        {"15.05.25", "15/05/2025"},
        {"1/1/5", "01/01/2005"},
        // A day and a month alone would be a date of the year 2000; blanks inside a date; letters.
        {"15/05", ""},
        {"30/06/ 2024", ""},
        {"15 05 2025", ""},
        {"15/May/2025", ""},
        // Not a day, a month or a leap day.
        {"31022026", ""},
        {"32012026", ""},
        {"01132026", ""},
        {"290223", ""},
        {"00012026", ""},
        // Digits that split more ways than one, or too few or too many.
        {"1062026", ""},
        {"10626", ""},
        {"1626", ""},
        {"3006202", ""},
        {"300620261", ""},
        {"3", ""},
        // Separators mixed with a run of digits, and marks alone.
        {"30/062026", ""},
        {"//", ""},
        {"-", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadTypedDate(c.typed), QString(c.date)) << c.typed;
        EXPECT_EQ(Normalise(c.typed, Date, Limit()), QString(c.date)) << c.typed;
    }
}

// Typing a sequence of keys at the caret, through the filter alone.
static QString typeThrough(int type, const QString& keys, const Limit& limit = Limit()) {
    QString text;
    for (const QChar c : keys) {
        const int code = c == '\b' ? 8 : c.unicode();
        if (FilterKey(code, type, text, text.size(), 0, limit) != KeyAction::Accept) continue;
        if (code == 8)
            text.chop(1);
        else
            text += c;
    }
    return text;
}

TEST(TextWymRules, KeyFilterByType) {
    struct Case {
        int type;
        const char* keys;
        const char* limit;
        const char* result;
    } cases[] = {
        {Decimal, "150", "0:100", "15"},      {Decimal, "12.3.4", nullptr, "12.34"},
        {Decimal, "-5", nullptr, "-5"},       {Decimal, "1-2", nullptr, "12"},
        {Decimal, "1a'2", nullptr, "12"},     {Integer, "1a2.3", nullptr, "123"},
        {Integer, "-12", "0:100", "-12"},     {Integer, "99\b9", "0:99", "99"},
        {PlainText, "12-B", nullptr, "12B"},  {PlainText, "it's", nullptr, "its"},
        {PlainText, "-A b", nullptr, "-A b"}, {Date, "05-03-2015", nullptr, "05-03-2015"},
        {Date, "5.3.15x", nullptr, "5.3.15"}, {Date, "1/1/'60", nullptr, "1/1/60"},
        {Digits, "007ab-.", nullptr, "007"},  {Digits, "1'2", nullptr, "12"},
        {9, "a'b-", nullptr, "ab"},
    };
    for (const Case& c : cases) {
        const Limit limit = c.limit ? ParseLimit(c.limit) : Limit();
        EXPECT_EQ(typeThrough(c.type, c.keys, limit), QString(c.result)) << c.type << " " << c.keys;
    }
}

TEST(TextWymRules, MaximumIsCheckedOnTheTextTheKeyProduces) {
    const Limit limit = ParseLimit("0:999");
    // Retyping over a selected value at the maximum is allowed.
    EXPECT_EQ(FilterKey('5', Integer, "999", 0, 3, limit), KeyAction::Accept);
    // A digit typed in front of the text counts where it lands.
    EXPECT_EQ(FilterKey('1', Integer, "99", 0, 0, limit), KeyAction::Accept);
    EXPECT_EQ(FilterKey('1', Integer, "999", 0, 0, limit), KeyAction::Refuse);
    // Backspace is never refused, even on a text above the maximum.
    EXPECT_EQ(FilterKey(8, Integer, "5000", 4, 0, limit), KeyAction::Accept);
    // A second decimal point is refused unless the first is being replaced.
    EXPECT_EQ(FilterKey('.', Decimal, "1.5", 3, 0, Limit()), KeyAction::Refuse);
    EXPECT_EQ(FilterKey('.', Decimal, "1.5", 1, 2, Limit()), KeyAction::Accept);
    EXPECT_EQ(FilterKey(13, Decimal, "1", 1, 0, Limit()), KeyAction::MoveFocus);
    EXPECT_EQ(FilterKey(22, Digits, "1", 1, 0, Limit()), KeyAction::Accept);
    EXPECT_EQ(FilterKey(3, Digits, "1", 1, 0, Limit()), KeyAction::Refuse);
    EXPECT_EQ(FilterKey('-', Date, "1", 1, 0, Limit()), KeyAction::Accept);
}
