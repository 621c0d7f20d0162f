/*
 * Builds the SQL texts that read and write the encoded client columns. DeriveEncodeKey derives the
 * key from a base text, which is a user setting or the built-in one. BindKey stores the key in a
 * session variable. Every builder binds the key first and then names only the variable, so each
 * text it returns relies on the session state it has just set. Decoding cuts off the stored
 * trailing letter, and encoding appends it.
 */
#include "core/ClientColumns.h"

#include <QStringList>
#include <cmath>

#include "core/AppContext.h"
#include "core/Database.h"
#include "platform/UserSettings.h"

namespace ClientColumns {
namespace {

const QStringList kGroup1 = {"cName", "cmidname", "clastname"};
const QStringList kGroup2 = {"cPAN", "dDOB", "cSignPerson", "cFather"};
const QStringList kGroup3Short = {"cHouseNo", "cHouseName", "cStreet", "cArea",   "cCity", "cState",
                                  "cPin",     "cStdCode",   "cPhone",  "cMobile", "cFax",  "cEmail"};
const QStringList kGroup3Rest = {"cWebsite", "cHouseNoR", "cHouseNameR", "cStreetR",  "cAreaR",
                                 "cCityR",   "cStateR",   "cPinR",       "cStdCodeR", "cPhoneR"};

// The stored value ends with one extra letter, so the last character is cut off before decoding.
QString decodeExpression(const QString& column) {
    return "Decode(left(" + column + ",length(" + column + ")-1)," + QString(KeyVariable) + ")";
}

// The name an expression over `column` takes: the alias, else the part after the first point, else the column.
QString nameFor(const QString& column, const QString& alias) {
    // An alias made only of blanks counts as no alias.
    if (!alias.trimmed().isEmpty()) return alias;
    const int dot = column.indexOf('.');
    if (dot >= 0) return column.mid(dot + 1);
    return column;
}

QString buildList(AppContext& ctx, const QString& columns, const QString& values, bool withColumns) {
    const QStringList cols = columns.split(',');
    const QStringList vals = values.split('|');
    if (cols.size() != vals.size()) return QString();
    QStringList parts;
    for (int i = 0; i < cols.size(); ++i) {
        // Only an encoded column has its value wrapped. The alias "False" keeps the expression
        // unnamed, as a SET or VALUES list needs.
        const QString v = IsEncodedColumn(cols[i]) ? EncodeColumnSql(ctx, vals[i], "False") : vals[i];
        parts << (withColumns ? cols[i] + "=" + v : v);
    }
    return parts.join(',');
}

}  // namespace

QString DefaultKeyBase() { return QStringLiteral("Wym#Qyl$Cma@2k17!"); }

QString KeyBase(AppContext& ctx) {
    const QString stored = ctx.settings.GetSetting("wym", "ClientMaster", "KeyBase");
    return stored.isEmpty() ? DefaultKeyBase() : stored;
}

// For example, 300 wraps to 44, -1 to 255 and -300 to 211.
int WrapCharCode(qint16 n) {
    if (n >= 256) return n % 256;
    if (n >= 0) return n;
    return 256 - (std::abs(static_cast<int>(n)) % 255);
}

QString DeriveEncodeKey(const QString& phrase, const QString& base) {
    if (base.isEmpty()) return QString();
    // A character beyond one byte counts as a question mark.
    auto code = [](QChar c) { return c.unicode() < 256 ? int(c.unicode()) : int('?'); };
    QString reversed;
    for (int i = phrase.size() - 1; i >= 0; --i) reversed += phrase[i];
    // Half the length, a half rounding to the even neighbour.
    int p = static_cast<int>(std::nearbyint(base.size() / 2.0));
    if (p >= base.size()) p = 0;
    QString key;
    for (int i = 0; i < reversed.size(); ++i) {
        // Each key character adds its position, the character of the reversed phrase, the base
        // position and the base character there, then wraps into 0 to 255. p walks the base
        // cyclically.
        const int n = i + code(reversed[i]) + p + code(base[p]);
        key += QChar(WrapCharCode(static_cast<qint16>(n)));
        if (++p >= base.size()) p = 0;
    }
    // Zero, apostrophe and backslash characters become the marks #(0), #(39) and #(92), so the key
    // may be longer than the phrase.
    key.replace(QChar(0), "#(0)");
    key.replace("'", "#(39)");
    key.replace("\\", "#(92)");
    return key;
}

QByteArray EncodeKeyBytes(AppContext& ctx) {
    const QString base = KeyBase(ctx);
    // The base serves as both the phrase and the base. toLatin1 gives one byte per character,
    // because every code is below 256.
    return DeriveEncodeKey(base, base).toLatin1();
}

void BindKey(AppContext& ctx) { ctx.db.setSessionVariable(KeyVariable, EncodeKeyBytes(ctx)); }

const QStringList& EncodedColumns() {
    static const QStringList all = kGroup1 + kGroup2 + kGroup3Short + kGroup3Rest;
    return all;
}

bool IsEncodedColumn(const QString& column) {
    const QString c = column.trimmed().toUpper();
    for (const QString& e : EncodedColumns())
        if (e.toUpper() == c) return true;
    return false;
}

QString DecodeClientColumns(AppContext& ctx, const QString& column, const QString& alias, int group) {
    BindKey(ctx);
    if (group == 0) {
        const QString e = decodeExpression(column);
        // With the alias "False" the bare expression is returned. Otherwise the name follows the
        // expression directly, with no AS and no space.
        if (alias == "False") return e;
        return e + nameFor(column, alias);
    }
    const QString prefix = column.isEmpty() ? QString() : column + ".";
    QStringList names;
    // Group 4 collects groups 1, 2 and 3 in that order. A group number outside 0 to 4 yields an
    // empty text.
    if (group == 1 || group == 4) names += kGroup1;
    if (group == 2 || group == 4) names += kGroup2;
    if (group == 3 || group == 4) {
        names += kGroup3Short;
        if (alias != "True") names += kGroup3Rest;
    }
    QString text;
    bool first = group == 1 || group == 4;  // group 1 starts the text; every other expression follows ", "
    for (const QString& name : names) {
        if (!first) text += ", ";
        first = false;
        text += decodeExpression(prefix + name);
        if (alias != "False") text += name;
    }
    // For groups 2 and 3 the text starts with ", ". The comma is removed here, but the blank after
    // it stays.
    if (text.startsWith(',')) text.remove(0, 1);
    return text;
}

QString EncodeColumnSql(AppContext& ctx, const QString& value, const QString& alias) {
    BindKey(ctx);
    QString v = value;
    // Backslashes in the value are doubled before the value is placed in the text.
    v.replace("\\", "\\\\");
    const QString e = "concat(Encode(" + v + "," + QString(KeyVariable) + "),'a')";
    if (alias == "False") return e;
    return e + nameFor(value, alias);
}

QString BuildEncodedSetList(AppContext& ctx, const QString& columns, const QString& values) {
    return buildList(ctx, columns, values, true);
}

QString BuildEncodedValueList(AppContext& ctx, const QString& columns, const QString& values) {
    return buildList(ctx, columns, values, false);
}

}  // namespace ClientColumns
