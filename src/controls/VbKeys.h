#pragma once
#include <Qt>

class QKeyEvent;

// The key and mouse codes that the program's own controls hand to their hosts in their key and
// mouse events: virtual key codes, shift masks (1 Shift, 2 Ctrl, 4 Alt), typed character codes and
// mouse button codes (1 left, 2 right, 4 middle).
namespace VbKeys {

// The virtual key code of a key: letters, digits, function keys, editing and movement keys, Shift, Ctrl,
// Alt and the punctuation keys unshifted; with `keypad`, the number pad's digits and operators. 0 for
// any other key (the asterisk off the number pad among them).
int VirtualKey(int qtKey, bool keypad);
// The virtual key code of a key press: VirtualKey, with Pause, Caps Lock and the asterisk of the 8 key.
int KeyCode(const QKeyEvent& event);
int ShiftMask(Qt::KeyboardModifiers modifiers);
// The character code the key types: Ctrl+letter gives 1 to 26, Backspace 8, Enter 13, printable
// characters their code; 0 for keys that type nothing (arrows, Delete, Escape, Alt combinations).
int KeyAscii(const QKeyEvent& event);
int MouseButton(Qt::MouseButtons buttons);

}  // namespace VbKeys
