// Sundry creditors and debtors computed from holding periods on a manufacturer with several raw materials and
// finished goods and a line of the user's own in each schedule: the box ticked in the schedule's window, Save,
// Back, a new opening, the statements, a settings save and two amount-format round trips all leave one row per
// item plus the user's line; the window shows exactly those rows under their total, and the balance sheet's line
// is that total. The figures are worked out by hand below.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QSqlQuery>

#include "app/AppWindows.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "engine/clsDBCalculation.h"
#include "entry/windows/EntryWindows.h"
#include "entry/windows/frmFlagType.h"
#include "grid/FormatAmount.h"
#include "grid/HeldAmount.h"
#include "projects/ProjectSettings.h"
#include "support/SampleBalanceSheet.h"
#include "support/SeenStatements.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

using SampleBalanceSheet::PutDirectExp;
using SampleBalanceSheet::PutItem;
using SampleBalanceSheet::PutRow;
using SampleBalanceSheet::Years;

// One row the schedule should hold: its item (0 for the user's line), its name and its ten amounts in "0.00" and
// as "0" shows them. In "0" the estimated and projected years are stored as shown; the actual years keep what they
// hold (the computed figures to the paisa that a new row took, or the typed ones).
struct Expected {
    double nIGDID;
    const char* name;
    YearValues paise;
    YearValues whole;
};

// A schedule as the test expects it.
struct Schedule {
    const char* code;
    const char* side;  // the balance sheet's work table
    const char* line;  // the balance sheet's caption
    QList<Expected> rows;
};

// Creditors: purchases x days / 360 per raw material, rounded to the paisa, then shown to the rupee in "0" (halves up).
//   STEEL  45 days: 300 350 400 440 480 520 -> 37.50 43.75 50.00 55.00 60.00 65.00; in "0" 38 44 50 55 60 65
//   COPPER 45 days: 150 180 210 230 250 270 -> (typed 7 and 8 kept) 26.25 28.75 31.25 33.75; in "0" 26 29 31 34
//   ZINC   60 days:  90 100 110 121 133 146 -> 15.00 16.67 18.33 20.17 22.17 24.33; in "0" 15 17 18 20 22 24
//   OTHER CREDITORS, the user's own: 10 in every year.
// Debtors: sales x days / 360 per finished good.
//   PIPES 30 days: 1200 1440 1800 2000 2200 2400 -> 100 120 150 166.67 183.33 200; in "0" 100 120 150 167 183 200
//   TUBES 60 days:  720  900 1080 1188 1296 1404 -> 120 150 180 198 216 234 (whole already)
//   OTHER DEBTORS, the user's own: 5 in every year.
const Schedule& Creditors() {
    static const Schedule s{
        fc::SundryCreditors,
        "TabBSCR",
        "SUNDRY CREDITORS",
        {{1, "STEEL", Years({37.5, 43.75, 50, 55, 60, 65}), Years({38, 44, 50, 55, 60, 65})},
         {2, "COPPER", Years({7, 8, 26.25, 28.75, 31.25, 33.75}), Years({7, 8, 26, 29, 31, 34})},
         {3, "ZINC", Years({15, 16.67, 18.33, 20.17, 22.17, 24.33}), Years({15, 17, 18, 20, 22, 24})},
         {0, "OTHER CREDITORS", SampleBalanceSheet::Flat(10), SampleBalanceSheet::Flat(10)}}};
    return s;
}
const Schedule& Debtors() {
    static const Schedule s{
        fc::SundryDebtors,
        "TabBSDR",
        "SUNDRY DEBTORS",
        {{4, "PIPES", Years({100, 120, 150, 166.67, 183.33, 200}), Years({100, 120, 150, 167, 183, 200})},
         {5, "TUBES", Years({120, 150, 180, 198, 216, 234}), Years({120, 150, 180, 198, 216, 234})},
         {0, "OTHER DEBTORS", SampleBalanceSheet::Flat(5), SampleBalanceSheet::Flat(5)}}};
    return s;
}

