// Who wrote each figure of the sales and purchase windows: every writer of their year cells (the Auto / Manual choice,
// the growth carried by "Auto Calculate", an edit's carry) run with Yes over figures the user typed, and each cell's
// origin read back after a save, a reload, another workstation's opening and a round trip through whole rupees.
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QSqlQuery>
#include <functional>

#include "controls/FlexGrid.h"
#include "controls/WidgetTestSupport.h"
#include "core/Connection.h"
#include "core/Database.h"
#include "engine/EngineSql.h"
#include "entry/DetailScheduleLayout.h"
#include "entry/ItemAmountLayout.h"
#include "entry/ItemAmountStore.h"
#include "entry/windows/EntryWindows.h"
#include "entry/windows/frmDirectExp.h"
#include "grid/StoredFigure.h"
#include "grid/YearGridLayouts.h"
#include "platform/AppPaths.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

using SampleBalanceSheet::Years;

// The grid rows of the two items and the amount column of a year (0 the first actual year).
constexpr int kGrey = 2, kSteel = 3;
int AmountCol(int year) { return 3 + 2 * year; }

// What the user typed and saved: whole figures that equal a computed one as whole rupees show it (Grey Castings'
// estimated 720 for 720.36), figures with paise, zeros (the rest of the ten years too).
const YearValues kTypedGrey = Years({540, 630.25, 720, 0, 900.4});
const YearValues kTypedSteel = Years({100, 0, 110.5, 120, 0});

class ItemAmountOriginCensusTest : public WindowTest {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterEntryWindows(registry); }

    // A trader's project in `format`: Grey Castings' sales computed from its quantities and prices (72 x 10.005 =
    // 720.36, 80 x 10, 90 x 10) and its purchases from its production (74 x 5.5 = 407, 82 x 5, 92 x 5) and purchase
    // price; Steel Box has no price.
    void project(const QString& code, const QString& format) {
        SampleBalanceSheet::MakeCurrent(*ctx, {.code = code, .nature = "Trader", .unitType = 2, .projectionYears = 2});
        ctx->state.BaseYear = 2024;
        ctx->state.QtyDetailsOn = true;
        ctx->state.AmountFormat = format;
        ctx->state.StatementType = "PNLTRD";
        SampleBalanceSheet::PutItem(*ctx, 1, "IGDFIN", "Grey Castings");
        SampleBalanceSheet::PutItem(*ctx, 2, "IGDFIN", "Steel Box");
        SampleBalanceSheet::PutDirectExp(*ctx, "QSALES", 1, 1, "Grey Castings", Years({60, 70, 72, 80, 90}));
        SampleBalanceSheet::PutRow(*ctx, "SLSPRC", 1, 1, "Grey Castings", Years({9, 9, 10.005, 10, 10}));
        SampleBalanceSheet::PutRow(*ctx, "PURPRC", 1, 1, "Grey Castings", Years({5, 5, 5.5, 5, 5}));
        SampleBalanceSheet::PutRow(*ctx, "QOPSTK", 1, 1, "Grey Castings", Years({10}));
        SampleBalanceSheet::PutRow(*ctx, "QCSSTK", 1, 1, "Grey Castings", Years({12, 14, 16, 18, 20}));
    }
    // The typed figures stored as the user's own, in Manual mode.
    void putTyped(const QString& code) {
        SampleBalanceSheet::PutDirectExp(*ctx, code, 1, 1, "Grey Castings", kTypedGrey);
        SampleBalanceSheet::PutDirectExp(*ctx, code, 2, 2, "Steel Box", kTypedSteel);
        ctx->db.exec("UPDATE DBCMADirectExp SET cOrigin='TTTTTTTTTT',nOptAuto=1 WHERE cCodeNo=? AND cType=?",
                     {ctx->state.CurrentClientCode, code});
    }
    frmDirectExp* open(const QString& code) {
        ctx->state.FlagType = code;
        auto* w = qobject_cast<frmDirectExp*>(host->openWindow("frmDirectExp"));
        if (w) widgettest::showActive(*host);
        return w;
    }
    // The stored rows of a code (numbers, mode, particulars, the nineteen year columns and the origins), without the
    // project's key.
    QStringList storedRows(const QString& code) {
        QSqlQuery q = ctx->db.query(
            "SELECT nIGDID,RecID,nOptAuto,cParticular,nActual1,nActual2Per,nActual2,nEstimatedPer,nEstimated,"
            "nProjected1Per,nProjected1,nProjected2Per,nProjected2,nProjected3Per,nProjected3,nProjected4Per,"
            "nProjected4,nProjected5Per,nProjected5,nProjected6Per,nProjected6,nProjected7Per,nProjected7,cOrigin "
            "FROM DBCMADirectExp WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY RecID",
            ProjectKey::Current(ctx->state).params() << code);
        QStringList rows;
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < 24; ++i) fields << q.value(i).toString();
            rows << fields.join('|');
        }
        return rows;
    }
    QString storedOrigins(const QString& code, int item) {
        return ctx->db
            .scalar("SELECT cOrigin FROM DBCMADirectExp WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=?",
                    ProjectKey::Current(ctx->state).params() << code << item)
            .toString();
    }
};

