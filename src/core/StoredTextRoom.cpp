/*
 * Reads the type and declared size of each column of one table in the connected database from
 * information_schema, keyed by lower-case column name. char and varchar columns record a width in
 * characters, and any type ending in "text" records a width in bytes. Other columns record
 * nothing, so length() then returns the program's own length.
 */
#include "core/StoredTextRoom.h"

#include <QSqlQuery>
#include <algorithm>
#include <limits>

#include "core/Database.h"

StoredTextRoom::StoredTextRoom(Database& db, const QString& table) {
    QSqlQuery q = db.query(
        "SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, CHARACTER_OCTET_LENGTH FROM "
        "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?",
        {table});
    while (q.next()) {
        const QString type = q.value(1).toString().toLower();
        Room room;
        if (type == "char" || type == "varchar")
            room.characters = q.value(2).toLongLong();
        else if (type.endsWith("text"))
            room.bytes = q.value(3).toLongLong();
        rooms_.insert(q.value(0).toString().toLower(), room);
    }
}

int StoredTextRoom::length(const QString& column, int programLength, const QString& text) const {
    const Room room = rooms_.value(column.toLower());
    qint64 characters = room.characters;
    if (room.bytes > 0) {
        // Four bytes a character at most in the program's character set.
        characters = room.bytes / 4;
        // A text column of 65535 bytes allows 16383 characters. A 20000-character ASCII text is
        // 20000 bytes, which fits, so the result is 20000.
        if (text.toUtf8().size() <= room.bytes) characters = std::max<qint64>(characters, text.toUcs4().size());
    }
    // The result never falls below programLength and is capped at the largest int.
    return int(std::min<qint64>(std::max<qint64>(programLength, characters), std::numeric_limits<int>::max()));
}
