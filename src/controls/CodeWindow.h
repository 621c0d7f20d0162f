#pragma once
#include <QString>

class QWidget;
class WindowHost;

// A window that shows the figures of one code (a detail code, a screen code) handed over in FlagType.
// Each window exists once: asked for again while open, it is raised for the same code and loaded
// afresh for another one (what was typed and not saved is dropped, as Back drops it).
class CodeWindow {
public:
    virtual ~CodeWindow() = default;
    // The code the window loaded with and uses in every statement.
    virtual QString loadedCode() const = 0;
    // Loads the window afresh for a code.
    virtual void loadForCode(const QString& code) = 0;
};

// Shows the named window for a code: an open window of that name is raised, after loading afresh when
// it is a CodeWindow holding another code; otherwise a new one opens. Returns the window, or nullptr
// when no window of that name is registered.
QWidget* ShowWindowForCode(WindowHost& host, const QString& name, const QString& code);
