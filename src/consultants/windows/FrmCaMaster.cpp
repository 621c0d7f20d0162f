/*
 * Builds the consultant register window and connects it to ConsultantRegister, which reads,
 * checks, saves and deletes. Two frames share one layout cell: Frame1 holds the firm's boxes and
 * member grid, and FrameSelection holds the firm list. openList and closeList swap the two frames
 * and disable or restore the tool bar. The hidden txtFirmID box carries the current firm's id
 * between the views: ChooseFirm writes it from the list, and loadFirm, saveFirm, deleteFirm and
 * DeleteRow_Auditor read it back, with 0 or empty meaning a firm not yet saved. UnsavedEdits
 * watches Frame1 and is asked before New, choosing another firm or closing would drop typed data.
 */
#include "consultants/windows/FrmCaMaster.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/ChildForms.h"
#include "controls/ErrorBoundary.h"
#include "controls/FirstField.h"
#include "controls/FlexGrid.h"
#include "controls/FormBuilders.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/GridTextLimits.h"
#include "controls/TextWym.h"
#include "controls/UnsavedEdits.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/StartupSteps.h"

namespace {

// One tool-bar entry; key is both the action's object name and its data, so tool() finds the
// action by it and ToolClick compares the same string.
struct ToolItem {
    const char* key;
    const char* caption;
    const char* picture;
    bool separatorBefore;
};
// The bar shows the entries in this order, with a separator above New and above Exit; the keys
// must match the strings ToolClick, openList and the shortcuts use.
const ToolItem ToolItems[] = {{"Firms", "Sele&ct", "icoSelectClient", false},
                              {"New", "&Add New", "icoNew", true},
                              {"Delete", "&Delete Firm", "icoExit", false},
                              {"Save", "&Save", "icoSave", false},
                              {"Exit", "E&xit", "icoExit", true}};

// A text box of the register, of at most `length` characters (0: no limit). No quote reaches the
// register: a typed apostrophe becomes a grave accent.
TextWym* firmBox(QWidget* owner, Prompt* prompt, const char* name, int length) {
    auto* t = new TextWym(owner, prompt);
    t->setObjectName(name);
    if (length > 0) t->setMaxLength(length);
    // The box is the connection's context, so the rewrite lives as long as the box; the key is
    // changed through its reference before the box takes it.
    QObject::connect(t, &TextWym::KeyPress, t, [](int& key) {
        if (key == '\'') key = '`';
    });
    return t;
}

// A PIN that is no PIN is refused and emptied.
QString checkPin(QString& pin) {
    const QString message = ConsultantRegister::CheckPin(pin);
    if (!message.isEmpty()) pin.clear();
    return message;
}

// An e-mail is kept in small letters.
QString checkEmail(QString& email) {
    // Lower-cased only when the check passes; a refused address stays as typed so it can be
    // corrected.
    const QString message = ConsultantRegister::CheckEmail(email);
    if (message.isEmpty()) email = email.toLower();
    return message;
}

// Text boxes that let only digits, Backspace and Enter through.
void digitsOnly(TextWym* box) {
    QObject::connect(box, &TextWym::KeyPress, box, [](int& key) {
        if (key != 8 && key != 13 && (key < '0' || key > '9')) key = 0;
    });
}

}  // namespace

