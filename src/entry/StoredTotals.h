#pragma once

class AppContext;

// The total rows the item-wise and detail schedules store with their items (the sales total with its export and
// excise amounts, the sundry debtors' and creditors' totals with their export rows) and the rows that follow the
// sales (the direct expenses' growth percentages in Auto mode), computed again from the items stored now, exactly as
// opening the schedule and saving it without an edit would store them. A schedule the project never stored is left
// alone. Run after the project's items or settings change, so that no statement reads a total of items that are gone.
void RecomputeStoredTotals(AppContext& ctx);
