/*
 * Turns a Document into painted pages. The constructor builds a Flow for the header and the footer
 * only to measure them and move the body's top and bottom limits. It then builds the body Flow
 * once, and paginate gives every body item a page and a y position. paintPage rebuilds the header
 * and footer Flows for each page, so their page-number fields show that page's number, paints the
 * body items at their stored positions and draws break rules where a table crosses a page edge.
 * renderPage, writePdf and print all paint through paintPage, which scales the device so one unit
 * is one twip of the page.
 */
#include "platform/DocumentPainter.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>

#include "platform/Document.h"
#include "platform/SafeSave.h"

namespace {

// Padding inside a table cell, in twips: 60 on the left and right, 15 above and below, so a cell
// 1000 wide lays its paragraphs out 880 wide.
constexpr double CellPadX = 60;
constexpr double CellPadY = 15;
constexpr double AreaGap = 120;       // between the header or footer and the body
constexpr double MinHeaderTop = 284;  // 5 mm: inside the printable area of common printers
constexpr double MinBorderPen = 10;   // a border of any width stays visible

QFont makeFont(const DocCharFormat& f) {
    QFont font(f.fontName);
    // Pixel size is used because the painter works in twips: a 10-point font becomes 200 units,
    // and the max keeps a size below 0.05 point from rounding to 0.
    font.setPixelSize(std::max(1, qRound(f.fontSize * 20)));  // twips per point
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString runText(const DocRun& r, int pageNumber) {
    // A page-number field paints its label followed by the number, so the label "Page " on page 3
    // paints "Page 3".
    if (r.pageNumberField) return r.text + QString::number(pageNumber);
    // The tick of the symbol font, which Linux lacks.
    if (r.format.fontName.compare("Webdings", Qt::CaseInsensitive) == 0)
        return QString(r.text).replace('a', QChar(0x2713));
    return r.text;
}

// One paragraph laid out at one width; lineTop and lineHeight are indexed by line, and height is
// the sum of all the bands.
struct ParaLayout {
    std::unique_ptr<QTextLayout> layout;
    std::vector<double> lineTop;     // top of each line's band within the paragraph
    std::vector<double> lineHeight;  // height of each band (line spacing applied)
    double height = 0;
    QString text;
};

// Joins the runs into one string with one format range per run, so a single QTextLayout wraps the
// whole paragraph; the base font is the first run's format, or the mark format when there are no
// runs, which gives an empty line its height.
std::unique_ptr<ParaLayout> layoutParagraph(const DocParagraph& p, double width, int pageNumber) {
    auto pl = std::make_unique<ParaLayout>();
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const DocRun& r : p.runs) {
        const QString t = runText(r, pageNumber);
        QTextCharFormat cf;
        cf.setFont(makeFont(r.format));
        formats.push_back({int(text.size()), int(t.size()), cf});
        text += t;
    }
    pl->text = text;
    const QFont base = makeFont(p.runs.isEmpty() ? p.markFormat : p.runs.front().format);
    pl->layout = std::make_unique<QTextLayout>(text, base);
    pl->layout->setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(p.alignment == 1   ? Qt::AlignRight
                        : p.alignment == 2 ? Qt::AlignHCenter
                        : p.alignment == 3 ? Qt::AlignJustify
                                           : Qt::AlignLeft);
    pl->layout->setTextOption(option);
    // Line spacing below 50 per cent is raised to 50, so 150 makes each band 1.5 times the line's
    // own height.
    const double spacing = std::max(50, p.lineSpacing) / 100.0;
    double y = 0;
    pl->layout->beginLayout();
    for (;;) {
        QTextLine line = pl->layout->createLine();
        if (!line.isValid()) break;
        // The width is at least 1, so a cell no wider than its padding (width minus 120 at or
        // below 0) still gets lines.
        line.setLineWidth(std::max(1.0, width));
        // Lines are stacked by their spaced band heights rather than Qt's own spacing, so each
        // line's y is the running sum of the bands before it.
        line.setPosition(QPointF(0, y));
        // For empty text the band height comes from the base font's metrics rather than from the
        // line.
        const double h = (text.isEmpty() ? QFontMetricsF(base).height() : line.height()) * spacing;
        pl->lineTop.push_back(y);
        pl->lineHeight.push_back(h);
        y += h;
    }
    pl->layout->endLayout();
    if (pl->lineTop.empty()) {  // an empty paragraph still takes one line
        pl->lineTop.push_back(0);
        pl->lineHeight.push_back(QFontMetricsF(base).height() * spacing);
        y = pl->lineHeight.back();
    }
    pl->height = y;
    return pl;
}

// x is the cell's offset from the table's left edge, the sum of the widths of the cells before it;
// paras are laid out at the width less the padding.
struct CellLayout {
    const DocCell* cell = nullptr;
    double x = 0, width = 0;
    std::vector<std::unique_ptr<ParaLayout>> paras;
};

struct RowLayout {
    std::vector<CellLayout> cells;
    double height = 0;
    const DocTable* table = nullptr;  // the table the row belongs to
    bool heading = false;             // the row heads the table's columns
};

// QTextLine::draw adds the line's own position, so subtracting lineTop makes origin the top of the
// line's band; this lets the lines of one paragraph land on different pages. A line index past the
// layout's line count, such as the band added for an empty paragraph, draws nothing.
void drawParagraphLine(QPainter& painter, const ParaLayout& pl, int line, QPointF origin) {
    if (line >= pl.layout->lineCount()) return;
    // A line is drawn in its own band, wherever that band falls on the page.
    pl.layout->lineAt(line).draw(&painter, origin - QPointF(0, pl.lineTop[line]));
}

}  // namespace

