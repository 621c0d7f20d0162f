#include "app/MDICMA.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

#include "app/AppWindows.h"
#include "app/EventWatch.h"
#include "app/FrmAbout.h"
#include "app/FrmHelpTexts.h"
#include "app/MainMenuBinder.h"
#include "app/MainMenus.h"
#include "app/MenuActions.h"
#include "controls/AppIcon.h"
#include "controls/ChildForms.h"
#include "controls/Cmd.h"
#include "controls/DocumentWindow.h"
#include "controls/ElidedLabel.h"
#include "controls/ErrorBoundary.h"
#include "controls/ImageList.h"
#include "core/AppContext.h"
#include "core/ClientMaster.h"
#include "core/CurrentProject.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/FormLook.h"
#include "core/ProgramState.h"
#include "core/Prompt.h"
#include "core/VendorSettings.h"
#include "engine/CashBalancing.h"
#include "platform/ClientTimeouts.h"
#include "platform/UserSettings.h"
#include "projects/PartnerCapital.h"

namespace {
// The picture of each tool-bar button, by the button's key.
const char* pictureOf(const QString& key) {
    static const QHash<QString, const char*> pictures = {
        {"TBRCM", "CM"},   {"TBRPM", "PM"},     {"TBRADDINFO", "AdInfo"}, {"TBRPR", "PR"},    {"TBRDTLST", "DtlS"},
        {"TBRPNL", "PnL"}, {"TBRBSCR", "BSCR"}, {"TBRBSDR", "BSDR"},      {"FRM1", "F1"},     {"FRM2", "F2"},
        {"FRM3", "F3"},    {"FRM4", "F4"},      {"FRM5", "F5I"},          {"FRM5II", "F5II"}, {"FRM5III", "F5III"},
        {"FRM6", "F6"},    {rpt::Ratios, "FR"}, {rpt::CashFlow, "CF"},    {"EXIT", "Back"}};
    return pictures.value(key, "");
}

// Status bar panels: design text (also the panel's key) and tip.
const char* const kPanelTexts[] = {"Client Name", "Status", "Server", "Version"};
const char* const kPanelTips[] = {"Select Client", "", "Server Information", ""};

// Each word with a capital first letter and the rest in small letters.
QString properCase(const QString& text) {
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter()) c = c.toUpper();
        start = c.isSpace();
    }
    return out;
}

QColor fromRgb(quint32 rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
}  // namespace

// What the menu handlers ask of the main window.
class MainMenuHost : public MenuHost {
public:
    explicit MainMenuHost(MDICMA& w) : w_(w) {}
    bool unloadChildForms() override { return w_.UnloadChildForms(); }
    bool openWindow(const QString& name, bool) override { return w_.openWindow(name) != nullptr; }
    void closeMainWindow() override { w_.close(); }
    bool openUrl(const QUrl& url) override { return w_.openAddress(url); }
    void runDatabaseUtility(bool atExit) override {
        w_.databaseUtility().RunDatabaseUtility(w_.context().state, atExit);
    }
    void showShortcutKeys() override { ShowShortcutKeys(&w_); }
    void showWhatsNew() override { ShowWhatsNew(&w_); }
    void showDocumentEditor(std::shared_ptr<Document> document) override {
        DocumentWindow::ShowEditor(std::move(document), nullptr, &w_.context(), "Word Editor");
    }
    bool showAbout() override {
        FrmAbout about(w_.context(), &w_);
        about.exec();
        return true;
    }

private:
    MDICMA& w_;
};

MDICMA::MDICMA(AppContext& ctx) : MDICMA(ctx, Stage::WindowOnly) { finishSetUp(); }

