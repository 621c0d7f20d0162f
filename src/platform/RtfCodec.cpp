/*
 * Converts between RTF and QTextDocument, and extracts plain text from RTF. Reading is one pass of
 * the Reader class: braces push and pop the character state, control words switch the destination
 * (document text, font table, colour table, skipped group, bullet description), code-page bytes
 * wait in a buffer until a boundary decodes them with the current font's code page, and formatted
 * runs gather until a paragraph end inserts them as one block. Write takes two passes over the
 * blocks: first the font and colour tables, then each paragraph with its fragments in their own
 * groups. DecodePlainFile reads non-RTF files as UTF-8 or, failing that, code page 1252.
 */
#include "platform/RtfCodec.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringDecoder>
#include <QStringView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cmath>
#include <deque>
#include <map>

namespace RtfCodec {

namespace {

// Paragraph indents are in twips and block margins in pixels; e.g. \li720 becomes a left margin of
// 48, and Write multiplies 48 back to 720.
constexpr double kTwipsPerPixel = 15.0;
constexpr double kDefaultPointSize = 12.0;
// A marker code page that flushBytes decodes itself, so it never reaches codecName.
constexpr int kSymbolCodePage = 42;  // the Symbol font's own characters

// Code page 1252 where it differs from Latin-1 (0x80 to 0x9F); 0 where the code page has no character.
constexpr char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Bytes outside 0x80–0x9F, and those with a zero table entry, map to the code point of the same
// number, e.g. 0x41 gives 'A'.
QChar fromCp1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F && kCp1252High[byte - 0x80]) return QChar(kCp1252High[byte - 0x80]);
    return QChar(byte);
}

// The code-page byte of a character, or -1 when code page 1252 has none.
int toCp1252(QChar c) {
    const char16_t u = c.unicode();
    // ASCII and 0xA0–0xFF are their own byte; any other character is looked up in the table, and a
    // match at index i gives byte 0x80 + i.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] && kCp1252High[i] == u) return 0x80 + i;
    return -1;
}

// The code page of a font's character set (\fcharsetN); 0: the document's own.
int codePageOfCharset(int charset) {
    // Character sets not listed, 0 among them, give 0 so that codePage() falls back to the
    // document's code page.
    switch (charset) {
        case 2:
            return kSymbolCodePage;
        case 77:
            return 10000;
        case 128:
            return 932;
        case 129:
            return 949;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        default:
            return 0;
    }
}

// Code pages not listed are named after their number, e.g. 1251 gives "windows-1251"; 1252 never
// gets here because flushBytes decodes it itself.
QByteArray codecName(int codePage) {
    switch (codePage) {
        case 437:
            return "IBM437";
        case 850:
            return "IBM850";
        case 932:
            return "Shift_JIS";
        case 936:
            return "GBK";
        case 949:
            return "windows-949";
        case 950:
            return "Big5";
        case 10000:
            return "macintosh";
        default:
            return "windows-" + QByteArray::number(codePage);
    }
}

// Destinations whose content is no document text.
const QSet<QStringView>& skippedDestinations() {
    // Built once; the views point at string literals, which live as long as the program.
    static const QSet<QStringView> words = {u"stylesheet",
                                            u"info",
                                            u"pict",
                                            u"header",
                                            u"footer",
                                            u"headerl",
                                            u"headerr",
                                            u"headerf",
                                            u"footerl",
                                            u"footerr",
                                            u"footerf",
                                            u"listtable",
                                            u"rsidtbl",
                                            u"pntext",
                                            u"listtext",
                                            u"xmlnstbl",
                                            u"generator",
                                            u"themedata",
                                            u"latentstyles",
                                            u"datastore",
                                            u"object",
                                            u"fldinst",
                                            u"title",
                                            u"author",
                                            u"operator",
                                            u"subject",
                                            u"comment",
                                            u"revtbl",
                                            u"filetbl",
                                            u"bkmkstart",
                                            u"bkmkend",
                                            u"nonshppict",
                                            u"shppict",
                                            u"objdata",
                                            u"pgdsctbl",
                                            u"mmathPr",
                                            u"wgrffmtfilter",
                                            u"fchars",
                                            u"lchars",
                                            u"footnote",
                                            u"annotation",
                                            u"atnid",
                                            u"listoverridetable",
                                            u"colorschememapping",
                                            u"userprops",
                                            u"docvar",
                                            u"template",
                                            u"keywords",
                                            u"doccomm",
                                            u"company",
                                            u"manager",
                                            u"category",
                                            u"hlinkbase",
                                            u"sp"};
    return words;
}

