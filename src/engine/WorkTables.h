#pragma once
#include <QString>
#include <QStringList>

class Database;

// The engine's work tables on the one connection. A computation's table is made once per connection and
// layout and then kept: each later computation empties it instead of dropping and creating it, so the
// statements that read and write it stay prepared on the server. The tables are TEMPORARY (they go with
// the connection), so a connection opened again, another default database or a table dropped by other
// code makes them anew. Other code may drop these tables (a name that it drops after each use is then made
// anew each time on that connection), but makes them only through here.
namespace WorkTables {

// The work table `name`, empty, with the columns `columns` ("(RecID DOUBLE NOT NULL,...)"): emptied when
// this connection made it with these columns, else dropped and created. Refuses (DbError) a name that is
// not a plain identifier or that names a stored table.
void MakeEmpty(Database& db, const QString& name, const QString& columns);
// Drops the named work tables (those that are there) in one statement.
void Drop(Database& db, const QStringList& names);

}  // namespace WorkTables
