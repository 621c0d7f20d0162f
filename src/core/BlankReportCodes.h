#pragma once
#include <QString>
#include <QStringList>

// The report codes of the blank forms: laid out like their filled forms, without figures. The viewer
// leaves them unfilled and the print closes them with the blank-form footer.
inline bool IsBlankReportCode(const QString& code) {
    static const QStringList codes = {"BLKFORM2", "BLKFORM3", "BLKFORM4",   "BLKFORM5",
                                      "BLKFORM6", "BLKRATIO", "BLKCASHFLOW"};
    return codes.contains(code);
}
