// The cash flow statement of the sample manufacturer and trader compared with the statements in
// golden/cashflow/ (derived by golden/cashflow/derive_cashflow.py from the rows the engine's own golden
// scripts derive). Each golden file is its own test case.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/Database.h"
#include "core/Tables.h"
#include "reports/clsReportData.h"
#include "support/GoldenTable.h"
#include "support/SampleProject.h"
#include "support/SeenStatements.h"
#include "support/TestServer.h"

namespace {

QString GoldenDir() { return QString(QYL_TESTS_DIR) + "/reports/golden/cashflow"; }

class CashFlowGoldenTest : public DbTest, public ::testing::WithParamInterface<QString> {};

}  // namespace

TEST_P(CashFlowGoldenTest, EveryRow) {
    const GoldenFile file = ReadGoldenFile(GoldenDir() + "/" + GetParam());
    ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    const QString kind = file.settings.value("kind");
    QList<QStringList> expected;
    for (const GoldenRow& r : file.rowsOf("S")) expected << r.fields.mid(1);
    ASSERT_TRUE(kind == "mfc" || kind == "trd");
    const bool mfc = kind == "mfc";
    SampleProject p = mfc ? SampleProject::writeManufacturing(ctx->db) : SampleProject::writeTrading(ctx->db);
    SampleProject::writeBalanceSheetRows(ctx->db, p);
    p.makeCurrent(ctx->state);
    ComputeSeenStatements(*ctx, mfc);

    ctx->state.FlagType = "CASHFLOW";
    clsReportData(*ctx).BuildCashFlowTable(Tables::DBCMATmpTable);
    QSqlQuery q = ctx->db.query("SELECT * FROM DBCMATmpTable ORDER BY RecID");
    int k = 0;
    while (q.next()) {
        ASSERT_LT(k, expected.size()) << "more rows than expected";
        const QStringList& e = expected[k++];
        const std::string where = "row " + e[0].toStdString();
        EXPECT_EQ(q.value(0).toDouble(), e[0].toDouble()) << where;
        EXPECT_EQ(q.value(1).toString().toStdString(), e[1].toStdString()) << where;
        for (int i = 0; i < 10; ++i)
            EXPECT_DOUBLE_EQ(q.value(2 + i).toDouble(), e[2 + i].toDouble()) << where << ", " << YearColumns[i];
    }
    EXPECT_EQ(k, expected.size()) << "fewer rows than expected";
}

// The golden files are found (a missing folder would leave the suite above without cases).
TEST(CashFlowGoldenFiles, Present) { EXPECT_GE(GoldenFileNames(GoldenDir()).size(), 2) << GoldenDir().toStdString(); }

INSTANTIATE_TEST_SUITE_P(Samples, CashFlowGoldenTest, ::testing::ValuesIn(GoldenFileList(GoldenDir())),
                         [](const ::testing::TestParamInfo<QString>& file) { return GoldenTestName(file.param); });
