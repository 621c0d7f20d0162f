#pragma once

class QPlainTextEdit;
class QTextEdit;
class QWidget;

// Multi-line boxes have no maxLength of their own. These hold one to `length` characters as a
// one-line box does: what is typed or pasted beyond the limit is cut from the end of the inserted
// text, so the box never shows more than its column can store. 0 removes the limit.
void LimitTextLength(QPlainTextEdit* box, int length);
void LimitTextLength(QTextEdit* box, int length);

// The limit set above; 0 when the box has none.
int TextLengthLimit(const QWidget* box);