class SundryFromHoldingDaysTest : public WindowTest {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterEntryWindows(registry); }
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        InstallDerivedRowRefresh(*ctx);
        SampleBalanceSheet::MakeCurrent(*ctx, {.code = "SUN001", .unitType = 2, .projectionYears = 3});
        ctx->state.BaseYear = 2024;
        setFormat("0.00");
        PutItem(*ctx, 1, "IGDXRW", "STEEL");
        PutItem(*ctx, 2, "IGDXRW", "COPPER");
        PutItem(*ctx, 3, "IGDXRW", "ZINC");
        PutItem(*ctx, 4, "IGDFIN", "PIPES");
        PutItem(*ctx, 5, "IGDFIN", "TUBES");
        PutDirectExp(*ctx, "PURAMT", 1, 1, "STEEL", Years({300, 350, 400, 440, 480, 520}));
        PutDirectExp(*ctx, "PURAMT", 2, 2, "COPPER", Years({150, 180, 210, 230, 250, 270}));
        PutDirectExp(*ctx, "PURAMT", 3, 3, "ZINC", Years({90, 100, 110, 121, 133, 146}));
        PutDirectExp(*ctx, "SLSAMT", 4, 1, "PIPES", Years({1200, 1440, 1800, 2000, 2200, 2400}));
        PutDirectExp(*ctx, "SLSAMT", 5, 2, "TUBES", Years({720, 900, 1080, 1188, 1296, 1404}));
        PutRow(*ctx, "HSNDCR", 1, 1, "STEEL", SampleBalanceSheet::Flat(45));
        PutRow(*ctx, "HSNDCR", 2, 2, "COPPER", SampleBalanceSheet::Flat(45));
        PutRow(*ctx, "HSNDCR", 3, 3, "ZINC", SampleBalanceSheet::Flat(60));
        PutRow(*ctx, "HSNDDR", 4, 1, "PIPES", SampleBalanceSheet::Flat(30));
        PutRow(*ctx, "HSNDDR", 5, 2, "TUBES", SampleBalanceSheet::Flat(60));
        // Typed before the box is ticked: the user's own lines, COPPER's two actual years and the overseas share.
        PutRow(*ctx, "SNDCRD", 0, 1, "OTHER CREDITORS", SampleBalanceSheet::Flat(10));
        PutRow(*ctx, "SNDCRD", 2, 2, "COPPER", Years({7, 8}));
        PutRow(*ctx, "SNDCRD", 1002, 3, "% OF OVERSEAS SUNDRY CREDITORS", SampleBalanceSheet::Flat(10));
        PutRow(*ctx, "SNDDEB", 0, 1, "OTHER DEBTORS", SampleBalanceSheet::Flat(5));
    }

    void setFormat(const QString& format) {
        ctx->state.AmountFormat = format;
        ctx->db.exec(QString("DELETE FROM %1 WHERE cType='AMTFORMAT'").arg(Tables::Listfill));
        ctx->db.exec(QString("INSERT INTO %1 (cType,cName) VALUES ('AMTFORMAT',?)").arg(Tables::Listfill), {format});
    }
    // A settings save through the settings window's logic, in the format given.
    void saveSettings(const QString& format) {
        ProjectSettings settings(*ctx);
        std::optional<ProjectSettings::Settings> s = settings.LoadAdditionalInfo();
        ASSERT_TRUE(s.has_value());
        ASSERT_EQ(settings.Save(*s, format), ProjectSettings::SaveResult::Saved);
        EXPECT_EQ(ctx->state.AmountFormat, format);
    }

    frmFlagType* open(const char* code) {
        frmFlagType* w = openFor<frmFlagType>("frmFlagType", code);
        QApplication::processEvents();
        return w;
    }
    static void press(QWidget* w, const char* button) {
        w->findChild<cmd*>(button)->click();
        QApplication::processEvents();
    }

    // The stored rows of the schedule below its headings and its totals, and the balance sheet's line, as `s`
    // expects them in the format in use; then the window, opened afresh (or `w`), shows exactly them.
    void expectSchedule(const Schedule& s, const char* when, frmFlagType* w = nullptr) {
        SCOPED_TRACE(std::string(s.code) + " " + when + " in \"" + ctx->state.AmountFormat.toStdString() + "\"");
        const bool whole = ctx->state.AmountFormat == "0";
        // Stored: each item once, the user's line once, one total summing them.
        QSqlQuery q = ctx->db.query(QString("SELECT nIGDID,cParticular,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND "
                                            "cType=? ORDER BY nIGDID,RecID")
                                        .arg(YearColumnList(), Tables::DBCMAProjectionDtl),
                                    {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId, s.code});
        QStringList names;
        YearValues sum, total;  // the sum of the rows as the format shows them, and the stored total
        int totals = 0;
        while (q.next()) {
            const double id = q.value(0).toDouble();
            YearValues v;
            for (int y = 0; y < YearValues::Count; ++y) v[y] = q.value(2 + y).toDouble();
            if (id == fc::TradeRows::Total) {
                ++totals;
                total = v;
            }
            if (id >= fc::FirstHeadingRow) continue;
            names << q.value(1).toString();
            for (int y = 0; y < YearValues::Count; ++y) sum[y] += HeldAmount(v[y], ctx->state.AmountFormat);
            for (const Expected& e : s.rows) {
                if (e.name != q.value(1).toString()) continue;
                for (int y = 0; y < YearValues::Count; ++y)
                    EXPECT_DOUBLE_EQ(v[y], whole && y >= 2 ? e.whole[y] : e.paise[y]) << e.name << " year " << y;
            }
        }
        QStringList expectedNames;
        for (const Expected& e : s.rows) expectedNames << e.name;
        QStringList sortedNames = names, sortedExpected = expectedNames;
        sortedNames.sort();
        sortedExpected.sort();
        EXPECT_EQ(sortedNames, sortedExpected) << "each item once and the user's line";
        EXPECT_EQ(totals, 1);
        for (int y = 0; y < YearValues::Count; ++y) EXPECT_NEAR(total[y], sum[y], 1e-9) << "stored total " << y;

        // The balance sheet's line is that total.
        clsDBCalculation engine(*ctx);
        if (QString(s.side) == "TabBSCR")
            engine.clsFuncGetBalSheetCr(s.side);
        else
            engine.clsFuncGetBalSheetDr(s.side);
        QSqlQuery line = ctx->db.query(QString("SELECT %1 FROM %2 WHERE cParticular=?").arg(YearColumnList(), s.side),
                                       {QString(s.line)});
        ASSERT_TRUE(line.next());
        for (int y = 0; y < YearValues::Count; ++y)
            EXPECT_NEAR(line.value(y).toDouble(), total[y], 1e-9) << "balance sheet year " << y;

        // The window: the same rows once each, and its TOTAL the sum of the rows shown.
        const bool opened = w == nullptr;
        if (opened) w = open(s.code);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->findChild<QCheckBox*>("ChkAuto")->isChecked());
        FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
        QStringList shown;
        int totalRow = -1;
        for (int r = 2; r < grid->Rows(); ++r) {
            if (grid->ValueMatrix(r, 1) == fc::TradeRows::Total) totalRow = r;
            if (totalRow < 0) shown << grid->TextMatrix(r, 2);
        }
        ASSERT_GT(totalRow, 2);
        EXPECT_EQ(shown, expectedNames) << "the rows shown, in the order of the items, the user's line after them";
        for (int c = 3; c <= 5 + ctx->state.ProjectionYears; ++c) {
            double rows = 0;
            for (int r = 2; r < totalRow; ++r) rows += grid->ValueMatrix(r, c);
            EXPECT_NEAR(grid->ValueMatrix(totalRow, c), rows, 1e-9) << "shown total, column " << c;
            EXPECT_EQ(grid->TextMatrix(totalRow, c), FormatAmount(total[c - 3], ctx->state.AmountFormat))
                << "shown total as stored, column " << c;
            for (int r = 2; r < totalRow; ++r) {
                for (const Expected& e : s.rows) {
                    if (grid->TextMatrix(r, 2) != e.name) continue;
                    EXPECT_DOUBLE_EQ(grid->ValueMatrix(r, c), whole ? e.whole[c - 3] : e.paise[c - 3])
                        << e.name << " column " << c;
                }
            }
        }
        if (opened) host->UnloadChildForms();
        QApplication::processEvents();
    }
};

}  // namespace

