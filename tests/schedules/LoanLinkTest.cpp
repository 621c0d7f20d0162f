// A loan's link with the profit and loss account and who wrote each year's interest: the question before a link
// names exactly the typed figures it would change (worked out from the terms typed, saved or not), Yes is worked
// out again as it is stored, a linked cash credit takes the interest of every year in use, unlinking keeps the
// link's figures to the paisa, and the grid, the schema and the restore points keep each year's origin.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>

#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/RestorePoints.h"
#include "core/Tables.h"
#include "core/clsDBUtility.h"
#include "engine/EngineSql.h"
#include "grid/FlexGridModel.h"
#include "grid/StoredFigure.h"
#include "grid/YearGridLayouts.h"
#include "platform/AppPaths.h"
#include "schedules/LoanRegister.h"
#include "support/SampleProject.h"
#include "support/TestConnection.h"
#include "support/TestServer.h"

namespace {

using LoanSchedule::Method;

class LoanLinkTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        sample = SampleProject::writeManufacturing(ctx->db, "LINKS");
        sample.makeCurrent(ctx->state);  // base year 2022, both actual years: the estimated year ends 31/03/2024
        ctx->state.ProjectionYears = 7;
        ctx->state.AmountFormat = "0.00";
        ctx->state.ParticularsHeading = "PARTICULARS";
        ctx->db.exec("DELETE FROM DBCMAInterestDtl WHERE cCodeNo='LINKS'");
        ctx->db.exec("DELETE FROM DBCMAProjectionDtl WHERE cCodeNo='LINKS' AND cType LIKE '%-INTBAL'");
        ctx->state.FlagType = fc::CashCredit;
    }

    static FlexGridModel loadedGrid(AppContext& c, LoanRegister& loans) {
        FlexGridModel grid;
        FormatYearGrid(grid, c.state, false);
        loans.LoadInterestRows(grid);
        return grid;
    }
    // A loan typed into the grid's last line, its ten years as typed ("" left empty), and stored: no terms.
    double typeLoan(const QString& particular, const QStringList& years) {
        LoanRegister loans(*ctx);
        FlexGridModel grid = loadedGrid(*ctx, loans);
        const int row = grid.Rows() - 1;
        grid.setTextMatrix(row, 2, particular);
        for (int i = 0; i < years.size(); ++i) grid.setTextMatrix(row, 3 + i, years[i]);
        grid.setRows(grid.Rows() + 1);
        loans.StoreInterestRows(grid);
        return grid.TextMatrix(row, 0).toDouble();
    }
    static LoanRegister::Details terms(const QString& amount, const QString& disbursed, const QString& rate,
                                       const QString& repayment = "", const QString& period = "0") {
        LoanRegister::Details d;
        d.particular = "Overdraft";
        d.amount = amount;
        d.disbursed = disbursed;
        d.repayment = repayment;
        d.rate = rate;
        d.period = period;
        d.mode = "Monthly";
        return d;
    }
    QVector<double> interest(double id, AppContext* c = nullptr) {
        AppContext& on = c ? *c : *ctx;
        QSqlQuery q = on.db.query(
            "SELECT " + YearColumnList() + " FROM DBCMAInterestDtl WHERE cCodeNo='LINKS' AND cType=? AND nIntID=?",
            {on.state.FlagType, id});
        QVector<double> v;
        if (q.next())
            for (int i = 0; i < YearValues::Count; ++i) v << q.value(i).toDouble();
        return v;
    }
    QString origins(double id) { return LoanRegister(*ctx).InterestOrigins(id).text(); }
    void setOrigins(double id, const QString& text) {
        ctx->db.exec("UPDATE DBCMAInterestDtl SET cOrigin=? WHERE cCodeNo='LINKS' AND cType=? AND nIntID=?",
                     {text, ctx->state.FlagType, id});
    }
    QVector<double> balanceRow(const QString& code, double id) {
        QSqlQuery q = ctx->db.query(
            "SELECT " + YearColumnList() + " FROM DBCMAProjectionDtl WHERE cCodeNo='LINKS' AND cType=? AND RecID=?",
            {code, id});
        QVector<double> v;
        if (q.next())
            for (int i = 0; i < YearValues::Count; ++i) v << q.value(i).toDouble();
        return v;
    }
    static QStringList named(const OverwritePlan& plan) {
        QStringList out;
        for (const OverwriteChange& c : plan.changes) out << c.row + " " + c.year + ": " + c.before + " -> " + c.after;
        return out;
    }
    // Another workstation on the same database, on the same project.
    std::unique_ptr<AppContext> otherWorkstation() {
        auto other = std::make_unique<AppContext>(AppPaths(root.path()), &otherPrompt);
        ConnectToTestDatabase(*other, root.path(), dbName);
        sample.makeCurrent(other->state);
        other->state.ProjectionYears = ctx->state.ProjectionYears;
        other->state.AmountFormat = ctx->state.AmountFormat;
        other->state.ParticularsHeading = "PARTICULARS";
        other->state.FlagType = ctx->state.FlagType;
        return other;
    }

    SampleProject sample;
    ScriptedPrompt otherPrompt;
};

