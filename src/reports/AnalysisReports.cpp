// The debt-equity and break-even analyses: their layouts and fillers.
#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ProgramState.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "reports/clsReportData.h"
#include "reports/clsReportDesign.h"

namespace {

constexpr int kFirstYearCol = clsReportDesign::FirstYearCol;
constexpr int kLastYearCol = clsReportDesign::LastYearCol;
// The profit and loss account the break-even analysis reads (a work table of the connection).
const char* const kPnLTable = Tables::TableTmpPnL;

}  // namespace

int clsReportDesign::LoanDir(Database& db, const ProgramState& s) {
    QSqlQuery q =
        db.query(QString("SELECT nLoanDir FROM %1 WHERE cCodeNo=? AND nProjID=?").arg(Tables::DBCMAAdditionalInfo),
                 ProjectKey::Current(s).params());
    return q.next() ? q.value(0).toInt() : 0;
}

void clsReportDesign::DesignDebtEquity(FlexGridModel& g) {
    const bool directorsAreEquity = db && LoanDir(*db, state_) != 0;
    g.setRows(18);
    SetRowCaption(g, 2, 2, 1, "A.", "Debt", true);
    SetRowCaption(g, 3, 2, 2, "(i)", "Debentures", false);
    SetRowCaption(g, 4, 2, 2, "(ii)", "Preference Shares", false);
    SetRowCaption(g, 5, 2, 2, "(iii)", "Term Loan", false);
    SetRowCaption(g, 6, 2, 2, "(iv)", "Deferred Payment Credits", false);
    SetRowCaption(g, 7, 2, 2, "(v)", "Term Deposits", false);
    if (directorsAreEquity) {
        SetRowCaption(g, 8, 2, 2, "(vii)", "Other Term Liabilities", false);
        SetRowCaption(g, 9, 2, 1, "", "Total (A)", true);
        SetRowCaption(g, 10, 2, 2, "", "", false);
        SetRowCaption(g, 11, 2, 1, "B.", "Equity", true);
        SetRowCaption(g, 12, 2, 2, "(i)", "Share Capital", false);
        SetRowCaption(g, 13, 2, 2, "(ii)", "Reserves & Surplus", false);
        SetRowCaption(g, 14, 2, 2, "(vi)", "Loan from directors", false);
    } else {
        SetRowCaption(g, 8, 2, 2, "(vi)", "Loan from directors", false);
        SetRowCaption(g, 9, 2, 2, "(vii)", "Other Term Liabilities", false);
        SetRowCaption(g, 10, 2, 1, "", "Total (A)", true);
        SetRowCaption(g, 11, 2, 2, "", "", false);
        SetRowCaption(g, 12, 2, 1, "B.", "Equity", true);
        SetRowCaption(g, 13, 2, 2, "(i)", "Share Capital", false);
        SetRowCaption(g, 14, 2, 2, "(ii)", "Reserves & Surplus", false);
    }
    SetRowCaption(g, 15, 2, 1, "", "Total (B) ", true);
    SetRowCaption(g, 17, 2, 1, "", "Debt Equity Ratio (Total (A) / Total (B)", true);
}

void clsReportDesign::DesignBreakEven(FlexGridModel& g) {
    g.setRows(12);
    SetRowCaption(g, 2, 2, 1, "A.", "Sales", true);
    SetRowCaption(g, 3, 2, 1, "B.", "Variable Cost", true);
    SetRowCaption(g, 4, 2, 2, "1.", "Total Cost of Goods sold- Fixed Direct Expenses", false);
    SetRowCaption(g, 5, 2, 2, "2.", "Other Variable Expenses", false);
    SetRowCaption(g, 6, 2, 2, "3.", "Total of B", false);
    SetRowCaption(g, 7, 2, 1, "C.", "Contribution(A-B)", true);
    SetRowCaption(g, 8, 2, 1, "D.", "P/V Ratio", true);
    SetRowCaption(g, 9, 2, 1, "E.", "Break Even Sales(In Value)", true);
}

