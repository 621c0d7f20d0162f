// Two workstations on one project: A deletes an item while B has an item-wise schedule open with figures typed
// for it (and, in a second round, adds a new item of the same kind that takes the freed number). B's save stores
// no figure of the deleted item, under its number or the new item's, tells which item it was, and stores every
// total the schedule keeps as the sum of the item rows it stores, so the statements read no figure of the deleted
// item. Every window the statements drill down to, or a menu item opens on a code, that lists items is walked, for
// a manufacturer and a trader.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

#include "app/AppWindows.h"
#include "app/MainMenus.h"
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
#include "engine/ItemsOnFile.h"
#include "engine/StatementTable.h"
#include "entry/DetailScheduleLayout.h"
#include "entry/ItemAmountLayout.h"
#include "entry/ItemAmountStore.h"
#include "entry/ProductionRatios.h"
#include "entry/StatementDrillDown.h"
#include "grid/FormatAmount.h"
#include "grid/HeldAmount.h"
#include "grid/StoredFigure.h"
#include "grid/YearGridLayouts.h"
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

// One window the statements (or the menu) open on a code.
struct Target {
    QString window;
    QString code;
    QString statement;
};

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
    // A fresh project with a kept and a to-be-deleted item of every kind (numbered across the kinds, the kept
    // items first).
    void makeProject(const QString& nature, int variant) {
        SampleBalanceSheet::MakeCurrent(
            *ctx, {.code = QString("GONE%1").arg(variant), .nature = nature, .unitType = 1, .projectionYears = 2});
        ctx->state.BaseYear = 2022;
        ctx->state.DataMonths = 12;
        ctx->state.AmountFormat = "0.00";
        ctx->state.varGenForm = false;
        int number = 0;
        for (const char* type : kItemTypes) SampleBalanceSheet::PutItem(*ctx, ++number, type, KeptName(type));
        for (const char* type : kItemTypes) SampleBalanceSheet::PutItem(*ctx, ++number, type, GoneName(type));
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
    // On workstation A: deletes the item `name` and, with `reuse`, every to-be-deleted item numbered above it
    // first, then adds a new item of its kind, which takes its number. Returns the number.
    double deleteOnA(const QString& type, const QString& name, bool reuse) {
        const double number = itemNumber(name);
        auto a = workstation();
        if (reuse)
            for (int k = int(std::size(kItemTypes)) - 1; k >= 0; --k)
                if (itemNumber(GoneName(kItemTypes[k])) > number) deleteOnA(*a, kItemTypes[k], GoneName(kItemTypes[k]));
        deleteOnA(*a, type, name);
        if (reuse && !HasFatalFailure()) {
            ItemGoodsGrid lists(*a);
            FlexGridModel g;
            lists.LoadGridRows(g, type);
            g.setRows(g.Rows() + 1);
            g.setTextMatrix(g.Rows() - 2, 1, "New " + type);
            g.setTextMatrix(g.Rows() - 2, 2, "Kg");
            EXPECT_TRUE(lists.SaveGridRows(g, type));
            EXPECT_EQ(itemNumber("New " + type), number) << "the new item does not take the freed number";
        }
        a->db.close();
        return number;
    }
    // Every figure stored under an item number in the item-wise tables, as text (empty when none is stored).
    QStringList figuresOf(double number) {
        QStringList out;
        for (const char* table : {Tables::DBCMADirectExp, Tables::DBCMAProjectionDtl}) {
            QSqlQuery q = ctx->db.query(QString("SELECT cType,%1 FROM %2 WHERE cCodeNo=? AND nProjID=? AND nIGDID=?")
                                            .arg(YearColumnList(), table),
                                        ProjectKey::Current(ctx->state).params() << number);
            while (q.next())
                for (int y = 0; y < YearValues::Count; ++y)
                    if (q.value(1 + y).toDouble() != 0)
                        out << QString("%1 %2 year %3: %4")
                                   .arg(table, q.value(0).toString())
                                   .arg(y)
                                   .arg(q.value(1 + y).toDouble());
        }
        QSqlQuery q = ctx->db.query(QString("SELECT nIGDIDr,nIGDIDc,nValue FROM %1 WHERE cCodeNo=? AND nProjID=? AND "
                                            "(nIGDIDr=? OR nIGDIDc=?) AND nValue<>0")
                                        .arg(Tables::DBCMAProductRatio),
                                    ProjectKey::Current(ctx->state).params() << number << number);
        while (q.next())
            out << QString("ratio %1/%2: %3")
                       .arg(q.value(0).toDouble())
                       .arg(q.value(1).toDouble())
                       .arg(q.value(2).toDouble());
        return out;
    }
    // A grid that lists items down its rows (number in column 2, name in column 4) and across its columns (name in
    // row 0, number in row 1): the production ratios. Ratios are typed for a kept input and output and for the
    // to-be-deleted ones; A deletes those two (with `reuse`, a new item of the output's kind then takes the
    // output's number); B saves. False, and nothing done, for any other grid.
    bool matrixCase(QWidget* w, FlexGrid* g, bool reuse) {
        auto column = [&](const QString& name) {
            for (int c = ProductionRatios::FirstRatioCol; c < g->Cols(); ++c)
                if (g->ValueMatrix(1, c) == itemNumber(name) &&
                    g->TextMatrix(0, c).compare(name, Qt::CaseInsensitive) == 0)
                    return c;
            return -1;
        };
        auto row = [&](const QString& name) {
            for (int r = ProductionRatios::FirstInputRow; r < g->Rows(); ++r)
                if (g->ValueMatrix(r, 2) == itemNumber(name) &&
                    g->TextMatrix(r, 4).compare(name, Qt::CaseInsensitive) == 0)
                    return r;
            return -1;
        };
        const char *in = nullptr, *out = nullptr;
        for (const char* type : kItemTypes) {
            if (!out && g->Cols() > ProductionRatios::FirstRatioCol && column(KeptName(type)) >= 0 &&
                column(GoneName(type)) >= 0)
                out = type;
            if (!in && g->Cols() > 4 && row(KeptName(type)) >= 0 && row(GoneName(type)) >= 0) in = type;
        }
        if (!in || !out) return false;
        const double keptIn = itemNumber(KeptName(in)), keptOut = itemNumber(KeptName(out));
        const double goneIn = itemNumber(GoneName(in)), goneOut = itemNumber(GoneName(out));
        const QString goneInShown = g->TextMatrix(row(GoneName(in)), 4);
        const QString goneOutShown = g->TextMatrix(0, column(GoneName(out)));
        type(g, row(KeptName(in)), column(KeptName(out)), "1.25");
        type(g, row(GoneName(in)), column(KeptName(out)), "2.5");
        type(g, row(KeptName(in)), column(GoneName(out)), "3.75");
        type(g, row(GoneName(in)), column(GoneName(out)), "5");
        deleteOnA(out, GoneName(out), reuse);
        if (itemNumber(GoneName(in)) != 0) deleteOnA(in, GoneName(in), false);
        if (HasFatalFailure()) return true;
        clickSave(w);
        if (HasFatalFailure()) return true;
        EXPECT_EQ(figuresOf(goneIn), QStringList()) << "a ratio of the deleted input was stored";
        EXPECT_EQ(figuresOf(goneOut), QStringList()) << "a ratio of the deleted output was stored";
        EXPECT_EQ(ctx->db
                      .scalar(QString("SELECT nValue FROM %1 WHERE cCodeNo=? AND nProjID=? AND nIGDIDr=? AND nIGDIDc=?")
                                  .arg(Tables::DBCMAProductRatio),
                              ProjectKey::Current(ctx->state).params() << keptIn << keptOut)
                      .toDouble(),
                  1.25)
            << "the kept items' ratio was not stored";
        EXPECT_TRUE(told(goneInShown) && told(goneOutShown))
            << "the user is not told which items: " << prompt.messages.join(" / ").toStdString();
        return true;
    }
    // A fresh project (`variant`) of `nature` with the window of `t` open on it; its grid, or null when it has none
    // that lists items (`window` gets the window).
    FlexGrid* openOnFreshProject(const Target& t, const QString& nature, int variant, QWidget*& window) {
        makeProject(nature, variant);
        ctx->state.FlagType = t.code;
        ctx->state.StatementType = t.statement;
        host->UnloadChildForms();
        QApplication::processEvents();
        prompt.answers.clear();
        prompt.defaultAnswer = Prompt::Answer::No;
        window = host->openWindow(t.window);
        QApplication::processEvents();
        if (!window) return nullptr;
        FlexGrid* g = window->findChild<FlexGrid*>("Grid");
        return g && g->hasCellKinds() ? g : nullptr;
    }
    // The user clicks the window's Save, with the messages of earlier steps forgotten.
    void clickSave(QWidget* w) {
        prompt.messages.clear();
        cmd* save = w->findChild<cmd*>("CmdSave");
        if (!save) save = w->findChild<cmd*>("cmdSave");
        ASSERT_NE(save, nullptr);
        save->click();
        QApplication::processEvents();
    }
    bool told(const QString& name) {
        for (const QString& m : prompt.messages)
            if (m.contains("deleted on another computer") && m.contains(name)) return true;
        return false;
    }
    // Workstation A's item-wise window of `code` as it loads and saves: `figures` put into column `col` of the
    // rows of the named items, then saved.
    void saveOnA(AppContext& a, const QString& code, int col, const QMap<QString, double>& figures) {
        const ItemAmountLayout::Captions c = ItemAmountLayout::SetCaptions(code, a.state);
        a.state.ParticularsHeading = c.particularsHeading;
        FlexGridModel g;
        ASSERT_TRUE(FormatExpenseGrid(g, a.state));
        ItemAmountLayout::BuildFixedRows(g, code, a.state, ReadGoodsItems(a, c.itemType));
        ItemAmountStore store(a, code, false);
        store.LoadAmountRows(g, false);
        int put = 0;
        for (int r = 2; r < g.Rows(); ++r)
            if (figures.contains(g.TextMatrix(r, 2))) {
                const double v = figures.value(g.TextMatrix(r, 2));
                SetStoredFigure(g, r, col, v, FormatAmount(v, a.state.AmountFormat));
                ++put;
            }
        ASSERT_EQ(put, figures.size()) << "A's window lists other items";
        ASSERT_TRUE(store.SaveAmountRows(g, false, false));
    }
    // On A: a new item of `type` named `name` through the item list; its number.
    double addOnA(AppContext& a, const QString& type, const QString& name) {
        ItemGoodsGrid lists(a);
        FlexGridModel g;
        lists.LoadGridRows(g, type);
        g.setRows(g.Rows() + 1);
        g.setTextMatrix(g.Rows() - 2, 1, name);
        g.setTextMatrix(g.Rows() - 2, 2, "Kg");
        EXPECT_TRUE(lists.SaveGridRows(g, type));
        return itemNumber(name);
    }

    ScriptedPrompt promptA;
};

