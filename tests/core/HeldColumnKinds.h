#pragma once
// Columns of kinds other than the program's, each filled with values as long as its kind allows: the schema
// upkeep (at start and at restore) keeps every character and every value, or names the table and column and
// changes nothing. Shared by the start's and the restore's tests.
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include "core/Database.h"
#include "core/DatabaseName.h"

namespace HeldColumnKinds {

// `count` characters: Latin letters, an accented one, Devanagari and one outside the basic plane (four bytes
// in utf8mb4), repeated; never a blank at the end (a fixed-width text does not keep one).
inline QString MixedText(int count) {
    static const char32_t pattern[] = {U'A', U'b', U'\u00e9', U'\u0915', U'\u0930', U'\U0001F4B0'};
    QString out;
    for (int i = 0; i < count; ++i) out += QString::fromUcs4(&pattern[i % 6], 1);
    return out;
}

// `count` characters of one byte each.
inline QString PlainText(int count, char first = 'a') {
    QString out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) out += QChar(first + i % 26);
    return out;
}

struct Case {
    const char* what;
    const char* table;
    const char* column;
    // Statements that make the column what the case holds, run in order on a database of the program's tables.
    QStringList change;
    // The rows put into the column before it is checked.
    QStringList values;
    // The column's type afterwards, as the server shows it; empty when the upkeep refuses the column.
    QString kept;
    // Refused: what the message says of the table and column.
    QString named;
};

