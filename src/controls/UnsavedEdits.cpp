#include "controls/UnsavedEdits.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "controls/ChildForms.h"
#include "controls/FlexGrid.h"
#include "core/AppContext.h"
#include "core/Prompt.h"

UnsavedEdits::UnsavedEdits(AppContext& ctx, QWidget* window, std::function<bool()> save, const QString& question)
    : QObject(window), ctx_(ctx), window_(window), save_(std::move(save)), question_(question) {}

void UnsavedEdits::watch(FlexGrid* grid) {
    grids_ << grid;
    // A refused entry changes nothing: only an edit the window took counts.
    connect(grid, &FlexGrid::EditTaken, this, [this](int, int) { changed_ = true; });
}

void UnsavedEdits::watchInputs(QWidget* container, const QList<QWidget*>& except) {
    const auto typed = [this] { changed_ = true; };
    const auto watched = [&except](QWidget* w) {
        for (QWidget* left : except)
            if (w == left || left->isAncestorOf(w)) return false;
        return true;
    };
    // textEdited, activated and clicked come from the user only; the program's setText and the like
    // stay silent.
    for (QLineEdit* box : container->findChildren<QLineEdit*>())
        if (watched(box)) connect(box, &QLineEdit::textEdited, this, typed);
    for (QComboBox* list : container->findChildren<QComboBox*>())
        if (watched(list)) connect(list, &QComboBox::activated, this, typed);
    for (QAbstractButton* box : container->findChildren<QAbstractButton*>())
        if (box->isCheckable() && watched(box)) connect(box, &QAbstractButton::clicked, this, typed);
    // A multi-line box counts once the user changed its text: loading it (setPlainText) clears its undo steps,
    // typing adds one.
    for (QPlainTextEdit* box : container->findChildren<QPlainTextEdit*>())
        if (watched(box))
            connect(box, &QPlainTextEdit::textChanged, this, [this, box] {
                if (box->document()->isUndoAvailable()) changed_ = true;
            });
    for (QTextEdit* box : container->findChildren<QTextEdit*>())
        if (watched(box))
            connect(box, &QTextEdit::textChanged, this, [this, box] {
                if (box->document()->isUndoAvailable()) changed_ = true;
            });
    for (FlexGrid* grid : container->findChildren<FlexGrid*>())
        if (watched(grid) && !grids_.contains(grid)) watch(grid);
}

bool UnsavedEdits::confirmClose() {
    for (FlexGrid* grid : grids_)
        if (grid && grid->isEditing()) grid->FinishEditing(false);
    if (!changed_) return true;
    switch (ctx_.prompt->question(question_, Prompt::Buttons::SaveDiscardCancel, Prompt::Icon::Question,
                                  window_ ? window_->windowTitle() : QString())) {
        case Prompt::Answer::Yes: {
            // The save is this window's, wherever the keyboard is after the question.
            const SaveFromWindow from(window_);
            if (!save_ || !save_()) return false;
            changed_ = false;
            return true;
        }
        case Prompt::Answer::No:
            changed_ = false;
            return true;
        default:
            return false;
    }
}
