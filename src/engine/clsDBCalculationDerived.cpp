// The schedule rows that a profit and loss computation derives and writes back: raw material
// consumed, tax and dividend, the net profit posting and the sales break-up totals.
#include <map>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/FigureOrigin.h"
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
    std::multimap<int, StoredFigureRow> stored;
    bool has(int nIGDID) const { return first.count(nIGDID) > 0; }
    YearValues value(int nIGDID) const {
        const auto it = first.find(nIGDID);
        return it == first.end() ? YearValues{} : it->second;
    }
    // Every row of the heading holds these amounts already, as an update of the heading would set them.
    bool holds(int nIGDID, const YearValues& values) const {
        const auto [from, to] = stored.equal_range(nIGDID);
        for (auto it = from; it != to; ++it)
            if (!StoredAsIs(it->second.values, values)) return false;
        return true;
    }
    // The heading has exactly one row, the one the engine would insert with this caption and these amounts.
    bool holdsInserted(int nIGDID, const QString& caption, const YearValues& values) const {
        return stored.count(nIGDID) == 1 && stored.find(nIGDID)->second.isInserted(nIGDID - 1000, caption, values);
    }
};

// Reads the rows that match the filter of each table, by code (the codes of the tables told apart), with one
// statement.
std::map<QString, CodeRows> readCodeRows(Database& db, const ProjectKey& k,
                                         const std::vector<std::pair<QString, QString>>& tablesAndFilters) {
    SqlBuilder sql;
    for (std::size_t i = 0; i < tablesAndFilters.size(); ++i) {
        const auto& [table, filter] = tablesAndFilters[i];
        if (i > 0) sql << " UNION ALL ";
        sql << "SELECT cType,nIGDID," << YearColumnList() << ",RecID,cParticular,nIncrOrDecrese,nIncrOrDecPer FROM "
            << table << " WHERE ";
        sql.key(k) << filter;
    }
    sql << " ORDER BY " << QString::number(3 + YearValues::Count);
    QSqlQuery q = db.query(sql.text, sql.params);
    std::map<QString, CodeRows> rows;
    while (q.next()) {
        CodeRows& code = rows[q.value(0).toString().toUpper()];
        const int nIGDID = q.value(1).toInt();
        const YearValues v = ReadYearValues(q, 2);
        code.any = true;
        code.first.emplace(nIGDID, v);
        const int more = 2 + YearValues::Count;
        code.stored.emplace(nIGDID, StoredFigureRow{q.value(more).toDouble(), q.value(more + 1).toString(),
                                                    q.value(more + 2).toString(), q.value(more + 3).toDouble(), v});
    }
    return rows;
}

YearValues roundEachHalfUp(const YearValues& v) {
    YearValues out;
    for (int i = 0; i < YearValues::Count; ++i) out[i] = RoundHalfUp(v[i], 2);
    return out;
}

// The stored tax rows: the profit before tax and the two percentages that the tax computation reads, and the
// three rows it writes.
CodeRows readTaxRows(Database& db, const ProjectKey& k) {
    return readCodeRows(db, k,
                        {{Tables::DBCMAProjectionDtl,
                          " AND " + OfCode(fc::ProvisionForTax,
                                           {fc::TaxRows::ProfitBeforeTax, fc::TaxRows::TaxPercent, fc::TaxRows::Tax,
                                            fc::TaxRows::ProfitAfterTax, fc::TaxRows::DividendPercent,
                                            fc::TaxRows::Dividend})}})[fc::ProvisionForTax];
}

}  // namespace

void clsDBCalculation::UpdateRawMaterialConsumed(const YearValues& consumed) {
    SqlBuilder sql;
    sql << "SELECT nIGDID," << YearColumnList() << " FROM " << Tables::DBCMAProjectionDtl << " WHERE ";
    sql.key(key()) << " AND cType=";
    sql.bind(fc::RawMaterialConsumed);
    QSqlQuery q = db_.query(sql.text, sql.params);
    bool any = false, hasConsumed = false, changed = false;
    while (q.next()) {
        any = true;
        if (q.value(0).toDouble() != fc::RawMaterialConsumedRows::Consumed) continue;
        hasConsumed = true;
        changed = changed || !StoredAsIs(ReadYearValues(q, 1), consumed);
    }
    if (!any) {
        insertDerivedRows(fc::RawMaterialConsumed,
                          {{fc::RawMaterialConsumedRows::Consumed, "RAW MATERIAL CONSUMED"},
                           {fc::RawMaterialConsumedRows::ImportedPercent, "% PURCHASE OUT OF INDIA"},
                           {fc::RawMaterialConsumedRows::Imported, "PURCHASE OUT OF INDIA"}},
                          {consumed, YearValues{}, YearValues{}});
    } else if (hasConsumed) {
        if (changed) updateDerivedRow(fc::RawMaterialConsumed, fc::RawMaterialConsumedRows::Consumed, consumed);
    } else {
        // The other rows were kept but the consumption row is gone: bring it back.
        insertDerivedRows(fc::RawMaterialConsumed, {{fc::RawMaterialConsumedRows::Consumed, "RAW MATERIAL CONSUMED"}},
                          {consumed});
    }
}

