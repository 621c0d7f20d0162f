#include "entry/DetailScheduleCalc.h"

#include "core/AppContext.h"
#include "core/FigureCodes.h"
#include "core/Prompt.h"
#include "core/ValueHelpers.h"
#include "engine/BalanceSheetMath.h"
#include "engine/FiguresStore.h"
#include "engine/YearGridRowStore.h"
#include "grid/FormatAmount.h"
#include "grid/GridOverwritePlan.h"
#include "grid/StoredFigure.h"

namespace {

// The column of the year that opens on the stores' closing of column `c` (the year columns shifted by `shift`):
// the next year; with one actual year the hidden second actual year is passed by, so that the estimated year opens
// on the first actual year's closing. 0: none (the last year, or the hidden year itself).
int StoresNextYearCol(int unitType, int c, int shift = 0) {
    if (unitType == 1 && c == 4 + shift) return 0;
    const int next = unitType == 1 && c == 3 + shift ? 5 + shift : c + 1;
    return next <= 12 + shift ? next : 0;
}

}  // namespace

DetailScheduleCalc::DetailScheduleCalc(AppContext& ctx, FlexGridModel& grid, const QString& code,
                                       const QString& numberFormat, bool freeRows)
    : ctx_(ctx), grid_(grid), code_(code), numberFormat_(numberFormat), freeRows_(freeRows) {}

double DetailScheduleCalc::Even2(double value) { return RoundHalfEven(value, 2); }

void DetailScheduleCalc::put(int r, int c, double value) { putWith(r, c, value, numberFormat_); }

void DetailScheduleCalc::putWith(int r, int c, double value, const QString& format) {
    if (r < grid_.Rows() && c < grid_.Cols()) SetComputedFigure(grid_, r, c, FormatAmount(value, format));
}

void DetailScheduleCalc::putPlain(int r, int c, double value) {
    if (r < grid_.Rows() && c < grid_.Cols()) SetComputedFigure(grid_, r, c, NumberText15(value));
}

void DetailScheduleCalc::bound(int r, int c, const QString& text) {
    if (r < grid_.Rows() && c < grid_.Cols() && grid_.TextMatrix(r, c) != text) grid_.setTextMatrix(r, c, text);
}

bool DetailScheduleCalc::fill(const GridCursor& cursor, double maximum, bool rowMode, const QString& action) {
    return FillFromTypedCell(*ctx_.prompt, grid_, cursor, maximum, rowMode, schedule,
                             action.isEmpty() ? autoAction : action, typedCell);
}

int DetailScheduleCalc::firstYearCol() const { return ctx_.state.UnitType == 0 ? 5 : 3; }

bool DetailScheduleCalc::AfterEdit(const GridCursor& cursor) {
    const int r = cursor.row;
    const int c = cursor.col;
    // 1. The edited cell in its format.
    QString integerCols;
    QString percentCols;
    const bool percentRow = YearGridRowStore::IsPercentRow(grid_, r);
    if (c > 2) {
        if (numberFormat_.isEmpty())
            integerCols = QString::number(c);
        else if (percentRow)
            percentCols = QString::number(c);
    }
    // A refused figure leaves the cell as it was: nothing follows from it.
    if (!FormatGridCell(grid_, cursor, ctx_, "2", "", integerCols, percentCols)) return false;
    // The part of the raw material bought abroad is no more than the whole consumed: a share above 100 (the Auto
    // box keeps a typed share at 100 itself) or an amount above the year's consumption is refused by name, never
    // taken as 0 without a word.
    if (code_ == fc::RawMaterialConsumed && c >= 3) {
        QString refused;
        if (r == 3 && !autoBox && v(3, c) > 100)
            refused = "The percentage of purchase out of India cannot be more than 100.";
        else if (r == 4 && v(4, c) > v(2, c))
            refused = "The purchase out of India cannot be more than the raw material consumed (" +
                      FormatAmount(v(2, c), numberFormat_) + ").";
        if (!refused.isEmpty()) {
            ctx_.prompt->message(refused, Prompt::Icon::Information);
            return false;
        }
    }

    // 2. Fill across the years.
    if (autoBox) {
        if (code_ == fc::InstalledCapacity) fill(cursor, 0, false);
        if (code_ == fc::SalesPrice || code_ == fc::PurchasePrice) fill(cursor, 0, true);
    }

    // 3. The code's rule.
    if (code_ == fc::SundryCreditors || code_ == fc::SundryDebtors) {
        const int percentRowNo = grid_.Rows() - 2;
        const int totalRow = grid_.Rows() - 3;
        if (r == percentRowNo && autoBox) fill(cursor, 0, true);
        SumGridColumns(grid_, numberFormat_, totalRow, 2, totalRow - 1, 3, 12);
        RecalcPercentTriplet(totalRow, percentRowNo, 3, 12);
    } else if (code_ == fc::RawMaterialConsumed) {
        if (r == 3 && autoBox) fill(cursor, 100, true);
        if (c >= 3) {
            if (v(3, c) > 100) bound(3, c, "0.00");
            if (v(4, c) > v(2, c)) bound(4, c, FormatAmount(0, numberFormat_));
        }
        RecalcPercentTriplet(2, r, 3, 12);
    } else if (code_ == fc::ShareCapital) {
        SumGridColumns(grid_, numberFormat_, 5, 2, 4, 3, 12);
        RollStockForward(grid_, ctx_.state.UnitType, false, numberFormat_);
    } else if (code_ == fc::StockInHand) {
        if (autoBox && (r == 3 || r == 11 || r == 15)) fill(cursor, 100, true);
        RecalcStockAndTaxPercents(r);
    } else if (code_ == fc::ProvisionForTax) {
        if (r == 4 && c >= 3 && v(2, c) != 0) putPlain(3, c, v(4, c) / v(2, c) * 100);
        RecalcStockAndTaxPercents(r);
    }

    // 4. Follow-up fills and the stores schedule.
    if (code_ == fc::ProvisionForTax && (r == 3 || r == 6) && autoBox) {
        fill(cursor, 0, true);
        RecalcStockAndTaxPercents(r);
    } else if (code_ == fc::NonCurrentAssets) {
        fill(cursor, 0, true, kFillLaterYears);
    } else if (code_ == fc::StoresAndSpares) {
        if ((r == 7 || r == 8 || r == 14 || r == 15) && autoBox) fill(cursor, 0, true);
        CalcStoresAndSpares(r);
    }
    return true;
}

