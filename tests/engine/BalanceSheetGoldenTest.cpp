// The balance sheets of the sample projects after the whole road (profit and loss account, cash
// balancing, liabilities, cash balancing, assets), compared cell by cell with the expected statements
// in golden/balance/ (derived by golden/balance/derive_balance_sheet.py from the same figures, and from
// the same samples with fractional figures that the golden file writes first).
#include <QSqlQuery>
#include <map>

#include "EngineTestHelpers.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "engine/CashBalancing.h"
#include "engine/clsDBCalculation.h"
#include "support/GoldenTable.h"
#include "support/SampleProject.h"
#include "support/SeenStatements.h"
#include "support/TestServer.h"

namespace {

QList<GoldenRow> ReadWorkTable(AppContext& ctx, const QString& table) {
    QList<GoldenRow> rows;
    for (const StatementRow& r : StatementTable::Read(ctx.db, table))
        rows << MakeRow({QString::number(r.RecID)}, r.cParticular, r.values);
    return rows;
}

QList<GoldenRow> ReadStored(AppContext& ctx, const QString& cType) {
    QList<GoldenRow> rows;
    QSqlQuery q = ctx.db.query(QString("SELECT nIGDID,RecID,cParticular,nActual1,nActual2,nEstimated,nProjected1,"
                                       "nProjected2,nProjected3,nProjected4,nProjected5,nProjected6,nProjected7 "
                                       "FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY nIGDID,RecID")
                                   .arg(Tables::DBCMAProjectionDtl),
                               {ctx.state.CurrentClientCode, ctx.state.CurrentProjectId, cType});
    while (q.next()) {
        YearValues v;
        for (int i = 0; i < YearValues::Count; ++i) v[i] = q.value(3 + i).toDouble();
        rows << MakeRow({cType, QString::number(q.value(0).toInt()), QString::number(q.value(1).toInt())},
                        q.value(2).toString(), v);
    }
    return rows;
}

QList<GoldenRow> ReadPartners(AppContext& ctx) {
    QList<GoldenRow> rows;
    QSqlQuery q = ctx.db.query(QString("SELECT nPID,nIGDID,RecID,cParticular,nActual1,nActual2,nEstimated,"
                                       "nProjected1,nProjected2,nProjected3,nProjected4,nProjected5,nProjected6,"
                                       "nProjected7 FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType='SHRCAP' "
                                       "ORDER BY nPID,nIGDID,RecID")
                                   .arg(Tables::DBCMAProjPartnerDtl),
                               {ctx.state.CurrentClientCode, ctx.state.CurrentProjectId});
    while (q.next()) {
        YearValues v;
        for (int i = 0; i < YearValues::Count; ++i) v[i] = q.value(4 + i).toDouble();
        rows << MakeRow({QString::number(q.value(0).toInt()), QString::number(q.value(1).toInt()),
                         QString::number(q.value(2).toInt())},
                        q.value(3).toString(), v);
    }
    return rows;
}

QString GoldenDir() { return QString(QYL_TESTS_DIR) + "/engine/golden/balance"; }

}  // namespace

class BalanceSheetGoldenTest : public DbTest {};
// One test per golden file, so that one mismatch never hides the others.
class BalanceSheetGoldenFileTest : public DbTest, public ::testing::WithParamInterface<QString> {};

TEST_F(BalanceSheetGoldenTest, EveryCaseHasItsGoldenFile) {
    EXPECT_EQ(GoldenFileNames(GoldenDir()).size(), 6) << GoldenDir().toStdString();
}

