#pragma once
#include <QString>
#include <optional>

// A year's amount after a sensitivity change: the stored amount raised ("Increase") or lowered
// ("Decrease") by the percentage, the direction compared without regard to case; none for any other
// direction. Always from the stored amount, so applying again never compounds.
inline std::optional<double> SensitivityAmount(double stored, const QString& direction, double percent) {
    const QString d = direction.toUpper();
    if (d == "DECREASE") return stored - stored * percent / 100;
    if (d == "INCREASE") return stored + stored * percent / 100;
    return std::nullopt;
}
