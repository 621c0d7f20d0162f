#include "entry/GrowthProjection.h"

#include <algorithm>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProgramState.h"
#include "core/Prompt.h"
#include "core/Tables.h"
#include "core/TypedOverwrite.h"
#include "core/ValueHelpers.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "grid/FormatAmount.h"
#include "grid/GridOverwritePlan.h"
#include "grid/HeldAmount.h"
#include "grid/StoredFigure.h"

GrowthProjection::GrowthProjection(FlexGridModel& grid, Settings settings)
    : grid_(grid), settings_(std::move(settings)) {
    autoRow = [this](int row) { return row < grid_.Rows() - 1 && grid_.ValueMatrix(row, 1) < fc::FirstHeadingRow; };
}

GrowthProjection::Settings GrowthProjection::SettingsFor(const ProgramState& state, const QString& code, Layout layout,
                                                         bool autoMode) {
    Settings s;
    s.code = code.toUpper();
    s.layout = layout;
    s.unitType = state.UnitType;
    s.dataMonths = state.DataMonths;
    s.amountFormat = state.AmountFormat;
    s.manufacturer = state.BusinessNature.toUpper() == "MANUFACTURER";
    s.autoMode = autoMode;
    return s;
}

bool GrowthProjection::IsPercentCol(int col) const { return col >= 0 && grid_.TextMatrix(1, col) == "%"; }

int GrowthProjection::PreviousAmountCol(int amountCol) const {
    const int f = FirstYearCol();
    if (settings_.unitType == 1 && amountCol == f + 4) return f;
    return amountCol - 2;
}

int GrowthProjection::PreviousMonths(int amountCol) const {
    const int f = FirstYearCol();
    if (amountCol == f + 2) return settings_.dataMonths;
    static const QStringList partYearCodes = {fc::Sales, fc::OtherIncome, fc::Purchases, fc::DirectExpenses,
                                              fc::IndirectExpenses};
    if (amountCol == f + 6 && settings_.unitType == 0 && settings_.dataMonths < 12 &&
        partYearCodes.contains(settings_.code))
        return settings_.dataMonths;
    return 12;
}

double GrowthProjection::roundGrowth(double g) const {
    return RoundHalfEven(g, settings_.layout == Layout::Amounts ? 2 : 1);
}

QString GrowthProjection::cellText(double value, int row, int col) const {
    const QString particulars = grid_.TextMatrix(row, 2);
    if (isQuantityCode()) return NumberText15(value);
    if (particulars == "% of Export Sales" || particulars == "% of Excise Duty" ||
        particulars == "% of Gross Receipts(Overseas)" || IsPercentCol(col))
        return FormatAmount(value, "0.00");
    return FormatAmount(value, settings_.amountFormat);
}

void GrowthProjection::PutCell(double value, int row, int col) {
    if (row >= grid_.Rows() || col >= grid_.Cols()) return;
    place(row, col, cellText(value, row, col));
}

void GrowthProjection::place(int row, int col, const QString& text) {
    grid_.setTextMatrix(row, col, text);
    SetStoredFigure(grid_, row, col, grid_.ValueMatrix(row, col), text, FigureOrigin::Placed);
    if (row == carryRow_ && col > carryCol_) MarkFilledFigure(grid_, row, col, carryAction());
}

void GrowthProjection::keepFigure(int row, int col) {
    if (row >= grid_.Rows() || col >= grid_.Cols()) return;
    const QString text = cellText(grid_.ValueMatrix(row, col), row, col);
    if (text == grid_.TextMatrix(row, col)) return;
    grid_.setTextMatrix(row, col, text);
    SetStoredFigure(grid_, row, col, grid_.ValueMatrix(row, col), text);
}

