#pragma once
#include "engine/NumberedRowGrid.h"
#include "grid/FlexGridModel.h"
#include "grid/GridHelpers.h"

class AppContext;

// The documents attached to the current project's proposal (DBCMADocAttached), one line each.
class DocumentsAttached {
public:
    explicit DocumentsAttached(AppContext& ctx);

    // The particulars column and the length of cParticular.
    static QList<NumberedRowGrid::TextLimit> TextLimits() { return {{2, 250, "PARTICULAR"}}; }

    // Hidden "RecID", "S.No" (the row's serial), "PARTICULAR"; the blank entry row last.
    void LoadDocuments(FlexGridModel& grid);
    // Saves the document rows in one transaction; shows "Record Saved Successfully" when the last
    // statement matched a row. The grid is not reloaded.
    bool SaveDocuments(FlexGridModel& grid);
    // The Delete key: an unsaved row leaves the grid; a saved one is deleted after the question. The
    // other rows keep their serials.
    bool DeleteDocument(FlexGridModel& grid, const GridCursor& cursor, int keyCode = GridKeyDelete);

private:
    AppContext& ctx_;
};
