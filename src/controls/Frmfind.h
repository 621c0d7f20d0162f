#pragma once
#include <QDialog>

class AppContext;
class FlexGrid;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class cmd;

// The grid control's find dialog: finds a text in the grid's shown columns, row by row up or down,
// and selects it in the cell editor; the next search goes on after the last hit.
class Frmfind : public QDialog {
    Q_OBJECT
public:
    explicit Frmfind(AppContext& ctx, QWidget* parent = nullptr);

    // Keeps the grid and its current cell as the start of the search.
    void FrmFindDialogShow(FlexGrid& vGrid);
    // One "Find Next": true when a cell was found.
    bool FindNext();

private:
    AppContext& ctx_;
    FlexGrid* grid_ = nullptr;
    int startCol_ = 0;
    QLineEdit* txtfindstr_ = nullptr;
    QCheckBox* chkmatchcase_ = nullptr;
    QRadioButton* optup_ = nullptr;
    QRadioButton* optdown_ = nullptr;
    cmd* cmdfind_ = nullptr;
    cmd* cmdexit_ = nullptr;
};
