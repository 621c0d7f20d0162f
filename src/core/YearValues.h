#pragma once
#include <array>

// Ten yearly amounts in the order of the year columns: nActual1, nActual2, nEstimated,
// nProjected1 .. nProjected7.
struct YearValues {
    double Actual1 = 0, Actual2 = 0, Estimated = 0;
    std::array<double, 7> Projected{};

    static constexpr int Count = 10;
    double& operator[](int i) { return i == 0 ? Actual1 : i == 1 ? Actual2 : i == 2 ? Estimated : Projected[i - 3]; }
    double operator[](int i) const {
        return i == 0 ? Actual1 : i == 1 ? Actual2 : i == 2 ? Estimated : Projected[i - 3];
    }
    void clear() { *this = YearValues{}; }

    // f of each year's value.
    template <class F>
    YearValues map(F f) const {
        YearValues out;
        for (int i = 0; i < Count; ++i) out[i] = f((*this)[i]);
        return out;
    }
    // f of the two values of each year.
    template <class F>
    static YearValues zip(const YearValues& a, const YearValues& b, F f) {
        YearValues out;
        for (int i = 0; i < Count; ++i) out[i] = f(a[i], b[i]);
        return out;
    }
    // The year-by-year sum of the values of the items (`valuesOf` gives an item's values).
    template <class Items, class ValuesOf>
    static YearValues sum(const Items& items, ValuesOf valuesOf) {
        YearValues out;
        for (const auto& item : items) out += valuesOf(item);
        return out;
    }

    YearValues& operator+=(const YearValues& o) {
        return *this = zip(*this, o, [](double a, double b) { return a + b; });
    }
    YearValues& operator-=(const YearValues& o) {
        return *this = zip(*this, o, [](double a, double b) { return a - b; });
    }
    friend YearValues operator+(YearValues a, const YearValues& b) { return a += b; }
    friend YearValues operator-(YearValues a, const YearValues& b) { return a -= b; }
};

// The column names of the ten years, in order.
inline constexpr const char* YearColumns[10] = {"nActual1",    "nActual2",    "nEstimated",  "nProjected1",
                                                "nProjected2", "nProjected3", "nProjected4", "nProjected5",
                                                "nProjected6", "nProjected7"};

// The year codes of the depreciation chart (its cType), in the order of the year columns. The chart
// may hold them in any case.
inline constexpr const char* DepreciationYearCodes[10] = {"Act1", "Act2", "Estd", "Pro1", "Pro2",
                                                          "Pro3", "Pro4", "Pro5", "Pro6", "Pro7"};
