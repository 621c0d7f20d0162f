/*
 * Reads vendor customisation kept in the vendor folder: the value of a key in wym.dat, and the
 * path of the splash, wallpaper or icon picture. Either gives an empty string when its file is
 * missing or cannot be opened.
 */
#include "core/VendorSettings.h"

#include <QFile>
#include <QTextStream>

QString ReadVendorSetting(const QString& vendorDir, const QString& key) {
    QFile f(vendorDir + "/wym.dat");
    if (!f.exists() || !f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const QString wanted = key.trimmed().toUpper();
    QString result;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty()) continue;
        // Only the text between the first and second "=" is kept, untrimmed: "TITLE=a=b" gives
        // "a".
        const QStringList parts = line.split('=');
        if (parts.size() < 2) continue;  // a line without "=" gives no value
        if (parts.at(0).trimmed().toUpper() == wanted) result = parts.at(1);
    }
    return result;
}

QString VendorPicturePath(const QString& vendorDir, const QString& kind) {
    QString file;
    if (kind == "SPLASH")
        file = "/splash.jpg";
    else if (kind == "WALLPAPER")
        file = "/CMAWALLPAPER.jpg";
    else if (kind == "ICON")
        file = "/icon.ico";
    else
        return {};
    const QString path = vendorDir + file;
    // An unknown kind and a missing picture both give "".
    return QFile::exists(path) ? path : QString();
}
