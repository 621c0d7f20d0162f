#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class AppContext;

// The items of goods a schedule's rows stand under, checked against the project's item list as it is stored now:
// a window lists the items when it opens, and another workstation may delete one of them before the window is
// saved, and even add a new item that takes the freed number. A save reads this under the project's lock (which a
// deletion takes too), stores no row of an item that is gone and derives its totals from the rows it does store.
namespace ItemsOnFile {

// An item as a window listed it: its number and the name it showed.
struct Shown {
    double number = 0;
    QString name;
};

// True for the number of an item row (above 0 and below the first heading row).
bool IsItemNumber(double nIGDID);

// The item numbers among `items` whose item the project no longer holds: no item of that number (of one of
// `itemTypes`, or of any type when it is empty), or one of another name (trimmed, in any case), which is another
// item that took the number after the listed one was deleted (or the item renamed), unless a stored schedule row
// of the number still carries the name shown. Numbers that are no item numbers are never among them.
QList<double> Gone(AppContext& ctx, const QList<Shown>& items, const QStringList& itemTypes = {});

// The items of the project's list (of one of `itemTypes`, or of any type when it is empty) with a row of `code` stored
// in `table` with a figure in some year, under a number not among `listedNumbers`: items another workstation added
// (or gave a freed number) and saved figures for since the window listed its items. In number order, named as the
// list names them.
QList<Shown> StoredButNotListed(AppContext& ctx, const char* table, const QString& code,
                                const QList<double>& listedNumbers, const QStringList& itemTypes = {});

// What a window tells after a save whose totals counted the stored figures of items it did not list (their names).
QString AddedElsewhereMessage(const QStringList& names);

// What a window tells after a save that left out the figures of items deleted on another computer (their names as
// the window showed them).
QString DeletedElsewhereMessage(const QStringList& names);

}  // namespace ItemsOnFile
