#pragma once
#include <QString>

class AppContext;

// Points the context at database `dbName` of the test server, as a program started in the folder `root`
// would reach it, and opens its connection (the tests' fixture and the benchmarks).
void ConnectToTestDatabase(AppContext& ctx, const QString& root, const QString& dbName);
