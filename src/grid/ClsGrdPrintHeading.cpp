/*
 * Copies the current client, project, base year, business nature, figure unit caption and preparer
 * from the program state into a ReportHeading. Only the address, and only when asked for, is read
 * through CurrentProject.
 */
#include "grid/ClsGrdPrintHeading.h"

#include "core/AppContext.h"
#include "core/CurrentProject.h"

ReportHeading ReadReportHeading(AppContext& ctx, bool withAddress) {
    const ProgramState& s = ctx.state;
    ReportHeading h;
    h.clientName = s.CurrentClientName;
    if (withAddress) h.clientAddress = CurrentProject(ctx).GetClientAddress();
    h.projectName = s.CurrentProjectName;
    h.baseYear = s.BaseYear;
    h.businessNature = s.BusinessNature;
    h.inputFigureCaption = CurrentProject::InputFigureCaption(s.InputFigureUnit);
    h.preparedBy = s.PreparedByMemberName;
    return h;
}