// The windows the statements drill down to, then those a menu item opens on a code, for a business of `nature`.
QList<Target> ItemWindows(const QString& nature) {
    const QString account = nature == "Manufacturer" ? "PNLMFC" : "PNLTRD";
    QList<Target> targets;
    auto add = [&](const Target& target) {
        bool known = false;
        for (const Target& k : targets) known = known || (k.window == target.window && k.code == target.code);
        if (!known) targets << target;
    };
    for (const QString& section : {account, QString("BSHTCR"), QString("BSHTDR")})
        for (int row = 0; row < 60; ++row)
            if (const auto t = SelectOptionTarget(section, row, "01", nature)) add({t->window, t->code, account});
    for (const MenuEntry& e : MainMenuTable()) {
        const MenuAction& a = e.action;
        if (e.kind != MenuEntryKind::Item || a.window.isEmpty() || !a.setFlagType) continue;
        if (a.statement == StatementRule::SensitivityByNature) continue;  // the growth rates, not the figures
        add({a.window, a.flagType,
             a.statement == StatementRule::Fixed      ? a.statementType
             : a.statement == StatementRule::ByNature ? account
                                                      : QString()});
    }
    return targets;
}

}  // namespace

TEST_F(ItemDeletedElsewhereTest, ASaveAfterAnotherWorkstationDeletedAnItemStoresNoFigureOfIt) {
    promptA.defaultAnswer = Prompt::Answer::Yes;
    int variant = 0;
    QStringList walked, withTotal;
    for (const QString nature : {"Manufacturer", "Trader"}) {
        const QString account = nature == "Manufacturer" ? "PNLMFC" : "PNLTRD";
        const QList<Target> targets = ItemWindows(nature);
        for (const Target& t : targets)
            for (const bool reuse : {false, true}) {
                SCOPED_TRACE(
                    QString("%1 %2, %3%4").arg(t.window, t.code, nature, reuse ? ", number reused" : "").toStdString());
                QWidget* w = nullptr;
                FlexGrid* g = openOnFreshProject(t, nature, ++variant, w);
                if (!g) continue;
                if (matrixCase(w, g, reuse)) {
                    ASSERT_FALSE(HasFatalFailure());
                    walked << t.code;
                    continue;
                }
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
                    if (g->isColVisible(c) && g->model().TakesTyping(keptRow, c) &&
                        g->model().TakesTyping(goneRow, c) && g->TextMatrix(1, c) != "%")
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
                deleteOnA(kind, GoneName(kind), reuse);
                ASSERT_FALSE(HasFatalFailure());
                clickSave(w);
                ASSERT_FALSE(HasFatalFailure());

                const char* table = t.window == "frmDirectExp" ? Tables::DBCMADirectExp : Tables::DBCMAProjectionDtl;
                const QMap<double, YearValues> rows = storedRows(table, t.code);
                // No figure under its number (the new item's, when it took it), nor under any other code the save
                // writes (an opening carried from a closing, a derived row).
                EXPECT_EQ(figuresOf(gone), QStringList()) << "a figure of the deleted item was stored";
                if (!reuse) {
                    EXPECT_FALSE(rows.contains(gone)) << "a row of the deleted item was stored";
                    for (const char* any : {Tables::DBCMADirectExp, Tables::DBCMAProjectionDtl})
                        EXPECT_EQ(
                            ctx->db
                                .scalar(QString("SELECT COUNT(*) FROM %1 WHERE cCodeNo=? AND nProjID=? AND nIGDID=?")
                                            .arg(any),
                                        ProjectKey::Current(ctx->state).params() << gone)
                                .toInt(),
                            0)
                            << any << " holds a row of the deleted item";
                }
                const double keptNumber = itemNumber(KeptName(kind));
                ASSERT_TRUE(rows.contains(keptNumber)) << "the kept item's figures were not stored";
                EXPECT_TRUE(told(goneShown))
                    << "the user is not told which item: " << prompt.messages.join(" / ").toStdString();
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
                EXPECT_EQ(Text(storedRows(table, t.code)), Text(rows))
                    << "the stored rows are not what a derivation gives";
            }
    }
    host->UnloadChildForms();
    // The census reached the item-wise schedules: sales, purchases, quantities, the trade schedules and the
    // production ratios.
    for (const char* code :
         {fc::Sales, fc::Purchases, fc::QuantitySold, fc::SundryDebtors, fc::SundryCreditors, fc::InputsPerFinished})
        EXPECT_TRUE(walked.contains(code)) << code << " not walked: " << walked.join(", ").toStdString();
    for (const char* code : {fc::Sales, fc::SundryDebtors, fc::SundryCreditors})
        EXPECT_TRUE(withTotal.contains(code)) << code << " has no total: " << withTotal.join(", ").toStdString();
}

