#include "controls/FirstField.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include "controls/FlexGrid.h"

namespace {

// Marks the field named for a part.
constexpr const char* kFirstFieldProperty = "qylFirstField";

// A control inside a grid (its cell editors) is never a field of its own.
bool InsideGrid(const QWidget* w, const QWidget* part) {
    for (const QWidget* p = w->parentWidget(); p && p != part; p = p->parentWidget())
        if (qobject_cast<const FlexGrid*>(p)) return true;
    return false;
}

// A control the user types into or chooses from; buttons, ticks and options are not.
bool TakesTyping(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return !t->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const FlexGrid*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// The first (or last) cell of a grid that takes typing: where Tab (or Shift+Tab) coming from the control before
// (after) it in tab order brings the keyboard.
void PlaceAtEdge(FlexGrid& grid, bool first) {
    if (first) {
        grid.SelectFirstTypedCell();
        return;
    }
    const FlexGridModel& m = grid.model();
    for (int row = m.Rows() - 1; row >= m.FixedRows(); --row)
        for (int col = m.Cols() - 1; col >= m.FixedCols(); --col) {
            if (!m.TakesTyping(row, col)) continue;
            grid.Select(row, col);
            grid.ShowCell(row, col);
            return;
        }
}

// Watches the grids of a window: the keyboard brought into one by Tab from another control starts at its first
// cell, by Shift+Tab at its last, so that the cursor shows where the keys go. A move inside the grid (from
// its cell editor) is not an entry.
class GridTabEntry : public QObject {
public:
    explicit GridTabEntry(QWidget* window) : QObject(window), focus_(QApplication::focusWidget()) {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focus_ = now; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn) return false;
        auto* grid = qobject_cast<FlexGrid*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The focus change is reported after the event: the control that had the keyboard is still known.
        const bool fromOutside = !focus_ || (focus_ != grid && !(grid && grid->isAncestorOf(focus_)));
        if (grid && fromOutside && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
            PlaceAtEdge(*grid, reason == Qt::TabFocusReason);
        return false;
    }

private:
    QPointer<QWidget> focus_;
};

}  // namespace

void EnterGridsByTabAtTheirEdge(QWidget* window) {
    if (!window) return;
    auto* entry = new GridTabEntry(window);
    for (FlexGrid* grid : window->findChildren<FlexGrid*>()) grid->installEventFilter(entry);
}

void SetFirstField(QWidget* part, QWidget* field) {
    if (part) part->setProperty(kFirstFieldProperty, QVariant::fromValue(QPointer<QWidget>(field)));
}

bool TakesKeyboard(const QWidget* field, const QWidget* part) {
    if (!field || !part || (field != part && !part->isAncestorOf(field))) return false;
    return field->isEnabled() && field->isVisibleTo(part->window()) && (field->focusPolicy() & Qt::TabFocus) &&
           !InsideGrid(field, part);
}

QWidget* FirstField(QWidget* part) {
    if (!part) return nullptr;
    // A field named for the part, or for a frame of it that is on show.
    QList<QWidget*> named{part};
    named += part->findChildren<QWidget*>();
    for (QWidget* w : named) {
        if (!w->property(kFirstFieldProperty).isValid()) continue;
        const auto field = w->property(kFirstFieldProperty).value<QPointer<QWidget>>();
        if (field && TakesKeyboard(field, part)) return field;
    }
    QWidget* firstControl = nullptr;
    // The tab order of the whole window, from the part on; its controls are the part's own.
    int guard = 0;
    for (QWidget* w = part->nextInFocusChain(); w && w != part && guard < 100000; w = w->nextInFocusChain(), ++guard) {
        // A control that hands its keyboard to another (a typed box to its inner box) is met as that one.
        if (w->focusProxy() || !TakesKeyboard(w, part)) continue;
        if (TakesTyping(w)) return w;
        if (!firstControl) firstControl = w;
    }
    return firstControl;
}

void PlaceGridCursorAtOpen(FlexGrid& grid) {
    const FlexGridModel& m = grid.model();
    // The first cell that takes typing by the grid's description of its cells; without one, every shown cell of
    // its data rows takes typing.
    if (m.TakesTyping(grid.Row(), grid.Col())) {
        grid.ShowCell(grid.Row(), grid.Col());
        return;
    }
    if (grid.SelectFirstTypedCell()) return;
    // Nothing takes typing (every figure computed): the cursor still shows a cell of the data rows.
    const int r = grid.Row(), c = grid.Col();
    if (r >= m.FixedRows() && r < m.Rows() && c >= m.FixedCols() && c < m.Cols() && m.isRowVisible(r) &&
        m.isColVisible(c))
        return;
    for (int row = m.FixedRows(); row < m.Rows(); ++row)
        for (int col = m.FixedCols(); col < m.Cols(); ++col)
            if (m.isRowVisible(row) && m.isColVisible(col)) {
                grid.Select(row, col);
                grid.ShowCell(row, col);
                return;
            }
}

void FocusField(QWidget* field) {
    if (!field) return;
    if (auto* grid = qobject_cast<FlexGrid*>(field)) PlaceGridCursorAtOpen(*grid);
    field->setFocus(Qt::OtherFocusReason);
    // A filled box is taken whole, as Tab takes it: what is typed replaces its text.
    if (auto* box = qobject_cast<QLineEdit*>(field)) box->selectAll();
}

void GiveKeyboard(QWidget* part) { FocusField(FirstField(part)); }
