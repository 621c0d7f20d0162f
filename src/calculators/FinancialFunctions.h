#pragma once
#include <QString>
#include <vector>

// The result of a financial function: a value, or the reason why there is none.
struct FinResult {
    double value = 0;
    QString error;  // empty when there is a value

    bool ok() const { return error.isEmpty(); }
    explicit operator bool() const { return ok(); }
    static FinResult of(double v) { return {v, QString()}; }
    static FinResult fail(const QString& why) { return {0, why}; }
};

// The spreadsheet financial functions the calculators use, with the spreadsheet's arguments, signs
// and defaults: money paid out is negative, payments fall at the end of each period unless `type` is
// 1 (any value other than 0 counts as 1), the future value is 0 unless given. A call without a
// result (no periods, a period outside the loan or the life, a search that finds no rate) returns a
// failure with its description; nothing throws and no search runs without end.
namespace FinancialFunctions {

// Payment per period of a loan or saving.
FinResult PMT(double rate, double nper, double pv, double fv = 0, int type = 0);
// Interest part of the payment of period `per` (1 to nper); 0 for the first period when type is 1.
FinResult IPMT(double rate, double per, double nper, double pv, double fv = 0, int type = 0);
// Principal part of the payment of period `per`: PMT less IPMT.
FinResult PPMT(double rate, double per, double nper, double pv, double fv = 0, int type = 0);
// Value after nper periods of a present value and a payment per period.
FinResult FV(double rate, double nper, double pmt, double pv = 0, int type = 0);
// Present value of nper payments and a future value.
FinResult PV(double rate, double nper, double pmt, double fv = 0, int type = 0);
// Rate per period of an annuity, searched from `guess`.
FinResult RATE(double nper, double pmt, double pv, double fv = 0, int type = 0, double guess = 0.1);
// Net present value of flows at the end of periods 1, 2, ...: the first flow is discounted too.
FinResult NPV(double rate, const std::vector<double>& values);
// Internal rate of return of flows at periods 0, 1, ..., searched from `guess`; the flows need an
// outflow and an inflow.
FinResult IRR(const std::vector<double>& values, double guess = 0.1);
// Modified internal rate of return: outflows discounted at the finance rate, inflows compounded at
// the reinvestment rate.
FinResult MIRR(const std::vector<double>& values, double financeRate, double reinvestRate);
// Straight-line depreciation per period.
FinResult SLN(double cost, double salvage, double life);
// Sum-of-years'-digits depreciation of period `per` (1 to life).
FinResult SYD(double cost, double salvage, double life, double per);
// Declining-balance depreciation of period `period` (1 to life) at factor / life a period, never
// taking the book value below the salvage.
FinResult DDB(double cost, double salvage, double life, double period, double factor = 2);

}  // namespace FinancialFunctions
