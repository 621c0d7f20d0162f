// The keyed side panel: items by key, visibility and ticks in the window's hands, clicks by key.
#include <gtest/gtest.h>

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
