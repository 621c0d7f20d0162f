// The profit and loss accounts of the sample projects, compared cell by cell with the expected
// statements in golden/ (derived by golden/derive_golden.py from the same figures, and from the same
// samples with fractional figures that the golden file writes first).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <map>

#include "EngineTestHelpers.h"
#include "engine/clsDBCalculation.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

struct GoldenCase {
    QString file;
    QString kind;  // "mfc" or "trd"
    QStringList runs;
    QList<QStringList> figures;  // F lines: new amounts of sample rows, written before the runs
    StatementRows rows;
    std::map<QString, std::vector<StoredRow>> derived;  // every row expected of each code
};

YearValues parseValues(const QStringList& parts, int first) {
    YearValues v;
    for (int i = 0; i < YearValues::Count; ++i) v[i] = parts.value(first + i).toDouble();
    return v;
}

GoldenCase readGolden(const QString& path) {
    GoldenCase c;
    c.file = QFileInfo(path).fileName();
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith("# kind:")) c.kind = line.mid(7).trimmed();
        if (line.startsWith("# run:")) {
            for (const QString& r : line.mid(6).split(',')) c.runs << r.trimmed();
        }
        if (line.startsWith('#') || line.isEmpty()) continue;
        const QStringList parts = line.split('|');
        if (parts[0] == "F") {
            c.figures << parts;
        } else if (parts[0] == "W") {
            c.rows.push_back(StatementRow{parts[1].toDouble(), parts[2], parseValues(parts, 3)});
        } else if (parts[0] == "D") {
            std::vector<StoredRow>& rows = c.derived[parts[1]];
            if (parts[2] != "none")
                rows.push_back(StoredRow{parts[2].toInt(), parts[3].toInt(), parts[4], parseValues(parts, 5), {}, 0});
        }
    }
    return c;
}

QString goldenDir() { return QString(QYL_TESTS_DIR) + "/engine/golden"; }

void expectSameValues(const YearValues& expected, const YearValues& actual, const std::string& where) {
    for (int i = 0; i < YearValues::Count; ++i)
        EXPECT_NEAR(expected[i], actual[i], 1e-6) << where << ", " << YearColumns[i];
}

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

TEST_F(ProfitAndLossGoldenTest, SampleProjectsMatchTheirExpectedStatements) {
    const QStringList files = QDir(goldenDir()).entryList({"*.golden"}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 20) << goldenDir().toStdString();
    int n = 0;
    for (const QString& name : files) {
        const GoldenCase c = readGolden(goldenDir() + "/" + name);
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(c.kind == "mfc" || c.kind == "trd");
        // Each case has its own client, so the cases share one database.
        const QString code = QString("G%1%2").arg(c.kind.toUpper()).arg(++n);
        const SampleProject p = c.kind == "mfc" ? SampleProject::writeManufacturing(ctx->db, code)
                                                : SampleProject::writeTrading(ctx->db, code);
        p.makeCurrent(ctx->state);
        for (const QStringList& f : c.figures) ApplyGoldenFigures(*ctx, f);
        clsDBCalculation engine(*ctx);
        for (const QString& mode : c.runs) run(engine, c.kind, mode);

        const StatementRows actual = StatementTable::Read(ctx->db, "DBCMATmpTable");
        ASSERT_EQ(actual.size(), c.rows.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            const std::string where = name.toStdString() + " row " + std::to_string(int(c.rows[i].RecID));
            EXPECT_EQ(actual[i].RecID, c.rows[i].RecID) << where;
            EXPECT_EQ(actual[i].cParticular, c.rows[i].cParticular) << where;
            expectSameValues(c.rows[i].values, actual[i].values, where);
        }
        for (const auto& [cType, expected] : c.derived) {
            const std::vector<StoredRow> stored = StoredRows(*ctx, cType);
            ASSERT_EQ(stored.size(), expected.size()) << cType.toStdString();
            for (std::size_t i = 0; i < stored.size(); ++i) {
                const std::string where = cType.toStdString() + " " + std::to_string(expected[i].nIGDID);
                EXPECT_EQ(stored[i].nIGDID, expected[i].nIGDID) << where;
                EXPECT_EQ(stored[i].RecID, expected[i].RecID) << where;
                EXPECT_EQ(stored[i].cParticular, expected[i].cParticular) << where;
                expectSameValues(expected[i].values, stored[i].values, where);
            }
        }
    }
}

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
