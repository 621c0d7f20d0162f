/*
 * Builds the SQL fragments and bound values that the engine's statements share, and turns amounts
 * computed in memory into the values the server stores. SqlBuilder keeps its text and its params
 * in step: each placeholder added through bind pushes its value at once, so the order of the calls
 * is the order of binding. StoredAmount lies under bindYears, assignYears, BindYears,
 * StoredAmounts and StoredAsIs, so an amount written and an amount compared with a stored one take
 * the same rounding.
 */
#include "engine/EngineSql.h"

#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/Database.h"
#include "core/DbError.h"
#include "core/ProgramState.h"
#include "core/Tables.h"

ProjectKey ProjectKey::Current(const ProgramState& state) {
    return ProjectKey{state.CurrentClientCode, state.CurrentProjectId};
}

// No " AND " is added before the condition; the caller writes the joining word. An alias carries
// its own dot, as "T.".
SqlBuilder& SqlBuilder::key(const ProjectKey& k, const QString& alias) {
    text += alias + "cCodeNo=? AND " + alias + "nProjID=?";
    params << k.params();
    return *this;
}

SqlBuilder& SqlBuilder::bindYears(const YearValues& values) {
    for (int i = 0; i < YearValues::Count; ++i) {
        if (i) text += ",";
        bind(StoredAmount(values[i]));
    }
    return *this;
}

// Years before firstYear are left out of the SET, so their stored cells stay as they are; with
// firstYear 2 the list starts at YearColumns[2].
SqlBuilder& SqlBuilder::assignYears(const YearValues& values, int firstYear) {
    for (int i = firstYear; i < YearValues::Count; ++i) {
        if (i > firstYear) text += ",";
        text += QString(YearColumns[i]) + "=";
        bind(StoredAmount(values[i]));
    }
    return *this;
}

QString WorkTableIdentifier(const QString& name) {
    // The name is compared without regard to case, so a different casing of a stored table is
    // refused too.
    for (const char* stored : Tables::StoredTables)
        if (name.compare(QLatin1String(stored), Qt::CaseInsensitive) == 0)
            throw DbError(name, "\"" + name + "\" is a stored table and cannot be used as a work table.");
    return Database::quoteIdentifier(name);
}

QString OfCode(const char* code) { return QString("cType='%1'").arg(code); }

// One heading gives "=n", several give "IN": {5} makes "cType='X' AND nIGDID=5", and {5,7} makes
// "... AND nIGDID IN (5,7)".
QString OfCode(const char* code, std::initializer_list<int> headings) {
    QStringList ids;
    for (int id : headings) ids << QString::number(id);
    return OfCode(code) + (ids.size() == 1 ? " AND nIGDID=" + ids[0] : " AND nIGDID IN (" + ids.join(',') + ")");
}

QString PlainAmountText(double value) {
    if (value == 0) return "0";
    QString text = QString::number(value, 'g', 15);
    // Infinities and NaN keep the 'g' text.
    if (!text.contains('e') || !std::isfinite(value)) return text;
    // Very large or very small: write all 15 significant digits as plain decimals.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    text = QString::number(value, 'f', std::max(0, 14 - exponent));
    if (text.contains('.')) {
        while (text.endsWith('0')) text.chop(1);
        if (text.endsWith('.')) text.chop(1);
    }
    return text;
}

double StoredAmount(double value) {
    // An amount whose shortest exact text has 15 significant digits or fewer is that text to 15 digits already,
    // so it comes back unchanged (0 comes back as 0, never -0); only the others take the round trip through text.
    if (value == 0) return 0;
    // 0.1 has the shortest text "0.1", with 1 digit, and comes back as it is. 0.1+0.2 has the
    // shortest text "0.30000000000000004", with 17 digits, so it goes through PlainAmountText and
    // comes back as 0.3.
    if (std::isfinite(value)) {
        char text[32];
        const std::to_chars_result shortest = std::to_chars(text, text + sizeof text, value);
        if (shortest.ec == std::errc()) {
            int digits = 0;
            bool leading = true;
            // Leading zeros are not counted, and counting stops at the exponent, so the digits of
            // "1e-05" count as 1.
            for (const char* c = text; c != shortest.ptr && *c != 'e'; ++c) {
                if (*c < '0' || *c > '9') continue;
                if (leading && *c == '0') continue;
                leading = false;
                ++digits;
            }
            if (digits <= 15) return value;
        }
    }
    return PlainAmountText(value).toDouble();
}