void GrowthProjection::RecalcRow(int r, int c) {
    if (c <= 2 || r < 2 || r >= grid_.Rows()) return;
    // A line that holds nothing (the blank entry row) gets no figures that nobody typed.
    if (!LineHoldsTyping(grid_, r, FirstYearCol())) return;
    const int f = FirstYearCol();
    const int last = grid_.Cols() - 1;
    int to = last;
    if (settings_.autoCalcShown && !settings_.autoCalcTicked) to = c == f ? c + 1 : c;
    if (editAlone_) to = c;
    // The carried amount is the figure placed, held as the amount format shows it (the grid stores what
    // it shows), so later years grow from the stored figure; the carried percentage is the one typed (or
    // derived from a typed amount), never re-derived from the rounded amounts, so it stays the same for
    // every later year.
    double carriedAmount = 0;
    int carriedCol = -1;
    double carriedPercent = 0;
    const auto previousAmount = [&](int amountCol) {
        const int prev = PreviousAmountCol(amountCol);
        return prev == carriedCol ? carriedAmount : grid_.ValueMatrix(r, prev);
    };
    for (int i = c; i <= to && i <= last; ++i) {
        // Auto mode computes only the actual years of the rows it handles.
        if (settings_.autoMode && (i > f + 1 || !autoRow(r))) continue;
        if (!IsPercentCol(i)) {
            const bool placed = carriedAmount != 0;
            if (placed)
                PutCell(carriedAmount, r, i);
            else
                keepFigure(r, i);
            if (!placed) carriedAmount = grid_.ValueMatrix(r, i);
            carriedCol = i;
            // An amount typed in this year gives its own growth over the year before.
            if (i == c && c > f) {
                const double p = grid_.ValueMatrix(r, PreviousAmountCol(i));
                if (p != 0) {
                    const double annual = p * 12 / PreviousMonths(i);
                    carriedPercent = roundGrowth(100 * (carriedAmount - annual) / annual);
                }
                if (settings_.code != fc::Sales && i - 1 >= f) place(r, i - 1, FormatAmount(carriedPercent, "0.00"));
            }
        } else {
            if (carriedPercent != 0)
                place(r, i, FormatAmount(carriedPercent, "0.00"));
            else
                keepFigure(r, i);
            // A typed percentage applies to every later year.
            if (i == c) carriedPercent = grid_.ValueMatrix(r, i);
            if (i + 1 > last) continue;
            const double annual = previousAmount(i + 1) * 12 / PreviousMonths(i + 1);
            carriedAmount = RoundHalfEven(annual + annual * grid_.ValueMatrix(r, i) / 100, 2);
            if (!isQuantityCode()) carriedAmount = HeldAmount(carriedAmount, settings_.amountFormat);
            carriedCol = i + 1;
            PutCell(carriedAmount, r, i + 1);
        }
    }
    if (settings_.code == fc::Sales) {
        const int total = SalesTotalRow();
        if (total > 2) SumColumnsIntoRow(total, 2, total - 1, f, last);
    }
}

void GrowthProjection::StepAtModeSwitch(int row, int col) {
    RunSalesStep([&] {
        if (row >= 2 && col >= FirstYearCol() + 3) RecalcRow(row, col);
        // The items the switch computed add up to the total again.
        const int total = SalesTotalRow();
        if (settings_.code == fc::Sales && total > 2)
            SumColumnsIntoRow(total, 2, total - 1, FirstYearCol(), grid_.Cols() - 1);
    });
}

int GrowthProjection::SalesTotalRow() const { return grid_.Rows() - (settings_.manufacturer ? 5 : 3); }

bool GrowthProjection::AfterEditAmount(AppContext& ctx, int r, int c) {
    const QString particulars = grid_.TextMatrix(r, 2);
    const bool percentRow = particulars == "% of Export Sales" || particulars == "% of Excise Duty" ||
                            particulars == "% of Gross Receipts(Overseas)";
    const QString col = c > 2 ? QString::number(c) : QString();
    GridCursor cursor{r, c};
    bool taken = true;
    if (isQuantityCode())
        taken = FormatGridCell(grid_, cursor, ctx, "2", "", col, "");
    else if (IsPercentCol(c) || percentRow)
        taken = FormatGridCell(grid_, cursor, ctx, "2", "", "", col);
    else
        taken = FormatGridCell(grid_, cursor, ctx, "2", "", "", "");
    if (!taken) return false;
    // No export or excise amount above its year's sales (the domestic sales would fall below nothing), neither
    // the one typed nor one the edit of an export or excise row computes (a percentage above 100, a later year
    // grown from the typed one): tried on a copy first, and refused with the first such year's total.
    const int t = SalesTotalRow();
    if (settings_.code == fc::Sales && t >= 2 && r > t) {
        FlexGridModel trial = grid_;
        GrowthProjection rule(trial, settings_);
        rule.RunSalesStep([&] { rule.RecalcRow(r, c); }, r, c);
        QString refused = ShareAboveTotalMessage(r, c);
        // Only the amounts the edit sets count: an older figure elsewhere never blocks the correction of another.
        for (int row : {t + 2, t + 4})
            for (int year = FirstYearCol(); year < trial.Cols() && row < trial.Rows() && refused.isEmpty(); ++year)
                if (trial.isColVisible(year) && trial.ValueMatrix(row, year) != grid_.ValueMatrix(row, year))
                    refused = rule.ShareAboveTotalMessage(row, year);
        if (!refused.isEmpty()) {
            ctx.prompt->message(refused, Prompt::Icon::Information);
            return false;
        }
    }
    agreeToCarry(ctx, r, c);
    carryFrom(r, c, [&] { RunSalesStep([&] { RecalcRow(r, c); }, r, c); });
    editAlone_ = false;
    return true;
}

