// A project prepared in "0.00" whose typed figures have paise, switched to "0" for the bank through the
// settings, and back: in "0" every statement, form and schedule adds up as it is shown (support/FormsAddUp.h
// walks every report the viewer fills), and back in "0.00" every typed figure and every statement and form
// is what it was before the round trip. A manufacturer with stocks and quantities (a company), a partnership,
// a trading company and a service unit.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "app/AppWindows.h"
#include "core/ClientMaster.h"
#include "core/CurrentProject.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/CashBalancing.h"
#include "engine/DerivedRows.h"
#include "engine/FiguresStore.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "entry/StoredTotals.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "projects/ProjectSettings.h"
#include "reports/ReportCodes.h"
#include "reports/ReportLoader.h"
#include "support/FormsAddUp.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

struct Kind {
    const char* name;
    bool manufacturer;
    const char* status;
    const char* nature;  // the business nature when not the sample's own
};

class AddsUpAsShownTest : public DbTest, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        InstallDerivedRowRefresh(*ctx);
        prompt.defaultAnswer = Prompt::Answer::Yes;
    }

    // The sample built in "0.00" as its kind, with paise on every figure a user types.
    void build(const Kind& kind) {
        const QString code = "PAISE";
        SampleProject p = kind.manufacturer ? SampleProject::writeManufacturing(ctx->db, code)
                                            : SampleProject::writeTrading(ctx->db, code);
        SampleProject::writeBalanceSheetRows(ctx->db, p);
        if (QString(kind.status) == "03") SampleProject::writePartners(ctx->db, p);
        p.clientStatus = kind.status;
        if (kind.nature) {
            p.businessNature = kind.nature;
            ctx->db.exec(QString("UPDATE %1 SET cBussNature=? WHERE cCodeNo=?").arg(Tables::DBCMAProjectMaster),
                         {kind.nature, code});
        }
        ClientRecord c = BlankClientRecord();
        c.cCodeNo = code;
        c.cStatus = kind.status;
        c.cName = "CLIENT WITH PAISE";
        ClientMaster(*ctx).saveClient(c);
        p.makeCurrent(ctx->state);
        ctx->state.AmountFormat = "0.00";
        writeFormat("0.00");
        addPaise();
        // The schedules' stored totals as the windows store them.
        RecomputeStoredTotals(*ctx);
    }

    // Paise on every typed cell that holds a figure: a fraction a year and a row apart, so that the lines of a
    // statement round up and down.
    void addPaise() {
        static const double fractions[] = {0.37, 0.45, 0.26, 0.49, 0.18, 0.41, 0.33};
        const DerivedRows::Conditions conditions = DerivedRows::Conditions::Read(*ctx);
        const int first = DerivedRows::FirstShownYear(ctx->state.UnitType);
        int k = 0;
        for (const char* table : {Tables::DBCMAProjectionDtl, Tables::DBCMADirectExp}) {
            QSqlQuery q = ctx->db.query(QString("SELECT cType,nIGDID,RecID,%1 FROM %2 WHERE cCodeNo=? AND nProjID=?")
                                            .arg(YearColumnList(), table),
                                        ProjectKey::Current(ctx->state).params());
            struct Cell {
                QString code;
                double heading, recId;
                int year;
                double value;
            };
            QList<Cell> cells;
            while (q.next()) {
                const QString type = q.value(0).toString();
                // Percentages and quantities keep their figures.
                if (type == fc::ProvisionForTax || type.startsWith("QTY") || type.startsWith("HLD")) continue;
                // The sales total is the schedule's sum of its items; the sample's creditors and debtors come
                // from holding periods.
                if (type == fc::Sales && q.value(1).toDouble() == fc::SalesRows::Total) continue;
                if (type == fc::SundryCreditors || type == fc::SundryDebtors) continue;
                for (int y = 0; y < YearValues::Count; ++y) {
                    const double v = q.value(3 + y).toDouble();
                    if (v == 0 || v != std::round(v * 100) / 100) continue;
                    if (DerivedRows::IsDerived(conditions, type, q.value(1).toDouble(), y, first, table)) continue;
                    cells << Cell{type, q.value(1).toDouble(), q.value(2).toDouble(), y, v};
                }
            }
            for (const Cell& c : cells) {
                const double f = fractions[k++ % 7];
                typed_ << TypedCell{table, c.code, c.heading, c.recId, c.year, std::floor(c.value) + f};
                ctx->db.exec(QString("UPDATE %1 SET %2=? WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=? AND "
                                     "RecID=?")
                                 .arg(table, YearColumns[c.year]),
                             QVariantList{std::floor(c.value) + f} << ProjectKey::Current(ctx->state).params() << c.code
                                                                   << c.heading << c.recId);
            }
        }
        // The export break-up's fourth quarter as its window works it out: what the first three leave of the
        // export sales.
        QStringList fourth;
        for (const char* y : YearColumns)
            fourth << QString(
                          "%1=IFNULL((SELECT s.%1 FROM %2 s WHERE s.cCodeNo=b.cCodeNo AND s.nProjID=b.nProjID AND "
                          "s.cType='%3' AND s.nIGDID=%4 LIMIT 1),0)-IFNULL((SELECT SUM(q.%1) FROM (SELECT * FROM "
                          "%5) q WHERE q.cCodeNo=b.cCodeNo AND q.nProjID=b.nProjID AND q.cType=b.cType AND q.nIGDID "
                          "BETWEEN %6 AND %7),0)")
                          .arg(y, Tables::DBCMADirectExp, fc::Sales)
                          .arg(fc::SalesRows::Export)
                          .arg(Tables::DBCMAProjectionDtl)
                          .arg(fc::SalesBreakUpRows::Quarter1)
                          .arg(fc::SalesBreakUpRows::Quarter1 + 2);
        ctx->db.exec(QString("UPDATE %1 b SET %2 WHERE b.cCodeNo=? AND b.cType=? AND b.nIGDID=?")
                         .arg(Tables::DBCMAProjectionDtl, fourth.join(',')),
                     {ctx->state.CurrentClientCode, fc::ExportSales, fc::SalesBreakUpRows::Quarter4});
        // The partners' opening balances typed with paise.
        ctx->db.exec(QString("UPDATE %1 SET nActual1=nActual1+0.37 WHERE cCodeNo=? AND nIGDID=?")
                         .arg(Tables::DBCMAProjPartnerDtl),
                     {ctx->state.CurrentClientCode, fc::CapitalRows::Opening});
    }

    void writeFormat(const QString& format) {
        ctx->db.exec(QString("DELETE FROM %1 WHERE cType='AMTFORMAT'").arg(Tables::Listfill));
        ctx->db.exec(QString("INSERT INTO %1 (cType, cName) VALUES ('AMTFORMAT', ?)").arg(Tables::Listfill), {format});
    }

    // The amount format chosen in the settings and saved, as the user switches it.
    void switchTo(const QString& format) {
        ProjectSettings settings(*ctx);
        std::optional<ProjectSettings::Settings> s = settings.LoadAdditionalInfo();
        ASSERT_TRUE(s);
        ASSERT_EQ(settings.Save(*s, format), ProjectSettings::SaveResult::Saved);
        ASSERT_EQ(ctx->state.AmountFormat, format);
    }

    // Each figure typed with paise, where it differs from what was typed.
    struct TypedCell {
        QString table, code;
        double heading, recId;
        int year;
        double value;
    };
    QList<TypedCell> typed_;
    QStringList typedFiguresChanged() {
        QStringList out;
        for (const TypedCell& c : typed_) {
            const double now = ctx->db
                                   .scalar(QString("SELECT %1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType=? AND "
                                                   "nIGDID=? AND RecID=?")
                                               .arg(YearColumns[c.year], c.table),
                                           ProjectKey::Current(ctx->state).params() << c.code << c.heading << c.recId)
                                   .toDouble();
            if (now != c.value)
                out << QString("%1 %2 %3 %4 %5: %6 typed, %7 stored")
                           .arg(c.table, c.code)
                           .arg(c.heading)
                           .arg(c.recId)
                           .arg(YearColumns[c.year], NumberText15(c.value), NumberText15(now));
        }
        return out;
    }

    // Every report the viewer fills, as it shows it.
    QStringList reports() {
        QStringList out;
        for (const ReportCodeEntry& e : ReportCodeTable()) {
            if (!e.fill) continue;
            ctx->state.FlagType = e.code;
            FlexGridModel g;
            const ReportLoadResult loaded = ReportLoader(*ctx).Load(g);
            if (!loaded.filled) continue;
            for (int r = 0; r < g.Rows(); ++r) {
                QStringList cells{e.code};
                for (int c = 0; c < g.Cols(); ++c) cells << g.TextMatrix(r, c);
                out << cells.join('|');
            }
        }
        return out;
    }

    // What does not add up as shown. The sample's chart is written year by year without the lines of its
    // additions, so the check that a year without additions buys no fixed assets does not apply to it.
    QStringList notAddingUp() {
        QStringList out;
        for (const QString& d : FormsThatDoNotAddUp(*ctx, false))
            if (!d.contains("in a year without additions")) out << d;
        return out;
    }

    static QString differing(const QStringList& after, const QStringList& before) {
        QStringList differences;
        for (qsizetype i = 0; i < std::max(after.size(), before.size()); ++i)
            if (after.value(i) != before.value(i))
                differences << "after:  " + after.value(i) << "before: " + before.value(i);
        return differences.mid(0, 24).join('\n');
    }
};

}  // namespace

