// Who wrote a grid cell's figure, kept beside it: loaded, typed, emptied, computed, placed by a fill, the user's when
// the fill's box is cleared.
#include <gtest/gtest.h>

#include "grid/FlexGridModel.h"
#include "grid/StoredFigure.h"

namespace {

FlexGridModel Grid() {
    FlexGridModel g;
    g.setCols(6);
    g.setRows(4);
    g.setFixedRows(2);
    g.setFixedCols(0);
    return g;
}

// The cell as the user's typing leaves it (the grid control's road: the text, then the figure taken).
QVariant Type(FlexGridModel& g, int r, int c, const QString& text) {
    g.setTextMatrix(r, c, text);
    return TakeTypedFigure(g, r, c);
}

}  // namespace

TEST(StoredFigure, TypingDecidesTheOriginWhateverTheFigureOrTheTextLoaded) {
    FlexGridModel g = Grid();
    EXPECT_EQ(FigureOriginOf(g, 2, 3), FigureOrigin::Unknown) << "a cell nobody said anything of";
    SetStoredFigure(g, 2, 3, 10.13, "10", FigureOrigin::Placed);
    SetStoredFigure(g, 2, 4, 5, "5", FigureOrigin::Placed);
    SetStoredFigure(g, 2, 5, 7, "7", FigureOrigin::Typed);
    EXPECT_EQ(StoredFigure(g, 2, 3), 10.13);
    EXPECT_EQ(FigureOriginOf(g, 2, 3), FigureOrigin::Placed);

    // "10" typed over 10.13 shown as "10": the user's 10. A typed 0 is the user's too; an emptied cell holds
    // nothing typed.
    Type(g, 2, 3, "10");
    Type(g, 2, 4, "0");
    const QVariant kept = Type(g, 2, 5, "");
    EXPECT_EQ(StoredFigure(g, 2, 3), 10);
    EXPECT_EQ(FigureOriginOf(g, 2, 3), FigureOrigin::Typed);
    EXPECT_EQ(StoredFigure(g, 2, 4), 0);
    EXPECT_EQ(FigureOriginOf(g, 2, 4), FigureOrigin::Typed);
    EXPECT_EQ(StoredFigure(g, 2, 5), 0);
    EXPECT_EQ(FigureOriginOf(g, 2, 5), FigureOrigin::Unknown);

    // A refused entry puts back figure and origin; a cell that held nothing of ours holds nothing again.
    g.setTextMatrix(2, 5, "7");
    PutBackStoredFigure(g, 2, 5, kept);
    EXPECT_EQ(StoredFigure(g, 2, 5), 7);
    EXPECT_EQ(FigureOriginOf(g, 2, 5), FigureOrigin::Typed);
    const QVariant none = Type(g, 3, 3, "4");
    g.setTextMatrix(3, 3, "");
    PutBackStoredFigure(g, 3, 3, none);
    EXPECT_EQ(FigureOriginOf(g, 3, 3), FigureOrigin::Unknown);

    // A store's figure shown again in another format (no origin told) keeps who wrote it.
    SetStoredFigure(g, 2, 4, 0, "0.00");
    EXPECT_EQ(FigureOriginOf(g, 2, 4), FigureOrigin::Typed);
}

// A fill's figure stays the program's whatever the cell shows later (a format change shows it otherwise) until the
// user types over it or its box is cleared. The mark names the fill that placed it, so that clearing a box makes its
// own figures the user's, to the paisa, and leaves those other writers placed: another fill's, a computed one, a
// figure the user typed, and a cell the box's clearing does not name.
TEST(StoredFigure, AFillsMarkOutlivesAFormatChangeAndGoesWithItsBox) {
    FlexGridModel g = Grid();
    g.setTextMatrix(2, 3, "30.00");
    g.setTextMatrix(2, 4, "30.00");
    g.setTextMatrix(2, 5, "30.00");
    SetStoredFigure(g, 3, 4, 12.345, "12.35");
    MarkFilledFigure(g, 2, 3, "Auto Calculate");
    MarkFilledFigure(g, 2, 4, "Auto Calculate");
    MarkFilledFigure(g, 2, 5, "Auto Calculate");
    MarkFilledFigure(g, 3, 4, "Auto Calculate");
    MarkFilledFigure(g, 3, 5, "Filling the later years");
    SetComputedFigure(g, 3, 3, "90.00");
    EXPECT_TRUE(IsFilledFigure(g, 2, 4));
    EXPECT_EQ(FillOf(g, 3, 5), "Filling the later years");
    EXPECT_EQ(FigureOriginOf(g, 3, 3), FigureOrigin::Placed) << "a computed figure is the program's";
    EXPECT_EQ(FillOf(g, 3, 3), "");
    EXPECT_EQ(StoredFigure(g, 3, 4), 12.345) << "a mark keeps the finer figure the cell shows";

    SetStoredFigure(g, 2, 4, StoredFigure(g, 2, 4), "30");  // the grid shown in whole numbers
    EXPECT_TRUE(IsFilledFigure(g, 2, 4));
    EXPECT_EQ(StoredFigure(g, 2, 4), 30);
    Type(g, 2, 5, "31.00");
    EXPECT_FALSE(IsFilledFigure(g, 2, 5));
    EXPECT_EQ(FillOf(g, 2, 5), "") << "typed over, the fill's name goes with its mark";

    const auto byTheBox = [&](int r, int c) { return c != 3 && FillOf(g, r, c) == "Auto Calculate"; };
    EXPECT_EQ(KeepPlacedFiguresAsTyped(g, byTheBox), (QList<QPair<int, int>>{{2, 4}, {3, 4}}));
    EXPECT_EQ(FigureOriginOf(g, 2, 4), FigureOrigin::Typed);
    EXPECT_EQ(FigureOriginOf(g, 3, 4), FigureOrigin::Typed);
    EXPECT_EQ(StoredFigure(g, 3, 4), 12.345) << "the figure stays to the paisa";
    EXPECT_EQ(g.TextMatrix(3, 4), "12.35");
    EXPECT_EQ(FigureOriginOf(g, 2, 3), FigureOrigin::Placed) << "a cell the clearing does not name";
    EXPECT_EQ(FigureOriginOf(g, 3, 5), FigureOrigin::Placed) << "another fill's";
    EXPECT_EQ(FigureOriginOf(g, 3, 3), FigureOrigin::Placed) << "a computed figure";
    EXPECT_EQ(FigureOriginOf(g, 2, 5), FigureOrigin::Typed);
    EXPECT_TRUE(KeepPlacedFiguresAsTyped(g, byTheBox).isEmpty()) << "a second clearing finds nothing";
}
