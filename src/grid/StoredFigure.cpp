#include "grid/StoredFigure.h"

#include <QVariant>
#include <cmath>

#include "grid/FlexGridModel.h"

namespace {
// The kept value and the text it was shown as, in the cell's user data.
struct Kept {
    double value = 0;
    QString shown;
};
}  // namespace
Q_DECLARE_METATYPE(Kept)

void SetStoredFigure(FlexGridModel& grid, int row, int col, double stored, const QString& shown) {
    grid.setTextMatrix(row, col, shown);
    grid.setCell(flexcpData, row, col, QVariant::fromValue(Kept{stored, shown}));
}

void SetComputedFigure(FlexGridModel& grid, int row, int col, const QString& shown) {
    grid.setTextMatrix(row, col, shown);
    grid.setCell(flexcpData, row, col, QVariant());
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
