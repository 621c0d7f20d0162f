/*
 * Builds one combined print in the shared report editor. GenerateReports checks that a year is in
 * use, sets up the page and has RenderCmaForms lay out each chosen form through ReportLoader,
 * clearing the document before each form and keeping its content in kept. Only then does it clear
 * the document for the print itself and write the client and project title. writeGroupOne then
 * appends the chosen detail tables through WriteReportTable, and AppendCmaForms adds the kept
 * forms under their headings. The tables share tableId, which each written table raises by 10, and
 * the conversionOn and conversionUnit choice; progress, renderFormI and showEditor are optional
 * callbacks.
 */
#include "reports/CombinedPrint.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/EngineSql.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "grid/GridPrint.h"
#include "platform/Document.h"
#include "platform/DocumentPainter.h"
#include "reports/ReportLoader.h"
#include "reports/clsReportDesign.h"

namespace {

// Alignment codes passed to Document::setAlignment.
constexpr int kDocLeft = 0;
constexpr int kDocRight = 1;
constexpr int kDocCentre = 2;

// Form codes in the order that FormHeading and kept use; form i is chosen by box FirstFormBox + i.
const char* const kFormCodes[CombinedPrint::FormCount] = {rpt::Form1, rpt::Form2,        rpt::Form3, rpt::Form4,
                                                          rpt::Form5, rpt::Form5Method2, rpt::Form6};

// Width of the particulars column and of a year column by the years in use.
std::pair<int, int> tableWidths(int yearsInUse) {
    // The key passed in is the unit type plus the projection years: the larger it is, the narrower
    // both columns. 9 or more gives 2000 and 1400, and 3 or less the widest, 6000 and 2500. A unit
    // type of 2 with 5 projection years gives 7, so 3200 and 1600.
    if (yearsInUse >= 9) return {2000, 1400};
    switch (yearsInUse) {
        case 8:
            return {2500, 1500};
        case 7:
            return {3200, 1600};
        case 6:
            return {3800, 1750};
        case 5:
            return {4000, 2000};
        case 4:
            return {5000, 2200};
        default:
            return {6000, 2500};
    }
}

// Year column i (0 nActual1 .. 9 nProjected7) is shown for the project's actual and projected years.
bool yearShown(int i, int unitType, int projectionYears) {
    // Column 0 needs a unit type of at least 1 and column 1 a unit type of 2. Column 2 is always
    // shown, and column 3 + k only while k is below the projection years: with 5 projection years,
    // columns 3 to 7.
    if (i == 0) return unitType >= 1;
    if (i == 1) return unitType == 2;
    if (i == 2) return true;
    return i - 3 < projectionYears;
}

// Moves the caret to just before the cell's start position, then sets the alignment and bold that
// the inserted text takes.
void writeCell(Document& d, int id, int row, int col, const QString& text, int alignment, bool bold) {
    d.setSelStart(d.TableCellStart(id, row, col) - 1);
    d.setAlignment(alignment);
    d.setFontBold(bold);
    d.setSelText(text);
}

}  // namespace

CombinedPrint::CombinedPrint(AppContext& ctx) : ctx_(ctx) {}

Document& CombinedPrint::doc() const { return *ctx_.state.ReportEditor; }

const char* CombinedPrint::FormCode(int index) { return kFormCodes[index]; }

// Headings in the same order as kFormCodes; index must lie below FormCount.
QString CombinedPrint::FormHeading(int index) {
    static const char* headings[FormCount] = {
        "Particulars of the existing/proposed limits from the banks",
        "FORM II (OPERATING STATEMENT)",
        "FORM III (ANALYSIS OF BALANCE SHEET)",
        "FORM IV (COMPARATIVE STATEMENT OF CURRENT ASSETS AND CURRENT LIABILITIES)",
        "FORM V (Computation of maximum permissible Bank Finance for Working Capital)",
        "FORM V II Method (Computation of maximum permissible Bank Finance for Working Capital)",
        "FORM VI (FUNDS FLOW STATEMENT)",
    };
    return headings[index];
}

