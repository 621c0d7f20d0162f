#pragma once
#include <QList>
#include <QString>
#include <QWidget>

#include "grid/FlexGridModel.h"

class AppContext;
class FlexGrid;
class QFrame;
class QLabel;
class cmd;

// The unit converter: a copy of a statement grid with its amounts restated in rupees, thousands,
// lakhs or crores, for printing or export. The stored figures are never touched.
class frmConvertValue : public QWidget {
    Q_OBJECT
public:
    explicit frmConvertValue(AppContext& ctx, QWidget* parent = nullptr);

    // The caller's grid and heading: a copy is taken now and every conversion starts from it, so the
    // caller may close meanwhile. The copy is shown unchanged.
    void setvGrid(const FlexGridModel& grid, const QString& heading);
    // Shows the copy in a unit (FigureUnit); the input unit shows it as the caller did.
    void ConvertToUnit(int unit);
    // The unit the grid shows.
    int shownUnit() const { return shownUnit_; }

private:
    void report();
    void exportGrid();

    AppContext& ctx_;
    FlexGridModel source_;
    QList<int> skipRows_;
    int shownUnit_ = 0;

    QFrame* Frame1;
    QLabel* lblHeading;
    QLabel* LblFigure;
    QLabel* lblFormat;
    FlexGrid* Grid;
    cmd* CmdRs;
    cmd* CmdThusnd;
    cmd* CmdLakh;
    cmd* CmdCrore;
    cmd* CmdExport;
    cmd* cmdReport;
    cmd* cmdBack;
};
