/*
 * Rolls the owners' funds schedules (opening, addition, net profit, total, deletion, closing) and
 * manages where the year's net profit is posted. RollCapitalSchedule reads one schedule's six rows
 * from the projection detail, rolls them with RollCapitalYears and hands FiguresStore only the
 * rows whose stored figures differ. RollPartnersCapital does the same for each partner in the
 * partner table. It updates the rows present and inserts the missing ones in one transaction.
 * NetProfitSchedule picks the posting schedule from the client status, ClearUnusedNetProfitPosting
 * zeroes a posting that no longer fits it, and PostPartnersNetProfit splits retained profit among
 * partners by their share percents.
 */
#include "engine/CapitalRoll.h"

#include <QMap>
#include <QStringList>
#include <functional>

#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/BalanceSheetMath.h"
#include "engine/DerivedRows.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "engine/clsDBCalculation.h"
#include "grid/HeldAmount.h"

namespace EngineCalc {

namespace {

bool IsCompany(const QString& status) { return status == "10" || status == "11" || status == "12"; }

// Copies a stored row into the element of its heading number, ignoring actual years not in use. False for
// a number that is none of the six rows.
bool LoadRow(CapitalSchedule& s, double nIGDID, YearValues values, int unitType) {
    // Rejects ids outside Opening..Closing and fractional ids (Opening + 2.5 fails the last test),
    // so the index below always lies in 0..5.
    if (nIGDID < fc::CapitalRows::Opening || nIGDID > fc::CapitalRows::Closing || nIGDID != static_cast<int>(nIGDID))
        return false;
    // Actual2 becomes 0 when unitType < 2 and Actual1 when unitType < 1, so years not in use never
    // feed the roll.
    DropUnusedActualYears(values, unitType);
    s[static_cast<int>(nIGDID) - fc::CapitalRows::Opening] = values;
    return true;
}

}  // namespace

void RollCapitalSchedule(AppContext& ctx, const QString& cType) {
    const ProgramState& st = ctx.state;
    CapitalSchedule s;
    ClearYearValues(s);
    // present marks which of the six rows exist in the table; a row never stored still takes part
    // in the roll with zeros.
    bool present[6] = {};
    // Each stored row of the schedule as it stands, to leave alone what the roll would write again.
    QList<StoredFigureRow> asStored[6];
    YearOrigins origins[6];
    QVariantList params = ProjectKey::Current(ctx.state).params();
    params << cType;
    QSqlQuery q = ctx.db.query("SELECT nIGDID,cParticular,cOrigin," + ::YearColumnList() + " FROM " +
                                   QString(Tables::DBCMAProjectionDtl) +
                                   " WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY nIGDID",
                               params);
    while (q.next()) {
        const double id = q.value(0).toDouble();
        const YearValues values = ReadYearValues(q, 3);
        if (!LoadRow(s, id, values, st.UnitType)) continue;
        const int i = static_cast<int>(id) - fc::CapitalRows::Opening;
        // Only the first stored row of an id gives the origins; a duplicate row overwrites the
        // schedule's figures but is only added to asStored.
        if (!present[i]) origins[i] = YearOrigins::fromText(q.value(2));
        present[i] = true;
        asStored[i].append({0, q.value(1).toString(), {}, 0, values});
    }
    // Unlike partners' capital, closings here are not rounded to 2 decimals; the amount format's
    // decimals make the totals add up as shown.
    RollCapitalYears(s, st.UnitType, false, AmountDecimals(st.AmountFormat));

    QList<OwnedRow> rows;
    QSet<double> stored;
    const DerivedRows::Conditions conditions = DerivedRows::Conditions::FromState(st);
    for (int i = 0; i < 6; ++i) {
        // A present row whose stored copies all hold the caption and the rolled figures is
        // skipped, so an unchanged schedule writes nothing.
        if (present[i] && AllHold(asStored[i], CapitalCaptions[i], s[i])) continue;
        const int id = fc::CapitalRows::Opening + i;
        // The roll's own figures are the program's; the figures typed in the rows it rewrites stay the user's.
        for (int y = 0; y < YearValues::Count; ++y)
            if (DerivedRows::IsDerived(conditions, cType, id, y, DerivedRows::FirstShownYear(st.UnitType)))
                origins[i][y] = FigureOrigin::Placed;
        // RecID is 1 + i, so the net-profit row is RecID 3, the row the posting queries below
        // select.
        rows.append({double(id), 1.0 + i, CapitalCaptions[i], s[i], origins[i]});
        // Ids already in the table go into `stored`; rows missing from the table are passed
        // without it.
        if (present[i]) stored.insert(id);
    }
    FiguresStore(ctx).writeOwnedRows(cType, rows, stored, true);
}

void RollPartnersCapital(AppContext& ctx) {
    const ProgramState& st = ctx.state;
    struct Partner {
        CapitalSchedule s;
        bool present[6] = {};
    };
    // Keyed by nPID, so partners are handled in ascending nPID order.
    QMap<double, Partner> partners;
    QSqlQuery q =
        ctx.db.query("SELECT nPID,nIGDID," + ::YearColumnList() + " FROM " + QString(Tables::DBCMAProjPartnerDtl) +
                         " WHERE cCodeNo=? AND nProjID=? AND cType=?"
                         " ORDER BY nPID,nIGDID",
                     ProjectKey::Current(ctx.state).params() << fc::ShareCapital);
    while (q.next()) {
        const double pid = q.value(0).toDouble();
        const double id = q.value(1).toDouble();
        auto it = partners.find(pid);
        if (it == partners.end()) {
            // A new partner starts from a zeroed schedule, so rows it lacks roll from 0.
            it = partners.insert(pid, Partner{});
            ClearYearValues(it->s);
        }
        if (LoadRow(it->s, id, ReadYearValues(q, 2), st.UnitType))
            it->present[static_cast<int>(id) - fc::CapitalRows::Opening] = true;
    }

    // Per partner one update of the rows present; the missing rows of every partner in one insert.
    const QString table = Tables::DBCMAProjPartnerDtl;
    QStringList tuples;
    QVariantList inserts;
    // Every partner's updates and the single insert either all commit or none do.
    Transaction tx(ctx.db);
    for (auto it = partners.begin(); it != partners.end(); ++it) {
        Partner& p = it.value();
        // Partners' closings are rounded half up to 2 decimals.
        RollCapitalYears(p.s, st.UnitType, true, AmountDecimals(st.AmountFormat));
        QStringList sets, ids;
        QVariantList params;
        // Builds `name=CASE nIGDID WHEN ? THEN ? ... END` over the present rows only, appending to
        // params in placeholder order. All SET values therefore precede the WHERE values appended
        // below.
        auto column = [&](const QString& name, const std::function<QVariant(int)>& value) {
            QString expr = name + "=CASE nIGDID";
            for (int i = 0; i < 6; ++i) {
                if (!p.present[i]) continue;
                expr += " WHEN ? THEN ?";
                params << fc::CapitalRows::Opening + i << value(i);
            }
            sets << expr + " END";
        };
        column("cParticular", [](int i) { return QVariant(QString(CapitalCaptions[i])); });
        for (int y = 0; y < YearValues::Count; ++y)
            column(YearColumns[y], [&](int i) { return QVariant(StoredAmount(p.s[i][y])); });
        params << ProjectKey::Current(ctx.state).params() << fc::ShareCapital << it.key();
        for (int i = 0; i < 6; ++i) {
            if (p.present[i]) {
                ids << "?";
                params << fc::CapitalRows::Opening + i;
                continue;
            }
            // 17 placeholders: cCodeNo, nProjID, nIGDID, nPID, RecID, cType and cParticular, then
            // the ten year columns BindYears appends, in the order of the column list at the
            // insert.
            tuples << "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
            inserts << ProjectKey::Current(ctx.state).params() << fc::CapitalRows::Opening + i << it.key() << 1 + i
                    << fc::ShareCapital << CapitalCaptions[i];
            BindYears(inserts, p.s[i]);
        }
        // A partner with no stored rows gets no UPDATE; its CASE expressions would hold no WHEN at
        // all.
        if (!ids.isEmpty())
            ctx.db.exec("UPDATE " + table + " SET " + sets.join(',') +
                            " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nPID=? AND nIGDID IN (" + ids.join(',') +
                            ")",
                        params);
    }
    // One multi-row INSERT for all partners' missing rows, skipped when every row exists.
    if (!tuples.isEmpty())
        ctx.db.exec("INSERT INTO " + table + "(cCodeNo,nProjID,nIGDID,nPID,RecID,cType,cParticular," +
                        ::YearColumnList() + ") VALUES " + tuples.join(','),
                    inserts);
    tx.commit();
}

QString NetProfitSchedule(const QString& clientStatus) {
    // Status "03" posts to no single schedule; companies post to the profit and loss reserve, all
    // others to share capital.
    if (clientStatus == "03") return {};
    return IsCompany(clientStatus) ? QString(fc::ProfitAndLossReserve) : QString(fc::ShareCapital);
}

QString ClearUnusedNetProfitPosting(AppContext& ctx) {
    const QVariantList key = ProjectKey::Current(ctx.state).params();
    const QString posted = ctx.db
                               .scalar("SELECT cNetPftPost FROM " + QString(Tables::DBCMAAdditionalInfo) +
                                           " WHERE cCodeNo=? AND nProjID=?",
                                       key)
                               .toString();
    // Nothing changes when nothing is posted or the posting matches the schedule the status now
    // chooses. Otherwise the stale schedule's net-profit row is zeroed in every year and the
    // remembered posting cleared, both in one transaction.
    if (posted.isEmpty() || posted == NetProfitSchedule(ctx.state.CurrentClientStatus)) return posted;
    QStringList sets;
    for (const char* c : YearColumns) sets << QString("%1=0").arg(c);
    Transaction tx(ctx.db);
    ctx.db.exec("UPDATE " + QString(Tables::DBCMAProjectionDtl) + " SET " + sets.join(',') +
                    " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=? AND RecID=3",
                key + QVariantList{posted, fc::CapitalRows::NetProfit});
    RememberNetProfitPosting(ctx, {});
    tx.commit();
    return {};
}

std::optional<YearValues> PostedNetProfit(AppContext& ctx, const QString& schedule) {
    // The account of the project's form, whatever statement the program shows: a sensitivity account posts nothing.
    clsDBCalculation(ctx).computeNormalAccount(Tables::DBCMATmpTable);
    if (schedule.isEmpty() ||
        schedule.compare(NetProfitSchedule(ctx.state.CurrentClientStatus), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    QSqlQuery q = ctx.db.query(
        "SELECT " + ::YearColumnList() + " FROM " + QString(Tables::DBCMAProjectionDtl) +
            " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=? AND RecID=3",
        ProjectKey::Current(ctx.state).params() + QVariantList{schedule.toUpper(), fc::CapitalRows::NetProfit});
    // A posting schedule with no net-profit row yields all zeros, unlike the nullopt of a schedule
    // that does not post.
    if (!q.next()) return YearValues{};
    return ReadYearValues(q, 0);
}

void RememberNetProfitPosting(AppContext& ctx, const QString& schedule) {
    ctx.db.exec("UPDATE " + QString(Tables::DBCMAAdditionalInfo) + " SET cNetPftPost=? WHERE cCodeNo=? AND nProjID=?",
                QVariantList{schedule} + ProjectKey::Current(ctx.state).params());
}

// For example, 33.33% of 1000 gives 333.3.
double PartnerProfitShare(double sharePercent, double retainedProfit) {
    return RoundHalfUp(sharePercent * retainedProfit / 100.0, 2);
}

QList<YearValues> PartnerProfitShares(const QList<YearValues>& sharePercents, const YearValues& retainedProfit,
                                      const QString& amountFormat) {
    QList<YearValues> shares(sharePercents.size());
    for (int y = 0; y < YearValues::Count; ++y) {
        double percentTotal = 0;
        double othersTotal = 0;
        int last = -1;
        for (int p = 0; p < sharePercents.size(); ++p) {
            const double percent = sharePercents[p][y];
            shares[p][y] = HeldAmount(PartnerProfitShare(percent, retainedProfit[y]), amountFormat);
            percentTotal += percent;
            // last tracks the final partner with a nonzero percent; partners at 0% keep a share of
            // 0.
            if (percent != 0) last = p;
        }
        // The total read as its 15-digit text, so that 33.33 + 33.33 + 33.34 counts as 100.
        if (last < 0 || QString::number(percentTotal, 'g', 15).toDouble() != 100.0) continue;
        for (int p = 0; p < last; ++p) othersTotal += shares[p][y];
        shares[last][y] = HeldAmount(retainedProfit[y] - othersTotal, amountFormat);
    }
    return shares;
}

void PostPartnersNetProfit(AppContext& ctx, const YearValues& retainedProfit) {
    const QVariantList key = ProjectKey::Current(ctx.state).params();
    QList<double> partners;
    QList<YearValues> percents;
    // Partners whose capital accounts exist, and partners with a share of the profit in some year whose
    // accounts were never saved: these get their net-profit row here and the roll adds the other rows
    // (opening 0, no additions). A partner without an account and without a share gets nothing.
    QStringList anyShare;
    // True when the partner has a nonzero share percent in any year column.
    for (const char* c : YearColumns) anyShare << QString("S.%1<>0").arg(c);
    QSqlQuery q = ctx.db.query("SELECT nPID," + ::YearColumnList() + " FROM " + QString(Tables::DBCMAPartnerDtl) +
                                   " S WHERE cCodeNo=? AND nProjID=? AND (" + anyShare.join(" OR ") +
                                   " OR EXISTS (SELECT 1 FROM " + QString(Tables::DBCMAProjPartnerDtl) +
                                   " A WHERE A.cCodeNo=S.cCodeNo AND A.nProjID=S.nProjID AND A.nPID=S.nPID AND "
                                   "A.cType=?)) ORDER BY nPID",
                               QVariantList(key) << fc::ShareCapital);
    while (q.next()) {
        partners.append(q.value(0).toDouble());
        percents.append(ReadYearValues(q, 1));
    }
    // No partner qualifies, so nothing is written and no transaction opens.
    if (partners.isEmpty()) return;
    const QList<YearValues> shares = PartnerProfitShares(percents, retainedProfit, ctx.state.AmountFormat);

    const QString table = Tables::DBCMAProjPartnerDtl;
    QStringList assignments;
    for (const char* c : YearColumns) assignments << QString(c) + "=?";
    Transaction tx(ctx.db);
    for (int i = 0; i < partners.size(); ++i) {
        const double pid = partners[i];
        const YearValues& profit = shares[i];
        QVariantList params;
        BindYears(params, profit);
        // Binding order follows the statement: the year values for SET first, then the key, cType,
        // nPID and nIGDID for WHERE.
        params << key << fc::ShareCapital << pid << fc::CapitalRows::NetProfit;
        const qint64 matched = ctx.db.exec("UPDATE " + table + " SET " + assignments.join(',') +
                                               " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nPID=? AND nIGDID=?",
                                           params);
        // An update that matched a row is done; otherwise the partner has no net-profit row yet
        // and one is inserted at RecID 3 under the net-profit caption.
        if (matched > 0) continue;
        QVariantList insert = key;
        insert << pid << fc::CapitalRows::NetProfit << fc::ShareCapital << CapitalCaptions[2];
        BindYears(insert, profit);
        ctx.db.exec("INSERT INTO " + table + "(cCodeNo,nProjID,nPID,nIGDID,RecID,cType,cParticular," +
                        ::YearColumnList() + ") VALUES (?,?,?,?,3,?,?,?,?,?,?,?,?,?,?,?,?)",
                    insert);
    }
    tx.commit();
}

}  // namespace EngineCalc