void Choose(frmDirectExp* w, const char* option) {
    w->findChild<QRadioButton*>(option)->click();
    QApplication::processEvents();
}

// One writer of the year cells, run with the cursor on a cell and answered Yes.
struct Writer {
    const char* name;
    const char* code;
    int row, col;  // the cursor
    std::function<void(frmDirectExp*, FlexGrid*)> run;
    int greyFrom, steelFrom;  // the first year each item's row takes from the program (10: none)
    int questions;            // the questions the writer asks
};

}  // namespace

TEST_F(ItemAmountOriginCensusTest, EachWriterLeavesTheCellsItsRuleDoesNotComputeAsTyped) {
    const auto autoChoice = [](frmDirectExp* w, FlexGrid*) { Choose(w, "OptAuto0"); };
    const Writer writers[] = {
        {"Auto, the cursor on the first actual year", "SLSAMT", kGrey, 3, autoChoice, 2, 10, 1},
        {"Auto, the cursor on a typed year of an item without a price", "SLSAMT", kSteel, 7, autoChoice, 2, 10, 1},
        {"Auto on the purchases", "PURAMT", kGrey, 3, autoChoice, 2, 10, 1},
        {"Manual with Auto Calculate ticked carries the current year's growth", "SLSAMT", kSteel, 7,
         [](frmDirectExp* w, FlexGrid* g) {
             Choose(w, "OptAuto0");
             w->findChild<QCheckBox*>("ChkAuto")->setChecked(true);
             g->Select(kSteel, 7);
             Choose(w, "OptAuto1");
         },
         2, 3, 2},
        {"an edit with Auto Calculate ticked carries its growth", "PURAMT", kSteel, 5,
         [](frmDirectExp* w, FlexGrid* g) {
             w->findChild<QCheckBox*>("ChkAuto")->setChecked(true);
             g->Select(kSteel, 5);
             g->setFocus();
             widgettest::typeFocused(g, "0\r");  // a typed 0 again: the later years grow from it
         },
         10, 2, 1},
    };
    int variant = 0;
    for (const Writer& k : writers) {
        SCOPED_TRACE(k.name);
        host->UnloadChildForms();
        project(QString("CEN%1").arg(++variant), "0.00");
        putTyped(k.code);
        frmDirectExp* w = open(k.code);
        ASSERT_NE(w, nullptr);
        FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
        ASSERT_EQ(grid->TextMatrix(kGrey, 2), "Grey Castings");
        ASSERT_EQ(grid->TextMatrix(kSteel, 2), "Steel Box");
        grid->Select(k.row, k.col);
        prompt.messages.clear();
        prompt.answers = QList<Prompt::Answer>(k.questions, Prompt::Answer::Yes);
        k.run(w, grid);
        EXPECT_EQ(prompt.messages.size(), k.questions) << prompt.messages.join("\n---\n").toStdString();

        // Who wrote each year as the grid holds it, and as stored.
        const auto expected = [&](int row, int year) {
            return year >= (row == kGrey ? k.greyFrom : k.steelFrom) ? FigureOrigin::Placed : FigureOrigin::Typed;
        };
        const auto expectOrigins = [&](const FlexGridModel& g, const char* when) {
            SCOPED_TRACE(when);
            for (int row : {kGrey, kSteel})
                for (int year = 0; year < YearValues::Count; ++year) {
                    const int col = AmountCol(year);
                    EXPECT_EQ(FigureOriginOf(g, row, col), expected(row, year)) << "row " << row << ", year " << year;
                    if (expected(row, year) == FigureOrigin::Typed) {
                        EXPECT_EQ(StoredFigure(g, row, col), (row == kGrey ? kTypedGrey : kTypedSteel)[year])
                            << "row " << row << ", year " << year;
                    }
                }
        };
        expectOrigins(grid->model(), "written");
        QString greyStored, steelStored;
        for (int year = 0; year < YearValues::Count; ++year) {
            greyStored += expected(kGrey, year) == FigureOrigin::Placed ? 'P' : 'T';
            steelStored += expected(kSteel, year) == FigureOrigin::Placed ? 'P' : 'T';
        }
        click(w, "CmdSave");
        EXPECT_EQ(storedOrigins(k.code, 1), greyStored);
        EXPECT_EQ(storedOrigins(k.code, 2), steelStored);
        const QStringList saved = storedRows(k.code);
        expectOrigins(grid->model(), "opened again");
        // Opened again in Auto, the years computed take no typing (the purchases show them as stored); in Manual every
        // year does.
        const bool inAuto = w->findChild<QRadioButton*>("OptAuto0")->isChecked();
        EXPECT_EQ(inAuto, k.greyFrom == 2 && k.steelFrom == 10);
        for (int year = 0; year < 5; ++year) {
            EXPECT_EQ(grid->TakesTyping(kGrey, AmountCol(year)), !inAuto || year < 2) << "year " << year;
            EXPECT_TRUE(grid->TakesTyping(kSteel, AmountCol(year))) << "year " << year;
        }

        // Another workstation reads the same.
        {
            ScriptedPrompt otherPrompt;
            AppContext other(AppPaths(root.path()), &otherPrompt);
            other.state = ctx->state;
            other.db.open(ConnectionSettings(other, dbName));
            FlexGridModel g;
            FormatExpenseGrid(g, other.state);
            ItemAmountLayout::BuildFixedRows(g, k.code, other.state, ReadGoodsItems(other, "IGDFIN"));
            ItemAmountStore(other, k.code, false).LoadAmountRows(g, false);
            expectOrigins(g, "on another workstation");
            other.db.close();
        }

        // Saved in whole rupees and back in rupees and paise: the same rows, and who wrote each figure as before.
        for (const char* format : {"0", "0.00"}) {
            ctx->state.AmountFormat = format;
            w->loadForCode(k.code);
            click(w, "CmdSave");
        }
        EXPECT_EQ(storedRows(k.code), saved);
        expectOrigins(grid->model(), "after the round trip through whole rupees");
        prompt.defaultAnswer = Prompt::Answer::No;
    }
    host->UnloadChildForms();
}

