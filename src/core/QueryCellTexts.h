#pragma once
#include <QSqlQuery>
#include <QString>
#include <vector>

struct st_mysql_res;

// The texts a grid shows for the columns of a query's rows: empty for NULL, dates as "dd/MM/yyyy", date
// and times with the time, amounts as NumberText15 gives them, every other value as its text.
//
// A query that Qt's MySQL driver ran as text keeps the server's text of each value; where that text is
// already what the grid shows (a plain amount of up to fifteen digits, a whole number, a text), it is
// taken as it stands, without the driver turning it into a number and back. Every other value, and every
// value of a query that came another way, is read through the query as usual.
class QueryCellTexts {
public:
    explicit QueryCellTexts(const QSqlQuery& query);

    // The text of column `field` of the query's current row.
    QString text(int field) const;

    // True when the text reads as a number whose NumberText15 is this very text: an optional "-", no
    // leading or trailing zeros, no exponent, at most fifteen significant digits, in the range that text
    // writes without an exponent (a single "0" counts).
    static bool IsPlainAmountText(const char* data, qsizetype length);
    // The same for a whole number as Qt gives it: an optional "-" and digits without leading zeros.
    static bool IsPlainWholeNumberText(const char* data, qsizetype length);

private:
    enum class Kind { Other, Amount, WholeNumber, Text };
    const QSqlQuery& query_;
    st_mysql_res* result_ = nullptr;  // the driver's result of a text query, else nullptr
    std::vector<Kind> kinds_;
};
