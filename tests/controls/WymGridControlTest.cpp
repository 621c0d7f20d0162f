/*
 * Exercises WymGridControl, a grid wrapper with navigation buttons, a go-to-line box, freezing,
 * zoom, an auto-filter, a summary label, copy and paste, find and column dialogs, printing to a
 * Document, and exports. The fixture fills a 6×4 FlexGrid with a heading row and five data rows.
 * It also replaces the control's popup and openFile hooks, and askSaveFileName where a test needs
 * it, so menus, file opening and save dialogs run without user input. Tests drive the control
 * through child widgets found by object name, menu actions and public methods. They then read back
 * the grid, the clipboard, the fixture's prompt messages and the built Document.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include "WidgetTestSupport.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/FrmColumnSetting.h"
#include "controls/Frmfind.h"
#include "controls/WymGridControl.h"
#include "platform/Document.h"
#include "platform/DocumentPainter.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"

namespace {

// Returns the first action whose text matches exactly, or nullptr if none does.
QAction* actionNamed(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

}  // namespace

class WymGridControlTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        UseReportHeadingClient(*ctx);
        ctl = std::make_unique<WymGridControl>(*ctx);
        ctl->resize(800, 400);
        // Instead of showing the menu, records its object name and returns the item named by
        // chooseInMenu, if any. A non-checkable item is also triggered here; a checkable one is
        // only returned, not triggered.
        ctl->popup = [this](QMenu& menu, const QPoint&) {
            shownMenus << menu.objectName();
            QAction* a = chooseInMenu.isEmpty() ? nullptr : actionNamed(&menu, chooseInMenu);
            if (a && !a->isCheckable()) a->trigger();
            return a;
        };
        // Records each file the control asks to open and reports success, so nothing is launched.
        ctl->openFile = [this](const QString& f) {
            opened << f;
            return true;
        };
        ::FlexGrid& g = grid();
        g.setRows(6);
        g.setCols(4);
        g.setFixedRows(1);
        // Row 0 is the fixed heading row. AMT mixes numbers with the text 'text', and TOWN holds
        // PUNE and Pune, which differ only in case, plus one blank cell. The sum, filter and find
        // tests rely on these values.
        const QStringList rows[] = {{"NO", "TOWN", "AMT", "NOTE"}, {"1", "PUNE", "2.5", "a"},
                                    {"2", "Pune", "4.25", "b"},    {"3", "Nashik", "10", "c"},
                                    {"4", "", "text", "d"},        {"5", "Thane", "7", "e"}};
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 4; ++c) g.setTextMatrix(r, c, rows[r][c]);
        // Shown and activated so that focus and key events reach the control's children.
        widgettest::showActive(*ctl);
    }
    void TearDown() override {
        // The control is destroyed before the base fixture tears down, since it was built from the
        // base's context.
        ctl.reset();
        DbTest::TearDown();
    }
    ::FlexGrid& grid() { return ctl->FlexGrid(); }
    template <class T>
    T* child(const char* name) {
        // Reports a missing child as a test failure but still returns it, so the caller may get
        // nullptr.
        T* w = ctl->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    std::unique_ptr<WymGridControl> ctl;
    QStringList shownMenus;
    QString chooseInMenu;
    QStringList opened;
};

TEST_F(WymGridControlTest, EventsLockedEditRowBoxAndSummaryOrder) {
    ::FlexGrid& g = grid();
    g.setEditable(2);
    ctl->setLocked(true);
    bool hostAllows = false;
    // While the control is locked, BeforeEdit is raised with cancel already true; the handler may
    // clear it to let the edit go on.
    QObject::connect(ctl.get(), &WymGridControl::BeforeEdit, [&](int, int, bool& cancel) {
        EXPECT_TRUE(cancel) << "Cancel arrives set while locked";
        if (hostAllows) cancel = false;
    });
    g.Select(1, 1);
    // Locked, and the host leaves cancel set, so no editor opens.
    EXPECT_FALSE(g.EditCell());
    hostAllows = true;
    EXPECT_TRUE(g.EditCell());
    g.FinishEditing(true);

    QString boxAtRowChange;
    QObject::connect(ctl.get(), &WymGridControl::RowColChange,
                     [&] { boxAtRowChange = child<QLineEdit>("txtgotolineno")->text(); });
    QString labelAtSelChange;
    int keptAtSelChange = -1;
    QObject::connect(ctl.get(), &WymGridControl::AfterSelChange, [&](int, int, int, int) {
        labelAtSelChange = child<QLabel>("lblsum")->text();
        keptAtSelChange = ctl->keptEndRow();
    });
    // Selects AMT rows 1 to 3: 2.5 + 4.25 + 10 = 16.75. The handlers capture the state at the
    // moment each signal fires. At RowColChange the go-to box already shows the new row. At
    // AfterSelChange the summary label and keptEndRow are already updated.
    g.Select(1, 2, 3, 2);
    EXPECT_EQ(boxAtRowChange, "1");
    EXPECT_EQ(labelAtSelChange, "Sum=16.75");
    EXPECT_EQ(keptAtSelChange, 3);
    EXPECT_TRUE(child<QLabel>("lblsum")->isVisibleTo(ctl.get()));
    g.Select(3, 2, 1, 2);  // upward
    // A selection made upward hides the summary label.
    EXPECT_FALSE(child<QLabel>("lblsum")->isVisibleTo(ctl.get()));

    // The function menu: "Count" over text cells, "None" hides.
    ctl->setSummaryFunction(WymGridRules::SummaryFunction::Count);
    EXPECT_TRUE(actionNamed(ctl->mnufunction(), "Count")->isChecked());
    EXPECT_FALSE(actionNamed(ctl->mnufunction(), "Sum")->isChecked());
    // AMT rows 4 and 5 hold 'text' and '7'; Count includes the non-numeric cell, giving 2.
    g.Select(4, 2, 5, 2);
    EXPECT_EQ(child<QLabel>("lblsum")->text(), "Count=2");
    EXPECT_TRUE(child<QLabel>("lblsum")->isVisibleTo(ctl.get()));
    // Triggering None turns the summary off, so the next selection leaves the label hidden.
    actionNamed(ctl->mnufunction(), "None")->trigger();
    g.Select(1, 2, 3, 2);
    EXPECT_FALSE(child<QLabel>("lblsum")->isVisibleTo(ctl.get()));
}

TEST_F(WymGridControlTest, NavigationGoToLineFreezeAndZoom) {
    ::FlexGrid& g = grid();
    g.Select(1, 1);
    child<cmd>("cmdprevious")->click();
    EXPECT_EQ(g.Row(), 1) << "Move Previous on the first data row stays";
    // cmddown jumps to the last row, 5.
    child<cmd>("cmddown")->click();
    EXPECT_EQ(g.Row(), 5);
    child<cmd>("cmdnext")->click();
    EXPECT_EQ(g.Row(), 5) << "Move Next on the last row stays";
    child<cmd>("cmdtop")->click();
    EXPECT_EQ(g.Row(), 1);

    QLineEdit* box = child<QLineEdit>("txtgotolineno");
    struct Case {
        QString typed;
        int row;
        QString shown;
    };
    // The typed row is clamped into the data rows 1 to 5, and the box is rewritten with the row
    // actually reached: 0 → 1 and 99 → 5.
    for (const Case& c : {Case{"0", 1, "1"}, Case{"99", 5, "5"}, Case{"3", 3, "3"}}) {
        box->setText(c.typed);
        widgettest::key(box, Qt::Key_Return, Qt::NoModifier, "\r");
        EXPECT_EQ(g.Row(), c.row) << c.typed.toStdString();
        EXPECT_EQ(box->text(), c.shown) << c.typed.toStdString();
    }

    g.Select(2, 2);
    // With the current cell in column 2, the checkbox freezes 2 columns and a second click
    // unfreezes them. The menu items below toggle in the same way, and freezing rows with current
    // row 2 gives 2 frozen rows.
    child<QCheckBox>("ChkFreeze")->click();
    EXPECT_EQ(g.FrozenCols(), 2);
    child<QCheckBox>("ChkFreeze")->click();
    EXPECT_EQ(g.FrozenCols(), 0);
    QAction* rows = ctl->mnugrid()->findChild<QAction*>("mnuFreezeRows");
    ASSERT_NE(rows, nullptr);
    rows->trigger();
    EXPECT_EQ(g.FrozenRows(), 2);
    rows->trigger();
    EXPECT_EQ(g.FrozenRows(), 0);
    // The column menu item gives the same 2 frozen columns as the checkbox did.
    ctl->mnugrid()->findChild<QAction*>("mnuFreezeColumns")->trigger();
    EXPECT_EQ(g.FrozenCols(), 2);

    const double size = g.FontSize();
    g.setTextMatrix(1, 3, "a rather long note that needs room");
    g.setColWidth(3, 300);
    // Zoom steps the font size by its argument and refits column widths to their texts, so the
    // long note widens column 3 beyond 300.
    ctl->Zoom(1);
    EXPECT_DOUBLE_EQ(g.FontSize(), size + 1);
    EXPECT_GT(g.ColWidth(3), 300) << "the columns are fitted to their texts";
    ctl->Zoom(-1);
    EXPECT_DOUBLE_EQ(g.FontSize(), size);
}

TEST_F(WymGridControlTest, AutoFilterThroughTheArrows) {
    ::FlexGrid& g = grid();
    // A focus rect of 2 is set so the test can see the filter change it to 0 and later put it
    // back.
    g.setFocusRect(2);
    const int width1 = g.ColWidth(1), height0 = g.RowHeight(0);
    // Turning the filter on widens column 1 by 100 and sets the focus rect to 0.
    child<QCheckBox>("ChkAutoFilter")->click();
    ASSERT_TRUE(ctl->autoFilterOn());
    EXPECT_EQ(g.FocusRect(), 0);
    EXPECT_EQ(g.ColWidth(1), width1 + 100);

    // When OpenFilterMenu shows the menu for column 1, the popup hook will pick and trigger its
    // Pune item.
    chooseInMenu = "Pune";
    ctl->OpenFilterMenu(1);
    EXPECT_TRUE(shownMenus.contains("MnuFilter"));
    QStringList items;
    for (QAction* a : ctl->MnuFilter()->actions()) items << a->text();
    EXPECT_EQ(items, QStringList({"(Select All)", "(Blank)", "PUNE", "Pune"}))
        << "the menu is rebuilt from the rows still shown";
    // The Nashik, blank and Thane rows are hidden, while row 1 (PUNE) stays shown. The choice
    // matches regardless of case, even though the menu lists both spellings.
    for (int r : {3, 4, 5}) EXPECT_TRUE(g.RowHidden(r)) << r;
    EXPECT_FALSE(g.RowHidden(1));
    // The heading cell of the filtered column shows the filter's selected picture.
    EXPECT_TRUE(g.Cell(flexcpPicture, 0, 1).value<QImage>() == ctl->autoFilter().picselected);

    // Turning the filter off shows every row again and puts back the column width, heading height
    // and focus rect as they were before it was turned on.
    child<QCheckBox>("ChkAutoFilter")->click();
    EXPECT_FALSE(ctl->autoFilterOn());
    for (int r = 1; r < 6; ++r) EXPECT_FALSE(g.RowHidden(r)) << r;
    EXPECT_EQ(g.ColWidth(1), width1);
    EXPECT_EQ(g.RowHeight(0), height0);
    EXPECT_EQ(g.FocusRect(), 2);
}

TEST_F(WymGridControlTest, CopyAndPaste) {
    ::FlexGrid& g = grid();
    g.setEditable(2);
    std::vector<std::pair<int, int>> edits;
    QObject::connect(ctl.get(), &WymGridControl::AfterEdit, [&](int r, int c) { edits.emplace_back(r, c); });

    // Copy takes the current cell to the far end of the last selection.
    g.Select(1, 1, 2, 2);
    // Cells are joined by tabs and rows by a single CR, with no trailing break.
    ctl->Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "PUNE\t2.5\rPune\t4.25");

    // Two cells of one line into one cell: that cell and its right neighbour, each an edit with its AfterEdit.
    QApplication::clipboard()->setText("X\tY");
    // A one-cell selection takes the pasted block's size: X goes to (4,1) and Y to (4,2), and
    // column 3 is untouched. AfterEdit fires once per cell in order, and the current cell stays at
    // (4,1).
    g.Select(4, 1);
    ctl->Paste();
    EXPECT_EQ(g.TextMatrix(4, 1), "X");
    EXPECT_EQ(g.TextMatrix(4, 2), "Y");
    EXPECT_EQ(g.TextMatrix(4, 3), "d");
    EXPECT_EQ(edits, (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}}));
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Col(), 1);

    // A one-cell block repeated down a taller selection; CR LF counts as one break.
    edits.clear();
    QApplication::clipboard()->setText("Q\r\n");
    // The one-cell block fills every cell of the three-row selection. The trailing CR LF adds no
    // extra row, so row 4 keeps 'd'.
    g.Select(1, 3, 3, 3);
    ctl->Paste();
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(g.TextMatrix(r, 3), "Q") << r;
    EXPECT_EQ(g.TextMatrix(4, 3), "d");
    EXPECT_EQ(edits.size(), 3u);

    // An empty clipboard pastes nothing and raises nothing.
    edits.clear();
    QApplication::clipboard()->clear();
    g.Select(5, 1);
    ctl->Paste();
    EXPECT_EQ(g.TextMatrix(5, 1), "Thane");
    EXPECT_TRUE(edits.empty());
}

TEST_F(WymGridControlTest, FindDialog) {
    ::FlexGrid& g = grid();
    g.setColHidden(3, true);
    Frmfind find(*ctx);
    find.FrmFindDialogShow(g);
    auto* text = find.findChild<QLineEdit*>("txtfindstr");
    auto* fcmd = find.findChild<cmd*>("cmdfind");
    ASSERT_TRUE(text && fcmd);
    EXPECT_FALSE(fcmd->isEnabled()) << "Find Next waits for a text";
    text->setText("ASHI");
    EXPECT_TRUE(fcmd->isEnabled());
    g.Select(1, 0);
    // Searching from (1,0) finds 'ashi' inside Nashik at (3,1) regardless of case. It then opens
    // the cell editor with the match selected, from position 1 for 4 characters.
    fcmd->click();
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 1);
    ASSERT_TRUE(g.isEditing());
    EXPECT_EQ(g.EditSelStart(), 1);
    EXPECT_EQ(g.EditSelLength(), 4);
    g.FinishEditing(true);

    find.findChild<QCheckBox*>("chkmatchcase")->setChecked(true);
    // With match case on, 'ASHI' no longer matches Nashik, so the not-found text is shown through
    // the fixture's prompt.
    fcmd->click();
    EXPECT_EQ(prompt.messages.value(0), "Can not find \"ASHI\"");

    // Down from the last row finds nothing; up reaches the heading row.
    prompt.messages.clear();
    find.findChild<QCheckBox*>("chkmatchcase")->setChecked(false);
    text->setText("TOWN");
    g.Select(5, 0);
    // Searching down from the last row does not wrap to the heading row. Searching up from row 5
    // reaches TOWN at (0,1).
    fcmd->click();
    EXPECT_EQ(prompt.messages.value(0), "Can not find \"TOWN\"");
    find.findChild<QRadioButton*>("optup")->setChecked(true);
    fcmd->click();
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(g.Col(), 1);
    // The hidden column is skipped, a hidden row searched.
    find.findChild<QRadioButton*>("optdown")->setChecked(true);
    g.setRowHidden(5, true);
    text->setText("e");
    g.Select(5, 0);
    find.FrmFindDialogShow(g);
    prompt.messages.clear();
    fcmd->click();
    EXPECT_EQ(g.Row(), 5) << "Thane in the hidden row";
    EXPECT_EQ(g.Col(), 1);
}

TEST_F(WymGridControlTest, ColumnSettingsDialog) {
    ::FlexGrid& g = grid();
    g.setColHidden(0, true);  // hidden by the program
    FrmColumnSetting dlg(*ctx);
    dlg.FrmShowColumnSetting(g);
    auto* list = dlg.findChild<QListWidget*>("lstbox");
    // Program-hidden column 0 is left out, so the list holds TOWN, AMT and NOTE, and item i stands
    // for column i + 1.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "TOWN");
    // Unticking takes effect at once: AMT, column 2, is hidden with no confirming step.
    list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(g.ColHidden(2));
    // Invert flips every listed column: column 2 comes back, and columns 1 and 3 are hidden.
    dlg.findChild<cmd*>("cmdinvert")->click();
    EXPECT_FALSE(g.ColHidden(2));
    EXPECT_TRUE(g.ColHidden(1));
    EXPECT_TRUE(g.ColHidden(3));
    dlg.findChild<cmd*>("cmdselect")->click();
    for (int c = 1; c < 4; ++c) EXPECT_FALSE(g.ColHidden(c)) << c;
    EXPECT_TRUE(g.ColHidden(0)) << "the program's hidden column is not offered";

    // Hidden through the dialog: listed unticked the next time.
    list->item(2)->setCheckState(Qt::Unchecked);
    FrmColumnSetting again(*ctx);
    again.FrmShowColumnSetting(g);
    auto* list2 = again.findChild<QListWidget*>("lstbox");
    ASSERT_EQ(list2->count(), 3);
    EXPECT_EQ(list2->item(2)->checkState(), Qt::Unchecked);
}

TEST_F(WymGridControlTest, PrintGrid2ReminderCallHeadingsAndWidths) {
    ::FlexGrid& g = grid();
    // Every column is set to 1000, then column 0 is hidden and column 3 gets width 0. That leaves
    // TOWN and AMT as the printed columns.
    g.setColWidth(-1, 1000);
    g.setColHidden(0, true);
    g.setColWidth(3, 0);
    ASSERT_TRUE(
        ctl->PrintGrid2("", g, false, 10, "Reminder Report", QString(), QString(), false, true, true, 8, false, true));
    Document& doc = *ctx->state.ReportEditor;
    EXPECT_FALSE(doc.isLandscape());
    EXPECT_EQ(doc.PageWidth(), 11909);
    // Only the two visible columns share the whole printable width.
    const auto tables = Document::tables(doc.body());
    ASSERT_FALSE(tables.empty());
    ASSERT_EQ(tables[0]->rows[0].size(), 2u);
    // Expected printable width: (11909 − 567 − 250) / 2 = 5546, doubled to 11092. Each 1000-wide
    // column is expected at 1000 / 2060 of that, about 5384, and the two together at 2000 / 2060,
    // about 10769.
    const double printable = 2 * int((11909 - 567 - 250) / 2);
    EXPECT_NEAR(tables[0]->rows[0][0].width(), 1000 / 2060.0 * printable, 1);
    EXPECT_NEAR(tables[0]->rows[0][0].width() + tables[0]->rows[0][1].width(), 2000 / 2060.0 * printable, 2);
    EXPECT_EQ(tables[0]->rows[0][0].text(), "TOWN ") << "the first row's texts end in a blank";
    EXPECT_EQ(tables[0]->rows[1][0].text(), "PUNE");
    // Each cell's attribute at index 6 is expected to carry the 10 passed as PrintGrid2's fourth
    // argument.
    EXPECT_EQ(tables[0]->rows[0][0].attributes.value(6), 10);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("reminder.pdf");
    QString error;
    // Renders the document to PDF and extracts its text with pdftotext -layout, waiting up to 30
    // seconds, to check the printed page's contents and order.
    ASSERT_TRUE(DocumentPainter(doc).writePdf(pdf, &error)) << error.toStdString();
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    // indexOf gives −1 when a text is missing, so the first check guards the ordering check that
    // follows.
    const int name = out.indexOf(ctx->state.CurrentClientName), title = out.indexOf("Reminder Report");
    EXPECT_GE(name, 0) << out.toStdString();
    EXPECT_GT(title, name) << "the client's name stands above the title";
    EXPECT_TRUE(out.contains("Page : 1"));
    EXPECT_FALSE(out.contains("PREPARED BY"));
    EXPECT_FALSE(out.contains("Base Year"));

    // An empty heading: no page header and no page number.
    ASSERT_TRUE(ctl->PrintGrid2("", g, false, 1, QString(), QString(), QString(), false, true, true, 8, false, true));
    EXPECT_FALSE(doc.headerOn());
    EXPECT_FALSE(doc.footerOn());

    // Header and body sizes follow the grid's font: 11 points stay 11, 7 points give 9 and 8.
    struct Case {
        double gridSize, header, body;
    };
    for (const Case c : {Case{11, 11, 11}, Case{7, 9, 8}}) {
        g.setFontSize(c.gridSize);
        ASSERT_TRUE(ctl->PrintGrid2("", g, false, 1, "Title", QString(), "Foot", false, true, true, 8, false, true));
        EXPECT_EQ(doc.header().blocks[0].paragraph.runs.value(0).format.fontSize, c.header) << c.gridSize;
        EXPECT_EQ(Document::tables(doc.body())[0]->rows[1][0].paragraphs[0].runs.value(0).format.fontSize, c.body)
            << c.gridSize;
        // The footer line is centred.
        bool centred = false;
        for (const DocBlock& b : doc.footer().blocks)
            if (!b.isTable && b.paragraph.text() == "Foot") centred = b.paragraph.alignment == 2;
        EXPECT_TRUE(centred) << c.gridSize;
    }
}

TEST_F(WymGridControlTest, StoredPropertiesAndExports) {
    // Turning Excel export off disables cmdexcel at once and is written to the bag, while
    // ShowXMLExport stays at its default of true.
    ctl->setShowExcelExport(false);
    EXPECT_FALSE(child<cmd>("cmdexcel")->isEnabled());
    PropertyBag bag;
    ctl->writeProperties(bag);
    EXPECT_EQ(bag.read("ShowExcelExport").toBool(), false);
    EXPECT_EQ(bag.read("ShowXMLExport").toBool(), true);
    WymGridControl other(*ctx);
    // A fresh control reading the bag disables both its cmdexcel button and its Copy menu item.
    other.readProperties(bag);
    EXPECT_FALSE(other.findChild<cmd*>("cmdexcel")->isEnabled());
    EXPECT_FALSE(actionNamed(other.menumaster(), "Copy")->isEnabled()) << "Copy follows the Excel button";

    // The XML export: success tells the file and opens it; a failed write is reported, nothing opens.
    QTemporaryDir dir;
    QString chosen = dir.filePath("grid.xml");
    // The hook captures chosen by reference, so each export gets whatever path chosen holds at
    // call time and later assignments steer the next export.
    ctl->askSaveFileName = [&](const QString&, const QString&, const QString&) { return chosen; };
    ASSERT_TRUE(ctl->ExportToXml());
    EXPECT_EQ(prompt.messages.value(0), "File has been created sucessfully on " + chosen);
    EXPECT_EQ(opened, QStringList({chosen}));
    prompt.messages.clear();
    opened.clear();
    // A path under /proc cannot be created, so the write fails: exactly one message naming the
    // path is shown and no file is opened.
    chosen = "/proc/no-such-dir/grid.xml";
    EXPECT_FALSE(ctl->ExportToXml());
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains(chosen));
    EXPECT_TRUE(opened.isEmpty());

    // The Excel export writes the chosen file and opens it.
    chosen = dir.filePath("grid.xlsx");
    // The Excel export also asks through askSaveFileName, so it writes grid.xlsx in the temporary
    // directory and passes that file to the openFile hook.
    ASSERT_TRUE(ctl->ExportToExcel(ctl->FlexGrid(), "Caption", true, true, true, false));
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(opened, QStringList({chosen}));
}