MDICMA::MDICMA(AppContext& ctx, Stage) : ctx_(ctx) {
    setObjectName("MDICMA");
    openUrlHandler = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    // Notes of the outside components go to hv.log only when the user's setting asks for them.
    if (ctx_.settings.GetSetting("QylCMA", "Setting", "DebugLog").trimmed() == "1")
        dbUtility_.log = [this](const QString& line) { ctx_.writeLog(line, true); };
    resize(957, 546);  // design size 14355 x 8190 twips; shown maximised
    RegisterAppWindows(registry_);
    // A save of typed figures checks the project of the window it comes from against the current one.
    ctx_.state.ProjectOfWindowInUse = [] { return ::ProjectOfWindowInUse(); };
    InstallDerivedRowRefresh(ctx_);
    // A format taken from another computer's change is told without waiting for the user: it is noticed inside a
    // computation, which holds the project's lock until it ends.
    ctx_.state.FormatFollowedNote = [window = QPointer<MDICMA>(this)](const QString& note) {
        if (!window) return;
        auto* box =
            new QMessageBox(QMessageBox::Information, window->ctx_.state.ProductTitle, note, QMessageBox::Ok, window);
        box->setObjectName("FormatFollowedNote");
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        box->show();
    };

    auto* central = new QWidget(this);
    central->setObjectName("centralWidget");
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildCaptionStrip(central);
    mdi_ = new QMdiArea(central);
    mdi_->setObjectName("mdiArea");
    mdi_->viewport()->installEventFilter(this);
    mdi_->setFocusPolicy(Qt::StrongFocus);
    column->addWidget(mdi_, 1);
    DocumentWindow::setMdiArea(mdi_);  // the report editor opens in the work area
    setCentralWidget(central);
    buildToolBar();
    buildStatusBar();
    menuBar()->setObjectName("MenuBar");
    buildMenus();

    // 1-2. Background colour, wallpaper and icon from the vendor's settings and pictures.
    const QString vendorDir = ctx_.state.VendorSettingsDir;
    backColour_ = fromRgb(FormBackColour(vendorDir));
    const QString wallpaper = VendorPicturePath(vendorDir, "WALLPAPER");
    QPixmap picture;
    if (!wallpaper.isEmpty() && picture.load(wallpaper)) {
        mdi_->setBackground(QBrush(picture));
    } else {
        mdi_->setBackground(backColour_);
    }
    setWindowIcon(AppIcon());  // the program's own, unless the vendor gives one
    const QString icon = VendorPicturePath(vendorDir, "ICON");
    if (!icon.isEmpty()) {
        setWindowIcon(QIcon(icon));
        QApplication::setWindowIcon(QIcon(icon));  // the data windows take the main window's icon
    }
    // 3-4. Vendor switches and caption.
    applyVendorSwitches();
    setWindowTitle("CMA");
}

void MDICMA::finishSetUp() {
    // 5. The family's client tables.
    ClientMaster(ctx_).PrepareClientDatabase();
    // 6. Server and version panels.
    panels_[3]->setText("Version : " + ProgramState::versionText());
    panels_[2]->setText("Server : " + ctx_.state.DbServer);
    // 7. The saved client and project.
    RestoreLastSelection();
}

MDICMA::~MDICMA() {
    // The context outlives this window (tests make several): its saves no longer ask for the window in use.
    ctx_.state.ProjectOfWindowInUse = nullptr;
}

