// Editing a cell: the line or drop-down editor, its keys, and storing or dropping the typed text.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <optional>
#include <utility>

#include "controls/FlexGrid.h"
#include "controls/FlexGridInternal.h"
#include "controls/MessageBoxPrompt.h"
#include "controls/TextLengthLimit.h"
#include "core/Prompt.h"
#include "core/TypedOverwrite.h"
#include "grid/GridHelpers.h"
#include "grid/GridPaste.h"
#include "grid/StoredFigure.h"

using flexgrid::keyAsciiOf;
using flexgrid::qtAlignment;

// The most characters the editor may hold: EditMaxLength (none: QLineEdit's own cap), yet never fewer
// than `held`, so that a longer text already in the cell is not cut when its editor opens; once the user
// shortens it, the cap comes down with it.
static int editorCap(int editMaxLength, int held) { return std::max(editMaxLength > 0 ? editMaxLength : 32767, held); }

// ---------------------------------------------------------------- editing

void FlexGrid::setEditable(int mode) {
    editable_ = std::clamp(mode, 0, 2);
    if (editable_ == 0 && editing_) FinishEditing(false);
}

bool FlexGrid::EditCell() { return startEdit(QString(), false); }

QWidget* FlexGrid::editor() const {
    if (lineEditor_) return lineEditor_;
    if (comboEditor_) return comboEditor_;
    return nullptr;
}

bool FlexGrid::toggleCheck(int row, int col) {
    const int state = Cell(flexcpChecked, row, col).toInt();
    if (state == 0) return false;
    bool cancel = false;
    emit BeforeEdit(row, col, cancel);
    if (cancel) return false;
    setCell(flexcpChecked, row, col, state == 1 ? 2 : 1);
    const QPointer<FlexGrid> alive(this);
    emit AfterEdit(row, col);
    if (!alive) return false;
    KeepEntryLine(*this, row);
    emit EditTaken(row, col);
    return true;
}

