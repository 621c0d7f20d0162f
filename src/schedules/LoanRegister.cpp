#include "schedules/LoanRegister.h"

#include <QSet>
#include <QSqlQuery>
#include <stdexcept>

#include "core/AgreeUnderLock.h"
#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/DerivedRows.h"
#include "engine/EngineSql.h"
#include "engine/FiguresStore.h"
#include "engine/YearGridRowStore.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "grid/HeldAmount.h"
#include "grid/StoredFigure.h"
#include "grid/YearGridLayouts.h"
#include "schedules/ClsEMI.h"
#include "schedules/InterestChartTable.h"
#include "schedules/LoanDates.h"

using LoanSchedule::LoanTerms;
using LoanSchedule::Method;

namespace {

const QString kLoans = Tables::DBCMAInterestDtl;

// The loan's key after the project: type and number.
QVariantList loanKey(const AppContext& ctx, const QString& type, double loanId) {
    return ProjectKey::Current(ctx.state).params() + QVariantList{type, loanId};
}

// A text bound as a value: never NULL (the text columns take no NULL).
QString text(const QString& s) { return s.isNull() ? QString("") : s; }

double cellNumber(const FlexGridModel& grid, int row, int col) {
    const double v = CellNumber(grid.TextMatrix(row, col));
    return std::isfinite(v) ? v : 0;
}

// The next free loan number of a type: the highest plus one.
double nextLoanId(AppContext& ctx, const QString& type) {
    return ctx.db
               .scalar("SELECT IFNULL(MAX(nIntID),0) FROM " + kLoans + " WHERE cCodeNo=? AND nProjID=? AND cType=?",
                       ProjectKey::Current(ctx.state).params() + QVariantList{type})
               .toDouble() +
           1;
}

void refuseLongParticular(const QString& particular) {
    if (particular.size() > LoanRegister::ParticularLength)
        throw std::runtime_error(QString("The particular \"%1...\" is longer than %2 characters; nothing was saved.")
                                     .arg(particular.left(30))
                                     .arg(LoanRegister::ParticularLength)
                                     .toStdString());
}

// The interest of the loan's ten year columns as the grid row holds them: a figure nobody changed is the
// stored one, however few decimals the amount format shows of it.
YearValues gridYears(const FlexGridModel& grid, int row) {
    YearValues v;
    for (int i = 0; i < YearValues::Count; ++i) v[i] = StoredFigure(grid, row, 3 + i);
    return v;
}

// Who wrote a cell the user typed into: an emptied cell holds nothing typed, any figure (a 0 too) is typed.
FigureOrigin typedOrigin(const QString& text) {
    return text.trimmed().isEmpty() ? FigureOrigin::Unknown : FigureOrigin::Typed;
}

// Who wrote a year's cell of a loaded row as the grid keeps it: typed into (an emptied cell holds nothing typed),
// placed by the link, or, when the cell says nothing of its own, as loaded while it still shows its loaded text.
FigureOrigin cellOrigin(const FlexGridModel& grid, int row, int col, const QString& loadedText,
                        FigureOrigin loadedOrigin) {
    const QString text = grid.TextMatrix(row, col);
    switch (FigureOriginOf(grid, row, col)) {
        case FigureOrigin::Typed:
            return typedOrigin(text);
        case FigureOrigin::Placed:
            return FigureOrigin::Placed;
        case FigureOrigin::Unknown:
            break;
    }
    return text == loadedText ? loadedOrigin : typedOrigin(text);
}

// Whether a recomputation nobody is asked about leaves a year's stored interest: a typed figure, or one of unknown
// origin that is not 0 in an actual year (the years a link stored before origins left to the user).
bool leftAsTyped(FigureOrigin origin, double value, int year) {
    return origin == FigureOrigin::Typed || (origin == FigureOrigin::Unknown && year < 2 && value != 0);
}

// The rows of a periodic schedule into the chart's work table (instalment layout).
void dumpPeriodic(AppContext& ctx, const LoanSchedule::Schedule& s) {
    QVector<QString> dates;
    QVector<double> opening, instalment, closing, interest, principal;
    for (const LoanSchedule::Row& src : s.rows) {
        dates << DateToText(src.date);
        opening << src.opening;
        instalment << src.instalment;
        closing << src.closing;
        interest << src.interest;
        principal << src.principal;
    }
    // The arrays carry one element more than the schedule, which is not written.
    dates << QString();
    opening << 0;
    instalment << 0;
    closing << 0;
    interest << 0;
    principal << 0;
    ClsEMI().Dump2DataBase(ctx, dates, opening, instalment, closing, interest, principal);
}

}  // namespace

LoanRegister::LoanRegister(AppContext& ctx) : ctx_(ctx) {}