void clsReportData::FillDebtEquityAnalysis(FlexGridModel& g) {
    const bool directorsAreEquity = clsReportDesign::LoanDir(ctx_.db, ctx_.state) != 0;
    const bool partnership = ctx_.state.CurrentClientStatus == "03";
    // The term liabilities of each heading (summed, so a heading with several lines shows what the
    // total adds), the closing share capital and the closing reserves.
    const QString shareCapital =
        partnership ? QString(
                          "SELECT 'DEA2-SHR' AS cKind,1011 AS nIGDID,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND "
                          "cType='SHRCAP' AND nIGDID=1006")
                          .arg(YearSumList(), Tables::DBCMAProjPartnerDtl)
                    : QString(
                          "SELECT 'DEA2-SHR' AS cKind,1011 AS nIGDID,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND "
                          "cType='SHRCAP' AND cParticular='CLOSING BALANCE'")
                          .arg(YearSumList(), Tables::DBCMAProjectionDtl);
    OpenQuery(QString("SELECT 'DEA1-TRM' AS cKind,nIGDID,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType='TRMLIA' "
                      "AND nIGDID BETWEEN 1001 AND 1007 GROUP BY nIGDID "
                      "UNION ALL %3 "
                      "UNION ALL SELECT 'DEA3-RAS' AS cKind,1012 AS nIGDID,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? "
                      "AND cType LIKE 'RAS-%' AND cParticular='CLOSING BALANCE' ORDER BY cKind,nIGDID")
                  .arg(YearSumList(), Tables::DBCMAProjectionDtl, shareCapital),
              {ctx_.state.CurrentClientCode, ctx_.state.CurrentProjectId, ctx_.state.CurrentClientCode,
               ctx_.state.CurrentProjectId});

    YearArray debt{}, equity{};
    const QString format = ctx_.state.AmountFormat;
    for (ReportRecordset.MoveFirst(); !ReportRecordset.atEnd(); ReportRecordset.MoveNext()) {
        const int id = ReportRecordset.value("nIGDID").toInt();
        int row = 0;
        bool toDebt = false;
        if (!directorsAreEquity) {
            row = 3 + (id - 1001);
            toDebt = id <= 1007;
        } else if (id <= 1005) {
            row = 3 + (id - 1001);
            toDebt = true;
        } else if (id == 1006) {
            row = 14;
        } else {
            row = 2 + (id - 1001);
            toDebt = id == 1007;
        }
        for (int i = 0; i < 10; ++i) g.setTextMatrix(row, kFirstYearCol + i, Amount(ReportRecordset.yearValue(i)));
        AddRowToArrayFormatted(toDebt ? debt : equity, format);
    }

    const int debtRow = directorsAreEquity ? 9 : 10;
    for (int i = 0; i < 10; ++i) {
        g.setTextMatrix(debtRow, kFirstYearCol + i, Amount(debt[i]));
        g.setTextMatrix(15, kFirstYearCol + i, Amount(equity[i]));
    }
    g.setCell(flexcpFontBold, debtRow, kFirstYearCol, debtRow, kLastYearCol, true);
    g.setCell(flexcpFontBold, 15, kFirstYearCol, 15, kLastYearCol, true);

    const QList<int> blank = directorsAreEquity ? QList<int>{10, 11, 16} : QList<int>{11, 12, 16};
    for (int row = 3; row <= 17; ++row) {
        if (blank.contains(row)) continue;
        for (int c = kFirstYearCol; c <= kLastYearCol; ++c)
            if (g.TextMatrix(row, c).isEmpty()) g.setTextMatrix(row, c, Amount(0));
    }
    for (int i = 0; i < 10; ++i)
        g.setTextMatrix(17, kFirstYearCol + i, Amount(debt[i] == 0 || equity[i] == 0 ? 0.0 : debt[i] / equity[i]));
    g.setCell(flexcpFontBold, 17, kFirstYearCol, 17, kLastYearCol, true);
}

void clsReportData::FillBreakEvenAnalysis(FlexGridModel& g) {
    const bool manufacturing = isManufacturing();
    clsDBCalculation engine(ctx_);
    if (manufacturing)
        engine.clsFuncGetPnLMFC(kPnLTable);
    else
        engine.clsFuncGetPnLTrad(kPnLTable);
    const StatementRows account = StatementTable::Read(ctx_.db, kPnLTable);
    auto accountSum = [&](std::initializer_list<int> ids) {
        YearValues v;
        for (const StatementRow& r : account)
            for (int id : ids)
                if (r.RecID == id)
                    for (int i = 0; i < YearValues::Count; ++i) v[i] += r.values[i];
        return v;
    };

    // Sales.
    {
        YearValues sales;
        for (const StatementRow& r : account)
            if (r.RecID == 1) {
                sales = r.values;
                break;
            }
        OpenSums(sales);
        ReportRecordset.MoveFirst();
        FillGridRowFromRecordset(g, ReportRecordset, 2);
    }

    const YearValues base = manufacturing ? accountSum({14}) : accountSum({3, 4});
    const YearValues closing = manufacturing ? YearValues{} : accountSum({6});
    const YearValues interestDep = manufacturing ? accountSum({17, 18}) : accountSum({9, 10});
    const QString type = "UPPER(TRIM(IFNULL(nFixOrVar,'')))";
    const YearValues fixedDirect = DirectSum("EXPDIR", type + "='FIXED'");
    const YearValues allDirect = DirectSum("EXPDIR");
    const YearValues variableIndirect = DirectSum("EXPINDIR", type + "='VARIABLE'");
    const YearValues fixedIndirect = DirectSum("EXPINDIR", type + " IN ('FIXED','')");

    for (int i = 0; i < 10; ++i) {
        const int c = kFirstYearCol + i;
        const double goodsSold = manufacturing ? base[i] : base[i] + allDirect[i] - closing[i];
        g.setTextMatrix(4, c, Amount(goodsSold - fixedDirect[i]));
        g.setTextMatrix(5, c, Amount(variableIndirect[i]));
        g.setTextMatrix(6, c, Amount(CellValue(g, 4, c) + CellValue(g, 5, c)));
        g.setTextMatrix(7, c, Amount(CellValue(g, 2, c) - CellValue(g, 6, c)));
        const double contribution = CellValue(g, 7, c);
        const double sales = CellValue(g, 2, c);
        g.setTextMatrix(8, c, Amount(contribution == 0 || sales == 0 ? 0.0 : contribution / sales * 100));
        const double fixedCost = fixedIndirect[i] + interestDep[i] + fixedDirect[i];
        const double pv = CellValue(g, 8, c);
        g.setTextMatrix(9, c, Amount(fixedCost == 0 || pv == 0 ? 0.0 : fixedCost / pv * 100));
    }
}