// Any unit other than 1 to 3 is shown as rupees.
QString CombinedPrint::UnitLine(int unit) {
    switch (unit) {
        case 1:
            return "Figure in Thousand";
        case 2:
            return "Figure in Lakh";
        case 3:
            return "Figure in Crore";
        default:
            return "Figure in Rupees";
    }
}

// When the units match, it returns an empty format and leaves factor and decimals as the caller
// set them; a unit outside 0 to 3 is taken as rupees. Otherwise the factor and places come from
// the tables: lakhs (2) to crores (3) give 0.01 and 2 places, returning "0.00", and thousands to
// rupees give 1000 and 0 places, returning "0".
QString CombinedPrint::GetConversion(int target, int inputUnit, double& factor, int& decimals) {
    if (target == inputUnit) return {};
    // Rows: the input unit; columns: the target (rupees, thousands, lakhs, crores).
    static const double factors[4][4] = {
        {1, 0.001, 0.00001, 0.0000001}, {1000, 1, 0.01, 0.0001}, {100000, 100, 1, 0.01}, {10000000, 10000, 100, 1}};
    static const int places[4][4] = {{2, 3, 5, 6}, {0, 2, 2, 4}, {0, 0, 2, 2}, {0, 0, 0, 2}};
    const int from = inputUnit >= 0 && inputUnit <= 3 ? inputUnit : 0;
    const int to = target >= 0 && target <= 3 ? target : 0;
    factor = factors[from][to];
    decimals = places[from][to];
    return decimals == 0 ? QString("0") : "0." + QString(decimals, '0');
}

// Every column of the rows of one code for the current client and project, in RecID order; the
// code is bound as a parameter, not pasted into the text.
BoundQuery CombinedPrint::figures(const QString& table, const QString& cType) const {
    return {QString("SELECT * FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY RecID").arg(table),
            ProjectKey::Current(ctx_.state).params() + QVariantList{cType}};
}

// Builds one result row per part, joined by UNION ALL; each year column sums the chart rows whose
// cType is that year's code.
BoundQuery CombinedPrint::GetDepreciationSQL() const {
    auto part = [&](const QString& caption, const QString& expression) {
        QStringList sums;
        for (int i = 0; i < 10; ++i)
            sums << QString("IFNULL(SUM(IF(cType='%1',%2,0)),0) AS %3")
                        .arg(DepreciationYearCodes[i], expression, YearColumns[i]);
        return QString("SELECT '%1' AS cParticular,%2 FROM %3 WHERE cCodeNo=? AND nProjID=?")
            .arg(caption, sums.join(','), Tables::DBCMADepChart);
    };
    // A status that is not a number, or lies outside 10 to 12, leaves out the closing cost and
    // accumulated depreciation lines.
    bool numeric = false;
    const int status = ctx_.state.CurrentClientStatus.trimmed().toInt(&numeric);
    const bool company = numeric && status >= 10 && status <= 12;
    // The depreciation charged to the profit and loss account includes the additional depreciation.
    QStringList parts{part("TOTAL DEPRECIATION", "nDepreciation+nAddDep")};
    if (company) {
        parts << part("CLOSING HISTORICAL COST", "nCloseWDVCost");
        parts << part("CLOSING ACC. DEP.", "nCloseWDVAccDep");
    }
    parts << part("CLOSING WDV", "nCloseWDVCost-nCloseWDVAccDep");
    QVariantList params;
    // Each part has its own client and project placeholders, so the pair is bound once per part:
    // four pairs for the company form, two otherwise.
    for (int i = 0; i < parts.size(); ++i) params << ctx_.state.CurrentClientCode << ctx_.state.CurrentProjectId;
    return {parts.join(" UNION ALL "), params};
}

