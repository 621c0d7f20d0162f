// The drill-down table of the statement viewer: every line of every section, the lines that open
// nothing included.
#include <gtest/gtest.h>

#include <QList>

#include "entry/StatementDrillDown.h"

namespace {

// One expected drill-down per grid row. A row left out of the list and a row listed with an empty
// code are checked the same way: both must yield no target.
struct Line {
    int row;
    QString code;  // "" opens nothing
    QString window;
    // Defaults to false, so only the direct-expense lines that set it expect the second frame
    // hidden.
    bool hideFrame2 = false;
};

// Checks every row from 0 up to two rows past the section's last line. Heading rows, gaps and the
// rows beyond the end must all open nothing. Status and nature default to "01" and "Manufacturer",
// which are the values the plain sections are checked under.
void expectSection(const QString& section, int lastRow, const QList<Line>& lines, const QString& status = "01",
                   const QString& nature = "Manufacturer") {
    // With lastRow 10 this probes rows 0 to 12, so a target leaking onto a row after the last line
    // is caught.
    for (int row = 0; row <= lastRow + 2; ++row) {
        SCOPED_TRACE((section + " row " + QString::number(row)).toStdString());
        const std::optional<DrillDownTarget> t = SelectOptionTarget(section, row, status, nature);
        const Line* expected = nullptr;
        // If a row is listed twice, the later entry is the one expected.
        for (const Line& l : lines)
            if (l.row == row) expected = &l;
        if (!expected || expected->code.isEmpty()) {
            // Prints the unexpected code so a failure shows which target leaked onto the row.
            EXPECT_FALSE(t.has_value()) << (t ? t->code.toStdString() : "");
            continue;
        }
        // ASSERT returns from the whole helper on failure, so the dereferences below never run on
        // an empty optional; the remaining rows of that section go unchecked.
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->code, expected->code);
        EXPECT_EQ(t->window, expected->window);
        EXPECT_EQ(t->hideFrame2, expected->hideFrame2);
    }
}

// Window names shared by most lines of the tables below.
const QString F = "frmFlagType";
const QString D = "frmDirectExp";
const QString P = "frmPanel";

}  // namespace

TEST(StatementDrillDownTest, BalanceSheet) {
    expectSection("BSHTCR", 10,
                  {{2, "SHRCAP", F},
                   {3, "RAS-GEN", P},
                   {4, "TRMLIA", F},
                   {5, "STB-APPBNK", P},
                   {6, "SNDCRD", F},
                   {7, "OCULIA", F},
                   {8, "PRVTAX", F},
                   {9, "", ""},
                   {10, "ADDINF", F}});
    // The assets half runs from row 13 to 21. Fixed assets open the depreciation chart rather than
    // the flag-type window, and the total on row 21 opens nothing.
    expectSection("BSHTDR", 21,
                  {{13, "FXDAST", "frmDepreciationChart"},
                   {14, "NCUAST", F},
                   {15, "ITGAST", F},
                   {16, "INVDTL", F},
                   {17, "STKHND", F},
                   {18, "SNDDEB", F},
                   {19, "OCUAST", F},
                   {20, "CSHBNK", F},
                   {21, "", ""}});
}

TEST(StatementDrillDownTest, CapitalOfAPartnershipOpensThePartnersAccounts) {
    // Only the status "03" exactly selects the partners' window. "3", and "03" with a trailing
    // space, keep the ordinary flag-type window.
    for (const char* status : {"01", "10", "11", "12", "3", "03 "}) {
        const auto t = SelectOptionTarget("BSHTCR", 2, status, "Trader");
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->code, "SHRCAP");
        EXPECT_EQ(t->window, F) << status;
    }
    const auto t = SelectOptionTarget("BSHTCR", 2, "03", "Trader");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->code, "SHRCAP");
    EXPECT_EQ(t->window, "FrmPartnerProjDtl");
}

TEST(StatementDrillDownTest, TradingAccount) {
    // Rows 9, 12 and 15 are left out, so they must open nothing. Rows 16 and 17 both open PRVTAX.
    const QList<Line> lines = {{2, "SLSAMT", D},
                               {3, "OTRINC", D},
                               {4, "STK-OPNSTK", P},
                               {5, "PURAMT", D},
                               {6, "EXPDIR", D, true},
                               {7, "STK-CLSSTK", P},
                               {8, "EXPINDIR", D, true},
                               {10, "BBCASHCR", "FrmCashCrLimit"},
                               {11, "DEPREC", "frmDepreciationChart"},
                               {13, "NOPINC", F},
                               {14, "NOPEXP", F},
                               {16, "PRVTAX", F},
                               {17, "PRVTAX", F},
                               {18, "BRKDMESTIC", P}};
    // A lastRow of 18 makes the helper probe rows 0 to 20.
    expectSection("PNLTRD", 18, lines, "01", "Trader");
    // A service unit's trading account maps the same way; only the sensitivity account differs.
    expectSection("PNLTRD", 18, lines, "01", "Service Industry");
}

TEST(StatementDrillDownTest, ManufacturingAccount) {
    expectSection("PNLMFC", 27,
                  {{2, "SLSAMT", D},
                   {3, "RM-OPNSTK", P},
                   {4, "PURAMT", D},
                   {5, "RM-CLSSTK", P},
                   {6, "PEROINDIA", F},
                   {7, "STRSPR", F},
                   {8, "EXPDIR", D, true},
                   {10, "WIP-OPNSTK", P},
                   {11, "WIP-CLSSTK", P},
                   {13, "FG-OPNSTK", P},
                   {14, "FG-CLSSTK", P},
                   {16, "EXPINDIR", D, true},
                   {18, "BBCASHCR", "FrmCashCrLimit"},
                   {19, "DEPREC", "frmDepreciationChart"},
                   {21, "NOPINC", F},
                   {22, "NOPEXP", F},
                   {24, "PRVTAX", F},
                   {26, "BRKDMESTIC", P}});
}

TEST(StatementDrillDownTest, SensitivityAccounts) {
    // The sensitivity section opens only sales, other income, purchases and direct expenses. Every
    // other row up to 20 opens nothing.
    expectSection("PNLTRD-SA", 18, {{2, "SLSAMT", D}, {3, "OTRINC", D}, {5, "PURAMT", D}, {6, "EXPDIR", D, true}}, "01",
                  "Trader");
    // A service unit's other income opens nothing, whatever the letter case of its nature.
    expectSection("PNLTRD-SA", 18, {{2, "SLSAMT", D}, {5, "PURAMT", D}, {6, "EXPDIR", D, true}}, "01",
                  "SERVICE INDUSTRY");
    // Mixed case gives the same result as upper case: other income stays closed.
    expectSection("PNLTRD-SA", 18, {{2, "SLSAMT", D}, {5, "PURAMT", D}, {6, "EXPDIR", D, true}}, "01",
                  "Service Industry");
    // Uses the default status "01" and nature "Manufacturer".
    expectSection("PNLMFC-SA", 27, {{2, "SLSAMT", D}, {4, "PURAMT", D}, {7, "STRSPR", F}, {8, "EXPDIR", D, true}});
}

// Only exact section codes match. The bare "BSHT" prefix of the two balance-sheet halves opens
// nothing, and neither does an empty code.
TEST(StatementDrillDownTest, UnknownSectionOpensNothing) {
    EXPECT_FALSE(SelectOptionTarget("BSHT", 2, "01", "Trader").has_value());
    EXPECT_FALSE(SelectOptionTarget("", 2, "01", "Trader").has_value());
}
