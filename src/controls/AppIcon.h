#pragma once
#include <QIcon>

// The program's own icon (window, task bar, About), built into the program.
QIcon AppIcon();
