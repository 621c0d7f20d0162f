// The per-asset register's computed cells against golden/assets/derive_assets.py, the entry checks, the
// class totals and the carried rows.
#include <gtest/gtest.h>

#include <QMap>
#include <cmath>

#include "schedules/AssetRegisterRules.h"
#include "support/GoldenTable.h"

using namespace AssetRegisterRules;

namespace {

// QYL_TESTS_DIR comes from the build; the case and golden files live under
// schedules/golden/assets.
QString dir() { return QString(QYL_TESTS_DIR) + "/schedules/golden/assets"; }

// Maps each case name to its list of fields; the parameterised test and caseNames both read
// cases.txt this way.
QMap<QString, QStringList> readLines(const QString& file) { return ReadCasesByName(dir() + "/" + file); }

class AssetRow : public ::testing::TestWithParam<QString> {};

// A case whose first field is "O" is an opening-asset row; any other is an addition row. Fields 2
// to 4 are passed to the compute call, fields 5 onward fill the entered cells, and expected fields
// from index 2 line up with the computed columns in order.
TEST_P(AssetRow, MatchesTheDerivedCells) {
    const QStringList in = readLines("cases.txt").value(GetParam());
    const QStringList e = readLines("expected.golden").value(GetParam());
    ASSERT_FALSE(in.isEmpty());
    ASSERT_FALSE(e.isEmpty());
    auto expect = [&](const QStringList& row, int col, int expectedIndex) {
        EXPECT_NEAR(row[col].toDouble(), e[expectedIndex].toDouble(), 1e-6)
            << "column " << col << " shows " << row[col].toStdString();
    };
    if (in[0] == "O") {
        using namespace Opening;
        QStringList row;
        // A blank string for every column, so every column index is valid before the entered cells
        // are written.
        for (int c = 0; c < Count; ++c) row << QString();
        row[Name] = "Asset";
        row[PurchDate] = in[5];
        row[OrgCost] = in[6];
        row[AccumDep] = in[7];
        row[Shift] = in[8];
        row[UsefulLife] = in[9];
        row[SaleDate] = in[10];
        row[SaleConsid] = in[11];
        row[AutoManual] = in[12];
        row[DepForYear] = in[13];
        // OrgCost is passed as the edited column, so the whole row is recomputed as if the cost
        // had just been typed.
        ComputeOpeningRow(row, OrgCost, in[2], in[3], in[4]);
        const int cols[] = {OpeningWDV, Residual,   NodUsefulLife, Unexpired,     NodCharge,  AmtForCharge, DepForYear,
                            Effect,     ProfitLoss, ClosingGross,  ClosingAccDep, ClosingNet, Rate};
        for (int i = 0; i < 13; ++i) expect(row, cols[i], 2 + i);
        EXPECT_EQ(row[FYOpening], in[3]);
        EXPECT_EQ(row[FYClosing], in[4]);
    } else {
        using namespace Addition;
        QStringList row;
        for (int c = 0; c < Count; ++c) row << QString();
        row[Name] = "Asset";
        row[PurchDate] = in[5];
        row[PurchCost] = in[6];
        row[Shift] = in[7];
        row[UsefulLife] = in[8];
        row[SaleDate] = in[9];
        row[SaleConsid] = in[10];
        row[AutoManual] = in[11];
        row[DepForYear] = in[12];
        // An addition row has no opening WDV or effect columns, so it is compared on 11 columns
        // instead of 13.
        ComputeAdditionRow(row, PurchCost, in[2], in[3], in[4]);
        const int cols[] = {Residual,   NodUsefulLife, Unexpired,     NodCharge,  AmtForCharge, DepForYear,
                            ProfitLoss, ClosingGross,  ClosingAccDep, ClosingNet, Rate};
        for (int i = 0; i < 11; ++i) expect(row, cols[i], 2 + i);
    }
}

// QMap keys come out sorted, so the cases run in alphabetical order of their names.
std::vector<QString> caseNames() {
    const QStringList names = readLines("cases.txt").keys();
    return std::vector<QString>(names.begin(), names.end());
}

INSTANTIATE_TEST_SUITE_P(Assets, AssetRow, ::testing::ValuesIn(caseNames()),
                         [](const ::testing::TestParamInfo<QString>& param) {
                             // Google Test names allow only letters, digits and underscores, so
                             // hyphens in case names become underscores.
                             return QString(param.param).replace('-', '_').toStdString();
                         });

// With a cost of 100000 and a useful life of 10, the residual defaults to 5 %, which is 5000. A
// residual typed above that is put back to 5000, a lower one stays, and editing the cost again
// restores 5000.
TEST(AssetRows, ResidualValueRulesAndAuto) {
    using namespace Opening;
    QStringList row;
    for (int c = 0; c < Count; ++c) row << QString();
    row[OrgCost] = "100000";
    row[AccumDep] = "0";
    row[UsefulLife] = "10";
    ComputeOpeningRow(row, OrgCost, "SLM", "01/04/2014", "31/03/2015");
    EXPECT_EQ(row[AutoManual], "AUTO");
    EXPECT_EQ(row[Residual], "5000");
    row[Residual] = "9000";  // above 5 %: back to 5 %
    ComputeOpeningRow(row, Residual, "SLM", "01/04/2014", "31/03/2015");
    EXPECT_EQ(row[Residual], "5000");
    row[Residual] = "1000";  // lower: stays, until the cost is edited again
    ComputeOpeningRow(row, Residual, "SLM", "01/04/2014", "31/03/2015");
    EXPECT_EQ(row[Residual], "1000");
    row[Residual] = "0.00";
    ComputeOpeningRow(row, Residual, "WDV", "01/04/2014", "31/03/2015");
    EXPECT_EQ(row[Residual], "0");
    EXPECT_EQ(row[Rate], "0") << "under WDV a residual of 0 gives no rate";
    EXPECT_EQ(row[DepForYear], "0");
    ComputeOpeningRow(row, OrgCost, "SLM", "01/04/2014", "31/03/2015");
    EXPECT_EQ(row[Residual], "5000");
    // No useful life yet: nothing to divide by, no charge.
    row[UsefulLife] = "0";
    ComputeOpeningRow(row, UsefulLife, "SLM", "01/04/2014", "31/03/2015");
    EXPECT_EQ(row[DepForYear], "0");
}

TEST(AssetRows, EntryChecks) {
    // text is what the cell keeps after the check, and messages are the messages in the order they
    // are shown. A refused date leaves "", a bad amount leaves "0", and a useful life is held at 1
    // at least and 60 at most.
    struct Case {
        bool opening;
        int col;
        QString typed, text;
        QStringList messages;
    } cases[] = {
        {true, Opening::PurchDate, "5.4.2014", "", {"Purchase Date cannot be Greater then 01/04/2014"}},
        {true, Opening::PurchDate, "1-4-2014", "01/04/2014", {}},
        // The one reading of a typed date: digits alone are a date; what is no date is refused by name (the
        // window gives the cell back its date).
        {true, Opening::PurchDate, "abc", "", {"Invalid Date. Please enter the date as DD/MM/YYYY."}},
        {true, Opening::PurchDate, "01042014", "01/04/2014", {}},
        {false, Addition::PurchDate, "150514", "15/05/2014", {}},
        {false, Addition::SaleDate, "1552014", "", {"Invalid Date. Please enter the date as DD/MM/YYYY."}},
        {false, Addition::PurchDate, "", "", {}},
        {true, Opening::SaleDate, "01/04/2015", "", {"Sale Date must be between 01/04/2014and 31/03/2015"}},
        {true, Opening::SaleDate, "31/03/2015", "31/03/2015", {}},
        {true, Opening::SaleDate, "31/03/2014", "", {"Sale Date must be between 01/04/2014and 31/03/2015"}},
        {false, Addition::PurchDate, "31/03/2014", "", {"Purchase Date must be between 01/04/2014and 31/03/2015"}},
        {false, Addition::PurchDate, "31/03/2015", "31/03/2015", {}},
        {false, Addition::PurchDate, "01/04/2015", "", {"Purchase Date must be between 01/04/2014and 31/03/2015"}},
        {false, Addition::SaleDate, "01/01/2030", "01/01/2030", {}},
        // An asset's schedule runs on dates from 1900 to 2100 only.
        {true, Opening::PurchDate, "31121899", "", {"The date must lie between 01/01/1900 and 31/12/2100."}},
        {true, Opening::PurchDate, "01011900", "01/01/1900", {}},
        {false, Addition::SaleDate, "31/12/9999", "", {"The date must lie between 01/01/1900 and 31/12/2100."}},
        {true, Opening::PurchDate, "1/1/0999", "", {"Invalid Date. Please enter the date as DD/MM/YYYY."}},
        {true, Opening::OrgCost, "", "0", {"Amount must be numeric."}},
        {true, Opening::OrgCost, "12abc", "0", {"Amount must be numeric."}},
        {true, Opening::OrgCost, "123456789012345", "0", {"Max Char Limit = 14"}},
        {true, Opening::OrgCost, "12345678901234", "12345678901234", {}},
        {false, Addition::PurchCost, "2500.50", "2500.50", {}},
        {true, Opening::UsefulLife, "0", "1", {"Useful Life cannot be Zero"}},
        {false, Addition::UsefulLife, "75", "60", {"Useful Life cannot be greater then 60"}},
        {true, Opening::UsefulLife, "abc", "1", {"Amount must be numeric.", "Useful Life cannot be Zero"}},
        {true, Opening::UsefulLife, "-2.5", "-2.5", {}},
        {true, Opening::Name, "", "", {}},
    };
    for (const Case& c : cases) {
        // The column index and the typed text name the failing case in the output.
        SCOPED_TRACE((QString::number(c.col) + " " + c.typed).toStdString());
        const CellCheck r = c.opening ? CheckOpeningCell(c.col, c.typed, "01/04/2014", "31/03/2015")
                                      : CheckAdditionCell(c.col, c.typed, "01/04/2014", "31/03/2015");
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.messages, c.messages);
    }
    // Locked columns, and the depreciation cell only in a MANUAL row.
    EXPECT_TRUE(IsLocked(true, Opening::OpeningWDV, "AUTO"));
    EXPECT_TRUE(IsLocked(true, Opening::ClosingGross, "AUTO"));
    EXPECT_TRUE(IsLocked(true, Opening::Rate, "AUTO"));
    EXPECT_TRUE(IsLocked(true, Opening::DepForYear, "AUTO"));
    EXPECT_FALSE(IsLocked(true, Opening::DepForYear, "Manual"));
    EXPECT_FALSE(IsLocked(true, Opening::Residual, "AUTO"));
    EXPECT_TRUE(IsLocked(false, Addition::FYClosing, "AUTO"));
    EXPECT_FALSE(IsLocked(false, Addition::DepForYear, "MANUAL"));
    // Edit limits: 200 for the name, 10 for a date, 14 for an amount, and 0 for the AUTO/MANUAL
    // column.
    EXPECT_EQ(EditLimit(true, Opening::Name), 200);
    EXPECT_EQ(EditLimit(false, Addition::SaleDate), 10);
    EXPECT_EQ(EditLimit(false, Addition::Rate), 14);
    EXPECT_EQ(EditLimit(true, Opening::AutoManual), 0);
}

