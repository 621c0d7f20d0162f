#pragma once
#include <QString>

// The fonts the program's windows and prints ask for (Tahoma, Verdana, Arial) mapped onto fonts that
// the setup installs with the same metrics, so that screens and prints look alike on every machine:
// Arial onto Liberation Sans, Tahoma onto the Tahoma of the Wine fonts, Verdana onto DejaVu Sans.
namespace FontAliases {

// The fontconfig file: the system's configuration, then the aliases.
QString ConfigText();
// Writes the file into `folder` and points fontconfig at it (FONTCONFIG_FILE), unless the user set
// a file of their own. Call before the application object exists. Returns the file, empty when it
// could not be written.
QString Install(const QString& folder);

}  // namespace FontAliases
