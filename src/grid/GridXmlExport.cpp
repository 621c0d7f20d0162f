#include "grid/GridXmlExport.h"

#include <QRegularExpression>
#include <vector>

#include "platform/SafeSave.h"

namespace GridXmlExport {

QString SetXMLVal(const QString& StrVal) {
    QString s = StrVal;
    s.remove(QLatin1Char('='));
    s.remove(QLatin1Char(','));
    s.remove(QLatin1Char('\''));
    s.replace(QLatin1String("&"), QLatin1String("&amp;"));
    s.replace(QLatin1String("<"), QLatin1String("&lt;"));
    s.replace(QLatin1String(">"), QLatin1String("&gt;"));
    s.replace(QLatin1String("\""), QLatin1String("&quot;"));
    s.replace(QLatin1Char('/'), QLatin1Char('-'));
    s.remove(QLatin1Char('%'));
    s.remove(QLatin1Char('('));
    s.remove(QLatin1Char(')'));
    // Control characters other than tab and line ends cannot stand in an XML file.
    static const QRegularExpression controls(QStringLiteral("[\\x00-\\x08\\x0B\\x0C\\x0E-\\x1F]"));
    s.remove(controls);
    return s;
}

namespace {

bool nameStartChar(QChar ch) { return ch == QLatin1Char('_') || ch.isLetter(); }

bool nameChar(QChar ch) {
    return nameStartChar(ch) || ch.isDigit() || ch == QLatin1Char('-') || ch == QLatin1Char('.');
}

// A text as an attribute value between double quotes.
QString attributeText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
            case '&':
                out += QLatin1String("&amp;");
                break;
            case '<':
                out += QLatin1String("&lt;");
                break;
            case '>':
                out += QLatin1String("&gt;");
                break;
            case '"':
                out += QLatin1String("&quot;");
                break;
            case '\t':
                out += QLatin1String("&#9;");
                break;
            case '\n':
                out += QLatin1String("&#10;");
                break;
            case '\r':
                out += QLatin1String("&#13;");
                break;
            default:
                if (ch.unicode() >= 0x20) out += ch;  // other control characters cannot stand in XML
        }
    }
    return out;
}

}  // namespace

QString ElementName(const QString& heading) {
    // The heading cleaned as a cell is, without the entities: an element name holds none.
    QString name = heading;
    for (const char* gone : {"=", ",", "'", "%", "(", ")"}) name.remove(QLatin1String(gone));
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    // Every character a name cannot hold becomes "_"; a name must start with a letter or "_".
    for (QChar& ch : name)
        if (!nameChar(ch)) ch = QLatin1Char('_');
    if (name.isEmpty()) return QStringLiteral("DATA");
    if (!nameStartChar(name.at(0))) name.prepend(QLatin1Char('_'));
    return name;
}

QString GridXmlText(const FlexGridModel& grid) {
    // The exported columns, their element names and their headings as attributes, taken once.
    struct Column {
        int col;
        QString name;
        QString open;
    };
    std::vector<Column> columns;
    for (int c = 0; c < grid.Cols(); ++c) {
        const QString heading = grid.TextMatrix(0, c);
        if (heading.isEmpty()) continue;
        const QString name = ElementName(heading);
        columns.push_back(
            {c, name,
             QLatin1Char('<') + name + QLatin1String(" heading=\"") + attributeText(heading) + QLatin1String("\">")});
    }
    QString out;
    out.reserve(grid.Rows() * (24 + int(columns.size()) * 48));
    out += QLatin1String("<Data_MAIN>\n");
    for (int r = 1; r < grid.Rows(); ++r) {
        out += QLatin1String("<Data_Dtl>\n");
        for (const Column& column : columns) {
            out += column.open;
            out += SetXMLVal(grid.TextMatrix(r, column.col));
            out += QLatin1String("</") + column.name + QLatin1String(">\n");
        }
        out += QLatin1String("</Data_Dtl>\n");
    }
    out += QLatin1String("</Data_MAIN>\n");
    return out;
}

bool WriteGridXml(const FlexGridModel& grid, const QString& fileName, QString* error) {
    return ReplaceFileContent(fileName, GridXmlText(grid).toUtf8(), error);
}

}  // namespace GridXmlExport
