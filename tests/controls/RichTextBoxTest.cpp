#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include "controls/RichTextBox.h"
#include "platform/RtfCodec.h"

namespace {

const QString kNote =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times New "
    "Roman;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\pard\\qc{\\f0\\fs28\\b Heading}\\par\r\n"
    "\\pard{\\f1\\fs20\\i\\cf1 red italic}{\\f0  plain}\\par\r\n}\r\n";

// A note read into the box is the document RtfCodec reads, shown from its start, unmodified and with
// nothing to undo; the box keeps its own settings and writes the note back as it was read.
TEST(RichTextBox, ShowsTheNoteAsRead) {
    RichTextBox box;
    box.document()->setDocumentMargin(7);
    box.setPlainText("earlier text");
    for (int round = 0; round < 2; ++round) {  // the second over a note already shown
        box.setTextRTF(kNote);
        QTextDocument expected;
        expected.setDefaultFont(box.document()->defaultFont());
        RtfCodec::Read(kNote, expected);
        EXPECT_EQ(box.document()->toHtml(), expected.toHtml());
        EXPECT_EQ(box.TextRTF().toLatin1(), RtfCodec::Write(expected));
        EXPECT_EQ(box.textCursor().position(), 0);
        EXPECT_TRUE(box.SelBold()) << "the caret takes the heading's format";
        EXPECT_EQ(box.SelFontSize(), 14);
        EXPECT_EQ(box.SelAlignment(), Qt::AlignHCenter);
        EXPECT_FALSE(box.document()->isModified());
        EXPECT_FALSE(box.document()->isUndoAvailable());
        EXPECT_EQ(box.document()->documentMargin(), 7);
        EXPECT_EQ(box.findChildren<QTextDocument*>().size(), 1) << "the note read before is let go";
    }
    box.setTextRTF("plain words");
    EXPECT_EQ(box.Text(), "plain words");

    // A file read in counts as a change to the note.
    QTemporaryDir dir;
    QFile file(dir.filePath("note.rtf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kNote.toLatin1());
    file.close();
    ASSERT_TRUE(box.LoadFile(file.fileName()));
    EXPECT_EQ(box.Text(), "Heading\nred italic plain");
    EXPECT_TRUE(box.document()->isModified());
    EXPECT_FALSE(box.document()->isUndoAvailable());
}

}  // namespace
