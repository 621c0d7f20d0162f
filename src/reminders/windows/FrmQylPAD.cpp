/*
 * A frameless, non-modal reminder pad that shows and edits one client's RTF note through
 * ReminderNotes, beside the main window. FormLoad loads the note and places the pad. The tool bar,
 * the font band and the Export button act on the RichTextBox, and mirrorSelection copies the
 * caret's format back onto those controls. A single event filter on the header, close image, roll
 * image, grips and text viewport handles closing, rolling, dragging and resizing. layoutPad
 * recomputes all child geometry from the pad's size after every resize.
 */
#include "reminders/windows/FrmQylPAD.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <stdexcept>

#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FirstField.h"
#include "controls/RichTextBox.h"
#include "controls/UnsavedEdits.h"
#include "core/AppContext.h"
#include "reminders/ReminderNotes.h"

namespace {

// Converts stored twips to pixels by integer division, so 6000 twips gives 400 px and 1100 twips
// gives 73 px.
constexpr int kTwips = 15;  // twips to a pixel
constexpr int kToolBarHeight = 24;
constexpr int kBandHeight = 24;
constexpr int kGrip = 4;
// Used by both the Open and Export dialogs; Export writes RTF whatever filter or extension the
// user picks.
const char* const kFilter =
    "RTF Files (*.rtf);;Text files (*.txt);;Ini Files (*.ini);;Registry Files (*.log);;Batch File (*.bat);;All files "
    "(*)";
// Order here is the tool bar's button order; each string is also the action's object name and the
// key that toolAction and toolButton compare against.
const char* const kKeys[] = {"Open",   "Save",      "Cut",        "Copy",   "Paste",       "Bold",
                             "Italic", "Underline", "Align Left", "Center", "Align Right", "Bullets"};

// The pad's own pictures, drawn at 16 by 16 pixels.
QPixmap picture(const QString& key) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x30, 0x30, 0x30);
    p.setPen(QPen(ink, 1.2));
    // Draws four horizontal strokes at y = 3.5, 6.5, 9.5 and 12.5, stroke i running from starts[i]
    // to ends[i]; the three alignment icons differ only in these x ranges.
    auto lines = [&](const int(&starts)[4], const int(&ends)[4]) {
        for (int i = 0; i < 4; ++i) p.drawLine(QPointF(starts[i], 3.5 + 3 * i), QPointF(ends[i], 3.5 + 3 * i));
    };
    // Centres one letter in the 16 by 16 cell with the requested styles, for the Bold, Italic and
    // Underline buttons.
    auto letter = [&](const char* text, bool bold, bool italic, bool underline) {
        QFont f("Times New Roman");
        f.setPixelSize(14);
        f.setBold(bold);
        f.setItalic(italic);
        f.setUnderline(underline);
        p.setFont(f);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
    };
    if (key == "Open") {
        p.setBrush(QColor(0xF0, 0xC8, 0x50));
        p.drawPolygon(QPolygonF({{1.5, 4}, {6, 4}, {7.5, 5.5}, {14.5, 5.5}, {14.5, 13.5}, {1.5, 13.5}}));
    } else if (key == "Save") {
        p.setBrush(QColor(0x40, 0x60, 0xB0));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 2, 8, 5));
        p.drawRect(QRectF(4.5, 9.5, 7, 5));
    } else if (key == "Cut") {
        p.drawLine(QPointF(4, 1), QPointF(10.5, 10));
        p.drawLine(QPointF(12, 1), QPointF(5.5, 10));
        p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
        p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
    } else if (key == "Copy") {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 8, 10));
        p.drawRect(QRectF(6.5, 4.5, 8, 10));
    } else if (key == "Paste") {
        p.setBrush(QColor(0xB0, 0x80, 0x50));
        p.drawRect(QRectF(2.5, 2.5, 10, 12));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 6.5, 8, 8));
        p.drawRect(QRectF(5, 1.5, 5, 2.5));
    } else if (key == "Bold") {
        letter("B", true, false, false);
    } else if (key == "Italic") {
        letter("I", false, true, false);
    } else if (key == "Underline") {
        letter("U", false, false, true);
    } else if (key == "Align Left") {
        lines({2, 2, 2, 2}, {14, 10, 14, 8});
    } else if (key == "Center") {
        lines({2, 4, 2, 5}, {14, 12, 14, 11});
    } else if (key == "Align Right") {
        lines({2, 6, 2, 8}, {14, 14, 14, 14});
    } else if (key == "Bullets") {
        p.setBrush(ink);
        for (int i = 0; i < 3; ++i) {
            p.drawEllipse(QPointF(3, 3.5 + 4.5 * i), 1.3, 1.3);
            p.drawLine(QPointF(6, 3.5 + 4.5 * i), QPointF(14.5, 3.5 + 4.5 * i));
        }
    } else if (key == "imgCloseH" || key == "imgCloseB") {
        if (key == "imgCloseB") {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xC0, 0x30, 0x30));
            p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
        }
        p.setPen(QPen(key == "imgCloseB" ? Qt::white : ink, 1.8));
        p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
        p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
    } else if (key == "imgDown" || key == "imgUp") {
        // Down: the arrow rolls the pad up; up: it rolls it down again.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x00, 0x00, 0xC0));
        if (key == "imgDown")
            p.drawPolygon(QPolygonF({{3, 11}, {13, 11}, {8, 5}}));
        else
            p.drawPolygon(QPolygonF({{3, 5}, {13, 5}, {8, 11}}));
    }
    // A key matching no branch returns a fully transparent pixmap.
    return pm;
}

}  // namespace

