/*
 * Window for the list of documents attached to the current project's proposal: a grid whose name
 * column alone takes typing, plus Save and Exit buttons. Each edit is checked and numbered by its
 * row as it ends, and key 46 hands the current cell to DocumentsAttached for deletion.
 * UnsavedEdits watches the grid, so closing can offer to save through saveDocuments.
 */
#include "proposal/windows/FrmDocAttached.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/CentredFrame.h"
#include "controls/ChildForms.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FlexGrid.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/GridControlHelpers.h"
#include "controls/GridTextLimits.h"
#include "controls/UnsavedEdits.h"
#include "core/AppContext.h"

FrmDocAttached::FrmDocAttached(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx), documents_(ctx) {
    QFrame* frame = CentredFrame(this, "FrmDocAttached", "Documents Attached");
    auto* v = new QVBoxLayout(frame);
    v->addWidget(HeadingLabel(frame, "Document Attached", "Label1"));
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

    connect(CmdSave, &cmd::Click, this, [this] { CmdSave_Click(); });
    connect(CmdExit, &cmd::Click, this, [this] { CloseChildWindow(this); });
    LimitGridTexts(*Grid, DocumentsAttached::TextLimits());
    // Only the document's name takes typing (its number follows the row); a typed last line opens the next.
    Grid->setCellKinds({[](int, int c) { return c == 2 ? CellKind::Typed : CellKind::Locked; }, true});
    connect(Grid, &FlexGrid::AfterEdit, this, [this](int row, int) {
        // A cell that FormatGridCell rejects is refused and gets no number; an accepted one writes
        // its row number into column 1.
        if (!FormatGridCell(*Grid, ctx_, "2", "", "", "")) {
            Grid->RefuseEdit();
            return;
        }
        Grid->setTextMatrix(row, 1, QString::number(row));
    });
    connect(Grid, &FlexGrid::KeyDown, this, [this](int& key, int) {
        // Any other key passes through untouched, and focus returns to the grid after the delete.
        if (key != 46) return;
        Guarded(ctx_, this, [&] { documents_.DeleteDocument(*Grid, GridCursor{Grid->Row(), Grid->Col()}); });
        Grid->setFocus();
    });

    ApplyFormStyle(this, ctx.state.VendorSettingsDir);
    ScaleFormToScreen(this, ctx.state);
    CmdExit->setCancel(true);
    // The grid is filled before unsaved_ is made and starts watching it.
    Guarded(ctx_, this, [&] { documents_.LoadDocuments(*Grid); });
    Grid->setEditable(2);
    unsaved_ = new UnsavedEdits(ctx_, this, [this] { return saveDocuments(); });
    unsaved_->watch(Grid);
}

void FrmDocAttached::closeEvent(QCloseEvent* event) {
    // When confirmClose reports false, the event is ignored and the window stays open.
    if (!unsaved_->confirmClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void FrmDocAttached::CmdSave_Click() { saveDocuments(); }

bool FrmDocAttached::saveDocuments() {
    // FinishEditing comes first so that a cell still being typed is part of what is saved. The
    // changed flag is cleared only when something was stored, so a failed save still prompts on
    // close.
    Grid->FinishEditing();
    bool stored = false;
    Guarded(ctx_, this, [&] { stored = documents_.SaveDocuments(*Grid); });
    if (stored) unsaved_->setChanged(false);
    return stored;
}
