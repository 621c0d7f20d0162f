// The production ratio matrix: layout per mode, the first and later saves, the mode's delete, a
// failed save, and the quantitative statement those ratios drive.
#include <QSqlQuery>

#include "core/Database.h"
#include "core/Tables.h"
#include "entry/ProductionRatios.h"
#include "entry/QuantitativeView.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

namespace {

using SampleBalanceSheet::Flat;

// The setup gives two raw materials (STEEL, ZINC), one work-in-process item (BLANKS) and two
// finished goods (TUBES, PIPES). The ratio grids take their rows and columns from these items.
class ProductionRatiosTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        SampleBalanceSheet::Project p;
        p.unitType = 2;
        p.projectionYears = 1;
        SampleBalanceSheet::MakeCurrent(*ctx, p);
        ctx->state.BaseYear = 2019;
        SampleBalanceSheet::PutItem(*ctx, 1, "IGDXRW", "STEEL");
        SampleBalanceSheet::PutItem(*ctx, 2, "IGDXRW", "ZINC");
        SampleBalanceSheet::PutItem(*ctx, 3, "IGDWRK", "BLANKS");
        SampleBalanceSheet::PutItem(*ctx, 4, "IGDFIN", "TUBES");
        SampleBalanceSheet::PutItem(*ctx, 5, "IGDFIN", "PIPES");
    }
    // The stored ratios as "mode input output RecID value", in a fixed order.
    QStringList stored() {
        // The rows are ordered by mode, input item, output item and RecID, so each comparison does
        // not depend on the order of inserts.
        QSqlQuery q = ctx->db.query(
            "SELECT cType,nIGDIDr,nIGDIDc,RecID,nValue FROM DBCMAProductRatio ORDER BY cType,nIGDIDr,nIGDIDc,RecID");
        QStringList rows;
        while (q.next())
            rows << QString("%1 %2 %3 %4 %5")
                        .arg(q.value(0).toString())
                        .arg(q.value(1).toDouble())
                        .arg(q.value(2).toDouble())
                        .arg(q.value(3).toDouble())
                        .arg(q.value(4).toDouble());
        return rows;
    }
    // Each call makes a fresh ProductionRatios, so any state the tests rely on between calls lives
    // in the grid or in the table.
    ProductionRatios ratios() { return ProductionRatios(*ctx); }
};

}  // namespace

// For finished goods, the inputs are the work-in-process item followed by the raw materials, and
// the outputs are the finished goods. For work in process, the raw materials feed the
// work-in-process item.
TEST_F(ProductionRatiosTest, LayoutPerMode) {
    struct Case {
        QString mode;
        QString particulars;
        QStringList inputs;  // "nIGDID name" from row 2
        QStringList outputs;
    };
    const Case cases[] = {
        {"PRFIN", "Finished Goods / Particulars", {"3 BLANKS", "1 STEEL", "2 ZINC"}, {"4 TUBES", "5 PIPES"}},
        {"PRWRK", "Work in Process / Particulars", {"1 STEEL", "2 ZINC"}, {"3 BLANKS"}},
    };
    for (const Case& c : cases) {
        FlexGridModel grid;
        ratios().FormatGrid(grid, c.mode);
        ASSERT_EQ(grid.Rows(), 2 + c.inputs.size()) << c.mode.toStdString();
        ASSERT_EQ(grid.Cols(), 5 + c.outputs.size());
        EXPECT_EQ(grid.TextMatrix(0, 4), c.particulars);
        // Row 1 is hidden and carries each output's item number, as the loop below reads it.
        // Column 0 is hidden too and, like column 1, reads 0 until the row is stored.
        EXPECT_EQ(grid.RowHeight(1), 0);
        EXPECT_EQ(grid.ColWidth(0), 0);
        EXPECT_EQ(grid.ColWidth(4), 2000);
        EXPECT_TRUE(grid.CellFontBold(0, 5));
        for (int i = 0; i < c.inputs.size(); ++i) {
            EXPECT_EQ(grid.TextMatrix(2 + i, 2) + " " + grid.TextMatrix(2 + i, 4), c.inputs[i]);
            EXPECT_EQ(grid.TextMatrix(2 + i, 0) + grid.TextMatrix(2 + i, 1) + grid.TextMatrix(2 + i, 3), "00" + c.mode);
        }
        for (int i = 0; i < c.outputs.size(); ++i)
            EXPECT_EQ(grid.TextMatrix(1, 5 + i) + " " + grid.TextMatrix(0, 5 + i), c.outputs[i]);
    }
    EXPECT_EQ(ProductionRatios::HeadingText("PRWRK"),
              "Enter Quantity of Raw Materials used for per Unit production of Work in Process");
}

