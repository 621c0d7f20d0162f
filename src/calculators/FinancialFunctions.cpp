#include "calculators/FinancialFunctions.h"

#include <cmath>
#include <initializer_list>

namespace FinancialFunctions {
namespace {

constexpr int kMaxIterations = 200;
constexpr double kRateTolerance = 1e-12;
constexpr double kBracketTolerance = 1e-10;

const char* const kNotFinite = "The figures give no finite result.";

bool allFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

FinResult finite(double v) { return std::isfinite(v) ? FinResult::of(v) : FinResult::fail(kNotFinite); }

double typeOf(int type) { return type != 0 ? 1.0 : 0.0; }

// (1 + rate)^n - 1, exact also for rates near 0.
double growthLessOne(double rate, double n) {
    return rate > -1 ? std::expm1(n * std::log1p(rate)) : std::pow(1 + rate, n) - 1;
}

// The balance equation of an annuity: pv grown over nper periods plus the payments grown to the end
// plus fv; zero at the rate that matches the figures. `slope` receives its derivative by the rate.
double annuityBalance(double rate, double nper, double pmt, double pv, double fv, double t, double& slope) {
    if (std::fabs(rate) < 1e-9) {
        // Series about rate 0.
        slope = pv * nper + pmt * (t * nper + nper * (nper - 1) / 2);
        return pv + pmt * nper + fv;
    }
    const double g = std::pow(1 + rate, nper);
    const double gm1 = growthLessOne(rate, nper);
    const double dg = nper * std::pow(1 + rate, nper - 1);
    const double annuity = (1 + rate * t) * gm1 / rate;
    const double dAnnuity = t * gm1 / rate + (1 + rate * t) * (dg * rate - gm1) / (rate * rate);
    slope = pv * dg + pmt * dAnnuity;
    return pv * g + pmt * annuity + fv;
}

// Newton's method from `guess` on f; fails when a step leaves the rates above -1, the slope
// vanishes, or no rate settles within the iteration limit. `scale` sizes the residual accepted.
template <typename F>
FinResult newton(F f, double guess, double scale) {
    double rate = guess;
    for (int i = 0; i < kMaxIterations; ++i) {
        double slope = 0;
        const double value = f(rate, slope);
        if (!std::isfinite(value) || !std::isfinite(slope)) break;
        if (slope == 0) {
            if (std::fabs(value) <= 1e-10 * scale) return FinResult::of(rate);
            break;
        }
        const double next = rate - value / slope;
        if (!std::isfinite(next) || next <= -1) break;
        if (std::fabs(next - rate) <= kRateTolerance * std::max(1.0, std::fabs(next))) {
            double s = 0;
            const double residual = f(next, s);
            if (std::isfinite(residual) && std::fabs(residual) <= 1e-7 * scale) return FinResult::of(next);
            break;
        }
        rate = next;
    }
    return FinResult::fail("No rate can be found for these figures.");
}

// When Newton's method from the guess finds nothing: the rates above -1 are scanned for a change of
// sign of f, on a grid even in log(1 + rate) from 1 + rate = 1e-9 to 1e9, and the bracket nearest the
// guess is narrowed by bisection until it is 1e-10 of the rate wide (relative). `sign` gives f's sign
// (only its sign is used, so it may be any positive multiple of f that does not overflow).
template <typename Sign>
FinResult bracketed(Sign sign, double guess) {
    constexpr int kSteps = 720;
    constexpr double kLowExp = -9, kHighExp = 9;
    auto rateAt = [&](int i) { return std::pow(10.0, kLowExp + (kHighExp - kLowExp) * i / kSteps) - 1; };
    const double centre = guess > -1 ? std::log1p(guess) : 0;
    double bestLow = 0, bestHigh = 0, bestDistance = INFINITY;
    double previousRate = rateAt(0);
    double previousSign = sign(previousRate);
    for (int i = 1; i <= kSteps; ++i) {
        const double rate = rateAt(i);
        const double current = sign(rate);
        if (current == 0) return FinResult::of(rate);
        if (previousSign != 0 && current != previousSign) {
            const double distance = std::fabs(std::log1p(rate) + std::log1p(previousRate) - 2 * centre);
            if (distance < bestDistance) {
                bestDistance = distance;
                bestLow = previousRate;
                bestHigh = rate;
            }
        }
        previousRate = rate;
        previousSign = current;
    }
    if (!std::isfinite(bestDistance)) return FinResult::fail("No rate can be found for these figures.");
    double low = bestLow, high = bestHigh;
    const double lowSign = sign(low);
    for (int i = 0; i < 400; ++i) {
        const double mid = low + (high - low) / 2;
        if (mid <= low || mid >= high) break;
        const double midSign = sign(mid);
        if (midSign == 0) return FinResult::of(mid);
        if (midSign == lowSign)
            low = mid;
        else
            high = mid;
        if (high - low <= kBracketTolerance * std::max(std::fabs(mid), 1e-300)) break;
    }
    return FinResult::of(low + (high - low) / 2);
}

double signOf(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

bool hasBothSigns(const std::vector<double>& values) {
    bool positive = false, negative = false;
    for (double v : values) {
        if (v > 0) positive = true;
        if (v < 0) negative = true;
    }
    return positive && negative;
}

}  // namespace

FinResult FV(double rate, double nper, double pmt, double pv, int type) {
    if (!allFinite({rate, nper, pmt, pv})) return FinResult::fail(kNotFinite);
    if (rate == 0) return finite(-(pv + pmt * nper));
    const double g = std::pow(1 + rate, nper);
    return finite(-(pv * g + pmt * (1 + rate * typeOf(type)) * growthLessOne(rate, nper) / rate));
}

FinResult PV(double rate, double nper, double pmt, double fv, int type) {
    if (!allFinite({rate, nper, pmt, fv})) return FinResult::fail(kNotFinite);
    if (rate == 0) return finite(-(fv + pmt * nper));
    const double g = std::pow(1 + rate, nper);
    if (g == 0) return FinResult::fail(kNotFinite);
    return finite(-(fv + pmt * (1 + rate * typeOf(type)) * growthLessOne(rate, nper) / rate) / g);
}

FinResult PMT(double rate, double nper, double pv, double fv, int type) {
    if (!allFinite({rate, nper, pv, fv})) return FinResult::fail(kNotFinite);
    if (nper == 0) return FinResult::fail("The number of periods cannot be 0.");
    if (rate == 0) return finite(-(pv + fv) / nper);
    const double g = std::pow(1 + rate, nper);
    const double denominator = (1 + rate * typeOf(type)) * growthLessOne(rate, nper);
    if (denominator == 0) return FinResult::fail(kNotFinite);
    return finite(-(rate * (fv + pv * g)) / denominator);
}

FinResult IPMT(double rate, double per, double nper, double pv, double fv, int type) {
    if (!allFinite({rate, per, nper, pv, fv})) return FinResult::fail(kNotFinite);
    if (per < 1 || per > nper) return FinResult::fail("The period must lie between 1 and the number of periods.");
    const FinResult payment = PMT(rate, nper, pv, fv, type);
    if (!payment) return payment;
    if (typeOf(type) == 1) {
        // The first payment falls before any interest is earned.
        if (per == 1) return FinResult::of(0);
        // Balance after the payment that opens the period, one period earlier.
        const FinResult before = FV(rate, per - 2, payment.value, pv, 1);
        if (!before) return before;
        return finite((before.value - payment.value) * rate);
    }
    const FinResult before = FV(rate, per - 1, payment.value, pv, 0);
    if (!before) return before;
    return finite(before.value * rate);
}

FinResult PPMT(double rate, double per, double nper, double pv, double fv, int type) {
    const FinResult interest = IPMT(rate, per, nper, pv, fv, type);
    if (!interest) return interest;
    const FinResult payment = PMT(rate, nper, pv, fv, type);
    if (!payment) return payment;
    return finite(payment.value - interest.value);
}

FinResult RATE(double nper, double pmt, double pv, double fv, int type, double guess) {
    if (!allFinite({nper, pmt, pv, fv, guess})) return FinResult::fail(kNotFinite);
    if (nper <= 0) return FinResult::fail("The number of periods must be above 0.");
    const double t = typeOf(type);
    const double scale = std::fabs(pv) + std::fabs(pmt) * nper + std::fabs(fv) + 1e-300;
    const FinResult found = newton(
        [&](double rate, double& slope) { return annuityBalance(rate, nper, pmt, pv, fv, t, slope); }, guess, scale);
    if (found) return found;
    // The balance divided by (1 + rate)^nper above rate 0, so that it cannot overflow far out.
    return bracketed(
        [&](double rate) {
            if (rate <= 0) {
                double slope = 0;
                return signOf(annuityBalance(rate, nper, pmt, pv, fv, t, slope));
            }
            const double shrink = std::exp(-nper * std::log1p(rate));  // (1 + rate)^-nper
            const double annuity = (1 + rate * t) * (-std::expm1(-nper * std::log1p(rate))) / rate;
            return signOf(pv + pmt * annuity + fv * shrink);
        },
        guess);
}

FinResult NPV(double rate, const std::vector<double>& values) {
    if (rate == -1) return FinResult::fail("The rate cannot be -100%.");
    if (values.empty()) return FinResult::fail("There are no cash flows.");
    double sum = 0;
    double factor = 1;
    for (double v : values) {
        factor *= 1 + rate;
        sum += v / factor;
    }
    return finite(sum);
}

FinResult IRR(const std::vector<double>& values, double guess) {
    for (double v : values)
        if (!std::isfinite(v)) return FinResult::fail(kNotFinite);
    if (!hasBothSigns(values)) return FinResult::fail("The cash flows need at least one outflow and one inflow.");
    double scale = 1e-300;
    for (double v : values) scale += std::fabs(v);
    const FinResult found = newton(
        [&](double rate, double& slope) {
            double npv = 0, d = 0;
            const double x = 1 + rate;
            double factor = 1;  // x^-i
            for (size_t i = 0; i < values.size(); ++i) {
                npv += values[i] * factor;
                d -= double(i) * values[i] * factor / x;
                factor /= x;
            }
            slope = d;
            return npv;
        },
        guess, scale);
    if (found) return found;
    // Below rate 0 the present value times (1 + rate)^(n-1), a polynomial that cannot overflow there.
    return bracketed(
        [&](double rate) {
            const double x = 1 + rate;
            double sum = 0;
            if (x < 1) {
                for (double v : values) sum = sum * x + v;
            } else {
                double factor = 1;
                for (double v : values) {
                    sum += v * factor;
                    factor /= x;
                }
            }
            return signOf(sum);
        },
        guess);
}

FinResult MIRR(const std::vector<double>& values, double financeRate, double reinvestRate) {
    if (!allFinite({financeRate, reinvestRate})) return FinResult::fail(kNotFinite);
    for (double v : values)
        if (!std::isfinite(v)) return FinResult::fail(kNotFinite);
    if (!hasBothSigns(values)) return FinResult::fail("The cash flows need at least one outflow and one inflow.");
    if (financeRate == -1 || reinvestRate == -1) return FinResult::fail("The rate cannot be -100%.");
    const double n = double(values.size());
    // Inflows compounded to the last period, outflows discounted to the first.
    double inflows = 0, outflows = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] > 0) inflows += values[i] * std::pow(1 + reinvestRate, n - 1 - double(i));
        if (values[i] < 0) outflows += values[i] / std::pow(1 + financeRate, double(i));
    }
    const double ratio = -inflows / outflows;
    if (!(ratio > 0)) return FinResult::fail(kNotFinite);
    return finite(std::pow(ratio, 1 / (n - 1)) - 1);
}

