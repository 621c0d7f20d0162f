#pragma once
#include <QString>
#include <initializer_list>

#include "core/AppContext.h"
#include "core/YearValues.h"

// Rows of a sample project for the balance-sheet statements: helpers that write single rows and a
// manufacturer whose liabilities and assets touch every schedule the two sides read.
namespace SampleBalanceSheet {

// Ten yearly amounts from a short list (nActual1 first); the rest are 0.
YearValues Years(std::initializer_list<double> values);
// The same amount in every year.
YearValues Flat(double amount);
// Amounts of the years nActual1, nEstimated, nProjected1 and nProjected2 (nActual2 0).
YearValues A1EP(double a1, double est, double p1, double p2);

// Makes a project current (state and the project's master and settings rows).
struct Project {
    QString code = "BSC001";
    int id = 1;
    QString nature = "Manufacturer";
    QString status = "01";
    int unitType = 1;
    int projectionYears = 2;
    int sundryCr = 0;      // nSunCr
    int sundryDr = 0;      // nSunDr
    int quantityAuto = 0;  // nQDTLCal
    bool settingsRow = true;
};
void MakeCurrent(AppContext& ctx, const Project& p);

// Records that the engine's last net-profit posting went into `cType`, as a computation under an
// earlier client status leaves it.
void MarkNetProfitPostedInto(AppContext& ctx, const QString& cType);
void PutRow(AppContext& ctx, const QString& cType, double nIGDID, double recId, const QString& caption,
            const YearValues& v);
void PutDirectExp(AppContext& ctx, const QString& cType, double nIGDID, double recId, const QString& caption,
                  const YearValues& v);
void PutPartnerRow(AppContext& ctx, double nPID, double nIGDID, double recId, const QString& caption,
                   const YearValues& v);
void PutItem(AppContext& ctx, double nIGDID, const QString& cType, const QString& name);
void PutRatio(AppContext& ctx, const QString& cType, double input, double output, double value);
void PutDepChart(AppContext& ctx, double nDepID, const QString& yearCode, double closeCost, double closeAccDep);

// Sum of the rows of a code with a heading number, per year, and their count.
YearValues RowValues(AppContext& ctx, const QString& cType, double nIGDID);
int RowCount(AppContext& ctx, const QString& cType, double nIGDID);
// Every stored row of the project's yearly figures and partners' rows as text, in a fixed order.
QStringList Snapshot(AppContext& ctx);
// One row of a statement work table.
YearValues ReadStatementRow(AppContext& ctx, const QString& table, int recId, QString* caption = nullptr);

// The sample manufacturer (proprietor, one actual year and two projected years) with capital,
// reserves, loans, computed creditors and debtors, stocks with an imported share, fixed assets and
// the other schedules of both sides.
void SeedManufacturer(AppContext& ctx);

}  // namespace SampleBalanceSheet