inline QList<Case> Cases() {
    return {
        {"a firm name of char(200)",
         "dbcamaster",
         "cFirmName",
         {"ALTER TABLE dbcamaster MODIFY cFirmName char(200) NOT NULL"},
         {MixedText(200), PlainText(200), PlainText(150, 'A')},
         "varchar(200)",
         {}},
        {"a firm name of tinytext",
         "dbcamaster",
         "cFirmName",
         {"ALTER TABLE dbcamaster MODIFY cFirmName tinytext NOT NULL"},
         // 255 bytes: 255 letters of one byte, or 63 of four and three of one.
         {PlainText(255), QString::fromUcs4(U"\U0001F4B0").repeated(63) + "abc", PlainText(200, 'B')},
         "varchar(255)",
         {}},
        {"particulars of tinytext",
         "DBCMADirectExp",
         "cParticular",
         {"ALTER TABLE DBCMADirectExp MODIFY cParticular tinytext NOT NULL"},
         {PlainText(255), PlainText(255, 'C'), PlainText(251, 'D')},
         "varchar(255)",
         {}},
        {"particulars of text",
         "DBCMADirectExp",
         "cParticular",
         {"ALTER TABLE DBCMADirectExp MODIFY cParticular text NOT NULL"},
         {PlainText(65535), MixedText(16000)},
         "text",
         {}},
        {"particulars of varchar(300)",
         "DBCMADirectExp",
         "cParticular",
         {"ALTER TABLE DBCMADirectExp MODIFY cParticular varchar(300) NOT NULL"},
         {MixedText(300), PlainText(300)},
         "varchar(300)",
         {}},
        {"particulars of mediumtext",
         "DBCMADirectExp",
         "cParticular",
         {"ALTER TABLE DBCMADirectExp MODIFY cParticular mediumtext NOT NULL"},
         {PlainText(200000), MixedText(70000)},
         "mediumtext",
         {}},
        {"a PAN of char(10), narrower than the program's",
         "dbcamaster",
         "cPanNo",
         {"ALTER TABLE dbcamaster MODIFY cPanNo char(10) NOT NULL"},
         {"ABCDE1234F", "AAAAA0000A"},
         "varchar(15)",
         {}},
        {"a firm name of tinytext that takes no value",
         "dbcamaster",
         "cFirmName",
         {"ALTER TABLE dbcamaster MODIFY cFirmName tinytext NULL"},
         {PlainText(255), QString()},
         "varchar(255)",
         {}},
        {"client codes of tinytext in the yearly figures' key",
         "DBCMAProjectionDtl",
         "cCodeNo",
         {"DROP INDEX ixProjectKey ON DBCMAProjectionDtl",
          "ALTER TABLE DBCMAProjectionDtl MODIFY cCodeNo tinytext NOT NULL"},
         {PlainText(255), PlainText(25, 'E')},
         "varchar(255)",
         {}},
        {"the default mark of tinyint unsigned",
         "dbcamaster",
         "iDefault",
         {"ALTER TABLE dbcamaster MODIFY iDefault tinyint unsigned NOT NULL"},
         {"255", "0", "1"},
         "int(11)",
         {}},
        {"the default mark of smallint unsigned",
         "dbcamaster",
         "iDefault",
         {"ALTER TABLE dbcamaster MODIFY iDefault smallint unsigned NOT NULL"},
         {"65535", "0"},
         "int(11)",
         {}},
        {"the default mark of mediumint unsigned",
         "dbcamaster",
         "iDefault",
         {"ALTER TABLE dbcamaster MODIFY iDefault mediumint unsigned NOT NULL"},
         {"16777215"},
         "int(11)",
         {}},
        {"a firm number of smallint unsigned that numbers the firms",
         "dbcamaster",
         "iFirmID",
         {"ALTER TABLE dbcamaster MODIFY iFirmID smallint unsigned NOT NULL AUTO_INCREMENT"},
         {},
         "int(11)",
         {}},
        {"the default mark of int unsigned",
         "dbcamaster",
         "iDefault",
         {"ALTER TABLE dbcamaster MODIFY iDefault int unsigned NOT NULL"},
         {"4294967295"},
         {},
         "Table dbcamaster: the column iDefault is int(10) unsigned, where the program keeps integer."},
        {"the default mark zero-filled",
         "dbcamaster",
         "iDefault",
         {"ALTER TABLE dbcamaster MODIFY iDefault tinyint zerofill NOT NULL"},
         {"7"},
         {},
         "Table dbcamaster: the column iDefault is tinyint(3) unsigned zerofill, where the program keeps integer."},
        {"a loan's link flag of tinyint unsigned",
         "DBCMAInterestDtl",
         "nLinkPnl",
         {"ALTER TABLE DBCMAInterestDtl MODIFY nLinkPnl tinyint unsigned NOT NULL"},
         {"255"},
         {},
         "Table DBCMAInterestDtl: the column nLinkPnl is tinyint(3) unsigned, where the program keeps tinyint."},
        {"a firm name in latin1",
         "dbcamaster",
         "cFirmName",
         {"ALTER TABLE dbcamaster MODIFY cFirmName varchar(200) CHARACTER SET latin1 NOT NULL"},
         {PlainText(200)},
         {},
         "Table dbcamaster: the column cFirmName is varchar(200) in the character set latin1, where the program "
         "keeps varchar(100) in utf8mb4."},
        {"client codes of text in the yearly figures' key",
         "DBCMAProjectionDtl",
         "cCodeNo",
         {"DROP INDEX ixProjectKey ON DBCMAProjectionDtl",
          "ALTER TABLE DBCMAProjectionDtl MODIFY cCodeNo text NOT NULL"},
         {PlainText(300)},
         {},
         "Table DBCMAProjectionDtl: its rows cannot be keyed by the columns cCodeNo, nProjID, cType, nIGDID, as "
         "the program's table is: "},
    };
}

// Makes the column what the case holds and puts its values in, one row each.
inline void Prepare(Database& db, const Case& c) {
    for (const QString& sql : c.change) db.execText(sql);
    for (const QString& v : c.values)
        db.exec(QString("INSERT INTO %1 (%2) VALUES (?)").arg(Database::quoteIdentifier(c.table), c.column),
                {v.isNull() ? QVariant() : QVariant(v)});
}

// The column's values in `database`, sorted (NULL shown apart from an empty text).
inline QStringList Values(Database& db, const QString& database, const Case& c) {
    QSqlQuery q = db.query(
        QString("SELECT %2 FROM %1.%3").arg(QuoteDatabaseName(database), c.column, Database::quoteIdentifier(c.table)));
    QStringList out;
    while (q.next()) out << (q.value(0).isNull() ? QString("<NULL>") : q.value(0).toString());
    out.sort();
    return out;
}

// The column's type in `database`, as the server shows it.
inline QString ColumnType(Database& db, const QString& database, const Case& c) {
    return db
        .scalar(
            "SELECT COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ? AND "
            "COLUMN_NAME = ?",
            {database, QString(c.table), QString(c.column)})
        .toString();
}

}  // namespace HeldColumnKinds
