#include "grid/StoredFigure.h"

#include <QVariant>
#include <cmath>

#include "grid/FlexGridModel.h"

namespace {
// The kept value, the text it was shown as and who wrote it, in the cell's user data.
struct Kept {
    double value = 0;
    QString shown;
    FigureOrigin origin = FigureOrigin::Unknown;
    QString fill;  // the fill that placed it (MarkFilledFigure), when one did
};
}  // namespace
Q_DECLARE_METATYPE(Kept)

namespace {

// The number a cell's text reads as; 0 for a text that is no finite number.
double TextFigure(const FlexGridModel& grid, int row, int col) {
    const double v = grid.ValueMatrix(row, col);
    return std::isfinite(v) ? v : 0;
}

// The cell's kept data, when it holds ours.
std::optional<Kept> KeptOf(const FlexGridModel& grid, int row, int col) {
    const QVariant data = grid.Cell(flexcpData, row, col);
    if (!data.canConvert<Kept>()) return std::nullopt;
    return data.value<Kept>();
}
}  // namespace

void SetStoredFigure(FlexGridModel& grid, int row, int col, double stored, const QString& shown,
                     std::optional<FigureOrigin> origin) {
    // Shown anew, the figure keeps who wrote it, a fill's name too; told who wrote it, it is that writer's.
    QString fill;
    if (!origin) {
        origin = FigureOriginOf(grid, row, col);
        fill = FillOf(grid, row, col);
    }
    grid.setTextMatrix(row, col, shown);
    grid.setCell(flexcpData, row, col, QVariant::fromValue(Kept{stored, shown, *origin, fill}));
}

void SetComputedFigure(FlexGridModel& grid, int row, int col, const QString& shown) {
    grid.setTextMatrix(row, col, shown);
    grid.setCell(flexcpData, row, col,
                 QVariant::fromValue(Kept{TextFigure(grid, row, col), shown, FigureOrigin::Placed, {}}));
}

double StoredFigure(const FlexGridModel& grid, int row, int col) {
    const std::optional<Kept> kept = KeptOf(grid, row, col);
    if (kept && kept->shown == grid.TextMatrix(row, col)) return kept->value;
    return TextFigure(grid, row, col);
}

FigureOrigin FigureOriginOf(const FlexGridModel& grid, int row, int col) {
    const std::optional<Kept> kept = KeptOf(grid, row, col);
    return kept ? kept->origin : FigureOrigin::Unknown;
}

QVariant TakeTypedFigure(FlexGridModel& grid, int row, int col) {
    const QVariant data = grid.Cell(flexcpData, row, col);
    // Data of another kind (a heading's mark) is not ours to replace.
    if (data.isValid() && !data.canConvert<Kept>()) return QVariant();
    const QString text = grid.TextMatrix(row, col);
    const bool emptied = text.trimmed().isEmpty();
    grid.setCell(flexcpData, row, col,
                 QVariant::fromValue(Kept{emptied ? 0 : TextFigure(grid, row, col),
                                          text,
                                          emptied ? FigureOrigin::Unknown : FigureOrigin::Typed,
                                          {}}));
    return data;
}

void PutBackStoredFigure(FlexGridModel& grid, int row, int col, const QVariant& kept) {
    if (kept.canConvert<Kept>())
        grid.setCell(flexcpData, row, col, kept);
    else if (KeptOf(grid, row, col))
        grid.setCell(flexcpData, row, col, QVariant());
}

void MarkFilledFigure(FlexGridModel& grid, int row, int col, const QString& fill) {
    const QString text = grid.TextMatrix(row, col);
    Kept mark{TextFigure(grid, row, col), text, FigureOrigin::Placed, fill};
    // A finer stored figure the cell still shows stays with it.
    const std::optional<Kept> kept = KeptOf(grid, row, col);
    if (kept && kept->shown == text) mark.value = kept->value;
    grid.setCell(flexcpData, row, col, QVariant::fromValue(mark));
}

bool IsFilledFigure(const FlexGridModel& grid, int row, int col) {
    return FigureOriginOf(grid, row, col) == FigureOrigin::Placed;
}

QString FillOf(const FlexGridModel& grid, int row, int col) {
    const std::optional<Kept> kept = KeptOf(grid, row, col);
    return kept && kept->origin == FigureOrigin::Placed ? kept->fill : QString();
}

QList<QPair<int, int>> KeepPlacedFiguresAsTyped(FlexGridModel& grid,
                                                const std::function<bool(int row, int col)>& placedByBox) {
    QList<QPair<int, int>> kept;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            if (!IsFilledFigure(grid, r, c) || !placedByBox(r, c)) continue;
            SetStoredFigure(grid, r, c, StoredFigure(grid, r, c), grid.TextMatrix(r, c), FigureOrigin::Typed);
            kept.append({r, c});
        }
    return kept;
}
