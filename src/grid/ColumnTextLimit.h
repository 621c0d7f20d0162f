#pragma once
#include <QString>

// A text column of a grid and the most characters the stored column behind it takes: the grid
// control's editor stops there, and a save refuses a longer text naming the field.
struct ColumnTextLimit {
    int col = 0;
    int length = 0;
    QString field;  // the column's name in the refusal message
};
