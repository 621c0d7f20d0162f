#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The year list and the two rules of the depreciation chart, without a window or a database. A year
// ends on 31 March; dates are "dd/mm/yyyy" text, and a stored text that is no date falls in no year.
namespace DepreciationRules {

// ---- Years ----
// The ten year codes in the order of the years.
QStringList YearCodes();
struct YearEntry {
    QString text;  // "Actual 1 [31/03/2011]", "Estimated [31/03/2012]", "Projection 3 [31/03/2015]"
    QString code;  // Act1, Act2, Estd, Pro1 .. Pro7
    int year = 0;  // the year of its 31 March
    QDate start() const { return QDate(year - 1, 4, 1); }
    QDate end() const { return QDate(year, 3, 31); }
};
// The years in use: the actual years (UnitType), the estimated year, ProjectionYears projected years,
// counted on from the base year.
QList<YearEntry> YearList(int baseYear, int unitType, int projectionYears);
// The year code of an entry's text: its first three characters and its last two before "[".
QString YearCodeOfText(const QString& text);
// The year code of a list entry (index -1 counts as 0); "" outside the list.
QString YearTypeOfComboItem(const QList<YearEntry>& years, int index);
// The code of the following year (Act1 is followed by Act2 only when both actual years are in use);
// the code after Pro7 names no row.
QString NextYearType(const QString& code, int unitType);

// ---- Inputs ----
struct Addition {
    QString date;
    double amount = 0;
};
struct Deletion {
    QString date;
    double amount = 0;
    double accDep = 0;      // company: the deleted part's accumulated depreciation
    bool fullRate = false;  // income tax: out of the additions held 180 days or more ("YES")
    QString sourceDate;     // company: the date of the year's addition it comes out of
};
// The date of a stored text; invalid when it is no "dd/mm/yyyy" date.
QDate StoredDate(const QString& text);

// ---- Income-tax written-down value ----
struct IncomeTaxInput {
    double opening = 0;  // W
    double rate = 0;     // percent
    double adjust = 0;
    double addDep = 0;
    QList<Addition> additions;
    QList<Deletion> deletions;
    int year = 0;  // the year of the 31 March that ends it
    QString amountFormat;
};
struct IncomeTaxResult {
    double A1 = 0, A2 = 0, D1 = 0, D2 = 0, T = 0, DEP = 0, AD = 0;
    // Cells 6 to 13 and 16 of the chart row, in the amount format.
    QString cells[17];
    double closing = 0;  // C: the total less the shown total depreciation (the next year's opening)
    QString message;     // the excess-deletion message, or ""
    // What the year's row stores: the shown texts read back.
    double storedTotal = 0, storedDepreciation = 0, storedClosing = 0;
};
IncomeTaxResult ComputeBlockRowIncomeTax(const IncomeTaxInput& in);
inline constexpr const char* ExcessDeletionMessage =
    "Your Deletions are more than additions and opening WDV, Kindly rectify.";

// ---- Company WDV and straight line ----
struct CompanyInput {
    double cost = 0;    // H
    double accDep = 0;  // opening accumulated depreciation as stored
    double rate = 0;
    double adjust = 0;
    bool straightLine = false;
    QList<Addition> additions;
    QList<Deletion> deletions;
    int year = 0;
    QString amountFormat;
};
struct CompanyResult {
    double OA = 0, OW = 0, AC = 0, DC = 0, DA = 0, DEP = 0, CH = 0, CA = 0, CW = 0;
    QString cells[17];  // cells 4 to 16 of the chart row
    double storedTotal = 0, storedDepreciation = 0, storedCloseCost = 0, storedCloseAccDep = 0;
    // The next year's opening cost and accumulated depreciation (the accumulated depreciation as shown).
    double nextCost = 0, nextAccDep = 0;
};
CompanyResult ComputeBlockRowCompany(const CompanyInput& in);
// The display rule of a fully depreciated block: opening cost equal to opening accumulated depreciation
// (as shown) with no closing accumulated depreciation shows no depreciation.
bool FullyDepreciatedShowsZero(const QString& openCost, const QString& openAccDep, const QString& closeAccDep);

// ---- The company deletion check ----
struct DeletionCheckInput {
    double amount = 0;
    double accDep = 0;
    QString sourceDate;            // as in the grid
    QStringList additionDates;     // the block's addition dates of the year
    double cost = 0;               // H of the year's row
    double openAccDep = 0;         // OA as stored (cut to H here)
    double sourceAdditions = 0;    // AS: additions on the stored source date
    double openDeleted = 0;        // OD: the year's deletions out of the opening block, this row left out
    double openDeletedAccDep = 0;  // OAD
    double sourceDeleted = 0;      // SD: the year's deletions out of the stored source date, this row left out
};
struct DeletionCheckResult {
    double amount = 0;
    double accDep = 0;
    QString sourceDate;
};
DeletionCheckResult CheckCompanyDeletion(const DeletionCheckInput& in);

}  // namespace DepreciationRules