FrmQylPAD::FrmQylPAD(AppContext& ctx, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Tool | Qt::FramelessWindowHint), ctx_(ctx), mainWindow_(mainWindow) {
    setObjectName("FrmQylPAD");
    setWindowTitle("Qyl PAD");
    setModal(false);
    setSizeGripEnabled(false);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);
    setAutoFillBackground(true);
    // 7035 by 4530 twips is 469 by 302 px; place later sets the real size for each load.
    resize(7035 / kTwips, 4530 / kTwips);

    Picture1_ = new QLabel(this);
    Picture1_->setObjectName("Picture1");
    Picture1_->setAutoFillBackground(true);
    // The gradient spans HeaderHeight pixels vertically, so the shading fills exactly the header
    // strip.
    QLinearGradient shade(0, 0, 0, HeaderHeight);
    shade.setColorAt(0, QColor(0xF4, 0xF4, 0xFA));
    shade.setColorAt(1, QColor(0xC8, 0xCC, 0xDC));
    QPalette headerColour = Picture1_->palette();
    headerColour.setBrush(QPalette::Window, shade);
    Picture1_->setPalette(headerColour);
    Picture1_->setCursor(Qt::SizeAllCursor);
    Label1_ = new QLabel("Reminder Pad", Picture1_);
    Label1_->setObjectName("Label1");
    QFont bold = Label1_->font();
    bold.setBold(true);
    Label1_->setFont(bold);
    QPalette blue = Label1_->palette();
    blue.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xC0));  // &HC00000
    Label1_->setPalette(blue);
    ImgSystem_ = new QLabel(Picture1_);
    ImgSystem_->setObjectName("ImgSystem");
    ImgSystem_->setCursor(Qt::PointingHandCursor);
    ImgSystem_->setToolTip("Roll up or down");
    ImgClose_ = new QLabel(Picture1_);
    ImgClose_->setObjectName("ImgClose");
    ImgClose_->setAlignment(Qt::AlignCenter);
    ImgClose_->setAttribute(Qt::WA_Hover);
    ImgClose_->setToolTip("Close");
    ImgClose_->setCursor(Qt::PointingHandCursor);

    Picture2_ = new QWidget(this);
    Picture2_->setObjectName("Picture2");
    buildToolBar();
    Picture3_ = new QWidget(Picture2_);
    Picture3_->setObjectName("Picture3");
    cboFontName_ = new QComboBox(Picture3_);
    cboFontName_->setObjectName("cboFontName");
    cboFontName_->setToolTip("Font");
    // Editable, so that a note's font that this machine lacks still shows its name.
    cboFontName_->setEditable(true);
    cboFontName_->setInsertPolicy(QComboBox::NoInsert);
    cboFontSize_ = new QComboBox(Picture3_);
    cboFontSize_->setObjectName("cboFontSize");
    cboFontSize_->setToolTip("Font size");
    cmdExport_ = new cmd("Export", Picture3_);
    cmdExport_->setObjectName("cmdExport");
    cmdExport_->setToolTip("Export");

    rtfText_ = new RichTextBox(this);
    rtfText_->setObjectName("rtfText");
    SetFirstField(this, rtfText_);       // the note is typed at once; the font lists come after
    Picture2_->setFocusProxy(rtfText_);  // the strip passes the focus on to the text
    ImgRight_ = new QLabel(this);
    ImgRight_->setObjectName("ImgRight");
    ImgRight_->setCursor(Qt::SizeHorCursor);
    ImgBottom_ = new QLabel(this);
    ImgBottom_->setObjectName("ImgBottom");
    ImgBottom_->setCursor(Qt::SizeVerCursor);

    // Every one of these widgets reports to eventFilter, which decides by identity whether the
    // event closes, rolls, drags, resizes or is passed on.
    for (QWidget* w : std::initializer_list<QWidget*>{Picture1_, Label1_, ImgSystem_, ImgClose_, ImgRight_, ImgBottom_,
                                                      Picture2_, Picture3_, tbToolBar_})
        w->installEventFilter(this);
    // The viewport, not the text box itself, receives the mouse moves, which are needed to reset
    // the close picture when the pointer goes over the text.
    rtfText_->viewport()->installEventFilter(this);

    connect(cmdExport_, &cmd::Click, this, [this] { Export(); });
    connect(rtfText_, &QTextEdit::cursorPositionChanged, this, &FrmQylPAD::mirrorSelection);
    connect(rtfText_, &QTextEdit::currentCharFormatChanged, this, &FrmQylPAD::mirrorSelection);
    // textActivated fires only on a user choice, and the mirroring_ check also skips it while
    // mirrorSelection is filling the combos.
    connect(cboFontName_, &QComboBox::textActivated, this, [this](const QString& name) {
        if (mirroring_) return;
        rtfText_->setSelFontName(name);
        rtfText_->setFocus();
    });
    connect(cboFontSize_, &QComboBox::textActivated, this, [this](const QString& size) {
        if (mirroring_) return;
        // A size typed as non-numeric text converts to 0.0.
        rtfText_->setSelFontSize(size.toDouble());
        rtfText_->setFocus();
    });
    // The save callback is run inside Guarded, so a failing save is reported through the same path
    // as the tool actions rather than escaping from the close prompt.
    unsaved_ = new UnsavedEdits(
        ctx_, this, [this] { return Guarded(ctx_, this, [this] { Save(); }); }, UnsavedNoteQuestion);
    // Both pictures are set before the first layoutPad so the header images already have pixmaps
    // when they are positioned.
    setClosePicture(false);
    setRollPicture(true);
    layoutPad();
}

