#pragma once
#include <QString>
#include <optional>

#include "calculators/CalcOutcome.h"

// Future value of a monthly saving ("FV"), present value of a monthly income ("PV") and the total
// interest paid on a loan ("IP"), from the texts of the window's three boxes.
struct FVInvCaptions {
    QString frame;   // frmmain
    QString label0;  // Label1(0), over txt1
    QString label1;  // Label1(1), over txt2
    QString label2;  // Label1(2), over txt3
    QString check;   // chkpayearly
    QString label4;  // Label1(4), over the result
};

namespace FMFVInv {

// The captions the window is designed with (those of "FV").
FVInvCaptions DesignedCaptions();
// The captions that "PV" and "IP" write over the designed ones; nothing for any other mode.
std::optional<FVInvCaptions> SetCaptionsByType(const QString& frmType);
// Warns about the first box (txt1, txt2, txt3) that is empty or holds exactly "0": its label as
// shown followed by " can not be blank". The warning stops nothing.
std::optional<CalcOutcome> Chkval(const QString texts[3], const QString labels[3]);
// The computation of the mode with payments at the beginning of each period when `payEarly`; no
// result when the mode computes nothing (an empty box in "FV" and "PV", another mode).
CalcOutcome Compute(const QString& frmType, const QString& txt1, const QString& txt2, const QString& txt3,
                    bool payEarly);

}  // namespace FMFVInv
