#pragma once
#include <QString>
#include <QStringList>

#include "grid/FlexGridModel.h"

class AppContext;

// The stored rows of one panel code of the current project (DBCMAProjectionDtl) as grid rows, through
// the year-grid row store (YearGridRowStore: column 0 the RecID, column 1 the nIGDID, column 2 the
// particulars, columns 3 to 12 the ten years), with what the panels add to it. The closing codes carry their figures
// into the next year's opening code on every save; the project's "Auto Calculation" flags live in DBCMAAdditionalInfo.
class PanelStore {
public:
    PanelStore(AppContext& ctx, const QString& code);

    const QString& code() const { return code_; }

    // The stored flags of the check boxes: `found` is false when the project has no row (the boxes keep
    // their state). `valuation` is the flag of the code's own closing screen (nClsStkW on WIP-CLSSTK,
    // nClsStkF on FG-CLSSTK), nClsStkR everywhere else.
    struct Flags {
        bool found = false;
        bool calc = false;
        bool valuation = false;
    };
    Flags LoadFlags() const;
    // The flag column a click on the valuation box stores for the code ("" for none).
    static QString ValuationFlagColumn(const QString& code);
    // Stores a flag (nQDTLCal or a valuation flag) in one transaction.
    void StoreFlag(const QString& column, bool on);

    // Fills a laid-out grid with the code's rows in RecID order. Fixed and item rows take the stored row
    // of their number (column 1); with `freeRows` the stored rows take the place of the fixed rows and
    // one empty entry row follows them. Values are written in `numberFormat` (empty: the plain number).
    void LoadGridValues(FlexGridModel& grid, bool freeRows, const QString& numberFormat) const;

    // Stores rows 2 to the last in one transaction (with `freeRows` the entry row only when a value was
    // typed into it, and a new entry row follows): a row with a RecID is updated, the others are
    // inserted under the next numbers, written into column 0. A closing code then carries its figures
    // into its opening code. Returns true when the last row statement matched a row. Particulars longer
    // than ParticularLength are refused. On a failure nothing is stored, the grid is as before and the
    // error goes to the caller.
    // Rows of items deleted on another workstation are not stored (nor carried): see ItemsLeftOut.
    bool SaveGridValues(FlexGridModel& grid, bool freeRows, int unitType);
    // The particulars of the rows the last save left out because their items were gone.
    const QStringList& ItemsLeftOut() const { return itemsLeftOut_; }
    // The items whose figures another workstation stored since the grid listed its items (see YearGridRowStore).
    const QStringList& ItemsAddedElsewhere() const { return itemsAddedElsewhere_; }

    // Carries the closing figures of the grid into the opening code's rows of the same items: the years
    // after the first shown one take the previous year's closing; a missing opening row is inserted. The rows of
    // the items `leftOut` are passed over.
    void CarryClosingToOpening(const FlexGridModel& grid, int unitType, const QList<double>& leftOut = {});

    // The most characters of the particulars (cParticular).
    static constexpr int ParticularLength = 250;

private:
    AppContext& ctx_;
    QString code_;
    QStringList itemsLeftOut_;
    QStringList itemsAddedElsewhere_;
};