// Two workstations on one project: B has an item-wise window open (sales, quantities, purchases) when A adds an item
// (or gives a deleted item's number to a new one, or stores the first figures of an item B lists without any) and
// saves its figures there. B's save keeps A's figures (or stores B's own for an item B typed them for: one row an
// item), derives the sales total (and the export amount after it) from every item row stored, names an item B did not
// list after "Record Saved Successfully", and shows the item.
TEST_F(ItemDeletedElsewhereTest, ASaveAfterAnotherWorkstationAddedAnItemCountsItsFigures) {
    promptA.defaultAnswer = Prompt::Answer::Yes;
    enum class Added { NewItem, FreedNumber, ListedWithoutFigures, ListedAndTypedHere };
    struct Case {
        QString nature;
        QString code;
        Added added;
    };
    const QList<Case> cases{
        {"Trader", fc::Sales, Added::NewItem},
        {"Manufacturer", fc::Sales, Added::NewItem},
        {"Trader", fc::Sales, Added::FreedNumber},
        {"Trader", fc::Sales, Added::ListedWithoutFigures},
        {"Manufacturer", fc::Sales, Added::ListedAndTypedHere},
        {"Trader", fc::Purchases, Added::NewItem},
        {"Manufacturer", fc::QuantitySold, Added::FreedNumber},
        {"Trader", fc::QuantitySold, Added::ListedWithoutFigures},
    };
    int variant = 100;
    for (const Case& k : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(k.nature, k.code).arg(int(k.added)).toStdString());
        makeProject(k.nature, ++variant);
        ctx->state.FlagType = k.code;
        ctx->state.StatementType = k.nature == "Trader" ? "PNLTRD" : "PNLMFC";
        const QString itemType = ItemAmountLayout::SetCaptions(k.code, ctx->state).itemType;
        ASSERT_FALSE(itemType.isEmpty());
        const QString kept = KeptName(itemType.toUtf8().constData());
        const QString gone = GoneName(itemType.toUtf8().constData());
        const bool listedHere = k.added == Added::ListedWithoutFigures || k.added == Added::ListedAndTypedHere;
        if (listedHere) {
            auto a = workstation();
            addOnA(*a, itemType, "Late Item");
        }
        host->UnloadChildForms();
        QApplication::processEvents();
        QWidget* w = host->openWindow("frmDirectExp");
        ASSERT_NE(w, nullptr);
        QApplication::processEvents();
        FlexGrid* g = w->findChild<FlexGrid*>("Grid");
        ASSERT_NE(g, nullptr);
        auto rowOf = [&](const QString& name) {
            for (int r = 2; r < g->Rows(); ++r)
                if (g->TextMatrix(r, 2).compare(name, Qt::CaseInsensitive) == 0) return r;
            return -1;
        };
        ASSERT_GE(rowOf(kept), 0);
        int col = -1;
        for (int c = 3; c < g->Cols() && col < 0; ++c)
            if (g->isColVisible(c) && g->model().TakesTyping(rowOf(kept), c) && g->TextMatrix(1, c) != "%") col = c;
        ASSERT_GE(col, 0);
        // B's typing: the kept item (and the listed item's own figure).
        type(g, rowOf(kept), col, "1000.55");
        if (k.added == Added::ListedAndTypedHere) type(g, rowOf("Late Item"), col, "555.25");
        const bool sales = k.code == fc::Sales;
        const int exportPercentRow = sales ? rowOf("% of Export Sales") : -1;
        if (sales) {
            ASSERT_GE(exportPercentRow, 0);
            type(g, exportPercentRow, col, "10");
        }
        // A adds the item and saves its figures.
        QString added = "Added Item";
        {
            auto a = workstation();
            if (k.added == Added::NewItem) addOnA(*a, itemType, added);
            if (k.added == Added::FreedNumber) {
                const double freed = deleteOnA(itemType, gone, true);
                added = "New " + itemType;
                ASSERT_EQ(itemNumber(added), freed);
            }
            if (listedHere) added = "Late Item";
            saveOnA(*a, k.code, col, {{added, 777.45}});
            if (HasFatalFailure()) return;
            a->db.close();
        }
        const double addedNumber = itemNumber(added);
        clickSave(w);
        ASSERT_FALSE(HasFatalFailure());

        const QMap<double, YearValues> rows = storedRows(Tables::DBCMADirectExp, k.code);
        const int year = col - 3;  // the amount layout's first year column is 3, percentages between the years
        const int y = year == 0 ? 0 : (year + 1) / 2;
        // One row an item: A's figure kept (or B's, typed for the item here), B's kept item.
        EXPECT_EQ(ctx->db
                      .scalar(QString("SELECT COUNT(*) FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=? AND nIGDID=?")
                                  .arg(Tables::DBCMADirectExp),
                              ProjectKey::Current(ctx->state).params() << k.code << addedNumber)
                      .toInt(),
                  1);
        const double addedFigure = k.added == Added::ListedAndTypedHere ? 555.25 : 777.45;
        EXPECT_DOUBLE_EQ(rows.value(addedNumber)[y], addedFigure);
        EXPECT_DOUBLE_EQ(rows.value(itemNumber(kept))[y], 1000.55);
        // B is told after the save, naming an item it did not list.
        ASSERT_FALSE(prompt.messages.isEmpty());
        EXPECT_EQ(prompt.messages.first(), "Record Saved Successfully");
        const bool toldAdded = prompt.messages.size() > 1 &&
                               prompt.messages.last().contains("added on another computer") &&
                               prompt.messages.last().contains("\"" + added + "\"");
        EXPECT_EQ(toldAdded, !listedHere) << prompt.messages.join(" / ").toStdString();
        // The window shows the item as stored.
        ASSERT_GE(rowOf(added), 0) << "the window does not show the added item";
        EXPECT_EQ(g->ValueMatrix(rowOf(added), col), addedFigure);
        if (!sales) continue;
        // The total counts every stored item; the export amount follows it; the window and the statements agree.
        YearValues items;
        for (auto it = rows.begin(); it != rows.end(); ++it)
            if (ItemsOnFile::IsItemNumber(it.key()))
                for (int v = 0; v < YearValues::Count; ++v) items[v] += it.value()[v];
        const YearValues total = rows.value(fc::SalesRows::Total);
        for (int v = 0; v < YearValues::Count; ++v)
            EXPECT_NEAR(total[v], HeldAmount(items[v], "0.00"), 0.001) << "year " << v;
        EXPECT_NEAR(total[y], 1000.55 + addedFigure, 0.001);
        EXPECT_NEAR(rows.value(fc::SalesRows::Export)[y], HeldAmount((1000.55 + addedFigure) / 10, "0.00"), 0.001);
        int totalRow = rowOf("TOTAL");
        ASSERT_GE(totalRow, 0);
        EXPECT_NEAR(g->ValueMatrix(totalRow, col), 1000.55 + addedFigure, 0.001);
        ItemAmountStore::RecomputePnL(*ctx);
        const YearValues pnlSales = StatementTable::ReadRow(ctx->db, Tables::DBCMATmpTable, 1);
        const YearValues excise = rows.value(fc::SalesRows::Excise);
        EXPECT_NEAR(pnlSales[y], total[y] - excise[y], 0.001);
        // A fresh derivation of the stored rows changes none of them.
        ctx->refreshDerivedRows(*ctx);
        EXPECT_EQ(Text(storedRows(Tables::DBCMADirectExp, k.code)), Text(rows));
    }
    host->UnloadChildForms();
}

