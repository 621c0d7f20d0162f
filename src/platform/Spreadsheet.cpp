/*
 * Holds one worksheet as a sparse map of cells keyed by (row, column), with merged ranges and
 * column widths, and saves it as an .xlsx file through libxlsxwriter. Editing methods create cells
 * on demand through at(). Inserting or deleting rows and columns rewrites formula references,
 * re-keys the cell map and shifts or shrinks the merges. save builds the workbook in a temporary
 * folder and gives each distinct style one format. It writes merges before cells, and rewrites
 * number texts inside the zip to 15 digits. Only then does it replace the target file.
 */
#include "platform/Spreadsheet.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

#include "platform/SafeSave.h"
#include "platform/ZipArchive.h"

// A cell holds at most 32,767 characters, and the library writes nothing for a longer text: the text
// is cut at the limit (never inside a character) and a note on the cell says so. The library takes the
// text up to its first NUL character, which a cell cannot hold: NULs are left out, with a note too, so
// that the text after them is kept.
static void writeText(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const QString& value, lxw_format* f) {
    constexpr int limit = 32767;
    QStringList notes;
    QString text = value;
    // NULs are removed before the UTF-8 conversion, because the library would stop at the first
    // one.
    if (text.contains(QChar(0))) {
        text.remove(QChar(0));
        notes << "A NUL character, which a cell cannot hold, was left out of this text.";
    }
    QByteArray bytes = text.toUtf8();
    // The whole text is tried first; the cut happens only when the library reports it too long.
    if (worksheet_write_string(sheet, row, col, bytes.constData(), f) == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED) {
        qsizetype cut = 0;
        // Counts characters rather than UTF-16 units: a surrogate pair advances cut by 2 but
        // counts once, so a pair is never split. For example, 40,000 emoji give cut = 65,534
        // units, which is 32,767 characters.
        for (int count = 0; cut < text.size() && count < limit; ++count)
            cut += text[cut].isHighSurrogate() && cut + 1 < text.size() ? 2 : 1;
        bytes = text.left(cut).toUtf8();
        // Should the library count bytes, the cut goes back to the last whole character within the limit.
        if (worksheet_write_string(sheet, row, col, bytes.constData(), f) == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED) {
            // Steps back from byte 32,767 over UTF-8 continuation bytes (10xxxxxx), so the
            // truncation lands on a character's first byte. If a 3-byte character starts at
            // 32,766, end becomes 32,766 and that character is dropped.
            qsizetype end = limit;
            while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) --end;
            bytes.truncate(end);
            worksheet_write_string(sheet, row, col, bytes.constData(), f);
        }
        notes << "This text was cut to 32,767 characters, the most a cell can hold.";
    }
    // Both notes, when both apply, go into one cell comment separated by a space.
    if (!notes.isEmpty()) worksheet_write_comment(sheet, row, col, notes.join(' ').toUtf8().constData());
}

// All fields are compared, including the four borders; save relies on this to reuse one format for
// equal styles.
bool Spreadsheet::Style::operator==(const Style& o) const {
    return fontSize == o.fontSize && bold == o.bold && align == o.align && wrap == o.wrap &&
           numberFormat == o.numberFormat && std::equal(border, border + 4, o.border) && fill == o.fill &&
           fontColor == o.fontColor;
}

// Bijective base 26. Column 0 gives n=1, so "A". Column 26 gives n=27: 'A' + 26%26 = 'A', then n=1
// gives 'A', so "AA". Column 701 gives "ZZ".
QString Spreadsheet::columnLetter(int column) {
    QString s;
    for (int n = column + 1; n > 0; n = (n - 1) / 26) s.prepend(QChar('A' + (n - 1) % 26));
    return s;
}

// Inverse of columnLetter, case-insensitive: "AA" gives 1, then 1*26+1 = 27, so 26. Empty input or
// any non-letter gives -1.
int Spreadsheet::columnIndex(const QString& letters) {
    if (letters.isEmpty()) return -1;
    int n = 0;
    for (QChar ch : letters.toUpper()) {
        if (ch < 'A' || ch > 'Z') return -1;
        n = n * 26 + (ch.unicode() - 'A' + 1);
    }
    return n - 1;
}

