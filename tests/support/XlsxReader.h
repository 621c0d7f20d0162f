/*
 * ReadXlsx copies the worksheet, shared-string, style and workbook parts out of the zip into
 * memory, then parses them in that order, because cells refer to shared strings and style records
 * by index. The style part is flattened into lists whose positions are the ids used by cellXfs
 * entries. Each cell's s attribute picks one of those entries, and the entry's font, fill, border
 * and number-format ids are resolved into that cell's own fields. The result is an XlsxSheet keyed
 * by cell address.
 */
#pragma once
// Reads back an .xlsx file written by Spreadsheet, for tests: cell values, styles and merges of the
// first worksheet, straight from the package's XML parts.
#include <zip.h>

#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include "platform/Spreadsheet.h"

struct XlsxCell {
    QString text;
    bool isNumber = false;
    double number = 0;
    bool bold = false;
    double fontSize = 11;
    QString align;  // "", "left", "center", "right"
    bool wrap = false;
    QString numberFormat;
    bool border[4] = {false, false, false, false};  // left, top, right, bottom
    QString formula;                                // without the leading "="
    QString fillRgb;                                // "FFFFFF" of a solid fill; empty without one
    QString fontRgb;                                // "000000"; empty for the automatic colour
};

struct XlsxSheet {
    bool ok = false;
    QString name;
    QMap<QString, XlsxCell> cells;  // by address, "A1"
    QStringList merges;             // "A1:D1"
    QMap<int, double> columnWidths;
    bool gridlinesShown = true;

    // A missing address gives a default cell with empty text, so an absent cell and an empty one
    // compare alike.
    XlsxCell at(const QString& address) const { return cells.value(address); }
    QString text(const QString& address) const { return cells.value(address).text; }
    bool merged(const QString& ref) const { return merges.contains(ref); }
    // Takes the highest row index that parseAddress yields and adds one, so the result is a count;
    // it is 0 when no address parses. maxColumn does the same for columns.
    int maxRow() const {
        int n = 0;
        for (const QString& a : cells.keys()) {
            int r, c;
            if (Spreadsheet::parseAddress(a, &r, &c)) n = std::max(n, r + 1);
        }
        return n;
    }
    int maxColumn() const {
        int n = 0;
        for (const QString& a : cells.keys()) {
            int r, c;
            if (Spreadsheet::parseAddress(a, &r, &c)) n = std::max(n, c + 1);
        }
        return n;
    }
};

// Gives an empty array when the part is absent or cannot be opened; the XML readers then find no
// elements and leave everything at its defaults.
inline QByteArray xlsxPart(zip_t* z, const char* name) {
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) != 0) return {};
    zip_file_t* f = zip_fopen(z, name, 0);
    if (!f) return {};
    QByteArray data(qsizetype(st.size), '\0');
    zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    return data;
}

