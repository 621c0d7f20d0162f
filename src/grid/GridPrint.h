#pragma once
#include <QString>
#include <functional>

#include "grid/FlexGridModel.h"

class AppContext;
class Document;

// Document alignment of a grid alignment code: 0 left (codes 0-2), 2 centre (3-5), 1 right (6-8);
// -1 for any other code (general).
int DocumentAlignmentOf(int gridAlignment);

// Prints a grid as a formatted report: fills the program's report document with the page set-up,
// a page heading naming the client, project and report, the page number and the preparer's line,
// then the grid's printed rows as tables that follow its merged cells, column widths, fonts and
// alignment. The window layer (ClsGrdPrint) adds the wait cursor and the editor window. One instance
// serves one button press.
class GridPrint {
public:
    explicit GridPrint(AppContext& ctx);
    virtual ~GridPrint() = default;
    GridPrint(const GridPrint&) = delete;
    GridPrint& operator=(const GridPrint&) = delete;

    // Set by a caller that collects several prints into one document (the combined print of all
    // forms); otherwise every print starts a fresh document.
    bool CollectIntoDocument = false;
    // The unit line of the page heading when the grid shows another unit than the project's input
    // unit ("Amount in Lakhs"); empty: the input unit.
    QString UnitCaption;
    // The preparer's line at the foot of each page of PrintGrid; the caller turns it off for a form
    // printed blank.
    bool PreparedByLine = true;

    // Returns false when the print failed; the user has then been shown the error's description and
    // it was written to hv.log. With ShowWord the filled document is shown (showEditor).
    // TableHeading, IsMerge, vColMerge and AddReportFooterText are accepted and not used.
    bool PrintGrid(const QString& TableHeading, const FlexGridModel& Grid, bool IsMerge, const QString& vColMerge,
                   int BorderSize, const QString& header1, const QString& header, const QString& footer,
                   int footerAlignment, const QString& OrientReport = "2", const QString& estimateHead = QString(),
                   bool PrintAmountTy = false, bool ShowWord = true, bool AddReportFooterText = false);

    // The grid control's print: the same tables with a shorter page heading (an optional line, the
    // client's name and the report title, the page number at the foot of the page), fonts that follow
    // the grid's font size, the visible columns sharing the whole printable width, and a centred footer
    // line. An empty `header` prints no page heading and no page number. TableHeading, IsMerge,
    // bClientHeading, bPrintAssYear and intFontSize are accepted and not used.
    bool PrintGrid2(const QString& TableHeading, const FlexGridModel& Grid, bool IsMerge, int BorderSize,
                    const QString& header, const QString& header1, const QString& footer, bool Landscape = false,
                    bool bClientHeading = true, bool bPrintAssYear = true, int intFontSize = 8, bool ShowWord = true,
                    bool ShowClientName = true);

    // The grid control's footer line: the program's name at the right of every page's foot and, with
    // `IsShowComInfo`, `HeaderText` as a centred bold line in the body. Sizes follow the grid's font.
    void RptHeaderFooter(const FlexGridModel& Grid, const QString& HeaderText = QString(), bool IsShowComInfo = true);

    // Told the progress of PrintGrid2: (0, rows) at the start, then the rows done; (-1, rows) at the end.
    std::function<void(int value, int maximum)> Progress;

    // Adds the two-row, three-column preparer table at the end of the document (or of its footer)
    // and hands back the table number it used: an id below 100 is multiplied by 100, then 1 is added.
    void SetFooter(int& TblID, const QString& ReptTitle, const QString& Tstr, bool isFooter = false,
                   const QString& RptType = QString());

    // Number of printed cells of a grid row: merged runs count once, and only when one of their
    // columns is visible.
    static int CountPrintCells(const FlexGridModel& grid, int row);
    // Document alignment of a grid cell: 0 left, 1 right, 2 centre.
    static int GetCellAlignment(const FlexGridModel& grid, int row, int column);

protected:
    // The busy cursor while the document is built: the program's BusyCursor when it has one.
    virtual void busy(bool on);
    // Shows the filled document; nothing here (no window below the widgets).
    virtual void showEditor() {}

    AppContext& ctx_;
    QString editorTitle_;  // the editor window's caption: the report's title

private:
    // What tells the grid control's print from the report print on the one layout path.
    struct Layout {
        bool visibleWidthsOnly = false;       // hidden columns take no share of the page width
        bool blankAfterFirstRowText = false;  // a blank after each text of a table's first row
        double bodyFontSize = 8;
        int footerAlignment = 0;
        bool progress = false;
    };
    bool printRows(const FlexGridModel& grid, int borderSize, bool landscape, const QString& footer,
                   const Layout& layout, const std::function<void(Document&)>& pageHeading, bool showWord);
    static void openPageHeader(Document& doc, double fontSize);
    void writePageHeading(Document& doc, const QString& header1, const QString& header, const QString& estimateHead,
                          bool printAmountType);
    void writeShortPageHeading(Document& doc, const FlexGridModel& grid, const QString& header, const QString& header1,
                               bool showClientName);
    void InsertTableRow(Document& doc, const FlexGridModel& grid, int row, int table, int borderSize, bool topBorder);
    void FillTableRowCells(Document& doc, const FlexGridModel& grid, int row, int table);
    void setCellText(Document& doc, const FlexGridModel& grid, int row, int column, int table, int docRow, int cell);

    int tableNo_ = 201;
    int rowCounter_ = 0;
    int cellCount_ = -1;
    double printableWidth_ = 0;
    double widthTotal_ = 0;
    Layout layout_;
};
