// The schedule rows that a profit and loss computation derives and writes back: raw material
// consumed, tax and dividend, the net profit posting and the sales break-up totals.
#include <map>

#include "core/AppContext.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/CapitalRoll.h"
#include "engine/clsDBCalculation.h"

namespace {

// The rows of one code, first row of each heading number, as read from the yearly figures.
struct CodeRows {
    bool any = false;
    std::map<int, YearValues> first;
    std::multimap<int, YearValues> all;
    bool has(int nIGDID) const { return first.count(nIGDID) > 0; }
    YearValues value(int nIGDID) const {
        const auto it = first.find(nIGDID);
        return it == first.end() ? YearValues{} : it->second;
    }
};

// Reads nIGDID and the ten years of the rows of a table that match the filter, by code.
std::map<QString, CodeRows> readCodeRows(Database& db, const ProjectKey& k, const QString& table,
                                         const QString& filter) {
    SqlBuilder sql;
    sql << "SELECT cType,nIGDID," << YearColumnList() << " FROM " << table << " WHERE ";
    sql.key(k) << filter << " ORDER BY RecID";
    QSqlQuery q = db.query(sql.text, sql.params);
    std::map<QString, CodeRows> rows;
    while (q.next()) {
        CodeRows& code = rows[q.value(0).toString().toUpper()];
        const int nIGDID = q.value(1).toInt();
        const YearValues v = ReadYearValues(q, 2);
        code.any = true;
        code.first.emplace(nIGDID, v);
        code.all.emplace(nIGDID, v);
    }
    return rows;
}

YearValues roundEachHalfUp(const YearValues& v) {
    YearValues out;
    for (int i = 0; i < YearValues::Count; ++i) out[i] = RoundHalfUp(v[i], 2);
    return out;
}

// Each year: amount x percentage / 100, rounded half up to 2 decimals.
YearValues percentOf(const YearValues& amount, const YearValues& percent) {
    YearValues out;
    for (int i = 0; i < YearValues::Count; ++i) out[i] = RoundHalfUp(amount[i] * percent[i] / 100, 2);
    return out;
}

}  // namespace

void clsDBCalculation::UpdateRawMaterialConsumed(const YearValues& consumed) {
    SqlBuilder sql;
    sql << "SELECT nIGDID FROM " << Tables::DBCMAProjectionDtl << " WHERE ";
    sql.key(key()) << " AND cType='PEROINDIA'";
    QSqlQuery q = db_.query(sql.text, sql.params);
    bool any = false, has1001 = false;
    while (q.next()) {
        any = true;
        if (q.value(0).toDouble() == 1001) has1001 = true;
    }
    if (!any) {
        insertDerivedRows(
            "PEROINDIA",
            {{1001, "RAW MATERIAL CONSUMED"}, {1002, "% PURCHASE OUT OF INDIA"}, {1003, "PURCHASE OUT OF INDIA"}},
            {consumed, YearValues{}, YearValues{}});
    } else if (has1001) {
        updateDerivedRow("PEROINDIA", 1001, consumed);
    } else {
        // The other rows were kept but the consumption row is gone: bring it back.
        insertDerivedRows("PEROINDIA", {{1001, "RAW MATERIAL CONSUMED"}}, {consumed});
    }
}

void clsDBCalculation::UpdateTaxAndDividend(const YearValues& profitBeforeTax) {
    const CodeRows prvtax = readCodeRows(db_, key(), Tables::DBCMAProjectionDtl,
                                         " AND cType='PRVTAX' AND nIGDID IN (1001,1002,1005)")["PRVTAX"];
    // Profit before tax: values rewritten, a caption the user gave is kept.
    if (prvtax.has(1001))
        updateDerivedRow("PRVTAX", 1001, profitBeforeTax);
    else
        insertDerivedRows("PRVTAX", {{1001, "NET PROFIT BEFORE TAX"}}, {profitBeforeTax});

    SqlBuilder del;
    del << "DELETE FROM " << Tables::DBCMAProjectionDtl << " WHERE ";
    del.key(key()) << " AND cType='PRVTAX' AND nIGDID IN (1003,1004,1006)";
    db_.exec(del.text, del.params);

    std::vector<std::pair<int, QString>> rows;
    std::vector<YearValues> values;
    // Without a tax percentage row the tax is 0 and the row is created with zeros.
    YearValues tax;
    if (prvtax.has(1002)) {
        tax = percentOf(profitBeforeTax, prvtax.value(1002));
    } else {
        rows.push_back({1002, "% OF PROVISION FOR TAX"});
        values.push_back(YearValues{});
    }
    const YearValues afterTax = StoredAmounts(profitBeforeTax - tax);
    YearValues dividend;
    if (prvtax.has(1005)) dividend = percentOf(afterTax, prvtax.value(1005));

    rows.push_back({1003, "PROVISION FOR TAX"});
    values.push_back(tax);
    rows.push_back({1004, "NET PROFIT AFTER TAX"});
    values.push_back(afterTax);
    if (!prvtax.has(1005)) {
        rows.push_back({1005, "% EQUITY DIVIDEND PAID"});
        values.push_back(YearValues{});
    }
    rows.push_back({1006, "EQUITY DIVIDEND PAID"});
    values.push_back(dividend);
    insertDerivedRows("PRVTAX", rows, values);
}

