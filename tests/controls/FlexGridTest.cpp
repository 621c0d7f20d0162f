#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>

#include "controls/FlexGrid.h"
#include "controls/TextLengthLimit.h"
#include "controls/WidgetTestSupport.h"
#include "core/Database.h"
#include "grid/GridHelpers.h"
#include "grid/StoredFigure.h"
#include "support/TestServer.h"

namespace {

void key(QWidget* target, Qt::Key k, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(target, &release);
}

void type(QWidget* target, const QString& chars) {
    for (const QChar ch : chars) {
        const Qt::Key k = ch.isDigit()
                              ? Qt::Key(Qt::Key_0 + ch.digitValue())
                              : (ch.isLetter() ? Qt::Key(Qt::Key_A + (ch.toUpper().unicode() - 'A')) : Qt::Key_Period);
        key(target, k, QString(ch));
    }
}

void click(FlexGrid& g, int row, int col, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QPoint at = g.cellRect(row, col).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, g.viewport()->mapToGlobal(at), button, button, mods);
    QApplication::sendEvent(g.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, g.viewport()->mapToGlobal(at), button, Qt::NoButton, mods);
    QApplication::sendEvent(g.viewport(), &release);
}

// An editable grid of 6 rows by 5 columns with one heading row and one heading column, on screen.
class FlexGridWidget : public ::testing::Test {
protected:
    void SetUp() override {
        g.setCols(5);
        g.setRows(6);
        g.setFixedRows(1);
        g.setFixedCols(1);
        g.setEditable(2);
        g.resize(600, 300);
        g.show();
        QApplication::processEvents();
    }
    // Records the grid's events by name, with their arguments.
    void record() {
        QObject::connect(&g, &FlexGrid::Click, [this] { events << "Click"; });
        QObject::connect(&g, &FlexGrid::DblClick, [this] { events << "DblClick"; });
        QObject::connect(&g, &FlexGrid::KeyDown, [this](int& k, int) { events << QString("KeyDown %1").arg(k); });
        QObject::connect(&g, &FlexGrid::KeyPress, [this](int& k) { events << QString("KeyPress %1").arg(k); });
        QObject::connect(&g, &FlexGrid::MouseDown,
                         [this](int b, int, int, int) { events << QString("MouseDown %1").arg(b); });
        QObject::connect(&g, &FlexGrid::MouseUp, [this](int, int, int, int) { events << "MouseUp"; });
        QObject::connect(&g, &FlexGrid::RowColChange,
                         [this] { events << QString("RowColChange %1,%2").arg(g.Row()).arg(g.Col()); });
        QObject::connect(&g, &FlexGrid::AfterSelChange, [this](int orow, int ocol, int nrow, int ncol) {
            events << QString("AfterSelChange %1,%2>%3,%4").arg(orow).arg(ocol).arg(nrow).arg(ncol);
        });
        QObject::connect(&g, &FlexGrid::BeforeEdit,
                         [this](int r, int c, bool&) { events << QString("BeforeEdit %1,%2").arg(r).arg(c); });
        QObject::connect(&g, &FlexGrid::StartEdit,
                         [this](int r, int c, bool&) { events << QString("StartEdit %1,%2").arg(r).arg(c); });
        QObject::connect(&g, &FlexGrid::AfterEdit, [this](int r, int c) {
            events << QString("AfterEdit %1,%2 %3").arg(r).arg(c).arg(g.TextMatrix(r, c));
        });
        QObject::connect(&g, &FlexGrid::KeyPressEdit,
                         [this](int, int, int& k) { events << QString("KeyPressEdit %1").arg(k); });
        QObject::connect(&g, &FlexGrid::KeyDownEdit,
                         [this](int, int, int& k, int) { events << QString("KeyDownEdit %1").arg(k); });
    }
    FlexGrid g;
    QStringList events;
};

}  // namespace

TEST(FlexGrid, ModelIsTheGridsOwnCells) {
    FlexGrid grid;
    grid.setCols(4);
    grid.setRows(3);
    grid.setTextMatrix(1, 2, "abc");
    const FlexGridModel& m = grid.model();
    EXPECT_EQ(m.TextMatrix(1, 2), "abc");
    FlexGridModel copy = grid.model();
    copy.setTextMatrix(1, 2, "changed");
    EXPECT_EQ(grid.TextMatrix(1, 2), "abc");
    grid.model() = copy;
    EXPECT_EQ(grid.TextMatrix(1, 2), "changed");
}

TEST_F(FlexGridWidget, OneTypedCellRaisesTheEditEventsInOrder) {
    g.Select(2, 3);
    record();
    type(&g, "5");
    ASSERT_TRUE(g.isEditing());
    type(&g, "0");
    key(&g, Qt::Key_Return, "\r");
    EXPECT_FALSE(g.isEditing());
    EXPECT_EQ(g.TextMatrix(2, 3), "50");
    const QStringList expected = {"KeyDown 53",     "KeyPress 53",     "BeforeEdit 2,3",
                                  "StartEdit 2,3",  "KeyDownEdit 48",  "KeyPressEdit 48",
                                  "KeyDownEdit 13", "KeyPressEdit 13", "AfterEdit 2,3 50"};
    EXPECT_EQ(events, expected);
}