FrmCaMaster::FrmCaMaster(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx), register_(ctx) {
    setObjectName("FrmCaMaster");
    setWindowTitle("Consultant Master");
    // The tool bar sits on the left and the centred frames on the right; the frames take the
    // stretch.
    auto* outer = new QHBoxLayout(this);

    MyToolBar = new QToolBar(this);
    MyToolBar->setObjectName("MyToolBar");
    MyToolBar->setOrientation(Qt::Vertical);
    MyToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // A first width, before the actions exist; it is widened once their captions are known.
    MyToolBar->setFixedWidth(TwipsToPixels(950));
    outer->addWidget(MyToolBar);

    QGridLayout* area = CentringLayout();
    outer->addLayout(area, 1);
    // buildFirmFrame creates every box and the member grid that the rest of the constructor
    // connects, so it must run before them.
    buildFirmFrame();
    FrameSelection = NamedFrame(this, "FrameSelection");
    {
        auto* v = new QVBoxLayout(FrameSelection);
        v->setContentsMargins(7, 7, 7, 7);
        fgSel = NamedGrid(FrameSelection, "fgSel");
        v->addWidget(fgSel);
    }
    FrameSelection->hide();
    // Frame1 and FrameSelection occupy the same cell; only one is shown at a time, and the list
    // starts hidden.
    area->addWidget(Frame1, 1, 1);
    area->addWidget(FrameSelection, 1, 1);

    // Load.
    ApplyFormStyle(this, ctx.state.VendorSettingsDir);
    Guarded(ctx_, this, [&] {
        LoadToolbarImages(MyToolBar, barImages_);
        for (const ToolItem& item : ToolItems) {
            if (item.separatorBefore) MyToolBar->addSeparator();
            QAction* a = MyToolBar->addAction(barImages_.byKey(item.picture), item.caption);
            a->setObjectName(item.key);
            a->setData(QString(item.key));
            const QString key = item.key;
            // Each action triggers ToolClick with its key, the same path the shortcuts take, so
            // the enabled check there covers both.
            connect(a, &QAction::triggered, this, [this, key] { ToolClick(key); });
        }
        // Wide enough for the longest caption ("Delete Firm") to show whole.
        MyToolBar->setFixedWidth(std::max(TwipsToPixels(950), MyToolBar->sizeHint().width()));
    });
    ScaleFormToScreen(this, ctx.state);
    Guarded(ctx_, this, [&] { fillStates(); });
    // Firm 0 fills the member grid with just an entry row, as New does.
    Guarded(ctx_, this, [&] { register_.FillMemberGrid(*fgMemberGrid, 0); });
    fgMemberGrid->setEditable(2);
    // Caps each text column's typed length from MemberTextLimits, e.g. 15 characters for PAN and
    // 255 for Address.
    LimitGridTexts(*fgMemberGrid, ConsultantRegister::MemberTextLimits());

    connect(fgSel, &FlexGrid::DblClick, this, [this] {
        // Row 0 is the header, so only a double-click on a firm row chooses it; ChooseFirm checks
        // the upper bound.
        if (fgSel->MouseRow() >= 1) ChooseFirm(fgSel->MouseRow());
    });
    // Enter on a firm of the list chooses it, as a double-click does.
    connect(fgSel, &FlexGrid::KeyPress, this, [this](int& key) {
        if (key != 13) return;
        key = 0;
        ChooseFirm(fgSel->Row());
    });
    connectMemberGrid();
    // Checked as the boxes are left (and before a save reached from them): a refused PIN, PAN or e-mail keeps
    // the keyboard in its box.
    txtPinCode->setTextCheck(checkPin, Prompt::Icon::Critical);
    txtpanNo->setTextCheck(ConsultantRegister::CheckPan, Prompt::Icon::Critical);
    txtemail->setTextCheck(checkEmail);
    connect(txtName->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // Leaving the firm name puts the member grid's cursor on the first row's Mem No. cell,
        // when the grid has a row past the header.
        if (fgMemberGrid->Rows() > 1) fgMemberGrid->Select(1, ConsultantRegister::ColMemNo);
    });
    // Enter in the state combo is handled in eventFilter.
    cmbState->installEventFilter(this);
    // The firm's fields and members typed and not saved are asked about before Exit, New or another firm
    // would drop them.
    unsaved_ = new UnsavedEdits(ctx_, this, [this] { return saveFirm(); });
    unsaved_->watchInputs(Frame1);

    // The window's keys come before its controls'.
    auto shortcut = [this](const QKeySequence& keys, const QString& toolKey) {
        // Every shortcut goes through ToolClick, so Alt+N, Alt+S and Alt+D do nothing while the
        // list has disabled those items; Escape and Alt+X both reach Exit, which closes an open
        // list before the window. The context limits them to focus inside this window.
        auto* sc = new QShortcut(keys, this, this, [this, toolKey] { ToolClick(toolKey); });
        sc->setContext(Qt::WidgetWithChildrenShortcut);
    };
    shortcut(QKeySequence(Qt::Key_Escape), "Exit");
    shortcut(QKeySequence(Qt::ALT | Qt::Key_F), "Firms");
    shortcut(QKeySequence(Qt::ALT | Qt::Key_N), "New");
    shortcut(QKeySequence(Qt::ALT | Qt::Key_S), "Save");
    shortcut(QKeySequence(Qt::ALT | Qt::Key_D), "Delete");
    shortcut(QKeySequence(Qt::ALT | Qt::Key_X), "Exit");
}

FrmCaMaster::~FrmCaMaster() = default;