bool FlexGrid::startEdit(const QString& typed, bool fromTyping) {
    if (editing_) return true;
    if (row_ < 0 || col_ < 0 || row_ >= Rows() || col_ >= Cols()) return false;
    const int r = row_, c = col_;
    if (hasCellKinds() && !TakesTyping(r, c)) {
        emit TypingRefused(r, c);
        return false;
    }
    bool cancel = false;
    emit BeforeEdit(r, c, cancel);
    if (cancel || r != row_ || c != col_) return false;
    emit StartEdit(r, c, cancel);
    if (cancel || r != row_ || c != col_) return false;
    ShowCell(r, c);
    // A grid that is not on screen (a window not shown yet) still edits, with the editor hidden.
    const QRect rc = cellRect(r, c);
    const FlexCellStyle style = cellStyle(r, c);
    const QString list = ColComboList(c);
    // A row or column of values pasted into the editor is the block it is: the edit is dropped and the block goes
    // over the grid from the editor's cell, as Ctrl+V on the grid pastes it; a grid that takes no edits takes no
    // block (the paste is refused). Never its values joined into the one cell.
    const PastedValues block{.block = [this](const QString& pasted) {
        if (!editing_ || editable_ == 0) return false;
        const int row = editRow_, col = editCol_;
        FinishEditing(true);
        PasteText(pasted, row, col);
        return true;
    }};
    // A paste longer than the column takes is refused and said, never cut to fit.
    const auto guardPastes = [this, c, &block](QLineEdit* edit) {
        RefuseLongPastes(
            edit, [this, c] { return editorCap(editLimit(c), 0); },
            [this](const QString& message) { tellUser(message); }, block);
    };
    if (!list.isEmpty()) {
        auto* combo = new QComboBox(viewport());
        combo->setObjectName(QStringLiteral("flexGridCombo"));
        const bool editableList = list.startsWith(QLatin1Char('|'));
        combo->setEditable(editableList);
        if (editableList && editLimit(c) > 0)
            combo->lineEdit()->setMaxLength(editorCap(editLimit(c), int(TextMatrix(r, c).size())));
        combo->addItems(list.split(QLatin1Char('|'), Qt::SkipEmptyParts));
        combo->setFont(fontFor(style));
        int index = combo->findText(TextMatrix(r, c), Qt::MatchFixedString);
        comboTyped_.clear();
        if (fromTyping) {
            const int typedIndex = choiceStartingWith(combo, typed);
            if (typedIndex >= 0) {
                index = typedIndex;
                comboTyped_ = typed;
            }
        }
        if (editableList && index < 0)
            combo->setEditText(fromTyping ? typed : TextMatrix(r, c));
        else
            combo->setCurrentIndex(index);
        combo->installEventFilter(this);
        if (combo->lineEdit()) {
            combo->lineEdit()->installEventFilter(this);
            guardPastes(combo->lineEdit());
        }
        // A choice from the list stores the cell and brings the focus back to the grid, on the next cell
        // (unless the window's after-edit step has moved on already).
        connect(combo, &QComboBox::activated, this, [this] {
            const int r0 = editRow_, c0 = editCol_;
            if (commitEdit() && row_ == r0 && col_ == c0) {
                int nextRow = r0, nextCol = c0;
                if (hasCellKinds())
                    moveOn(true);
                else if (adjacentCell(nextRow, nextCol, true))
                    Select(nextRow, nextCol);
            }
            setFocus(Qt::OtherFocusReason);
        });
        comboEditor_ = combo;
    } else {
        auto* edit = new QLineEdit(viewport());
        edit->setObjectName(QStringLiteral("flexGridEditor"));
        edit->setFrame(false);
        edit->setFont(fontFor(style));
        edit->setMaxLength(editorCap(editLimit(c), fromTyping ? 0 : int(TextMatrix(r, c).size())));
        edit->setAlignment((qtAlignment(style) & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter)) |
                           Qt::AlignVCenter);
        if (fromTyping) {
            edit->setText(typed);
            edit->end(false);
        } else {
            edit->setText(TextMatrix(r, c));
            edit->selectAll();
        }
        connect(edit, &QLineEdit::textChanged, this, [this, edit, c](const QString& text) {
            edit->setMaxLength(editorCap(editLimit(c), int(text.size())));
        });
        edit->installEventFilter(this);
        guardPastes(edit);
        lineEditor_ = edit;
    }
    editing_ = true;
    editFromTyping_ = fromTyping;
    editRow_ = r;
    editCol_ = c;
    QWidget* ed = editor();
    ed->setGeometry(rc);
    ed->setVisible(!rc.isEmpty());
    if (!rc.isEmpty()) {
        ed->setFocus(Qt::OtherFocusReason);
        if (comboEditor_ && !fromTyping && isVisible()) comboEditor_->showPopup();
    }
    viewport()->update();
    return true;
}

void FlexGrid::closeEditor() {
    QWidget* ed = editor();
    lineEditor_ = nullptr;
    comboEditor_ = nullptr;
    if (!ed) return;
    comboTyped_.clear();
    const bool hadFocus = ed->hasFocus() || (ed->focusWidget() && ed->focusWidget()->hasFocus());
    ed->removeEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(ed)) {
        combo->disconnect(this);
        if (combo->lineEdit()) combo->lineEdit()->removeEventFilter(this);
    }
    // The grid takes the focus back before the editor goes: a focused editor that is hidden passes the
    // focus on along the window's tab order, and the control it lands on for that moment (a box that
    // selects its text on entry, one whose leaving moves this grid's cursor) would act on a focus the
    // user never gave it.
    if (hadFocus) setFocus(Qt::OtherFocusReason);
    ed->hide();
    ed->setObjectName(QString());  // only the open editor answers to its name
    ed->deleteLater();
}

void FlexGrid::FinishEditing(bool cancel) {
    if (!editing_ || closingEditor_) return;
    closingEditor_ = true;
    QString text;
    if (lineEditor_) text = lineEditor_->text();
    if (comboEditor_) text = comboEditor_->currentText();
    const int r = editRow_, c = editCol_;
    editing_ = false;
    editRow_ = editCol_ = -1;
    closeEditor();
    closingEditor_ = false;
    viewport()->update();
    editRefused_ = cancel;
    if (cancel || r >= Rows() || c >= Cols()) return;
    // A refused entry keeps the keyboard in its cell, also when a click elsewhere ended the edit: the
    // correction typed next lands there.
    const QPointer<FlexGrid> alive(this);
    if (!storeEditedText(r, c, text) && alive && editRefused_ && isVisible() && isEnabled())
        setFocus(Qt::OtherFocusReason);
}

