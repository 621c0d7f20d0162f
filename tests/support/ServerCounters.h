#pragma once
#include <QSqlQuery>
#include <QString>
#include <functional>

#include "core/Database.h"

// The session's counters of what the server was sent; the reading itself counts as one question.
struct ServerCounters {
    qint64 questions = 0, prepares = 0, executes = 0, closes = 0, resets = 0;
    // What the server did on its own: a kept statement whose tables changed is prepared anew and run
    // again within one execute request, and the server counts both in its prepare and execute counters.
    qint64 reprepares = 0;
    static ServerCounters Read(Database& db) {
        ServerCounters c;
        QSqlQuery q = db.query(
            "SHOW SESSION STATUS WHERE Variable_name IN ('Questions', 'Com_stmt_prepare', 'Com_stmt_execute', "
            "'Com_stmt_close', 'Com_stmt_reset', 'Com_stmt_reprepare')");
        while (q.next()) {
            const QString name = q.value(0).toString();
            const qint64 v = q.value(1).toLongLong();
            if (name == "Questions") c.questions = v;
            if (name == "Com_stmt_prepare") c.prepares = v;
            if (name == "Com_stmt_execute") c.executes = v;
            if (name == "Com_stmt_close") c.closes = v;
            if (name == "Com_stmt_reset") c.resets = v;
            if (name == "Com_stmt_reprepare") c.reprepares = v;
        }
        return c;
    }

    // What `work` sent: its requests (the readings around it not counted) and the statements the server
    // prepared for them, those it prepared anew within an execute included.
    struct Sent {
        qint64 statements = 0, prepares = 0;
    };
    static Sent By(Database& db, const std::function<void()>& work) {
        const ServerCounters before = Read(db);
        work();
        const ServerCounters after = Read(db);
        return Sent{after.questions - before.questions - 1, after.prepares - before.prepares};
    }
};
