#pragma once
#include <QAbstractScrollArea>

#include "controls/FlexGridModel.h"

// The grid control of every data and report window: a scrolling view that draws and edits the cells
// of its FlexGridModel. The model's members are the grid's own (grid.setTextMatrix(...)); model()
// hands the cells to printing and export, which need no widget.
class FlexGrid : public QAbstractScrollArea, public FlexGridModel {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    FlexGridModel& model() { return *this; }
    const FlexGridModel& model() const { return *this; }

protected:
    void modelChanged(Change change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool updatePending_ = false;
};
