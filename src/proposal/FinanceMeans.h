#pragma once
#include <QString>
#include <QStringList>

#include "core/FigureCodes.h"
#include "grid/FlexGridModel.h"
#include "grid/GridHelpers.h"
#include "proposal/HeadLines.h"

class AppContext;

// The means of finance of the current project (DBCMAMeansFinance): lines of particulars and amount under
// four heads, with the total of each head and of all four.
class FinanceMeans {
public:
    explicit FinanceMeans(AppContext& ctx);

    // The head codes in the order of the summary.
    static QStringList Heads() {
        return {fc::PromotersContribution, fc::LongTermLoans, fc::OtherFinance, fc::ProposedLoan};
    }
    static QString HeadCaption(const QString& head);

    // Each head's sum and the total, in AmountFormat.
    using Totals = HeadTotals;
    Totals ShowFinanceTotals();
    // Hidden "RecID", "PARTICULARS", "AMOUNT"; the blank entry row last.
    void LoadFinanceGrid(FlexGridModel& grid, const QString& head);
    // Saves the head's lines in one transaction (numbered per head), reloads the grid and shows "Record
    // Saved Successfully" when the last statement matched a row.
    bool SaveFinanceRows(FlexGridModel& grid, const QString& head);
    bool DeleteFinanceRow(FlexGridModel& grid, const GridCursor& cursor, const QString& head,
                          int keyCode = GridKeyDelete);

private:
    ParticularLines lines(const QString& head) const;

    AppContext& ctx_;
};
