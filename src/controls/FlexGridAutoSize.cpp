// Fitting column widths or row heights to the cells' texts.
#include <QFontMetrics>
#include <algorithm>
#include <optional>

#include "controls/FlexGrid.h"
#include "controls/FlexGridInternal.h"

using flexgrid::kCheckSize;
using flexgrid::kPadding;

// ---------------------------------------------------------------- auto-size

void FlexGrid::AutoSize(int col1, int col2, bool equal, int extraSpace) {
    // A negative col2 sizes col1 alone; reversed bounds are swapped, then clipped to existing
    // columns, so a range wholly outside the grid does nothing.
    if (col2 < 0) col2 = col1;
    if (col1 > col2) std::swap(col1, col2);
    col1 = std::max(col1, 0);
    col2 = std::min(col2, Cols() - 1);
    if (col1 > col2) return;
    // In the row-height mode the range, equal flag and extra space are kept in rowFit_ before
    // measuring.
    if (autoSizeMode_ != 0) rowFit_ = {col1, col2, equal, extraSpace};
    ensureLayout();
    // Most cells share a font: measure with the metrics of the last font until the font changes.
    std::optional<QFontMetrics> lastMetrics;
    QString lastName;
    double lastSize = 0;
    int lastFlags = -1;
    auto metrics = [&](const FlexCellStyle& s) -> const QFontMetrics& {
        // The four style flags packed into bits, so one integer compare tells whether the cached
        // metrics still fit.
        const int flags = s.bold | s.italic << 1 | s.underline << 2 | s.strikethru << 3;
        if (!lastMetrics || s.fontName != lastName || s.fontSize != lastSize || flags != lastFlags) {
            lastMetrics.emplace(fontFor(s));
            lastName = s.fontName;
            lastSize = s.fontSize;
            lastFlags = flags;
        }
        return *lastMetrics;
    };
    // Mode 0 fits column widths over all rows; any other mode fits row heights over the given
    // columns.
    if (autoSizeMode_ == 0) {
        std::vector<int> widths;
        for (int c = col1; c <= col2; ++c) {
            int best = 0;
            for (int r = 0; r < Rows(); ++r) {
                const QString& text = TextMatrix(r, c);
                if (text.isEmpty()) continue;
                const FlexRange b = GetMergedRange(r, c);
                if (b.col1 != b.col2) continue;  // a block over several columns does not size one
                const QFontMetrics& fm = metrics(cellStyle(r, c));
                int w = 0;
                // A multi-line text is as wide as its widest line.
                for (const QString& line : text.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(line));
                const FlexCellLook* l = cellLook(r, c);
                if (l && l->checked) w += kCheckSize + 3;
                // Room for padding on both sides plus 3 pixels; a column with no measurable text
                // still gets PixelsToTwips(0) + extraSpace.
                best = std::max(best, w + 2 * kPadding + 3);
            }
            widths.push_back(PixelsToTwips(best) + extraSpace);
        }
        const int widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
        // With `equal`, every column in the range gets the widest measured width.
        for (int c = col1; c <= col2; ++c) setColWidth(c, equal ? widest : widths[size_t(c - col1)]);
    } else {
        std::vector<int> heights(size_t(Rows()), 0);
        for (int r = 0; r < Rows(); ++r) {
            if (RowHeight(r) == 0) continue;  // rows kept at height 0 stay so
            int best = 0;
            for (int c = col1; c <= col2; ++c) {
                const QString& text = TextMatrix(r, c);
                const FlexRange b = GetMergedRange(r, c);
                // A block over several rows does not size one row, as its height is shared.
                if (b.row1 != b.row2) continue;
                const QFontMetrics& fm = metrics(cellStyle(r, c));
                int width = 0;
                for (int k = b.col1; k <= b.col2; ++k) width += colPx(k);
                // The wrap width is the block's whole pixel width less padding, never below 1;
                // e.g. merged columns of 50 and 40 px give 89 - 2 * kPadding.
                width = std::max(1, width - 2 * kPadding - 1);
                const int flags = WordWrap() ? int(Qt::TextWordWrap) : 0;
                const QRect br =
                    fm.boundingRect(QRect(0, 0, width, 100000), flags, text.isEmpty() ? QStringLiteral("X") : text);
                best = std::max(best, br.height() + 3);
            }
            heights[size_t(r)] = PixelsToTwips(best) + extraSpace;
        }
        const int tallest = heights.empty() ? 0 : *std::max_element(heights.begin(), heights.end());
        // Rows skipped at height 0 keep a height of 0 here, so they are left untouched.
        for (int r = 0; r < Rows(); ++r)
            if (heights[size_t(r)] > 0) setRowHeight(r, equal ? tallest : heights[size_t(r)]);
    }
}
