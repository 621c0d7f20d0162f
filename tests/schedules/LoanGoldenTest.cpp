// Whole loan schedules against the figures of golden/loans/derive_loans.py: every row, the yearly
// interest totals, the year-end balances, the grid's interest cells and both balance rows.
#include <gtest/gtest.h>

#include <cmath>

#include "core/ValueHelpers.h"
#include "schedules/ClsEMI.h"
#include "schedules/LoanDates.h"
#include "schedules/LoanSchedule.h"
#include "support/GoldenTable.h"

using namespace LoanSchedule;

namespace {

// The macro QYL_TESTS_DIR points at the test sources; both the case list and each test's reading
// resolve files from this one folder.
QString goldenDir() { return QString(QYL_TESTS_DIR) + "/schedules/golden/loans"; }

// One loan's inputs and expected figures, with the expected figures kept as text and parsed only
// when compared.
struct GoldenLoan {
    QString name, method, mode;
    LoanTerms terms;
    int baseYear = 0, unitType = 0;
    QList<QStringList> rows;
    QStringList totals, balances, cells, tl, inst;
};

// Each row's kind tag is taken off with takeFirst, so p[0] is the first data field. IN fills the
// terms, and its mode text goes to both g.mode and terms.mode. ROW lines pile up in file order.
// TOTAL and BAL keep only p[1]. CELLS, TL and INST replace the whole list, so a repeated tag keeps
// its last line. Tags not listed are ignored.
GoldenLoan readGolden(const QString& path) {
    const GoldenFile file = ReadGoldenFile(path);
    // EXPECT rather than ASSERT because this function returns a value. The test then stops on the
    // empty name that an unread IN line leaves.
    EXPECT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    GoldenLoan g;
    for (const GoldenRow& row : file.rows) {
        QStringList p = row.fields;
        const QString kind = p.takeFirst();
        if (kind == "IN") {
            g.name = p[0];
            g.method = p[1];
            g.mode = p[2];
            g.terms.amount = p[3].toDouble();
            g.terms.rate = p[4].toDouble();
            g.terms.periods = p[5].toDouble();
            g.terms.disbursed = p[6];
            g.terms.repayment = p[7];
            g.terms.mode = p[2];
            g.baseYear = p[8].toInt();
            g.unitType = p[9].toInt();
        } else if (kind == "ROW") {
            g.rows << p;
        } else if (kind == "TOTAL") {
            g.totals << p[1];
        } else if (kind == "BAL") {
            g.balances << p[1];
        } else if (kind == "CELLS") {
            g.cells = p;
        } else if (kind == "TL") {
            g.tl = p;
        } else if (kind == "INST") {
            g.inst = p;
        }
    }
    return g;
}

// An absolute tolerance of 1e-6, the same for small interest and large balances.
bool same(double a, const QString& expected) { return std::fabs(a - expected.toDouble()) < 1e-6; }

class LoanGolden : public ::testing::TestWithParam<QString> {};

TEST_P(LoanGolden, ScheduleAndYearlyFiguresMatchTheDerivedOnes) {
    const GoldenLoan g = readGolden(goldenDir() + "/" + GetParam());
    ASSERT_FALSE(g.name.isEmpty());
    // Any method text other than "EMI" builds a fixed-principal schedule.
    const Method method = g.method == "EMI" ? Method::Emi : Method::FixedPrincipal;
    // The golden mode word becomes the numeric period code that Build takes.
    const Schedule s = Build(g.terms, method, LoanDates::PeriodCodeOfMode(g.mode));
    ASSERT_EQ(s.refusal, Refusal::None);
    // Row counts must agree before the loop indexes g.rows by the schedule's index.
    ASSERT_EQ(s.rows.size(), g.rows.size());
    for (int i = 0; i < s.rows.size(); ++i) {
        const Row& r = s.rows[i];
        const QStringList& e = g.rows[i];
        SCOPED_TRACE(QString("row %1 %2").arg(i).arg(e[0]).toStdString());
        EXPECT_EQ(DateToText(r.date), e[0]);
        EXPECT_TRUE(same(r.opening, e[1])) << r.opening << " vs " << e[1].toStdString();
        EXPECT_TRUE(same(r.instalment, e[2])) << r.instalment << " vs " << e[2].toStdString();
        EXPECT_TRUE(same(r.interest, e[3])) << r.interest << " vs " << e[3].toStdString();
        EXPECT_TRUE(same(r.principal, e[4])) << r.principal << " vs " << e[4].toStdString();
        EXPECT_TRUE(same(r.closing, e[5])) << r.closing << " vs " << e[5].toStdString();
    }
    const YearFigures y = YearlyFigures(s, g.terms.amount);
    ASSERT_EQ(y.totals.size(), g.totals.size());
    for (int k = 0; k < y.totals.size(); ++k)
        EXPECT_TRUE(same(y.totals[k], g.totals[k])) << "total " << k << ": " << y.totals[k];
    ASSERT_EQ(y.balances.size(), g.balances.size());
    for (int k = 0; k < y.balances.size(); ++k)
        EXPECT_TRUE(same(y.balances[k], g.balances[k])) << "balance " << k << ": " << y.balances[k];

    // Index i stands for grid column 5 + i, as the messages print. An empty golden field means the
    // column must come back without a value.
    const auto cells = InterestCells(y, s.disbursementYear, g.baseYear, g.unitType);
    ASSERT_EQ(cells.size(), g.cells.size());
    for (int i = 0; i < cells.size(); ++i) {
        if (g.cells[i].isEmpty()) {
            EXPECT_FALSE(cells[i].has_value()) << "column " << 5 + i << " should be emptied";
        } else {
            ASSERT_TRUE(cells[i].has_value()) << "column " << 5 + i;
            EXPECT_TRUE(same(*cells[i], g.cells[i])) << "column " << 5 + i << ": " << *cells[i];
        }
    }
    const BalanceRows b = TermLoanBalanceRows(y.balances, s.disbursementYear, g.baseYear, g.unitType);
    // Both balance rows are compared over ten yearly columns, so TL and INST lines need ten fields
    // each.
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(same(b.termLoan[i], g.tl[i])) << "TL-INTBAL year " << i << ": " << b.termLoan[i];
        EXPECT_TRUE(same(b.instalments[i], g.inst[i])) << "INST-INTBAL year " << i << ": " << b.instalments[i];
    }
}

