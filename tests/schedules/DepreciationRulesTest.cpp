// The two rules of the depreciation chart against golden/depreciation/derive_depreciation.py, and the
// year list and the company deletion check worked by hand.
#include <gtest/gtest.h>

#include <QMap>
#include <cmath>

#include "schedules/DepreciationRules.h"
#include "support/GoldenTable.h"

using namespace DepreciationRules;

namespace {

QString dir() { return QString(QYL_TESTS_DIR) + "/schedules/golden/depreciation"; }

QMap<QString, QStringList> readLines(const QString& file) { return ReadCasesByName(dir() + "/" + file); }

QList<Addition> additions(const QString& text) {
    QList<Addition> out;
    for (const QString& piece : text.split(';', Qt::SkipEmptyParts)) {
        const QStringList p = piece.split(':');
        out << Addition{p[0], p[1].toDouble()};
    }
    return out;
}

QList<Deletion> deletions(const QString& text, bool company) {
    QList<Deletion> out;
    for (const QString& piece : text.split(';', Qt::SkipEmptyParts)) {
        const QStringList p = piece.split(':');
        Deletion d;
        d.date = p[0];
        d.amount = p[1].toDouble();
        if (company) {
            d.accDep = p[2].toDouble();
            d.sourceDate = p[3];
        } else {
            d.fullRate = p[2] == "YES";
        }
        out << d;
    }
    return out;
}

class BlockYear : public ::testing::TestWithParam<QString> {};

TEST_P(BlockYear, MatchesTheDerivedFigures) {
    const QStringList in = readLines("cases.txt").value(GetParam());
    const QStringList e = readLines("expected.golden").value(GetParam());
    ASSERT_FALSE(in.isEmpty());
    ASSERT_FALSE(e.isEmpty());
    if (in[0] == "IT") {
        IncomeTaxInput i;
        i.year = in[2].toInt();
        i.opening = in[3].toDouble();
        i.rate = in[4].toDouble();
        i.adjust = in[5].toDouble();
        i.addDep = in[6].toDouble();
        i.amountFormat = in[7];
        i.additions = additions(in[8]);
        i.deletions = deletions(in[9], false);
        const IncomeTaxResult r = ComputeBlockRowIncomeTax(i);
        for (int c = 6; c <= 13; ++c) EXPECT_EQ(r.cells[c], e[2 + c - 6]) << "column " << c;
        EXPECT_EQ(r.cells[16], e[10]);
        EXPECT_NEAR(r.closing, e[11].toDouble(), 1e-6);
        EXPECT_EQ(r.message, e[12] == "excess" ? QString(ExcessDeletionMessage) : QString());
        EXPECT_EQ(r.storedDepreciation, e[2 + 11 - 6].toDouble());
        EXPECT_EQ(r.storedClosing, e[10].toDouble());
    } else {
        CompanyInput i;
        i.year = in[2].toInt();
        i.straightLine = in[3] == "SLM";
        i.cost = in[4].toDouble();
        i.accDep = in[5].toDouble();
        i.rate = in[6].toDouble();
        i.adjust = in[7].toDouble();
        i.amountFormat = in[8];
        i.additions = additions(in[9]);
        i.deletions = deletions(in[10], true);
        const CompanyResult r = ComputeBlockRowCompany(i);
        for (int c = 4; c <= 16; ++c) EXPECT_EQ(r.cells[c], e[2 + c - 4]) << "column " << c;
        EXPECT_NEAR(r.nextCost, e[15].toDouble(), 1e-6);
        EXPECT_NEAR(r.nextAccDep, e[16].toDouble(), 1e-6);
        EXPECT_EQ(r.storedCloseAccDep, e[2 + 15 - 4].toDouble());
    }
}

std::vector<QString> caseNames() {
    const QStringList names = readLines("cases.txt").keys();
    return std::vector<QString>(names.begin(), names.end());
}

INSTANTIATE_TEST_SUITE_P(Depreciation, BlockYear, ::testing::ValuesIn(caseNames()),
                         [](const ::testing::TestParamInfo<QString>& param) {
                             return QString(param.param).replace('-', '_').toStdString();
                         });

TEST(DepreciationYears, ListCodesAndFollowers) {
    const QList<YearEntry> two = YearList(2010, 2, 3);
    ASSERT_EQ(two.size(), 6);
    EXPECT_EQ(two[0].text, "Actual 1 [31/03/2010]");
    EXPECT_EQ(two[1].text, "Actual 2 [31/03/2011]");
    EXPECT_EQ(two[2].text, "Estimated [31/03/2012]");
    EXPECT_EQ(two[5].text, "Projection 3 [31/03/2015]");
    QStringList codes;
    for (const YearEntry& y : two) codes << y.code;
    EXPECT_EQ(codes, (QStringList{"Act1", "Act2", "Estd", "Pro1", "Pro2", "Pro3"}));
    EXPECT_EQ(two[2].start(), QDate(2011, 4, 1));
    EXPECT_EQ(two[2].end(), QDate(2012, 3, 31));

    const QList<YearEntry> none = YearList(2010, 0, 7);
    ASSERT_EQ(none.size(), 8);
    EXPECT_EQ(none[0].text, "Estimated [31/03/2010]");
    EXPECT_EQ(none[7].code, "Pro7");
    EXPECT_EQ(YearTypeOfComboItem(none, -1), "Estd");
    EXPECT_EQ(YearTypeOfComboItem(none, 1), "Pro1");
    EXPECT_EQ(YearTypeOfComboItem(none, 8), "");

    EXPECT_EQ(NextYearType("Act1", 1), "Estd");
    EXPECT_EQ(NextYearType("Act1", 2), "Act2");
    EXPECT_EQ(NextYearType("Act2", 2), "Estd");
    EXPECT_EQ(NextYearType("Estd", 0), "Pro1");
    EXPECT_EQ(NextYearType("Pro6", 0), "Pro7");
    EXPECT_EQ(NextYearType("Pro7", 0), "Pro8");  // names no row
}

TEST(CompanyDeletionCheck, AmountsAboveWhatIsLeftBecomeZero) {
    struct Case {
        const char* what;
        DeletionCheckInput in;
        double amount, accDep;
        QString source;
    } cases[] = {
        // Out of an addition of 40000 of 15/06/2011 with 30000 already taken out of it.
        {"source, too much",
         {15000, 500, "15/06/2011", {"15/06/2011"}, 100000, 30000, 40000, 0, 0, 30000},
         0,
         0,
         "15/06/2011"},
        {"source, fits",
         {10000, 500, "15/06/2011", {"15/06/2011"}, 100000, 30000, 40000, 0, 0, 30000},
         10000,
         0,
         "15/06/2011"},
        // Out of the opening block: cost 100000, accumulated depreciation 30000.
        {"opening, too much", {120000, 0, "", {}, 100000, 30000, 0, 0, 0, 0}, 0, 0, ""},
        {"opening, acc. dep. above the amount", {50000, 60000, "", {}, 100000, 30000, 0, 0, 0, 0}, 50000, 0, ""},
        {"opening, acc. dep. above what is left",
         {50000, 25000, "", {}, 100000, 30000, 0, 20000, 10000, 0},
         50000,
         0,
         ""},
        {"opening, fits", {50000, 20000, "", {}, 100000, 30000, 0, 20000, 10000, 0}, 50000, 20000, ""},
        {"opening acc. dep. cut to the cost", {40000, 45000, "", {}, 50000, 60000, 0, 0, 0, 0}, 40000, 0, ""},
        // A date of another year is emptied: the line is out of the opening block.
        {"source of another year", {5000, 100, "15/06/2010", {"15/06/2011"}, 100000, 30000, 0, 0, 0, 0}, 5000, 100, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DeletionCheckResult r = CheckCompanyDeletion(c.in);
        EXPECT_EQ(r.amount, c.amount);
        EXPECT_EQ(r.accDep, c.accDep);
        EXPECT_EQ(r.sourceDate, c.source);
    }
}

}  // namespace

// A block held in a whole-number project over its whole life: every year's charge is the whole number the
// chart shows and the P&L takes, the accumulated depreciation is the sum of those charges, the closing
// WDV is the cost less it, and the next year opens where this one closed. By straight line the charges
// add up to the cost exactly; by written-down value what is left is never charged twice.
TEST(DepreciationRulesHeld, BlockOverItsWholeLifeInWholeNumbers) {
    for (const bool straightLine : {true, false}) {
        SCOPED_TRACE(straightLine ? "straight line" : "written-down value");
        double cost = 500, accDep = 0, charged = 0;
        for (int year = 2025; year < 2025 + 40; ++year) {
            CompanyInput in;
            in.cost = cost;
            in.accDep = accDep;
            in.rate = 9.5;
            in.straightLine = straightLine;
            in.year = year;
            in.amountFormat = "0";
            const CompanyResult r = ComputeBlockRowCompany(in);
            SCOPED_TRACE(year);
            // What the row shows is what it stores and carries.
            EXPECT_EQ(r.storedDepreciation, std::round(r.storedDepreciation));
            EXPECT_EQ(r.cells[11], QString::number(r.storedDepreciation));
            EXPECT_EQ(r.storedCloseAccDep, accDep + r.storedDepreciation);
            EXPECT_EQ(r.nextAccDep, r.storedCloseAccDep);
            EXPECT_EQ(r.cells[16], QString::number(r.storedCloseCost - r.storedCloseAccDep));
            EXPECT_EQ(r.cells[4], QString::number(accDep));
            EXPECT_EQ(r.cells[5], QString::number(cost - accDep));
            charged += r.storedDepreciation;
            cost = r.nextCost;
            accDep = r.nextAccDep;
        }
        EXPECT_EQ(charged, accDep);
        if (straightLine) {
            // 48 a year for ten years (47.5 shown as 48), then the 20 that is left, then nothing.
            EXPECT_EQ(charged, 500);
        } else {
            EXPECT_LT(charged, 500);
        }
    }
    // The first years worked by hand: 9.5 % of 500 is 47.5, shown and charged as 48; the next year's
    // opening WDV is 452, by written-down value charged 42.94, shown 43.
    CompanyInput first;
    first.cost = 500;
    first.rate = 9.5;
    first.year = 2025;
    first.amountFormat = "0";
    const CompanyResult y1 = ComputeBlockRowCompany(first);
    EXPECT_EQ(y1.storedDepreciation, 48);
    EXPECT_EQ(y1.cells[16], "452");
    first.accDep = y1.nextAccDep;
    const CompanyResult y2 = ComputeBlockRowCompany(first);
    EXPECT_EQ(y2.storedDepreciation, 43);
    EXPECT_EQ(y2.cells[15], "91");
    EXPECT_EQ(y2.cells[16], "409");
}
