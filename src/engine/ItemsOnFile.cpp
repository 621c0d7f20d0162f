#include "engine/ItemsOnFile.h"

#include <QSet>
#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"

namespace ItemsOnFile {

bool IsItemNumber(double nIGDID) { return nIGDID > 0 && nIGDID < fc::FirstHeadingRow; }

QList<double> Gone(AppContext& ctx, const QList<double>& numbers, const QString& itemType) {
    QList<double> gone;
    bool any = false;
    for (double n : numbers) any = any || IsItemNumber(n);
    if (!any) return gone;
    QVariantList params = ProjectKey::Current(ctx.state).params();
    QString sql = QString("SELECT nIGDID FROM %1 WHERE cCodeNo=? AND nProjID=?").arg(Tables::DBCMAItemGoodsDtl);
    if (!itemType.isEmpty()) {
        sql += " AND cType=?";
        params << itemType;
    }
    QSet<double> listed;
    QSqlQuery q = ctx.db.query(sql, params);
    while (q.next()) listed.insert(q.value(0).toDouble());
    for (double n : numbers)
        if (IsItemNumber(n) && !listed.contains(n) && !gone.contains(n)) gone << n;
    return gone;
}

QString DeletedElsewhereMessage(const QStringList& names) {
    QStringList quoted;
    for (const QString& n : names) quoted << "\"" + n + "\"";
    const bool one = quoted.size() == 1;
    return QString(
               "%1 %2 deleted on another computer while this window was open: %3 figures were not saved, and no "
               "total counts them.\n\nThe other figures were saved. Look at the window again before you go on: it "
               "now shows the items as they stand.")
        .arg(one ? "The item " + quoted.first() : "The items " + quoted.join(", "), one ? "was" : "were",
             one ? "its" : "their");
}

}  // namespace ItemsOnFile
