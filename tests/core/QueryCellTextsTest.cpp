// The texts a grid shows for a query's values: taken from the server's text where it is already that
// text, read through the query otherwise, and the same either way.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

#include "core/Database.h"
#include "core/QueryCellTexts.h"
#include "core/ValueHelpers.h"
#include "support/TestServer.h"

namespace {

using QueryCellTextsTest = DbTest;

// The rule decides when the server's own text can be shown as it stands: it must be exactly how
// NumberText15 spells that number, or the value is read and written anew.
TEST(QueryCellTextsRules, PlainAmountTextIsWhatNumberText15Writes) {
    // Accepted texts have no plus sign, no leading or trailing zeros, no exponent, no "-0" and at
    // most 15 significant digits. For example, "12345678901234.5" has 15 digits and is taken,
    // while "12345678901234.56" has 16 and is not. "0.0001" is taken, but "0.00001" is not.
    const std::pair<const char*, bool> cases[] = {
        {"0", true},
        {"-0", false},
        {"12", true},
        {"-12.5", true},
        {"1000", true},
        {"12.50", false},
        {"12.", false},
        {".5", false},
        {"0.5", true},
        {"0.0001", true},
        {"0.00001", false},
        {"-0.0012", true},
        {"007", false},
        {"00.5", false},
        {"1e20", false},
        {"1.5e-7", false},
        {"+5", false},
        {"", false},
        {"-", false},
        {"0.0", false},
        {"123456789012345", true},
        {"1234567890123456", false},
        {"12345678901234.5", true},
        {"12345678901234.56", false},
        {"0.123456789012345", true},
        {"0.1234567890123456", false},
        {"0.30000000000000004", false},
        {"nan", false},
        {"inf", false},
    };
    // For texts the rule accepts, reading them as a double and writing with NumberText15 must give
    // the same text back, so the shortcut can never show something the slow path would spell
    // differently. Rejected texts need no such check because they are read through the query.
    for (const auto& [text, plain] : cases) {
        EXPECT_EQ(QueryCellTexts::IsPlainAmountText(text, qsizetype(strlen(text))), plain) << text;
        // Whatever the rule takes as it stands must be exactly what the number gives.
        if (plain) {
            EXPECT_EQ(NumberText15(QString(text).toDouble()), QString(text)) << text;
        }
    }
    // Whole numbers follow the same spelling rule: no "-0", no leading zeros, no fraction, no
    // empty text and no control characters.
    const std::pair<const char*, bool> whole[] = {{"0", true},    {"-7", true},   {"12345", true}, {"-0", false},
                                                  {"007", false}, {"1.5", false}, {"", false},     {"\x01", false}};
    for (const auto& [text, plain] : whole)
        EXPECT_EQ(QueryCellTexts::IsPlainWholeNumberText(text, qsizetype(strlen(text))), plain) << text;
}

// Every kind of value, taken through a text query and through a prepared one, gives the text that reading
// the value and writing it as a grid does would give.
TEST_F(QueryCellTextsTest, TextsAreThoseOfTheValuesWhicheverWayTheQueryCame) {
    Database& db = ctx->db;
    // One column of each kind whose text might differ from the value's: a float, a decimal, signed
    // and unsigned integers, a zero-filled integer, non-ASCII text, bytes, a date, a datetime and
    // a bit field.
    db.execText(
        "CREATE TABLE tblCells (id INT NOT NULL PRIMARY KEY, nAmt DOUBLE, nFloat FLOAT, nDec DECIMAL(12,4), "
        "nTiny TINYINT, nBig BIGINT UNSIGNED, nZero INT(4) ZEROFILL, cText VARCHAR(40), cBin VARBINARY(8), "
        "dDate DATE, dTime DATETIME, nBit BIT(8))");
    // Doubles at the edges of the rule: negative zero, 0.1+0.2 (which is not exactly 0.3), values
    // at and beyond 15 digits, tiny values, and repeating fractions.
    const std::vector<double> amounts{0.0,
                                      -0.0,
                                      1012.35,
                                      0.1 + 0.2,
                                      -12.5,
                                      1e15,
                                      123456789012345.0,
                                      1234567890123456.0,
                                      0.0001,
                                      0.00001234,
                                      1e-300,
                                      1.0 / 3,
                                      2.0 / 3 * 1000,
                                      99999999999999.99,
                                      -4.35e14};
    // Row i gets values derived from i. For example, nTiny is i-3 so that the early rows are
    // negative, and nBig counts down from the largest unsigned 64-bit value.
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        db.exec(
            "INSERT INTO tblCells (id, nFloat, nDec, nTiny, nBig, nZero, cText, cBin, dDate, dTime, nBit) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {int(i), 0.1 * double(i), QString::number(double(i) * 1.25, 'f', 2), int(i) - 3,
             qulonglong(18446744073709551615ull - i), int(i), QString("₹ %1 'x'").arg(i), QByteArray("b\x01", 2),
             QDate(2024, 1, 1 + int(i)), QDateTime(QDate(2024, 2, 1), QTime(10, 20, int(i))), int(i)});
        // As text: bound amounts of 10^15 and more are refused before they reach the server.
        db.execText(
            QString("UPDATE tblCells SET nAmt=%1 WHERE id=%2").arg(QString::number(amounts[i], 'g', 17)).arg(i));
    }
    // Row 99 leaves every column but id NULL, which must show as an empty text.
    db.exec("INSERT INTO tblCells (id) VALUES (?)", {99});  // NULL everywhere

    // This is the reference way of writing a value: NULL gives an empty text, dates and datetimes
    // take their grid formats, floating values go through NumberText15, and everything else goes
    // through QVariant::toString.
    auto expected = [](const QVariant& v) -> QString {
        if (v.isNull()) return {};
        if (v.typeId() == QMetaType::QDate) return DateToText(v.toDate());
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString("dd/MM/yyyy HH:mm:ss");
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return NumberText15(v.toDouble());
        return v.toString();
    };
    // Both ways the query can come are compared, and each must give the same texts.
    for (const bool prepared : {false, true}) {
        SCOPED_TRACE(prepared ? "prepared" : "text");
        QSqlQuery q = prepared ? db.query("SELECT * FROM tblCells WHERE id >= ? ORDER BY id", {0})
                               : db.query("SELECT * FROM tblCells ORDER BY id");
        // again is the same query run a second time and read only through value(), as the
        // reference. q is read only through texts.
        QSqlQuery again = prepared ? db.query("SELECT * FROM tblCells WHERE id >= ? ORDER BY id", {0})
                                   : db.query("SELECT * FROM tblCells ORDER BY id");
        // texts is built once, before the first next(), and then follows q's current row as q
        // advances.
        const QueryCellTexts texts(q);
        int rows = 0;
        while (q.next()) {
            ASSERT_TRUE(again.next());
            ++rows;
            for (int f = 0; f < q.record().count(); ++f)
                EXPECT_EQ(texts.text(f), expected(again.value(f)))
                    << q.record().fieldName(f).toStdString() << " row " << again.value(0).toInt();
        }
        // One row per amount plus the all-NULL row.
        EXPECT_EQ(rows, int(amounts.size()) + 1);
    }
}

}  // namespace
