#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "core/MissingTables.h"

class AppContext;

// One client of the shared client table, as the client editor writes it (plain texts; the
// personal columns are encoded on the way in).
struct ClientRecord {
    QString cCodeNo;
    QString cEmpType = "C";
    QString cStatus;
    QString cGrpCode;
    bool hidden = false;  // iShowInCMA -1: not listed by this program
    QString cName, cMidName, cLastName;
    QString cPAN, dDOB, cSignPerson, cFather;
    QString cHouseNo, cHouseName, cStreet, cArea, cCity, cState, cPin, cStdCode, cPhone, cMobile, cFax, cEmail,
        cWebsite;
};

// The family's client master: the shared client tables, created here when missing, and the
// writing of client rows.
class ClientMaster {
public:
    explicit ClientMaster(AppContext& ctx);

    // Creates ListEmp, ListEmpAssesYear, Listfill, ListGrp and EmpListSort when missing and seeds
    // the lookup rows (client status codes, states, list columns) when none of a kind exist. With
    // completeColumns the columns of the tables held are brought to their definitions too (the schema
    // check; see MissingTables::completeColumns).
    void PrepareClientDatabase(bool completeColumns = false, HeldRows rows = HeldRows::Kept);

    // Inserts or replaces a client of ListEmp (or of ListEmpAssesYear for a session).
    void saveClient(const ClientRecord& client, const QString& session = QString());
    // One client of ListEmp with its personal columns decoded; nothing when the code is unknown.
    std::optional<ClientRecord> readClient(const QString& code);
    bool clientExists(const QString& code);
    // Adds a new client to ListEmp; throws DbError when the code is taken (the table keeps codes unique).
    void createClient(const ClientRecord& client);
    // Rewrites the editor's columns of an existing client in place: its id, its second address and
    // every other column the editor does not show keep their values; a shown client keeps its own
    // iShowInCMA value (NULL or another number). Returns false when no such client exists.
    bool updateClient(const ClientRecord& client);

    // Inserts a client group.
    void saveGroup(const QString& code, const QString& name);

    // The status codes seeded into Listfill (code and name).
    static QList<QPair<QString, QString>> statusCodes();

private:
    AppContext& ctx_;
};
