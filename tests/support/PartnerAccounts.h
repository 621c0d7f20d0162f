#pragma once
#include "support/GoldenTable.h"

// The partners' capital accounts of the sample projects run as partnerships, as
// tests/projects/golden/derive_partner_capital.py derives them: the row `nIGDID` (1001 opening to 1006
// closing) of partner `pid`'s account in a named case of that script.
inline GoldenRow ExpectedPartnerRow(const QString& caseName, int pid, int nIGDID) {
    static const GoldenFile file = ReadGoldenFile(QString(QYL_TESTS_DIR) + "/projects/golden/partner-capital.golden");
    return file.rowOf("P", {caseName, QString::number(pid), QString::number(nIGDID)});
}
