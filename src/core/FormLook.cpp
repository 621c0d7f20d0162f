/*
 * Reads the window colour from a vendor setting and turns colour numbers, which keep red in the
 * lowest byte, into 0xRRGGBB values.
 */
#include "core/FormLook.h"

#include "core/VendorSettings.h"

quint32 ColourNumberToRgb(qint64 n) {
    // Swaps the red and blue bytes and drops the bits above the third byte: 0xEEC9B5 gives red
    // 0xB5, green 0xC9 and blue 0xEE, so the result is 0xB5C9EE.
    const quint32 red = n & 0xFF, green = (n >> 8) & 0xFF, blue = (n >> 16) & 0xFF;
    return (red << 16) | (green << 8) | blue;
}

qint64 ColourNumberFromText(const QString& text) {
    const QString t = text.trimmed();
    if (t.startsWith("&H", Qt::CaseInsensitive)) {
        QString digits;
        for (const QChar c : t.mid(2)) {
            if (!QString("0123456789abcdefABCDEF").contains(c)) break;
            digits += c;
        }
        return digits.isEmpty() ? 0 : digits.left(8).toLongLong(nullptr, 16);
    }
    QString digits;
    for (const QChar c : t) {
        if (!c.isDigit()) break;
        digits += c;
    }
    return digits.isEmpty() ? 0 : digits.left(10).toLongLong();
}

quint32 FormBackColour(const QString& vendorDir) {
    const QString setting = ReadVendorSetting(vendorDir, "FormBackColour");
    if (setting.trimmed().isEmpty()) return (181u << 16) | (201u << 8) | 238u;
    return ColourNumberToRgb(ColourNumberFromText(setting));
}
