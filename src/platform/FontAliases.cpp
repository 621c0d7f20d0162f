/*
 * Builds a fontconfig file that includes the system configuration and then maps the fonts the
 * program asks for onto installed substitutes, writes it into a folder and points the process at
 * it through FONTCONFIG_FILE.
 */
#include "platform/FontAliases.h"

#include <QDir>

#include "platform/SafeSave.h"

namespace FontAliases {

QString ConfigText() {
    return QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<!-- QylCMA: the fonts its windows and prints ask for, on metric-compatible fonts. -->
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <!-- Tahoma of the Wine fonts; the rest of that folder is left out. -->
  <dir>/usr/share/wine/fonts</dir>
  <selectfont>
    <acceptfont><glob>/usr/share/wine/fonts/tahoma*.ttf</glob></acceptfont>
    <rejectfont><glob>/usr/share/wine/fonts/*</glob></rejectfont>
  </selectfont>
  <alias binding="same">
    <family>Arial</family>
    <prefer><family>Liberation Sans</family></prefer>
  </alias>
  <alias binding="same">
    <family>Tahoma</family>
    <prefer><family>Tahoma</family><family>DejaVu Sans Condensed</family></prefer>
  </alias>
  <alias binding="same">
    <family>Verdana</family>
    <prefer><family>DejaVu Sans</family></prefer>
  </alias>
</fontconfig>
)");
}

QString Install(const QString& folder) {
    // A folder or file that cannot be written gives an empty result and leaves the environment
    // unchanged.
    if (!QDir().mkpath(folder)) return QString();
    const QString file = QDir(folder).filePath("fonts.conf");
    if (!ReplaceFileContent(file, ConfigText().toUtf8())) return QString();
    // Set only when unset, so a FONTCONFIG_FILE the user chose wins; the file is still written and
    // returned.
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE")) qputenv("FONTCONFIG_FILE", QFile::encodeName(file));
    return file;
}

}  // namespace FontAliases