// Fills the work table through the engine first. Then, for each nIGDID, it returns a blank spacer
// row (RecId -1), a name row (RecId 0, the group's largest cParticular) and five figure rows
// numbered 1 to 5. Their year columns sum the column where cYearHead names that year, and ORDER BY
// nIGDID,RecID keeps each group together in that order.
BoundQuery CombinedPrint::GetDetailStatementSQL() {
    clsDBCalculation(ctx_).clsFuncGetDetailStatment(Tables::DBCMATmpTable);
    const QString table = Database::quoteIdentifier(Tables::DBCMATmpTable);
    auto sums = [](const QString& column) {
        QStringList s;
        for (const char* y : YearColumns) s << QString("IFNULL(SUM(IF(cYearHead='%1',%2,0)),0) AS %1").arg(y, column);
        return s.join(',');
    };
    QStringList blanks;
    for (const char* y : YearColumns) blanks << QString("'' AS %1").arg(y);
    QStringList parts;
    parts << QString("SELECT nIGDID,-1 AS RecId,'' AS cParticular,%1 FROM %2 GROUP BY nIGDID")
                 .arg(blanks.join(','), table);
    parts << QString("SELECT nIGDID,0 AS RecId,MAX(cParticular) AS cParticular,%1 FROM %2 GROUP BY nIGDID")
                 .arg(blanks.join(','), table);
    const std::pair<const char*, const char*> rows[] = {{"OPENING STOCK", "nOPSTK"},
                                                        {"PURCHASES", "nPROD"},
                                                        {"TOTAL", "nTOTAL"},
                                                        {"SALES", "nSALE"},
                                                        {"CLOSING STOCK", "nCSSTK"}};
    for (int i = 0; i < 5; ++i)
        parts << QString("SELECT nIGDID,%1 AS RecId,'%2' AS cParticular,%3 FROM %4 GROUP BY nIGDID")
                     .arg(i + 1)
                     .arg(rows[i].first, sums(rows[i].second), table);
    return {parts.join(" UNION ALL ") + " ORDER BY nIGDID,RecID", {}};
}

// Switches back to the body, sets centred bold 10-point text and writes the heading followed by
// two line breaks; an empty text only sets the formatting for what follows.
void CombinedPrint::WriteSectionHeading(const QString& text) {
    Document& d = doc();
    d.HeaderFooterActivate(Document::BodyArea);
    d.setAlignment(kDocCentre);
    d.setFontBold(true);
    d.setFontSize(10);
    if (!text.isEmpty()) d.setSelText(text + "\n\n");
}

// Appends a line break at the end of the document, then the heading in bold and centred, putting
// the caret back at the end before each insertion.
void CombinedPrint::WriteFormHeading(const QString& text) {
    Document& d = doc();
    d.setSelStart(d.Text().size());
    d.setSelText("\n");
    d.setSelStart(d.Text().size());
    d.setFontBold(true);
    d.setAlignment(kDocCentre);
    d.setSelText(text);
}

