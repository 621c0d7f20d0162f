/*
 * Keeps a QTextEdit's text as RTF through RtfCodec. RTF given to setTextRTF or read by LoadFile is
 * filled into a fresh document by readDocument and swapped in, while other text goes in with
 * setPlainText on the current document. The Sel* getters read the format at the caret, and the
 * setters apply to the selection through QTextEdit's own format calls. Bullets are lists over the
 * blocks from the selection's first to its last block, and pasted or dropped content comes in as
 * its plain text only.
 */
#include "controls/RichTextBox.h"

#include <QFile>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

#include "platform/RtfCodec.h"
#include "platform/SafeSave.h"

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) { setAcceptRichText(true); }

QString RichTextBox::TextRTF() const { return QString::fromLatin1(RtfCodec::Write(*document())); }

void RichTextBox::readDocument(const std::function<void(QTextDocument&)>& read) {
    // The text is read into a document of its own, away from the box, and then shown whole: the box
    // lays a long note out in steps as it is shown instead of all of it at once on every change.
    QTextDocument* const old = document();
    // Parented to the box so it is freed with it; the settings copied below make the new document
    // lay out like the one it replaces.
    auto* doc = new QTextDocument(this);
    doc->setDefaultFont(old->defaultFont());
    doc->setDefaultTextOption(old->defaultTextOption());
    doc->setDefaultStyleSheet(old->defaultStyleSheet());
    doc->setDocumentMargin(old->documentMargin());
    doc->setIndentWidth(old->indentWidth());
    doc->setUseDesignMetrics(old->useDesignMetrics());
    doc->setDefaultCursorMoveStyle(old->defaultCursorMoveStyle());
    doc->setMaximumBlockCount(old->maximumBlockCount());
    doc->setUndoRedoEnabled(old->isUndoRedoEnabled());
    read(*doc);
    // Read before setDocument. Only a document the box owns is deleted, since QTextEdit does not
    // delete a replaced document itself; without this, each RTF load would leave the old one alive
    // as a child until the box goes.
    const bool ownOld = old->parent() == this;  // the box's first document goes with the switch
    setDocument(doc);
    if (ownOld) delete old;
    // The caret at the start takes the text's format there, as after moving it.
    setTextCursor(QTextCursor(doc));
}

void RichTextBox::setTextRTF(const QString& rtf) {
    // Text that is not RTF keeps the current document and its settings.
    if (RtfCodec::IsRtf(rtf)) {
        readDocument([&](QTextDocument& doc) { RtfCodec::Read(rtf, doc); });
    } else {
        setPlainText(rtf);
    }
    // A text set by code starts unmodified, so only the user's later edits mark it changed.
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
}

// Any weight above normal reads as bold, so a semi-bold run counts too.
bool RichTextBox::SelBold() const { return currentCharFormat().fontWeight() > QFont::Normal; }
void RichTextBox::setSelBold(bool on) { setFontWeight(on ? QFont::Bold : QFont::Normal); }
bool RichTextBox::SelItalic() const { return currentCharFormat().fontItalic(); }
void RichTextBox::setSelItalic(bool on) { setFontItalic(on); }
bool RichTextBox::SelUnderline() const { return currentCharFormat().fontUnderline(); }
void RichTextBox::setSelUnderline(bool on) { setFontUnderline(on); }

// Centre is tested first. Justified text has neither the centre nor the right bit set, so it reads
// as left.
Qt::Alignment RichTextBox::SelAlignment() const {
    const Qt::Alignment a = alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) return Qt::AlignHCenter;
    if (a & Qt::AlignRight) return Qt::AlignRight;
    return Qt::AlignLeft;
}

// AlignAbsolute keeps left and right from swapping in right-to-left text.
void RichTextBox::setSelAlignment(Qt::Alignment a) { setAlignment(a | Qt::AlignAbsolute); }

// Without a selection, start and end fall in the same block, so only the caret's paragraph is
// tested. One block outside a list anywhere in the range makes the answer false.
bool RichTextBox::SelBullet() const {
    const QTextCursor c = textCursor();
    QTextBlock b = document()->findBlock(c.selectionStart());
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    for (;; b = b.next()) {
        if (!b.isValid() || !b.textList()) return false;
        if (b == last) return true;
    }
}

void RichTextBox::setSelBullet(bool on) {
    QTextCursor c = textCursor();
    // One edit block, so the whole change is undone in a single step.
    c.beginEditBlock();
    if (on) {
        QTextListFormat format;
        format.setStyle(QTextListFormat::ListDisc);
        format.setIndent(1);
        c.createList(format);
    } else {
        // Each block from the selection's first to its last leaves its list. Its indent and
        // margins are zeroed so it does not stay pushed in where the bullet was.
        QTextBlock b = document()->findBlock(c.selectionStart());
        const QTextBlock last = document()->findBlock(c.selectionEnd());
        for (; b.isValid(); b = b.next()) {
            if (QTextList* list = b.textList()) list->remove(b);
            QTextCursor bc(b);
            QTextBlockFormat f = b.blockFormat();
            f.setIndent(0);
            f.setLeftMargin(0);
            f.setTextIndent(0);
            bc.setBlockFormat(f);
            if (b == last) break;
        }
    }
    c.endEditBlock();
}

QString RichTextBox::SelFontName() const {
    // The family list is empty when the format names no family; the widget's current font answers
    // then.
    const QStringList families = currentCharFormat().fontFamilies().toStringList();
    return families.isEmpty() ? currentFont().family() : families.first();
}

void RichTextBox::setSelFontName(const QString& name) {
    QTextCharFormat f;
    // Merging a format that sets only the family leaves bold, size and the rest as they are.
    f.setFontFamilies({name});
    mergeCurrentCharFormat(f);
}

double RichTextBox::SelFontSize() const {
    // The point size is 0 when the format sets none, so the current font's size is used.
    const double size = currentCharFormat().fontPointSize();
    return size > 0 ? size : currentFont().pointSizeF();
}

void RichTextBox::setSelFontSize(double points) {
    // Zero or negative sizes are ignored rather than applied.
    if (points > 0) setFontPointSize(points);
}

bool RichTextBox::LoadFile(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    // A failed read leaves the box untouched; nothing has been replaced yet.
    if (f.error() != QFileDevice::NoError) return false;
    if (RtfCodec::IsRtf(bytes))
        readDocument([&](QTextDocument& doc) { RtfCodec::Read(bytes, doc); });
    else
        setPlainText(RtfCodec::DecodePlainFile(bytes));
    moveCursor(QTextCursor::Start);
    return true;
}

bool RichTextBox::SaveFile(const QString& file) const { return ReplaceFileContent(file, RtfCodec::Write(*document())); }

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    // Only text: the note keeps what its RTF can hold (no pictures, tables or links from elsewhere).
    if (source && source->hasText()) textCursor().insertText(source->text());
}

// Matches insertFromMimeData, so drops and pastes without text are refused before they start.
bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const { return source && source->hasText(); }