// Takes 1 to 3 letters and 1 to 7 digits after trimming, and returns zero-based indexes: "B3"
// gives column 1, row 2. Row 0 is refused, and the outputs are written only on success.
bool Spreadsheet::parseAddress(const QString& address, int* row, int* column) {
    static const QRegularExpression re("^([A-Za-z]{1,3})([0-9]{1,7})$");
    const auto m = re.match(address.trimmed());
    if (!m.hasMatch() || m.captured(2).toInt() < 1) return false;
    *column = columnIndex(m.captured(1));
    *row = m.captured(2).toInt() - 1;
    return true;
}

bool Spreadsheet::isValidSheetName(const QString& name) {
    static const QRegularExpression bad(R"([\[\]:*?/\\])");
    // A valid name has 1 to 31 characters, none of [ ] : * ? / \, and no apostrophe at either end.
    return !name.isEmpty() && name.size() <= 31 && !name.contains(bad) && !name.startsWith('\'') &&
           !name.endsWith('\'');
}

bool Spreadsheet::setSheetName(const QString& name) {
    if (!isValidSheetName(name)) return false;
    sheetName_ = name;
    return true;
}

// Creates a default cell when none exists. Every styling call therefore grows the map, and with it
// rowCount and columnCount.
Spreadsheet::Cell& Spreadsheet::at(int row, int column) { return cells_[{row, column}]; }

void Spreadsheet::setValue(int row, int column, const QVariant& value) {
    Cell& c = at(row, column);
    // A value and a formula exclude each other: setting one clears the other.
    c.value = value;
    c.formula.clear();
}

const Spreadsheet::Cell* Spreadsheet::cell(int row, int column) const {
    const auto it = cells_.find({row, column});
    return it == cells_.end() ? nullptr : &it->second;
}

void Spreadsheet::setFormula(int row, int column, const QString& formula) {
    Cell& c = at(row, column);
    c.formula = formula;
    c.value = QVariant();
}

QString Spreadsheet::formula(int row, int column) const {
    const Cell* c = cell(row, column);
    return c ? c->formula : QString();
}

namespace {
// Moves the A1 references of a formula past a line inserted or deleted; text in double quotes and
// names followed by "(" (functions) are left alone. A reference to a deleted line becomes "#REF!".
QString shiftReferences(const QString& formula, bool rows, int at, int delta) {
    // The lookahead refuses a match followed by a letter, digit, "_", "(" or "!". So "LOG10("
    // stays a function name and a sheet prefix such as "AB1!" is not shifted.
    static const QRegularExpression ref(R"((\$?)([A-Za-z]{1,3})(\$?)([0-9]{1,7})(?![0-9A-Za-z_(!]))");
    QString out;
    int pos = 0;
    bool inString = false;
    for (int i = 0; i < formula.size();) {
        // A quote toggles string mode. A doubled quote inside a string toggles twice and so stays
        // inside the string.
        if (formula[i] == '"') {
            inString = !inString;
            ++i;
            continue;
        }
        if (inString) {
            ++i;
            continue;
        }
        // A reference is tried only where a name can start: not after a letter, digit, "_", "." or
        // "!". This keeps "A1" inside "XA1", or after a sheet name, untouched.
        const bool startsName = i == 0 || !(formula[i - 1].isLetterOrNumber() || formula[i - 1] == '_' ||
                                            formula[i - 1] == '.' || formula[i - 1] == '!');
        const auto m = startsName ? ref.match(formula, i, QRegularExpression::NormalMatch,
                                              QRegularExpression::AnchorAtOffsetMatchOption)
                                  : QRegularExpressionMatch();
        if (!m.hasMatch()) {
            ++i;
            continue;
        }
        // References are zero-based here, matching `at`. The "$" markers are copied back, but
        // absolute references are shifted too.
        int row = m.captured(4).toInt() - 1;
        int col = Spreadsheet::columnIndex(m.captured(2));
        int& line = rows ? row : col;
        QString replacement;
        // With a deletion, a reference to the deleted line itself is replaced whole, "$" signs
        // included.
        if (delta < 0 && line == at) {
            replacement = "#REF!";
        } else {
            // Deletion always removes a single line, hence -1. Inserting 2 rows at index 4: B5
            // becomes B7 and B4 stays. Deleting index 4: B5 becomes #REF! and B6 becomes B5.
            if (line >= at) line += delta > 0 ? delta : -1;
            replacement = m.captured(1) + Spreadsheet::columnLetter(col) + m.captured(3) + QString::number(row + 1);
        }
        // pos marks the start of text not yet copied; the text since the last reference is copied
        // before the replacement.
        out += formula.mid(pos, i - pos) + replacement;
        i += int(m.capturedLength());
        pos = i;
    }
    return out + formula.mid(pos);
}
}  // namespace

