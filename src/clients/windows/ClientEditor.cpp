/*
 * Builds the client master form. The FieldDef tables create one widget per ClientEntry field in
 * two columns and record them in fields_; text and setText read and write them by field. The
 * search box queries ClientEntry::Find on each change, and activating a result loads that client
 * once pending edits are confirmed. record_ keeps the loaded record so values without widgets
 * survive a save, and isNew_ decides between insert and update. UnsavedEdits watches the inputs
 * and can call SaveClient itself. InitClientMaster must fill the lists, because the constructor
 * starts with a blank client before they hold any entries.
 */
#include "clients/windows/ClientEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/TextWym.h"
#include "controls/UnsavedEdits.h"
#include "core/AppContext.h"
#include "core/Prompt.h"

namespace {

struct FieldDef {
    ClientEntry::Field field;
    const char* name;
    const char* caption;
    // A length of 0 makes the field a combo box instead of a text box.
    int maxLength;  // 0: a list
};
// Two columns of fields: the person, then the address and contacts.
const FieldDef kLeft[] = {
    {ClientEntry::Code, "txtCode", "Client Code", ClientEntry::CodeLength},
    {ClientEntry::FirstName, "txtName", "First Name", 100},
    {ClientEntry::MiddleName, "txtMidName", "Middle Name", 100},
    {ClientEntry::LastName, "txtLastName", "Last Name", 100},
    {ClientEntry::Status, "cboStatus", "Status", 0},
    {ClientEntry::BirthDate, "txtDob", "Date of Birth/Incorporation", 10},
    {ClientEntry::Pan, "txtPAN", "PAN", 10},
    {ClientEntry::Father, "txtFather", "Father's Name", 100},
    {ClientEntry::Group, "cboGroup", "Group", 0},
    {ClientEntry::WebSite, "txtWebSite", "Web Site", 100},
};
// With kLeft, this covers every ClientEntry field exactly once (22 in all), so fields_ always has
// a widget for every field.
const FieldDef kRight[] = {
    {ClientEntry::HouseNo, "txtHouseNo", "House No", 50},
    {ClientEntry::HouseName, "txtHouseName", "House Name", 100},
    {ClientEntry::Street, "txtStreet", "Street", 100},
    {ClientEntry::Area, "txtArea", "Area", 100},
    {ClientEntry::City, "txtCity", "City", 50},
    {ClientEntry::State, "cboState", "State", 0},
    {ClientEntry::Pin, "txtPin", "PIN", 6},
    {ClientEntry::StdCode, "txtStdCode", "STD Code", 10},
    {ClientEntry::Phone, "txtPhone", "Phone", 30},
    {ClientEntry::Mobile, "txtMobile", "Mobile", 30},
    {ClientEntry::Fax, "txtFax", "Fax", 30},
    {ClientEntry::Email, "txtEmail", "E-mail", 100},
};

}  // namespace

