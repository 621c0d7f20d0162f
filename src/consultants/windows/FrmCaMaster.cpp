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

#include "controls/ChildWindowActions.h"
#include "controls/ErrorBoundary.h"
#include "controls/FlexGrid.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/GridTextLimits.h"
#include "controls/TextWym.h"
#include "core/AppContext.h"
#include "core/StartupSteps.h"

namespace {

struct ToolItem {
    const char* key;
    const char* caption;
    const char* picture;
    bool separatorBefore;
};
const ToolItem ToolItems[] = {{"Firms", "Sele&ct", "icoSelectClient", false},
                              {"New", "&Add New", "icoNew", true},
                              {"Delete", "&Delete Firm", "icoExit", false},
                              {"Save", "&Save", "icoSave", false},
                              {"Exit", "E&xit", "icoExit", true}};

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
    auto* outer = new QHBoxLayout(this);

    MyToolBar = new QToolBar(this);
    MyToolBar->setObjectName("MyToolBar");
    MyToolBar->setOrientation(Qt::Vertical);
    MyToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    MyToolBar->setFixedWidth(TwipsToPixels(950));
    outer->addWidget(MyToolBar);

    auto* area = new QGridLayout;
    area->setRowStretch(0, 1);
    area->setRowStretch(2, 1);
    area->setColumnStretch(0, 1);
    area->setColumnStretch(2, 1);
    outer->addLayout(area, 1);

