// The schedule rows that a profit and loss computation derives and writes back: raw material
// consumed, tax and dividend, the net profit posting and the sales break-up totals.
#include <map>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/CapitalRoll.h"
#include "engine/clsDBCalculation.h"
#include "grid/HeldAmount.h"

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

// The stored tax rows that the tax computation reads: the profit before tax and the two percentages.
CodeRows readTaxInputs(Database& db, const ProjectKey& k) {
    return readCodeRows(db, k, Tables::DBCMAProjectionDtl,
                        " AND " + OfCode(fc::ProvisionForTax, {fc::TaxRows::ProfitBeforeTax, fc::TaxRows::TaxPercent,
                                                               fc::TaxRows::DividendPercent}))[fc::ProvisionForTax];
}

}  // namespace

void clsDBCalculation::UpdateRawMaterialConsumed(const YearValues& consumed) {
    SqlBuilder sql;
    sql << "SELECT nIGDID FROM " << Tables::DBCMAProjectionDtl << " WHERE ";
    sql.key(key()) << " AND cType=";
    sql.bind(fc::RawMaterialConsumed);
    QSqlQuery q = db_.query(sql.text, sql.params);
    bool any = false, hasConsumed = false;
    while (q.next()) {
        any = true;
        if (q.value(0).toDouble() == fc::RawMaterialConsumedRows::Consumed) hasConsumed = true;
    }
    if (!any) {
        insertDerivedRows(fc::RawMaterialConsumed,
                          {{fc::RawMaterialConsumedRows::Consumed, "RAW MATERIAL CONSUMED"},
                           {fc::RawMaterialConsumedRows::ImportedPercent, "% PURCHASE OUT OF INDIA"},
                           {fc::RawMaterialConsumedRows::Imported, "PURCHASE OUT OF INDIA"}},
                          {consumed, YearValues{}, YearValues{}});
    } else if (hasConsumed) {
        updateDerivedRow(fc::RawMaterialConsumed, fc::RawMaterialConsumedRows::Consumed, consumed);
    } else {
        // The other rows were kept but the consumption row is gone: bring it back.
        insertDerivedRows(fc::RawMaterialConsumed, {{fc::RawMaterialConsumedRows::Consumed, "RAW MATERIAL CONSUMED"}},
                          {consumed});
    }
}

EngineCalc::TaxAndDividend clsDBCalculation::ComputeTaxAndDividend(const YearValues& profitBeforeTax) {
    // Without a percentage row its percentages count as 0.
    const CodeRows prvtax = readTaxInputs(db_, key());
    return EngineCalc::TaxAndDividendFor(profitBeforeTax, prvtax.value(fc::TaxRows::TaxPercent),
                                         prvtax.value(fc::TaxRows::DividendPercent), state_.AmountFormat);
}

void clsDBCalculation::UpdateTaxAndDividend(const YearValues& profitBeforeTax) {
    const CodeRows prvtax = readTaxInputs(db_, key());
    accountTax_ = EngineCalc::TaxAndDividendFor(profitBeforeTax, prvtax.value(fc::TaxRows::TaxPercent),
                                                prvtax.value(fc::TaxRows::DividendPercent), state_.AmountFormat);
    // Profit before tax: values rewritten, a caption the user gave is kept.
    if (prvtax.has(fc::TaxRows::ProfitBeforeTax))
        updateDerivedRow(fc::ProvisionForTax, fc::TaxRows::ProfitBeforeTax, profitBeforeTax);
    else
        insertDerivedRows(fc::ProvisionForTax, {{fc::TaxRows::ProfitBeforeTax, "NET PROFIT BEFORE TAX"}},
                          {profitBeforeTax});

    SqlBuilder del;
    del << "DELETE FROM " << Tables::DBCMAProjectionDtl << " WHERE ";
    del.key(key()) << " AND cType=";
    del.bind(fc::ProvisionForTax) << " AND nIGDID IN (";
    del.bind(fc::TaxRows::Tax) << ",";
    del.bind(fc::TaxRows::ProfitAfterTax) << ",";
    del.bind(fc::TaxRows::Dividend) << ")";
    db_.exec(del.text, del.params);

    std::vector<std::pair<int, QString>> rows;
    std::vector<YearValues> values;
    // Without a tax percentage row the tax is 0 and the row is created with zeros.
    if (!prvtax.has(fc::TaxRows::TaxPercent)) {
        rows.push_back({fc::TaxRows::TaxPercent, "% OF PROVISION FOR TAX"});
        values.push_back(YearValues{});
    }
    const YearValues& tax = accountTax_.tax;
    const YearValues& afterTax = accountTax_.afterTax;
    const YearValues& dividend = accountTax_.dividend;

    rows.push_back({fc::TaxRows::Tax, "PROVISION FOR TAX"});
    values.push_back(tax);
    rows.push_back({fc::TaxRows::ProfitAfterTax, "NET PROFIT AFTER TAX"});
    values.push_back(afterTax);
    if (!prvtax.has(fc::TaxRows::DividendPercent)) {
        rows.push_back({fc::TaxRows::DividendPercent, "% EQUITY DIVIDEND PAID"});
        values.push_back(YearValues{});
    }
    rows.push_back({fc::TaxRows::Dividend, "EQUITY DIVIDEND PAID"});
    values.push_back(dividend);
    insertDerivedRows(fc::ProvisionForTax, rows, values);
}