// Text before the first \par and after the last both reach endParagraph. Only the character state
// is saved and restored by braces; the paragraph state (alignment, indents, bullet) is not, so it
// carries across groups until \pard.
class Reader {
public:
    // With no document, only the plain text is collected.
    Reader(QStringView in, bool rawBytes, QTextDocument* doc) : in_(in), rawBytes_(rawBytes), doc_(doc) {}

    void run() {
        bool undo = false;
        if (doc_) {
            doc_->clear();
            cursor_ = QTextCursor(doc_);
            // One edit for the whole text: the document's layout and its watchers (an editor's caret,
            // tool bar) catch up once at the end, not at every insertion; loading is not undoable.
            undo = doc_->isUndoRedoEnabled();
            doc_->setUndoRedoEnabled(false);
            cursor_.beginEditBlock();
        }
        read();
        if (doc_) {
            cursor_.endEditBlock();
            // The caller's undo setting is put back once loading is done.
            doc_->setUndoRedoEnabled(undo);
        }
    }

    void read() {
        while (pos_ < in_.size()) {
            const char16_t c = in_[pos_++].unicode();
            if (c == '{') {
                flushBytes();
                stack_.append(state_);
                starPending_ = false;
                skip_ = 0;
            } else if (c == '}') {
                flushBytes();
                endGroup();
                // A closing brace with nothing on the stack keeps the current state instead of
                // failing.
                if (!stack_.isEmpty()) state_ = stack_.takeLast();
                skip_ = 0;
            } else if (c == '\\') {
                controlSequence();
            } else if (c == '\r' || c == '\n') {
                // Raw line breaks carry no content in RTF; only \par and its like end a paragraph.
                continue;
            } else if (state_.dest == Dest::Text && skip_ == 0 && !(rawBytes_ && c >= 0x80)) {
                // Plain text up to the next control character, taken as one piece.
                const qsizetype start = pos_ - 1;
                while (pos_ < in_.size() && isPlainText(in_[pos_].unicode())) ++pos_;
                // Pending code-page bytes are flushed before the chunk so they keep their place in
                // the text.
                flushBytes();
                addText(in_.mid(start, pos_ - start));
            } else {
                text(QChar(c));
            }
        }
        flushBytes();
        // With a document only collected runs count, so a last paragraph without text is not
        // added; in plain mode any collected text does.
        if (doc_ ? !runs_.isEmpty() : !paragraph_.isEmpty()) endParagraph();  // text after the last \par
    }

    const QString& plain() const { return plain_; }

private:
    // Skip swallows everything until the group's closing brace restores the state saved at its
    // opening brace.
    enum class Dest { Text, FontTable, ColorTable, Skip, Bullet };
    struct CharState {
        Dest dest = Dest::Text;
        int font = -1;
        double size = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int color = 0;
        int uc = 1;
        bool operator==(const CharState&) const = default;
    };
    struct ParaState {
        Qt::Alignment align = Qt::AlignLeft;
        // Left and first-line indents in twips, converted when the paragraph ends.
        int li = 0;
        int fi = 0;
        bool bullet = false;
    };
    struct Font {
        QString name;
        int charset = 0;
        int codePage = 0;  // from \cpg; 0: by the character set
    };
    struct Run {
        QString text;
        CharState state;
    };

    // A character of the input that stands for itself in document text.
    bool isPlainText(char16_t c) const {
        // Mirrors the dispatch in read(): the fast path stops at every character read() treats
        // specially.
        return c != '{' && c != '}' && c != '\\' && c != '\r' && c != '\n' && !(rawBytes_ && c >= 0x80);
    }

    static bool isLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
    static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

    // A font entry closed by its brace without a ';' still gets its name. Cached formats are
    // dropped because they may hold the old font name.
    void endGroup() {
        if (state_.dest == Dest::FontTable && fontNumber_ >= 0 && !fontName_.trimmed().isEmpty()) {
            fonts_[fontNumber_].name = fontName_.trimmed();
            fontName_.clear();
            formats_.clear();
        }
    }

