#pragma once
#include <QList>
#include <QString>
#include <array>

class AppContext;
class FlexGridModel;

// The list of clients to choose from: the columns follow the shared column-order table, the rows
// come from the assessment-year table first and then from the client master, narrowed by the start
// of the code and of the full name. Works on a grid model, so the list can be filled without a window.
class ClientList {
public:
    // The nine fields a column of the list can show.
    enum Field { CodeNo, Name, Status, Dob, Pan, Father, Address, Area, GroupName, FieldCount };

    explicit ClientList(AppContext& ctx);

    // Lays out the columns: one heading row, no fixed column, a column per known row of the
    // column-order table, in its order. An unknown row takes no column.
    void prcGridEmpListHeadNew(FlexGridModel& grid);
    // Lays out the columns and fills the list with the clients whose code starts with `codePrefix`
    // and whose full name starts with `namePrefix`. A failing query leaves the rows filled so far.
    // Returns the number of client rows.
    int FillClientList(FlexGridModel& grid, const QString& codePrefix, const QString& namePrefix);

    // The column of a field, or -1 when the list has none.
    int position(Field field) const { return positions_[field]; }
    // The client code and name of a list row (from their columns; the code also from the row's data).
    QString codeAt(const FlexGridModel& grid, int row) const;
    QString nameAt(const FlexGridModel& grid, int row) const;
    // Makes the client of a list row current (code and name); false for the heading row or none.
    bool takeRow(const FlexGridModel& grid, int row);

    // The session whose rows of the assessment-year table are listed first (empty: as the window has it).
    QString Session = QStringLiteral("");

    // The text of a failure of the column layout, with the question whether to go on.
    static QString LayoutFailureText(const QString& description);

private:
    using Row = std::array<QString, FieldCount>;
    // The rows of one table, sorted by full name; nothing (logged) when the query fails.
    QList<Row> readStage(const QString& table, bool assessmentYear, const QString& codePrefix,
                         const QString& namePrefix);

    AppContext& ctx_;
    std::array<int, FieldCount> positions_;
};
