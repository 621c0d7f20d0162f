#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

// A failing comparison of Qt strings names the texts, as it does for std::string.
TEST(QtPrinters, FailingComparisonsOfQtStringsPrintTheirText) {
    EXPECT_EQ(::testing::PrintToString(QString("Net Sales")), "\"Net Sales\"");
    EXPECT_EQ(::testing::PrintToString(QString("Say \"yes\"")), "\"Say \\\"yes\\\"\"");
    EXPECT_EQ(::testing::PrintToString(QString()), "\"\"");
    EXPECT_EQ(::testing::PrintToString(QStringList({"SALES", "PURCHASES"})), "{ \"SALES\", \"PURCHASES\" }");
    EXPECT_EQ(::testing::PrintToString(QStringList()), "{}");

    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QString("Sales"), QString("Purchases")), "\"Purchases\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringList({"a", "b"}), QStringList({"a", "c"})), "{ \"a\", \"c\" }");
    // Texts of several lines get the line-by-line difference.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QString("one\ntwo\n"), QString("one\nthree\n")), "-two");
}
