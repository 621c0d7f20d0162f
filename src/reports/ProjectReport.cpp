/*
 * Lays out the cost of project and means of finance statement in a grid. CostPro clears the grid
 * and writes every head of kCostHeads, then every head of kFinanceHeads, each through
 * WriteProjectSection. Which table that method reads depends on the member mode_ ("CP" or "MF"),
 * so mode_ must be set before each pass. costSerial_, financeSerial_ and financeTotal_ carry
 * numbering and sums across those calls. Rows are only ever appended, so each section lands below
 * the one before it.
 */
#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/EngineSql.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "reports/clsProjectReport.h"

namespace {

// These spaces go in front of the amounts in columns 4 and 5. Totals call trimmed on the text
// before CellNumber reads the number back.
const QString kFive = "     ";

struct Head {
    const char* code;
    const char* caption;
};

// Each code is the cType looked up in the project cost table, and the caption is printed after the
// head's serial. The order of this list is the order of the heads on the page.
const Head kCostHeads[] = {
    {fc::Land, fc::Land},  // the caption of the land head is the same word as its code
    {fc::Building, "BUILDING"},
    {fc::ImportedMachinery, "Imported Plant and Machinery"},
    {fc::IndigenousMachinery, "Indegeniuos Plant And Machinery"},
    {fc::FurnitureAndFixtures, "Furniture And Fixture"},
    {fc::OtherAssets, "Other Assets"},
    {"WORKINGCAPITAL", "Working Capital"},
};

// In the finance pass WriteProjectSection looks the caption up here again by code, so for a
// matching code this table decides the printed heading, not the caption the caller passes.
const Head kFinanceHeads[] = {
    {fc::PromotersContribution, "PROMOTER'S AND OWENER'S CONTRIBUTION"},
    {fc::LongTermLoans, "LONG TERM LOAN (OTHER THAN PROPOSED LOAN)"},
    {fc::OtherFinance, "OTHER MEANS OF FINANCE"},
    {fc::ProposedLoan, "PROPOSED LOAN"},
    {"WORKINGCAPITAL", "WORKING CAPITAL"},
};

constexpr int kRightCentre = 7;
constexpr int kLeftCentre = 1;

// Returns the index of the last new row, not the first. For example, a grid of 5 rows grown by 2
// returns 6, and rows 5 and 6 are the new ones.
int addRows(FlexGridModel& g, int n) {
    g.setRows(g.Rows() + n);
    return g.Rows() - 1;
}

// The same text goes into each column from first to last, both included. The row merging that
// CostPro turns on can then join those cells into one.
void setText(FlexGridModel& g, int row, int first, int last, const QString& text) {
    for (int c = first; c <= last; ++c) g.setTextMatrix(row, c, text);
}

void sectionHeading(FlexGridModel& g, int row, const QString& text) {
    setText(g, row, 0, 1, text);
    g.setCell(flexcpFontBold, row, 0, row, 1, true);
    g.setCell(flexcpFontUnderline, row, 0, row, 1, true);
    g.setCell(flexcpAlignment, row, 0, row, 1, kRightCentre);
}

}  // namespace

clsProjectReport::clsProjectReport(AppContext& ctx) : ctx_(ctx) {}

QString clsProjectReport::amount(double value) const { return FormatAmount(value, ctx_.state.AmountFormat); }

void clsProjectReport::closeAmount(FlexGridModel& g, int row, int col) {
    g.CellBorderRange(row, col, row, col, FlexColor(1), -1, -1, -1, 1, -1, -1);
}

// Adds two rows. The first holds the bold caption in columns 1 to 3 and the total in column 6. The
// second row is empty, but its column 6 also gets a border, so the total is ruled off beneath.
void clsProjectReport::writeGrandTotal(FlexGridModel& g, const QString& caption, double total) {
    const int row = addRows(g, 1);
    setText(g, row, 1, 3, caption);
    g.setCell(flexcpFontBold, row, 1, row, 3, true);
    g.setTextMatrix(row, 6, amount(total));
    g.setCell(flexcpFontBold, row, 6, true);
    g.CellBorderRange(row, 6, row, 6, FlexColor(1), -1, 1, -1, 1, -1, -1);
    const int below = addRows(g, 1);
    g.CellBorderRange(below, 6, below, 6, FlexColor(1), -1, 1, -1, -1, -1, -1);
}