// A cell shown at fewer decimals than it stores (10.13 as "10"): typed into and taken, it stores what was
// typed, also its own shown text; refused or left as it was, it keeps the finer figure.
TEST_F(FlexGridWidget, ATypedCellStoresWhatWasTypedAndARefusedOneKeepsItsFigure) {
    struct Case {
        const char* what;
        const char* typed;  // nullptr: Enter on the cell, no edit
        bool refuse;
        double stored;
    } cases[] = {
        {"its shown text retyped", "10", false, 10},
        {"another figure typed", "12", false, 12},
        {"a typed figure refused", "12", true, 10.13},
        {"passed by a bare Enter", nullptr, false, 10.13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlexGrid grid;
        grid.setCols(3);
        grid.setRows(3);
        grid.setFixedRows(1);
        grid.setEditable(2);
        SetStoredFigure(grid, 1, 1, 10.13, "10");
        grid.Select(1, 1);
        QObject::connect(&grid, &FlexGrid::AfterEdit, [&](int, int) {
            if (c.refuse) grid.RefuseEdit();
        });
        if (c.typed) type(&grid, c.typed);
        key(&grid, Qt::Key_Return, "\r");
        EXPECT_EQ(StoredFigure(grid, 1, 1), c.stored);
        EXPECT_EQ(grid.TextMatrix(1, 1), c.refuse || !c.typed ? "10" : c.typed);
    }
}

TEST_F(FlexGridWidget, CancelRefusesTheEdit) {
    for (int which = 0; which < 2; ++which) {
        FlexGrid grid;
        grid.setCols(3);
        grid.setRows(3);
        grid.setEditable(1);
        grid.setTextMatrix(1, 1, "kept");
        grid.Select(1, 1);
        int afterEdits = 0, startEdits = 0;
        if (which == 0)
            QObject::connect(&grid, &FlexGrid::BeforeEdit, [](int, int, bool& cancel) { cancel = true; });
        else
            QObject::connect(&grid, &FlexGrid::StartEdit, [](int, int, bool& cancel) { cancel = true; });
        QObject::connect(&grid, &FlexGrid::StartEdit, [&](int, int, bool&) { ++startEdits; });
        QObject::connect(&grid, &FlexGrid::AfterEdit, [&](int, int) { ++afterEdits; });
        type(&grid, "9");
        EXPECT_FALSE(grid.isEditing()) << which;
        EXPECT_FALSE(grid.EditCell()) << which;
        EXPECT_EQ(grid.editor(), nullptr);
        EXPECT_EQ(grid.TextMatrix(1, 1), "kept");
        EXPECT_EQ(afterEdits, 0);
        EXPECT_EQ(startEdits, which == 0 ? 0 : 2);  // a refusal in BeforeEdit raises no StartEdit
    }
}

TEST_F(FlexGridWidget, EditorKeysEscapeMaxLengthAndChangedCharacters) {
    g.setEditMaxLength(3);
    g.Select(1, 1);
    type(&g, "12345");
    key(&g, Qt::Key_Return, "\r");
    EXPECT_EQ(g.TextMatrix(1, 1), "123");

    // A KeyPressEdit handler may change or swallow characters; KeyPress likewise before the edit.
    QObject::connect(&g, &FlexGrid::KeyPressEdit, [](int, int, int& k) {
        if (k == 'x') k = 0;
        if (k >= 'a' && k <= 'z') k -= 32;
    });
    g.setEditMaxLength(0);
    g.Select(1, 2);
    ASSERT_TRUE(g.EditCell());
    auto* editor = g.findChild<QLineEdit*>("flexGridEditor");
    ASSERT_NE(editor, nullptr);
    type(editor, "abxc");
    EXPECT_EQ(g.EditText(), "ABC");
    key(editor, Qt::Key_Escape, QString(QChar(27)));
    EXPECT_FALSE(g.isEditing());
    EXPECT_EQ(g.TextMatrix(1, 2), "");

    // EditCell selects the text; the selection can be set.
    g.setTextMatrix(1, 3, "ABCDEF");
    g.Select(1, 3);
    ASSERT_TRUE(g.EditCell());
    EXPECT_EQ(g.EditSelLength(), 6);
    g.setEditSelStart(2);
    g.setEditSelLength(3);
    EXPECT_EQ(g.EditSelStart(), 2);
    EXPECT_EQ(g.EditSelLength(), 3);
    g.FinishEditing();
    EXPECT_EQ(g.TextMatrix(1, 3), "ABCDEF");
}

TEST_F(FlexGridWidget, MovingOnFromKeyDownEditStoresTheEditFirst) {
    // The entry windows move to the next cell from KeyDownEdit on Enter.
    QObject::connect(&g, &FlexGrid::KeyDownEdit, [this](int, int, int& k, int) {
        if (k == 39) k = 13;  // Right arrow acts as Enter
        if (k == 13) g.Select(g.Row(), g.Col() + 1);
    });
    record();
    g.Select(2, 1);
    events.clear();
    type(&g, "7");
    key(&g, Qt::Key_Right);
    EXPECT_FALSE(g.isEditing());
    EXPECT_EQ(g.TextMatrix(2, 1), "7");
    EXPECT_EQ(g.Col(), 2);
    const int after = events.indexOf("AfterEdit 2,1 7");
    ASSERT_GE(after, 0) << events.join(" | ").toStdString();
    EXPECT_LT(after, events.indexOf("RowColChange 2,2"));
}

TEST_F(FlexGridWidget, ComboListEditsWithAChoice) {
    g.setColComboList(2, "Fixed|Variable");
    g.Select(1, 2);
    int afterEdits = 0;
    QObject::connect(&g, &FlexGrid::AfterEdit, [&](int, int) { ++afterEdits; });
    type(&g, "v");  // typing picks the first choice that starts with the letter
    auto* combo = g.findChild<QComboBox*>("flexGridCombo");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), "Variable");
    key(combo, Qt::Key_Return, "\r");
    EXPECT_EQ(g.TextMatrix(1, 2), "Variable");
    EXPECT_EQ(afterEdits, 1);

    ASSERT_TRUE(g.EditCell());
    combo = g.findChild<QComboBox*>("flexGridCombo");
    ASSERT_NE(combo, nullptr);
    combo->hidePopup();
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_FALSE(g.isEditing());
    EXPECT_EQ(g.TextMatrix(1, 2), "Fixed");
    EXPECT_EQ(afterEdits, 2);
}

// Up and Down in a list opened by typing a choice's letters keep that choice and move on as from any cell typed (so
// Down from a line's last choice reaches the line below), never to the next choice. (A list opened by F2 or a double
// click shows its choices, which take the arrows.)
TEST_F(FlexGridWidget, ArrowsInAListOpenedByTypingMoveOnWithTheChoice) {
    g.setColComboList(2, "Fixed|Variable|Semi");
    const struct Case {
        const char* what;
        Qt::Key arrow;
        int row;  // where the cursor is after the arrow
    } cases[] = {
        {"Down", Qt::Key_Down, 3},
        {"Up", Qt::Key_Up, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.setTextMatrix(2, 2, "");
        g.Select(2, 2);
        type(&g, "v");
        auto* combo = g.findChild<QComboBox*>("flexGridCombo");
        ASSERT_NE(combo, nullptr);
        key(combo, c.arrow);
        EXPECT_FALSE(g.isEditing());
        EXPECT_EQ(g.Row(), c.row);
        EXPECT_EQ(g.Col(), 2);
        EXPECT_EQ(g.TextMatrix(2, 2), "Variable");
    }
}

// A drop-down that takes only its own choices hands a figure's first character none of them starts with
// to the next cell of the row, whether the list was open or not; a list that takes any text keeps it; at
// the end of the row the character is dropped.
TEST_F(FlexGridWidget, ADropDownHandsOnWhatNoChoiceStartsWith) {
    g.setColComboList(2, "Fixed|Variable");
    g.setColComboList(4, "|Bank|Cash");
    record();
    // Closed: the digits go to column 3 and are stored there; column 2 is not edited.
    g.Select(1, 2);
    type(&g, "600");
    ASSERT_TRUE(g.isEditing());
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.EditText(), "600");
    key(&g, Qt::Key_Return, "\r");
    EXPECT_EQ(g.TextMatrix(1, 3), "600");
    EXPECT_EQ(g.TextMatrix(1, 2), "");
    EXPECT_FALSE(events.contains("StartEdit 1,2"));
    EXPECT_TRUE(events.contains("KeyPress 54")) << "the window's key filter saw the digit";

    // Open on a choice: the choice stays and the digit goes on.
    g.Select(2, 2);
    type(&g, "f");
    auto* combo = g.findChild<QComboBox*>("flexGridCombo");
    ASSERT_NE(combo, nullptr);
    type(combo, "7");
    EXPECT_EQ(g.TextMatrix(2, 2), "Fixed");
    ASSERT_TRUE(g.isEditing());
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.EditText(), "7");
    g.FinishEditing();
    EXPECT_EQ(g.TextMatrix(2, 3), "7");

    // A letter of a choice still chooses; a list that takes any text keeps what is typed.
    g.Select(3, 2);
    type(&g, "V");
    ASSERT_NE(g.findChild<QComboBox*>("flexGridCombo"), nullptr);
    EXPECT_EQ(g.EditText(), "Variable");
    g.FinishEditing();
    g.Select(3, 4);
    type(&g, "9");
    ASSERT_TRUE(g.isEditing());
    EXPECT_EQ(g.Col(), 4);
    EXPECT_EQ(g.EditText(), "9");
    g.FinishEditing(true);

    // A window's filter that drops the key in the next cell drops it there too; so does the row's end.
    QObject::connect(&g, &FlexGrid::KeyPress, [this](int& k) {
        if (g.Col() == 3 && k == '5') k = 0;
    });
    g.Select(4, 2);
    type(&g, "5");
    EXPECT_FALSE(g.isEditing());
    EXPECT_EQ(g.TextMatrix(4, 3), "");
    g.setColComboList(4, "Fixed|Variable");
    g.Select(4, 4);
    type(&g, "8");
    EXPECT_FALSE(g.isEditing());
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Col(), 4);
}