FinResult SLN(double cost, double salvage, double life) {
    if (!allFinite({cost, salvage, life})) return FinResult::fail(kNotFinite);
    if (life == 0) return FinResult::fail("The life cannot be 0.");
    return finite((cost - salvage) / life);
}

FinResult SYD(double cost, double salvage, double life, double per) {
    if (!allFinite({cost, salvage, life, per})) return FinResult::fail(kNotFinite);
    if (life <= 0) return FinResult::fail("The life must be above 0.");
    if (per <= 0 || per > life) return FinResult::fail("The period must lie between 1 and the life.");
    return finite((cost - salvage) * (life - per + 1) * 2 / (life * (life + 1)));
}

FinResult DDB(double cost, double salvage, double life, double period, double factor) {
    if (!allFinite({cost, salvage, life, period, factor})) return FinResult::fail(kNotFinite);
    if (cost < 0 || salvage < 0) return FinResult::fail("The cost and the salvage cannot be negative.");
    if (life <= 0) return FinResult::fail("The life must be above 0.");
    if (factor <= 0) return FinResult::fail("The factor must be above 0.");
    if (period < 1 || period > life) return FinResult::fail("The period must lie between 1 and the life.");
    // Book values before and after the period at the full declining rate; a period that would take
    // the book value below the salvage only takes it down to the salvage, and later periods take 0.
    double rate = factor / life;
    double before, after;
    if (rate >= 1) {
        rate = 1;
        before = period == 1 ? cost : 0;
        after = 0;
    } else {
        before = cost * std::pow(1 - rate, period - 1);
        after = cost * std::pow(1 - rate, period);
    }
    const double depreciation = after < salvage ? before - salvage : before - after;
    return finite(depreciation < 0 ? 0 : depreciation);
}

}  // namespace FinancialFunctions
