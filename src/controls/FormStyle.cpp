/*
 * Gives a window the program's common look: its background colour and icon, then a recursive pass
 * over its controls. styleControls styles each child by its kind (grids, drawn buttons, labels,
 * group boxes, check and option buttons, list views). It goes into group boxes, tab and stack
 * pages and plain containers. Each label then gets an access-key buddy through GiveAccessKey,
 * which searches the label's row in its grid layout and then the widgets made after it. A label
 * with nothing to focus shows its caption plain, through ShownCaption.
 */
#include "controls/FormStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/ImageList.h"
#include "core/FormLook.h"

namespace {
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

void setTahoma(QWidget* w) {
    QFont f = w->font();
    f.setFamily("Tahoma");
    w->setFont(f);
}

// setAutoFillBackground makes the palette's Window colour actually painted behind the widget.
void setBackground(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

bool isPlainContainer(const QWidget* w) {
    const QMetaObject* m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject;
}

// The standard picture of a drawn button by its caption (position in the main image list).
int standardPicture(const QString& caption) {
    // A return of 0 means no picture, and the caller's if reads it as false, so slot 0 is never
    // fetched here.
    if (caption == "&Save") return 17;
    if (caption == "&Delete") return 18;
    if (caption == "&Back" || caption == "E&xit") return 19;
    if (caption == "&Report") return 20;
    return 0;
}

void styleButton(cmd* b) {
    setTahoma(b);
    b->setMaskColor(kWhite);
    b->setBackColor(kWhite);
    b->setBackOver(kWhite);
    b->setColorScheme(2);
    b->setButtonType(14);
    if (const int picture = standardPicture(b->caption())) {
        const QIcon icon = MainImageList().at(picture);
        // A null icon leaves the button's picture as it was.
        if (!icon.isNull()) b->setPictureNormal(icon.pixmap(16, 16).toImage());
    }
}

void styleControls(QWidget* container, const QColor& colour) {
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Top-level windows and Qt's internal qt_ children are skipped, as in scaling.
        if (!w || w->isWindow() || w->objectName().startsWith("qt_")) continue;
        if (auto* grid = qobject_cast<FlexGrid*>(w)) {
            ApplyGridDefaults(*grid, colour);
        } else if (auto* button = qobject_cast<cmd*>(w)) {
            styleButton(button);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (!label->pixmap().isNull()) {
                continue;  // a picture, not a caption
            }
            // Capitals come before GiveAccessKey; toUpper keeps the '&' markers, so the access
            // keys still work.
            if (label->objectName() != "LblMsg") label->setText(label->text().toUpper());
            label->setAutoFillBackground(false);
            setTahoma(label);
            GiveAccessKey(label);
        } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            setBackground(frame, colour);
            setTahoma(frame);
            styleControls(frame, colour);
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            setBackground(check, colour);
            setTahoma(check);
        } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
            setBackground(option, colour);
            setTahoma(option);
            // Option captions are set black in every colour group, whatever the window colour is.
            QPalette p = option->palette();
            p.setColor(QPalette::WindowText, kBlack);
            option->setPalette(p);
        } else if (qobject_cast<QListView*>(w)) {
            setTahoma(w);
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            // A tab or stack widget itself is not styled, only its pages.
            for (int i = 0; i < tabs->count(); ++i) styleControls(tabs->widget(i), colour);
        } else if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
            for (int i = 0; i < stack->count(); ++i) styleControls(stack->widget(i), colour);
        } else if (isPlainContainer(w)) {
            // A picture box: the window colour, and its own controls styled too.
            setBackground(w, colour);
            styleControls(w, colour);
        }
    }
}
}  // namespace

namespace {

// The grid layout, among `layout` and the layouts inside it, that holds `widget` itself.
QGridLayout* gridHolding(QLayout* layout, QWidget* widget) {
    // Searches depth-first through nested layouts and returns the first grid that directly holds
    // the widget.
    if (!layout) return nullptr;
    auto* grid = qobject_cast<QGridLayout*>(layout);
    if (grid && grid->indexOf(widget) >= 0) return grid;
    for (int i = 0; i < layout->count(); ++i)
        if (QGridLayout* inner = gridHolding(layout->itemAt(i)->layout(), widget)) return inner;
    return nullptr;
}

bool takesFocus(const QWidget* w) { return w && !w->isWindow() && w->focusPolicy() != Qt::NoFocus; }

}  // namespace

