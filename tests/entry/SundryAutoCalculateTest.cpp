// Auto Calculate of the sundry creditors (and debtors) from the holding periods: the question is worked out from the
// computation itself and names every figure the user wrote whose value it changes (a typed 0, a figure that shows
// like the computed one but differs), and nothing else (a figure that stays, an actual year of a stored row, an item
// without a holding period); the grid then shows what is stored, with the typing not saved yet where it stays; a
// figure another computer saved while the question was up is told and asked about again.
#include <QSqlQuery>
#include <functional>
#include <utility>

#include "core/AppContext.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "entry/DetailScheduleFixture.h"
#include "grid/StoredFigure.h"
#include "platform/AppPaths.h"

namespace {

using SampleBalanceSheet::Flat;
using SampleBalanceSheet::PutDirectExp;
using SampleBalanceSheet::PutItem;
using SampleBalanceSheet::PutRow;
using SampleBalanceSheet::Years;

// A prompt that lets another computer act while a question is on the screen.
class PromptWithHook : public ScriptedPrompt {
public:
    std::function<void()> onQuestion;  // run once, at the next question
    Answer question(const QString& text, Buttons b, Icon i, const QString& t) override {
        if (auto hook = std::exchange(onQuestion, nullptr)) hook();
        return ScriptedPrompt::question(text, b, i, t);
    }
};

class SundryAutoCalculateTest : public DetailScheduleFixture {
protected:
    SundryAutoCalculateTest() : DetailScheduleFixture(3) {}
    void SetUp() override {
        DetailScheduleFixture::SetUp();
        if (HasFatalFailure()) return;
        ctx->prompt = &hooked;
        // WHEAT 504 x 30 / 360 = 42 and RICE 360 x 30 / 360 = 30 in every year; SUGAR has no holding period.
        PutItem(*ctx, 1, "IGDXRW", "WHEAT");
        PutItem(*ctx, 2, "IGDXRW", "SUGAR");
        PutItem(*ctx, 3, "IGDXRW", "RICE");
        PutDirectExp(*ctx, fc::Purchases, 1, 1, "WHEAT", Flat(504));
        PutDirectExp(*ctx, fc::Purchases, 2, 2, "SUGAR", Flat(720));
        PutDirectExp(*ctx, fc::Purchases, 3, 3, "RICE", Flat(360));
        PutRow(*ctx, fc::CreditorDays, 1, 1, "WHEAT", Flat(30));
        PutRow(*ctx, fc::CreditorDays, 3, 2, "RICE", Flat(30));
        // Typed and saved: WHEAT in every year shown (its first projected year the computed 42 already), SUGAR, and
        // a line of the user's own. RICE has no stored row.
        PutRow(*ctx, fc::SundryCreditors, 1, 1, "WHEAT", Years({4, 5, 42.4, 42, 9, 7}));
        PutRow(*ctx, fc::SundryCreditors, 2, 2, "SUGAR", Years({1, 1, 2, 3, 4, 5}));
        PutRow(*ctx, fc::SundryCreditors, 0, 3, "OTHER CREDITORS", Flat(10));
    }

    int rowOf(const FlexGridModel& grid, const QString& name) const {
        for (int r = 2; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 2) == name) return r;
        ADD_FAILURE() << "no row " << name.toStdString();
        return 2;
    }
    // Typing into a cell as the grid's editor takes it.
    static void type(FlexGridModel& grid, int row, int col, const QString& text) {
        TakeTypedFigure(grid, row, col);
        grid.setTextMatrix(row, col, text);
    }
    // The item rows and the user's lines as stored.
    QStringList storedRows() {
        QStringList rows;
        QSqlQuery q = ctx->db.query(QString("SELECT nIGDID,RecID,cParticular,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? "
                                            "AND cType=? AND nIGDID<? ORDER BY nIGDID,RecID")
                                        .arg(YearColumnList(), Tables::DBCMAProjectionDtl),
                                    {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId,
                                     QString(fc::SundryCreditors), fc::FirstHeadingRow});
        while (q.next()) {
            QStringList f;
            for (int i = 0; i < 3 + YearValues::Count; ++i) f << q.value(i).toString();
            rows << f.join('|');
        }
        return rows;
    }
    int storedFlag() {
        return ctx->db
            .scalar("SELECT nSunCr FROM DBCMAAdditionalInfo WHERE cCodeNo=? AND nProjID=?",
                    {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId})
            .toInt();
    }
    // Each change named, as "row|year|before|after".
    static QStringList named(const OverwritePlan& plan) {
        QStringList out;
        for (const OverwriteChange& c : plan.changes) out << c.row + "|" + c.year + "|" + c.before + "|" + c.after;
        return out;
    }
    // The year caption of a column, as the question names it.
    static QString year(const FlexGridModel& grid, int col) { return grid.TextMatrix(1, col); }

