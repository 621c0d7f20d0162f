/*
 * Checks the look ApplyFormStyle gives a data window, and the twip scaling done by
 * ScaleFormToScreen. Each test builds widgets, applies the call once and reads back palettes,
 * fonts, texts and grid settings. Form puts one of each control kind under a single QWidget, so
 * one ApplyFormStyle call must reach all of them, including a label nested in a group box. The
 * caption tests cover ShownCaption's ampersand rules and how ApplyFormStyle picks a label's buddy,
 * and KeepReadableWhenDisabled is checked on a lone line edit.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "core/ProgramState.h"

namespace {
// Window colour expected when no vendor colour is read; the form, group box, check box and grid
// backgrounds are all expected to carry it.
const QColor kWindow(181, 201, 238);

// A data window as the later windows build them.
struct Form {
    // Every control is created with form or frame as parent, so destroying the Form at the end of
    // a test deletes them all.
    QWidget form;
    QLabel* caption = new QLabel("Client name", &form);
    QLabel* msg = new QLabel("Press F2 to list", &form);
    QGroupBox* frame = new QGroupBox("Details", &form);
    QLabel* inner = new QLabel("amount", frame);
    QCheckBox* check = new QCheckBox("Auto Calculate", &form);
    QRadioButton* option = new QRadioButton("Yearly", &form);
    QListWidget* list = new QListWidget(&form);
    QLineEdit* text = new QLineEdit("abc", &form);
    cmd* save = new cmd("&Save", &form);
    cmd* other = new cmd("&Print", &form);
    FlexGrid* grid = new FlexGrid(&form);
    FlexGrid* empty = new FlexGrid(&form);
    // The name LblMsg, the Courier font and the zero-row grid each set up an exception that the
    // first test checks is left untouched.
    Form() {
        msg->setObjectName("LblMsg");
        grid->setRows(3);
        grid->setCols(4);
        empty->setRows(0);
        QFont f = text->font();
        f.setFamily("Courier");
        text->setFont(f);
    }
};
}  // namespace

TEST(FormStyle, CommonLookOfADataWindow) {
    Form w;
    // The folder does not exist, so no vendor file is read and the built-in colour kWindow must
    // apply.
    ApplyFormStyle(&w.form, QString("/nonexistent-vendor-folder"));
    EXPECT_EQ(w.form.palette().color(QPalette::Window), kWindow);
    EXPECT_EQ(w.caption->text(), "CLIENT NAME");
    EXPECT_EQ(w.inner->text(), "AMOUNT") << "labels inside a frame too";
    EXPECT_EQ(w.msg->text(), "Press F2 to list") << "LblMsg keeps its case";
    EXPECT_EQ(w.caption->font().family(), "Tahoma");
    EXPECT_FALSE(w.caption->autoFillBackground());
    EXPECT_EQ(w.frame->palette().color(QPalette::Window), kWindow);
    EXPECT_EQ(w.check->palette().color(QPalette::Window), kWindow);
    EXPECT_EQ(w.option->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(w.list->font().family(), "Tahoma");
    EXPECT_EQ(w.text->font().family(), "Courier") << "text boxes keep their design look";
    EXPECT_EQ(w.text->text(), "abc");

    // Only the cmd captioned &Save gets the standard button settings and picture, so the choice
    // goes by caption; &Print keeps its empty picture but still gets the Tahoma font.
    EXPECT_EQ(w.save->buttonType(), 14);
    EXPECT_EQ(w.save->colorScheme(), 2);
    EXPECT_EQ(w.save->backColor(), QColor(255, 255, 255));
    EXPECT_EQ(w.save->maskColor(), QColor(255, 255, 255));
    EXPECT_FALSE(w.save->pictureNormal().isNull()) << "the standard Save picture";
    EXPECT_TRUE(w.other->pictureNormal().isNull()) << "other captions keep their picture";
    EXPECT_EQ(w.other->font().family(), "Tahoma");

    FlexGrid& g = *w.grid;
    // The 3 by 4 grid gets these defaults, with every cell of row 0 expected at alignment 4 and
    // bold, and row 1 not bold.
    EXPECT_EQ(g.RowHeightMin(), 300);
    EXPECT_EQ(g.BackColorSel(), QColor(0xC0, 0xC0, 0xFF));
    EXPECT_EQ(g.BackColorFixed(), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(g.BackColorBkg(), kWindow);
    EXPECT_EQ(g.GridLinesFixed(), 13);
    EXPECT_EQ(g.ForeColor(), QColor(0, 0, 0));
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(g.CellAlignment(0, c), 4);
        EXPECT_TRUE(g.CellFontBold(0, c));
        EXPECT_FALSE(g.CellFontBold(1, c));
    }
    // A grid with no rows gets every default but the bold first row.
    EXPECT_EQ(w.empty->RowHeightMin(), 300);
    EXPECT_EQ(w.empty->BackColorBkg(), kWindow);
    EXPECT_EQ(w.empty->Rows(), 0);
}

TEST(FormStyle, VendorColourNumber) {
    // QTemporaryDir deletes the folder and wym.dat when it goes out of scope.
    QTemporaryDir vendor;
    QFile f(vendor.path() + "/wym.dat");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("FormBackColour=255\n");  // red, as a colour number
    f.close();
    QWidget form;
    ApplyFormStyle(&form, vendor.path());
    // The colour number 255 is expected to come out with 255 in the red channel only.
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST(FormScaling, GridColumnsInTwips) {
    QWidget form;
    form.resize(600, 400);
    auto* grid = new FlexGrid(&form);
    grid->setGeometry(0, 0, 300, 200);
    grid->setCols(4);
    grid->setColWidth(0, 1000);
    grid->setColWidth(1, 0);
    grid->setColWidth(2, 500);
    grid->setColHidden(2, true);
    grid->setColWidth(3, 2000);
    ProgramState state;
    // The expected factor here is 1.28: the 300×200 grid becomes 384×256, and column widths in
    // twips scale alike, 1000 → 1280 and 2000 → 2560. A zero width stays zero and the hidden
    // column is left at 500.
    ScaleFormToScreen(&form, state, 768);
    EXPECT_EQ(grid->geometry(), QRect(0, 0, 384, 256));
    EXPECT_EQ(grid->ColWidth(0), 1280);
    EXPECT_EQ(grid->ColWidth(1), 0);
    EXPECT_EQ(grid->ColWidth(2), 500) << "a hidden column keeps its width";
    EXPECT_EQ(grid->ColWidth(3), 2560);
}

// "&" in a label's caption is an access key to the control after it; "&&" is one ampersand; a label
// with nothing to move to shows its caption without the markers.
TEST(FormStyle, CaptionAmpersandsAreAccessKeys) {
    // A lone ampersand is dropped and && becomes one; in P&&L& the pair gives & and the trailing
    // marker is dropped, leaving P&L.
    EXPECT_EQ(ShownCaption("&Land"), "Land");
    EXPECT_EQ(ShownCaption("I&ndigenous Plant"), "Indigenous Plant");
    EXPECT_EQ(ShownCaption("&Long Terms Loans && Advance"), "Long Terms Loans & Advance");
    EXPECT_EQ(ShownCaption("P&&L&"), "P&L");
    EXPECT_EQ(ShownCaption("plain"), "plain");

    QWidget form;
    auto* withBox = new QLabel("&Land", &form);
    auto* box = new QLineEdit(&form);
    auto* plain = new QLabel("TOTAL", &form);
    auto* last = new QLabel("P&roposed Loan && Advance", &form);
    // withBox is followed by a line edit and becomes its buddy. plain has no marker and last has
    // no control after it, so neither gets a buddy, and last is shown without markers.
    ApplyFormStyle(&form, QColor(181, 201, 238));
    EXPECT_EQ(withBox->buddy(), box);
    EXPECT_EQ(withBox->text(), "&LAND") << "upper-cased, the marker kept for the access key";
    EXPECT_EQ(plain->buddy(), nullptr);
    EXPECT_EQ(last->buddy(), nullptr);
    EXPECT_EQ(last->text(), "PROPOSED LOAN & ADVANCE");
}

// Captions laid out in rows beside their controls move to the control of their own row, also where every
// caption was made before the controls.
TEST(FormStyle, ACaptionsAccessKeyGoesToTheControlOfItsRow) {
    // All three labels exist before any line edit, so pairing by creation order would fail; the
    // grid layout's rows are what tie each label to its edit.
    QWidget form;
    auto* frame = new QGroupBox(&form);
    QList<QLabel*> labels;
    for (const char* caption : {"&Raw Materials", "&Work in Process", "&Finished/Traded Goods"})
        labels << new QLabel(caption, frame);
    QList<QWidget*> buttons;
    for (int i = 0; i < 3; ++i) buttons << new QLineEdit(frame);
    auto* rows = new QGridLayout(frame);
    for (int i = 0; i < 3; ++i) {
        rows->addWidget(labels[i], i, 0);
        rows->addWidget(buttons[i], i, 1);
    }
    ApplyFormStyle(&form, QColor(181, 201, 238));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(labels[i]->buddy(), buttons[i]) << i;
}

// A disabled notes box keeps the text colours of an enabled one.
TEST(FormStyle, DisabledNotesStayReadable) {
    QLineEdit box;
    // Only the Text and Base roles are compared between the Disabled and Active groups.
    KeepReadableWhenDisabled(&box);
    const QPalette p = box.palette();
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Base), p.color(QPalette::Active, QPalette::Base));
}
