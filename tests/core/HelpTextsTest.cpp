/*
 * Checks the two fixed help texts against their exact wording. The shortcut-key table is checked
 * by its row count, by sampled rows, and by its groups having to appear together in menu order.
 * The version history is checked by its opening and closing text, sample items, its count of
 * headings, and every version heading appearing newest first.
 */
#include <gtest/gtest.h>

#include "core/HelpTexts.h"

TEST(HelpTexts, ShortcutKeyTable) {
    const QList<ShortcutKeyRow> rows = ShortcutKeyTable();
    // 21 rows in all; indexes 14 and 19 are spot checks inside the list, and row 19 shows that a
    // Help row may carry an empty command.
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
    // A group is appended only when it differs from the previous row's, so a group split by
    // another one would appear twice and fail the comparison below.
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
    // 28 headings, one per entry of the versions list below, so a heading added or dropped shows
    // up here even if the order loop still passes.
    EXPECT_EQ(text.count("New in Version "), 28);
    // Every entry, newest first.
    const QStringList versions = {"12.4.2", "11.5.1", "10.5.3", "10.2.2", "10.2.1", "9.12.4", "9.8.3",
                                  "9.5.2",  "9.2.1",  "8.11.3", "8.8.2",  "8.6.1",  "7.9.3",  "7.6.2",
                                  "7.2.1",  "6.12.6", "6.9.5",  "6.6.4",  "6.5.3",  "6.3.2",  "6.1.1",
                                  "5.11.7", "5.9.6",  "5.8.5",  "5.6.4",  "5.5.3",  "5.4.2",  "5.3.1"};
    // from moves to each heading found, so every version must sit at or after the previous one: a
    // missing heading gives -1 and an earlier one gives an index below from, and both fail
    // EXPECT_GE.
    qsizetype from = 0;
    for (const QString& v : versions) {
        const qsizetype at = text.indexOf("New in Version " + v + "\n", from);
        EXPECT_GE(at, from) << v.toStdString();
        // On a miss from stays where it was, so one missing version does not make every later
        // check fail too.
        if (at >= 0) from = at;
    }
    // Each item must stand alone between empty lines, which a line merged into its neighbour would
    // break.
    for (const char* item :
         {"   2. IRR Calculation.", "   4. MPBF As per Nayak Committe.", "   6. Sensitivity Analysis Report.",
          "   3. Print option is provided on Interest", "   1. Rounding off facility",
          "   4. Option available for manual Calculation in Projections"})
        EXPECT_TRUE(text.contains(QString("\n\n") + item + "\n\n")) << item;
    EXPECT_FALSE(text.contains("\n\n\n")) << "an empty line separates the lines, never two";
}
