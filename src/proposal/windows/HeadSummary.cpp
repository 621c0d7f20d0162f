/*
 * Builds the rows of a head summary in a caller's grid layout. Each caption gets a number, the
 * caption, a locked amount box and a Details button that calls openHead with the head's index, and
 * a TOTAL row follows. Show fills the boxes from a HeadTotals by position.
 * ConnectParticularLinesGrid wires a particular-lines grid with text limits, typed columns, a
 * check after each edit, and key 46 for deleting the current line.
 */
#include "proposal/windows/HeadSummary.h"

#include <QGridLayout>
#include <QLabel>

#include "controls/Cmd.h"
#include "controls/ErrorBoundary.h"
#include "controls/FlexGrid.h"
#include "controls/GridControlHelpers.h"
#include "controls/GridTextLimits.h"
#include "controls/TextWym.h"
#include "core/AppContext.h"

namespace {
TextWym* lockedBox(AppContext& ctx, QWidget* frame, const QString& name) {
    auto* box = new TextWym(frame, ctx.prompt);
    box->setObjectName(name);
    box->setLocked(true);
    box->setAlignment(1);
    return box;
}
}  // namespace

HeadSummary::HeadSummary(AppContext& ctx, QWidget* frame, QGridLayout* grid, const QStringList& captions,
                         const QStringList& boxNames, const QString& totalName, Placement placement,
                         const std::function<void(int head)>& openHead)
    : ctx_(ctx) {
    for (int i = 0; i < captions.size(); ++i) {
        // Head rows start at layout row 1, leaving row 0 to the caller; with six captions the
        // heads take rows 1 to 6 and TOTAL takes row 7.
        grid->addWidget(new QLabel(QString("%1.").arg(i + 1), frame), i + 1, 0);
        auto* caption = new QLabel(captions[i], frame);
        grid->addWidget(caption, i + 1, 1);
        // Made in column order, so that the tab order runs across the row.
        auto addBox = [&] {
            // boxNames.value gives an empty object name when there are fewer names than captions.
            auto* box = lockedBox(ctx, frame, boxNames.value(i));
            caption->setBuddy(box);  // the caption's access key moves to the head's amount
            boxes_ << box;
            grid->addWidget(box, i + 1, placement.boxColumn);
        };
        if (placement.boxColumn < placement.detailsColumn) addBox();
        auto* details = new cmd("Details", frame);
        details->setObjectName(QString("cmdDetail%1").arg(i + 1));
        // openHead and i are captured by value, so each button reports its own head index after
        // the loop ends.
        QObject::connect(details, &cmd::Click, frame, [openHead, i] { openHead(i); });
        grid->addWidget(details, i + 1, placement.detailsColumn);
        if (placement.detailsColumn < placement.boxColumn) addBox();
    }
    const int totalRow = int(captions.size()) + 1;
    grid->addWidget(new QLabel("TOTAL", frame), totalRow, 1);
    total_ = lockedBox(ctx, frame, totalName);
    grid->addWidget(total_, totalRow, placement.boxColumn);
}

void HeadSummary::Show(QWidget* owner, const std::function<HeadTotals()>& sums) {
    Guarded(ctx_, owner, [&] {
        const HeadTotals t = sums();
        // Box i takes heads[i], so sums must list heads in caption order; a missing entry shows
        // empty text.
        for (int i = 0; i < boxes_.size(); ++i) boxes_[i]->setText(t.heads.value(i));
        total_->setText(t.total);
    });
}

void ConnectParticularLinesGrid(FlexGrid& grid, AppContext& ctx, QWidget* owner,
                                const std::function<void(const GridCursor& cursor)>& deleteLine) {
    FlexGrid* g = &grid;
    LimitGridTexts(grid, ParticularLines::TextLimits());
    // The particulars and the amount of each line take typing; a typed last line opens the next.
    grid.setCellKinds({[](int, int c) { return c == 1 || c == 2 ? CellKind::Typed : CellKind::Locked; }, true});
    // ctx is captured by reference and must outlive the grid's connections; using owner as the
    // context object ends them when owner is destroyed.
    QObject::connect(g, &FlexGrid::AfterEdit, owner, [g, &ctx](int, int) {
        if (!FormatGridCell(*g, ctx, "1", "", "", "")) g->RefuseEdit();
    });
    QObject::connect(g, &FlexGrid::KeyDown, owner, [g, &ctx, owner, deleteLine](int& key, int) {
        // Only key code 46 reaches deleteLine, and focus returns to the grid afterwards.
        if (key != 46) return;
        Guarded(ctx, owner, [&] { deleteLine(GridCursor{g->Row(), g->Col()}); });
        g->setFocus();
    });
}
