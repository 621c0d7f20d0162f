#pragma once
#include <QWidget>

#include "proposal/DocumentsAttached.h"

class AppContext;
class FlexGrid;
class cmd;

// The documents attached to the current project's proposal.
class FrmDocAttached : public QWidget {
    Q_OBJECT
public:
    explicit FrmDocAttached(AppContext& ctx, QWidget* parent = nullptr);
    void CmdSave_Click();

private:
    AppContext& ctx_;
    DocumentsAttached documents_;
    FlexGrid* Grid;
    cmd* CmdSave;
    cmd* CmdExit;
};
