// A window whose save the server refuses: the user sees the server's message, hv.log keeps it with
// the statement, the window stays open with the grid as typed, and the stored figures are as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QVBoxLayout>

#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FlexGrid.h"
#include "core/Database.h"
#include "core/Tables.h"
#include "engine/FiguresStore.h"
#include "platform/AppPaths.h"
#include "support/TestServer.h"

namespace {

// A small entry window of the usual shape: a grid of particulars and ten yearly amounts, and a Save
// button whose slot runs through the error boundary.
class SampleEntryWindow : public QWidget {
public:
    explicit SampleEntryWindow(AppContext& ctx) : ctx_(ctx) {
        setObjectName("frmSampleEntry");
        setWindowTitle("Sundry Creditors");
        auto* layout = new QVBoxLayout(this);
        grid = new FlexGrid(this);
        grid->setObjectName("grdEntry");
        grid->setCols(1 + YearValues::Count);
        grid->setRows(3);
        grid->setFixedRows(1);
        layout->addWidget(grid);
        auto* save = new cmd("&Save", this);
        save->setObjectName("cmdSave");
        layout->addWidget(save);
        connect(save, &cmd::Click, this, [this] { Guarded(ctx_, this, [this] { saveRows(); }); });
    }

    FlexGrid* grid = nullptr;

private:
    void saveRows() {
        QList<FigureRow> rows;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
            FigureRow row;
            row.nIGDID = 0;
            row.RecID = r;
            row.cParticular = grid->TextMatrix(r, 0);
            for (int y = 0; y < YearValues::Count; ++y) row.values[y] = grid->TextMatrix(r, 1 + y).toDouble();
            rows << row;
        }
        FiguresStore(ctx_).replaceRows("SNDCRD", rows);
    }

    AppContext& ctx_;
};

class WindowSaveFailureTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ctx->state.CurrentClientCode = "C001";
        ctx->state.CurrentProjectId = 1;
        FigureRow stored;
        stored.RecID = 1;
        stored.cParticular = "OLD CREDITOR";
        stored.values[0] = 10;
        FiguresStore(*ctx).replaceRows("SNDCRD", {stored});
    }

    // Types two rows into the grid and presses Save.
    void typeAndSave(SampleEntryWindow& w) {
        w.grid->setTextMatrix(1, 0, "NEW CREDITOR");
        w.grid->setTextMatrix(1, 1, "125.50");
        w.grid->setTextMatrix(2, 0, "SECOND CREDITOR");
        w.grid->setTextMatrix(2, 3, "7");
        w.findChild<cmd*>("cmdSave")->click();
        QApplication::processEvents();
    }

    void expectTypedGrid(SampleEntryWindow& w) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.grid->TextMatrix(1, 0), "NEW CREDITOR");
        EXPECT_EQ(w.grid->TextMatrix(1, 1), "125.50");
        EXPECT_EQ(w.grid->TextMatrix(2, 0), "SECOND CREDITOR");
        EXPECT_EQ(w.grid->TextMatrix(2, 3), "7");
    }

    QString log() const {
        QFile f(ctx->paths.logFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(WindowSaveFailureTest, ARefusedInsertShowsTheServersMessageAndKeepsTheStoredRows) {
    // The server refuses every new row of the table, after the save has deleted the old ones.
    ctx->db.execText(QString("CREATE TRIGGER refuse_rows BEFORE INSERT ON ") + Tables::DBCMAProjectionDtl +
                     " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Disk quota exceeded for figures'");
    SampleEntryWindow w(*ctx);
    w.show();
    typeAndSave(w);

    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains("Disk quota exceeded for figures")) << prompt.messages[0].toStdString();
    const QString logged = log();
    EXPECT_TRUE(logged.contains("frmSampleEntry: ")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("Disk quota exceeded for figures")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("INSERT INTO")) << logged.toStdString();
    expectTypedGrid(w);

    // The deletion of the old rows went back with the refused insert.
    const QList<FigureRow> rows = FiguresStore(*ctx).rows("SNDCRD");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].cParticular, "OLD CREDITOR");
    EXPECT_EQ(rows[0].values[0], 10);

    // Once the server accepts rows again, the same press saves what was typed.
    ctx->db.execText("DROP TRIGGER refuse_rows");
    typeAndSave(w);
    EXPECT_EQ(prompt.messages.size(), 1);
    const QList<FigureRow> saved = FiguresStore(*ctx).rows("SNDCRD");
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].cParticular, "NEW CREDITOR");
    EXPECT_EQ(saved[0].values[0], 125.5);
    EXPECT_EQ(saved[1].values[2], 7);
}

TEST_F(WindowSaveFailureTest, ADroppedTableShowsTheServersMessage) {
    ctx->db.execText(QString("DROP TABLE ") + Tables::DBCMAProjectionDtl);
    SampleEntryWindow w(*ctx);
    w.show();
    typeAndSave(w);

    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains("doesn't exist")) << prompt.messages[0].toStdString();
    EXPECT_TRUE(prompt.messages[0].contains(Tables::DBCMAProjectionDtl)) << prompt.messages[0].toStdString();
    EXPECT_TRUE(log().contains("doesn't exist"));
    expectTypedGrid(w);
}

}  // namespace
