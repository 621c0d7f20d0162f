/*
 * Keeps two static tables keyed by report code: one gives each code its window caption, heading,
 * layout and fill member functions and notes, and the other gives its print settings. Lookups scan
 * a table in order and take the first row whose code matches. A blank form repeats its filled
 * form's caption, heading and layout with a null fill, and that null fill is what
 * IsBlankReportCode tests. The same test turns off the preparer line in the blank form's print.
 * Both tables are built once on first use and never changed afterwards, so references and pointers
 * into them stay valid for the program's life.
 */
#include "reports/ReportCodes.h"

#include <QStringList>
#include <vector>

#include "core/FigureCodes.h"
#include "reports/clsReportData.h"
#include "reports/clsReportDesign.h"

namespace {

// Shared by the Method I, blank and Method II entries of form V; the Nayak entry uses kNayak as
// both its caption and its heading.
const QString kForm5Heading = "FORM V (COMPUTATAION OF MAXIMUM PERMISSIBLE BANK FINANCE FOR WORKING CAPITAL)";
const QString kNayak =
    "FORM V - COMPUTATION OF MAXIMUM PREMISSIBLE BANK FINANCE FOR WORKING CAPITAL AS PER NAYAK COMMITTEE";

// The three flags formulaLayout, showBeforeFill and projectReport keep their false defaults here;
// codeTable sets them on t.back() right after pushing the entry that needs them.
ReportCodeEntry entry(const QString& code, const QString& caption, const QString& heading, ReportLayout layout,
                      ReportFill fill, ReportNotes notes = ReportNotes::None) {
    ReportCodeEntry e;
    e.code = code;
    e.caption = caption;
    e.heading = heading;
    e.layout = layout;
    e.fill = fill;
    e.notes = notes;
    return e;
}

// The immediately invoked lambda runs only on the first call, because a function-local static is
// initialised exactly once. After that the vector is never modified, so the pointers
// FindReportCode returns into it do not dangle.
const std::vector<ReportCodeEntry>& codeTable() {
    using D = clsReportDesign;
    using R = clsReportData;
    static const std::vector<ReportCodeEntry> table = [] {
        std::vector<ReportCodeEntry> t;
        const QString f2 = "FORM II (OPERATING STATEMENT)";
        const QString f3 = "FORM III (ANALYSIS OF BALANCE SHEET)";
        const QString f4 = "FORM IV (COMPARATIVE STATEMENT OF CURRENT ASSETS AND CURRENT LIABILITIES)";
        const QString f6 = "FORM VI (FUNDS FLOW STATEMENT)";
        t.push_back(entry(rpt::Form2, "FORM II", f2, &D::DesignForm2, &R::FillForm2));
        // Layout without fill: the loader lays out the grid as for FORM II and then skips the fill
        // step, and IsBlankReportCode returns true for this code.
        t.push_back(entry(rpt::BlankForm2, "FORM II", f2, &D::DesignForm2, nullptr));
        t.push_back(entry(rpt::Form3, "FORM III", f3, &D::DesignForm3, &R::FillForm3));
        t.push_back(entry(rpt::BlankForm3, "FORM III", f3, &D::DesignForm3, nullptr));
        t.push_back(entry(rpt::Form4, "FORM IV", f4, &D::DesignForm4, &R::FillForm4));
        t.push_back(entry(rpt::BlankForm4, "FORM IV", f4, &D::DesignForm4, nullptr));
        t.push_back(
            entry(rpt::Form5, "FORM V I Method of Lending", kForm5Heading, &D::DesignForm5, &R::FillForm5MethodI));
        t.push_back(entry(rpt::BlankForm5, "FORM V I Method of Lending", kForm5Heading, &D::DesignForm5, nullptr));
        t.push_back(entry(rpt::Form5Method2, "FORM V II Method of Lending", kForm5Heading, &D::DesignForm5,
                          &R::FillForm5MethodII));
        t.push_back(entry(rpt::Form5Nayak, kNayak, kNayak, &D::DesignForm5III, &R::FillForm5Nayak, ReportNotes::Nayak));
        t.push_back(entry(rpt::Form6, "FORM VI", f6, &D::DesignForm6, &R::FillForm6));
        t.push_back(entry(rpt::BlankForm6, "FORM VI", f6, &D::DesignForm6, nullptr));
        const QString cf = "CASH FLOW STATEMENT";
        // The loader only checks whether fill is null and then calls SetReportDatas with the code,
        // so several statements can share this fill member and still be told apart by their codes.
        t.push_back(entry(rpt::CashFlow, "CASH FLOW", cf, &D::DesignCashFlow, &R::FillStatementFromTmpTable));
        t.push_back(entry(rpt::BlankCashFlow, "CASH FLOW", cf, &D::DesignCashFlow, nullptr));
        const QString fr = "FINANCIAL RATIO";
        t.push_back(entry(rpt::Ratios, fr, fr, &D::DesignRatio, &R::FillStatementFromTmpTable));
        t.push_back(entry(rpt::BlankRatios, fr, fr, &D::DesignRatio, nullptr));
        const QString dscr = "FINANCIAL RATIOS - DSCR";
        t.push_back(entry(rpt::Dscr, dscr, dscr, &D::DesignDSCR, &R::FillStatementFromTmpTable, ReportNotes::Dscr));
        // The entry just pushed gets this flag, which makes an interactive load show the viewer
        // after the layout and before the fill.
        t.back().showBeforeFill = true;
        const QString dscrSa = "FINANCIAL RATIOS - DSCR (Sensitivity Analysis)";
        t.push_back(entry(rpt::DscrSensitivity, dscrSa, dscrSa, &D::DesignDSCR, &R::FillStatementFromTmpTable,
                          ReportNotes::Dscr));
        t.back().showBeforeFill = true;
        const QString wf = "FINANCIAL RATIO WITH CALCULATION";
        t.push_back(entry(rpt::RatiosWithCalculation, wf, wf, &D::DesignRatio, &R::FillRatiosWithFormula));
        // The layout pointer stays non-null so the layout step still runs, but this flag makes the
        // loader call GetGridDetails_WithF instead of GetGridDetails.
        t.back().formulaLayout = true;
        const QString dea = "DEBT EQUITY ANALYSIS";
        t.push_back(entry(rpt::DebtEquity, dea, dea, &D::DesignDebtEquity, &R::FillDebtEquityAnalysis,
                          ReportNotes::DebtEquity));
        const QString be = "BREAK EVEN ANALYSIS";
        t.push_back(entry(rpt::BreakEven, be, be, &D::DesignBreakEven, &R::FillBreakEvenAnalysis));
        const QString ic = "INTEREST CHART";
        t.push_back(entry(rpt::InterestChart, ic, ic, &D::DesignInterestChart, &R::FillInterestChart));
        // Neither layout nor fill: the projectReport flag alone makes the loader hand the grid to
        // clsProjectReport. IsBlankReportCode is false here because the layout is null.
        t.push_back(entry(rpt::ProjectReport, "Cost Of Project And Means of Finance",
                          "COST OF PROJECT AND MEANS OF FINANCE", nullptr, nullptr));
        t.back().projectReport = true;
        return t;
    }();
    return table;
}

}  // namespace