void FrmCaMaster::connectMemberGrid() {
    connect(fgMemberGrid, &FlexGrid::AfterEdit, this, [this](int row, int col) {
        // A tick in the Signatory column first clears every other tick; MemberEdited then sees the
        // edit, as it does for every column.
        if (col == ConsultantRegister::ColSignatory) ConsultantRegister::KeepOneSignatory(*fgMemberGrid, row);
        ConsultantRegister::MemberEdited(*fgMemberGrid, row, col);
    });
    // Both the cell editor's keys and the grid's own keys get the apostrophe replaced, the same
    // rule firmBox applies to the boxes.
    connect(fgMemberGrid, &FlexGrid::KeyPressEdit, this, [](int, int, int& key) {
        if (key == '\'') key = '`';
    });
    connect(fgMemberGrid, &FlexGrid::KeyPress, this, [](int& key) {
        if (key == '\'') key = '`';
    });
}

void FrmCaMaster::buildFirmFrame() {
    using R = ConsultantRegister;
    Frame1 = NamedFrame(this, "Frame1");
    auto* v = new QVBoxLayout(Frame1);
    auto* title = new QLabel("Consultant Information", Frame1);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    // Hidden and without a length limit: it holds the current firm's id as text.
    txtFirmID = firmBox(Frame1, ctx_.prompt, "txtFirmID", 0);
    txtFirmID->hide();
    txtRegNo = firmBox(Frame1, ctx_.prompt, "txtRegNo", R::RegNoLength);
    txtpanNo = firmBox(Frame1, ctx_.prompt, "txtpanNo", R::PanLength);
    txtName = firmBox(Frame1, ctx_.prompt, "txtName", R::NameLength);
    auto* g = new QGridLayout;
    AddCaptionedRows(g, Frame1, {{"Reg No.", txtRegNo}, {"PAN No.", txtpanNo}, {"Firm Name", txtName, 3}}, 0, 2);
    v->addLayout(g);

    auto* address = NamedGroup(Frame1, "FrameAddress", "Primary Place Address");
    txthno = firmBox(address, ctx_.prompt, "txthno", R::AddressPartLength);
    txtHname = firmBox(address, ctx_.prompt, "txtHname", R::AddressPartLength);
    txtStreet = firmBox(address, ctx_.prompt, "txtStreet", R::AddressPartLength);
    txtarea = firmBox(address, ctx_.prompt, "txtarea", R::AddressPartLength);
    txtCity = firmBox(address, ctx_.prompt, "txtCity", R::CityLength);
    cmbState = NamedCombo(address, "cmbState");
    txtPinCode = firmBox(address, ctx_.prompt, "txtPinCode", R::PinLength);
    txtStdCode = firmBox(address, ctx_.prompt, "txtStdCode", R::StdCodeLength);
    txtPhone = firmBox(address, ctx_.prompt, "txtPhone", R::PhoneLength);
    txtMobile = firmBox(address, ctx_.prompt, "txtMobile", R::MobileLength);
    txtFax = firmBox(address, ctx_.prompt, "txtFax", R::FaxLength);
    txtemail = firmBox(address, ctx_.prompt, "txtemail", R::EmailLength);
    txtremark = firmBox(address, ctx_.prompt, "txtremark", R::RemarkLength);
    // These five boxes take only digits, Backspace and Enter.
    for (TextWym* t : {txtPinCode, txtStdCode, txtPhone, txtMobile, txtFax}) digitsOnly(t);
    // Spaces never reach the e-mail box.
    connect(txtemail, &TextWym::KeyPress, txtemail, [](int& key) {
        if (key == ' ') key = 0;
    });
    AddCaptionedRows(new QGridLayout(address), address,
                     {{"House No.", txthno},
                      {"House Name", txtHname},
                      {"Street", txtStreet},
                      {"Area", txtarea},
                      {"City", txtCity},
                      {"State", cmbState},
                      {"PIN Code", txtPinCode},
                      {"STD Code", txtStdCode},
                      {"Phone", txtPhone},
                      {"Mobile", txtMobile},
                      {"Fax", txtFax},
                      {"E-mail", txtemail},
                      {"Remark", txtremark}},
                     0, 2);
    v->addWidget(address);

    auto* members = new QGroupBox("Partner / proprietor's detail", Frame1);
    auto* m = new QVBoxLayout(members);
    fgMemberGrid = NamedGrid(members, "fgMemberGrid", QSize(700, 160));
    // Every column, the signatory tick included, in view without scrolling.
    fgMemberGrid->setFitColumns(true);
    m->addWidget(fgMemberGrid);
    v->addWidget(members);
}

// Finds an action by the object name set from its key; null for an unknown key.
QAction* FrmCaMaster::tool(const QString& key) const { return MyToolBar->findChild<QAction*>(key); }

