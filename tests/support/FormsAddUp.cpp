#include "support/FormsAddUp.h"

#include <QDate>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/CashBalancing.h"
#include "engine/DerivedRows.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "reports/FormTables.h"
#include "reports/ReportCodes.h"
#include "reports/ReportLoader.h"

namespace {

constexpr int FirstYearCol = 7;  // a form's first year column
// Shown texts are decimal numbers of at most eight decimals: a difference below this is none.
constexpr double Unit = 1e-9;

class Checker {
public:
    Checker(AppContext& ctx, bool formsAgree) : ctx_(ctx), format_(ctx.state.AmountFormat), formsAgree_(formsAgree) {
        const ProgramState& s = ctx.state;
        if (s.UnitType >= 1) years_ << 0;
        if (s.UnitType >= 2) years_ << 1;
        years_ << 2;
        for (int p = 0; p < std::min(s.ProjectionYears, 7); ++p) years_ << 3 + p;
    }

    QStringList run();

private:
    // A statement amount as its cell shows it, read back.
    double shown(double v) const { return CellNumber(FormatAmount(v, format_)); }
    YearValues shown(const YearValues& v) const {
        return v.map([this](double x) { return shown(x); });
    }
    static double cell(const FlexGridModel& g, int row, int year) {
        if (row < 0) return 0;
        const double v = CellNumber(g.TextMatrix(row, FirstYearCol + year));
        return std::isfinite(v) ? v : 0;
    }
    void expectEqual(const QString& what, int year, double got, double want) {
        if (std::fabs(got - want) > Unit)
            failures_ << QString("%1, %2: shows %3, should be %4")
                             .arg(what, YearColumns[year], NumberText15(got), NumberText15(want));
    }
    bool firstYear(int year) const { return year == years_.first(); }
    int yearBefore(int year) const { return years_.at(years_.indexOf(year) - 1); }

    FlexGridModel load(const QString& code);
    const ReportTable* tableOf(const FlexGridModel& g) const;
    void checkRules(const QString& code, const FlexGridModel& g, const ReportTable& t);
    void checkStatements();
    void checkAcrossYears(const FlexGridModel& f6, const FlexGridModel& cf);
    void checkOwnersFunds();
    void checkScheduleTotals();
    QList<int> yearsWithAdditions();

