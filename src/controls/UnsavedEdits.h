#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class AppContext;
class FlexGrid;
class QWidget;

// Keeps track of figures typed into a window and not stored yet, and asks before they would be dropped:
// when the window is left by its Back or Exit button, closed with its frame's X, or closed with the other
// child windows, the user chooses "Save", "Discard" or "Cancel" (the window stays open).
class UnsavedEdits : public QObject {
    Q_OBJECT

public:
    static constexpr const char* Question = "The figures you typed have not been saved. Save them before closing?";

    // `save` stores the window's figures and returns false when they could not be stored; `question` is
    // what the user is asked.
    UnsavedEdits(AppContext& ctx, QWidget* window, std::function<bool()> save, const QString& question = Question);

    // Every edit stored into the grid's cells counts as typed and unsaved.
    void watch(FlexGrid* grid);
    // Every text typed, choice picked or box ticked by the user in the boxes, lists and tick boxes inside
    // `container` counts as unsaved too; what the program writes into them while loading does not. Grids
    // inside it are watched as by watch(). Controls in `except` are left out (a tick whose way out stores it).
    void watchInputs(QWidget* container, const QList<QWidget*>& except = {});
    void setChanged(bool changed = true) { changed_ = changed; }
    bool isChanged() const { return changed_; }

    // True when the window (or the part of it being left: Back to another frame, a switch of kind) may
    // close: nothing typed is unsaved, or the user saved (successfully) or discarded it. An edit still open
    // in a watched grid counts as typed.
    bool confirmClose();

private:
    AppContext& ctx_;
    QWidget* window_;
    std::function<bool()> save_;
    QString question_;
    QList<QPointer<FlexGrid>> grids_;
    bool changed_ = false;
};
