#pragma once
#include <functional>

// What one cell of an entry grid is, for the keyboard: whether the user types into it and how.
enum class CellKind {
    Typed,     // takes a typed figure, date or text
    Choice,    // takes a choice from the column's list
    Computed,  // filled by the window's own computation (totals, closing balances, grown figures)
    Locked,    // shown, never typed into (names of fixed rows and items, codes)
    Heading,   // a caption or separator row
};

inline bool KindTakesTyping(CellKind kind) { return kind == CellKind::Typed || kind == CellKind::Choice; }

// The one description of an entry grid's cells, built by its window beside the grid's layout. The key
// filter, the start of an edit, Enter, Tab, the arrows and the move after a list choice all read it; a
// window's grey look is painted from it, never read back from the colours.
struct GridCellKinds {
    // The kind of a scrollable cell (fixed rows and columns are headings whatever it says).
    std::function<CellKind(int row, int col)> kindOf;
    // A grid of the user's own lines: it ends with one blank entry line. An edit that gives the last line a value
    // opens a new line below it at once (KeepEntryLine), so that Down, Enter and Tab reach it; after the last cell
    // that takes typing in a last line that holds a value, Enter and Tab open one too; a pasted block opens one for
    // each of its lines below the last, and the entry line below them.
    bool addsRows = false;
    // Tab after the last cell that takes typing goes on to the window's next control (a calculator's
    // rates after its flows) instead of staying on that cell.
    bool tabLeavesAfterLast = false;
};
