#pragma once
#include <QString>

class QLabel;
class QWidget;

// Pieces the year-grid entry windows build alike.

// The bold, centred caption above the grid (Tahoma 9.75), named "LblCaption".
QLabel* MakeGridCaption(QWidget* parent, const QString& text = QString());