void GiveAccessKey(QLabel* label) {
    // Skips labels that already have a buddy, captions with no '&', and rich text, where '&' is
    // not a marker.
    if (!label || label->buddy() || !label->text().contains('&') || label->textFormat() == Qt::RichText) return;
    // The access key of a caption moves the focus to the control that follows it: on a captioned row the
    // control beside it in the row, else the next control made after it.
    if (QWidget* parent = label->parentWidget()) {
        if (QGridLayout* grid = gridHolding(parent->layout(), label)) {
            int row = 0, col = 0, rowSpan = 0, colSpan = 0;
            grid->getItemPosition(grid->indexOf(label), &row, &col, &rowSpan, &colSpan);
            // Searches rightward from the column after the label's span, in the label's first row,
            // and takes the first focusable widget. A label at column 0 with span 1 checks column
            // 1, then 2, and so on.
            for (int c = col + colSpan; c < grid->columnCount(); ++c) {
                QLayoutItem* item = grid->itemAtPosition(row, c);
                if (QWidget* w = item ? item->widget() : nullptr; takesFocus(w)) {
                    label->setBuddy(w);
                    return;
                }
            }
        }
        // children() lists widgets in creation order, so the fallback is the next focusable widget
        // made after the label.
        const QObjectList siblings = parent->children();
        for (qsizetype i = siblings.indexOf(label) + 1; i < siblings.size(); ++i) {
            auto* w = qobject_cast<QWidget*>(siblings[i]);
            if (takesFocus(w)) {
                label->setBuddy(w);
                return;
            }
        }
    }
    // Nothing to move to: the caption is shown without its markers, "&&" as one ampersand.
    label->setText(ShownCaption(label->text()));
}

// A single '&' is dropped and a doubled one is kept once: "Save && &Exit" becomes "Save & Exit". A
// lone '&' at the end disappears.
QString ShownCaption(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            out += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            out += '&';
            ++i;
        }
    }
    return out;
}

void KeepReadableWhenDisabled(QWidget* w) {
    if (!w) return;
    QPalette p = w->palette();
    // Copies each role's Active colour into the Disabled group, so disabled text and backgrounds
    // look the same as enabled ones.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Base})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    w->setPalette(p);
}

void ApplyGridDefaults(FlexGrid& g, const QColor& windowColour) {
    const bool hasCells = g.Rows() > 0 && g.Cols() > 0;
    // Row 0's setting and bold font are written only when the grid has cells; otherwise Cols() - 1
    // would name column -1.
    if (hasCells) g.setCell(flexcpAlignment, 0, 0, 0, g.Cols() - 1, 4);
    g.setRowHeightMin(300);
    g.setBorderStyle(1);
    g.setTextStyleFixed(0);
    g.setAppearance(1);
    g.setBackColorSel(QColor(0xC0, 0xC0, 0xFF));  // colour number &HFFC0C0
    g.setBackColorFixed(QColor(0xE0, 0xE0, 0xE0));
    g.setForeColorSel(kBlack);
    g.setBackColorBkg(windowColour);
    g.setFocusRect(0);
    g.setGridLinesFixed(13);
    g.setExplorerBar(0);
    g.setHighLight(1);
    g.setFontName("Tahoma");
    g.setForeColor(kBlack);
    // Selection is kept narrow: no user or big selection, and mode 0, which applySelectionMode
    // leaves unwidened.
    g.setAllowSelection(false);
    g.setAllowBigSelection(false);
    g.setSelectionMode(0);
    g.setAllowUserResizing(3);
    if (hasCells) g.setCell(flexcpFontBold, 0, 0, 0, g.Cols() - 1, true);
}

void ApplyFormStyle(QWidget* form, const QString& vendorDir, const QIcon& icon) {
    const quint32 rgb = FormBackColour(vendorDir);
    // The stored colour is unpacked as 0xRRGGBB: 0x123456 gives red 0x12, green 0x34 and blue
    // 0x56.
    ApplyFormStyle(form, QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF), icon);
}

void ApplyFormStyle(QWidget* form, const QColor& windowColour, const QIcon& icon) {
    if (!form) return;
    setBackground(form, windowColour);
    form->setWindowIcon(icon.isNull() ? QApplication::windowIcon() : icon);
    // The window's background is set before its children, and the group boxes and containers take
    // the same colour.
    styleControls(form, windowColour);
}
