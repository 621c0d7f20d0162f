#pragma once
#include <QWidget>
#include <functional>
#include <memory>

#include "controls/PropertyBag.h"
#include "controls/TextWymRules.h"
#include "core/Prompt.h"

class QLineEdit;
class Prompt;
class TextWymEdit;

// The program's typed text box: one line edit (`Text1`) filling the control, with a text type
// that filters the keys typed (0 text, 1 amount "0.00", 2 whole number, 3 date dd/MM/yyyy,
// 4 digits), a numeric limit checked when the box is left, capitals at the start of words, and a
// focus look. Enter moves the focus on; the apostrophe can be typed in no type.
class TextWym : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(int MaxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(bool Locked READ isLocked WRITE setLocked)
    Q_PROPERTY(bool Border READ hasBorder WRITE setBorder)
    Q_PROPERTY(int Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int Appearance READ appearance WRITE setAppearance)
    Q_PROPERTY(QString TextLimit READ textLimit WRITE setTextLimit)
    Q_PROPERTY(int TextType READ textType WRITE setTextType)

public:
    // Messages go to `prompt` when given, else to message boxes over the control's window.
    explicit TextWym(QWidget* parent = nullptr, Prompt* prompt = nullptr);
    ~TextWym() override;

    QString text() const;
    void setText(const QString& text);
    // 0 means no limit.
    int maxLength() const;
    void setMaxLength(int length);
    bool isLocked() const;
    void setLocked(bool locked);
    bool hasBorder() const;
    void setBorder(bool border);
    // 0 left, 1 right, 2 centred.
    int alignment() const;
    void setAlignment(int alignment);
    // 0 flat, 1 three-dimensional.
    int appearance() const { return appearance_; }
    void setAppearance(int appearance);
    // "min:max"; anything without ":" sets the default limit.
    QString textLimit() const { return limitText_; }
    void setTextLimit(const QString& limit);
    int textType() const { return type_; }
    void setTextType(int type);

    void setPrompt(Prompt* prompt) { prompt_ = prompt; }
    // What a date box answers to a typed text that is no date (a window's own message; ours by default).
    void setDateRefusal(const QString& message) { dateRefusal_ = message; }
    // A date box whose date starts or ends a schedule (a loan's, an investment's) refuses a date outside the
    // dates a schedule runs on, naming the box's date (`what`, "Date of Disbursement") and the range.
    void setScheduleDate(const QString& what) { scheduleDate_ = what; }
    // A window's own check of the text left in the box (a PIN, a PAN, an e-mail), after the type's rules: it
    // may rewrite the text, and returns the message refusing it ("" when it passes). A refused text is told
    // with `icon`, on leaving and on settle() alike, and the box keeps the keyboard.
    void setTextCheck(std::function<QString(QString& text)> check, Prompt::Icon icon = Prompt::Icon::None) {
        textCheck_ = std::move(check);
        textCheckIcon_ = icon;
    }
    bool hasTextCheck() const { return bool(textCheck_); }
    // A rule the window applies to every date the box reads, after the reading (a month end, a repayment
    // date on the loan's schedule): given "dd/MM/yyyy", it gives the date the box shows. Leaving the box
    // and settle() apply it alike.
    void setDateRule(std::function<QString(const QString&)> rule) { dateRule_ = std::move(rule); }
    // Settles the text the user is typing as leaving the box would (the type's normalisation, the limit
    // message, a refused date or figure), while the keyboard stays in the box: a window calls it before it
    // reads the box for a save that did not leave it (an access key, a question on closing). False when
    // the box answered with a message (a typed date or figure refused, the box back at what it held; a
    // figure outside the limit, clamped), so that the user sees it before anything goes on; true when
    // nothing was being typed. A box left by Tab, Enter or a click that refuses what was typed takes the
    // keyboard back, so that the correction typed next lands in it.
    bool settle();
    QLineEdit* lineEdit() const;

    // The saved design values (keys "Text", "Enabled", "MaxLength", "Locked", "Border",
    // "Alignment", "Appearance", "TTYPE", "TLimit").
    void writeProperties(PropertyBag& bag) const;
    void readProperties(const PropertyBag& bag);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The arguments may be changed by the host: a KeyPress handler that sets keyAscii to 0 stops
    // the key; the pointer position of MouseDown is in pixels.
    void KeyPress(int& keyAscii);
    void KeyDown(int& keyCode, int& shift);
    void KeyUP(int& keyCode, int& shift);
    void MouseDown(int& button, int& shift, float& x, float& y);
    void Change();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class TextWymEdit;
    TextWymRules::Limit limit() const;
    void SetFocusLook();
    void SetNormalLook();
    void setBackground(const QColor& colour);
    void showMessage(const QString& text, Prompt::Icon icon = Prompt::Icon::None);
    // Handlers of the inner box; true when the event was handled here.
    bool editKeyPress(QKeyEvent* event);
    // One typed character through the host's KeyPress and the filter; `event` is the key that
    // typed it (none for composed text). True when handled here.
    bool typeCharacter(int keyAscii, QKeyEvent* event = nullptr);
    void editKeyRelease(QKeyEvent* event);
    void editFocusIn();
    void editFocusOut();
    // The look of a box the keyboard has left (normal, or locked).
    void leaveLook();
    void editMousePress(QMouseEvent* event);
    // The type's rules and the window's check for a text left by the user: taken; taken and told (a figure
    // clamped to the limit); or refused with a message, the box back at what it held.
    enum class Settled { Taken, Told, Refused };
    Settled settleText();
    Settled settleType();

    // Lets the inner box hold at least the text it shows: a text set by the program longer than the box's
    // length (a column kept wider than the program's) is shown whole, and typing never adds beyond it.
    void fitLengthToText();

    TextWymEdit* edit_;
    int maxLength_ = 75;  // the box's length; 0 none
    int type_ = 0;
    QString limitText_ = TextWymRules::kDefaultLimit;
    int appearance_ = 1;
    Prompt* prompt_ = nullptr;
    std::unique_ptr<Prompt> ownPrompt_;
    // The text the box held when the user entered it (or the program last set): what a refused date
    // gives back.
    QString heldText_;
    bool pasteRefused_ = false;  // the last paste was refused: its key release leaves the text as it is
    QString dateRefusal_ = TextWymRules::kDateRefusal;
    QString scheduleDate_;
    std::function<QString(QString&)> textCheck_;
    Prompt::Icon textCheckIcon_ = Prompt::Icon::None;
    std::function<QString(const QString&)> dateRule_;
};