    PromptWithHook hooked;
};

}  // namespace

// In whole numbers: the estimated 42.4 shows "42" as the computed 42 does and is named with its decimals; a 0 typed
// over the stored 9 is named; the typed 7 is named; the first projected year's 42 stays and is not named; WHEAT's
// actual years (a stored row keeps them), SUGAR (no holding period) and the user's line are not named. RICE, not
// stored yet: the estimated figure typed into it is named, its actual year typed stays and is not. No stores
// nothing; Yes stores the computation and the grid shows what is stored.
TEST_F(SundryAutoCalculateTest, TheQuestionNamesEachTypedFigureThatChangesAndNothingElse) {
    ctx->state.AmountFormat = "0";
    FlexGridModel grid;
    auto s = open(grid, fc::SundryCreditors);
    const int wheat = rowOf(grid, "WHEAT"), sugar = rowOf(grid, "SUGAR"), rice = rowOf(grid, "RICE");
    type(grid, wheat, 7, "0");
    type(grid, rice, 3, "6");
    type(grid, rice, 6, "8");
    const QStringList before = storedRows();

    const OverwritePlan plan = s->PlanAutoCalculate(grid, true, wheat);
    EXPECT_EQ(named(plan), QStringList({"WHEAT|" + year(grid, 5) + "|42.4|42", "WHEAT|" + year(grid, 7) + "|0|42",
                                        "WHEAT|" + year(grid, 8) + "|7|42", "RICE|" + year(grid, 6) + "|8|30"}));
    EXPECT_TRUE(plan.itemsWithoutBasis.isEmpty());
    EXPECT_FALSE(OverwriteQuestion(plan).contains("SUGAR")) << OverwriteQuestion(plan).toStdString();
    EXPECT_EQ(storedRows(), before) << "the rehearsal stored something";
    EXPECT_EQ(storedFlag(), 0);

    // No: nothing stored, the grid as typed.
    const FlexGridModel typed = grid;
    hooked.answers = {Prompt::Answer::No};
    EXPECT_FALSE(s->SwitchAutoCalculate(grid, true, wheat));
    EXPECT_EQ(storedRows(), before);
    EXPECT_EQ(storedFlag(), 0);
    for (int c = 3; c <= 8; ++c) EXPECT_EQ(grid.TextMatrix(wheat, c), typed.TextMatrix(wheat, c)) << c;

    // Yes: WHEAT's estimated and projected years computed, its actual years as stored; SUGAR and the user's line as
    // they were; RICE inserted with all its computed years, its typed actual year still in the grid to be saved.
    hooked.answers = {Prompt::Answer::Yes};
    EXPECT_TRUE(s->SwitchAutoCalculate(grid, true, wheat));
    EXPECT_EQ(hooked.messages.size(), 2) << "one question each time, nothing told";
    EXPECT_EQ(storedFlag(), 1);
    const YearValues w = SampleBalanceSheet::RowValues(*ctx, fc::SundryCreditors, 1);
    const YearValues r = SampleBalanceSheet::RowValues(*ctx, fc::SundryCreditors, 3);
    const YearValues su = SampleBalanceSheet::RowValues(*ctx, fc::SundryCreditors, 2);
    for (int y = 0; y < YearValues::Count; ++y) {
        EXPECT_DOUBLE_EQ(w[y], y == 0 ? 4 : y == 1 ? 5 : 42) << y;
        EXPECT_DOUBLE_EQ(r[y], 30) << y;
        EXPECT_DOUBLE_EQ(su[y], Years({1, 1, 2, 3, 4, 5})[y]) << y;
    }
    EXPECT_DOUBLE_EQ(SampleBalanceSheet::RowValues(*ctx, fc::SundryCreditors, 0)[2], 10);
    // The grid shows what is stored, but for RICE's actual year typed and not saved.
    const int wheatNow = rowOf(grid, "WHEAT"), sugarNow = rowOf(grid, "SUGAR"), riceNow = rowOf(grid, "RICE");
    EXPECT_EQ(sugarNow, sugar);
    for (int c = 3; c <= 8; ++c) {
        EXPECT_DOUBLE_EQ(StoredFigure(grid, wheatNow, c), w[c - 3]) << c;
        EXPECT_DOUBLE_EQ(StoredFigure(grid, sugarNow, c), su[c - 3]) << c;
        EXPECT_DOUBLE_EQ(StoredFigure(grid, riceNow, c), c == 3 ? 6 : 30) << c;
    }
    EXPECT_EQ(grid.TextMatrix(riceNow, 3), "6");
}