void FrmQylPAD::buildToolBar() {
    tbToolBar_ = new QToolBar(Picture2_);
    tbToolBar_->setObjectName("tbToolBar");
    tbToolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbToolBar_->setIconSize(QSize(16, 16));
    tbToolBar_->setMovable(false);
    for (const char* key : kKeys) {
        const QString k = key;
        QAction* a = tbToolBar_->addAction(QIcon(picture(k)), k);
        a->setObjectName(k);
        // Only Bullets gets a tooltip different from its key.
        a->setToolTip(k == "Bullets" ? QString("Insert Bullets") : k);
        // These seven are checkable so that mirrorSelection can show the caret's state on them;
        // Open, Save, Cut, Copy and Paste stay plain buttons.
        if (k == "Bold" || k == "Italic" || k == "Underline" || k == "Align Left" || k == "Center" ||
            k == "Align Right" || k == "Bullets")
            a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, k] { toolAction(k); });
    }
}

// Searches the actions linearly by object name and returns nullptr for an unknown key.
QAction* FrmQylPAD::toolButton(const QString& key) const {
    for (QAction* a : tbToolBar_->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}

void FrmQylPAD::FormLoad() {
    // Set first so that the show() below, which triggers showEvent, does not call FormLoad a
    // second time.
    loaded_ = true;
    setClosePicture(false);
    if (!mainWindow_) mainWindow_ = parentWidget();
    // The client is fixed here; later saves go to this client even if the current client changes
    // meanwhile.
    noteClient_ = ctx_.state.CurrentClientCode;
    rtfText_->clear();
    rtfText_->setCurrentCharFormat(QTextCharFormat());  // typing into an empty pad starts plain
    // The tool bar follows the caret once the note is in, not at every insertion while it loads.
    mirroring_ = true;
    // A load failure is reported and leaves the already cleared, empty pad.
    Guarded(ctx_, this, [&] {
        const ReminderNotes::Note note = ReminderNotes(ctx_).Load(noteClient_);
        if (!note.rtf.isEmpty()) rtfText_->setTextRTF(note.rtf);
    });
    // A freshly loaded note counts as unchanged, so closing or reopening without edits asks
    // nothing.
    rtfText_->document()->setModified(false);
    // The screen's fonts and the sizes 5 to 72, each showing the caret's.
    cboFontName_->clear();
    cboFontName_->addItems(QFontDatabase::families());
    cboFontSize_->clear();
    for (int s = 5; s <= 72; ++s) cboFontSize_->addItem(QString::number(s));
    mirroring_ = false;
    // Runs once after the lists are filled, so the combos and buttons show the format at the caret
    // of the loaded note.
    mirrorSelection();
    place();
    show();
    raise();
    rtfText_->setFocus();
}

void FrmQylPAD::Reopen() {
    // UnsavedEdits is told about edits only at this moment, from the document's modified flag.
    unsaved_->setChanged(rtfText_->document()->isModified());
    if (!unsaved_->confirmClose()) {
        raise();
        activateWindow();
        rtfText_->setFocus();
        return;
    }
    FormLoad();
    activateWindow();
}

void FrmQylPAD::place() {
    // At the main window's right, 1100 twips below its top.
    const QRect main = mainWindow_ ? mainWindow_->geometry() : QRect(0, 0, 1024, 768);
    // Width 400 px and height 200 px (DefaultHeight 3000 twips). The x position is the main
    // window's right edge minus 400 minus 10 px (150 twips).
    const int width = ReminderNotes::DefaultWidth / kTwips;
    // Clears the fixed height that a rolled-up pad carries, otherwise setGeometry could not
    // restore the full height.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    setGeometry(main.x() + main.width() - width - 150 / kTwips, main.y() + 1100 / kTwips, width,
                ReminderNotes::DefaultHeight / kTwips);
    rolledUp_ = false;
    setRollPicture(true);
}

