#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "proposal/HeadLines.h"

class AppContext;
class FlexGrid;
class QGridLayout;
class QWidget;
class TextWym;

// The summary of a project's heads in a frame's grid: below the title row, a numbered caption, a locked
// amount box and a "Details" button per head, then the TOTAL box. Details opens the head.
class HeadSummary {
public:
    struct Placement {
        int boxColumn = 2;
        int detailsColumn = 3;
    };
    HeadSummary(AppContext& ctx, QWidget* frame, QGridLayout* grid, const QStringList& captions,
                const QStringList& boxNames, const QString& totalName, Placement placement,
                const std::function<void(int head)>& openHead);

    // The row below the TOTAL box.
    int nextRow() const { return int(boxes_.size()) + 2; }
    // Fills the boxes with what `sums` reads, through the error boundary of `owner`.
    void Show(QWidget* owner, const std::function<HeadTotals()>& sums);

private:
    AppContext& ctx_;
    QList<TextWym*> boxes_;
    TextWym* total_ = nullptr;
};

// The lines grid of a head: an edited amount is formatted and Enter moves on; the Delete key deletes the
// cursor's line through the error boundary of `owner`.
void ConnectParticularLinesGrid(FlexGrid& grid, AppContext& ctx, QWidget* owner,
                                const std::function<void(const GridCursor& cursor)>& deleteLine);