// Only formula text changes here; cell positions are re-keyed by the caller.
void Spreadsheet::shiftFormulas(bool rows, int at, int delta) {
    for (auto& [key, c] : cells_)
        if (!c.formula.isEmpty()) c.formula = shiftReferences(c.formula, rows, at, delta);
}

QVariant Spreadsheet::value(int row, int column) const {
    const Cell* c = cell(row, column);
    return c ? c->value : QVariant();
}

QString Spreadsheet::text(int row, int column) const { return value(row, column).toString(); }

Spreadsheet::Style Spreadsheet::style(int row, int column) const {
    const Cell* c = cell(row, column);
    return c ? c->style : Style();
}

// One past the highest used row of cells and merges, 0 when empty. Cells that hold only a style
// count too.
int Spreadsheet::rowCount() const {
    int n = 0;
    for (const auto& [key, c] : cells_) n = std::max(n, key.first + 1);
    for (const SheetRange& m : merges_) n = std::max(n, m.row2 + 1);
    return n;
}

int Spreadsheet::columnCount() const {
    int n = 0;
    for (const auto& [key, c] : cells_) n = std::max(n, key.second + 1);
    for (const SheetRange& m : merges_) n = std::max(n, m.col2 + 1);
    return n;
}

void Spreadsheet::insertRows(int at, int count) {
    if (count <= 0) return;
    shiftFormulas(true, at, count);
    std::map<std::pair<int, int>, Cell> moved;
    // The map is rebuilt because keys change; cells at or below `at` move down by count.
    for (auto& [key, c] : cells_) moved[{key.first >= at ? key.first + count : key.first, key.second}] = c;
    cells_ = std::move(moved);
    // A merge starting at or below `at` moves whole; one straddling `at` grows. Rows 2–5 with 3
    // rows inserted at 4 become rows 2–8.
    for (SheetRange& m : merges_) {
        if (m.row1 >= at) {
            m.row1 += count;
            m.row2 += count;
        } else if (m.row2 >= at) {
            m.row2 += count;
        }
    }
}

namespace {
// Shrinks merged blocks around a deleted line; blocks left as a single cell or nothing are dropped.
void dropLine(std::vector<SheetRange>& merges, int line, bool rows) {
    // Rows 2–4 losing row 3 become 2–3. A block of rows 2–3 in one column losing row 3 becomes a
    // single cell and is dropped. A one-row block losing its row ends with first > last and is
    // dropped.
    std::vector<SheetRange> kept;
    for (SheetRange m : merges) {
        int& first = rows ? m.row1 : m.col1;
        int& last = rows ? m.row2 : m.col2;
        if (line < first) {
            --first;
            --last;
        } else if (line <= last) {
            --last;
        }
        if (first <= last && (m.row1 != m.row2 || m.col1 != m.col2)) kept.push_back(m);
    }
    merges = kept;
}
}  // namespace

// A merged block shows the content of its first cell: when that cell's row or column goes and the
// block goes on, the content moves to the block's next cell, which becomes its first.
void Spreadsheet::keepMergedContent(int line, bool rows) {
    // Acts only on blocks that start at the deleted line and span more than one line, and only
    // when the first cell holds a value. The whole cell is copied, style and formula included,
    // unless the next cell already has non-empty text.
    for (const SheetRange& m : merges_) {
        const int first = rows ? m.row1 : m.col1, last = rows ? m.row2 : m.col2;
        if (line != first || last <= first) continue;
        const auto it = cells_.find({m.row1, m.col1});
        if (it == cells_.end() || !it->second.value.isValid()) continue;
        Cell& next = rows ? at(m.row1 + 1, m.col1) : at(m.row1, m.col1 + 1);
        if (next.value.isValid() && !next.value.toString().isEmpty()) continue;
        next = it->second;
    }
}

