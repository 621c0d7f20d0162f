// Two workstations on one project: A deletes an item while B has an item-wise schedule open with figures typed
// for it. B's save stores no row of the deleted item, tells which item it was, and stores every total the schedule
// keeps as the sum of the item rows it stores, so the statements read no figure of the deleted item. Every window
// the statements drill down to (and the quantities sold of the menu) that lists items is walked, for a
// manufacturer and a trader.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSqlQuery>
#include <cmath>

#include "app/AppWindows.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/WidgetTestSupport.h"
#include "core/ClientMaster.h"
#include "core/Connection.h"
#include "core/CurrentProject.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "engine/StatementTable.h"
#include "entry/ItemAmountStore.h"
#include "entry/StatementDrillDown.h"
#include "grid/HeldAmount.h"
#include "platform/AppPaths.h"
#include "projects/ItemGoodsGrid.h"
#include "support/SampleBalanceSheet.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

const char* const kItemTypes[] = {fc::FinishedItem, fc::RawMaterialItem, fc::WipItem};

QStringList Text(const YearValues& v) {
    QStringList out;
    for (int y = 0; y < YearValues::Count; ++y) out << QString::number(v[y], 'g', 15);
    return out;
}
QStringList Text(const QMap<double, YearValues>& rows) {
    QStringList out;
    for (auto it = rows.begin(); it != rows.end(); ++it)
        out << QString::number(it.key()) + ": " + Text(it.value()).join(' ');
    return out;
}

QString KeptName(const char* type) { return QString("Kept %1").arg(type); }
QString GoneName(const char* type) { return QString("Gone %1").arg(type); }

class ItemDeletedElsewhereTest : public WindowTest {
protected:
    void registerWindows(WindowRegistry& registry) override { RegisterAppWindows(registry); }
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        InstallDerivedRowRefresh(*ctx);
        widgettest::showActive(*host);
    }
    // Workstation A: its own context and connection on the same database and project.
    std::unique_ptr<AppContext> workstation() {
        auto other = std::make_unique<AppContext>(AppPaths(root.path()), &promptA);
        other->state = ctx->state;
        other->db.open(ConnectionSettings(*other, dbName));
        InstallDerivedRowRefresh(*other);
        return other;
    }
    // A fresh project with a kept and a to-be-deleted item of every kind (numbered across the kinds).
    void makeProject(const QString& nature, int variant) {
        SampleBalanceSheet::MakeCurrent(
            *ctx, {.code = QString("GONE%1").arg(variant), .nature = nature, .unitType = 1, .projectionYears = 2});
        ctx->state.BaseYear = 2022;
        ctx->state.DataMonths = 12;
        ctx->state.AmountFormat = "0.00";
        ctx->state.varGenForm = false;
        int number = 0;
        for (const char* type : kItemTypes) {
            SampleBalanceSheet::PutItem(*ctx, ++number, type, KeptName(type));
            SampleBalanceSheet::PutItem(*ctx, ++number, type, GoneName(type));
        }
    }
    double itemNumber(const QString& name) {
        return ctx->db
            .scalar(QString("SELECT nIGDID FROM %1 WHERE cCodeNo=? AND nProjID=? AND cParticular=?")
                        .arg(Tables::DBCMAItemGoodsDtl),
                    ProjectKey::Current(ctx->state).params() << name)
            .toDouble();
    }
    // The stored rows of a code: nIGDID -> the ten years (summed over rows of one number).
    QMap<double, YearValues> storedRows(const char* table, const QString& code) {
        const bool itemWise = QString(table) == Tables::DBCMADirectExp;
        const QString years = itemWise ? "nActual1,nActual2,nEstimated,nProjected1,nProjected2,nProjected3,"
                                         "nProjected4,nProjected5,nProjected6,nProjected7"
                                       : YearColumnList();
        QSqlQuery q = ctx->db.query(
            QString("SELECT nIGDID,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND cType=?").arg(years, table),
            ProjectKey::Current(ctx->state).params() << code);
        QMap<double, YearValues> rows;
        while (q.next())
            for (int y = 0; y < YearValues::Count; ++y) rows[q.value(0).toDouble()][y] += q.value(1 + y).toDouble();
        return rows;
    }
    // Types a figure into a cell as the user does, and moves on.
    void type(FlexGrid* g, int row, int col, const QString& text) {
        g->Select(row, col);
        g->setFocus();
        widgettest::typeFocused(g, text + "\r");
        QApplication::processEvents();
    }
    // Deletes an item on workstation A, through its item list.
    void deleteOnA(AppContext& a, const QString& type, const QString& name) {
        ItemGoodsGrid lists(a);
        FlexGridModel g;
        lists.LoadGridRows(g, type);
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 1) == name) {
                ASSERT_TRUE(lists.DeleteGridRow(g, {r, 1}, type)) << name.toStdString();
                return;
            }
        FAIL() << "no item " << name.toStdString() << " on A";
    }

    ScriptedPrompt promptA;
};

