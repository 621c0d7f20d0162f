#pragma once
#include <QStringList>
#include <QWidget>

class AppContext;
class FlexGrid;
class QComboBox;
class QFrame;
class QLabel;
class cmd;

// The quantitative statement view: the quantities of every item of goods for the year chosen in the
// list, computed once when the window opens, with a warning naming the years of negative production.
class frmQuantitativeView : public QWidget {
    Q_OBJECT
public:
    explicit frmQuantitativeView(AppContext& ctx, QWidget* parent = nullptr);

    // Fills the year list and shows the first year.
    void FillYearCombo();
    // The year column of a list entry ("" for none).
    QString YearColumnName(int index) const;
    // Shows the statement of the selected year (the work table is read again, not rebuilt).
    void ShowYearStatement();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void report();

    AppContext& ctx_;
    QStringList entries_;
    bool loaded_ = false;
    bool filling_ = false;

    QFrame* Frame1;
    QLabel* lblHeading;
    QLabel* Label1;
    QComboBox* CboYears;
    FlexGrid* Grid;
    QLabel* LblMsgStr;
    cmd* cmdReport;
    cmd* cmdExit;
};
