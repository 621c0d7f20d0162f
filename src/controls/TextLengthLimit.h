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
// Watches a one-line box's pastes, by its keys (Ctrl+V, Shift+Insert) and by the Paste of its menu: `limit` gives
// the most characters the box takes at the time (0: none), `tell` shows the refusal. A paste that fits goes in as
// the keys could have typed it: without control characters (TypedText).
void RefuseLongPastes(QLineEdit* box, std::function<int()> limit, std::function<void(const QString&)> tell);
// True when the box's pastes are watched so.
bool HasPasteGuard(const QWidget* box);
// Watches the pastes (keys and menu) of every box of a window that is not watched yet: a one-line box takes no more
// than its maxLength, a multi-line box no more than its LimitTextLength; every pasted text without control characters
// (a multi-line box keeps its line breaks).
void GuardPastes(QWidget* root, const std::function<void(const QString&)>& tell);