// Writes nothing, and leaves id as it is, when the query returns no row.
void CombinedPrint::WriteReportTable(int& id, const QString& heading, const BoundQuery& query) {
    QSqlQuery q = ctx_.db.query(query.sql, query.params);
    if (!q.next()) return;

    const ProgramState& s = ctx_.state;
    double factor = 1;
    int decimals = 2;
    // Without conversion, or when the units already match, figures keep the factor 1 and 2 places.
    if (conversionOn) GetConversion(conversionUnit, s.InputFigureUnit, factor, decimals);

    Document& d = doc();
    d.setSelStart(d.Text().size());
    d.setTableGridLines(false);
    // The credit side of the balance sheet opens the BALANCE SHEET section with a LIABILITIES
    // caption; the debit side follows under ASSETS without a new section heading or blank lines.
    if (heading == "BALANCE SHEET CR.") {
        d.setSelText("\n\n");
        WriteSectionHeading("BALANCE SHEET");
        d.setAlignment(kDocLeft);
        d.setSelText("LIABILITIES\n");
    } else if (heading == "BALANCE SHEET DR.") {
        d.setAlignment(kDocLeft);
        d.setFontBold(true);
        d.setSelText("ASSETS\n");
    } else {
        d.setSelText("\n\n");
        WriteSectionHeading(heading);
    }

    d.setFontBold(true);
    d.setSelStart(d.Text().size());
    // A one-row table of 11 columns, the particulars and ten years, under the given id; the header
    // row's cells are filled before any record row is added.
    d.TableInsert(1, 11, -1, id);
    d.setFontSize(10);
    const auto [particularWidth, yearWidth] = tableWidths(s.UnitType + s.ProjectionYears);
    d.setTableCellAttribute(id, 1, 1, 1, particularWidth);
    d.setTableCellAttribute(id, 1, 1, 2, 2);
    // The year counts up only on shown columns, so the first shown column carries BaseYear: with
    // base 2020 and no actual year, the estimated column reads 31/03/2020 and the projected ones
    // 2021 onward.
    int year = s.BaseYear;
    for (int i = 0; i < 10; ++i) {
        const bool shown = yearShown(i, s.UnitType, s.ProjectionYears);
        // Hidden year columns get width 0 instead of being left out, so column 2 + i always stands
        // for year i.
        d.setTableCellAttribute(id, 1, 2 + i, 1, shown ? yearWidth : 0);
        if (!shown) continue;
        d.setTableCellAttribute(id, 1, 2 + i, 2, 2);
        const QString kind = i < 2 ? "ACTUAL" : i == 2 ? "ESTIMATED" : "PROJECTED YEARS";
        writeCell(d, id, 1, 2 + i, kind + "\n31/03/" + QString::number(year++), kDocCentre, true);
    }
    writeCell(d, id, 1, 1, "PARTICULAR", kDocCentre, true);

    const QSqlRecord record = q.record();
    int row = 1;
    do {
        // Each record adds one row below the last written one; row 1 is the heading, so the first
        // record lands in row 2.
        d.setSelStart(d.TableCellStart(id, row, 1) - 1);
        d.TableInsertLines(2, 1);
        ++row;
        const QString particular = q.value("cParticular").toString();
        writeCell(d, id, row, 1, particular, kDocLeft, false);
        for (int i = 0; i < 10; ++i) {
            if (!yearShown(i, s.UnitType, s.ProjectionYears)) continue;
            const int field = record.indexOf(YearColumns[i]);
            // A query without that year column prints 0 there.
            const double value = field < 0 ? 0.0 : q.value(field).toDouble();
            QString text;
            // A particular containing % is printed unconverted, as is every figure while
            // conversion is off.
            if (conversionOn && !particular.contains('%'))
                text = FormatAmount(RoundHalfEven(value * factor, decimals), s.AmountFormat);
            else
                text = NumberText15(value);
            writeCell(d, id, row, 2 + i, text, kDocRight, false);
        }
    } while (q.next());
    // Marked last, so that the rows added under it did not take the mark with its attributes.
    d.setTableCellAttribute(id, 1, 0, DocumentPainter::HeadingRowAttribute, 1);
    // Each table takes the next id in steps of 10, starting from the 100 that GenerateReports
    // sets.
    id += 10;
}

