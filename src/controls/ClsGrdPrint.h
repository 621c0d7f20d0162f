#pragma once
#include "grid/GridPrint.h"

// A grid print from a window: the hourglass while the document is built, and the editor window on
// the document when asked for (ShowWord).
class ClsGrdPrint : public GridPrint {
public:
    explicit ClsGrdPrint(AppContext& ctx);

protected:
    void busy(bool on) override;
    void showEditor() override;

private:
    bool cursorShown_ = false;
};
