#include "controls/FlexGrid.h"

#include <QFrame>

#include "grid/GridHelpers.h"

FlexGrid::FlexGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    installEventFilter(this);  // Tab between cells (eventFilter)
    // A block pasted down to the last line of the user's own lines leaves the blank entry line below it, before the
    // window stores the block's rows.
    connect(this, &FlexGrid::Pasted, this, [this] { KeepEntryLine(*this, Rows() - 1); });
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setBorderStyle(1);
    clampCursor();
    updateScrollBars();
}

FlexGrid::~FlexGrid() {
    closingEditor_ = true;  // no AfterEdit while the grid goes away
}

// ---------------------------------------------------------------- model changes

void FlexGrid::modelChanged(Change change) {
    // Heading texts and fonts set the narrowest a column is drawn.
    if (change != Change::Shape && !headingsChanged_ && std::min(FixedRows(), Rows()) > 0) {
        headingsChanged_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                headingsChanged_ = false;
                layoutDirty_ = true;
                updateScrollBars();
            },
            Qt::QueuedConnection);
    }
    if (change == Change::Shape) {
        layoutDirty_ = true;
        clampCursor();
        if (editing_ && (editRow_ >= Rows() || editCol_ >= Cols())) FinishEditing(true);
        if (!scrollUpdatePending_) {
            scrollUpdatePending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    scrollUpdatePending_ = false;
                    updateScrollBars();
                },
                Qt::QueuedConnection);
        }
    }
    if (!redraw_ || updatePending_) return;
    updatePending_ = true;
    viewport()->update();
}

// ---------------------------------------------------------------- look

void FlexGrid::setFocusRect(int style) {
    focusRect_ = std::clamp(style, 0, 5);
    viewport()->update();
}

void FlexGrid::setHighLight(int mode) {
    highLight_ = std::clamp(mode, 0, 2);
    viewport()->update();
}

void FlexGrid::setAppearance(int appearance) {
    appearance_ = appearance;
    setBorderStyle(borderStyle_);
}

void FlexGrid::setBorderStyle(int style) {
    borderStyle_ = style;
    if (style == 0) {
        setFrameStyle(QFrame::NoFrame);
    } else {
        setFrameStyle(QFrame::StyledPanel | (appearance_ == 0 ? QFrame::Plain : QFrame::Sunken));
    }
}

void FlexGrid::setRedraw(bool on) {
    redraw_ = on;
    if (on) {
        updatePending_ = false;
        layoutDirty_ = true;
        updateScrollBars();
        viewport()->update();
    }
}
