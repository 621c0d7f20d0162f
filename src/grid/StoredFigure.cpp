#include "grid/StoredFigure.h"

#include <QVariant>
#include <cmath>

#include "grid/FlexGridModel.h"

namespace {
// The kept value and the text it was shown as, in the cell's user data.
struct Kept {
    double value = 0;
    QString shown;
    bool filled = false;  // placed by a fill, not typed
};
}  // namespace
Q_DECLARE_METATYPE(Kept)

void SetStoredFigure(FlexGridModel& grid, int row, int col, double stored, const QString& shown) {
    grid.setTextMatrix(row, col, shown);
    grid.setCell(flexcpData, row, col, QVariant::fromValue(Kept{stored, shown}));
}

double StoredFigure(const FlexGridModel& grid, int row, int col) {
    const QVariant data = grid.Cell(flexcpData, row, col);
    const QString text = grid.TextMatrix(row, col);
    if (data.canConvert<Kept>()) {
        const Kept kept = data.value<Kept>();
        if (kept.shown == text) return kept.value;
    }
    const double v = grid.ValueMatrix(row, col);
    return std::isfinite(v) ? v : 0;
}

QVariant TakeTypedFigure(FlexGridModel& grid, int row, int col) {
    const QVariant data = grid.Cell(flexcpData, row, col);
    if (!data.canConvert<Kept>()) return QVariant();
    grid.setCell(flexcpData, row, col, QVariant());
    return data;
}

void PutBackStoredFigure(FlexGridModel& grid, int row, int col, const QVariant& kept) {
    if (kept.canConvert<Kept>()) grid.setCell(flexcpData, row, col, kept);
}

void MarkFilledFigure(FlexGridModel& grid, int row, int col) {
    const QVariant data = grid.Cell(flexcpData, row, col);
    const QString text = grid.TextMatrix(row, col);
    Kept kept{grid.ValueMatrix(row, col), text, true};
    // A finer stored figure the cell still shows stays with it.
    if (data.canConvert<Kept>() && data.value<Kept>().shown == text) kept.value = data.value<Kept>().value;
    if (!std::isfinite(kept.value)) kept.value = 0;
    grid.setCell(flexcpData, row, col, QVariant::fromValue(kept));
}

bool IsFilledFigure(const FlexGridModel& grid, int row, int col) {
    const QVariant data = grid.Cell(flexcpData, row, col);
    if (!data.canConvert<Kept>()) return false;
    const Kept kept = data.value<Kept>();
    return kept.filled && kept.shown == grid.TextMatrix(row, col);
}

void ForgetFilledFigures(FlexGridModel& grid) {
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            const QVariant data = grid.Cell(flexcpData, r, c);
            if (!data.canConvert<Kept>() || !data.value<Kept>().filled) continue;
            Kept kept = data.value<Kept>();
            kept.filled = false;
            grid.setCell(flexcpData, r, c, QVariant::fromValue(kept));
        }
}
