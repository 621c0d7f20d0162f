#pragma once
#include <QString>

class AppContext;
class FlexGridModel;

// The project report: the cost of the project asset by asset, with the expenditure already incurred
// on each asset, and the means of finance, with group totals and grand totals, written straight into
// the report viewer's grid (eight columns, no year columns). One object serves one report.
class clsProjectReport {
public:
    explicit clsProjectReport(AppContext& ctx);

    // Lays out and fills the whole report.
    void CostPro(FlexGridModel& vGrid);

private:
    // Writes one cost head ("CP") or finance head ("MF") group at the end of the grid. Cost mode:
    // returns the group's total of shown amounts (0 without rows). Finance mode: the sub total as
    // shown (0 for a group of one line or none).
    double WriteProjectSection(FlexGridModel& vGrid, const QString& cType, const QString& caption);
    // The rule under a closing amount.
    static void closeAmount(FlexGridModel& g, int row, int col);
    // A grand total between a single rule and a double one.
    void writeGrandTotal(FlexGridModel& g, const QString& caption, double total);
    QString amount(double value) const;

    AppContext& ctx_;
    QString mode_ = "CP";
    int costSerial_ = 0;
    int financeSerial_ = 0;
    double financeTotal_ = 0;
};
