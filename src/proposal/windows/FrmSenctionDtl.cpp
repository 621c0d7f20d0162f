/*
 * Window for the current project's loan sanction: a date box, a two-entry list for original or
 * renewal, and the limits text capped at LoanSanction::LimitsLength. At construction it shows the
 * stored record if there is one. Save settles the date, stores through LoanSanction and reloads
 * the fields from what was stored, while Delete clears them. UnsavedEdits watches every input in
 * the frame and calls saveRecord when a close asks to save.
 */
#include "proposal/windows/FrmSenctionDtl.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

#include "controls/CentredFrame.h"
#include "controls/ChildForms.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/TextLengthLimit.h"
#include "controls/TextWym.h"
#include "controls/UnsavedEdits.h"
#include "core/AppContext.h"

FrmSenctionDtl::FrmSenctionDtl(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx), sanction_(ctx) {
    QFrame* frame = CentredFrame(this, "FrmSenctionDtl", "Loan Sanction Detail");
    auto* g = new QGridLayout(frame);
    g->addWidget(HeadingLabel(frame, "LOAN SANCTION DETAIL", "LblCaption"), 0, 0, 1, 2);
    txtDateSanc = new TextWym(frame, ctx.prompt);
    txtDateSanc->setObjectName("txtDateSanc");
    txtDateSanc->setTextType(3);
    txtDateSanc->setMaxLength(15);
    txtDateSanc->setAlignment(1);
    txtOrgnRenewal = new QComboBox(frame);
    txtOrgnRenewal->setObjectName("txtOrgnRenewal");
    txtSancLimit = new QPlainTextEdit(frame);
    txtSancLimit->setObjectName("txtSancLimit");
    txtSancLimit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LimitTextLength(txtSancLimit, LoanSanction::LimitsLength);
    g->addWidget(new QLabel("Date of Sanction", frame), 1, 0);
    g->addWidget(txtDateSanc, 1, 1);
    g->addWidget(new QLabel("Original Sanction or Renewal", frame), 2, 0);
    g->addWidget(txtOrgnRenewal, 2, 1);
    g->addWidget(new QLabel("Sanction Limits", frame), 3, 0);
    g->addWidget(txtSancLimit, 3, 1);
    auto* h = new QHBoxLayout;
    CmdSave = new cmd("&Save", frame);
    CmdSave->setObjectName("CmdSave");
    cmdDelete = new cmd("&Delete", frame);
    cmdDelete->setObjectName("cmdDelete");
    cmdExit = new cmd("&Back", frame);
    cmdExit->setObjectName("cmdExit");
    h->addStretch();
    for (cmd* b : {CmdSave, cmdDelete, cmdExit}) h->addWidget(b);
    g->addLayout(h, 4, 0, 1, 2);

    connect(CmdSave, &cmd::Click, this, [this] { CmdSave_Click(); });
    connect(cmdDelete, &cmd::Click, this, [this] { cmdDelete_Click(); });
    connect(cmdExit, &cmd::Click, this, [this] { CloseChildWindow(this); });

    ApplyFormStyle(this, ctx.state.VendorSettingsDir);
    ScaleFormToScreen(this, ctx.state);
    cmdExit->setCancel(true);
    // The list items must exist before showRecord runs at the end, because a stored renewal value
    // is used directly as the list index; index -1 leaves no choice shown.
    txtOrgnRenewal->addItems({"ORIGINAL", "RENEWAL"});
    txtOrgnRenewal->setCurrentIndex(-1);
    // The filter is installed only on the list, so eventFilter sees no other widget's keys.
    txtOrgnRenewal->installEventFilter(this);
    unsaved_ = new UnsavedEdits(ctx_, this, [this] { return saveRecord(); });
    unsaved_->watchInputs(frame);
    showRecord();
}

void FrmSenctionDtl::closeEvent(QCloseEvent* event) {
    if (!unsaved_->confirmClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool FrmSenctionDtl::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the list moves on as Tab does.
    if (watched == txtOrgnRenewal && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // Returning true consumes the key, so the list itself never acts on Enter.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmSenctionDtl::showRecord() {
    Guarded(ctx_, this, [&] {
        if (auto r = sanction_.Load()) {
            txtDateSanc->setText(r->date);
            // The stored value maps to the list by position: 0 selects ORIGINAL, 1 selects
            // RENEWAL, and any other number leaves the list empty. With no stored record the
            // fields keep what they held.
            txtOrgnRenewal->setCurrentIndex(r->renewal == 0 || r->renewal == 1 ? r->renewal : -1);
            txtSancLimit->setPlainText(r->limits);
        }
    });
}

void FrmSenctionDtl::clearFields() {
    txtDateSanc->setText("");
    txtOrgnRenewal->setCurrentIndex(-1);
    txtSancLimit->setPlainText("");
}

void FrmSenctionDtl::CmdSave_Click() { saveRecord(); }

bool FrmSenctionDtl::saveRecord() {
    // A date still being typed is read as leaving the box reads it; one that is no date is refused.
    if (!txtDateSanc->settle()) return false;
    bool stored = false;
    Guarded(ctx_, this, [&] {
        // With no selection the choice is empty text, which LoanSanction stores as a renewal.
        const QString choice = txtOrgnRenewal->currentIndex() >= 0 ? txtOrgnRenewal->currentText() : QString();
        if (!sanction_.Save(txtDateSanc->text(), choice, txtSancLimit->toPlainText()) &&
            txtSancLimit->toPlainText().size() > LoanSanction::LimitsLength)
            return;
        stored = true;
        unsaved_->setChanged(false);
        // Clearing before showRecord means the fields show exactly what was stored, and stay blank
        // if the reload finds nothing.
        clearFields();
        showRecord();
    });
    return stored;
}

void FrmSenctionDtl::cmdDelete_Click() {
    Guarded(ctx_, this, [&] {
        // Delete asks its own question; only a confirmed deletion clears the fields and resets the
        // changed flag, so closing afterwards does not offer to save the removed values.
        if (sanction_.Delete()) {
            clearFields();
            unsaved_->setChanged(false);
        }
    });
}
