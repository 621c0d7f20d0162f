#pragma once

class QWidget;
struct ProgramState;

// The design height of a child window of the main window, in pixels (7350 twips).
inline constexpr int ChildWindowDesignHeight = 490;

// Scales a window and its controls to the screen height (screen height / 600), keeping the factor
// in state.ScreenScaleFactor. A screen 600 pixels high changes nothing. A child window of the
// main window first takes its design height; a maximised window keeps its size and place while
// its controls are still scaled. Hidden and zero-width grid columns keep their width.
// screenHeight 0 reads the height of the window's screen.
void ScaleFormToScreen(QWidget* window, ProgramState& state, int screenHeight = 0);
