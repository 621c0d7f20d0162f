#pragma once
#include <QColor>
#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <vector>

// A block of cells, 0-based and inclusive.
struct SheetRange {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    bool contains(int r, int c) const { return r >= row1 && r <= row2 && c >= col1 && c <= col2; }
    bool operator==(const SheetRange&) const = default;
};

// One spreadsheet (a single worksheet) built in memory with the operations a grid export performs
// (rows inserted on top, whole rows and columns deleted, merges, fonts, alignment, borders, number
// formats) and written once as an .xlsx file through libxlsxwriter. Rows and columns count from 0;
// addresses such as "AB12" are read and written with columnLetter / parseAddress.
class Spreadsheet {
public:
    enum class HAlign { General, Left, Centre, Right };
    enum Edge { Left = 0, Top = 1, Right = 2, Bottom = 3 };

    struct Style {
        double fontSize = 10;
        bool bold = false;
        HAlign align = HAlign::General;
        bool wrap = false;
        QString numberFormat;          // empty: general
        int border[4] = {0, 0, 0, 0};  // 0 none, 1 thin continuous
        QColor fill;                   // invalid: no fill
        QColor fontColor;              // invalid: automatic
        bool operator==(const Style& o) const;
    };
    struct Cell {
        QVariant value;   // QString, double, or invalid (empty)
        QString formula;  // "=A1+B1"; when set, the cell is written as this formula
        Style style;
    };

    // "A" for 0, "Z" for 25, "AA" for 26, ...
    static QString columnLetter(int column);
    // Column index of letters such as "AB"; -1 when not letters.
    static int columnIndex(const QString& letters);
    // "B7" -> row 6, column 1; false when it is no address.
    static bool parseAddress(const QString& address, int* row, int* column);

    // The sheet's name; false (name kept) when the name is not one a spreadsheet accepts.
    bool setSheetName(const QString& name);
    QString sheetName() const { return sheetName_; }
    static bool isValidSheetName(const QString& name);

    void setValue(int row, int column, const QVariant& value);
    // A formula cell ("=SUM(A1:A3)"). Its references follow rows and columns inserted or deleted
    // afterwards as a spreadsheet's would; a reference to a deleted line becomes "#REF!".
    void setFormula(int row, int column, const QString& formula);
    QString formula(int row, int column) const;
    QVariant value(int row, int column) const;
    QString text(int row, int column) const;
    const Cell* cell(int row, int column) const;
    Style style(int row, int column) const;
    // Highest used row and column plus one.
    int rowCount() const;
    int columnCount() const;

    void insertRows(int at, int count);
    void deleteRow(int row);
    void deleteColumn(int column);
    void clearRange(const SheetRange& range);

    // Merged blocks; a block that overlaps an existing one replaces it.
    void merge(const SheetRange& range);
    const std::vector<SheetRange>& merges() const { return merges_; }

    void setFontSize(const SheetRange& range, double points);
    void setBold(const SheetRange& range, bool on);
    void setAlignment(const SheetRange& range, HAlign align);
    void setWrap(const SheetRange& range, bool on);
    void setNumberFormat(const SheetRange& range, const QString& format);
    void setFill(const SheetRange& range, const QColor& colour);
    void setFontColor(const SheetRange& range, const QColor& colour);
    // Hides the sheet's grid lines on screen and on paper.
    void setGridlinesHidden(bool hidden) { gridlinesHidden_ = hidden; }
    bool gridlinesHidden() const { return gridlinesHidden_; }
    // A thin box around the range.
    void setOutline(const SheetRange& range);
    // Thin vertical lines between the range's columns.
    void setInsideVertical(const SheetRange& range);
    // Every edge of every cell of the range.
    void setAllBorders(const SheetRange& range);

    void setColumnWidth(int column, double characters);
    double columnWidth(int column) const;

    // Writes the workbook (write once, through QSaveFile); false with the reason on failure.
    bool save(const QString& fileName, QString* error = nullptr) const;

private:
    Cell& at(int row, int column);
    void keepMergedContent(int line, bool rows);
    void forEach(const SheetRange& range, const std::function<void(Cell&)>& fn);
    // Moves the references of every formula after a line was inserted (delta > 0) or deleted.
    void shiftFormulas(bool rows, int at, int delta);

    QString sheetName_ = "Sheet1";
    std::map<std::pair<int, int>, Cell> cells_;
    std::vector<SheetRange> merges_;
    std::map<int, double> columnWidths_;
    bool gridlinesHidden_ = false;
};
