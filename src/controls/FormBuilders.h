#pragma once
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class FlexGrid;
class QBoxLayout;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QVBoxLayout;
class QWidget;
class cmd;

// Builders of a window's controls, as the calculators' frames build theirs: each makes a control in its
// parent under its name, or places a set of controls the way the windows lay them out (a caption beside
// each control, a row of buttons, a heading above a grid), so that a constructor says what the window
// holds instead of placing widgets one by one. Controls are made in the order of the calls, which is the
// order Tab visits them.

// A button that never shrinks below `minimum` (when one is given): the entry windows' row below the grid uses
// `kEntryButtonSize`.
cmd* NamedButton(QWidget* parent, const char* name, const QString& caption, const QSize& minimum = QSize());
inline constexpr QSize kEntryButtonSize{90, 28};
QComboBox* NamedCombo(QWidget* parent, const char* name);
QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text = QString());
QFrame* NamedFrame(QWidget* parent, const char* name);
QGroupBox* NamedGroup(QWidget* parent, const char* name, const QString& title);
// A grid that never shrinks below `minimum` (when one is given).
FlexGrid* NamedGrid(QWidget* parent, const char* name, const QSize& minimum = QSize());

// Radio buttons named `namePrefix`0, `namePrefix`1, … with the captions, in order.
QList<QRadioButton*> NamedRadioButtons(QWidget* parent, const QString& namePrefix, const QStringList& captions);

// A control and the caption of the label before it; `span` grid columns for the control.
struct CaptionedControl {
    QString caption;
    QWidget* control;
    int span = 1;
};

// Puts each control beside a new label of its caption into `grid`, `perRow` pairs to a row (label in
// the even column, control in the odd one), from row `firstRow`; returns the row after the last.
int AddCaptionedRows(QGridLayout* grid, QWidget* owner, const QList<CaptionedControl>& rows, int firstRow = 0,
                     int perRow = 1);

// Puts each row's widgets into consecutive columns of `grid`, a grid row each, from row `firstRow`.
void AddGridRows(QGridLayout* grid, const QList<QList<QWidget*>>& rows, int firstRow = 0);

// The widgets side by side at the right of a new row (a stretch of factor `stretch` before them).
QHBoxLayout* RightAlignedRow(const QList<QWidget*>& widgets, int stretch = 0);

// Adds the widgets to a box layout, in order.
void AddWidgets(QBoxLayout* layout, const QList<QWidget*>& widgets);

// A new 3x3 grid whose middle cell keeps what it holds at its designed size while the space around
// grows (the window's frames go into cell 1, 1).
QGridLayout* CentringLayout();

// Lays a frame out as a column: a centred heading above a grid; returns the column, for what follows the
// grid (its buttons).
QVBoxLayout* HeadingAboveGrid(QFrame* frame, QLabel* heading, FlexGrid* grid);
