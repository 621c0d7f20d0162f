#pragma once
#include <QAbstractScrollArea>
#include <QPointer>
#include <map>
#include <vector>

#include "grid/FlexGridModel.h"

class Prompt;

class QComboBox;
class QLineEdit;

// The grid control of every data and report window: a scrolling view that draws and edits the cells
// of its FlexGridModel. The model's members are the grid's own (grid.setTextMatrix(...)); model()
// hands the cells to printing and export, which need no widget.
//
// Sizes are twips, rows and columns count from 0. Fixed rows and columns are drawn as headings and do
// not scroll, nor do the frozen rows and columns after them. The user selects with the mouse and
// the keyboard only among the scrollable cells; code may put the current cell anywhere.
//
// Events are Qt signals under the grid's event names. Arguments that a handler may change are
// references (connect handlers directly): a KeyCode or KeyAscii set to 0 swallows the key, a true
// Cancel refuses the edit.
//
// Order of events:
// - a mouse press: MouseDown, then (when the current cell moves) RowColChange and AfterSelChange;
//   the release: MouseUp, Click. A double click: DblClick (then an edit starts when Editable is 2).
// - a key on the grid: KeyDown, then for a character KeyPress; a character typed into an editable
//   grid then starts an edit with that character.
// - one typed cell: KeyDown, KeyPress, BeforeEdit, StartEdit (the editor opens holding the typed
//   character), then per further key KeyDownEdit and, for characters, KeyPressEdit; Enter gives
//   KeyDownEdit, KeyPressEdit, then the text is stored and AfterEdit follows. Escape leaves the
//   cell as it was and raises no AfterEdit.
// - moving the current cell while a cell is edited (by the user or from a handler, such as a
//   KeyDownEdit handler that selects the next cell) first stores the edit with AfterEdit for the
//   edited cell, then RowColChange and AfterSelChange follow.
class FlexGrid : public QAbstractScrollArea, public FlexGridModel {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    FlexGridModel& model() { return *this; }
    const FlexGridModel& model() const { return *this; }

    // ---- Scrolling and sizing ----
    // The first scrollable row and column shown.
    int TopRow() const { return topRow_; }
    void setTopRow(int row);
    int LeftCol() const { return leftCol_; }
    void setLeftCol(int col);
    // Scrolls so that the cell is in view.
    void ShowCell(int row, int col);
    // 0 none, 1 horizontal, 2 vertical, 3 both (the default).
    int ScrollBars() const { return scrollBars_; }
    void setScrollBars(int which);
    // AutoSizeMode 0 fits column widths to their texts, 1 fits row heights (word wrap included).
    int AutoSizeMode() const { return autoSizeMode_; }
    void setAutoSizeMode(int mode) { autoSizeMode_ = mode; }
    // Fits the columns col1..col2 (or the rows' heights over those columns); `equal` gives them all
    // the largest size, `extraSpace` (twips) is added to each.
    void AutoSize(int col1, int col2 = -1, bool equal = false, int extraSpace = 0);

    // ---- Column widths on the screen ----
    // The widths set on the columns are their design shares. On the screen they are applied to the
    // grid's current width, again on every resize: with FitColumns on (layouts that share the grid's
    // width out among their columns) they are scaled up or down to fill it exactly; otherwise they
    // only grow, when they would leave the grid partly empty. No column is drawn narrower than the
    // text of its heading cells. Printing and export read the design widths.
    bool FitColumns() const { return fitColumns_; }
    void setFitColumns(bool on);
    // The width a column is drawn with, pixels (0 when hidden).
    int ColPixelWidth(int col) const;
    // The narrowest a column is drawn: the widest text of its own heading cells, pixels.
    int HeadingTextWidth(int col) const;

