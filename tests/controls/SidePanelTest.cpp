// The keyed side panel: items by key, visibility and ticks in the window's hands, clicks by key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QToolButton>

#include "controls/SidePanel.h"

TEST(SidePanel, ItemsByKeyAndClicksThatOnlyReport) {
    SidePanel panel;
    panel.addItem("BBCASHCR", "Cash Credit Limit", 1);
    panel.addItem("BBTRMLON", "Term Loan Interest", 2);
    panel.addItem("BBOTRLON", "Other Loan", 4);
    EXPECT_EQ(panel.keys(), (QStringList{"BBCASHCR", "BBTRMLON", "BBOTRLON"}));
    EXPECT_EQ(panel.itemCaption("BBTRMLON"), "Term Loan Interest");
    EXPECT_EQ(panel.itemImage("BBOTRLON"), 4);
    EXPECT_EQ(panel.itemCaption("NONE"), "");
    // A key added again keeps its place and takes the new caption.
    panel.addItem("BBTRMLON", "Term Loans", 2);
    EXPECT_EQ(panel.keys().size(), 3);
    EXPECT_EQ(panel.button("BBTRMLON")->text(), "Term Loans");

    QStringList clicks;
    QObject::connect(&panel, &SidePanel::ItemClick, [&](const QString& key) { clicks << key; });
    panel.setChecked("BBCASHCR", true);
    panel.click("BBTRMLON");
    EXPECT_EQ(clicks, QStringList{"BBTRMLON"});
    // The click does not tick: the window marks the item it switches to.
    EXPECT_EQ(panel.checkedKeys(), QStringList{"BBCASHCR"});
    panel.uncheckAll();
    panel.setChecked("BBTRMLON", true);
    EXPECT_EQ(panel.checkedKeys(), QStringList{"BBTRMLON"});

    panel.setItemVisible("BBOTRLON", false);
    EXPECT_FALSE(panel.isItemVisible("BBOTRLON"));
    EXPECT_TRUE(panel.isItemVisible("BBCASHCR"));
    panel.clear();
    EXPECT_TRUE(panel.keys().isEmpty());
    EXPECT_EQ(panel.button("BBCASHCR"), nullptr);
}

// The ticked item, the one at work, is drawn highlighted; the others look idle, never like a raised button
// that would pass for the current one.
TEST(SidePanel, TheTickedItemLooksCurrentAndTheOthersIdle) {
    SidePanel panel;
    panel.addItem("OS", "Opening Stock");
    panel.addItem("CS", "Closing Stock");
    panel.resize(160, 120);
    panel.show();
    QApplication::processEvents();
    auto fill = [&](const QString& key) {
        const QImage shot = panel.grab().toImage();
        QToolButton* b = panel.button(key);
        return shot.pixelColor(b->geometry().left() + 3, b->geometry().center().y());
    };
    const QColor idle = panel.palette().color(QPalette::Window);
    for (const QString& current : {QString("OS"), QString("CS")}) {
        panel.uncheckAll();
        panel.setChecked(current, true);
        for (const QString& key : panel.keys()) panel.button(key)->setAttribute(Qt::WA_UnderMouse, false);
        const QString other = current == "OS" ? "CS" : "OS";
        const QColor on = fill(current), off = fill(other);
        EXPECT_GT(on.blue(), on.red() + 60) << current.toStdString() << " is drawn in the highlight";
        EXPECT_EQ(off, idle) << other.toStdString() << " lies flat on the panel";
    }
}
