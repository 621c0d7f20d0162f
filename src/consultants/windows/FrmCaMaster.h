#pragma once
#include <QWidget>
#include <functional>

#include "consultants/ConsultantRegister.h"
#include "controls/ImageList.h"
#include "core/Prompt.h"

class AppContext;
class FlexGrid;
class TextWym;
class QAction;
class QComboBox;
class QFrame;
class QToolBar;
class UnsavedEdits;

// The consultant register: the entry view (a firm's fields and its members) and the firm list, with a
// side tool bar of Select, Add New, Delete Firm, Save and Exit.
class FrmCaMaster : public QWidget {
    Q_OBJECT
public:
    explicit FrmCaMaster(AppContext& ctx, QWidget* parent = nullptr);
    ~FrmCaMaster() override;

    // A click on a tool-bar item by its key ("Firms", "New", "Delete", "Save", "Exit"); nothing when the
    // item is disabled.
    void ToolClick(const QString& key);
    // Double-click on the firm list: loads the firm of that row and returns to the entry view.
    void ChooseFirm(int row);
    // The member grid's Enter move, and the deletion of the member of its current row.
    void DeleteRow_Auditor();

    // The field checks the boxes run when they are left, asked for at once; false when the box keeps the focus.
    bool txtPinCode_Validate();
    bool txtpanNo_Validate();
    bool txtemail_Validate();

    bool listOpen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs a box's check on its text now: the text as the check leaves it, the message and the keyboard on a
    // refusal.
    bool validate(TextWym* box, const std::function<QString(QString&)>& check, Prompt::Icon icon);
    // The entry view: the firm's fields, its address and its members.
    void buildFirmFrame();
    // The member grid's edits and keys: one signatory, Enter to the next cell, no quotes.
    void connectMemberGrid();
    ConsultantRegister::Firm firmFromFields() const;
    void showFirm(const ConsultantRegister::Firm& firm);
    void clearFields();
    void loadFirm();
    void fillStates();
    void openList();
    void closeList();
    // Stores the firm and its members; false when refused or failed.
    bool saveFirm();
    void deleteFirm();
    void escape();
    QAction* tool(const QString& key) const;

    AppContext& ctx_;
    ConsultantRegister register_;
    ImageList barImages_;
    bool flushed_ = false;
    UnsavedEdits* unsaved_ = nullptr;  // the firm's fields and members typed and not saved

    QToolBar* MyToolBar;
    QFrame* Frame1;
    QFrame* FrameSelection;
    FlexGrid* fgSel;
    FlexGrid* fgMemberGrid;
    TextWym* txtFirmID;
    TextWym* txtRegNo;
    TextWym* txtpanNo;
    TextWym* txtName;
    TextWym* txthno;
    TextWym* txtHname;
    TextWym* txtStreet;
    TextWym* txtarea;
    TextWym* txtCity;
    QComboBox* cmbState;
    TextWym* txtPinCode;
    TextWym* txtStdCode;
    TextWym* txtPhone;
    TextWym* txtMobile;
    TextWym* txtFax;
    TextWym* txtemail;
    TextWym* txtremark;
};
