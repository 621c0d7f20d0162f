/*
 * Holds the fixed help texts: the table of shortcut keys by menu, and the version history shown as
 * a "what's new" text. The history is a list of versions, newest first, each with its own item
 * lines. WhatsNewText joins these with blank lines and then appends the oldest version by hand,
 * because its layout differs.
 */
#include "core/HelpTexts.h"

#include <QStringList>

// Each row is a menu, a command and a key; the Help and Exit rows leave the command empty.
QList<ShortcutKeyRow> ShortcutKeyTable() {
    return {
        {"Master", "Client Master", "Ctrl + M"},
        {"Master", "Select Client", "F8"},
        {"Master", "Create Project", "Ctrl + N"},
        {"Master", "Select Project", "F9"},
        {"Transaction", "Additional Information", "Ctrl + A"},
        {"Transaction", "Holding Period", "Ctrl + H"},
        {"Transaction", "Production Ratio", "Ctrl + R"},
        {"Transaction", "Detailed Statement", "F4"},
        {"Transaction", "Profit And Loss A/c", "Ctrl + L"},
        {"Transaction", "Balance Sheet", "Ctrl + C"},
        {"Reports", "Form 1", "Shift + F1"},
        {"Reports", "Form 2", "Shift + F2"},
        {"Reports", "Form 3", "Shift + F3"},
        {"Reports", "Form 4", "Shift + F4"},
        {"Reports", "Form 5 I Method", "Shift + F5"},
        {"Reports", "Form 6", "Shift + F6"},
        {"Tools", "Word Editor", "Ctrl + F2"},
        {"Tools", "Calculator", "Ctrl + F5"},
        {"Tools", "Convertor", "Ctrl + F7"},
        {"Help", "", "F1"},
        {"Exit", "", "Alt + F4"},
    };
}

namespace {
// One version of the history: its number and its item lines, each line already carrying its indent
// and numbering.
struct HistoryEntry {
    QString version;
    QStringList items;
};

// Builds the history newest first. Versions that only fixed faults share one of two single-item
// lists, while the others spell out their items.
QList<HistoryEntry> historyEntries() {
    const QStringList fixedIssues{"   1. Fixed Issues of Previous Version"};
    const QStringList fixedErrors{"   1. Fixed Errors of Previous Version"};
    QList<HistoryEntry> entries;
    for (const char* v : {"12.4.2", "11.5.1", "10.5.3", "10.2.2", "10.2.1", "9.12.4", "9.8.3", "9.5.2", "9.2.1",
                          "8.11.3", "8.8.2", "8.6.1", "7.9.3", "7.6.2"})
        entries.append({v, fixedIssues});
    for (const char* v : {"7.2.1", "6.12.6", "6.9.5", "6.6.4"}) entries.append({v, fixedErrors});
    entries.append({"6.5.3",
                    {"   1. Consultant master", "   2. IRR Calculation.", "   3. Debt Equity Analysis Report.",
                     "   4. MPBF As per Nayak Committe.", "   5. Break Even Analysis Report.",
                     "   6. Sensitivity Analysis Report.", "   7. financial Ratio with calculation Report."}});
    for (const char* v : {"6.3.2", "6.1.1", "5.11.7", "5.9.6", "5.8.5", "5.6.4"}) entries.append({v, fixedErrors});
    // This entry mixes new features with the fault-fix line as its fourth item.
    entries.append(
        {"5.5.3",
         {"   1. At the 'All Forms' options are also given for Forms 1 to 6", "   2. Improvement in Excel Export",
          "   3. Print option is provided on Interest", "   4. Fixed Errors of Previous Version"}});
    entries.append({"5.4.2",
                    {"   1. Rounding off facility", "   2. Improvement in Presentation of Balance Sheet",
                     "   3. Improvement in Reports", "   4. Option available for manual Calculation in Projections"}});
    return entries;
}
}  // namespace

QString WhatsNewText() {
    const QString br = "\n";
    QString text;
    for (const HistoryEntry& e : historyEntries()) {
        // Two line breaks come before each heading and each item, so the text starts with a blank
        // line and every line is set apart by a blank line.
        text += br + br + "New in Version " + e.version;
        for (const QString& item : e.items) text += br + br + item;
    }
    // The oldest entry: its first item follows the heading after a single line break, no indents.
    text += br + br + "New in Version 5.3.1";
    text += br + "1. Updation of New Year (2010-2011)";
    for (const char* item :
         {"2. Shortcut Keys... Provided (Help->Shortcut Keys...)",
          "3. Manual check update option (Help->Check For Update...)",
          "4. New CMA with Project Report whether Quantitative Detail is present or not",
          "5. Auto Calculation of Quantitative Detail", "6. All Forms 1 to 6. with Financial Ratio & Cash Flow",
          "7. All Reports can be generated on single click including Profit & Loss and Balance Sheet",
          "8. Label printing of Clients"})
        text += br + br + item;
    // One string with "\n" breaks, ending on the last item with no trailing line break.
    return text;
}
