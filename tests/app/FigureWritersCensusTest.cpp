// The census of the writers of the yearly figures the user can type: the statements and the figures they write
// back, the refresh of a settings save, a change of the amount format, every detail schedule and panel stored as it
// shows, a valuation ticked with Yes and the loans' balances. Over a project whose every figure is typed (whole
// figures that equal a computed figure of the same row rounded, figures with paise, zeros), each writer leaves every
// figure it does not compute as typed, and writes the figures it computes as the program's; who wrote each figure
// reads back alike on another workstation and from a restore point.
#include <QSqlQuery>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "app/AppWindows.h"
#include "core/Connection.h"
#include "core/CurrentProject.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/FigureOrigin.h"
#include "core/ProjectLock.h"
#include "core/RestorePoints.h"
#include "core/Tables.h"
#include "engine/CashBalancing.h"
#include "engine/DerivedRows.h"
#include "engine/EngineSql.h"
#include "entry/DetailSchedule.h"
#include "entry/LoanBalances.h"
#include "grid/FlexGridModel.h"
#include "grid/StoredFigure.h"
#include "grid/YearGridLayouts.h"
#include "panels/PanelSchedule.h"
#include "platform/AppPaths.h"
#include "support/SampleBalanceSheet.h"
#include "support/TestServer.h"

namespace {

using SampleBalanceSheet::Flat;
using SampleBalanceSheet::PutRow;

// One stored year of a row of the yearly figures: code, heading or item, row number, year.
using Key = std::tuple<QString, double, double, int>;
struct Cell {
    double value = 0;
    FigureOrigin origin = FigureOrigin::Unknown;
};
using Cells = std::map<Key, Cell>;

// The years the sample project uses: the actual year, the estimated year and two projected years.
const int UsedYears[] = {0, 2, 3, 4};

std::string Name(const Key& k) {
    const auto& [code, nIGDID, recId, year] = k;
    return QString("%1 %2 (RecID %3), year %4").arg(code).arg(nIGDID).arg(recId).arg(year).toStdString();
}

char Letter(FigureOrigin o) { return static_cast<char>(o); }

// Every stored figure of the project, read on `db` from `database` (the current one when empty).
Cells ReadCells(Database& db, const ProgramState& state, const QString& database = {}) {
    const QString table = database.isEmpty() ? QString(Tables::DBCMAProjectionDtl)
                                             : QString("`%1`.%2").arg(database, Tables::DBCMAProjectionDtl);
    QSqlQuery q = db.query(
        "SELECT cType,nIGDID,RecID," + YearColumnList() + ",cOrigin FROM " + table + " WHERE cCodeNo=? AND nProjID=?",
        {state.CurrentClientCode, state.CurrentProjectId});
    Cells cells;
    while (q.next()) {
        const YearValues values = ReadYearValues(q, 3);
        const YearOrigins origins = YearOrigins::fromText(q.value(3 + YearValues::Count));
        for (int y : UsedYears)
            cells[{q.value(0).toString().toUpper(), q.value(1).toDouble(), q.value(2).toDouble(), y}] = {values[y],
                                                                                                         origins[y]};
    }
    return cells;
}

// A figure the program computes in this project: a derived row of the list (the project's conditions as they stand),
// or an opening stock carried from the year before's closing (the opening grids take typing in the first shown year
// only).
bool Computed(const DerivedRows::Conditions& conditions, const Key& k) {
    const auto& [code, nIGDID, recId, year] = k;
    if (DerivedRows::Find(conditions, code, nIGDID, year, DerivedRows::FirstShownYear(1))) return true;
    for (const char* opening :
         {fc::OpeningStock, fc::OpeningRawMaterial, fc::OpeningWip, fc::OpeningFinished, fc::OpeningQuantity})
        if (code == opening && year >= 2) return true;
    return false;
}

// A typed figure a rule brings within its bound, which stays the user's: a stores' closing above what was there
// (the opening and the purchases) is brought down to it.
bool Bounded(const Key& k, const Cell& was, const Cell& now) {
    const auto& [code, nIGDID, recId, year] = k;
    return code == fc::StoresAndSpares &&
           (nIGDID == fc::StoresRows::MfcClosing || nIGDID == fc::StoresRows::OtherClosing) && now.value < was.value &&
           now.origin == was.origin;
}

struct Writer {
    const char* name;
    std::function<void(AppContext&)> run;
};

// Lays out, loads and stores a detail schedule as its window's Save does, unchanged; `meanwhile` runs between the
// load and the save.
void StoreDetailSchedule(AppContext& ctx, const QString& code, const std::function<void()>& meanwhile = {}) {
    ctx.state.FlagType = code;
    DetailSchedule s(ctx, code);
    s.SetCaptions();
    ctx.state.ParticularsHeading = s.captions().particularsHeading;
    FlexGridModel grid;
    FormatYearGrid(grid, ctx.state, false);
    s.FormatGridParticular(grid);
    s.LoadGridValues(grid);
    s.AfterLoad(grid, false);
    if (meanwhile) meanwhile();
    s.SaveGridValues(grid, {});
}

// Opens a panel code as its window does and stores it unchanged; `meanwhile` runs between the opening and the save.
void StorePanel(AppContext& ctx, const QString& code, const std::function<void()>& meanwhile = {}) {
    ctx.state.FlagType = code;
    PanelSchedule s(ctx, code);
    s.SetCaptions();
    FlexGridModel grid;
    s.UpdateGrid(grid);
    if (meanwhile) meanwhile();
    s.SaveGridValues(grid);
    // The grid shows who wrote each figure as stored.
    const Cells stored = ReadCells(ctx.db, ctx.state);
    for (int r = 2; r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, 0).isEmpty()) continue;
        for (int y : UsedYears) {
            const Key k{code, grid.ValueMatrix(r, 1), grid.ValueMatrix(r, 0), y};
            const auto it = stored.find(k);
            if (it != stored.end()) {
                EXPECT_EQ(Letter(FigureOriginOf(grid, r, 3 + y)), Letter(it->second.origin)) << Name(k) << " shown";
            }
        }
    }
}