void DetailScheduleCalc::RecalcComputedRows() {
    if (code_ == fc::SundryCreditors || code_ == fc::SundryDebtors) {
        if (grid_.Rows() < 5) return;
        const int totalRow = grid_.Rows() - 3;
        SumGridColumns(grid_, numberFormat_, totalRow, 2, totalRow - 1, 3, 12);
        RecalcPercentTriplet(totalRow, totalRow + 1, 3, 12);
    } else if (code_ == fc::ShareCapital) {
        SumGridColumns(grid_, numberFormat_, 5, 2, 4, 3, 12);
        RollStockForward(grid_, ctx_.state.UnitType, false, numberFormat_);
    } else if (code_ == fc::StockInHand) {
        RecalcImportedStock();
    } else if (code_ == fc::ProvisionForTax) {
        RecalcStockAndTaxPercents(0);
    } else if (code_ == fc::StoresAndSpares) {
        CalcStoresAndSpares(0);
    }
}

void DetailScheduleCalc::RecalcPercentTriplet(int base, int edited, int firstCol, int lastCol) {
    if (base + 2 >= grid_.Rows()) return;
    for (int c = firstCol; c <= lastCol && c < grid_.Cols(); ++c) {
        if (edited == base + 1) {
            put(base + 2, c, RoundHalfUp(v(base, c) * v(base + 1, c) / 100, 2));
        } else if (edited == base + 2) {
            if (v(base, c) == 0)
                putWith(base + 1, c, 0, "0.00");
            else
                putWith(base + 1, c, RoundHalfUp(v(base + 2, c) * 100 / v(base, c), 2), "0.00");
        }
    }
}

DetailScheduleCalc::TaxInputs DetailScheduleCalc::taxInputs() const {
    // The grid shows the stored figures rounded to its format: the tax is worked from the stored ones,
    // as the profit and loss account works it, unless the user typed another figure.
    FiguresStore store(ctx_);
    auto stored = [&](int nIGDID) {
        const QList<FigureRow> rows = store.rows(fc::ProvisionForTax, nIGDID);
        return rows.isEmpty() ? std::optional<YearValues>() : std::optional<YearValues>(rows.first().values);
    };
    const std::optional<YearValues> profit = stored(fc::TaxRows::ProfitBeforeTax);
    const std::optional<YearValues> taxPercent = stored(fc::TaxRows::TaxPercent);
    const std::optional<YearValues> dividendPercent = stored(fc::TaxRows::DividendPercent);
    auto pick = [&](const std::optional<YearValues>& s, int r, int c) {
        const QString format = YearGridRowStore::IsPercentRow(grid_, r) ? QString("0.00") : numberFormat_;
        const int y = c - 3;
        if (s && grid_.TextMatrix(r, c) == FormatAmount((*s)[y], format)) return (*s)[y];
        return v(r, c);
    };
    TaxInputs in;
    for (int c = 3; c <= 12 && c < grid_.Cols(); ++c) {
        in.profit[c - 3] = pick(profit, 2, c);
        in.taxPercent[c - 3] = pick(taxPercent, 3, c);
        in.dividendPercent[c - 3] = pick(dividendPercent, 6, c);
    }
    return in;
}

