#include "entry/windows/EntryWindows.h"

#include "controls/WindowRegistry.h"
#include "entry/windows/frmBSCR.h"
#include "entry/windows/frmConvertValue.h"

void RegisterEntryWindows(WindowRegistry& registry) {
    registry.add("frmBSCR", [](AppContext& ctx) { return new frmBSCR(ctx); });
    registry.add("frmConvertValue", [](AppContext& ctx) { return new frmConvertValue(ctx); });
}
