#pragma once
#include <QWidget>

#include "proposal/LoanSanction.h"

class AppContext;
class TextWym;
class cmd;
class QComboBox;
class QPlainTextEdit;
class UnsavedEdits;

// The loan sanction of the current project: date, original or renewal, and the sanctioned limits.
class FrmSenctionDtl : public QWidget {
    Q_OBJECT
public:
    explicit FrmSenctionDtl(AppContext& ctx, QWidget* parent = nullptr);
    void CmdSave_Click();
    void cmdDelete_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showRecord();
    void clearFields();
    // Stores the record; false when it could not be stored.
    bool saveRecord();

    AppContext& ctx_;
    LoanSanction sanction_;
    UnsavedEdits* unsaved_ = nullptr;  // what was typed and not saved
    TextWym* txtDateSanc;
    QComboBox* txtOrgnRenewal;
    QPlainTextEdit* txtSancLimit;
    cmd* CmdSave;
    cmd* cmdDelete;
    cmd* cmdExit;
};