// The cost heads return their totals, and CostPro adds them up. In the finance pass the return
// values are ignored and financeTotal_ is used instead, because a finance head with a single line
// returns 0 even though its amount was added to financeTotal_.
void clsProjectReport::CostPro(FlexGridModel& g) {
    g.Clear(0, 0);
    g.setRows(1);
    g.setCols(8);
    g.setFixedRows(0);
    g.setFixedCols(4);
    g.setBackColorFixed(FlexColor(0xFFFFFF));
    g.setGridLinesFixed(0);
    sectionHeading(g, 0, "COST OF PROJECT:");

    // mode_ must be set before the loop, since WriteProjectSection picks its table and layout by
    // this value.
    mode_ = "CP";
    double totalCost = 0;
    for (const Head& h : kCostHeads) totalCost += WriteProjectSection(g, h.code, h.caption);
    writeGrandTotal(g, "Total Cost of Project", totalCost);

    mode_ = "MF";
    financeSerial_ = 0;
    financeTotal_ = 0;
    // The first three of the four new rows stay blank to part the two statements, and the heading
    // goes on the fourth.
    sectionHeading(g, addRows(g, 4), "MEANS OF FINANCE:");
    for (const Head& h : kFinanceHeads) WriteProjectSection(g, h.code, h.caption);
    writeGrandTotal(g, "Total Means of Finance", financeTotal_);

    // Every row is set to merge, and with flexMergeFixedOnly only the four fixed caption columns
    // can join. This is what joins the text that setText repeats across columns.
    for (int r = 0; r < g.Rows(); ++r) g.setMergeRow(r, true);
    g.setMergeCells(flexMergeFixedOnly);
    g.setWordWrap(true);
}