    AppContext& ctx_;
    QString format_;
    bool formsAgree_;
    QList<int> years_;
    QStringList failures_;
    YearValues netProfit_;  // the profit and loss account's, as shown: profit before tax less tax
    // The profit and loss account and the balance sheet's two sides as shown, by RecID.
    std::map<int, YearValues> pnl_, cr_, dr_;
};

FlexGridModel Checker::load(const QString& code) {
    ctx_.state.FlagType = code;
    FlexGridModel grid;
    const ReportLoadResult r = ReportLoader(ctx_).Load(grid);
    if (!r.laidOut || !r.filled) failures_ << code + ": not filled";
    return grid;
}

// The line table the form was laid out by: every captioned line's caption stands in its row. Every table of
// lines a report can be laid out from is tried, so a report added later is matched without naming it here.
const ReportTable* Checker::tableOf(const FlexGridModel& g) const {
    const QList<const ReportTable*> candidates = {
        &Form2Table(false),      &Form2Table(true),      &Form3Table(),      &Form4Table(false), &Form4Table(true),
        &Form5Table(false),      &Form5Table(true),      &Form5NayakTable(), &Form6Table(),      &CashFlowTable(),
        &DebtEquityTable(false), &DebtEquityTable(true), &BreakEvenTable(),  &RatioTable(),      &DscrTable()};
    for (const ReportTable* t : candidates) {
        if (g.Rows() != ReportGridRows(*t)) continue;
        bool all = true;
        for (std::size_t i = 0; i < t->size() && all; ++i) {
            const QString caption = QString((*t)[i].caption).trimmed();
            if (caption.isEmpty()) continue;
            bool found = false;
            for (int c = 0; c < FirstYearCol && !found; ++c)
                found = g.TextMatrix(FirstReportRow + int(i), c).trimmed() == caption;
            all = found;
        }
        if (all) return t;
    }
    return nullptr;
}

void Checker::checkRules(const QString& code, const FlexGridModel& g, const ReportTable& t) {
    for (const ReportLine& line : t) {
        const ReportRule& rule = line.rule;
        if (rule.kind != ReportRule::Kind::Sum && rule.kind != ReportRule::Kind::Lower) continue;
        // A line that its own rule reworks (the total sales less the export sales in the same line) is
        // seen only after it.
        if (rule.plus.contains(line.key)) continue;
        const int row = ReportRow(t, line.key);
        const QString what = QString("%1 line %2 \"%3\"").arg(code, line.serial, QString(line.caption).trimmed());
        for (int y : years_) {
            if (g.TextMatrix(row, FirstYearCol + y).isEmpty()) continue;
            double want = 0;
            if (rule.kind == ReportRule::Kind::Sum) {
                for (int k : rule.plus) want += cell(g, ReportRow(t, k), y);
                for (int k : rule.minus) want -= cell(g, ReportRow(t, k), y);
            } else {
                want = std::min(cell(g, ReportRow(t, rule.plus[0]), y), cell(g, ReportRow(t, rule.plus[1]), y));
            }
            expectEqual(what, y, cell(g, row, y), want);
        }
    }
}

// The profit and loss account's computed rows and the balance sheet's totals, as the statement viewer
// shows them.
void Checker::checkStatements() {
    const bool mfc = ctx_.state.BusinessNature.toUpper() == "MANUFACTURER";
    const QString table = Tables::DBCMATmpTable;
    clsDBCalculation engine(ctx_);
    if (mfc)
        engine.clsFuncGetPnLMFC(table);
    else
        engine.clsFuncGetPnLTrad(table);
    std::map<int, YearValues>& row = pnl_;
    for (const StatementRow& r : StatementTable::Read(ctx_.db, table)) row[int(r.RecID)] = shown(r.values);
    struct Rule {
        int total;
        QList<int> plus, minus;
    };
    const QList<Rule> rules =
        mfc ? QList<Rule>{{5, {2, 3}, {4}},    {8, {5, 6, 7}, {}},   {11, {8, 9}, {10}},   {14, {11, 12}, {13}},
                          {16, {1}, {14, 15}}, {19, {16}, {17, 18}}, {22, {19, 20}, {21}}, {24, {22}, {23}}}
            : QList<Rule>{{8, {1, 2, 6}, {3, 4, 5, 7}}, {11, {8}, {9, 10}}, {14, {11, 12}, {13}}, {16, {14}, {15}}};
    for (const Rule& r : rules) {
        for (int y : years_) {
            double want = 0;
            for (int k : r.plus) want += row[k][y];
            for (int k : r.minus) want -= row[k][y];
            expectEqual(QString("P&L row %1").arg(r.total), y, row[r.total][y], want);
        }
    }
    const int pbt = mfc ? 22 : 14;
    const YearValues tax = shown(FiguresStore(ctx_).sum(fc::ProvisionForTax, fc::TaxRows::Tax));
    netProfit_ = row[pbt] - tax;

    BalanceSheetWithCash(ctx_);
    std::map<int, YearValues>&cr = cr_, &dr = dr_;
    for (const StatementRow& r : StatementTable::Read(ctx_.db, Tables::DBCMATmpTableCR))
        cr[int(r.RecID)] = shown(r.values);
    for (const StatementRow& r : StatementTable::Read(ctx_.db, Tables::DBCMATmpTableDR))
        dr[int(r.RecID)] = shown(r.values);
    for (int y : years_) {
        double liabilities = 0, assets = 0;
        for (int k = 1; k <= 7; ++k) liabilities += cr[k][y];
        for (int k = 1; k <= 8; ++k) assets += dr[k][y];
        expectEqual("Balance sheet: liabilities TOTAL", y, cr[8][y], liabilities);
        expectEqual("Balance sheet: assets TOTAL", y, dr[9][y], assets);
        expectEqual("Balance sheet: assets TOTAL against liabilities TOTAL", y, dr[9][y], cr[8][y]);
    }
}

// The lines that carry a figure from one year to the next. The stock each account closes on is the balance
// sheet's stock; the cash flow's closing cash is the balance sheet's cash and the next year opens on it; and
// every change line of the cash flow and Form VI is the difference of the balance sheet's lines as shown.
void Checker::checkAcrossYears(const FlexGridModel& f6, const FlexGridModel& cf) {
    const bool mfc = ctx_.state.BusinessNature.toUpper() == "MANUFACTURER";
    namespace stock = fc::StockInHandRows;
    std::map<int, YearValues> stockInHand;
    for (const FigureRow& r : FiguresStore(ctx_).rows(fc::StockInHand))
        if (!stockInHand.count(int(r.nIGDID))) stockInHand[int(r.nIGDID)] = shown(r.values);
    const QList<std::pair<int, int>> closings =
        mfc ? QList<std::pair<int, int>>{{stock::RawMaterial, 4}, {stock::Wip, 10}, {stock::Finished, 13}}
            : QList<std::pair<int, int>>{{stock::Finished, 6}};
    for (int y : years_)
        for (const auto& [heading, pnlRow] : closings)
            expectEqual(QString("Stock in hand %1 against the P&L's closing stock (row %2)").arg(heading).arg(pnlRow),
                        y, stockInHand[heading][y], pnl_[pnlRow][y]);

    const auto r6 = RowsOf(Form6Table());
    const auto rc = RowsOf(CashFlowTable());
    const YearValues& depreciation = pnl_[mfc ? 18 : 10];
    // A capital or reserve written with its closing balance alone (older data, a sample) moves without a
    // movement the cash flow could show: its cash cannot close on the balance sheet's.
    bool fundsWithoutRoll = false;
    for (const char* code :
         {fc::ShareCapital, fc::GeneralReserve, fc::RevaluationReserve, fc::OtherReserve, fc::ProfitAndLossReserve}) {
        const FiguresStore figures(ctx_);
        if (!figures.exists(code, fc::CapitalRows::Closing) || figures.exists(code, fc::CapitalRows::Opening)) continue;
        const YearValues closing = figures.sum(code, fc::CapitalRows::Closing);
        for (int y : years_)
            if (!firstYear(y) && closing[y] != closing[yearBefore(y)]) fundsWithoutRoll = true;
    }
    for (int y : years_) {
        if (firstYear(y)) continue;
        const int p = yearBefore(y);
        const auto c = [&](int k) { return cell(cf, rc(k), y); };
        const auto f = [&](int key) { return cell(f6, r6(key), y); };
        const auto change = [&](std::map<int, YearValues>& side, std::initializer_list<int> lines) {
            double d = 0;
            for (int k : lines) d += side[k][y] - side[k][p];
            return d;
        };
        if (!fundsWithoutRoll) {
            expectEqual("CASHFLOW closing cash against the balance sheet's cash", y, c(24), dr_[8][y]);
            expectEqual("CASHFLOW opening cash against last year's balance sheet cash", y, c(23), dr_[8][p]);
        }
        expectEqual("CASHFLOW (+)/(-) in term liabilities against the balance sheet's", y, c(19), change(cr_, {3}));
        expectEqual("CASHFLOW change in non current assets against the balance sheet's", y, c(14), -change(dr_, {2}));
        expectEqual("CASHFLOW change in intangible assets against the balance sheet's", y, c(15), -change(dr_, {3}));
        expectEqual("CASHFLOW purchase less sale of fixed assets against the balance sheet's", y, c(13) - c(12),
                    depreciation[y] + change(dr_, {1}));
        expectEqual("CASHFLOW increase less decrease in current assets against the balance sheet's", y, c(6) - c(7),
                    change(dr_, {4, 5, 6, 7}));
        expectEqual("CASHFLOW increase less decrease in current liabilities against the balance sheet's", y,
                    c(4) - c(5), change(cr_, {4, 5, 6, 7}));

        using namespace form6;
        expectEqual("FORM6 term liabilities against the balance sheet's", y,
                    f(TermLiabilitiesIncrease) - f(TermLiabilitiesDecrease), change(cr_, {3}));
        expectEqual("FORM6 other non-current assets against the balance sheet's", y,
                    f(NonCurrentAssetsIncrease) - f(NonCurrentAssetsDecrease), change(dr_, {2}));
        expectEqual("FORM6 fixed assets against the balance sheet's", y,
                    f(FixedAssetsIncrease) - f(FixedAssetsDecrease), depreciation[y] + change(dr_, {1}));
        expectEqual("FORM6 current assets against the balance sheet's", y, f(CurrentAssetsChange),
                    change(dr_, {4, 5, 6, 7, 8}));
        // The bank borrowing line shows a fall as positive.
        if (formsAgree_)
            expectEqual("FORM6 current liabilities and bank borrowing against the balance sheet's", y,
                        f(CurrentLiabilitiesChange) - f(BankBorrowing), change(cr_, {4, 5, 6, 7}));
        expectEqual("FORM6 stocks against the balance sheet's stock in hand", y,
                    f(RawMaterials) + f(StockInProcess) + f(FinishedGoods) + f(StoresAndSpares), change(dr_, {5}));
        expectEqual("FORM6 receivables against the balance sheet's debtors", y,
                    f(ExportReceivables) + f(DomesticReceivables), change(dr_, {6}));
        expectEqual("FORM6 other current assets against the balance sheet's", y, f(OtherCurrentAssets),
                    change(dr_, {4, 7, 8}));
    }
}

// Capital and the profit and loss reserve (or each partner's account): opening, addition, net profit,
// total, deletion, closing.
void Checker::checkOwnersFunds() {
    namespace row = fc::CapitalRows;
    struct Schedule {
        QString name;
        std::map<int, YearValues> rows;
    };
    QList<Schedule> schedules;
    const auto read = [&](const QString& name, const QString& sql, const QVariantList& params) {
        Schedule s{name, {}};
        QSqlQuery q = ctx_.db.query(sql, params);
        while (q.next()) {
            const int id = q.value(0).toInt();
            if (!s.rows.count(id)) s.rows[id] = shown(ReadYearValues(q, 1));
        }
        // A schedule written with its closing balance alone (older data, a sample) has no roll to check.
        if (s.rows.count(row::Opening)) schedules << s;
    };
    const QVariantList key = ProjectKey::Current(ctx_.state).params();
    // Every roll the program keeps (its closing balance is a derived row), found from the list of derived
    // rows. A partnership's capital is its partners' accounts; the proprietor's schedule is not rolled.
    const bool partnership = ctx_.state.CurrentClientStatus == "03";
    // A roll is a code whose total and closing are derived, and its opening in every year after the first.
    std::map<QString, int> parts;
    for (const DerivedRows::Entry& e : DerivedRows::All()) {
        if (QString(e.table) != Tables::DBCMAProjectionDtl) continue;
        if (e.nIGDID == row::Opening && e.years == DerivedRows::Years::AfterFirst) parts[e.code] |= 1;
        if (e.nIGDID == row::Total) parts[e.code] |= 2;
        if (e.nIGDID == row::Closing) parts[e.code] |= 4;
    }
    QStringList rolls;
    for (const auto& [code, found] : parts)
        if (found == 7) rolls << code;
    for (const QString& code : rolls)
        if (!partnership || code != fc::ShareCapital)
            read(code,
                 "SELECT nIGDID," + YearColumnList() + " FROM " + QString(Tables::DBCMAProjectionDtl) +
                     " WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY nIGDID,RecID",
                 QVariantList(key) << code);
    QSqlQuery partners = ctx_.db.query("SELECT DISTINCT nPID FROM " + QString(Tables::DBCMAProjPartnerDtl) +
                                           " WHERE cCodeNo=? AND nProjID=? AND cType=?",
                                       QVariantList(key) << fc::ShareCapital);
    QList<double> ids;
    while (partners.next()) ids << partners.value(0).toDouble();
    for (double id : ids)
        read(QString("partner %1").arg(id),
             "SELECT nIGDID," + YearColumnList() + " FROM " + QString(Tables::DBCMAProjPartnerDtl) +
                 " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nPID=? ORDER BY nIGDID",
             QVariantList(key) << fc::ShareCapital << id);
    for (Schedule& s : schedules) {
        auto v = [&](int id, int y) { return s.rows[id][y]; };
        for (int y : years_) {
            expectEqual(s.name + " closing", y, v(row::Closing, y),
                        v(row::Opening, y) + v(row::Additions, y) + v(row::NetProfit, y) - v(row::Deletions, y));
            expectEqual(s.name + " total", y, v(row::Total, y),
                        v(row::Opening, y) + v(row::Additions, y) + v(row::NetProfit, y));
            if (!firstYear(y)) expectEqual(s.name + " opening", y, v(row::Opening, y), v(row::Closing, yearBefore(y)));
        }
    }
}

// Every schedule whose TOTAL row the program keeps (found from the list of derived rows: the sundry creditors
// and debtors, the sales break-up) and the sales schedule: the TOTAL as shown is its rows as shown added up.
void Checker::checkScheduleTotals() {
    struct Total {
        QString table, code;
        int total;
        int first, last;  // the rows it adds up (nIGDID)
    };
    // The rows below the headings: the items and the user's own lines (numbered 0).
    QList<Total> totals{{Tables::DBCMADirectExp, fc::Sales, fc::SalesRows::Total, 0, fc::FirstHeadingRow - 1}};
    for (const DerivedRows::Entry& e : DerivedRows::All()) {
        if (QString(e.table) != Tables::DBCMAProjectionDtl) continue;
        if (e.nIGDID == fc::TradeRows::Total &&
            (QString(e.code) == fc::SundryCreditors || QString(e.code) == fc::SundryDebtors))
            totals << Total{e.table, e.code, e.nIGDID, 0, fc::FirstHeadingRow - 1};
        if (e.nIGDID == fc::SalesBreakUpRows::Total)
            totals << Total{e.table, e.code, e.nIGDID, fc::SalesBreakUpRows::Quarter1, fc::SalesBreakUpRows::Quarter4};
    }
    const QVariantList key = ProjectKey::Current(ctx_.state).params();
    for (const Total& t : totals) {
        QSqlQuery q = ctx_.db.query("SELECT nIGDID," + YearColumnList() + " FROM " + t.table +
                                        " WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY nIGDID,RecID",
                                    QVariantList(key) << t.code);
        YearValues sum, total;
        bool haveTotal = false, haveRows = false;
        while (q.next()) {
            const int id = q.value(0).toInt();
            const YearValues v = shown(ReadYearValues(q, 1));
            if (id >= t.first && id <= t.last) {
                sum = sum + v;
                haveRows = true;
            }
            if (id == t.total && !haveTotal) {
                total = v;
                haveTotal = true;
            }
        }
        // A total stored without the rows it adds up (older data) is kept as stored.
        if (!haveTotal || !haveRows) continue;
        for (int y : years_) expectEqual(t.code + " TOTAL against its rows", y, total[y], sum[y]);
    }
}

// The years in use (by index) in which an asset block has an addition.
QList<int> Checker::yearsWithAdditions() {
    QList<int> out;
    QSqlQuery q = ctx_.db.query(
        "SELECT cAddDate FROM " + QString(Tables::DBCMADepAddDtl) + " WHERE cCodeNo=? AND nProjID=? AND nAddAmount<>0",
        ProjectKey::Current(ctx_.state).params());
    while (q.next()) {
        const QDate d = DateFromText(q.value(0).toString());
        if (!d.isValid()) continue;
        // The k-th year in use ends on 31 March of the base year + k.
        const int yearEnd = d.month() > 3 ? d.year() + 1 : d.year();
        const int k = yearEnd - ctx_.state.BaseYear;
        if (k >= 0 && k < years_.size()) out << years_[k];
    }
    return out;
}

QStringList Checker::run() {
    const QString flagType = ctx_.state.FlagType, statementType = ctx_.state.StatementType;
    ctx_.state.FlagType = rpt::Form2;
    ctx_.state.StatementType.clear();
    checkStatements();

    // Every report the viewer fills, in the order of its code table (Form II first: it has the engine post
    // the rows the later forms read). Each laid out from a table of lines is checked against its rules.
    std::map<QString, FlexGridModel> forms;
    for (const ReportCodeEntry& e : ReportCodeTable()) {
        if (!e.fill || e.projectReport) continue;
        // The sensitivity DSCR works on the sensitivity account, whose figures no other statement shows.
        if (e.code == rpt::DscrSensitivity) continue;
        forms[e.code] = load(e.code);
        if (const ReportTable* t = tableOf(forms[e.code])) checkRules(e.code, forms[e.code], *t);
    }
    for (const char* code : {rpt::Form2, rpt::Form3, rpt::Form4, rpt::Form5, rpt::Form5Method2, rpt::Form5Nayak,
                             rpt::Form6, rpt::CashFlow, rpt::DebtEquity, rpt::BreakEven})
        if (!forms.count(code) || !tableOf(forms[code]))
            failures_ << QString(code) + ": no line table matches the form as laid out";

    const FlexGridModel& f2 = forms[rpt::Form2];
    const FlexGridModel& f3 = forms[rpt::Form3];
    const FlexGridModel& f6 = forms[rpt::Form6];
    const FlexGridModel& cf = forms[rpt::CashFlow];
    const bool mfc = ctx_.state.BusinessNature.toUpper() == "MANUFACTURER";
    const auto r2 = RowsOf(Form2Table(mfc));
    const auto r3 = RowsOf(Form3Table());
    const auto r6 = RowsOf(Form6Table());
    const auto rc = RowsOf(CashFlowTable());
    const QList<int> additions = yearsWithAdditions();
    for (int y : years_) {
        if (formsAgree_) {
            expectEqual("FORM3 total liabilities against total assets", y, cell(f3, r3(form3::TotalLiabilities), y),
                        cell(f3, r3(form3::TotalAssets), y));
            expectEqual("FORM3 net working capital (tally) against net working capital", y,
                        cell(f3, r3(form3::NetWorkingCapitalCheck), y), cell(f3, r3(form3::NetWorkingCapital), y));
            expectEqual("FORM2 net profit against the P&L's", y, cell(f2, r2(form2::NetProfit), y), netProfit_[y]);
        }
        if (!firstYear(y)) {
            expectEqual("FORM6 net profit (less net loss) against the P&L's", y,
                        cell(f6, r6(form6::NetProfit), y) - cell(f6, r6(form6::NetLoss), y), netProfit_[y]);
            if (!additions.contains(y)) {
                expectEqual("FORM6 fixed assets bought in a year without additions", y,
                            cell(f6, r6(form6::FixedAssetsIncrease), y), 0);
                expectEqual("CASHFLOW purchase of fixed assets in a year without additions", y, cell(cf, rc(13), y), 0);
            }
            // The cash flow's sections, as its lines show them.
            const auto c = [&](int k) { return cell(cf, rc(k), y); };
            expectEqual("CASHFLOW cash generated from operations", y, c(8), c(2) + c(3) + c(4) + c(7) - c(5) - c(6));
            expectEqual("CASHFLOW net cash from operations", y, c(10), c(8) - c(9));
            expectEqual("CASHFLOW cash from investing activities", y, c(16), c(12) + c(14) + c(15) - c(13));
            expectEqual("CASHFLOW cash from financing activities", y, c(21), c(18) + c(19) - c(20));
            expectEqual("CASHFLOW closing cash", y, c(24), c(10) + c(16) + c(21) + c(22) + c(23));
        }
    }
    checkAcrossYears(f6, cf);
    checkOwnersFunds();
    checkScheduleTotals();
    ctx_.state.FlagType = flagType;
    ctx_.state.StatementType = statementType;
    return failures_;
}

}  // namespace

QStringList FormsThatDoNotAddUp(AppContext& ctx, bool formsAgree) { return Checker(ctx, formsAgree).run(); }
