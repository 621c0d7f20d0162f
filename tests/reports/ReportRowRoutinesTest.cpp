// The row arithmetic of the report data class: totals and ratios of the rows as shown, the record
// lookups and the recordset rows.
#include <gtest/gtest.h>

#include "grid/FlexGridModel.h"
#include "reports/clsReportData.h"
#include "support/TestServer.h"

namespace {

class ReportRowRoutinesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        grid.setRows(12);
        grid.setCols(17);
        grid.setFixedRows(2);
    }
    void setRow(int row, std::initializer_list<const char*> texts) {
        int c = 7;
        for (const char* t : texts) grid.setTextMatrix(row, c++, t);
    }
    QString cell(int row, int col) const { return grid.TextMatrix(row, col); }

    // RecID and the ten years, one record per list.
    static MemoryRecordset Records(const std::vector<std::pair<double, std::vector<QVariant>>>& rows) {
        QStringList fields{"RecID"};
        for (const char* c : YearColumns) fields << c;
        std::vector<QVariantList> records;
        for (const auto& [id, years] : rows) {
            QVariantList r{id};
            for (const QVariant& v : years) r << v;
            while (r.size() < 11) r << 0.0;
            records.push_back(r);
        }
        return MemoryRecordset(fields, records);
    }

    FlexGridModel grid;
};

}  // namespace