std::vector<QString> goldenFiles() { return GoldenFileList(goldenDir(), {"fp-*.golden", "emi-*.golden"}); }

// Each case is named by GoldenTestName from its file name.
INSTANTIATE_TEST_SUITE_P(Loans, LoanGolden, ::testing::ValuesIn(goldenFiles()),
                         [](const ::testing::TestParamInfo<QString>& file) { return GoldenTestName(file.param); });

// Keeps a pattern that finds too few files from leaving the parameterised suite nearly empty and
// still passing.
TEST(LoanGoldenFiles, EveryCaseHasItsFile) { EXPECT_GE(goldenFiles().size(), 12); }

TEST(CalculateEMI, MatchesTheDerivedInstalments) {
    const GoldenFile file = ReadGoldenFile(goldenDir() + "/calculate-emi.golden");
    ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    int cases = 0;
    bool differsFromClosedFormula = false;
    // In each EMI row, p[1] to p[4] are CalculateEMI's arguments, p[5] the expected instalment and
    // p[6] a second figure used only for the difference check.
    for (const GoldenRow& row : file.rowsOf("EMI")) {
        const QStringList& p = row.fields;
        ++cases;
        const double emi = ClsEMI().CalculateEMI(p[1].toDouble(), p[2].toDouble(), p[3].toDouble(), p[4].toInt());
        EXPECT_TRUE(same(emi, p[5])) << p.join('|').toStdString() << " gave " << emi;
        if (std::fabs(p[5].toDouble() - p[6].toDouble()) >= 0.01) differsFromClosedFormula = true;
    }
    EXPECT_GE(cases, 8);
    // At least one row must have p[5] and p[6] apart by 0.01 or more, so the table holds a loan
    // where the two figures part.
    EXPECT_TRUE(differsFromClosedFormula) << "the table should hold a loan where the two methods differ";
}

}  // namespace
