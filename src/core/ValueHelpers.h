#pragma once
#include <QDate>
#include <QString>

#include "core/YearValues.h"

// Small value chores shared by the whole program.

// Rounds to `decimals` places, halves going up: a nudge of 10^-(decimals+2) is added to a value
// that has a fraction before rounding its 15-digit text half to even.
double RoundHalfUp(double value, int decimals);
// Standard rounding with ties to the even digit, on the 15-digit text of the value.
double RoundHalfEven(double value, int decimals);
// Doubles backslashes, then single quotes.
QString SqlQuote(const QString& text);
// Reads a typed day/month/year date ("5.3.15", "25-12-99"); returns it formatted, or "" when no date.
// `today` decides the century of two- and three-digit years.
QString ParseDateText(const QString& text, const QString& format = "DD/MM/YYYY",
                      const QDate& today = QDate::currentDate());
// The one reading of a date typed or pasted into any box or grid cell that takes a date: day, month and
// year with "/", "." or "-" between them (blanks around the whole allowed), or digits alone in that order,
// eight (DDMMYYYY) or six (DDMMYY). A year of four digits is the year typed; a shorter one is read as
// spreadsheets read it: 00 to 29 the years 2000 to 2029, 30 to 99 the years 1930 to 1999 (leading zeros
// drop: "015" is 2015). Returns "dd/MM/yyyy", or "" when the text is no date: a date without its year, a
// year of three digits above 99 ("999") or one of four starting with 0 ("0999": no year anyone means), digits of
// another count (four, five or seven could split into day and month more ways than one) or anything else. An empty or
// blank text also gives "": the caller tells it apart from a refusal.
QString ReadTypedDate(const QString& text);
// What a box or a cell answers to a typed date it cannot read; it keeps the date it held.
inline const QString kInvalidDateMessage = "Invalid Date. Please enter the date as DD/MM/YYYY.";
// The dates a schedule may start from or run to (a loan's disbursement and repayment, an asset's purchase,
// an investment): a date outside them is a slip of the keys, and a schedule built on it would run for
// thousands of years.
inline const QDate kFirstScheduleDate(1900, 1, 1);
inline const QDate kLastScheduleDate(2100, 12, 31);
bool WithinScheduleDates(const QDate& date);
// The message refusing such a date, naming the range; `what` names the date ("Date of Disbursement").
QString ScheduleDateRefusal(const QString& what = "The date");
// Reads "dd/MM/yyyy" text (the program's one date format) into a date; invalid when it is no date.
QDate DateFromText(const QString& text);
QString DateToText(const QDate& date);
// Drops empty and single-blank pieces of a comma list and a leading or trailing dash.
QString CleanCommaList(const QString& list);
// Upper-cases a typed character code in place.
void UpperCaseKeyAscii(int& keyAscii);
// Creates a folder with its missing parents; true when it exists afterwards.
bool EnsureFolder(const QString& path);
// Zeroes the ten amounts.
void ClearYearAmounts(YearValues& amounts);
// Groups a whole number of 1000 or more the Indian way (12,34,567); "" below 1000.
QString FormatIndianNumber(double value, const QString& separator);
// The platform's shortest text of a double, up to 15 significant digits.
QString NumberText15(double value);