// ok is false only when the archive cannot be opened. Missing parts still give ok true, with
// whatever the other parts held.
inline XlsxSheet ReadXlsx(const QString& file) {
    XlsxSheet out;
    int err = 0;
    zip_t* z = zip_open(file.toLocal8Bit().constData(), ZIP_RDONLY, &err);
    if (!z) return out;
    const QByteArray sheetXml = xlsxPart(z, "xl/worksheets/sheet1.xml");
    const QByteArray stringsXml = xlsxPart(z, "xl/sharedStrings.xml");
    const QByteArray stylesXml = xlsxPart(z, "xl/styles.xml");
    const QByteArray bookXml = xlsxPart(z, "xl/workbook.xml");
    zip_close(z);

    // Each si element becomes one entry, made by joining all of its t runs, since rich text splits
    // one string into several runs. An entry's position is the index that t="s" cells store.
    QStringList strings;
    {
        QXmlStreamReader x(stringsXml);
        QString cur;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si") {
                inSi = true;
                cur.clear();
            } else if (x.isStartElement() && x.name() == u"t" && inSi) {
                cur += x.readElementText();
            } else if (x.isEndElement() && x.name() == u"si") {
                strings << cur;
                inSi = false;
            }
        }
    }
    struct Font {
        bool bold = false;
        double size = 11;
        QString rgb;
    };
    struct Xf {
        int font = 0, border = 0, numFmt = 0, fill = 0;
        QString align;
        bool wrap = false;
    };
    QList<Font> fonts;
    QStringList fills;
    QList<QList<bool>> borders;
    QList<Xf> xfs;
    QMap<int, QString> numFmts;
    {
        QXmlStreamReader x(stylesXml);
        QString section;
        // section remembers the enclosing table so that xf elements under cellStyleXfs are not
        // added to xfs, and colour and side elements go to the right list.
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                const auto n = x.name();
                const auto a = x.attributes();
                if (n == u"fonts" || n == u"fills" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs")
                    section = n.toString();
                if (section == "fills" && n == u"fill") fills << QString();
                // Colours are stored as ARGB, so right(6) drops the alpha: "FF00B050" becomes
                // "00B050".
                if (section == "fills" && n == u"fgColor") fills.back() = a.value("rgb").toString().right(6);
                if (section == "fonts" && n == u"color" && !fonts.isEmpty())
                    fonts.back().rgb = a.value("rgb").toString().right(6);
                // Custom formats are kept by id, whatever the current section is.
                if (n == u"numFmt") numFmts[a.value("numFmtId").toInt()] = a.value("formatCode").toString();
                if (section == "fonts" && n == u"font") fonts << Font();
                if (section == "fonts" && n == u"b") fonts.back().bold = true;
                if (section == "fonts" && n == u"sz") fonts.back().size = a.value("val").toDouble();
                if (section == "borders" && n == u"border") borders << QList<bool>{false, false, false, false};
                if (section == "borders") {
                    // The index follows XlsxCell::border's order. A side counts as drawn only when
                    // it has a style attribute.
                    const int i = n == u"left" ? 0 : n == u"top" ? 1 : n == u"right" ? 2 : n == u"bottom" ? 3 : -1;
                    if (i >= 0) borders.back()[i] = !a.value("style").isEmpty();
                }
                // Alignment and wrap come from a nested alignment element that is read later,
                // which then updates this last xf.
                if (section == "cellXfs" && n == u"xf")
                    xfs << Xf{a.value("fontId").toInt(),
                              a.value("borderId").toInt(),
                              a.value("numFmtId").toInt(),
                              a.value("fillId").toInt(),
                              {},
                              false};
                if (section == "cellXfs" && n == u"alignment") {
                    xfs.back().align = a.value("horizontal").toString();
                    xfs.back().wrap = a.value("wrapText") == u"1";
                }
            }
        }
    }
    {
        QXmlStreamReader x(bookXml);
        // Only the first sheet listed keeps its name.
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet" && out.name.isEmpty())
                out.name = x.attributes().value("name").toString();
    }
    QXmlStreamReader x(sheetXml);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        const auto a = x.attributes();
        if (x.name() == u"mergeCell") out.merges << a.value("ref").toString();
        if (x.name() == u"sheetView" && a.value("showGridLines") == u"0") out.gridlinesShown = false;
        // min and max are one-based and inclusive, and are stored zero-based: min=2 max=3 width=12
        // sets columnWidths[1] and [2] to 12.
        if (x.name() == u"col") {
            for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                out.columnWidths[c - 1] = a.value("width").toDouble();
        }
        if (x.name() != u"c") continue;
        XlsxCell cell;
        const QString ref = a.value("r").toString();
        const QString type = a.value("t").toString();
        // A missing s attribute reads as 0, the first xf. An index past the parsed xfs leaves the
        // XlsxCell defaults.
        const int s = a.value("s").toInt();
        if (s < xfs.size()) {
            const Xf& xf = xfs[s];
            if (xf.font < fonts.size()) {
                cell.bold = fonts[xf.font].bold;
                cell.fontSize = fonts[xf.font].size;
                cell.fontRgb = fonts[xf.font].rgb;
            }
            if (xf.fill < fills.size()) cell.fillRgb = fills[xf.fill];
            if (xf.border < borders.size())
                for (int i = 0; i < 4; ++i) cell.border[i] = borders[xf.border][i];
            cell.align = xf.align;
            cell.wrap = xf.wrap;
            // Without a custom entry, built-in id 1 maps to "0", id 2 to "0.00", and any other id
            // to "".
            cell.numberFormat = numFmts.value(xf.numFmt, xf.numFmt == 2 ? "0.00" : xf.numFmt == 1 ? "0" : "");
        }
        // Reads the cell's children up to its end tag, so f and v belong to this cell. A cell with
        // no v keeps empty text and isNumber false.
        while (!(x.isEndElement() && x.name() == u"c") && !x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"f") cell.formula = x.readElementText();
            if (x.isStartElement() && x.name() == u"v") {
                const QString v = x.readElementText();
                // Any type other than "s" is read as a number, and text keeps the raw value, e.g.
                // "12.5".
                if (type == "s") {
                    cell.text = strings.value(v.toInt());
                } else {
                    cell.isNumber = true;
                    cell.number = v.toDouble();
                    cell.text = v;
                }
            }
        }
        // A repeated address overwrites the earlier cell.
        out.cells[ref] = cell;
    }
    out.ok = true;
    return out;
}
