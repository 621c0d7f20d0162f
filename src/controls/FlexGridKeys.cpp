// Keys on the grid: the key codes of the events, moving the cursor and the selection, Tab from cell to
// cell, and the focus.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <algorithm>

#include "controls/FlexGrid.h"
#include "controls/FlexGridInternal.h"
#include "controls/VbKeys.h"
#include "grid/GridHelpers.h"

using flexgrid::keyAsciiOf;

// ---------------------------------------------------------------- keys

int FlexGrid::ShiftOf(Qt::KeyboardModifiers m) { return VbKeys::ShiftMask(m); }

int FlexGrid::KeyCodeOf(int key, Qt::KeyboardModifiers m) {
    if (const int vk = VbKeys::VirtualKey(key, m & Qt::KeypadModifier)) return vk;
    // Shifted punctuation gives the code of the key it is typed on (the digits' row included, so that "("
    // or "%" never reads as an arrow or as Home); any other character its own number, above the codes
    // of the keys the grid acts on.
    switch (key) {
        case Qt::Key_ParenRight:
            return 48;
        case Qt::Key_Exclam:
            return 49;
        case Qt::Key_At:
            return 50;
        case Qt::Key_NumberSign:
            return 51;
        case Qt::Key_Dollar:
            return 52;
        case Qt::Key_Percent:
            return 53;
        case Qt::Key_AsciiCircum:
            return 54;
        case Qt::Key_Ampersand:
            return 55;
        case Qt::Key_Asterisk:
            return 56;
        case Qt::Key_ParenLeft:
            return 57;
        case Qt::Key_Colon:
            return 186;
        case Qt::Key_Less:
            return 188;
        case Qt::Key_Underscore:
            return 189;
        case Qt::Key_Greater:
            return 190;
        case Qt::Key_Question:
            return 191;
        case Qt::Key_AsciiTilde:
            return 192;
        case Qt::Key_BraceLeft:
            return 219;
        case Qt::Key_Bar:
            return 220;
        case Qt::Key_BraceRight:
            return 221;
        case Qt::Key_QuoteDbl:
            return 222;
        default:
            // A key Qt names outside the characters (a media key, Menu) is none of the grid's.
            if (key >= Qt::Key_Escape) return 255;
            return key >= 0x80 ? key & 0xFFFF : 255;
    }
}

void FlexGrid::moveByKey(int keyCode, bool extend) {
    if (Rows() == 0 || Cols() == 0) return;
    int r = extend ? rowSel_ : row_, c = extend ? colSel_ : col_;
    const int firstRow = FixedRows(), firstCol = FixedCols();
    if (firstRow >= Rows() || firstCol >= Cols()) return;
    auto nextRow = [&](int from, int step) {
        for (int k = from + step; k >= firstRow && k < Rows(); k += step)
            if (isRowVisible(k)) return k;
        return from;
    };
    auto nextCol = [&](int from, int step) {
        for (int k = from + step; k >= firstCol && k < Cols(); k += step)
            if (isColVisible(k)) return k;
        return from;
    };
    if (hasCellKinds() && !extend && keyCode >= 37 && keyCode <= 40) {
        // An arrow goes to the nearest cell that takes typing that way, or stays.
        GridCursor at{std::max(r, firstRow), std::max(c, firstCol)};
        if (!ArrowToTypedCell(*this, at, keyCode)) return;
        moveSelection(at.row, at.col, at.row, at.col);
        ShowCell(at.row, at.col);
        return;
    }
    ensureLayout();
    const int page =
        std::max(1, (viewport()->height() - fixedHeightPx()) / std::max(1, TwipsToPixels(RowHeight(firstRow))) - 1);
    switch (keyCode) {
        case 37:
            c = nextCol(std::max(c, firstCol), -1);
            break;
        case 39:
            c = nextCol(std::max(c, firstCol - 1), 1);
            break;
        case 38:
            r = nextRow(std::max(r, firstRow), -1);
            break;
        case 40:
            r = nextRow(std::max(r, firstRow - 1), 1);
            break;
        case 36:
            c = nextCol(firstCol - 1, 1);
            break;
        case 35:
            c = nextCol(Cols(), -1);
            break;
        case 33:
            for (int i = 0; i < page; ++i) r = nextRow(std::max(r, firstRow), -1);
            break;
        case 34:
            for (int i = 0; i < page; ++i) r = nextRow(std::max(r, firstRow - 1), 1);
            break;
        default:
            return;
    }
    r = std::max(r, firstRow);
    c = std::max(c, firstCol);
    if (extend)
        moveSelection(row_, col_, r, c);
    else
        moveSelection(r, c, r, c);
    ShowCell(r, c);
}

