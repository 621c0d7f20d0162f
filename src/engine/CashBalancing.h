#pragma once
#include <QString>

#include "core/AppContext.h"

// Makes the balance sheet of the current project balance in every year through the cash in hand
// (CashAndBankRows::Cash): both sides are computed and the cash of each year moves by their difference.
void BalanceCashInHand(AppContext& ctx);

// The balancing above, done for showing the balance sheet: both sides stay in their work tables as they
// stand after it (liabilities in DBCMATmpTableCR, assets in DBCMATmpTableDR, the assets' cash line and total
// written again), in one transaction, so that neither side is computed a second time. The liabilities do
// not read the cash.
void BalanceSheetWithCash(AppContext& ctx);

// Goes the balance sheet viewer's road for the current project once and rolls it back: nothing stored and
// nothing of the program's state changes, but the connection then holds the road's work tables and prepared
// statements and the server the project's rows, so that the first opening of the balance sheet after a
// project is loaded costs what a later one does. Does nothing inside a transaction of the caller or without a
// project with years; gives way at once to rows another workstation holds; a failure is left for the real
// opening to meet and report.
void RehearseBalanceSheet(AppContext& ctx);