// Tick, Save, Back, a new opening, the statements, a settings save and two format round trips: the same rows.
TEST_F(SundryFromHoldingDaysTest, ComputedCreditorsAndDebtorsHaveOneWriter) {
    for (const Schedule* s : {&Creditors(), &Debtors()}) {
        SCOPED_TRACE(s->code);
        frmFlagType* w = open(s->code);
        ASSERT_NE(w, nullptr);
        auto* box = w->findChild<QCheckBox*>("ChkAuto");
        ASSERT_FALSE(box->isChecked());
        // The user's own line shows before the box is ticked too.
        FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
        bool userLine = false;
        for (int r = 2; r < grid->Rows(); ++r) userLine = userLine || grid->TextMatrix(r, 2) == s->rows.last().name;
        EXPECT_TRUE(userLine);
        box->click();
        QApplication::processEvents();
        expectSchedule(*s, "ticked", w);
        press(w, "CmdSave");
        EXPECT_EQ(prompt.messages.value(prompt.messages.size() - 1), "Record Saved Successfully");
        expectSchedule(*s, "saved", w);
        // Saved again at once: nothing doubles.
        press(w, "CmdSave");
        expectSchedule(*s, "saved twice", w);
        press(w, "cmdExit");
        expectSchedule(*s, "reopened");
    }
    ComputeSeenStatements(*ctx, true);
    for (const Schedule* s : {&Creditors(), &Debtors()}) expectSchedule(*s, "after the statements");
    saveSettings("0.00");
    for (const Schedule* s : {&Creditors(), &Debtors()}) expectSchedule(*s, "after a settings save");
    for (int round = 1; round <= 2; ++round) {
        const std::string r = " round " + std::to_string(round);
        saveSettings("0");
        for (const Schedule* s : {&Creditors(), &Debtors()}) expectSchedule(*s, ("whole" + r).c_str());
        ComputeSeenStatements(*ctx, true);
        saveSettings("0.00");
        for (const Schedule* s : {&Creditors(), &Debtors()}) expectSchedule(*s, ("back" + r).c_str());
    }
    // The overseas creditors follow the total through the typed 10 %: estimated year 10 % of 104.58 = 10.46.
    EXPECT_DOUBLE_EQ(SampleBalanceSheet::RowValues(*ctx, fc::SundryCreditors, fc::TradeRows::Overseas)[2], 10.46);
}

