#pragma once
#include <cstddef>

#include "reports/clsReportDesign.h"

// One caption row of a report grid: its serial and caption at a level (from column 2); level-1 rows
// are bold unless `plain`.
struct ReportCaption {
    int row;
    int level;
    const char* serial;
    const char* caption;
    bool plain = false;
};

template <std::size_t N>
void WriteReportCaptions(FlexGridModel& grid, const ReportCaption (&rows)[N]) {
    for (const ReportCaption& r : rows)
        clsReportDesign::SetRowCaption(grid, r.row, 2, r.level, r.serial, r.caption, r.level == 1 && !r.plain);
}