    // ---- Selection ----
    int Row() const { return row_; }
    void setRow(int row);  // also collapses RowSel onto the row
    int Col() const { return col_; }
    void setCol(int col);
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);
    // Current cell (row, col) and far end of the selection (row2, col2; -1: the cell itself).
    void Select(int row, int col, int row2 = -1, int col2 = -1);
    // The selected block, corners ordered.
    FlexRange selection() const;
    // 0 free, 1 by row, 2 by column, 3 list box (as by row).
    int SelectionMode() const { return selectionMode_; }
    void setSelectionMode(int mode);
    bool AllowSelection() const { return allowSelection_; }
    void setAllowSelection(bool on) { allowSelection_ = on; }
    // A click on a heading selects the whole column (fixed row) or row (fixed column).
    bool AllowBigSelection() const { return allowBigSelection_; }
    void setAllowBigSelection(bool on) { allowBigSelection_ = on; }
    // 0 none, 1 columns, 2 rows, 3 both: dragging a heading's edge resizes.
    int AllowUserResizing() const { return allowUserResizing_; }
    void setAllowUserResizing(int mode) { allowUserResizing_ = mode; }
    // The cell under the mouse at the last mouse event; -1 outside the cells.
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }
    // The current cell's place and size on the control, twips.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;
    // The selection as text: a tab between cells, a carriage return between rows. Setting it spreads
    // the text over the selection from its top-left cell.
    QString Clip() const;
    void setClip(const QString& text);

    // ---- Cell settings of the current cell (FillStyle 0) or of the whole selection (FillStyle 1) ----
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int style) { fillStyle_ = style; }
    QString Text() const { return TextMatrix(row_, col_); }
    void setText(const QString& text);
    using FlexGridModel::CellAlignment;
    using FlexGridModel::CellBackColor;
    using FlexGridModel::CellFontBold;
    using FlexGridModel::CellFontSize;
    using FlexGridModel::CellForeColor;
    int CellAlignment() const { return CellAlignment(row_, col_); }
    void setCellAlignment(int alignment) { setCellSetting(flexcpAlignment, alignment); }
    QColor CellBackColor() const { return CellBackColor(row_, col_); }
    void setCellBackColor(const QColor& c) { setCellSetting(flexcpBackColor, c); }
    QColor CellForeColor() const { return CellForeColor(row_, col_); }
    void setCellForeColor(const QColor& c) { setCellSetting(flexcpForeColor, c); }
    bool CellFontBold() const { return CellFontBold(row_, col_); }
    void setCellFontBold(bool on) { setCellSetting(flexcpFontBold, on); }
    bool CellFontItalic() const { return Cell(flexcpFontItalic, row_, col_).toBool(); }
    void setCellFontItalic(bool on) { setCellSetting(flexcpFontItalic, on); }
    bool CellFontUnderline() const { return Cell(flexcpFontUnderline, row_, col_).toBool(); }
    void setCellFontUnderline(bool on) { setCellSetting(flexcpFontUnderline, on); }
    double CellFontSize() const { return CellFontSize(row_, col_); }
    void setCellFontSize(double points) { setCellSetting(flexcpFontSize, points); }
    QString CellFontName() const { return Cell(flexcpFontName, row_, col_).toString(); }
    void setCellFontName(const QString& name) { setCellSetting(flexcpFontName, name); }
    int CellChecked() const { return Cell(flexcpChecked, row_, col_).toInt(); }
    void setCellChecked(int state) { setCellSetting(flexcpChecked, state); }
    QImage CellPicture() const { return Cell(flexcpPicture, row_, col_).value<QImage>(); }
    void setCellPicture(const QImage& picture) { setCellSetting(flexcpPicture, picture); }
    int CellPictureAlignment() const { return Cell(flexcpPictureAlignment, row_, col_).toInt(); }
    void setCellPictureAlignment(int a) { setCellSetting(flexcpPictureAlignment, a); }
    // Border lines around and inside the selection, widths in pixels (see CellBorderRange).
    void CellBorder(const QColor& color, int left, int top, int right, int bottom, int vertical, int horizontal);

    // ---- Editing ----
    // 0 not editable, 1 by keyboard, 2 by keyboard and mouse (a double click starts an edit).
    int Editable() const { return editable_; }
    void setEditable(int mode);
    // Opens the editor on the current cell (whatever Editable says; BeforeEdit and StartEdit may
    // still refuse it). Returns true when the editor is open.
    bool EditCell();
    bool isEditing() const { return editing_; }
    // The editor's text and selection while a cell is edited.
    QString EditText() const;
    void setEditText(const QString& text);
    int EditSelStart() const;
    void setEditSelStart(int start);
    int EditSelLength() const;
    void setEditSelLength(int length);
    // The most characters the editor takes; 0 means no limit.
    int EditMaxLength() const { return editMaxLength_; }
    void setEditMaxLength(int length);
    // The most characters the editor and a pasted Clip take in one column (the length of the column
    // it is saved to); 0 removes the column's limit. With EditMaxLength also set, the smaller holds
    // for the editor.
    int ColEditMaxLength(int col) const;
    void setColEditMaxLength(int col, int length);
    // Where the editor tells a paste it refuses (one longer than the cell's limit); message boxes over the
    // grid's window when none is given.
    void setPrompt(Prompt* prompt) { prompt_ = prompt; }
    Prompt* prompt() const { return prompt_; }
    // Stores the edit (AfterEdit follows) or drops it; nothing happens when no cell is edited.
    void FinishEditing(bool cancel = false);
    // Called by an AfterEdit handler that refuses the typed text: the cell gets back the text it held and
    // nothing moves on from it.
    void RefuseEdit() { editRefused_ = true; }
    // One edit made without the editor (the Delete key empties a cell, Ctrl+V pastes into it) goes the
    // road of a typed one: a cell that takes no typing (a computed row, a heading, a locked name), a list
    // of fixed choices given another text, a grid that takes no edits, or a BeforeEdit or StartEdit that
    // cancels leave everything as it was and mark nothing typed (NotTaken); otherwise the text is stored,
    // AfterEdit follows with everything the window computes from the cell, and EditTaken marks it typed
    // (Taken), unless the window refused it (Refused: the cell holds what it held).
    enum class EditResult { NotTaken, Taken, Refused };
    EditResult EditCellText(int row, int col, const QString& text);
    // Ctrl+V outside the editor: PasteText of the clipboard at the current cell.
    void PasteClipboard();
    // A block copied from a sheet (tabs between values, line breaks between lines) pasted from the cell
    // (row, col) on, over the shown rows and the columns PasteColumns gives, each value an edit of its cell by
    // EditCellText. The block is taken whole or not at all: when a cell would be refused (a value the window
    // refuses, a text longer than the column, a choice the list does not hold) the grid is put back as it was,
    // nothing counts as typed, and one message names the cell, the value and why, with the cursor on that cell.
    // Otherwise every value lands or is named: a grid of the user's own lines (GridCellKinds::addsRows) opens a
    // new line for each line below its last, as Enter does, and its blank entry line below them; values below the
    // last line of other grids, past the last column or on a cell that takes no typing are named in one message.
    // The cursor then goes back to (row, col). A block asks once (PasteQuestions): when the window would carry its
    // values over typed figures, one question names the typed figures the carry alone would change; No lands the
    // block without them. True when the block was pasted.
    bool PasteText(const QString& clipboard, int row, int col);
    // True while a pasted block is tried: a window that stores each edit at once leaves the block's cells to
    // Pasted, so that a refused block stores nothing.
    bool isPasting() const { return pasting_; }
    // The most lines a paste opens at the end of a grid of the user's own lines; the lines beyond are named.
    static constexpr int kMostPastedNewLines = 1000;
    // The program's prompt as the window's own after-edit steps reach it (AppContext::prompt): while a pasted
    // block is tried, the messages told there are held, so that a refused block is told once, with its cell,
    // and the window's messages of a block taken come once at its end. Questions still go to the user.
    void setWindowPrompt(Prompt** programPrompt) { windowPrompt_ = programPrompt; }
    // Puts the current cell on the grid's first cell that takes typing (by its description), as an entry
    // window does when it opens or loads, so that the first key lands there. False when there is none.
    bool SelectFirstTypedCell();
    // The open editor: a QLineEdit named "flexGridEditor" or a QComboBox named "flexGridCombo".
    QWidget* editor() const;

    // ---- Look ----
    // 0 none, 1 light (dotted), 2 heavy, 3 solid, 4 raised, 5 inset.
    int FocusRect() const { return focusRect_; }
    void setFocusRect(int style);
    // When the selection is shown: 0 never, 1 always, 2 while the grid has the focus.
    int HighLight() const { return highLight_; }
    void setHighLight(int mode);
    // 0 flat, 1 three-dimensional frame.
    int Appearance() const { return appearance_; }
    void setAppearance(int appearance);
    // 0 no border, 1 single border.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    // Kept for the windows that set them; the grid draws headings one way and sorts nothing.
    int TextStyleFixed() const { return textStyleFixed_; }
    void setTextStyleFixed(int style) { textStyleFixed_ = style; }
    int ExplorerBar() const { return explorerBar_; }
    void setExplorerBar(int bar) { explorerBar_ = bar; }
    // False holds every repaint until it is set true again (for long fills).
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);
    // Repaints the whole grid.
    void Refresh() { setRedraw(redraw_); }

    // Windows key codes of the KeyDown events (13 Enter, 37 to 40 the arrows, 46 Delete, 113 F2...): a
    // character typed with Shift gives the code of the key it is typed on ("(" 57, "&" 55, "%" 53), so
    // no character ever reads as an arrow or another key the grid acts on.
    static int KeyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers);
    static int ShiftOf(Qt::KeyboardModifiers modifiers);  // 1 Shift, 2 Ctrl, 4 Alt

    // The cell at a point of the viewport; false outside the cells.
    bool cellAt(const QPoint& pos, int& row, int& col) const;
    // The cell's rectangle on the viewport (the merged block's when merged); empty when not in view.
    QRect cellRect(int row, int col) const;

