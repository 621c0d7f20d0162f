#pragma once
#include <QDialog>

class AppContext;
class FlexGrid;
class QListWidget;
class QListWidgetItem;
class cmd;

// The grid control's column settings: the shown columns and those the user hid, each with a tick;
// unticking hides a column, ticking shows it again. Columns the program hid are not offered.
class FrmColumnSetting : public QDialog {
    Q_OBJECT
public:
    explicit FrmColumnSetting(AppContext& ctx, QWidget* parent = nullptr);

    // Keeps the grid and fills the list.
    void FrmShowColumnSetting(FlexGrid& vGrid);
    // "Select" ticks every item, "Invert" reverses every tick; each item is applied.
    void SelectAll();
    void Invert();

private:
    void apply(QListWidgetItem* item);

    FlexGrid* grid_ = nullptr;
    bool filling_ = false;
    QListWidget* lstbox_ = nullptr;
    cmd* cmdselect_ = nullptr;
    cmd* cmdinvert_ = nullptr;
    cmd* CmdClose_ = nullptr;
};
