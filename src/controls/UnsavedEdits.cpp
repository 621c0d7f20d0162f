#include "controls/UnsavedEdits.h"

#include <QWidget>

#include "controls/FlexGrid.h"
#include "core/AppContext.h"

UnsavedEdits::UnsavedEdits(AppContext& ctx, QWidget* window, std::function<bool()> save, const QString& question)
    : QObject(window), ctx_(ctx), window_(window), save_(std::move(save)), question_(question) {}

void UnsavedEdits::watch(FlexGrid* grid) {
    grids_ << grid;
    connect(grid, &FlexGrid::AfterEdit, this, [this](int, int) { changed_ = true; });
}

bool UnsavedEdits::confirmClose() {
    for (FlexGrid* grid : grids_)
        if (grid && grid->isEditing()) grid->FinishEditing(false);
    if (!changed_) return true;
    switch (ctx_.prompt->question(question_, Prompt::Buttons::SaveDiscardCancel, Prompt::Icon::Question,
                                  window_ ? window_->windowTitle() : QString())) {
        case Prompt::Answer::Yes:
            if (!save_ || !save_()) return false;
            changed_ = false;
            return true;
        case Prompt::Answer::No:
            changed_ = false;
            return true;
        default:
            return false;
    }
}
