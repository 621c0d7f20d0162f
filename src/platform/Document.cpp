/*
 * Holds an editable rich-text document made of three stories (body, header and footer), each a
 * list of blocks that are either a paragraph of formatted runs or a table whose cells hold
 * paragraphs. Every story is addressed by flat character positions: the entries table gives each
 * paragraph a start, with one extra position for each break between paragraphs, each cell end and
 * each row end. locate() turns a position into a paragraph and an offset, and the edit helpers
 * split, insert, remove and merge runs inside that paragraph. The public methods act on the story
 * chosen by active_, using that story's selStart, selLength and caretFormat, and call touch()
 * after changing its blocks.
 */
#include "platform/Document.h"

#include <QRegularExpression>
#include <algorithm>
#include <tuple>

// ---- paragraphs and cells ----

int DocParagraph::length() const {
    int n = 0;
    for (const DocRun& r : runs) n += r.text.size();
    return n;
}

QString DocParagraph::text() const {
    QString s;
    for (const DocRun& r : runs) s += r.text;
    return s;
}

bool DocParagraph::hasPageNumberField() const {
    return std::any_of(runs.begin(), runs.end(), [](const DocRun& r) { return r.pageNumberField; });
}

// The paragraphs are counted with one break between each pair, as in text(): paragraphs "ab" and
// "c" give 2 + 1 + 1 = 4, the length of "ab\nc".
int DocCell::length() const {
    int n = 0;
    for (const DocParagraph& p : paragraphs) n += p.length();
    return n + int(paragraphs.size()) - 1;
}

QString DocCell::text() const {
    QStringList parts;
    for (const DocParagraph& p : paragraphs) parts << p.text();
    return parts.join('\n');
}

// A table counts as content even when all its cells are empty.
bool DocumentContent::isEmpty() const {
    for (const DocBlock& b : blocks)
        if (b.isTable || b.paragraph.length() > 0) return false;
    return true;
}

