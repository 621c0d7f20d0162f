#pragma once
#include <QString>

// Recreates <programDir>/<title>.ini: "[Product]", the title, "[Version]", the version.
bool WriteVersionIni(const QString& programDir, const QString& title, const QString& version, QString* error);