TEST_P(AddsUpAsShownTest, WholeNumbersAddUpAndTheRoundTripKeepsEveryFigure) {
    build(GetParam());
    if (HasFatalFailure()) return;
    switchTo("0.00");
    if (HasFatalFailure()) return;
    ASSERT_FALSE(typed_.isEmpty());
    const QStringList shown = reports();
    {
        SCOPED_TRACE("0.00 before the switch");
        const QStringList differences = notAddingUp();
        EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
    }
    switchTo("0");
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("0");
        const QStringList differences = notAddingUp();
        EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
        const QStringList rounded = typedFiguresChanged();
        EXPECT_TRUE(rounded.isEmpty()) << rounded.join('\n').toStdString();
    }
    switchTo("0.00");
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("back in 0.00");
        const QStringList differences = notAddingUp();
        EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
        const QStringList rounded = typedFiguresChanged();
        EXPECT_TRUE(rounded.isEmpty()) << rounded.join('\n').toStdString();
        const QString changed = differing(reports(), shown);
        EXPECT_TRUE(changed.isEmpty()) << changed.toStdString();
    }
}

// Each stock of two items typed with paise (46.80 and 31.50 at the first year end, each year more), every
// year's opening the previous closing as the panel's save carries it item by item; the sample's general
// reserve, typed as its closing alone, left out so that the cash has nothing to explain. In "0.00" and in
// "0": each account closes a stock on the figure the next year opens on, as shown (in "0" the 78.30 closing
// is 47 + 32 = 79, as the items show), and the cash flow and Form VI measure every change on the balance
// sheet's lines as shown and close each year on its cash (FormsThatDoNotAddUp).
TEST_P(AddsUpAsShownTest, StocksAndCashCloseOnWhatTheNextYearOpensOn) {
    const Kind& kind = GetParam();
    build(kind);
    if (HasFatalFailure()) return;
    struct Stock {
        const char* opening;
        const char* closing;
        int openingLine, closingLine;  // of the account
    };
    const QList<Stock> stocks = kind.manufacturer ? QList<Stock>{{fc::OpeningRawMaterial, fc::ClosingRawMaterial, 2, 4},
                                                                 {fc::OpeningWip, fc::ClosingWip, 9, 10},
                                                                 {fc::OpeningFinished, fc::ClosingFinished, 12, 13}}
                                                  : QList<Stock>{{fc::OpeningStock, fc::ClosingStock, 3, 6}};
    QList<int> years;  // in use, by index
    if (ctx->state.UnitType >= 1) years << 0;
    if (ctx->state.UnitType >= 2) years << 1;
    years << 2;
    for (int p = 0; p < std::min(ctx->state.ProjectionYears, 7); ++p) years << 3 + p;
    // The first year's opening as typed, every later one the year before's closing.
    const auto carried = [&](const YearValues& closing, double firstOpening) {
        YearValues opening;
        opening[years[0]] = firstOpening;
        for (int i = 1; i < years.size(); ++i) opening[years[i]] = closing[years[i - 1]];
        return opening;
    };
    FiguresStore store(*ctx);
    for (const Stock& st : stocks) {
        const QList<FigureRow> closing = store.rows(st.closing);
        ASSERT_FALSE(closing.isEmpty()) << st.closing;
        FigureRow first = closing.first(), second = first;
        second.nIGDID = 90;
        second.RecID = first.RecID + 90;
        second.cParticular = "SECOND ITEM";
        for (int y = 0; y < YearValues::Count; ++y) {
            first.values[y] = 46.80 + 10 * y;
            second.values[y] = 31.50 + 5 * y;
        }
        store.replaceRows(st.closing, {first, second});
        FigureRow firstOpening = first, secondOpening = second;
        firstOpening.values = carried(first.values, 40.65);
        secondOpening.values = carried(second.values, 25.75);
        store.replaceRows(st.opening, {firstOpening, secondOpening});
    }
    store.deleteRows(fc::GeneralReserve);

    for (const QString format : {"0.00", "0"}) {
        SCOPED_TRACE(format.toStdString());
        switchTo(format);
        if (HasFatalFailure()) return;
        clsDBCalculation engine(*ctx);
        if (kind.manufacturer)
            engine.clsFuncGetPnLMFC(Tables::DBCMATmpTable);
        else
            engine.clsFuncGetPnLTrad(Tables::DBCMATmpTable);
        std::map<int, YearValues> account;
        for (const StatementRow& r : StatementTable::Read(ctx->db, Tables::DBCMATmpTable))
            account[int(r.RecID)] = r.values;
        for (const Stock& st : stocks) {
            const YearValues& opening = account[st.openingLine];
            const YearValues& closing = account[st.closingLine];
            EXPECT_EQ(FormatAmount(closing[years[0]], format), QString(format == "0" ? "79" : "78.30")) << st.closing;
            for (int i = 1; i < years.size(); ++i)
                EXPECT_EQ(FormatAmount(opening[years[i]], format), FormatAmount(closing[years[i - 1]], format))
                    << st.opening << " of " << YearColumns[years[i]] << " against " << st.closing << " of "
                    << YearColumns[years[i - 1]];
        }
        const QStringList differences = notAddingUp();
        EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Projects, AddsUpAsShownTest,
                         ::testing::Values(Kind{"Manufacturer", true, "11", nullptr},
                                           Kind{"Partnership", false, "03", nullptr},
                                           Kind{"TradingCompany", false, "12", nullptr},
                                           Kind{"ServiceUnit", false, "01", "Service Industry"}),
                         [](const ::testing::TestParamInfo<Kind>& param) { return std::string(param.param.name); });
