#include "controls/TextWym.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

#include "controls/MessageBoxPrompt.h"
#include "controls/TextLengthLimit.h"
#include "controls/VbKeys.h"

using namespace TextWymRules;

namespace {
const QColor kLockedBack(0xE0, 0xE0, 0xE0);
const QColor kNormalBack(Qt::white);
constexpr int kUnlimited = 32767;
}  // namespace

// The inner line edit: hands its keys, focus changes and mouse presses to the control first.
class TextWymEdit : public QLineEdit {
public:
    explicit TextWymEdit(TextWym* owner) : QLineEdit(owner), owner_(owner) {
        // The keyboard may come back to this window in another control (one the window chose while a message
        // was up): the box is left then, though it never had the focus to lose.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (inside && now && now != this && now->window() == window()) leave();
        });
    }
    bool inside = false;  // the user is working in the box (focus entered and not yet left)
    void moveFocusOn() { focusNextPrevChild(true); }
    void baseKeyPress(QKeyEvent* e) { QLineEdit::keyPressEvent(e); }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (!owner_->editKeyPress(e)) QLineEdit::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        QLineEdit::keyReleaseEvent(e);
        owner_->editKeyRelease(e);
    }
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        // Coming back to the window, or closing a pop-up menu, is not entering the box again.
        if (inside && (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)) return;
        inside = true;
        // The click that brings the keyboard here would put the caret where it points: it selects instead.
        clickEntering_ = e->reason() == Qt::MouseFocusReason;
        owner_->editFocusIn();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        // Switching to another window or opening a pop-up menu does not leave the box.
        if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
        leave();
    }
    void inputMethodEvent(QInputMethodEvent* e) override {
        // Characters composed by an input method pass the same filter as typed keys.
        const QString commit = e->commitString();
        if (commit.isEmpty() || isReadOnly()) {
            QLineEdit::inputMethodEvent(e);
            return;
        }
        QInputMethodEvent composing(e->preeditString(), e->attributes());
        QLineEdit::inputMethodEvent(&composing);
        for (const QChar c : commit) owner_->typeCharacter(c.unicode());
    }
    void mousePressEvent(QMouseEvent* e) override {
        owner_->editMousePress(e);
        QLineEdit::mousePressEvent(e);
        // A click into the box selects its whole text, as Tab does, so that what is typed next replaces it.
        // Until the button is released the pointer's moves do not narrow that selection.
        holdSelection_ = clickEntering_ && e->button() == Qt::LeftButton;
        clickEntering_ = false;
        if (holdSelection_) selectAll();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!holdSelection_) QLineEdit::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLineEdit::mouseReleaseEvent(e);
        holdSelection_ = false;
    }

private:
    void leave() {
        if (!inside) return;
        inside = false;
        // A box whose window is closing (or whose frame is hidden) is not left: nothing is checked or shown
        // then, but it takes its normal look again.
        if (!owner_->isVisible()) {
            owner_->leaveLook();
            return;
        }
        owner_->editFocusOut();
    }

    TextWym* owner_;
    bool clickEntering_ = false;  // the focus came with a mouse press not yet delivered
    bool holdSelection_ = false;  // that press selected the whole text; its button is still down
};

TextWym::TextWym(QWidget* parent, Prompt* prompt) : QWidget(parent), edit_(new TextWymEdit(this)), prompt_(prompt) {
    edit_->setObjectName("Text1");
    QFont f("Tahoma");
    f.setPointSizeF(8.25);
    setFont(f);
    edit_->setMaxLength(75);
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);
    setBackground(palette().color(QPalette::Base));
    connect(edit_, &QLineEdit::textChanged, this, [this] { emit Change(); });
    connect(edit_, &QLineEdit::textEdited, this, [this] { fitLengthToText(); });
    // A paste longer than the box takes is refused and said, never cut to fit.
    // A box without a length of its own takes what its line takes. A box that reads one figure, date or string
    // of digits refuses a row or column of them, which joined would read as another.
    RefuseLongPastes(
        edit_, [this] { return maxLength() > 0 ? maxLength() : kUnlimited; },
        [this](const QString& message) {
            pasteRefused_ = true;
            showMessage(message);
        },
        {.oneValue = [this] { return type_ == Decimal || type_ == Integer || type_ == Date || type_ == Digits; }});
    resize(edit_->sizeHint());
}