// Another workstation stores the amount format.
void FormatStoredElsewhere(AppContext& ctx, const QString& format) {
    ctx.db.exec(QString("DELETE FROM %1 WHERE cType='AMTFORMAT'").arg(Tables::Listfill));
    ctx.db.exec(QString("INSERT INTO %1 (cType,cName) VALUES ('AMTFORMAT',?)").arg(Tables::Listfill), {format});
}

void StoreFormat(AppContext& ctx, const QString& format) {
    FormatStoredElsewhere(ctx, format);
    // The next computation takes the stored format, and refreshes the rows kept in the old one.
    Transaction tx(ctx.db);
    LockCurrentProject(ctx.db, ctx.state);
    CurrentProject::FollowStoredFormat(ctx);
    BalanceCashInHand(ctx);
    tx.commit();
}

const QList<Writer>& Writers() {
    static const QList<Writer> writers = {
        {"the statements and the figures they write back", [](AppContext& ctx) { BalanceCashInHand(ctx); }},
        {"the refresh of a settings save", [](AppContext& ctx) { ctx.refreshDerivedRows(ctx); }},
        {"the amount format changed to whole rupees and back",
         [](AppContext& ctx) {
             StoreFormat(ctx, "0");
             StoreFormat(ctx, "0.00");
         }},
        {"every detail schedule stored as it shows",
         [](AppContext& ctx) {
             for (const char* code :
                  {fc::ShareCapital, fc::StoresAndSpares, fc::ProvisionForTax, fc::StockInHand, fc::SundryCreditors,
                   fc::SundryDebtors, fc::TermLiabilities, fc::OtherCurrentLiabilities, fc::CashAndBank})
                 StoreDetailSchedule(ctx, code);
         }},
        {"every panel stored as it shows",
         [](AppContext& ctx) {
             for (const char* code :
                  {fc::GeneralReserve, fc::ProfitAndLossReserve, fc::OtherBankBorrowings, fc::ClosingRawMaterial,
                   fc::ClosingWip, fc::ClosingFinished, fc::OpeningRawMaterial, fc::ClosingStockDays, fc::CreditorDays,
                   fc::RawToWipAllocation})
                 StorePanel(ctx, code);
         }},
        {"schedules shown in paise and stored after another workstation changed the format to whole rupees",
         [](AppContext& ctx) {
             const auto elsewhere = [&] { FormatStoredElsewhere(ctx, "0"); };
             for (const char* code :
                  {fc::ShareCapital, fc::StoresAndSpares, fc::ProvisionForTax, fc::SundryCreditors}) {
                 StoreFormat(ctx, "0.00");
                 StoreDetailSchedule(ctx, code, elsewhere);
             }
             for (const char* code : {fc::GeneralReserve, fc::ProfitAndLossReserve, fc::ClosingRawMaterial}) {
                 StoreFormat(ctx, "0.00");
                 StorePanel(ctx, code, elsewhere);
             }
             StoreFormat(ctx, "0.00");
         }},
        {"the raw material's valuation ticked, Yes",
         [](AppContext& ctx) {
             ctx.state.FlagType = fc::ClosingRawMaterial;
             PanelSchedule s(ctx, fc::ClosingRawMaterial);
             s.SetCaptions();
             FlexGridModel grid;
             s.UpdateGrid(grid);
             ASSERT_TRUE(s.BoxClicked(grid, false, true));
         }},
        {"the statements over the ticked valuation", [](AppContext& ctx) { BalanceCashInHand(ctx); }},
        {"the loans' balances stored as they show",
         [](AppContext& ctx) {
             for (const char* code : {fc::TermLoanBalances, fc::InstalmentBalances, fc::CashCreditBalances}) {
                 FlexGridModel grid;
                 FormatYearGrid(grid, ctx.state, false);
                 LoanBalances::FillBalanceGrid(grid, ctx, code);
                 LoanBalances::SaveAndRebuild(grid, ctx, code);
             }
         }},
    };
    return writers;
}

class FigureWritersCensusTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        InstallDerivedRowRefresh(*ctx);
        prompt.defaultAnswer = Prompt::Answer::Yes;
        SampleBalanceSheet::SeedManufacturer(*ctx);
        ctx->state.BaseYear = 2023;
        ctx->state.AmountFormat = "0.00";
        StoreFormat(*ctx, "0.00");
        // The raw material, the work in process and the finished goods have what a valuation works from.
        PutRow(*ctx, fc::ClosingStockDays, 3, 30, "STEEL", Flat(45));
        PutRow(*ctx, fc::ClosingStockDays, 1, 31, "WIDGET", Flat(20));
        PutRow(*ctx, fc::RawToWipAllocation, 3, 1, "STEEL", Flat(100));
        PutRow(*ctx, fc::OpeningRawMaterial, 3, 1, "STEEL", Flat(900.4));
        BalanceCashInHand(*ctx);
        TypeEveryFigure();
    }

    // Every figure the user typed, as a save of what he typed stores it: in a row the program also computes, the
    // typed years take a computed year's figure rounded to whole rupees, then a figure with paise, then 0; the other
    // rows keep their figures and take the same three kinds in turn.
    void TypeEveryFigure() {
        const DerivedRows::Conditions conditions = DerivedRows::Conditions::Read(*ctx);
        const Cells cells = ReadCells(ctx->db, ctx->state);
        std::map<std::tuple<QString, double, double>, std::map<int, double>> rows;
        for (const auto& [k, cell] : cells) rows[{std::get<0>(k), std::get<1>(k), std::get<2>(k)}][std::get<3>(k)];
        int turn = 0;
        for (auto& [row, years] : rows) {
            const auto& [code, nIGDID, recId] = row;
            std::optional<double> computed;
            for (int y : UsedYears)
                if (Computed(conditions, {code, nIGDID, recId, y}) && !computed)
                    computed = cells.at({code, nIGDID, recId, y}).value;
            QStringList sets;
            QString origins(YearValues::Count, QChar(Letter(FigureOrigin::Typed)));
            for (int y : UsedYears) {
                const Key k{code, nIGDID, recId, y};
                // A figure the program computes is marked typed too, as an older row may have it: its writer must say
                // it is the program's.
                if (Computed(conditions, k)) continue;
                const double was = cells.at(k).value;
                const double typed = turn % 3 == 0   ? std::round(computed.value_or(was))
                                     : turn % 3 == 1 ? std::round(was) + 0.37
                                                     : 0;
                ++turn;
                sets << QString("%1=%2").arg(YearColumns[y]).arg(typed, 0, 'f', 2);
            }
            sets << QString("cOrigin='%1'").arg(origins);
            ctx->db.exec(QString("UPDATE %1 SET %2 WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=? AND RecID=?")
                             .arg(Tables::DBCMAProjectionDtl, sets.join(',')),
                         {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId, code, nIGDID, recId});
        }
    }
};

}  // namespace