QString LoanRegister::loanType() const { return ctx_.state.FlagType.toUpper(); }

int LoanRegister::FirstComputedYear(const QString& loanType) { return DerivedRows::FirstLinkedYear(loanType); }

QStringList LoanRegister::BalanceCodes(const QString& loanType) {
    if (loanType == fc::CashCredit) return {fc::CashCreditBalances};
    if (loanType == fc::TermLoan) return {fc::TermLoanBalances, fc::InstalmentBalances};
    return {};
}

// ---------------------------------------------------------------- grid

void LoanRegister::LoadInterestRows(FlexGridModel& grid) {
    QSqlQuery q = ctx_.db.query("SELECT nIntID,cParticular," + QString(YearColumns[0]) + "," + YearColumns[1] + "," +
                                    YearColumns[2] +
                                    ",nProjected1,nProjected2,nProjected3,nProjected4,nProjected5,"
                                    "nProjected6,nProjected7,nLinkPnl,cOrigin FROM " +
                                    kLoans + " WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY nIntID",
                                ProjectKey::Current(ctx_.state).params() + QVariantList{loanType()});
    int row = 2;
    const QString format = ctx_.state.AmountFormat;
    const int firstDerived = FirstComputedYear(loanType());
    loaded_.clear();
    loadedType_ = loanType();
    while (q.next()) {
        if (grid.Rows() <= row + 1) grid.setRows(row + 2);
        const QString id = NumberText15(q.value(0).toDouble());
        grid.setTextMatrix(row, 0, id);
        grid.setTextMatrix(row, 1, id);
        grid.setTextMatrix(row, 2, q.value(1).toString());
        const bool linked = q.value(2 + YearValues::Count).toInt() != 0;
        Loaded loaded;
        loaded.origins = YearOrigins::fromText(q.value(3 + YearValues::Count));
        for (int i = 0; i < YearValues::Count; ++i) {
            const double stored = q.value(2 + i).toDouble();
            // A typed figure keeps its stored value beside the text; a year the link computes is the figure
            // shown, at the amount format's precision.
            const QString shown = FormatAmount(stored, format);
            const bool computed = linked && firstDerived >= 0 && i >= firstDerived;
            SetStoredFigure(grid, row, 3 + i, computed ? HeldAmount(stored, format) : stored, shown, loaded.origins[i]);
            loaded.shown << shown;
        }
        loaded_.insert(q.value(0).toDouble(), loaded);
        ++row;
    }
}

