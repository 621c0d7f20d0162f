#pragma once
#include <QColor>
#include <QIcon>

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