// Body, header or footer laid out as a list of items (paragraph lines and table rows).
struct DocumentPainter::Flow {
    // Either a paragraph line (para set) or a table row (row set), with the height it takes in the
    // flow; trailingEmpty marks the line of an empty last paragraph.
    struct Item {
        ParaLayout* para = nullptr;
        int line = 0;
        RowLayout* row = nullptr;
        double height = 0;
        bool trailingEmpty = false;

        bool isHeadingRow() const { return row && row->heading; }
    };
    std::vector<std::unique_ptr<ParaLayout>> paras;
    std::vector<std::unique_ptr<RowLayout>> rows;
    std::vector<Item> items;
    double height = 0;
    // True when any paragraph has text or any table exists, so a header or footer holding only
    // empty paragraphs does not move the body.
    bool hasContent = false;

    Flow(const DocStory& story, double width, int pageNumber) {
        // Every line of every paragraph and every table row becomes one item in document order, so
        // the flow's height is the sum of the items' heights.
        const int last = int(story.blocks.size()) - 1;
        for (int b = 0; b <= last; ++b) {
            const DocBlock& block = story.blocks[b];
            if (!block.isTable) {
                paras.push_back(layoutParagraph(block.paragraph, width, pageNumber));
                ParaLayout* pl = paras.back().get();
                if (!pl->text.isEmpty()) hasContent = true;
                for (int i = 0; i < int(pl->lineTop.size()); ++i)
                    items.push_back({pl, i, nullptr, pl->lineHeight[i], b == last && pl->text.isEmpty()});
                continue;
            }
            hasContent = true;
            for (const auto& row : block.table.rows) {
                auto rl = std::make_unique<RowLayout>();
                rl->table = &block.table;
                double x = 0, h = 0;
                for (const DocCell& cell : row) {
                    // A row becomes a heading row when any of its cells carries
                    // HeadingRowAttribute with a non-zero value.
                    if (cell.attributes.value(HeadingRowAttribute, 0) != 0) rl->heading = true;
                    CellLayout cl;
                    cl.cell = &cell;
                    cl.x = x;
                    // Negative widths count as 0; a zero-width cell is kept in the row but adds no
                    // width, no text and no height.
                    cl.width = std::max(0, cell.width());
                    x += cl.width;
                    if (cl.width > 0) {
                        double ch = 0;
                        for (const DocParagraph& p : cell.paragraphs) {
                            cl.paras.push_back(layoutParagraph(p, cl.width - 2 * CellPadX, pageNumber));
                            ch += cl.paras.back()->height;
                        }
                        // The row is as tall as its tallest visible cell: cells holding 240 and
                        // 480 of text give 480 + 30 = 510. A row with no visible cell is 0 tall.
                        h = std::max(h, ch + 2 * CellPadY);
                    }
                    rl->cells.push_back(std::move(cl));
                }
                rl->height = h;
                items.push_back({nullptr, 0, rl.get(), h, false});
                rows.push_back(std::move(rl));
            }
        }
        for (const Item& i : items) height += i.height;
    }

