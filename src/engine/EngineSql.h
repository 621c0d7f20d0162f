#pragma once
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <initializer_list>

#include "core/YearValues.h"

struct ProgramState;

// Small pieces shared by the statements of the engine: the one project key, the one year-column
// list, the one reader of amounts and the one way amounts reach a statement (bound).

// The client and project whose rows every engine statement selects.
struct ProjectKey {
    QString code;
    int project = 0;

    // The current project (CurrentClientCode, CurrentProjectId).
    static ProjectKey Current(const ProgramState& state);
    // The two values bound to "cCodeNo=? AND nProjID=?".
    QVariantList params() const { return {code, project}; }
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
    // Ten placeholders, comma separated, bound to the amounts as the server stores them.
    SqlBuilder& bindYears(const YearValues& values);
    // "nActual1=?,...": the ten year columns set to the amounts (as the server stores them).
    SqlBuilder& assignYears(const YearValues& values, int firstYear = 0);
};

// How a source amount is taken in a sensitivity statement: unchanged, or the estimated and projected
// years decreased or increased by the row's own percentage (the actual years stay as they are).
enum class SensitivityAdjust { None, Decrease, Increase };

// The quoted name of a statement work table. Refuses (DbError) a name that is not a plain identifier or
// that names a table the schema stores (Tables::StoredTables, compared without regard to case).
QString WorkTableIdentifier(const QString& name);

// The condition "cType='<code>'" of a detail code's rows; with headings, narrowed by " AND nIGDID=<n>" to one
// heading row or by " AND nIGDID IN (...)" to several (codes and numbers of core/FigureCodes.h).
QString OfCode(const char* code);
QString OfCode(const char* code, std::initializer_list<int> headings);
inline QString OfCode(const char* code, int heading) { return OfCode(code, {heading}); }

// Plain decimal text of an amount computed in memory: up to 15 significant digits and never an
// exponent (the form in which the server keeps an amount the engine computed). A text to show or to
// bind, never to splice into a statement.
QString PlainAmountText(double value);
// The amount the server stores for an amount computed in memory: its PlainAmountText read back.
double StoredAmount(double value);
// Every amount replaced by the one the server stores for it.
YearValues StoredAmounts(const YearValues& values);
// True when the stored amounts, from the year `firstYear` on (0 = nActual1), are what writing `computed` would
// store: a derived row that would be written with its own amounts again is left alone.
bool StoredAsIs(const YearValues& stored, const YearValues& computed, int firstYear = 0);
// True when a row's sensitivity marks change nothing: no mark, or the mark the sensitivity computation gives every
// row without one ("Increase" by 0). A derived row holding either stands as the engine would insert it.
bool UnmarkedForSensitivity(const QString& mark, double percent);
// A derived row of the yearly figures as stored, read back to tell whether writing it again would change it.
struct StoredFigureRow {
    double RecID = 0;
    QString cParticular;
    QString nIncrOrDecrese;
    double nIncrOrDecPer = 0;
    YearValues values;
    // The row stands as the engine would insert it with this row number, caption and amounts.
    bool isInserted(double recId, const QString& caption, const YearValues& amounts) const;
};
// Every row of a heading has this caption and these amounts, as an update of the heading sets them.
bool AllHold(const QList<StoredFigureRow>& rows, const QString& caption, const YearValues& amounts);
// True when two amounts read from the server are the same, bit for bit (a sum the server stores as it is).
bool SameStoredAmounts(const YearValues& a, const YearValues& b);
// Appends the ten amounts, as the server stores them, to the bound values of a statement.
void BindYears(QVariantList& params, const YearValues& values);

// The ten year columns, comma separated, each with `prefix` ("T." gives "T.nActual1,...").
QString YearColumnList(const QString& prefix = {});
// "<target>.nActual1=<source>.nActual1,..." for an UPDATE that copies the ten years.
QString YearAssignList(const QString& target, const QString& source);
// "IFNULL(SUM(nActual1),0) AS nActual1,..." over the source rows, adjusted as asked, each sum
// wrapped in the server's ROUND(...,2) when serverRound is set.
QString YearSumList(SensitivityAdjust adjust = SensitivityAdjust::None, bool serverRound = false);

// The ten doubles of a query row starting at column `first`.
YearValues ReadYearValues(const QSqlQuery& q, int first);