bool FlexGrid::storeEditedText(int r, int c, const QString& text) {
    editRefused_ = false;
    // While AfterEdit runs, the cell's old text stays at hand for a check that refuses the typed one.
    const std::optional<EditedCell> outer = editedCell();
    const QString before = TextMatrix(r, c);
    setEditedCell(EditedCell{r, c, before});
    setTextMatrix(r, c, text);
    // A typed cell stores what was typed, also a text equal to the finer figure it was shown for.
    const QVariant kept = TakeTypedFigure(*this, r, c);
    const QPointer<FlexGrid> alive(this);
    emit AfterEdit(r, c);
    if (!alive) return false;
    // A refused entry changes nothing: the cell shows what it held, and keeps its stored figure.
    if (editRefused_ && r < Rows() && c < Cols()) {
        setTextMatrix(r, c, before);
        PutBackStoredFigure(*this, r, c, kept);
    }
    setEditedCell(outer);
    if (editRefused_) return false;
    // A pasted block opens its lines itself, as many as it holds, and the entry line below them once it is taken.
    if (!pasting_) KeepEntryLine(*this, r);
    if (holdTaken_)
        heldTaken_.emplace_back(r, c);
    else
        emit EditTaken(r, c);
    return true;
}

void FlexGrid::tellUser(const QString& message) {
    if (prompt_) return prompt_->message(message);
    MessageBoxPrompt boxes(QGuiApplication::applicationDisplayName());
    boxes.setParent(window());
    static_cast<Prompt&>(boxes).message(message);
}

namespace {
// The choice of `choices` that `text` names, whatever its case; a null text when it names none.
QString ChoiceNamed(const QStringList& choices, const QString& text) {
    for (const QString& choice : choices)
        if (choice.compare(text, Qt::CaseInsensitive) == 0) return choice;
    return QString();
}

}  // namespace

FlexGrid::EditResult FlexGrid::EditCellText(int row, int col, const QString& text) {
    if (editing_ || editable_ == 0 || row < 0 || col < 0 || row >= Rows() || col >= Cols()) return EditResult::NotTaken;
    // A computed cell, a heading or a locked name is not the user's to change, by any key.
    if (!TakesTyping(row, col)) return EditResult::NotTaken;
    // A list of fixed choices takes one of its choices, never an empty or other text.
    QString stored = text;
    if (const QStringList choices = fixedChoices(col); !choices.isEmpty()) {
        stored = ChoiceNamed(choices, text);
        if (stored.isNull()) return EditResult::NotTaken;
    }
    bool cancel = false;
    emit BeforeEdit(row, col, cancel);
    if (cancel) return EditResult::NotTaken;
    emit StartEdit(row, col, cancel);
    if (cancel) return EditResult::NotTaken;
    // A text longer than the column takes (a paste) is refused and said, as in the editor: never cut to fit.
    if (const int limit = editLimit(col); limit > 0 && stored.size() > limit) {
        tellUser(PastedTextTooLong(limit));
        return EditResult::Refused;
    }
    const QPointer<FlexGrid> alive(this);
    const bool taken = storeEditedText(row, col, stored);
    if (alive) viewport()->update();
    return taken ? EditResult::Taken : EditResult::Refused;
}

namespace {

// The program's prompt while a pasted block is tried: the messages told are held, questions are answered as the
// block's trial answers them (PasteQuestions): a question before an overwrite from its plan, and the user is asked
// only what the trial cannot answer.
class HeldMessages : public Prompt, public OverwriteAnswers {
public:
    HeldMessages(Prompt* user, PasteQuestions& questions) : user_(user), questions_(questions) {}
    void message(const QString& text, Icon, const QString&) override { held << text; }
    bool agreeToOverwrite(const OverwritePlan& plan) override { return questions_.agreeToOverwrite(plan); }
    Answer question(const QString& text, Buttons buttons, Icon icon, const QString& title) override {
        return questions_.answer(user_, text, buttons, icon, title);
    }
    bool input(const QString& text, const QString& title, QString& value, int length) override {
        return user_ && user_->input(text, title, value, length);
    }
    QStringList held;

private:
    Prompt* user_;
    PasteQuestions& questions_;
};

// Puts a held prompt in the program's place for as long as it lives.
class PromptSwap {
public:
    PromptSwap(Prompt** slot, Prompt* held) : slot_(slot), was_(slot ? *slot : nullptr) {
        if (slot_) *slot_ = held;
    }
    ~PromptSwap() {
        if (slot_) *slot_ = was_;
    }
    PromptSwap(const PromptSwap&) = delete;
    PromptSwap& operator=(const PromptSwap&) = delete;

private:
    Prompt** slot_;
    Prompt* was_;
};

}  // namespace

