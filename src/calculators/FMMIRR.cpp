/*
 * Drives a cash-flow grid for three modes. CaptionsOfMode labels the window, ResetGrid then
 * SetGrid shape the grid, and FillDown copies an edited cell down. Calculate reads rows 1 to the
 * count into signed amounts for FinancialFunctions' IRR, NPV or MIRR. ProjectCashFlows sums the
 * current project's costs, tax figures and depreciation from the database. LoadProjectCashFlows
 * writes those flows into a freshly reset grid and returns the count text.
 */
#include "calculators/FMMIRR.h"

#include <vector>

#include "calculators/FinancialFunctions.h"
#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"

namespace FMMIRR {

namespace {
constexpr int kAlignCentre = 4;
const char* const kCheckInput = "Check your input";

// The number a whole text holds; false when it holds anything else (or nothing).
bool wholeNumber(const QString& text, double& value) {
    const QString t = text.trimmed();
    int end = 0;
    // The text counts as a number only when the position `end` that CellNumber reports reaches the
    // end of the trimmed text, so "12abc" fails, and so does an empty text.
    value = CellNumber(t, &end);
    return !t.isEmpty() && end == t.size();
}
}  // namespace

bool CaptionsOfMode(const QString& frmType, QString& frameCaption, QString& resultLabel) {
    if (frmType == "IRR") {
        frameCaption = "Internal Rate of Return";
        resultLabel = "IRR";
    } else if (frmType == "MIRR") {
        frameCaption = "Modified Internal Rate of Return";
        resultLabel = "MIRR";
    } else if (frmType == "NPV") {
        frameCaption = "Net Present Value";
        resultLabel = "NPV";
    } else {
        return false;
    }
    return true;
}

void ResetGrid(FlexGridModel& grid) {
    grid.setFixedRows(1);
    // The serial numbers are the grid's own: the cursor, Tab and typing keep to the direction and amount.
    grid.setFixedCols(1);
    grid.setCols(3);
    grid.setRows(1);
    grid.setTextMatrix(0, 0, "S.No.");
    grid.setTextMatrix(0, 1, "Out/Inflow");
    grid.setTextMatrix(0, 2, "Amount");
    grid.setColComboList(1, "Outflow|Inflow");
    // Each flow is its direction, chosen, and its amount, typed; Tab after the last goes on to the rates.
    grid.setCellKinds({[](int, int col) { return col == 1 ? CellKind::Choice : CellKind::Typed; }, false, true});
    grid.setColWidth(1, 2500);
    for (int c = 0; c < 3; ++c) grid.setFixedAlignment(c, kAlignCentre);
}

void SetGrid(FlexGridModel& grid, const QString& countText) {
    // A count text holding no number gives 0, and the grid stays as it is. The cast drops any
    // fraction: "3.7" gives 3 flow rows, or 4 grid rows with the heading.
    const int count = int(CellNumber(countText));
    if (count <= 0) return;
    grid.setRows(count + 1);
    for (int r = 1; r <= count; ++r) grid.setTextMatrix(r, 0, QString::number(r));
}

void FillDown(FlexGridModel& grid, int row, int col) {
    const QString text = grid.TextMatrix(row, col);
    // Only empty cells below are filled, so an amount already typed further down is kept. A
    // direction chosen in row 1 reaches every empty row beneath it.
    for (int r = row + 1; r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, col).isEmpty()) grid.setTextMatrix(r, col, text);
}