void clsDBCalculation::PostNetProfitToCapital(const YearValues& retainedProfit) {
    // A posting left in the schedule of a former client status goes first.
    EngineCalc::ClearUnusedNetProfitPosting(ctx_);
    const QString schedule = EngineCalc::NetProfitSchedule(state_.CurrentClientStatus);
    // A partnership's profit reaches the partners' capital accounts through their shares, and their
    // closings follow at once.
    if (schedule.isEmpty()) {
        EngineCalc::PostPartnersNetProfit(ctx_, retainedProfit);
        RollPartnersCapital();
        return;
    }

    SqlBuilder find;
    find << "SELECT COUNT(*) FROM " << Tables::DBCMAProjectionDtl << " WHERE ";
    find.key(key()) << " AND cType=";
    find.bind(schedule) << " AND nIGDID=1003 AND RecID=3";
    if (db_.scalar(find.text, find.params).toLongLong() == 0) {
        insertDerivedRows(schedule, {{1003, "ADD: NET PROFIT"}}, {retainedProfit});
    } else {
        SqlBuilder sql;
        sql << "UPDATE " << Tables::DBCMAProjectionDtl << " SET cParticular='ADD: NET PROFIT',";
        sql.assignYears(retainedProfit) << " WHERE ";
        sql.key(key()) << " AND cType=";
        sql.bind(schedule) << " AND nIGDID=1003 AND RecID=3";
        db_.exec(sql.text, sql.params);
    }
    EngineCalc::RememberNetProfitPosting(ctx_, schedule);
}

void clsDBCalculation::UpdateSalesBreakUp() {
    std::map<QString, CodeRows> breakUp =
        readCodeRows(db_, key(), Tables::DBCMAProjectionDtl, " AND cType IN ('BREXPORT','BRKDMESTIC')");
    std::map<QString, CodeRows> sales =
        readCodeRows(db_, key(), Tables::DBCMADirectExp, " AND cType='SLSAMT' AND nIGDID IN (1001,1003)");
    const CodeRows& slsamt = sales["SLSAMT"];
    const CodeRows& exportRows = breakUp["BREXPORT"];
    const CodeRows& domestic = breakUp["BRKDMESTIC"];
    const bool hasTotal = slsamt.has(1001), hasExport = slsamt.has(1003);
    const YearValues totalSales = slsamt.value(1001), exportSales = slsamt.value(1003);

    // Export total: the export sales.
    if (hasExport) {
        if (exportRows.has(1005))
            updateDerivedRow("BREXPORT", 1005, exportSales);
        else
            insertDerivedRows("BREXPORT", {{1005, "TOTAL"}}, {exportSales});
    }

    // Domestic total: total sales less export sales; the fourth quarter takes what the first three
    // quarters leave of it.
    if (!hasTotal || !hasExport) return;
    if (!domestic.any) {
        const YearValues rest = totalSales - exportSales;
        insertDerivedRows("BRKDMESTIC", {{1005, "TOTAL"}, {1004, "4th Quarter"}}, {rest, rest});
        return;
    }
    const YearValues domesticTotal = StoredAmounts(roundEachHalfUp(totalSales - exportSales));
    if (domestic.has(1005))
        updateDerivedRow("BRKDMESTIC", 1005, domesticTotal);
    else
        insertDerivedRows("BRKDMESTIC", {{1005, "TOTAL"}}, {domesticTotal});
    if (!domestic.has(1004)) return;
    YearValues firstQuarters;
    for (const auto& [nIGDID, v] : domestic.all)
        if (nIGDID >= 1001 && nIGDID <= 1003) firstQuarters = firstQuarters + v;
    updateDerivedRow("BRKDMESTIC", 1004, roundEachHalfUp(domesticTotal - firstQuarters));
}
