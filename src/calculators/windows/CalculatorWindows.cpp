/*
 * Maps each calculator window name to a factory that builds the window on the program's context. A
 * host can then open a window by name, as FrmFMCom_EMI does with "FrmFMEMI".
 */
#include "calculators/windows/CalculatorWindows.h"

#include "calculators/windows/FrmFMCom_EMI.h"
#include "calculators/windows/FrmFMDepreciation.h"
#include "calculators/windows/FrmFMDepreciationWDV.h"
#include "calculators/windows/FrmFMEMI.h"
#include "calculators/windows/FrmFMFDR.h"
#include "calculators/windows/FrmFMFVInv.h"
#include "calculators/windows/FrmFMIR.h"
#include "calculators/windows/frmFMALIRR.h"
#include "calculators/windows/frmFMMIRR.h"
#include "controls/WindowRegistry.h"

// The names are the same strings the shown windows pass as their object names, such as "FrmFMEMI".
// Each call of a factory builds a new window.
void RegisterCalculatorWindows(WindowRegistry& registry) {
    registry.add("FrmFMDepreciation", [](AppContext& ctx) { return new FrmFMDepreciation(ctx); });
    registry.add("FrmFMFVInv", [](AppContext& ctx) { return new FrmFMFVInv(ctx); });
    registry.add("FrmFMIR", [](AppContext& ctx) { return new FrmFMIR(ctx); });
    registry.add("FrmFMEMI", [](AppContext& ctx) { return new FrmFMEMI(ctx); });
    registry.add("FrmFMCom_EMI", [](AppContext& ctx) { return new FrmFMCom_EMI(ctx); });
    registry.add("frmFMALIRR", [](AppContext& ctx) { return new frmFMALIRR(ctx); });
    registry.add("FrmFMDepreciationWDV", [](AppContext& ctx) { return new FrmFMDepreciationWDV(ctx); });
    registry.add("FrmFMFDR", [](AppContext& ctx) { return new FrmFMFDR(ctx); });
    registry.add("frmFMMIRR", [](AppContext& ctx) { return new frmFMMIRR(ctx); });
}
