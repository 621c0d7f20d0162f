#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "core/ClientMaster.h"

class AppContext;

// The rules of the client editor: finding clients, what a client needs before it is stored, and
// storing it in the shared client master (new clients inserted, existing ones updated in place).
class ClientEntry {
public:
    // The editor's fields, in the order they are checked.
    enum Field {
        Code,
        FirstName,
        MiddleName,
        LastName,
        Status,
        BirthDate,
        Pan,
        Father,
        HouseNo,
        HouseName,
        Street,
        Area,
        City,
        State,
        Pin,
        StdCode,
        Phone,
        Mobile,
        Fax,
        Email,
        WebSite,
        Group,
        FieldCount
    };
    struct Refusal {
        Field field = Code;
        QString message;  // empty: nothing refused
    };
    struct Found {
        QString code;
        QString name;
    };

    static constexpr int CodeLength = 25;
    // A date of birth or incorporation lies between the start of this year and today.
    static constexpr int EarliestBirthYear = 1800;
    // Bytes an encoded column holds for the value (its stored form adds one letter).
    static constexpr int EncodedBytes = 599;

    explicit ClientEntry(AppContext& ctx);

    // Clients whose code or full name starts with the text, by code (hidden clients too).
    QList<Found> Find(const QString& text, int limit = 200);
    std::optional<ClientRecord> Load(const QString& code);
    // The code and name pairs of a lookup list of Listfill ('Status', 'State') and of the groups.
    QList<QPair<QString, QString>> Lookup(const QString& type);
    QList<QPair<QString, QString>> Groups();

    // Checks a client before it is stored (the PAN is upper-cased in place); an empty message
    // when it may be stored.
    Refusal Check(ClientRecord& client, bool isNew);
    // Checks and stores: a new client is added, an existing one updated in place.
    Refusal Save(ClientRecord& client, bool isNew);

    // The caption of a field in messages.
    static QString FieldName(Field field);

private:
    AppContext& ctx_;
};
