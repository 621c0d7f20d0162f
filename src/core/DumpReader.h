#pragma once
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <functional>

#include "platform/DatabaseTools.h"

// Reads one table entry of a restore point (the SQL that MariaDB's dump tool wrote for one table) as a
// stream of statements, split as the dump splits them (quoted texts, backquoted names and comments
// never end a statement; the dump never changes the delimiter), and accepts only the statements a
// restore point of this program holds:
//   - the dump's session SET lines and its version comments, exactly as the dump writes them;
//   - DROP TABLE IF EXISTS, CREATE TABLE, LOCK TABLES ... WRITE, UNLOCK TABLES,
//     ALTER TABLE ... DISABLE KEYS / ENABLE KEYS and INSERT INTO ... VALUES,
// each naming the entry's own table only, unqualified and in backquotes. A CREATE TABLE holds column
// and key definitions only (no expression, no function call, no other table, no outside storage; a
// DEFAULT is a literal, NULL or CURRENT_TIMESTAMP); an INSERT holds literal values only. An empty
// statement, more than MaxOtherStatements besides the rows, or more statements in all than the dump writes
// for an entry of its size (MaxStatementsFor) refuses the entry as anything else does. Leading comments are
// cut off before a statement is handed on, so what runs is exactly what was checked.
class DumpReader {
public:
    // The longest statement accepted. The dump writes rows in statements of about 1 MB; a single
    // row can make one as long as the server's packet limit (16 MB): four times that is plenty.
    static constexpr qsizetype MaxStatement = 64 * 1024 * 1024;
    // The most statements other than INSERT one entry may hold (the dump writes some thirty).
    static constexpr int MaxOtherStatements = 256;
    // The dump writes a table's rows in statements that it fills up to its buffer (DatabaseTools::
    // DumpStatementBytes): it begins a new INSERT only when the next row does not fit, so any two INSERTs
    // in a row hold more than the buffer. A quarter of it counts here, for dumps made with a smaller one.
    static constexpr qint64 MinRowStatementBytes = DatabaseTools::DumpStatementBytes / 4;
    // The most statements, INSERTs included, an entry of `entrySize` bytes may hold: a text of endless
    // one-row statements is refused after a few hundred of them, not replayed for minutes.
    static qint64 MaxStatementsFor(qint64 entrySize) {
        return MaxOtherStatements + 2 + 2 * (std::max<qint64>(entrySize, 0) / MinRowStatementBytes);
    }

    // `entry` names the entry in messages; `table` is the only table its statements may name; `entrySize`
    // is the size of the whole entry (as its archive declares it), which bounds its statements.
    DumpReader(const QString& entry, const QString& table, qint64 entrySize);

    // Each accepted statement (without its ";") goes to the sink when one is set; a sink that
    // returns false stops the reading (error() stays empty).
    void setSink(std::function<bool(const QByteArray&)> sink) { sink_ = std::move(sink); }

    // Takes the next piece of the entry. False at the first statement refused (see error()).
    bool feed(const char* data, qsizetype size);
    // At the entry's end: false when a statement is left unfinished.
    bool finish();

    // Why the entry was refused: the entry and the statement's first words.
    const QString& error() const { return error_; }
    // The rows the entry's INSERT statements hold.
    qint64 rows() const { return rows_; }

    // Checks a single statement (without its ";") as above; the text to run, or an empty text when it
    // is refused (a statement of comments only gives an empty text too, with `*refused` false).
    QByteArray check(const QByteArray& statement, bool* refused);

private:
    enum class State { Normal, Single, Double, Back, Line, Block };
    bool scan(bool atEnd);
    bool handle(const QByteArray& statement);
    bool refuse(const QByteArray& text);
    bool checkInsert(const QByteArray& s);
    bool checkCreate(const QByteArray& s);
    bool checkExact(const QByteArray& s) const;

    QString entry_;
    QByteArray table_;  // the table in backquotes
    std::function<bool(const QByteArray&)> sink_;
    QByteArray buffer_;
    qsizetype start_ = 0;  // where the statement being read starts in buffer_
    qsizetype pos_ = 0;
    State state_ = State::Normal;
    bool escape_ = false;
    QString error_;
    qint64 rows_ = 0;
    int others_ = 0;  // statements other than INSERT so far
    qint64 statements_ = 0;
    qint64 maxStatements_ = 0;
};