// A cash credit of 25 at 10.50 % from 30/04/2021 bears 2.625 a year: 2.625 x 336 / 365 = 2.42 in the year ending
// 31/03/2022, its first, and 2.62 (a half to the even paisa) in every later one.
const QVector<double> kOverdraft{2.42, 2.62, 2.62, 2.62, 2.62, 2.62, 2.62, 2.62, 2.62, 2.62};

TEST_F(LoanLinkTest, TheQuestionNamesEveryTypedFigureTheLinkWouldChangeAndNothingElse) {
    // Typed in the register: a figure equal to the link's, a 0, one with a third decimal that shows as the link's
    // does, an empty year and a 3; then a year the program placed, two of unknown origin (a 5 and a 0).
    const double id = typeLoan("Overdraft", {"2.42", "0", "2.624", "", "3", "9", "5", "0", "", ""});
    ASSERT_EQ(origins(id), "TTT.TTTT..");
    setOrigins(id, "TTT.TP....");
    const QVector<double> typed = interest(id);

    // Linked with the terms typed in the details and not saved: the loan has none stored.
    const LoanRegister::Details d = terms("25", "30/04/2021", "10.50");
    const OverwritePlan plan = LoanRegister(*ctx).PlanLink(id, Method::FixedPrincipal, 0, d);
    EXPECT_EQ(
        named(plan),
        QStringList({"Overdraft: interest 31/03/2023: 0.00 -> 2.62", "Overdraft: interest 31/03/2024: 2.624 -> 2.62",
                     "Overdraft: interest 31/03/2026: 3.00 -> 2.62", "Overdraft: interest 31/03/2028: 5.00 -> 2.62"}));
    // The rehearsal left everything as it was.
    EXPECT_EQ(interest(id), typed);
    EXPECT_EQ(origins(id), "TTT.TP....");
    EXPECT_EQ(LoanRegister(*ctx).LoadLoanDetails(id)->amount, "0");
    EXPECT_TRUE(balanceRow(fc::CashCreditBalances, id).isEmpty());

    // Yes: the terms saved, the loan linked, every year the link's.
    double linkedId = id;
    ASSERT_TRUE(LoanRegister(*ctx).LinkAsAgreed(linkedId, Method::FixedPrincipal, 0, d, plan));
    EXPECT_EQ(linkedId, id);
    EXPECT_EQ(interest(id), kOverdraft);
    EXPECT_EQ(origins(id), "PPPPPPPPPP");
    const auto stored = LoanRegister(*ctx).LoadLoanDetails(id);
    EXPECT_EQ(stored->amount, "25");
    EXPECT_TRUE(stored->linked);
    EXPECT_EQ(balanceRow(fc::CashCreditBalances, id), QVector<double>(YearValues::Count, 25));

    // Linked again, nothing is typed any more: no question.
    EXPECT_TRUE(LoanRegister(*ctx).PlanLink(id, Method::FixedPrincipal, 0).empty());
}

