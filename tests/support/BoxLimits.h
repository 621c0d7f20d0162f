#pragma once
// What a window's text boxes and grid cells let the user enter, checked against the live schema of the
// test database: a hand-typed limit that does not match its column shows here.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTextEdit>

#include "controls/FlexGrid.h"
#include "controls/TextLengthLimit.h"
#include "controls/TextWym.h"
#include "core/Database.h"

namespace boxlimits {

// One box of a window (grid cells give their row and column) and the column its text is saved to.
// `limit` 0: the box takes exactly the column's length; otherwise the box's own, smaller limit.
struct Box {
    const char* name;
    int row = -1;
    int col = -1;
    const char* table;
    const char* column;
    int limit = 0;
};

// The most characters the box takes: a one-line box's maxLength, a multi-line box's limit, the
// editor a grid opens on the cell; 0 for none, -1 when the box or the editor is missing.
inline int LimitOf(QWidget& window, const Box& b) {
    QWidget* w = window.findChild<QWidget*>(b.name);
    if (!w) return -1;
    if (auto* grid = qobject_cast<FlexGrid*>(w)) {
        grid->Select(b.row, b.col);
        if (!grid->EditCell()) return -1;
        auto* edit = qobject_cast<QLineEdit*>(grid->editor());
        const int limit = edit ? (edit->maxLength() >= 32767 ? 0 : edit->maxLength()) : -1;
        grid->FinishEditing(true);
        return limit;
    }
    if (auto* t = qobject_cast<TextWym*>(w)) return t->maxLength();
    if (auto* l = qobject_cast<QLineEdit*>(w)) return l->maxLength() >= 32767 ? 0 : l->maxLength();
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) return TextLengthLimit(w);
    return -1;
}

// Checks each box against its column: text columns take the box's characters; the encoded (binary)
// client columns take the UTF-8 bytes of the text and one letter, up to three bytes a character.
inline void ExpectBoxesFit(Database& db, QWidget& window, std::initializer_list<Box> boxes) {
    for (const Box& b : boxes) {
        SCOPED_TRACE(std::string(b.name) + " (" + std::to_string(b.row) + "," + std::to_string(b.col) + ") -> " +
                     b.table + "." + b.column);
        QSqlQuery q = db.query(
            "SELECT CHARACTER_MAXIMUM_LENGTH, DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
            "DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?",
            {QString(b.table), QString(b.column)});
        ASSERT_TRUE(q.next()) << "no such column";
        const int length = q.value(0).toInt();
        const bool binary = q.value(1).toString().contains("binary");
        const int limit = LimitOf(window, b);
        ASSERT_GT(limit, 0) << "the box takes any length";
        if (binary)
            EXPECT_LE(3 * limit + 1, length);
        else if (b.limit == 0)
            EXPECT_EQ(limit, length);
        else {
            EXPECT_EQ(limit, b.limit);
            EXPECT_LE(limit, length);
        }
    }
}

}  // namespace boxlimits