void MDICMA::buildToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName("Toolbar1");
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(24, 24));
    toolBar_->setFixedHeight(33);  // 495 twips
    addToolBar(Qt::TopToolBarArea, toolBar_);
    const ImageList& images = MainImageList();
    for (const ToolButtonEntry& def : ToolBarTable()) {
        QAction* action = nullptr;
        if (def.separator) {
            action = toolBar_->addSeparator();
        } else {
            action = toolBar_->addAction(images.byKey(pictureOf(def.key)), def.tip.isEmpty() ? def.key : def.tip);
            action->setToolTip(def.tip);
        }
        action->setObjectName(def.key);
    }
    toolbarAction("EXIT")->setText("Exit");

    // "Follow us on" with the maker's two pages, kept at the right edge of the bar.
    auto* spacer = new QWidget(toolBar_);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar_->addWidget(spacer);
    auto* social = new QWidget(toolBar_);
    social->setObjectName("imgsocial");
    social->setFixedSize(143, 31);  // 2145 x 465 twips
    auto* row = new QHBoxLayout(social);
    row->setContentsMargins(2, 0, 2, 0);
    auto* label = new QLabel("Follow us on", social);
    label->setObjectName("Label1");
    row->addWidget(label);
    for (const auto& [name, caption, url] :
         {std::tuple{"cmdfacebook", "f", "https://www.facebook.com/"}, {"cmdtwitter", "t", "https://twitter.com/"}}) {
        auto* button = new cmd(caption, social);
        button->setObjectName(name);
        button->setFixedSize(22, 22);
        button->setHandPointer(true);
        const QString address = url;
        button->setFocusPolicy(Qt::NoFocus);  // the keyboard starts in the work area, not here
        connect(button, &cmd::Click, this, [this, address] { openAddress(QUrl(address)); });
        row->addWidget(button);
    }
    toolBar_->addWidget(social);
}

void MDICMA::buildCaptionStrip(QWidget* central) {
    auto* strip = new QWidget(central);
    strip->setObjectName("Picture1");
    strip->setFixedHeight(23);  // 345 twips
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(6, 0, 6, 0);
    // The captions never widen the window: a long one is cut with "…" and shows whole in its tip.
    auto make = [&](const char* name, Qt::Alignment align) {
        auto* l = new ElidedLabel(strip);
        l->setObjectName(name);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };
    lblBaseYear_ = make("LblBaseYear", Qt::AlignLeft);
    QFont verdana("Verdana");
    verdana.setPointSizeF(9.75);
    verdana.setBold(true);
    lblBaseYear_->setFont(verdana);
    lblProject_ = make("LblProject", Qt::AlignHCenter);
    lblProject_->setFont(verdana);
    lblInputFig_ = make("LblInputFig", Qt::AlignRight);
    lblInputFig_->setFont(verdana);
    grid->addWidget(lblBaseYear_, 0, 0);
    grid->addWidget(lblProject_, 0, 1);
    grid->addWidget(lblInputFig_, 0, 2);
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
    static_cast<QVBoxLayout*>(central->layout())->addWidget(strip);
}

void MDICMA::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("SBar");
    for (int i = 0; i < 4; ++i) {
        auto* panel = new ElidedLabel(bar);
        panel->setText(kPanelTexts[i]);
        panel->setObjectName(kPanelTexts[i]);
        panel->setToolTip(kPanelTips[i]);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        panel->installEventFilter(this);
        bar->addPermanentWidget(panel, i == 0 ? 3 : 1);
        panels_.append(panel);
    }
}

// The menu tree, and the handlers of the menu items and tool-bar buttons.
void MDICMA::buildMenus() {
    menuHost_ = std::make_unique<MainMenuHost>(*this);
    menuActions_ = std::make_unique<MenuActions>(ctx_, *menuHost_);
    menuActions_->cashFlow.rebuildPartnersCapital = [](AppContext& c) { PartnerCapital::RebuildPartnersCapital(c); };
    menuBinder_ = new MainMenuBinder(*this, *menuActions_);
}

void MDICMA::applyVendorSwitches() {
    const QString vendorDir = ctx_.state.VendorSettingsDir;
    const struct {
        const char* setting;
        const char* item;
    } switches[] = {{"WYMTOOL", "MnuToolWym"}, {"mnuGenerateSystemReport", "mnuGenerateSystemReport"}};
    for (const auto& s : switches) {
        if (ReadVendorSetting(vendorDir, s.setting) != "NO") continue;
        for (QAction* a : findChildren<QAction*>(s.item)) a->setVisible(false);
    }
}