// entry_ shares the same context, so the form and its rules use one database and prompt.
ClientEditor::ClientEditor(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx), entry_(ctx) {
    setObjectName("ClientMaster1");
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);

    auto* findRow = new QHBoxLayout;
    auto* lblFind = new QLabel("Find (code or name)", this);
    lblFind->setObjectName("lblFind");
    txtFind_ = new QLineEdit(this);
    txtFind_->setObjectName("txtFind");
    txtFind_->setMaxLength(100);
    findRow->addWidget(lblFind);
    findRow->addWidget(txtFind_, 1);
    lblConnection_ = new QLabel(this);
    lblConnection_->setObjectName("lblConnection");
    findRow->addWidget(lblConnection_);
    outer->addLayout(findRow);
    lstFind_ = new QListWidget(this);
    lstFind_->setObjectName("lstFind");
    lstFind_->setMaximumHeight(110);
    outer->addWidget(lstFind_);

    auto* grid = new QGridLayout;
    auto addColumn = [&](const FieldDef* defs, int count, int column) {
        for (int i = 0; i < count; ++i) {
            const FieldDef& d = defs[i];
            auto* label = new QLabel(d.caption, this);
            // The label's name drops the three-letter prefix, so "txtCode" gives "lblCode" and
            // "cboStatus" gives "lblStatus".
            label->setObjectName(QString("lbl") + QString(d.name).mid(3));
            QWidget* editor = nullptr;
            if (d.maxLength == 0) {
                auto* box = new QComboBox(this);
                editor = box;
            } else if (d.field == ClientEntry::BirthDate) {
                auto* box = new TextWym(this, ctx_.prompt);
                box->setTextType(3);
                box->setMaxLength(d.maxLength);
                editor = box;
            } else {
                auto* box = new QLineEdit(this);
                box->setMaxLength(d.maxLength);
                editor = box;
            }
            editor->setObjectName(d.name);
            label->setBuddy(editor);
            fields_[d.field] = editor;
            grid->addWidget(label, i, column * 2);
            grid->addWidget(editor, i, column * 2 + 1);
        }
    };
    addColumn(kLeft, int(std::size(kLeft)), 0);
    addColumn(kRight, int(std::size(kRight)), 1);
    chkHidden_ = new QCheckBox("Not shown in this program", this);
    chkHidden_->setObjectName("chkHidden");
    // The checkbox sits in the row after the last right-hand field and spans three columns.
    grid->addWidget(chkHidden_, int(std::size(kRight)), 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    outer->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto button = [&](const char* name, const char* caption) {
        auto* b = new cmd(caption, this);
        b->setObjectName(name);
        b->setFixedSize(100, 30);
        buttons->addWidget(b);
        return b;
    };
    cmdNew_ = button("cmdNew", "&New");
    cmdSave_ = button("cmdSave", "&Save");
    cmdClose_ = button("cmdClose", "&Close");
    outer->addLayout(buttons);
    outer->addStretch(1);

    // The search runs on every keystroke.
    connect(txtFind_, &QLineEdit::textChanged, this, [this] { runFind(); });
    auto open = [this](QListWidgetItem* item) {
        if (!item) return;
        const QString code = item->data(Qt::UserRole).toString();
        // Declining to leave the pending edits keeps the current client on the form.
        if (!confirmLeave()) return;
        Guarded(ctx_, this, [&] { LoadClient(code); });
    };
    connect(lstFind_, &QListWidget::itemActivated, this, open);
    connect(lstFind_, &QListWidget::itemDoubleClicked, this, open);
    connect(cmdNew_, &cmd::Click, this, [this] {
        // A new blank form also asks first, so pending edits are not lost silently.
        if (confirmLeave()) NewClient();
    });
    connect(cmdSave_, &cmd::Click, this, [this] { SaveClient(); });
    connect(cmdClose_, &cmd::Click, this, [this] { emit CloseRequest(); });
    // The search box and its list only find a client; what is typed into the client's fields is kept.
    unsaved_ = new UnsavedEdits(ctx_, this, [this] { return SaveClient(); });
    unsaved_->watchInputs(this, {txtFind_, lstFind_});
    // The form starts as a blank new client, with the code editable.
    NewClient();
}

bool ClientEditor::confirmLeave() { return unsaved_->confirmClose(); }

