#include <gtest/gtest.h>

#include "core/HelpTexts.h"

TEST(HelpTexts, ShortcutKeyTable) {
    const QList<ShortcutKeyRow> rows = ShortcutKeyTable();
    ASSERT_EQ(rows.size(), 21);
    EXPECT_EQ(rows.first().group, "Master");
    EXPECT_EQ(rows.first().command, "Client Master");
    EXPECT_EQ(rows.first().keys, "Ctrl + M");
    EXPECT_EQ(rows.at(14).command, "Form 5 I Method");
    EXPECT_EQ(rows.at(14).keys, "Shift + F5");
    EXPECT_EQ(rows.at(19).group, "Help");
    EXPECT_EQ(rows.at(19).command, "");
    EXPECT_EQ(rows.last().group, "Exit");
    EXPECT_EQ(rows.last().keys, "Alt + F4");
    // Groups come together, in menu order.
    QStringList groups;
    for (const ShortcutKeyRow& r : rows)
        if (groups.isEmpty() || groups.last() != r.group) groups << r.group;
    EXPECT_EQ(groups, QStringList({"Master", "Transaction", "Reports", "Tools", "Help", "Exit"}));
}

TEST(HelpTexts, VersionHistory) {
    const QString text = WhatsNewText();
    EXPECT_TRUE(
        text.startsWith("\n\nNew in Version 12.4.2\n\n   1. Fixed Issues of Previous Version\n\nNew in Version "
                        "11.5.1\n\n"));
    EXPECT_TRUE(
        text.contains("New in Version 7.6.2\n\n   1. Fixed Issues of Previous Version\n\nNew in Version "
                      "7.2.1\n\n   1. Fixed Errors of Previous Version"));
    EXPECT_TRUE(text.contains("\n\n   7. financial Ratio with calculation Report.\n\nNew in Version 6.3.2\n\n"));
    EXPECT_TRUE(text.contains("   1. At the 'All Forms' options are also given for Forms 1 to 6"));
    EXPECT_TRUE(
        text.endsWith("\n\nNew in Version 5.3.1\n1. Updation of New Year (2010-2011)\n\n2. Shortcut Keys... "
                      "Provided (Help->Shortcut Keys...)\n\n3. Manual check update option (Help->Check For "
                      "Update...)\n\n4. New CMA with Project Report whether Quantitative Detail is present or "
                      "not\n\n5. Auto Calculation of Quantitative Detail\n\n6. All Forms 1 to 6. with "
                      "Financial Ratio & Cash Flow\n\n7. All Reports can be generated on single click "
                      "including Profit & Loss and Balance Sheet\n\n8. Label printing of Clients"));
    EXPECT_EQ(text.count("New in Version "), 28);
    EXPECT_FALSE(text.contains("\n\n\n")) << "an empty line separates the lines, never two";
}