TEST_F(LoanLinkTest, YesAfterAnotherWorkstationTypedIsRefusedUntilTheNewChangeIsAgreedTo) {
    const double id = typeLoan("Overdraft", {"", "", "3", "3"});
    const LoanRegister::Details d = terms("25", "30/04/2021", "10.50");
    const OverwritePlan asked = LoanRegister(*ctx).PlanLink(id, Method::FixedPrincipal, 0, d);
    ASSERT_EQ(asked.changes.size(), 2);

    // While the question is up, another workstation types 44 into a later year and saves.
    auto other = otherWorkstation();
    {
        LoanRegister loans(*other);
        FlexGridModel grid = loadedGrid(*other, loans);
        grid.setTextMatrix(2, 3 + 6, "44");
        TakeTypedFigure(grid, 2, 3 + 6);
        loans.StoreInterestRows(grid);
    }
    const QVector<double> before = interest(id);
    ASSERT_EQ(before[6], 44);

    OverwritePlan now;
    double linkedId = id;
    EXPECT_FALSE(LoanRegister(*ctx).LinkAsAgreed(linkedId, Method::FixedPrincipal, 0, d, asked, &now));
    EXPECT_EQ(named(now), named(asked) + QStringList{"Overdraft: interest 31/03/2028: 44.00 -> 2.62"});
    EXPECT_EQ(interest(id), before) << "nothing of the link is stored";
    EXPECT_EQ(LoanRegister(*ctx).LoadLoanDetails(id)->amount, "0");
    EXPECT_EQ(origins(id)[6], 'T');

    // Agreed to as it stands now: linked.
    EXPECT_TRUE(LoanRegister(*ctx).LinkAsAgreed(linkedId, Method::FixedPrincipal, 0, d, now));
    EXPECT_EQ(interest(id), kOverdraft);
}

