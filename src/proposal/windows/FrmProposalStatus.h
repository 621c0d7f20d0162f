#pragma once
#include <QWidget>

#include "proposal/ProposalStatus.h"

class AppContext;
class FlexGrid;
class cmd;

// Every proposal of every client: sanctioned or pending, printed or exported.
class FrmProposalStatus : public QWidget {
    Q_OBJECT
public:
    explicit FrmProposalStatus(AppContext& ctx, QWidget* parent = nullptr);
    void Fill(ProposalStatus::Filter filter);
    void cmdPrint_Click();
    // Exports to the file given; with an empty name the user is asked for one.
    void CmdExport_Click(const QString& fileName = QString());
    FlexGrid* grid() const { return Grid; }

private:
    AppContext& ctx_;
    ProposalStatus status_;
    FlexGrid* Grid;
};
