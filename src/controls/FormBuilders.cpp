/*
 * Makes named controls and places existing widgets into Qt layouts for window constructors. Each
 * Named* function creates its widget through the Named template, which forwards the arguments to
 * the widget's constructor (parent last) and sets the object name; buttons and grids may also get
 * a minimum size. The layout helpers place captioned pairs and plain rows into a QGridLayout,
 * build a right-aligned button row and a stretch-centred 3x3 grid, and put a heading above a grid.
 */
#include "controls/FormBuilders.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "controls/Cmd.h"
#include "controls/FlexGrid.h"

namespace {

// A widget made with `args` (its parent last) and named.
template <class W, class... Args>
W* Named(const char* name, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(name);
    return w;
}

}  // namespace

// An invalid (default) QSize means no minimum is set.
cmd* NamedButton(QWidget* parent, const char* name, const QString& caption, const QSize& minimum) {
    auto* b = Named<cmd>(name, caption, parent);
    if (minimum.isValid()) b->setMinimumSize(minimum);
    return b;
}
QComboBox* NamedCombo(QWidget* parent, const char* name) { return Named<QComboBox>(name, parent); }
QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text) { return Named<QLabel>(name, text, parent); }
QFrame* NamedFrame(QWidget* parent, const char* name) { return Named<QFrame>(name, parent); }

QGroupBox* NamedGroup(QWidget* parent, const char* name, const QString& title) {
    return Named<QGroupBox>(name, title, parent);
}

FlexGrid* NamedGrid(QWidget* parent, const char* name, const QSize& minimum) {
    auto* g = Named<FlexGrid>(name, parent);
    if (minimum.isValid()) g->setMinimumSize(minimum);
    return g;
}

QList<QRadioButton*> NamedRadioButtons(QWidget* parent, const QString& namePrefix, const QStringList& captions) {
    QList<QRadioButton*> buttons;
    // Names carry the index, so the captions {"A", "B"} with the prefix "opt" give opt0 and opt1.
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], parent);
        b->setObjectName(namePrefix + QString::number(i));
        buttons << b;
    }
    return buttons;
}

int AddCaptionedRows(QGridLayout* grid, QWidget* owner, const QList<CaptionedControl>& rows, int firstRow, int perRow) {
    int i = 0;
    for (const CaptionedControl& r : rows) {
        // Pair i goes to row firstRow + i / perRow, with its label in column 2 * (i % perRow).
        // With perRow 2, pair 3 lands in row firstRow + 1, columns 2 and 3.
        const int row = firstRow + i / perRow, column = (i % perRow) * 2;
        grid->addWidget(new QLabel(r.caption, owner), row, column);
        grid->addWidget(r.control, row, column + 1, 1, r.span);
        ++i;
    }
    // Rounds the pair count up to whole rows: 5 pairs with perRow 2 and firstRow 0 return 3, and
    // no pairs return firstRow.
    return firstRow + (i + perRow - 1) / perRow;
}

void AddGridRows(QGridLayout* grid, const QList<QList<QWidget*>>& rows, int firstRow) {
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) grid->addWidget(rows[r][c], firstRow + r, c);
}

QHBoxLayout* RightAlignedRow(const QList<QWidget*>& widgets, int stretch) {
    auto* h = new QHBoxLayout;
    // The stretch goes first, so it takes the spare width and pushes the widgets right.
    h->addStretch(stretch);
    AddWidgets(h, widgets);
    return h;
}

void AddWidgets(QBoxLayout* layout, const QList<QWidget*>& widgets) {
    for (QWidget* w : widgets) layout->addWidget(w);
}

QGridLayout* CentringLayout() {
    auto* grid = new QGridLayout;
    // Only the outer rows and columns stretch, so row and column 1 keep their contents' size,
    // centred.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    return grid;
}

QVBoxLayout* HeadingAboveGrid(QFrame* frame, QLabel* heading, FlexGrid* grid) {
    // Passing the frame installs this column as the frame's layout.
    auto* column = new QVBoxLayout(frame);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    column->addWidget(grid);
    return column;
}