double clsProjectReport::WriteProjectSection(FlexGridModel& g, const QString& cType, const QString& caption) {
    // The query parameters are the current project's key followed by this head's cType.
    const QVariantList key = ProjectKey::Current(ctx_.state).params() + QVariantList{cType};
    if (mode_ == "MF") {
        QSqlQuery q = ctx_.db.query(
            QString("SELECT cParticular,nValue FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY RecID")
                .arg(Tables::DBCMAMeansFinance),
            key);
        QList<std::pair<QString, double>> lines;
        while (q.next()) lines.append({q.value(0).toString(), q.value(1).toDouble()});
        // A head with no lines writes nothing, takes no serial number and adds nothing to the
        // totals.
        if (lines.isEmpty()) return 0;
        QString heading = caption;
        for (const Head& h : kFinanceHeads)
            if (cType == h.code) heading = h.caption;
        // The heading goes on the second of the two new rows, so a blank row stands above it.
        int row = addRows(g, 2);
        ++financeSerial_;
        g.setTextMatrix(row, 1, QString("      (%1)   ").arg(financeSerial_));
        setText(g, row, 2, 3, heading);
        g.setCell(flexcpFontUnderline, row, 2, row, 7, true);
        g.setCell(flexcpFontBold, row, 2, row, 7, true);
        row = addRows(g, 1);
        double subTotal = 0;
        int lastLine = row;
        for (int i = 0; i < lines.size(); ++i) {
            g.setTextMatrix(row, 2, QString("(%1)").arg(i + 1));
            g.setCell(flexcpAlignment, row, 2, kLeftCentre);
            g.setTextMatrix(row, 3, lines[i].first);
            g.setTextMatrix(row, 4, kFive + amount(lines[i].second));
            subTotal += lines[i].second;
            financeTotal_ += lines[i].second;
            lastLine = row;
            row = addRows(g, 1);
        }
        // A single line gets no subtotal row; its amount already counts in financeTotal_. With two
        // or more lines, the row already added under the last line takes "Sub Total", and one more
        // row is appended as a spacer.
        if (lines.size() < 2) return 0;
        closeAmount(g, lastLine, 4);
        addRows(g, 1);
        g.setTextMatrix(lastLine + 1, 3, "Sub Total");
        const QString shown = kFive + amount(subTotal);
        g.setTextMatrix(lastLine + 1, 5, shown);
        // The subtotal is read back from the text it was shown as, so the value returned agrees
        // with what the page shows.
        return CellNumber(shown.trimmed());
    }

    struct Asset {
        double nPCID, nArea, nRate, nValue;
        QString description, unit;
    };
    QSqlQuery q = ctx_.db.query(QString("SELECT nPCID,cDescription,cUnit,nArea,nRate,nValue FROM %1 WHERE cCodeNo=? "
                                        "AND nProjID=? AND cType=? ORDER BY nPCID")
                                    .arg(Tables::DBCMAProjectCost),
                                key);
    QList<Asset> assets;
    while (q.next())
        assets.append({q.value(0).toDouble(), q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble(),
                       q.value(1).toString(), q.value(2).toString()});
    if (assets.isEmpty()) return 0;

    // The head's serial and caption go on the last of the new rows. With 3 assets, for example,
    // two blank rows stand above the heading.
    int row = addRows(g, int(assets.size()));
    ++costSerial_;
    g.setTextMatrix(row, 0, QString::number(costSerial_));
    setText(g, row, 1, 3, "       " + caption);
    g.setCell(flexcpFontBold, row, 0, row, 3, true);
    g.setColWidth(2, 500);
    g.setColWidth(3, 3000);

    // Only land and building lines name where they stand and get a second line with area, unit and
    // rate. The rate always uses the pattern 0.00, not the project's amount format.
    const bool site = cType == fc::Land || cType == fc::Building;
    const QString prefix = cType == fc::Land       ? "Land Situated at "
                           : cType == fc::Building ? "Building Situated at "
                                                   : "";
    double groupTotal = 0;
    for (int k = 0; k < assets.size(); ++k) {
        const Asset& a = assets[k];
        // addRows(g, 2) - 1 is the first of the two new rows. Row d takes the description, and row
        // d + 1 takes the area line and the value in column 4.
        const int d = addRows(g, 2) - 1;
        g.setTextMatrix(d, 1, QString("      (%1)   ").arg(k + 1));
        setText(g, d, 2, 3, prefix + a.description);
        g.setCell(flexcpFontUnderline, d, 2, d, 7, true);
        g.setCell(flexcpFontBold, d, 2, d, 7, true);
        if (site)
            setText(g, d + 1, 2, 3,
                    NumberText15(RoundHalfEven(a.nArea, 0)) + a.unit + " @ " + FormatAmount(a.nRate, "0.00"));
        g.setTextMatrix(d + 1, 4, amount(a.nValue));

        QSqlQuery e = ctx_.db.query(
            QString("SELECT cParticular,nValue FROM %1 WHERE cCodeNo=? AND nProjID=? AND nPCID=? ORDER BY RecID")
                .arg(Tables::DBCMAProjectExp),
            ProjectKey::Current(ctx_.state).params() + QVariantList{a.nPCID});
        QList<std::pair<QString, double>> lines;
        while (e.next()) lines.append({e.value(0).toString(), e.value(1).toDouble()});
        // With no expenditure lines, the asset's own value is its subtotal in column 5 and closes
        // that column.
        if (lines.isEmpty()) {
            const QString shown = kFive + amount(a.nValue);
            g.setTextMatrix(d + 1, 5, shown);
            groupTotal += CellNumber(shown.trimmed());
            closeAmount(g, d + 1, 5);
            continue;
        }
        // The layout runs: the "Add" row, then the expenditure lines at add + 1 to add + n, then
        // the subtotal at add + n + 1, for the lines.size() + 1 rows added below.
        const int add = addRows(g, 1);
        setText(g, add, 2, 3, "Add: Expenditure Incurred");
        g.setCell(flexcpFontUnderline, add, 2, add, 4, true);
        addRows(g, int(lines.size()) + 1);
        double spent = 0;
        for (int n = 0; n < lines.size(); ++n) {
            const int r = add + 1 + n;
            g.setTextMatrix(r, 2, QString("(%1)").arg(n + 1));
            g.setCell(flexcpAlignment, r, 2, kLeftCentre);
            g.setTextMatrix(r, 3, lines[n].first);
            g.setTextMatrix(r, 4, kFive + amount(lines[n].second));
            spent += lines[n].second;
        }
        closeAmount(g, add + int(lines.size()), 4);
        const int sub = add + int(lines.size()) + 1;
        g.setTextMatrix(sub, 3, "Sub Total");
        // The subtotal is the asset value plus all its expenditure. For example, 100000 with lines
        // of 2500 and 500 shows 103000, and the value read back from that text is what groupTotal
        // adds.
        const QString shown = kFive + amount(a.nValue + spent);
        g.setTextMatrix(sub, 5, shown);
        groupTotal += CellNumber(shown.trimmed());
    }
    // The last row written, whether a subtotal or a bare value, closes column 5. The head total
    // then goes in bold in column 6 of a new row.
    closeAmount(g, g.Rows() - 1, 5);
    const int totalRow = addRows(g, 1);
    g.setTextMatrix(totalRow, 6, amount(groupTotal));
    g.setCell(flexcpFontBold, totalRow, 6, true);
    return groupTotal;
}