    void paintItem(QPainter& painter, const Item& item, QPointF origin, bool screen, bool gridLines) const {
        if (item.para) {
            drawParagraphLine(painter, *item.para, item.line, origin);
            return;
        }
        for (const CellLayout& cl : item.row->cells) {
            if (cl.width <= 0) continue;
            double y = origin.y() + CellPadY;
            for (const auto& pl : cl.paras) {
                for (int i = 0; i < int(pl->lineTop.size()); ++i)
                    drawParagraphLine(painter, *pl, i, QPointF(origin.x() + cl.x + CellPadX, y + pl->lineTop[i]));
                y += pl->height;
            }
            const QRectF r(origin.x() + cl.x, origin.y(), cl.width, item.row->height);
            const auto& a = cl.cell->attributes;
            // Attributes 5 to 8 are the left, top, right and bottom widths, and a width under
            // MinBorderPen is drawn 10 twips wide. Without a border, a dotted grey line shows only
            // when painting for the screen with grid lines on, never from writePdf or print.
            auto edge = [&](int attribute, QPointF p1, QPointF p2) {
                const int w = a.value(attribute, 0);
                if (w > 0) {
                    painter.setPen(QPen(Qt::black, std::max<double>(w, MinBorderPen)));
                    painter.drawLine(p1, p2);
                } else if (screen && gridLines) {
                    painter.setPen(QPen(Qt::lightGray, 0, Qt::DotLine));
                    painter.drawLine(p1, p2);
                }
            };
            edge(5, r.topLeft(), r.bottomLeft());
            edge(6, r.topLeft(), r.topRight());
            edge(7, r.topRight(), r.bottomRight());
            edge(8, r.bottomLeft(), r.bottomRight());
        }
    }

    // A rule across a table row where the table runs on over a page break: at the row's top on the
    // new page, at its bottom on the page before, as wide as the table's side borders.
    static void paintBreakRule(QPainter& painter, const Item& item, QPointF origin, bool top) {
        // The rule is as wide as the widest left or right border among the visible cells, and it
        // spans from the first visible cell's left edge to the last visible cell's right edge.
        double w = 0;
        for (const CellLayout& cl : item.row->cells) {
            if (cl.width <= 0) continue;
            w = std::max<double>(w, std::max(cl.cell->attributes.value(5, 0), cl.cell->attributes.value(7, 0)));
        }
        if (w <= 0) return;  // a table without borders
        double x1 = -1, x2 = -1;
        for (const CellLayout& cl : item.row->cells) {
            if (cl.width <= 0) continue;
            if (x1 < 0) x1 = cl.x;
            x2 = cl.x + cl.width;
        }
        const double y = origin.y() + (top ? 0 : item.row->height);
        painter.setPen(QPen(Qt::black, std::max(w, MinBorderPen)));
        painter.drawLine(QPointF(origin.x() + x1, y), QPointF(origin.x() + x2, y));
    }

    // Serves pageBodyText: a paragraph item gives its line's slice of the paragraph text, with the
    // index clamped to the layout's last line; a row gives its visible cells' texts joined by "|".
    QString itemText(const Item& item) const {
        if (item.para) {
            const QTextLine line = item.para->layout->lineAt(std::min(item.line, item.para->layout->lineCount() - 1));
            return line.isValid() ? item.para->text.mid(line.textStart(), line.textLength()) : QString();
        }
        QStringList cells;
        for (const CellLayout& cl : item.row->cells)
            if (cl.width > 0) cells << cl.cell->text();
        return cells.join('|');
    }
};

// The header and footer are laid out here with page number 1, only to set headerTop_, bodyTop_,
// bodyBottom_ and footerTop_.
DocumentPainter::DocumentPainter(const Document& document) : doc_(document) {
    const double width = doc_.PageWidth() - doc_.PageMarginL() - doc_.PageMarginR();
    // The header stands at its set distance from the top edge, but never closer than 284 twips.
    headerTop_ = std::max(doc_.HeaderFooterPosition(1), MinHeaderTop);
    bodyTop_ = doc_.PageMarginT();
    bodyBottom_ = doc_.PageHeight() - doc_.PageMarginB();
    footerTop_ = bodyBottom_;
    if (doc_.headerOn()) {
        const Flow header(doc_.header(), width, 1);
        // The body starts below the header only when the header reaches past the top margin: a
        // header at 720 and 900 tall gives max(1440, 720 + 900 + 120) = 1740.
        if (header.hasContent) bodyTop_ = std::max(bodyTop_, headerTop_ + header.height + AreaGap);
    }
    if (doc_.footerOn()) {
        const Flow footer(doc_.footer(), width, 1);
        if (footer.hasContent) {
            // The footer's bottom sits on the bottom margin: on a 16834-twip page with a 1440
            // margin, a footer 500 tall starts at 14894 and the body ends at 14774.
            footerTop_ = doc_.PageHeight() - doc_.PageMarginB() - footer.height;
            bodyBottom_ = std::min(bodyBottom_, footerTop_ - AreaGap);
        }
    }
    body_ = std::make_unique<Flow>(doc_.body(), width, 1);
    paginate();
}