namespace {

using ParaEntry = DocParaEntry;

// Rebuilt only when the story's cache flag is false. Example: paragraph "ab", a one-row table with
// cells "x" and "yz", then paragraph "c" give starts 0, 3, 5 and 9, because the paragraph break,
// each cell end and the row end each take one position.
const std::vector<ParaEntry>& entries(const DocStory& story) {
    if (story.entryCacheValid) return story.entryCache;
    std::vector<ParaEntry>& out = story.entryCache;
    out.clear();
    int pos = 0;
    const int last = int(story.blocks.size()) - 1;
    for (int b = 0; b <= last; ++b) {
        const DocBlock& block = story.blocks[b];
        if (!block.isTable) {
            out.push_back({pos, b, -1, -1, 0, block.paragraph.length()});
            pos += block.paragraph.length();
            // The last block gets no trailing break, so the story ends right after its last
            // character.
            if (b != last) pos += 1;
            continue;
        }
        for (int r = 0; r < int(block.table.rows.size()); ++r) {
            const auto& row = block.table.rows[r];
            for (int c = 0; c < int(row.size()); ++c) {
                const auto& paras = row[c].paragraphs;
                for (int p = 0; p < int(paras.size()); ++p) {
                    out.push_back({pos, b, r, c, p, paras[p].length()});
                    pos += paras[p].length();
                    // Paragraphs inside one cell are separated by one position, matching the '\n'
                    // that DocCell::text() puts between them.
                    if (p + 1 < int(paras.size())) pos += 1;
                }
                pos += 1;  // cell end
            }
            pos += 1;  // row end
        }
    }
    story.entryCacheValid = true;
    return out;
}

int storyLength(const DocStory& story) {
    const auto& e = entries(story);
    if (e.empty()) return 0;
    // The last block is always a paragraph.
    return e.back().start + e.back().length;
}

// Each paragraph adds at least one position before the next start, so starts strictly increase. A
// position at a cell or row end falls to the paragraph before it: in the example above, 8 gives
// the "yz" entry, and offsetIn clamps 8 - 5 to its length 2.
ParaEntry locate(const DocStory& story, int pos) {
    const auto& all = entries(story);
    // The last paragraph starting at or before pos.
    auto it = std::upper_bound(all.begin(), all.end(), pos, [](int p, const ParaEntry& e) { return p < e.start; });
    return it == all.begin() ? all.front() : *(it - 1);
}

// Offsets are clamped to the paragraph, so a position on a break or cell end becomes the
// paragraph's last offset.
int offsetIn(const ParaEntry& e, int pos) { return std::clamp(pos - e.start, 0, e.length); }

DocParagraph& paragraphOf(DocStory& story, const ParaEntry& e) {
    DocBlock& b = story.blocks[e.block];
    if (e.row < 0) return b.paragraph;
    return b.table.rows[e.row][e.col].paragraphs[e.para];
}

// Takes the run that holds the character before the offset, so typing continues the format on its
// left. For runs "ab" (bold) and "cd", offset 2 gives bold and offset 3 gives the second run's
// format. Offset 0 takes the first run, and a paragraph without runs gives its mark format.
DocCharFormat formatAt(const DocParagraph& p, int offset) {
    int n = 0;
    for (const DocRun& r : p.runs) {
        if (offset > n && offset <= n + r.text.size()) return r.format;
        n += r.text.size();
    }
    if (!p.runs.isEmpty()) return p.runs.front().format;
    return p.markFormat;
}

// Empty runs are dropped and neighbours with equal formats are merged, but a page-number field run
// is never merged, so its label stays a run of its own.
void normalize(DocParagraph& p) {
    QList<DocRun> out;
    for (const DocRun& r : p.runs) {
        if (r.text.isEmpty()) continue;
        if (!out.isEmpty() && !r.pageNumberField && !out.back().pageNumberField && out.back().format == r.format)
            out.back().text += r.text;
        else
            out.push_back(r);
    }
    p.runs = out;
}

// Splits the runs so that a run boundary falls at offset.
void splitRunsAt(DocParagraph& p, int offset) {
    int n = 0;
    for (int i = 0; i < p.runs.size(); ++i) {
        const int len = p.runs[i].text.size();
        if (offset > n && offset < n + len) {
            DocRun right = p.runs[i];
            right.text = p.runs[i].text.mid(offset - n);
            p.runs[i].text.truncate(offset - n);
            p.runs.insert(i + 1, right);
            return;
        }
        n += len;
    }
}

void insertInto(DocParagraph& p, int offset, const QString& text, const DocCharFormat& format) {
    if (text.isEmpty()) return;
    splitRunsAt(p, offset);
    int n = 0, i = 0;
    while (i < p.runs.size() && n < offset) n += p.runs[i++].text.size();
    p.runs.insert(i, DocRun{text, format, false});
    normalize(p);
}

// After splitting at both ends, each run lies wholly inside or outside [from, to), so checking a
// run's start is enough.
void removeFrom(DocParagraph& p, int from, int to) {
    if (to <= from) return;
    splitRunsAt(p, from);
    splitRunsAt(p, to);
    int n = 0;
    QList<DocRun> kept;
    for (const DocRun& r : p.runs) {
        if (n < from || n >= to) kept.push_back(r);
        n += r.text.size();
    }
    p.runs = kept;
    normalize(p);
}

// Cuts a paragraph at offset; the returned paragraph holds the part after it.
DocParagraph splitParagraph(DocParagraph& p, int offset) {
    // The right half keeps the paragraph's alignment, line spacing and mark format; runs that
    // start before the offset stay on the left.
    DocParagraph right;
    right.alignment = p.alignment;
    right.lineSpacing = p.lineSpacing;
    right.markFormat = p.markFormat;
    splitRunsAt(p, offset);
    int n = 0;
    QList<DocRun> left;
    for (const DocRun& r : p.runs) {
        (n < offset ? left : right.runs).push_back(r);
        n += r.text.size();
    }
    p.runs = left;
    return right;
}

QStringList splitLines(const QString& text) {
    // "\r\n" comes first in the pattern, so a CRLF pair is one break and not two. Empty text gives
    // one empty line.
    static const QRegularExpression breaks("\r\n|\r|\n|\v");
    return text.split(breaks);
}

DocCell newCell(const DocCharFormat& format, const DocParagraph& like, int width) {
    DocCell cell;
    cell.paragraphs.front().markFormat = format;
    cell.paragraphs.front().alignment = like.alignment;
    cell.paragraphs.front().lineSpacing = like.lineSpacing;
    // The width is stored as cell attribute 1.
    cell.attributes[1] = width;
    return cell;
}

}  // namespace