void FlexGrid::PasteClipboard() {
    if (editing_ || editable_ == 0 || row_ < 0 || col_ < 0) return;
    PasteText(QApplication::clipboard()->text(), row_, col_);
}

QStringList FlexGrid::fixedChoices(int col) const {
    const QString list = ColComboList(col);
    if (list.isEmpty() || list.startsWith(QLatin1Char('|'))) return {};  // none, or one that takes any text
    return list.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

QString FlexGrid::pasteRefusal(int col, const QString& value) const {
    if (const QStringList choices = fixedChoices(col); !choices.isEmpty() && ChoiceNamed(choices, value).isNull())
        return "It takes one of: " + choices.join(", ") + ".";
    if (const int limit = editLimit(col); limit > 0 && value.size() > limit) return PastedTextTooLong(limit);
    return QString();
}

bool FlexGrid::PasteText(const QString& clipboard, int r0, int c0) {
    if (editing_ || editable_ == 0 || r0 < 0 || c0 < 0 || r0 >= Rows() || c0 >= Cols()) return false;
    const QList<QStringList> lines = ReadPastedBlock(clipboard);
    if (lines.isEmpty()) return false;
    const QList<int> cols = PasteColumns(*this, c0);
    // The block is tried on the grid itself, so that each value goes the road of a typed one with everything the
    // window computes from it; a refusal puts back the grid as it was before the first value.
    const FlexGridModel before = model();
    const QPointer<FlexGrid> alive(this);
    Prompt* user = windowPrompt_ ? *windowPrompt_ : prompt_;
    PasteQuestions questions;
    struct Refusal {
        int row = -1, col = -1;
        QString value, reason;
    };
    // What one trial of the block came to.
    struct Outcome {
        std::optional<Refusal> refused;
        int pasted = 0, lastRow = 0;
        PasteLeftOver left;
        QStringList held;                        // the window's messages, told once the block is taken
        std::vector<std::pair<int, int>> taken;  // the cells that took a value, typed once the block is taken
    };
    // While the block is tried, the grid and the window tell into the held prompt and the cells taken wait for the
    // end; put back however the trial ends (the grid may be gone by then).
    struct Trial {
        QPointer<FlexGrid> grid;
        Prompt* own;
        PromptSwap swap;
        Trial(FlexGrid* g, Prompt* held) : grid(g), own(g->prompt_), swap(g->windowPrompt_, held) {
            g->prompt_ = held;
            g->pasting_ = g->holdTaken_ = true;
            g->heldTaken_.clear();
        }
        ~Trial() {
            if (!grid) return;
            grid->prompt_ = own;
            grid->pasting_ = grid->holdTaken_ = false;
        }
        Trial(const Trial&) = delete;
        Trial& operator=(const Trial&) = delete;
    };
    // The block tried over the grid, a question before an overwrite answered Yes (`agree`) or No; false when the
    // grid went away meanwhile.
    const auto tryBlock = [&](bool agree, Outcome& out) {
        out = Outcome{};
        out.lastRow = r0;
        questions.startTrial(agree);
        HeldMessages held(user, questions);
        Trial trial(this, &held);
        int r = r0, opened = 0;
        for (int i = 0; i < lines.size() && !out.refused; ++i, ++r) {
            while (r < Rows() && !isRowVisible(r)) ++r;
            if (r >= Rows()) {
                if (!AddsRows() || opened == kMostPastedNewLines) {
                    out.left.belowLastLine(lines, i, AddsRows() ? kMostPastedNewLines : 0);
                    break;
                }
                OpenNewLine(*this, Rows() - 1);
                ++opened;
                r = Rows() - 1;
            }
            const QStringList& values = lines[i];
            for (int j = 0; j < values.size(); ++j) {
                if (j >= cols.size()) {
                    out.left.pastLastColumn(i + 1, values.mid(j));
                    break;
                }
                const int c = cols[j];
                const QString& value = values[j];
                if (!TakesTyping(r, c)) {
                    // A value the cell already shows (a block copied from this grid) is not lost.
                    if (!value.isEmpty() && value != TextMatrix(r, c).trimmed())
                        out.left.onCellNotTyped(value, PasteRowName(*this, r), PasteColumnName(*this, c),
                                                CellKindAt(r, c));
                    continue;
                }
                // A blank over a list of fixed choices leaves its choice, as a sheet's empty cell means nothing.
                if (value.isEmpty() && !fixedChoices(c).isEmpty()) continue;
                if (const QString why = pasteRefusal(c, value); !why.isEmpty()) {
                    out.refused = Refusal{r, c, value, why};
                    break;
                }
                Select(r, c);
                const qsizetype told = held.held.size();
                const EditResult result = EditCellText(r, c, value);
                if (!alive) return false;
                if (result == EditResult::Refused) {
                    out.refused = Refusal{r, c, value, held.held.mid(told).join("\n")};
                    break;
                }
                if (result == EditResult::NotTaken) {
                    out.left.notTaken(value, PasteCellName(*this, r, c));
                } else {
                    ++out.pasted;
                    out.lastRow = r;
                }
            }
        }
        out.held = held.held;
        out.taken = std::exchange(heldTaken_, {});
        return true;
    };
    Outcome outcome;
    if (!tryBlock(true, outcome)) return false;
    if (!outcome.refused && questions.overwriteAsked()) {
        // The window's rule would carry values of the block over figures: tried again with each value alone, and
        // the user asked once about the typed figures the carry alone changes.
        const FlexGridModel carried = model();
        static_cast<FlexGridModel&>(*this) = before;
        Outcome alone;
        if (!tryBlock(false, alone)) return false;
        const FlexGridModel aloneGrid = model();
        // The question is worked out, and asked, over the grid as it was before the block, the cursor where the
        // block begins: the cells that took typing then are the ones it may name, the cells the block pasted never.
        static_cast<FlexGridModel&>(*this) = before;
        Select(r0, c0);
        const auto pasted = [&](int r, int c) {
            const std::pair<int, int> cell{r, c};
            return std::find(outcome.taken.begin(), outcome.taken.end(), cell) != outcome.taken.end() ||
                   std::find(alone.taken.begin(), alone.taken.end(), cell) != alone.taken.end();
        };
        const auto typed = [&](int r, int c) { return CellKindAt(r, c) == CellKind::Typed; };
        const OverwritePlan plan = questions.blockPlan(before, carried, aloneGrid, typed, pasted);
        bool agreed = plan.empty();
        if (!agreed) {
            if (user) {
                agreed = AgreeToOverwrite(*user, plan);
            } else {
                MessageBoxPrompt boxes(QGuiApplication::applicationDisplayName());
                boxes.setParent(window());
                agreed = AgreeToOverwrite(boxes, plan);
            }
            if (!alive) return false;
        }
        if (agreed) {
            static_cast<FlexGridModel&>(*this) = carried;
        } else {
            static_cast<FlexGridModel&>(*this) = aloneGrid;
            outcome = std::move(alone);
        }
    }
    if (outcome.refused) {
        const Refusal& refused = *outcome.refused;
        const QString cell = PasteCellName(before, refused.row, refused.col);
        static_cast<FlexGridModel&>(*this) = before;
        heldTaken_.clear();
        // The cursor on the refused cell, or where the paste began when that cell was on a line the paste opened.
        const bool there = refused.row < Rows() && refused.col < Cols();
        Select(there ? refused.row : r0, there ? refused.col : c0);
        ShowCell(Row(), Col());
        tellUser(PasteRefusedMessage(refused.value, cell, refused.reason));
        return false;
    }
    // Taken whole: the cells count as typed, and the window's messages and what was left are told once.
    for (const auto& [r, c] : outcome.taken) {
        emit EditTaken(r, c);
        if (!alive) return false;
    }
    if (outcome.pasted > 0) emit Pasted(r0, outcome.lastRow);
    if (!alive) return false;
    if (r0 < Rows() && c0 < Cols()) {
        Select(r0, c0);
        ShowCell(r0, c0);
    }
    outcome.held.removeDuplicates();
    for (const QString& message : outcome.held) tellUser(message);
    if (!outcome.left.empty()) tellUser(outcome.left.message(outcome.pasted));
    return true;
}

QString FlexGrid::EditText() const {
    if (lineEditor_) return lineEditor_->text();
    if (comboEditor_) return comboEditor_->currentText();
    return QString();
}

void FlexGrid::setEditText(const QString& text) {
    if (lineEditor_) {
        lineEditor_->setMaxLength(editorCap(editLimit(editCol_), int(text.size())));
        lineEditor_->setText(text);
    }
    if (comboEditor_) {
        const int i = comboEditor_->findText(text, Qt::MatchFixedString);
        if (i >= 0)
            comboEditor_->setCurrentIndex(i);
        else if (comboEditor_->isEditable())
            comboEditor_->setEditText(text);
    }
}

int FlexGrid::EditSelStart() const {
    if (!lineEditor_) return 0;
    return lineEditor_->hasSelectedText() ? lineEditor_->selectionStart() : lineEditor_->cursorPosition();
}

void FlexGrid::setEditSelStart(int start) {
    if (lineEditor_) lineEditor_->setCursorPosition(std::clamp(start, 0, int(lineEditor_->text().size())));
}

int FlexGrid::EditSelLength() const { return lineEditor_ ? int(lineEditor_->selectedText().size()) : 0; }

void FlexGrid::setEditSelLength(int length) {
    if (!lineEditor_) return;
    const int start = EditSelStart();
    lineEditor_->setSelection(start, std::clamp(length, 0, int(lineEditor_->text().size()) - start));
}

void FlexGrid::setEditMaxLength(int length) {
    editMaxLength_ = std::max(0, length);
    if (lineEditor_) lineEditor_->setMaxLength(editorCap(editLimit(editCol_), int(lineEditor_->text().size())));
}

int FlexGrid::ColEditMaxLength(int col) const {
    const auto it = colEditMaxLength_.find(col);
    return it == colEditMaxLength_.end() ? 0 : it->second;
}

void FlexGrid::setColEditMaxLength(int col, int length) {
    if (length > 0)
        colEditMaxLength_[col] = length;
    else
        colEditMaxLength_.erase(col);
    if (lineEditor_ && col == editCol_)
        lineEditor_->setMaxLength(editorCap(editLimit(editCol_), int(lineEditor_->text().size())));
}

// The limit of an editor in `col`: the column's own and EditMaxLength, the smaller where both are set.
int FlexGrid::editLimit(int col) const {
    const int own = ColEditMaxLength(col);
    if (own <= 0) return editMaxLength_;
    return editMaxLength_ > 0 ? std::min(own, editMaxLength_) : own;
}

bool FlexGrid::handleEditorKey(QKeyEvent* e) {
    const int vk = KeyCodeOf(e->key(), e->modifiers());
    if (vk == 16 || vk == 17 || vk == 18) return false;
    const int shift = ShiftOf(e->modifiers());
    int code = vk;
    emit KeyDownEdit(editRow_, editCol_, code, shift);
    if (!editing_ || code == 0) return true;  // swallowed, or a handler ended the edit
    const bool changed = code != vk;
    if (code == 13 || code == 27) {
        int keyAscii = code;
        emit KeyPressEdit(editRow_, editCol_, keyAscii);
        if (!editing_ || keyAscii == 0) return true;
        const int r0 = editRow_, c0 = editCol_;
        if (code == 27) {
            FinishEditing(true);
            return true;
        }
        // Stored and not moved on by the window's own step: on to the next cell that takes typing (after
        // the last one, on along the window where the grid says Tab goes there).
        if (commitEdit() && hasCellKinds() && row_ == r0 && col_ == c0 && !moveOn(true) && TabLeavesAfterLast())
            focusNextPrevChild(true);
        return true;
    }
    // An arrow ends the edit and moves one cell: Up and Down always, Left and Right in an edit begun by
    // typing (in one opened by F2 or a double click they move the caret). A list opened by F2 or a double click
    // takes Up and Down as a move along its choices; one opened by typing a choice's letters keeps that choice, and
    // the arrow goes on as from any cell typed (Down from a line's last choice reaches the entry line below).
    const bool arrow = code == 38 || code == 40 || ((code == 37 || code == 39) && editFromTyping_);
    if (arrow && (!comboEditor_ || editFromTyping_)) {
        const int r0 = editRow_, c0 = editCol_;
        if (commitEdit() && row_ == r0 && col_ == c0) moveByKey(code, false);
        return true;
    }
    if (code == 9) {
        if (!tabMove(!(shift & 1)) && !editing_) QAbstractScrollArea::focusNextPrevChild(!(shift & 1));
        return true;
    }
    if (changed) return true;  // turned into a key the editor has no use for
    const int original = keyAsciiOf(e);
    if (original == 0) return false;  // caret keys and the like: the editor's own
    int keyAscii = original;
    emit KeyPressEdit(editRow_, editCol_, keyAscii);
    if (!editing_ || keyAscii == 0) return true;
    if (comboEditor_ && !comboEditor_->isEditable()) {
        // A list that takes only its own choices takes a choice typed whole: each letter that goes on
        // the choice typed so far (or begins another) chooses, and no other letter leaves the list.
        if (keyAscii == 8) {
            comboTyped_.chop(1);
            return true;
        }
        if (chooseTyped(keyAscii)) return true;
        if (!beginsFigure(keyAscii) || editCol_ != col_) return true;
        // A figure's first character: the list keeps its choice and the character goes on to the next
        // cell, as Enter would move.
        const int r0 = editRow_, c0 = editCol_;
        FinishEditing(false);
        setFocus(Qt::OtherFocusReason);
        handOnToNextCell(keyAscii, r0, c0);
        return true;
    }
    if (keyAscii == original) return false;
    if (lineEditor_) {
        if (keyAscii == 8)
            lineEditor_->backspace();
        else
            lineEditor_->insert(QString(QChar(keyAscii)));
    }
    return true;
}

int FlexGrid::choiceStartingWith(const QComboBox* combo, const QString& typed) {
    if (typed.isEmpty()) return -1;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(typed, Qt::CaseInsensitive)) return i;
    return -1;
}

