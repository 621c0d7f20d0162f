// Every item of the Transactions and Reports menus, on the real main window of a workstation that opened the project
// before another workstation changed the amount format from "0.00" to "0": whatever the window it opens computes
// and stores is in the format stored now, never in the one the workstation opened the project in. The items are
// found from the menus themselves, so an item added later is checked without anyone listing it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

#include "app/AppWindows.h"
#include "app/MDICMA.h"
#include "core/Connection.h"
#include "core/CurrentProject.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "platform/AppPaths.h"
#include "projects/ProjectSettings.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

// The menus whose items open the windows that compute and store a project's figures.
const char* const kMenus[] = {"&Transactions", "&Reports"};

// Items left out, and why.
const QMap<QString, QString>& LeftOut() {
    static const QMap<QString, QString> items{
        {"MnuRptNotes", "invisible, no action"},
        {"MnuMPBF", "invisible, no action"},
    };
    return items;
}

// Every stored amount of the project's yearly figures, loans and depreciation chart, by row and column.
QMap<QString, double> StoredAmounts(AppContext& ctx) {
    QMap<QString, double> out;
    const QVariantList key = ProjectKey::Current(ctx.state).params();
    const struct {
        const char* table;
        const char* rowKey;
        QStringList columns;
    } tables[] = {
        {Tables::DBCMAProjectionDtl,
         "CONCAT(cType,'/',nIGDID,'/',RecID)",
         {"nActual1", "nActual2", "nEstimated", "nProjected1", "nProjected2", "nProjected3", "nProjected4",
          "nProjected5", "nProjected6", "nProjected7"}},
        {Tables::DBCMAInterestDtl,
         "CONCAT(cType,'/',nIntID)",
         {"nActual1", "nActual2", "nEstimated", "nProjected1", "nProjected2", "nProjected3", "nProjected4",
          "nProjected5", "nProjected6", "nProjected7"}},
        {Tables::DBCMADepChart,
         "CONCAT(cType,'/',nDepID)",
         {"nTotal", "nDepreciation", "nCloseWDVCost", "nCloseWDVAccDep"}},
    };
    for (const auto& t : tables) {
        QSqlQuery q = ctx.db.query(QString("SELECT %1 AS rowKey,%2 FROM %3 WHERE cCodeNo=? AND nProjID=?")
                                       .arg(t.rowKey, t.columns.join(','), t.table),
                                   key);
        while (q.next())
            for (int c = 0; c < t.columns.size(); ++c)
                out.insert(QString("%1 %2 %3").arg(t.table, q.value(0).toString(), t.columns[c]),
                           q.value(1 + c).toDouble());
    }
    return out;
}

class StoredFormatCensusTest : public HostedWindowTest<MDICMA> {
protected:
    void SetUp() override {
        HostedWindowTest::SetUp();
        if (HasFatalFailure()) return;
        UsePartnerFirmClient(*ctx, root.path());
        project = SampleProject::writeEveryPart(ctx->db, ctx->state, "C001");
        ctx->db.exec(
            QString("INSERT INTO %1 (cType,cCode,cName) VALUES ('AMTFORMAT','','0.00')").arg(Tables::Listfill));
        RememberSelection(*ctx, project.clientCode, project.projectId);
        startHost();
        host->show();
        QApplication::processEvents();
        ctx->state.FormatFollowedNote = [this](const QString& note) { notes << note; };
        // Workstation A, on the same project, changes the format.
        other = std::make_unique<AppContext>(AppPaths(root.path()), &otherPrompt);
        other->state = ctx->state;
        other->state.FormatFollowedNote = nullptr;
        other->state.FollowStoredFormat = [o = other.get()](const StoredFormats* read) {
            CurrentProject::FollowStoredFormat(*o, read);
        };
        other->db.open(ConnectionSettings(*other, dbName));
        InstallDerivedRowRefresh(*other);
    }
    void TearDown() override {
        if (host) host->UnloadChildForms();
        if (other) other->db.close();
        other.reset();
        HostedWindowTest::TearDown();
    }
    void switchFormat(const QString& format) {
        ProjectSettings settings(*other);
        const std::optional<ProjectSettings::Settings> s = settings.LoadAdditionalInfo();
        ASSERT_TRUE(s.has_value());
        ASSERT_EQ(settings.Save(*s, format), ProjectSettings::SaveResult::Saved);
    }
    // The items of the menus, in menu order, as the user reaches them.
    QList<QAction*> items() const {
        QList<QAction*> out;
        std::function<void(QMenu*)> walk = [&](QMenu* m) {
            for (QAction* a : m->actions()) {
                if (a->isSeparator()) continue;
                if (a->menu())
                    walk(a->menu());
                else
                    out << a;
            }
        };
        for (QAction* top : host->menuBar()->actions())
            for (const char* title : kMenus)
                if (top->menu() && top->text() == title) walk(top->menu());
        return out;
    }

    SampleProject project;
    ScriptedPrompt otherPrompt;
    std::unique_ptr<AppContext> other;
    QStringList notes;
};

}  // namespace

TEST_F(StoredFormatCensusTest, EveryWindowOfAStaleWorkstationStoresInTheStoredFormat) {
    otherPrompt.defaultAnswer = Prompt::Answer::Yes;
    prompt.defaultAnswer = Prompt::Answer::No;
    const QList<QAction*> actions = items();
    ASSERT_GT(actions.size(), 10);
    QStringList storing;
    for (QAction* action : actions) {
        const QString name = action->objectName();
        if (LeftOut().contains(name)) continue;
        SCOPED_TRACE(name.toStdString() + " (" + action->text().toStdString() + ")");
        host->UnloadChildForms();
        QApplication::processEvents();
        // This workstation opened the project in "0.00"; A then changes the format to "0".
        switchFormat("0.00");
        ASSERT_FALSE(HasFatalFailure());
        ctx->state.AmountFormat = "0.00";
        notes.clear();
        switchFormat("0");
        ASSERT_FALSE(HasFatalFailure());
        const QMap<QString, double> before = StoredAmounts(*ctx);
        if (!action->isEnabled()) {
            ADD_FAILURE() << "the item is not enabled on the sample project";
            continue;
        }
        action->trigger();
        QApplication::processEvents();
        const QMap<QString, double> after = StoredAmounts(*ctx);
        if (after == before) continue;
        storing << name;
        EXPECT_EQ(ctx->state.AmountFormat, "0") << "the window stored figures";
        EXPECT_EQ(notes, QStringList{CurrentProject::FormatFollowedNote("0")});
        QStringList fractions;
        for (auto it = after.begin(); it != after.end(); ++it) {
            if (before.contains(it.key()) && before.value(it.key()) == it.value()) continue;
            if (std::fabs(it.value() - std::round(it.value())) > 1e-9)
                fractions << it.key() + " = " + QString::number(it.value(), 'f', 6);
        }
        EXPECT_EQ(fractions, QStringList{}) << "amounts stored with paise in a project kept in whole numbers";
    }
    host->UnloadChildForms();
    // The census reached the windows that compute: the statements and the reports.
    for (const char* computing : {"MnuProfitnLoss", "MnuBalSheetCR", "MnuRptForm2"})
        EXPECT_TRUE(storing.contains(computing))
            << computing << " stored nothing: " << storing.join(", ").toStdString();
}
