// The cash flow statement of the sample manufacturer and trader compared with the statements in
// golden/cashflow/ (derived by golden/cashflow/derive_cashflow.py from the rows the engine's own golden
// scripts derive). Each golden file is its own test case.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTextStream>

#include "core/Tables.h"
#include "engine/CashBalancing.h"
#include "engine/clsDBCalculation.h"
#include "reports/clsReportData.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

QString GoldenDir() { return QString(QYL_TESTS_DIR) + "/reports/golden/cashflow"; }

class CashFlowGoldenTest : public DbTest, public ::testing::WithParamInterface<QString> {};

}  // namespace

TEST_P(CashFlowGoldenTest, EveryRow) {
    QFile f(GoldenDir() + "/" + GetParam());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&f);
    QString kind;
    QList<QStringList> expected;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith("# kind:")) kind = line.mid(7).trimmed();
        if (line.startsWith("S|")) expected << line.split('|').mid(1);
    }
    ASSERT_TRUE(kind == "mfc" || kind == "trd");
    const bool mfc = kind == "mfc";
    SampleProject p = mfc ? SampleProject::writeManufacturing(ctx->db) : SampleProject::writeTrading(ctx->db);
    SampleProject::writeBalanceSheetRows(ctx->db, p);
    p.makeCurrent(ctx->state);
    clsDBCalculation engine(*ctx);
    if (mfc)
        engine.clsFuncGetPnLMFC(Tables::DBCMATmpTable);
    else
        engine.clsFuncGetPnLTrad(Tables::DBCMATmpTable);
    BalanceCashInHand(*ctx);
    engine.clsFuncGetBalSheetCr("TabBSCR");
    BalanceCashInHand(*ctx);
    engine.clsFuncGetBalSheetDr("TabBSDR");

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
TEST(CashFlowGoldenFiles, Present) {
    EXPECT_GE(QDir(GoldenDir()).entryList({"*.golden"}, QDir::Files).size(), 2) << GoldenDir().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Samples, CashFlowGoldenTest, ::testing::ValuesIn([] {
                             const QStringList files =
                                 QDir(GoldenDir()).entryList({"*.golden"}, QDir::Files, QDir::Name);
                             return std::vector<QString>(files.begin(), files.end());
                         }()),
                         [](const ::testing::TestParamInfo<QString>& param) {
                             QString n = param.param;
                             n.chop(QString(".golden").size());
                             return n.replace('-', '_').toStdString();
                         });
