#pragma once
#include <QString>

// The vendor settings file wym.dat: lines of key=value in the vendor folder.
// Returns the value of the key (the last matching line wins), or "" when the file or key is missing.
QString ReadVendorSetting(const QString& vendorDir, const QString& key);
// The vendor picture file of a kind ("SPLASH", "WALLPAPER", "ICON"), or "" when there is none.
QString VendorPicturePath(const QString& vendorDir, const QString& kind);
