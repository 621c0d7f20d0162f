#include "controls/TextLengthLimit.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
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

QString PastedSeveralValues() {
    return "The text pasted holds several values (a tab or a line break between them) and this field takes one; "
           "nothing was pasted.";
}

namespace {

bool isValueBreak(QChar c) { return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

// The paste without the tabs and line breaks at its start and end.
QString withoutOuterBreaks(const QString& pasted) {
    qsizetype from = 0, to = pasted.size();
    while (from < to && isValueBreak(pasted[from])) ++from;
    while (to > from && isValueBreak(pasted[to - 1])) --to;
    return pasted.mid(from, to - from);
}

}  // namespace

bool HoldsSeveralValues(const QString& pasted) {
    const QString inner = withoutOuterBreaks(pasted);
    return std::any_of(inner.begin(), inner.end(), isValueBreak);
}

QString OneLinePaste(const QString& pasted) {
    QString text = withoutOuterBreaks(pasted);
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : text)
        if (isValueBreak(c)) c = QLatin1Char(' ');
    return TypedText(text);
}

namespace {

// The pastes of one box, by its keys and by its menu (see RefuseLongPastes).
class PasteGuard : public QObject {
public:
    PasteGuard(QWidget* box, std::function<int()> limit, std::function<void(const QString&)> tell, PastedValues values)
        : QObject(box), box_(box), limit_(std::move(limit)), tell_(std::move(tell)), values_(std::move(values)) {
        setObjectName(kPasteGuardName);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* area = qobject_cast<QAbstractScrollArea*>(box_);
        const bool onBox = watched == box_ || (area && watched == area->viewport());
        if (!onBox || readOnly()) return false;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
            return pasteOwnWay();
        // The X selection pasted by the middle button and a text dropped on the box go the same way, at the
        // place the pointer points to.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            placeCursor(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (!pasteOwnWay(QGuiApplication::clipboard()->text(QClipboard::Selection))) boxInsert(selectionText());
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            // A text moved within the box itself is the box's own move: its length stays.
            if (!drop->mimeData() || !drop->mimeData()->hasText() || drop->source() == watched ||
                drop->source() == box_)
                return false;
            placeCursor(drop->position().toPoint());
            const QString dropped = drop->mimeData()->text();
            if (!pasteOwnWay(dropped)) boxInsert(dropped);
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            return true;
        }
        if (event->type() == QEvent::ContextMenu && box_->contextMenuPolicy() == Qt::DefaultContextMenu) {
            // The menu's Paste goes the keys' way.
            QMenu* menu = standardMenu();
            if (!menu) return false;
            if (QAction* paste = pasteAction(menu)) {
                paste->disconnect();
                connect(paste, &QAction::triggered, this, [this] {
                    if (!pasteOwnWay()) boxPaste();
                });
            }
            menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            delete menu;
            return true;
        }
        return false;
    }

private:
    bool readOnly() const {
        if (auto* line = qobject_cast<QLineEdit*>(box_)) return line->isReadOnly();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box_)) return plain->isReadOnly();
        if (auto* rich = qobject_cast<QTextEdit*>(box_)) return rich->isReadOnly();
        return true;
    }
    QMenu* standardMenu() const {
        if (auto* line = qobject_cast<QLineEdit*>(box_)) return line->createStandardContextMenu();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box_)) return plain->createStandardContextMenu();
        if (auto* rich = qobject_cast<QTextEdit*>(box_)) return rich->createStandardContextMenu();
        return nullptr;
    }
    // The menu's Paste: named so by the multi-line boxes, known by its key in a one-line box's menu.
    static QAction* pasteAction(const QMenu* menu) {
        const QString key = '\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String("edit-paste") || a->text().endsWith(key)) return a;
        return nullptr;
    }
    static QString selectionText() { return QGuiApplication::clipboard()->text(QClipboard::Selection); }
    // The cursor where the pointer points, as the box's own middle-button paste and drop put it.
    void placeCursor(const QPoint& at) {
        if (auto* line = qobject_cast<QLineEdit*>(box_)) {
            line->deselect();
            line->setCursorPosition(line->cursorPositionAt(at));
        }
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box_)) plain->setTextCursor(plain->cursorForPosition(at));
        if (auto* rich = qobject_cast<QTextEdit*>(box_)) rich->setTextCursor(rich->cursorForPosition(at));
    }
    void boxInsert(const QString& text) {
        if (auto* line = qobject_cast<QLineEdit*>(box_)) line->insert(text);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box_)) plain->insertPlainText(text);
        if (auto* rich = qobject_cast<QTextEdit*>(box_)) rich->insertPlainText(text);
    }
    void boxPaste() {
        if (auto* line = qobject_cast<QLineEdit*>(box_)) line->paste();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box_)) plain->paste();
        if (auto* rich = qobject_cast<QTextEdit*>(box_)) rich->paste();
    }
    // Refuses a paste longer than the box takes, or puts in only what the keys could have typed of it; a paste of
    // several values into a one-line box goes as its PastedValues say. False when the clipboard's text goes in as
    // it is, by the box's own paste.
    bool pasteOwnWay() { return pasteOwnWay(QGuiApplication::clipboard()->text()); }
    bool pasteOwnWay(const QString& pasted) {
        auto* line = qobject_cast<QLineEdit*>(box_);
        auto* plain = qobject_cast<QPlainTextEdit*>(box_);
        auto* rich = qobject_cast<QTextEdit*>(box_);
        if (line && HoldsSeveralValues(pasted) && (values_.block || (values_.oneValue && values_.oneValue()))) {
            // Taken as a block, the box may be gone: nothing of it is read after (its rule is called from a copy).
            if (const auto block = values_.block; block && block(pasted)) return true;
            if (tell_) tell_(PastedSeveralValues());
            return true;
        }
        // A multi-line box keeps the lines; a tab between two words is a blank, never nothing.
        QString typed = line ? OneLinePaste(pasted) : TypedText(QString(pasted).replace(QLatin1Char('\t'), ' '), true);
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
        if (typed == pasted) return false;
        if (line)
            line->insert(typed);
        else if (plain)
            plain->insertPlainText(typed);
        else
            rich->insertPlainText(typed);
        return true;
    }

    QWidget* box_;
    std::function<int()> limit_;
    std::function<void(const QString&)> tell_;
    PastedValues values_;
};

void guard(QWidget* box, std::function<int()> limit, std::function<void(const QString&)> tell,
           PastedValues values = {}) {
    auto* watch = new PasteGuard(box, std::move(limit), std::move(tell), std::move(values));
    box->installEventFilter(watch);
    // A multi-line box takes its menu's event on the area it shows the text in.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) area->viewport()->installEventFilter(watch);
}

}  // namespace

void RefuseLongPastes(QLineEdit* box, std::function<int()> limit, std::function<void(const QString&)> tell,
                      PastedValues values) {
    guard(box, std::move(limit), std::move(tell), std::move(values));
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
