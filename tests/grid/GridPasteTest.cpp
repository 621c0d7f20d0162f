#include <gtest/gtest.h>

#include "grid/GridOverwritePlan.h"
#include "grid/GridPaste.h"
#include "grid/StoredFigure.h"

namespace {

// A sales grid as the year layouts draw it: two heading rows, the particulars, then each year's amount with its
// growth percentage before every year after the first.
FlexGridModel salesGrid() {
    FlexGridModel g;
    g.setCols(9);
    g.setRows(5);
    g.setFixedRows(2);
    g.setFixedCols(1);
    const QStringList headings = {"", "Mode", "Particulars", "31/03/2024", "%", "31/03/2025", "%", "31/03/2026", "%"};
    for (int c = 0; c < headings.size(); ++c) g.setTextMatrix(1, c, headings[c]);
    g.setTextMatrix(0, 3, "Actual");
    g.setColHidden(1, true);
    g.setColHidden(8, true);  // a year beyond the projection
    g.setTextMatrix(2, 2, "FRAME");
    g.setTextMatrix(2, 3, "110.00");
    g.setTextMatrix(3, 2, "TOTAL");
    return g;
}

}  // namespace

// The clipboard as a sheet writes it: any line break, the last one the line's own, control characters left out
// as the keys leave them out, blanks around a value dropped.
TEST(GridPaste, ReadsABlockAsASheetWritesIt) {
    struct Case {
        QString clip;
        QList<QStringList> lines;
    } cases[] = {
        {"", {}},
        {"\r\n", {}},
        {"5", {{"5"}}},
        {"Rent\t40\t44\r\nPower\t10\t12\r\n", {{"Rent", "40", "44"}, {"Power", "10", "12"}}},
        {"a\rb\nc", {{"a"}, {"b"}, {"c"}}},
        {" 1,200 \t\t", {{"1,200", "", ""}}},
        {QString("Ste") + QChar(0) + "el\x1b", {{"Steel"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadPastedBlock(c.clip), c.lines) << c.clip.toStdString();
}

// Shown columns only; where amounts and their "%" alternate, a line fills the kind it begins on.
TEST(GridPaste, ALineFillsTheShownColumnsOfItsKind) {
    FlexGridModel g = salesGrid();
    EXPECT_EQ(PasteColumns(g, 2), QList<int>({2, 3, 5, 7}));
    EXPECT_EQ(PasteColumns(g, 3), QList<int>({3, 5, 7}));
    EXPECT_EQ(PasteColumns(g, 4), QList<int>({4, 6}));
    EXPECT_EQ(PasteColumns(g, 7), QList<int>({7}));
    // Without the percentages shown (the growth worked out), every shown column takes its value.
    g.setColHidden(4, true);
    g.setColHidden(6, true);
    EXPECT_EQ(PasteColumns(g, 2), QList<int>({2, 3, 5, 7}));
    // A grid of one heading row has no "%" row: its columns are all alike.
    FlexGridModel plain;
    plain.setCols(4);
    plain.setRows(3);
    plain.setFixedRows(1);
    plain.setTextMatrix(1, 2, "%");
    EXPECT_EQ(PasteColumns(plain, 1), QList<int>({1, 2, 3}));
}

TEST(GridPaste, ACellIsNamedByItsRowAndHeading) {
    const FlexGridModel g = salesGrid();
    EXPECT_EQ(PasteCellName(g, 2, 5), "FRAME, 31/03/2025");
    EXPECT_EQ(PasteCellName(g, 3, 3), "TOTAL, 31/03/2024");
    EXPECT_EQ(PasteCellName(g, 2, 4), "FRAME, % 31/03/2025");
    EXPECT_EQ(PasteCellName(g, 4, 3), "line 3, 31/03/2024");
}

// What was left is told once: each place, the values quoted, long lists cut short with a count.
TEST(GridPaste, TheLeftOverNamesEveryPlace) {
    PasteLeftOver left;
    EXPECT_TRUE(left.empty());
    left.pastLastColumn(1, {"64", "", "70", "80", "90", "100"});
    left.pastLastColumn(2, {"", ""});  // nothing in them: nothing left
    left.onCellNotTyped("40", "TOTAL", "31/03/2025", CellKind::Computed);
    left.onCellNotTyped("44", "TOTAL", "31/03/2026", CellKind::Computed);
    left.onCellNotTyped("Rent", "RENT", "Particulars", CellKind::Locked);
    QList<QStringList> block = {{"a"}, {"b"}};
    for (int i = 0; i < 99998; ++i) block << QStringList{QString::number(i)};
    left.belowLastLine(block, 2, 0);
    left.belowLastLine({{"x"}, {"", "9"}}, 1, 1000);
    left.belowLastLine({{"x"}, {""}}, 1, 0);  // blank lines: nothing left
    EXPECT_FALSE(left.empty());
    EXPECT_EQ(left.message(7),
              "Pasted into 7 cells. Not pasted:\n"
              "- line 1 of the block: \"64\", \"70\", \"80\", \"90\" and 1 more, past the grid's last "
              "column\n"
              "- \"40\" (31/03/2025), \"44\" (31/03/2026) on TOTAL: the program works it out\n"
              "- \"Rent\" (Particulars) on RENT: it takes no typing\n"
              "- lines 3 to 100000 of the block (\"0\", \"1\", \"2\", \"3\" and 99994 more): the grid has "
              "no line for them\n"
              "- line 2 of the block (\"9\"): a paste opens at most 1000 new lines");
    PasteLeftOver many;
    for (int i = 0; i < 23; ++i) many.notTaken(QString::number(i), "X");
    EXPECT_TRUE(many.message(1).startsWith("Pasted into 1 cell. Not pasted:"));
    EXPECT_TRUE(many.message(1).endsWith("- and 3 more places"));
    EXPECT_EQ(PasteRefusedMessage("(500)", "Power, 31/03/2025", "'(500)' is not a number.\n"),
              "Nothing was pasted: \"(500)\" for Power, 31/03/2025 is not taken.\n\n'(500)' is not a number.");
}

namespace {

// A prompt that writes down what it is asked and answers from a list.
class ListedAnswers : public Prompt {
public:
    QStringList asked;
    QList<Answer> answers;
    void message(const QString&, Icon, const QString&) override {}
    Answer question(const QString& text, Buttons, Icon, const QString&) override {
        asked << text;
        return answers.isEmpty() ? Answer::No : answers.takeFirst();
    }
    bool input(const QString&, const QString&, QString&, int) override { return false; }
};

QString QuestionOf(const QString& action, const QString& schedule) {
    OverwritePlan plan;
    plan.action = action;
    plan.schedule = schedule;
    plan.changes.append({"FRAME", "31/03/2025", "12.00", "13.00"});
    return OverwriteQuestion(plan);
}

}  // namespace

// While a block is tried, a question before an overwrite (handed over by its plan) takes the trial's answer and never
// reaches the user, and the first one names the block's question; any other question is put to the user once, and
// its answer given again in the next trial, also one worded like a question before an overwrite.
TEST(GridPaste, TheTrialsOfABlockAnswerItsQuestions) {
    ListedAnswers user;
    user.answers = {Prompt::Answer::Yes, Prompt::Answer::No};
    PasteQuestions questions;
    const QString worded = QuestionOf("Auto Calculate", "SALES AMOUNT DETAILS");
    const auto ask = [&](const QString& text, Prompt::Buttons buttons = Prompt::Buttons::YesNoDefaultNo) {
        return questions.answer(&user, text, buttons, Prompt::Icon::Question, QString());
    };
    const auto planOf = [](const QString& action, const QString& schedule) {
        OverwritePlan plan{schedule, action, {}, {}};
        plan.addFigure("FRAME", "31/03/2025", 12, FigureOrigin::Typed, 13, "12.00", "13.00");
        return plan;
    };
    const auto blockAction = [&] {
        const FlexGridModel g = salesGrid();
        const OverwritePlan block = questions.blockPlan(
            g, g, g, [](int, int) { return true; }, [](int, int) { return false; });
        return block.action + " / " + block.schedule;
    };
    questions.startTrial(true);
    EXPECT_FALSE(questions.overwriteAsked());
    EXPECT_EQ(ask("Go on?", Prompt::Buttons::YesNo), Prompt::Answer::Yes);
    EXPECT_TRUE(questions.agreeToOverwrite(planOf("Auto Calculate", "SALES AMOUNT DETAILS")));
    EXPECT_TRUE(questions.overwriteAsked());
    EXPECT_TRUE(questions.agreeToOverwrite(planOf("The growth of the year typed", "SALES AMOUNT DETAILS")));
    EXPECT_EQ(ask(worded), Prompt::Answer::No) << "the user's answer: a text is no plan";
    questions.startTrial(false);
    EXPECT_EQ(ask("Go on?", Prompt::Buttons::YesNo), Prompt::Answer::Yes);
    EXPECT_FALSE(questions.agreeToOverwrite(planOf("Auto Calculate", "SALES AMOUNT DETAILS")));
    EXPECT_EQ(ask(worded), Prompt::Answer::No);
    EXPECT_EQ(user.asked, QStringList({"Go on?", worded}));
    EXPECT_EQ(blockAction(), "Auto Calculate / SALES AMOUNT DETAILS") << "the first question's";
}

// The block's one question: the typed figures the carry changes and the values alone keep, named by their stored
// figures; a cell the block pasted, a figure the values change anyway, a figure a fill placed, a cell that takes no
// typing and a figure that stays (however it is shown) are not named.
TEST(GridPaste, TheBlockAsksAboutWhatOnlyTheCarryChanges) {
    PasteQuestions questions;
    ListedAnswers user;
    questions.startTrial(true);
    questions.agreeToOverwrite(OverwritePlan{"SALES AMOUNT DETAILS", "Auto Calculate", {}, {}});
    FlexGridModel before = salesGrid();
    before.setTextMatrix(2, 3, "100.00");
    before.setTextMatrix(2, 4, "10.00");
    SetStoredFigure(before, 2, 5, 110.4, "110");  // typed finer than it shows
    before.setTextMatrix(2, 6, "5.00");
    before.setTextMatrix(2, 7, "720.00");
    before.setTextMatrix(3, 3, "300.00");
    before.setTextMatrix(4, 3, "50.00");
    before.setTextMatrix(4, 5, "7.00");
    MarkFilledFigure(before, 4, 5);
    FlexGridModel alone = before, carried = before;
    alone.setTextMatrix(2, 3, "90.00");  // pasted
    carried.setTextMatrix(2, 3, "90.00");
    alone.setTextMatrix(2, 4, "12.00");  // the value alone changes it
    carried.setTextMatrix(2, 4, "20.00");
    SetComputedFigure(carried, 2, 5, "110");  // 110.4 -> 110: a change of what was typed
    carried.setTextMatrix(2, 6, "6.00");      // the carry over a typed growth
    carried.setTextMatrix(2, 7, "720");       // the same figure, written otherwise
    carried.setTextMatrix(3, 3, "310.00");    // takes no typing
    carried.setTextMatrix(4, 3, "0.00");
    carried.setTextMatrix(4, 5, "8.00");  // a fill's own
    const OverwritePlan plan = questions.blockPlan(
        before, carried, alone, [](int r, int) { return r != 3; }, [](int r, int c) { return r == 2 && c == 3; });
    EXPECT_EQ(plan.action, "Auto Calculate");
    EXPECT_EQ(plan.schedule, "SALES AMOUNT DETAILS");
    QStringList named;
    for (const OverwriteChange& c : plan.changes) named << c.row + " " + c.year + ": " + c.before + " -> " + c.after;
    EXPECT_EQ(named, QStringList({"FRAME 31/03/2025: 110.4 -> 110", "FRAME 31/03/2026 %: 5.00 -> 6.00",
                                  "line 3 31/03/2024: 50.00 -> 0.00"}));
}
