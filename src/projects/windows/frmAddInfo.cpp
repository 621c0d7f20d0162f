/*
 * Edits one project's settings and its lists of goods and partners in a single window. Its two
 * frames share one layout cell, so only one shows at a time. Frame1 holds the settings. OpenMode
 * writes a mode into FlagType, hides Frame1 and loads that list into FrameCreate's grid, and
 * cmdBack goes back after asking about unsaved rows. Construction fills the decimal formats, the
 * firm combo and the projection lists before LoadAdditionalInfo and showFormat, because those
 * select stored values by searching these lists. Two UnsavedEdits trackers follow the settings
 * inputs and the grid separately, each with its own save, and the chosen firm, member, mode and
 * amount format go into the shared program state as they change.
 */
#include "projects/windows/frmAddInfo.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/CentredFrame.h"
#include "controls/ChildForms.h"
#include "controls/ChildWindowActions.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FirstField.h"
#include "controls/FlexGrid.h"
#include "controls/FormBuilders.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/GridControlHelpers.h"
#include "controls/TextWym.h"
#include "controls/UnsavedEdits.h"
#include "core/AppContext.h"
#include "core/FigureCodes.h"

namespace {

// One hint is shared by the Add Partner button and Label10, since partners can only be added once
// the settings row exists.
const char* const PartnerTip = "Please save the other information before filling Partner's Detail.";

}  // namespace

frmAddInfo::frmAddInfo(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx), settings_(ctx), lists_(ctx) {
    QGridLayout* outer = CentringGrid(this, "frmAddInfo", "Additional Information");

    buildSettingsFrame();
    buildCreateFrame();
    FrameCreate->hide();
    // Both frames sit in cell (1,1); hiding one and showing the other is how OpenMode and cmdBack
    // switch between settings and list.
    outer->addWidget(Frame1, 1, 1);
    outer->addWidget(FrameCreate, 1, 1);

    // The three goods modes and the partner mode all open the same grid frame; only the mode
    // passed, stored in FlagType, decides which list is loaded and how edits are checked.
    connect(cmdRaw, &cmd::Click, this, [this] { OpenMode(fc::RawMaterialItem); });
    connect(cmdWork, &cmd::Click, this, [this] { OpenMode(fc::WipItem); });
    connect(cmdFinished, &cmd::Click, this, [this] { OpenMode(fc::FinishedItem); });
    connect(cmdAddPartner, &cmd::Click, this, [this] { OpenMode(win::Partners); });
    connect(CmdSave, &cmd::Click, this, [this] { CmdSave_Click(); });
    connect(cmdExit, &cmd::Click, this, [this] { cmdExit_Click(); });
    connect(CmdSave2, &cmd::Click, this, [this] { CmdSave2_Click(); });
    connect(cmdBack, &cmd::Click, this, [this] { cmdBack_Click(); });
    // QComboBox::activated is emitted only for the user's own choice, so code that sets an index
    // itself must call firmChosen or memberChosen directly, as FillFirmCombo and
    // LoadAdditionalInfo do.
    connect(CmbPreparedByFirmName, &QComboBox::activated, this, [this] { firmChosen(); });
    connect(CmbPreparedByPartnerName, &QComboBox::activated, this, [this] { memberChosen(); });
    // After each edit of a cell the cell is formatted or refused; a Delete key press deletes the
    // row under the cursor.
    connect(Grid, &FlexGrid::AfterEdit, this, [this](int row, int col) { gridAfterEdit(row, col); });
    connect(Grid, &FlexGrid::KeyDown, this, [this](int& key, int) { gridKeyDown(key); });
    // Every shown cell of a list takes typing but the stored number; a typed last line opens the next.
    Grid->setCellKinds({[](int, int c) { return c == 0 ? CellKind::Locked : CellKind::Typed; }, true});

    // Load.
    ApplyFormStyle(this, ctx.state.VendorSettingsDir);
    ScaleFormToScreen(this, ctx.state);
    // The formats must be in the box before showFormat looks one up with findText; otherwise the
    // lookup gives -1 and nothing is selected.
    cmdDecimalRound->addItems(ProjectSettings::DecimalFormats());
    cmdDecimalRound->setCurrentIndex(0);
    // Filled before LoadAdditionalInfo so that its findData can find the stored firm id among the
    // entries.
    Guarded(ctx_, this, [&] { FillFirmCombo(); });
    // Filled before the load for the same reason: selectNumber searches these lists for the stored
    // numbers.
    fillMonth();
    // Stays false when the load finds no settings row or does not complete, and Add Partner then
    // stays disabled until a save creates the row.
    bool hasRow = false;
    Guarded(ctx_, this, [&] { hasRow = LoadAdditionalInfo(); });
    if (!hasRow) cmdAddPartner->setEnabled(false);
    // Any nature other than MANUFACTURER, compared in capitals, disables raw material and
    // work-in-process creation. SERVICE INDUSTRY also renames the finished goods label, and that
    // label's text later feeds the list caption in OpenMode.
    if (ctx.state.BusinessNature.toUpper() != "MANUFACTURER") {
        cmdRaw->setEnabled(false);
        cmdWork->setEnabled(false);
        lblFinished->setText(ctx.state.BusinessNature.toUpper() == "SERVICE INDUSTRY" ? "&CONSUMABLE"
                                                                                      : "&Finished/Traded Goods");
    }
    // Exit is the cancel button while Frame1 shows; OpenMode and cmdBack hand that role between
    // cmdExit and cmdBack.
    cmdExit->setCancel(true);
    // The format stored now: another workstation may have changed it since this one last read it.
    QString storedFormat = ctx.state.AmountFormat;
    // The state's format is only a fallback, kept when the stored one cannot be read.
    Guarded(ctx_, this, [&] { storedFormat = settings_.StoredFormat(); });
    showFormat(storedFormat);
    // Each tracker is given the save of its own frame: the settings save for Frame1's inputs and
    // the list save for the grid.
    settingsEdits_ = new UnsavedEdits(ctx_, this, [this] { return saveSettings(); });
    settingsEdits_->watchInputs(Frame1);
    listEdits_ = new UnsavedEdits(ctx_, this, [this] { return saveList(); });
    listEdits_->watch(Grid);
}

