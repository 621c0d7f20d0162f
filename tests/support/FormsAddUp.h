#pragma once
#include <QStringList>

class AppContext;

// The check a banker makes with a pencil, over every form and statement of the current project, in
// every year in use, on the texts the program shows (the project's amount format):
// - every total line of a form equals its rule applied to the lines shown (sums and lower-of lines);
// - the profit and loss account's and the cash flow's computed lines follow from the lines shown;
// - the balance sheet's two totals are equal, each the sum of its shown lines;
// - Form III's two totals are equal, and so are its two net-working-capital lines;
// - Form II's and Form VI's net profit are the profit and loss account's (profit before tax less tax);
// - each owner's-funds schedule (capital, reserves, partners' accounts) opens on last year's shown
//   closing and closes on its opening plus its shown movements;
// - Form VI and the cash flow show no purchase of fixed assets in a year without additions;
// - across years: the stock each account closes on is the balance sheet's stock in hand, the cash flow closes
//   each year on the balance sheet's cash and opens the next on it, and every change line of the cash flow
//   and Form VI is the difference of the balance sheet's lines as shown.
// The cash is balanced first, as before the balance sheet is shown. Returns one text per difference
// (form, line, year and the two figures); empty when everything adds up.
//
// `formsAgree` false leaves out Form III's balance, Form II's net profit against the account and Form VI's
// current liabilities (Form III's groups) against the balance sheet's: for a
// project holding rows those two forms do not list (rows added under term liabilities or other current
// liabilities, other income outside the named heads), which the statements count and the forms do not.
QStringList FormsThatDoNotAddUp(AppContext& ctx, bool formsAgree = true);