bool StoredAsIs(const YearValues& stored, const YearValues& computed, int firstYear) {
    // A negative firstYear is taken as 0.
    for (int i = std::max(0, firstYear); i < YearValues::Count; ++i)
        // Bit for bit: a 0 written as -0 would show as such.
        if (const double written = StoredAmount(computed[i]);
            stored[i] != written || std::signbit(stored[i]) != std::signbit(written))
            return false;
    return true;
}

bool UnmarkedForSensitivity(const QString& mark, double percent) {
    // A "Decrease" mark counts as a mark even at 0 percent.
    return percent == 0 && (mark.isEmpty() || mark == "Increase");
}

bool StoredFigureRow::isInserted(double recId, const QString& caption, const YearValues& amounts) const {
    return RecID == recId && cParticular == caption && UnmarkedForSensitivity(nIncrOrDecrese, nIncrOrDecPer) &&
           StoredAsIs(values, amounts);
}

// An empty list holds trivially.
bool AllHold(const QList<StoredFigureRow>& rows, const QString& caption, const YearValues& amounts) {
    for (const StoredFigureRow& r : rows)
        if (r.cParticular != caption || !StoredAsIs(r.values, amounts)) return false;
    return true;
}

// No rounding is applied here, since both sides are already amounts the server stores.
bool SameStoredAmounts(const YearValues& a, const YearValues& b) {
    for (int i = 0; i < YearValues::Count; ++i)
        if (a[i] != b[i] || std::signbit(a[i]) != std::signbit(b[i])) return false;
    return true;
}

void BindYears(QVariantList& params, const YearValues& values) {
    for (int i = 0; i < YearValues::Count; ++i) params << StoredAmount(values[i]);
}

YearValues StoredAmounts(const YearValues& values) {
    YearValues out;
    for (int i = 0; i < YearValues::Count; ++i) out[i] = StoredAmount(values[i]);
    return out;
}

QString YearColumnList(const QString& prefix) {
    QStringList parts;
    for (const char* c : YearColumns) parts << prefix + c;
    return parts.join(',');
}

QString YearAssignList(const QString& target, const QString& source) {
    QStringList parts;
    for (const char* c : YearColumns) parts << QString("%1.%2=%3.%2").arg(target, c, source);
    return parts.join(',');
}

QString YearSumList(SensitivityAdjust adjust, bool serverRound) {
    QStringList parts;
    for (int i = 0; i < YearValues::Count; ++i) {
        const QString c = YearColumns[i];
        QString amount = c;
        // Indices 0 and 1 are the actual years, so they are never adjusted. With nIncrOrDecPer 10,
        // Decrease turns 200 into 180 before the sum.
        if (i >= 2 && adjust == SensitivityAdjust::Decrease) amount = "(" + c + "-" + c + "*nIncrOrDecPer/100)";
        if (i >= 2 && adjust == SensitivityAdjust::Increase) amount = "(" + c + "+" + c + "*nIncrOrDecPer/100)";
        // IFNULL makes a heading with no rows sum to 0 rather than NULL.
        QString sum = "IFNULL(SUM(" + amount + "),0)";
        if (serverRound) sum = "ROUND(" + sum + ",2)";
        parts << sum + " AS " + c;
    }
    return parts.join(',');
}

YearValues ReadYearValues(const QSqlQuery& q, int first) {
    YearValues v;
    for (int i = 0; i < YearValues::Count; ++i) v[i] = q.value(first + i).toDouble();
    return v;
}