// Twin projects that reach the same typed sales through different histories store the same rows: one typed in
// rupees and paise, Auto chosen and saved; the other typed in whole rupees, saved, Auto chosen and saved, then taken
// to rupees and paise where the figures with paise are typed again and saved.
TEST_F(ItemAmountOriginCensusTest, TwinsReachingTheSameTypedSalesStoreTheSameRows) {
    const auto type = [&](FlexGrid* g, int row, int col, const QString& text) {
        g->Select(row, col);
        g->setFocus();
        widgettest::typeFocused(g, text + "\r");
        QApplication::processEvents();
    };
    // The years typed in order (the first actual year first: the second follows it until typed itself).
    const auto typeAll = [&](FlexGrid* g, int row, const QStringList& figures) {
        for (int year = 0; year < figures.size(); ++year) type(g, row, AmountCol(year), figures[year]);
    };
    QMap<QString, QStringList> stored;
    for (const char* twin : {"TWINA", "TWINB"}) {
        SCOPED_TRACE(twin);
        host->UnloadChildForms();
        const bool wholeFirst = QString(twin) == "TWINB";
        project(twin, wholeFirst ? "0" : "0.00");
        frmDirectExp* w = open("SLSAMT");
        ASSERT_NE(w, nullptr);
        FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
        w->findChild<QRadioButton*>("OptAuto1")->click();
        QApplication::processEvents();
        ASSERT_TRUE(w->findChild<QRadioButton*>("OptAuto1")->isChecked());
        prompt.answers.clear();
        prompt.defaultAnswer = Prompt::Answer::Yes;
        if (wholeFirst) {
            typeAll(grid, kGrey, {"540", "630", "720", "0", "900"});
            typeAll(grid, kSteel, {"100", "0", "110", "120", "0"});
            click(w, "CmdSave");
            Choose(w, "OptAuto0");
            click(w, "CmdSave");
            ctx->state.AmountFormat = "0.00";
            w->loadForCode("SLSAMT");
            type(grid, kGrey, AmountCol(1), "630.25");
            type(grid, kSteel, AmountCol(2), "110.5");
        } else {
            typeAll(grid, kGrey, {"540", "630.25", "720", "0", "900"});
            typeAll(grid, kSteel, {"100", "0", "110.5", "120", "0"});
            click(w, "CmdSave");
            Choose(w, "OptAuto0");
        }
        click(w, "CmdSave");
        stored[twin] = storedRows("SLSAMT");
        EXPECT_EQ(storedOrigins("SLSAMT", 1), "TTPPPPPPPP");
        EXPECT_EQ(storedOrigins("SLSAMT", 2).left(5), "TTTTT");
    }
    EXPECT_EQ(stored["TWINA"], stored["TWINB"]);
    prompt.defaultAnswer = Prompt::Answer::No;
    host->UnloadChildForms();
}
