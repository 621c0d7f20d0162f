#pragma once
#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

// Multi-line boxes have no maxLength of their own. These hold one to `length` characters as a
// one-line box does: what is typed beyond the limit (or set by code) is cut from the end of the inserted
// text, so the box never shows more than its column can store; a paste by its keys that would go beyond it is
// refused whole where its window watches the box's pastes (GuardPastes). 0 removes the limit.
void LimitTextLength(QPlainTextEdit* box, int length);
void LimitTextLength(QTextEdit* box, int length);

// The limit set above; 0 when the box has none.
int TextLengthLimit(const QWidget* box);

// A paste into a box or a grid cell's editor that would make its text longer than the column it is saved to is
// refused whole and said, never cut to fit: the message names the most characters it takes.
QString PastedTextTooLong(int length);
// A paste of several values (a row or a column copied from a sheet) into a box that takes one figure or date, or into
// a grid cell's editor where the grid takes no block, is refused and said: its values are never joined into one.
QString PastedSeveralValues();

// What a paste holds: a tab or a line break between two values makes it several values, as a row or a column copied
// from a sheet is. Those at its start and end separate nothing (a sheet's cell is copied with its line break).
bool HoldsSeveralValues(const QString& pasted);
// A paste as a one-line box of text takes it: the tabs and line breaks at its ends dropped, each other one a space
// ("Ram<TAB>Lal" gives "Ram Lal"), no other control character.
QString OneLinePaste(const QString& pasted);

// How a one-line box takes a paste of several values (HoldsSeveralValues). A box of text takes it on one line
// (OneLinePaste); one for which `oneValue` says true (a figure, a date, a string of digits) refuses it with
// PastedSeveralValues and keeps what it held. `block`, when given, takes it whole instead (a grid cell's editor
// hands it to its grid, which pastes it as the block it is) and returns false when it takes none: then refused too.
struct PastedValues {
    std::function<bool()> oneValue = nullptr;
    std::function<bool(const QString& pasted)> block = nullptr;
};

// Watches a one-line box's pastes, by its keys (Ctrl+V, Shift+Insert) and by the Paste of its menu: `limit` gives
// the most characters the box takes at the time (0: none), `tell` shows the refusal, `values` says how a paste of
// several values goes. A paste that fits goes in as the keys could have typed it: without control characters.
void RefuseLongPastes(QLineEdit* box, std::function<int()> limit, std::function<void(const QString&)> tell,
                      PastedValues values = {});
// True when the box's pastes are watched so.
bool HasPasteGuard(const QWidget* box);
// Watches the pastes (keys and menu) of every box of a window that is not watched yet: a one-line box takes no more
// than its maxLength, a multi-line box no more than its LimitTextLength; every pasted text without control characters
// (a one-line box takes a paste of several values on one line, OneLinePaste; a multi-line box keeps its line breaks
// and takes a tab as a space).
void GuardPastes(QWidget* root, const std::function<void(const QString&)>& tell);