TEST_F(FigureWritersCensusTest, EachWriterLeavesWhatItDoesNotComputeAsTypedAndWritesItsOwnAsPlaced) {
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        const Cells before = ReadCells(ctx->db, ctx->state);
        w.run(*ctx);
        if (HasFatalFailure()) return;
        const Cells after = ReadCells(ctx->db, ctx->state);
        const DerivedRows::Conditions conditions = DerivedRows::Conditions::Read(*ctx);
        for (const auto& [k, cell] : after) {
            const auto was = before.find(k);
            if (Computed(conditions, k)) {
                // A figure it computes, whatever it was, is the program's once written.
                if (was == before.end() || was->second.value != cell.value) {
                    EXPECT_EQ(Letter(cell.origin), Letter(FigureOrigin::Placed)) << Name(k) << " computed";
                }
                continue;
            }
            if (was == before.end()) {
                // A row stored new (an item's row of a schedule stored for the first time): nothing typed in it.
                EXPECT_NE(Letter(cell.origin), Letter(FigureOrigin::Typed)) << Name(k) << " new";
                EXPECT_EQ(cell.value, 0) << Name(k) << " new";
                continue;
            }
            if (Bounded(k, was->second, cell)) continue;
            EXPECT_EQ(cell.value, was->second.value) << Name(k) << " typed";
            EXPECT_EQ(Letter(cell.origin), Letter(was->second.origin)) << Name(k) << " typed";
        }
        for (const auto& [k, cell] : before)
            if (!Computed(conditions, k)) {
                EXPECT_TRUE(after.count(k)) << Name(k) << " gone";
            }
    }

    // Who wrote each figure reads alike on another workstation and from a restore point made now.
    const Cells written = ReadCells(ctx->db, ctx->state);
    AppContext other(AppPaths(root.path()), &prompt);
    other.state = ctx->state;
    other.db.open(ConnectionSettings(other, dbName));
    const Cells elsewhere = ReadCells(other.db, other.state);
    RestorePoints points(*ctx);
    ASSERT_FALSE(points.WriteRestorePoint().isEmpty());
    const RestorePoints::Scan scan = points.ScanFile();
    ASSERT_FALSE(scan.entries.isEmpty());
    const RestorePoints::Recovery r = points.Recover(scan.entries.last(), scan.paths.last());
    ASSERT_EQ(r.outcome, RestorePoints::Recovery::Outcome::Restored);
    const Cells restored = ReadCells(ctx->db, ctx->state, r.database);
    ctx->db.execText(QString("DROP DATABASE IF EXISTS `%1`").arg(r.database));
    int typed = 0, placed = 0;
    for (const auto& [k, cell] : written) {
        (cell.origin == FigureOrigin::Typed ? typed : placed) += 1;
        for (const auto* read : {&elsewhere, &restored}) {
            const auto it = read->find(k);
            ASSERT_NE(it, read->end()) << Name(k);
            EXPECT_EQ(it->second.value, cell.value) << Name(k);
            EXPECT_EQ(Letter(it->second.origin), Letter(cell.origin)) << Name(k);
        }
    }
    EXPECT_GT(typed, 0);
    EXPECT_GT(placed, 0);
}