EngineCalc::TaxAndDividend clsDBCalculation::ComputeTaxAndDividend(const YearValues& profitBeforeTax) {
    // Without a percentage row its percentages count as 0.
    const CodeRows prvtax = readTaxRows(db_, key());
    return EngineCalc::TaxAndDividendFor(profitBeforeTax, prvtax.value(fc::TaxRows::TaxPercent),
                                         prvtax.value(fc::TaxRows::DividendPercent), state_.AmountFormat);
}

void clsDBCalculation::UpdateTaxAndDividend(const YearValues& profitBeforeTax) {
    const CodeRows prvtax = readTaxRows(db_, key());
    accountTax_ = EngineCalc::TaxAndDividendFor(profitBeforeTax, prvtax.value(fc::TaxRows::TaxPercent),
                                                prvtax.value(fc::TaxRows::DividendPercent), state_.AmountFormat);
    // Profit before tax: values rewritten, a caption the user gave is kept.
    if (!prvtax.has(fc::TaxRows::ProfitBeforeTax))
        insertDerivedRows(fc::ProvisionForTax, {{fc::TaxRows::ProfitBeforeTax, "NET PROFIT BEFORE TAX"}},
                          {profitBeforeTax});
    else if (!prvtax.holds(fc::TaxRows::ProfitBeforeTax, profitBeforeTax))
        updateDerivedRow(fc::ProvisionForTax, fc::TaxRows::ProfitBeforeTax, profitBeforeTax);

    const YearValues& tax = accountTax_.tax;
    const YearValues& afterTax = accountTax_.afterTax;
    const YearValues& dividend = accountTax_.dividend;
    // The three computed rows are written anew (deleted and inserted) unless they stand as that would leave them.
    if (prvtax.has(fc::TaxRows::TaxPercent) && prvtax.has(fc::TaxRows::DividendPercent) &&
        prvtax.holdsInserted(fc::TaxRows::Tax, "PROVISION FOR TAX", tax) &&
        prvtax.holdsInserted(fc::TaxRows::ProfitAfterTax, "NET PROFIT AFTER TAX", afterTax) &&
        prvtax.holdsInserted(fc::TaxRows::Dividend, "EQUITY DIVIDEND PAID", dividend))
        return;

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
    find << "SELECT cParticular," << YearColumnList() << " FROM " << Tables::DBCMAProjectionDtl << " WHERE ";
    find.key(key()) << " AND cType=";
    find.bind(schedule) << " AND nIGDID=";
    find.bind(fc::CapitalRows::NetProfit) << " AND RecID=3";
    QSqlQuery q = db_.query(find.text, find.params);
    // The balance sheet's roll of the schedule gives the row the roll's caption: a row with either caption and
    // these amounts stays as it is, so that a report and the balance sheet opened in turn do not rewrite it
    // each time.
    bool found = false, changed = false;
    while (q.next()) {
        found = true;
        const QString caption = q.value(0).toString();
        changed = changed || (caption != "ADD: NET PROFIT" && caption != EngineCalc::CapitalCaptions[2]) ||
                  !StoredAsIs(ReadYearValues(q, 1), retainedProfit);
    }
    if (!found) {
        insertDerivedRows(schedule, {{fc::CapitalRows::NetProfit, "ADD: NET PROFIT"}}, {retainedProfit});
    } else if (changed) {
        SqlBuilder sql;
        sql << "UPDATE " << Tables::DBCMAProjectionDtl << " SET cParticular='ADD: NET PROFIT',";
        sql.assignYears(retainedProfit) << ",cOrigin=";
        sql.bind(YearOrigins::all(FigureOrigin::Placed).stored()) << " WHERE ";
        sql.key(key()) << " AND cType=";
        sql.bind(schedule) << " AND nIGDID=";
        sql.bind(fc::CapitalRows::NetProfit) << " AND RecID=3";
        db_.exec(sql.text, sql.params);
    }
    if (remembered != schedule) EngineCalc::RememberNetProfitPosting(ctx_, schedule);
}