TextWym::~TextWym() = default;

QString TextWym::text() const { return edit_->text(); }
void TextWym::setText(const QString& text) {
    // Raised first: the line edit would cut the text to its length.
    edit_->setMaxLength(std::max(maxLength_ <= 0 ? kUnlimited : maxLength_, int(text.size())));
    edit_->setText(text);
    heldText_ = text;
}

void TextWym::fitLengthToText() {
    edit_->setMaxLength(std::max(maxLength_ <= 0 ? kUnlimited : maxLength_, int(edit_->text().size())));
}

int TextWym::maxLength() const { return maxLength_ >= kUnlimited ? 0 : maxLength_; }
void TextWym::setMaxLength(int length) {
    maxLength_ = std::max(length, 0);
    fitLengthToText();
}

bool TextWym::isLocked() const { return edit_->isReadOnly(); }
void TextWym::setLocked(bool locked) {
    edit_->setReadOnly(locked);
    // A locked box takes neither the focus nor the mouse, and shows the locked background.
    edit_->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    edit_->setAttribute(Qt::WA_TransparentForMouseEvents, locked);
    setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    setBackground(locked ? kLockedBack : QGuiApplication::palette().color(QPalette::Base));
}

bool TextWym::hasBorder() const { return edit_->hasFrame(); }
void TextWym::setBorder(bool border) { edit_->setFrame(border); }

int TextWym::alignment() const {
    const Qt::Alignment a = edit_->alignment();
    if (a & Qt::AlignRight) return 1;
    if (a & Qt::AlignHCenter) return 2;
    return 0;
}

void TextWym::setAlignment(int alignment) {
    Qt::Alignment h = Qt::AlignLeft;
    if (alignment == 1) h = Qt::AlignRight;
    if (alignment == 2) h = Qt::AlignHCenter;
    edit_->setAlignment(h | Qt::AlignVCenter);
}

void TextWym::setAppearance(int appearance) { appearance_ = appearance; }

Limit TextWym::limit() const { return ParseLimit(limitText_); }

void TextWym::setTextLimit(const QString& limit) {
    if (!limit.contains(':')) {
        limitText_ = kDefaultLimit;
        return;
    }
    limitText_ = NormaliseLimitText(limit);
    if (type_ == Decimal || type_ == Integer) setText(Normalise(text(), type_, this->limit()));
}

void TextWym::setTextType(int type) {
    type_ = type;
    switch (type) {
        case PlainText:
            setAlignment(0);
            break;
        case Decimal:
        case Integer:
        case Date:
            setText(Normalise(text(), type, limit()));
            setAlignment(1);
            break;
        case Digits:
            setText(Normalise(text(), type, limit()));
            setAlignment(0);
            break;
        default:
            break;
    }
}

QLineEdit* TextWym::lineEdit() const { return edit_; }

void TextWym::writeProperties(PropertyBag& bag) const {
    if (!text().isEmpty()) bag.write("Text", text());
    if (!isEnabled()) bag.write("Enabled", false);
    if (maxLength() != 0) bag.write("MaxLength", maxLength());
    if (isLocked()) bag.write("Locked", true);
    if (!hasBorder()) bag.write("Border", 0);
    if (alignment() != 0) bag.write("Alignment", alignment());
    if (appearance_ != 1) bag.write("Appearance", appearance_);
    bag.write("TTYPE", type_);
    bag.write("TLimit", limitText_);
}