// ---- document ----

Document::Document() { clear(); }

void Document::clear() {
    header_ = footer_ = body_ = DocStory();
    active_ = BodyArea;
    headerFooter_ = 0;
    headerFooterSelect_ = 0;
    headerPosition_ = 720;
    pageWidth_ = 11909;
    pageHeight_ = 16834;
    marginL_ = marginR_ = marginT_ = marginB_ = 1440;
    landscape_ = false;
    tableGridLines_ = true;
}

DocStory& Document::story() { return storyOf(active_); }
const DocStory& Document::story() const { return const_cast<Document*>(this)->storyOf(active_); }

DocStory& Document::storyOf(int area) {
    if (area == HeaderArea) return header_;
    if (area == FooterArea) return footer_;
    return body_;
}

// Cells end with a tab and rows with a newline, each one character like the cell and row end
// positions of the entries table, so offsets into this text match story positions.
QString Document::Text() const {
    const DocStory& st = story();
    QString s;
    const int last = int(st.blocks.size()) - 1;
    for (int b = 0; b <= last; ++b) {
        const DocBlock& block = st.blocks[b];
        if (!block.isTable) {
            s += block.paragraph.text();
            if (b != last) s += '\n';
            continue;
        }
        for (const auto& row : block.table.rows) {
            for (const DocCell& cell : row) s += cell.text() + '\t';
            s += '\n';
        }
    }
    return s;
}

// Empty text resets all three stories and returns to the body; other text replaces only the active
// story, keeps its caret format and is inserted through setSelText().
void Document::setText(const QString& text) {
    if (text.isEmpty()) {
        header_ = footer_ = body_ = DocStory();
        active_ = BodyArea;
        headerFooter_ = 0;
        return;
    }
    DocStory& st = story();
    const DocCharFormat format = st.caretFormat;
    st = DocStory();
    st.caretFormat = format;
    st.blocks.front().paragraph.markFormat = format;
    setSelText(text);
}

// Placing the caret drops the selection and takes the caret format from the character before it.
void Document::setSelStart(int position) {
    DocStory& st = story();
    st.selStart = std::clamp(position, 0, storyLength(st));
    st.selLength = 0;
    const ParaEntry e = locate(st, st.selStart);
    st.caretFormat = formatAt(paragraphOf(st, e), offsetIn(e, st.selStart));
}

void Document::setSelLength(int length) {
    DocStory& st = story();
    st.selLength = std::clamp(length, 0, storyLength(st) - st.selStart);
}

// Works because Text() positions match story positions; it reads the active story only.
QString Document::SelText() const { return Text().mid(story().selStart, story().selLength); }

