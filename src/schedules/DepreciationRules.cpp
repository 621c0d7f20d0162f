#include "schedules/DepreciationRules.h"

#include <algorithm>
#include <cmath>

#include "core/CellNumber.h"
#include "core/ValueHelpers.h"
#include "core/YearValues.h"
#include "grid/FormatAmount.h"
#include "grid/HeldAmount.h"
#include "schedules/Rounding.h"

namespace DepreciationRules {

namespace {

double R2(double v) { return ScheduleRounding::RoundEven(v, 2); }

// A date inside the year (both ends included).
bool inYear(const QDate& d, int year) { return d.isValid() && d >= QDate(year - 1, 4, 1) && d <= QDate(year, 3, 31); }

double shownValue(const QString& text) {
    const double v = CellNumber(text);
    return std::isfinite(v) ? v : 0;
}

}  // namespace

QStringList YearCodes() {
    QStringList codes;
    for (const char* code : DepreciationYearCodes) codes << code;
    return codes;
}

QList<YearEntry> YearList(int baseYear, int unitType, int projectionYears) {
    QList<YearEntry> list;
    int y = baseYear;
    auto add = [&](const QString& label) {
        YearEntry e;
        e.text = label + " [31/03/" + QString::number(y) + "]";
        e.code = YearCodeOfText(e.text);
        e.year = y;
        list << e;
        ++y;
    };
    if (unitType > 0) add("Actual 1");
    if (unitType > 1) add("Actual 2");
    add("Estimated");
    for (int n = 1; n <= std::min(projectionYears, 7); ++n) add("Projection " + QString::number(n));
    return list;
}

QString YearCodeOfText(const QString& text) {
    // "Estimated [" gives "Est" and "d ", trimmed "Estd".
    const QString head = text.left(text.indexOf('[') < 0 ? text.size() : text.indexOf('['));
    return (head.left(3) + head.right(2)).trimmed();
}

QString YearTypeOfComboItem(const QList<YearEntry>& years, int index) {
    if (index < 0) index = 0;
    return index < years.size() ? years[index].code : QString();
}

QString NextYearType(const QString& code, int unitType) {
    // The codes follow one another in the order of the years; the second actual year only when kept.
    static const QStringList codes = YearCodes();
    const int i = codes.indexOf(code);
    if (i == 0) return unitType == 2 ? codes[1] : codes[2];
    if (i > 0 && i < codes.size() - 1) return codes[i + 1];
    if (code.startsWith("Pro")) return "Pro" + QString::number(code.mid(3).toInt() + 1);
    return {};
}

QDate StoredDate(const QString& text) { return DateFromText(text); }

// ---------------------------------------------------------------- income tax

IncomeTaxResult ComputeBlockRowIncomeTax(const IncomeTaxInput& in) {
    IncomeTaxResult r;
    const QDate end(in.year, 3, 31);
    for (const Addition& a : in.additions) {
        const QDate d = StoredDate(a.date);
        if (!inYear(d, in.year)) continue;
        if (d.daysTo(end) >= 180) {
            r.A1 += a.amount;
        } else {
            r.A2 += a.amount;
        }
    }
    for (const Deletion& del : in.deletions) {
        if (!inYear(StoredDate(del.date), in.year)) continue;
        (del.fullRate ? r.D1 : r.D2) += del.amount;
    }
    const double W = in.opening;
    const double rate = in.rate / 100;
    const double I = W + r.A1 - r.D1;
    const double X = r.A2 - r.D2;
    if (X + I < 0) {
        r.D1 = r.D2 = 0;
        r.DEP = R2((W + r.A1) * rate + r.A2 * rate * 0.5);
        r.message = ExcessDeletionMessage;
    } else if (X > 0 && I > 0) {
        r.DEP = R2(R2(I * rate) + R2(X * rate * 0.5));
    } else if (I > 0) {
        r.DEP = R2((I + X) * rate);
    } else if (X > 0) {
        r.DEP = R2((I + X) * rate * 0.5);
    } else {
        r.DEP = 0;
    }
    // The block's total and its closing are the lines as shown added up (an opening typed 500.37 counts as
    // the 500 it shows in "0"), so the next year opens on the closing shown.
    const int decimals = AmountDecimals(in.amountFormat);
    r.T = ShownTotal({W, r.A1, r.A2}, {r.D1, r.D2}, decimals);
    // The charge is held as the amount format shows it: the P&L takes it and the closing follows it.
    r.DEP = HeldAmount(r.DEP + in.adjust, in.amountFormat);
    r.AD = in.addDep > r.T - r.DEP ? 0 : in.addDep;
    const QString& f = in.amountFormat;
    r.cells[6] = FormatAmount(r.A1, f);
    r.cells[7] = FormatAmount(r.A2, f);
    r.cells[8] = FormatAmount(r.D1, f);
    r.cells[9] = FormatAmount(r.D2, f);
    r.cells[10] = FormatAmount(r.T, f);
    r.cells[11] = FormatAmount(r.DEP, f);
    r.cells[12] = FormatAmount(r.AD, f);
    r.cells[13] = FormatAmount(r.DEP + r.AD, f);
    r.closing = ShownTotal({r.T}, {shownValue(r.cells[13])}, decimals);
    r.cells[16] = FormatAmount(r.closing, f);
    r.storedTotal = shownValue(r.cells[10]);
    r.storedDepreciation = shownValue(r.cells[11]);
    r.storedClosing = shownValue(r.cells[16]);
    return r;
}

// ---------------------------------------------------------------- company

CompanyResult ComputeBlockRowCompany(const CompanyInput& in) {
    CompanyResult r;
    const QDate start(in.year - 1, 4, 1), end(in.year, 3, 31);
    const double N = double(start.daysTo(end) + 1);
    const double rate = in.rate / 100;
    const double H = in.cost;
    r.OA = std::min(in.accDep, H);
    const int decimals = AmountDecimals(in.amountFormat);
    r.OW = ShownTotal({H}, {r.OA}, decimals);
    double DD = 0, DF = 0, DH = 0;
    for (const Addition& a : in.additions) {
        const QDate d = StoredDate(a.date);
        if (!inYear(d, in.year)) continue;
        r.AC += a.amount;
        DD += rate * a.amount * double(d.daysTo(end) + 1) / N;
    }
    for (const Deletion& del : in.deletions) {
        const QDate d = StoredDate(del.date);
        if (!inYear(d, in.year)) continue;
        r.DC += del.amount;
        r.DA += del.accDep;
        const double base = in.straightLine ? del.amount : del.amount - del.accDep;
        DF += rate * base * double(d.daysTo(end) + 1) / N;
        QDate from = start;
        if (!del.sourceDate.isEmpty() && StoredDate(del.sourceDate).isValid()) from = StoredDate(del.sourceDate);
        DH += rate * base * double(std::llabs(from.daysTo(d))) / N;
    }
    const double DO = in.straightLine ? (r.OW + r.OA) * rate : r.OW * rate;
    // The charge and the closing accumulated depreciation are held as the amount format shows them, so
    // the chart accumulates the charges it shows and the P&L takes, and the closing WDV is the cost less
    // the accumulated depreciation shown.
    const QString& f = in.amountFormat;
    r.DEP = HeldAmount(R2(DO + DD - DF), f);
    // The closing cost and WDV are the lines as shown added up; the next year opens on them.
    r.CH = ShownTotal({H, r.AC}, {r.DC}, decimals);
    r.CA = HeldAmount(R2(r.OA + r.DEP + in.adjust - r.DA - DH), f);
    if (r.CA > r.CH) {
        // Straight line: a block depreciated down to nothing is charged only what was left of it.
        if (in.straightLine) r.DEP = std::max(0.0, HeldAmount(R2(r.DEP - (r.CA - r.CH)), f));
        r.CA = r.CH;
    }
    r.CW = ShownTotal({r.CH}, {r.CA}, decimals);
    r.cells[4] = FormatAmount(r.OA, f);
    r.cells[5] = FormatAmount(r.OW, f);
    r.cells[6] = FormatAmount(r.AC, f);
    r.cells[7] = FormatAmount(0, f);
    r.cells[8] = FormatAmount(r.DC - r.DA, f);
    r.cells[9] = FormatAmount(0, f);
    r.cells[10] = FormatAmount(0, f);
    r.cells[11] = FormatAmount(r.DEP + in.adjust, f);
    r.cells[12] = FormatAmount(0, f);
    r.cells[13] = FormatAmount(0, f);
    r.cells[14] = FormatAmount(r.CH, f);
    r.cells[15] = FormatAmount(r.CA, f);
    r.cells[16] = FormatAmount(r.CW, f);
    if (FullyDepreciatedShowsZero(FormatAmount(H, f), r.cells[4], r.cells[15])) r.cells[11] = "0";
    r.storedTotal = shownValue(r.cells[10]);
    r.storedDepreciation = shownValue(r.cells[11]);
    r.storedCloseCost = shownValue(r.cells[14]);
    r.storedCloseAccDep = shownValue(r.cells[15]);
    r.nextCost = r.CH;
    r.nextAccDep = r.CA;
    return r;
}

bool FullyDepreciatedShowsZero(const QString& openCost, const QString& openAccDep, const QString& closeAccDep) {
    return shownValue(openCost) == shownValue(openAccDep) && shownValue(closeAccDep) == 0;
}

// ---------------------------------------------------------------- deletion check

DeletionCheckResult CheckCompanyDeletion(const DeletionCheckInput& in) {
    DeletionCheckResult r{in.amount, in.accDep, in.sourceDate};
    if (!r.sourceDate.isEmpty() && !in.additionDates.contains(r.sourceDate)) r.sourceDate.clear();
    if (!r.sourceDate.isEmpty()) {
        r.accDep = 0;
        if (r.amount > in.sourceAdditions - in.sourceDeleted) r.amount = 0;
    } else {
        const double oa = std::min(in.openAccDep, in.cost);
        if (r.amount > in.cost - in.openDeleted) r.amount = 0;
        if (r.accDep > oa - in.openDeletedAccDep || r.accDep > r.amount) r.accDep = 0;
    }
    return r;
}

}  // namespace DepreciationRules
