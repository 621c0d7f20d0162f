#pragma once
#include <QString>
#include <QStringList>

#include "calculators/CalcOutcome.h"

class FlexGridModel;

// The equated instalment of a loan and its repayment schedule, period by period, for a mode of
// payment (monthly to yearly).
struct EmiInputs {
    QString amount;    // txtamount
    QString rate;      // txtintrate, per cent a year
    QString duration;  // txtnomonth, periods of the mode
    double rateFactor = 0.01;
    bool payEarly = false;
};

namespace FMEMI {

// The modes of payment of the mode list, in order.
QStringList PaymentModes();
// The unit word of a mode ("Month", "Quarter", "Half Year", "Year"; compared without regard to
// case) and its rate factor (0.01, 0.03, 0.06, 0.12); any other mode gives an empty word and leaves
// `factor` as it was.
QString PeriodUnitOfMode(const QString& mode, double& factor);
// The caption of the duration label for a mode: "Duration(in " + unit word + ")".
QString DurationCaption(const QString& mode);
// Empties the schedule grid to its heading row.
void SetGrid(FlexGridModel& grid);
// The Calculate button: the grid emptied, the checks, then one row per period.
CalcOutcome Calculate(const EmiInputs& in, FlexGridModel& grid);

}  // namespace FMEMI