    // The code page of text in the current font.
    int codePage() const {
        // Font -1 means no \f was seen, so the \deff font applies.
        const int number = state_.font >= 0 ? state_.font : defaultFont_;
        const auto it = fonts_.constFind(number);
        if (it != fonts_.constEnd()) {
            if (it->codePage > 0) return it->codePage;
            if (const int cp = codePageOfCharset(it->charset)) return cp;
        }
        // The document's code page, set by \ansicpg, \mac, \pc or \pca; 1252 at the start.
        return codePage_;
    }

    void controlSequence() {
        if (pos_ >= in_.size()) return;
        const QChar c = in_[pos_];
        if (!isLetter(c)) {
            ++pos_;
            // After \' the pending bytes are kept, so consecutive hex escapes join; \'82\'a0 in
            // code page 932 is decoded as one double-byte character.
            if (c != u'\'') flushBytes();
            symbol(c.unicode());
            return;
        }
        flushBytes();
        const qsizetype start = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_])) ++pos_;
        const QStringView word = in_.mid(start, pos_ - start);
        bool hasNumber = false;
        int number = 0;
        const qsizetype numberStart = pos_;
        // A control word may carry a signed number: "\fs-24x" gives word "fs" and number -24; a
        // lone "-" fails toInt and leaves hasNumber false.
        if (pos_ < in_.size() && (in_[pos_] == u'-' || isDigit(in_[pos_]))) {
            ++pos_;
            while (pos_ < in_.size() && isDigit(in_[pos_])) ++pos_;
            number = in_.mid(numberStart, pos_ - numberStart).toInt(&hasNumber);
        }
        // One space after a control word is its delimiter, not text.
        if (pos_ < in_.size() && in_[pos_] == u' ') ++pos_;
        controlWord(word, hasNumber, number);
    }

    void symbol(char16_t c) {
        switch (c) {
            case '\\':
            case '{':
            case '}':
                skip_ = 0;
                literal(QChar(c));
                break;
            case '\'': {
                bool ok = false;
                // Two hex digits; an invalid pair is dropped, but the position still moves on by
                // two (up to the end).
                const int byte = in_.mid(pos_, 2).toInt(&ok, 16);
                pos_ = std::min(in_.size(), pos_ + 2);
                if (ok) hexByte(static_cast<unsigned char>(byte));
                break;
            }
            case '~':
                addChar(QChar(QChar::Nbsp));
                break;
            case '_':
                addChar(QChar(u'-'));
                break;
            case '*':
                starPending_ = true;
                break;
            case '\r':
            case '\n':
                // A backslash before a raw line break ends the paragraph like \par.
                if (state_.dest == Dest::Text) endParagraph();
                break;
            default:
                break;  // the optional hyphen, formula and index marks
        }
    }

    void controlWord(QStringView w, bool hasNumber, int n) {
        // The pending star and skip count are taken and cleared so each applies to one control
        // word; the skip count comes back only for unknown words.
        const bool star = starPending_;
        starPending_ = false;
        const int skip = skip_;
        skip_ = 0;
        if (w == u"bin") {
            // Binary data: its bytes are no RTF.
            if (hasNumber && n > 0) pos_ = std::min(in_.size(), pos_ + n);
            return;
        }
        if (state_.dest == Dest::Skip) return;
        if (star) {
            // An optional destination: only the bullet description is of use, the rest is skipped.
            state_.dest = w == u"pn" && state_.dest == Dest::Text ? Dest::Bullet : Dest::Skip;
            return;
        }
        if (state_.dest == Dest::Bullet) {
            if (w == u"pnlvlblt") para_.bullet = true;
            return;
        }
        if (skippedDestinations().contains(w)) {
            state_.dest = Dest::Skip;
            return;
        }
        if (w == u"fonttbl") {
            state_.dest = Dest::FontTable;
            return;
        }
        if (w == u"colortbl") {
            state_.dest = Dest::ColorTable;
            // The colour under construction starts empty at the start of the table.
            colorSet_ = false;
            red_ = green_ = blue_ = 0;
            return;
        }
        if (state_.dest == Dest::FontTable) {
            if (w == u"f" && hasNumber) {
                fontNumber_ = n;
                fontName_.clear();
                // A repeated font number keeps its entry (character set, code page) but gets its
                // name anew.
                if (!fonts_.contains(n)) fonts_.insert(n, Font());
            } else if (w == u"fcharset" && hasNumber && fontNumber_ >= 0) {
                fonts_[fontNumber_].charset = n;
            } else if (w == u"cpg" && hasNumber && fontNumber_ >= 0) {
                fonts_[fontNumber_].codePage = n;
            }
            return;
        }
        if (state_.dest == Dest::ColorTable) {
            // A colour word without a number sets 0: "\red255\green\blue;" gives pure red.
            if (w == u"red") red_ = n, colorSet_ = true;
            if (w == u"green") green_ = n, colorSet_ = true;
            if (w == u"blue") blue_ = n, colorSet_ = true;
            return;
        }
        if (w == u"pn") {
            state_.dest = Dest::Bullet;
            return;
        }
        // Document text and its formats.
        if (w == u"ansicpg" && hasNumber) {
            // \ansicpg0 falls back to 1252.
            codePage_ = n > 0 ? n : 1252;
        } else if (w == u"mac") {
            codePage_ = 10000;
        } else if (w == u"pc") {
            codePage_ = 437;
        } else if (w == u"pca") {
            codePage_ = 850;
        } else if (w == u"deff" && hasNumber) {
            defaultFont_ = n;
            // Runs with no \f of their own use the default font, so the cached formats built with
            // the old one are dropped.
            formats_.clear();
        } else if (w == u"par" || w == u"page" || w == u"sect" || w == u"row") {
            // Rows and sections end paragraphs and cells become tabs, so a table reads as
            // tab-separated lines.
            endParagraph();
        } else if (w == u"line") {
            addChar(QChar(QChar::LineSeparator));
        } else if (w == u"tab" || w == u"cell") {
            addChar(QChar(u'\t'));
        } else if (w == u"pard") {
            para_ = ParaState();
        } else if (w == u"plain") {
            const Dest d = state_.dest;
            const int uc = state_.uc;
            state_ = CharState();
            state_.dest = d;
            state_.uc = uc;
        } else if (w == u"f" && hasNumber) {
            state_.font = n;
        } else if (w == u"fs" && hasNumber) {
            // Sizes are in half points: \fs24 gives 12 pt; 0 or a negative size becomes 0, which
            // buildFormat turns into the default size.
            state_.size = n > 0 ? n / 2.0 : 0;
        } else if (w == u"b") {
            state_.bold = !hasNumber || n != 0;
        } else if (w == u"i") {
            state_.italic = !hasNumber || n != 0;
        } else if (w == u"ul") {
            state_.underline = !hasNumber || n != 0;
        } else if (w == u"ulnone") {
            state_.underline = false;
        } else if (w == u"cf" && hasNumber) {
            state_.color = n;
        } else if (w == u"qc") {
            para_.align = Qt::AlignHCenter;
        } else if (w == u"qr") {
            para_.align = Qt::AlignRight;
        } else if (w == u"ql") {
            para_.align = Qt::AlignLeft;
        } else if (w == u"qj") {
            para_.align = Qt::AlignJustify;
        } else if (w == u"li" && hasNumber) {
            para_.li = n;
        } else if (w == u"fi" && hasNumber) {
            para_.fi = n;
        } else if (w == u"ls" && hasNumber) {
            // A list override index above 0 marks the paragraph as a bullet; the list tables
            // themselves are skipped.
            para_.bullet = n > 0;
        } else if (w == u"uc" && hasNumber) {
            state_.uc = std::max(0, n);
        } else if (w == u"u" && hasNumber) {
            addChar(QChar(static_cast<char16_t>(n < 0 ? n + 65536 : n)));
            skip_ = state_.uc;
        } else if (w == u"emdash") {
            addChar(QChar(0x2014));
        } else if (w == u"endash") {
            addChar(QChar(0x2013));
        } else if (w == u"bullet") {
            addChar(QChar(0x2022));
        } else if (w == u"lquote") {
            addChar(QChar(0x2018));
        } else if (w == u"rquote") {
            addChar(QChar(0x2019));
        } else if (w == u"ldblquote") {
            addChar(QChar(0x201C));
        } else if (w == u"rdblquote") {
            addChar(QChar(0x201D));
        } else {
            skip_ = skip;  // any other control word is passed over
        }
    }

    // A character of the input that is no control sequence.
    void text(QChar c) {
        if (state_.dest == Dest::FontTable) {
            if (c == u';') {
                // ';' ends a font entry; its trimmed name is stored and cached formats are
                // dropped.
                if (fontNumber_ >= 0) fonts_[fontNumber_].name = fontName_.trimmed();
                fontName_.clear();
                formats_.clear();
            } else {
                fontName_ += c;
            }
            return;
        }
        if (state_.dest == Dest::ColorTable) {
            if (c == u';') {
                // An empty entry (";" with no colour words) is an invalid colour; buildFormat uses
                // a colour only when its index is above 0 and it is valid.
                colors_.append(colorSet_ ? QColor(red_, green_, blue_) : QColor());
                formats_.clear();
                colorSet_ = false;
                red_ = green_ = blue_ = 0;
            }
            return;
        }
        if (state_.dest != Dest::Text) return;
        if (skip_ > 0) {
            --skip_;  // a stand-in after \u
            return;
        }
        if (rawBytes_ && c.unicode() >= 0x80) {
            // A byte of the file written without an escape: the document's code page.
            pending_ += static_cast<char>(c.unicode() & 0xFF);
            return;
        }
        // Pending bytes go first so the text keeps its order.
        flushBytes();
        addChar(c);
    }

    // An escaped delimiter: text wherever text is kept.
    void literal(QChar c) {
        if (state_.dest == Dest::FontTable)
            fontName_ += c;
        else
            addChar(c);
    }

    void hexByte(unsigned char byte) {
        if (state_.dest == Dest::FontTable) {
            fontName_ += fromCp1252(byte);
            return;
        }
        if (state_.dest != Dest::Text) return;
        if (skip_ > 0) {
            --skip_;
            return;
        }
        pending_ += static_cast<char>(byte);
    }

    // Turns the code-page bytes read so far into characters (a double-byte character spans two).
    void flushBytes() {
        // The code page is that of the current font at the time of flushing; callers flush before
        // braces and control words so the bytes decode with the font they were written in.
        if (pending_.isEmpty()) return;
        const QByteArray bytes = pending_;
        pending_.clear();
        const int cp = codePage();
        QString decoded;
        if (cp == kSymbolCodePage) {
            for (const char b : bytes) {
                const auto u = static_cast<unsigned char>(b);
                decoded += u == 0xB7 ? QChar(0x2022) : QChar(u);  // the Symbol font's bullet
            }
        } else {
            if (cp != 1252) {
                // Decoders are built once per code page and kept; stateless, so each flush decodes
                // on its own.
                auto it = decoders_.find(cp);
                if (it == decoders_.end())
                    it = decoders_
                             .emplace(cp, QStringDecoder(codecName(cp).constData(), QStringDecoder::Flag::Stateless))
                             .first;
                if (it->second.isValid()) {
                    decoded = it->second.decode(bytes);
                    // An unknown codec, a decoding error or an empty result leaves decoded empty,
                    // and the bytes are then read one by one as code page 1252, so none is lost.
                    if (it->second.hasError()) decoded.clear();
                }
            }
            if (decoded.isEmpty())
                for (const char b : bytes) decoded += fromCp1252(static_cast<unsigned char>(b));
        }
        for (const QChar c : decoded) addChar(c);
    }

    void addChar(QChar c) { addText(QStringView(&c, 1)); }

    // Text outside the document text is dropped. "a{\b b}c" gives three runs, while text split
    // only by a flush stays one run because its state is unchanged.
    void addText(QStringView text) {
        if (state_.dest != Dest::Text) return;
        if (!doc_) {
            paragraph_ += text;
            return;
        }
        if (!runs_.isEmpty() && runs_.last().state == state_) {
            runs_.last().text += text;
        } else {
            runs_.append({text.toString(), state_});
        }
    }

    // The format of a run; the few distinct ones of a note are built once and shared, so the
    // document finds each in its format table without rebuilding and hashing it per run.
    const QTextCharFormat& format(const CharState& s) {
        // A linear search over few entries; the deque keeps every returned reference valid when
        // later entries are added.
        for (const auto& [state, f] : formats_)
            if (state == s) return f;
        formats_.emplace_back(s, buildFormat(s));
        return formats_.back().second;
    }

    // A font number without a known name leaves the family to the document's default; a size of 0
    // gives 12 pt.
    QTextCharFormat buildFormat(const CharState& s) const {
        QTextCharFormat f;
        const int number = s.font >= 0 ? s.font : defaultFont_;
        const QString name = fonts_.value(number).name;
        if (!name.isEmpty()) f.setFontFamilies(QStringList{name});
        f.setFontPointSize(s.size > 0 ? s.size : kDefaultPointSize);
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        const QColor colour = colors_.value(s.color);
        if (s.color > 0 && colour.isValid()) f.setForeground(colour);
        return f;
    }

    void endParagraph() {
        if (!doc_) {
            // As QTextDocument::toPlainText gives it.
            if (paragraphs_++ > 0) plain_ += u'\n';
            for (QChar& c : paragraph_)
                if (c == QChar::LineSeparator)
                    c = u'\n';
                else if (c == QChar::Nbsp)
                    c = u' ';
            plain_ += paragraph_;
            paragraph_.clear();
            return;
        }
        QTextBlockFormat block;
        block.setAlignment(para_.align);
        // Bullet paragraphs take their indentation from the list, so their \li and \fi are
        // dropped.
        if (!para_.bullet) {
            block.setLeftMargin(para_.li / kTwipsPerPixel);
            block.setTextIndent(para_.fi / kTwipsPerPixel);
        }
        // The first paragraph reuses the single empty block of the cleared document; inserting a
        // block there would leave an empty first line.
        if (first_) {
            cursor_.setBlockFormat(block);
            cursor_.setBlockCharFormat(format(state_));
            first_ = false;
        } else {
            // The block's own character format is the state at the paragraph's end.
            cursor_.insertBlock(block, format(state_));
        }
        for (const Run& r : runs_) cursor_.insertText(r.text, format(r.state));
        runs_.clear();
        // Consecutive bullet paragraphs join one list; a paragraph without a bullet ends it, so
        // the next bullet starts a new list.
        if (para_.bullet) {
            if (list_) {
                list_->add(cursor_.block());
            } else {
                QTextListFormat listFormat;
                listFormat.setStyle(QTextListFormat::ListDisc);
                listFormat.setIndent(1);
                list_ = cursor_.createList(listFormat);
            }
        } else {
            list_ = nullptr;
        }
    }

    QStringView in_;
    const bool rawBytes_;
    QTextDocument* doc_;
    QTextCursor cursor_;
    qsizetype pos_ = 0;
    QList<CharState> stack_;
    CharState state_;
    ParaState para_;
    bool starPending_ = false;
    QMap<int, Font> fonts_;
    int fontNumber_ = -1;
    QString fontName_;
    QList<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;
    int codePage_ = 1252;
    int defaultFont_ = 0;
    int skip_ = 0;
    QByteArray pending_;
    std::map<int, QStringDecoder> decoders_;
    QList<Run> runs_;
    std::deque<std::pair<CharState, QTextCharFormat>> formats_;
    bool first_ = true;
    QTextList* list_ = nullptr;
    QString paragraph_;
    QString plain_;
    int paragraphs_ = 0;
};