// Writes the tables of the chosen boxes 2 to 12 in a fixed order, announcing each one through
// stepTo before it is written. Boxes 2 to 10 print unconverted; boxes 11 and 12 switch conversion
// on, and it stays on for every table after them.
void CombinedPrint::writeGroupOne(const QSet<int>& boxes) {
    const QString direct = Tables::DBCMADirectExp;
    const QString figuresTable = Tables::DBCMAProjectionDtl;
    const bool manufacturing = ctx_.state.BusinessNature.toUpper() == "MANUFACTURER";
    auto table = [&](const QString& heading, const BoundQuery& q) {
        stepTo(heading);
        WriteReportTable(tableId, heading, q);
    };
    auto rows = [&](const QString& cType, const QString& heading) { table(heading, figures(figuresTable, cType)); };
    auto directRows = [&](const QString& cType, const QString& heading) { table(heading, figures(direct, cType)); };

    conversionOn = false;
    if (boxes.contains(2)) rows(fc::InstalledCapacity, "INSTALLED CAPACITY");
    if (boxes.contains(3)) {
        rows(fc::ClosingStockDays, "HOLDING PERIOD (CLOSING STOCK)");
        rows(fc::CreditorDays, "HOLDING PERIOD (SUNDRY CREDITORS)");
        rows(fc::DebtorDays, "HOLDING PERIOD (SUNDRY DEBTORS)");
    }
    if (boxes.contains(5)) directRows(fc::QuantitySold, "SALES DETAILS");
    if (boxes.contains(6)) {
        rows(fc::OpeningQuantity, "STOCK DETAILS (OPENING STOCK)");
        rows(fc::ClosingQuantity, "STOCK DETAILS (CLOSING STOCK)");
    }
    if (boxes.contains(7)) table("DETAILED STATEMENT", GetDetailStatementSQL());
    if (boxes.contains(8)) rows(fc::SalesPrice, "SALES PRICE");
    if (boxes.contains(9)) rows(fc::PurchasePrice, "PURCHASE PRICE");
    if (boxes.contains(10)) {
        rows(fc::RawToWipAllocation, "ALLOCATION RATIO (RAW MATERIAL AMONG WORK IN PROPCESS)");
        rows(fc::WipToFinishedAllocation, "ALLOCATION RATIO (WORK IN PROPCESS AMOMG FINISHED GOODS)");
    }

    // Reads the whole work table. It is used right after each engine fill and before the next fill
    // rewrites the table, which is why the credit side is printed before the debit side is built.
    const QString workTable = Database::quoteIdentifier(Tables::DBCMATmpTable);
    const BoundQuery statement{QString("SELECT * FROM %1 ORDER BY RecID").arg(workTable), {}};
    if (boxes.contains(11)) {
        conversionOn = true;
        const QString c = "PROFIT AND LOSS A/C";
        clsDBCalculation engine(ctx_);
        if (manufacturing)
            engine.clsFuncGetPnLMFC(Tables::DBCMATmpTable);
        else
            engine.clsFuncGetPnLTrad(Tables::DBCMATmpTable);
        table(c, statement);
        directRows(fc::Sales, c + " (SALES (NET OF RETURN AND EXCISE DUTY))");
        if (manufacturing)
            rows(fc::OpeningRawMaterial, c + " (OPENING STOCK OF RAW MATERIAL)");
        else
            rows(fc::OpeningStock, c + " (OPENING STOCK)");
        directRows(fc::Purchases, c + " (ADD : PURCHASES OF RAW MATERIAL)");
        rows(fc::ClosingRawMaterial, c + " (LESS : CLOSING STOCK)");
        rows(fc::RawMaterialConsumed, c + " (RAW MATERIAL CONSUMED)");
        rows(fc::StoresAndSpares, c + " (STORE AND SPARES CONSUMED)");
        directRows(fc::DirectExpenses, c + " (ADD : DIRECT EXPENSES)");
        rows(fc::OpeningWip, c + " (ADD: OPENING STOCK OF WORK IN PROCESS)");
        rows(fc::ClosingWip, c + " (LESS: CLOSING STOCK OF WORK IN PROCES)");
        rows(fc::OpeningFinished, c + " (ADD: OPENING STOCK OF FINISHED GOODS)");
        rows(fc::ClosingFinished, c + " (LESS: CLOSING STOCK OF FINISHED GOODS)");
        directRows(fc::IndirectExpenses, c + " (INDIRECT EXPENSES)");
        // The interest details are read directly from their table, ordered by code and nIntID.
        table(c + " (INTEREST)", {QString("SELECT * FROM %1 WHERE cCodeNo=? AND nProjID=? ORDER BY cType,nIntID")
                                      .arg(Tables::DBCMAInterestDtl),
                                  ProjectKey::Current(ctx_.state).params()});
        table(c + " (DEPRECIATION)", GetDepreciationSQL());
        rows(fc::NonOperatingIncome, c + " (ADD : NON OPERATING INCOME)");
        rows(fc::NonOperatingExpenses, c + " (LESS : NON OPERATING EXPEN)");
        rows(fc::ProvisionForTax, c + " (NET PROFIT APPROPRIATION)");
        rows(fc::DomesticSales, c + " (BREAK UP OF SALES INCLUSIVE OF OTHER INCOMES DOMESTIC)");
        rows(fc::ExportSales, c + " (BREAK UP OF SALES INCLUSIVE OF OTHER INCOMES EXPORT)");
    }
    if (boxes.contains(12)) {
        conversionOn = true;
        clsDBCalculation engine(ctx_);
        engine.clsFuncGetBalSheetCr(Tables::DBCMATmpTable);
        table("BALANCE SHEET CR.", statement);
        engine.clsFuncGetBalSheetDr(Tables::DBCMATmpTable);
        table("BALANCE SHEET DR.", statement);
        const std::pair<const char*, const char*> schedules[] = {
            {fc::ShareCapital, " (CAPITAL/ ORDINARY/ SHARE CAPITAL)"},
            {fc::GeneralReserve, " (RESERVE AND SURPLUS : GENERAL)"},
            {fc::RevaluationReserve, " (RESERVE AND SURPLUS : REVERSE)"},
            {fc::OtherReserve, " (RESERVE AND SURPLUS : OTHER)"},
            {fc::ProfitAndLossReserve, " (RESERVE AND SURPLUS : PNL)"},
            {fc::TermLiabilities, " (TERM LIABILITIES)"},
            {fc::ApplicantBankBorrowings, " (SHORT TERM BORROWINGS : APPLICANT BANK)"},
            {fc::OtherBankBorrowings, " (SHORT TERM BORROWINGS : OTHER BANK)"},
            {fc::OtherBorrowings, " (SHORT TERM BORROWINGS : OTHER)"},
            {fc::SundryCreditors, " (SUNDRY CREDITORS)"},
            {fc::OtherCurrentLiabilities, " (OTHER CURRENT LIABILITIES)"},
            {fc::ProvisionForTax, " (PROVISION FOR TAXATION)"},
            {fc::AdditionalInformation, " (ADDITIONAL INFORMATION)"},
            {fc::NonCurrentAssets, " (NON CURRENT ASSETS)"},
            {fc::IntangibleAssets, " (INTANGIBLE ASSETS)"},
            {fc::Investments, " (INVESTMENTS)"},
            {fc::StockInHand, " (STOCK IN HAND)"},
            {fc::SundryDebtors, " (SUNDRY DEBTORS)"},
            {fc::OtherCurrentAssets, " (OTHER CURRENT ASSETS)"},
            {fc::CashAndBank, " (CASH IN HAND AND BANK BALANCE)"},
        };
        for (const auto& [cType, heading] : schedules) rows(cType, heading);
    }
}

