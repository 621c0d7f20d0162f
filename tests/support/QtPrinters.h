#pragma once
// GoogleTest prints a value it has no printer for as its bytes, so a failing comparison of Qt strings
// showed only bytes. These printers show them as text, quoted and escaped as GoogleTest shows a
// std::string (a QString of several lines compared with EXPECT_EQ gets its diff). The test build
// includes this header first in every test source, so every comparison finds the same printers.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os) { *os << ::testing::PrintToString(text.toStdString()); }

inline void PrintTo(const QStringList& texts, std::ostream* os) {
    std::vector<std::string> items;
    items.reserve(size_t(texts.size()));
    for (const QString& t : texts) items.push_back(t.toStdString());
    *os << ::testing::PrintToString(items);
}