bool LoanRegister::StoreInterestRows(FlexGridModel& grid) {
    const QString type = loanType();
    // The blank entry row is left out; a loan typed into the last row is stored.
    const int last = YearGridRowStore::LastStoredRow(grid, true);
    for (int r = 2; r <= last; ++r) refuseLongParticular(grid.TextMatrix(r, 2));
    bool changed = false;
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    // A linked loan's computed years are the link's, stored by it in the amount format of their moment: the grid's
    // copy (shown in the format it was loaded in, perhaps changed since on another computer) is not written back.
    QSet<double> linked;
    const int firstComputed = FirstComputedYear(type);
    if (firstComputed >= 0) {
        QSqlQuery q =
            ctx_.db.query("SELECT nIntID FROM " + kLoans + " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nLinkPnl<>0",
                          ProjectKey::Current(ctx_.state).params() + QVariantList{type});
        while (q.next()) linked.insert(q.value(0).toDouble());
    }
    double nextId = -1;
    QList<QPair<int, double>> numbered;
    for (int r = 2; r <= last; ++r) {
        const double id = cellNumber(grid, r, 0);
        const YearValues v = gridYears(grid, r);
        if (id != 0) {
            QString sql = "UPDATE " + kLoans + " SET cParticular=?";
            QVariantList params{text(grid.TextMatrix(r, 2))};
            const int years = linked.contains(id) ? firstComputed : YearValues::Count;
            // A year still as loaded keeps the origin it was loaded with; a year typed into is the user's. The
            // years the link computes keep theirs.
            const auto was = loadedType_ == type ? loaded_.constFind(id) : loaded_.constEnd();
            YearOrigins origins = InterestOrigins(id);
            for (int i = 0; i < years; ++i) {
                sql += QString(",") + YearColumns[i] + "=?";
                params << v[i];
                origins[i] = was != loaded_.constEnd()
                                 ? cellOrigin(grid, r, 3 + i, was->shown.value(i), was->origins[i])
                                 : typedOrigin(grid.TextMatrix(r, 3 + i));
            }
            sql += ",cOrigin=?";
            params << origins.text();
            sql += " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIntID=?";
            params << loanKey(ctx_, type, id);
            if (ctx_.db.exec(sql, params) > 0) changed = true;
        } else {
            if (nextId < 0) nextId = nextLoanId(ctx_, type);
            QVariantList params{ctx_.state.CurrentClientCode,
                                ctx_.state.CurrentProjectId,
                                nextId,
                                type,
                                0.0,
                                text(""),
                                text(""),
                                0.0,
                                0.0,
                                0,
                                text(grid.TextMatrix(r, 2))};
            YearOrigins origins;
            for (int i = 0; i < YearValues::Count; ++i) {
                params << v[i];
                origins[i] = typedOrigin(grid.TextMatrix(r, 3 + i));
            }
            params << text("") << origins.text();
            if (ctx_.db.exec("INSERT INTO " + kLoans +
                                 " (cCodeNo,nProjID,nIntID,cType,nAmount,cDateDis,cDateRePay,nIntRate,nRePayPrd,"
                                 "nOptMethod,cParticular,nActual1,nActual2,nEstimated,nProjected1,nProjected2,"
                                 "nProjected3,nProjected4,nProjected5,nProjected6,nProjected7,cMOPay,cOrigin)"
                                 " VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                             params) > 0)
                changed = true;
            numbered << qMakePair(r, nextId);
            nextId += 1;
        }
    }
    t.commit();
    // The grid learns the new numbers only once they are stored.
    for (const auto& [row, id] : numbered) {
        grid.setTextMatrix(row, 0, NumberText15(id));
        grid.setTextMatrix(row, 1, NumberText15(id));
    }
    return changed;
}

int LoanRegister::GridRowOfLoan(const FlexGridModel& grid, double loanId) {
    for (int r = 2; r < grid.Rows(); ++r) {
        if (!grid.TextMatrix(r, 0).isEmpty() && CellNumber(grid.TextMatrix(r, 0)) == loanId) return r;
    }
    return -1;
}

// ---------------------------------------------------------------- deletions

void LoanRegister::DeleteLoan(double loanId) {
    const QString type = loanType();
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    ctx_.db.exec("DELETE FROM " + kLoans + " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIntID=?",
                 loanKey(ctx_, type, loanId));
    FiguresStore figures(ctx_);
    for (const QString& code : BalanceCodes(type)) figures.deleteRow(code, 0, loanId);
    t.commit();
}

void LoanRegister::DeleteAllLoans() {
    const QString type = loanType();
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    ctx_.db.exec("DELETE FROM " + kLoans + " WHERE cCodeNo=? AND nProjID=? AND cType=?",
                 ProjectKey::Current(ctx_.state).params() + QVariantList{type});
    FiguresStore figures(ctx_);
    for (const QString& code : BalanceCodes(type)) figures.deleteRows(code);
    t.commit();
}

// ---------------------------------------------------------------- details

std::optional<LoanRegister::Details> LoanRegister::LoadLoanDetails(double loanId) {
    QSqlQuery q = ctx_.db.query(
        "SELECT nOptMethod,cParticular,nAmount,cDateDis,cDateRePay,nIntRate,nRePayPrd,cMOPay,nLinkPnl "
        "FROM " +
            kLoans + " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIntID=?",
        loanKey(ctx_, loanType(), loanId));
    if (!q.next()) return std::nullopt;
    Details d;
    d.method = q.value(0).toInt() == 1 ? 1 : 0;
    d.particular = q.value(1).toString();
    d.amount = NumberText15(q.value(2).toDouble());
    d.disbursed = q.value(3).toString();
    d.repayment = q.value(4).toString();
    d.rate = NumberText15(q.value(5).toDouble());
    d.period = NumberText15(q.value(6).toDouble());
    d.mode = q.value(7).toString();
    d.modePosition = LoanDates::PeriodCodeOfMode(d.mode);
    d.linked = q.value(8).toInt() != 0;
    return d;
}

std::optional<LoanRegister::Refusal> LoanRegister::CheckDetails(const Details& d) const {
    const QString type = loanType();
    const bool termLoan = type != fc::CashCredit;
    if (d.particular.trimmed().isEmpty()) return Refusal{"Particular Name cannot be blank", "TxtParticular"};
    if (d.disbursed.trimmed().isEmpty()) return Refusal{"Date of Disbursement cannot be blank", "TxtParticular"};
    // A loan is never stored with a date its schedules cannot read.
    if (!LoanDates::ReadDate(d.disbursed).isValid()) return Refusal{kInvalidDateMessage, "TxtDateDis"};
    if (!WithinScheduleDates(LoanDates::ReadDate(d.disbursed)))
        return Refusal{ScheduleDateRefusal("Date of Disbursement"), "TxtDateDis"};
    if (termLoan) {
        if (d.repayment.trimmed().isEmpty()) return Refusal{"Date of Repayment cannot be blank", "TxtParticular"};
        if (!LoanDates::ReadDate(d.repayment).isValid()) return Refusal{kInvalidDateMessage, "TxtDateRePay"};
        if (!WithinScheduleDates(LoanDates::ReadDate(d.repayment)))
            return Refusal{ScheduleDateRefusal("Date of Repayment"), "TxtDateRePay"};
        const QDate dis = LoanDates::ReadDate(d.disbursed);
        const QDate rep = LoanDates::ReadDate(d.repayment);
        if (dis.isValid() && rep.isValid() && rep < dis)
            return Refusal{"Date of Repayment cannot be before Date of Disbursement", "TxtParticular"};
        if (d.modePosition == 0) {
            const double period = CellNumber(d.period);
            if (period < 13) return Refusal{"Repayment period should exceed 12 Months ", "TxtRePayPrd"};
            if (period > 300) return Refusal{"Repayment period should not exceed 300 Months ", "TxtRePayPrd"};
        }
    }
    if (d.particular.size() > ParticularLength)
        return Refusal{QString("Particular Name cannot be longer than %1 characters").arg(ParticularLength),
                       "TxtParticular"};
    return std::nullopt;
}

bool LoanRegister::SaveLoanDetails(const Details& d, double& loanId) {
    const QString type = loanType();
    auto number = [](const QString& text) {
        const double v = CellNumber(text);
        return std::isfinite(v) ? v : 0.0;
    };
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    const bool exists =
        ctx_.db
            .scalar("SELECT COUNT(*) FROM " + kLoans + " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIntID=?",
                    loanKey(ctx_, type, loanId))
            .toLongLong() > 0;
    qint64 affected;
    double id = loanId;
    if (!exists) {
        id = nextLoanId(ctx_, type);
        affected = ctx_.db.exec("INSERT INTO " + kLoans +
                                    " (cCodeNo,nProjID,nIntID,cType,nAmount,cDateDis,cDateRePay,nIntRate,nRePayPrd,"
                                    "nOptMethod,cParticular,cMOPay,nLinkPnl) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
                                ProjectKey::Current(ctx_.state).params() +
                                    QVariantList{id, type, number(d.amount), text(d.disbursed), text(d.repayment),
                                                 number(d.rate), number(d.period), d.method == 1 ? 1 : 0,
                                                 text(d.particular), text(d.mode), d.linked ? 1 : 0});
    } else {
        // A linked loan unlinked by its save keeps what its link computes from the terms it was linked with.
        if (!d.linked && isLinked(id)) keepLinkedFigures(id);
        QVariantList params{number(d.amount),   text(d.disbursed), text(d.repayment),
                            number(d.rate),     number(d.period),  d.method == 1 ? 1 : 0,
                            text(d.particular), text(d.mode),      d.linked ? 1 : 0};
        params << loanKey(ctx_, type, id);
        affected = ctx_.db.exec("UPDATE " + kLoans +
                                    " SET nAmount=?,cDateDis=?,cDateRePay=?,nIntRate=?,nRePayPrd=?,nOptMethod=?,"
                                    "cParticular=?,cMOPay=?,nLinkPnl=? WHERE cCodeNo=? AND nProjID=? AND cType=? "
                                    "AND nIntID=?",
                                params);
    }
    t.commit();
    loanId = id;
    return affected > 0;
}

// ---------------------------------------------------------------- yearly computation

std::optional<LoanTerms> LoanRegister::ReadLoan(double loanId, QString* particular) {
    QSqlQuery q = ctx_.db.query("SELECT nAmount,nIntRate,nRePayPrd,cDateDis,cDateRePay,cMOPay,cParticular FROM " +
                                    kLoans + " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIntID=?",
                                loanKey(ctx_, loanType(), loanId));
    if (!q.next()) return std::nullopt;
    LoanTerms t;
    t.amount = q.value(0).toDouble();
    t.rate = q.value(1).toDouble();
    t.periods = q.value(2).toDouble();
    t.disbursed = q.value(3).toString();
    t.repayment = q.value(4).toString();
    t.mode = q.value(5).toString();
    if (particular) *particular = q.value(6).toString();
    return t;
}

LoanRegister::Outcome LoanRegister::TermLoanYearly(FlexGridModel& grid, double loanId, Method method, int modePosition,
                                                   Over over) {
    // The terms are read, and the years held, under the project's lock: in the amount format stored now.
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    QString particular;
    const std::optional<LoanTerms> terms = ReadLoan(loanId, &particular);
    const LoanSchedule::Schedule s =
        terms ? LoanSchedule::Build(*terms, method, modePosition) : LoanSchedule::Schedule{};
    if (!terms || s.refusal != LoanSchedule::Refusal::None) {
        t.commit();  // nothing stored; the caller's transaction goes on
        return !terms || s.refusal == LoanSchedule::Refusal::NoData ? Outcome::NoData : Outcome::NoDates;
    }
    // The year's interest and balance are held as the amount format shows them, so the repayment of a
    // year (the fall of the balance) and the statements work from the figures shown.
    LoanSchedule::YearFigures y = LoanSchedule::YearlyFigures(s, terms->amount);
    for (double& v : y.totals) v = held(v);
    for (double& v : y.balances) v = held(v);
    const auto cells = LoanSchedule::InterestCells(y, s.disbursementYear, ctx_.state.BaseYear, ctx_.state.UnitType);

    // The actual years stay the user's; the estimated and projected years follow the schedule (a year before the
    // disbursement is emptied: it stores 0).
    YearValues computed;
    std::array<bool, YearValues::Count> years{};
    const YearOrigins origins = InterestOrigins(loanId);
    const YearValues stored = storedInterest(loanId);
    for (int i = 0; i < cells.size() && 2 + i < YearValues::Count; ++i) {
        computed[2 + i] = cells[i].value_or(0);
        years[2 + i] = over == Over::Everything || !leftAsTyped(origins[2 + i], stored[2 + i], 2 + i);
    }

    if (s.periodic) dumpPeriodic(ctx_, s);  // the periodic schedules chart themselves in both modes
    writeLinkedInterest(loanId, computed, years);
    StoreTermLoanBalance(loanId, y.balances);
    t.commit();

    if (const int row = GridRowOfLoan(grid, loanId); row >= 0) {
        for (int i = 0; i < cells.size(); ++i)
            if (years[2 + i])
                SetStoredFigure(grid, row, 5 + i, computed[2 + i], cells[i] ? NumberText15(*cells[i]) : QString(),
                                FigureOrigin::Placed);
    }
    return Outcome::Done;
}

LoanRegister::Outcome LoanRegister::LinkWithProfitAndLoss(FlexGridModel& grid, double loanId, Method method,
                                                          int modePosition, Over over) {
    const QString type = loanType();
    if (type == fc::CashCredit) return CashCreditInterest(grid, loanId, over);
    if (type == fc::TermLoan) return TermLoanYearly(grid, loanId, method, modePosition, over);
    return Outcome::NoData;
}

QList<LoanRegister::Line> LoanRegister::readLines(double loanId) {
    QList<Line> lines;
    const QString type = loanType();
    const DerivedRows::Conditions linked = DerivedRows::Conditions::Read(ctx_);
    const int firstShown = DerivedRows::FirstShownYear(ctx_.state.UnitType);
    QString particular;
    {
        QSqlQuery q = ctx_.db.query("SELECT cParticular,cOrigin," + ::YearColumnList() + " FROM " + kLoans +
                                        " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIntID=?",
                                    loanKey(ctx_, type, loanId));
        if (!q.next()) return lines;
        particular = q.value(0).toString().trimmed();
        Line line{particular + ": interest", ReadYearValues(q, 2), true, {}};
        const YearOrigins origins = YearOrigins::fromText(q.value(1));
        for (int y = 0; y < YearValues::Count; ++y)
            line.typed[y] = !DerivedRows::IsDerived(linked, type, 0, y, firstShown, kLoans, loanId) &&
                            CountsAsTyped(origins[y], line.values[y]);
        lines.append(line);
    }
    FiguresStore figures(ctx_);
    for (const QString& code : BalanceCodes(type)) {
        const QString what = code == fc::InstalmentBalances ? ": instalments due within a year" : ": balance";
        Line line{particular + what, {}, false, {}};
        for (const FigureRow& r : figures.rows(code, 0))
            if (r.RecID == loanId) {
                line.values = r.values;
                line.stored = true;
            }
        // A balance the loan's link computes is the program's; any other one not 0 the user's.
        for (int y = 0; y < YearValues::Count; ++y)
            line.typed[y] = line.stored && !DerivedRows::IsDerived(linked, code, 0, y, firstShown, QString(), loanId) &&
                            CountsAsTyped(FigureOrigin::Unknown, line.values[y]);
        lines.append(line);
    }
    return lines;
}

OverwritePlan LoanRegister::linkChange(double& loanId, Method method, int modePosition,
                                       const std::optional<Details>& terms, Outcome* outcome) {
    OverwritePlan plan;
    plan.action = "LINK WITH PROFIT AND LOSS ACCOUNT";
    if (outcome) *outcome = Outcome::NoData;
    if (FirstComputedYear(loanType()) < 0) return plan;
    const QList<Line> before = loanId != 0 ? readLines(loanId) : QList<Line>();
    if (terms) {
        Details linkedTerms = *terms;
        linkedTerms.linked = true;
        SaveLoanDetails(linkedTerms, loanId);
    } else {
        if (loanId == 0) return plan;
        StoreLink(loanId, true);
    }
    FlexGridModel none;
    const Outcome linked = LinkWithProfitAndLoss(none, loanId, method, modePosition);
    if (outcome) *outcome = linked;
    const QList<Line> after = readLines(loanId);
    const ProgramState& s = ctx_.state;
    const auto shown = [&](const Line& line, int y) {
        return line.stored ? FormatAmount(line.values[y], s.AmountFormat) : QString();
    };
    // The years the project shows.
    const int lastYear = 2 + s.ProjectionYears;
    for (int i = 0; i < before.size() && i < after.size(); ++i)
        for (int y = DerivedRows::FirstShownYear(s.UnitType); y < YearValues::Count && y <= lastYear; ++y)
            if (!(s.UnitType == 1 && y == 1))
                plan.addFigure(before[i].caption, YearCaption(s, y), before[i].values[y],
                               before[i].typed[y] ? FigureOrigin::Typed : FigureOrigin::Placed, after[i].values[y],
                               shown(before[i], y), shown(after[i], y));
    return plan;
}

OverwritePlan LoanRegister::PlanLink(double loanId, Method method, int modePosition,
                                     const std::optional<Details>& terms) {
    // The link as it would run, with nothing of it kept.
    Transaction rehearsal(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    return linkChange(loanId, method, modePosition, terms);
}

bool LoanRegister::LinkAsAgreed(double& loanId, Method method, int modePosition, const std::optional<Details>& terms,
                                const OverwritePlan& agreed, OverwritePlan* now, Outcome* outcome) {
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    double id = loanId;
    const OverwritePlan change = linkChange(id, method, modePosition, terms, outcome);
    if (!SameChanges(change, agreed)) {
        if (now) *now = change;
        return false;  // rolled back: nothing of it is stored
    }
    t.commit();
    loanId = id;
    return true;
}

void LoanRegister::RecomputeLinkedLoans() {
    const QString typeInUse = ctx_.state.FlagType;
    struct Restore {
        ProgramState& state;
        QString type;
        ~Restore() { state.FlagType = type; }
    } restore{ctx_.state, typeInUse};
    // The loans' terms and stored years are read under the project's lock, in the transaction that writes
    // their rows (the caller's, when there is one): a loan saved on another workstation meanwhile is either
    // read here or saved after this.
    Transaction t(ctx_.db);
    LockCurrentProject(ctx_.db, ctx_.state);
    for (const char* type : {fc::CashCredit, fc::TermLoan}) {
        QList<std::pair<double, std::pair<int, QString>>> linked;
        QSqlQuery q = ctx_.db.query("SELECT nIntID,nOptMethod,cMOPay FROM " + kLoans +
                                        " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nLinkPnl<>0 ORDER BY nIntID",
                                    ProjectKey::Current(ctx_.state).params() << type);
        while (q.next()) linked.append({q.value(0).toDouble(), {q.value(1).toInt(), q.value(2).toString()}});
        ctx_.state.FlagType = type;
        for (const auto& [loanId, terms] : linked) {
            // Nobody is asked here: a figure the user typed stays.
            FlexGridModel none;
            LinkWithProfitAndLoss(none, loanId, terms.first == 1 ? Method::Emi : Method::FixedPrincipal,
                                  LoanDates::PeriodCodeOfMode(terms.second), Over::LeavingTyped);
        }
    }
    t.commit();
}

void LoanRegister::StoreLink(double loanId, bool linked) {
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    if (!linked && isLinked(loanId)) keepLinkedFigures(loanId);
    ctx_.db.exec("UPDATE " + kLoans + " SET nLinkPnl=? WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIntID=?",
                 QVariantList{linked ? 1 : 0} + loanKey(ctx_, loanType(), loanId));
    t.commit();
}

bool LoanRegister::isLinked(double loanId) {
    return ctx_.db
               .scalar("SELECT COUNT(*) FROM " + kLoans +
                           " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIntID=? AND nLinkPnl<>0",
                       loanKey(ctx_, loanType(), loanId))
               .toLongLong() > 0;
}

double LoanRegister::held(double value) const {
    return HeldAmount(value, toThePaisa_ ? QStringLiteral("0.00") : ctx_.state.AmountFormat);
}

void LoanRegister::keepLinkedFigures(double loanId) {
    // The link run once more from the stored terms it was linked with, its figures held to the paisa: what a
    // link in "0.00" stores. Its method is the stored one, as the recomputation of linked loans reads it.
    QSqlQuery q = ctx_.db.query(
        "SELECT nOptMethod,cMOPay FROM " + kLoans + " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIntID=?",
        loanKey(ctx_, loanType(), loanId));
    if (!q.next()) return;
    const Method method = q.value(0).toInt() == 1 ? Method::Emi : Method::FixedPrincipal;
    const int mode = LoanDates::PeriodCodeOfMode(q.value(1).toString());
    struct ToThePaisa {
        bool& flag;
        ~ToThePaisa() { flag = false; }
    } restore{toThePaisa_};
    toThePaisa_ = true;
    FlexGridModel none;
    LinkWithProfitAndLoss(none, loanId, method, mode, Over::LeavingTyped);
}

YearOrigins LoanRegister::InterestOrigins(double loanId) {
    return YearOrigins::fromText(
        ctx_.db.scalar("SELECT cOrigin FROM " + kLoans + " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIntID=?",
                       loanKey(ctx_, loanType(), loanId)));
}

YearValues LoanRegister::storedInterest(double loanId) {
    QSqlQuery q = ctx_.db.query(
        "SELECT " + ::YearColumnList() + " FROM " + kLoans + " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIntID=?",
        loanKey(ctx_, loanType(), loanId));
    return q.next() ? ReadYearValues(q, 0) : YearValues{};
}

void LoanRegister::writeLinkedInterest(double loanId, const YearValues& values,
                                       const std::array<bool, YearValues::Count>& years) {
    YearOrigins origins = InterestOrigins(loanId);
    QString sql = "UPDATE " + kLoans + " SET cOrigin=?";
    QVariantList params;
    for (int i = 0; i < YearValues::Count; ++i) {
        if (!years[i]) continue;
        sql += QString(",") + YearColumns[i] + "=?";
        params << values[i];
        origins[i] = FigureOrigin::Placed;
    }
    params.prepend(origins.text());
    sql += " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIntID=?";
    params << loanKey(ctx_, loanType(), loanId);
    ctx_.db.exec(sql, params);
}

void LoanRegister::StoreTermLoanBalance(double loanId, const QVector<double>& balances) {
    // Held under the project's lock: in the amount format stored now.
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    QString particular;
    const std::optional<LoanTerms> terms = ReadLoan(loanId, &particular);
    const QDate disbursed = terms ? LoanDates::ReadDate(terms->disbursed) : QDate();
    if (!WithinScheduleDates(disbursed)) {
        t.commit();  // nothing stored; the caller's transaction goes on
        return;
    }
    const LoanSchedule::BalanceRows b = LoanSchedule::TermLoanBalanceRows(
        balances, LoanDates::FinancialYearOf(disbursed), ctx_.state.BaseYear, ctx_.state.UnitType);
    FiguresStore figures(ctx_);
    const QPair<QString, const double*> rows[] = {{fc::TermLoanBalances, b.termLoan},
                                                  {fc::InstalmentBalances, b.instalments}};
    for (const auto& [code, values] : rows) {
        // The balances are the schedule's, held as the amount format shows them (the instalments are the fall
        // of the balances held so); the actual years are 0 in a new row and keep their stored values in an
        // existing one.
        YearValues v;
        for (int i = 0; i < YearValues::Count; ++i) v[i] = held(values[i]);
        if (figures.updateRow(code, 0, loanId, text(particular), v, 2) == 0) {
            FigureRow r;
            r.nIGDID = 0;
            r.RecID = loanId;
            r.cType = code;
            r.cParticular = text(particular);
            r.values = v;
            figures.insertRows({r});
        }
    }
    t.commit();
}

LoanRegister::Outcome LoanRegister::CashCreditInterest(FlexGridModel& grid, double loanId, Over over) {
    // Read and held under the project's lock: in the amount format stored now.
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    const std::optional<LoanTerms> terms = ReadLoan(loanId);
    const QDate disbursed = terms ? LoanDates::ReadDate(terms->disbursed) : QDate();
    if (!WithinScheduleDates(disbursed)) {
        t.commit();  // nothing stored; the caller's transaction goes on
        return terms ? Outcome::NoDates : Outcome::NoData;
    }
    QVector<QString> cells = LoanSchedule::CashCreditInterestCells(terms->amount, terms->rate, disbursed,
                                                                   ctx_.state.BaseYear, ctx_.state.UnitType);
    // Held as the amount format shows it.
    for (QString& c : cells) c = NumberText15(held(CellNumber(c)));
    YearValues v;
    for (int i = 0; i < YearValues::Count; ++i) v[i] = CellNumber(cells[i]);
    // Every year in use, the actual years too; an actual year not in use keeps what it holds.
    const QVector<QDate> ends = LoanSchedule::CashCreditYearEnds(ctx_.state.BaseYear, ctx_.state.UnitType);
    const YearOrigins origins = InterestOrigins(loanId);
    const YearValues stored = storedInterest(loanId);
    std::array<bool, YearValues::Count> years{};
    for (int i = 0; i < YearValues::Count; ++i)
        years[i] = i < ends.size() && ends[i].isValid() &&
                   (over == Over::Everything || !leftAsTyped(origins[i], stored[i], i));
    writeLinkedInterest(loanId, v, years);
    SaveCashCreditBalance(loanId);
    t.commit();
    if (const int row = GridRowOfLoan(grid, loanId); row >= 0) {
        for (int i = 0; i < YearValues::Count; ++i)
            if (years[i]) SetStoredFigure(grid, row, 3 + i, v[i], cells[i], FigureOrigin::Placed);
    }
    return Outcome::Done;
}

void LoanRegister::SaveCashCreditBalance(double loanId) {
    // Read and held under the project's lock: in the amount format stored now.
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    QString particular;
    const std::optional<LoanTerms> terms = ReadLoan(loanId, &particular);
    const QDate disbursed = terms ? LoanDates::ReadDate(terms->disbursed) : QDate();
    if (!WithinScheduleDates(disbursed)) {
        t.commit();  // nothing stored; the caller's transaction goes on
        return;
    }
    const QVector<double> values =
        LoanSchedule::CashCreditBalances(terms->amount, disbursed, ctx_.state.BaseYear, ctx_.state.UnitType);
    FigureRow r;
    r.nIGDID = 0;
    r.RecID = loanId;
    r.cType = fc::CashCreditBalances;
    r.cParticular = text(particular);
    // The limit in use, held as the amount format shows it like every figure the link computes.
    for (int i = 0; i < YearValues::Count; ++i) r.values[i] = held(values[i]);
    FiguresStore figures(ctx_);
    figures.deleteRow(fc::CashCreditBalances, 0, loanId);
    figures.insertRows({r});
    t.commit();
}

void LoanRegister::CashCreditBalanceByYear(double loanId, const QVector<double>& series) {
    QString particular;
    if (!ReadLoan(loanId, &particular)) return;
    const int unitType = ctx_.state.UnitType;
    const int first = unitType >= 2 ? 1 : unitType == 1 ? 2 : 3;
    YearValues v;
    for (int i = 2; i < YearValues::Count; ++i) {
        const int k = first + i - 2;
        v[i] = k < series.size() ? series[k] : 0;
    }
    FiguresStore figures(ctx_);
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    if (figures.updateRow(fc::CashCreditBalances, 0, loanId, text(particular), v, 2) == 0) {
        FigureRow r;
        r.RecID = loanId;
        r.cType = fc::CashCreditBalances;
        r.cParticular = text(particular);
        r.values = v;
        figures.insertRows({r});
    }
    t.commit();
}

// ---------------------------------------------------------------- chart

LoanRegister::Chart LoanRegister::WriteChart(double loanId, Method method, int modePosition) {
    Chart chart;
    chart.monthly = modePosition == 0;
    chart.fixedPrincipal = method == Method::FixedPrincipal;
    const std::optional<LoanTerms> terms = ReadLoan(loanId);
    if (!terms) return chart;
    const LoanSchedule::Schedule s = LoanSchedule::Build(*terms, method, modePosition);
    if (s.refusal == LoanSchedule::Refusal::NoData) return chart;
    if (s.refusal == LoanSchedule::Refusal::NoDates) {
        chart.outcome = Outcome::NoDates;
        return chart;
    }
    chart.period = s.period;
    if (chart.monthly) {
        // Fixed principal hands on the opening balances and the principal paid; EMI the closing
        // balances and the instalments.
        QList<InterestChartTable::Row> rows;
        for (int i = 0; i < s.rows.size(); ++i) {
            const LoanSchedule::Row& src = s.rows[i];
            InterestChartTable::Row r;
            r.date = DateToText(src.date);
            r.instalment = src.instalment;
            r.interest = src.interest;
            const double principal = std::max(0.0, src.instalment - src.interest);
            r.principal = principal;
            if (chart.fixedPrincipal) {
                r.opening = src.opening;
                r.closing = std::max(0.0, src.opening - src.instalment);
            } else {
                r.opening = i == 0 ? src.closing + principal : s.rows[i - 1].closing;
                r.closing = src.closing;
            }
            rows << r;
        }
        Transaction t(ctx_.db);
        InterestChartTable::CreateMonthlyLayout(ctx_.db);
        InterestChartTable::InsertMonthlyRows(ctx_.db, rows);
        t.commit();
    } else {
        Transaction t(ctx_.db);
        dumpPeriodic(ctx_, s);
        t.commit();
    }
    chart.outcome = Outcome::Done;
    return chart;
}