// A list of fixed choices takes a choice typed in full, as the keyboard sends it to the focused window:
// the first letters choose, the rest of the word stays in the list, and no letter reaches another cell;
// a letter that no choice starts with goes nowhere. Enter stores the choice and leaves the cursor there.
TEST_F(FlexGridWidget, AListTakesAChoiceTypedWhole) {
    struct Case {
        const char* list;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"Outflow|Inflow", "Outflow", "Outflow"},
        {"Outflow|Inflow", "Inflow", "Inflow"},
        {"Outflow|Inflow", "inflow", "Inflow"},
        {"Outflow|Inflow", "Inflowx", "Inflow"},   // past the choice: nothing more
        {"Outflow|Inflow", "OutflowI", "Inflow"},  // a letter that begins another choice takes that one
        {"PROPRIETOR|PARTNER|INDIVIDUAL", "PARTNER", "PARTNER"},
        {"PROPRIETOR|PARTNER|INDIVIDUAL", "individual", "INDIVIDUAL"},
        {"SINGLE|DOUBLE|TRIPLE", "Triple", "TRIPLE"},
        {"TANGIBLE|INTANGIBLE", "INTANGIBLE", "INTANGIBLE"},
        {"Fixed|Variable", "Variable", "Variable"},
        {"Outflow|Inflow", "xyz", ""},  // no choice starts with it: the cell is not even opened
    };
    widgettest::showActive(g);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.typed);
        for (int r = 1; r < g.Rows(); ++r)
            for (int col = 1; col < g.Cols(); ++col) g.setTextMatrix(r, col, QString("%1.%2").arg(r).arg(col));
        g.setTextMatrix(2, 2, QString());
        const FlexGridModel before = g.model();
        g.setColComboList(2, c.list);
        g.Select(2, 2);
        g.setFocus();
        QApplication::processEvents();
        for (const char* k = c.typed; *k; ++k) {
            QTest::keyClick(g.windowHandle(), *k);
            QApplication::processEvents();
        }
        QTest::keyClick(g.windowHandle(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(g.isEditing());
        EXPECT_EQ(g.TextMatrix(2, 2), c.stored);
        for (int r = 1; r < g.Rows(); ++r)
            for (int col = 1; col < g.Cols(); ++col)
                if (r != 2 || col != 2) {
                    EXPECT_EQ(g.TextMatrix(r, col), before.TextMatrix(r, col)) << r << "," << col;
                }
        EXPECT_EQ(g.Row(), 2);
        EXPECT_EQ(g.Col(), 2);
    }
    g.setColComboList(2, QString());
}

TEST_F(FlexGridWidget, MouseAndKeyboardSelection) {
    record();
    click(g, 3, 2);
    EXPECT_EQ(events, (QStringList{"MouseDown 1", "RowColChange 3,2", "AfterSelChange 1,1>3,2", "MouseUp", "Click"}));
    events.clear();
    click(g, 3, 2, Qt::RightButton);  // a right press does not move the cursor
    EXPECT_EQ(events, (QStringList{"MouseDown 2", "MouseUp", "Click"}));

    g.setColHidden(3, true);
    key(&g, Qt::Key_Right);
    EXPECT_EQ(g.Col(), 4);  // the hidden column is passed over
    key(&g, Qt::Key_Left);
    EXPECT_EQ(g.Col(), 2);
    g.setColHidden(3, false);
    key(&g, Qt::Key_Down, QString(), Qt::ShiftModifier);
    key(&g, Qt::Key_Right, QString(), Qt::ShiftModifier);
    EXPECT_EQ(g.selection(), (FlexRange{3, 2, 4, 3}));
    g.setTextMatrix(3, 2, "a");
    g.setTextMatrix(4, 3, "d");
    EXPECT_EQ(g.Clip(), "a\t\r\td");

    // A click on a heading selects the column below it.
    click(g, 0, 2);
    EXPECT_EQ(g.selection(), (FlexRange{1, 2, 5, 2}));

    // Code may set the selection's far end even where the user may not select.
    g.setAllowSelection(false);
    g.Select(2, 2);
    g.setRowSel(4);
    EXPECT_EQ(g.RowSel(), 4);
}

TEST_F(FlexGridWidget, HiddenColumnsAndZeroWidthsTakeNoRoom) {
    g.setColWidth(1, 1500);  // 100 pixels
    g.setColWidth(2, 0);
    g.setColHidden(3, true);
    const QRect c1 = g.cellRect(1, 1), c4 = g.cellRect(1, 4);
    EXPECT_EQ(c1.width(), g.ColPixelWidth(1));
    EXPECT_GE(c1.width(), 100) << "its design width, grown with the others to fill the grid";
    EXPECT_TRUE(g.cellRect(1, 2).isEmpty());
    EXPECT_TRUE(g.cellRect(1, 3).isEmpty());
    EXPECT_EQ(c4.left(), c1.right() + 1);  // nothing drawn between them
    EXPECT_EQ(g.ColWidth(3), FlexGridModel::DefaultColWidth);
    g.setColHidden(3, false);
    EXPECT_GE(g.cellRect(1, 3).width(), TwipsToPixels(FlexGridModel::DefaultColWidth));
}

TEST_F(FlexGridWidget, RemoveItemKeepsTheHeadingsAndTheCursorInTheGrid) {
    g.Select(5, 2);
    EXPECT_TRUE(g.RemoveItem(5));
    EXPECT_EQ(g.Row(), 4);
    while (g.RemoveItem(g.Rows() - 1)) {
    }
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.Row(), 0);
}

TEST_F(FlexGridWidget, CheckBoxesToggleUnlessRefused) {
    g.setCell(flexcpChecked, 2, 2, 2);
    g.Select(2, 2);
    key(&g, Qt::Key_Space, " ");
    EXPECT_EQ(g.Cell(flexcpChecked, 2, 2).toInt(), 1);
    QObject::connect(&g, &FlexGrid::BeforeEdit, [](int, int, bool& cancel) { cancel = true; });
    click(g, 2, 2);
    EXPECT_EQ(g.Cell(flexcpChecked, 2, 2).toInt(), 1);
}

TEST_F(FlexGridWidget, ScrollingKeepsHeadingsAndFrozenColumns) {
    g.setRows(200);
    g.setCols(30);
    g.setFrozenCols(1);
    g.setTopRow(100);
    EXPECT_EQ(g.TopRow(), 100);
    EXPECT_FALSE(g.cellRect(0, 5).isEmpty());    // heading row stays
    EXPECT_FALSE(g.cellRect(100, 1).isEmpty());  // frozen column stays
    EXPECT_TRUE(g.cellRect(99, 5).isEmpty());
    g.setTopRow(10000);
    EXPECT_LE(g.TopRow(), 199);
    g.Select(20, 25);
    g.ShowCell(20, 25);
    EXPECT_FALSE(g.cellRect(20, 25).isEmpty());
}

// A year grid with two heading rows: "PROJECTED YEARS" spans its three columns as one heading.
TEST(FlexGridPicture, YearGridWithMergedHeading) {
    FlexGrid g;
    g.setCols(9);
    g.setRows(6);
    g.setFixedRows(2);
    g.setFixedCols(0);
    g.setRowHeightMin(300);
    g.setMergeCells(flexMergeFixedOnly);
    g.setMergeRow(0, true);
    g.setMergeCol(2, true);
    g.setColWidth(0, 0);
    g.setColWidth(1, 0);
    g.setColWidth(2, 2400);
    for (int c = 3; c < 9; ++c) g.setColWidth(c, 1200);
    const char* top[] = {"",
                         "Mode",
                         "PARTICULARS",
                         "ACTUAL",
                         "ACTUAL",
                         "ESTIMATED",
                         "PROJECTED YEARS",
                         "PROJECTED YEARS",
                         "PROJECTED YEARS"};
    for (int c = 0; c < 9; ++c) {
        g.setTextMatrix(0, c, top[c]);
        g.setFixedAlignment(c, 4);
    }
    g.setTextMatrix(1, 2, "PARTICULARS");
    for (int c = 3; c < 9; ++c) g.setTextMatrix(1, c, QString("31/03/%1").arg(2022 + c - 3));
    g.setCell(flexcpFontBold, 0, 0, 0, 8, true);
    const char* items[] = {"Sales", "Purchases", "Wages", "Net profit"};
    for (int r = 2; r < 6; ++r) {
        g.setTextMatrix(r, 2, items[r - 2]);
        for (int c = 3; c < 9; ++c) g.setTextMatrix(r, c, QString::number(1000.0 * r + 37.5 * c, 'f', 2));
    }
    g.setCell(flexcpFontBold, 5, 2, 5, 8, true);
    g.CellBorderRange(1, 3, 1, 8, Qt::black, 1, 1, 1, 1, 1, 1);
    g.setFocusRect(0);
    g.setHighLight(0);
    g.resize(760, 200);
    g.show();
    QApplication::processEvents();

    const QImage shot = g.viewport()->grab().toImage();
    const QString file = TestOutputDir() + "/flexgrid-year-heading.png";
    ASSERT_TRUE(shot.save(file));

    // Between "PROJECTED YEARS" columns 6 and 7, row 0 is one cell (no grid line), row 1 is two cells.
    const int edgeX = g.cellRect(1, 6).right();
    const int y0 = g.cellRect(0, 6).center().y(), y1 = g.cellRect(1, 6).center().y() + 4;
    EXPECT_EQ(g.cellRect(0, 6), g.cellRect(0, 8));
    const QColor fixedBack = g.BackColorFixed();
    auto near = [](QColor a, QColor b) { return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) < 40; };
    EXPECT_TRUE(near(shot.pixelColor(edgeX, y0 - 8), fixedBack)) << "merged heading has a line at " << edgeX;
    EXPECT_FALSE(near(shot.pixelColor(edgeX, y1), fixedBack)) << "year row lacks its line";
}

