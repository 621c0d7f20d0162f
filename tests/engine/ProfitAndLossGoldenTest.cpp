// The profit and loss accounts of the sample projects, compared cell by cell with the expected
// statements in golden/ (derived by golden/derive_golden.py from the same figures, and from the same
// samples with fractional figures that the golden file writes first).
#include "EngineTestHelpers.h"
#include "core/Database.h"
#include "engine/clsDBCalculation.h"
#include "support/GoldenTable.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

QString goldenDir() { return QString(QYL_TESTS_DIR) + "/engine/golden"; }

class ProfitAndLossGoldenTest : public DbTest {
protected:
    void run(clsDBCalculation& engine, const QString& kind, const QString& mode) {
        ProgramState& st = ctx->state;
        st.StatementType.clear();
        st.FlagType.clear();
        if (mode == "sensitivity") st.StatementType = kind == "mfc" ? "PNLMFC-SA" : "PNLTRD-SA";
        if (mode == "dscr") st.FlagType = "FR-DSCR";
        if (mode == "dscr-sa") st.FlagType = "FR-DSCR-SA";
        ASSERT_TRUE(mode == "normal" || !st.StatementType.isEmpty() || !st.FlagType.isEmpty()) << mode.toStdString();
        if (kind == "mfc")
            engine.clsFuncGetPnLMFC("DBCMATmpTable");
        else
            engine.clsFuncGetPnLTrad("DBCMATmpTable");
    }
};

// One test per golden file, so that one mismatch never hides the others.
class ProfitAndLossGoldenFileTest : public ProfitAndLossGoldenTest, public ::testing::WithParamInterface<QString> {};

TEST_F(ProfitAndLossGoldenTest, EveryCaseHasItsGoldenFile) {
    EXPECT_GE(GoldenFileNames(goldenDir()).size(), 20) << goldenDir().toStdString();
}

TEST_P(ProfitAndLossGoldenFileTest, SampleProjectMatchesItsExpectedStatement) {
    const GoldenFile g = ReadGoldenFile(goldenDir() + "/" + GetParam());
    ASSERT_TRUE(g.error.isEmpty()) << g.error.toStdString();
    const QString kind = g.settings.value("kind");
    ASSERT_TRUE(kind == "mfc" || kind == "trd");
    QStringList runs;
    for (const QString& r : g.settings.value("run").split(',')) runs << r.trimmed();
    const SampleProject p = kind == "mfc" ? SampleProject::writeManufacturing(ctx->db, "G" + kind.toUpper())
                                          : SampleProject::writeTrading(ctx->db, "G" + kind.toUpper());
    p.makeCurrent(ctx->state);
    for (const GoldenRow& f : g.rowsOf("F")) ApplyGoldenFigures(*ctx, f.fields);
    clsDBCalculation engine(*ctx);
    for (const QString& mode : runs) run(engine, kind, mode);

    QList<GoldenRow> statement;
    for (const StatementRow& r : StatementTable::Read(ctx->db, "DBCMATmpTable"))
        statement << MakeRow({QString::number(r.RecID)}, r.cParticular, r.values);
    ExpectSameRows(g.rowsOf("W"), statement, "statement");

    for (const QString& cType : g.keysOf("D")) {
        QList<GoldenRow> expected;
        for (const GoldenRow& r : g.rowsOf("D", cType))
            if (r.hasValues) expected << r;
        QList<GoldenRow> stored;
        for (const StoredRow& r : StoredRows(*ctx, cType))
            stored << MakeRow({cType, QString::number(r.nIGDID), QString::number(r.RecID)}, r.cParticular, r.values);
        ExpectSameRows(expected, stored, cType.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ProfitAndLossGoldenFileTest, ::testing::ValuesIn(GoldenFileList(goldenDir())),
                         [](const ::testing::TestParamInfo<QString>& file) { return GoldenTestName(file.param); });

// A few rows of the estimated year (i = 2) worked by hand from the sample manufacturer, so that the
// golden files are not the only witness.
TEST_F(ProfitAndLossGoldenTest, ManufacturingEstimatedYearByHand) {
    const SampleProject p = SampleProject::writeManufacturing(ctx->db);
    p.makeCurrent(ctx->state);
    clsDBCalculation engine(*ctx);
    engine.clsFuncGetPnLMFC("DBCMATmpTable");
    const StatementRows rows = StatementTable::Read(ctx->db, "DBCMATmpTable");
    const auto estimated = [&](int recId) { return RowOf(rows, recId).values.Estimated; };
    // Sales: total 1500+150*2 = 1800 less excise 100+10*2 = 120.
    EXPECT_DOUBLE_EQ(estimated(1), 1680);
    // Raw material: opening 70 + purchases (720 + 120) - closing 80.
    EXPECT_DOUBLE_EQ(estimated(5), 830);
    // Stores consumed 18+4 + 7+2 = 31; direct expenses 48 + 72 = 120; factory cost 830+31+120.
    EXPECT_DOUBLE_EQ(estimated(8), 981);
    // Cost of sales: 981 + 24 - 26 + 96 - 106 = 969; indirect 140 + 30 = 170; 1680 - 969 - 170 = 541.
    EXPECT_DOUBLE_EQ(estimated(16), 541);
    // Interest 32 + 32 + 5 = 69; depreciation 46 + 10 = 56; 541 - 125 = 416; + 10 - 2.
    EXPECT_DOUBLE_EQ(estimated(22), 424);
    // Tax 30 % = 127.2; after tax 296.8; dividend 10 % = 29.68; retained 424 - 156.88.
    EXPECT_DOUBLE_EQ(estimated(23), 156.88);
    EXPECT_NEAR(estimated(24), 267.12, 1e-9);
    // Break-up: domestic 1800 - 240 plus export 240.
    EXPECT_DOUBLE_EQ(estimated(25), 1800);
}

}  // namespace