// Rows 2-4 hold BLANKS(3), STEEL(1) and ZINC(2), and columns 5-6 hold TUBES(4) and PIPES(5). So
// the 0.5 at (2,5) is stored as input 3, output 4, RecID 1, and the 2 at (3,6) as input 1, output
// 5, RecID 2. All six cells get a row.
TEST_F(ProductionRatiosTest, FirstSaveInsertsEveryCellLaterSavesUpdate) {
    FlexGridModel grid;
    ratios().FormatGrid(grid, "PRFIN");
    grid.setTextMatrix(2, 5, "0.5");
    grid.setTextMatrix(3, 6, "2");
    EXPECT_TRUE(ratios().SaveRatioMatrix(grid, "PRFIN"));
    // RecID = grid row - 1; empty cells stored as 0.
    EXPECT_EQ(stored(), (QStringList{"PRFIN 1 4 2 0", "PRFIN 1 5 2 2", "PRFIN 2 4 3 0", "PRFIN 2 5 3 0",
                                     "PRFIN 3 4 1 0.5", "PRFIN 3 5 1 0"}));
    // Reloaded: the stored numbers and values.
    EXPECT_EQ(grid.TextMatrix(2, 0), "1");
    EXPECT_EQ(grid.TextMatrix(2, 1), "1");
    EXPECT_EQ(grid.TextMatrix(2, 5), "0.5");
    EXPECT_EQ(grid.TextMatrix(4, 6), "0");

    // The second save rewrites the same six rows and adds none. STEEL to PIPES becomes 3, and the
    // cleared ZINC to TUBES cell stays 0.
    grid.setTextMatrix(3, 6, "3");
    grid.setTextMatrix(4, 5, "");
    EXPECT_TRUE(ratios().SaveRatioMatrix(grid, "PRFIN"));
    EXPECT_EQ(stored(), (QStringList{"PRFIN 1 4 2 0", "PRFIN 1 5 2 3", "PRFIN 2 4 3 0", "PRFIN 2 5 3 0",
                                     "PRFIN 3 4 1 0.5", "PRFIN 3 5 1 0"}));

    // An item added later gets the next grid row's number, which an older row may already hold;
    // rows are told apart by their items.
    SampleBalanceSheet::PutItem(*ctx, 6, "IGDWRK", "COILS");
    // COILS follows BLANKS among the work-in-process inputs, so it takes row 3, and its column 0
    // reads 0 until it is saved. The save gives it RecID 2, which STEEL already holds, making
    // eight rows, and STEEL's 3 now reloads at row 4.
    ratios().FormatGrid(grid, "PRFIN");
    ratios().LoadRatioMatrix(grid);
    ASSERT_EQ(grid.TextMatrix(3, 4), "COILS");
    EXPECT_EQ(grid.TextMatrix(3, 0), "0");
    grid.setTextMatrix(3, 5, "7");
    EXPECT_TRUE(ratios().SaveRatioMatrix(grid, "PRFIN"));
    EXPECT_EQ(stored().size(), 8);
    EXPECT_TRUE(stored().contains("PRFIN 6 4 2 7"));
    EXPECT_TRUE(stored().contains("PRFIN 1 5 2 3"));
    EXPECT_EQ(grid.TextMatrix(3, 5), "7");
    EXPECT_EQ(grid.TextMatrix(4, 6), "3");
}

// Work in process stores two rows, STEEL and ZINC into BLANKS, beside the six finished-goods rows.
// Deleting that mode removes only its own two rows and returns the grid to unsaved.
TEST_F(ProductionRatiosTest, ModesAreStoredAndDeletedApart) {
    FlexGridModel grid;
    ratios().FormatGrid(grid, "PRFIN");
    grid.setTextMatrix(2, 5, "1");
    ratios().SaveRatioMatrix(grid, "PRFIN");
    ratios().FormatGrid(grid, "PRWRK");
    ratios().LoadRatioMatrix(grid);
    EXPECT_EQ(grid.TextMatrix(2, 5), "");  // nothing stored for work in process yet
    grid.setTextMatrix(2, 5, "4");
    EXPECT_TRUE(ratios().SaveRatioMatrix(grid, "PRWRK"));
    EXPECT_EQ(stored().size(), 8);
    EXPECT_TRUE(stored().contains("PRWRK 1 3 1 4"));
    ratios().DeleteRatios(grid, "PRWRK");
    EXPECT_EQ(stored().size(), 6);
    EXPECT_EQ(grid.TextMatrix(2, 5), "");
    EXPECT_EQ(grid.TextMatrix(2, 0), "0");
}