// isVisibleTo(this) reports whether the list would show along with the window, so the answer is
// right even before the window is shown; the const_cast only serves that call's parameter type.
bool FrmCaMaster::listOpen() const { return FrameSelection->isVisibleTo(const_cast<FrmCaMaster*>(this)); }

void FrmCaMaster::fillStates() {
    cmbState->clear();
    cmbState->addItems(register_.StateList());
    // The first state is selected whenever the list has any.
    if (cmbState->count() > 0) cmbState->setCurrentIndex(0);
}

void FrmCaMaster::ToolClick(const QString& key) {
    QAction* a = tool(key);
    // A missing action does not stop the click, but a disabled one does; a key matching no branch
    // does nothing.
    if (a && !a->isEnabled()) return;
    if (key == "Delete")
        deleteFirm();
    else if (key == "Firms")
        openList();
    else if (key == "New") {
        // Clearing empties txtFirmID too, so the next Save stores a new firm; clearFields leaves
        // the state combo's choice as it is.
        if (!unsaved_->confirmClose()) return;
        clearFields();
        Guarded(ctx_, this, [&] { register_.FillMemberGrid(*fgMemberGrid, 0); });
    } else if (key == "Save")
        saveFirm();
    else if (key == "Exit")
        escape();
}

void FrmCaMaster::openList() {
    for (const char* k : {"New", "Delete", "Save"})
        if (QAction* a = tool(k)) a->setEnabled(false);
    if (QAction* a = tool("Exit")) {
        a->setText("&Back");
        a->setIcon(barImages_.byKey("icoBack"));
    }
    Frame1->hide();
    Guarded(ctx_, this, [&] { register_.FillFirmList(*fgSel); });
    fgSel->setEditable(0);
    // Row 1 is the first firm and column 1 its Reg No.; column 0 holds the hidden id.
    if (fgSel->Rows() > 1) fgSel->Select(1, 1);
    FrameSelection->show();
    GiveKeyboard(FrameSelection);
}

void FrmCaMaster::closeList() {
    // Undoes openList: the three items are enabled again, Exit gets back its caption and icon, and
    // the keyboard returns to the entry view.
    for (const char* k : {"New", "Delete", "Save"})
        if (QAction* a = tool(k)) a->setEnabled(true);
    if (QAction* a = tool("Exit")) {
        a->setText("E&xit");
        a->setIcon(barImages_.byKey("icoExit"));
    }
    FrameSelection->hide();
    Frame1->show();
    GiveKeyboard(Frame1);
}

void FrmCaMaster::escape() {
    if (listOpen()) {
        closeList();
        return;
    }
    CloseChildWindow(this);
}

void FrmCaMaster::ChooseFirm(int row) {
    // Rejects the header row and rows past the end, so Enter on an empty list changes nothing.
    if (row < 1 || row >= fgSel->Rows()) return;
    // Asked before the fields are overwritten; declining keeps the list open and the typed firm in
    // place.
    if (!unsaved_->confirmClose()) return;
    // Column 0 of the list is the firm's id; loadFirm reads it back from this box.
    txtFirmID->setText(fgSel->TextMatrix(row, 0));
    loadFirm();
    closeList();
}

ConsultantRegister::Firm FrmCaMaster::firmFromFields() const {
    ConsultantRegister::Firm f;
    f.id = int(txtFirmID->text().toDouble());
    f.regNo = txtRegNo->text();
    f.panNo = txtpanNo->text();
    f.name = txtName->text();
    f.houseNo = txthno->text();
    f.houseName = txtHname->text();
    f.street = txtStreet->text();
    f.area = txtarea->text();
    f.city = txtCity->text();
    f.state = cmbState->currentText();
    f.pin = txtPinCode->text();
    f.stdCode = txtStdCode->text();
    f.phone = txtPhone->text();
    f.mobile = txtMobile->text();
    f.fax = txtFax->text();
    f.email = txtemail->text();
    f.remarks = txtremark->text();
    return f;
}

void FrmCaMaster::clearFields() {
    // The state combo and the member grid are left as they are; callers refill the grid
    // themselves.
    for (TextWym* t : {txtFirmID, txtRegNo, txtpanNo, txtName, txthno, txtHname, txtStreet, txtarea, txtCity,
                       txtPinCode, txtStdCode, txtPhone, txtMobile, txtFax, txtemail, txtremark})
        t->setText("");
}

