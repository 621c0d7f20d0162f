#pragma once
#include <QString>

class AppContext;

// What the page heading of a printed or exported grid names: the current client with its one-line
// address, the project, the base year and business nature, the unit of the figures and the preparer.
struct ReportHeading {
    QString clientName;
    QString clientAddress;
    QString projectName;
    int baseYear = 0;
    QString businessNature;
    QString inputFigureCaption;  // "Amount in Rupees" ...
    QString preparedBy;
};

// Reads the heading from the program-wide state and the client's address from the client table.
// A failing statement throws DbError.
ReportHeading ReadReportHeading(AppContext& ctx);

// The current client's address on one line: house number, house name, street, area, city-pin and
// state joined by ", " (empty parts are passed over).
QString ReadClientAddress(AppContext& ctx);

// "Amount in " and the unit word of an input-figure unit (-1 and 0 rupees, 1 thousands, 2 lakhs,
// 3 crores and above).
QString InputFigureCaptionOf(int inputFigureUnit);