class FlexGridQuery : public DbTest {};

TEST_F(FlexGridQuery, RowsFromAQueryResult) {
    ctx->db.execText("CREATE TABLE GridRows (cParticular VARCHAR(40), nAmount DOUBLE, nCount INT, dDate DATE)");
    ctx->db.exec("INSERT INTO GridRows VALUES (?, ?, ?, ?), (?, ?, ?, ?)",
                 {"Sales", 1234.5, 3, QDate(2024, 3, 31), QVariant(), 0.1, QVariant(), QVariant()});
    FlexGrid g;
    g.setFixedRows(1);
    g.setFixedCols(1);
    QSqlQuery q = ctx->db.query("SELECT cParticular, nAmount, nCount, dDate FROM GridRows ORDER BY nCount DESC");
    g.setDataSource(q);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Cols(), 5);
    EXPECT_EQ(g.TextMatrix(0, 1), "cParticular");
    EXPECT_EQ(g.TextMatrix(0, 4), "dDate");
    EXPECT_EQ(g.TextMatrix(1, 1), "Sales");
    EXPECT_EQ(g.TextMatrix(1, 2), "1234.5");
    EXPECT_EQ(g.TextMatrix(1, 3), "3");
    EXPECT_EQ(g.TextMatrix(1, 4), "31/03/2024");
    EXPECT_EQ(g.TextMatrix(2, 1), "");  // NULL reads as empty text
    EXPECT_EQ(g.TextMatrix(2, 2), "0.1");
    EXPECT_DOUBLE_EQ(g.ValueMatrix(1, 2), 1234.5);
}

TEST_F(FlexGridWidget, AutoSizeFitsWidthsAndWrappedHeights) {
    g.setTextMatrix(1, 2, "a rather long piece of text for one column");
    g.setTextMatrix(2, 2, "short");
    g.setAutoSizeMode(0);
    g.AutoSize(2);
    const int wide = g.ColWidth(2);
    EXPECT_GT(wide, FlexGridModel::DefaultColWidth);
    g.AutoSize(2, 3, true);  // equal: both columns take the widest
    EXPECT_EQ(g.ColWidth(3), g.ColWidth(2));

    g.setColWidth(2, 900);
    g.setWordWrap(true);
    g.setRowHeight(3, 0);  // a row kept at height 0 stays so
    g.setAutoSizeMode(1);
    g.AutoSize(0, g.Cols() - 1);
    EXPECT_GT(g.RowHeight(1), g.RowHeight(2));  // the long text wraps over several lines
    EXPECT_EQ(g.RowHeight(3), 0);
}

TEST_F(FlexGridWidget, DraggingAHeadingEdgeResizesTheColumn) {
    g.setAllowUserResizing(3);
    g.resize(250, 300);  // narrower than the columns: they are drawn at their design widths
    QApplication::processEvents();
    g.setColWidth(2, 1500);
    const QRect heading = g.cellRect(0, 2);
    const QPoint edge(heading.right() + 1, heading.center().y());
    const QPoint to = edge + QPoint(40, 0);
    QMouseEvent press(QEvent::MouseButtonPress, edge, g.viewport()->mapToGlobal(edge), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &press);
    QMouseEvent move(QEvent::MouseMove, to, g.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, g.viewport()->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &release);
    EXPECT_EQ(g.ColWidth(2), 1500 + 40 * TwipsPerPixel);
    EXPECT_EQ(g.Col(), 1);  // resizing selects nothing
}

TEST(FlexGridHidden, AGridNotOnScreenStillTakesTypedCells) {
    FlexGrid g;  // never shown, like a window driven by a test before it is shown
    g.setCols(3);
    g.setRows(3);
    g.setEditable(1);
    g.Select(1, 1);
    int afterEdits = 0;
    QObject::connect(&g, &FlexGrid::AfterEdit, [&](int, int) { ++afterEdits; });
    type(&g, "42");
    key(&g, Qt::Key_Return, "\r");
    EXPECT_EQ(g.TextMatrix(1, 1), "42");
    EXPECT_EQ(afterEdits, 1);
}

TEST_F(FlexGridWidget, KeysTheEditorLeavesAloneReachItOnce) {
    g.Select(1, 1);
    int downs = 0;
    QObject::connect(&g, &FlexGrid::KeyDownEdit, [&](int, int, int&, int) { ++downs; });
    type(&g, "1");
    ASSERT_TRUE(g.isEditing());
    key(&g, Qt::Key_PageDown);
    key(&g, Qt::Key_F5);
    EXPECT_EQ(downs, 2);
    EXPECT_TRUE(g.isEditing());
    key(&g, Qt::Key_Return, "\r");
    EXPECT_EQ(g.TextMatrix(1, 1), "1");
}

// The grid reports the same key codes as the program's other controls.
TEST(FlexGrid, KeyCodesAgreeWithTheOtherControls) {
    const struct {
        int key;
        int code;
    } cases[] = {{Qt::Key_Pause, 19}, {Qt::Key_CapsLock, 20}, {Qt::Key_Backspace, 8}, {Qt::Key_Home, 36},
                 {Qt::Key_F2, 113},   {Qt::Key_A, 65},        {Qt::Key_Colon, 186}};
    for (const auto& c : cases) EXPECT_EQ(FlexGrid::KeyCodeOf(c.key, Qt::NoModifier), c.code) << c.key;
}
// EditMaxLength limits what is typed; a longer text already in the cell survives opening its editor.
TEST_F(FlexGridWidget, EditMaxLengthNeverCutsTheCellsText) {
    g.setTextMatrix(1, 1, "ABCDEFGH");
    g.setEditMaxLength(3);
    g.Select(1, 1);
    ASSERT_TRUE(g.EditCell());
    EXPECT_EQ(g.EditText(), "ABCDEFGH");
    key(&g, Qt::Key_Return, "\r");
    EXPECT_EQ(g.TextMatrix(1, 1), "ABCDEFGH");

    // Shortened, it takes no character more than it holds; retyped, it takes EditMaxLength.
    ASSERT_TRUE(g.EditCell());
    key(&g, Qt::Key_End);
    key(&g, Qt::Key_Backspace, "\b");
    type(&g, "Z");
    EXPECT_EQ(g.EditText(), "ABCDEFG");
    key(&g, Qt::Key_Home, QString(), Qt::ShiftModifier);
    type(&g, "12345");
    EXPECT_EQ(g.EditText(), "123");
    g.setEditText("LONGER TEXT");  // text set by code is not cut either
    EXPECT_EQ(g.EditText(), "LONGER TEXT");
    key(&g, Qt::Key_Return, "\r");
    EXPECT_EQ(g.TextMatrix(1, 1), "LONGER TEXT");
}

// A column's own limit holds for its editor only; with EditMaxLength also set the smaller holds.
TEST_F(FlexGridWidget, ColumnLimitsHoldPerColumn) {
    g.setColEditMaxLength(1, 4);
    struct Case {
        int editMaxLength;
        int col;
        QString stored;
    } cases[] = {{0, 1, "1234"}, {0, 2, "1234567"}, {2, 1, "12"}, {6, 1, "1234"}, {6, 2, "123456"}};
    for (const Case& c : cases) {
        g.setEditMaxLength(c.editMaxLength);
        g.setTextMatrix(1, c.col, "");
        g.Select(1, c.col);
        type(&g, "1234567");
        key(&g, Qt::Key_Return, "\r");
        EXPECT_EQ(g.TextMatrix(1, c.col), c.stored) << c.editMaxLength << " " << c.col;
    }
    // Removed, the column takes any length again.
    g.setEditMaxLength(0);
    g.setColEditMaxLength(1, 0);
    EXPECT_EQ(g.ColEditMaxLength(1), 0);
    g.Select(1, 1);
    type(&g, "1234567");
    key(&g, Qt::Key_Return, "\r");
    EXPECT_EQ(g.TextMatrix(1, 1), "1234567");
}