QByteArray escaped(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // RTF's three delimiters are escaped with a backslash.
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == QChar::ParagraphSeparator || u == '\n' || u == '\r') {
            out += "\\line ";
        } else if (u == QChar::Nbsp) {
            out += "\\~";
        } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
            continue;  // control characters and pictures have no place in the note
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (const int b = toCp1252(c); b >= 0x80) {
            // A character of code page 1252 above 0x7F is written as \' and its byte in lowercase
            // hex.
            out += "\\'" + QByteArray::number(b, 16);
        } else {
            out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + "?";
        }
    }
    return out;
}

QString familyOf(const QTextCharFormat& f, const QTextDocument& doc) {
    const QStringList families = f.fontFamilies().toStringList();
    // The first family named, or the document's default font when the format names none.
    if (!families.isEmpty() && !families.first().isEmpty()) return families.first();
    return doc.defaultFont().family();
}

}  // namespace

// A plain prefix test: a byte-order mark or white space before the brace makes the text count as
// no RTF.
bool IsRtf(const QByteArray& text) { return text.startsWith("{\\rtf"); }
bool IsRtf(const QString& text) { return text.startsWith(u"{\\rtf"); }

bool Read(const QByteArray& rtf, QTextDocument& document) {
    // Input that is no RTF empties the document and returns false.
    if (!IsRtf(rtf)) {
        document.clear();
        return false;
    }
    const QString text = QString::fromLatin1(rtf);  // one character per byte; Reader decodes the high ones
    Reader reader(text, true, &document);
    reader.run();
    return true;
}

