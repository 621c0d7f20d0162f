/*
 * ImageList keeps key and icon pairs in the order they were added, with positions counted from 1.
 * MainImageList and SidePanelImageList each build a static list once, on their first call, from
 * drawn caption plates and the application style's standard icons. The order of the adds fixes
 * each picture's position. LoadToolbarImages clears a side bar and then copies the side-panel list
 * into the caller's list. The first call needs the application object, because its icons are
 * pixmaps and the style comes from QApplication.
 */
#include "controls/ImageList.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolBox>

void ImageList::add(const QString& key, const QIcon& icon) { items_.append({key, icon}); }

void ImageList::clear() { items_.clear(); }

QIcon ImageList::at(int position) const {
    // Position 1 is the first item; 0, a negative position or one past count() gives a null icon.
    return position >= 1 && position <= count() ? items_.at(position - 1).second : QIcon();
}

QIcon ImageList::byKey(const QString& key) const {
    // A linear search in which the first item added under a key wins when keys repeat.
    for (const auto& item : items_)
        if (item.first == key) return item.second;
    return QIcon();
}

QString ImageList::keyAt(int position) const {
    return position >= 1 && position <= count() ? items_.at(position - 1).first : QString();
}

namespace {
// A small picture with a short caption on a coloured plate.
QIcon captionIcon(const QString& caption, const QColor& plate) {
    // A 32 by 32 transparent pixmap with a rounded plate, outlined in a darker shade of the plate
    // colour.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(plate.darker(140));
    p.setBrush(plate);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
    QFont f("Tahoma");
    f.setBold(true);
    // The pixel size shrinks with the caption: "CM" (2 characters) gets 13, "P&L" (3) gets 11 and
    // "BS-L" (4) gets 9, so longer captions still fit the plate.
    f.setPixelSize(caption.size() > 3 ? 9 : (caption.size() > 2 ? 11 : 13));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, caption);
    return QIcon(pm);
}
}  // namespace

const ImageList& MainImageList() {
    // A static local initialised by a lambda, so the list is built on the first call only and
    // every later call returns the same list.
    static const ImageList list = [] {
        ImageList l;
        const QColor master(46, 94, 170), entry(38, 140, 90), report(170, 90, 40);
        l.add("CM", captionIcon("CM", master));
        l.add("PM", captionIcon("PM", master));
        l.add("AdInfo", captionIcon("Info", master));
        l.add("PR", captionIcon("PR", entry));
        l.add("DtlS", captionIcon("QTY", entry));
        l.add("PnL", captionIcon("P&L", entry));
        // The balance sheet's two sides: liabilities (credit) and assets (debit).
        l.add("BSCR", captionIcon("BS-L", entry));
        // The asset side's plate is a darker shade of the liabilities' plate.
        l.add("BSDR", captionIcon("BS-A", entry.darker(120)));
        // F1 to F6 take positions 9 to 14, so FR and CF land at 15 and 16.
        for (int i = 1; i <= 6; ++i) l.add("F" + QString::number(i), captionIcon("F" + QString::number(i), report));
        l.add("FR", captionIcon("FR", report));
        l.add("CF", captionIcon("CF", report));
        QStyle* s = QApplication::style();
        // Save, Delete, Back and Report land at positions 17 to 20, following the 16 tool-bar
        // pictures.
        l.add("Save", s->standardIcon(QStyle::SP_DialogSaveButton));
        l.add("Delete", s->standardIcon(QStyle::SP_TrashIcon));
        l.add("Back", s->standardIcon(QStyle::SP_ArrowBack));
        l.add("Report", s->standardIcon(QStyle::SP_FileDialogDetailedView));
        // The three working-capital forms: method I, method II and the Nayak committee's.
        l.add("F5I", captionIcon("F5-I", report));
        l.add("F5II", captionIcon("F5-II", report));
        l.add("F5III", captionIcon("F5-N", report));
        return l;
    }();
    return list;
}

const ImageList& SidePanelImageList() {
    static const ImageList list = [] {
        ImageList l;
        QStyle* s = QApplication::style();
        l.add("icoSelectClient", s->standardIcon(QStyle::SP_FileDialogContentsView));
        l.add("icoNew", s->standardIcon(QStyle::SP_FileIcon));
        l.add("icoSave", s->standardIcon(QStyle::SP_DialogSaveButton));
        l.add("icoBack", s->standardIcon(QStyle::SP_ArrowBack));
        l.add("icoExit", s->standardIcon(QStyle::SP_DialogCloseButton));
        return l;
    }();
    return list;
}

void LoadToolbarImages(QWidget* bar, ImageList& barImages) {
    if (!bar) return;
    // Only a list widget or a tool box has its items cleared; for any other widget only the font
    // and the pictures change.
    if (auto* list = qobject_cast<QListWidget*>(bar)) list->clear();
    if (auto* box = qobject_cast<QToolBox*>(bar))
        while (box->count() > 0) box->removeItem(0);
    barImages.clear();
    bar->setFont(QFont("Arial", 8));
    const ImageList& source = SidePanelImageList();
    // The pictures are copied in order with their keys, so each picture keeps the same position
    // and key as in the side-panel list.
    for (int i = 1; i <= source.count(); ++i) barImages.add(source.keyAt(i), source.at(i));
}
