#pragma once
#include <QString>
#include <QWidget>
#include <functional>

#include "entry/StatementViewer.h"

class AppContext;
class FlexGrid;
class QFrame;
class QLabel;
class cmd;

// The statement viewer: the profit and loss account (trading or manufacturing, normal or
// sensitivity) or the balance sheet of the current project, computed afresh at every activation,
// with a drill-down from each line into the window that keeps its figures.
class frmBSCR : public QWidget {
    Q_OBJECT
public:
    explicit frmBSCR(AppContext& ctx, QWidget* parent = nullptr);

    // Lays the grid out for the current StatementType and clears RefreshStatementGrid.
    void FormatStatementGrid();
    // Captions, heading, rows and the DSCR button of the current StatementType.
    void FormatGridParticular();
    // Computes one section and shows it.
    void FillStatement(const QString& section);
    // Opens the window of the current row's line in a section.
    void SelectOption(const QString& tDetailOpt);
    // The refresh of an activation: relayout when asked, compute, show.
    void Form_Activate();

    // The export's file dialog and the opening of the written file (tests replace them).
    std::function<QString(const QString& title, QWidget* parent)> askExportFileName;
    std::function<void(const QString& file)> openExportedFile;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Commits the cells still being edited in the other child windows.
    void commitOpenEditors();
    void showDetails();
    void report();
    void exportGrid();
    void dscr();
    void convert();

    AppContext& ctx_;
    StatementViewer viewer_;
    bool refreshing_ = false;

    QFrame* Frame1;
    QLabel* lblHeading;
    FlexGrid* Grid;
    cmd* cmdDetails;
    cmd* cmdReport;
    cmd* CmdExport;
    cmd* cmdBack;
    cmd* CmdDSCR;
    cmd* CmdConvert;
};