CalcOutcome Calculate(const QString& frmType, const QString& countText, const FlexGridModel& grid,
                      const QString& loanRate, const QString& reinvestmentRate) {
    // IRR needs only the count. Every other mode also requires both rate boxes, although NPV uses
    // only the reinvestment rate.
    const bool irr = frmType == "IRR";
    if (irr) {
        if (countText.isEmpty()) return CalcOutcome::check("Please input no. of cash flows", "No_Row");
    } else {
        if (countText.isEmpty()) return CalcOutcome::check("No of cash flow c'nt be blank", "No_Row");
        if (loanRate.isEmpty()) return CalcOutcome::check("Loan Rate c'nt be blank", "Loan_Rate");
        if (reinvestmentRate.isEmpty()) return CalcOutcome::check("Investment Rate c'nt be blank", "Inv_Rate");
    }
    const int count = int(CellNumber(countText));
    std::vector<double> values;
    for (int r = 1; r <= count; ++r) {
        const bool outflow = grid.TextMatrix(r, 1) == "Outflow";
        // A count larger than the grid gives an empty amount for each missing row.
        const QString amount = r < grid.Rows() ? grid.TextMatrix(r, 2) : QString();
        double v = 0;
        if (!wholeNumber(amount, v)) {
            // Outside the IRR an inflow left empty counts as 0.
            if (irr || outflow || !amount.trimmed().isEmpty()) return CalcOutcome::check(kCheckInput, "Grid");
            v = 0;
        }
        // Outflows turn negative and inflows positive. Outflow 1000, Inflow 600, Inflow 600 gives
        // {-1000, 600, 600}, whose IRR is about 0.1307, shown as "13.07".
        values.push_back(outflow ? -v : v);
    }
    // Rates are typed in per cent, so 10 becomes 0.10.
    const double reinvestment = CellNumber(reinvestmentRate) / 100;
    if (irr) {
        const FinResult r = FinancialFunctions::IRR(values);
        if (!r) return CalcOutcome::check(kCheckInput, "Grid");
        return CalcOutcome::value(FormatAmount(r.value * 100, "0.00"));
    }
    if (frmType == "NPV") {
        const FinResult r = FinancialFunctions::NPV(reinvestment, values);
        if (!r) return CalcOutcome::check(kCheckInput, "Grid");
        return CalcOutcome::value("Rs. " + FormatAmount(r.value, "0.00"));
    }
    // Any mode other than IRR and NPV ends here as MIRR. The loan rate is the finance rate applied
    // to the outflows.
    const FinResult r = FinancialFunctions::MIRR(values, CellNumber(loanRate) / 100, reinvestment);
    if (!r) return CalcOutcome::check(kCheckInput, "Grid");
    return CalcOutcome::value(FormatAmount(r.value * 100, "0.00") + "%.");
}

ProjectFlows ProjectCashFlows(AppContext& ctx) {
    const ProgramState& s = ctx.state;
    ProjectFlows flows;
    // The expenditure already incurred and the cost of the project.
    for (const char* table : {Tables::DBCMAProjectExp, Tables::DBCMAProjectCost}) {
        // Both sums are filtered by the current project's key. IFNULL makes a table with no rows
        // for the project add 0.
        QSqlQuery q = ctx.db.query(QString("SELECT IFNULL(SUM(nValue),0) AS nValue FROM `%1` WHERE cCodeNo=? AND "
                                           "nProjID=?")
                                       .arg(table),
                                   ProjectKey::Current(s).params());
        if (q.next()) flows.outflow += q.value(0).toDouble();
    }
    // Profit before tax and tax, by heading; a missing line counts 0.
    const FiguresStore store(ctx);
    const YearValues profit = store.sum(fc::ProvisionForTax, fc::TaxRows::ProfitBeforeTax);
    const YearValues tax = store.sum(fc::ProvisionForTax, fc::TaxRows::Tax);
    // Depreciation and additional depreciation by year code.
    QSqlQuery q = ctx.db.query(QString("SELECT cType, IFNULL(SUM(nDepreciation),0) + IFNULL(SUM(nAddDep),0) FROM "
                                       "`%1` WHERE cCodeNo=? AND nProjID=? GROUP BY cType")
                                   .arg(Tables::DBCMADepChart),
                               ProjectKey::Current(s).params());
    QMap<QString, double> depreciation;
    while (q.next()) depreciation[q.value(0).toString().toUpper()] = q.value(1).toDouble();
    // At most seven projected years are read, however large ProjectionYears is.
    for (int k = 1; k <= s.ProjectionYears && k <= 7; ++k) {
        const int year = 2 + k;  // nProjected1 follows nActual1, nActual2 and nEstimated
        // Depreciation is looked up under "PRO1" to "PRO7" among the cType values, which were
        // upper-cased when read. A year with no row adds 0.
        flows.inflows << profit[year] - tax[year] + depreciation.value(QString("PRO%1").arg(k), 0);
    }
    return flows;
}

QString LoadProjectCashFlows(AppContext& ctx, FlexGridModel& grid) {
    const ProjectFlows flows = ProjectCashFlows(ctx);
    // The count is one outflow row plus one row per projection year. Past seven years, the extra
    // rows get no direction or amount here.
    const QString count = QString::number(ctx.state.ProjectionYears + 1);
    // Resetting first leaves only the heading row, so no flow from an earlier load survives into
    // the new rows.
    ResetGrid(grid);
    SetGrid(grid, count);
    grid.setTextMatrix(1, 1, "Outflow");
    grid.setTextMatrix(1, 2, NumberText15(flows.outflow));
    for (int k = 0; k < flows.inflows.size(); ++k) {
        grid.setTextMatrix(k + 2, 1, "Inflow");
        // Inflows are written rounded to whole amounts with "0", unlike the outflow.
        grid.setTextMatrix(k + 2, 2, FormatAmount(flows.inflows[k], "0"));
    }
    return count;
}

}  // namespace FMMIRR