// One window the statements (or the menu) open on a code.
struct Target {
    QString window;
    QString code;
    QString statement;
};

}  // namespace

TEST_F(ItemDeletedElsewhereTest, ASaveAfterAnotherWorkstationDeletedAnItemStoresNoFigureOfIt) {
    promptA.defaultAnswer = Prompt::Answer::Yes;
    int variant = 0;
    QStringList walked, withTotal;
    for (const QString nature : {"Manufacturer", "Trader"}) {
        const QString account = nature == "Manufacturer" ? "PNLMFC" : "PNLTRD";
        QList<Target> targets{{"frmDirectExp", fc::QuantitySold, ""}};
        for (const QString& section : {account, QString("BSHTCR"), QString("BSHTDR")})
            for (int row = 0; row < 60; ++row)
                if (const auto t = SelectOptionTarget(section, row, "01", nature)) {
                    const Target target{t->window, t->code, account};
                    bool known = false;
                    for (const Target& k : targets)
                        known = known || (k.window == target.window && k.code == target.code);
                    if (!known) targets << target;
                }
        for (const Target& t : targets) {
            SCOPED_TRACE(QString("%1 %2, %3").arg(t.window, t.code, nature).toStdString());
            makeProject(nature, ++variant);
            ctx->state.FlagType = t.code;
            ctx->state.StatementType = t.statement;
            host->UnloadChildForms();
            QApplication::processEvents();
            prompt.answers.clear();
            prompt.defaultAnswer = Prompt::Answer::No;
            QWidget* w = host->openWindow(t.window);
            QApplication::processEvents();
            if (!w) continue;
            FlexGrid* g = w->findChild<FlexGrid*>("Grid");
            if (!g || !g->hasCellKinds()) continue;
            // The rows of the window's items: a kept and a gone item of one kind, both shown.
            int keptRow = -1, goneRow = -1;
            const char* kind = nullptr;
            for (const char* type : kItemTypes) {
                int kr = -1, gr = -1;
                for (int r = g->FixedRows(); r < g->Rows(); ++r) {
                    if (g->TextMatrix(r, 1).isEmpty()) continue;
                    if (g->ValueMatrix(r, 1) == itemNumber(KeptName(type)) &&
                        g->TextMatrix(r, 2).compare(KeptName(type), Qt::CaseInsensitive) == 0)
                        kr = r;
                    if (g->ValueMatrix(r, 1) == itemNumber(GoneName(type)) &&
                        g->TextMatrix(r, 2).compare(GoneName(type), Qt::CaseInsensitive) == 0)
                        gr = r;
                }
                if (kr >= 0 && gr >= 0) {
                    keptRow = kr;
                    goneRow = gr;
                    kind = type;
                    break;
                }
            }
            if (!kind) continue;
            // The first year both rows take typing in.
            int col = -1;
            for (int c = 3; c < g->Cols() && col < 0; ++c)
                if (g->isColVisible(c) && g->model().TakesTyping(keptRow, c) && g->model().TakesTyping(goneRow, c) &&
                    g->TextMatrix(1, c) != "%")
                    col = c;
            if (col < 0) continue;
            walked << t.code;
            int totalRow = -1;
            for (int r = g->FixedRows(); r < g->Rows(); ++r)
                if (g->TextMatrix(r, 2).toUpper() == "TOTAL" && g->model().CellKindAt(r, col) == CellKind::Computed)
                    totalRow = r;
            type(g, keptRow, col, "150.25");
            type(g, goneRow, col, "777.50");
            if (totalRow >= 0) {
                withTotal << t.code;
                EXPECT_EQ(g->ValueMatrix(totalRow, col), 150.25 + 777.50) << "the window counts both before";
            }
            const double totalNumber = totalRow >= 0 ? g->ValueMatrix(totalRow, 1) : -1;
            const double gone = itemNumber(GoneName(kind));
            const QString goneShown = g->TextMatrix(goneRow, 2);
            {
                auto a = workstation();
                deleteOnA(*a, kind, GoneName(kind));
                ASSERT_FALSE(HasFatalFailure());
                a->db.close();
            }
            prompt.messages.clear();
            cmd* save = w->findChild<cmd*>("CmdSave");
            if (!save) save = w->findChild<cmd*>("cmdSave");
            ASSERT_NE(save, nullptr);
            save->click();
            QApplication::processEvents();

            const char* table = t.window == "frmDirectExp" ? Tables::DBCMADirectExp : Tables::DBCMAProjectionDtl;
            const QMap<double, YearValues> rows = storedRows(table, t.code);
            EXPECT_FALSE(rows.contains(gone)) << "a row of the deleted item was stored";
            // Nor under any other code the save writes (an opening carried from a closing, a derived row).
            for (const char* any : {Tables::DBCMADirectExp, Tables::DBCMAProjectionDtl})
                EXPECT_EQ(
                    ctx->db
                        .scalar(QString("SELECT COUNT(*) FROM %1 WHERE cCodeNo=? AND nProjID=? AND nIGDID=?").arg(any),
                                ProjectKey::Current(ctx->state).params() << gone)
                        .toInt(),
                    0)
                    << any << " holds a row of the deleted item";
            const double keptNumber = itemNumber(KeptName(kind));
            ASSERT_TRUE(rows.contains(keptNumber)) << "the kept item's figures were not stored";
            bool told = false;
            for (const QString& m : prompt.messages)
                told = told || (m.contains("deleted on another computer") && m.contains(goneShown));
            EXPECT_TRUE(told) << "the user is not told which item: " << prompt.messages.join(" / ").toStdString();
            if (totalRow < 0) continue;
            // The stored total is the sum of the stored item rows, in every year.
            YearValues items, total;
            for (auto it = rows.begin(); it != rows.end(); ++it) {
                if (it.key() == totalNumber) total = it.value();
                if (it.key() > 0 && it.key() < fc::FirstHeadingRow)
                    for (int y = 0; y < YearValues::Count; ++y) items[y] += it.value()[y];
            }
            for (int y = 0; y < YearValues::Count; ++y)
                EXPECT_NEAR(total[y], HeldAmount(items[y], "0.00"), 0.001) << "year " << y;
            bool typedYear = false;
            for (int y = 0; y < YearValues::Count; ++y) typedYear = typedYear || std::abs(total[y] - 150.25) < 1e-9;
            EXPECT_TRUE(typedYear) << "the kept item's typed figure is the total of its year";
            // The window shows what is stored: the kept item's figure as its total.
            for (int r = g->FixedRows(); r < g->Rows(); ++r) {
                if (g->TextMatrix(r, 2).toUpper() == "TOTAL") {
                    EXPECT_EQ(g->ValueMatrix(r, col), 150.25);
                }
            }
            // The statements follow: the sales the profit and loss account reads are the stored total.
            if (t.code == fc::Sales) {
                ItemAmountStore::RecomputePnL(*ctx);
                const YearValues sales = StatementTable::ReadRow(ctx->db, Tables::DBCMATmpTable, 1);
                const YearValues excise = rows.value(fc::SalesRows::Excise);
                for (int y = 0; y < YearValues::Count; ++y)
                    EXPECT_NEAR(sales[y], total[y] - excise[y], 0.001) << "sales of year " << y;
            }
            // A fresh derivation of the stored rows changes none of them.
            ctx->refreshDerivedRows(*ctx);
            EXPECT_EQ(Text(storedRows(table, t.code)), Text(rows)) << "the stored rows are not what a derivation gives";
        }
    }
    host->UnloadChildForms();
    // The census reached the item-wise schedules: sales, purchases, quantities and the trade schedules.
    for (const char* code : {fc::Sales, fc::Purchases, fc::QuantitySold, fc::SundryDebtors, fc::SundryCreditors})
        EXPECT_TRUE(walked.contains(code)) << code << " not walked: " << walked.join(", ").toStdString();
    for (const char* code : {fc::Sales, fc::SundryDebtors, fc::SundryCreditors})
        EXPECT_TRUE(withTotal.contains(code)) << code << " has no total: " << withTotal.join(", ").toStdString();
}