// For a heading row, the height is that of the run of heading rows from i on plus the first row
// after them. For a paragraph line, it is up to KeptLinesBeforeTable lines from i plus that same
// heading height, when those lines run straight into a heading row. Three 240 lines before two 300
// heading rows and a 400 row need 720 + 600 + 400 = 1720. Any other item needs only its own
// height.
double DocumentPainter::keptHeight(int i) const {
    const auto& items = body_->items;
    const int n = int(items.size());
    // The heading rows of a table and its first row below them.
    auto headingAndFirstRow = [&](int from) {
        double h = 0;
        int j = from;
        while (j < n && items[j].isHeadingRow()) h += items[j++].height;
        if (j < n && items[j].row) h += items[j].height;
        return h;
    };
    if (items[i].isHeadingRow()) return headingAndFirstRow(i);
    if (items[i].para) {
        // A few lines right before a table with column headings (its title, a unit line) go with the
        // table's first rows.
        double h = 0;
        int j = i;
        while (j < n && items[j].para && j - i < KeptLinesBeforeTable) h += items[j++].height;
        if (j < n && items[j].isHeadingRow()) return h + headingAndFirstRow(j);
    }
    return items[i].height;
}

// Walks the body items once with y on the current page. heading holds the latest run of
// consecutive heading rows; a paragraph clears it, and a heading row after data rows starts a new
// run.
void DocumentPainter::paginate() {
    const auto& items = body_->items;
    const double room = bodyBottom_ - bodyTop_;
    std::vector<int> heading;  // the heading rows of the table rows under way
    bool inHeading = false;
    pages_.emplace_back();
    double y = bodyTop_;
    for (int i = 0; i < int(items.size()); ++i) {
        const Flow::Item& item = items[i];
        if (!item.row) {
            heading.clear();
            inHeading = false;
        } else if (item.isHeadingRow()) {
            if (!inHeading) heading.clear();
            heading.push_back(i);
            inHeading = true;
        } else {
            inHeading = false;
        }
        double need = keptHeight(i);
        // A group taller than the whole body room falls back to the item's own height, so it is
        // split as it comes.
        if (need > room) need = item.height;  // too much to keep together: as it comes
        // A page is opened only when y has moved past bodyTop_, so an item taller than the room is
        // still placed on the current page and runs past its bottom rather than opening an empty
        // page.
        if (y + need > bodyBottom_ && y > bodyTop_) {
            // An empty last paragraph that does not fit is dropped; it is the last item, so break
            // ends the walk.
            if (item.trailingEmpty) break;  // the closing empty paragraph opens no page of its own
            pages_.emplace_back();
            y = bodyTop_;
            // On a new page, a data row first repeats its table's heading rows, but only when they
            // and the row fit in the room together; the repeated rows reuse their item indices, so
            // they paint from the same layouts.
            if (item.row && !item.isHeadingRow() && !heading.empty()) {
                double h = 0;
                for (int k : heading) h += items[k].height;
                if (h + item.height <= room) {
                    for (int k : heading) {
                        pages_.back().push_back({k, y});
                        y += items[k].height;
                    }
                }
            }
        }
        pages_.back().push_back({i, y});
        y += item.height;
    }
}

DocumentPainter::~DocumentPainter() = default;

int DocumentPainter::pageCount() const { return int(pages_.size()); }

QSizeF DocumentPainter::pageSizeTwips() const { return QSizeF(doc_.PageWidth(), doc_.PageHeight()); }

