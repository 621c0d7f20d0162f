#pragma once
#include <QString>

// The database of the tests that want the full schema, as the schema leaves it. The schema is built
// once per test process; before each test its tables are emptied and the rows the schema starts with
// put back, row numbers included (a test that changed the structure gets the database built again).
// Empty, with *error set, when it could not be made.
QString SchemaTestDatabase(QString* error);
