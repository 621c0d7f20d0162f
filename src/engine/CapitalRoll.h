#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "core/AppContext.h"
#include "core/YearValues.h"

namespace EngineCalc {

// Rolls the six rows of an owner's funds schedule (SHRCAP, RAS-PNL) of the current project over
// the years in use and writes them back, inserting the rows that are missing.
void RollCapitalSchedule(AppContext& ctx, const QString& cType);
// The same for every partner's capital account (SHRCAP rows of DBCMAProjPartnerDtl), with the
// closing balance rounded half up to 2 decimals.
void RollPartnersCapital(AppContext& ctx);
// The schedule that receives the retained profit for the current client status: RAS-PNL for a
// company, none for a partnership (its partners' accounts take it), SHRCAP for any other status.
QString NetProfitSchedule(const QString& clientStatus);
// After a change of client status, sets to 0 the net-profit row (CapitalRows::NetProfit) that the engine itself posted
// into the schedule the status no longer uses, so that the profit is not counted twice. A row the
// engine never posted (typed by the user) is left as it is. Returns the schedule remembered for the project
// afterwards (empty: none).
QString ClearUnusedNetProfitPosting(AppContext& ctx);
// The net profit the engine posts into `schedule` (its ADD: NET PROFIT row) as the profit and loss account gives it
// now: the normal account is computed, which posts the profit in the amount format in use, and the posted row is
// read back. Nothing when the client's status posts the profit into another schedule (or the partners' accounts).
// A window that stores the schedule calls it in the save's transaction, after the project's lock, so that it stores
// the profit as it stands then, never the figure its grid loaded.
std::optional<YearValues> PostedNetProfit(AppContext& ctx, const QString& schedule);
// Remembers for the project the schedule the engine has just posted the net profit into (empty: none).
void RememberNetProfitPosting(AppContext& ctx, const QString& schedule);
// A partner's share of a year's retained profit: share x profit / 100, rounded half up to paisa.
double PartnerProfitShare(double sharePercent, double retainedProfit);
// The partners' shares of each year's retained profit, partners in the order given: share x profit / 100,
// rounded half up to paisa and held as the amount format shows it. In a year whose shares total 100 %, the
// last partner with a share takes the profit less the others' shares (a loss too), so that the shares add
// up to the profit exactly.
QList<YearValues> PartnerProfitShares(const QList<YearValues>& sharePercents, const YearValues& retainedProfit,
                                      const QString& amountFormat);
// A partnership's retained profit shared out (PartnerProfitShares): every partner with a profit-share row and
// either a capital account or a share other than 0 in some year gets his share in the account's net-profit row
// (CapitalRows::NetProfit); the row is added when the account lacks it (the roll then adds the account's other
// rows).
void PostPartnersNetProfit(AppContext& ctx, const YearValues& retainedProfit);

}  // namespace EngineCalc