// A typed figure equal to the computed one rounded to whole numbers is a typed figure like any other: the actual
// years of a stored row are never named nor changed, in "0" or "0.00", and the question of a box that changes nothing
// typed is not asked.
TEST_F(SundryAutoCalculateTest, ActualYearsOfAStoredRowAreNeverReplaced) {
    // WHEAT's actual years typed as the computed 42 shows in whole numbers, and its other years already computed.
    FiguresStore(*ctx).deleteRows(fc::SundryCreditors);
    PutRow(*ctx, fc::SundryCreditors, 1, 1, "WHEAT", Years({42, 41.6, 42, 42, 42, 42, 42, 42, 42, 42}));
    PutRow(*ctx, fc::SundryCreditors, 3, 2, "RICE", Years({30, 30, 30, 30, 30, 30, 30, 30, 30, 30}));
    for (const char* format : {"0", "0.00"}) {
        SCOPED_TRACE(format);
        ctx->state.AmountFormat = format;
        ctx->db.exec("UPDATE DBCMAAdditionalInfo SET nSunCr=0");
        FlexGridModel grid;
        auto s = open(grid, fc::SundryCreditors);
        const QStringList before = storedRows();
        hooked.messages.clear();
        EXPECT_TRUE(s->SwitchAutoCalculate(grid, true, 2));
        EXPECT_TRUE(hooked.messages.isEmpty()) << hooked.messages.join('\n').toStdString();
        EXPECT_EQ(storedRows(), before);
        EXPECT_EQ(storedFlag(), 1);
    }
}

// Another computer saves a figure of WHEAT while the question is on the screen: Yes finds that the switch would now
// replace another figure than the one named, stores nothing, tells so and asks again naming it; No keeps it, and a
// later Yes to what is named stores the computation.
TEST_F(SundryAutoCalculateTest, AFigureSavedElsewhereWhileTheQuestionIsUpIsAskedAboutAgain) {
    FlexGridModel grid;
    auto s = open(grid, fc::SundryCreditors);
    const int wheat = rowOf(grid, "WHEAT");
    AppContext other(AppPaths(root.path()), &hooked);
    other.state = ctx->state;
    other.db.open(ConnectionSettings(other, dbName));
    hooked.onQuestion = [&] {
        other.db.exec(
            "UPDATE DBCMAProjectionDtl SET nProjected3=44 WHERE cCodeNo=? AND nProjID=? AND cType=? AND "
            "nIGDID=1",
            {other.state.CurrentClientCode, other.state.CurrentProjectId, QString(fc::SundryCreditors)});
    };
    hooked.answers = {Prompt::Answer::Yes, Prompt::Answer::No};
    EXPECT_FALSE(s->SwitchAutoCalculate(grid, true, wheat));
    ASSERT_EQ(hooked.messages.size(), 3) << hooked.messages.join("\n---\n").toStdString();
    EXPECT_TRUE(hooked.messages[0].contains("7.00 -> 42.00")) << hooked.messages[0].toStdString();
    EXPECT_TRUE(hooked.messages[1].contains("changed on another computer")) << hooked.messages[1].toStdString();
    EXPECT_TRUE(hooked.messages[2].contains("44.00 -> 42.00")) << hooked.messages[2].toStdString();
    EXPECT_FALSE(hooked.messages[2].contains("7.00 -> 42.00")) << hooked.messages[2].toStdString();
    // No: the other computer's figure and everything else as stored, the flag clear.
    EXPECT_EQ(storedFlag(), 0);
    const YearValues kept = SampleBalanceSheet::RowValues(*ctx, fc::SundryCreditors, 1);
    EXPECT_DOUBLE_EQ(kept[5], 44);
    EXPECT_DOUBLE_EQ(kept[2], 42.4);

    hooked.messages.clear();
    hooked.answers = {Prompt::Answer::Yes};
    EXPECT_TRUE(s->SwitchAutoCalculate(grid, true, wheat));
    ASSERT_EQ(hooked.messages.size(), 1);
    EXPECT_TRUE(hooked.messages[0].contains("44.00 -> 42.00")) << hooked.messages[0].toStdString();
    EXPECT_EQ(storedFlag(), 1);
    EXPECT_DOUBLE_EQ(SampleBalanceSheet::RowValues(*ctx, fc::SundryCreditors, 1)[5], 42);
    EXPECT_DOUBLE_EQ(StoredFigure(grid, rowOf(grid, "WHEAT"), 8), 42);
}

