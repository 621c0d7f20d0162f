#pragma once
#include <cmath>

#include "core/ValueHelpers.h"

// The program's roundings (RoundHalfEven, RoundHalfUp on the value's 15-digit text) with a quick path:
// a value whose scaled fraction is not near a half rounds the same way by plain arithmetic, so only
// values near a tie take the text route. Schedules round thousands of amounts per run.
namespace ScheduleRounding {

inline double RoundEven(double value, int places) {
    static const double scales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (places < 0 || places > 9 || !std::isfinite(value)) return RoundHalfEven(value, places);
    const double scale = scales[places];
    const double x = value * scale;
    // Below 1e10 the 15-digit text is within 1e-5 of the scaled value, well inside the tie window.
    if (std::fabs(x) >= 1e10) return RoundHalfEven(value, places);
    const double fraction = std::fabs(x - std::trunc(x));
    if (std::fabs(fraction - 0.5) < 1e-4) return RoundHalfEven(value, places);
    return std::round(x) / scale;
}

// Halves up: a value with a fraction gets 10^-(places+2) added before it is rounded half to even.
inline double RoundUp(double value, int places) {
    if (!std::isfinite(value) || value == std::floor(value)) return value;
    static const double nudges[] = {1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10, 1e-11};
    // Tiny values print with an exponent, which the text rounding treats as having no fraction.
    if (places < 0 || places > 9 || std::fabs(value) < 1e-3) return RoundHalfUp(value, places);
    return RoundEven(value + nudges[places], places);
}

}  // namespace ScheduleRounding
