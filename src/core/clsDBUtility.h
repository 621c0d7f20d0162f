#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "core/MissingTables.h"

class AppContext;

// Creates and upgrades the program's tables, keeps the table registry and deletes projects.
class clsDBUtility {
public:
    explicit clsDBUtility(AppContext& ctx);

    // Creates every missing table, adds the late columns, moves the legacy sanction table and
    // writes this program's rows of the table registry. The first failing statement throws. `rows` tells
    // whether the tables' rows were just restored (see MissingTables::completeColumns).
    void CreateDBCMA(HeldRows rows = HeldRows::Kept);

    // Makes sure a late column exists with the wanted type (always NOT NULL). An empty default
    // means none; kind "N" writes the default as a number, any other kind as quoted text.
    void InsertColoum(const QString& table, const QString& column, const QString& columnType,
                      const QString& defaultValue = QString(), const QString& defaultKind = QString());

    // True when a table matches the name (as a LIKE pattern, without regard to case).
    bool TableExists(const QString& table);

    // Writes one registry row for the program title; with noCode set its CodeRef is empty.
    void RegisterTable(const QString& table, bool noCode = false);

    // Removes a project of the current client from every per-project table, after asking.
    void funcDelProject(int projectId);

    // Reloads the current client and project after a deletion (the main window supplies it).
    std::function<void()> reloadSelection;

    static QString CollapseSpaces(const QString& text);

    // The per-project tables of this program in registry order (ListEmp excluded).
    static QStringList projectTables();
    // The asset-wise register's tables: per project too, though not in the registry.
    static QStringList assetRegisterTables();
    // The registry rows this program writes, in order: table and whether CodeRef is empty.
    static QList<QPair<QString, bool>> registryRows();

private:
    // Changes a column to `columnType NOT NULL` unless it already has that definition.
    void changeColumn(const QString& table, const QString& column, const QString& columnType);
    // The column keeps what it is: it has the definition already, or taking it could change a value held.
    bool columnStays(const QString& table, const QString& column, const QString& columnType);
    void moveLegacySanctions();

    AppContext& ctx_;
};
