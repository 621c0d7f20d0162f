#pragma once
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include "core/YearValues.h"

// Small pieces shared by the statements of the engine.

// The client and project whose rows every engine statement selects.
struct ProjectKey {
    QString code;
    int project = 0;
};

// A statement being built: its text and the values bound to its placeholders, in order.
struct SqlBuilder {
    QString text;
    QVariantList params;

    SqlBuilder& operator<<(const QString& piece) {
        text += piece;
        return *this;
    }
    // A placeholder with its value.
    SqlBuilder& bind(const QVariant& value) {
        text += "?";
        params << value;
        return *this;
    }
    // "<alias>cCodeNo=? AND <alias>nProjID=?" with the project's key bound.
    SqlBuilder& key(const ProjectKey& k, const QString& alias = {});
};

// How a source amount is taken in a sensitivity statement: unchanged, or the estimated and projected
// years decreased or increased by the row's own percentage (the actual years stay as they are).
enum class SensitivityAdjust { None, Decrease, Increase };

// Plain decimal text of an amount computed in memory, as it is written into a statement: up to 15
// significant digits and never an exponent.
QString AmountSqlText(double value);
// The amount the server stores for AmountSqlText(value).
double StoredAmount(double value);
// The ten amounts as SQL text, comma separated.
QString YearValuesSql(const YearValues& values);
// Every amount replaced by the one the server stores for it.
YearValues StoredAmounts(const YearValues& values);

// The ten year columns, comma separated, each with `prefix` ("T." gives "T.nActual1,...").
QString YearColumnList(const QString& prefix = {});
// "<target>.nActual1=<source>.nActual1,..." for an UPDATE that copies the ten years.
QString YearAssignList(const QString& target, const QString& source);
// "nActual1=<amount>,..." for an UPDATE that writes ten computed amounts.
QString YearAssignValues(const YearValues& values);
// "IFNULL(SUM(nActual1),0) AS nActual1,..." over the source rows, adjusted as asked, each sum
// wrapped in the server's ROUND(...,2) when serverRound is set.
QString YearSumList(SensitivityAdjust adjust = SensitivityAdjust::None, bool serverRound = false);

// The ten doubles of a query row starting at column `first`.
YearValues ReadYearValues(const QSqlQuery& q, int first);

YearValues operator+(const YearValues& a, const YearValues& b);
YearValues operator-(const YearValues& a, const YearValues& b);
