#pragma once
#include <QString>

// How the logic asks the user something or tells them something. The windows supply message
// boxes; tests supply scripted answers.
class Prompt {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    // SaveDiscardCancel answers Yes for "Save" and No for "Discard".
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo, SaveDiscardCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompt() = default;
    virtual void message(const QString& text, Icon icon = Icon::None, const QString& title = QString()) = 0;
    virtual Answer question(const QString& text, Buttons buttons = Buttons::YesNo, Icon icon = Icon::Question,
                            const QString& title = QString()) = 0;
    // Asks for a text to go into a field of `length` characters (0: one without a length): the box takes no
    // more than that, by typing or by a paste. Returns false when the user cancelled.
    virtual bool input(const QString& text, const QString& title, QString& value, int length) = 0;
};
