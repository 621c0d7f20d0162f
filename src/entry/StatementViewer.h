#pragma once
#include <QString>
#include <QStringList>
#include <utility>

#include "core/FigureCodes.h"
#include "engine/StatementTable.h"
#include "grid/FlexGridModel.h"

class AppContext;
struct ProgramState;

// What the statement viewer shows for one statement code: the window caption, the heading above the
// grid, the number of grid rows and whether the DSCR button is offered.
struct StatementCaptions {
    QString windowCaption;
    QString heading;
    int rows = 0;  // 0: the layout's own row count stays
    bool showDscr = false;
};

// The statement viewer's work without its window: the row captions of the trading and manufacturing
// accounts and of the balance sheet, the filling of each section from the engine's work table, and
// the sections of the balance sheet's two halves.
class StatementViewer {
public:
    explicit StatementViewer(AppContext& ctx);

    // Captions, heading, row count and DSCR button of a statement code; an unknown code gets none.
    static StatementCaptions CaptionsFor(const QString& statementType);
    // The captions of column 2 from row 2 on ("" for the heading rows of the balance sheet's assets
    // half); empty for an unknown code.
    static QStringList RowCaptions(const QString& statementType, const QString& businessNature);

    // Sets the row count and the captions of column 2 for the current StatementType on a grid laid
    // out by the year layout; returns the window's captions.
    StatementCaptions FormatGridParticular(FlexGridModel& grid) const;

    // Computes one section ("BSHTCR", "BSHTDR" or a profit and loss code) through the engine into the
    // work table and writes its ten years into columns 3 to 12 in AmountFormat. A failure (DbError)
    // goes to the caller.
    void FillStatement(FlexGridModel& grid, const QString& section);

    // The refresh of an activation: the balance sheet's two halves as one cash balancing leaves them, or
    // the one account. A failure empties the year cells of the section that failed and of every section
    // after it, then goes to the caller. A project without years computes nothing.
    void RefreshStatement(FlexGridModel& grid);

    // Empties columns 3 to 12 of a section's rows.
    static void ClearSectionYears(FlexGridModel& grid, const QString& section);
    // The section a grid row belongs to: the statement code itself for the accounts, "BSHTCR" for
    // rows 2 to 10 and "BSHTDR" for rows 13 to 21 of the balance sheet; "" for the heading rows.
    static QString SectionForRow(const QString& statementType, int row);
    // The section's first grid row and the offset of a work-table row (row = offset + RecID + 1).
    static int SectionOffset(const QString& section) { return section == stmt::Assets ? 11 : 0; }

private:
    // Writes a section's ten years, the rows of its work table, into the grid.
    void ShowSection(FlexGridModel& grid, const QString& section, const StatementRows& records);
    // The liabilities (DBCMATmpTableCR) and the assets (DBCMATmpTableDR) as the balancing left them, in RecID order.
    std::pair<StatementRows, StatementRows> ReadBalanceSheetHalves();

    AppContext& ctx_;
    ProgramState& state_;
};