QAction* MDICMA::toolbarAction(const QString& key) const {
    for (QAction* a : toolBar_->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}

QWidget* MDICMA::openWindow(const QString& name) {
    QWidget* window = registry_.create(name, ctx_);
    if (!window) return nullptr;
    MarkOpenedFor(window, ctx_.state);
    ShowChildWindow(mdi_, window);
    return window;
}

bool MDICMA::UnloadChildForms(QWidget* keep) { return ::UnloadChildForms(mdi_, keep); }

bool MDICMA::LoadCurrentProject(QWidget* asking) {
    ProgramState& s = ctx_.state;
    const bool another =
        shown_ && (shown_->clientCode != s.CurrentClientCode || shown_->projectId != s.CurrentProjectId);
    if (another && !leaveShownProjectFor(asking)) return false;
    const QPointer<QWidget> chooser = asking;
    // The window that chose the project goes on with it.
    if (another && chooser && OpenedForOf(chooser)) MarkOpenedFor(chooser, s);
    {
        // The opening's own work (its refresh of derived rows) is the program's, not a save of a window.
        struct Suspended {
            ProgramState& s;
            ContextHook<std::optional<OpenedFor>()> check;
            ~Suspended() { s.ProjectOfWindowInUse = std::move(check); }
        } suspended{s, std::exchange(s.ProjectOfWindowInUse, nullptr)};
        showSelection(CurrentProject(ctx_).LoadCurrentProject());
    }
    if (another && chooser && OpenedForOf(chooser)) MarkOpenedFor(chooser, s);
    return true;
}

bool MDICMA::RestoreLastSelection(QWidget* asking) {
    CurrentProject(ctx_).ReadLastSelection();
    return LoadCurrentProject(asking);
}

bool MDICMA::leaveShownProjectFor(QWidget* asking) {
    // The windows close while the project on show is current: a save the user asks for at a window's question
    // goes into the project the window was opened for.
    ProgramState& s = ctx_.state;
    const auto wanted = std::make_tuple(s.CurrentClientCode, s.CurrentProjectId, s.CurrentClientName);
    s.CurrentClientCode = shown_->clientCode;
    s.CurrentProjectId = shown_->projectId;
    s.CurrentClientName = shownClientName_;
    if (!::UnloadChildForms(mdi_, asking)) {
        // A window stayed with its typing: the project on show stays current, in the settings too.
        SaveCurrentSelection();
        return false;
    }
    std::tie(s.CurrentClientCode, s.CurrentProjectId, s.CurrentClientName) = wanted;
    return true;
}

void MDICMA::SaveCurrentSelection() { CurrentProject(ctx_).SaveCurrentSelection(); }

void MDICMA::showSelection(const SelectionView& view) {
    shown_ = OpenedFor{ctx_.state.CurrentClientCode, ctx_.state.CurrentProjectId, ctx_.state.CurrentProjectName};
    shownClientName_ = ctx_.state.CurrentClientName;
    applyMenuStates(view);
    panels_[0]->setText(view.clientPanel);
    if (view.statusPanel) panels_[1]->setText(*view.statusPanel);
    lblProject_->setText(view.projectCaption);
    lblBaseYear_->setText(view.baseYearCaption);
    lblInputFig_->setText(view.inputFigureCaption);
    for (QLabel* l : {lblProject_, lblBaseYear_, lblInputFig_})
        l->setToolTip(static_cast<ElidedLabel*>(l)->shownText() == l->text() ? QString() : l->text());
    if (rehearses_ && view.followUp == SelectionView::FollowUp::None) queueRehearsal();
    switch (view.followUp) {
        case SelectionView::FollowUp::ClientList:
            openWindow("FrmDispalyEmpList");
            break;
        case SelectionView::FollowUp::ProjectList:
            if (UnloadChildForms()) openWindow("frmProject");
            break;
        case SelectionView::FollowUp::None:
            break;
    }
}

void MDICMA::rehearseBalanceSheetAfterLoads() {
    rehearses_ = true;
    queueRehearsal();
}

void MDICMA::queueRehearsal() {
    rehearsalStep_ = 0;
    if (rehearsalQueued_) return;
    rehearsalQueued_ = true;
    QTimer::singleShot(0, this, [this] { rehearseNextStep(); });
}

void MDICMA::rehearseNextStep() {
    // The road's steps, then (once in the program's run) the viewer made in one step and drawn in the next.
    const int step = rehearsalStep_++;
    if (step < BalanceSheetRehearsalSteps) {
        bool reached = false;
        {
            // Work the user did not ask for never holds the window: a statement the server keeps waiting while it
            // greets nobody (stopped, or stuck on a dead disk) is broken off at once.
            Database::AnswerWatch watch(ctx_.db, ClientTimeouts::UnaskedWorkPatienceMs);
            RehearseBalanceSheetStep(ctx_, step);
            reached = !watch.cut() && ctx_.db.isOpen();
        }
        if (!reached) {
            holdRehearsal();
            return;
        }
    } else if (step == BalanceSheetRehearsalSteps) {
        if (!viewerRehearsed_) makeRehearsalViewer();
    } else {
        drawRehearsalViewer();
    }
    const bool more = rehearsalStep_ < BalanceSheetRehearsalSteps ||
                      (rehearsalStep_ == BalanceSheetRehearsalSteps && !viewerRehearsed_) ||
                      (rehearsalStep_ == BalanceSheetRehearsalSteps + 1 && rehearsalViewer_);
    if (more) {
        QTimer::singleShot(0, this, [this] { rehearseNextStep(); });
    } else {
        rehearsalQueued_ = false;
        rehearsalViewer_.reset();
    }
}

void MDICMA::holdRehearsal() {
    rehearsalQueued_ = false;
    rehearsalViewer_.reset();
    rehearsalHeld_ = true;
    // The user's next key or click (whatever it does, and however it ends) starts the rehearsal again after it.
    userAction_ = std::make_unique<EventWatch>(qApp, [this](QEvent* e) {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::MouseButtonPress) return;
        QTimer::singleShot(0, this, [this] {
            if (!rehearsalHeld_) return;
            rehearsalHeld_ = false;
            userAction_.reset();
            queueRehearsal();
        });
    });
}