// With no finished goods the grid has no output columns, so the save returns false and stores
// nothing.
TEST_F(ProductionRatiosTest, NothingToSaveReportsNothing) {
    ctx->db.exec("DELETE FROM DBCMAItemGoodsDtl WHERE cType='IGDFIN'");
    FlexGridModel grid;
    ratios().FormatGrid(grid, "PRFIN");
    EXPECT_EQ(grid.Cols(), 5);
    EXPECT_FALSE(ratios().SaveRatioMatrix(grid, "PRFIN"));
    EXPECT_TRUE(stored().isEmpty());
}

// TIN takes row 4 after STEEL and ZINC. The trigger refuses only inserts, yet the save throws and
// the update of STEEL to 9 is not kept either, so the table still holds 1 and 0.
TEST_F(ProductionRatiosTest, AFailedSaveLeavesTheStoredRatios) {
    FlexGridModel grid;
    ratios().FormatGrid(grid, "PRWRK");
    grid.setTextMatrix(2, 5, "1");
    ratios().SaveRatioMatrix(grid, "PRWRK");
    SampleBalanceSheet::PutItem(*ctx, 7, "IGDXRW", "TIN");
    ratios().FormatGrid(grid, "PRWRK");
    ratios().LoadRatioMatrix(grid);
    grid.setTextMatrix(2, 5, "9");  // an update
    grid.setTextMatrix(4, 5, "8");  // TIN: an insert, refused below
    ctx->db.execText(
        "CREATE TRIGGER refuse_ratio BEFORE INSERT ON DBCMAProductRatio FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'");
    EXPECT_ANY_THROW(ratios().SaveRatioMatrix(grid, "PRWRK"));
    EXPECT_EQ(stored(), (QStringList{"PRWRK 1 3 1 1", "PRWRK 2 3 2 0"}));
    // The grid keeps what was typed and the row numbers it had.
    EXPECT_EQ(grid.TextMatrix(2, 5), "9");
    EXPECT_EQ(grid.TextMatrix(4, 0), "0");
}

// Only STEEL and TUBES are left. Each gets an empty opening row and a closing row (TUBES 10, STEEL
// 5), TUBES sells 100, and the ratio makes each tube use two of steel.
TEST_F(ProductionRatiosTest, StoredRatiosDriveTheConsumptionOfTheQuantitativeStatement) {
    // Entered quantities: TUBES sell 100 a year and close with 10; STEEL closes with 5.
    ctx->db.exec("DELETE FROM DBCMAItemGoodsDtl WHERE nIGDID IN (2,3,5)");
    for (double item : {1.0, 4.0}) {
        SampleBalanceSheet::PutRow(*ctx, "QOPSTK", item, item, "", YearValues{});
        SampleBalanceSheet::PutRow(*ctx, "QCSSTK", item, item, "", Flat(item == 4 ? 10 : 5));
    }
    SampleBalanceSheet::PutDirectExp(*ctx, "QSALES", 4, 1, "TUBES", Flat(100));
    FlexGridModel grid;
    ratios().FormatGrid(grid, "PRFIN");
    ASSERT_EQ(grid.TextMatrix(2, 4), "STEEL");
    grid.setTextMatrix(2, 5, "2");  // two of steel per tube
    ratios().SaveRatioMatrix(grid, "PRFIN");

    QuantitativeView view(*ctx);
    // The statement is built once from the stored quantities and ratios, and each case then shows
    // one year of it.
    view.BuildStatement();
    FlexGridModel shown;
    struct Case {
        QString year;
        QStringList rows;  // S.No, particulars, opening, production, total, sale, closing
    };
    const Case cases[] = {
        // First year: tubes 0 + 110 = 100 sold + 10; steel used 110 x 2 = 220, 5 left.
        {"nActual1", {"1 TUBES 0 110 110 100 10", "2 STEEL 0 225 225 220 5"}},
        // Later years open with the closing before: tubes 10 + 100; steel 200 used, 5 + 200 = 200 + 5.
        {"nEstimated", {"1 TUBES 10 100 110 100 10", "2 STEEL 5 200 205 200 5"}},
    };
    for (const Case& c : cases) {
        view.ShowYearStatement(shown, c.year);
        QStringList rows;
        // Row 0 holds the headings. Columns 1 to 7 are compared, which leaves out column 0 and any
        // column after 7.
        for (int r = 1; r < shown.Rows(); ++r) {
            QStringList cells;
            for (int col = 1; col <= 7; ++col) cells << shown.TextMatrix(r, col);
            rows << cells.join(' ');
        }
        EXPECT_EQ(rows, c.rows) << c.year.toStdString();
    }
}
