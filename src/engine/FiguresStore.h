#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/FigureOrigin.h"
#include "core/YearValues.h"
#include "engine/EngineSql.h"

class AppContext;

// One row of a project's yearly figures.
struct FigureRow {
    double nIGDID = 0;
    double RecID = 0;
    QString cType;
    QString cParticular;
    YearValues values;
    // Sensitivity entry: "Increase", "Decrease" or empty, and the percentage.
    QString nIncrOrDecrese;
    double nIncrOrDecPer = 0;
    // Who wrote each year's figure (cOrigin); a row stored before origins were kept reads as Unknown years.
    YearOrigins origins;
};

// A row that the engine derives and owns in a schedule, found by its heading number (nIGDID).
struct OwnedRow {
    double nIGDID = 0;
    double recId = 0;  // when inserted
    QString caption;
    YearValues values;
    // The program writes them: its figures are placed ones, the years a write leaves alone keep theirs.
    YearOrigins origins = YearOrigins::all(FigureOrigin::Placed);
};

// The one way into a project's yearly figures (DBCMAProjectionDtl): entry windows, schedules, ratios
// and reports read and write them here. Every statement selects the project's key; amounts always
// travel as bound values, each as the server stores its plain decimal text (15 significant digits).
// Every read gives each year's origin (who wrote the figure) with the row, and every write of amounts writes
// the origins of the years it writes with them: a FigureRow's own (the caller says: a window's save passes its
// cells' origins), an owned row's (placed, unless the caller says otherwise) and Placed for the engine's writes
// that name no origin. A row whose origins are all Unknown is stored without them (NULL), as an older row is.
class FiguresStore {
public:
    // The figures of the current project (CurrentClientCode, CurrentProjectId).
    explicit FiguresStore(AppContext& ctx);
    FiguresStore(AppContext& ctx, ProjectKey key);

    const ProjectKey& key() const { return key_; }

    // The rows of a code in heading (nIGDID) then row (RecID) order; narrowed to one heading when given.
    QList<FigureRow> rows(const QString& cType, std::optional<double> nIGDID = {}) const;
    // The rows of several codes, in code, heading and row order.
    QList<FigureRow> rows(const QStringList& cTypes) const;
    // The statement line of the rows of a code (zeros without rows), narrowed to one heading when given: each
    // row as the amount format shows it, added up (LineOfRows), as every statement and form adds a line.
    YearValues sum(const QString& cType, std::optional<double> nIGDID = {}) const;
    // True when the code has at least one row (of the heading, when given).
    bool exists(const QString& cType, std::optional<double> nIGDID = {}) const;
    // A code, narrowed to one heading when given: what sum() adds up.
    struct SumPart {
        QString cType;
        std::optional<double> nIGDID;
    };
    // The lines of several parts read by one statement, in the order asked, each as sum() gives it.
    std::vector<YearValues> sums(const std::vector<SumPart>& parts) const;

    // Replaces every row of the code (of one heading, when given) with `rows`, in one transaction; the
    // rows' own cType is ignored (they are stored under `cType`). Each row's origins are stored as given.
    void replaceRows(const QString& cType, const QList<FigureRow>& rows, std::optional<double> nIGDID = {});
    // Adds rows (in one transaction), each with its origins.
    void insertRows(const QList<FigureRow>& rows);
    // Adds the row when the project has no row of its code and heading, in one statement (so two
    // workstations never store it twice); true when it was added.
    bool insertRowIfNone(const FigureRow& row);
    // Deletes the rows of a code (of one heading, when given); returns how many went.
    qint64 deleteRows(const QString& cType, std::optional<double> nIGDID = {});
    // Renames every row of an item of goods (nIGDID below 1001), whatever its code; returns the rows matched.
    qint64 renameItemRows(double nIGDID, const QString& cParticular);
    // Deletes every row of an item of goods, whatever its code; returns how many went.
    qint64 deleteItemRows(double nIGDID);
    // Sets the ten amounts of every row of a code and heading, with their origins (the program's figures unless
    // told); returns how many rows matched.
    qint64 setValues(const QString& cType, double nIGDID, const YearValues& values,
                     const YearOrigins& origins = YearOrigins::all(FigureOrigin::Placed));
    // The highest RecID of a code, 0 without rows.
    double maxRecId(const QString& cType) const;
    // Sets the particulars, the ten amounts and their origins (the row's own) of the one row of the code with the
    // row's RecID and nIGDID; returns how many rows matched.
    qint64 updateRow(const FigureRow& row);
    // Sets the particulars and the sensitivity direction and percentage of the one row of the code with
    // the row's RecID and nIGDID (the amounts and their origins stay); returns how many rows matched.
    qint64 updateSensitivity(const FigureRow& row);
    // Deletes the row of a code with that RecID; returns how many went.
    qint64 deleteRecord(const QString& cType, double recId);

    // One row, found by code, heading and row number (the loan balance rows carry their loan's number):
    // sets its caption and its amounts of the years from `firstYear` (0 = nActual1) on, with their origins (the
    // program's figures unless told; the years before `firstYear` keep theirs); returns how many rows matched.
    qint64 updateRow(const QString& cType, double nIGDID, double RecID, const QString& cParticular,
                     const YearValues& values, int firstYear = 0,
                     const YearOrigins& origins = YearOrigins::all(FigureOrigin::Placed));
    // Deletes the rows of a code, heading and row number; returns how many went.
    qint64 deleteRow(const QString& cType, double nIGDID, double RecID);

    // Rows the engine derives. Their sensitivity columns hold what an untouched row holds (no
    // direction, 0 %); each year written takes the owned row's origin with its amount.
    // Inserts derived rows of one code with one statement.
    void insertOwnedRows(const QString& cType, const QList<OwnedRow>& rows);
    // Every row of the code with the row's heading number gets the ten amounts (and the caption,
    // when `setCaption`); the row is inserted only when there is none. Returns true when it inserted.
    bool writeOwnedRow(const QString& cType, const OwnedRow& row, bool setCaption);
    // writeOwnedRow without the caption, for a caller that has read the stored rows of the heading
    // (`stored`, the amounts of each): inserted when there is none, updated only when some row would
    // change, so an unchanged row costs no statement. Returns true when it wrote.
    bool writeOwnedRowIfChanged(const QString& cType, const OwnedRow& row, const QList<YearValues>& stored);
    // Several owned rows of one code with two statements at most: the rows whose heading number is
    // in `present` are updated (every row of that nIGDID gets the amounts from `firstYear` on, and
    // the caption when `setCaption`; the years before `firstYear` keep their amounts and origins), the others are
    // inserted with all ten amounts.
    void writeOwnedRows(const QString& cType, const QList<OwnedRow>& rows, const QSet<double>& present, bool setCaption,
                        int firstYear = 0);

private:
    AppContext& ctx_;
    ProjectKey key_;
};
