// Every detail schedule the balance sheet drills down to, found by walking the statement's rows in the program's
// own main window: a stored line of the user's own (item number 0) and a row under a number the schedule does not
// list either count in the balance sheet's line and are shown in the window, once each, inside the window's TOTAL
// (or its sum, where it has no TOTAL row), which equals the line; or they count nowhere and change nothing the
// window or the statement shows. Save keeps them once each with their figures. A schedule added to the drill-down
// is walked too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QSqlQuery>

#include "app/MDICMA.h"
#include "controls/FlexGrid.h"
#include "core/CellNumber.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "engine/EngineSql.h"
#include "entry/windows/frmFlagType.h"
#include "support/SampleClients.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

// The two rows seeded into each schedule: a line of the user's own and a row of a number no layout lists.
struct Seeded {
    double nIGDID;
    const char* name;
    double amount;  // in every year
};
const Seeded kSeeded[] = {{0, "OWN LINE OF THE CENSUS", 7}, {777, "UNLISTED ROW OF THE CENSUS", 11}};

// A statement line the drill-down opens a detail schedule from.
struct Target {
    int row;
    QString caption;
    QString code;
};

class StoredLinesCensusTest : public HostedWindowTest<MDICMA> {
protected:
    void SetUp() override {
        HostedWindowTest::SetUp();
        if (HasFatalFailure()) return;
        UsePartnerFirmClient(*ctx, root.path());
        WriteChosenManufacturer(*ctx);
        prompt.defaultAnswer = Prompt::Answer::No;
        startHost();
        host->show();
        settle();
    }
    static void settle() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }
    QWidget* front() const {
        QMdiSubWindow* sub = host->mdiArea()->currentSubWindow();
        return sub && sub->isVisible() ? sub->widget() : nullptr;
    }
    static FlexGrid* gridOf(QWidget* w) { return w ? w->findChild<FlexGrid*>("Grid") : nullptr; }

    // The balance sheet, opened afresh from its menu item.
    FlexGrid* balanceSheet() {
        trigger("MnuBalSheetCR");
        settle();
        return gridOf(child("frmBSCR"));
    }
    // The window the line at `row` of the open balance sheet opens.
    QWidget* drillInto(int row) {
        FlexGrid* grid = gridOf(child("frmBSCR"));
        if (!grid) return nullptr;
        grid->Select(row, 2);
        click(child("frmBSCR"), "cmdDetails");
        settle();
        QWidget* w = front();
        return w && w->objectName() != "frmBSCR" ? w : nullptr;
    }
    void closeWindow(QWidget* w) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
        settle();
    }

    // The year columns the balance sheet shows.
    static QList<int> shownYears(FlexGrid* g) {
        QList<int> cols;
        for (int c = 3; c <= 12 && c < g->Cols(); ++c)
            if (g->ColPixelWidth(c) > 0) cols << c;
        return cols;
    }
    static QStringList lineOf(FlexGrid* g, int row) {
        QStringList out;
        for (int c : shownYears(g)) out << g->TextMatrix(row, c);
        return out;
    }
    static QString textOf(FlexGrid* g) {
        QStringList rows;
        for (int r = 2; r < g->Rows(); ++r) {
            QStringList cells;
            for (int c = 2; c < g->Cols() && c <= 12; ++c) cells << g->TextMatrix(r, c);
            rows << cells.join('|');
        }
        return rows.join('\n');
    }
    // The grid rows showing a seeded row.
    static QList<int> rowsShowing(FlexGrid* g, const Seeded& s) {
        QList<int> out;
        for (int r = 2; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 2) == s.name) out << r;
        return out;
    }
    int storedCount(const QString& code, const QString& where = "1=1") {
        return ctx->db
            .scalar(QString("SELECT COUNT(*) FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=? AND %2")
                        .arg(Tables::DBCMAProjectionDtl, where),
                    {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId, code})
            .toInt();
    }
    void seed(const QString& code) {
        const QVariantList key{ctx->state.CurrentClientCode, ctx->state.CurrentProjectId};
        double next = ctx->db
                          .scalar(QString("SELECT IFNULL(MAX(RecID),0) FROM %1 WHERE cCodeNo=? AND nProjID=? AND "
                                          "cType=?")
                                      .arg(Tables::DBCMAProjectionDtl),
                                  key + QVariantList{code})
                          .toDouble();
        for (const Seeded& s : kSeeded) {
            QVariantList row = key + QVariantList{s.nIGDID, ++next, code, s.name};
            for (int y = 0; y < YearValues::Count; ++y) row << s.amount;
            ctx->db.exec(QString("INSERT INTO %1 (cCodeNo,nProjID,nIGDID,RecID,cType,cParticular,%2) VALUES "
                                 "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                             .arg(Tables::DBCMAProjectionDtl, YearColumnList()),
                         row);
        }
    }

    // The window's TOTAL in each shown year: its TOTAL row (checked to be the sum of the rows above it), or the
    // sum of every row it shows.
    static QList<double> windowTotal(FlexGrid* g, const QList<int>& cols) {
        int totalRow = -1;
        for (int r = 2; r < g->Rows() && totalRow < 0; ++r)
            if (g->TextMatrix(r, 2).trimmed() == "TOTAL") totalRow = r;
        QList<double> out;
        for (int c : cols) {
            double sum = 0;
            for (int r = 2; r < (totalRow < 0 ? g->Rows() : totalRow); ++r)
                if (g->model().isRowVisible(r)) sum += CellNumber(g->TextMatrix(r, c));
            if (totalRow >= 0) {
                const double total = CellNumber(g->TextMatrix(totalRow, c));
                EXPECT_NEAR(total, sum, 0.0051 * g->Rows()) << "TOTAL of the rows above it, column " << c;
                sum = total;
            }
            out << sum;
        }
        return out;
    }

    // The detail schedules the balance sheet opens, found by drilling into each of its lines.
    QList<Target> targets() {
        QList<Target> out;
        FlexGrid* bs = balanceSheet();
        if (!bs) return out;
        const int rows = bs->Rows();
        for (int r = 2; r < rows; ++r) {
            QWidget* w = drillInto(r);
            if (auto* schedule = qobject_cast<frmFlagType*>(w))
                out.append({r, gridOf(child("frmBSCR"))->TextMatrix(r, 2), schedule->loadedCode()});
            if (w) closeWindow(w);
        }
        host->UnloadChildForms();
        settle();
        return out;
    }
};

}  // namespace

