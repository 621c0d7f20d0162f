#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include "calculators/CalcOutcome.h"
#include "calculators/FinancialYear.h"

class FlexGridModel;

// The growth of a fixed deposit: interest for each period up to an interest due date, compounded
// there, with tax deducted at source once a financial year's interest reaches the year's threshold.
// Each financial year's threshold and TDS rate stand in a setup grid that the user may edit.
struct FdrInputs {
    QString amount;          // txtamount
    QString rate;            // txtirate, per cent a year
    int dueMonths = 3;       // Combo_Due: 3, 6 or 12
    QString investment;      // txtdtinv, dd/MM/yyyy
    QString tdsRate;         // txttdsrate
    int deductedMonths = 3;  // Combo_Ded: 3, 6 or 12
    QString calculation;     // txtdtcalc, dd/MM/yyyy
};

namespace FMFDR {

// The entries of both period lists and their months.
QStringList PeriodNames();
int PeriodMonths(const QString& name);

using FinancialYear::BeginYear;
using FinancialYear::EndYear;
using FinancialYear::IsLeapYear;

// The setup grid's heading row (From, To, threshold, TDS rate).
void SetTdsGrid(FlexGridModel& tdsgrid);
// The result grid's heading row (Period, Principle, Interest, TDS, Amount, Tot. Int.).
void SetResultGrid(FlexGridModel& grid);

// The threshold and TDS rate of the financial year of `periodStart`: from the last setup row whose
// "From" is the year's 1 April, else from a new row (threshold 5000, the entered TDS rate or 5).
struct TdsTerms {
    double threshold = 0;
    double rate = 0;
};
TdsTerms FDR_IntCalc(const QDate& periodStart, const QString& tdsRateText, FlexGridModel& tdsgrid);

// The Calculate button: the checks, then the result grid. A failed check leaves both grids as
// they were, except the refused pairing of periods, which finds the result grid emptied.
CalcOutcome Calculate(const FdrInputs& in, FlexGridModel& tdsgrid, FlexGridModel& resultGrid);

}  // namespace FMFDR
