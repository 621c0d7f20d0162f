#include "controls/MessageBoxPrompt.h"

#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>

#include "controls/TextLengthLimit.h"

// Every box is also written to the standard error with its text: a box that nobody answers (a program
// started without a screen to look at, or by a test) still says what it asks.
static void writeOut(const char* kind, const QString& title, const QString& text) {
    std::fprintf(stderr, "qylcma-prompt %s \"%s\": %s\n", kind, title.toLocal8Bit().constData(),
                 text.toLocal8Bit().constData());
    std::fflush(stderr);
}

static QMessageBox::Icon toIcon(Prompt::Icon i) {
    switch (i) {
        case Prompt::Icon::Information:
            return QMessageBox::Information;
        case Prompt::Icon::Warning:
            return QMessageBox::Warning;
        case Prompt::Icon::Critical:
            return QMessageBox::Critical;
        case Prompt::Icon::Question:
            return QMessageBox::Question;
        default:
            return QMessageBox::NoIcon;
    }
}

void MessageBoxPrompt::message(const QString& text, Icon icon, const QString& title) {
    writeOut("message", title.isEmpty() ? title_ : title, text);
    QMessageBox box(toIcon(icon), title.isEmpty() ? title_ : title, text, QMessageBox::Ok, parent_);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);  // an address or path can be copied
    box.exec();
}

Prompt::Answer MessageBoxPrompt::question(const QString& text, Buttons buttons, Icon icon, const QString& title) {
    writeOut("question", title.isEmpty() ? title_ : title, text);
    QMessageBox::StandardButtons b = QMessageBox::Ok;
    switch (buttons) {
        case Buttons::Ok:
            b = QMessageBox::Ok;
            break;
        case Buttons::OkCancel:
            b = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case Buttons::YesNo:
            b = QMessageBox::Yes | QMessageBox::No;
            break;
        case Buttons::YesNoCancel:
            b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
        case Buttons::YesNoDefaultNo:
            b = QMessageBox::Yes | QMessageBox::No;
            break;
        case Buttons::SaveDiscardCancel:
            b = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
            break;
    }
    QMessageBox box(toIcon(icon), title.isEmpty() ? title_ : title, text, b, parent_);
    if (buttons == Buttons::YesNoDefaultNo) box.setDefaultButton(QMessageBox::No);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (buttons == Buttons::SaveDiscardCancel) box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
        case QMessageBox::Yes:
        case QMessageBox::Save:
            return Answer::Yes;
        case QMessageBox::No:
        case QMessageBox::Discard:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return Answer::Ok;
    }
}

bool MessageBoxPrompt::input(const QString& text, const QString& title, QString& value) {
    writeOut("input", title.isEmpty() ? title_ : title, text);
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(title.isEmpty() ? title_ : title);
    dialog.setLabelText(text);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(value);
    // Its box takes a paste as every box of the program does: without control characters.
    GuardPastes(&dialog, [this](const QString& m) { message(m, Icon::Information, QString()); });
    if (dialog.exec() != QDialog::Accepted) return false;
    value = dialog.textValue();
    return true;
}
