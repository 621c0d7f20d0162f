#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <functional>

#include "core/FigureCodes.h"
#include "core/YearValues.h"

namespace {

// The files that write the codes down: every other source names them through their constants.
const QStringList kCodeHomes = {"src/core/FigureCodes.h", "src/core/YearValues.h"};

struct Literal {
    QString text;
    int line;
};

// The string literals of a C++ source with the line each starts on; comments and character literals
// are skipped, raw strings are read to their closing delimiter.
QList<Literal> StringLiterals(const QString& src) {
    QList<Literal> out;
    int line = 1;
    const int n = src.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = src[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            while (i < n && src[i] != '\n') ++i;
            --i;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            for (i += 2; i + 1 < n && !(src[i] == '*' && src[i + 1] == '/'); ++i)
                if (src[i] == '\n') ++line;
            ++i;
        } else if (c == 'R' && i + 1 < n && src[i + 1] == '"' && (i == 0 || !src[i - 1].isLetterOrNumber())) {
            const int open = src.indexOf('(', i + 2);
            const QString close = ")" + src.mid(i + 2, open - i - 2) + "\"";
            const int end = src.indexOf(close, open);
            const QString text = src.mid(open + 1, end - open - 1);
            out.push_back({text, line});
            line += text.count('\n');
            i = end + close.size() - 1;
        } else if (c == '\'' && i > 0 && src[i - 1].isDigit() && i + 1 < n && src[i + 1].isDigit()) {
            continue;  // a digit separator
        } else if (c == '"' || c == '\'') {
            QString text;
            for (++i; i < n && src[i] != c; ++i) {
                if (src[i] == '\\' && i + 1 < n) text += src[i++];
                text += src[i];
            }
            if (c == '"') out.push_back({text, line});
        }
    }
    return out;
}

QString ReadText(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

// Hands every source under src/ but the codes' homes to `check` with its path from the root.
void ForEachSource(const QString& root, const std::function<void(const QString&, const QString&)>& check) {
    int files = 0;
    QDirIterator it(root + "/src", {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(root).relativeFilePath(path);
        if (kCodeHomes.contains(rel)) continue;
        ++files;
        check(rel, ReadText(path));
    }
    EXPECT_GT(files, 100) << "the sources were not found under " << root.toStdString();
}

// The known codes: every literal that FigureCodes.h writes down, and the depreciation chart's year codes.
QSet<QString> KnownCodes(const QString& root) {
    QSet<QString> codes;
    for (const Literal& l : StringLiterals(ReadText(root + "/src/core/FigureCodes.h"))) codes.insert(l.text);
    for (const char* year : DepreciationYearCodes) codes.insert(year);
    return codes;
}

// The codes a literal writes down bare: the whole literal, or a quoted value inside SQL text.
QStringList BareCodes(const QString& literal, const QSet<QString>& codes) {
    QStringList found;
    if (codes.contains(literal)) found << literal;
    static const QRegularExpression quoted("'([^']*)'");
    for (auto it = quoted.globalMatch(literal); it.hasNext();) {
        const QString value = it.next().captured(1);
        if (codes.contains(value)) found << value;
    }
    return found;
}

// The code of a C++ source without its comments (blanked, lines kept), string literals left in place.
QString WithoutComments(const QString& src) {
    QString out = src;
    const int n = src.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = src[i];
        if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            for (; i < n && src[i] != '\n'; ++i) out[i] = ' ';
        } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            const int end = src.indexOf("*/", i + 2);
            const int stop = end < 0 ? n : end + 2;
            for (; i < stop; ++i)
                if (src[i] != '\n') out[i] = ' ';
            --i;
        } else if (c == '\'' && i > 0 && src[i - 1].isDigit() && i + 1 < n && src[i + 1].isDigit()) {
            continue;  // a digit separator
        } else if (c == '"' || c == '\'') {
            for (++i; i < n && src[i] != c; ++i)
                if (src[i] == '\\') ++i;
        }
    }
    return out;
}

// Fixed heading rows written as bare numbers where a heading row is meant: right after a detail code,
// compared with an nIGDID (in C++ or in SQL text), or bounding a range of them. Other numbers near 1000
// (scratch rows, RecID = nIGDID - 1000, widths) are not heading rows and pass.
QStringList BareHeadingRows(const QString& code) {
    static const QRegularExpression bare(
        "(fc::\\w+\\s*,\\s*|\\b(?:nIGDID|id)\\s*(?:==|!=|<=|>=|=|<|>)\\s*|\\bnIGDID\\s+(?:NOT\\s+)?IN\\s*\\(\\s*|"
        "\\bBETWEEN\\s+)(100[1-9]|101[0-4]|200[1-4])\\b");
    QStringList found;
    for (auto it = bare.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        found << QString("%1@%2").arg(m.captured(2)).arg(code.left(m.capturedStart()).count('\n') + 1);
    }
    return found;
}

