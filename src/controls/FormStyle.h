#pragma once
#include <QColor>
#include <QIcon>

class QLabel;
class QWidget;
class FlexGrid;

// Gives a data window the common look of the program: the window colour (the vendor's
// "FormBackColour", else RGB(181, 201, 238)) and the main window's icon; Tahoma in labels, frames,
// check boxes, option buttons, list boxes and drawn buttons; labels in capitals (except `LblMsg`);
// white drawn buttons with the standard pictures by caption; the grid defaults. Text boxes, combo
// boxes and typed text boxes keep their design look. `icon` null takes the application's icon.
void ApplyFormStyle(QWidget* form, const QString& vendorDir, const QIcon& icon = QIcon());
// The same with the window colour already worked out.
void ApplyFormStyle(QWidget* form, const QColor& windowColour, const QIcon& icon = QIcon());
// The grid defaults every window's layout starts from.
void ApplyGridDefaults(FlexGrid& grid, const QColor& windowColour);

// A label whose caption holds an access key ("&Land") gets the control after it as its buddy, so
// that the key is underlined and moves the focus there; without one, the caption is shown plain.
void GiveAccessKey(QLabel* label);
// A caption as it is shown: each "&" marker dropped, "&&" as one ampersand.
QString ShownCaption(const QString& caption);
// A disabled control keeps the text colours of an enabled one (notes shown for reading only).
void KeepReadableWhenDisabled(QWidget* w);
