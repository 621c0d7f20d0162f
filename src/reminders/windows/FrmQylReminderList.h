#pragma once
#include <QWidget>

class AppContext;
class FlexGrid;
class QFrame;
class RichTextBox;
class WymGridControl;
class cmd;

// The reminder report: every note of this program with its client's name and plain text, the
// selected row's note formatted beside the list, and its print.
class FrmQylReminderList : public QWidget {
    Q_OBJECT
public:
    explicit FrmQylReminderList(AppContext& ctx, QWidget* parent = nullptr);

    FlexGrid& VsGrid() const;
    WymGridControl* gridControl() const { return WymGridControl1_; }
    RichTextBox* RText() const { return RText_; }
    // Prints the list ("&Print").
    bool Print();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showCurrentNote();

    AppContext& ctx_;
    WymGridControl* WymGridControl1_ = nullptr;
    RichTextBox* RText_ = nullptr;
    cmd* cmd1_ = nullptr;
    cmd* CmdClose_ = nullptr;
    QFrame* separator_ = nullptr;
};