void FrmQylPAD::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Opened by name from the menu: the note is loaded when the pad is shown.
    if (!loaded_) FormLoad();
}

// Every action ends with mirrorSelection and a return of focus to the text, whether it succeeded
// or threw.
void FrmQylPAD::toolAction(const QString& key) {
    // A failing action is reported and passed over; the pad goes on.
    Guarded(ctx_, this, [&] {
        if (key == "Open") {
            const QString file = askOpenFileName ? askOpenFileName(kFilter)
                                                 : QFileDialog::getOpenFileName(this, "Open", QString(), kFilter);
            // A file that cannot be read leaves the note as it was.
            if (!file.isEmpty() && !rtfText_->LoadFile(file))
                throw std::runtime_error(("The file could not be read: " + file).toStdString());
        } else if (key == "Save") {
            Save();
        } else if (key == "Cut" || key == "Copy") {
            // Copies and cuts only the selection's plain text, so formatting is not carried; the
            // cursor copy still edits the same document, so removeSelectedText changes the note.
            QTextCursor c = rtfText_->textCursor();
            if (c.hasSelection()) {
                QApplication::clipboard()->setText(c.selection().toPlainText());
                if (key == "Cut") c.removeSelectedText();
            }
        } else if (key == "Paste") {
            const QString text = QApplication::clipboard()->text();
            // Pastes plain text at the caret, replacing any selection and dropping the clipboard's
            // formatting.
            if (!text.isEmpty()) rtfText_->textCursor().insertText(text);
        } else if (key == "Bold") {
            // Each toggle reads the current selection state and sets its opposite; the checked
            // state of the button is then corrected by mirrorSelection.
            rtfText_->setSelBold(!rtfText_->SelBold());
        } else if (key == "Italic") {
            rtfText_->setSelItalic(!rtfText_->SelItalic());
        } else if (key == "Underline") {
            rtfText_->setSelUnderline(!rtfText_->SelUnderline());
        } else if (key == "Align Left") {
            rtfText_->setSelAlignment(Qt::AlignLeft);
        } else if (key == "Center") {
            rtfText_->setSelAlignment(Qt::AlignHCenter);
        } else if (key == "Align Right") {
            rtfText_->setSelAlignment(Qt::AlignRight);
        } else if (key == "Bullets") {
            rtfText_->setSelBullet(!rtfText_->SelBullet());
        }
    });
    mirrorSelection();
    rtfText_->setFocus();
}

