// The balance sheets of the sample projects after the whole road (profit and loss account, cash
// balancing, liabilities, cash balancing, assets), compared cell by cell with the expected statements
// in golden/balance/ (derived by golden/balance/derive_balance_sheet.py from the same figures, and from
// the same samples with fractional figures that the golden file writes first).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>
#include <map>

#include "EngineTestHelpers.h"
#include "core/Tables.h"
#include "engine/CashBalancing.h"
#include "engine/clsDBCalculation.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

struct Row {
    int nPID = 0;
    int nIGDID = 0;
    int recId = 0;
    QString caption;
    YearValues values;
};

struct BalanceGolden {
    QString kind;
    std::vector<Row> liabilities, assets;
    std::map<QString, std::vector<Row>> derived;
    std::vector<Row> partners;
    QList<QStringList> figures;  // F lines: new amounts of sample rows, written before the road
};

YearValues ParseYears(const QStringList& parts, int first) {
    YearValues v;
    for (int i = 0; i < YearValues::Count; ++i) v[i] = parts.value(first + i).toDouble();
    return v;
}

BalanceGolden ReadGolden(const QString& path) {
    BalanceGolden g;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith("# kind:")) g.kind = line.mid(7).trimmed();
        if (line.startsWith('#') || line.isEmpty()) continue;
        const QStringList p = line.split('|');
        if (p[0] == "L" || p[0] == "A")
            (p[0] == "L" ? g.liabilities : g.assets).push_back({0, 0, p[1].toInt(), p[2], ParseYears(p, 3)});
        else if (p[0] == "D")
            g.derived[p[1]].push_back({0, p[2].toInt(), p[3].toInt(), p[4], ParseYears(p, 5)});
        else if (p[0] == "F")
            g.figures << p;
        else if (p[0] == "P")
            g.partners.push_back({p[1].toInt(), p[2].toInt(), p[3].toInt(), p[4], ParseYears(p, 5)});
    }
    return g;
}

std::vector<Row> ReadWorkTable(AppContext& ctx, const QString& table) {
    std::vector<Row> rows;
    QSqlQuery q = ctx.db.query(
        "SELECT RecID,cParticular,nActual1,nActual2,nEstimated,nProjected1,nProjected2,"
        "nProjected3,nProjected4,nProjected5,nProjected6,nProjected7 FROM " +
        table + " ORDER BY RecID");
    while (q.next()) {
        Row r{0, 0, q.value(0).toInt(), q.value(1).toString(), {}};
        for (int i = 0; i < YearValues::Count; ++i) r.values[i] = q.value(2 + i).toDouble();
        rows.push_back(r);
    }
    return rows;
}

std::vector<Row> ReadStored(AppContext& ctx, const QString& cType) {
    std::vector<Row> rows;
    QSqlQuery q = ctx.db.query(QString("SELECT nIGDID,RecID,cParticular,nActual1,nActual2,nEstimated,nProjected1,"
                                       "nProjected2,nProjected3,nProjected4,nProjected5,nProjected6,nProjected7 "
                                       "FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY nIGDID,RecID")
                                   .arg(Tables::DBCMAProjectionDtl),
                               {ctx.state.CurrentClientCode, ctx.state.CurrentProjectId, cType});
    while (q.next()) {
        Row r{0, q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), {}};
        for (int i = 0; i < YearValues::Count; ++i) r.values[i] = q.value(3 + i).toDouble();
        rows.push_back(r);
    }
    return rows;
}

std::vector<Row> ReadPartners(AppContext& ctx) {
    std::vector<Row> rows;
    QSqlQuery q = ctx.db.query(QString("SELECT nPID,nIGDID,RecID,cParticular,nActual1,nActual2,nEstimated,"
                                       "nProjected1,nProjected2,nProjected3,nProjected4,nProjected5,nProjected6,"
                                       "nProjected7 FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType='SHRCAP' "
                                       "ORDER BY nPID,nIGDID,RecID")
                                   .arg(Tables::DBCMAProjPartnerDtl),
                               {ctx.state.CurrentClientCode, ctx.state.CurrentProjectId});
    while (q.next()) {
        Row r{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(), {}};
        for (int i = 0; i < YearValues::Count; ++i) r.values[i] = q.value(4 + i).toDouble();
        rows.push_back(r);
    }
    return rows;
}

