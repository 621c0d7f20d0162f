#pragma once

#include "core/FigureCodes.h"
#include "engine/FiguresStore.h"

// Which fixed heading rows of a code a form line takes, shared by the forms that sum the same groups.
namespace heading_rows {

// Stock in hand: the imported raw material and the imported manufacturing stores.
inline bool isStockImported(const FigureRow& r) {
    return r.nIGDID == fc::StockInHandRows::RawImported || r.nIGDID == fc::StockInHandRows::MfcStoresImported;
}

// Other current assets: every row but the three named lines (deferred receivables, supplier advances, advance tax).
inline bool isOtherCurrentAsset(const FigureRow& r) {
    return r.nIGDID != fc::OtherCurrentAssetsRows::DeferredReceivableInstalment &&
           r.nIGDID != fc::OtherCurrentAssetsRows::SupplierAdvances &&
           r.nIGDID != fc::OtherCurrentAssetsRows::AdvanceTax;
}

// Other current assets: the deferred receivables due within a year and the advance tax.
inline bool isDeferredOrAdvanceTax(const FigureRow& r) {
    return r.nIGDID == fc::OtherCurrentAssetsRows::DeferredReceivableInstalment ||
           r.nIGDID == fc::OtherCurrentAssetsRows::AdvanceTax;
}

// Other current assets: every row but the advances to suppliers.
inline bool isNotSupplierAdvance(const FigureRow& r) {
    return r.nIGDID != fc::OtherCurrentAssetsRows::SupplierAdvances;
}

// Other current liabilities: the dividend payable and the statutory liabilities.
inline bool isDividendOrStatutory(const FigureRow& r) {
    return r.nIGDID == fc::OtherCurrentLiabilitiesRows::DividendPayable ||
           r.nIGDID == fc::OtherCurrentLiabilitiesRows::StatutoryLiabilities;
}

// Other current liabilities: the instalments due within a year, the other liabilities and the non-trade creditors.
inline bool isInstalmentOrOther(const FigureRow& r) {
    return r.nIGDID >= fc::OtherCurrentLiabilitiesRows::Instalments &&
           r.nIGDID <= fc::OtherCurrentLiabilitiesRows::NonTradeCreditors;
}

// Short-term borrowings: every row but the memorandum of bills purchased and discounted.
inline bool isNotBillsMemo(const FigureRow& r) { return r.nIGDID != fc::BorrowingsRows::BillsMemo; }

}  // namespace heading_rows
