#pragma once
#include <QString>

#include "grid/FlexGridModel.h"

// The XML export of a grid: "<Data_MAIN>", then per row after row 0 a "<Data_Dtl>" element holding one
// element per column whose row-0 heading is not empty, named after the heading and carrying the heading
// itself in its attribute "heading"; one element a line, UTF-8, no declaration line. Hidden rows and
// columns are exported like the others.
namespace GridXmlExport {

// The text with "=", "," and "'" removed, "&", "<", ">" and the double quotation mark written as
// entities, "/" made "-", and "%", "(" and ")" removed, in that order; control characters that XML
// cannot hold are dropped.
QString SetXMLVal(const QString& StrVal);
// The element name of a column heading, always a valid XML name: the heading with "=", ",", "'", "%",
// "(" and ")" removed, "/" made "-", blanks and every other character a name cannot hold made "_", and
// "_" put before a first character that cannot start a name (a digit, "-", "."); "DATA" when nothing
// is left.
QString ElementName(const QString& heading);
// The whole file's text.
QString GridXmlText(const FlexGridModel& grid);
// Writes the file in place of any file of that name; false with the reason when it cannot be written.
bool WriteGridXml(const FlexGridModel& grid, const QString& fileName, QString* error = nullptr);

}  // namespace GridXmlExport
