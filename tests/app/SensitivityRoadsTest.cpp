// Every normal view shows the current normal figures whatever the user looked at before: a table over
// the earlier action (the sensitivity statement, its printout, the sensitivity DSCR, the normal profit and
// loss account, nothing) and the normal view that follows (the balance-sheet viewer, Forms III and V,
// the ratios, the DSCR, the cash flow, the combined print), driven through the menus and windows of the
// program's own main window. Each view is compared cell by cell with the same view opened on the same
// project as it stood before, on which no sensitivity window ever ran. A second table changes a figure
// as the user types it and opens each report that reads the capital, the reserves or the cash straight
// away: it equals the report opened after the balance sheet.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QSqlQuery>
#include <functional>

#include "app/MDICMA.h"
#include "controls/FlexGrid.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "engine/CashBalancing.h"
#include "platform/Document.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

class SensitivityRoadsTest : public HostedWindowTest<MDICMA> {
protected:
    // The manufacturer sample (tax 30 %, dividend 10 %, rows marked for sensitivity) for a client of the
    // given constitution, its percentages made large enough to move every statement, its cash balanced;
    // then every table is kept aside as the project stands.
    void prepare(const QString& status) {
        UsePartnerFirmClient(*ctx, root.path());
        ClientRecord client = PartnerFirmClientRecord();
        client.cStatus = status;
        ClientMaster(*ctx).saveClient(client);
        const SampleProject p = WriteChosenManufacturer(*ctx);
        if (status == "03") SampleProject::writePartners(ctx->db, p);
        // Sales down by a fifth, purchases and direct expenses up by a tenth in the later years.
        ctx->db.exec(
            "UPDATE DBCMADirectExp SET nIncrOrDecrese='Decrease', nIncrOrDecPer=20 WHERE cType='SLSAMT' AND "
            "nIGDID<1001");
        ctx->db.exec(
            "UPDATE DBCMADirectExp SET nIncrOrDecrese='Increase', nIncrOrDecPer=10 WHERE cType IN "
            "('PURAMT','EXPDIR')");
        startHost();
        host->show();
        QApplication::processEvents();
        ASSERT_EQ(ctx->state.CurrentClientStatus, status);
        ASSERT_EQ(ctx->state.BusinessNature, "Manufacturer");
        BalanceCashInHand(*ctx);
        QSqlQuery q = ctx->db.query(
            "SELECT table_name FROM information_schema.tables WHERE table_schema=DATABASE() AND "
            "table_type='BASE TABLE' AND table_name NOT LIKE 'kept\\_%'");
        while (q.next()) tables << q.value(0).toString();
        for (const QString& t : tables) {
            ctx->db.execText("DROP TABLE IF EXISTS `kept_" + t + "`");
            ctx->db.execText("CREATE TABLE `kept_" + t + "` LIKE `" + t + "`");
            ctx->db.execText("INSERT INTO `kept_" + t + "` SELECT * FROM `" + t + "`");
        }
    }
    // Every table back as it was kept; no window open, no code set.
    void restore() {
        host->UnloadChildForms();
        QApplication::processEvents();
        for (const QString& t : tables) {
            ctx->db.execText("DELETE FROM `" + t + "`");
            ctx->db.execText("INSERT INTO `" + t + "` SELECT * FROM `kept_" + t + "`");
        }
        ctx->state.FlagType.clear();
        ctx->state.StatementType.clear();
    }

