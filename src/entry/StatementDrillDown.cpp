/*
 * Maps a row of a statement section to the detail code and form to open for it. Each section has a
 * fixed table from row number to target, built once on first use as a function-local static.
 * tableOf picks the table by section, and SelectOptionTarget looks the row up and then applies two
 * exceptions that depend on the client status and the business nature. Unlisted rows and unknown
 * sections yield no target.
 */
#include "entry/StatementDrillDown.h"

#include <QMap>

#include "core/FigureCodes.h"

namespace {

// Form names that targets open, each shared by several rows.
const char* const FlagTypeForm = "frmFlagType";
const char* const DirectExpForm = "frmDirectExp";
const char* const PanelForm = "frmPanel";
const char* const LoanForm = "FrmCashCrLimit";
const char* const DepreciationForm = "frmDepreciationChart";
const char* const PartnersForm = "FrmPartnerProjDtl";

using Table = QMap<int, DrillDownTarget>;

const Table& Liabilities() {
    // Row 9 has no entry, so selecting it opens nothing; SelectOptionTarget can redirect row 2 to
    // PartnersForm.
    static const Table t = {
        {2, {fc::ShareCapital, FlagTypeForm}},    {3, {fc::GeneralReserve, PanelForm}},
        {4, {fc::TermLiabilities, FlagTypeForm}}, {5, {fc::ApplicantBankBorrowings, PanelForm}},
        {6, {fc::SundryCreditors, FlagTypeForm}}, {7, {fc::OtherCurrentLiabilities, FlagTypeForm}},
        {8, {fc::ProvisionForTax, FlagTypeForm}}, {10, {fc::AdditionalInformation, FlagTypeForm}},
    };
    return t;
}

const Table& Assets() {
    // Asset rows run unbroken from 13 to 20; fixed assets open the depreciation chart under a
    // win:: code rather than an fc:: one.
    static const Table t = {
        {13, {win::FixedAssets, DepreciationForm}},   {14, {fc::NonCurrentAssets, FlagTypeForm}},
        {15, {fc::IntangibleAssets, FlagTypeForm}},   {16, {fc::Investments, FlagTypeForm}},
        {17, {fc::StockInHand, FlagTypeForm}},        {18, {fc::SundryDebtors, FlagTypeForm}},
        {19, {fc::OtherCurrentAssets, FlagTypeForm}}, {20, {fc::CashAndBank, FlagTypeForm}},
    };
    return t;
}

const Table& Trading() {
    // Rows 16 and 17 both lead to the provision for tax, and rows 9, 12 and 15 have no target. The
    // third member is set only on the direct and indirect expense rows.
    static const Table t = {
        {2, {fc::Sales, DirectExpForm}},
        {3, {fc::OtherIncome, DirectExpForm}},
        {4, {fc::OpeningStock, PanelForm}},
        {5, {fc::Purchases, DirectExpForm}},
        {6, {fc::DirectExpenses, DirectExpForm, true}},
        {7, {fc::ClosingStock, PanelForm}},
        {8, {fc::IndirectExpenses, DirectExpForm, true}},
        {10, {fc::CashCredit, LoanForm}},
        {11, {win::Depreciation, DepreciationForm}},
        {13, {fc::NonOperatingIncome, FlagTypeForm}},
        {14, {fc::NonOperatingExpenses, FlagTypeForm}},
        {16, {fc::ProvisionForTax, FlagTypeForm}},
        {17, {fc::ProvisionForTax, FlagTypeForm}},
        {18, {fc::DomesticSales, PanelForm}},
    };
    return t;
}

const Table& Manufacturing() {
    // Rows 9, 12, 15, 17, 20, 23 and 25 have no target. From indirect expenses down, each row sits
    // eight lower than the trading row with the same target.
    static const Table t = {
        {2, {fc::Sales, DirectExpForm}},
        {3, {fc::OpeningRawMaterial, PanelForm}},
        {4, {fc::Purchases, DirectExpForm}},
        {5, {fc::ClosingRawMaterial, PanelForm}},
        {6, {fc::RawMaterialConsumed, FlagTypeForm}},
        {7, {fc::StoresAndSpares, FlagTypeForm}},
        {8, {fc::DirectExpenses, DirectExpForm, true}},
        {10, {fc::OpeningWip, PanelForm}},
        {11, {fc::ClosingWip, PanelForm}},
        {13, {fc::OpeningFinished, PanelForm}},
        {14, {fc::ClosingFinished, PanelForm}},
        {16, {fc::IndirectExpenses, DirectExpForm, true}},
        {18, {fc::CashCredit, LoanForm}},
        {19, {win::Depreciation, DepreciationForm}},
        {21, {fc::NonOperatingIncome, FlagTypeForm}},
        {22, {fc::NonOperatingExpenses, FlagTypeForm}},
        {24, {fc::ProvisionForTax, FlagTypeForm}},
        {26, {fc::DomesticSales, PanelForm}},
    };
    return t;
}

const Table& TradingSensitivity() {
    // Each of these rows keeps the row number and target it has in the trading table; other
    // sensitivity rows open nothing.
    static const Table t = {
        {2, {fc::Sales, DirectExpForm}},
        {3, {fc::OtherIncome, DirectExpForm}},
        {5, {fc::Purchases, DirectExpForm}},
        {6, {fc::DirectExpenses, DirectExpForm, true}},
    };
    return t;
}

const Table& ManufacturingSensitivity() {
    // Rows 2, 4, 7 and 8 match the manufacturing table exactly.
    static const Table t = {
        {2, {fc::Sales, DirectExpForm}},
        {4, {fc::Purchases, DirectExpForm}},
        {7, {fc::StoresAndSpares, FlagTypeForm}},
        {8, {fc::DirectExpenses, DirectExpForm, true}},
    };
    return t;
}

const Table* tableOf(const QString& section) {
    // Sections are compared exactly, case included.
    if (section == stmt::Liabilities) return &Liabilities();
    if (section == stmt::Assets) return &Assets();
    if (section == stmt::TradingAccount) return &Trading();
    if (section == stmt::ManufacturingAccount) return &Manufacturing();
    if (section == stmt::TradingSensitivity) return &TradingSensitivity();
    if (section == stmt::ManufacturingSensitivity) return &ManufacturingSensitivity();
    return nullptr;
}

}  // namespace

std::optional<DrillDownTarget> SelectOptionTarget(const QString& section, int row, const QString& clientStatus,
                                                  const QString& businessNature) {
    const Table* table = tableOf(section);
    if (!table) return std::nullopt;
    const auto it = table->constFind(row);
    if (it == table->constEnd()) return std::nullopt;
    // A copy, so the exceptions below change only the returned target and never the static table.
    DrillDownTarget target = *it;
    // For client status "03" only the window changes; the share capital code stays.
    if (section == stmt::Liabilities && row == 2 && clientStatus == "03") target.window = PartnersForm;
    // Row 3 of the trading sensitivity (other income) opens nothing when the business nature is
    // Service Industry, in any case.
    if (section == stmt::TradingSensitivity && row == 3 &&
        businessNature.compare("Service Industry", Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return target;
}