void Document::setSelText(const QString& text) {
    DocStory& st = story();
    if (st.selLength > 0) {
        // A selection is replaced within its paragraph.
        const ParaEntry e = locate(st, st.selStart);
        const int from = offsetIn(e, st.selStart);
        removeFrom(paragraphOf(st, e), from, std::min(from + st.selLength, e.length));
        st.selLength = 0;
        st.touch();
    }
    // Each line after the first splits the current paragraph at the insertion point: in a cell the
    // new paragraph stays in the same cell, elsewhere it becomes a new block. Example: "a\nb"
    // typed at offset 2 of "xyz" makes "xya" and "bz", and selStart moves on by 3, one for each
    // letter and one for the break.
    const QStringList lines = splitLines(text);
    ParaEntry e = locate(st, st.selStart);
    int offset = offsetIn(e, st.selStart);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            DocParagraph& p = paragraphOf(st, e);
            DocParagraph right = splitParagraph(p, offset);
            right.markFormat = st.caretFormat;
            if (e.row < 0) {
                DocBlock block;
                block.paragraph = right;
                st.blocks.insert(st.blocks.begin() + e.block + 1, block);
                e.block += 1;
            } else {
                auto& paras = st.blocks[e.block].table.rows[e.row][e.col].paragraphs;
                paras.insert(paras.begin() + e.para + 1, right);
                e.para += 1;
            }
            offset = 0;
            // Counts the position that the new paragraph break takes.
            st.selStart += 1;
        }
        DocParagraph& p = paragraphOf(st, e);
        insertInto(p, offset, lines[i], st.caretFormat);
        // When the inserted text ends the paragraph, its mark takes the caret format, so later
        // text at the end keeps it.
        if (offset == p.length() - lines[i].size()) p.markFormat = st.caretFormat;
        offset += lines[i].size();
        st.selStart += lines[i].size();
    }
    st.touch();
}

int Document::Alignment() const {
    const DocStory& st = story();
    const ParaEntry e = locate(st, st.selStart);
    return paragraphOf(const_cast<DocStory&>(st), e).alignment;
}

namespace {
// Calls fn for every paragraph touched by the caret or the selection, with the selected offsets.
void forSelectedParagraphs(DocStory& st, const std::function<void(DocParagraph&, int, int)>& fn) {
    // With no selection only the first paragraph holding the caret is used. With a selection every
    // paragraph meeting it is used, including one whose end equals the selection start. fn gets
    // the selected offsets clamped to that paragraph.
    const int from = st.selStart, to = st.selStart + st.selLength;
    const auto& all = entries(st);
    bool any = false;
    for (const ParaEntry& e : all) {
        const int end = e.start + e.length;
        if (st.selLength == 0 ? (e.start <= from && from <= end && !any) : (end >= from && e.start < to)) {
            fn(paragraphOf(st, e), std::clamp(from - e.start, 0, e.length), std::clamp(to - e.start, 0, e.length));
            any = true;
        }
    }
}
}  // namespace

void Document::setAlignment(int alignment) {
    forSelectedParagraphs(story(), [&](DocParagraph& p, int, int) { p.alignment = alignment; });
}

int Document::LineSpacing() const {
    const DocStory& st = story();
    return paragraphOf(const_cast<DocStory&>(st), locate(st, st.selStart)).lineSpacing;
}

void Document::setLineSpacing(int percent) {
    forSelectedParagraphs(story(), [&](DocParagraph& p, int, int) { p.lineSpacing = percent; });
}

// The caret format always changes. With no selection the paragraph mark changes too when the
// paragraph is empty or the caret is at its end, and existing text keeps its format. With a
// selection only the runs inside it are changed, after splitting at both ends.
void Document::applyCharFormat(const std::function<void(DocCharFormat&)>& change) {
    DocStory& st = story();
    change(st.caretFormat);
    if (st.selLength == 0) {
        const ParaEntry e = locate(st, st.selStart);
        DocParagraph& p = paragraphOf(st, e);
        if (p.length() == 0 || offsetIn(e, st.selStart) == p.length()) change(p.markFormat);
        return;
    }
    forSelectedParagraphs(st, [&](DocParagraph& p, int from, int to) {
        splitRunsAt(p, from);
        splitRunsAt(p, to);
        int n = 0;
        for (DocRun& r : p.runs) {
            if (n >= from && n < to) change(r.format);
            n += r.text.size();
        }
        normalize(p);
    });
}

void Document::setFontBold(bool on) {
    applyCharFormat([&](DocCharFormat& f) { f.bold = on; });
}
void Document::setFontItalic(bool on) {
    applyCharFormat([&](DocCharFormat& f) { f.italic = on; });
}
void Document::setFontUnderline(bool on) {
    applyCharFormat([&](DocCharFormat& f) { f.underline = on; });
}
void Document::setFontName(const QString& name) {
    applyCharFormat([&](DocCharFormat& f) { f.fontName = name; });
}
void Document::setFontSize(double points) {
    applyCharFormat([&](DocCharFormat& f) { f.fontSize = points; });
}