// Cleared, the box makes exactly the figures it placed the user's, stored in the transaction that clears its flag:
// the engine's estimated and projected years of a stored row and every year of a row it inserted, and the overseas
// percentage its fill copied and not saved yet (kept in the grid, to be saved). The actual years keep who wrote
// them, the total and the overseas amount stay the program's, and so does a placed figure of another schedule. A
// reopening and a second workstation read them as typed, and the next tick asks before it replaces them.
TEST_F(SundryAutoCalculateTest, ClearingTheBoxStoresTheFiguresItPlacedAsTheUsers) {
    FigureRow elsewhere;
    elsewhere.nIGDID = 1001;
    elsewhere.RecID = 1;
    elsewhere.cType = fc::OtherCurrentLiabilities;
    elsewhere.cParticular = "ADV. PAYMENT FROM CUST.";
    elsewhere.values = Flat(5);
    elsewhere.origins = YearOrigins::all(FigureOrigin::Placed);
    FiguresStore(*ctx).insertRows({elsewhere});
    const auto origins = [](AppContext& c, const char* code, double id) {
        const QList<FigureRow> rows = FiguresStore(c).rows(code, id);
        return rows.isEmpty() ? QString("none") : rows.first().origins.text();
    };

    FlexGridModel grid;
    auto s = open(grid, fc::SundryCreditors);
    hooked.answers = {Prompt::Answer::Yes};
    ASSERT_TRUE(s->SwitchAutoCalculate(grid, true, rowOf(grid, "WHEAT")));
    const QString wheatActuals = origins(*ctx, fc::SundryCreditors, 1).left(2);
    EXPECT_EQ(origins(*ctx, fc::SundryCreditors, 1).mid(2), "PPPPPPPP");
    EXPECT_EQ(origins(*ctx, fc::SundryCreditors, 3), "PPPPPPPPPP") << "RICE, inserted by the engine";
    const QString total = origins(*ctx, fc::SundryCreditors, fc::TradeRows::Total);
    // The overseas percentage typed with the box ticked: its fill carries it over the later years.
    const int percent = grid.Rows() - 2;
    type(grid, percent, 5, "10.00");
    ASSERT_TRUE(s->Calc(grid, true).AfterEdit({percent, 5}));
    ASSERT_EQ(FillOf(grid, percent, 7), "Auto Calculate");

    hooked.messages.clear();
    ASSERT_TRUE(s->SwitchAutoCalculate(grid, false, 2));
    EXPECT_TRUE(hooked.messages.isEmpty()) << hooked.messages.join('\n').toStdString();
    EXPECT_EQ(storedFlag(), 0);
    EXPECT_EQ(origins(*ctx, fc::SundryCreditors, 1), wheatActuals + "TTTTTTTT");
    EXPECT_EQ(origins(*ctx, fc::SundryCreditors, 3), "TTTTTTTTTT");
    EXPECT_EQ(origins(*ctx, fc::SundryCreditors, fc::TradeRows::Total), total);
    EXPECT_EQ(origins(*ctx, fc::OtherCurrentLiabilities, 1001), "PPPPPPPPPP");
    EXPECT_TRUE(s->KeptFiguresUnsaved()) << "the percentage filled and not saved";
    const int wheat = rowOf(grid, "WHEAT"), rice = rowOf(grid, "RICE");
    for (int c = 5; c <= 8; ++c) {
        EXPECT_EQ(FigureOriginOf(grid, wheat, c), FigureOrigin::Typed) << c;
        EXPECT_EQ(FigureOriginOf(grid, rice, c), FigureOrigin::Typed) << c;
        if (c > 5) {
            EXPECT_EQ(FigureOriginOf(grid, percent, c), FigureOrigin::Typed) << c;
        }
    }
    EXPECT_DOUBLE_EQ(StoredFigure(grid, wheat, 6), 42);

    // A second workstation and a reopening read them as the user's.
    AppContext other(AppPaths(root.path()), &hooked);
    other.state = ctx->state;
    other.db.open(ConnectionSettings(other, dbName));
    EXPECT_EQ(origins(other, fc::SundryCreditors, 1), wheatActuals + "TTTTTTTT");
    EXPECT_EQ(origins(other, fc::SundryCreditors, 3), "TTTTTTTTTT");
    FlexGridModel again;
    auto reopened = open(again, fc::SundryCreditors);
    EXPECT_EQ(FigureOriginOf(again, rowOf(again, "WHEAT"), 6), FigureOrigin::Typed);

    // WHEAT's holding period doubled: the next tick names its years the box computed before, now the user's.
    ctx->db.exec(QString("UPDATE DBCMAProjectionDtl SET %1 WHERE cType=? AND nIGDID=1")
                     .arg(QStringList({"nActual1=60", "nActual2=60", "nEstimated=60", "nProjected1=60",
                                       "nProjected2=60", "nProjected3=60"})
                              .join(',')),
                 {QString(fc::CreditorDays)});
    const OverwritePlan plan = reopened->PlanAutoCalculate(again, true, 2);
    const QStringList asked = named(plan);
    for (int c = 5; c <= 8; ++c)
        EXPECT_TRUE(asked.contains("WHEAT|" + year(again, c) + "|42.00|84.00")) << asked.join('\n').toStdString();
    EXPECT_FALSE(asked.join('\n').contains("RICE")) << "its figures stay";
}