void FlexGrid::keyPressEvent(QKeyEvent* e) {
    if (editing_) {
        // Keys that reach the grid while a cell is edited belong to the editor.
        QWidget* ed = editor();
        if (!ed || forwardingKey_) {
            e->ignore();
            return;
        }
        forwardingKey_ = true;
        QCoreApplication::sendEvent(ed, e);
        forwardingKey_ = false;
        e->accept();
        return;
    }
    const int vk = KeyCodeOf(e->key(), e->modifiers());
    const int shift = ShiftOf(e->modifiers());
    int code = vk;
    emit KeyDown(code, shift);
    e->accept();
    if (code == 0) return;
    switch (code) {
        case 33:
        case 34:
        case 35:
        case 36:
        case 37:
        case 38:
        case 39:
        case 40:
            moveByKey(code, (shift & 1) && allowSelection_);
            return;
        case 113:  // F2
            if (editable_ != 0) startEdit(QString(), false);
            return;
        default:
            break;
    }
    if (code != vk) return;  // the handler turned it into another key that the grid does not act on
    int keyAscii = keyAsciiOf(e);
    if (keyAscii == 0) {
        if (vk == 9) QAbstractScrollArea::keyPressEvent(e);
        // A paste is an edit of the cells it lands on, as typing them would be.
        if (e->matches(QKeySequence::Paste)) PasteClipboard();
        return;
    }
    emit KeyPress(keyAscii);
    // Enter on a cell left as it is moves on as after an edit.
    if (keyAscii == 13 && hasCellKinds() && editable_ != 0 && row_ >= 0 && col_ >= 0 && !moveOn(true) &&
        TabLeavesAfterLast())
        focusNextPrevChild(true);
    if (keyAscii == 0 || keyAscii == 8 || keyAscii == 13 || keyAscii == 27) return;
    if (editable_ == 0 || row_ < 0 || col_ < 0) return;
    if (hasCellKinds() && !TakesTyping(row_, col_)) {  // only a click puts the cursor on such a cell
        emit TypingRefused(row_, col_);
        return;
    }
    if (keyAscii == 32 && Cell(flexcpChecked, row_, col_).toInt() != 0) {
        toggleCheck(row_, col_);
        return;
    }
    typeIntoCell(keyAscii);
}

bool FlexGrid::listRefuses(int keyAscii) const {
    if (row_ < 0 || col_ < 0 || keyAscii < 32) return false;
    const QStringList choices = fixedChoices(col_);
    if (choices.isEmpty()) return false;
    const QString typed(QChar(static_cast<char16_t>(keyAscii)));
    for (const QString& choice : choices)
        if (choice.startsWith(typed, Qt::CaseInsensitive)) return false;
    return true;
}

bool FlexGrid::beginsFigure(int keyAscii) {
    return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.' || keyAscii == '-' || keyAscii == '+' ||
           keyAscii == '(';
}

void FlexGrid::typeIntoCell(int keyAscii) {
    // Digits typed after Enter has stopped on a Fixed/Variable column belong to the figure beside it; a
    // letter none of the choices starts with goes nowhere.
    if (listRefuses(keyAscii)) {
        if (beginsFigure(keyAscii)) handOnToNextCell(keyAscii, row_, col_);
        return;
    }
    startEdit(QString(QChar(static_cast<char16_t>(keyAscii))), true);
}

