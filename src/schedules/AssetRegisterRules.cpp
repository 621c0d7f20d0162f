/*
 * Works out the computed cells of one asset row of the depreciation register, checks typed cells,
 * totals a class and builds the rows carried into the next year, with no window or database. A row
 * is a list of cell texts: Compute*Row pads it, reads the typed cells through num, lets charge
 * find the year's depreciation before the shift factor and writeCharge apply the factor and fill
 * the charge cells, then fills profit or loss and the closing figures. The opening and addition
 * grids share these steps through ChargeCols, because their charge cells stand in different
 * columns. RollUp and CarriedAssets read rows that these functions have already filled.
 */
#include "schedules/AssetRegisterRules.h"

#include <QDate>
#include <algorithm>
#include <cmath>

#include "core/CellNumber.h"
#include "core/ValueHelpers.h"
#include "schedules/Rounding.h"

namespace AssetRegisterRules {

namespace {

// Any cell that does not give a finite number, such as a blank cell, counts as 0, so no NaN or
// infinity reaches a total or a written cell.
double num(const QString& text) {
    const double v = CellNumber(text);
    return std::isfinite(v) ? v : 0;
}

QString text(double v) { return NumberText15(v); }

double R0(double v) { return ScheduleRounding::RoundEven(v, 0); }

bool isManual(const QString& cell) { return cell.trimmed().toUpper() == "MANUAL"; }

qint64 days(const QDate& from, const QDate& to) { return from.daysTo(to); }

void pad(QStringList& row, int count) {
    while (row.size() < count) row << QString();
}

// The residual value after an edit of its own cell: 0 stays "0", above 5 % of the cost it is cut back.
void residualRule(QStringList& row, int residualCol, double cost) {
    // The 5 % cap is taken from the cost, not the WDV: with a cost of 10000, a typed 700 becomes
    // 500, while a typed 300 stays as typed.
    const double v = num(row[residualCol]);
    if (v == 0) {
        row[residualCol] = "0";
    } else if (v > cost * 5 / 100) {
        row[residualCol] = text(cost * 5 / 100);
    }
}

// The year's charge before the shift factor, and the rate cell.
struct Charge {
    double amount = 0;
    QString rate = "0";
    double d = 0;
};

// WDV charges on the whole base and SLM on the base less the residual, and a negative unexpired
// life charges nothing. For WDV the rate is 100 × (1 − (residual/base)^(365/unexpired)), rounded
// to 2 places. For example, base 100000, residual 5000 and 3650 days left give about 25.89 %, and
// a full year of 365 days charges R0(100000 × 25.89 / 100) = 25890. For SLM with the same figures
// the charge is R0(95000 × 365 / 3650) = 9500.
Charge charge(bool wdv, double base, double residual, double unexpired, double daysCharged) {
    Charge c;
    c.amount = unexpired < 0 ? 0 : (wdv ? base : base - residual);
    if (wdv && unexpired > 0 && residual > 0 && base > 0 && residual < base)
        c.rate = text(ScheduleRounding::RoundEven((1 - std::pow(residual / base, 365.0 / unexpired)) * 100, 2));
    // A life of 0 days left charges nothing (no division).
    if (c.amount > 0 && unexpired > 0) {
        c.d = wdv ? R0(c.amount * num(c.rate) / 100 * daysCharged / 365) : R0(c.amount * daysCharged / unexpired);
    }
    return c;
}

// The charge after the shift factor, never more than what is left above the residual value, never below 0.
double shifted(double d, const QString& shift, double base, double residual) {
    // The cap stops the factor from pushing the book value below the residual. For example,
    // "DOUBLE" on 9500 gives 14250, which is then limited to base − residual, here 95000. A
    // residual above the base gives a cap of 0.
    const double cap = std::max(0.0, base - residual);
    return std::clamp(ShiftFactor(shift) * d, 0.0, cap);
}

// The cells the year's charge fills; they stand in other columns in the two grids.
struct ChargeCols {
    int nodUsefulLife, unexpired, nodCharge, amtForCharge, rate, autoManual, depForYear, shift;
};

// Writes the charge cells of a row and returns the year's depreciation: the typed one on a manual row,
// else the charge after the shift factor on `base`, which is written into its cell.
double writeCharge(QStringList& row, const ChargeCols& k, double nod, double unexpired, double daysCharged,
                   const Charge& c, double base, double residual) {
    row[k.nodUsefulLife] = text(nod);
    row[k.unexpired] = text(unexpired);
    row[k.nodCharge] = text(daysCharged);
    row[k.amtForCharge] = text(c.amount);
    row[k.rate] = c.rate;
    // On a MANUAL row the charge cells are still rewritten, but the typed depreciation is kept and
    // returned as it stands, with neither the shift factor nor the cap applied.
    if (isManual(row[k.autoManual])) return num(row[k.depForYear]);
    const double dep = shifted(c.d, row[k.shift], base, residual);
    row[k.depForYear] = text(dep);
    return dep;
}

bool isOpeningDate(int col) {
    using namespace Opening;
    return col == PurchDate || col == SaleDate || col == FYOpening || col == FYClosing;
}
bool isAdditionDate(int col) {
    using namespace Addition;
    return col == PurchDate || col == SaleDate || col == FYOpening || col == FYClosing;
}
bool isOpeningNumber(int col) {
    using namespace Opening;
    return col == OrgCost || col == AccumDep || col == OpeningWDV || col == UsefulLife || col == Residual ||
           (col >= SaleConsid && col <= ClosingNet) || col == Rate;
}
bool isAdditionNumber(int col) {
    using namespace Addition;
    return col == PurchCost || col == UsefulLife || col == Residual || (col >= SaleConsid && col <= ClosingNet) ||
           col == Rate;
}

// Steps shared by both grids: a number column's clean-up and the useful-life bounds.
void checkNumber(CellCheck& c, bool usefulLife) {
    int end = 0;
    const QString t = c.text.trimmed();
    // CellNumber reports through end how far it read. When end stops short of the trimmed text,
    // there are trailing characters that are not part of a number, so the whole cell is refused.
    CellNumber(t, &end);
    if (t.isEmpty() || end != t.size()) {
        c.text = "0";
        c.messages << "Amount must be numeric.";
    }
    // This check runs after the numeric check, so it reads either the typed text or "0". A number
    // of 15 or more characters is cut to "0", matching EditLimit's 14 for number columns.
    if (c.text.size() >= 15) {
        c.text = "0";
        c.messages << "Max Char Limit = 14";
    }
    // A useful life of 0 becomes 1 year and anything above 60 becomes 60. After each change a
    // message is added, so the caller can show it.
    if (usefulLife) {
        const double v = num(c.text);
        if (v == 0) {
            c.messages << "Useful Life cannot be Zero";
            c.text = "1";
        } else if (v > 60) {
            c.messages << "Useful Life cannot be greater then 60";
            c.text = "60";
        }
    }
}

}  // namespace

double ShiftFactor(const QString& shift) {
    if (shift == "TRIPLE") return 2;
    if (shift == "DOUBLE") return 1.5;
    return 1;
}

void ComputeOpeningRow(QStringList& row, int col, const QString& method, const QString& fyOpening,
                       const QString& fyEnd) {
    using namespace Opening;
    // The row is padded before any cell is indexed. This lets a short or empty row be computed
    // without running past its end. A blank AUTO/MANUAL cell is then treated as AUTO.
    pad(row, Count);
    const bool wdv = method == "WDV";
    if (row[AutoManual].isEmpty()) row[AutoManual] = "AUTO";
    const double cost = num(row[OrgCost]);
    // Only an edit of the cost or the accumulated depreciation resets the opening WDV and the
    // residual (5 % of cost). Edits of other columns keep both cells as they stand.
    if (col == OrgCost || col == AccumDep) {
        row[OpeningWDV] = text(cost - num(row[AccumDep]));
        row[Residual] = text(cost * 5 / 100);
    }
    if (col == Residual) residualRule(row, Residual, cost);
    row[FYOpening] = fyOpening;
    row[FYClosing] = fyEnd;
    const QDate open = DateFromText(fyOpening);
    const double wdvValue = num(row[OpeningWDV]);
    const double residual = num(row[Residual]);
    const double nod = num(row[UsefulLife]) * 365;
    const QDate bought = DateFromText(row[PurchDate]);
    // The life left is the useful life in days less the days from purchase to the first day of the
    // financial year. If either date is unreadable, the whole life counts as left.
    const double unexpired = nod - (bought.isValid() && open.isValid() ? double(days(bought, open)) : 0);
    const QDate sold = DateFromText(row[SaleDate]);
    double daysCharged = 365;
    // A sold asset is charged only from the first day of the year to the sale, and never for
    // negative days. An unsold asset is charged the full 365 days.
    if (sold.isValid()) daysCharged = open.isValid() ? std::max<qint64>(0, days(open, sold)) : 0;
    const double dep = writeCharge(
        row, {NodUsefulLife, Unexpired, NodCharge, AmtForCharge, Rate, AutoManual, DepForYear, Shift}, nod, unexpired,
        daysCharged, charge(wdv, wdvValue, residual, unexpired, daysCharged), wdvValue, residual);
    // When the life ran out before the year began (unexpired < 0), charge gives 0. Instead,
    // whatever stands above the residual is written off through Effect and added to the closing
    // accumulated depreciation.
    const double effect = unexpired < 0 ? std::max(0.0, wdvValue - residual) : 0;
    row[Effect] = text(effect);
    double pl = 0;
    if (sold.isValid())
        pl = effect > 0 ? R0(num(row[SaleConsid]) - residual) : R0(num(row[SaleConsid]) - (wdvValue - dep));
    row[ProfitLoss] = text(pl);
    if (sold.isValid()) {
        // A sold asset leaves nothing in the closing figures, so its three closing cells are "0".
        row[ClosingGross] = row[ClosingAccDep] = row[ClosingNet] = "0";
    } else {
        row[ClosingGross] = text(cost);
        row[ClosingAccDep] = text(num(row[AccumDep]) + dep + effect);
        row[ClosingNet] = text(wdvValue - dep - effect);
    }
}

void ComputeAdditionRow(QStringList& row, int col, const QString& method, const QString& fyOpening,
                        const QString& fyEnd) {
    using namespace Addition;
    pad(row, Count);
    const bool wdv = method == "WDV";
    if (row[AutoManual].isEmpty()) row[AutoManual] = "AUTO";
    const double cost = num(row[PurchCost]);
    // An addition resets its residual to 5 % of cost only when the cost itself was edited. An
    // addition starts its life this year, so its unexpired days equal its whole useful life.
    if (col == PurchCost) row[Residual] = text(cost * 5 / 100);
    if (col == Residual) residualRule(row, Residual, cost);
    row[FYOpening] = fyOpening;
    row[FYClosing] = fyEnd;
    const double residual = num(row[Residual]);
    const double nod = num(row[UsefulLife]) * 365;
    const double unexpired = nod;
    const QDate bought = DateFromText(row[PurchDate]);
    const QDate sold = DateFromText(row[SaleDate]);
    const QDate end = DateFromText(fyEnd);
    double daysCharged = 0;
    // A sale without a purchase date, or before it, charges no days.
    if (sold.isValid()) {
        daysCharged = bought.isValid() ? std::max<qint64>(0, days(bought, sold)) : 0;
    } else if (bought.isValid() && end.isValid()) {
        // One day is added to the year's end so that the last day is charged too. For example, an
        // asset bought on the year's first day is charged 365 days in a 365-day year.
        daysCharged = std::max<qint64>(0, days(bought, end.addDays(1)));
    }
    const double dep =
        writeCharge(row, {NodUsefulLife, Unexpired, NodCharge, AmtForCharge, Rate, AutoManual, DepForYear, Shift}, nod,
                    unexpired, daysCharged, charge(wdv, cost, residual, unexpired, daysCharged), cost, residual);
    // An addition's value at sale is its cost less this year's depreciation, since it has no
    // earlier depreciation.
    row[ProfitLoss] = text(sold.isValid() ? num(row[SaleConsid]) - (cost - dep) : 0);
    if (sold.isValid()) {
        row[ClosingGross] = row[ClosingAccDep] = row[ClosingNet] = "0";
    } else {
        row[ClosingGross] = text(cost);
        row[ClosingAccDep] = text(dep);
        row[ClosingNet] = text(cost - dep);
    }
}

namespace {

// The one reading of a typed date, within the dates an asset's schedule can run on: a text that is no date, or
// a date outside them, is refused and the cell keeps its date. False when refused.
bool readCellDate(CellCheck& c, const QString& typed) {
    // The typed text is read once, and an empty entry is accepted at once. Otherwise c.text must
    // hold a date that falls within the schedule's range. A refused date gets the error icon, and
    // the message depends on whether the text could be read as a date at all.
    c.text = ReadTypedDate(typed);
    if (typed.trimmed().isEmpty()) return true;
    const bool read = !c.text.isEmpty();
    if (read && WithinScheduleDates(DateFromText(c.text))) return true;
    c.messages << (read ? ScheduleDateRefusal() : kInvalidDateMessage);
    c.errorIcon = true;
    c.text.clear();
    return false;
}

}  // namespace

CellCheck CheckOpeningCell(int col, const QString& typed, const QString& fyOpening, const QString& fyEnd) {
    using namespace Opening;
    CellCheck c{typed, {}, false};
    if (isOpeningDate(col)) {
        if (!readCellDate(c, typed)) return c;
        const QDate d = DateFromText(c.text);
        const QDate open = DateFromText(fyOpening), end = DateFromText(fyEnd);
        // An opening asset must have been bought no later than the first day of the year, and a
        // sale must fall within the year. In either case a refused date clears the text and gets
        // the error icon.
        if (col == PurchDate && d.isValid() && open.isValid() && d > open) {
            c.messages << "Purchase Date cannot be Greater then " + fyOpening;
            c.errorIcon = true;
            c.text.clear();
        }
        if (col == SaleDate && d.isValid() && ((open.isValid() && d < open) || (end.isValid() && d > end))) {
            c.messages << "Sale Date must be between " + fyOpening + "and " + fyEnd;
            c.errorIcon = true;
            c.text.clear();
        }
    } else if (isOpeningNumber(col)) {
        checkNumber(c, col == UsefulLife);
    }
    return c;
}

CellCheck CheckAdditionCell(int col, const QString& typed, const QString& fyOpening, const QString& fyEnd) {
    using namespace Addition;
    CellCheck c{typed, {}, false};
    if (isAdditionDate(col)) {
        if (!readCellDate(c, typed)) return c;
        const QDate d = DateFromText(c.text);
        const QDate open = DateFromText(fyOpening), end = DateFromText(fyEnd);
        // An addition's purchase date must fall within the financial year. A date that can't be
        // read, or a year boundary that can't be read, skips this bound.
        if (col == PurchDate && d.isValid() && ((open.isValid() && d < open) || (end.isValid() && d > end))) {
            c.messages << "Purchase Date must be between " + fyOpening + "and " + fyEnd;
            c.errorIcon = true;
            c.text.clear();
        }
    } else if (isAdditionNumber(col)) {
        checkNumber(c, col == UsefulLife);
    }
    return c;
}

int EditLimit(bool opening, int col) {
    if (opening) {
        if (col == Opening::Name || col == Opening::Shift) return 200;
        if (isOpeningDate(col)) return 10;
        if (isOpeningNumber(col)) return 14;
    } else {
        if (col == Addition::Name || col == Addition::Shift) return 200;
        if (isAdditionDate(col)) return 10;
        if (isAdditionNumber(col)) return 14;
    }
    return 0;
}

// Columns 0 and 1 (key and serial number) never take an edit. The depreciation cell opens only on
// a MANUAL row. All the computed cells, the opening WDV, the rate and the two financial-year dates
// stay locked.
bool IsLocked(bool opening, int col, const QString& autoManual) {
    if (col <= 1) return true;
    if (opening) {
        using namespace Opening;
        if (col == DepForYear) return !isManual(autoManual);
        return col == OpeningWDV || (col >= NodUsefulLife && col <= ClosingNet) || col == Rate || col == FYOpening ||
               col == FYClosing;
    }
    using namespace Addition;
    if (col == DepForYear) return !isManual(autoManual);
    return (col >= NodUsefulLife && col <= ClosingNet) || col == Rate || col == FYOpening || col == FYClosing;
}

ClassTotals RollUp(const QList<QStringList>& openingRows, const QList<QStringList>& additionRows) {
    ClassTotals t;
    // These are slots of values, in the order of the class grid's amount columns. Slots 2 and 10
    // are not summed; they are derived at the end as opening net and closing net.
    double& orgCost = t.values[0];
    double& accumDep = t.values[1];
    double& addCost = t.values[3];
    double& dedCost = t.values[4];
    double& dep = t.values[5];
    double& adjust = t.values[6];
    double& effect = t.values[7];
    double& totAccum = t.values[8];
    double& gross = t.values[9];
    double& pl = t.values[11];
    // Each row is taken by value, so padding it leaves the caller's rows unchanged.
    for (QStringList r : openingRows) {
        using namespace Opening;
        pad(r, Count);
        orgCost += num(r[OrgCost]);
        accumDep += num(r[AccumDep]);
        // A sold opening asset removes its cost and all its depreciation, earlier and this year's.
        // A sold addition removes only this year's depreciation, since it has no earlier
        // depreciation.
        if (!r[SaleDate].isEmpty()) {
            dedCost += num(r[OrgCost]);
            adjust += num(r[AccumDep]) + num(r[DepForYear]);
        }
        dep += num(r[DepForYear]);
        effect += num(r[Effect]);
        totAccum += num(r[ClosingAccDep]);
        gross += num(r[ClosingGross]);
        pl += num(r[ProfitLoss]);
    }
    for (QStringList r : additionRows) {
        using namespace Addition;
        pad(r, Count);
        addCost += num(r[PurchCost]);
        if (!r[SaleDate].isEmpty()) {
            dedCost += num(r[PurchCost]);
            adjust += num(r[DepForYear]);
        }
        dep += num(r[DepForYear]);
        totAccum += num(r[ClosingAccDep]);
        gross += num(r[ClosingGross]);
        pl += num(r[ProfitLoss]);
    }
    t.values[2] = orgCost - accumDep;
    t.values[10] = gross - totAccum;
    return t;
}

QList<StoredAsset> CarriedAssets(const QList<StoredAsset>& previousOpening,
                                 const QList<StoredAsset>& previousAdditions) {
    QList<StoredAsset> out;
    for (const StoredAsset& p : previousOpening) {
        // Sold assets are dropped from the carry. Unsold opening assets keep every other cell, and
        // only their purchase cost is set to 0.
        if (!p.saleDate.isEmpty()) continue;
        StoredAsset a = p;
        a.purchCost = 0;
        a.accumDep = p.closingAccDep;
        a.openingWDV = p.closingNet;
        a.saleDate.clear();
        out << a;
    }
    for (const StoredAsset& p : previousAdditions) {
        if (!p.saleDate.isEmpty()) continue;
        StoredAsset a;
        a.name = p.name;
        a.purchDate = p.purchDate;
        a.orgCost = p.purchCost;
        // An addition's only depreciation so far is its year's charge. Its accumulated
        // depreciation and opening WDV come from that charge, and every other field stays at its
        // default.
        a.accumDep = p.depForYear;
        a.openingWDV = p.purchCost - p.depForYear;
        a.shift = p.shift;
        a.usefulLife = p.usefulLife;
        a.residual = p.residual;
        out << a;
    }
    return out;
}

}  // namespace AssetRegisterRules
