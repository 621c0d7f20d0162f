#include <gtest/gtest.h>

#include "grid/GridOverwritePlan.h"
#include "grid/StoredFigure.h"

namespace {

// A year grid: two heading rows (the years in the second), the particulars in column 2, three years in 3 to 5.
FlexGridModel YearGrid(const QList<QStringList>& rows) {
    FlexGridModel g;
    g.setCols(6);
    g.setRows(2 + int(rows.size()));
    g.setFixedRows(2);
    g.setFixedCols(0);
    for (int c = 3; c <= 5; ++c) g.setTextMatrix(1, c, QString("31/03/%1").arg(2019 + c));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) g.setTextMatrix(2 + r, c, rows[r][c]);
    return g;
}

GridOverwriteSpec Years() {
    GridOverwriteSpec spec;
    spec.cols = {3, 4, 5};
    return spec;
}

}  // namespace

// What a computation would write over the typed figures of a grid: each typed cell that shows otherwise after it,
// named by its row's caption and its column's year; cells that take no typing, hidden cells and blank or zero cells
// are no typed figures.
TEST(GridOverwritePlan, NamesEachTypedFigureThatWouldShowOtherwise) {
    const FlexGridModel before = YearGrid({{"1", "11", "CLOTH", "30.00", "", "0.00"},
                                           {"2", "12", "YARN", "42.00", "44.00", "46.00"},
                                           {"3", "1001", "TOTAL", "72.00", "44.00", "46.00"}});
    FlexGridModel after = before;
    after.setTextMatrix(2, 3, "30.00");  // unchanged
    after.setTextMatrix(2, 4, "12.00");  // was blank: nothing typed there
    after.setTextMatrix(2, 5, "5.00");   // was 0.00: nothing typed there
    after.setTextMatrix(3, 4, "60.00");
    after.setTextMatrix(3, 5, "60.00");
    after.setTextMatrix(4, 4, "72.00");  // the total takes no typing
    GridOverwriteSpec spec = Years();
    spec.typedBefore = [](int row, int) { return row != 4; };
    OverwritePlan plan;
    const QList<QPair<int, int>> changed = AddGridChanges(plan, before, after, spec);
    EXPECT_EQ(changed, (QList<QPair<int, int>>{{3, 4}, {3, 5}}));
    ASSERT_EQ(plan.changes.size(), 2);
    EXPECT_EQ(plan.changes[0].row, "YARN");
    EXPECT_EQ(plan.changes[0].year, "31/03/2023");
    EXPECT_EQ(plan.changes[0].before, "44.00");
    EXPECT_EQ(plan.changes[0].after, "60.00");

    // A hidden year is not shown, so nothing of it is named.
    FlexGridModel hidden = before;
    hidden.setColHidden(5, true);
    OverwritePlan shown;
    AddGridChanges(shown, hidden, after, spec);
    EXPECT_EQ(shown.changes.size(), 1);
}

// A computation that lays the grid out again is compared row by row through the rows' keys: a row moved down
// compares with itself, a row gone shows nothing, and a row the computation added changes no typed figure.
TEST(GridOverwritePlan, RowsAreMatchedByTheirKeys) {
    const FlexGridModel before =
        YearGrid({{"1", "11", "CLOTH", "30.00", "32.00", "34.00"}, {"2", "12", "YARN", "42.00", "44.00", "46.00"}});
    const FlexGridModel after = YearGrid({{"", "10", "ZINC", "1.00", "1.00", "1.00"},
                                          {"2", "12", "YARN", "42.00", "44.00", "50.00"},
                                          {"", "13", "WIRE", "5.00", "5.00", "5.00"}});
    GridOverwriteSpec spec = Years();
    spec.rowKey = [](const FlexGridModel& g, int r) { return g.TextMatrix(r, 1); };
    spec.rowCaption = [](const FlexGridModel& g, int r) { return "ITEM " + g.TextMatrix(r, 2); };
    OverwritePlan plan;
    AddGridChanges(plan, before, after, spec);
    QStringList lines;
    for (const OverwriteChange& c : plan.changes) lines << c.row + " " + c.year + " " + c.before + ">" + c.after;
    EXPECT_EQ(lines, (QStringList{"ITEM CLOTH 31/03/2022 30.00>", "ITEM CLOTH 31/03/2023 32.00>",
                                  "ITEM CLOTH 31/03/2024 34.00>", "ITEM YARN 31/03/2024 46.00>50.00"}));
}