void clsDBCalculation::UpdateSalesBreakUp() {
    // The break-up rows and the sales rows they follow, in one reading.
    std::map<QString, CodeRows> breakUp = readCodeRows(
        db_, key(),
        {{Tables::DBCMAProjectionDtl, QString(" AND cType IN ('%1','%2')").arg(fc::ExportSales, fc::DomesticSales)},
         {Tables::DBCMADirectExp, " AND " + OfCode(fc::Sales, {fc::SalesRows::Total, fc::SalesRows::Export})}});
    const CodeRows& slsamt = breakUp[fc::Sales];
    const CodeRows& exportRows = breakUp[fc::ExportSales];
    const CodeRows& domestic = breakUp[fc::DomesticSales];
    const bool hasTotal = slsamt.has(fc::SalesRows::Total), hasExport = slsamt.has(fc::SalesRows::Export);
    const YearValues totalSales = slsamt.value(fc::SalesRows::Total), exportSales = slsamt.value(fc::SalesRows::Export);

    // A break-up's fourth quarter, when stored, takes what the first three leave of its total, as shown, as the
    // schedule's window works it out: the quarters add up to the total shown in whatever format the project is.
    const auto putFourthQuarter = [&](const char* code, const CodeRows& rows, const YearValues& total) {
        if (!rows.has(fc::SalesBreakUpRows::Quarter4)) return;
        QList<YearValues> firstQuarters;
        for (const auto& [nIGDID, r] : rows.stored)
            if (nIGDID >= fc::SalesBreakUpRows::Quarter1 && nIGDID <= fc::SalesBreakUpRows::Quarter3)
                firstQuarters << r.values;
        const YearValues fourthQuarter =
            HeldAmounts(roundEachHalfUp(ShownTotal({total}, firstQuarters, state_.AmountFormat)), state_.AmountFormat);
        if (!rows.holds(fc::SalesBreakUpRows::Quarter4, fourthQuarter))
            updateDerivedRow(code, fc::SalesBreakUpRows::Quarter4, fourthQuarter);
    };

    // Export total: the export sales.
    if (hasExport) {
        if (!exportRows.has(fc::SalesBreakUpRows::Total))
            insertDerivedRows(fc::ExportSales, {{fc::SalesBreakUpRows::Total, "TOTAL"}}, {exportSales});
        else if (!exportRows.holds(fc::SalesBreakUpRows::Total, exportSales))
            updateDerivedRow(fc::ExportSales, fc::SalesBreakUpRows::Total, exportSales);
        putFourthQuarter(fc::ExportSales, exportRows, exportSales);
    }

    // Domestic total: total sales less export sales; the fourth quarter takes what the first three
    // quarters leave of it.
    if (!hasTotal || !hasExport) return;
    if (!domestic.any) {
        const YearValues rest = ShownTotal({totalSales}, {exportSales}, state_.AmountFormat);
        insertDerivedRows(fc::DomesticSales,
                          {{fc::SalesBreakUpRows::Total, "TOTAL"}, {fc::SalesBreakUpRows::Quarter4, "4th Quarter"}},
                          {rest, rest});
        return;
    }
    // The total and the fourth quarter are totals of the lines as shown.
    const YearValues domesticTotal =
        HeldAmounts(StoredAmounts(roundEachHalfUp(ShownTotal({totalSales}, {exportSales}, state_.AmountFormat))),
                    state_.AmountFormat);
    if (!domestic.has(fc::SalesBreakUpRows::Total))
        insertDerivedRows(fc::DomesticSales, {{fc::SalesBreakUpRows::Total, "TOTAL"}}, {domesticTotal});
    else if (!domestic.holds(fc::SalesBreakUpRows::Total, domesticTotal))
        updateDerivedRow(fc::DomesticSales, fc::SalesBreakUpRows::Total, domesticTotal);
    putFourthQuarter(fc::DomesticSales, domestic, domesticTotal);
}
