#pragma once
#include <QDialog>
#include <QPoint>
#include <functional>

class AppContext;
class QAction;
class QComboBox;
class QLabel;
class QToolBar;
class RichTextBox;
class UnsavedEdits;
class cmd;

// The reminder pad: a small frameless note window beside the main window holding the current
// client's reminder note, with a formatting tool bar, export, dragging by its header, resizing by
// its right and bottom edges, and rolling up to its header and down again. Its X asks before it drops a
// note typed and not saved.
class FrmQylPAD : public QDialog {
    Q_OBJECT
public:
    explicit FrmQylPAD(AppContext& ctx, QWidget* mainWindow = nullptr);

    // Loads the current client's note and shows the pad beside the main window.
    void FormLoad();
    // Opened again from the menu while it is open: a note typed and not saved is saved, dropped or kept
    // (Cancel: the pad comes to the front as it is) as the user says; then the current client's note is
    // loaded afresh and the pad placed beside the main window again, without hiding it in between.
    void Reopen();

    // The tool bar's buttons by key ("Open", "Save", ..., "Bullets").
    QAction* toolButton(const QString& key) const;
    // Saves the note under the client it was loaded for; an empty text deletes it.
    void Save();
    void Export();
    // The roll button.
    void Roll();
    bool isRolledUp() const { return rolledUp_; }
    // What a drag of the right or bottom grip by so many pixels does.
    void dragRightGrip(int dx);
    void dragBottomGrip(int dy);
    // The client the note on show belongs to.
    QString noteClient() const { return noteClient_; }
    RichTextBox* text() const { return rtfText_; }

    // Replaceable for tests: the file dialogs (an empty name cancels).
    std::function<QString(const QString& filter)> askOpenFileName;
    std::function<QString(const QString& filter)> askSaveFileName;

    static constexpr const char* UnsavedNoteQuestion = "The reminder note has not been saved. Save it before closing?";

    // Height of the header, pixels (the rolled-up pad).
    static constexpr int HeaderHeight = 22;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void toolAction(const QString& key);
    void mirrorSelection();
    void layoutPad();
    void place();
    void setRollPicture(bool down);
    void setClosePicture(bool hot);

    AppContext& ctx_;
    QWidget* mainWindow_ = nullptr;
    QLabel* Picture1_ = nullptr;  // the header
    QLabel* Label1_ = nullptr;
    QLabel* ImgSystem_ = nullptr;
    QLabel* ImgClose_ = nullptr;
    QWidget* Picture2_ = nullptr;  // the tool strip
    QToolBar* tbToolBar_ = nullptr;
    QWidget* Picture3_ = nullptr;  // the font band
    QComboBox* cboFontName_ = nullptr;
    QComboBox* cboFontSize_ = nullptr;
    cmd* cmdExport_ = nullptr;
    RichTextBox* rtfText_ = nullptr;
    QLabel* ImgRight_ = nullptr;
    QLabel* ImgBottom_ = nullptr;
    UnsavedEdits* unsaved_ = nullptr;
    QString noteClient_;
    bool rolledUp_ = false;
    bool loaded_ = false;
    bool mirroring_ = false;
    QPoint dragStart_;
};