// A schedule stored by an older program with every item twice (the engine's row and the window's copy, whose
// actual years the window showed) and two totals: the next computation keeps one row per item, with the actual
// years the window showed where it showed figures and the engine's where it showed nothing, and one total; the
// format round trips add nothing.
TEST_F(SundryFromHoldingDaysTest, ItemsStoredTwiceByAnOlderProgramKeepOneRowEach) {
    ctx->db.exec("UPDATE DBCMAAdditionalInfo SET nSunCr=1");
    FiguresStore(*ctx).deleteRows(fc::SundryCreditors);
    // The engine's rows: all ten computed years.
    PutRow(*ctx, "SNDCRD", 1, 1, "STEEL", Years({37.5, 43.75, 50, 55, 60, 65}));
    PutRow(*ctx, "SNDCRD", 2, 2, "COPPER", Years({18.75, 22.5, 26.25, 28.75, 31.25, 33.75}));
    PutRow(*ctx, "SNDCRD", 3, 3, "ZINC", Years({15, 16.67, 18.33, 20.17, 22.17, 24.33}));
    PutRow(*ctx, "SNDCRD", 1001, 4, "TOTAL", Years({71.25, 82.92, 94.58, 103.92, 113.42, 123.08}));
    // The window's copies: nothing typed in the actual years but COPPER's 7 and 8.
    PutRow(*ctx, "SNDCRD", 1, 5, "STEEL", Years({0, 0, 50, 55, 60, 65}));
    PutRow(*ctx, "SNDCRD", 2, 6, "COPPER", Years({7, 8, 26.25, 28.75, 31.25, 33.75}));
    PutRow(*ctx, "SNDCRD", 3, 7, "ZINC", Years({0, 0, 18.33, 20.17, 22.17, 24.33}));
    PutRow(*ctx, "SNDCRD", 1001, 8, "TOTAL", Years({7, 8, 94.58, 103.92, 113.42, 123.08}));
    PutRow(*ctx, "SNDCRD", 0, 9, "OTHER CREDITORS", SampleBalanceSheet::Flat(10));
    ComputeSeenStatements(*ctx, true);
    expectSchedule(Creditors(), "after the statements");
    saveSettings("0");
    expectSchedule(Creditors(), "whole");
    saveSettings("0.00");
    expectSchedule(Creditors(), "back");
}