// A paste over several cells takes no more than each column's own limit, never half a character;
// columns without a limit take the text whole.
TEST_F(FlexGridWidget, APastedClipIsCutToEachColumnsLimit) {
    g.setColEditMaxLength(1, 4);
    g.setColEditMaxLength(2, 3);
    g.Select(1, 1, 2, 3);
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // one character, two UTF-16 units
    g.setClip("abcdefg\tab" + clef + "\tlonger text\r\n12345\txyz\tq");
    EXPECT_EQ(g.TextMatrix(1, 1), "abcd");
    EXPECT_EQ(g.TextMatrix(1, 2), "ab");
    EXPECT_EQ(g.TextMatrix(1, 3), "longer text");
    EXPECT_EQ(g.TextMatrix(2, 1), "1234");
    EXPECT_EQ(g.TextMatrix(2, 2), "xyz");
    EXPECT_EQ(g.TextMatrix(2, 3), "q");
}

// An edit made without the editor (Delete, a paste) goes the road of a typed one: the window's AfterEdit sees
// the text and may refuse it, and a taken edit counts as typed. A cell that takes no typing, a list of fixed
// choices given another text, or a window that cancels the edit at its start leave everything as it was.
TEST_F(FlexGridWidget, AnEditWithoutTheEditorGoesTheTypedRoad) {
    g.setCellKinds({[](int r, int c) {
        return r == 2 ? CellKind::Computed : c == 4 ? CellKind::Choice : CellKind::Typed;
    }});
    g.setColComboList(4, "Fixed|Variable");
    record();
    QStringList taken;
    QObject::connect(&g, &FlexGrid::EditTaken, [&](int r, int c) { taken << QString("%1,%2").arg(r).arg(c); });
    QObject::connect(&g, &FlexGrid::AfterEdit, [&](int r, int c) {
        if (g.TextMatrix(r, c) == "no") g.RefuseEdit();
    });
    g.setTextMatrix(1, 1, "12");
    g.setTextMatrix(2, 1, "99");
    using R = FlexGrid::EditResult;
    EXPECT_EQ(g.EditCellText(1, 1, ""), R::Taken);
    EXPECT_EQ(g.TextMatrix(1, 1), "");
    EXPECT_EQ(events, QStringList({"BeforeEdit 1,1", "StartEdit 1,1", "AfterEdit 1,1 "}));
    EXPECT_EQ(g.EditCellText(1, 1, "no"), R::Refused);
    EXPECT_EQ(g.TextMatrix(1, 1), "");
    events.clear();
    EXPECT_EQ(g.EditCellText(2, 1, ""), R::NotTaken);
    EXPECT_EQ(g.TextMatrix(2, 1), "99");
    EXPECT_EQ(g.EditCellText(1, 4, ""), R::NotTaken);
    EXPECT_EQ(g.EditCellText(1, 4, "variable"), R::Taken);
    EXPECT_EQ(g.TextMatrix(1, 4), "Variable");
    EXPECT_EQ(taken, QStringList({"1,1", "1,4"}));
    // Cancelled at its start: nothing.
    QObject::connect(&g, &FlexGrid::BeforeEdit, [](int r, int, bool& cancel) { cancel = r == 3; });
    EXPECT_EQ(g.EditCellText(3, 1, "5"), R::NotTaken);
    EXPECT_EQ(g.TextMatrix(3, 1), "");
    g.setEditable(0);
    EXPECT_EQ(g.EditCellText(1, 1, "5"), R::NotTaken);
}

// Ctrl+V outside the editor pastes a sheet's cells from the current cell over the shown columns and rows, each
// an edit; a value on a cell that takes no typing is named unless the cell shows it already.
TEST_F(FlexGridWidget, CtrlVPastesCellsAsEdits) {
    g.setCellKinds({[](int r, int c) { return r == 2 && c == 2 ? CellKind::Computed : CellKind::Typed; }});
    g.setColHidden(3, true);
    ScriptedPrompt prompt;
    g.setPrompt(&prompt);
    QStringList edited, taken;
    QObject::connect(&g, &FlexGrid::AfterEdit, [&](int r, int c) { edited << QString("%1,%2").arg(r).arg(c); });
    QObject::connect(&g, &FlexGrid::EditTaken, [&](int r, int c) { taken << QString("%1,%2").arg(r).arg(c); });
    g.setTextMatrix(2, 2, "total");
    QApplication::clipboard()->setText(" 1 \t2\r\n3\ttotal\r\n");
    g.Select(1, 1);
    key(&g, Qt::Key_V, "\x16", Qt::ControlModifier);
    EXPECT_EQ(edited, QStringList({"1,1", "1,2", "2,1"}));
    EXPECT_EQ(taken, edited);
    EXPECT_EQ(g.TextMatrix(1, 1), "1");
    EXPECT_EQ(g.TextMatrix(1, 2), "2");
    EXPECT_EQ(g.TextMatrix(2, 1), "3");
    EXPECT_EQ(g.TextMatrix(2, 2), "total");
    EXPECT_EQ(g.TextMatrix(1, 3), "");
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join("\n").toStdString();
    // Another figure over the computed cell is named, with the values past the last column and below the last row.
    QApplication::clipboard()->setText("7\t99\t8\t9\t10\n1\n2\n3\n4\n5");
    g.Select(2, 1);
    key(&g, Qt::Key_V, "\x16", Qt::ControlModifier);
    EXPECT_EQ(g.TextMatrix(2, 1), "7");
    EXPECT_EQ(g.TextMatrix(2, 2), "total");
    EXPECT_EQ(g.TextMatrix(2, 4), "8");
    EXPECT_EQ(g.TextMatrix(5, 1), "3");
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_EQ(prompt.messages[0],
              "Pasted into 5 cells. Not pasted:\n"
              "- \"99\" (column 2) on total: the program works it out\n"
              "- line 1 of the block: \"9\", \"10\", past the grid's last column\n"
              "- lines 5 to 6 of the block (\"4\", \"5\"): the grid has no line for them");
}