void FrmQylPAD::Save() {
    // The note belongs to the client it was loaded for, whoever is current now.
    ReminderNotes(ctx_).Save(noteClient_, rtfText_->TextRTF(), rtfText_->Text());
    // Clearing the flag after a save stops the close prompt from asking again about text already
    // stored.
    rtfText_->document()->setModified(false);
}

void FrmQylPAD::Export() {
    const QString file =
        askSaveFileName ? askSaveFileName(kFilter) : QFileDialog::getSaveFileName(this, "Export", QString(), kFilter);
    // A cancelled dialog returns before Guarded, so nothing is reported.
    if (file.isEmpty()) return;
    // RTF whatever the extension.
    Guarded(ctx_, this, [&] {
        if (!rtfText_->SaveFile(file))
            throw std::runtime_error(("The file could not be written: " + file).toStdString());
    });
}

void FrmQylPAD::mirrorSelection() {
    // Re-entry guard: setting checks and combo indexes inside this method, or loading a note in
    // FormLoad, would otherwise call back into it.
    if (mirroring_) return;
    mirroring_ = true;
    auto check = [&](const char* key, bool on) {
        if (QAction* a = toolButton(key)) a->setChecked(on);
    };
    check("Bold", rtfText_->SelBold());
    check("Italic", rtfText_->SelItalic());
    check("Underline", rtfText_->SelUnderline());
    check("Bullets", rtfText_->SelBullet());
    const Qt::Alignment a = rtfText_->SelAlignment();
    check("Align Left", a == Qt::AlignLeft);
    check("Center", a == Qt::AlignHCenter);
    check("Align Right", a == Qt::AlignRight);
    const QString fontName = rtfText_->SelFontName();
    // findText returns -1 for a font not in the list, which clears the selection; the next line
    // then writes the name into the edit field.
    cboFontName_->setCurrentIndex(cboFontName_->findText(fontName, Qt::MatchFixedString));
    if (cboFontName_->currentIndex() < 0) cboFontName_->setEditText(fontName);
    // The size is truncated to an int, so 10.5 shows as "10"; a size outside 5 to 72 finds no item
    // and leaves the combo blank.
    cboFontSize_->setCurrentIndex(cboFontSize_->findText(QString::number(static_cast<int>(rtfText_->SelFontSize()))));
    mirroring_ = false;
}

