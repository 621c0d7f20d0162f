#pragma once
#include <QList>
#include <QString>
#include <initializer_list>
#include <span>
#include <vector>

class FlexGridModel;

// A report form as a table of lines. A line's place in its table gives its grid row (the first line is
// grid row 2, below the two heading rows); fills and totals address lines by their key, so a line put
// in or taken out moves the rows below it and nothing else.

// How a line follows from other lines of its form, worked out from the cells as shown (clsReportData::
// ApplyRules): a sum of lines less others, a ratio (times 100 for a percentage), the growth of a line
// over the previous year in use, or the lower of two lines.
struct ReportRule {
    enum class Kind { None, Sum, Ratio, Percent, Growth, Lower };
    Kind kind = Kind::None;
    QList<int> plus;   // Sum: the lines added; Ratio, Percent: numerator and divisor; Growth: the line;
                       // Lower: the two lines compared
    QList<int> minus;  // Sum: the lines subtracted

    // The same sum less further lines.
    ReportRule less(std::initializer_list<int> keys) const {
        ReportRule r = *this;
        r.minus.append(QList<int>(keys));
        return r;
    }
};

template <class... Keys>
ReportRule Sum(Keys... keys) {
    return {ReportRule::Kind::Sum, {int(keys)...}, {}};
}
inline ReportRule RatioOf(int numerator, int divisor) { return {ReportRule::Kind::Ratio, {numerator, divisor}, {}}; }
inline ReportRule PercentOf(int numerator, int divisor) {
    return {ReportRule::Kind::Percent, {numerator, divisor}, {}};
}
inline ReportRule GrowthOf(int line) { return {ReportRule::Kind::Growth, {line}, {}}; }
inline ReportRule LowerOf(int first, int second) { return {ReportRule::Kind::Lower, {first, second}, {}}; }

// A line that no fill or rule addresses (a heading, a caption without figures).
constexpr int NoKey = -1;

// One line: its key, its serial and caption at a level (1 to 4; 0 writes no caption) and the rule of
// its figures when they follow from other lines. Level-1 captions are bold unless `plain`. A keyed line
// has a name, its key as text, that stays when lines around it come and go (the tests' expected forms
// address lines by it); a line without a key has none.
struct ReportLine {
    int key = NoKey;
    const char* serial = "";
    int level = 0;
    const char* caption = "";
    ReportRule rule = {};
    bool plain = false;
    QString name = {};
};

using ReportTable = std::vector<ReportLine>;

// The lines with their names: a line's name is `names[key]`.
ReportTable NamedLines(std::span<const char* const> names, ReportTable lines);
// The lines of a statement with their names: a line's name is its key (the statement's RecID) after
// "Rec" ("Rec13").
ReportTable NamedStatementLines(ReportTable lines);

// The grid row of the first line.
constexpr int FirstReportRow = 2;

// The grid rows a form needs: the heading rows and one per line.
inline int ReportGridRows(const ReportTable& table) { return FirstReportRow + int(table.size()); }

// The grid row of a line; -1 when the table has no line of that key.
int ReportRow(const ReportTable& table, int key);
// ReportRow of the table as a function of the key, for fills that address many lines.
inline auto RowsOf(const ReportTable& table) {
    return [&table](int key) { return ReportRow(table, key); };
}
// The grid rows of lines.
QList<int> ReportRowsOf(const ReportTable& table, const QList<int>& keys);
// The grid row of the line of a name; -1 when the table has no line of that name.
int ReportRowOfName(const ReportTable& table, const QString& name);
// The line of a key; nullptr when the table has none.
const ReportLine* FindReportLine(const ReportTable& table, int key);

// Sets the grid to the form's rows and writes every line's serial and caption.
void WriteReportLines(FlexGridModel& grid, const ReportTable& table);
