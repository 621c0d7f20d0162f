#pragma once
#include <QString>
#include <optional>

// Where a line of the statement viewer leads: the detail code handed over in FlagType, the window
// that keeps that code's figures, and whether the item-wise window's Auto/Manual frame is hidden.
struct DrillDownTarget {
    QString code;
    QString window;
    bool hideFrame2 = false;
    bool operator==(const DrillDownTarget&) const = default;
};

// The drill-down table: the line at `row` of a statement section ("BSHTCR", "BSHTDR", "PNLTRD",
// "PNLTRD-SA", "PNLMFC", "PNLMFC-SA") opens the target, or nothing (totals, headings, rows beyond the
// statement). The capital line of a partnership (client status "03") opens the partners' capital
// accounts; a service unit's other income in the sensitivity trading account opens nothing.
std::optional<DrillDownTarget> SelectOptionTarget(const QString& section, int row, const QString& clientStatus,
                                                  const QString& businessNature);
