#include "grid/GridOverwritePlan.h"

#include <QMap>

namespace {

// Each row's key, with its place among the rows of the same key.
QMap<QString, int> KeyedRows(const FlexGridModel& g, const GridOverwriteSpec& spec, QList<QString>* keys = nullptr) {
    QMap<QString, int> rows;
    QMap<QString, int> seen;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        const QString base = spec.rowKey ? spec.rowKey(g, r) : QString::number(r);
        const QString key = base + '#' + QString::number(seen[base]++);
        rows.insert(key, r);
        if (keys) keys->append(key);
    }
    return rows;
}

}  // namespace

QList<QPair<int, int>> AddGridChanges(OverwritePlan& plan, const FlexGridModel& before, const FlexGridModel& after,
                                      const GridOverwriteSpec& spec) {
    QList<QPair<int, int>> changed;
    QList<QString> keys;
    KeyedRows(before, spec, &keys);
    const QMap<QString, int> afterRows = KeyedRows(after, spec);
    const int captionRow = before.FixedRows() - 1;
    for (int i = 0; i < keys.size(); ++i) {
        const int r = before.FixedRows() + i;
        if (!before.isRowVisible(r)) continue;
        const int a = afterRows.value(keys[i], -1);
        for (int c : spec.cols) {
            if (c >= before.Cols() || !before.isColVisible(c) || (spec.typedBefore && !spec.typedBefore(r, c)))
                continue;
            const QString was = before.TextMatrix(r, c);
            const QString now = a >= 0 && c < after.Cols() ? after.TextMatrix(a, c) : QString();
            const int count = plan.changes.size();
            plan.add(spec.rowCaption ? spec.rowCaption(before, r) : before.TextMatrix(r, spec.captionCol).trimmed(),
                     captionRow >= 0 ? before.TextMatrix(captionRow, c) : QString::number(c), was, now);
            if (plan.changes.size() > count) changed.append({r, c});
        }
    }
    return changed;
}
