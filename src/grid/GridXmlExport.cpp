#include "grid/GridXmlExport.h"

#include <QSaveFile>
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
    return s;
}

QString ElementName(const QString& heading) {
    QString name = SetXMLVal(heading);
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name.isEmpty() ? QStringLiteral("DATA") : name;
}

QString GridXmlText(const FlexGridModel& grid) {
    // The exported columns and their element names, taken once.
    std::vector<std::pair<int, QString>> columns;
    for (int c = 0; c < grid.Cols(); ++c) {
        const QString heading = grid.TextMatrix(0, c);
        if (!heading.isEmpty()) columns.emplace_back(c, ElementName(heading));
    }
    QString out;
    out.reserve(grid.Rows() * (24 + int(columns.size()) * 32));
    out += QLatin1String("<Data_MAIN>\n");
    for (int r = 1; r < grid.Rows(); ++r) {
        out += QLatin1String("<Data_Dtl>\n");
        for (const auto& [c, name] : columns) {
            out += QLatin1Char('<') + name + QLatin1Char('>');
            out += SetXMLVal(grid.TextMatrix(r, c));
            out += QLatin1String("</") + name + QLatin1String(">\n");
        }
        out += QLatin1String("</Data_Dtl>\n");
    }
    out += QLatin1String("</Data_MAIN>\n");
    return out;
}

bool WriteGridXml(const FlexGridModel& grid, const QString& fileName, QString* error) {
    QSaveFile file(fileName);
    auto fail = [&] {
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return fail();
    const QByteArray bytes = GridXmlText(grid).toUtf8();
    if (file.write(bytes) != bytes.size()) return fail();
    // The flush is checked before the file replaces the old one.
    return CommitSaveFile(file, error);
}

}  // namespace GridXmlExport