void DetailScheduleCalc::RecalcProvisionForTax() {
    if (grid_.Rows() < 8) return;
    const TaxInputs in = taxInputs();
    const EngineCalc::TaxAndDividend out =
        EngineCalc::TaxAndDividendFor(in.profit, in.taxPercent, in.dividendPercent, ctx_.state.AmountFormat);
    for (int c = 3; c <= 12 && c < grid_.Cols(); ++c) {
        const int y = c - 3;
        putPlain(2, c, in.profit[y]);
        // The percentages are the user's: shown plain, each with the figure it was worked from.
        SetStoredFigure(grid_, 3, c, in.taxPercent[y], NumberText15(in.taxPercent[y]));
        putPlain(4, c, out.tax[y]);
        putPlain(5, c, out.afterTax[y]);
        SetStoredFigure(grid_, 6, c, in.dividendPercent[y], NumberText15(in.dividendPercent[y]));
        putPlain(7, c, out.dividend[y]);
    }
}

void DetailScheduleCalc::RecalcImportedStock() {
    if (ctx_.state.BusinessNature.toUpper() != "MANUFACTURER" || grid_.Rows() < 17) return;
    for (int c = 3; c <= 12 && c < grid_.Cols(); ++c)
        for (int base : {2, 10, 14}) put(base + 2, c, v(base, c) * v(base + 1, c) / 100);
}

void DetailScheduleCalc::RecalcStockAndTaxPercents(int row) {
    if (code_ == fc::ProvisionForTax) {
        if (grid_.Rows() < 8) return;
        // One computation with the profit and loss account's: the same figures, the same rounding.
        const TaxInputs in = taxInputs();
        const EngineCalc::TaxAndDividend out =
            EngineCalc::TaxAndDividendFor(in.profit, in.taxPercent, in.dividendPercent, ctx_.state.AmountFormat);
        for (int c = 3; c <= 12 && c < grid_.Cols(); ++c) {
            put(4, c, out.tax[c - 3]);
            put(5, c, out.afterTax[c - 3]);
            put(7, c, out.dividend[c - 3]);
        }
        return;
    }
    if (code_ != fc::StockInHand || grid_.Rows() < 17) return;
    for (int c = 3; c <= 12 && c < grid_.Cols(); ++c) {
        for (int base : {2, 10, 14}) {
            const bool rawMaterial = base == 2;
            const int percent = base + 1;
            const int amount = base + 2;
            const double b = v(base, c);
            if (row == percent) {
                put(amount, c, b * v(percent, c) / 100);
            } else if (row == amount) {
                if (b > 0) {
                    if (rawMaterial)
                        putWith(percent, c, v(amount, c) * 100 / b, "0.00");
                    else
                        putPlain(percent, c, Even2(v(amount, c) * 100 / b));
                }
            } else if (b != 0) {
                if (rawMaterial)
                    put(amount, c, b * v(percent, c) / 100);
                else
                    putPlain(amount, c, Even2(b * v(percent, c) / 100));
            }
        }
    }
}

void DetailScheduleCalc::CalcStoresAndSpares(int currentRow) {
    if (code_ != fc::StoresAndSpares || grid_.Rows() < 16 || grid_.Cols() < 13) return;
    if (autoBox)
        storesAuto(currentRow);
    else
        storesManual(0);
}

void DetailScheduleCalc::CalcStoresAndSparesSensitivity() {
    if (code_ != fc::StoresAndSpares || grid_.Rows() < 16 || grid_.Cols() < 15) return;
    storesManual(2);
}

void DetailScheduleCalc::storesManual(int shift) {
    const int unitType = ctx_.state.UnitType;
    const int lastCol = 12 + shift;
    for (int c = firstYearCol() + shift; c <= lastCol; ++c) {
        for (int opening : {3, 10}) {
            const int purchase = opening + 1;
            const int closing = opening + 2;
            const int consumption = opening + 3;
            const double available = v(opening, c) + v(purchase, c);
            if (v(closing, c) > available) bound(closing, c, FormatAmount(available, numberFormat_));
            put(consumption, c, available - v(closing, c));
        }
        put(8, c, v(6, c) * v(7, c) / 100);
        put(15, c, v(13, c) * v(14, c) / 100);
        if (const int next = StoresNextYearCol(unitType, c, shift)) {
            SetComputedFigure(grid_, 3, next, grid_.TextMatrix(5, c));
            SetComputedFigure(grid_, 10, next, grid_.TextMatrix(12, c));
        }
    }
}