void ClientEditor::setBackColor(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

QColor ClientEditor::backColor() const { return palette().color(QPalette::Window); }

void ClientEditor::InitClientMaster(const QString& server, const QString& database, const QString& user,
                                    const QString& dataPath) {
    // Only the connection text and tooltip are set here; the arguments are not used to connect.
    lblConnection_->setText(user + "@" + server + " / " + database);
    lblConnection_->setToolTip(dataPath);
    Guarded(ctx_, this, [&] {
        // Status and Group store the code as item data, while State stores the name, so each saved
        // value matches what its column holds.
        fillCombo(qobject_cast<QComboBox*>(fields_[ClientEntry::Status]), entry_.Lookup("Status"), true);
        fillCombo(qobject_cast<QComboBox*>(fields_[ClientEntry::State]), entry_.Lookup("State"), false);
        fillCombo(qobject_cast<QComboBox*>(fields_[ClientEntry::Group]), entry_.Groups(), true);
    });
}

void ClientEditor::fillCombo(QComboBox* box, const QList<QPair<QString, QString>>& rows, bool byCode) {
    box->clear();
    // The leading blank item has empty data, so an empty value selects it.
    box->addItem(QString(), QString());
    for (const auto& [code, name] : rows) box->addItem(name, byCode ? code : name);
}

void ClientEditor::selectInCombo(QComboBox* box, const QString& value) {
    int index = box->findData(value);
    // A value not in the list is appended. An empty value finds nothing, gives -1 and falls back
    // to the blank item at 0.
    if (index < 0 && !value.isEmpty()) {
        // A value the list does not hold (written by another program) is kept as it is.
        box->addItem(value, value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(std::max(0, index));
}

void ClientEditor::ShowClientCode(const QString& text) {
    lastShown_ = text;
    // Text after the first tab is taken as the code, so "Name\tC001" loads "C001". An empty or
    // unknown code gives a blank new client, without asking about pending edits.
    const int tab = text.indexOf('\t');
    const QString code = tab >= 0 ? text.mid(tab + 1).trimmed() : text.trimmed();
    Guarded(ctx_, this, [&] {
        if (code.isEmpty() || !LoadClient(code)) NewClient();
    });
}

void ClientEditor::runFind() {
    lstFind_->clear();
    const QString find = txtFind_->text().trimmed();
    // An empty search only clears the list.
    if (find.isEmpty()) return;
    Guarded(ctx_, this, [&] {
        for (const ClientEntry::Found& f : entry_.Find(find)) {
            // The code is shown in brackets and also stored in UserRole, which is what activating
            // the item reads.
            auto* item = new QListWidgetItem("[" + f.code + "] " + f.name, lstFind_);
            item->setData(Qt::UserRole, f.code);
        }
    });
}

QString ClientEditor::text(ClientEntry::Field field) const {
    QWidget* w = fields_[field];
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
    if (auto* box = qobject_cast<TextWym*>(w)) return box->text();
    // Combo boxes return their item data, which is a code or a name as chosen in fillCombo.
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentData().toString();
    return QString();
}

void ClientEditor::setText(ClientEntry::Field field, const QString& value) {
    QWidget* w = fields_[field];
    if (auto* line = qobject_cast<QLineEdit*>(w)) line->setText(value);
    if (auto* box = qobject_cast<TextWym*>(w)) box->setText(value);
    if (auto* combo = qobject_cast<QComboBox*>(w)) selectInCombo(combo, value);
}

void ClientEditor::NewClient() {
    ClientRecord blank;
    // These three fields start as empty strings in the new record.
    for (QString* t : {&blank.cStatus, &blank.cGrpCode, &blank.cSignPerson}) *t = "";
    record_ = blank;
    isNew_ = true;
    showRecord(blank);
    // showRecord writes into the inputs, so the changed flag is cleared after it rather than
    // before.
    unsaved_->setChanged(false);
    // The code is editable only while the client is new.
    qobject_cast<QLineEdit*>(fields_[ClientEntry::Code])->setReadOnly(false);
    fields_[ClientEntry::Code]->setFocus();
}

bool ClientEditor::LoadClient(const QString& code) {
    const std::optional<ClientRecord> found = entry_.Load(code);
    // When the client is not found, the form is left exactly as it was.
    if (!found) return false;
    record_ = *found;
    isNew_ = false;
    showRecord(record_);
    unsaved_->setChanged(false);
    // The code is the key of the client's projects everywhere: it is not changed here.
    qobject_cast<QLineEdit*>(fields_[ClientEntry::Code])->setReadOnly(true);
    // Focus moves to the first name because the code is locked.
    fields_[ClientEntry::FirstName]->setFocus();
    return true;
}

void ClientEditor::showRecord(const ClientRecord& c) {
    using F = ClientEntry;
    const QList<QPair<F::Field, QString>> values = {{F::Code, c.cCodeNo},
                                                    {F::FirstName, c.cName},
                                                    {F::MiddleName, c.cMidName},
                                                    {F::LastName, c.cLastName},
                                                    {F::Status, c.cStatus},
                                                    {F::BirthDate, c.dDOB},
                                                    {F::Pan, c.cPAN},
                                                    {F::Father, c.cFather},
                                                    {F::HouseNo, c.cHouseNo},
                                                    {F::HouseName, c.cHouseName},
                                                    {F::Street, c.cStreet},
                                                    {F::Area, c.cArea},
                                                    {F::City, c.cCity},
                                                    {F::State, c.cState},
                                                    {F::Pin, c.cPin},
                                                    {F::StdCode, c.cStdCode},
                                                    {F::Phone, c.cPhone},
                                                    {F::Mobile, c.cMobile},
                                                    {F::Fax, c.cFax},
                                                    {F::Email, c.cEmail},
                                                    {F::WebSite, c.cWebsite},
                                                    {F::Group, c.cGrpCode}};
    for (const auto& [field, value] : values) setText(field, value);
    // The hidden flag is a checkbox, not a field, so it is set separately.
    chkHidden_->setChecked(c.hidden);
}

ClientRecord ClientEditor::recordOnShow() const {
    using F = ClientEntry;
    // Starting from record_ keeps the values that have no widget on the form, such as cSignPerson.
    ClientRecord c = record_;
    c.cCodeNo = text(F::Code);
    c.cName = text(F::FirstName);
    c.cMidName = text(F::MiddleName);
    c.cLastName = text(F::LastName);
    c.cStatus = text(F::Status);
    c.dDOB = text(F::BirthDate);
    c.cPAN = text(F::Pan);
    c.cFather = text(F::Father);
    c.cHouseNo = text(F::HouseNo);
    c.cHouseName = text(F::HouseName);
    c.cStreet = text(F::Street);
    c.cArea = text(F::Area);
    c.cCity = text(F::City);
    c.cState = text(F::State);
    c.cPin = text(F::Pin);
    c.cStdCode = text(F::StdCode);
    c.cPhone = text(F::Phone);
    c.cMobile = text(F::Mobile);
    c.cFax = text(F::Fax);
    c.cEmail = text(F::Email);
    c.cWebsite = text(F::WebSite);
    c.cGrpCode = text(F::Group);
    c.hidden = chkHidden_->isChecked();
    return c;
}

bool ClientEditor::SaveClient() {
    ClientRecord c = recordOnShow();
    ClientEntry::Refusal refusal;
    // When Guarded reports false, nothing below runs and the form keeps its state.
    const bool ran = Guarded(ctx_, this, [&] { refusal = entry_.Save(c, isNew_); });
    if (!ran) return false;
    if (!refusal.message.isEmpty()) {
        ctx_.prompt->message(refusal.message, Prompt::Icon::Warning, "Client");
        // fields_ holds every field, so the field named in the refusal can always take focus.
        fields_[refusal.field]->setFocus();
        return false;
    }
    // The stored client as the editor now shows it (the PAN upper-cased, the code trimmed).
    record_ = c;
    // After the first save the client counts as existing, so the next save updates it.
    isNew_ = false;
    unsaved_->setChanged(false);
    showRecord(c);
    // Once stored, the code is locked like that of a loaded client.
    qobject_cast<QLineEdit*>(fields_[ClientEntry::Code])->setReadOnly(true);
    emit ClientSaved(c.cCodeNo);
    // True tells UnsavedEdits, when it called this method, that the edits were stored.
    return true;
}
