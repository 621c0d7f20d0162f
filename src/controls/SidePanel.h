#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

// A side bar of keyed items (the item panels of several entry windows): items are added at run time
// with a key and a caption, found by key, shown or hidden, ticked or cleared by the window, and a click
// on an item reports its key. The panel never ticks an item by itself: the window decides.
class SidePanel : public QWidget {
    Q_OBJECT

public:
    explicit SidePanel(QWidget* parent = nullptr);

    // The panel's own heading above the items (hidden while empty).
    void setCaption(const QString& caption);
    QString caption() const;

    void clear();
    // Adds an item at the end; a key already present only gets the new caption.
    void addItem(const QString& key, const QString& caption, int image = 0);
    bool contains(const QString& key) const;
    QStringList keys() const;
    QString itemCaption(const QString& key) const;
    int itemImage(const QString& key) const;

    void setItemVisible(const QString& key, bool visible);
    bool isItemVisible(const QString& key) const;
    void setChecked(const QString& key, bool checked);
    bool isChecked(const QString& key) const;
    void uncheckAll();
    // The keys of the ticked items, in panel order.
    QStringList checkedKeys() const;

    // The button of an item (its objectName is the key); nullptr when there is none.
    QToolButton* button(const QString& key) const;
    // Acts as a click of the user on the item.
    void click(const QString& key);

signals:
    void ItemClick(const QString& key);

private:
    struct Item {
        QString key;
        int image = 0;
        QToolButton* button = nullptr;
    };
    const Item* find(const QString& key) const;

    QLabel* heading_;
    QVBoxLayout* items_;
    QList<Item> list_;
};
