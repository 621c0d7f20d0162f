#pragma once
#include <QString>

#include "core/AppContext.h"

// Makes the balance sheet of the current project balance in every year through the cash in hand
// (CashAndBankRows::Cash): both sides are computed and the cash of each year moves by their difference.
void BalanceCashInHand(AppContext& ctx);

// The balancing above, done for showing the balance sheet: both sides stay in the two work tables as
// they stand after it (the assets' cash line and total written again), in one transaction, so that
// neither side is computed a second time. The liabilities do not read the cash.
void BalanceSheetWithCash(AppContext& ctx, const QString& liabilitiesTable, const QString& assetsTable);