// The year-grid schedules that list items (the detail schedules and the side panels): B has one open with a figure
// typed for an item when A adds an item of that kind and stores a figure for it in the schedule. B's save keeps A's
// row, stores one row an item, counts it in the schedule's stored total, and says so after the save.
TEST_F(ItemDeletedElsewhereTest, AYearGridSaveAfterAnotherWorkstationAddedAnItemKeepsAndCountsIt) {
    promptA.defaultAnswer = Prompt::Answer::Yes;
    int variant = 200;
    QStringList walked, withTotal;
    for (const QString nature : {"Manufacturer", "Trader"}) {
        for (const Target& t : ItemWindows(nature)) {
            if (t.window == "frmDirectExp") continue;  // the item-wise amounts: see above
            SCOPED_TRACE(QString("%1 %2, %3").arg(t.window, t.code, nature).toStdString());
            QWidget* w = nullptr;
            FlexGrid* g = openOnFreshProject(t, nature, ++variant, w);
            if (!g || g->Cols() < 13) continue;
            // A kept item's row, and the first year it takes typing in.
            int keptRow = -1;
            const char* kind = nullptr;
            for (const char* type : kItemTypes)
                for (int r = g->FixedRows(); r < g->Rows() && !kind; ++r)
                    if (!g->TextMatrix(r, 1).isEmpty() && g->ValueMatrix(r, 1) == itemNumber(KeptName(type)) &&
                        g->TextMatrix(r, 2).compare(KeptName(type), Qt::CaseInsensitive) == 0) {
                        keptRow = r;
                        kind = type;
                    }
            if (!kind) continue;
            int col = -1;
            for (int c = 3; c < 13 && col < 0; ++c)
                if (g->isColVisible(c) && g->model().TakesTyping(keptRow, c)) col = c;
            if (col < 0) continue;
            walked << t.code;
            type(g, keptRow, col, "150.25");
            // A adds an item of that kind and stores its figure.
            QString added = QString("Added %1").arg(kind);
            double number = 0;
            {
                auto a = workstation();
                number = addOnA(*a, kind, added);
                const double recId =
                    a->db
                        .scalar(QString("SELECT IFNULL(MAX(RecID),0)+1 FROM %1 WHERE cCodeNo=? AND nProjID=? AND "
                                        "cType=?")
                                    .arg(Tables::DBCMAProjectionDtl),
                                ProjectKey::Current(a->state).params() << t.code)
                        .toDouble();
                YearValues v;
                v[col - 3] = 333.5;
                SampleBalanceSheet::PutRow(*a, t.code, number, recId, added, v);
                a->db.close();
            }
            ASSERT_GT(number, 0);
            clickSave(w);
            ASSERT_FALSE(HasFatalFailure());

            const QMap<double, YearValues> rows = storedRows(Tables::DBCMAProjectionDtl, t.code);
            EXPECT_EQ(SampleBalanceSheet::RowCount(*ctx, t.code, number), 1);
            EXPECT_DOUBLE_EQ(rows.value(number)[col - 3], 333.5) << "A's figure was not kept";
            bool toldAdded = false;
            for (const QString& m : prompt.messages)
                toldAdded = toldAdded || (m.contains("added on another computer") && m.contains(added));
            EXPECT_TRUE(toldAdded) << prompt.messages.join(" / ").toStdString();
            // The total the schedule stores counts the item.
            if (!rows.contains(fc::TradeRows::Total) || (t.code != fc::SundryDebtors && t.code != fc::SundryCreditors))
                continue;
            withTotal << t.code;
            double items = 0;
            for (auto it = rows.begin(); it != rows.end(); ++it)
                if (ItemsOnFile::IsItemNumber(it.key())) items += it.value()[col - 3];
            EXPECT_NEAR(rows.value(fc::TradeRows::Total)[col - 3], HeldAmount(items, "0.00"), 0.001);
            EXPECT_NEAR(items, 150.25 + 333.5, 0.001);
        }
    }
    host->UnloadChildForms();
    for (const char* code : {fc::SundryDebtors, fc::SundryCreditors})
        EXPECT_TRUE(withTotal.contains(code))
            << code << " not walked with a total: " << walked.join(", ").toStdString();
    EXPECT_GE(walked.size(), 4) << walked.join(", ").toStdString();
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

// The item a row shows is the one on file by its number and its name (trimmed, in any case), of the kinds the
// window lists; a name that only the item's stored rows still carry (left by an older save) is the item's too.
TEST_F(ItemDeletedElsewhereTest, AnItemIsKnownByItsNumberAndTheNameShown) {
    SampleBalanceSheet::MakeCurrent(*ctx, {.code = "NAMES", .nature = "Manufacturer", .unitType = 1});
    SampleBalanceSheet::PutItem(*ctx, 1, fc::FinishedItem, "Rice");
    SampleBalanceSheet::PutItem(*ctx, 2, fc::FinishedItem, "Wheat");
    SampleBalanceSheet::PutItem(*ctx, 3, fc::RawMaterialItem, "Steel");
    SampleBalanceSheet::PutDirectExp(*ctx, fc::Sales, 2, 1, "Old Wheat", SampleBalanceSheet::Years({10}));
    struct Case {
        double number;
        QString name;
        QStringList types;
        bool gone;
    };
    const QList<Case> cases{
        {1, "Rice", {}, false},
        {1, "  rICE ", {fc::FinishedItem}, false},
        {1, "Maize", {}, true},  // another item under the number (or the item renamed)
        {2, "Old Wheat", {}, false},
        {2, "Wheat", {}, false},
        {3, "Steel", {fc::FinishedItem}, true},
        {3, "Steel", {fc::FinishedItem, fc::RawMaterialItem}, false},
        {7, "Never listed", {}, true},
        {fc::SalesRows::Total, "TOTAL", {}, false},
        {0, "Own line", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.number).arg(c.name, c.types.join('+')).toStdString());
        EXPECT_EQ(ItemsOnFile::Gone(*ctx, {{c.number, c.name}}, c.types),
                  c.gone ? QList<double>{c.number} : QList<double>{});
    }
    // Several at once: each number once.
    QList<double> gone = ItemsOnFile::Gone(*ctx, {{1, "Rice"}, {1, "Maize"}, {7, "x"}, {7, "y"}, {2, "Wheat"}});
    std::sort(gone.begin(), gone.end());
    EXPECT_EQ(gone, (QList<double>{1, 7}));
}