void Spreadsheet::deleteRow(int row) {
    // Runs before the re-keying: the next cell, (3,c) for a block of rows 2–4 losing row 2, then
    // moves up to become the block's first cell.
    keepMergedContent(row, true);
    shiftFormulas(true, row, -1);
    std::map<std::pair<int, int>, Cell> moved;
    for (auto& [key, c] : cells_)
        if (key.first != row) moved[{key.first > row ? key.first - 1 : key.first, key.second}] = c;
    cells_ = std::move(moved);
    dropLine(merges_, row, true);
}

void Spreadsheet::deleteColumn(int column) {
    keepMergedContent(column, false);
    shiftFormulas(false, column, -1);
    std::map<std::pair<int, int>, Cell> moved;
    for (auto& [key, c] : cells_)
        if (key.second != column) moved[{key.first, key.second > column ? key.second - 1 : key.second}] = c;
    cells_ = std::move(moved);
    dropLine(merges_, column, false);
    // The deleted column's width is dropped and the widths to its right move one left.
    std::map<int, double> widths;
    for (const auto& [c, w] : columnWidths_)
        if (c != column) widths[c > column ? c - 1 : c] = w;
    columnWidths_ = widths;
}

// Styles are kept, and only existing cells are touched, so no cells are created.
void Spreadsheet::clearRange(const SheetRange& range) {
    for (auto& [key, c] : cells_)
        if (range.contains(key.first, key.second)) {
            c.value = QVariant();
            c.formula.clear();
        }
}

void Spreadsheet::merge(const SheetRange& range) {
    // Every existing merge that overlaps the new range is removed. A single-cell range therefore
    // only clears overlaps and adds nothing.
    std::erase_if(merges_, [&](const SheetRange& m) {
        return !(m.row2 < range.row1 || m.row1 > range.row2 || m.col2 < range.col1 || m.col1 > range.col2);
    });
    if (range.row1 != range.row2 || range.col1 != range.col2) merges_.push_back(range);
}

// Creates every cell of the range through at(), including ones that did not exist.
void Spreadsheet::forEach(const SheetRange& range, const std::function<void(Cell&)>& fn) {
    for (int r = range.row1; r <= range.row2; ++r)
        for (int c = range.col1; c <= range.col2; ++c) fn(at(r, c));
}

void Spreadsheet::setFontSize(const SheetRange& range, double points) {
    forEach(range, [&](Cell& c) { c.style.fontSize = points; });
}
void Spreadsheet::setBold(const SheetRange& range, bool on) {
    forEach(range, [&](Cell& c) { c.style.bold = on; });
}
void Spreadsheet::setAlignment(const SheetRange& range, HAlign align) {
    forEach(range, [&](Cell& c) { c.style.align = align; });
}
void Spreadsheet::setWrap(const SheetRange& range, bool on) {
    forEach(range, [&](Cell& c) { c.style.wrap = on; });
}
void Spreadsheet::setNumberFormat(const SheetRange& range, const QString& format) {
    forEach(range, [&](Cell& c) { c.style.numberFormat = format; });
}

void Spreadsheet::setFill(const SheetRange& range, const QColor& colour) {
    forEach(range, [&](Cell& c) { c.style.fill = colour; });
}
void Spreadsheet::setFontColor(const SheetRange& range, const QColor& colour) {
    forEach(range, [&](Cell& c) { c.style.fontColor = colour; });
}

// Only the edge cells get borders, and borders are only switched on, never cleared.
void Spreadsheet::setOutline(const SheetRange& range) {
    for (int r = range.row1; r <= range.row2; ++r) {
        at(r, range.col1).style.border[Left] = 1;
        at(r, range.col2).style.border[Right] = 1;
    }
    for (int c = range.col1; c <= range.col2; ++c) {
        at(range.row1, c).style.border[Top] = 1;
        at(range.row2, c).style.border[Bottom] = 1;
    }
}