void MDICMA::makeRehearsalViewer() {
    const ProgramState& s = ctx_.state;
    if (s.UnitType + s.ProjectionYears == 0) return;
    viewerRehearsed_ = true;
    const ProgramState kept = ctx_.state;
    ctx_.state.StatementType = stmt::BalanceSheet;
    try {
        rehearsalViewer_.reset(registry_.create("frmBSCR", ctx_));
        if (rehearsalViewer_) {
            rehearsalViewer_->resize(mdi_->viewport()->size());
            rehearsalViewer_->ensurePolished();
            if (QLayout* layout = rehearsalViewer_->layout()) layout->activate();
        }
    } catch (...) {
        rehearsalViewer_.reset();
    }
    ctx_.state = kept;
}

void MDICMA::drawRehearsalViewer() {
    if (!rehearsalViewer_) return;
    try {
        QImage image(rehearsalViewer_->size(), QImage::Format_ARGB32_Premultiplied);
        rehearsalViewer_->render(&image);
    } catch (...) {
    }
    rehearsalViewer_.reset();
}

void MDICMA::applyMenuStates(const SelectionView& view) {
    // Menu items are found by caption anywhere in the menu tree, buttons by key.
    QList<QAction*> menuActions;
    std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            menuActions.append(a);
            if (a->menu()) collect(a->menu()->actions());
        }
    };
    collect(menuBar()->actions());
    for (const MenuEnableState& s : view.menus) {
        if (s.kind == MenuEnableState::Kind::ToolbarKey) {
            if (QAction* a = toolbarAction(s.name)) a->setEnabled(s.enabled);
            continue;
        }
        for (QAction* a : menuActions)
            if (a->text() == s.name) a->setEnabled(s.enabled);
    }
}

