/*
 * Maps report lines to grid rows by their place in the table, names keyed lines, and writes the
 * captions into the grid. A line's row is its index plus FirstReportRow, so every lookup scans the
 * vector and the first match wins.
 */
#include "reports/ReportTable.h"

#include "grid/FlexGridModel.h"
#include "reports/clsReportDesign.h"

const ReportLine* FindReportLine(const ReportTable& table, int key) {
    // Several unkeyed lines can share NoKey, so a lookup by it would be ambiguous and always
    // returns nullptr.
    if (key == NoKey) return nullptr;
    for (const ReportLine& line : table)
        if (line.key == key) return &line;
    return nullptr;
}

int ReportRow(const ReportTable& table, int key) {
    const ReportLine* line = FindReportLine(table, key);
    // The pointer difference is the line's index: the third line (index 2) gives row 2 + 2 = 4.
    return line ? FirstReportRow + int(line - table.data()) : -1;
}

ReportTable NamedLines(std::span<const char* const> names, ReportTable lines) {
    for (ReportLine& line : lines)
        if (line.key >= 0 && line.key < int(names.size())) line.name = QString::fromLatin1(names[line.key]);
    return lines;
}

ReportTable NamedStatementLines(ReportTable lines) {
    for (ReportLine& line : lines)
        if (line.key != NoKey) line.name = "Rec" + QString::number(line.key);
    return lines;
}

int ReportRowOfName(const ReportTable& table, const QString& name) {
    // An empty name never matches, so unkeyed lines, whose names stay empty, are never found by
    // name.
    if (name.isEmpty()) return -1;
    for (int i = 0; i < int(table.size()); ++i)
        if (table[i].name == name) return FirstReportRow + i;
    return -1;
}

QList<int> ReportRowsOf(const ReportTable& table, const QList<int>& keys) {
    QList<int> rows;
    // A missing key adds -1 in its place, so the result always has as many entries as keys, in the
    // same order.
    for (int key : keys) rows << ReportRow(table, key);
    return rows;
}

void WriteReportLines(FlexGridModel& grid, const ReportTable& table) {
    // The grid is resized before the loop so every row it writes exists: a table of 10 lines gives
    // 12 rows.
    grid.setRows(ReportGridRows(table));
    int row = FirstReportRow;
    for (const ReportLine& line : table) {
        clsReportDesign::SetRowCaption(grid, row, 2, line.level, line.serial, line.caption,
                                       line.level == 1 && !line.plain);
        ++row;
    }
}
