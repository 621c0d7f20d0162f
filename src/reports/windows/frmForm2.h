#pragma once
#include <QString>
#include <QWidget>
#include <functional>

#include "reports/ReportLoader.h"

class AppContext;
class FlexGrid;
class QFrame;
class QLabel;
class QPlainTextEdit;
class cmd;

// The report viewer: one window for every CMA form and analysis of the current project. The
// opener sets FlagType to the report code and shows it; the first show lays out and fills the grid
// (ReportLoader). Report prints the grid as a document, Export writes it to a spreadsheet, Back
// closes the viewer (or, from the DSCR sensitivity report, returns to the statement viewer).
class frmForm2 : public QWidget {
    Q_OBJECT
public:
    explicit frmForm2(AppContext& ctx, QWidget* parent = nullptr);

    // Empty on screen; the report code in batch.
    QString tFlagVal;
    // Repayment method of the loan whose interest chart is shown (true: fixed principal).
    bool vReportType = false;

    // Lays out, fills and (in batch) prints the report of the current code. Returns false when the
    // load failed or the project uses no year; the user has been told and the viewer closes.
    bool Load();
    const ReportLoadResult& lastLoad() const { return lastLoad_; }

    // The export's file dialog and the opening of the written file; replaceable (tests).
    std::function<QString(const QString& title, QWidget* parent)> askExportFileName;
    std::function<void(const QString& file)> openExportedFile;

    void cmdPrint_Click();
    void CmdExport_Click();
    void cmdBack_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void closeViewer();
    void printGrid(const ReportPrintSettings& settings);

    AppContext& ctx_;
    QFrame* Frame1;
    QLabel* lblHeading;
    FlexGrid* Grid;
    QFrame* FrameNotes;
    QPlainTextEdit* txtNote;
    cmd* CmdExport;
    cmd* cmdPrint;
    cmd* cmdBack;
    bool loaded_ = false;
    ReportLoadResult lastLoad_;
};
