// The set of derived rows against what the engine really writes: every figure a computation writes back is in
// the set for the project, and every row the set gives the engine is written by it. Every stored figure is moved
// off what the engine would leave (as if typed), the balance sheet is computed, and each cell of a year in use is
// either written again (derived) or left as it was (typed).
#include <QSqlQuery>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/CashBalancing.h"
#include "engine/DerivedRows.h"
#include "engine/EngineSql.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

namespace {

using Key = std::tuple<QString, QString, double, double>;  // table, code, nIGDID, RecID

std::map<Key, YearValues> Stored(AppContext& ctx) {
    std::map<Key, YearValues> rows;
    for (const char* table : {Tables::DBCMAProjectionDtl, Tables::DBCMAProjPartnerDtl}) {
        const bool partners = QString(table) == Tables::DBCMAProjPartnerDtl;
        QSqlQuery q = ctx.db.query(QString("SELECT cType,nIGDID,RecID,%1,%2 FROM %3 WHERE cCodeNo=? AND nProjID=?")
                                       .arg(partners ? "nPID" : "0", YearColumnList(), table),
                                   {ctx.state.CurrentClientCode, ctx.state.CurrentProjectId});
        while (q.next()) {
            // A partner's row is told apart by the partner as well.
            const double recId = q.value(2).toDouble() + 1000 * q.value(3).toDouble();
            rows[{table, q.value(0).toString().toUpper(), q.value(1).toDouble(), recId}] = ReadYearValues(q, 4);
        }
    }
    return rows;
}

// Moves every stored figure of the project by an amount no computation gives, another for each row (so that a sum
// of one row is not moved as its source is).
void MoveEveryFigure(AppContext& ctx) {
    QStringList sets;
    for (const char* c : YearColumns) sets << QString("%1=%1+7777.77+MOD(CRC32(cType),997)+3*RecID+nIGDID/100").arg(c);
    for (const char* table : {Tables::DBCMAProjectionDtl, Tables::DBCMAProjPartnerDtl})
        ctx.db.exec(QString("UPDATE %1 SET %2 WHERE cCodeNo=? AND nProjID=?").arg(table, sets.join(',')),
                    {ctx.state.CurrentClientCode, ctx.state.CurrentProjectId});
}

struct Case {
    const char* what;
    const char* status;
    bool valuedStocks = false;  // raw material, work in process and finished goods valued from holding periods
};

class WrittenBackRowsTest : public DbTest, public ::testing::WithParamInterface<Case> {};

TEST_P(WrittenBackRowsTest, EveryFigureTheEngineWritesIsInTheDerivedSet) {
    const Case& c = GetParam();
    SampleBalanceSheet::SeedManufacturer(*ctx);
    ctx->state.CurrentClientStatus = c.status;
    if (QString(c.status) == "03") {
        // Two partners sharing the profit, each with an opening capital.
        for (int partner : {1, 2}) {
            QVariantList row{ctx->state.CurrentClientCode, ctx->state.CurrentProjectId, partner,
                             partner == 1 ? "RAVI" : "MOHAN", 0};
            for (int y = 0; y < YearValues::Count; ++y) row << (partner == 1 ? 60 : 40);
            ctx->db.exec("INSERT INTO DBCMAPartnerDtl VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", row);
            SampleBalanceSheet::PutPartnerRow(*ctx, partner, fc::CapitalRows::Opening, 1, "OPENING BALANCE",
                                              SampleBalanceSheet::Flat(1000));
        }
    }
    if (c.valuedStocks) {
        ctx->db.exec("UPDATE DBCMAAdditionalInfo SET nClsStkR=1,nClsStkW=1,nClsStkF=1 WHERE cCodeNo=? AND nProjID=?",
                     {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId});
        SampleBalanceSheet::PutItem(*ctx, 5, "IGDWRK", "BILLETS");
        for (double item : {1, 3, 4, 5})
            SampleBalanceSheet::PutRow(*ctx, fc::ClosingStockDays, item, item, "ITEM", SampleBalanceSheet::Flat(45));
        SampleBalanceSheet::PutRow(*ctx, fc::RawToWipAllocation, 5, 1, "BILLETS", SampleBalanceSheet::Flat(100));
        SampleBalanceSheet::PutRow(*ctx, fc::WipToFinishedAllocation, 1, 1, "WIDGET", SampleBalanceSheet::Flat(100));
    }
    BalanceCashInHand(*ctx);
    MoveEveryFigure(*ctx);
    const std::map<Key, YearValues> before = Stored(*ctx);
    BalanceCashInHand(*ctx);
    const std::map<Key, YearValues> after = Stored(*ctx);

    const DerivedRows::Conditions conditions = DerivedRows::Conditions::Read(*ctx);
    // The creditors' or debtors' items the computation leaves out (no holding period or no amount row): their rows
    // stay as stored, though the set gives their estimated and projected years to the engine while the project
    // computes the schedule (nothing is typed there meanwhile; a holding period typed later has them computed).
    std::set<std::pair<QString, double>> leftOut;
    for (const auto& [code, days, amounts] : {std::tuple{QString(fc::SundryCreditors), fc::CreditorDays, fc::Purchases},
                                              std::tuple{QString(fc::SundryDebtors), fc::DebtorDays, fc::Sales}}) {
        QSqlQuery q = ctx->db.query(
            QString("SELECT S.nIGDID FROM %1 S WHERE S.cCodeNo=? AND S.nProjID=? AND S.cType=? AND S.nIGDID>0 AND "
                    "S.nIGDID<? AND NOT EXISTS (SELECT 1 FROM %1 H JOIN %2 A ON A.cCodeNo=H.cCodeNo AND "
                    "A.nProjID=H.nProjID AND A.nIGDID=H.nIGDID AND A.cType=? WHERE H.cCodeNo=S.cCodeNo AND "
                    "H.nProjID=S.nProjID AND H.cType=? AND H.nIGDID=S.nIGDID)")
                .arg(Tables::DBCMAProjectionDtl, Tables::DBCMADirectExp),
            {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId, code, fc::FirstHeadingRow, QString(amounts),
             QString(days)});
        while (q.next()) leftOut.insert({code, q.value(0).toDouble()});
    }
    const int first = DerivedRows::FirstShownYear(ctx->state.UnitType);
    // The years the sample project shows: actual 1, estimated, projected 1 and 2.
    const QList<int> years = {0, 2, 3, 4};
    int derivedCells = 0;
    for (const auto& [key, values] : after) {
        const auto& [table, code, nIGDID, recId] = key;
        const auto was = before.find(key);
        for (int y : years) {
            const bool written = was == before.end() || std::abs(was->second[y] - values[y]) > 1e-6;
            const DerivedRows::Entry* e =
                DerivedRows::Find(conditions, code, nIGDID, y, first, table, std::fmod(recId, 1000));
            const std::string cell =
                QString("%1 %2 %3 (RecID %4), year %5").arg(table, code).arg(nIGDID).arg(recId).arg(y).toStdString();
            if (leftOut.count({code, nIGDID})) {
                EXPECT_FALSE(written) << cell << ": an item left out was written";
            }
            if (written) {
                EXPECT_NE(e, nullptr) << cell << " is written by the engine but not in the derived set";
                ++derivedCells;
            } else if (e && e->writer == DerivedRows::Writer::Engine && !leftOut.count({code, nIGDID})) {
                ADD_FAILURE() << cell << " is in the derived set as the engine's but kept what was typed";
            }
        }
    }
    EXPECT_GT(derivedCells, 0);
}

INSTANTIATE_TEST_SUITE_P(Statuses, WrittenBackRowsTest,
                         ::testing::Values(Case{"Proprietor", "01"}, Case{"Partnership", "03"}, Case{"Company", "10"},
                                           Case{"ValuedStocks", "01", true}),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.what); });

}  // namespace
