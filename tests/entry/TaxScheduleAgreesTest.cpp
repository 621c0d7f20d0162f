// The tax schedule works its tax out from the profit before tax it shows; the profit and loss account
// posts its own. With profits of three decimals in a "0.00" project both give the same tax in every year,
// because the account holds its profit as shown before it takes the tax on it.
#include "core/Database.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "entry/DetailScheduleFixture.h"
#include "grid/FormatAmount.h"

namespace {

class TaxScheduleAgreesTest : public DetailScheduleFixture {
protected:
    TaxScheduleAgreesTest() : DetailScheduleFixture(7) {
        project.nature = "Trader";
        project.status = "01";
    }
};

}  // namespace

TEST_F(TaxScheduleAgreesTest, TaxScheduleShowsTheTaxTheAccountPosts) {
    using SampleBalanceSheet::Years;
    // Profit before tax: sales less purchases plus a non-operating income of three decimals, 400.015 in
    // the first year: shown 400.02, whose 30 % is 120.006, 120.01 (the unshown profit's would be 120.00).
    SampleBalanceSheet::PutDirectExp(*ctx, "SLSAMT", 1001, 1, "TOTAL SALES",
                                     Years({1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900}));
    SampleBalanceSheet::PutDirectExp(*ctx, "PURAMT", 1, 1, "GOODS",
                                     Years({600, 670, 740, 810, 880, 950, 1020, 1090, 1160, 1230}));
    SampleBalanceSheet::PutRow(*ctx, "NOPINC", 0, 1, "INTEREST",
                               Years({0.015, 0.125, 0.005, 0.995, 0.335, 0.665, 0.245, 0.755, 0.505, 0.045}));
    SampleBalanceSheet::PutRow(*ctx, "PRVTAX", 1002, 2, "% OF PROVISION FOR TAX",
                               Years({30, 25, 20, 22.5, 35, 30, 15, 33.33, 12.5, 40}));
    clsDBCalculation(*ctx).clsFuncGetPnLTrad("DBCMATmpTable");
    const YearValues profit = StatementTable::ReadRow(ctx->db, "DBCMATmpTable", 14);
    const YearValues tax = StatementTable::ReadRow(ctx->db, "DBCMATmpTable", 15);

    FlexGridModel grid;
    auto s = open(grid, "PRVTAX");
    s->Calc(grid, false).RecalcProvisionForTax();
    const char* expectedTax[10] = {"120.01", "107.53", "92.00",  "110.48", "182.12",
                                   "165.20", "87.04",  "203.57", "80.06",  "268.02"};
    for (int y = 0; y < YearValues::Count; ++y) {
        SCOPED_TRACE(YearColumns[y]);
        EXPECT_EQ(FormatAmount(grid.ValueMatrix(2, 3 + y), "0.00"), FormatAmount(profit[y], "0.00"));
        EXPECT_EQ(FormatAmount(tax[y], "0.00"), expectedTax[y]);
        EXPECT_EQ(FormatAmount(grid.ValueMatrix(4, 3 + y), "0.00"), expectedTax[y]);
    }
}
