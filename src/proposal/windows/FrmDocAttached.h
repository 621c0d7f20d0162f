#pragma once
#include <QWidget>

#include "proposal/DocumentsAttached.h"

class AppContext;
class FlexGrid;
class cmd;
class UnsavedEdits;

// The documents attached to the current project's proposal.
class FrmDocAttached : public QWidget {
    Q_OBJECT
public:
    explicit FrmDocAttached(AppContext& ctx, QWidget* parent = nullptr);
    void CmdSave_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Stores the list; false when nothing could be stored.
    bool saveDocuments();

    AppContext& ctx_;
    DocumentsAttached documents_;
    UnsavedEdits* unsaved_ = nullptr;  // documents typed and not saved
    FlexGrid* Grid;
    cmd* CmdSave;
    cmd* CmdExit;
};