// Landscape only when the trimmed code reads as the number 2; anything else, text that is not a
// number too, gives portrait.
void Document::SetPageOrientation(const QString& code) { landscape_ = code.trimmed().toInt() == 2; }

// Only the header and footer bits are taken, and they are added, never cleared.
void Document::setHeaderFooter(int flags) { headerFooter_ |= flags & (HeaderArea | FooterArea); }

// Index 1 is the header; any other index is the footer.
double Document::HeaderFooterPosition(int index) const { return index == 1 ? headerPosition_ : footerPosition_; }

void Document::setHeaderFooterPosition(int index, double twips) {
    (index == 1 ? headerPosition_ : footerPosition_) = twips;
}

// Any value other than the header or footer area returns to the body without moving the body's
// selection.
void Document::HeaderFooterActivate(int area) {
    if (area == HeaderArea || area == FooterArea) {
        headerFooter_ |= area;
        active_ = area;
        setSelStart(storyLength(story()));  // later text goes after what the area holds
    } else {
        active_ = BodyArea;
    }
}

// Area 2 is the footer and any other value the header. A last paragraph holding text gets a new
// paragraph after it, and the field paragraph's runs become one field run holding the label. An
// alignment outside 0 to 2 becomes 0.
void Document::InsertPageNumberField(const QString& label, int area, bool, int, int align) {
    const int target = area == 2 ? FooterArea : HeaderArea;
    headerFooter_ |= target;
    DocStory& st = storyOf(target);
    if (st.blocks.back().paragraph.length() > 0) {
        DocBlock block;
        block.paragraph.markFormat = st.caretFormat;
        st.blocks.push_back(block);
    }
    DocParagraph& p = st.blocks.back().paragraph;
    p.alignment = (align >= 0 && align <= 2) ? align : 0;
    p.runs = {DocRun{label, st.caretFormat, true}};
    st.touch();

    // The footer's table for the preparer's line.
    headerFooter_ |= FooterArea;
    // The table with id 100 is added once; later calls find it and stop here.
    for (const DocTable* t : tables(footer_))
        if (t->id == 100) return;
    DocParagraph& last = footer_.blocks.back().paragraph;
    // Each of the three columns gets a third of the width between the margins, rounded down.
    const int width = (pageWidth_ - marginL_ - marginR_) / 3;
    DocBlock table;
    table.isTable = true;
    table.table.id = 100;
    table.table.rows.push_back(std::vector<DocCell>(3, newCell(footer_.caretFormat, last, width)));
    DocBlock after;
    after.paragraph.markFormat = footer_.caretFormat;
    // When the footer holds only one empty paragraph, the table goes before it; otherwise a new
    // paragraph follows the table, so the story still ends with a paragraph, which storyLength()
    // relies on.
    if (last.length() == 0 && footer_.blocks.size() == 1)
        footer_.blocks.insert(footer_.blocks.begin(), table);
    else
        footer_.blocks.insert(footer_.blocks.end(), {table, after});
    footer_.touch();
}

void Document::TableInsert(int rows, int columns, int, int id) {
    // Both counts are checked before anything changes, so an invalid call leaves the document as
    // it was.
    if (rows < 1 || columns < 1) throw DocumentError(QString("A table needs at least one row and one column"));
    DocStory& st = story();
    const ParaEntry e = locate(st, st.selStart);
    if (e.row >= 0) throw DocumentError(QString("A table cannot be inserted inside table %1").arg(id));
    DocParagraph& p = st.blocks[e.block].paragraph;
    // The paragraph is cut at the caret and the table goes between its halves; an empty left half
    // is replaced by the table.
    DocParagraph right = splitParagraph(p, offsetIn(e, st.selStart));
    // Each column gets an equal share of the width between the margins, rounded down.
    const int width = (pageWidth_ - marginL_ - marginR_) / columns;

    DocBlock table;
    table.isTable = true;
    table.table.id = id;
    for (int r = 0; r < rows; ++r)
        table.table.rows.push_back(std::vector<DocCell>(columns, newCell(st.caretFormat, p, width)));
    DocBlock after;
    after.paragraph = right;
    if (p.length() == 0) {
        st.blocks[e.block] = table;
        st.blocks.insert(st.blocks.begin() + e.block + 1, after);
    } else {
        st.blocks.insert(st.blocks.begin() + e.block + 1, {table, after});
    }
    st.touch();
    // TableCellStart() returns one more than the cell's start position, so subtracting one puts
    // the caret at the start of cell (1, 1).
    setSelStart(TableCellStart(id, 1, 1) - 1);
}

