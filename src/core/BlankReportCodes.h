#pragma once
#include <QString>
#include <QStringList>

#include "core/FigureCodes.h"

// The report codes of the blank forms: laid out like their filled forms, without figures. The viewer
// leaves them unfilled and the print closes them with the blank-form footer.
inline bool IsBlankReportCode(const QString& code) {
    static const QStringList codes = {rpt::BlankForm2, rpt::BlankForm3,  rpt::BlankForm4,   rpt::BlankForm5,
                                      rpt::BlankForm6, rpt::BlankRatios, rpt::BlankCashFlow};
    return codes.contains(code);
}