void DetailScheduleCalc::storesAuto(int currentRow) {
    const int unitType = ctx_.state.UnitType;
    const YearValues s = sales ? sales() : YearValues{};
    // Growth of sales over the year before; a year without sales, or after one without sales, grows
    // nothing (the consumption below starts again from the last year with sales).
    growth_ = YearValues{};
    for (int y = 1; y < YearValues::Count; ++y)
        if (s[y] != 0 && s[y - 1] != 0) growth_[y] = RoundHalfUp(s[y] / s[y - 1] * 100, 2);
    // With one actual year the estimated year grows from the first actual year.
    if (unitType == 1) growth_[2] = s[0] != 0 && s[2] != 0 ? RoundHalfUp(s[2] / s[0] * 100, 2) : 0;

    // Consumption from the stocks and purchases, each year opening with the year before's closing.
    for (int opening : {3, 10}) {
        for (int c = 3; c <= 12; ++c) {
            put(opening + 3, c, v(opening, c) + v(opening + 1, c) - v(opening + 2, c));
            if (const int next = StoresNextYearCol(unitType, c))
                SetComputedFigure(grid_, opening, next, grid_.TextMatrix(opening + 2, c));
        }
    }

    // Closing stocks of the estimated and projected years keep the actual-1 share of a figure of the
    // manufacturing stores.
    const double baseFigure = unitType == 2 ? v(3, 3) : unitType == 1 ? v(4, 3) : v(5, 3);
    const double closingShareM = baseFigure == 0 ? 0 : RoundHalfUp(v(5, 3) / baseFigure * 100, 2);
    const double closingShareO = baseFigure == 0 ? 0 : RoundHalfUp(v(12, 3) / baseFigure * 100, 2);
    const double closingA1M = v(5, 3);
    const double closingA1O = v(12, 3);

    for (int c = 3; c <= 12; ++c) {
        // Imports of the manufacturing stores, by the row being edited.
        if (currentRow == 7) {
            put(8, c, v(6, c) * v(7, c) / 100);
        } else if (currentRow == 8) {
            if (v(6, c) > 0) putWith(7, c, v(8, c) * 100 / v(6, c), "0.00");
        } else if (v(8, c) != 0) {
            putWith(8, c, v(6, c) * v(7, c) / 100, "0.00");
        }
        // Consumption grows with sales from the last actual year. A year after one without sales starts
        // the chain again: the consumption-to-sales ratio of the last year with sales, on this year's sales.
        if (c >= 5) {
            const int baseCol = unitType == 1 ? 3 : 4;
            const int prev = c == 5 ? baseCol : c - 1;
            const double salesNow = s[c - 3];
            if (s[prev - 3] != 0 || salesNow == 0) {
                for (int row : {6, 13}) put(row, c, v(row, prev) * growth_[c - 3] / 100);
            } else {
                int last = prev;
                while (s[last - 3] == 0 && last > 3) last = last == 5 ? baseCol : last - 1;
                for (int row : {6, 13}) put(row, c, s[last - 3] == 0 ? 0 : v(row, last) / s[last - 3] * salesNow);
            }
        }
        if (c >= 5) {
            put(5, c, closingA1M * closingShareM / 100);
            put(12, c, closingA1O * closingShareO / 100);
        }
        // The purchases of the estimated and projected years follow; an actual year's purchase is the one typed
        // (worked back from its own consumption it is the same figure, rounded by the format).
        if (c >= 5) {
            put(4, c, v(6, c) + v(5, c) - v(3, c));
            put(11, c, v(13, c) + v(12, c) - v(10, c));
        }
        // The next year opens on this year's closing as it now stands, so that what is saved carries each
        // closing into the next opening and the next purchase is worked from it.
        if (const int next = StoresNextYearCol(unitType, c)) {
            SetComputedFigure(grid_, 3, next, grid_.TextMatrix(5, c));
            SetComputedFigure(grid_, 10, next, grid_.TextMatrix(12, c));
        }
        // Imports of the other stores.
        if (currentRow == 15) {
            if (v(13, c) != 0) put(14, c, v(15, c) * 100 / v(13, c));
        } else if (currentRow == 14 || v(15, c) != 0) {
            put(15, c, v(13, c) * v(14, c) / 100);
        }
    }
}
