/*
 * Fills the program's state from a comma-separated command line; field 0 and fields 6 to 10 are
 * skipped, and missing fields leave their values as they were.
 */
#include "core/CommandLine.h"

#include <QStringList>

#include "core/ProgramState.h"

// Text that is neither word nor number, such as "yes", counts as false, while "0.5" counts as
// true.
bool ReadTruthValue(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare("true", Qt::CaseInsensitive) == 0) return true;
    if (t.compare("false", Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && v != 0;
}

void ApplyCommandLine(const QString& commandLine, ProgramState& st) {
    if (commandLine.isEmpty()) return;
    const QStringList f = commandLine.split(',');
    if (f.size() > 1) st.DbName = f.at(1);
    if (f.size() > 2) st.DbServer = f.at(2);
    if (f.size() > 3) st.DbUser = f.at(3);
    if (f.size() > 4) st.LauncherMode = ReadTruthValue(f.at(4));
    if (f.size() > 5) st.DataPath = f.at(5);
    if (f.size() >= 12) st.DbPassword = f.at(11);
    if (f.size() >= 13) st.DbPort = f.at(12);
}
