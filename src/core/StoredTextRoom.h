#pragma once
#include <QHash>
#include <QString>

class Database;

// The room of a table's text columns as the server has them. The schema upkeep keeps a text column wider than
// the program's as wide as it is (a database of another make), so a text the program loads from it may be
// longer than the program's own length: a save checks against what the column takes, never cutting or
// refusing what it holds.
class StoredTextRoom {
public:
    // Reads the table's columns once.
    StoredTextRoom(Database& db, const QString& table);

    // The characters `column` takes for `text`: the program's `programLength`, or more where the column is
    // wider. A fixed or varying text takes its width in characters; a text kind takes bytes, so it takes
    // `text` whole when its bytes fit, else as many characters as fit whatever they are.
    int length(const QString& column, int programLength, const QString& text = QString()) const;

private:
    struct Room {
        qint64 characters = 0;  // a fixed or varying text
        qint64 bytes = 0;       // a text kind
    };
    QHash<QString, Room> rooms_;  // by lower-case column name
};
