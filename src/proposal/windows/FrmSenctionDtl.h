#pragma once
#include <QWidget>

#include "proposal/LoanSanction.h"

class AppContext;
class TextWym;
class cmd;
class QComboBox;
class QPlainTextEdit;

// The loan sanction of the current project: date, original or renewal, and the sanctioned limits.
class FrmSenctionDtl : public QWidget {
    Q_OBJECT
public:
    explicit FrmSenctionDtl(AppContext& ctx, QWidget* parent = nullptr);
    void CmdSave_Click();
    void cmdDelete_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRecord();
    void clearFields();

    AppContext& ctx_;
    LoanSanction sanction_;
    TextWym* txtDateSanc;
    QComboBox* txtOrgnRenewal;
    QPlainTextEdit* txtSancLimit;
    cmd* CmdSave;
    cmd* cmdDelete;
    cmd* cmdExit;
};
