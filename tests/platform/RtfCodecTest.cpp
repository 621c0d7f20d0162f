/*
 * Builds rich documents, writes them with RtfCodec::Write and reads them back with Read, checking
 * text, paragraph alignment, character formats and lists block by block. It also reads RTF in the
 * shape a Windows rich text box produces, runs a table of code-page, escape and skipped-group
 * cases, and decodes plain files. Each RTF is read both from bytes and from Latin-1 text, except
 * where raw high bytes make the two differ. Finally it reads a note of 4000 paragraphs and
 * compares a one-line-per-block dump, so a lost or shifted run shows up exactly where it happens.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>

#include "platform/RtfCodec.h"

namespace {

// The formats of the first character of a block.
QTextCharFormat firstFormat(const QTextBlock& b) {
    // A block with no text has no fragment to ask, so the block's own character format is used
    // instead.
    QTextBlock::iterator it = b.begin();
    return it.atEnd() ? b.charFormat() : it.fragment().charFormat();
}
// Only the first listed family is compared; value(0) gives an empty string when no family was set.
QString family(const QTextCharFormat& f) { return f.fontFamilies().toStringList().value(0); }
// Anything heavier than Normal counts as bold, so a reader may give back any bold-like weight.
bool bold(const QTextCharFormat& f) { return f.fontWeight() > QFont::Normal; }

TEST(RtfCodec, FormatsSurviveWritingAndReading) {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat heading;
    heading.setFontFamilies({"Arial"});
    heading.setFontPointSize(16);
    heading.setFontWeight(QFont::Bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    // The braces and backslash must be escaped on writing and restored on reading; the plain-text
    // comparison after reading checks that.
    c.insertText("Title {1} \\ done", heading);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right);
    QTextCharFormat body;
    body.setFontFamilies({"Times New Roman"});
    body.setFontPointSize(10);
    body.setFontItalic(true);
    c.insertText("italic ", body);
    QTextCharFormat red = body;
    red.setFontItalic(false);
    red.setFontUnderline(true);
    red.setForeground(QColor(200, 10, 20));
    c.insertText("red underlined ₹ café", red);
    QTextBlockFormat plain;
    c.insertBlock(plain);
    c.insertText("first point", body);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    // The list is created on the "first point" block; the next insertBlock continues it, so blocks
    // 2 and 3 should share one list.
    c.createList(bullets);
    c.insertBlock();
    c.insertText("second point", body);
    c.insertBlock(plain);
    c.insertText("after", body);

    const QByteArray rtf = RtfCodec::Write(doc);
    // Every byte must be below 0x80, so all non-ASCII text has to be escaped.
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        << "7-bit text";
    EXPECT_TRUE(rtf.contains("caf\\'e9")) << "code page 1252 as \\'hh";
    EXPECT_TRUE(rtf.contains("\\u8377?")) << "the rupee sign as \\uN";
    EXPECT_TRUE(rtf.contains("{\\fonttbl"));
    // The colour table opens with an empty entry, so the red is colour 1.
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red200\\green10\\blue20;}"));
    QTextDocument back;
    ASSERT_TRUE(RtfCodec::Read(rtf, back));
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    // The five blocks are the heading, the right-aligned line, two bullet points and "after".
    ASSERT_EQ(back.blockCount(), 5);
    const QTextBlock b0 = back.findBlockByNumber(0), b1 = back.findBlockByNumber(1);
    EXPECT_TRUE(b0.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(bold(firstFormat(b0)));
    EXPECT_EQ(firstFormat(b0).fontPointSize(), 16);
    EXPECT_EQ(family(firstFormat(b0)), "Arial");
    EXPECT_TRUE(b1.blockFormat().alignment() & Qt::AlignRight);
    // The right-aligned block holds two runs, italic then red underlined, and they stay apart
    // because their formats differ.
    QTextBlock::iterator it = b1.begin();
    const QTextCharFormat italic = it.fragment().charFormat();
    EXPECT_TRUE(italic.fontItalic());
    EXPECT_FALSE(italic.fontUnderline());
    EXPECT_EQ(italic.fontPointSize(), 10);
    EXPECT_EQ(family(italic), "Times New Roman");
    ++it;
    const QTextCharFormat underlined = it.fragment().charFormat();
    EXPECT_EQ(it.fragment().text(), "red underlined ₹ café");
    EXPECT_TRUE(underlined.fontUnderline());
    EXPECT_FALSE(underlined.fontItalic());
    EXPECT_EQ(underlined.foreground().color(), QColor(200, 10, 20));
    EXPECT_NE(back.findBlockByNumber(2).textList(), nullptr);
    EXPECT_EQ(back.findBlockByNumber(2).textList(), back.findBlockByNumber(3).textList()) << "one list";
    EXPECT_EQ(back.findBlockByNumber(4).textList(), nullptr);
}

TEST(RtfCodec, ReadsTheWindowsRichTextBoxStyle) {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
        "{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\froman\\fprq2\\fcharset0 Times New Roman;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "{\\*\\generator Riched20 10.0.19041}{\\*\\mmathPr\\mdispDef1}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\sl276\\slmult1\\qc\\b\\f0\\fs28\\lang9 Caf\\'e9 \\u8377?100\\b0\\par\r\n"
        "\\pard\\sa200\\cf1\\i\\f2\\fs20 red italic\\cf0\\i0\\par\r\n"
        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720 item "
        "one\\par\r\n"
        "{\\pntext\\f1\\'B7\\tab}item \\'93two\\'94\\par\r\n"
        "\\pard\\qr\\ul right\\ulnone\\par\r\n}\r\n";
    QTextDocument doc;
    ASSERT_TRUE(RtfCodec::Read(rtf, doc));
    // The bullet text groups (\pntext) are left out of the text, and \'93 and \'94 come back as
    // curly quotes.
    EXPECT_EQ(doc.toPlainText(), "Café ₹100\nred italic\nitem one\nitem “two”\nright");
    const QTextBlock b0 = doc.findBlockByNumber(0);
    EXPECT_TRUE(b0.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(bold(firstFormat(b0)));
    // \fs counts half-points, so \fs28 gives 14 points and \fs20 gives 10.
    EXPECT_EQ(firstFormat(b0).fontPointSize(), 14);
    EXPECT_EQ(family(firstFormat(b0)), "Arial");
    const QTextCharFormat red = firstFormat(doc.findBlockByNumber(1));
    EXPECT_EQ(red.foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(red.fontItalic());
    EXPECT_EQ(family(red), "Times New Roman");
    EXPECT_EQ(red.fontPointSize(), 10);
    EXPECT_NE(doc.findBlockByNumber(2).textList(), nullptr);
    EXPECT_NE(doc.findBlockByNumber(3).textList(), nullptr);
    EXPECT_EQ(doc.findBlockByNumber(4).textList(), nullptr);
    EXPECT_TRUE(doc.findBlockByNumber(4).blockFormat().alignment() & Qt::AlignRight);
    EXPECT_TRUE(firstFormat(doc.findBlockByNumber(4)).fontUnderline());

    // fromLatin1 maps each byte to the same code unit, so PlainText sees the same escapes the byte
    // reader did.
    EXPECT_EQ(RtfCodec::PlainText(QString::fromLatin1(rtf)), doc.toPlainText()) << "the plain text without a document";

    QTextDocument plain;
    // Input not starting as RTF fails Read, and PlainText returns it unchanged.
    EXPECT_FALSE(RtfCodec::Read(QByteArray("just text"), plain));
    EXPECT_FALSE(RtfCodec::IsRtf(QByteArray("just text")));
    EXPECT_EQ(RtfCodec::PlainText("just text"), "just text");
}

TEST(RtfCodec, CodePagesEscapesAndSkippedParts) {
    struct Case {
        const char* what;
        QByteArray rtf;
        QString plain;
        bool rawBytes;  // high bytes written without an escape: only a file's bytes read them
    };
    const Case cases[] = {
        {"document code page 1251",
         "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par}",
         u"\u041f\u0440\u0438\u0432\u0435\u0442"_qs, false},
        {"a Cyrillic font in a 1252 document",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial CYR;}}\\f0 caf\\'e9 \\f1 "
         "\\'e4\\'e0\\par}",
         u"caf\u00e9 \u0434\u0430"_qs, false},
        {"1252 bytes of a file", "{\\rtf1\\ansi caf\xe9 \x80\\par}", u"caf\u00e9 \u20ac"_qs, true},
        {"\\uc2 skips two stand-ins, \\uc1 an escaped one", "{\\rtf1\\ansi\\uc2 A\\u8364XYB\\uc1 \\u8364\\'80C\\par}",
         u"A\u20acB\u20acC"_qs, false},
        {"unknown destinations and control words",
         "{\\rtf1\\ansi{\\*\\unknown secret{\\b more}}\\foo12 \\bar a\\zzz-3 b\\par}", "ab", false},
        {"binary data", "{\\rtf1\\ansi a{\\pict\\bin3 }{x}b\\par}", "ab", false},
        {"escaped delimiters", "{\\rtf1\\ansi a\\{b\\}c\\\\d\\par}", "a{b}c\\d", false},
        {"line break, fixed space and tab", "{\\rtf1\\ansi a\\line b\\~c\\tab d\\par}", "a\nb c\td", false},
        {"text after the last \\par", "{\\rtf1\\ansi one\\par two}", "one\ntwo", false},
        {"empty paragraphs kept", "{\\rtf1\\ansi one\\par\\par\\par}", "one\n\n", false},
    };
    // Each case is read from bytes. Unless it carries raw high bytes, it is also read through
    // PlainText and the QString overload of Read.
    for (const Case& c : cases) {
        QTextDocument doc;
        ASSERT_TRUE(RtfCodec::Read(c.rtf, doc)) << c.what;
        EXPECT_EQ(doc.toPlainText(), c.plain) << c.what;
        // As Latin-1 text, a raw 0x80 byte would become U+0080 rather than the euro sign the byte
        // path expects, so such cases are read from bytes only.
        if (!c.rawBytes) {
            EXPECT_EQ(RtfCodec::PlainText(QString::fromLatin1(c.rtf)), c.plain) << c.what;
            QTextDocument fromText;
            ASSERT_TRUE(RtfCodec::Read(QString::fromLatin1(c.rtf), fromText)) << c.what;
            EXPECT_EQ(fromText.toPlainText(), c.plain) << c.what;
        }
    }
    // Kept as text (a database column), a character stands for itself.
    QTextDocument doc;
    // The return value is ignored here; only the text is checked.
    RtfCodec::Read(u"{\\rtf1\\ansi \u20b9 100\\par}"_qs, doc);
    EXPECT_EQ(doc.toPlainText(), u"\u20b9 100"_qs);
}

TEST(RtfCodec, PlainFilesAsUtf8OrCodePage1252) {
    // Valid UTF-8 is decoded as UTF-8.
    EXPECT_EQ(RtfCodec::DecodePlainFile("caf\xc3\xa9"), u"caf\u00e9"_qs);
    // These bytes are not valid UTF-8, so code page 1252 is used instead, where 0x80 is the euro
    // sign.
    EXPECT_EQ(RtfCodec::DecodePlainFile("caf\xe9 \x80"), u"caf\u00e9 \u20ac"_qs);
}

// Every block of a document with its formats and every run of text with its own, one line a block.
QString describe(const QTextDocument& doc) {
    // Formats a run as "family size flags colour". For example, bold 10-point Arial with no
    // foreground gives "Arial 10 b -".
    auto chars = [](const QTextCharFormat& f) {
        QString flags = QString(bold(f) ? "b" : "") + (f.fontItalic() ? "i" : "") + (f.fontUnderline() ? "u" : "");
        if (!flags.isEmpty()) flags.prepend(' ');
        return QString("%1 %2%3 %4")
            .arg(family(f))
            .arg(f.fontPointSize())
            .arg(flags)
            .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : "-");
    };
    QString out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        // Each line holds the horizontal alignment as an int (Qt's values 1 left, 2 right, 4
        // centre), the left margin, the first-line indent, a list marker and the block's character
        // format, followed by each run as [text|format].
        out += QString("%1 %2 %3 %4 (%5)")
                   .arg(int(bf.alignment() & Qt::AlignHorizontal_Mask))
                   .arg(bf.leftMargin())
                   .arg(bf.textIndent())
                   .arg(b.textList() ? "list" : "-")
                   .arg(chars(b.charFormat()));
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out += QString(" [%1|%2]").arg(it.fragment().text(), chars(it.fragment().charFormat()));
        out += '\n';
    }
    return out;
}

// The same four kinds of paragraph repeat until there are 4000, all in one RTF body.
TEST(RtfCodec, ALongNoteKeepsEveryParagraphAndRun) {
    // Paragraphs of four kinds, over and over: each as RTF and as its blocks and runs read back.
    struct Kind {
        QByteArray rtf;
        QString block;
    };
    // The expected lines show the units the reader produces. \li720 and \fi-360 come back as 48
    // and -24, one unit per 15 twips. \line becomes U+2028 inside the block. A paragraph with no
    // \fs gets Arial 12.
    const QList<Kind> kinds = {
        {"\\pard\\qc{\\f0\\fs20\\b Item %1}{\\f1\\fs24  caf\\'e9 \\u8377?5 \\\\ok}\\par\r\n",
         u"4 0 0 - (Arial 12 -) [Item %1|Arial 10 b -] [ café ₹5 \\ok|Times New Roman 12 -]"_qs},
        {"\\pard\\li720\\fi-360 {\\i\\cf1 red italic %1}\\tab end\\line next\\par\r\n",
         u"1 48 -24 - (Arial 12 -) [red italic %1|Arial 12 i #ff0000] [\tend\u2028next|Arial 12 -]"_qs},
        {"\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li360\\ul point "
         "\\{%1\\}\\ulnone\\par\r\n",
         u"1 0 0 list (Arial 12 -) [point {%1}|Arial 12 u -]"_qs},
        {"\\pard\\qr\\b bold %1\\b0\\par\r\n", u"2 0 0 - (Arial 12 -) [bold %1|Arial 12 b -]"_qs},
    };
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times "
        "New Roman;}{\\f2\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\viewkind4\\uc1\r\n";
    QString expected;
    // Each paragraph takes kind i % 4, and "%1" is replaced with i, so every line is unique and a
    // dropped or repeated paragraph shows up as a mismatch.
    for (int i = 0; i < 4000; ++i) {
        const Kind& k = kinds[i % kinds.size()];
        rtf += QByteArray(k.rtf).replace("%1", QByteArray::number(i));
        expected += QString(k.block).replace("%1", QString::number(i)) + '\n';
    }
    rtf += "}\r\n";

    // Bytes and Latin-1 text must give identical documents, since this body has no raw high bytes.
    for (const bool asBytes : {true, false}) {
        QTextDocument doc;
        ASSERT_TRUE(asBytes ? RtfCodec::Read(rtf, doc) : RtfCodec::Read(QString::fromLatin1(rtf), doc));
        // Both strings end with '\n', so each split ends with an empty element and the sizes still
        // agree.
        const QStringList got = describe(doc).split('\n'), want = expected.split('\n');
        ASSERT_EQ(got.size(), want.size()) << (asBytes ? "from bytes" : "from text");
        // Comparing line by line stops at the first paragraph that differs, instead of printing
        // one huge string.
        for (qsizetype line = 0; line < got.size(); ++line)
            ASSERT_EQ(got[line].toStdString(), want[line].toStdString()) << (asBytes ? "from bytes" : "from text");
        // Each bullet point a list of its own, the paragraphs between them breaking the list.
        EXPECT_NE(doc.findBlockByNumber(2).textList(), doc.findBlockByNumber(6).textList());
    }
}

}  // namespace
