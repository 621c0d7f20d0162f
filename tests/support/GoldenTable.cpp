/*
 * Reads golden files into row lists and gives the helpers tests use to pick rows out of them and
 * to compare them with computed rows. ReadGoldenFile splits each line on '|', keeps '#' settings
 * apart and decides for each row whether its last ten fields are amounts. rowsOf, keysOf and rowOf
 * then search those rows in file order. A file that cannot be read, or an amount that is not a
 * number, becomes the file's error text rather than a test failure, and rowOf adds that text to
 * its own failure message.
 */
#include "support/GoldenTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

QList<GoldenRow> GoldenFile::rowsOf(const QString& tag, const QString& key) const {
    QList<GoldenRow> out;
    for (const GoldenRow& r : rows)
        if (r.tag == tag && (key.isNull() || r.keys.value(0) == key)) out << r;
    return out;
}

QStringList GoldenFile::keysOf(const QString& tag) const {
    QStringList out;
    for (const GoldenRow& r : rows)
        if (r.tag == tag && !r.keys.isEmpty() && !out.contains(r.keys[0])) out << r.keys[0];
    return out;
}

GoldenRow GoldenFile::rowOf(const QString& tag, const QStringList& keys) const {
    for (const GoldenRow& r : rows)
        if (r.tag == tag && r.keys == keys) return r;
    ADD_FAILURE() << name.toStdString() << ": no row " << (QStringList{tag} + keys).join('|').toStdString()
                  << (error.isEmpty() ? "" : " (" + error.toStdString() + ")");
    return {};
}

GoldenFile ReadGoldenFile(const QString& path, const QStringList& textTags) {
    GoldenFile g;
    g.path = path;
    g.name = QFileInfo(path).fileName();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        g.error = "cannot read " + path + ": " + f.errorString();
        return g;
    }
    QTextStream in(&f);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (line.trimmed().isEmpty()) continue;
        if (line.startsWith('#')) {
            const int colon = line.indexOf(':');
            // For "# kind: mfc" the colon is at 6, so mid(1, 5) gives " kind", trimmed to "kind".
            // A line with no colon has colon -1 and fails the colon > 1 test below.
            const QString name = line.mid(1, colon - 1).trimmed();
            // Settings are single words before the colon; other comment lines are prose.
            if (colon > 1 && !name.contains(' ')) g.settings[name] = line.mid(colon + 1).trimmed();
            continue;
        }
        GoldenRow r;
        r.fields = line.split('|');
        r.tag = r.fields[0];
        r.line = lineNo;
        const int n = int(r.fields.size());
        // A row needs the tag, a caption and ten amounts, so at least twelve fields. For
        // "W|SHRCAP|1001|OPENING BALANCE" followed by ten amounts, n is 14, the keys are SHRCAP
        // and 1001, and the caption is field 3. F rows, rows of text tags and shorter rows keep
        // every field after the tag as keys.
        if (n >= 1 + 1 + YearValues::Count && r.tag != "F" && !textTags.contains(r.tag)) {
            r.hasValues = true;
            r.keys = r.fields.mid(1, n - 1 - 1 - YearValues::Count);
            r.caption = r.fields[n - 1 - YearValues::Count];
            for (int i = 0; i < YearValues::Count; ++i) {
                bool ok = false;
                r.values[i] = r.fields[n - YearValues::Count + i].toDouble(&ok);
                // An amount that does not parse is read as zero. Only the first bad amount is kept
                // as the error, and reading goes on.
                if (!ok && g.error.isEmpty())
                    g.error = QString("%1 line %2: amount %3 is not a number").arg(g.name).arg(lineNo).arg(i + 1);
            }
        } else {
            r.keys = r.fields.mid(1);
        }
        g.rows << r;
    }
    return g;
}

QStringList GoldenFileNames(const QString& folder, const QStringList& patterns) {
    return QDir(folder).entryList(patterns, QDir::Files, QDir::Name);
}

std::vector<QString> GoldenFileList(const QString& folder, const QStringList& patterns) {
    const QStringList names = GoldenFileNames(folder, patterns);
    return std::vector<QString>(names.begin(), names.end());
}

std::string GoldenTestName(const QString& fileName) {
    std::string out;
    for (const QChar c : QFileInfo(fileName).completeBaseName()) out += c.isLetterOrNumber() ? char(c.unicode()) : '_';
    return out;
}

GoldenRow MakeRow(const QStringList& keys, const QString& caption, const YearValues& values) {
    GoldenRow r;
    r.keys = keys;
    r.caption = caption;
    r.values = values;
    r.hasValues = true;
    return r;
}

void ExpectSameRows(const QList<GoldenRow>& expected, const QList<GoldenRow>& actual, const std::string& what,
                    double tolerance) {
    // Rows are paired by position, not by keys, so one missing row in the middle makes every later
    // pair differ as well as the count.
    EXPECT_EQ(actual.size(), expected.size()) << what << ": number of rows";
    const int n = int(std::min(actual.size(), expected.size()));
    for (int i = 0; i < n; ++i) {
        const GoldenRow& e = expected[i];
        const GoldenRow& a = actual[i];
        const std::string where =
            what + " row " + e.keys.join('/').toStdString() + " (line " + std::to_string(e.line) + ")";
        EXPECT_EQ(a.keys.join('|').toStdString(), e.keys.join('|').toStdString()) << where;
        EXPECT_EQ(a.caption.toStdString(), e.caption.toStdString()) << where;
        for (int y = 0; y < YearValues::Count; ++y)
            EXPECT_NEAR(a.values[y], e.values[y], tolerance) << where << ", " << YearColumns[y];
    }
    for (int i = n; i < int(expected.size()); ++i)
        ADD_FAILURE() << what << ": missing row " << expected[i].keys.join('/').toStdString() << " "
                      << expected[i].caption.toStdString();
    for (int i = n; i < int(actual.size()); ++i)
        ADD_FAILURE() << what << ": extra row " << actual[i].keys.join('/').toStdString() << " "
                      << actual[i].caption.toStdString();
}

QMap<QString, QStringList> ReadCasesByName(const QString& path) {
    QMap<QString, QStringList> out;
    QFile f(path);
    // A file that cannot be opened is a test failure, but the test goes on: the stream reads
    // nothing and the map comes back empty.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList p = line.split('|');
        // The case's name is the key, so a later line of the same name replaces an earlier one. A
        // line with no '|' is filed under the empty name.
        out.insert(p.value(1), p);
    }
    return out;
}