// The link walks a cash credit's years from the first one in use: none before the year of its disbursement, that
// year by its days, every later year whole, the actual years too; an empty year is no typed figure.
TEST_F(LoanLinkTest, ALinkedCashCreditTakesTheInterestOfEveryYearInUse) {
    struct Case {
        const char* what;
        int baseYear;
        int unitType;
        const char* disbursed;
        QVector<double> expected;
    } cases[] = {
        // 4100 at 10 %: 410 a year; 410 x 336 / 365 = 377.42 in the year ending 31/03/2025.
        {"disbursed in the second actual year",
         2024,
         2,
         "30/04/2024",
         {0, 377.42, 410, 410, 410, 410, 410, 410, 410, 410}},
        {"disbursed before the actual years", 2024, 2, "30/04/2020", QVector<double>(10, 410)},
        // One actual year in use (the year ending 31/03/2024); the second actual year's column is not in use.
        // 410 x 276 / 366 = 309.18: the days from 30/06/2023 to 31/03/2024, both counted, in a year of 366.
        {"one actual year in use", 2024, 1, "30/06/2023", {309.18, 0, 410, 410, 410, 410, 410, 410, 410, 410}},
        {"disbursed in the estimated year", 2022, 2, "31/03/2024", {0, 0, 0, 410, 410, 410, 410, 410, 410, 410}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctx->db.exec("DELETE FROM DBCMAInterestDtl WHERE cCodeNo='LINKS'");
        ctx->db.exec("DELETE FROM DBCMAProjectionDtl WHERE cCodeNo='LINKS' AND cType LIKE '%-INTBAL'");
        ctx->state.BaseYear = c.baseYear;
        ctx->state.UnitType = c.unitType;
        // Saved by the register with its years left empty, then given its terms.
        const double id = typeLoan("Limit", {});
        double saved = id;
        LoanRegister::Details d = terms("4100", c.disbursed, "10");
        d.particular = "Limit";
        LoanRegister(*ctx).SaveLoanDetails(d, saved);
        EXPECT_TRUE(LoanRegister(*ctx).PlanLink(id, Method::FixedPrincipal, 0).empty()) << "nothing typed";
        FlexGridModel none;
        ASSERT_EQ(LoanRegister(*ctx).LinkWithProfitAndLoss(none, id, Method::FixedPrincipal, 0),
                  LoanRegister::Outcome::Done);
        EXPECT_EQ(interest(id), c.expected);
        EXPECT_EQ(origins(id), c.unitType == 1 ? "P.PPPPPPPP" : "PPPPPPPPPP") << "a year not in use is not written";
    }
}

// A cash credit linked before each year's origin was kept: its actual years were the user's then. A recomputation
// nobody is asked about (a change of the project's settings) leaves a typed one and computes an empty one.
TEST_F(LoanLinkTest, ARecomputationLeavesTheActualYearsALinkOfOldLeftTyped) {
    LoanRegister::Details d = terms("25", "30/04/2021", "10.50");
    d.linked = true;
    double typedId = 0, emptyId = 0;
    LoanRegister(*ctx).SaveLoanDetails(d, typedId);
    LoanRegister(*ctx).SaveLoanDetails(d, emptyId);
    ctx->db.exec(
        "UPDATE DBCMAInterestDtl SET nActual1=2.5, nActual2=2.6, nEstimated=1, cOrigin=NULL WHERE cCodeNo='LINKS' "
        "AND nIntID=?",
        {typedId});
    ctx->db.exec("UPDATE DBCMAInterestDtl SET nEstimated=1, cOrigin=NULL WHERE cCodeNo='LINKS' AND nIntID=?",
                 {emptyId});
    LoanRegister(*ctx).RecomputeLinkedLoans();
    QVector<double> kept = kOverdraft;
    kept[0] = 2.5;
    kept[1] = 2.6;
    EXPECT_EQ(interest(typedId), kept);
    EXPECT_EQ(origins(typedId), "..PPPPPPPP");
    EXPECT_EQ(interest(emptyId), kOverdraft);
    EXPECT_EQ(origins(emptyId), "PPPPPPPPPP");
}

// Unlinking keeps what the link computes to the paisa, as the program's figures: the same loan unlinked in whole
// rupees and in "0.00" stores the same rows, so a format switched later changes neither.
TEST_F(LoanLinkTest, UnlinkingKeepsTheLinksFiguresToThePaisaWhateverTheFormat) {
    for (const char* type : {fc::TermLoan, fc::CashCredit}) {
        SCOPED_TRACE(type);
        ctx->state.FlagType = type;
        const bool termLoan = QString(type) == fc::TermLoan;
        QList<double> twins;
        for (const char* format : {"0", "0.00"}) {
            ctx->state.AmountFormat = format;
            LoanRegister::Details d =
                termLoan ? terms("40", "30/04/2022", "11", "31/05/2023", "60") : terms("21.3", "30/04/2022", "7.77");
            d.linked = true;
            double id = 0;
            LoanRegister(*ctx).SaveLoanDetails(d, id);
            FlexGridModel none;
            ASSERT_EQ(LoanRegister(*ctx).LinkWithProfitAndLoss(none, id, Method::FixedPrincipal, 0),
                      LoanRegister::Outcome::Done);
            if (QString(format) == "0") {
                for (double v : interest(id)) EXPECT_EQ(v, std::round(v)) << "a linked loan is held as shown";
            }
            LoanRegister(*ctx).StoreLink(id, false);
            twins << id;
        }
        const QVector<double> rupees = interest(twins[0]), paise = interest(twins[1]);
        EXPECT_EQ(rupees, paise);
        bool fractions = false;
        for (double v : paise) fractions = fractions || v != std::round(v);
        EXPECT_TRUE(fractions) << "the figures have paise";
        EXPECT_EQ(origins(twins[0]), termLoan ? "..PPPPPPPP" : "PPPPPPPPPP");
        EXPECT_EQ(origins(twins[1]), origins(twins[0]));
        for (const QString& code : LoanRegister::BalanceCodes(type))
            EXPECT_EQ(balanceRow(code, twins[0]), balanceRow(code, twins[1])) << code.toStdString();
        // Linked again, nothing is asked: the figures are the program's.
        EXPECT_TRUE(LoanRegister(*ctx).PlanLink(twins[0], Method::FixedPrincipal, 0).empty());
    }
}

// The grid stores who wrote each year: a year typed into is typed (a 0 too, and a figure typed again as it
// showed), an emptied one holds nothing typed, one left alone keeps its origin; a reload and another workstation
// read them so, and the next link names the typed ones only.
TEST_F(LoanLinkTest, TheGridStoresWhoWroteEachYear) {
    ctx->state.FlagType = fc::TermLoan;
    LoanRegister::Details d = terms("40", "30/04/2022", "11", "31/05/2023", "60");
    d.linked = true;
    double id = 0;
    LoanRegister(*ctx).SaveLoanDetails(d, id);
    FlexGridModel none;
    LoanRegister(*ctx).LinkWithProfitAndLoss(none, id, Method::FixedPrincipal, 0);
    LoanRegister(*ctx).StoreLink(id, false);
    ASSERT_EQ(origins(id), "..PPPPPPPP");
    const QVector<double> placed = interest(id);

    LoanRegister loans(*ctx);
    FlexGridModel grid = loadedGrid(*ctx, loans);
    // Typed as the grid's editor types: the text, then the cell taken as the user's.
    const auto type = [&grid](int col, const char* text) {
        grid.setTextMatrix(2, col, text);
        TakeTypedFigure(grid, 2, col);
    };
    type(3, "1.5");  // actual year typed
    type(5, "4");    // estimated year typed over the link's figure
    type(6, "0");    // a typed 0
    type(7, "");     // emptied
    // The next year typed again as it shows: the user's from now on.
    const QString shown = grid.TextMatrix(2, 8);
    TakeTypedFigure(grid, 2, 8);
    grid.setTextMatrix(2, 8, shown);
    loans.StoreInterestRows(grid);
    EXPECT_EQ(origins(id), "T.TT.TPPPP");

    auto other = otherWorkstation();
    EXPECT_EQ(LoanRegister(*other).InterestOrigins(id).text(), "T.TT.TPPPP");
    // Reloaded and stored untouched: nothing changes.
    {
        LoanRegister again(*ctx);
        FlexGridModel reloaded = loadedGrid(*ctx, again);
        again.StoreInterestRows(reloaded);
        EXPECT_EQ(origins(id), "T.TT.TPPPP");
    }
    const OverwritePlan plan = LoanRegister(*ctx).PlanLink(id, Method::FixedPrincipal, 0);
    QStringList years;
    for (const OverwriteChange& c : plan.changes) years << c.year;
    EXPECT_EQ(years, QStringList({"31/03/2024", "31/03/2025"}))
        << "the typed years whose figure changes: not the emptied or the placed ones, nor the one typed as it was";
    EXPECT_EQ(interest(id)[9], placed[9]);
}

// An older database gets the column empty (NULL), every year of unknown origin: a figure not 0 counts as typed.
// A restore point carries each year's origin.
TEST_F(LoanLinkTest, TheSchemaUpgradeAndTheRestorePointsKeepTheOrigins) {
    const double legacy = typeLoan("Old Limit", {"", "", "3"});
    const double kept = typeLoan("Kept Limit", {"1", "0"});
    ctx->db.execText("ALTER TABLE DBCMAInterestDtl DROP COLUMN cOrigin");
    clsDBUtility(*ctx).CreateDBCMA();
    EXPECT_EQ(ctx->db
                  .scalar("SELECT IS_NULLABLE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() AND "
                          "TABLE_NAME='DBCMAInterestDtl' AND COLUMN_NAME='cOrigin'")
                  .toString(),
              "YES");
    EXPECT_TRUE(ctx->db.scalar("SELECT cOrigin FROM DBCMAInterestDtl WHERE nIntID=?", {legacy}).isNull());
    LoanRegister::Details d = terms("25", "30/04/2021", "10.50");
    EXPECT_EQ(named(LoanRegister(*ctx).PlanLink(legacy, Method::FixedPrincipal, 0, d)),
              QStringList{"Old Limit: interest 31/03/2024: 3.00 -> 2.62"});

    // Stored again by the grid: the origins are written, a year nobody typed into since as of unknown origin.
    LoanRegister loans(*ctx);
    FlexGridModel grid = loadedGrid(*ctx, loans);
    grid.setTextMatrix(3, 4, "0");
    TakeTypedFigure(grid, 3, 4);
    loans.StoreInterestRows(grid);
    EXPECT_EQ(origins(kept), ".T........") << "only the year typed since is known";
    EXPECT_EQ(origins(legacy), "..........");

    ctx->now = [] { return QDateTime(QDate(2027, 1, 3), QTime(17, 5, 9)); };
    RestorePoints points(*ctx);
    ASSERT_FALSE(points.WriteRestorePoint().isEmpty());
    const RestorePoints::Scan scan = points.ScanFile();
    ASSERT_EQ(scan.entries.size(), 1);
    const RestorePoints::Recovery r = points.Recover(scan.entries[0], scan.paths[0]);
    ASSERT_EQ(r.outcome, RestorePoints::Recovery::Outcome::Restored);
    EXPECT_EQ(
        ctx->db.scalar("SELECT cOrigin FROM `" + r.database + "`.DBCMAInterestDtl WHERE nIntID=?", {kept}).toString(),
        ".T........");
    EXPECT_EQ(
        ctx->db.scalar("SELECT cOrigin FROM `" + r.database + "`.DBCMAInterestDtl WHERE nIntID=?", {legacy}).toString(),
        "..........");
    ctx->db.execText("DROP DATABASE IF EXISTS `" + r.database + "`");
}

}  // namespace