// The new rows copy the caret's row cell by cell: format of each cell's first character,
// alignment, spacing and all attributes, but no text. A where of 1 inserts above that row, any
// other value below. A count of zero or less inserts nothing.
void Document::TableInsertLines(int where, int count) {
    DocStory& st = story();
    const ParaEntry e = locate(st, st.selStart);
    if (e.row < 0) throw DocumentError(QString("The caret is not in a table"));
    DocTable& t = st.blocks[e.block].table;
    std::vector<DocCell> row;
    for (const DocCell& old : t.rows[e.row]) {
        const DocParagraph& first = old.paragraphs.front();
        DocCell cell = newCell(formatAt(first, 0), first, old.width());
        cell.attributes = old.attributes;
        row.push_back(cell);
    }
    const int at = where == 1 ? e.row : e.row + 1;
    for (int i = 0; i < count; ++i) t.rows.insert(t.rows.begin() + at, row);
    st.touch();
}

// The active story is searched first, then body, header and footer; within a story the last table
// with the id, in block order, wins.
Document::TableRef Document::findTable(int id) const {
    auto* self = const_cast<Document*>(this);
    DocStory* order[] = {&self->story(), &self->body_, &self->header_, &self->footer_};
    for (DocStory* st : order) {
        for (auto it = st->blocks.rbegin(); it != st->blocks.rend(); ++it)
            if (it->isTable && it->table.id == id) return {st, &it->table};
    }
    throw DocumentError(QString("Table %1 does not exist").arg(id));
}

DocCell& Document::cellAt(int id, int row, int column) const {
    DocTable* t = findTable(id).table;
    // Rows and columns are counted from 1, and a row may have fewer cells than others.
    if (row < 1 || row > int(t->rows.size()) || column < 1 || column > int(t->rows[row - 1].size()))
        throw DocumentError(QString("Cell (%1, %2) of table %3 does not exist").arg(row).arg(column).arg(id));
    return t->rows[row - 1][column - 1];
}

// Finds the table's block index by address, then binary-searches the entries, which are ordered by
// block, row, column and paragraph, for the cell's first paragraph.
int Document::TableCellStart(int id, int row, int column) const {
    cellAt(id, row, column);  // checks the address
    const TableRef ref = findTable(id);
    int block = 0;
    while (&ref.story->blocks[block].table != ref.table) ++block;
    // Entries are in document order: block, row, column, paragraph.
    const auto& all = entries(*ref.story);
    const auto key = std::make_tuple(block, row - 1, column - 1, 0);
    const auto it = std::lower_bound(all.begin(), all.end(), key, [](const ParaEntry& e, const auto& k) {
        return std::make_tuple(e.block, e.row, e.col, e.para) < k;
    });
    if (it != all.end() && std::make_tuple(it->block, it->row, it->col, it->para) == key) return it->start + 1;
    throw DocumentError(QString("Cell (%1, %2) of table %3 does not exist").arg(row).arg(column).arg(id));
}

QString Document::TableCellText(int id, int row, int column) const { return cellAt(id, row, column).text(); }