const std::vector<ReportCodeEntry>& ReportCodeTable() { return codeTable(); }

namespace {

// One print row covers every code in codes, so a filled form and its blank form share the same
// settings.
struct PrintRow {
    QStringList codes;
    QString orientation;
    QString title;
    bool titleInBatch;  // false: the batch print has an empty title
    QString firstLine;
    QString estimateLine;
    bool unit;
    // Used only for batch prints; ReportPrintFor always shows the editor in an interactive print.
    bool editorInBatch;
    int border;
    QString merge;
};

const std::vector<PrintRow>& printTable() {
    // The column merge list that most rows use; the ratios-with-calculation and project report
    // rows carry their own lists.
    static const QString m = "0,1,2,3,4,5";
    static const std::vector<PrintRow> table = {
        {{rpt::Form2, rpt::BlankForm2},
         "2",
         "FORM II (OPERATING STATEMENT)",
         false,
         "ASSESSMENT OF WORKING CAPITAL REQUIREMENT",
         "estimate for the year ended/ending",
         true,
         false,
         1,
         m},
        {{rpt::Form3, rpt::BlankForm3},
         "2",
         "FORM III (ANALYSIS OF BALANCE SHEET)",
         false,
         "",
         "As per balance sheet",
         true,
         false,
         1,
         m},
        {{rpt::Form4, rpt::BlankForm4},
         "2",
         "FORM IV (COMPARATIVE STATEMENT OF CURRENT ASSETS AND CURRENT LIABILITIES)",
         false,
         "",
         "As per balance sheet",
         true,
         false,
         1,
         m},
        {{rpt::Form5, rpt::BlankForm5},
         "2",
         QString("FORM V (Computation of maximum permissible Bank Finance for Working Capital)").toUpper(),
         false,
         "",
         "As per balance sheet",
         true,
         false,
         1,
         m},
        {{rpt::Form5Method2},
         "2",
         QString("FORM V II Method (Computation of maximum permissible Bank Finance for Working Capital)").toUpper(),
         false,
         "",
         "As per balance sheet",
         true,
         false,
         1,
         m},
        {{rpt::Form5Nayak},
         "2",
         "COMPUTATION OF MAXIMUM PERMISSIBLE BANK FINANCE FOR WORKING CAPITAL AS PER NAYAK COMMITTEE",
         true,
         "",
         "",
         false,
         true,
         1,
         m},
        {{rpt::Form6, rpt::BlankForm6}, "2", "FORM VI (FUNDS FLOW STATEMENT)", false, "", "", true, false, 1, m},
        {{rpt::CashFlow, rpt::BlankCashFlow}, "2", "CASH FLOW STATEMENT", true, "", "", true, true, 1, m},
        {{rpt::Ratios, rpt::BlankRatios}, "2", "FINANCIAL RATIOS", true, "", "", true, true, 1, m},
        {{rpt::Dscr}, "2", "FINANCIAL RATIOS - DSCR", true, "", "", true, true, 1, m},
        {{rpt::DscrSensitivity}, "2", "FINANCIAL RATIOS - DSCR(Sensitivity Analysis)", true, "", "", true, true, 1, m},
        {{rpt::RatiosWithCalculation},
         "2",
         "FINANCIAL RATIOS",
         true,
         "",
         "",
         true,
         true,
         1,
         "0,1,2,3,4,5,6,8,10,12,14,16,18,20,22,24,26,28"},
        {{rpt::DebtEquity}, "2", "DEBT- EQUITY ANALYSIS", true, "", "", true, true, 1, m},
        {{rpt::BreakEven}, "2", "BREAK EVEN ANALYSIS", true, "", "", true, true, 1, m},
        // The project report's estimate line is left empty: its page heading has no estimate line.
        {{rpt::ProjectReport}, "2", "COST OF PROJECT AND MEANS OF FINANCE", true, "", "", true, true, 0, "0,1,2,3,4,"},
        {{rpt::InterestChart}, "1", "INTEREST CHART", true, "", "", true, true, 1, m},
    };
    return table;
}

}  // namespace

