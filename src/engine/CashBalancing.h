#pragma once
#include "core/AppContext.h"

// Makes the balance sheet of the current project balance in every year through the cash in hand
// (CashAndBankRows::Cash): both sides are computed and the cash of each year moves by their difference.
void BalanceCashInHand(AppContext& ctx);
