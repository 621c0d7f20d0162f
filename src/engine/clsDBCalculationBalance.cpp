// The balance sheet, its derived schedules and the quantitative statement.
#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "engine/BalanceSheet.h"
#include "engine/BalanceSheetMath.h"
#include "engine/CapitalRoll.h"
#include "engine/ClosingStockValuation.h"
#include "engine/LoanTotals.h"
#include "engine/QuantityStatement.h"
#include "engine/StockInHand.h"
#include "engine/SundryCrDr.h"
#include "engine/clsDBCalculation.h"

namespace {

// Shows the busy cursor while a side is computed.
class BusyCursor {
public:
    explicit BusyCursor(ProgramState& state) : busy_(state.BusyCursor) {
        if (busy_) busy_(true);
    }
    ~BusyCursor() {
        if (busy_) busy_(false);
    }

private:
    std::function<void(bool)> busy_;
};

}  // namespace

void clsDBCalculation::clsFuncGetDetailStatment(const QString& vTmpTableName) {
    BusyCursor busy(state_);
    EngineCalc::GetDetailStatement(ctx_, vTmpTableName);
}

void clsDBCalculation::AddTrmLoan() {
    Transaction tx(db_);
    LockCurrentProject(db_, state_);
    EngineCalc::AddTrmLoan(ctx_);
    tx.commit();
}

void clsDBCalculation::InstallmentsLessYr() {
    Transaction tx(db_);
    LockCurrentProject(db_, state_);
    EngineCalc::InstallmentsLessYr(ctx_);
    tx.commit();
}

void clsDBCalculation::CalcSundryCrDr(const QString& vSNDRY) {
    Transaction tx(db_);
    LockCurrentProject(db_, state_);
    EngineCalc::CalcSundryCrDr(ctx_, vSNDRY);
    tx.commit();
}

void clsDBCalculation::clsFuncGetBalSheetCr(const QString& vTmpTableName) {
    RetryOnceOnDeadlock(db_, [&] {
        BusyCursor busy(state_);
        Transaction tx(db_);
        LockCurrentProject(db_, state_);
        // The term-loan, instalment and cash-credit totals (AddTrmLoan, InstallmentsLessYr and the applicant
        // bank's rows) with one reading.
        EngineCalc::UpdateLoanTotalRows(ctx_);
        CalcSundryCrDr("CR");
        // The tax, the net profit in the capital or the reserve and the partners' shares as the profit
        // stands now, never as a sensitivity statement or an older computation left them: the normal
        // account is computed first (its own rows stay in memory). For a partnership it also rolls the
        // partners' accounts.
        computeNormalAccount(vTmpTableName);
        if (state_.CurrentClientStatus != "03") RollCapitalSchedule(fc::ShareCapital);
        RollCapitalSchedule(fc::ProfitAndLossReserve);
        EngineCalc::WriteLiabilities(ctx_, vTmpTableName);
        tx.commit();
    });
}

void clsDBCalculation::clsFuncGetBalSheetDr(const QString& vTmpTableName) {
    RetryOnceOnDeadlock(db_, [&] {
        BusyCursor busy(state_);
        Transaction tx(db_);
        LockCurrentProject(db_, state_);
        EngineCalc::StartAssets(ctx_, vTmpTableName);
        CalcSundryCrDr("DR");
        ClosingStockValuation::RevalueTicked(ctx_);
        UpdateStockInHand();
        EngineCalc::WriteCurrentAssets(ctx_, vTmpTableName);
        tx.commit();
    });
}

QString clsDBCalculation::GetYearColumnList() const {
    return EngineCalc::YearColumnList(state_.UnitType, state_.ProjectionYears);
}

void clsDBCalculation::RollCapitalSchedule(const QString& cType) { EngineCalc::RollCapitalSchedule(ctx_, cType); }

void clsDBCalculation::RollPartnersCapital() { EngineCalc::RollPartnersCapital(ctx_); }

void clsDBCalculation::UpdateStockInHand() { EngineCalc::UpdateStockInHand(ctx_); }

void clsDBCalculation::ClearYearValues(std::array<YearValues, 6>& schedule) { EngineCalc::ClearYearValues(schedule); }
