#pragma once
#include <QString>
#include <optional>
#include <vector>

class FlexGridModel;
class clsReportDesign;
class clsReportData;

// What the report viewer does for each report code: the window caption and heading, the functions that
// lay out the report's lines and fill them, and the notes it shows under the grid.
enum class ReportNotes { None, Dscr, Nayak, DebtEquity };

// Writes a report's lines below the heading rows (clsReportDesign::GetGridDetails lays out the heading).
using ReportLayout = void (clsReportDesign::*)(FlexGridModel&);
// Fills a laid-out report (clsReportData::SetReportDatas).
using ReportFill = void (clsReportData::*)(FlexGridModel&);

struct ReportCodeEntry {
    QString code;
    QString caption;        // window caption
    QString heading;        // lblHeading
    ReportLayout layout{};  // nullptr: no layout
    ReportFill fill{};      // nullptr: not filled (a blank form)
    ReportNotes notes = ReportNotes::None;
    bool formulaLayout = false;   // laid out by GetGridDetails_WithF (ratios with calculation)
    bool showBeforeFill = false;  // the window is shown after the layout, before a long fill
    bool projectReport = false;   // laid out and filled by the project report (cost of project)
};

// How the viewer prints a report code (ClsGrdPrint.PrintGrid arguments).
struct ReportPrintSettings {
    QString orientation;   // "1" portrait, "2" landscape
    QString title;         // header; empty in batch for the forms the combined print heads itself
    QString firstLine;     // header1
    QString estimateLine;  // estimateHead
    bool unitLine = true;  // PrintAmountTy
    bool showEditor = true;
    int border = 1;
    QString merge;  // vColMerge
    // The preparer's line at the foot of each page; off for the blank forms.
    bool preparedByLine = true;
};

// Every report code the viewer knows, in the order of the menus.
const std::vector<ReportCodeEntry>& ReportCodeTable();
// The entry of a report code; nullptr for a code the viewer does not know.
const ReportCodeEntry* FindReportCode(const QString& code);
// The blank forms: laid out like their filled forms and left unfilled; their prints carry no preparer.
bool IsBlankReportCode(const QString& code);
// The print of a code, interactive (batch false) or in the combined print; nothing for a code that
// prints nothing (the preparing code "Temp" among them).
std::optional<ReportPrintSettings> ReportPrintFor(const QString& code, bool batch);
// The text of the notes, lines ended by a line break except the last (the DSCR note ends every line).
QString ReportNoteText(ReportNotes notes);
