#pragma once
#include <QList>
#include <QString>

class Document;
class FlexGridModel;

// One caption of a calculator window and its value, as the window shows them; a check box gives
// its caption and whether it is ticked.
struct ReportLine {
    QString caption;
    QString value;
    bool isCheck = false;
    bool ticked = false;

    static ReportLine check(const QString& caption, bool ticked) { return {caption, QString(), true, ticked}; }
};

// The printed report of a calculator: a centred heading, a table of the window's captions and
// values, and for some calculators the result grid as a ruled table. Every report starts an empty
// document whose tables are numbered from 200; the caller then shows the editor.
class clsReportFMTool {
public:
    explicit clsReportFMTool(Document& doc) : doc_(doc) {}

    // Five lines: the three inputs, the check box, the result.
    void RptFrmFMFVInv(const QList<ReportLine>& lines);
    // Seven lines: amount, EMI, duration, months, advance EMIs, the check box, the result.
    void RptFrmFMIR(const QList<ReportLine>& lines);
    // Five lines: cost, salvage, life, year, result.
    void RptFrmFMDepreciation(const QString& heading, const QList<ReportLine>& lines);
    // Four lines (rate, cost, purchase date, calculation date) and the schedule grid.
    void RptFrmFMDepreciationWDV(const QList<ReportLine>& lines, const FlexGridModel& grid);
    // Seven lines: amount, rate, interest due, investment date, TDS rate, TDS deducted, calculation date.
    void RPTFrmFMFDR(const QList<ReportLine>& lines);
    // The count of flows, the flow grid, then the rates and the result (no rates for the IRR).
    void RPTfrmFMMIRR(const QString& heading, const QString& count, const FlexGridModel& grid,
                      const ReportLine& loanRate, const ReportLine& reinvestmentRate, const ReportLine& result);
    // The input frame's caption and its ten lines, the output frame's caption and its six lines.
    void RPTfrmFMALIRR(const QString& inputCaption, const QList<ReportLine>& inputs, const QString& outputCaption,
                       const QList<ReportLine>& outputs);
    // A grid under a heading.
    void RPTFrmFMFDR2(const QString& heading, const FlexGridModel& grid);

    int tableId() const { return TblID; }

private:
    void WriteCell(const QString& text, int table, int row, int column, double fontSize, bool bold, int alignment,
                   bool append);
    void WriteCellSymbol(const QString& text, int table, int row, int column, double fontSize, bool bold,
                         int alignment);
    // The heading table (id 200) with the caret below it; the id moves on to 201.
    void writeHeading(const QString& heading);
    // A table of captions and values at the caret, id 201.
    void insertLinesTable(int rows, int columns);
    // Caption and value of one row of a two-column table (captions bold on the left, values on the right).
    void writeLine(int row, const ReportLine& line, bool allBold = false, bool append = true, double tickSize = 8);
    // The grid's cells, heading row included, into table `id` with every border ruled.
    void copyGrid(const FlexGridModel& grid, int id, int extraRows, double fontSize);
    // The caret just below a table whose last cell is (row, column).
    void caretBelow(int table, int row, int column);

    Document& doc_;
    short TblID = 200;
};