QString GrowthProjection::carryAction() const {
    return settings_.autoCalcTicked ? kAutoCalculate : "The growth of the year typed";
}

void GrowthProjection::carryFrom(int row, int col, const std::function<void()>& step) {
    carryRow_ = row;
    carryCol_ = col;
    step();
    carryRow_ = carryCol_ = -1;
}

void GrowthProjection::agreeToCarry(AppContext& ctx, int r, int c) {
    editAlone_ = false;
    if (!settings_.autoCalcShown) return;
    // What the rule makes of the edit (the carry with the box ticked; the second actual year through its percentage
    // after an edit of the first) against the edit alone.
    FlexGridModel computed = grid_, alone = grid_;
    GrowthProjection rule(computed, settings_), cellAlone(alone, settings_);
    cellAlone.editAlone_ = true;
    rule.RunSalesStep([&] { rule.RecalcRow(r, c); }, r, c);
    cellAlone.RunSalesStep([&] { cellAlone.RecalcRow(r, c); }, r, c);
    OverwritePlan plan;
    plan.schedule = settings_.schedule.isEmpty() ? settings_.code : settings_.schedule;
    plan.action = carryAction();
    // Only what the rule changes in the row counts (a growth Auto mode hides is typed all the same): the typed cell
    // is the user's, and what the edit changes alone follows it (the shares the sales step works out of the amounts
    // follow them).
    GridOverwriteSpec spec;
    spec.cols = ColumnsFrom(grid_, FirstYearCol());
    spec.hiddenCols = true;
    spec.typedBefore = [&](int row, int col) {
        return row == r && col != c && grid_.CellKindAt(row, col) == CellKind::Typed &&
               SameFigure(alone, grid_, row, col);
    };
    AddGridChanges(plan, grid_, computed, spec);
    // No: this edit changes its own cell and what follows from it alone.
    if (!AgreeToOverwrite(*ctx.prompt, plan)) editAlone_ = true;
}

QString GrowthProjection::ShareAboveTotalMessage(int r, int c) const {
    const int t = SalesTotalRow();
    if (settings_.code != fc::Sales || t < 2 || c < FirstYearCol() || c >= grid_.Cols() || IsPercentCol(c)) return {};
    const bool exportAmount = r == t + 2;
    const bool exciseAmount = settings_.manufacturer && r == t + 4;
    if (!exportAmount && !exciseAmount) return {};
    const double amount = grid_.ValueMatrix(r, c), total = grid_.ValueMatrix(t, c);
    if (amount <= total) return {};
    return QString("The %1 of %2 cannot be greater than that year's TOTAL, %3.")
        .arg(grid_.TextMatrix(r, 2), grid_.TextMatrix(1, c), FormatAmount(total, settings_.amountFormat));
}

bool GrowthProjection::SumSalesTotal() {
    const int t = SalesTotalRow();
    if (settings_.code != fc::Sales || t < 2 || grid_.ValueMatrix(t, 1) != fc::SalesRows::Total) return false;
    RunSalesStep([&] { SumColumnsIntoRow(t, 2, t - 1, FirstYearCol(), grid_.Cols() - 1); });
    return true;
}

bool GrowthProjection::AfterEditExpense(AppContext& ctx, int r, int c) {
    GridCursor cursor{r, c};
    if (c == 3) return true;  // the expense type: a choice, nothing follows from it
    if (!FormatGridCell(grid_, cursor, ctx, "2", "", "", IsPercentCol(c) ? QString::number(c) : QString()))
        return false;
    agreeToCarry(ctx, r, c);
    carryFrom(r, c, [&] { RecalcRow(r, c); });
    editAlone_ = false;
    return true;
}

void GrowthProjection::SumColumnsIntoRow(int totalRow, int rowFrom, int rowTo, int colFrom, int colTo) {
    for (int c = colFrom; c <= colTo && c < grid_.Cols(); ++c) {
        if (IsPercentCol(c)) continue;
        double sum = 0;
        for (int r = rowFrom; r <= rowTo; ++r) sum += grid_.ValueMatrix(r, c);
        SetComputedFigure(grid_, totalRow, c, FormatAmount(sum, settings_.amountFormat));
        grid_.setCell(flexcpFontBold, totalRow, c, true);
    }
}

namespace {
// The share of the sales an export (first pair) or excise (second pair) amount is, in percent; 0 when the
// total gives none, so that the amount stays as it is until the total does.
double SharePercent(bool excise, double amount, double total) {
    return (excise ? total != 0 : total > 0) ? amount * 100 / total : 0;
}
}  // namespace