    QWidget* window(const char* name) {
        QApplication::processEvents();
        QWidget* w = child(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void press(QWidget* w, const char* name) {
        if (!w) return;
        w->findChild<cmd*>(name)->click();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // Every cell of the named window's grid, one line per row.
    QString gridText(const char* name) { return windowtest::gridText(window(name)); }

    struct Action {
        const char* name;
        std::function<void()> run;
    };
    struct View {
        const char* name;
        std::function<QString()> read;
    };
    // The whole table for a client of that constitution.
    void runRoads(const QString& status);
    // The views that read the capital, the reserves or the cash after a figure is typed, with and without
    // the balance sheet opened first.
    void runFigureChange(const QString& status);

    // The combined print of the ticked boxes of one group.
    QString combinedPrint(const char* group, const QList<int>& boxes) {
        trigger("MnuRptAllForms");
        QWidget* w = window("FrmReports");
        if (!w) return QString();
        w->findChild<QRadioButton*>(group)->click();
        for (int box : boxes) w->findChild<QCheckBox*>(QString("ChkRpt%1").arg(box))->setChecked(true);
        ctx->state.ReportEditor->clear();
        press(w, "cmdPrint");
        return ctx->state.ReportEditor->Text();
    }

    QStringList tables;
};

}  // namespace

void SensitivityRoadsTest::runRoads(const QString& status) {
    {
        prepare(status);
        if (HasFatalFailure()) return;

        const Action actions[] = {
            {"nothing", [] {}},
            {"normal profit and loss account",
             [this] {
                 trigger("MnuProfitnLoss");
                 press(window("frmBSCR"), "cmdBack");
             }},
            {"sensitivity statement",
             [this] {
                 trigger("MnuSensitivityAnalysis");
                 press(window("frmBSCR"), "cmdBack");
             }},
            {"sensitivity report",
             [this] {
                 trigger("MnuSensitivityAnalysis");
                 QWidget* viewer = window("frmBSCR");
                 press(viewer, "cmdReport");
                 host->UnloadChildForms();
             }},
            {"sensitivity DSCR",
             [this] {
                 trigger("MnuSensitivityAnalysis");
                 press(window("frmBSCR"), "CmdDSCR");
                 QWidget* dscr = window("frmForm2");
                 EXPECT_EQ(ctx->state.FlagType, "FR-DSCR-SA");
                 // Back returns to the sensitivity statement, whose Back ends the visit.
                 press(dscr, "cmdBack");
                 press(window("frmBSCR"), "cmdBack");
             }},
        };
        auto report = [this](const char* item) {
            return [this, item] {
                trigger(item);
                return gridText("frmForm2");
            };
        };
        const View views[] = {
            {"balance sheet viewer",
             [this] {
                 trigger("MnuBalSheetCR");
                 return gridText("frmBSCR");
             }},
            {"Form III", report("MnuRptForm3")},
            {"Form V Method I", report("MnuRptForm5I")},
            {"Form V Method II", report("MnuRptForm5II")},
            {"ratios", report("MnuRptFinRatios")},
            {"DSCR", report("MnuRptFRDSCR")},
            {"cash flow", report("MnuCashFlow")},
            {"combined print",
             [this] {
                 return combinedPrint("optGroup2", {14, 15, 16, 17, 18, 19});
             }},
        };

        for (const View& view : views) {
            restore();
            const QString fresh = view.read();
            EXPECT_GT(fresh.size(), 100) << view.name;
            for (const Action& action : actions) {
                SCOPED_TRACE(std::string(action.name) + ", then " + view.name);
                restore();
                action.run();
                EXPECT_EQ(view.read().toStdString(), fresh.toStdString());
            }
        }

        // The sensitivity statement itself still shows the sensitivity figures: its profit differs from the
        // normal account's.
        restore();
        trigger("MnuProfitnLoss");
        const QString normal = gridText("frmBSCR");
        trigger("MnuSensitivityAnalysis");
        const QString sensitivity = gridText("frmBSCR");
        EXPECT_NE(normal, sensitivity);
    }
}

void SensitivityRoadsTest::runFigureChange(const QString& status) {
    prepare(status);
    if (HasFatalFailure()) return;

    // The sales of every year up by a tenth, as the sales window stores them: the profit, the tax, the
    // capital or reserves and the cash all move.
    auto change = [this] {
        QStringList sets;
        for (const char* c : YearColumns) sets << QString("%1=ROUND(%1*1.1,2)").arg(c);
        ctx->db.exec("UPDATE DBCMADirectExp SET " + sets.join(',') + " WHERE cType='SLSAMT' AND cCodeNo=?",
                     {ctx->state.CurrentClientCode});
    };
    auto report = [this](const char* item) {
        return [this, item] {
            trigger(item);
            return gridText("frmForm2");
        };
    };
    struct ChangedView {
        View view;
        bool moves;  // the view shows figures the change moves
    };
    const ChangedView views[] = {
        {{"Form III", report("MnuRptForm3")}, true},
        {{"Form IV", report("MnuRptForm4")}, true},
        {{"Form V Method I", report("MnuRptForm5I")}, true},
        {{"Form V Method II", report("MnuRptForm5II")}, true},
        {{"Form V Nayak", report("MnuForm5_Nayak_Committee")}, true},
        {{"Form VI", report("MnuRptForm6")}, true},
        {{"debt-equity analysis", report("MnuDebtEquityAnalysis")}, true},
        {{"ratios", report("MnuRptFinRatios")}, true},
        {{"cash flow", report("MnuCashFlow")}, true},
        {{"project report", report("MnuRptProjReport")}, false},
        {{"combined print of the forms",
          [this] {
              return combinedPrint("optGroup2", {14, 15, 16, 17, 18, 19});
          }},
         true},
        {{"combined print of the statements",
          [this] {
              return combinedPrint("optGroup1", {11, 12});
          }},
         true},
    };
    for (const ChangedView& v : views) {
        SCOPED_TRACE(v.view.name);
        restore();
        const QString before = v.view.read();
        // The same view on the changed project, the balance sheet opened and closed first.
        restore();
        change();
        trigger("MnuBalSheetCR");
        EXPECT_NE(window("frmBSCR"), nullptr);
        host->UnloadChildForms();
        const QString expected = v.view.read();
        if (v.moves) {
            EXPECT_NE(expected.toStdString(), before.toStdString()) << "the change moves the view";
        }
        // Straight from the change to the view.
        restore();
        change();
        EXPECT_EQ(v.view.read().toStdString(), expected.toStdString());
    }
}

TEST_F(SensitivityRoadsTest, Proprietor) { runRoads("01"); }
TEST_F(SensitivityRoadsTest, Partnership) { runRoads("03"); }
TEST_F(SensitivityRoadsTest, Company) { runRoads("11"); }

TEST_F(SensitivityRoadsTest, ChangedFigureProprietor) { runFigureChange("01"); }
TEST_F(SensitivityRoadsTest, ChangedFigurePartnership) { runFigureChange("03"); }
TEST_F(SensitivityRoadsTest, ChangedFigureCompany) { runFigureChange("11"); }
