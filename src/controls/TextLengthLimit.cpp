#include "controls/TextLengthLimit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <functional>

#include "core/InputValidators.h"

namespace {

const char* const kLimitProperty = "textLengthLimit";
const char* const kPasteGuardName = "pasteGuard";

// Watches one box's document and, once a change is done, cuts what lies beyond the limit. Typed and
// pasted text ends at the box's cursor, so the excess is cut just before the cursor; a text set by code
// (the cursor then stands at the start) is cut at its end.
class LengthGuard : public QObject {
public:
    LengthGuard(QWidget* box, QTextDocument* document, std::function<int()> cursorPosition)
        : QObject(box), box_(box), document_(document), cursorPosition_(std::move(cursorPosition)) {
        setObjectName("textLengthGuard");
        connect(document, &QTextDocument::contentsChanged, this, [this] { cut(); });
    }

    void cut() {
        const int limit = TextLengthLimit(box_);
        const int length = document_->characterCount() - 1;  // the last paragraph's end is not text
        if (cutting_ || limit <= 0 || length <= limit) return;
        cutting_ = true;
        const int excess = length - limit;
        const int cursor = std::min(cursorPosition_(), length);
        const int end = cursor >= excess ? cursor : length;
        QTextCursor c(document_);
        c.setPosition(end - excess);
        c.setPosition(end, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        cutting_ = false;
    }

private:
    QWidget* box_;
    QTextDocument* document_;
    std::function<int()> cursorPosition_;
    bool cutting_ = false;
};

template <class Box>
void limit(Box* box, int length) {
    box->setProperty(kLimitProperty, std::max(0, length));
    auto* guard = static_cast<LengthGuard*>(
        static_cast<QObject*>(box)->findChild<QObject*>("textLengthGuard", Qt::FindDirectChildrenOnly));
    if (!guard) guard = new LengthGuard(box, box->document(), [box] { return box->textCursor().position(); });
    // A text already longer than a new limit is cut at once.
    guard->cut();
}

}  // namespace

void LimitTextLength(QPlainTextEdit* box, int length) { limit(box, length); }
void LimitTextLength(QTextEdit* box, int length) { limit(box, length); }

int TextLengthLimit(const QWidget* box) { return box ? box->property(kLimitProperty).toInt() : 0; }

QString PastedTextTooLong(int length) {
    return QString("The text pasted is longer than the %1 characters this field takes; nothing was pasted.")
        .arg(length);
}

namespace {

// The paste keys of one box (see RefuseLongPastes).
class PasteGuard : public QObject {
public:
    PasteGuard(QWidget* box, std::function<int()> limit, std::function<void(const QString&)> tell)
        : QObject(box), box_(box), limit_(std::move(limit)), tell_(std::move(tell)) {
        setObjectName(kPasteGuardName);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ || event->type() != QEvent::KeyPress) return false;
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) return false;
        auto* line = qobject_cast<QLineEdit*>(box_);
        auto* plain = qobject_cast<QPlainTextEdit*>(box_);
        auto* rich = qobject_cast<QTextEdit*>(box_);
        if ((line && line->isReadOnly()) || (plain && plain->isReadOnly()) || (rich && rich->isReadOnly()))
            return false;
        const QString pasted = QGuiApplication::clipboard()->text();
        QString typed = TypedText(pasted, !line);
        // A line copied from a spreadsheet ends with its line break, which a one-line box does not take.
        if (!line && typed.endsWith('\n') && (pasted.endsWith('\n') || pasted.endsWith('\r'))) typed.chop(1);
        const int limit = limit_ ? limit_() : 0;
        if (limit > 0) {
            qsizetype held = 0, selected = 0;
            if (line) {
                held = line->text().size();
                selected = line->selectedText().size();
            } else {
                const QTextCursor cursor = plain ? plain->textCursor() : rich->textCursor();
                held = (plain ? plain->document() : rich->document())->characterCount() - 1;
                selected = cursor.selectionEnd() - cursor.selectionStart();
            }
            if (held - selected + typed.size() > limit) {
                if (tell_) tell_(PastedTextTooLong(limit));
                return true;
            }
        }
        if (typed == pasted) return false;  // the box's own paste takes it as it is
        // Only what the keys could have typed goes in.
        if (line)
            line->insert(typed);
        else if (plain)
            plain->insertPlainText(typed);
        else
            rich->insertPlainText(typed);
        return true;
    }

private:
    QWidget* box_;
    std::function<int()> limit_;
    std::function<void(const QString&)> tell_;
};

void guard(QWidget* box, std::function<int()> limit, std::function<void(const QString&)> tell) {
    box->installEventFilter(new PasteGuard(box, std::move(limit), std::move(tell)));
}

}  // namespace

void RefuseLongPastes(QLineEdit* box, std::function<int()> limit, std::function<void(const QString&)> tell) {
    guard(box, std::move(limit), std::move(tell));
}

bool HasPasteGuard(const QWidget* box) {
    return box && box->findChild<QObject*>(kPasteGuardName, Qt::FindDirectChildrenOnly);
}

void GuardPastes(QWidget* root, const std::function<void(const QString&)>& tell) {
    if (!root) return;
    for (QLineEdit* box : root->findChildren<QLineEdit*>())
        if (!HasPasteGuard(box))
            guard(
                box, [box] { return box->maxLength(); }, tell);
    for (QPlainTextEdit* box : root->findChildren<QPlainTextEdit*>())
        if (!HasPasteGuard(box))
            guard(
                box, [box] { return TextLengthLimit(box); }, tell);
    for (QTextEdit* box : root->findChildren<QTextEdit*>())
        if (!HasPasteGuard(box))
            guard(
                box, [box] { return TextLengthLimit(box); }, tell);
}
