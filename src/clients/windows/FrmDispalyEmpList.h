#pragma once
#include <QWidget>

#include "clients/ClientList.h"

class AppContext;
class FlexGrid;
class QFrame;
class TextWym;
class cmd;

// The client list: the user narrows it by code and by name and picks the client to work on, who
// becomes the current client with the current project number kept.
class FrmDispalyEmpList : public QWidget {
    Q_OBJECT
public:
    explicit FrmDispalyEmpList(AppContext& ctx, QWidget* parent = nullptr);

    // Lays out the list's columns (the column-order table).
    void prcGridEmpListHeadNew();
    // Refills the list from both search boxes.
    void FillClientList();
    // Asks for a file and saves the list to it as a spreadsheet with its heading row.
    void GetExcelFilePath();
    // Saves the list to a spreadsheet file; false when it could not be written.
    bool SaveListAs(const QString& file);
    // Opens a saved list; nothing to do here.
    void OpenExcelSheet(const QString& file);

    // Takes the cursor row as the current client and closes; `fromButton` reports a missing row.
    void SelectCurrentRow(bool fromButton);

    FlexGrid* grid() const { return vsfEmpList_; }
    const ClientList& list() const { return list_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void searchChanged();
    void searchKeyDown(int& keyCode);
    void moveCursor(int row);

    AppContext& ctx_;
    ClientList list_;
    QFrame* frame_ = nullptr;
    TextWym* searchCode_ = nullptr;
    TextWym* searchName_ = nullptr;
    FlexGrid* vsfEmpList_ = nullptr;
    cmd* cmd1_ = nullptr;
    cmd* cmdCreate_ = nullptr;
    cmd* cmdSelect_ = nullptr;
    cmd* cmdExit_ = nullptr;
};