bool FlexGrid::chooseTyped(int keyAscii) {
    const QString typed(QChar(static_cast<char16_t>(keyAscii)));
    for (const QString& wanted : {comboTyped_ + typed, typed}) {
        const int i = choiceStartingWith(comboEditor_, wanted);
        if (i < 0) continue;
        comboEditor_->setCurrentIndex(i);
        comboTyped_ = wanted;
        return true;
    }
    return false;
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
    // Tab and Shift+Tab on an editable grid move from cell to cell before they would move the focus on.
    if (watched == this && event->type() == QEvent::KeyPress && editable_ != 0) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            tabMove(k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier)))
            return true;
    }
    QWidget* ed = editor();
    const bool isEditor = ed && (watched == ed || (comboEditor_ && watched == comboEditor_->lineEdit()));
    if (isEditor) {
        if (event->type() == QEvent::KeyPress) {
            // The editor gets the key here and now; a key it leaves alone goes no further, so it
            // never comes back to the grid as its parent's.
            if (!handleEditorKey(static_cast<QKeyEvent*>(event))) static_cast<QObject*>(watched)->event(event);
            return true;
        }
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                event->accept();
                return true;
            }
        }
        if (event->type() == QEvent::FocusOut) {
            const auto* f = static_cast<QFocusEvent*>(event);
            if (f->reason() != Qt::PopupFocusReason) {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        QWidget* current = editor();
                        if (!editing_ || !current) return;
                        QWidget* focus = QApplication::focusWidget();
                        if (focus && (focus == current || current->isAncestorOf(focus))) return;
                        if (comboEditor_ && comboEditor_->view() && comboEditor_->view()->isVisible()) return;
                        FinishEditing(false);
                    },
                    Qt::QueuedConnection);
            }
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
