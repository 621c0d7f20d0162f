#pragma once
#include <QByteArray>
#include <QString>

class AppContext;
class Database;

// The encoded personal columns of the shared client tables (ListEmp, ListEmpAssesYear). The
// server encodes and decodes them with its ENCODE and DECODE functions; the key is derived at run
// time from a stored 17-character text and reaches the server only as a bound binary value in the
// session variable @qyl_ck, never inside a statement's text.
namespace ClientColumns {

// The session variable that holds the key in the SQL texts built here.
inline constexpr const char* KeyVariable = "@qyl_ck";

// The built-in 17-character text the key is derived from.
QString DefaultKeyBase();
// The stored text: user setting wym/ClientMaster/KeyBase, else the built-in one.
QString KeyBase(AppContext& ctx);

// Wraps a number into a character code 0 to 255.
int WrapCharCode(qint16 n);
// Derives the key from a phrase, walking the base text.
QString DeriveEncodeKey(const QString& phrase, const QString& base);
// The key as the bytes the server receives.
QByteArray EncodeKeyBytes(AppContext& ctx);

// Sets the session's key variable (a bound binary value). The builders below call it, so the
// texts they return work on the connection as it is now.
void BindKey(AppContext& ctx);

// Select-list text yielding decoded columns. Group 0: the one column named; groups 1-3: the
// column groups of the client table under the table prefix given; group 4: groups 1, 2 and 3.
// Alias "False" leaves the expressions unnamed; "True" leaves the website and second address out
// of group 3.
QString DecodeClientColumns(AppContext& ctx, const QString& column, const QString& alias, int group);
// An SQL expression yielding the stored form of a value. The value is SQL text: a placeholder
// (?) or a column, never outside text.
QString EncodeColumnSql(AppContext& ctx, const QString& value, const QString& alias);
// "column=value" pairs for an UPDATE (columns split at ",", values at "|"); empty when the counts differ.
QString BuildEncodedSetList(AppContext& ctx, const QString& columns, const QString& values);
// The values for an INSERT, encoded where the column is encoded; empty when the counts differ.
QString BuildEncodedValueList(AppContext& ctx, const QString& columns, const QString& values);
// True for one of the 29 encoded columns (trimmed, without regard to case).
bool IsEncodedColumn(const QString& column);
// The 29 encoded columns in their group order.
const QStringList& EncodedColumns();

}  // namespace ClientColumns
