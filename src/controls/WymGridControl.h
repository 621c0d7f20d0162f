#pragma once
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "controls/PropertyBag.h"
#include "grid/GridAutoFilter.h"
#include "grid/WymGridRules.h"

class AppContext;
class FlexGrid;
class FlexGridModel;
class QAction;
class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class cmd;

// The program's own grid control: a FlexGrid under a tool strip with spreadsheet and XML export,
// printing, find, column settings, row navigation and go-to-line, column freezing, an auto filter,
// zoom and a running summary of the selected cells. A host fills and formats the inner grid through
// FlexGrid() and receives the inner grid's main events under the control's own names.
//
// Object names: the strip "pictab", the grid "Grid", the strip's objects by their names (cmdexcel,
// cmdxml, cmdreport, cmdsearch, cmd1, cmdtop, cmdnext, txtgotolineno, cmdprevious, cmddown,
// ChkFreeze, ChkAutoFilter, imgin, imgout, lblsum, ProgressBar1), the menus "menumaster", "mnugrid",
// "MnuFilter" (items "submenu") and "mnufunction".
class WymGridControl : public QWidget {
    Q_OBJECT
public:
    explicit WymGridControl(AppContext& ctx, QWidget* parent = nullptr);
    ~WymGridControl() override;

    // ---- Public members ----
    void setReportHeading(const QString& heading) { reportHeading_ = heading; }
    void setPrintClientHeading(bool on) { printClientHeading_ = on; }
    void setPrintAssYear(bool on) { printAssYear_ = on; }
    void setVisible_CmdExcel(bool on);
    void setVisible_CmdXml(bool on);
    void setVisible_CmdReport(bool on);
    void setEnabled_CmdExcel(bool on);
    void setEnabled_CmdXml(bool on);
    void setEnabled_CmdReport(bool on);

    // Opens a file with the desktop's program for it; tells the user when none can open it.
    void OpenExcelSheet(const QString& file_name);
    static QString SetXMLVal(const QString& StrVal);
    // Asks for the file and writes the grid as a dressed spreadsheet, then opens it. ShowHeader and
    // showFooter are accepted and not used. Returns true when a file was written.
    bool ExportToExcel(const FlexGridModel& ObjGrid, const QString& RptCaption = QString(), bool ShowHeader = true,
                       bool showFooter = true, bool BorderAll = false, bool bFromDeprChartAddFormula = false);
    // Asks for the file and writes the grid's rows as XML, then opens it.
    bool ExportToXml();

    // The inner grid, through which the host fills and formats it.
    ::FlexGrid& FlexGrid() const { return *grid_; }

    void RptHeaderFooter(const QString& HeaderText = QString(), bool IsShowComInfo = true);
    bool ShowExcelExport() const;
    void setShowExcelExport(bool on);
    bool ShowXMLExport() const;
    void setShowXMLExport(bool on);
    bool PrintGrid2(const QString& TableHeading, const FlexGridModel& Grid, bool IsMerge = false, int BorderSize = 0,
                    const QString& header = QString(), const QString& header1 = QString(),
                    const QString& footer = QString(), bool Landscape = false, bool bClientHeading = true,
                    bool bPrintAssYear = true, int intFontSize = 8, bool ShowWord = true, bool ShowClientName = true);
    bool Locked() const { return locked_; }
    void setLocked(bool on);

    // The stored properties "ShowExcelExport", "ShowXMLExport" and "Locked".
    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;

    // ---- State the tools keep ----
    WymGridRules::SummaryFunction summaryFunction() const { return summaryFunction_; }
    void setSummaryFunction(WymGridRules::SummaryFunction function);
    // Far end of the last selection change.
    int keptEndRow() const { return endRow_; }
    int keptEndCol() const { return endCol_; }
    bool autoFilterOn() const { return filterOn_; }
    const GridAutoFilter& autoFilter() const { return filter_; }