void TextWym::readProperties(const PropertyBag& bag) {
    // Values go to the inner box as saved, without re-formatting the text.
    edit_->setText(bag.read("Text", QString()).toString());
    const bool enabled = bag.read("Enabled", true).toBool();
    setMaxLength(bag.read("MaxLength", 0).toInt());
    const bool locked = bag.read("Locked", false).toBool();
    edit_->setReadOnly(locked);
    edit_->setFrame(bag.read("Border", 1).toInt() == 1);
    setAlignment(bag.read("Alignment", 0).toInt());
    appearance_ = bag.read("Appearance", 1).toInt();
    type_ = bag.read("TTYPE", 0).toInt();
    limitText_ = bag.read("TLimit", kDefaultLimit).toString();
    setEnabled(enabled);
    setBackground(locked ? kLockedBack : QGuiApplication::palette().color(QPalette::Base));
}

QSize TextWym::sizeHint() const { return edit_->sizeHint(); }
QSize TextWym::minimumSizeHint() const { return edit_->minimumSizeHint(); }

void TextWym::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    edit_->setGeometry(rect());
}

void TextWym::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The inner box's font follows the control's; the focus look only makes it bold.
    if (event->type() == QEvent::FontChange) {
        QFont f = font();
        f.setBold(edit_->font().bold());
        edit_->setFont(f);
    }
}

void TextWym::setBackground(const QColor& colour) {
    QPalette p = edit_->palette();
    p.setColor(QPalette::Base, colour);
    edit_->setPalette(p);
}

void TextWym::SetFocusLook() {
    setBackground(QGuiApplication::palette().color(QPalette::ToolTipBase));
    QFont f = font();
    f.setBold(true);
    edit_->setFont(f);
    edit_->selectAll();
}

void TextWym::SetNormalLook() {
    setBackground(kNormalBack);
    QFont f = font();
    f.setBold(false);
    edit_->setFont(f);
}

void TextWym::showMessage(const QString& text, Prompt::Icon icon) {
    if (!prompt_) {
        auto* boxes = new MessageBoxPrompt(QGuiApplication::applicationDisplayName());
        boxes->setParent(window());
        ownPrompt_.reset(boxes);
        prompt_ = boxes;
    }
    prompt_->message(text, icon);
}

bool TextWym::editKeyPress(QKeyEvent* event) {
    int keyCode = VbKeys::KeyCode(*event);
    int shift = VbKeys::ShiftMask(event->modifiers());
    const int pressed = keyCode;
    emit KeyDown(keyCode, shift);
    const int typed = VbKeys::KeyAscii(*event);
    if (typed == 0) {
        // Keys that type nothing go to the box unfiltered, unless the host cleared the key code.
        return pressed != 0 && keyCode == 0;
    }
    return typeCharacter(typed, event);
}

bool TextWym::typeCharacter(int typed, QKeyEvent* event) {
    int keyAscii = typed;
    emit KeyPress(keyAscii);

    const QString current = text();
    const int selStart = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
    const int selLength = edit_->selectedText().size();
    switch (FilterKey(keyAscii, type_, current, selStart, selLength, limit())) {
        case KeyAction::Refuse:
            return true;
        case KeyAction::MoveFocus:
            edit_->moveFocusOn();
            return true;
        case KeyAction::Accept:
            break;
    }
    if (event && keyAscii == typed) return false;  // the key goes to the box as it was typed
    if (keyAscii == 8) {
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        edit_->baseKeyPress(&back);
    } else if (keyAscii >= 1 && keyAscii <= 26) {
        QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_A + keyAscii - 1, Qt::ControlModifier);
        edit_->baseKeyPress(&ctrl);
    } else if (keyAscii >= 32) {
        edit_->insert(QString(QChar(keyAscii)));
    }
    return true;
}

void TextWym::editKeyRelease(QKeyEvent* event) {
    int keyCode = VbKeys::KeyCode(*event);
    int shift = VbKeys::ShiftMask(event->modifiers());
    emit KeyUP(keyCode, shift);
    if (event->key() == Qt::Key_V && event->modifiers() == Qt::ControlModifier &&
        !std::exchange(pasteRefused_, false)) {
        // A paste is normalised at once; a pasted text that is no date or no number, or a figure outside the
        // limit, stays as pasted until the box is left, where it is refused or told (never clamped unseen).
        const QString normalised = Normalise(text(), type_, limit());
        const std::optional<double> figure = ReadTypedFigure(text());
        const bool unread = (type_ == Date && normalised.isEmpty() && !text().trimmed().isEmpty()) ||
                            ((type_ == Decimal || type_ == Integer) && (!figure || OutsideLimit(*figure, limit())));
        if (!unread) edit_->setText(normalised);
        edit_->end(false);
    }
}