TEST_F(ReportRowRoutinesTest, SumsAddTheAmountsAsShown) {
    struct Case {
        const char* format;
        const char* a;
        const char* b;
        const char* sum;   // row 3 + row 5
        const char* diff;  // row 3 - row 5
    };
    const Case cases[] = {
        // Two shown amounts of 3 (3.4 rounded) add to 6, not 7.
        {"0", "3", "3", "6", "0"},
        {"0.00", "10.40", "10.40", "20.80", "0.00"},
        {"0.0", "-2.5", "", "-2.5", "-2.5"},
        {"", "1.25", "0.5", "1.75", "0.75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ctx->state.AmountFormat = c.format;
        clsReportData data(*ctx);
        grid.Clear();
        grid.setTextMatrix(3, 9, c.a);
        grid.setTextMatrix(5, 9, c.b);
        data.SumGridRows(grid, 7, {3, 5}, {});
        data.SumGridRows(grid, 8, {3}, {5});
        EXPECT_EQ(cell(7, 9).toStdString(), c.sum);
        EXPECT_EQ(cell(8, 9).toStdString(), c.diff);
        // Empty rows count 0 and still give a shown zero.
        EXPECT_EQ(cell(7, 16), data.Amount(0));
    }
    // "0": 3.4 is written as 3, and a sum of the two written amounts stays 6.
    ctx->state.AmountFormat = "0";
    clsReportData data(*ctx);
    grid.Clear();
    grid.setTextMatrix(3, 7, data.Amount(3.4));
    grid.setTextMatrix(4, 7, data.Amount(3.4));
    data.SumGridRows(grid, 6, {3, 4}, {});
    EXPECT_EQ(cell(6, 7), "6");
    EXPECT_EQ(data.Amount(2.5), "3");  // halves away from zero
    EXPECT_EQ(data.Amount(-2.5), "-3");
    // Row 0 or an empty plus list writes nothing.
    data.SumGridRows(grid, 0, {3}, {});
    data.SumGridRows(grid, -1, {3}, {});  // a line the form does not have
    data.SumGridRows(grid, 9, {}, {3});
    EXPECT_TRUE(cell(9, 7).isEmpty());
}

TEST_F(ReportRowRoutinesTest, RatioRowsSkipYearsWithoutADivisor) {
    setRow(3, {"1", "45", "20", "7", "10", "1", "2", "3", "4", "5"});
    setRow(4, {"8", "100", "0", "-4", "3", "8", "8", "8", "8", "8"});
    clsReportData::SetRatioRow(grid, 5, 3, 4, true);
    clsReportData::SetRatioRow(grid, 6, 3, 4, false);
    clsReportData::SetMonthsRow(grid, 7, 3, 4);
    const char* percent[10] = {"12.5", "45", "", "", "333.33", "12.5", "25", "37.5", "50", "62.5"};
    const char* plain[10] = {"0.12", "0.45", "", "", "3.33", "0.12", "0.25", "0.38", "0.5", "0.62"};
    const char* months[10] = {"1.5", "5.4", "", "", "40", "1.5", "3", "4.5", "6", "7.5"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(cell(5, 7 + i).toStdString(), percent[i]) << i;
        // 0.125 and 0.625 are exact halves: they go to the even digit.
        EXPECT_EQ(cell(6, 7 + i).toStdString(), plain[i]) << i;
        EXPECT_EQ(cell(7, 7 + i).toStdString(), months[i]) << i;
    }
}

TEST_F(ReportRowRoutinesTest, LowerOfItemsTakesTheSecondRowOnEqualValues) {
    setRow(7, {"10.00", "5", "7", ""});
    setRow(8, {"10", "6", "3", "x"});
    clsReportData::SetLowerOfItems(grid, 9, 7, 8);
    EXPECT_EQ(cell(9, 7), "10");  // equal: row 8's text
    EXPECT_EQ(cell(9, 8), "5");
    EXPECT_EQ(cell(9, 9), "3");
    EXPECT_EQ(cell(9, 10), "x");  // both count 0
}

TEST_F(ReportRowRoutinesTest, RecordLookups) {
    MemoryRecordset rs = Records({{3, {1.0, 2.0, 3.0}}, {7, {10.0, 20.0, 30.0, 40.0}}});
    const YearValues nineties = YearValues{}.map([](double) { return 99.0; });
    YearValues values = nineties;
    clsReportData::GetRowValues(rs, 7, values);
    EXPECT_EQ(values[0], 10);
    EXPECT_EQ(values[3], 40);
    EXPECT_EQ(values[9], 0);
    clsReportData::GetRowValuesPrevYear(rs, 7, values);
    EXPECT_EQ(values[0], 0);  // the first actual year has no previous year
    EXPECT_EQ(values[1], 10);
    EXPECT_EQ(values[4], 40);
    // A missing row leaves the array as it was.
    values = nineties;
    clsReportData::GetRowValues(rs, 4, values);
    clsReportData::GetRowValuesPrevYear(rs, 4, values);
    for (int i = 0; i < YearValues::Count; ++i) EXPECT_EQ(values[i], 99) << i;
}

TEST_F(ReportRowRoutinesTest, RecordsetRowsAndTotals) {
    ctx->state.AmountFormat = "0.00";
    clsReportData data(*ctx);
    data.ReportRecordset = Records({{1, {100.0, QVariant(), 0.004, 12.0}}, {2, {1.0, 1.0, 1.0, 24.0}}});
    data.FillGridRowFromRecordset(grid, data.ReportRecordset, 3);
    EXPECT_EQ(cell(3, 7), "100.00");
    EXPECT_EQ(cell(3, 8), "0.00");  // null
    EXPECT_EQ(cell(3, 9), "0.00");
    // At the end of the result every year is a shown zero.
    MemoryRecordset empty = Records({});
    data.FillGridRowFromRecordset(grid, empty, 4);
    EXPECT_EQ(cell(4, 16), "0.00");

    data.AddRowToFirstTotal();
    data.AddRowToFirstTotal();
    data.AddRowToSecondTotal();
    EXPECT_EQ(data.FirstTotal[0], 200);
    EXPECT_EQ(data.SecondTotal[3], 12);
    data.WriteFirstTotalToRow(grid, 5);
    EXPECT_EQ(cell(5, 7), "200.00");
    EXPECT_EQ(cell(5, 10), "24.00");

    YearValues a;
    a[0] = 1;
    data.ReportRecordset.MoveFirst();
    data.AddRowToArrayFormatted(a, "0");
    EXPECT_EQ(a[0], 101);
    EXPECT_EQ(a[2], 0);  // 0.004 rounded away first
    data.AddRowToArrayFormatted(a, "");
    EXPECT_DOUBLE_EQ(a[2], 0.004);

    // Record plus or minus a grid row, each later record overwriting; months where the record is above 0.
    setRow(6, {"10", "10", "10", "10"});
    data.ReportRecordset.MoveFirst();
    data.AddRecordsetToGridRow(grid, 7, 6, "-");
    EXPECT_TRUE(data.ReportRecordset.atEnd());
    EXPECT_EQ(cell(7, 7), "-9.00");  // the second record, 1 - 10
    EXPECT_EQ(cell(7, 10), "14.00");
    data.ReportRecordset.MoveFirst();
    data.AddRecordsetToGridRow(grid, 8, 6, "*");
    EXPECT_TRUE(cell(8, 7).isEmpty());
    data.ReportRecordset = Records({{1, {120.0, 0.0, -5.0, 5.0}}});
    data.SetMonthsFromRecordset(grid, 9, 6);
    EXPECT_EQ(cell(9, 7), "1.00");
    EXPECT_TRUE(cell(9, 8).isEmpty());
    EXPECT_TRUE(cell(9, 9).isEmpty());
    EXPECT_EQ(cell(9, 10), "24.00");
}