// The window open while the statements write a row the grid has not got (a holding period typed for ZINC
// meanwhile): its Save stores the typed figures into the engine's row, never a second one, and the actual years
// it left empty keep the engine's figures.
TEST_F(SundryFromHoldingDaysTest, SaveOverRowsTheEngineWroteMeanwhileStoresNoCopy) {
    ctx->db.exec("UPDATE DBCMAAdditionalInfo SET nSunCr=1");
    ctx->db.exec("DELETE FROM DBCMAProjectionDtl WHERE cType='HSNDCR' AND nIGDID=3");
    frmFlagType* w = open(fc::SundryCreditors);
    ASSERT_NE(w, nullptr);
    PutRow(*ctx, "HSNDCR", 3, 3, "ZINC", SampleBalanceSheet::Flat(60));
    ComputeSeenStatements(*ctx, true);
    press(w, "CmdSave");
    expectSchedule(Creditors(), "saved over the statements", w);
    host->UnloadChildForms();
    expectSchedule(Creditors(), "reopened");
}

// Figures typed and not saved yet when the box is ticked stay in the grid and are stored by Save: a figure typed
// into the user's line, and an actual year typed into an item the engine had not written; the actual year left
// empty there shows what the engine computed for the new row.
TEST_F(SundryFromHoldingDaysTest, TypingNotSavedYetSurvivesTheTick) {
    frmFlagType* w = open(fc::SundryCreditors);
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    auto rowOf = [&](const QString& name) {
        for (int r = 2; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 2) == name) return r;
        return -1;
    };
    ASSERT_GT(rowOf("ZINC"), 1);
    ASSERT_GT(rowOf("OTHER CREDITORS"), 1);
    grid->setTextMatrix(rowOf("ZINC"), 3, "9.00");
    grid->setTextMatrix(rowOf("OTHER CREDITORS"), 5, "4.00");
    w->findChild<QCheckBox*>("ChkAuto")->click();
    QApplication::processEvents();
    auto expectShown = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(grid->TextMatrix(rowOf("ZINC"), 3), "9.00");
        EXPECT_EQ(grid->TextMatrix(rowOf("ZINC"), 4), "16.67");
        EXPECT_EQ(grid->TextMatrix(rowOf("ZINC"), 5), "18.33");
        EXPECT_EQ(grid->TextMatrix(rowOf("OTHER CREDITORS"), 5), "4.00");
        EXPECT_EQ(grid->TextMatrix(rowOf("STEEL"), 3), "37.50");
        // 50 + 26.25 + 18.33 + 4 in the estimated year, 37.50 + 7 + 9 + 10 in the first actual year.
        EXPECT_EQ(grid->TextMatrix(rowOf("TOTAL"), 5), "98.58");
        EXPECT_EQ(grid->TextMatrix(rowOf("TOTAL"), 3), "63.50");
    };
    expectShown("ticked");
    press(w, "CmdSave");
    expectShown("saved");
    EXPECT_DOUBLE_EQ(SampleBalanceSheet::RowValues(*ctx, fc::SundryCreditors, 3)[0], 9);
    EXPECT_DOUBLE_EQ(SampleBalanceSheet::RowValues(*ctx, fc::SundryCreditors, 0)[2], 4);
    EXPECT_DOUBLE_EQ(SampleBalanceSheet::RowValues(*ctx, fc::SundryCreditors, fc::TradeRows::Total)[2], 98.58);
    EXPECT_EQ(SampleBalanceSheet::RowCount(*ctx, fc::SundryCreditors, 3), 1);
}