// Older data: sales with figures under an item number no item list holds, and a TOTAL that counts them. The opening
// that brings the project to another amount format keeps that TOTAL (never 0) and says the schedule was not computed
// again; so does an item's deletion, once the deletion is stored.
TEST_F(ItemDeletedElsewhereTest, ATotalOverFiguresOfNoListedItemIsKeptAtOpeningAndTold) {
    SampleBalanceSheet::MakeCurrent(*ctx, {.code = "OLDER", .nature = "Trader", .unitType = 1, .projectionYears = 2});
    ClientRecord client = BlankClientRecord();
    client.cCodeNo = "OLDER";
    client.cStatus = "01";
    client.cName = "OLDER CLIENT";
    ClientMaster(*ctx).saveClient(client);
    SampleBalanceSheet::PutItem(*ctx, 1, fc::FinishedItem, "RICE");
    SampleBalanceSheet::PutItem(*ctx, 2, fc::FinishedItem, "WHEAT");
    using SampleBalanceSheet::Years;
    SampleBalanceSheet::PutDirectExp(*ctx, fc::Sales, 1, 1, "RICE", Years({100, 0, 120}));
    SampleBalanceSheet::PutDirectExp(*ctx, fc::Sales, 9, 2, "MAIZE", Years({40, 0, 48}));
    SampleBalanceSheet::PutDirectExp(*ctx, fc::Sales, fc::SalesRows::Total, 3, "TOTAL", Years({140, 0, 168}));
    const auto total = [&] { return storedRows(Tables::DBCMADirectExp, fc::Sales).value(fc::SalesRows::Total); };
    const YearValues before = total();
    ctx->db.exec(QString("DELETE FROM %1 WHERE cType='AMTFORMAT'").arg(Tables::Listfill));
    ctx->db.exec(QString("INSERT INTO %1 (cType, cName) VALUES ('AMTFORMAT', '0')").arg(Tables::Listfill));
    ctx->db.exec(QString("UPDATE %1 SET %2='0.00' WHERE cCodeNo=?")
                     .arg(Tables::DBCMAAdditionalInfo, CurrentProject::DerivedFormatColumn),
                 {"OLDER"});
    prompt.messages.clear();
    ctx->state.CurrentClientCode = "OLDER";
    ctx->state.CurrentProjectId = 1;
    const SelectionView view = CurrentProject(*ctx).LoadCurrentProject();
    EXPECT_EQ(view.followUp, SelectionView::FollowUp::None);
    EXPECT_EQ(ctx->state.AmountFormat, "0");
    EXPECT_EQ(Text(total()), Text(before)) << "the total is kept as stored at the opening";
    ASSERT_EQ(prompt.messages.size(), 1) << prompt.messages.join(" / ").toStdString();
    EXPECT_TRUE(prompt.messages[0].startsWith("Sales Amount Details: the TOTAL was not computed again"))
        << prompt.messages[0].toStdString();

    // The user deletes another item: the deletion's refresh keeps the total too, and says so after it.
    prompt.messages.clear();
    prompt.defaultAnswer = Prompt::Answer::Yes;
    ItemGoodsGrid lists(*ctx);
    FlexGridModel g;
    lists.LoadGridRows(g, fc::FinishedItem);
    ASSERT_EQ(g.TextMatrix(2, 1), "WHEAT");
    ASSERT_TRUE(lists.DeleteGridRow(g, {2, 1}, fc::FinishedItem));
    EXPECT_EQ(Text(total()), Text(before));
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_TRUE(prompt.messages.last().startsWith("Sales Amount Details: the TOTAL was not computed again"))
        << prompt.messages.join(" / ").toStdString();
}