void FrmCaMaster::showFirm(const ConsultantRegister::Firm& f) {
    // Cleared first so that no box keeps text from the firm shown before.
    clearFields();
    // For a firm just saved as new, this writes the id SaveFirm set, so a second Save updates that
    // firm instead of adding another.
    txtFirmID->setText(QString::number(f.id));
    txtRegNo->setText(f.regNo);
    txtpanNo->setText(f.panNo);
    txtName->setText(f.name);
    txthno->setText(f.houseNo);
    txtHname->setText(f.houseName);
    txtStreet->setText(f.street);
    txtarea->setText(f.area);
    txtCity->setText(f.city);
    cmbState->setCurrentText(f.state);
    txtPinCode->setText(f.pin);
    txtStdCode->setText(f.stdCode);
    txtPhone->setText(f.phone);
    txtMobile->setText(f.mobile);
    txtFax->setText(f.fax);
    txtemail->setText(f.email);
    txtremark->setText(f.remarks);
}

void FrmCaMaster::loadFirm() {
    Guarded(ctx_, this, [&] {
        const int id = int(txtFirmID->text().toDouble());
        // When LoadFirm finds no firm, the boxes keep their text, but the member grid is still
        // refilled for that id.
        if (auto f = register_.LoadFirm(id)) showFirm(*f);
        register_.FillMemberGrid(*fgMemberGrid, id);
    });
}

bool FrmCaMaster::saveFirm() {
    // No save while the list is shown; UnsavedEdits' save step then also gets false.
    if (listOpen()) return false;
    // Commits any cell being edited, so its text is in the grid before the checks read it.
    fgMemberGrid->FinishEditing();
    ConsultantRegister::Firm f = firmFromFields();
    bool stored = false;
    Guarded(ctx_, this, [&] {
        // SaveFirm takes f by reference, so on success f carries a new firm's id and showFirm
        // shows it. On a refusal, the keyboard goes to the firm name when it is empty and
        // otherwise to the member grid.
        if ((stored = register_.SaveFirm(f, *fgMemberGrid))) {
            unsaved_->setChanged(false);
            showFirm(f);
        } else if (f.name.isEmpty())
            txtName->setFocus();
        else
            fgMemberGrid->setFocus();
    });
    return stored;
}

void FrmCaMaster::deleteFirm() {
    // The firm comes from the boxes, so its id is that of the firm last loaded or saved;
    // DeleteFirm does its own asking and refusing.
    const ConsultantRegister::Firm f = firmFromFields();
    Guarded(ctx_, this, [&] {
        if (!register_.DeleteFirm(f)) return;
        // After a deletion nothing typed is pending, the boxes are empty and the grid shows just
        // an entry row.
        unsaved_->setChanged(false);
        clearFields();
        register_.FillMemberGrid(*fgMemberGrid, 0);
    });
}

void FrmCaMaster::DeleteRow_Auditor() {
    Guarded(ctx_, this, [&] {
        // Uses the grid's current row and the firm id from the hidden box; the register refills
        // the grid itself.
        register_.DeleteRow_Auditor(*fgMemberGrid, fgMemberGrid->Row(), int(txtFirmID->text().toDouble()));
    });
}

bool FrmCaMaster::validate(TextWym* box, const std::function<QString(QString&)>& check, Prompt::Icon icon) {
    // The check works on a copy, and the copy is written back whether or not it passes: a refused
    // PIN comes back empty, a PAN upper-cased, and an e-mail that passes lower-cased.
    QString text = box->text();
    const QString message = check(text);
    box->setText(text);
    if (message.isEmpty()) return true;
    ctx_.prompt->message(message, icon);
    box->setFocus();
    return false;
}

// Runs on demand the same checks and icons that the PIN and PAN boxes use when they are left.
bool FrmCaMaster::txtPinCode_Validate() { return validate(txtPinCode, checkPin, Prompt::Icon::Critical); }
bool FrmCaMaster::txtpanNo_Validate() {
    return validate(txtpanNo, ConsultantRegister::CheckPan, Prompt::Icon::Critical);
}
bool FrmCaMaster::txtemail_Validate() { return validate(txtemail, checkEmail, Prompt::Icon::None); }

bool FrmCaMaster::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the state list moves on as Tab does.
    if (watched == cmbState && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            // Returning true consumes the key, so the combo does not act on it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmCaMaster::closeEvent(QCloseEvent* event) {
    // Declining keeps the window open.
    if (!unsaved_->confirmClose()) {
        event->ignore();
        return;
    }
    // flushed_ limits FlushServer to one call even if the close event comes more than once.
    if (!flushed_) {
        flushed_ = true;
        Guarded(ctx_, this, [&] { FlushServer(ctx_); });
    }
    QWidget::closeEvent(event);
}