// Inner cells get Left except in the first column and Right except in the last, so each inner edge
// is set on both neighbours.
void Spreadsheet::setInsideVertical(const SheetRange& range) {
    for (int r = range.row1; r <= range.row2; ++r)
        for (int c = range.col1; c <= range.col2; ++c) {
            if (c > range.col1) at(r, c).style.border[Left] = 1;
            if (c < range.col2) at(r, c).style.border[Right] = 1;
        }
}

void Spreadsheet::setAllBorders(const SheetRange& range) {
    forEach(range, [](Cell& c) { std::fill(c.style.border, c.style.border + 4, 1); });
}

void Spreadsheet::setColumnWidth(int column, double characters) { columnWidths_[column] = characters; }

// -1 means no width was set for the column.
double Spreadsheet::columnWidth(int column) const {
    const auto it = columnWidths_.find(column);
    return it == columnWidths_.end() ? -1 : it->second;
}

// The library writes a number with 16 significant digits, which shows the binary tail of most decimals
// (722.56 becomes 722.5599999999999). A spreadsheet holds 15: the number is written as its 15-digit text,
// which reads back as the number the cell was given. `texts` learns each library text to replace.
static void writeNumber(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, double value, lxw_format* f,
                        QHash<QByteArray, QByteArray>& texts) {
    // The library's text is rebuilt with the same %.16G format to learn what it wrote. For 722.56
    // the library writes "722.5599999999999" and own is "722.56". toUpper matches the "E" of %G
    // exponents, so 1e20 gives "1E+20" both ways and no entry is added. Infinite and NaN values
    // are skipped.
    worksheet_write_number(sheet, row, col, value, f);
    if (!std::isfinite(value)) return;
    char library[64];
    std::snprintf(library, sizeof library, "%.16G", value);
    const QByteArray own = QByteArray::number(value, 'g', 15).toUpper();
    if (own != library) texts.insert(library, own);
}

// Puts the 15-digit texts into the values of the written workbook's sheets. A shared string's or a
// formula's value is a whole number, which both write alike, so only the numbers change.
static bool rewriteNumbers(const QString& book, const QHash<QByteArray, QByteArray>& texts, QString* error) {
    QList<ZipArchive::Entry> entries;
    if (!ZipArchive::Read(book, entries, error)) return false;
    for (ZipArchive::Entry& e : entries) {
        // Only worksheet XML parts are rewritten; every other entry is written back as read.
        if (!e.name.startsWith(QLatin1String("xl/worksheets/")) || !e.name.endsWith(QLatin1String(".xml"))) continue;
        QByteArray out;
        out.reserve(e.data.size());
        qsizetype from = 0;
        for (;;) {
            // Each <v> text is looked up whole, and any text not in the map is kept as it is.
            // Setting from to close copies the "</v>" with the next chunk.
            const qsizetype open = e.data.indexOf("<v>", from);
            const qsizetype close = open < 0 ? -1 : e.data.indexOf("</v>", open + 3);
            if (close < 0) break;
            out += e.data.mid(from, open + 3 - from);
            const QByteArray value = e.data.mid(open + 3, close - open - 3);
            out += texts.value(value, value);
            from = close;
        }
        out += e.data.mid(from);
        e.data = out;
    }
    ZipArchive::WriteError failure;
    if (!ZipArchive::Write(book, entries, &failure)) {
        if (error) *error = failure.text;
        return false;
    }
    return true;
}