signals:
    void Click();
    void DblClick();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    // Button: 1 left, 2 right, 4 middle; Shift as KeyDown's; X and Y in twips on the control.
    void MouseDown(int Button, int Shift, int X, int Y);
    void RowColChange();
    // The far end of the selection (RowSel, ColSel) before and after the change.
    void AfterSelChange(int OldRowSel, int OldColSel, int NewRowSel, int NewColSel);
    void BeforeEdit(int Row, int Col, bool& Cancel);
    void StartEdit(int Row, int Col, bool& Cancel);
    void AfterEdit(int Row, int Col);
    // After AfterEdit, when the window took the typed text (did not call RefuseEdit).
    void EditTaken(int Row, int Col);
    // A key or an edit met a cell that takes no typing by the grid's description (GridCellKinds): the
    // window may say why.
    void TypingRefused(int Row, int Col);
    // A pasted block was taken: its cells have had their AfterEdit and EditTaken, from row FirstRow to LastRow.
    void Pasted(int FirstRow, int LastRow);
    void KeyPressEdit(int Row, int Col, int& KeyAscii);
    void KeyDownEdit(int Row, int Col, int& KeyCode, int Shift);
    void KeyUp(int& KeyCode, int Shift);
    void MouseUp(int Button, int Shift, int X, int Y);

