#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "engine/NumberedRowGrid.h"
#include "grid/FlexGridModel.h"
#include "grid/GridHelpers.h"

class AppContext;

// The summary of a project's heads: each head's sum as its box shows it (in `format`), and the total of
// the shown sums.
struct HeadTotals {
    QStringList heads;
    QString total;
};
HeadTotals SumHeads(const QStringList& heads, const QString& format,
                    const std::function<double(const QString& head)>& sumOf);

// Lines of particulars and an amount that the current project keeps under one key (a head of the means of
// finance, one asset's expenditure): the grid shows the hidden "RecID", "PARTICULARS" and the amount with
// the blank entry row last; a save runs in one transaction and numbers new lines within the key; a line
// is deleted at a time.
class ParticularLines {
public:
    struct Layout {
        const char* table = nullptr;  // from core/Tables.h
        QStringList keyColumns;       // the key after cCodeNo and nProjID
        QVariantList keyValues;       // bound to keyColumns, in order
        QString amountHeading;
        int particularWidth = 0;
        int amountWidth = 0;
    };
    ParticularLines(AppContext& ctx, Layout layout);

    // The particulars column and the length of cParticular.
    static QList<NumberedRowGrid::TextLimit> TextLimits() { return {{1, 250, "PARTICULARS"}}; }

    void Load(FlexGridModel& grid) const;
    // Saves and reloads the grid; "Record Saved Successfully" when the last statement matched a row.
    bool Save(FlexGridModel& grid) const;
    // The Delete key on the cursor's line (a saved line after Yes).
    bool DeleteRow(FlexGridModel& grid, const GridCursor& cursor, int keyCode) const;

private:
    // "cCodeNo=? And nProjID=? And <key>=?..." and its bound values.
    QString where() const;
    QVariantList keyParams() const;

    AppContext& ctx_;
    Layout layout_;
};
