/*
 * A window listing attached documents in a grid that the documents_ helper loads, edits, deletes
 * from and saves. The grid and its buttons sit in a frame kept in the centre cell of a
 * three-by-three layout. After each cell edit, the cell is formatted, the cursor moves on as for
 * Enter, and column 1 of the edited row gets the row's number. Key code 46 on the grid deletes the
 * document at the cursor. Save finishes any open edit first.
 */
#include "clients/windows/FrmDocAttached.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "clients/windows/ChildWindowActions.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FlexGrid.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/GridHelpers.h"
#include "core/AppContext.h"

FrmDocAttached::FrmDocAttached(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx), documents_(ctx) {
    setObjectName("FrmDocAttached");
    setWindowTitle("Documents Attached");
    // Rows and columns 0 and 2 take all spare space, so the frame in cell (1, 1) stays centred at
    // its own size.
    auto* outer = new QGridLayout(this);
    outer->setRowStretch(0, 1);
    outer->setRowStretch(2, 1);
    outer->setColumnStretch(0, 1);
    outer->setColumnStretch(2, 1);
    auto* frame = new QFrame(this);
    frame->setObjectName("Frame1");
    auto* v = new QVBoxLayout(frame);
    auto* label = new QLabel("Document Attached", frame);
    label->setObjectName("Label1");
    label->setAlignment(Qt::AlignCenter);
    v->addWidget(label);
    Grid = new FlexGrid(frame);
    Grid->setObjectName("Grid");
    Grid->setMinimumSize(620, 320);
    v->addWidget(Grid);
    auto* h = new QHBoxLayout;
    CmdSave = new cmd("&Save", frame);
    CmdSave->setObjectName("CmdSave");
    CmdExit = new cmd("&Exit", frame);
    CmdExit->setObjectName("CmdExit");
    h->addStretch();
    h->addWidget(CmdSave);
    h->addWidget(CmdExit);
    v->addLayout(h);
    outer->addWidget(frame, 1, 1);

    connect(CmdSave, &cmd::Click, this, [this] { CmdSave_Click(); });
    connect(CmdExit, &cmd::Click, this, [this] { ChildWindowActions::CloseWindow(this); });
    connect(Grid, &FlexGrid::AfterEdit, this, [this](int row, int) {
        // Runs for every edit; the cell's own row and column are not passed here.
        FormatGridCell(*Grid, ctx_, "2", "", "", "");
        int key = 13;
        GridEnterKeyMove(*Grid, key, 2, 2, true);
        // Keeps column 1 numbered by row after every edit.
        Grid->setTextMatrix(row, 1, QString::number(row));
    });
    connect(Grid, &FlexGrid::KeyDown, this, [this](int& key, int) {
        // Only key code 46 deletes; every other key is left to the grid.
        if (key != 46) return;
        Guarded(ctx_, this, [&] { documents_.DeleteDocument(*Grid, GridCursor{Grid->Row(), Grid->Col()}); });
        // Focus returns to the grid so the keyboard keeps working there after the delete.
        Grid->setFocus();
    });

    ApplyFormStyle(this, ctx.state.VendorSettingsDir);
    ScaleFormToScreen(this, ctx.state);
    CmdExit->setCancel(true);
    Guarded(ctx_, this, [&] { documents_.LoadDocuments(*Grid); });
    // Editing is switched on only after the documents are loaded.
    Grid->setEditable(2);
}

void FrmDocAttached::CmdSave_Click() {
    // Commits the cell being typed, so SaveDocuments reads the text on show.
    Grid->FinishEditing();
    Guarded(ctx_, this, [&] { documents_.SaveDocuments(*Grid); });
}
