#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "core/YearValues.h"

// Golden tables: expected statements written by a short independent script, one file per case.
//
// One row format for every golden file: fields separated by '|', first a tag naming what the row is
// (W a statement row, D a derived row, L and A the two sides of a balance sheet, P a partner's row,
// F a figure written before the run, ...), then the row's keys, then its caption and its ten yearly
// amounts. A row of fewer fields carries keys only (for example "D|SHRCAP|none": no rows expected).
// Lines starting with '#' are comments; "# name: value" lines are the file's settings.
struct GoldenRow {
    QString tag;
    QStringList keys;   // the fields between the tag and the caption
    QString caption;    // empty for a row of keys only
    YearValues values;  // zeros for a row of keys only
    bool hasValues = false;
    QStringList fields;  // every field, the tag first, as written
    int line = 0;        // line number in the file, for messages

    // The ten amounts as the script wrote them ("126", "146.48", "0"), for comparing with a grid's texts;
    // ten empty texts for a row of keys only.
    QStringList amountTexts() const {
        return hasValues ? fields.mid(fields.size() - YearValues::Count) : QStringList(YearValues::Count, QString());
    }
};

struct GoldenFile {
    QString path;
    QString name;                     // file name without folder
    QMap<QString, QString> settings;  // "# kind: mfc" gives settings["kind"] == "mfc"
    QList<GoldenRow> rows;
    QString error;  // why the file could not be read; empty when it was

    // The rows of one tag, in file order; narrowed to those whose first key is `key` when given.
    QList<GoldenRow> rowsOf(const QString& tag, const QString& key = QString()) const;
    // The distinct first keys of a tag's rows, in file order.
    QStringList keysOf(const QString& tag) const;
    // The row of a tag whose keys are `keys`; a test failure and an empty row when the file has none.
    GoldenRow rowOf(const QString& tag, const QStringList& keys) const;
};

// The one reader of golden files. Rows of the tags in `textTags` are read as their fields only, like
// F rows: their last fields are texts, not ten amounts.
GoldenFile ReadGoldenFile(const QString& path, const QStringList& textTags = {});
// The golden files of a folder (those matching `patterns`, by default every *.golden), sorted by name.
QStringList GoldenFileNames(const QString& folder, const QStringList& patterns = {"*.golden"});
// The same as a list of test parameters.
std::vector<QString> GoldenFileList(const QString& folder, const QStringList& patterns = {"*.golden"});
// A test name made of a file name: letters and digits only ("mfc-normal.golden" gives "mfc_normal").
std::string GoldenTestName(const QString& fileName);

// Compares the actual rows with the expected ones cell by cell (keys, caption, amounts within
// `tolerance`); every mismatch is reported with both values and the row it belongs to, so that one
// mismatch never hides the others.
void ExpectSameRows(const QList<GoldenRow>& expected, const QList<GoldenRow>& actual, const std::string& what,
                    double tolerance = 1e-6);
// A row made of parts (for the actual side of a comparison).
GoldenRow MakeRow(const QStringList& keys, const QString& caption, const YearValues& values);

// A file of cases, one a line: the '|'-separated fields of each line by its second field (the case's
// name); empty lines and lines starting with '#' are skipped.
QMap<QString, QStringList> ReadCasesByName(const QString& path);
