// The grid's own file (SaveGrid / LoadGrid format 0): a JSON document with the shape, widths,
// heights, merge flags, texts and cell settings of a grid.
#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "grid/FlexGridModel.h"

namespace {

// saveGridBytes writes both markers, and on load they must match exactly; any other format name or
// version refuses the whole file.
const char* const kFormatName = "QylCMA grid";
constexpr int kVersion = 1;
// Bounds of a file we accept: a damaged or hostile file must not make us allocate without end.
constexpr qint64 kMaxRows = 1000000;
constexpr qint64 kMaxCols = 16384;
// The product is checked in 64 bits, so it cannot overflow. 2,000 rows by 16,384 columns is
// 32,768,000 cells and is refused even though each count is within its own bound.
constexpr qint64 kMaxCells = 5000000;

// An invalid color is stored as an empty text, so colorFrom reads it back as invalid, meaning
// unset. Valid colors keep their alpha in the #AARRGGBB form.
QString colorText(const QColor& c) { return c.isValid() ? c.name(QColor::HexArgb) : QString(); }
// An empty or unparsable name gives an invalid color rather than some default, so a damaged entry
// reads as unset.
QColor colorFrom(const QJsonValue& v) {
    const QString s = v.toString();
    if (s.isEmpty()) return QColor();
    QColor c(s);
    return c.isValid() ? c : QColor();
}

// Pictures are stored inline as base64 PNG text; base64 uses only Latin-1 characters, so the
// conversion loses nothing.
QString imageText(const QImage& image) {
    if (image.isNull()) return QString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// A text that does not decode as PNG gives a null image, the same as no picture.
QImage imageFrom(const QJsonValue& v) {
    const QString s = v.toString();
    if (s.isEmpty()) return QImage();
    QImage image;
    image.loadFromData(QByteArray::fromBase64(s.toLatin1()), "PNG");
    return image;
}

// Only JSON numbers inside [lo, hi] are taken. Strings, booleans, missing keys and out-of-range
// numbers give `fallback`, and fractions are cut toward zero, so 3.7 in range 0..9 gives 3.
int intIn(const QJsonValue& v, int lo, int hi, int fallback) {
    if (!v.isDouble()) return fallback;
    const double d = v.toDouble();
    if (d < lo || d > hi) return fallback;
    return int(d);
}

}  // namespace

// Row texts are written by position, one entry per column. Cell looks are listed apart with their
// row and column, so cells without a look add nothing. Optional column and row values appear only
// when set, and the output is compact JSON.
QByteArray FlexGridModel::saveGridBytes() const {
    QJsonObject root;
    root["format"] = kFormatName;
    root["version"] = kVersion;
    root["rows"] = Rows();
    root["cols"] = Cols();
    root["fixedRows"] = fixedRows_;
    root["fixedCols"] = fixedCols_;
    root["frozenRows"] = frozenRows_;
    root["frozenCols"] = frozenCols_;
    root["rowHeightMin"] = rowHeightMin_;
    root["mergeCells"] = mergeCells_;
    root["mergeCompare"] = mergeCompare_;
    root["fontName"] = fontName_;
    root["fontSize"] = fontSize_;
    root["fontBold"] = fontBold_;
    root["fontItalic"] = fontItalic_;
    root["fontUnderline"] = fontUnderline_;
    root["gridLines"] = gridLines_;
    root["gridLinesFixed"] = gridLinesFixed_;
    root["wordWrap"] = wordWrap_;
    QJsonObject colors;
    colors["back"] = colorText(backColor_);
    colors["fore"] = colorText(foreColor_);
    colors["backFixed"] = colorText(backColorFixed_);
    colors["foreFixed"] = colorText(foreColorFixed_);
    colors["backSel"] = colorText(backColorSel_);
    colors["foreSel"] = colorText(foreColorSel_);
    colors["backBkg"] = colorText(backColorBkg_);
    colors["grid"] = colorText(gridColor_);
    colors["gridFixed"] = colorText(gridColorFixed_);
    root["colors"] = colors;

    QJsonArray columns;
    for (const ColInfo& col : cols_) {
        QJsonObject o;
        o["width"] = col.width;
        o["hidden"] = col.hidden;
        o["merge"] = col.merge;
        o["alignment"] = col.alignment;
        o["fixedAlignment"] = col.fixedAlignment;
        // Written only when present. The loader reads a missing key as an empty list or an invalid
        // variant, the same as unset.
        if (!col.comboList.isEmpty()) o["comboList"] = col.comboList;
        if (col.data.isValid()) o["data"] = QJsonValue::fromVariant(col.data);
        columns.append(o);
    }
    root["columns"] = columns;

    QJsonArray rows, looks;
    for (int r = 0; r < Rows(); ++r) {
        const RowInfo& row = rows_[r];
        QJsonObject o;
        o["height"] = row.height;
        o["hidden"] = row.hidden;
        o["merge"] = row.merge;
        if (row.data.isValid()) o["data"] = QJsonValue::fromVariant(row.data);
        QJsonArray texts;
        // Each row holds exactly Cols() cells, so the text array has one entry per column.
        for (const CellData& cell : row.cells) texts.append(cell.text);
        o["text"] = texts;
        rows.append(o);
        for (int c = 0; c < Cols(); ++c) {
            // Only cells with a look of their own get an entry in "looks".
            if (!row.cells[c].look) continue;
            const FlexCellLook& l = *row.cells[c].look;
            QJsonObject lo;
            lo["r"] = r;
            lo["c"] = c;
            lo["alignment"] = l.alignment;
            if (!l.picture.isNull()) lo["picture"] = imageText(l.picture);
            lo["pictureAlignment"] = l.pictureAlignment;
            lo["checked"] = l.checked;
            lo["back"] = colorText(l.backColor);
            lo["fore"] = colorText(l.foreColor);
            lo["fontName"] = l.fontName;
            lo["fontSize"] = l.fontSize;
            lo["bold"] = l.bold;
            lo["italic"] = l.italic;
            lo["underline"] = l.underline;
            lo["strikethru"] = l.strikethru;
            if (l.userData.isValid()) lo["data"] = QJsonValue::fromVariant(l.userData);
            // An empty border writes neither key, and the loader then leaves the border as a fresh
            // look has it.
            if (!l.border.isEmpty()) {
                lo["borderColor"] = colorText(l.border.color);
                lo["border"] = QJsonArray{l.border.left, l.border.top, l.border.right, l.border.bottom};
            }
            looks.append(lo);
        }
    }
    root["rowList"] = rows;
    root["looks"] = looks;
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Returns false, leaving this grid untouched, on: a parse error, a wrong marker, a size beyond the
// bounds, a count that disagrees with its array, or a look outside the grid. Any other bad value
// falls back to a default one setting at a time.
bool FlexGridModel::loadGridBytes(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return false;
    const QJsonObject root = doc.object();
    if (root["format"].toString() != QLatin1String(kFormatName) || root["version"].toInt() != kVersion) return false;
    // toInteger(-1) turns a missing or non-integer count into -1, which the next check refuses.
    const qint64 rows = root["rows"].toInteger(-1), cols = root["cols"].toInteger(-1);
    if (rows < 0 || cols < 0 || rows > kMaxRows || cols > kMaxCols || rows * cols > kMaxCells) return false;
    const QJsonArray columns = root["columns"].toArray();
    const QJsonArray rowList = root["rowList"].toArray();
    // The declared counts must agree with the arrays, so the loops below can index both without
    // further checks.
    if (columns.size() != cols || rowList.size() != rows) return false;

    FlexGridModel g;  // built aside, so a bad file leaves this grid as it was
    // The shape is assigned straight into the scratch grid's vectors, so nothing is reported until
    // the final assignment copies it into this grid and reports one Shape change.
    g.cols_.assign(size_t(cols), ColInfo());
    g.rows_.assign(size_t(rows), RowInfo());
    for (int c = 0; c < cols; ++c) {
        const QJsonObject o = columns[c].toObject();
        ColInfo& col = g.cols_[c];
        // -1 stands for the default width or height, as ColWidth and RowHeight read it. Alignment
        // falls back to 9 and fixed alignment to -1, the same ranges the setters keep.
        col.width = intIn(o["width"], -1, 10000000, -1);
        col.hidden = o["hidden"].toBool();
        col.merge = o["merge"].toBool();
        col.alignment = intIn(o["alignment"], 0, 9, 9);
        col.fixedAlignment = intIn(o["fixedAlignment"], -1, 9, -1);
        col.comboList = o["comboList"].toString();
        if (o.contains("data")) col.data = o["data"].toVariant();
    }
    for (int r = 0; r < rows; ++r) {
        const QJsonObject o = rowList[r].toObject();
        RowInfo& row = g.rows_[r];
        row.height = intIn(o["height"], -1, 10000000, -1);
        row.hidden = o["hidden"].toBool();
        row.merge = o["merge"].toBool();
        if (o.contains("data")) row.data = o["data"].toVariant();
        // Every row gets exactly `cols` cells: surplus texts are dropped and missing ones stay
        // null.
        row.cells.resize(size_t(cols));
        const QJsonArray texts = o["text"].toArray();
        for (int c = 0; c < cols && c < texts.size(); ++c) row.cells[c].text = texts[c].toString();
    }
    for (const QJsonValue& v : root["looks"].toArray()) {
        const QJsonObject lo = v.toObject();
        // The range check uses the declared counts. A look naming a cell outside the grid
        // therefore fails the whole load instead of being skipped.
        const int r = intIn(lo["r"], 0, int(rows) - 1, -1), c = intIn(lo["c"], 0, int(cols) - 1, -1);
        if (r < 0 || c < 0) return false;
        FlexCellLook& l = g.lookFor(r, c);
        l.alignment = intIn(lo["alignment"], -1, 9, -1);
        l.picture = imageFrom(lo["picture"]);
        l.pictureAlignment = intIn(lo["pictureAlignment"], 0, 9, 0);
        l.checked = intIn(lo["checked"], 0, 2, 0);
        l.backColor = colorFrom(lo["back"]);
        l.foreColor = colorFrom(lo["fore"]);
        l.fontName = lo["fontName"].toString();
        // A cell font size of 0 means unset to cellStyle. Sizes are clamped into 0..400 rather
        // than refused, and a missing key reads as 0.
        l.fontSize = std::clamp(lo["fontSize"].toDouble(), 0.0, 400.0);
        l.bold = intIn(lo["bold"], -1, 1, -1);
        l.italic = intIn(lo["italic"], -1, 1, -1);
        l.underline = intIn(lo["underline"], -1, 1, -1);
        l.strikethru = intIn(lo["strikethru"], -1, 1, -1);
        if (lo.contains("data")) l.userData = lo["data"].toVariant();
        const QJsonArray b = lo["border"].toArray();
        if (b.size() == 4) {
            l.border.color = colorFrom(lo["borderColor"]);
            l.border.left = intIn(b[0], 0, 100, 0);
            l.border.top = intIn(b[1], 0, 100, 0);
            l.border.right = intIn(b[2], 0, 100, 0);
            l.border.bottom = intIn(b[3], 0, 100, 0);
        }
    }
    // These are read after the shape is known. Fixed counts are bounded by the rows and columns,
    // and frozen counts by what the fixed ones leave: 10 rows with 3 fixed allow 0..7 frozen.
    g.fixedRows_ = intIn(root["fixedRows"], 0, int(rows), 0);
    g.fixedCols_ = intIn(root["fixedCols"], 0, int(cols), 0);
    g.frozenRows_ = intIn(root["frozenRows"], 0, int(rows) - g.fixedRows_, 0);
    g.frozenCols_ = intIn(root["frozenCols"], 0, int(cols) - g.fixedCols_, 0);
    g.rowHeightMin_ = intIn(root["rowHeightMin"], 0, 10000000, 0);
    g.mergeCells_ = intIn(root["mergeCells"], 0, 7, 0);
    g.mergeCompare_ = intIn(root["mergeCompare"], 0, 2, 0);
    // Font name, font size and grid line styles fall back to the defaults of the freshly built `g`
    // rather than to zero.
    g.fontName_ = root["fontName"].toString(g.fontName_);
    const double size = root["fontSize"].toDouble(g.fontSize_);
    if (size > 0 && size <= 400) g.fontSize_ = size;
    g.fontBold_ = root["fontBold"].toBool();
    g.fontItalic_ = root["fontItalic"].toBool();
    g.fontUnderline_ = root["fontUnderline"].toBool();
    g.gridLines_ = intIn(root["gridLines"], 0, 13, g.gridLines_);
    g.gridLinesFixed_ = intIn(root["gridLinesFixed"], 0, 13, g.gridLinesFixed_);
    g.wordWrap_ = root["wordWrap"].toBool();
    const QJsonObject colors = root["colors"].toObject();
    // A missing or invalid color keeps g's default instead of becoming invalid.
    auto takeColor = [&](const char* key, QColor& into) {
        const QColor c = colorFrom(colors[key]);
        if (c.isValid()) into = c;
    };
    takeColor("back", g.backColor_);
    takeColor("fore", g.foreColor_);
    takeColor("backFixed", g.backColorFixed_);
    takeColor("foreFixed", g.foreColorFixed_);
    takeColor("backSel", g.backColorSel_);
    takeColor("foreSel", g.foreColorSel_);
    takeColor("backBkg", g.backColorBkg_);
    takeColor("grid", g.gridColor_);
    takeColor("gridFixed", g.gridColorFixed_);
    *this = g;
    return true;
}
