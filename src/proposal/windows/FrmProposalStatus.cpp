/*
 * Window over ProposalStatus: a grid plus six buttons that refill it with all, sanctioned or
 * pending proposals, print it, export it or close the window. Each action runs inside Guarded, and
 * the constructor fills the grid with every proposal.
 */
#include "proposal/windows/FrmProposalStatus.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/CentredFrame.h"
#include "controls/ChildForms.h"
#include "controls/ClsGrdPrint.h"
#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FlexGrid.h"
#include "controls/FormScaling.h"
#include "controls/FormStyle.h"
#include "controls/clsExportExcel.h"
#include "core/AppContext.h"

FrmProposalStatus::FrmProposalStatus(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx), status_(ctx) {
    QFrame* frame = CentredFrame(this, "FrmProposalStatus", "Proposal Status");
    auto* v = new QVBoxLayout(frame);
    v->addWidget(HeadingLabel(frame, "PROPOSAL STATUS", "lblHeading"));
    Grid = new FlexGrid(frame);
    Grid->setObjectName("Grid");
    Grid->setMinimumSize(760, 340);
    v->addWidget(Grid);
    auto* h = new QHBoxLayout;
    // The handlers below are bound by position in this list, from made[0] to made[5], so
    // reordering it gives buttons the wrong actions.
    const QList<QPair<const char*, const char*>> buttons = {{"CmdShowAll", "Show All"}, {"CmdSenction", "Senctions"},
                                                            {"CmdPending", "Pending"},  {"CmdExport", "&Export"},
                                                            {"cmdPrint", "&Report"},    {"cmdBack", "&Back"}};
    QList<cmd*> made;
    for (const auto& b : buttons) {
        auto* c = new cmd(b.second, frame);
        c->setObjectName(b.first);
        h->addWidget(c);
        made << c;
    }
    v->addLayout(h);
    connect(made[0], &cmd::Click, this, [this] { Fill(ProposalStatus::All); });
    connect(made[1], &cmd::Click, this, [this] { Fill(ProposalStatus::Sanctioned); });
    connect(made[2], &cmd::Click, this, [this] { Fill(ProposalStatus::Pending); });
    connect(made[3], &cmd::Click, this, [this] { CmdExport_Click(); });
    connect(made[4], &cmd::Click, this, [this] { cmdPrint_Click(); });
    connect(made[5], &cmd::Click, this, [this] { CloseChildWindow(this); });

    ApplyFormStyle(this, ctx.state.VendorSettingsDir);
    ScaleFormToScreen(this, ctx.state);
    made[5]->setCancel(true);
    Grid->setEditable(0);
    Fill(ProposalStatus::All);
}

void FrmProposalStatus::Fill(ProposalStatus::Filter filter) {
    Guarded(ctx_, this, [&] { status_.FillGrid(*Grid, filter); });
}

void FrmProposalStatus::cmdPrint_Click() {
    Guarded(ctx_, this, [&] {
        ClsGrdPrint print(ctx_);
        // The column list names all six grid columns for the report titled "Proposal Status".
        print.PrintGrid("", *Grid, true, "0,1,2,3,4,5", 1, "", "Proposal Status", "", 0, "1", "", true, true, false);
    });
}

void FrmProposalStatus::CmdExport_Click(const QString& fileName) {
    Guarded(ctx_, this, [&] {
        clsExportExcel exporter(ctx_);
        // An empty name goes through funcExpExcel with this window as parent, while a given name
        // is written by ExportGridToExcel; both use the window title.
        if (fileName.isEmpty())
            exporter.funcExpExcel(*Grid, windowTitle(), this);
        else
            exporter.ExportGridToExcel(fileName, *Grid, true, windowTitle());
    });
}