void clsDBCalculation::PostNetProfitToCapital(const YearValues& retainedProfit) {
    // A posting left in the schedule of a former client status goes first.
    const QString remembered = EngineCalc::ClearUnusedNetProfitPosting(ctx_);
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
    find.bind(schedule) << " AND nIGDID=";
    find.bind(fc::CapitalRows::NetProfit) << " AND RecID=3";
    if (db_.scalar(find.text, find.params).toLongLong() == 0) {
        insertDerivedRows(schedule, {{fc::CapitalRows::NetProfit, "ADD: NET PROFIT"}}, {retainedProfit});
    } else {
        SqlBuilder sql;
        sql << "UPDATE " << Tables::DBCMAProjectionDtl << " SET cParticular='ADD: NET PROFIT',";
        sql.assignYears(retainedProfit) << " WHERE ";
        sql.key(key()) << " AND cType=";
        sql.bind(schedule) << " AND nIGDID=";
        sql.bind(fc::CapitalRows::NetProfit) << " AND RecID=3";
        db_.exec(sql.text, sql.params);
    }
    if (remembered != schedule) EngineCalc::RememberNetProfitPosting(ctx_, schedule);
}

void clsDBCalculation::UpdateSalesBreakUp() {
    std::map<QString, CodeRows> breakUp =
        readCodeRows(db_, key(), Tables::DBCMAProjectionDtl,
                     QString(" AND cType IN ('%1','%2')").arg(fc::ExportSales, fc::DomesticSales));
    std::map<QString, CodeRows> sales = readCodeRows(
        db_, key(), Tables::DBCMADirectExp, " AND " + OfCode(fc::Sales, {fc::SalesRows::Total, fc::SalesRows::Export}));
    const CodeRows& slsamt = sales[fc::Sales];
    const CodeRows& exportRows = breakUp[fc::ExportSales];
    const CodeRows& domestic = breakUp[fc::DomesticSales];
    const bool hasTotal = slsamt.has(fc::SalesRows::Total), hasExport = slsamt.has(fc::SalesRows::Export);
    const YearValues totalSales = slsamt.value(fc::SalesRows::Total), exportSales = slsamt.value(fc::SalesRows::Export);

    // Export total: the export sales.
    if (hasExport) {
        if (exportRows.has(fc::SalesBreakUpRows::Total))
            updateDerivedRow(fc::ExportSales, fc::SalesBreakUpRows::Total, exportSales);
        else
            insertDerivedRows(fc::ExportSales, {{fc::SalesBreakUpRows::Total, "TOTAL"}}, {exportSales});
    }

    // Domestic total: total sales less export sales; the fourth quarter takes what the first three
    // quarters leave of it.
    if (!hasTotal || !hasExport) return;
    if (!domestic.any) {
        const YearValues rest = HeldAmounts(totalSales - exportSales, state_.AmountFormat);
        insertDerivedRows(fc::DomesticSales,
                          {{fc::SalesBreakUpRows::Total, "TOTAL"}, {fc::SalesBreakUpRows::Quarter4, "4th Quarter"}},
                          {rest, rest});
        return;
    }
    const YearValues domesticTotal =
        HeldAmounts(StoredAmounts(roundEachHalfUp(totalSales - exportSales)), state_.AmountFormat);
    if (domestic.has(fc::SalesBreakUpRows::Total))
        updateDerivedRow(fc::DomesticSales, fc::SalesBreakUpRows::Total, domesticTotal);
    else
        insertDerivedRows(fc::DomesticSales, {{fc::SalesBreakUpRows::Total, "TOTAL"}}, {domesticTotal});
    if (!domestic.has(fc::SalesBreakUpRows::Quarter4)) return;
    YearValues firstQuarters;
    for (const auto& [nIGDID, v] : domestic.all)
        if (nIGDID >= fc::SalesBreakUpRows::Quarter1 && nIGDID <= fc::SalesBreakUpRows::Quarter3)
            firstQuarters = firstQuarters + v;
    updateDerivedRow(fc::DomesticSales, fc::SalesBreakUpRows::Quarter4,
                     HeldAmounts(roundEachHalfUp(domesticTotal - firstQuarters), state_.AmountFormat));
}