// The whole cell is rebuilt: one paragraph for each line, all with the first paragraph's alignment
// and spacing. An empty line becomes an empty paragraph that keeps the format as its mark.
void Document::setTableCellText(int id, int row, int column, const QString& text) {
    DocCell& cell = cellAt(id, row, column);
    const TableRef ref = findTable(id);
    DocStory& st = *ref.story;
    int block = 0;
    while (&st.blocks[block].table != ref.table) ++block;
    // Text written while the caret stands in the cell takes the caret's attributes.
    const ParaEntry e = locate(st, st.selStart);
    const bool caretInCell = e.block == block && e.row == row - 1 && e.col == column - 1;
    // Copied, not referenced, because the paragraphs are cleared below.
    const DocParagraph first = cell.paragraphs.front();
    const DocCharFormat format = caretInCell ? st.caretFormat : formatAt(first, 0);
    cell.paragraphs.clear();
    for (const QString& line : splitLines(text)) {
        DocParagraph p;
        p.alignment = first.alignment;
        p.lineSpacing = first.lineSpacing;
        p.markFormat = format;
        if (!line.isEmpty()) p.runs.push_back(DocRun{line, format, false});
        cell.paragraphs.push_back(p);
    }
    st.touch();
    // The cell text may have shrunk the story, so the caret is kept inside it and the selection
    // dropped.
    st.selStart = std::min(st.selStart, storyLength(st));
    st.selLength = 0;
}

int Document::TableCellAttribute(int id, int row, int column, int attribute) const {
    // Row and column below 1 are read as 1; a cell without the attribute gives 0.
    return cellAt(id, std::max(row, 1), std::max(column, 1)).attributes.value(attribute, 0);
}

// A row or column of 0 or less means every row or column: row 0 with column 2 sets the attribute
// in column 2 of every row that has one. The cellAt call checks the address only when at least one
// index is given.
void Document::setTableCellAttribute(int id, int row, int column, int attribute, int value) {
    DocTable* t = findTable(id).table;
    if (row > 0 || column > 0) cellAt(id, std::max(row, 1), std::max(column, 1));
    for (int r = 0; r < int(t->rows.size()); ++r) {
        if (row > 0 && r != row - 1) continue;
        for (int c = 0; c < int(t->rows[r].size()); ++c) {
            if (column > 0 && c != column - 1) continue;
            t->rows[r][c].attributes[attribute] = value;
        }
    }
}

int Document::TableRows(int id) const { return int(findTable(id).table->rows.size()); }

int Document::TableColumns(int id, int row) const {
    const DocTable* t = findTable(id).table;
    // A row out of range gives 0 instead of an error.
    if (row < 1 || row > int(t->rows.size())) return 0;
    return int(t->rows[row - 1].size());
}

bool Document::hasTable(int id) const {
    try {
        findTable(id);
        return true;
    } catch (const DocumentError&) {
        return false;
    }
}

// The pointers point into the story's blocks and stay valid only until those blocks change.
std::vector<const DocTable*> Document::tables(const DocStory& story) {
    std::vector<const DocTable*> out;
    for (const DocBlock& b : story.blocks)
        if (b.isTable) out.push_back(&b.table);
    return out;
}

// Always the body, whatever story is active; the parameters are not used.
DocumentContent Document::GetDocumentContent(int, bool) const { return DocumentContent{body_.blocks}; }

void Document::setBodyBlocks(std::vector<DocBlock> blocks) {
    // An empty list or one ending in a table gets an empty paragraph added, keeping a paragraph
    // last; the caret then goes to the end.
    if (blocks.empty() || blocks.back().isTable) blocks.emplace_back();
    body_.blocks = std::move(blocks);
    body_.touch();
    body_.selStart = storyLength(body_);
    body_.selLength = 0;
}

void Document::AppendDocumentContent(const DocumentContent& content, int, bool) {
    if (content.blocks.empty()) return;
    auto& blocks = body_.blocks;
    // A trailing empty paragraph is dropped first so that no blank line is left before the
    // appended content, and one is added back if the content ends with a table. Empty content
    // changes nothing.
    if (!blocks.back().isTable && blocks.back().paragraph.length() == 0) blocks.pop_back();
    blocks.insert(blocks.end(), content.blocks.begin(), content.blocks.end());
    if (blocks.back().isTable) blocks.push_back(DocBlock());
    body_.touch();
    body_.selStart = std::min(body_.selStart, storyLength(body_));
    body_.selLength = 0;
}
