#pragma once
#include <QColor>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "controls/WindowHost.h"
#include "controls/WindowRegistry.h"
#include "core/DatabaseUtility.h"
#include "core/ProgramState.h"

class MainMenuBinder;
class MenuActions;
class QAction;
class QLabel;
class QMdiArea;
class QToolBar;
class QUrl;
class QWidget;
class AppContext;
struct SelectionView;

// The main window: an MDI frame in which every piece of work opens as a child window, with the
// menu bar and tool bar, the strip of the current project's captions and the status bar.
// The selection logic lives in CurrentProject; this window only shows what it returns.
class MDICMA : public QMainWindow, public WindowHost {
    Q_OBJECT
public:
    explicit MDICMA(AppContext& ctx);
    // Only the window, its menus and the vendor's look, without touching the database: the start-up
    // builds it while the database server comes up and calls finishSetUp() once the database is open.
    enum class Stage { WindowOnly };
    MDICMA(AppContext& ctx, Stage);
    // The set-up that needs the database: the family's client tables, the server panel and the last
    // client and project.
    void finishSetUp();
    ~MDICMA() override;

    AppContext& context() { return ctx_; }

    // WindowHost
    QWidget* openWindow(const QString& name) override;
    bool UnloadChildForms(QWidget* keep = nullptr) override;
    bool LoadCurrentProject(QWidget* asking = nullptr) override;
    bool RestoreLastSelection(QWidget* asking = nullptr) override;
    void SaveCurrentSelection() override;
    WindowRegistry& registry() override { return registry_; }
    QMdiArea* mdiArea() const override { return mdi_; }

    // The tool bar Toolbar1; its buttons are actions named by their keys ("TBRCM" ... "EXIT").
    QToolBar* toolBar() const { return toolBar_; }
    QAction* toolbarAction(const QString& key) const;
    // The menu tree and its handlers.
    MainMenuBinder* menus() const { return menuBinder_; }
    MenuActions& menuActions() { return *menuActions_; }
    // The window colour of the frame and of every data window.
    QColor backColour() const { return backColour_; }
    DatabaseUtility& databaseUtility() { return dbUtility_; }
    bool firstActivationDone() const { return activated_; }

    // The hidden gestures on the empty frame area: right button with Shift, Ctrl and Alt opens
    // the restore window; right button with Alt alone prepares the client database.
    void frameMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // A double-click on a status bar panel (1 to 4).
    void statusPanelDoubleClicked(int panel);
    // Applies the vendor switches that hide menu items (after the menus are built).
    void applyVendorSwitches();
    // Opens a web address or a folder with the desktop's program; when the desktop has none, tells
    // the user the address (which can be copied from the message). Returns true when it opened.
    bool openAddress(const QUrl& url);
    // How the desktop opens an address (replaceable in tests).
    std::function<bool(const QUrl&)> openUrlHandler;
    // From now on the balance sheet's road is rehearsed (RehearseBalanceSheetStep) once the program is idle after
    // each project the window loads, starting with the one loaded now: the first opening of the balance sheet
    // then finds its statements prepared and its derived rows stored. The start-up turns it on once the window
    // is on screen. The rehearsal runs one short step at each turn of the event loop, so that a key or a click
    // waits for one step at most.
    void rehearseBalanceSheetAfterLoads();
    // Steps of the rehearsal are still to come.
    bool balanceSheetRehearsalPending() const { return rehearsalQueued_; }
    // The rehearsal stopped at a failure to reach the server and waits for the user's next key or click.
    bool balanceSheetRehearsalHeld() const { return rehearsalHeld_; }

public slots:
    // Restores the window when minimised and brings it to the front.
    void bringToFront();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildToolBar();
    void buildCaptionStrip(QWidget* central);
    void buildStatusBar();
    void buildMenus();
    void showSelection(const SelectionView& view);
    // Before another project than the one on show is loaded: every child window but `asking` closes. When one
    // stays open, the codes (and the user's settings) go back to the project on show and the result is false.
    bool leaveShownProjectFor(QWidget* asking);
    void applyMenuStates(const SelectionView& view);
    // Starts the rehearsal of the balance sheet's road again, from its first step at the next turn of the event
    // loop (a project loaded meanwhile is rehearsed from the start).
    void queueRehearsal();
    // Runs the rehearsal's next step and queues the one after it.
    void rehearseNextStep();
    // The toolkit's first window of a kind costs more than the later ones (its style, fonts and glyphs): once
    // in the program's run the balance sheet's viewer is made and laid out (one step), drawn off screen (the
    // next) and thrown away.
    void makeRehearsalViewer();
    void drawRehearsalViewer();
    // The server could not be reached: no further step until the user's next key or click.
    void holdRehearsal();

    AppContext& ctx_;
    WindowRegistry registry_;
    std::unique_ptr<class MainMenuHost> menuHost_;
    std::unique_ptr<MenuActions> menuActions_;
    MainMenuBinder* menuBinder_ = nullptr;
    DatabaseUtility dbUtility_;
    QColor backColour_;
    QMdiArea* mdi_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLabel* lblBaseYear_ = nullptr;
    QLabel* lblProject_ = nullptr;
    QLabel* lblInputFig_ = nullptr;
    QList<QLabel*> panels_;
    // The client and project on show (the last loaded), which the open child windows belong to.
    std::optional<OpenedFor> shown_;
    QString shownClientName_;
    bool activated_ = false;
    bool rehearses_ = false;
    bool rehearsalQueued_ = false;
    int rehearsalStep_ = 0;
    bool viewerRehearsed_ = false;
    bool rehearsalHeld_ = false;
    std::unique_ptr<QWidget> rehearsalViewer_;
    std::unique_ptr<QObject> userAction_;  // waits for the user's next key or click while the rehearsal is held
};