void GrowthProjection::putSharePercent(double percent, int row, int col) {
    SetStoredFigure(grid_, row, col, percent, FormatAmount(percent, "0.00"), FigureOrigin::Placed);
}

void GrowthProjection::putShareAmount(double amount, int row, int col) { PutCell(amount, row, col); }

void GrowthProjection::RecalcExportExciseRows(int t, int e, int colFrom, int colTo) {
    for (int pair = 1; pair <= (settings_.manufacturer ? 3 : 1); pair += 2) {
        const int p = t + pair, a = p + 1;
        if (a >= grid_.Rows()) return;
        for (int i = colFrom; i <= colTo && i < grid_.Cols(); ++i) {
            if (IsPercentCol(i)) continue;
            const double total = grid_.ValueMatrix(t, i);
            if (e == a)
                putSharePercent(SharePercent(pair == 3, StoredFigure(grid_, a, i), total), p, i);
            else
                putShareAmount(total * StoredFigure(grid_, p, i) / 100, a, i);
        }
    }
}

void GrowthProjection::RunSalesStep(const std::function<void()>& step, int editedRow, int editedCol) {
    const int t = SalesTotalRow();
    if (settings_.code != fc::Sales || t < 2) {
        step();
        return;
    }
    // The total and the export and excise rows as they read before the step; the total by its figure, so that a
    // total computed again in another format that shows as before still moves the amounts that follow it.
    const int rows = std::min(grid_.Rows() - t, settings_.manufacturer ? 5 : 3);
    QList<QList<double>> before;
    for (int k = 0; k < rows; ++k) {
        QList<double> values;
        for (int c = 0; c < grid_.Cols(); ++c)
            values << (k == 0 ? StoredFigure(grid_, t, c) : grid_.ValueMatrix(t + k, c));
        before << values;
    }
    step();
    if (grid_.Rows() < t + rows) return;
    for (int i = FirstYearCol(); i < grid_.Cols() && i < before[0].size(); ++i) {
        if (IsPercentCol(i)) continue;
        const double total = grid_.ValueMatrix(t, i);
        const bool totalMoved = StoredFigure(grid_, t, i) != before[0][i];
        const auto set = [&](int row) {
            return (row == editedRow && i == editedCol) || grid_.ValueMatrix(row, i) != before[row - t][i];
        };
        for (int pair = 1; pair + 1 < rows; pair += 2) {
            const int p = t + pair, a = p + 1;
            const double percent = StoredFigure(grid_, p, i), amount = StoredFigure(grid_, a, i);
            if (set(p))
                putShareAmount(total * percent / 100, a, i);
            else if (set(a))
                putSharePercent(SharePercent(pair == 3, amount, total), p, i);
            else if (totalMoved && (percent != 0 || amount == 0))
                putShareAmount(total * percent / 100, a, i);
        }
    }
}

void GrowthProjection::TogglePercentColumns() {
    for (int c = 3; c < grid_.Cols(); ++c)
        if (IsPercentCol(c) && grid_.ColWidth(c) != 0) grid_.setColHidden(c, settings_.autoMode);
}

YearValues GrowthProjection::SalesGrowth(const YearValues& sales) {
    YearValues growth;
    for (int y = 1; y < YearValues::Count; ++y)
        growth[y] = sales[y - 1] != 0 ? RoundHalfUp((sales[y] - sales[y - 1]) * 100 / sales[y - 1], 2) : 0;
    return growth;
}

YearValues GrowthProjection::ProfitAndLossSales(AppContext& ctx, bool manufacturing) {
    clsDBCalculation engine(ctx);
    if (manufacturing)
        engine.clsFuncGetPnLMFC(Tables::DBCMATmpTable);
    else
        engine.clsFuncGetPnLTrad(Tables::DBCMATmpTable);
    return StatementTable::ReadRow(ctx.db, Tables::DBCMATmpTable, 1);
}

void GrowthProjection::FillDirectExpenseGrowth(AppContext& ctx) {
    if (settings_.code != fc::DirectExpenses || !settings_.autoMode || grid_.Cols() <= 4) return;
    FillSalesGrowthPercents(SalesGrowth(ProfitAndLossSales(ctx, settings_.manufacturer)));
}

void GrowthProjection::FillSalesGrowthPercents(const YearValues& growth) {
    const int f = FirstYearCol();
    for (int r = 2; r < grid_.Rows() - 1; ++r)
        for (int y = 1; y < YearValues::Count; ++y) {
            const int col = f + 2 * y - 1;
            if (col < grid_.Cols()) place(r, col, NumberText15(growth[y]));
        }
}