    // ---- Tool actions (also reached by the strip and the menus) ----
    void Move(WymGridRules::Move move);
    void GoToLine();
    void setFreezeColumn(bool on);
    void setAutoFilter(bool on);
    void Zoom(int points);
    void Copy();
    void Paste();
    // Opens the filter menu of a column, as a click on its arrow does.
    void OpenFilterMenu(int col);
    // Applies filter menu item `index` (0 "(Select All)", 1 "(Blank)", then the values) to the current column.
    void ChooseFilterItem(int index);
    void ShowFind();
    void ShowColumnSettings();
    void PrintFromStrip();
    void PrintWithoutHeading();

    QMenu* menumaster() const { return menumaster_; }
    QMenu* mnugrid() const { return mnugrid_; }
    QMenu* MnuFilter() const { return mnuFilter_; }
    QMenu* mnufunction() const { return mnufunction_; }

    // Replaceable for tests: how a popup menu is shown (returns the chosen item, or nullptr), the save
    // file dialog, the desktop's opening of a file, and how the two dialogs are run.
    std::function<QAction*(QMenu& menu, const QPoint& globalPos)> popup;
    std::function<QString(const QString& title, const QString& filter, const QString& suffix)> askSaveFileName;
    std::function<bool(const QString& file)> openFile;
    std::function<void(QDialog& dialog)> runDialog;

signals:
    void BeforeEdit(int Row, int Col, bool& Cancel);
    void StartEdit(int Row, int Col, bool& Cancel);
    void AfterEdit(int Row, int Col);
    // Declared for hosts; the control never raises them.
    void AfterMoveColumn(int Col, int Position);
    void AfterSort(int Col, int Order);
    void AfterSelChange(int OldRowSel, int OldColSel, int NewRowSel, int NewColSel);
    void Click();
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void DblClick();
    void RowColChange();
    // A stored property was written ("ShowExcelExport", "ShowXMLExport", "Locked").
    void PropertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildStrip();
    void buildMenus();
    void connectGrid();
    void onSelChange(int oldRowSel, int oldColSel, int newRowSel, int newColSel);
    void onMouseDown(int button, int shift, int x, int y);
    void showFunctionMenu(const QPoint& globalPos);
    QString hostCaption() const;
    QAction* runPopup(QMenu& menu, const QPoint& globalPos);

    AppContext& ctx_;
    ::FlexGrid* grid_ = nullptr;
    QWidget* pictab_ = nullptr;
    cmd* cmdexcel_ = nullptr;
    cmd* cmdxml_ = nullptr;
    cmd* cmdreport_ = nullptr;
    cmd* cmdsearch_ = nullptr;
    cmd* cmd1_ = nullptr;
    cmd* cmdtop_ = nullptr;
    cmd* cmdnext_ = nullptr;
    cmd* cmdprevious_ = nullptr;
    cmd* cmddown_ = nullptr;
    QLineEdit* txtgotolineno_ = nullptr;
    QCheckBox* ChkFreeze_ = nullptr;
    QCheckBox* ChkAutoFilter_ = nullptr;
    QLabel* imgin_ = nullptr;
    QLabel* imgout_ = nullptr;
    QLabel* lblsum_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;

    QMenu* menumaster_ = nullptr;
    QMenu* mnugrid_ = nullptr;
    QMenu* mnuFilter_ = nullptr;
    QMenu* mnufunction_ = nullptr;
    QAction* actCopy_ = nullptr;
    QAction* actPaste_ = nullptr;
    QAction* actFreezeColumns_ = nullptr;
    QAction* actFreezeRows_ = nullptr;
    QAction* actExportExcel_ = nullptr;
    QAction* actExportXml_ = nullptr;
    QAction* actPrint_ = nullptr;

    QString reportHeading_;
    bool printClientHeading_ = false;
    bool printAssYear_ = false;
    bool locked_ = false;
    WymGridRules::SummaryFunction summaryFunction_ = WymGridRules::SummaryFunction::Sum;
    int endRow_ = -1;
    int endCol_ = -1;
    GridAutoFilter filter_;
    bool filterOn_ = false;
    int keptFocusRect_ = 1;
    bool keptBigSelection_ = true;
};