TEST(AssetRows, RollUpAndCarryForward) {
    auto opening = [](QString cost, QString acc, QString sale, QString dep, QString effect, QString pl, QString gross,
                      QString closeAcc) {
        QStringList r;
        for (int c = 0; c < Opening::Count; ++c) r << QString();
        r[Opening::OrgCost] = cost;
        r[Opening::AccumDep] = acc;
        r[Opening::SaleDate] = sale;
        r[Opening::DepForYear] = dep;
        r[Opening::Effect] = effect;
        r[Opening::ProfitLoss] = pl;
        r[Opening::ClosingGross] = gross;
        r[Opening::ClosingAccDep] = closeAcc;
        return r;
    };
    QStringList addition;
    for (int c = 0; c < Addition::Count; ++c) addition << QString();
    addition[Addition::PurchCost] = "120000";
    addition[Addition::SaleDate] = "01/02/2015";
    addition[Addition::DepForYear] = "1502";
    addition[Addition::ProfitLoss] = "8695";
    addition[Addition::ClosingGross] = "0";
    addition[Addition::ClosingAccDep] = "0";
    // Index 0 is 300000 (100000 + 200000), index 2 is 210000 (300000 − 90000), index 4 is 220000
    // (the costs of the two rows with a sale date, 100000 + 120000), index 5 is 15246 (4573 + 9171
    // + 1502), and index 11 is 3268 (−5427 + 8695).
    const ClassTotals t = RollUp({opening("100000", "40000", "30/09/2014", "4573", "0", "-5427", "0", "0"),
                                  opening("200000", "50000", "", "9171", "1000", "0", "200000", "60171")},
                                 {addition});
    const double expected[12] = {300000, 90000, 210000, 120000, 220000, 15246,
                                 46075,  1000,  60171,  200000, 139829, 3268};
    for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(t.values[i], expected[i]) << i;
    // With no rows, every total stays 0.
    EXPECT_DOUBLE_EQ(RollUp({}, {}).values[5], 0);

    StoredAsset unsold;
    unsold.name = "Lathe";
    unsold.orgCost = 100000;
    unsold.accumDep = 40000;
    unsold.depForYear = 9171;
    unsold.closingAccDep = 49171;
    unsold.closingNet = 50829;
    unsold.rate = 0;
    StoredAsset sold = unsold;
    sold.saleDate = "30/09/2014";
    StoredAsset added;
    added.name = "Press";
    added.purchCost = 200000;
    added.depForYear = 6316;
    added.shift = "DOUBLE";
    added.fyOpening = "01/04/2014";
    // The sold asset is dropped. The unsold one carries its closing accumulated depreciation of
    // 49171 and closing net of 50829 into the opening cells. The addition opens at cost 200000
    // with accumulated 6316, so its WDV is 200000 − 6316 = 193684.
    const QList<StoredAsset> carried = CarriedAssets({unsold, sold}, {added});
    ASSERT_EQ(carried.size(), 2);
    EXPECT_EQ(carried[0].orgCost, 100000);
    EXPECT_EQ(carried[0].accumDep, 49171);
    EXPECT_EQ(carried[0].openingWDV, 50829);
    EXPECT_EQ(carried[0].depForYear, 9171) << "the other cells stand as they were";
    EXPECT_EQ(carried[1].orgCost, 200000);
    EXPECT_EQ(carried[1].accumDep, 6316);
    EXPECT_EQ(carried[1].openingWDV, 193684);
    // An addition's depreciation for the year and its year-opening date are reset, while its shift
    // is kept.
    EXPECT_EQ(carried[1].depForYear, 0);
    EXPECT_EQ(carried[1].shift, "DOUBLE");
    EXPECT_EQ(carried[1].fyOpening, "");
}

}  // namespace