void CombinedPrint::RenderCmaForms(const QSet<int>& boxes) {
    {
        // The viewer's preparing load: the profit and loss account of the project, fresh.
        stepTo("PROFIT AND LOSS A/C");
        FlexGridModel grid;
        ReportLoader(ctx_).Load(grid, rpt::Preparing);
    }
    for (int i = 0; i < FormCount; ++i) {
        if (!boxes.contains(FirstFormBox + i)) continue;
        const QString name = FormHeading(i);
        stepTo(name);
        doc().setText(QString());
        try {
            if (i == 0) {
                if (!renderFormI) throw CombinedPrintError("Form I cannot be printed here.");
                renderFormI();
            } else {
                FlexGridModel grid;
                ReportLoader loader(ctx_);
                // Stays true when the hook is never called; a load that printed nothing then fails
                // on r.printed instead.
                bool printed = true;
                loader.print = [&](const FlexGridModel& g, const ReportPrintSettings& p) {
                    GridPrint print(ctx_);
                    print.PreparedByLine = p.preparedByLine;
                    printed = print.PrintGrid("", clsReportDesign::DocumentGrid(g, p.orientation), true, p.merge,
                                              p.border, p.firstLine, p.title, "", 0, p.orientation,
                                              clsReportDesign::EstimateLineWithDate(p.estimateLine, ctx_.state),
                                              p.unitLine, false, true);
                };
                const ReportLoadResult r = loader.Load(grid, FormCode(i));
                if (!printed) throw CombinedPrintError("The form could not be printed.");
                if (!r.printed) throw CombinedPrintError("The form was not laid out.");
            }
        } catch (const CombinedPrintError& e) {
            throw CombinedPrintError(e.description(), name);
        } catch (const std::exception& e) {
            throw CombinedPrintError(QString::fromStdString(e.what()), name);
        }
        // The form's content is kept in format 3, the format AppendCmaForms appends it in.
        kept[i] = doc().GetDocumentContent(3, false);
    }
}

