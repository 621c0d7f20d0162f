#pragma once
#include <QString>

// Input checks shared by the data windows, and the screen scale factor of the windows.

// Checks an income-tax permanent account number. An empty text gives "". Otherwise the text is
// upper-cased in place and the result is "PANAPPLIED", the valid number itself, or the message
// that names the first wrong position.
QString ValidatePAN(QString& pan);
// "" when the text is empty or a plausible e-mail address, else "Invalid Email Id.".
QString ValidateEmail(const QString& email);
// True when a word (a run without blanks, with brackets and end punctuation around it) is an e-mail or
// web address: it holds "@" or "://", starts with "www.", or is a dotted name ending in a common domain
// ("example.com", "abc.co.in/contact"). Such a word keeps the case it was typed in.
bool IsMailOrWebAddress(const QString& word);
// The length of the blank-free run of `text` from `start` (0 when it starts on a blank).
int WordLengthAt(const QString& text, int start);
// True when every character is a digit 0 to 9 (an empty text gives true).
bool IsAllDigits(const QString& text);
// What of a pasted text the keys could have typed: every control character (a NUL, a tab, a line break, an
// escape) is left out, as the key filter leaves it out; a multi-line box keeps its line breaks ("\r\n" and
// a lone "\r" become "\n").
QString TypedText(const QString& pasted, bool multiLine = false);

// The refusal of a text longer than its stored column: "<field> cannot be longer than <n> characters.".
// A save shows it and writes nothing (the server would otherwise cut the text silently).
QString TooLongMessage(const QString& field, int length);
// "" when the text fits its column of `length` characters, else TooLongMessage.
QString CheckTextLength(const QString& field, const QString& text, int length);

// The factor by which windows are scaled on a screen of this height in pixels: height / 600.
// Returns 0 when the screen is the design height of 600 and nothing is to change.
double ScreenScaleFactorFor(int screenHeight);
// The factor that readers of the program-wide value use: 1 while it has not been set.
inline double EffectiveScaleFactor(double stored) { return stored == 0 ? 1.0 : stored; }