void MDICMA::bringToFront() {
    if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void MDICMA::closeEvent(QCloseEvent* event) {
    // A child window that would not close (its work not yet saved) keeps the program open: ending
    // now would throw away what it holds.
    if (!UnloadChildForms()) {
        event->ignore();
        return;
    }
    if (isMinimized()) showMaximized();
    if (ctx_.prompt->question("Are you sure you want to exit", Prompt::Buttons::YesNo, Prompt::Icon::Question) !=
        Prompt::Answer::Yes) {
        event->ignore();
        return;
    }
    dbUtility_.RunDatabaseUtility(ctx_.state, true);
    SaveCurrentSelection();
    ctx_.db.close();
    event->accept();
    // The program ends with this window: windows of its own that are still open close with it.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->isWindow() && w->isVisible()) w->close();
    // The report editor is a window of its own, without a parent.
    if (DocumentWindow* editor = DocumentWindow::current()) editor->close();
}

bool MDICMA::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && !activated_) {
        // The upkeep is not the user's business: a failure is logged and the window opens as usual.
        try {
            dbUtility_.RunDatabaseUtility(ctx_.state, true);
        } catch (...) {
            LogCurrentException(ctx_, "database upkeep");
        }
        activated_ = true;
    }
    return QMainWindow::event(e);
}

bool MDICMA::eventFilter(QObject* watched, QEvent* e) {
    if (watched == mdi_->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        frameMouseDown(me->button(), me->modifiers());
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        const int index = panels_.indexOf(qobject_cast<QLabel*>(watched));
        if (index >= 0) {
            statusPanelDoubleClicked(index + 1);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

bool MDICMA::openAddress(const QUrl& url) {
    if (openUrlHandler && openUrlHandler(url)) return true;
    const QString address = url.isLocalFile() ? url.toLocalFile() : url.toString();
    ctx_.prompt->message("This desktop has no program to open:\n" + address, Prompt::Icon::Information,
                         ctx_.state.ProductTitle);
    return false;
}

void MDICMA::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The keyboard starts in the work area (or its active window), never on a tool-bar button.
    QWidget* target = mdi_->activeSubWindow() && mdi_->activeSubWindow()->widget() ? mdi_->activeSubWindow()->widget()
                                                                                   : static_cast<QWidget*>(mdi_);
    target->setFocus(Qt::OtherFocusReason);
}

void MDICMA::frameMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    const QCursor* cursor = QApplication::overrideCursor();
    if (cursor && cursor->shape() == Qt::WaitCursor) return;
    if (button != Qt::RightButton) return;
    const Qt::KeyboardModifiers keys = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (keys == (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        openWindow("FrmDataRestore");
    } else if (keys == Qt::AltModifier) {
        if (!Guarded(ctx_, objectName(), ctx_.state.ProductTitle, [&] { ClientMaster(ctx_).PrepareClientDatabase(); }))
            return;
        ctx_.prompt->message("Default Database successfully created!", Prompt::Icon::Information,
                             ctx_.state.ProductTitle);
    }
}

void MDICMA::statusPanelDoubleClicked(int panel) {
    const ProgramState& s = ctx_.state;
    if (panel == 1) {
        openWindow("FrmDispalyEmpList");
    } else if (panel == 3) {
        const QString software = s.LauncherMode ? QString("Halvoric") : "Individual (" + s.ProductTitle + ")";
        const QString text = "\nSoftware Type   \t: " + software + "\nData Host       \t: " + properCase(s.DbServer) +
                             "\nDatabase        \t: " + properCase(s.DbName) + "\nConnection Path \t: [ " + s.DataPath +
                             " ]\n\nDo you want Browse connection Path ?";
        if (ctx_.prompt->question(text, Prompt::Buttons::YesNoDefaultNo, Prompt::Icon::Information, s.ProductTitle) ==
            Prompt::Answer::Yes)
            openAddress(QUrl::fromLocalFile(s.DataPath));
    }
}
