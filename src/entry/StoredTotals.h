#pragma once
#include <QStringList>

class AppContext;

// The rows the item-wise and detail schedules derive and store with their items (the sales total with its
// export and excise amounts, all of the sales in Auto mode; the sundry debtors' and creditors' totals with their
// overseas amounts, their items too in Auto mode, as the statements compute them) and the rows that follow the
// sales (the direct expenses' growth percentages in Auto mode), computed again from what is stored now. Only
// derived rows are written, never a figure the user typed; a schedule the project never stored is left alone.
// It reads and writes under the project's lock in one transaction (the caller's, when there is one). Run after the
// project's items or settings change, so that no statement reads a total of items that are gone.
// A total it cannot derive (the schedule holds figures under no listed item, kept from an older version) stays as
// stored; the returned notes say which, for the caller to tell once its change is stored.
QStringList RecomputeStoredTotals(AppContext& ctx);