// Skips forms that were not chosen or have no content. Each kept form gets its heading and a
// right-aligned 9-point line naming the project's input unit before its content.
void CombinedPrint::AppendCmaForms(const QSet<int>& boxes) {
    for (int i = 0; i < FormCount; ++i) {
        if (!boxes.contains(FirstFormBox + i) || kept[i].isEmpty()) continue;
        WriteFormHeading(FormHeading(i));
        // The forms show the project's own figures, whatever unit the tables were converted to.
        Document& d = doc();
        d.setSelText("\n");
        d.setAlignment(kDocRight);
        d.setFontBold(false);
        d.setFontSize(9);
        d.setSelText(UnitLine(ctx_.state.InputFigureUnit));
        d.AppendDocumentContent(kept[i], 3, true);
    }
}

// Does nothing when no progress callback is set.
void CombinedPrint::stepTo(const QString& name) const {
    if (progress) progress(name);
}

// Throws when UnitType plus ProjectionYears is 0. The forms are rendered before the document is
// cleared for the print, because rendering a form replaces the document's text; the page setup is
// applied again after that clearing.
void CombinedPrint::GenerateReports(const QSet<int>& boxes, int unit) {
    const ProgramState& s = ctx_.state;
    if (s.UnitType + s.ProjectionYears == 0) throw CombinedPrintError(NoYearInUseMessage());
    conversionUnit = unit;
    // Table ids restart at 100 and every kept form is emptied, so nothing from an earlier run is
    // appended.
    tableId = 100;
    for (DocumentContent& c : kept) c = DocumentContent();

    auto pageSetup = [&] {
        Document& d = doc();
        d.SetPageOrientation("02");
        d.SetPageOrientation("2");
        d.setPageWidth(16834);
        d.setPageHeight(11909);
        d.setPageMarginL(500);
    };
    pageSetup();
    RenderCmaForms(boxes);

    Document& d = doc();
    d.setText(QString());
    pageSetup();
    d.InsertPageNumberField("Page : ", 1, false, 196608, 2);
    d.HeaderFooterActivate(Document::FooterArea);
    d.setTableCellText(100, 1, 1,
                       s.PreparedByMemberName.isEmpty() ? QString() : "PREPARED BY - " + s.PreparedByMemberName);
    d.HeaderFooterActivate(Document::BodyArea);

    d.setSelStart(d.Text().size());
    d.setAlignment(kDocCentre);
    d.setSelText(s.CurrentClientName + "\n" + s.CurrentProjectName + "\n");
    d.setAlignment(kDocRight);
    d.setFontSize(9);
    // A print of forms is headed with the unit of the project's own figures, which the forms show.
    bool forms = false;
    for (int i = 0; i < FormCount; ++i) forms = forms || boxes.contains(FirstFormBox + i);
    // Without any chosen form, the heading names the unit the detail tables are converted to.
    d.setSelText(UnitLine(forms ? s.InputFigureUnit : unit) + "\n");

    writeGroupOne(boxes);
    GridPrint footer(ctx_);
    footer.SetFooter(tableId, QString(), s.PreparedByMemberName, false, QString());
    AppendCmaForms(boxes);
    // The kept forms are emptied once appended; the editor is shown only when showEditor is set.
    for (DocumentContent& c : kept) c = DocumentContent();
    if (showEditor) showEditor();
}