    auto box = [&](QWidget* owner, const char* name, int length) {
        auto* t = new TextWym(owner, ctx.prompt);
        t->setObjectName(name);
        if (length > 0) t->setMaxLength(length);
        // No quote reaches the register: a typed apostrophe becomes a grave accent.
        connect(t, &TextWym::KeyPress, t, [](int& key) {
            if (key == '\'') key = '`';
        });
        return t;
    };

    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    {
        using R = ConsultantRegister;
        auto* v = new QVBoxLayout(Frame1);
        auto* title = new QLabel("Consultant Information", Frame1);
        title->setAlignment(Qt::AlignCenter);
        v->addWidget(title);
        auto* g = new QGridLayout;
        txtFirmID = box(Frame1, "txtFirmID", 0);
        txtFirmID->hide();
        txtRegNo = box(Frame1, "txtRegNo", R::RegNoLength);
        txtpanNo = box(Frame1, "txtpanNo", R::PanLength);
        txtName = box(Frame1, "txtName", R::NameLength);
        g->addWidget(new QLabel("Reg No.", Frame1), 0, 0);
        g->addWidget(txtRegNo, 0, 1);
        g->addWidget(new QLabel("PAN No.", Frame1), 0, 2);
        g->addWidget(txtpanNo, 0, 3);
        g->addWidget(new QLabel("Firm Name", Frame1), 1, 0);
        g->addWidget(txtName, 1, 1, 1, 3);
        v->addLayout(g);

        auto* address = new QGroupBox("Primary Place Address", Frame1);
        address->setObjectName("FrameAddress");
        auto* a = new QGridLayout(address);
        txthno = box(address, "txthno", R::AddressPartLength);
        txtHname = box(address, "txtHname", R::AddressPartLength);
        txtStreet = box(address, "txtStreet", R::AddressPartLength);
        txtarea = box(address, "txtarea", R::AddressPartLength);
        txtCity = box(address, "txtCity", R::CityLength);
        cmbState = new QComboBox(address);
        cmbState->setObjectName("cmbState");
        txtPinCode = box(address, "txtPinCode", R::PinLength);
        txtStdCode = box(address, "txtStdCode", R::StdCodeLength);
        txtPhone = box(address, "txtPhone", R::PhoneLength);
        txtMobile = box(address, "txtMobile", R::MobileLength);
        txtFax = box(address, "txtFax", R::FaxLength);
        txtemail = box(address, "txtemail", R::EmailLength);
        txtremark = box(address, "txtremark", R::RemarkLength);
        for (TextWym* t : {txtPinCode, txtStdCode, txtPhone, txtMobile, txtFax}) digitsOnly(t);
        connect(txtemail, &TextWym::KeyPress, txtemail, [](int& key) {
            if (key == ' ') key = 0;
        });
        const QList<QPair<const char*, QWidget*>> fields = {
            {"House No.", txthno}, {"House Name", txtHname}, {"Street", txtStreet},    {"Area", txtarea},
            {"City", txtCity},     {"State", cmbState},      {"PIN Code", txtPinCode}, {"STD Code", txtStdCode},
            {"Phone", txtPhone},   {"Mobile", txtMobile},    {"Fax", txtFax},          {"E-mail", txtemail},
            {"Remark", txtremark}};
        for (int i = 0; i < fields.size(); ++i) {
            a->addWidget(new QLabel(fields[i].first, address), i / 2, (i % 2) * 2);
            a->addWidget(fields[i].second, i / 2, (i % 2) * 2 + 1);
        }
        v->addWidget(address);

        auto* members = new QGroupBox("Partner / proprietor's detail", Frame1);
        auto* m = new QVBoxLayout(members);
        fgMemberGrid = new FlexGrid(members);
        fgMemberGrid->setObjectName("fgMemberGrid");
        fgMemberGrid->setMinimumSize(700, 160);
        // Every column, the signatory tick included, in view without scrolling.
        fgMemberGrid->setFitColumns(true);
        m->addWidget(fgMemberGrid);
        v->addWidget(members);
    }
    FrameSelection = new QFrame(this);
    FrameSelection->setObjectName("FrameSelection");
    {
        auto* v = new QVBoxLayout(FrameSelection);
        v->setContentsMargins(7, 7, 7, 7);
        fgSel = new FlexGrid(FrameSelection);
        fgSel->setObjectName("fgSel");
        v->addWidget(fgSel);
    }
    FrameSelection->hide();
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
            connect(a, &QAction::triggered, this, [this, key] { ToolClick(key); });
        }
        // Wide enough for the longest caption ("Delete Firm") to show whole.
        MyToolBar->setFixedWidth(std::max(TwipsToPixels(950), MyToolBar->sizeHint().width()));
    });
    ScaleFormToScreen(this, ctx.state);
    Guarded(ctx_, this, [&] { fillStates(); });
    Guarded(ctx_, this, [&] { register_.FillMemberGrid(*fgMemberGrid, 0); });
    fgMemberGrid->setEditable(2);
    LimitGridTexts(*fgMemberGrid, ConsultantRegister::MemberTextLimits());

    connect(fgSel, &FlexGrid::DblClick, this, [this] {
        if (fgSel->MouseRow() >= 1) ChooseFirm(fgSel->MouseRow());
    });
    connect(fgMemberGrid, &FlexGrid::AfterEdit, this, [this](int row, int col) {
        if (col == ConsultantRegister::ColSignatory) ConsultantRegister::KeepOneSignatory(*fgMemberGrid, row);
        ConsultantRegister::MemberEdited(*fgMemberGrid, row, col);
    });
    connect(fgMemberGrid, &FlexGrid::KeyDownEdit, this, [this](int, int, int& key, int) {
        if (key != 13) return;
        key = 0;
        INCR_CELLlocal(*fgMemberGrid);
    });
    connect(fgMemberGrid, &FlexGrid::KeyPressEdit, this, [](int, int, int& key) {
        if (key == '\'') key = '`';
    });
    connect(fgMemberGrid, &FlexGrid::KeyPress, this, [](int& key) {
        if (key == '\'') key = '`';
    });
    connect(fgMemberGrid, &FlexGrid::KeyDown, this, [this](int& key, int) {
        if (key == 13 && fgMemberGrid->Col() == ConsultantRegister::ColSignatory &&
            fgMemberGrid->Row() < fgMemberGrid->Rows() - 1) {
            key = 0;
            fgMemberGrid->Select(fgMemberGrid->Row() + 1, ConsultantRegister::ColMemNo);
        }
    });
    connect(txtPinCode->lineEdit(), &QLineEdit::editingFinished, this, [this] { txtPinCode_Validate(); });
    connect(txtpanNo->lineEdit(), &QLineEdit::editingFinished, this, [this] { txtpanNo_Validate(); });
    connect(txtemail->lineEdit(), &QLineEdit::editingFinished, this, [this] { txtemail_Validate(); });
    connect(txtName->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (fgMemberGrid->Rows() > 1) fgMemberGrid->Select(1, ConsultantRegister::ColMemNo);
    });
    cmbState->installEventFilter(this);

    // The window's keys come before its controls'.
    auto shortcut = [this](const QKeySequence& keys, const QString& toolKey) {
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

QAction* FrmCaMaster::tool(const QString& key) const { return MyToolBar->findChild<QAction*>(key); }

bool FrmCaMaster::listOpen() const { return FrameSelection->isVisibleTo(const_cast<FrmCaMaster*>(this)); }

void FrmCaMaster::fillStates() {
    cmbState->clear();
    cmbState->addItems(register_.StateList());
    if (cmbState->count() > 0) cmbState->setCurrentIndex(0);
}

void FrmCaMaster::ToolClick(const QString& key) {
    QAction* a = tool(key);
    if (a && !a->isEnabled()) return;
    if (key == "Delete")
        deleteFirm();
    else if (key == "Firms")
        openList();
    else if (key == "New") {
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
    if (fgSel->Rows() > 1) fgSel->Select(1, 1);
    FrameSelection->show();
    fgSel->setFocus();
}

void FrmCaMaster::closeList() {
    for (const char* k : {"New", "Delete", "Save"})
        if (QAction* a = tool(k)) a->setEnabled(true);
    if (QAction* a = tool("Exit")) {
        a->setText("E&xit");
        a->setIcon(barImages_.byKey("icoExit"));
    }
    FrameSelection->hide();
    Frame1->show();
}

void FrmCaMaster::escape() {
    if (listOpen()) {
        closeList();
        return;
    }
    ChildWindowActions::CloseWindow(this);
}

void FrmCaMaster::ChooseFirm(int row) {
    if (row < 1 || row >= fgSel->Rows()) return;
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
    for (TextWym* t : {txtFirmID, txtRegNo, txtpanNo, txtName, txthno, txtHname, txtStreet, txtarea, txtCity,
                       txtPinCode, txtStdCode, txtPhone, txtMobile, txtFax, txtemail, txtremark})
        t->setText("");
}

void FrmCaMaster::showFirm(const ConsultantRegister::Firm& f) {
    clearFields();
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
        if (auto f = register_.LoadFirm(id)) showFirm(*f);
        register_.FillMemberGrid(*fgMemberGrid, id);
    });
}

