#pragma once
#include <QString>

class QFrame;
class QGridLayout;
class QLabel;
class QWidget;

// Names a project window, gives it its title and lays it out as a 3x3 grid whose middle cell keeps the
// window's frames at their designed size while the window grows.
QGridLayout* CentringGrid(QWidget* window, const char* name, const QString& title);

// Names a project window, gives it its title and centres one frame ("Frame1") in it, which keeps its
// designed size while the window grows; the window's controls go into the returned frame.
QFrame* CentredFrame(QWidget* window, const char* name, const QString& title);

// A centred heading label in a window's frame.
QLabel* HeadingLabel(QFrame* frame, const QString& text, const char* name);
