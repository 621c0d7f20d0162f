#include <gtest/gtest.h>

#include "core/TypedOverwrite.h"
#include "support/TestServer.h"

// The question before a computation writes over typed figures: asked only when a typed figure changes (a figure
// the program placed, one that stays, or a zero nobody typed is none), naming the rows, years and items without a
// basis, and answered No unless the user says Yes.
TEST(TypedOverwrite, AsksOnlyWhenATypedFigureChangesAndKeepsByDefault) {
    OverwritePlan plan{"SUNDRY CREDITORS", "Auto Calculate", {}, {}};
    plan.addFigure("ABC LTD", "2024", 30, FigureOrigin::Typed, 30, "30.00", "30.00");  // unchanged
    plan.addFigure("ABC LTD", "2025", 0, FigureOrigin::Unknown, 0, "", "0.00");        // nothing typed either way
    plan.addFigure("ABC LTD", "2028", 0, FigureOrigin::Unknown, 12.5, "", "12.50");    // nothing typed there
    plan.addFigure("ABC LTD", "2029", 7, FigureOrigin::Placed, 3, "7.00", "3.00");     // the program's own
    ScriptedPrompt prompt;
    EXPECT_TRUE(plan.empty());
    EXPECT_TRUE(AgreeToOverwrite(prompt, plan));
    EXPECT_TRUE(prompt.messages.isEmpty()) << "nothing typed changes: no question";

    plan.addFigure("ABC LTD", "2027", 48, FigureOrigin::Typed, 0, "48.00", "0.00");
    plan.addFigure("ABC LTD", "2030", 5, FigureOrigin::Unknown, 0, "5.00", "");
    plan.addFigure("XYZ", "2027", 1, FigureOrigin::Typed, 2, "1.00", "2.00");
    plan.itemsWithoutBasis = QStringList{"COPPER", "WIRE"};
    EXPECT_FALSE(AgreeToOverwrite(prompt, plan)) << "the default answer keeps the figures";
    ASSERT_EQ(prompt.messages.size(), 1);
    const QString q = prompt.messages.first();
    for (const char* part : {"SUNDRY CREDITORS", "Auto Calculate", "ABC LTD (2027: 48.00 -> 0.00, 2030: 5.00 -> blank)",
                             "XYZ (2027: 1.00 -> 2.00)", "COPPER, WIRE"})
        EXPECT_TRUE(q.contains(part)) << part << " in\n" << q.toStdString();

    prompt.answers = {Prompt::Answer::Yes};
    EXPECT_TRUE(AgreeToOverwrite(prompt, plan));
}

TEST(TypedOverwrite, ALongPlanStaysShort) {
    OverwritePlan plan{"SALES", "Auto", {}, {}};
    for (int i = 0; i < 100; ++i)
        plan.addFigure(QString("ITEM %1").arg(i), "2024", 1, FigureOrigin::Typed, 2, "1.00", "2.00");
    const QString q = OverwriteQuestion(plan);
    EXPECT_TRUE(q.contains("and 88 more rows")) << q.toStdString();
    EXPECT_LT(q.count('\n'), 25);
}

// A prompt that answers the questions before an overwrite itself is handed the plan, not its text, and the user is
// shown nothing; a plan that changes nothing typed is never handed over.
TEST(TypedOverwrite, APromptThatAnswersOverwritesGetsThePlan) {
    struct Answering : ScriptedPrompt, OverwriteAnswers {
        bool agree = false;
        QList<OverwritePlan> plans;
        bool agreeToOverwrite(const OverwritePlan& plan) override {
            plans.append(plan);
            return agree;
        }
    } prompt;
    OverwritePlan plan{"SALES AMOUNT DETAILS", "Auto Calculate", {}, {}};
    EXPECT_TRUE(AgreeToOverwrite(prompt, plan));
    EXPECT_TRUE(prompt.plans.isEmpty());
    plan.addFigure("STEEL BOX", "2027", 396, FigureOrigin::Typed, 399.3, "396.00", "399.30");
    for (bool agree : {false, true}) {
        prompt.agree = agree;
        EXPECT_EQ(AgreeToOverwrite(prompt, plan), agree);
    }
    ASSERT_EQ(prompt.plans.size(), 2);
    EXPECT_EQ(prompt.plans[0].action, "Auto Calculate");
    EXPECT_EQ(prompt.plans[0].changes.size(), 1);
    EXPECT_TRUE(prompt.messages.isEmpty()) << "no question reaches the user";
}

// A figure is named by what is stored and who wrote it, never by its shown text: a typed 0 is named, figures that
// show alike but are stored apart are named with the digits that tell them apart, a placed figure or an unchanged
// one is not named, and a figure of unknown origin counts as typed unless it is 0.
TEST(TypedOverwrite, NamesFiguresByStoredValueAndOrigin) {
    struct Case {
        double before;
        FigureOrigin origin;
        double after;
        const char* beforeShown;
        const char* afterShown;
        const char* named;  // nullptr: not named
    };
    const Case cases[] = {
        {0, FigureOrigin::Typed, 12.5, "0.00", "12.50", "0.00 -> 12.50"},
        {0, FigureOrigin::Unknown, 12.5, "0.00", "12.50", nullptr},
        {0, FigureOrigin::Placed, 12.5, "0.00", "12.50", nullptr},
        {12000.4, FigureOrigin::Typed, 12000, "12000", "12000", "12000.4 -> 12000"},
        {720, FigureOrigin::Typed, 720, "720.00", "720", nullptr},
        {4, FigureOrigin::Unknown, 4.17, "4.00", "4.17", "4.00 -> 4.17"},
        {4, FigureOrigin::Placed, 4.17, "4.00", "4.17", nullptr},
        {871.2, FigureOrigin::Typed, 871.2, "871", "871.2", nullptr},
    };
    for (const Case& c : cases) {
        OverwritePlan plan{"SUNDRY CREDITORS", "Auto Calculate", {}, {}};
        plan.addFigure("WHEAT", "2024", c.before, c.origin, c.after, c.beforeShown, c.afterShown);
        if (!c.named) {
            EXPECT_TRUE(plan.empty()) << c.before << " -> " << c.after;
            continue;
        }
        ASSERT_EQ(plan.changes.size(), 1) << c.named;
        EXPECT_EQ(plan.changes[0].before + " -> " + plan.changes[0].after, QString(c.named));
    }
}