// An item the engine does not compute (ZINC without a holding period) has no row of the computed creditors: its
// cells take no typing while the box is ticked, so nothing typed there is dropped by the next computation; the
// computed items' actual years take typing.
TEST_F(SundryFromHoldingDaysTest, AnItemTheEngineDoesNotComputeTakesNoTyping) {
    ctx->db.exec("UPDATE DBCMAAdditionalInfo SET nSunCr=1");
    ctx->db.exec("DELETE FROM DBCMAProjectionDtl WHERE cType='HSNDCR' AND nIGDID=3");
    frmFlagType* w = open(fc::SundryCreditors);
    ASSERT_NE(w, nullptr);
    FlexGrid* grid = w->findChild<FlexGrid*>("Grid");
    for (int r = 2; r < grid->Rows(); ++r) {
        const QString name = grid->TextMatrix(r, 2);
        if (name == "ZINC") {
            for (int c = 3; c <= 8; ++c) EXPECT_FALSE(grid->TakesTyping(r, c)) << c;
        } else if (name == "STEEL" || name == "COPPER") {
            EXPECT_TRUE(grid->TakesTyping(r, 3));
            EXPECT_TRUE(grid->TakesTyping(r, 4));
            EXPECT_FALSE(grid->TakesTyping(r, 5));
        }
    }
    // Its holding period typed and the box ticked again: the engine writes its row and its actual years open.
    PutRow(*ctx, "HSNDCR", 3, 3, "ZINC", SampleBalanceSheet::Flat(60));
    auto* box = w->findChild<QCheckBox*>("ChkAuto");
    box->click();
    box->click();
    QApplication::processEvents();
    ASSERT_TRUE(box->isChecked());
    for (int r = 2; r < grid->Rows(); ++r) {
        if (grid->TextMatrix(r, 2) != "ZINC") continue;
        EXPECT_TRUE(grid->TakesTyping(r, 3));
        EXPECT_EQ(grid->TextMatrix(r, 3), "15.00");
        EXPECT_EQ(grid->TextMatrix(r, 5), "18.33");
    }
}

