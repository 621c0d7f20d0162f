// The ratio table with calculation texts and the DSCR statement of the sample manufacturer and trader,
// compared with the tables in golden/ (derived by golden/derive_ratios.py from the engine's own golden
// scripts, with the server's decimal and double arithmetic). Each golden file is its own test case.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/Database.h"
#include "core/Tables.h"
#include "engine/clsDBCalculation.h"
#include "support/GoldenTable.h"
#include "support/SampleProject.h"
#include "support/SeenStatements.h"
#include "support/TestServer.h"

namespace {

struct RatioGolden {
    QString kind, table;
    QList<QStringList> rows;  // the fields after the tag
};

QString GoldenDir() { return QString(QYL_TESTS_DIR) + "/engine/ratios/golden"; }

// The ratio rows (R) carry a calculation text before each amount, so they are read as fields.
RatioGolden ReadGolden(const QString& name) {
    const GoldenFile file = ReadGoldenFile(GoldenDir() + "/" + name, {"R"});
    EXPECT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    RatioGolden g;
    g.kind = file.settings.value("kind");
    g.table = file.settings.value("table");
    for (const GoldenRow& r : file.rows) g.rows << r.fields.mid(1);
    return g;
}

class RatioGoldenTest : public DbTest, public ::testing::WithParamInterface<QString> {};

}  // namespace

TEST_P(RatioGoldenTest, EveryRow) {
    const RatioGolden g = ReadGolden(GetParam());
    ASSERT_TRUE(g.kind == "mfc" || g.kind == "trd");
    ASSERT_TRUE(g.table == "RATIO" || g.table == "DSCR");
    SampleProject p =
        g.kind == "mfc" ? SampleProject::writeManufacturing(ctx->db) : SampleProject::writeTrading(ctx->db);
    SampleProject::writeBalanceSheetRows(ctx->db, p);
    p.makeCurrent(ctx->state);

    // The balance sheet as the user has seen it before the reports.
    ComputeSeenStatements(*ctx, g.kind == "mfc");

    clsDBCalculation engine(*ctx);
    const bool ratio = g.table == "RATIO";
    ctx->state.FlagType = ratio ? "RATIO" : "FR-DSCR";
    if (ratio)
        engine.clsFinanceRatio_withF(Tables::DBCMATmpTable);
    else
        engine.clsFRDSCR(Tables::DBCMATmpTable);

    QSqlQuery q = ctx->db.query("SELECT * FROM DBCMATmpTable ORDER BY RecID");
    int k = 0;
    while (q.next()) {
        ASSERT_LT(k, g.rows.size()) << "more rows than expected";
        const QStringList& e = g.rows[k++];
        const std::string where = "row " + e[0].toStdString();
        EXPECT_EQ(q.value(0).toDouble(), e[0].toDouble()) << where;
        EXPECT_EQ(q.value(1).toString().toStdString(), e[1].toStdString()) << where;
        if (ratio) {
            EXPECT_EQ(q.value(2).toString().toStdString(), e[2].toStdString()) << where;
            for (int i = 0; i < 10; ++i) {
                EXPECT_EQ(q.value(3 + 2 * i).toString().toStdString(), e[3 + 2 * i].toStdString())
                    << where << ", text of " << YearColumns[i];
                EXPECT_DOUBLE_EQ(q.value(4 + 2 * i).toDouble(), e[4 + 2 * i].toDouble())
                    << where << ", " << YearColumns[i];
            }
        } else {
            for (int i = 0; i < 10; ++i)
                EXPECT_DOUBLE_EQ(q.value(2 + i).toDouble(), e[2 + i].toDouble()) << where << ", " << YearColumns[i];
        }
    }
    EXPECT_EQ(k, g.rows.size()) << "fewer rows than expected";
}

// The golden files are found (a missing folder would leave the suite above without cases).
TEST(RatioGoldenFiles, Present) { EXPECT_GE(GoldenFileNames(GoldenDir()).size(), 4) << GoldenDir().toStdString(); }

INSTANTIATE_TEST_SUITE_P(Samples, RatioGoldenTest, ::testing::ValuesIn(GoldenFileList(GoldenDir())),
                         [](const ::testing::TestParamInfo<QString>& file) { return GoldenTestName(file.param); });
