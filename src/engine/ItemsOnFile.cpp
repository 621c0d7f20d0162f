/*
 * Checks a window's listed items of goods against the project's stored item list and schedule
 * rows, and words the messages a window shows about the difference. Gone finds listed numbers
 * whose item is missing or renamed. It first checks the item list, then, for a name mismatch only,
 * the names carried by stored schedule rows. StoredButNotListed finds items the window did not
 * list whose stored rows hold a nonzero figure.
 */
#include "engine/ItemsOnFile.h"

#include <QHash>
#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"

namespace ItemsOnFile {

// Headings start at fc::FirstHeadingRow, so only numbers between 0 and it are items.
bool IsItemNumber(double nIGDID) { return nIGDID > 0 && nIGDID < fc::FirstHeadingRow; }

QList<double> Gone(AppContext& ctx, const QList<Shown>& items, const QStringList& itemTypes) {
    QList<double> gone;
    bool any = false;
    // Without a single item number, no query runs and the list is empty.
    for (const Shown& item : items) any = any || IsItemNumber(item.number);
    if (!any) return gone;
    QVariantList params = ProjectKey::Current(ctx.state).params();
    QString sql =
        QString("SELECT nIGDID,cParticular FROM %1 WHERE cCodeNo=? AND nProjID=?").arg(Tables::DBCMAItemGoodsDtl);
    if (!itemTypes.isEmpty()) {
        // One placeholder per type, with the types bound after the key in the same order.
        sql += QString(" AND cType IN (%1)").arg(QStringList(itemTypes.size(), "?").join(','));
        for (const QString& t : itemTypes) params << t;
    }
    QHash<double, QString> listed;
    QSqlQuery q = ctx.db.query(sql, params);
    while (q.next()) listed.insert(q.value(0).toDouble(), q.value(1).toString());
    auto same = [](const QString& a, const QString& b) {
        return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
    };
    QList<Shown> otherName;
    for (const Shown& item : items) {
        // Numbers that are not item numbers, and numbers already marked gone, are passed over.
        if (!IsItemNumber(item.number) || gone.contains(item.number)) continue;
        const auto it = listed.constFind(item.number);
        // A number missing from the list is gone at once. A name mismatch is only a candidate for
        // the check of stored rows below.
        if (it == listed.constEnd())
            gone << item.number;
        else if (!same(*it, item.name))
            otherName << item;
    }
    if (otherName.isEmpty()) return gone;
    // A schedule shows the name stored with its rows, which an older save may have left behind the item list's:
    // such a row still stands for its item while a row of the number carries that name. A deletion removes every
    // row of the number, so a new item that took it carries the new name only.
    QStringList marks;
    QVariantList numbers;
    for (const Shown& item : otherName) {
        marks << "?";
        numbers << item.number;
    }
    QString carriedSql;
    QVariantList carriedParams;
    for (const char* table : {Tables::DBCMADirectExp, Tables::DBCMAProjectionDtl}) {
        if (!carriedSql.isEmpty()) carriedSql += " UNION ALL ";
        // Each table's SELECT has its own key and IN list. Example: numbers 12 and 15 give "IN
        // (?,?)" twice and the params code, project, 12, 15, code, project, 12, 15.
        carriedSql += QString("SELECT nIGDID,cParticular FROM %1 WHERE cCodeNo=? AND nProjID=? AND nIGDID IN (%2)")
                          .arg(table, marks.join(','));
        carriedParams << ProjectKey::Current(ctx.state).params() << numbers;
    }
    QMultiHash<double, QString> carried;
    QSqlQuery c = ctx.db.query(carriedSql, carriedParams);
    while (c.next()) carried.insert(c.value(0).toDouble(), c.value(1).toString());
    for (const Shown& item : otherName) {
        bool stands = false;
        // Looks at every name stored under the number; one matching name is enough to keep the
        // item.
        for (auto it = carried.constFind(item.number); it != carried.constEnd() && it.key() == item.number; ++it)
            stands = stands || same(*it, item.name);
        // The number is added only once, even if items repeats it.
        if (!stands && !gone.contains(item.number)) gone << item.number;
    }
    return gone;
}

QList<Shown> StoredButNotListed(AppContext& ctx, const char* table, const QString& code,
                                const QList<double>& listedNumbers, const QStringList& itemTypes) {
    QVariantList params = ProjectKey::Current(ctx.state).params();
    // The parameter order follows the placeholders: key, then d.cType, then the upper bound of
    // item numbers.
    params << code << fc::FirstHeadingRow;
    QString sql = QString(
                      "SELECT DISTINCT i.nIGDID,i.cParticular FROM %1 d JOIN %2 i ON i.cCodeNo=d.cCodeNo AND "
                      "i.nProjID=d.nProjID AND i.nIGDID=d.nIGDID WHERE d.cCodeNo=? AND d.nProjID=? AND d.cType=? AND "
                      "d.nIGDID>0 AND d.nIGDID<? AND (%3)")
                      .arg(Database::quoteIdentifier(table), Tables::DBCMAItemGoodsDtl,
                           YearColumnList("d.").split(',').join("<>0 OR ") + "<>0");
    if (!itemTypes.isEmpty()) {
        sql += QString(" AND i.cType IN (%1)").arg(QStringList(itemTypes.size(), "?").join(','));
        for (const QString& t : itemTypes) params << t;
    }
    QList<Shown> found;
    QSqlQuery q = ctx.db.query(sql + " ORDER BY i.nIGDID", params);
    while (q.next()) {
        const double number = q.value(0).toDouble();
        // Listed numbers are filtered out after the query rather than in the SQL.
        if (!listedNumbers.contains(number)) found.append({number, q.value(1).toString()});
    }
    return found;
}

namespace {

// A message about items named in quotes: `text` takes the subject ("The item "A"", "The items "A", "B""), "was" or
// "were", and "its" or "their".
QString AboutItems(const QString& text, const QStringList& names) {
    QStringList quoted;
    for (const QString& n : names) quoted << "\"" + n + "\"";
    // QString::arg replaces every %3, so both "its" and "their" slots change. Example: names A and
    // B give "The items "A", "B" were … their".
    const bool one = quoted.size() == 1;
    return text.arg(one ? "The item " + quoted.first() : "The items " + quoted.join(", "), one ? "was" : "were",
                    one ? "its" : "their");
}

}  // namespace

// The first paragraph fills all three slots; the second is fixed text.
QString AddedElsewhereMessage(const QStringList& names) {
    return AboutItems(
        "%1 %2 added on another computer, with %3 figures saved there, while this window was open: %3 figures are "
        "kept as saved there and every total counts them.\n\nYour figures were saved. Look at the window again "
        "before you go on: it now shows the items as they stand.",
        names);
}

// Uses the same three slots as AddedElsewhereMessage, with %3 used once.
QString DeletedElsewhereMessage(const QStringList& names) {
    return AboutItems(
        "%1 %2 deleted on another computer (or renamed there) while this window was open: %3 figures were not saved, "
        "and no total counts them.\n\nThe other figures were saved. Look at the window again before you go on: it "
        "now shows the items as they stand.",
        names);
}

}  // namespace ItemsOnFile
