/*
 * Keeps the means of finance of the current project: each head is a ParticularLines set keyed by
 * cType, and the totals sum one head at a time through SumHeads.
 */
#include "proposal/FinanceMeans.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"

namespace {
QString table() { return Database::quoteIdentifier(Tables::DBCMAMeansFinance); }
}  // namespace

FinanceMeans::FinanceMeans(AppContext& ctx) : ctx_(ctx) {}

QString FinanceMeans::HeadCaption(const QString& head) {
    if (head == fc::PromotersContribution) return "Details of Promoters Contribution";
    if (head == fc::LongTermLoans) return "Details of Long Terms Loan and Advance";
    if (head == fc::OtherFinance) return "Details of Other Means of Finance";
    // Any other code, whether ProposedLoan or an unknown one, gets this caption.
    return "Details of Proposed Loans";
}

FinanceMeans::Totals FinanceMeans::ShowFinanceTotals() {
    return SumHeads(Heads(), ctx_.state.AmountFormat, [&](const QString& head) {
        // Runs one SUM query per head; ifnull gives 0 for a head without lines.
        return ctx_.db
            .scalar(
                "SELECT ifnull(SUM(nValue),0) As SumVal FROM " + table() + " WHERE cCodeNo=? And nProjID=? And cType=?",
                ProjectKey::Current(ctx_.state).params() + QVariantList{head})
            .toDouble();
    });
}

ParticularLines FinanceMeans::lines(const QString& head) const {
    // Builds a new ParticularLines on each call, keyed by cType = head, with an "AMOUNT" column
    // and widths of 7500 and 2500.
    return ParticularLines(ctx_, {Tables::DBCMAMeansFinance, {"cType"}, {head}, "AMOUNT", 7500, 2500});
}

void FinanceMeans::LoadFinanceGrid(FlexGridModel& g, const QString& head) { lines(head).Load(g); }

bool FinanceMeans::SaveFinanceRows(FlexGridModel& g, const QString& head) { return lines(head).Save(g); }

bool FinanceMeans::DeleteFinanceRow(FlexGridModel& g, const GridCursor& cursor, const QString& head, int keyCode) {
    return lines(head).DeleteRow(g, cursor, keyCode);
}
