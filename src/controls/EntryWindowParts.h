#pragma once
#include <QString>

class QLabel;
class QWidget;
class cmd;

// Pieces the year-grid entry windows build alike.

// The bold, centred caption above the grid (Tahoma 9.75), named "LblCaption".
QLabel* MakeGridCaption(QWidget* parent, const QString& text = QString());

// A button of the row below the grid: named, captioned and at least 90 x 28.
cmd* MakeEntryButton(QWidget* parent, const char* name, const QString& caption);