void TextWym::editFocusIn() {
    heldText_ = text();
    pasteRefused_ = false;  // the release of a refused paste went to its message
    SetFocusLook();
    if ((type_ == Decimal || type_ == Integer) && LeadingValue(text()) == 0) edit_->setText(QString());
}

void TextWym::editFocusOut() {
    leaveLook();
    // After the message of a refused entry the box has the keyboard again, before any key typed meanwhile is
    // read: the correction the user types at once lands here, never in the box the keyboard was going to. A
    // figure clamped to the limit is taken (and told): the keyboard goes on.
    if (settleText() == Settled::Refused && isVisible() && isEnabled() && !isLocked())
        edit_->setFocus(Qt::OtherFocusReason);
}

void TextWym::leaveLook() {
    if (!isLocked()) {
        SetNormalLook();
    } else {
        // A locked box that took the focus goes back to its locked look.
        setBackground(kLockedBack);
        edit_->setFont(font());
    }
}

bool TextWym::settle() { return !edit_->inside || settleText() == Settled::Taken; }

TextWym::Settled TextWym::settleText() {
    const Settled typed = settleType();
    if (typed != Settled::Taken || !textCheck_) return typed;
    QString checked = text();
    const QString refusal = textCheck_(checked);
    if (checked != text()) setText(checked);
    if (refusal.isEmpty()) return Settled::Taken;
    showMessage(refusal, textCheckIcon_);
    return Settled::Refused;
}

TextWym::Settled TextWym::settleType() {
    switch (type_) {
        case PlainText:
            setText(ProperCaseText(text()));
            break;
        case Decimal:
        case Integer: {
            // A typed or pasted text that is no number never takes the place of the figure the box held (a
            // text passed over untouched is shown as before).
            const std::optional<double> value = ReadTypedFigure(text());
            if (!value) {
                if (text() == heldText_) {
                    setText(Normalise(text(), type_, limit()));
                    break;
                }
                const QString refused = text();
                setText(heldText_);
                showMessage(FigureRefusal(refused));
                return Settled::Refused;
            }
            const bool outside = OutsideLimit(*value, limit());
            if (outside) showMessage("Your input limit is '" + limitText_ + "'");
            const double shown = Clamp(*value, limit());
            setText(type_ == Decimal ? FormatDecimal(shown) : FormatInteger(shown));
            if (outside) return Settled::Told;
            break;
        }
        case Date: {
            // A typed text that is no date never takes the place of the date the box held (a text
            // passed over untouched stays as it was).
            QString date = Normalise(text(), type_, limit());
            const bool unread = date.isEmpty() && !text().trimmed().isEmpty();
            const bool outOfReach =
                !date.isEmpty() && !scheduleDate_.isEmpty() && !WithinScheduleDates(DateFromText(date));
            if (unread || outOfReach) {
                if (text() == heldText_) break;
                setText(heldText_);
                showMessage(unread ? dateRefusal_ : ScheduleDateRefusal(scheduleDate_));
                return Settled::Refused;
            }
            if (!date.isEmpty() && dateRule_) date = dateRule_(date);
            setText(date);
            break;
        }
        case Digits:
            setText(Normalise(text(), type_, limit()));
            break;
        default:
            break;
    }
    return Settled::Taken;
}

void TextWym::editMousePress(QMouseEvent* event) {
    int button = VbKeys::MouseButton(event->button());
    int shift = VbKeys::ShiftMask(event->modifiers());
    float x = float(event->position().x());
    float y = float(event->position().y());
    emit MouseDown(button, shift, x, y);
}