// A block with one value the window refuses is refused whole: every cell, the rows and the look as they were,
// nothing counts as typed, and one message names the cell, the value and the window's reason, with the cursor
// on that cell. So are a text longer than its column and a choice the list does not hold.
TEST_F(FlexGridWidget, ABlockWithARefusedValueIsRefusedWhole) {
    g.setCellKinds({[](int, int c) { return c == 4 ? CellKind::Choice : CellKind::Typed; }, true});
    g.setColComboList(4, "Fixed|Variable");
    g.setColEditMaxLength(3, 5);
    ScriptedPrompt prompt;
    Prompt* program = &prompt;  // the program's prompt, as the window's own steps reach it
    g.setPrompt(&prompt);
    g.setWindowPrompt(&program);
    QStringList taken;
    QObject::connect(&g, &FlexGrid::EditTaken, [&](int r, int c) { taken << QString("%1,%2").arg(r).arg(c); });
    // The window's step: a total in column 0 of every row it computes, and a refusal told through the prompt.
    QObject::connect(&g, &FlexGrid::AfterEdit, [&](int r, int c) {
        if (g.TextMatrix(r, c).startsWith('(')) {
            program->message("'" + g.TextMatrix(r, c) + "' is not a number.");
            g.RefuseEdit();
            return;
        }
        g.setTextMatrix(r, 0, "computed");
    });
    g.setTextMatrix(4, 1, "held");
    const QStringList before = [&] {
        QStringList texts;
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c) texts << g.TextMatrix(r, c);
        return texts;
    }();
    struct Case {
        QString clip;
        int row, col;
        QString message;
    } cases[] = {
        {"1\t2\n3\t(500)\n5\t6", 4, 2,
         "Nothing was pasted: \"(500)\" for held, column 2 is not taken.\n\n'(500)' is not a number."},
        {"1\t2\t3\n4\t5\t123456", 4, 3,
         "Nothing was pasted: \"123456\" for held, column 3 is not taken.\n\n" + PastedTextTooLong(5)},
        {"1\t2\t3\tFixed\n4\t5\t6\tVariable\n7\t8\t9\tSometimes", 5, 4,
         "Nothing was pasted: \"Sometimes\" for line 5, column 4 is not taken.\n\nIt takes one of: Fixed, Variable."},
        // Below the last line the grid of the user's own lines opens new ones; they go again too, and the cursor
        // goes back to where the paste began.
        {"1\n2\n3\n(7)", 3, 1,
         "Nothing was pasted: \"(7)\" for line 6, column 1 is not taken.\n\n'(7)' is not a number."},
    };
    for (const Case& c : cases) {
        prompt.messages.clear();
        QApplication::clipboard()->setText(c.clip);
        g.Select(3, 1);
        key(&g, Qt::Key_V, "\x16", Qt::ControlModifier);
        QStringList after;
        for (int r = 0; r < g.Rows(); ++r)
            for (int col = 0; col < g.Cols(); ++col) after << g.TextMatrix(r, col);
        EXPECT_EQ(after, before) << c.clip.toStdString();
        EXPECT_EQ(g.Rows(), 6);
        EXPECT_TRUE(taken.isEmpty());
        EXPECT_EQ(prompt.messages, QStringList{c.message});
        EXPECT_EQ(g.Row(), c.row);
        EXPECT_EQ(g.Col(), c.col);
    }
    EXPECT_EQ(program, &prompt);  // the program's prompt is its own again
    // A sheet's blank over a list of fixed choices leaves the choice as it is.
    prompt.messages.clear();
    g.setTextMatrix(1, 4, "Variable");
    QApplication::clipboard()->setText("7\t8\t9\t\r\n");
    g.Select(1, 1);
    key(&g, Qt::Key_V, "\x16", Qt::ControlModifier);
    EXPECT_EQ(g.TextMatrix(1, 3), "9");
    EXPECT_EQ(g.TextMatrix(1, 4), "Variable");
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join("\n").toStdString();
}

