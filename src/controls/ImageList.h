#pragma once
#include <QIcon>
#include <QList>
#include <QPair>
#include <QString>

class QWidget;

// An ordered collection of pictures, each under a key; positions count from 1.
class ImageList {
public:
    void add(const QString& key, const QIcon& icon);
    void clear();
    int count() const { return static_cast<int>(items_.size()); }
    QIcon at(int position) const;  // 1-based; a null icon outside the list
    QIcon byKey(const QString& key) const;
    QString keyAt(int position) const;

private:
    QList<QPair<QString, QIcon>> items_;
};

// The pictures of the main window's tool bar and of the standard buttons of the data windows
// (ImageList1): one per tool-bar button ("CM", "PM", "AdInfo", "PR", "DtlS", "PnL", "BSCR", "BSDR",
// "F1" to "F6", "FR", "CF"), then Save (17), Delete (18), Back/Exit (19) and Report (20).
const ImageList& MainImageList();
// The icons of the side panels of the entry windows (ImgList), by key.
const ImageList& SidePanelImageList();

// Fills a side tool bar's picture collection from the side-panel pictures: clears the bar's
// items and pictures, sets its font to Arial 8 and adds every picture in order under its key.
void LoadToolbarImages(QWidget* bar, ImageList& barImages);
