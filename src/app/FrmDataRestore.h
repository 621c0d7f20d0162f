#pragma once
#include <QDialog>
#include <QStringList>

class AppContext;
class QLabel;
class QListWidget;
class QProgressBar;
class QTimer;
class cmd;

// The restore window: lists the restore points and restores the chosen one into a new database
// named after its date and time. Borderless and application-modal.
class FrmDataRestore : public QDialog {
    Q_OBJECT
public:
    explicit FrmDataRestore(AppContext& ctx, QWidget* parent = nullptr);

    // Fills the list with the restore points (pruning the oldest); true when a new one is due.
    bool ScanFile();
    // Scans and shows the window modally.
    void ShowMe();
    // Starts the restore of the chosen list entry (cmd1 while it reads "&Recover").
    void Recover();

    // The pace of the search display (50 ms; tests make it quicker).
    void setSearchInterval(int ms);
    bool searching() const;

    bool OpenedByShowMe = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void startSearchDisplay();
    void searchTick();
    void cmd1Click();
    void addWrapped(const QString& text);

    AppContext& ctx_;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label3_ = nullptr;
    QListWidget* List1_ = nullptr;
    QProgressBar* pgs_ = nullptr;
    QTimer* Timer1_ = nullptr;
    cmd* cmd1_ = nullptr;
    cmd* cmd2_ = nullptr;
    QStringList paths_;
    int step_ = 0;
    bool started_ = false;
};
