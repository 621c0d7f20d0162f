#pragma once
#include <Qt>

class QKeyEvent;

// The key and mouse codes that the program's own controls hand to their hosts in their key and
// mouse events: virtual key codes, shift masks (1 Shift, 2 Ctrl, 4 Alt), typed character codes and
// mouse button codes (1 left, 2 right, 4 middle).
namespace VbKeys {

int KeyCode(const QKeyEvent& event);
int ShiftMask(Qt::KeyboardModifiers modifiers);
// The character code the key types: Ctrl+letter gives 1 to 26, Backspace 8, Enter 13, printable
// characters their code; 0 for keys that type nothing (arrows, Delete, Escape, Alt combinations).
int KeyAscii(const QKeyEvent& event);
int MouseButton(Qt::MouseButtons buttons);

}  // namespace VbKeys