TEST_P(BalanceSheetGoldenFileTest, SampleProjectAfterTheWholeRoad) {
    const GoldenFile g = ReadGoldenFile(GoldenDir() + "/" + GetParam());
    ASSERT_TRUE(g.error.isEmpty()) << g.error.toStdString();
    const QString kind = g.settings.value("kind");
    ASSERT_TRUE(kind == "mfc" || kind == "trd" || kind == "prt");
    // "prt" is the trader run as a partnership.
    const QString code = "BS" + kind.toUpper();
    SampleProject p =
        kind == "mfc" ? SampleProject::writeManufacturing(ctx->db, code) : SampleProject::writeTrading(ctx->db, code);
    SampleProject::writeBalanceSheetRows(ctx->db, p);
    if (kind == "prt") {
        SampleProject::writePartners(ctx->db, p);
        p.clientStatus = "03";
    }
    p.makeCurrent(ctx->state);
    const QList<GoldenRow> figures = g.rowsOf("F");
    for (const GoldenRow& f : figures) ApplyGoldenFigures(*ctx, f.fields);
    ComputeSeenStatements(*ctx, kind == "mfc");

    auto expectDerivedAndPartners = [&] {
        for (const QString& cType : g.keysOf("D")) {
            QList<GoldenRow> expected;
            for (const GoldenRow& r : g.rowsOf("D", cType))
                if (r.hasValues) expected << r;  // "D|<code>|none": the code has no rows
            ExpectSameRows(expected, ReadStored(*ctx, cType), cType.toStdString());
        }
        ExpectSameRows(g.rowsOf("P"), ReadPartners(*ctx), "partners");
    };
    const QList<GoldenRow> liabilities = ReadWorkTable(*ctx, "TabBSCR");
    const QList<GoldenRow> assets = ReadWorkTable(*ctx, "TabBSDR");
    ExpectSameRows(g.rowsOf("L"), liabilities, "liabilities");
    ExpectSameRows(g.rowsOf("A"), assets, "assets");
    expectDerivedAndPartners();

    // The sides are equal in every year, and another balancing changes no derived row. The cash is
    // rounded to the paisa: with amounts of three decimals the sides stay apart by at most half
    // a paisa.
    ASSERT_GE(liabilities.size(), 8);
    ASSERT_GE(assets.size(), 9);
    const double apart = figures.isEmpty() ? 1e-6 : 0.005 + 1e-9;
    for (int y = 0; y < YearValues::Count; ++y)
        EXPECT_NEAR(liabilities.at(7).values[y], assets.at(8).values[y], apart) << YearColumns[y];
    BalanceCashInHand(*ctx);
    expectDerivedAndPartners();
}

INSTANTIATE_TEST_SUITE_P(Files, BalanceSheetGoldenFileTest, ::testing::ValuesIn(GoldenFileList(GoldenDir())),
                         [](const ::testing::TestParamInfo<QString>& file) { return GoldenTestName(file.param); });

// The quantitative statement of the sample manufacturer: every item with quantities has a row in each
// year in use, and each row's production and total agree with its sales, closing and opening stock.
TEST_F(BalanceSheetGoldenTest, SampleManufacturerQuantities) {
    const SampleProject p = SampleProject::writeManufacturing(ctx->db);
    SampleProject::writeBalanceSheetRows(ctx->db, p);
    p.makeCurrent(ctx->state);
    clsDBCalculation(*ctx).clsFuncGetDetailStatment("DBCMATmpTable");
    QSqlQuery q = ctx->db.query(
        "SELECT nIGDID,cYearHead,nOPSTK,nPROD,nTOTAL,nSALE,nCSSTK FROM DBCMATmpTable ORDER BY cYearHead,nIGDID");
    std::map<std::pair<QString, int>, std::array<double, 5>> rows;
    while (q.next()) {
        const auto k = std::make_pair(q.value(1).toString(), q.value(0).toInt());
        rows[k] = {q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble(),
                   q.value(6).toDouble()};
        EXPECT_DOUBLE_EQ(rows[k][2], rows[k][3] + rows[k][4]);
        EXPECT_DOUBLE_EQ(rows[k][1], rows[k][2] - rows[k][0]);
    }
    EXPECT_EQ(rows.size(), 4u * 8u) << "items 1-4 over two actual, the estimated and five projected years";
    // Estimated year (i = 2): tubes sold 240, closing 26, opening carried from nActual2's closing 24.
    const auto tubes = rows[{"nEstimated", 4}];
    EXPECT_DOUBLE_EQ(tubes[0], 24);
    EXPECT_DOUBLE_EQ(tubes[1], 242);
    // Semi-finished tubes consumed 1.05 per tube; steel coil 1.1 per semi-finished tube.
    const auto semi = rows[{"nEstimated", 3}];
    EXPECT_DOUBLE_EQ(semi[3], 242 * 1.05);
    EXPECT_DOUBLE_EQ(semi[0], 10);  // nActual2 closing
    const double coilUsed = rows[{"nEstimated", 1}][3];
    const double zincUsed = rows[{"nEstimated", 2}][3];
    EXPECT_DOUBLE_EQ(coilUsed, (242 * 1.05 + 11 - 10) * 1.1);
    EXPECT_DOUBLE_EQ(zincUsed, 242 * 0.02);
}