// A growth column is named by its year; a figure a fill placed is the fill's own until typed over; a column hidden for
// the moment is compared when asked, a year not in use never.
TEST(GridOverwritePlan, GrowthColumnsFilledFiguresAndHiddenColumns) {
    FlexGridModel before =
        YearGrid({{"1", "11", "COPPER", "26.00", "5.00", "30.00"}, {"2", "12", "WIRE", "40.00", "2.00", "44.00"}});
    before.setTextMatrix(1, 4, "%");
    FlexGridModel after =
        YearGrid({{"1", "11", "COPPER", "26.00", "9.09", "28.36"}, {"2", "12", "WIRE", "41.00", "2.00", "45.00"}});
    MarkFilledFigure(before, 3, 5);  // WIRE's last year: placed by a fill
    GridOverwriteSpec spec = Years();
    OverwritePlan plan;
    EXPECT_EQ(AddGridChanges(plan, before, after, spec), (QList<QPair<int, int>>{{2, 4}, {2, 5}, {3, 3}}));
    ASSERT_EQ(plan.changes.size(), 3);
    EXPECT_EQ(plan.changes[0].year, "31/03/2024 %");

    // Typed over, the filled figure is the user's.
    before.setTextMatrix(3, 5, "43.00");
    TakeTypedFigure(before, 3, 5);
    before.setColHidden(4, true);  // the growth, hidden by a mode
    before.setColWidth(3, 0);      // a year not in use
    OverwritePlan shown;
    EXPECT_EQ(AddGridChanges(shown, before, after, spec), (QList<QPair<int, int>>{{2, 5}, {3, 5}}));
    spec.hiddenCols = true;
    OverwritePlan withHidden;
    EXPECT_EQ(AddGridChanges(withHidden, before, after, spec), (QList<QPair<int, int>>{{2, 4}, {2, 5}, {3, 5}}));
}

// The question compares the figures as stored, and who wrote them: a typed 0 is named, a typed 12000.40 shown as
// "12000" is named when the computation gives 12000, a figure that only shows otherwise ("720.00" and "720") is not,
// and a fill's figure loaded back from the store is no typed one.
TEST(GridOverwritePlan, NamesTypedFiguresByTheirStoredValueAndOrigin) {
    FlexGridModel before = YearGrid({{"1", "11", "STEEL", "", "", ""}, {"2", "12", "BOX", "", "", ""}});
    SetStoredFigure(before, 2, 3, 0, "0", FigureOrigin::Typed);
    SetStoredFigure(before, 2, 4, 12000.40, "12000", FigureOrigin::Typed);
    SetStoredFigure(before, 2, 5, 720, "720.00", FigureOrigin::Typed);
    SetStoredFigure(before, 3, 3, 55.56, "55.56", FigureOrigin::Placed);  // a fill's, saved and loaded again
    SetStoredFigure(before, 3, 4, 8, "8", FigureOrigin::Unknown);         // stored before origins were kept
    SetStoredFigure(before, 3, 5, 0, "0", FigureOrigin::Unknown);
    FlexGridModel after = before;
    SetComputedFigure(after, 2, 3, "5");
    SetComputedFigure(after, 2, 4, "12000");
    SetComputedFigure(after, 2, 5, "720");
    SetComputedFigure(after, 3, 3, "66.67");
    SetComputedFigure(after, 3, 4, "9");
    SetComputedFigure(after, 3, 5, "4");
    OverwritePlan plan;
    EXPECT_EQ(AddGridChanges(plan, before, after, Years()), (QList<QPair<int, int>>{{2, 3}, {2, 4}, {3, 4}}));
    QStringList lines;
    for (const OverwriteChange& c : plan.changes) lines << c.row + " " + c.year + " " + c.before + ">" + c.after;
    EXPECT_EQ(lines, (QStringList{"STEEL 31/03/2022 0>5", "STEEL 31/03/2023 12000.4>12000", "BOX 31/03/2023 8>9"}));

    // Typed over, the fill's figure is the user's.
    before.setTextMatrix(3, 3, "55.56");
    TakeTypedFigure(before, 3, 3);
    OverwritePlan typed;
    EXPECT_EQ(AddGridChanges(typed, before, after, Years()).size(), 4);
}
