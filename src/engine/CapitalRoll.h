#pragma once
#include <QString>

#include "core/AppContext.h"

namespace EngineCalc {

// Rolls the six rows of an owner's funds schedule (SHRCAP, RAS-PNL) of the current project over
// the years in use and writes them back, inserting the rows that are missing.
void RollCapitalSchedule(AppContext& ctx, const QString& cType);
// The same for every partner's capital account (SHRCAP rows of DBCMAProjPartnerDtl), with the
// closing balance rounded half up to 2 decimals.
void RollPartnersCapital(AppContext& ctx);
// The net profit is posted into one schedule only, chosen by the client status; the posting row
// (1003) of the schedule that the status does not use is set to 0 so that a change of status does
// not count the profit twice.
void ClearUnusedNetProfitPosting(AppContext& ctx);

}  // namespace EngineCalc