protected:
    void modelChanged(Change change) override;
    FlexRange selectionRange() const override { return selection(); }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A grid that goes out of sight (its window closing, a frame hidden) stores its open edit first.
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    QSize sizeHint() const override;

private:
    struct Pane;
    void ensureLayout() const;
    void layoutColumns() const;
    int headingWidthFor(int row, int col, const QString& text) const;
    void updateScrollBars();
    int colPx(int c) const { return colPos_[c + 1] - colPos_[c]; }
    int rowPx(int r) const { return rowPos_[r + 1] - rowPos_[r]; }
    int nonScrollRows() const { return std::min(Rows(), FixedRows() + FrozenRows()); }
    int nonScrollCols() const { return std::min(Cols(), FixedCols() + FrozenCols()); }
    int fixedHeightPx() const;
    int fixedWidthPx() const;
    int maxTopRow() const;
    int maxLeftCol() const;
    int colX(int c) const;  // viewport x of a column's left edge
    int rowY(int r) const;
    void paintPane(QPainter& p, const Pane& pane);
    void paintBlock(QPainter& p, const FlexRange& block, const QRect& rect);
    void clampCursor();
    // Moves the cursor and selection; commits an open edit first; raises the change events.
    void moveSelection(int row, int col, int rowSel, int colSel);
    void applySelectionMode(int& row, int& col, int& rowSel, int& colSel) const;
    void moveByKey(int keyCode, bool extend);
    // Tab (next) and Shift+Tab in an editable grid: stores an open edit and moves cell by cell along the
    // row, then on to the next (previous) row. False at the grid's last (first) cell, where the focus
    // leaves the grid as usual.
    bool tabMove(bool next);
    // The shown scrollable cell after (before) row, col in reading order; false when there is none.
    bool adjacentCell(int& row, int& col, bool next) const;
    bool startEdit(const QString& typed, bool fromTyping);
    // Stores an open edit; false when the window refused it (or it was dropped), true otherwise.
    bool commitEdit();
    // Enter or Tab (forward) and Shift+Tab by the grid's description of its cells (GridEnterKeyMove).
    bool moveOn(bool forward);
    // A character typed on the current cell (the window's KeyPress has had it): begins the cell's edit
    // with it, or, on a drop-down that takes only its own choices and none of them starts with it, hands
    // a figure's first character on to the next cell of the row and drops any other.
    void typeIntoCell(int keyAscii);
    // True when the current cell is such a drop-down and no choice starts with the character.
    bool listRefuses(int keyAscii) const;
    // A digit or a sign or point that may begin a figure.
    static bool beginsFigure(int keyAscii);
    // The first choice of the list that starts with `typed` (any case); -1 for none or an empty text.
    static int choiceStartingWith(const QComboBox* combo, const QString& typed);
    // A character typed into an open drop-down of fixed choices: chooses the first choice that starts
    // with the text typed so far and the character, else the first that starts with the character
    // alone; false when none does.
    bool chooseTyped(int keyAscii);
    // Moves on from row r0, col c0 along the row (unless the window has moved the cursor already) and
    // types the character there; nothing when the row has no further cell.
    void handOnToNextCell(int keyAscii, int r0, int c0);
    void closeEditor();
    // Stores `text` into the cell as an edit: AfterEdit, the put-back of a refused text, EditTaken. True
    // when the window took it.
    bool storeEditedText(int r, int c, const QString& text);
    bool handleEditorKey(QKeyEvent* event);
    bool toggleCheck(int row, int col);
    void setCellSetting(int setting, const QVariant& value);
    QFont fontFor(const FlexCellStyle& style) const;
    int resizeEdgeAt(const QPoint& pos, bool& isColumn) const;

    // Layout, computed on demand from the model.
    mutable std::vector<int> colPos_;
    mutable std::vector<int> rowPos_;
    mutable bool layoutDirty_ = true;
    mutable int layoutWidth_ = -1;  // the viewport width the columns were laid out for
    bool fitColumns_ = false;
    bool headingsChanged_ = false;
    // The last fit of row heights to the text (AutoSize with AutoSizeMode 1), done again when the
    // columns are laid out to other widths.
    struct RowFit {
        int col1 = -1, col2 = -1;
        bool equal = false;
        int extraSpace = 0;
    };
    RowFit rowFit_;
    bool rowRefitPending_ = false;
    double resizeScale_ = 1;  // design pixels per drawn pixel of the column the user resizes
    bool updatePending_ = false;
    bool scrollUpdatePending_ = false;
    // The font last set on the painter while painting.
    bool paintFontValid_ = false;
    QString paintFontName_;
    double paintFontSize_ = 0;
    int paintFontFlags_ = 0;
    // The colour of the pen last set for a cell's text (other pens clear it).
    bool paintPenValid_ = false;
    QColor paintPenColor_;
    bool inScrollUpdate_ = false;

    int lastFixedRows_ = -1;
    int lastFixedCols_ = -1;
    int topRow_ = 0;
    int leftCol_ = 0;
    int row_ = -1;
    int col_ = -1;
    int rowSel_ = -1;
    int colSel_ = -1;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    int scrollBars_ = 3;
    int autoSizeMode_ = 0;
    int selectionMode_ = 0;
    bool allowSelection_ = true;
    bool allowBigSelection_ = true;
    int allowUserResizing_ = 0;
    int fillStyle_ = 0;
    int editable_ = 0;
    int editMaxLength_ = 0;
    Prompt* prompt_ = nullptr;
    Prompt** windowPrompt_ = nullptr;
    // The paste being tried holds the cells it made typed here (EditTaken follows once the block is taken).
    bool holdTaken_ = false;
    bool pasting_ = false;
    std::vector<std::pair<int, int>> heldTaken_;
    // Tells the user through the window's prompt (or a message box when it has none).
    void tellUser(const QString& message);
    // Why a pasted value would be refused on its cell before the window sees it (a choice its list does not
    // hold, a text longer than the column); empty when the grid has nothing against it.
    QString pasteRefusal(int col, const QString& value) const;
    // The choices of a column whose list takes only them; empty for a free column or a list that takes any text.
    QStringList fixedChoices(int col) const;
    std::map<int, int> colEditMaxLength_;
    int editLimit(int col) const;
    int focusRect_ = 1;
    int highLight_ = 1;
    int appearance_ = 1;
    int borderStyle_ = 1;
    int textStyleFixed_ = 0;
    int explorerBar_ = 0;
    bool redraw_ = true;

    // Editing.
    bool editing_ = false;
    bool editFromTyping_ = false;  // the edit began with a typed character, not F2 or a double click
    bool editRefused_ = false;
    int editRow_ = -1;
    int editCol_ = -1;
    QPointer<QLineEdit> lineEditor_;
    QPointer<QComboBox> comboEditor_;
    QString comboTyped_;  // what was typed into the open drop-down, while it names the start of a choice
    bool closingEditor_ = false;
    bool forwardingKey_ = false;

    // Mouse.
    bool pressedInGrid_ = false;
    bool dragSelecting_ = false;
    int resizing_ = -1;  // row or column being resized
    bool resizingColumn_ = false;
    int resizeOrigin_ = 0;
    int resizeStartSize_ = 0;
};
