/*
 * Builds the page heading of a grid print. Most fields are copied from ProgramState. The client
 * address is read from the client table with one SQL statement, and the figure unit number is
 * turned into a caption.
 */
#include "controls/ClsGrdPrintHeading.h"

#include "core/AppContext.h"
#include "core/ClientColumns.h"
#include "core/Tables.h"

QString InputFigureCaptionOf(int unit) {
    static const char* words[] = {"Rupees", "Thousand", "Lakhs"};
    // Negative units read as Rupees, 0 to 2 index words, and anything above 2 is Crores; for
    // example 1 gives "Amount in Thousand" and 7 gives "Amount in Crores".
    return QString("Amount in ") + (unit < 0 ? "Rupees" : unit <= 2 ? words[unit] : "Crores");
}

QString ReadClientAddress(AppContext& ctx) {
    const QString code = ctx.state.CurrentClientCode.trimmed();
    // With no current client no query runs and the address is empty.
    if (code.isEmpty()) return QString();
    auto d = [&](const char* column) {
        // An empty part is passed over like a missing one.
        return "NULLIF(" + ClientColumns::DecodeClientColumns(ctx, QString("ListEmp.") + column, "False", 0) + ",'')";
    };
    // Concat_ws skips NULL parts, and city and pin are first joined by '-'. The replace then turns
    // any ",," left in the result into a single ",".
    const QString sql = "Select replace(Concat_ws(', '," + d("cHouseNo") + ", " + d("cHouseName") + ", " +
                        d("cStreet") + ", " + d("cArea") + ", Concat_ws('-'," + d("cCity") + ", " + d("cPin") + "), " +
                        d("cState") + "),',,',',')Address from " + QString(Tables::ListEmp) + " where cCodeNo=?";
    // The client code is a bound parameter. A missing row or a NULL result gives an empty address.
    const QVariant v = ctx.db.scalar(sql, {code});
    return v.isNull() ? QString() : v.toString();
}

ReportHeading ReadReportHeading(AppContext& ctx) {
    const ProgramState& s = ctx.state;
    ReportHeading h;
    h.clientName = s.CurrentClientName;
    h.clientAddress = ReadClientAddress(ctx);
    h.projectName = s.CurrentProjectName;
    h.baseYear = s.BaseYear;
    h.businessNature = s.BusinessNature;
    h.inputFigureCaption = InputFigureCaptionOf(s.InputFigureUnit);
    h.preparedBy = s.PreparedByMemberName;
    return h;
}