// A grid of the user's own lines takes a new line for each pasted line below its last, as Enter opens one, and ends
// with its blank entry line below them; the window's messages of a block taken come once, at its end.
TEST_F(FlexGridWidget, AGridOfOwnLinesOpensALineForEachPastedLine) {
    g.setCellKinds({[](int, int c) { return c == 3 ? CellKind::Computed : CellKind::Typed; }, true});
    g.setCell(flexcpBackColor, 5, 1, QColor(Qt::yellow));
    ScriptedPrompt prompt;
    Prompt* program = &prompt;
    g.setPrompt(&prompt);
    g.setWindowPrompt(&program);
    int taken = 0;
    QObject::connect(&g, &FlexGrid::EditTaken, [&](int, int) { ++taken; });
    QObject::connect(&g, &FlexGrid::AfterEdit, [&](int r, int c) {
        g.setTextMatrix(r, 3, g.TextMatrix(r, c) + "!");
        program->message("Rounded to the paisa.");
    });
    QApplication::clipboard()->setText("Rent\t40\r\nPower\t10\r\nWater\t\r\n");
    g.Select(5, 1);
    key(&g, Qt::Key_V, "\x16", Qt::ControlModifier);
    ASSERT_EQ(g.Rows(), 9);
    EXPECT_EQ(g.TextMatrix(5, 1), "Rent");
    EXPECT_EQ(g.TextMatrix(6, 1), "Power");
    EXPECT_EQ(g.TextMatrix(6, 2), "10");
    EXPECT_EQ(g.TextMatrix(6, 3), "10!");
    EXPECT_EQ(g.TextMatrix(7, 1), "Water");
    EXPECT_EQ(g.Cell(flexcpBackColor, 7, 1).value<QColor>(), QColor(Qt::yellow));
    EXPECT_FALSE(GridRowHasValue(g.model(), 8)) << "the blank entry line";
    EXPECT_EQ(g.Cell(flexcpBackColor, 8, 1).value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(taken, 6);
    EXPECT_EQ(prompt.messages, QStringList{"Rounded to the paisa."});
    EXPECT_EQ(g.Row(), 5);
    // No more than a thousand new lines by one paste; the rest are named.
    prompt.messages.clear();
    QStringList many;
    for (int i = 0; i < FlexGrid::kMostPastedNewLines + 3; ++i) many << QString::number(i);
    QApplication::clipboard()->setText(many.join("\n"));
    g.Select(8, 2);
    key(&g, Qt::Key_V, "\x16", Qt::ControlModifier);
    EXPECT_EQ(g.Rows(), 9 + FlexGrid::kMostPastedNewLines + 1);
    EXPECT_EQ(g.TextMatrix(g.Rows() - 2, 2), QString::number(FlexGrid::kMostPastedNewLines));
    EXPECT_FALSE(GridRowHasValue(g.model(), g.Rows() - 1)) << "the blank entry line";
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_TRUE(prompt.messages.last().endsWith(
        "- lines 1002 to 1003 of the block (\"1001\", \"1002\"): a paste opens at most 1000 new lines"))
        << prompt.messages.last().toStdString();
}

// A grid of the user's own lines ends with one blank entry line: the first value taken in the last line opens the next
// below it at once, typed by keys (Down then reaches it) or edited otherwise; a refused entry opens none, and a line
// emptied again above the blank one is the entry line once more. A grid of fixed rows opens no line.
TEST_F(FlexGridWidget, ALastLineGivenAValueGetsTheBlankEntryLineBelowIt) {
    QObject::connect(&g, &FlexGrid::AfterEdit, [&](int r, int c) {
        if (g.TextMatrix(r, c) == "x") g.RefuseEdit();
    });
    g.setCellKinds({[](int, int c) { return c == 4 ? CellKind::Computed : CellKind::Typed; }});
    EXPECT_EQ(g.EditCellText(5, 1, "Rent"), FlexGrid::EditResult::Taken);
    EXPECT_EQ(g.Rows(), 6) << "fixed rows";
    g.setTextMatrix(5, 1, "");
    g.setCellKinds({[](int, int c) { return c == 4 ? CellKind::Computed : CellKind::Typed; }, true});
    EXPECT_EQ(g.EditCellText(5, 1, "x"), FlexGrid::EditResult::Refused);
    EXPECT_EQ(g.Rows(), 6) << "a refused entry opens no line";
    g.setFocus();
    g.Select(5, 1);
    QTest::keyClicks(&g, "Rent");
    QTest::keyClick(&g, Qt::Key_Down);
    ASSERT_EQ(g.Rows(), 7);
    EXPECT_EQ(g.TextMatrix(5, 1), "Rent");
    EXPECT_EQ(g.Row(), 6) << "Down reaches the blank entry line";
    EXPECT_EQ(g.EditCellText(5, 2, "40"), FlexGrid::EditResult::Taken);
    EXPECT_EQ(g.Rows(), 7) << "one blank entry line, not one a cell";
    EXPECT_EQ(g.EditCellText(6, 3, "12"), FlexGrid::EditResult::Taken);
    ASSERT_EQ(g.Rows(), 8);
    EXPECT_EQ(g.EditCellText(6, 3, ""), FlexGrid::EditResult::Taken);
    EXPECT_EQ(g.Rows(), 7) << "the emptied line is the entry line again";
    EXPECT_EQ(g.TextMatrix(5, 1), "Rent");
    EXPECT_EQ(g.TextMatrix(5, 2), "40");
}

// A paste into a cell's editor longer than the column takes is refused whole and said; one that fits is
// pasted. (A paste over cells with the grid's own Clip is cut to each column, above.)
TEST_F(FlexGridWidget, APasteLongerThanTheColumnIsRefusedInTheEditor) {
    ScriptedPrompt prompt;
    g.setPrompt(&prompt);
    g.setColEditMaxLength(1, 250);
    g.setTextMatrix(1, 1, "Steel Coil");
    g.Select(1, 1);
    ASSERT_TRUE(g.EditCell());
    auto* editor = g.findChild<QLineEdit*>("flexGridEditor");
    ASSERT_NE(editor, nullptr);
    const auto paste = [&](const QString& text) {
        QApplication::clipboard()->setText(text);
        QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
        QApplication::sendEvent(editor, &ctrlV);
    };
    editor->selectAll();
    paste(QString(253, 'A'));
    EXPECT_EQ(editor->text(), "Steel Coil");
    EXPECT_EQ(prompt.messages, QStringList{PastedTextTooLong(250)});
    prompt.messages.clear();
    editor->selectAll();
    paste(QString(250, 'B') + "\r\n");  // a spreadsheet's line, ending in its line break
    EXPECT_EQ(editor->text(), QString(250, 'B'));
    EXPECT_TRUE(prompt.messages.isEmpty());
    g.FinishEditing();
    EXPECT_EQ(g.TextMatrix(1, 1), QString(250, 'B'));
}

// A row or a column of a sheet pasted into a cell's editor is the block it is: the edit is dropped and the block
// goes over the grid from the editor's cell as Ctrl+V on the grid puts it, each value an edit of its own cell, never
// joined into the one cell. A grid that takes no edits takes no block: the paste is refused, the editor keeps its
// text.
TEST_F(FlexGridWidget, ABlockPastedIntoTheEditorGoesOverTheGrid) {
    ScriptedPrompt prompt;
    g.setPrompt(&prompt);
    QStringList edited;
    QObject::connect(&g, &FlexGrid::AfterEdit,
                     [&](int r, int c) { edited << QString("%1,%2 %3").arg(r).arg(c).arg(g.TextMatrix(r, c)); });
    const auto pasteInEditor = [&](const QString& text) {
        g.Select(2, 2);
        EXPECT_TRUE(g.EditCell());
        auto* editor = g.findChild<QLineEdit*>("flexGridEditor");
        EXPECT_NE(editor, nullptr);
        if (!editor) return;
        editor->selectAll();
        QApplication::clipboard()->setText(text);
        key(editor, Qt::Key_V, "\x16", Qt::ControlModifier);
    };
    struct Case {
        QString pasted;
        QStringList edits;
    } cases[] = {
        {"1\t20", {"2,2 1", "2,3 20"}},
        {"301\t\t331", {"2,2 301", "2,3 ", "2,4 331"}},
        {"1\n20", {"2,2 1", "3,2 20"}},
        {"1\r\n20\r\n", {"2,2 1", "3,2 20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        for (int r = 1; r < g.Rows(); ++r)
            for (int col = 1; col < g.Cols(); ++col) g.setTextMatrix(r, col, "held");
        edited.clear();
        pasteInEditor(c.pasted);
        EXPECT_FALSE(g.isEditing());
        EXPECT_EQ(edited, c.edits);
        EXPECT_EQ(g.TextMatrix(2, 1), "held");
        EXPECT_EQ(g.Row(), 2);
        EXPECT_EQ(g.Col(), 2);
        EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join("\n").toStdString();
    }
    // One cell copied with its line break is one value, typed into the editor.
    pasteInEditor("120\r\n");
    ASSERT_TRUE(g.isEditing());
    EXPECT_EQ(g.EditText(), "120");
    g.FinishEditing(true);
    g.setEditable(0);
    g.setTextMatrix(2, 2, "held");
    edited.clear();
    pasteInEditor("1\t20");
    EXPECT_TRUE(g.isEditing());
    EXPECT_EQ(g.EditText(), "held");
    EXPECT_TRUE(edited.isEmpty());
    EXPECT_EQ(prompt.messages, QStringList{PastedSeveralValues()});
    g.FinishEditing(true);
}

// The columns on the screen: the design widths are shares of the grid's current width, laid out again
// on every resize; a column is never narrower than its heading's text.
TEST(FlexGridColumns, DesignWidthsGrowToFillTheGrid) {
    FlexGrid g;
    g.setScrollBars(0);
    g.setCols(4);
    g.setRows(3);
    g.setFixedRows(1);
    g.setColWidth(0, 0);     // hidden
    g.setColWidth(1, 1500);  // 100 px
    g.setColWidth(2, 750);   // 50 px
    g.setColWidth(3, 750);
    g.resize(600, 200);
    g.show();
    QApplication::processEvents();
    const int w = g.viewport()->width();
    EXPECT_EQ(g.ColPixelWidth(0), 0);
    EXPECT_EQ(g.ColPixelWidth(1) + g.ColPixelWidth(2) + g.ColPixelWidth(3), w) << "the columns fill the grid";
    EXPECT_NEAR(g.ColPixelWidth(1), 2 * g.ColPixelWidth(2), 1) << "in their design proportions";
    EXPECT_EQ(g.ColWidth(1), 1500) << "the design width itself stays for printing";
    // Wider again: laid out anew, not kept from before.
    g.resize(1200, 200);
    QApplication::processEvents();
    EXPECT_EQ(g.ColPixelWidth(1) + g.ColPixelWidth(2) + g.ColPixelWidth(3), g.viewport()->width());
    // Without FitColumns a design wider than the grid keeps its widths and scrolls.
    g.resize(150, 200);
    QApplication::processEvents();
    EXPECT_EQ(g.ColPixelWidth(1), 100);
    EXPECT_EQ(g.ColPixelWidth(2), 50);
}

TEST(FlexGridColumns, FitColumnsShrinksToTheGridButNotBelowAHeading) {
    FlexGrid g;
    g.setScrollBars(0);
    g.setCols(4);
    g.setRows(2);
    g.setFixedRows(1);
    for (int c = 0; c < 4; ++c) g.setColWidth(c, 3000);  // 200 px each
    g.setTextMatrix(0, 3, "A long heading of the last column");
    g.setFitColumns(true);
    g.resize(500, 100);
    g.show();
    QApplication::processEvents();
    const int heading = g.HeadingTextWidth(3);
    ASSERT_GT(heading, 150);
    EXPECT_GE(g.ColPixelWidth(3), heading) << "the heading is never cut";
    int total = 0;
    for (int c = 0; c < 4; ++c) total += g.ColPixelWidth(c);
    EXPECT_EQ(total, g.viewport()->width()) << "every column in view";
    EXPECT_EQ(g.ColPixelWidth(0), g.ColPixelWidth(1)) << "the others share the rest equally";
    const QRect last = g.cellRect(1, 3);
    EXPECT_FALSE(last.isEmpty());
    EXPECT_LE(last.right(), g.viewport()->width());
}

TEST(FlexGridColumns, AWrappedHeadingNeedsOnlyTheWidthItsRowHeightAllows) {
    FlexGrid g;
    g.setScrollBars(0);
    g.setCols(2);
    g.setRows(2);
    g.setFixedRows(1);
    g.setWordWrap(true);
    g.setRowHeight(0, 1000);  // about four lines
    g.setColWidth(0, 900);
    g.setColWidth(1, 900);
    const QString text = "Extent to which limits were utilized during the last 12 months";
    g.setTextMatrix(0, 1, text);
    g.resize(400, 200);
    g.show();
    QApplication::processEvents();
    const int need = g.HeadingTextWidth(1);
    g.setWordWrap(false);
    const int oneLine = g.HeadingTextWidth(1);
    g.setWordWrap(true);
    EXPECT_LT(need * 2, oneLine) << "wrapped over the heading's lines, not on one line";
    EXPECT_GE(g.cellRect(0, 1).width(), need);
}

// Characters typed with Shift give the code of the key they are typed on: none of them reads as an arrow,
// Home, End or a page key, as "(", "&", "%" and "'" did when they shared the arrows' codes.
TEST(FlexGrid, NoCharacterSharesTheCodeOfAKeyTheGridActsOn) {
    const struct {
        int key;
        int code;
    } cases[] = {{Qt::Key_ParenLeft, 57},   {Qt::Key_ParenRight, 48}, {Qt::Key_Ampersand, 55},  {Qt::Key_Percent, 53},
                 {Qt::Key_Apostrophe, 222}, {Qt::Key_Exclam, 49},     {Qt::Key_NumberSign, 51}, {Qt::Key_Dollar, 52},
                 {Qt::Key_At, 50},          {Qt::Key_Asterisk, 56},   {Qt::Key_AsciiCircum, 54}};
    for (const auto& c : cases) {
        EXPECT_EQ(FlexGrid::KeyCodeOf(c.key, Qt::ShiftModifier), c.code) << c.key;
        EXPECT_EQ(FlexGrid::KeyCodeOf(c.key, Qt::NoModifier), c.code) << c.key;
    }
    for (int ch = 0x20; ch < 0x7F; ++ch) {
        const int code = FlexGrid::KeyCodeOf(QChar(ch).toUpper().unicode(), Qt::ShiftModifier);
        EXPECT_FALSE((code >= 33 && code <= 40) || code == 45 || code == 46 || code == 13 || code == 27 || code == 9)
            << char(ch) << " gives " << code;
    }
}

namespace {

// Types text as the keyboard sends it: each character with the key Qt names for it.
void typeText(QWidget* target, const QString& text) {
    for (const QChar ch : text) {
        const bool shifted = ch.isUpper() || QString("!@#$%^&*()_+{}|:\"<>?~").contains(ch);
        key(target, Qt::Key(ch.toUpper().unicode()), QString(ch), shifted ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

// A grid as an entry window describes it: column 1 the locked names, column 3 computed, row 3 a computed
// total; the other cells take typing, and a typed last line opens the next.
class DescribedGrid : public FlexGridWidget {
protected:
    void SetUp() override {
        FlexGridWidget::SetUp();
        g.setCols(6);
        g.setRows(6);
        for (int r = 1; r < 6; ++r) g.setTextMatrix(r, 1, QString("Item %1").arg(r));
        g.setTextMatrix(3, 1, "TOTAL");
        g.setCellKinds({[](int r, int c) {
                            if (c == 1) return CellKind::Locked;
                            if (c == 3 || r == 3) return CellKind::Computed;
                            return CellKind::Typed;
                        },
                        true});
        QObject::connect(&g, &FlexGrid::TypingRefused,
                         [this](int r, int c) { refused << QString("%1,%2").arg(r).arg(c); });
    }
    QString at() const { return QString("%1,%2").arg(g.Row()).arg(g.Col()); }
    QStringList refused;
};

}  // namespace

TEST_F(DescribedGrid, TabAndEnterGoToTheNextCellThatTakesTypingEditedOrNot) {
    for (const Qt::Key move : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(move == Qt::Key_Tab ? "Tab" : "Enter");
        for (int r = 1; r < g.Rows(); ++r)
            for (int c = 2; c < g.Cols(); ++c) g.setTextMatrix(r, c, QString());
        g.setRows(6);
        g.Select(1, 2);
        g.setFocus();
        const QString moveText = move == Qt::Key_Return ? "\r" : "\t";
        // A name holding the characters that once acted as arrows stays whole in its cell.
        typeText(&g, "Salaries (Admin) & Co's 5%");
        key(&g, move, moveText);
        EXPECT_EQ(g.TextMatrix(1, 2), "Salaries (Admin) & Co's 5%");
        EXPECT_EQ(at(), "1,4") << "the computed column is passed by";
        key(&g, move, moveText);  // left as it is: moves all the same
        EXPECT_EQ(at(), "1,5");
        typeText(&g, "7");
        key(&g, move, moveText);
        EXPECT_EQ(at(), "2,2") << "the locked name is passed by";
        typeText(&g, "8");
        key(&g, move, moveText);
        key(&g, move, moveText);
        key(&g, move, moveText);
        EXPECT_EQ(at(), "4,2") << "the computed TOTAL row is passed by";
        g.Select(5, 5);
        typeText(&g, "9");
        key(&g, move, moveText);
        EXPECT_EQ(g.Rows(), 7) << "a typed last line opens the next";
        EXPECT_EQ(at(), "6,2");
        EXPECT_EQ(g.TextMatrix(1, 5), "7");
        EXPECT_EQ(g.TextMatrix(2, 2), "8");
        EXPECT_EQ(g.TextMatrix(5, 5), "9");
        EXPECT_EQ(g.TextMatrix(1, 3), "");
        EXPECT_EQ(g.TextMatrix(3, 2), "");
    }
    // Shift+Tab goes back the same way.
    g.Select(2, 2);
    key(&g, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(at(), "1,5");
}

TEST_F(DescribedGrid, AnArrowInTheEditorEndsTheEditAndMovesOneCell) {
    g.Select(1, 2);
    g.setFocus();
    for (const char* figure : {"40", "20", "60"}) {
        typeText(&g, figure);
        key(&g, Qt::Key_Down);
    }
    EXPECT_EQ(g.TextMatrix(1, 2), "40");
    EXPECT_EQ(g.TextMatrix(2, 2), "20");
    EXPECT_EQ(g.TextMatrix(4, 2), "60") << "the TOTAL row takes no typing: Down goes past it";
    EXPECT_EQ(at(), "5,2");
    typeText(&g, "5");
    key(&g, Qt::Key_Up);
    EXPECT_EQ(at(), "4,2");
    typeText(&g, "3");
    key(&g, Qt::Key_Right);
    EXPECT_EQ(at(), "4,4");
    EXPECT_EQ(g.TextMatrix(4, 2), "3");
    // In an edit opened by F2 Left and Right move the caret.
    key(&g, Qt::Key_F2);
    ASSERT_TRUE(g.isEditing());
    key(&g, Qt::Key_Left);
    EXPECT_TRUE(g.isEditing());
    key(&g, Qt::Key_Escape, QString(QChar(27)));
}

TEST_F(DescribedGrid, ARefusedEntryChangesNothingAndDoesNotMove) {
    int followed = 0, taken = 0;
    QObject::connect(&g, &FlexGrid::EditTaken, [&](int, int) { ++taken; });
    QObject::connect(&g, &FlexGrid::AfterEdit, [&](int r, int c) {
        if (g.TextMatrix(r, c) == "bad")
            g.RefuseEdit();
        else
            ++followed;
    });
    g.setTextMatrix(1, 4, "12");
    g.Select(1, 4);
    typeText(&g, "bad");
    key(&g, Qt::Key_Tab, "\t");
    EXPECT_EQ(g.TextMatrix(1, 4), "12");
    EXPECT_EQ(at(), "1,4");
    typeText(&g, "bad");
    key(&g, Qt::Key_Return, "\r");
    EXPECT_EQ(g.TextMatrix(1, 4), "12");
    EXPECT_EQ(at(), "1,4");
    typeText(&g, "13");
    key(&g, Qt::Key_Return, "\r");
    EXPECT_EQ(g.TextMatrix(1, 4), "13");
    EXPECT_EQ(at(), "1,5");
    EXPECT_EQ(followed, 1);
    EXPECT_EQ(taken, 1) << "a refused entry is no change to save";
}

TEST_F(DescribedGrid, ACellThatTakesNoTypingKeepsItsTextAndSaysSo) {
    g.setTextMatrix(3, 2, "100");
    g.Select(3, 2);  // as a click puts it there
    typeText(&g, "5");
    EXPECT_FALSE(g.isEditing());
    EXPECT_FALSE(g.EditCell());
    EXPECT_EQ(g.TextMatrix(3, 2), "100");
    EXPECT_EQ(refused, (QStringList{"3,2", "3,2"}));
    // A look never locks: a grey cell that the description opens takes typing.
    g.setCell(flexcpBackColor, 2, 2, QColor(0xE0, 0xE0, 0xE0));
    g.Select(2, 2);
    typeText(&g, "6");
    key(&g, Qt::Key_Return, "\r");
    EXPECT_EQ(g.TextMatrix(2, 2), "6");
}

TEST_F(DescribedGrid, HidingTheGridStoresItsOpenEdit) {
    g.Select(2, 2);
    typeText(&g, "12");
    ASSERT_TRUE(g.isEditing());
    g.hide();
    EXPECT_FALSE(g.isEditing());
    EXPECT_EQ(g.TextMatrix(2, 2), "12");
}