// Because of the short-circuit, the settings are not asked about when the user keeps the open
// list.
void frmAddInfo::closeEvent(QCloseEvent* event) {
    // The open list first, then the settings beneath it.
    if (!listEdits_->confirmClose() || !settingsEdits_->confirmClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmAddInfo::buildSettingsFrame() {
    Frame1 = NamedFrame(this, "Frame1");
    auto* v = new QVBoxLayout(Frame1);

    auto* items = NamedGroup(Frame1, "FrameItems", "Creation of Items / goods");
    lblRaw = NamedLabel(items, "lblRaw", "&Raw Materials");
    lblWork = NamedLabel(items, "lblWork", "&Work in Process");
    lblFinished = NamedLabel(items, "lblFinished", "&Finished/Traded Goods");
    cmdRaw = NamedButton(items, "cmdRaw", "Create");
    cmdWork = NamedButton(items, "cmdWork", "Create");
    cmdFinished = NamedButton(items, "cmdFinished", "Create");
    // One row per kind of goods: its label and its Create button.
    AddGridRows(new QGridLayout(items), {{lblRaw, cmdRaw}, {lblWork, cmdWork}, {lblFinished, cmdFinished}});
    v->addWidget(items);

    FrameUnitType = NamedGroup(Frame1, "FrameUnitType", "Actual Financial Statments Available Last");
    const QList<QRadioButton*> unitTypes =
        NamedRadioButtons(FrameUnitType, "OptUnitType", {"0 Year (New Unit)", "1 Year", "2 Years"});
    auto* h = new QHBoxLayout(FrameUnitType);
    // The index of each radio button is the unit type that saveSettings stores and
    // LoadAdditionalInfo restores: 0, 1 or 2 years of actual statements.
    for (int i = 0; i < 3; ++i) h->addWidget(OptUnitType[i] = unitTypes[i]);
    // The default gives saveSettings a checked choice on a project that has no stored row yet.
    OptUnitType[0]->setChecked(true);
    v->addWidget(FrameUnitType);

    auto* projection = NamedGroup(Frame1, "FrameProjection", "Projection Detail");
    TxtBaseYear = new TextWym(projection, ctx_.prompt);
    TxtBaseYear->setObjectName("TxtBaseYear");
    TxtBaseYear->setTextType(2);
    // The base year accepts only what ProjectSettings allows, at most 15 characters.
    TxtBaseYear->setTextLimit(ProjectSettings::BaseYearLimit());
    TxtBaseYear->setAlignment(1);
    TxtBaseYear->setMaxLength(15);
    cboMonth = NamedCombo(projection, "cboMonth");
    cboProjectionMonth = NamedCombo(projection, "cboProjectionMonth");
    cboQDetails = NamedCombo(projection, "cboQDetails");
    AddCaptionedRows(new QGridLayout(projection), projection,
                     {{"ENTER BASE YEAR", TxtBaseYear},
                      {"FIRST YEAR DATA AVAILABLE FOR MONTHS (0-12)", cboMonth},
                      {"PROJECTIONS REQUIRED FOR  YEAR", cboProjectionMonth},
                      {"WHETHER QUANTITATIVE DETAILS ARE REQUIRED", cboQDetails}});
    v->addWidget(projection);

    auto* figures = NamedGroup(Frame1, "FrameFigures", "Figures Required in");
    auto* g = new QGridLayout(figures);
    const QList<QRadioButton*> units =
        NamedRadioButtons(figures, "OptInFig", {"Rupees", "Thousands", "Lakhs", "Crores"});
    // Same scheme as the unit type: the index 0 to 3 (Rupees to Crores) is the stored inputFig.
    for (int i = 0; i < 4; ++i) g->addWidget(OptInFig[i] = units[i], 0, i);
    OptInFig[0]->setChecked(true);
    cmdDecimalRound = NamedCombo(figures, "cmdDecimalRound");
    g->addWidget(new QLabel("Decimal Round Format", figures), 1, 0, 1, 2);
    g->addWidget(cmdDecimalRound, 1, 2, 1, 2);
    v->addWidget(figures);

    auto* prepared = NamedGroup(Frame1, "FramePreparedBy", "Prepared By");
    CmbPreparedByFirmName = NamedCombo(prepared, "CmbPreparedByFirmName");
    CmbPreparedByPartnerName = NamedCombo(prepared, "CmbPreparedByPartnerName");
    AddCaptionedRows(new QGridLayout(prepared), prepared,
                     {{"Firm Name", CmbPreparedByFirmName}, {"Partner / Proprietor's Name", CmbPreparedByPartnerName}});
    CmbPreparedByFirmName->setMinimumWidth(300);
    v->addWidget(prepared);

    // Add Partner and Label10 are inserted ahead of Save and Exit in the same button row.
    cmdAddPartner = NamedButton(Frame1, "cmdAddPartner", "&Add Partner");
    cmdAddPartner->setToolTip(PartnerTip);
    Label10 = NamedLabel(Frame1, "Label10");
    Label10->setToolTip(PartnerTip);
    CmdSave = NamedButton(Frame1, "CmdSave", "&Save");
    cmdExit = NamedButton(Frame1, "cmdExit", "E&xit");
    QHBoxLayout* buttons = RightAlignedRow({CmdSave, cmdExit});
    buttons->insertWidget(0, cmdAddPartner);
    buttons->insertWidget(1, Label10);
    v->addLayout(buttons);
}

void frmAddInfo::buildCreateFrame() {
    FrameCreate = NamedFrame(this, "FrameCreate");
    lblCreateCaption = NamedLabel(FrameCreate, "lblCreateCaption");
    // One grid serves every mode; OpenMode reloads it each time a list is opened.
    Grid = NamedGrid(FrameCreate, "Grid", QSize(680, 320));
    CmdSave2 = NamedButton(FrameCreate, "CmdSave2", "&Save");
    cmdBack = NamedButton(FrameCreate, "cmdBack", "&Back");
    HeadingAboveGrid(FrameCreate, lblCreateCaption, Grid)->addLayout(RightAlignedRow({CmdSave2, cmdBack}));
}

// The defaults are 12 months of first-year data, 2 projection years and "No" quantitative details.
// The index of the last box (0 Yes, 1 No) is the qtyReq that gets stored.
void frmAddInfo::fillMonth() {
    cboMonth->clear();
    for (int m = 1; m <= 12; ++m) cboMonth->addItem(QString::number(m));
    // "12" is the last of the twelve entries, so the index found is 11.
    cboMonth->setCurrentIndex(cboMonth->findText("12"));
    cboProjectionMonth->clear();
    for (int y = 1; y <= 7; ++y) cboProjectionMonth->addItem(QString::number(y));
    cboProjectionMonth->setCurrentIndex(cboProjectionMonth->findText("2"));
    cboQDetails->clear();
    cboQDetails->addItems({"Yes", "No"});
    cboQDetails->setCurrentIndex(1);
}

// Hands the layout to ItemGoodsGrid along with the grid's current width in twips.
void frmAddInfo::FormatGridS(FlexGridModel& grid) { ItemGoodsGrid::FormatGridS(grid, ctx_.state, gridWidthTwips()); }

int frmAddInfo::gridWidthTwips() const { return PixelsToTwips(Grid->width()); }

// Each entry carries its firm id as item data, and that id is what gets stored. The first firm is
// selected and firmChosen is called by hand, because setting the index emits no activated signal.
void frmAddInfo::FillFirmCombo() {
    CmbPreparedByFirmName->clear();
    for (const auto& f : settings_.FirmList()) CmbPreparedByFirmName->addItem(f.text, f.data);
    if (CmbPreparedByFirmName->count() > 0) {
        CmbPreparedByFirmName->setCurrentIndex(0);
        firmChosen();
    }
}

// The firm id goes into program state at once, and the member list is refilled for that firm, so
// any member chosen before is dropped.
void frmAddInfo::firmChosen() {
    // An index of -1 means an empty or unchosen list, so nothing is stored.
    if (CmbPreparedByFirmName->currentIndex() < 0) return;
    ctx_.state.PreparedByFirmId = CmbPreparedByFirmName->currentData().toInt();
    CmbPreparedByPartnerName->clear();
    Guarded(ctx_, this, [&] {
        for (const auto& m : settings_.MemberList(ctx_.state.PreparedByFirmId))
            CmbPreparedByPartnerName->addItem(m.text, m.data);
    });
    // "--NONE--" is chosen for a firm with members; a firm without leaves the list unchosen.
    CmbPreparedByPartnerName->setCurrentIndex(CmbPreparedByPartnerName->count() > 1 ? 0 : -1);
}

void frmAddInfo::memberChosen() {
    if (CmbPreparedByPartnerName->currentIndex() < 0) return;
    // The member number is taken from the item data, not from the shown name.
    ctx_.state.PreparedByMemberNo = CmbPreparedByPartnerName->currentData().toInt();
}

// Selects the entry whose text is the number, so a stored value can be shown even when it is not
// one of the defaults. For example, a stored 9 projection years is not among "1" to "7", so it is
// appended and selected at index 7.
void frmAddInfo::selectNumber(QComboBox* combo, int value) {
    const QString text = QString::number(value);
    int i = combo->findText(text);
    // A stored value outside the list is added, so that an unchanged Save keeps it.
    if (i < 0) {
        combo->addItem(text);
        i = combo->count() - 1;
    }
    combo->setCurrentIndex(i);
}

// Gets an optional settings row; when there is none, the fields keep their defaults and the result
// is false. Once a row exists the unit type is fixed: its frame is disabled, and saveSettings
// reads that disabled state as "the row existed".
bool frmAddInfo::LoadAdditionalInfo() {
    const auto s = settings_.LoadAdditionalInfo();
    if (!s) return false;
    FrameUnitType->setEnabled(false);
    // Stored indexes out of range leave the default choice in place, and the same holds for qtyReq
    // and inputFig below.
    if (s->unitType >= 0 && s->unitType < 3) OptUnitType[s->unitType]->setChecked(true);
    TxtBaseYear->setText(s->baseYear);
    selectNumber(cboMonth, s->dataMonths);
    selectNumber(cboProjectionMonth, s->projectionYears);
    if (s->qtyReq >= 0 && s->qtyReq < cboQDetails->count()) cboQDetails->setCurrentIndex(s->qtyReq);
    if (s->inputFig >= 0 && s->inputFig < 4) OptInFig[s->inputFig]->setChecked(true);
    // The firm comes first because firmChosen refills the member list that the member lookup
    // searches next.
    const int firm = CmbPreparedByFirmName->findData(s->firmId);
    if (firm >= 0) {
        CmbPreparedByFirmName->setCurrentIndex(firm);
        firmChosen();
    }
    // When the stored firm is not found, the member is searched for in whatever member list the
    // combo already holds.
    const int member = CmbPreparedByPartnerName->findData(s->memberNo);
    if (member >= 0) {
        CmbPreparedByPartnerName->setCurrentIndex(member);
        memberChosen();
    }
    // Whether partners may be added depends on the program state after this load.
    cmdAddPartner->setEnabled(ProjectSettings::PartnersAllowed(ctx_.state, true));
    return true;
}

void frmAddInfo::CmdSave_Click() { saveSettings(); }

// Copies the frame into a Settings value and stores it. Returns true only when ProjectSettings
// reports a result other than the refusals handled below, which is also what the unsaved-edits
// tracker gets back.
bool frmAddInfo::saveSettings() {
    ProgramState& st = ctx_.state;
    // If either combo is unchosen, firm and member are both stored as 0, never one without the
    // other.
    if (CmbPreparedByFirmName->currentIndex() < 0 || CmbPreparedByPartnerName->currentIndex() < 0) {
        st.PreparedByFirmId = 0;
        st.PreparedByMemberNo = 0;
    }
    ProjectSettings::Settings s;
    for (int i = 0; i < 3; ++i)
        if (OptUnitType[i]->isChecked()) s.unitType = i;
    for (int i = 0; i < 4; ++i)
        if (OptInFig[i]->isChecked()) s.inputFig = i;
    s.baseYear = TxtBaseYear->text();
    s.dataMonths = cboMonth->currentText().toInt();
    s.projectionYears = cboProjectionMonth->currentText().toInt();
    s.qtyReq = cboQDetails->currentIndex();
    s.firmId = st.PreparedByFirmId;
    s.memberNo = st.PreparedByMemberNo;
    // Read before the save; a first save is followed by a reload that fixes the unit type.
    const bool hadRow = !FrameUnitType->isEnabled();
    bool stored = false;
    Guarded(ctx_, this, [&] {
        // The callback is set only for the length of this Save, so the box follows the new format
        // as soon as it is stored.
        settings_.onStored = [this] { showFormat(ctx_.state.AmountFormat); };
        // formatShown_ lets Save tell whether the user moved the format box away from what was
        // last shown.
        const auto result = settings_.Save(s, cmdDecimalRound->currentText(), formatShown_);
        settings_.onStored = nullptr;
        // A blank base year or one out of range puts the cursor back on the base year so it can be
        // corrected.
        if (result == ProjectSettings::SaveResult::BaseYearBlank ||
            result == ProjectSettings::SaveResult::BaseYearOutOfRange) {
            TxtBaseYear->setFocus();
            return;
        }
        if (result == ProjectSettings::SaveResult::OutOfRange || result == ProjectSettings::SaveResult::NoItems ||
            result == ProjectSettings::SaveResult::Declined)
            return;
        stored = true;
        // The box shows the format the save stored (the one stored before, where the user left the box alone).
        showFormat(st.AmountFormat);
        settingsEdits_->setChanged(false);
        // After the first save the row now exists, so the reload disables the unit type and sets
        // Add Partner.
        if (!hadRow) LoadAdditionalInfo();
        // Only a plain Saved result turns Add Partner on or off by the client status and reloads
        // the current project; other results reaching here are stored but skip both.
        if (result == ProjectSettings::SaveResult::Saved) {
            cmdAddPartner->setEnabled(st.CurrentClientStatus == "03");
            ChildWindowActions::LoadCurrentProject(ctx_, this);
        }
        // The combos are read back into state after the project reload, so the choices shown win.
        if (CmbPreparedByFirmName->currentIndex() >= 0)
            st.PreparedByFirmId = CmbPreparedByFirmName->currentData().toInt();
        if (CmbPreparedByPartnerName->currentIndex() >= 0)
            st.PreparedByMemberNo = CmbPreparedByPartnerName->currentData().toInt();
    });
    return stored;
}

// FormatChoice turns the stored format into the box's wording; formatShown_ records what the box
// then shows, as the reference for the next save.
void frmAddInfo::showFormat(const QString& amountFormat) {
    cmdDecimalRound->setCurrentIndex(cmdDecimalRound->findText(ProjectSettings::FormatChoice(amountFormat)));
    formatShown_ = cmdDecimalRound->currentText();
}

void frmAddInfo::cmdExit_Click() { CloseChildWindow(this); }

// FlagType is set first because saveList, gridAfterEdit and gridKeyDown all read the mode from it.
// The tracker is cleared after loading, so loaded rows do not count as typed ones.
void frmAddInfo::OpenMode(const QString& mode) {
    ctx_.state.FlagType = mode;
    Frame1->hide();
    cmdExit->setCancel(false);
    cmdBack->setCancel(true);
    lblCreateCaption->setText(ItemGoodsGrid::ModeCaption(mode, lblFinished->text()));
    FrameCreate->show();
    Guarded(ctx_, this, [&] { lists_.LoadGridRows(*Grid, mode, gridWidthTwips()); });
    listEdits_->setChanged(false);
    Grid->setEditable(2);
    // Goods lists start at row 1, column 1. The partner list starts at row 3, column 2, and only
    // when it has more than three rows.
    if (!ItemGoodsGrid::IsPartnerMode(mode)) {
        Grid->setEditMaxLength(250);
        Grid->Select(1, 1);
    } else {
        Grid->setEditMaxLength(250);
        if (Grid->Rows() > 3) Grid->Select(3, 2);
    }
    GiveKeyboard(FrameCreate);
}

void frmAddInfo::CmdSave2_Click() { saveList(); }

// FinishEditing commits the cell being typed so it is included in the save. The tracker is cleared
// only when the rows were stored.
bool frmAddInfo::saveList() {
    Grid->FinishEditing();
    bool stored = false;
    Guarded(ctx_, this, [&] { stored = lists_.SaveGridRows(*Grid, ctx_.state.FlagType, gridWidthTwips()); });
    if (stored) listEdits_->setChanged(false);
    return stored;
}

// Going back swaps the frames and the cancel role back to Frame1's Exit.
void frmAddInfo::cmdBack_Click() {
    // Items or partners typed and not saved are asked about, not dropped.
    if (!listEdits_->confirmClose()) return;
    FrameCreate->hide();
    cmdBack->setCancel(false);
    cmdExit->setCancel(true);
    Frame1->show();
    GiveKeyboard(Frame1);
}

// A partner's share columns start at 3. For a partner edit in column 4, share is "4", which tells
// FormatGridCell to keep the decimals; for any other cell share is empty.
void frmAddInfo::gridAfterEdit(int row, int col) {
    const QString mode = ctx_.state.FlagType;
    const bool partners = ItemGoodsGrid::IsPartnerMode(mode);
    // A partner's yearly share of the profit is a percentage, kept with its decimals whatever the amount
    // format; a refused share is not carried into the later years.
    const QString share = partners && col >= 3 ? QString::number(col) : QString();
    if (!FormatGridCell(Grid->model(), GridCursor{row, col}, ctx_, "1,2", "", "", share)) {
        Grid->RefuseEdit();
        return;
    }
    // The grid moves on through every shown year of the partners' shares.
    if (!share.isEmpty()) ItemGoodsGrid::CopyShareRight(*Grid, row, col);
}

// 46 is the Delete key's code; other keys pass through untouched. The row under the cursor is
// deleted from the list of the current mode, and focus goes back to the grid.
void frmAddInfo::gridKeyDown(int& key) {
    if (key != 46) return;
    Guarded(ctx_, this, [&] {
        lists_.DeleteGridRow(*Grid, GridCursor{Grid->Row(), Grid->Col()}, ctx_.state.FlagType);
    });
    Grid->setFocus();
}
