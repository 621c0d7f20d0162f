#include "engine/ItemsOnFile.h"

#include <QHash>
#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"

namespace ItemsOnFile {

bool IsItemNumber(double nIGDID) { return nIGDID > 0 && nIGDID < fc::FirstHeadingRow; }

QList<double> Gone(AppContext& ctx, const QList<Shown>& items, const QStringList& itemTypes) {
    QList<double> gone;
    bool any = false;
    for (const Shown& item : items) any = any || IsItemNumber(item.number);
    if (!any) return gone;
    QVariantList params = ProjectKey::Current(ctx.state).params();
    QString sql =
        QString("SELECT nIGDID,cParticular FROM %1 WHERE cCodeNo=? AND nProjID=?").arg(Tables::DBCMAItemGoodsDtl);
    if (!itemTypes.isEmpty()) {
        sql += QString(" AND cType IN (%1)").arg(QStringList(itemTypes.size(), "?").join(','));
        for (const QString& t : itemTypes) params << t;
    }
    QHash<double, QString> listed;
    QSqlQuery q = ctx.db.query(sql, params);
    while (q.next()) listed.insert(q.value(0).toDouble(), q.value(1).toString().trimmed());
    for (const Shown& item : items) {
        if (!IsItemNumber(item.number) || gone.contains(item.number)) continue;
        const auto it = listed.constFind(item.number);
        if (it == listed.constEnd() || it->compare(item.name.trimmed(), Qt::CaseInsensitive) != 0) gone << item.number;
    }
    return gone;
}

QString DeletedElsewhereMessage(const QStringList& names) {
    QStringList quoted;
    for (const QString& n : names) quoted << "\"" + n + "\"";
    const bool one = quoted.size() == 1;
    return QString(
               "%1 %2 deleted on another computer (or renamed there) while this window was open: %3 figures were not "
               "saved, and no "
               "total counts them.\n\nThe other figures were saved. Look at the window again before you go on: it "
               "now shows the items as they stand.")
        .arg(one ? "The item " + quoted.first() : "The items " + quoted.join(", "), one ? "was" : "were",
             one ? "its" : "their");
}

}  // namespace ItemsOnFile