bool Spreadsheet::save(const QString& fileName, QString* error) const {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // The library's own scratch files also go to this folder, which is removed when tmp leaves
    // scope.
    QTemporaryDir tmp;
    if (!tmp.isValid()) return fail("no temporary folder: " + tmp.errorString());
    const QByteArray tmpFile = QFile::encodeName(tmp.filePath("book.xlsx"));
    const QByteArray tmpDir = QFile::encodeName(tmp.path());
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(tmpDir.constData());
    lxw_workbook* book = workbook_new_opt(tmpFile.constData(), &options);
    if (!book) return fail("the workbook could not be created");
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName_.toUtf8().constData());
    if (!sheet) {
        workbook_close(book);
        return fail("the worksheet could not be created");
    }

    std::vector<std::pair<Style, lxw_format*>> formats;
    // The default style gets no format (nullptr). Otherwise a linear search returns the format
    // already made for an equal style, so each distinct style gets one library format.
    auto formatOf = [&](const Style& s) -> lxw_format* {
        if (s == Style()) return nullptr;
        for (const auto& [style, f] : formats)
            if (style == s) return f;
        lxw_format* f = workbook_add_format(book);
        format_set_font_size(f, s.fontSize);
        if (s.bold) format_set_bold(f);
        if (s.align == HAlign::Left) format_set_align(f, LXW_ALIGN_LEFT);
        if (s.align == HAlign::Centre) format_set_align(f, LXW_ALIGN_CENTER);
        if (s.align == HAlign::Right) format_set_align(f, LXW_ALIGN_RIGHT);
        if (s.wrap) format_set_text_wrap(f);
        if (!s.numberFormat.isEmpty()) format_set_num_format(f, s.numberFormat.toUtf8().constData());
        if (s.border[Left]) format_set_left(f, LXW_BORDER_THIN);
        if (s.border[Top]) format_set_top(f, LXW_BORDER_THIN);
        if (s.border[Right]) format_set_right(f, LXW_BORDER_THIN);
        if (s.border[Bottom]) format_set_bottom(f, LXW_BORDER_THIN);
        // The library reads colour 0 as "none": black has its own value.
        auto colour = [](const QColor& c) {
            // Only the low 24 RGB bits are passed; alpha is dropped.
            const lxw_color_t rgb = lxw_color_t(c.rgb() & 0xFFFFFF);
            return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb;
        };
        if (s.fill.isValid()) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, colour(s.fill));
        }
        if (s.fontColor.isValid()) format_set_font_color(f, colour(s.fontColor));
        formats.push_back({s, f});
        return f;
    };

    QHash<QByteArray, QByteArray> numberTexts;
    if (gridlinesHidden_) worksheet_gridlines(sheet, LXW_HIDE_ALL_GRIDLINES);
    for (const auto& [c, w] : columnWidths_) worksheet_set_column(sheet, c, c, w, nullptr);
    // Merges first; the cells written after them keep their own formats and values.
    for (const SheetRange& m : merges_)
        worksheet_merge_range(sheet, m.row1, m.col1, m.row2, m.col2, "", formatOf(style(m.row1, m.col1)));
    // Cells are written in map order, row then column. A formula wins over a value. Double, Int
    // and LongLong values are written as numbers, non-empty text as text, and anything else as a
    // blank that keeps the cell's format.
    for (const auto& [key, c] : cells_) {
        lxw_format* f = formatOf(c.style);
        const auto [r, col] = key;
        const QVariant& v = c.value;
        if (!c.formula.isEmpty())
            worksheet_write_formula(sheet, r, col, c.formula.toUtf8().constData(), f);
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            writeNumber(sheet, r, col, v.toDouble(), f, numberTexts);
        else if (v.isValid() && !v.toString().isEmpty())
            writeText(sheet, r, col, v.toString(), f);
        else
            worksheet_write_blank(sheet, r, col, f);
    }
    // The workbook file is written only on close, so library failures surface here.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) return fail(QString::fromUtf8(lxw_strerror(result)));

    // The zip is read and rewritten only when at least one number's text differs.
    if (!numberTexts.isEmpty()) {
        QString why;
        if (!rewriteNumbers(tmp.filePath("book.xlsx"), numberTexts, &why)) return fail(why);
    }
    QFile built(tmp.filePath("book.xlsx"));
    if (!built.open(QIODevice::ReadOnly)) return fail(built.errorString());
    QString reason;
    // Until this point only the temporary folder was written. A failure anywhere before leaves the
    // existing file untouched, and the replacement itself goes through QSaveFile.
    if (!ReplaceFileContent(fileName, built.readAll(), &reason)) return fail(reason);
    return true;
}