// A linear scan in menu order; the first matching entry wins, and a code that is not in the table
// gives nullptr.
const ReportCodeEntry* FindReportCode(const QString& code) {
    for (const ReportCodeEntry& e : codeTable())
        if (e.code == code) return &e;
    return nullptr;
}

// Blank means a layout but no fill. For example, BlankForm2 (DesignForm2, nullptr) gives true,
// Form2 gives false, ProjectReport (no layout) gives false, and an unknown code gives false.
bool IsBlankReportCode(const QString& code) {
    const ReportCodeEntry* e = FindReportCode(code);
    return e && e->layout && !e->fill;
}

// Takes the first print row whose list holds the code. The title is dropped only in batch for rows
// with titleInBatch false: Form2 prints "FORM II (OPERATING STATEMENT)" interactively and an empty
// title in batch, while CashFlow keeps its title in both. preparedByLine follows
// IsBlankReportCode, so BlankForm3 prints without the preparer and Form3 prints with it.
std::optional<ReportPrintSettings> ReportPrintFor(const QString& code, bool batch) {
    for (const PrintRow& r : printTable()) {
        if (!r.codes.contains(code)) continue;
        ReportPrintSettings s;
        s.orientation = r.orientation;
        s.title = batch && !r.titleInBatch ? QString() : r.title;
        s.firstLine = r.firstLine;
        s.estimateLine = r.estimateLine;
        s.unitLine = r.unit;
        s.showEditor = batch ? r.editorInBatch : true;
        s.border = r.border;
        s.merge = r.merge;
        s.preparedByLine = !IsBlankReportCode(code);
        return s;
    }
    return std::nullopt;
}

// Each notes kind maps to a fixed literal text; the loader's table picks the kind per code, for
// example Dscr for both DSCR reports.
QString ReportNoteText(ReportNotes notes) {
    switch (notes) {
        case ReportNotes::Dscr:
            return "Note:\n"
                   "1. The ideal ratio may vary between 1.15-1.35 depending on the industry.\n"
                   "2. A ratio more than 1.15 shows that the company is generating enough revenue to cover annual "
                   "debt payment.\n"
                   "3. A ratio less than 1.15 shows that the company's revenue is not enough to cover even the debt "
                   "payments.\n";
        case ReportNotes::Nayak:
            return "NOTES:\n"
                   " 1. If Working Capital Cycle is less than 3 months, then the limit sanctioned can be less than "
                   "20% of projected turnover.\n"
                   " 2. If the Liquid surplus available is more than 5% of turnover, then the limit can be lower "
                   "than 20% of projected turnover.\n"
                   " 3. If the working capital cycle is more than 3 months, then the limit can be more than 20% of "
                   "the projected turnover.\n"
                   " 4. The ideal ratio of Margin Money to Bank finance should be 1:4";
        case ReportNotes::DebtEquity:
            return "Note :\n"
                   "Ideal Debt Equity Ratio is 2:1.\n"
                   "A ratio more than 2 reflects that the assets of the co. are mainly financed through debts.\n"
                   "A ratio less than 2 reflects that Equity provides a majority of financing.";
        case ReportNotes::None:
            break;
    }
    // Reached for ReportNotes::None, and also for any value the switch does not list; the result
    // is an empty string, so no note is shown.
    return {};
}