// Twin projects reach the same typed figures through different histories: both computed their creditors and debtors
// in "0.00" (STEEL PIPES' debtors 750 x 30 / 360 = 62.50 in the first actual year, creditors 450 x 45 / 360 = 56.25);
// one then went to "0", had its first actual year's sales and purchases typed anew and computed there, and came back
// to "0.00"; the other had the same figures typed in "0.00". Both store the same rows and compute the same balance
// sheet: the actual years of the computed rows keep what the first computation gave them in both.
TEST_F(SundryFromHoldingDaysTest, TwinsWithTheSameTypedFiguresStoreTheSameRowsWhateverTheFormatHistory) {
    auto twin = [&](int id) {
        SampleBalanceSheet::MakeCurrent(*ctx, {.code = "TWN001",
                                               .id = id,
                                               .nature = "Trader",
                                               .unitType = 2,
                                               .projectionYears = 3,
                                               .sundryCr = 1,
                                               .sundryDr = 1});
        ctx->state.BaseYear = 2024;
        PutItem(*ctx, 7, "IGDFIN", "STEEL PIPES");
        // The sales and purchases as their window stores them: the item and the total.
        for (double row : {7, 1001}) {
            const QString name = row == 7 ? "STEEL PIPES" : "TOTAL";
            PutDirectExp(*ctx, "SLSAMT", row, row == 7 ? 1 : 2, name, Years({750, 800, 900, 1000, 1100, 1200}));
            PutDirectExp(*ctx, "PURAMT", row, row == 7 ? 1 : 2, name, Years({450, 500, 550, 600, 650, 700}));
        }
        PutRow(*ctx, "HSNDDR", 7, 1, "STEEL PIPES", SampleBalanceSheet::Flat(30));
        PutRow(*ctx, "HSNDCR", 7, 1, "STEEL PIPES", SampleBalanceSheet::Flat(45));
        PutRow(*ctx, "SNDDEB", 0, 1, "OTHER DEBTORS", SampleBalanceSheet::Flat(100));
    };
    auto makeCurrent = [&](int id) {
        ctx->state.CurrentClientCode = "TWN001";
        ctx->state.CurrentProjectId = id;
    };
    auto typeAnew = [&] {
        for (const char* code : {"SLSAMT", "PURAMT"})
            ctx->db.exec(QString("UPDATE %1 SET nActual1=? WHERE cCodeNo=? AND nProjID=? AND cType=? AND "
                                 "nIGDID IN (7,1001)")
                             .arg(Tables::DBCMADirectExp),
                         {QString(code) == "SLSAMT" ? 777 : 444, ctx->state.CurrentClientCode,
                          ctx->state.CurrentProjectId, QString(code)});
    };
    // The stored rows and the balance sheet's two sides as computed now.
    auto state = [&] {
        ComputeSeenStatements(*ctx, false);
        QStringList out = SampleBalanceSheet::Snapshot(*ctx);
        for (const char* side : {"TabBSCR", "TabBSDR"}) {
            QSqlQuery q = ctx->db.query(
                QString("SELECT RecID,cParticular,%1 FROM %2 ORDER BY RecID").arg(YearColumnList(), side));
            while (q.next()) {
                QStringList f;
                for (int i = 0; i < 2 + YearValues::Count; ++i) f << q.value(i).toString();
                out << QString(side) + "|" + f.join('|');
            }
        }
        return out;
    };
    twin(1);
    ComputeSeenStatements(*ctx, false);
    EXPECT_DOUBLE_EQ(SampleBalanceSheet::RowValues(*ctx, fc::SundryDebtors, 7)[0], 62.5);
    twin(2);
    ComputeSeenStatements(*ctx, false);

    makeCurrent(1);
    saveSettings("0");
    ComputeSeenStatements(*ctx, false);
    typeAnew();
    ComputeSeenStatements(*ctx, false);
    saveSettings("0.00");
    const QStringList first = state();

    makeCurrent(2);
    typeAnew();
    const QStringList second = state();
    EXPECT_EQ(first, second);
    EXPECT_DOUBLE_EQ(SampleBalanceSheet::RowValues(*ctx, fc::SundryDebtors, 7)[0], 62.5);
    EXPECT_DOUBLE_EQ(SampleBalanceSheet::RowValues(*ctx, fc::SundryCreditors, 7)[0], 56.25);
}
