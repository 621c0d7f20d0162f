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

// Goes the balance sheet viewer's road for the current project ahead of the user, so that the first opening of
// the balance sheet after a project is loaded costs what a later one does: the connection then holds the road's
// work tables and prepared statements, the server the project's rows, and the derived rows and the balancing
// cash stand as an opening stores them (each step commits what it computes, as an opening would; nothing the user
// typed changes, and the program's state stays as it was). The road is gone in BalanceSheetRehearsalSteps steps,
// each short enough to run between two events of the window: the work tables made, the liabilities side, the
// stock in hand, the assets side, then the whole balancing on what the steps before left warm. A step does nothing
// inside a transaction of the caller or without a project with years; it gives way at once to rows another workstation
// holds; a failure is left for the real opening to meet and report.
constexpr int BalanceSheetRehearsalSteps = 5;
void RehearseBalanceSheetStep(AppContext& ctx, int step);
// Every step at once.
void RehearseBalanceSheet(AppContext& ctx);
