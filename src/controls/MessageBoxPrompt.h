#pragma once
#include <QPointer>
#include <QWidget>

#include "core/Prompt.h"

class QDialog;

// Shows a message box, question or input box modal and returns its result, answering only keys the user
// gave it: keys typed before it came up, or so soon after that nobody could have read it (type-ahead meant
// for the window), answer nothing; they wait with the rest of the window's input (see ExecModal) and go on, once
// the box has closed, to the control that had the keyboard, so the first key the user gives the box answers it
// and no key typed for the window is lost.
int ExecAnsweringFreshKeys(QDialog& box);
// Shows a window of the program modal over the others and returns its result. Meanwhile what reaches the windows
// beneath it (a key typed right behind the one that opened it, before it took the keyboard) waits, and goes on once
// it has closed: nothing beneath closes under the code that opened it. The message, question and input boxes are
// run so too.
int ExecModal(QDialog& dialog);
// A message's text as a box shows it on the smallest screen the program runs on: a long list is cut after
// its first lines with "... and N more", an overlong line after its first characters.
QString FitMessageToScreen(const QString& text);

// Asks the user through message and input boxes, titled with the program title.
class MessageBoxPrompt : public Prompt {
public:
    explicit MessageBoxPrompt(const QString& title) : title_(title) {}
    void setTitle(const QString& title) { title_ = title; }
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const QString& text, Icon icon, const QString& title) override;
    Answer question(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    bool input(const QString& text, const QString& title, QString& value, int length) override;

private:
    QString title_;
    QPointer<QWidget> parent_;
};
