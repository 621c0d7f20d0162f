#include "engine/DerivedRows.h"

#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProgramState.h"
#include "core/Tables.h"
#include "engine/CapitalRoll.h"
#include "engine/ClosingStockValuation.h"

namespace DerivedRows {

namespace {

constexpr const char* Figures = Tables::DBCMAProjectionDtl;
constexpr const char* Partners = Tables::DBCMAProjPartnerDtl;
constexpr const char* Loans = Tables::DBCMAInterestDtl;

// The four rows a capital or reserve roll writes: the total, the closing balance and the opening of every year
// after the first.
void addRoll(QList<Entry>& list, const char* table, const char* code, When when, Writer writer) {
    list.append({table, code, fc::CapitalRows::Total, when, writer});
    list.append({table, code, fc::CapitalRows::Closing, when, writer});
    list.append({table, code, fc::CapitalRows::Opening, when, writer, Years::AfterFirst});
}

}  // namespace

const QList<Entry>& All() {
    static const QList<Entry> entries = [] {
        QList<Entry> e;
        const Writer engine = Writer::Engine, schedule = Writer::Schedule;
        // The tax rows of the profit and loss account.
        for (int row :
             {fc::TaxRows::ProfitBeforeTax, fc::TaxRows::Tax, fc::TaxRows::ProfitAfterTax, fc::TaxRows::Dividend})
            e.append({Figures, fc::ProvisionForTax, row, When::Always, engine});
        // The net profit posted into the capital, the reserve or the partners' accounts, and their rolls.
        e.append({Figures, fc::ShareCapital, fc::CapitalRows::NetProfit, When::NetProfitIntoCapital, engine});
        // The capital's roll: the engine's for every client but a partnership, the schedule's own always.
        addRoll(e, Figures, fc::ShareCapital, When::Always, schedule);
        e.append({Figures, fc::ProfitAndLossReserve, fc::CapitalRows::NetProfit, When::NetProfitIntoReserve, engine});
        addRoll(e, Figures, fc::ProfitAndLossReserve, When::Always, engine);
        e.append({Partners, fc::ShareCapital, fc::CapitalRows::NetProfit, When::Partnership, engine});
        addRoll(e, Partners, fc::ShareCapital, When::Always, engine);
        for (const char* reserve : {fc::GeneralReserve, fc::RevaluationReserve, fc::OtherReserve})
            addRoll(e, Figures, reserve, When::Always, schedule);
        // The loans' yearly sums.
        e.append({Figures, fc::TermLiabilities, fc::TermLiabilitiesRows::TermLoans, When::Always, engine});
        e.append(
            {Figures, fc::OtherCurrentLiabilities, fc::OtherCurrentLiabilitiesRows::Instalments, When::Always, engine});
        e.append({Figures, fc::ApplicantBankBorrowings, fc::BorrowingsRows::CashCredit, When::Always, engine});
        // A loan linked with the profit and loss account: the link computes a cash credit's limit and interest in
        // every year (the years before its disbursement bear none), a term loan's interest and balances in the
        // estimated and projected years (its actual years stay the user's). The rows are named by the loan's
        // number.
        e.append({Figures, fc::CashCreditBalances, 0, When::LinkedLoan, schedule});
        e.append({Figures, fc::TermLoanBalances, 0, When::LinkedLoan, schedule, Years::Estimated});
        e.append({Figures, fc::InstalmentBalances, 0, When::LinkedLoan, schedule, Years::Estimated});
        e.append({Loans, fc::CashCredit, 0, When::LinkedLoan, schedule});
        e.append({Loans, fc::TermLoan, 0, When::LinkedLoan, schedule, Years::Estimated});
        // The closing stocks and their imported shares.
        namespace stock = fc::StockInHandRows;
        e.append({Figures, fc::StockInHand, stock::Finished, When::Always, engine});
        for (int row : {stock::RawMaterial, stock::Wip, stock::MfcStores, stock::OtherStores, stock::RawImported,
                        stock::MfcStoresImported, stock::OtherStoresImported})
            e.append({Figures, fc::StockInHand, row, When::Manufacturer, engine});
        e.append({Figures, fc::RawMaterialConsumed, fc::RawMaterialConsumedRows::Consumed, When::Manufacturer, engine});
        // A closing stock valued while its box is ticked: every statement values its items' estimated and projected
        // closings again and carries them into the next years' openings (an item without the valuation's inputs, or
        // a closing typed before, keeps its figures).
        const std::pair<const char*, const char*> valued[] = {{fc::ClosingRawMaterial, fc::OpeningRawMaterial},
                                                              {fc::ClosingWip, fc::OpeningWip},
                                                              {fc::ClosingFinished, fc::OpeningFinished}};
        for (const auto& [closing, opening] : valued) {
            e.append({Figures, closing, ItemRows, When::ValuedClosingStock, engine, Years::Estimated});
            e.append({Figures, opening, ItemRows, When::ValuedClosingStock, engine, Years::AfterFirst});
        }
        // Sundry creditors and debtors: computed from the holding periods when the project asks for it, one row
        // per item (a new row takes all ten computed years, a stored one keeps its two actual years); the total
        // and the overseas amount always follow the rows and the percentage. An item without a holding period or
        // amounts is left out, its row as stored, until a holding period typed for it has it computed.
        e.append({Figures, fc::SundryCreditors, ItemRows, When::CreditorsFromDays, engine, Years::EstimatedOnceStored});
        e.append({Figures, fc::SundryDebtors, ItemRows, When::DebtorsFromDays, engine, Years::EstimatedOnceStored});
        for (const char* code : {fc::SundryCreditors, fc::SundryDebtors}) {
            e.append({Figures, code, fc::TradeRows::Total, When::Always, engine});
            e.append({Figures, code, fc::TradeRows::Overseas, When::Always, schedule});
        }
        // The sales break-up: the totals follow the sales, the fourth quarter what the first three leave.
        for (const char* code : {fc::DomesticSales, fc::ExportSales}) {
            e.append({Figures, code, fc::SalesBreakUpRows::Total, When::Always, engine});
            e.append({Figures, code, fc::SalesBreakUpRows::Quarter4, When::Always, schedule});
        }
        // The cash in hand balances the balance sheet.
        e.append({Figures, fc::CashAndBank, fc::CashAndBankRows::Cash, When::Always, engine});
        // The stores and spares consumed and the openings carried from the year before.
        e.append({Figures, fc::StoresAndSpares, fc::StoresRows::MfcConsumption, When::Always, schedule});
        e.append({Figures, fc::StoresAndSpares, fc::StoresRows::OtherConsumption, When::Always, schedule});
        e.append({Figures, fc::StoresAndSpares, fc::StoresRows::MfcOpening, When::Always, schedule, Years::AfterFirst});
        e.append(
            {Figures, fc::StoresAndSpares, fc::StoresRows::OtherOpening, When::Always, schedule, Years::AfterFirst});
        return e;
    }();
    return entries;
}

Conditions Conditions::FromState(const ProgramState& state) {
    Conditions c;
    c.clientStatus = state.CurrentClientStatus;
    c.manufacturer = state.BusinessNature.toUpper() == "MANUFACTURER";
    return c;
}

Conditions Conditions::Read(AppContext& ctx) {
    const ProgramState& s = ctx.state;
    Conditions c = FromState(s);
    const QVariantList key{s.CurrentClientCode, s.CurrentProjectId};
    QSqlQuery q = ctx.db.query(QString("SELECT %1,%2 FROM %3 WHERE cCodeNo=? AND nProjID=?")
                                   .arg(CreditorsFromDaysFlag, DebtorsFromDaysFlag, Tables::DBCMAAdditionalInfo),
                               key);
    if (q.next()) {
        c.creditorsFromDays = q.value(0).toInt() == 1;
        c.debtorsFromDays = q.value(1).toInt() == 1;
    }
    if (c.manufacturer) {
        QSqlQuery flags =
            ctx.db.query(QString("SELECT nClsStkR,nClsStkW,nClsStkF FROM %1 WHERE cCodeNo=? AND nProjID=?")
                             .arg(Tables::DBCMAAdditionalInfo),
                         key);
        if (flags.next())
            for (int i = 0; i < 3; ++i) {
                const char* code = i == 0 ? fc::ClosingRawMaterial : i == 1 ? fc::ClosingWip : fc::ClosingFinished;
                if (flags.value(i).toInt() != 1) continue;
                c.valuedStocks << code << ClosingStockValuation::OpeningCodeFor(code);
            }
    }
    QSqlQuery loans = ctx.db.query(QString("SELECT cType,nIntID FROM %1 WHERE cCodeNo=? AND nProjID=? AND "
                                           "cType IN (?,?) AND nLinkPnl<>0")
                                       .arg(Tables::DBCMAInterestDtl),
                                   key + QVariantList{fc::CashCredit, fc::TermLoan});
    while (loans.next())
        (loans.value(0).toString().toUpper() == fc::CashCredit ? c.linkedCashCredits : c.linkedTermLoans)
            .insert(loans.value(1).toInt());
    return c;
}

bool Conditions::holds(When when) const {
    const QString intoNetProfit = EngineCalc::NetProfitSchedule(clientStatus);
    switch (when) {
        case When::Always:
            return true;
        case When::NetProfitIntoCapital:
            return intoNetProfit == fc::ShareCapital;
        case When::NetProfitIntoReserve:
            return intoNetProfit == fc::ProfitAndLossReserve;
        case When::Partnership:
            return clientStatus == "03";
        case When::CreditorsFromDays:
            return creditorsFromDays;
        case When::DebtorsFromDays:
            return debtorsFromDays;
        case When::Manufacturer:
            return manufacturer;
        case When::LinkedLoan:
        case When::ValuedClosingStock:
            return false;  // answered per loan, per stock
    }
    return false;
}

int FirstShownYear(int unitType) { return unitType == 0 ? 2 : 0; }

int FirstLinkedYear(const QString& loanType) {
    for (const Entry& e : All())
        if (e.table == QString(Loans) && loanType.toUpper() == e.code) return e.years == Years::Estimated ? 2 : 0;
    return -1;
}

namespace {

// The linked loans a loan's row belongs to: its interest row by the loan type, its balance rows by their code.
const QSet<int>& linkedLoansOf(const Conditions& c, const char* code) {
    const QString k(code);
    return k == fc::CashCredit || k == fc::CashCreditBalances ? c.linkedCashCredits : c.linkedTermLoans;
}

bool matches(const Conditions& c, const Entry& e, const QString& code, double nIGDID, const QString& table,
             double recId) {
    if (code.toUpper() != e.code || (table.isEmpty() ? QString(Figures) : table) != e.table) return false;
    if (e.when == When::LinkedLoan) return linkedLoansOf(c, e.code).contains(int(recId));
    if (e.when == When::ValuedClosingStock)
        return nIGDID > 0 && nIGDID < fc::FirstHeadingRow && c.valuedStocks.contains(e.code);
    if (e.nIGDID == ItemRows) {
        if (nIGDID <= 0 || nIGDID >= fc::FirstHeadingRow) return false;
    } else if (nIGDID != e.nIGDID) {
        return false;
    }
    return c.holds(e.when);
}

}  // namespace

const Entry* Find(const Conditions& c, const QString& code, double nIGDID, int year, int firstShownYear,
                  const QString& table, double recId, bool stored) {
    for (const Entry& e : All())
        if (matches(c, e, code, nIGDID, table, recId) && year >= FirstWrittenYear(e, stored, firstShownYear)) return &e;
    return nullptr;
}

const Entry* EntryFor(const QString& code, double nIGDID, const QString& table) {
    for (const Entry& e : All()) {
        if (code.toUpper() != e.code || (table.isEmpty() ? QString(Figures) : table) != e.table) continue;
        if (e.nIGDID == ItemRows ? nIGDID > 0 && nIGDID < fc::FirstHeadingRow : nIGDID == e.nIGDID) return &e;
    }
    return nullptr;
}

int FirstWrittenYear(const Entry& e, bool stored, int firstShownYear) {
    switch (e.years) {
        case Years::All:
            return 0;
        case Years::AfterFirst:
            return firstShownYear + 1;
        case Years::Estimated:
            return 2;
        case Years::EstimatedOnceStored:
            return stored ? 2 : 0;
    }
    return 0;
}

bool IsDerived(const Conditions& c, const QString& code, double nIGDID, int year, int firstShownYear,
               const QString& table, double recId, bool stored) {
    return Find(c, code, nIGDID, year, firstShownYear, table, recId, stored) != nullptr;
}

bool IsDerivedRow(const Conditions& c, const QString& code, double nIGDID, const QString& table, double recId) {
    for (const Entry& e : All())
        if (e.years == Years::All && matches(c, e, code, nIGDID, table, recId)) return true;
    return false;
}

QSet<QString> Codes() {
    QSet<QString> codes;
    for (const Entry& e : All()) codes.insert(e.code);
    return codes;
}

}  // namespace DerivedRows
