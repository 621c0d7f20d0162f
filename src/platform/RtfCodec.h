#pragma once
#include <QByteArray>
#include <QString>

class QTextDocument;

// Rich text as the Windows rich-text box keeps it (RTF), read into and written from a
// QTextDocument: paragraphs, bold, italic, underline, font name and size, colour, left, centre,
// right and justified alignment, bullets and indents. No widget involved.
//
// Reading: `\'hh` escapes are taken in the code page of the run's font (its \fcharset or \cpg),
// else the document's (1252 unless \ansicpg names another); `\uN` as Unicode, its stand-in
// characters skipped; control words and `{\*...}` destinations that are not known are skipped while
// the text around them is kept.
namespace RtfCodec {

// True when the text begins with "{\rtf".
bool IsRtf(const QByteArray& text);
bool IsRtf(const QString& text);

// Replaces the document's content with the RTF text. The bytes of a file: characters above 127
// written without an escape are taken in the document's code page. Returns false (the document
// left empty) when the text is no RTF.
bool Read(const QByteArray& rtf, QTextDocument& document);
// The same for RTF kept as text (a database column): characters are taken as they stand.
bool Read(const QString& rtf, QTextDocument& document);

// The plain text of an RTF note, as QTextDocument::toPlainText gives it after Read, without
// building a document. Text that is no RTF comes back as it stands.
QString PlainText(const QString& rtf);

// Standard RTF of the document (7-bit text): font and colour tables, one \pard paragraph per block,
// each ended by \par; characters outside code page 1252 as \uN.
QByteArray Write(const QTextDocument& document);

// Text of a file that is no RTF: UTF-8 when it is valid UTF-8, else code page 1252.
QString DecodePlainFile(const QByteArray& bytes);

}  // namespace RtfCodec