void FrmCaMaster::saveFirm() {
    if (listOpen()) return;
    fgMemberGrid->FinishEditing();
    ConsultantRegister::Firm f = firmFromFields();
    Guarded(ctx_, this, [&] {
        if (register_.SaveFirm(f, *fgMemberGrid))
            showFirm(f);
        else if (f.name.isEmpty())
            txtName->setFocus();
        else
            fgMemberGrid->setFocus();
    });
}

void FrmCaMaster::deleteFirm() {
    const ConsultantRegister::Firm f = firmFromFields();
    Guarded(ctx_, this, [&] {
        if (!register_.DeleteFirm(f)) return;
        clearFields();
        register_.FillMemberGrid(*fgMemberGrid, 0);
    });
}

void FrmCaMaster::INCR_CELLlocal(FlexGrid& grid) {
    GridCursor cursor{grid.Row(), grid.Col()};
    ConsultantRegister::INCR_CELLlocal(grid, cursor);
    grid.Select(cursor.row, cursor.col);
}

void FrmCaMaster::DeleteRow_Auditor() {
    Guarded(ctx_, this, [&] {
        register_.DeleteRow_Auditor(*fgMemberGrid, fgMemberGrid->Row(), int(txtFirmID->text().toDouble()));
    });
}

bool FrmCaMaster::txtPinCode_Validate() {
    const QString message = ConsultantRegister::CheckPin(txtPinCode->text());
    if (message.isEmpty()) return true;
    ctx_.prompt->message(message, Prompt::Icon::Critical);
    txtPinCode->setText("");
    txtPinCode->setFocus();
    return false;
}

bool FrmCaMaster::txtpanNo_Validate() {
    QString pan = txtpanNo->text();
    const QString message = ConsultantRegister::CheckPan(pan);
    txtpanNo->setText(pan);
    if (message.isEmpty()) return true;
    ctx_.prompt->message(message, Prompt::Icon::Critical);
    txtpanNo->setFocus();
    return false;
}

bool FrmCaMaster::txtemail_Validate() {
    const QString message = ConsultantRegister::CheckEmail(txtemail->text());
    if (!message.isEmpty()) {
        ctx_.prompt->message(message);
        txtemail->setFocus();
        return false;
    }
    txtemail->setText(txtemail->text().toLower());
    return true;
}

bool FrmCaMaster::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the state list moves on as Tab does.
    if (watched == cmbState && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmCaMaster::closeEvent(QCloseEvent* event) {
    if (!flushed_) {
        flushed_ = true;
        Guarded(ctx_, this, [&] { FlushServer(ctx_); });
    }
    QWidget::closeEvent(event);
}