// The scale maps the device's full width and height onto the page in twips. The header and footer
// Flows are rebuilt for each page so the page-number field shows page + 1; the body items are
// painted at the y positions paginate stored.
void DocumentPainter::paintPage(QPainter& painter, int page, bool screen) const {
    if (page < 0 || page >= pageCount()) return;
    painter.save();
    const QPaintDevice* device = painter.device();
    painter.scale(device->width() / double(doc_.PageWidth()), device->height() / double(doc_.PageHeight()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    const double width = doc_.PageWidth() - doc_.PageMarginL() - doc_.PageMarginR();
    const double left = doc_.PageMarginL();
    const bool gridLines = doc_.TableGridLines();
    // Header and footer items are painted one under another from top, with no pagination.
    auto paintFlow = [&](const Flow& flow, double top) {
        double y = top;
        for (const Flow::Item& item : flow.items) {
            flow.paintItem(painter, item, QPointF(left, y), screen, gridLines);
            y += item.height;
        }
    };
    if (doc_.headerOn()) paintFlow(Flow(doc_.header(), width, page + 1), headerTop_);
    for (const auto& [index, y] : pages_[page])
        body_->paintItem(painter, body_->items[index], QPointF(left, y), screen, gridLines);
    // A table that runs over the page break is closed at this page's foot and opened again at the top.
    const auto sameTable = [&](int a, int b) {
        const auto& items = body_->items;
        return a >= 0 && b < int(items.size()) && items[a].row && items[b].row &&
               items[a].row->table == items[b].row->table;
    };
    // A rule is drawn at the top when the page's first item follows a row of the same table, and
    // at the bottom when the page's last item is followed by one.
    if (!pages_[page].empty()) {
        const auto& [first, firstY] = pages_[page].front();
        if (sameTable(first - 1, first))
            Flow::paintBreakRule(painter, body_->items[first], QPointF(left, firstY), true);
        const auto& [last, lastY] = pages_[page].back();
        if (sameTable(last, last + 1)) Flow::paintBreakRule(painter, body_->items[last], QPointF(left, lastY), false);
    }
    if (doc_.footerOn()) paintFlow(Flow(doc_.footer(), width, page + 1), footerTop_);
    painter.restore();
}

// The image size in pixels is twips / 1440 × dpi, so an 11909-twip page width at 96 dpi gives 794
// pixels.
QImage DocumentPainter::renderPage(int page, double dpi, bool screen) const {
    const QSize size(qRound(doc_.PageWidth() / 1440.0 * dpi), qRound(doc_.PageHeight() / 1440.0 * dpi));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Resolution is stored in dots per metre: 96 dpi gives 96 / 0.0254, rounded to 3780.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    QPainter painter(&image);
    paintPage(painter, page, screen);
    return image;
}

QStringList DocumentPainter::pageBodyText(int page) const {
    QStringList out;
    if (page < 0 || page >= pageCount()) return out;
    for (const auto& [index, y] : pages_[page]) out << body_->itemText(body_->items[index]);
    return out;
}

namespace {
// QPageSize takes the portrait size, shorter side first, and the orientation comes from whether
// the document is wider than it is tall: 16834 × 11909 twips gives 595.45 × 841.7 points,
// landscape.
QPageLayout pageLayoutOf(const Document& doc) {
    const double w = doc.PageWidth() / 20.0, h = doc.PageHeight() / 20.0;  // points
    const QPageSize size(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Point);
    return QPageLayout(size, w > h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}
}  // namespace

// Paints at 1440 dots per inch so one device unit is one twip, and writes into memory first; the
// inner scope ends the painter and the writer, which completes the PDF in the buffer before
// ReplaceFileContent writes the file.
bool DocumentPainter::writePdf(const QString& fileName, QString* error) const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1440);
        writer.setPageLayout(pageLayoutOf(doc_));
        writer.setCreator("QylCMA");
        QPainter painter(&writer);
        for (int i = 0; i < pageCount(); ++i) {
            // A new page is opened between pages, not before the first.
            if (i > 0) writer.newPage();
            paintPage(painter, i);
        }
    }
    return ReplaceFileContent(fileName, buffer.data(), error);
}

void DocumentPainter::preparePrinter(QPagedPaintDevice& device) const { device.setPageLayout(pageLayoutOf(doc_)); }

// from below 0 becomes 0, and a to of -1 or past the last page becomes the last page; when from
// ends up after to, no page is painted, but a painter is still opened on the device.
void DocumentPainter::print(QPagedPaintDevice& device, int from, int to) const {
    const int last = pageCount() - 1;
    from = std::max(from, 0);
    to = to < 0 ? last : std::min(to, last);
    QPainter painter(&device);
    for (int i = from; i <= to; ++i) {
        if (i > from) device.newPage();
        paintPage(painter, i);
    }
}
