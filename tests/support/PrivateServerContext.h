#pragma once
// The program's connection on a private server of a test's own (a server a test may freeze).
#include <QFile>
#include <QString>

#include "core/AppContext.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "platform/DatabaseService.h"

// Starts the private server of the root's folder `service` and opens the program's connection `ctx` on it, as
// the program's start does, on a new database HALVORIC; returns the server's process (0 when it did not start).
inline qint64 OpenOnPrivateServer(AppContext& ctx, DatabaseService& service, QString* error) {
    if (!service.StartDatabaseService({}, error)) return 0;
    ctx.state.DbServer = "LOCALHOST";
    ctx.state.DbUser = "root";
    ctx.state.DbName = "HALVORIC";
    ctx.db.open(ConnectionSettings(ctx, QString()));
    ctx.db.execText("CREATE DATABASE HALVORIC");
    ctx.db.useDatabase("HALVORIC");
    QFile pid(service.folder() + "/mariadbd.pid");
    return pid.open(QIODevice::ReadOnly) ? pid.readAll().trimmed().toLongLong() : 0;
}