void FlexGrid::handOnToNextCell(int keyAscii, int r0, int c0) {
    if (row_ == r0 && col_ == c0) {
        int r = r0, c = c0;
        if (hasCellKinds()) {
            do ++c;
            while (c < Cols() && !TakesTyping(r, c));
            if (c >= Cols()) return;
        } else if (!adjacentCell(r, c, true) || r != r0) {
            return;
        }
        Select(r, c);
        ShowCell(r, c);
    }
    if (editable_ == 0 || row_ < 0 || col_ < 0) return;
    // The window's key filter speaks for the cell the character now goes to.
    int key = keyAscii;
    emit KeyPress(key);
    if (key < 32) return;
    typeIntoCell(key);
}

void FlexGrid::keyReleaseEvent(QKeyEvent* e) {
    int code = KeyCodeOf(e->key(), e->modifiers());
    emit KeyUp(code, ShiftOf(e->modifiers()));
    e->accept();
}

bool FlexGrid::focusNextPrevChild(bool next) {
    if (editing_) FinishEditing(false);
    return QAbstractScrollArea::focusNextPrevChild(next);
}

bool FlexGrid::adjacentCell(int& row, int& col, bool next) const {
    const int firstRow = FixedRows(), firstCol = FixedCols();
    int r = std::max(row, firstRow), c = col;
    const int step = next ? 1 : -1;
    for (int n = 0; n < Rows() * Cols() + 1; ++n) {
        c += step;
        if (c >= Cols()) {
            c = firstCol;
            ++r;
        } else if (c < firstCol) {
            c = Cols() - 1;
            --r;
        }
        if (r < firstRow || r >= Rows()) return false;
        if (isRowVisible(r) && isColVisible(c)) {
            row = r;
            col = c;
            return true;
        }
    }
    return false;
}

bool FlexGrid::commitEdit() {
    if (!editing_) return true;
    FinishEditing(false);
    return !editRefused_;
}

bool FlexGrid::moveOn(bool forward) {
    GridCursor at{row_, col_};
    if (!GridEnterKeyMove(*this, at, forward)) return false;
    Select(at.row, at.col);
    ShowCell(at.row, at.col);
    return true;
}

bool FlexGrid::SelectFirstTypedCell() {
    for (int r = FixedRows(); r < Rows(); ++r)
        for (int c = FixedCols(); c < Cols(); ++c) {
            if (!TakesTyping(r, c)) continue;
            Select(r, c);
            ShowCell(r, c);
            return true;
        }
    return false;
}

bool FlexGrid::tabMove(bool next) {
    if (row_ < 0 || col_ < 0) return false;
    const int r0 = row_, c0 = col_;
    // A refused entry keeps the cursor in its cell.
    if (!commitEdit()) return true;
    // A window whose after-edit step moves on as Enter does has already gone to the next cell.
    if (next && (row_ != r0 || col_ != c0)) return true;
    if (hasCellKinds()) {
        // After the grid's last cell that takes typing the cursor stays (or the focus goes on along the
        // window, where the grid says so); before its first, the focus goes back along the window.
        const bool moved = moveOn(next);
        const bool stays = moved || (next && !TabLeavesAfterLast());
        if (stays) setFocus(Qt::TabFocusReason);
        return stays;
    }
    int r = r0, c = c0;
    if (!adjacentCell(r, c, next)) return false;
    Select(r, c);
    ShowCell(r, c);
    setFocus(Qt::TabFocusReason);
    return true;
}

void FlexGrid::hideEvent(QHideEvent* event) {
    if (editing_) FinishEditing(false);
    QAbstractScrollArea::hideEvent(event);
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Reached by Tab, a grid that describes its cells puts the keys on a cell that takes typing.
    const bool byTab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (byTab && hasCellKinds() && !editing_ && !TakesTyping(row_, col_)) SelectFirstTypedCell();
    if (highLight_ == 2) viewport()->update();
}

void FlexGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    if (highLight_ == 2) viewport()->update();
}