void FrmQylPAD::setRollPicture(bool down) {
    const QString name = down ? "imgDown" : "imgUp";
    // The name is stored as a property so that setClosePicture can compare it and skip redrawing;
    // the roll picture is always redrawn.
    ImgSystem_->setProperty("picture", name);
    ImgSystem_->setPixmap(picture(name));
}

void FrmQylPAD::setClosePicture(bool hot) {
    const QString name = hot ? "imgCloseB" : "imgCloseH";
    // Mouse moves call this very often, so an unchanged picture returns early without rendering a
    // new pixmap.
    if (ImgClose_->property("picture").toString() == name) return;
    ImgClose_->setProperty("picture", name);
    ImgClose_->setPixmap(picture(name));
}

void FrmQylPAD::Roll() {
    // Placement is keyed by the current client, which can differ from noteClient_.
    const QString code = ctx_.state.CurrentClientCode;
    ReminderNotes notes(ctx_);
    const QRect g = geometry();
    if (!rolledUp_) {
        // Rolling up stores the full pad's geometry in twips, for example a 400 by 200 px pad at
        // (900, 73) is stored as "13500|1095|6000|3000".
        notes.SavePlacement(code, g.x() * kTwips, g.y() * kTwips, g.width() * kTwips, g.height() * kTwips);
        rolledUp_ = true;
        // setFixedHeight pins both the minimum and maximum height to the 22 px header; layoutPad
        // then gives the text 0 height and hides the bottom grip.
        setFixedHeight(HeaderHeight);
        setRollPicture(false);
        return;
    }
    // Only the height comes back; with no usable setting (another client now) 2000 twips.
    const QString current =
        ReminderNotes::PlacementText(g.x() * kTwips, g.y() * kTwips, g.width() * kTwips, g.height() * kTwips);
    const int twips = ReminderNotes::RolledDownHeight(notes.Placement(code, current), HeaderHeight * kTwips);
    // Lifts the fixed height that the roll-up set; without this the resize below would stay at 22
    // px.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    resize(width(), twips / kTwips);
    rolledUp_ = false;
    setRollPicture(true);
}

// The width never drops below MinWidth, 6000 / 15 = 400 px.
void FrmQylPAD::dragRightGrip(int dx) { resize(std::max(ReminderNotes::MinWidth / kTwips, width() + dx), height()); }

// A rolled-up pad ignores the bottom grip; otherwise the height never drops below 2000 / 15 = 133
// px.
void FrmQylPAD::dragBottomGrip(int dy) {
    if (rolledUp_) return;
    resize(width(), std::max(ReminderNotes::MinHeight / kTwips, height() + dy));
}

