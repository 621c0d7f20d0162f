#pragma once
#include <QString>

struct ProgramState;

// Takes database, server, user, launcher flag, data path, password and port from the
// comma-separated command line (positions 1, 2, 3, 4, 5, 11, 12).
void ApplyCommandLine(const QString& commandLine, ProgramState& state);
// "True"/"False" in any case, or a number (non-zero is true).
bool ReadTruthValue(const QString& text);
