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

// Reads the heading from the program-wide state; the client's address comes from the client table
// (a failing statement throws DbError). `withAddress` false leaves the address empty.
ReportHeading ReadReportHeading(AppContext& ctx, bool withAddress = true);