bool FrmQylPAD::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    // Close image: a press shows the hot picture and is consumed, so it does not reach the header
    // beneath as the start of a drag.
    if (watched == ImgClose_) {
        if (t == QEvent::Enter || t == QEvent::MouseButtonPress) setClosePicture(true);
        if (t == QEvent::Leave) setClosePicture(false);
        if (t == QEvent::MouseButtonRelease) {
            setClosePicture(false);
            // Closing happens only if the release is still inside the image, so dragging off it
            // cancels.
            if (ImgClose_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                // A note typed and not saved is saved, dropped or kept open as the user says.
                unsaved_->setChanged(rtfText_->document()->isModified());
                if (unsaved_->confirmClose()) close();
            }
            return true;
        }
        return t == QEvent::MouseButtonPress;
    }
    // The roll image acts on release and also consumes the press, for the same reason as the close
    // image.
    if (watched == ImgSystem_) {
        if (t == QEvent::MouseButtonRelease) {
            Roll();
            return true;
        }
        return t == QEvent::MouseButtonPress;
    }
    // Any mouse move over another watched widget restores the plain close picture, which covers
    // the case where no Leave arrives.
    if (t == QEvent::MouseMove && watched != ImgRight_ && watched != ImgBottom_) setClosePicture(false);
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove) return QDialog::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    const bool dragArea = watched == Picture1_ || watched == Label1_;
    const bool grip = watched == ImgRight_ || watched == ImgBottom_;
    if (!dragArea && !grip) return QDialog::eventFilter(watched, event);
    const QPoint global = me->globalPosition().toPoint();
    // Only a left press starts a drag; the position is global so it is unaffected by the pad
    // moving under the pointer.
    if (t == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
        dragStart_ = global;
        return true;
    }
    if (t == QEvent::MouseMove && (me->buttons() & Qt::LeftButton)) {
        // dragStart_ is reset after every move, so d is the step since the last event, not the
        // total since the press.
        const QPoint d = global - dragStart_;
        if (dragArea) {
            move(pos() + d);
        } else if (watched == ImgRight_) {
            dragRightGrip(d.x());
        } else {
            dragBottomGrip(d.y());
        }
        dragStart_ = global;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmQylPAD::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutPad();
}

void FrmQylPAD::layoutPad() {
    // Margins of 30 twips (2 pixels) at the sides; the text fills what the header, tool bar and
    // font band leave.
    const int w = width(), h = height();
    // 30 / 15 gives 2 px. For a 400 px pad the header is 396 px wide, the 20 px close image sits
    // at x = 373, and the title fills from x = 26 for 345 px.
    const int margin = 30 / kTwips;
    Picture1_->setGeometry(margin, 0, std::max(0, w - 2 * margin), HeaderHeight);
    const int button = HeaderHeight - 4;
    ImgSystem_->setGeometry(2, 2, button, button);
    ImgClose_->setGeometry(std::max(0, Picture1_->width() - button - 50 / kTwips), 2, button, button);
    Label1_->setGeometry(button + 6, 0, std::max(0, ImgClose_->x() - button - 8), HeaderHeight);
    Picture2_->setGeometry(margin, HeaderHeight, std::max(0, w - 2 * margin), kToolBarHeight + kBandHeight);
    // The tool bar is given twice the strip's width.
    tbToolBar_->setGeometry(0, 0, Picture2_->width() * 2, kToolBarHeight);
    Picture3_->setGeometry(0, kToolBarHeight, Picture2_->width(), kBandHeight);
    const int exportWidth = 64, sizeWidth = 52;
    // For a 396 px band the font name gets 396 − 64 − 52 − 8 = 272 px, but never less than 60 px;
    // the size combo and Export follow it at 4 px gaps.
    cboFontName_->setGeometry(0, 1, std::max(60, Picture3_->width() - exportWidth - sizeWidth - 8), kBandHeight - 2);
    cboFontSize_->setGeometry(cboFontName_->width() + 4, 1, sizeWidth, kBandHeight - 2);
    cmdExport_->setGeometry(cboFontSize_->x() + sizeWidth + 4, 1, exportWidth, kBandHeight - 2);
    // The text starts at 22 + 24 + 24 + 2 = 72 px and takes the height left above a 2 px margin; a
    // rolled-up 22 px pad gives it 0.
    const int top = HeaderHeight + kToolBarHeight + kBandHeight + margin;
    rtfText_->setGeometry(margin, top, std::max(0, w - 2 * margin), std::max(0, h - top - margin));
    ImgBottom_->setGeometry(0, h - kGrip, w, kGrip);
    ImgRight_->setGeometry(w - kGrip, 0, kGrip, h);
    ImgBottom_->setVisible(!rolledUp_);  // a rolled-up pad is only its header
    // The grips are raised last so they lie above the text box and keep receiving the mouse at the
    // edges.
    ImgRight_->raise();
    ImgBottom_->raise();
}
