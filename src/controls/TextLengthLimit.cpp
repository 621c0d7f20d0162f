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

namespace {

const char* const kLimitProperty = "textLengthLimit";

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

// Refuses a paste that the box would cut (see RefuseLongPastes).
class PasteGuard : public QObject {
public:
    PasteGuard(QLineEdit* box, std::function<int()> limit, std::function<void(const QString&)> tell)
        : QObject(box), box_(box), limit_(std::move(limit)), tell_(std::move(tell)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ || event->type() != QEvent::KeyPress || box_->isReadOnly()) return false;
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) return false;
        const int limit = limit_ ? limit_() : 0;
        if (limit <= 0) return false;
        QString pasted = QGuiApplication::clipboard()->text();
        // A line copied from a spreadsheet ends with its line break, which a one-line box does not take.
        while (pasted.endsWith('\n') || pasted.endsWith('\r')) pasted.chop(1);
        const int length = int(box_->text().size() - box_->selectedText().size() + pasted.size());
        if (length <= limit) return false;
        if (tell_) tell_(PastedTextTooLong(limit));
        return true;
    }

private:
    QLineEdit* box_;
    std::function<int()> limit_;
    std::function<void(const QString&)> tell_;
};

}  // namespace

void RefuseLongPastes(QLineEdit* box, std::function<int()> limit, std::function<void(const QString&)> tell) {
    box->installEventFilter(new PasteGuard(box, std::move(limit), std::move(tell)));
}