bool Read(const QString& rtf, QTextDocument& document) {
    if (!IsRtf(rtf)) {
        document.clear();
        return false;
    }
    // The string is already decoded, so characters above 0x7F are taken as they are instead of as
    // code-page bytes.
    Reader reader(rtf, false, &document);
    reader.run();
    return true;
}

QString PlainText(const QString& rtf) {
    // Text that is no RTF comes back unchanged.
    if (!IsRtf(rtf)) return rtf;
    Reader reader(rtf, false, nullptr);
    reader.run();
    return reader.plain();
}

QByteArray Write(const QTextDocument& document) {
    // The tables first: every font and colour the text uses.
    QStringList fonts;
    QList<QColor> colors;
    bool bullets = false;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        // Any block in a list makes the Symbol font be added as the last font-table entry.
        if (b.textList()) bullets = true;
        const QString blockFamily = familyOf(b.charFormat(), document);
        // The block's own family is listed too, since each paragraph writes it even without
        // fragments.
        if (!fonts.contains(blockFamily)) fonts << blockFamily;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QString family = familyOf(f, document);
            if (!fonts.contains(family)) fonts << family;
            if (f.hasProperty(QTextFormat::ForegroundBrush)) {
                const QColor c = f.foreground().color();
                if (!colors.contains(c)) colors << c;
            }
        }
    }
    // An empty document still gets one font, so \deff0 refers to an entry.
    if (fonts.isEmpty()) fonts << document.defaultFont().family();
    int symbolFont = -1;
    if (bullets) {
        symbolFont = static_cast<int>(fonts.size());
        fonts << "Symbol";
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" + (i == symbolFont ? "2" : "0") + " " +
               escaped(fonts[i]) + ";}";
    // The colour table starts with an empty entry, so colour i of the list is \cf(i+1), as written
    // further down.
    out += "}\r\n{\\colortbl ;";
    for (const QColor& c : colors)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
               QByteArray::number(c.blue()) + ";";
    out += "}\r\n\\viewkind4\\uc1\r\n";

    const double defaultSize =
        document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF() : kDefaultPointSize;
    auto fontAndSize = [&](const QTextCharFormat& f) {
        const double size = f.fontPointSize() > 0 ? f.fontPointSize() : defaultSize;
        // A family not in the table falls back to font 0; the size is written in half points, e.g.
        // 10.5 pt gives \fs21.
        return "\\f" + QByteArray::number(std::max<qsizetype>(0, fonts.indexOf(familyOf(f, document)))) + "\\fs" +
               QByteArray::number(static_cast<int>(std::lround(size * 2)));
    };
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        out += "\\pard";
        if (b.textList() && symbolFont >= 0) {
            const QByteArray sym = QByteArray::number(symbolFont);
            // Bullet paragraphs get a \pntext group, which Read skips, and a \*\pn description
            // with \pnlvlblt, which Read turns back into a bullet; the hanging indent is fixed at
            // 360 twips and the block's own margins are not written.
            out += "{\\pntext\\f" + sym + "\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf" + sym +
                   "\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li360";
        } else {
            const int li = static_cast<int>(std::lround(bf.leftMargin() * kTwipsPerPixel));
            const int fi = static_cast<int>(std::lround(bf.textIndent() * kTwipsPerPixel));
            if (li) out += "\\li" + QByteArray::number(li);
            if (fi) out += "\\fi" + QByteArray::number(fi);
        }
        // Left alignment is the default after \pard, so it writes nothing.
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            out += "\\qc";
        else if (a & Qt::AlignRight)
            out += "\\qr";
        else if (a & Qt::AlignJustify)
            out += "\\qj";
        // The paragraph's own font and size (kept by an empty paragraph).
        out += fontAndSize(b.charFormat()) + " ";
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            // Each fragment is its own group, so its formatting ends with it and the next fragment
            // starts from the paragraph's.
            out += "{" + fontAndSize(f);
            // Any weight above Normal is written as bold.
            if (f.fontWeight() > QFont::Normal) out += "\\b";
            if (f.fontItalic()) out += "\\i";
            if (f.fontUnderline()) out += "\\ul";
            if (f.hasProperty(QTextFormat::ForegroundBrush))
                out += "\\cf" + QByteArray::number(colors.indexOf(f.foreground().color()) + 1);
            out += " " + escaped(frag.text()) + "}";
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

QString DecodePlainFile(const QByteArray& bytes) {
    // Bytes that are valid UTF-8 are taken as UTF-8; any error, e.g. a lone byte 0xE9, makes the
    // whole file be read byte by byte as code page 1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) out += fromCp1252(static_cast<unsigned char>(b));
    return out;
}

}  // namespace RtfCodec