void ExpectRows(const std::vector<Row>& expected, const std::vector<Row>& actual, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const std::string where =
            what + " row " + std::to_string(expected[i].nIGDID) + "/" + std::to_string(expected[i].recId);
        EXPECT_EQ(actual[i].nIGDID, expected[i].nIGDID) << where;
        EXPECT_EQ(actual[i].recId, expected[i].recId) << where;
        EXPECT_EQ(actual[i].caption.toStdString(), expected[i].caption.toStdString()) << where;
        for (int y = 0; y < YearValues::Count; ++y)
            EXPECT_NEAR(actual[i].values[y], expected[i].values[y], 1e-6) << where << ", " << YearColumns[y];
    }
}

QString GoldenDir() { return QString(QYL_TESTS_DIR) + "/engine/golden/balance"; }

}  // namespace

class BalanceSheetGoldenTest : public DbTest {};

TEST_F(BalanceSheetGoldenTest, SampleProjectsAfterTheWholeRoad) {
    const QStringList files = QDir(GoldenDir()).entryList({"*.golden"}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 6) << GoldenDir().toStdString();
    int n = 0;
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const BalanceGolden g = ReadGolden(GoldenDir() + "/" + name);
        ASSERT_TRUE(g.kind == "mfc" || g.kind == "trd" || g.kind == "prt");
        // "prt" is the trader run as a partnership. Each case has its own client in the one database.
        const QString code = QString("BS%1%2").arg(g.kind.toUpper()).arg(++n);
        SampleProject p = g.kind == "mfc" ? SampleProject::writeManufacturing(ctx->db, code)
                                          : SampleProject::writeTrading(ctx->db, code);
        SampleProject::writeBalanceSheetRows(ctx->db, p);
        if (g.kind == "prt") {
            SampleProject::writePartners(ctx->db, p);
            p.clientStatus = "03";
        }
        p.makeCurrent(ctx->state);
        for (const QStringList& f : g.figures) ApplyGoldenFigures(*ctx, f);
        clsDBCalculation engine(*ctx);
        if (g.kind == "mfc")
            engine.clsFuncGetPnLMFC("DBCMATmpTable");
        else
            engine.clsFuncGetPnLTrad("DBCMATmpTable");
        BalanceCashInHand(*ctx);
        engine.clsFuncGetBalSheetCr("TabBSCR");
        BalanceCashInHand(*ctx);
        engine.clsFuncGetBalSheetDr("TabBSDR");

        ExpectRows(g.liabilities, ReadWorkTable(*ctx, "TabBSCR"), "liabilities");
        ExpectRows(g.assets, ReadWorkTable(*ctx, "TabBSDR"), "assets");
        for (const auto& [cType, rows] : g.derived) ExpectRows(rows, ReadStored(*ctx, cType), cType.toStdString());
        ExpectRows(g.partners, ReadPartners(*ctx), "partners");

        // The sides are equal in every year, and another balancing changes no derived row. The cash is
        // rounded to the paisa: with amounts of three decimals the sides stay apart by at most half
        // a paisa.
        const std::vector<Row> liabilities = ReadWorkTable(*ctx, "TabBSCR");
        const std::vector<Row> assets = ReadWorkTable(*ctx, "TabBSDR");
        const double apart = g.figures.isEmpty() ? 1e-6 : 0.005 + 1e-9;
        for (int y = 0; y < YearValues::Count; ++y)
            EXPECT_NEAR(liabilities.at(7).values[y], assets.at(8).values[y], apart) << YearColumns[y];
        BalanceCashInHand(*ctx);
        for (const auto& [cType, rows] : g.derived) ExpectRows(rows, ReadStored(*ctx, cType), cType.toStdString());
        ExpectRows(g.partners, ReadPartners(*ctx), "partners");
    }
}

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
