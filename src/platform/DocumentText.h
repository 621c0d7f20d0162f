#pragma once
#include <QString>
#include <vector>

#include "platform/Document.h"

class QTextDocument;

// The report document's areas as rich text, for the editor window: paragraphs with their fonts,
// alignment and line spacing, and tables with their cell widths and borders become a QTextDocument
// that a text edit edits; what was edited is read back into the document's body, so the pages that
// print and save are what the user typed. Table numbers and cell attributes ride along as properties
// of the text formats.
namespace DocumentText {

// Fills `out` (emptied first) with the blocks of an area.
void Fill(const std::vector<DocBlock>& blocks, QTextDocument& out);
// The blocks of a text document.
std::vector<DocBlock> Read(const QTextDocument& in);
// The whole document (header, body, footer) as one text document, as it is written to an
// OpenDocument file.
void FillAll(const Document& doc, QTextDocument& out);
// Writes an OpenDocument text file through SafeSave (the old file stays on failure); false with the reason on failure.
bool WriteOdt(const Document& doc, const QString& fileName, QString* error = nullptr);

}  // namespace DocumentText