TEST_F(StoredLinesCensusTest, EveryStoredRowOfASchedulesLineIsShownInsideItsTotal) {
    const QList<Target> found = targets();
    ASSERT_GE(found.size(), 8) << "the balance sheet's detail schedules";
    int counted = 0;
    for (const Target& t : found) {
        SCOPED_TRACE((t.code + " (" + t.caption.trimmed() + ")").toStdString());
        // Before: the line and the window as they stand.
        FlexGrid* bs = balanceSheet();
        ASSERT_NE(bs, nullptr);
        const QStringList lineBefore = lineOf(bs, t.row);
        QWidget* w = drillInto(t.row);
        ASSERT_NE(w, nullptr);
        const QString windowBefore = textOf(gridOf(w));
        host->UnloadChildForms();
        settle();

        seed(t.code);
        bs = balanceSheet();
        const QStringList line = lineOf(bs, t.row);
        const QList<int> years = shownYears(bs);
        w = drillInto(t.row);
        ASSERT_NE(w, nullptr);
        FlexGrid* g = gridOf(w);
        // A row the engine no longer keeps (an item it computes the schedule for drops a number the item list
        // lacks) is stored no more; every row still stored is shown once, or none is.
        int shown = 0, stored = 0;
        for (const Seeded& s : kSeeded) {
            const QList<int> rows = rowsShowing(g, s);
            EXPECT_LE(rows.size(), 1) << s.name << " shown twice";
            shown += rows.isEmpty() ? 0 : 1;
            const bool kept = storedCount(t.code, QString("cParticular='%1'").arg(s.name)) > 0;
            stored += kept ? 1 : 0;
            if (!kept) {
                EXPECT_TRUE(rows.isEmpty()) << s.name << " is shown but not stored";
            }
        }
        if (shown == 0) {
            // Rows the schedule does not list count nowhere: nothing shown moves.
            EXPECT_EQ(line, lineBefore) << "a row the window does not show counts in the balance sheet";
            EXPECT_EQ(textOf(g), windowBefore) << "a row the window does not show moved what it shows";
            host->UnloadChildForms();
            settle();
            continue;
        }
        ++counted;
        ASSERT_EQ(shown, stored) << "every stored row or none";
        for (const Seeded& s : kSeeded) {
            if (rowsShowing(g, s).isEmpty()) continue;
            for (int c : years)
                EXPECT_DOUBLE_EQ(CellNumber(g->TextMatrix(rowsShowing(g, s).value(0), c)), s.amount)
                    << s.name << " column " << c;
        }
        const QList<double> total = windowTotal(g, years);
        for (int i = 0; i < years.size(); ++i)
            EXPECT_NEAR(total[i], CellNumber(line[i]), 0.0051 * g->Rows())
                << "the window's total and the balance sheet's line, column " << years[i];

        // Save keeps every stored row (by its number) and stores no second row of a number stored before; the
        // seeded rows keep their figures, and the window shows them once again.
        const auto storedRows = [&] {
            QList<std::pair<double, double>> out;  // RecID, nIGDID
            QSqlQuery q = ctx->db.query(
                QString("SELECT RecID,nIGDID FROM %1 WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY RecID")
                    .arg(Tables::DBCMAProjectionDtl),
                {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId, t.code});
            while (q.next()) out.append({q.value(0).toDouble(), q.value(1).toDouble()});
            return out;
        };
        const auto before = storedRows();
        QSet<double> numbersBefore;
        for (const auto& [recId, id] : before) numbersBefore.insert(id);
        prompt.answers = {Prompt::Answer::Yes, Prompt::Answer::Yes};
        click(w, "CmdSave");
        settle();
        const auto after = storedRows();
        for (const auto& row : before) EXPECT_TRUE(after.contains(row)) << "row " << row.first << " lost by Save";
        QSet<double> added;
        for (const auto& row : after) {
            if (before.contains(row)) continue;
            EXPECT_FALSE(numbersBefore.contains(row.second) || added.contains(row.second))
                << "Save stored a second row of number " << row.second;
            added.insert(row.second);
        }
        for (const Seeded& s : kSeeded) {
            if (rowsShowing(g, s).isEmpty() && storedCount(t.code, QString("cParticular='%1'").arg(s.name)) == 0)
                continue;
            EXPECT_EQ(storedCount(t.code, QString("cParticular='%1' AND nIGDID=%2 AND nEstimated=%3")
                                              .arg(s.name)
                                              .arg(s.nIGDID)
                                              .arg(s.amount)),
                      1)
                << s.name;
            EXPECT_EQ(rowsShowing(g, s).size(), 1) << s.name << " after Save";
        }
        host->UnloadChildForms();
        settle();
        bs = balanceSheet();
        EXPECT_EQ(lineOf(bs, t.row), line) << "the balance sheet's line after Save";
        host->UnloadChildForms();
        settle();
    }
    // The sample's term liabilities, other current liabilities, non current assets, investments, cash and bank
    // and additional information at least, and the creditors and debtors.
    EXPECT_GE(counted, 8);
}