TEST(FigureCodesTest, TheScannerFindsCodesInLiteralsAndSqlButNotInComments) {
    const QSet<QString> codes = {"SLSAMT", "PRVTAX", "Act1"};
    const QString src =
        "// \"SLSAMT\" in a comment\n"
        "/* 'PRVTAX'\n \"PRVTAX\" */ const char c = '\"';\n"
        "q(\"SLSAMT\"); q(\" WHERE cType IN ('PRVTAX','OTHER') AND x='Act1'\");\n"
        "q(R\"x(cType='SLSAMT')x\"); q(\"SLSAMTX\"); q(\"a\\\"SLSAMT\");\n";
    QStringList seen;
    for (const Literal& l : StringLiterals(src))
        for (const QString& code : BareCodes(l.text, codes)) seen << QString("%1@%2").arg(code).arg(l.line);
    EXPECT_EQ(seen.join(' ').toStdString(), "SLSAMT@4 PRVTAX@4 Act1@4 SLSAMT@5");
}

TEST(FigureCodesTest, FigureCodesHasEveryCodeOnce) {
    const QString root = QDir::cleanPath(QStringLiteral(QYL_TESTS_DIR) + "/..");
    const QSet<QString> codes = KnownCodes(root);
    EXPECT_TRUE(codes.contains(fc::Sales) && codes.contains(stmt::ManufacturingAccount) && codes.contains(rpt::Form2));
    // One constant per code within a namespace: a second name for a code would split its uses.
    QMap<QString, QStringList> names;
    QString space;
    static const QRegularExpression ns("^namespace (\\w+) \\{"), def("const char\\* (\\w+) = \"([^\"]+)\"");
    for (const QString& line : ReadText(root + "/src/core/FigureCodes.h").split('\n')) {
        if (const auto m = ns.match(line); m.hasMatch()) space = m.captured(1);
        if (const auto m = def.match(line); m.hasMatch()) names[space + ":" + m.captured(2)] << m.captured(1);
    }
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << it.key().toStdString() << " is named "
                                        << it.value().join(", ").toStdString();
}

// A code written as a bare literal outside its home is a second spelling that a change of the code
// would miss: every source names it through FigureCodes.h.
TEST(FigureCodesTest, NoSourceWritesAKnownCodeBare) {
    const QString root = QDir::cleanPath(QStringLiteral(QYL_TESTS_DIR) + "/..");
    const QSet<QString> codes = KnownCodes(root);
    ForEachSource(root, [&](const QString& rel, const QString& text) {
        for (const Literal& l : StringLiterals(text))
            for (const QString& code : BareCodes(l.text, codes))
                ADD_FAILURE() << rel.toStdString() << ":" << l.line << ": the code \"" << code.toStdString()
                              << "\" written bare; use its constant of core/FigureCodes.h";
    });
}

TEST(FigureCodesTest, TheHeadingScannerFindsRowNumbersWhereAHeadingIsMeant) {
    struct Case {
        const char* src;
        const char* found;
    };
    const Case cases[] = {
        {"sum(fc::StockInHand, 1004);", "1004@1"},
        {"{fc::SundryDebtors,\n 1003}", "1003@1"},
        {"return r.nIGDID == 1006 || r.nIGDID != 1008;", "1006@1 1008@1"},
        {"[](double id) { return id <= 1007; }", "1007@1"},
        {"q(\"... AND nIGDID=1001 \"\n \"AND nIGDID BETWEEN 1001 AND 1007\");", "1001@1 1001@2"},
        {"q(\"nIGDID NOT IN (1001,1002)\");", "1001@1"},
        {"x.nIGDID = 2003;", "2003@1"},
        // Not heading rows: the constants, scratch rows, RecID arithmetic, the fixed-expense test, widths.
        {"sum(fc::StockInHand, fc::StockInHandRows::MfcStores);", ""},
        {"sums.push_back({1001, mfc::Sales, cols}); sumOfRows(rows, 1005);", ""},
        {"double(id - 1000); r.RecID < 1000; ValueMatrix(row, 1) > 1000; setColWidth(c, 1000);", ""},
        {"// nIGDID == 1003 in a comment\n/* fc::Sales, 1001 */", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BareHeadingRows(WithoutComments(c.src)).join(' ').toStdString(), c.found) << c.src;
}

// A heading row written as its number hides which line of which code it is: every source names it
// through the per-code constants of FigureCodes.h.
TEST(FigureCodesTest, NoSourceWritesAHeadingRowBare) {
    const QString root = QDir::cleanPath(QStringLiteral(QYL_TESTS_DIR) + "/..");
    ForEachSource(root, [](const QString& rel, const QString& text) {
        for (const QString& hit : BareHeadingRows(WithoutComments(text)))
            ADD_FAILURE() << rel.toStdString() << ": heading row " << hit.toStdString()
                          << " (row@line) written bare; use its constant of core/FigureCodes.h";
    });
}

}  // namespace
