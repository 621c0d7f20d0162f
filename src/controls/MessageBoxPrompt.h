#pragma once
#include <QPointer>
#include <QWidget>

#include "core/Prompt.h"

// Asks the user through message and input boxes, titled with the program title.
class MessageBoxPrompt : public Prompt {
public:
    explicit MessageBoxPrompt(const QString& title) : title_(title) {}
    void setTitle(const QString& title) { title_ = title; }
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const QString& text, Icon icon, const QString& title) override;
    Answer question(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    bool input(const QString& text, const QString& title, QString& value) override;

private:
    QString title_;
    QPointer<QWidget> parent_;
};
