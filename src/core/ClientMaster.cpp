/*
 * Creates and fills the client tables, and reads and writes single client records.
 * PrepareClientDatabase declares the tables, completes their columns when asked, then seeds the
 * status, state and list-column lookups in one transaction. The write paths (saveClient,
 * createClient, updateClient) first refuse any value that would not fit. They then build an insert
 * or update in which each encoded column goes through the ClientColumns encode expression, with
 * the values bound as parameters. readClient selects the decoded expressions and reads them back
 * by column name.
 */
#include "core/ClientMaster.h"

#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/ClientColumns.h"
#include "core/Database.h"
#include "core/MissingTables.h"
#include "core/Tables.h"

namespace {

// The plain and encoded columns of the client tables. Encoded columns hold binary text followed
// by the letter a, so an empty value is stored as "a".
QString clientColumns() {
    // Both client tables share these columns. Each encoded column is a 600-byte varbinary that
    // defaults to "a", the stored form of an empty text.
    QString cols =
        "id int(11) NOT NULL AUTO_INCREMENT, cCodeNo varchar(25) NOT NULL, cEmpType varchar(5) NOT NULL DEFAULT 'C', "
        "iShowInCMA int(11) NULL DEFAULT NULL, cStatus varchar(5) NOT NULL DEFAULT '', "
        "cGrpCode varchar(25) NOT NULL DEFAULT ''";
    for (const QString& c : ClientColumns::EncodedColumns()) cols += ", " + c + " varbinary(600) NOT NULL DEFAULT 'a'";
    return cols;
}

// A state's position gives its two-digit code when the table is seeded: "01" for the first, "36"
// for the last. Reordering the list changes the codes only in newly seeded databases.
const QStringList kStates = {"Andaman and Nicobar Islands",
                             "Andhra Pradesh",
                             "Arunachal Pradesh",
                             "Assam",
                             "Bihar",
                             "Chandigarh",
                             "Chhattisgarh",
                             "Dadra and Nagar Haveli and Daman and Diu",
                             "Delhi",
                             "Goa",
                             "Gujarat",
                             "Haryana",
                             "Himachal Pradesh",
                             "Jammu and Kashmir",
                             "Jharkhand",
                             "Karnataka",
                             "Kerala",
                             "Ladakh",
                             "Lakshadweep",
                             "Madhya Pradesh",
                             "Maharashtra",
                             "Manipur",
                             "Meghalaya",
                             "Mizoram",
                             "Nagaland",
                             "Odisha",
                             "Puducherry",
                             "Punjab",
                             "Rajasthan",
                             "Sikkim",
                             "Tamil Nadu",
                             "Telangana",
                             "Tripura",
                             "Uttar Pradesh",
                             "Uttarakhand",
                             "West Bengal"};

// A value the columns cannot hold is refused, naming the field: the non-strict session would cut it
// silently (a code cut short is never found again; an encoded text cut short no longer decodes).
void checkClientFits(const ClientRecord& c) {
    struct Plain {
        const char* caption;
        const QString& value;
        int maxChars;
    };
    // These limits match the varchar sizes in clientColumns.
    const Plain plain[] = {
        {"Code", c.cCodeNo, 25}, {"Type", c.cEmpType, 5}, {"Status", c.cStatus, 5}, {"Group", c.cGrpCode, 25}};
    for (const Plain& p : plain)
        if (p.value.size() > p.maxChars)
            throw DbError("SAVE CLIENT", QString("The client's %1 is too long: at most %2 characters can be stored.")
                                             .arg(p.caption)
                                             .arg(p.maxChars));
    // Encoded columns keep the text's bytes followed by one letter, in 600 bytes.
    const std::pair<const char*, const QString*> encoded[] = {{"Name", &c.cName},
                                                              {"Middle Name", &c.cMidName},
                                                              {"Last Name", &c.cLastName},
                                                              {"PAN", &c.cPAN},
                                                              {"Date of Birth", &c.dDOB},
                                                              {"Signing Person", &c.cSignPerson},
                                                              {"Father", &c.cFather},
                                                              {"House No.", &c.cHouseNo},
                                                              {"House Name", &c.cHouseName},
                                                              {"Street", &c.cStreet},
                                                              {"Area", &c.cArea},
                                                              {"City", &c.cCity},
                                                              {"State", &c.cState},
                                                              {"PIN", &c.cPin},
                                                              {"STD Code", &c.cStdCode},
                                                              {"Phone", &c.cPhone},
                                                              {"Mobile", &c.cMobile},
                                                              {"Fax", &c.cFax},
                                                              {"E-mail", &c.cEmail},
                                                              {"Website", &c.cWebsite}};
    // The byte count is the UTF-8 size plus the trailing letter. A text of 599 bytes passes; one
    // of 600 bytes is refused.
    for (const auto& [caption, value] : encoded)
        if (value->toUtf8().size() + 1 > 600)
            throw DbError("SAVE CLIENT",
                          QString("The client's %1 is too long to be stored. Please shorten it.").arg(caption));
}

// The default columns of the client list, seeded into EmpListSort with serial numbers from 1.
const QStringList kListColumns = {"Code No", "Name", "Status",    "DO Birth/Incorporation", "PAN", "Father",
                                  "Address", "Area", "Group Name"};

}  // namespace

ClientMaster::ClientMaster(AppContext& ctx) : ctx_(ctx) {}

// Two-digit codes with their names, seeded into Listfill as the Status rows; the codes skip 08 and
// 09.
QList<QPair<QString, QString>> ClientMaster::statusCodes() {
    return {{"01", "INDIVIDUAL"},
            {"02", "HINDU UNDIVIDED FAMILY"},
            {"03", "PARTNERSHIP FIRM"},
            {"04", "ASSOCIATION OF PERSONS"},
            {"05", "BODY OF INDIVIDUALS"},
            {"06", "LIMITED LIABILITY PARTNERSHIP"},
            {"07", "TRUST"},
            {"10", "PRIVATE LIMITED COMPANY"},
            {"11", "PUBLIC LIMITED COMPANY"},
            {"12", "OTHER COMPANY"}};
}

void ClientMaster::PrepareClientDatabase(bool completeColumns, HeldRows rows) {
    using namespace Tables;
    MissingTables tables(ctx_.db);
    // ListEmp has a unique key on the code. ListEmpAssesYear has only a plain key on it, so one
    // client can have a row for each session.
    tables.create(ListEmp, clientColumns() + ", PRIMARY KEY (id), UNIQUE KEY (cCodeNo)");
    tables.create(ListEmpAssesYear,
                  clientColumns() + ", cSession varchar(10) NOT NULL DEFAULT '', PRIMARY KEY (id), KEY (cCodeNo)");
    tables.create(Listfill,
                  "cType varchar(25) NOT NULL DEFAULT '', cCode varchar(25) NOT NULL DEFAULT '', "
                  "cName varchar(250) NOT NULL DEFAULT ''");
    tables.create(ListGrp,
                  "cGrpCode varchar(25) NOT NULL, cGrpName varchar(250) NOT NULL DEFAULT '', PRIMARY KEY (cGrpCode)");
    tables.create(EmpListSort, "iSrNo int(11) NOT NULL, cParticular varchar(100) NOT NULL DEFAULT ''");
    if (completeColumns) tables.completeColumns(rows);

    // hasRows counts the Listfill rows of one type. Each lookup list is seeded only while it has
    // no rows, so running this again adds no duplicates.
    auto hasRows = [&](const QString& type) {
        return ctx_.db.scalar(QString("SELECT COUNT(*) FROM ") + Listfill + " WHERE cType = ?", {type}).toLongLong() >
               0;
    };
    // The three seedings run in one transaction, which is committed only after all the inserts.
    Transaction tx(ctx_.db);
    if (!hasRows("Status"))
        for (const auto& s : statusCodes())
            ctx_.db.exec(QString("INSERT INTO ") + Listfill + " (cType, cCode, cName) VALUES ('Status', ?, ?)",
                         {s.first, s.second});
    if (!hasRows("State"))
        for (int i = 0; i < kStates.size(); ++i)
            ctx_.db.exec(QString("INSERT INTO ") + Listfill + " (cType, cCode, cName) VALUES ('State', ?, ?)",
                         {QString::number(i + 1).rightJustified(2, '0'), kStates[i]});
    // The list columns are seeded only when EmpListSort is empty, whatever rows it may hold.
    if (ctx_.db.scalar(QString("SELECT COUNT(*) FROM ") + EmpListSort).toLongLong() == 0)
        for (int i = 0; i < kListColumns.size(); ++i)
            ctx_.db.exec(QString("INSERT INTO ") + EmpListSort + " (iSrNo, cParticular) VALUES (?, ?)",
                         {i + 1, kListColumns[i]});
    tx.commit();
}

void ClientMaster::saveClient(const ClientRecord& c, const QString& session) {
    // Oversized values are refused before anything is written.
    checkClientFits(c);
    const QStringList values = {c.cName,    c.cMidName,   c.cLastName, c.cPAN,  c.dDOB,   c.cSignPerson, c.cFather,
                                c.cHouseNo, c.cHouseName, c.cStreet,   c.cArea, c.cCity,  c.cState,      c.cPin,
                                c.cStdCode, c.cPhone,     c.cMobile,   c.cFax,  c.cEmail, c.cWebsite};
    // The second address is not kept by this editor: stored empty.
    QStringList cols = ClientColumns::EncodedColumns().mid(0, values.size());
    QString names = "cCodeNo, cEmpType, iShowInCMA, cStatus, cGrpCode";
    QString marks = "?, ?, ?, ?, ?";
    // Empty texts are stored as empty texts, never as NULL.
    auto text = [](const QString& s) { return QVariant(s.isNull() ? QString("") : s); };
    // iShowInCMA is -1 for a hidden client and a NULL integer otherwise.
    QVariantList params = {text(c.cCodeNo), text(c.cEmpType),
                           c.hidden ? QVariant(-1) : QVariant(QMetaType(QMetaType::Int)), text(c.cStatus),
                           text(c.cGrpCode)};
    // Each encoded column's marker is the encode expression around a "?", so its value is still
    // bound, not placed in the text. Building the expression also binds the key on the connection
    // that the insert uses.
    const QString enc = ClientColumns::EncodeColumnSql(ctx_, "?", "False");
    for (int i = 0; i < cols.size(); ++i) {
        names += ", " + cols[i];
        marks += ", " + enc;
        params << text(values[i]);
    }
    // A null session writes the master table. Any non-null session, even an empty one, writes the
    // per-session table together with cSession.
    const bool assesYear = !session.isNull();
    const QString table = assesYear ? Tables::ListEmpAssesYear : Tables::ListEmp;
    if (assesYear) {
        names += ", cSession";
        marks += ", ?";
        params << text(session);
    }
    Transaction tx(ctx_.db);
    // The delete and the insert share one transaction, so the client's rows for this table (and
    // session) are replaced. On the master table the unique code would otherwise refuse the
    // insert.
    if (assesYear)
        ctx_.db.exec("DELETE FROM " + table + " WHERE cCodeNo = ? AND cSession = ?", {c.cCodeNo, session});
    else
        ctx_.db.exec("DELETE FROM " + table + " WHERE cCodeNo = ?", {c.cCodeNo});
    ctx_.db.exec("INSERT INTO " + Database::quoteIdentifier(table) + " (" + names + ") VALUES (" + marks + ")", params);
    tx.commit();
}

namespace {

// The personal columns the client editor keeps (the second address is left to the sibling programs).
QStringList editorValues(const ClientRecord& c) {
    return {c.cName,    c.cMidName,   c.cLastName, c.cPAN,  c.dDOB,   c.cSignPerson, c.cFather,
            c.cHouseNo, c.cHouseName, c.cStreet,   c.cArea, c.cCity,  c.cState,      c.cPin,
            c.cStdCode, c.cPhone,     c.cMobile,   c.cFax,  c.cEmail, c.cWebsite};
}

QVariant textValue(const QString& s) { return QVariant(s.isNull() ? QString("") : s); }

}  // namespace

std::optional<ClientRecord> ClientMaster::readClient(const QString& code) {
    // Group 4 with no prefix and an empty alias gives all 29 decoded columns, each named after its
    // column, so the values can be read by name.
    const QString decoded = ClientColumns::DecodeClientColumns(ctx_, "", "", 4);
    QSqlQuery q = ctx_.db.query("SELECT cCodeNo, cEmpType, iShowInCMA, cStatus, cGrpCode, " + decoded + " FROM " +
                                    QString(Tables::ListEmp) + " WHERE cCodeNo = ?",
                                {code});
    if (!q.next()) return std::nullopt;
    auto v = [&](const char* column) { return q.value(column).toString(); };
    ClientRecord c;
    c.cCodeNo = v("cCodeNo");
    c.cEmpType = v("cEmpType");
    // Only a stored -1 means hidden; NULL and any other value mean shown.
    c.hidden = !q.value("iShowInCMA").isNull() && q.value("iShowInCMA").toInt() == -1;
    c.cStatus = v("cStatus");
    c.cGrpCode = v("cGrpCode");
    QString* fields[] = {&c.cName,    &c.cMidName,   &c.cLastName, &c.cPAN,  &c.dDOB,   &c.cSignPerson, &c.cFather,
                         &c.cHouseNo, &c.cHouseName, &c.cStreet,   &c.cArea, &c.cCity,  &c.cState,      &c.cPin,
                         &c.cStdCode, &c.cPhone,     &c.cMobile,   &c.cFax,  &c.cEmail, &c.cWebsite};
    const QStringList& columns = ClientColumns::EncodedColumns();
    // fields follows the EncodedColumns order, so the first 20 decoded columns fill them.
    for (int i = 0; i < int(std::size(fields)); ++i) *fields[i] = q.value(columns[i]).toString();
    return c;
}

bool ClientMaster::clientExists(const QString& code) {
    // True when at least one row has the code.
    return ctx_.db.query("SELECT 1 FROM " + QString(Tables::ListEmp) + " WHERE cCodeNo = ?", {code}).next();
}

// Unlike saveClient, this inserts without deleting first, so the unique key on cCodeNo refuses a
// code that is already present. An empty type is stored as "C".
void ClientMaster::createClient(const ClientRecord& c) {
    checkClientFits(c);
    const QStringList values = editorValues(c);
    const QStringList cols = ClientColumns::EncodedColumns().mid(0, values.size());
    const QString enc = ClientColumns::EncodeColumnSql(ctx_, "?", "False");
    QString names = "cCodeNo, cEmpType, iShowInCMA, cStatus, cGrpCode";
    QString marks = "?, ?, ?, ?, ?";
    QVariantList params = {textValue(c.cCodeNo), textValue(c.cEmpType.isEmpty() ? QString("C") : c.cEmpType),
                           c.hidden ? QVariant(-1) : QVariant(QMetaType(QMetaType::Int)), textValue(c.cStatus),
                           textValue(c.cGrpCode)};
    for (int i = 0; i < cols.size(); ++i) {
        names += ", " + cols[i];
        marks += ", " + enc;
        params << textValue(values[i]);
    }
    ctx_.db.exec("INSERT INTO " + QString(Tables::ListEmp) + " (" + names + ") VALUES (" + marks + ")", params);
}

bool ClientMaster::updateClient(const ClientRecord& c) {
    checkClientFits(c);
    const QStringList values = editorValues(c);
    const QStringList cols = ClientColumns::EncodedColumns().mid(0, values.size());
    const QString enc = ClientColumns::EncodeColumnSql(ctx_, "?", "False");
    // Hidden: -1. Shown: a stored -1 becomes NULL, any other stored value stays.
    QString set = "cStatus = ?, cGrpCode = ?, iShowInCMA = IF(?, -1, IF(iShowInCMA = -1, NULL, iShowInCMA))";
    // The hidden flag is bound as 1 or 0 to the first marker of the IF.
    QVariantList params = {textValue(c.cStatus), textValue(c.cGrpCode), c.hidden ? 1 : 0};
    for (int i = 0; i < cols.size(); ++i) {
        set += ", " + cols[i] + " = " + enc;
        params << textValue(values[i]);
    }
    // The code and type are left unchanged. The code only selects the row and is bound last, after
    // the encoded values.
    params << c.cCodeNo;
    // The existence check runs inside the transaction. Returning false leaves without a commit.
    Transaction tx(ctx_.db);
    if (!clientExists(c.cCodeNo)) return false;
    ctx_.db.exec("UPDATE " + QString(Tables::ListEmp) + " SET " + set + " WHERE cCodeNo = ?", params);
    tx.commit();
    return true;
}

void ClientMaster::saveGroup(const QString& code, const QString& name) {
    // REPLACE on the primary key cGrpCode adds a new group or overwrites the name of an existing
    // one.
    ctx_.db.exec(QString("REPLACE INTO ") + Tables::ListGrp + " (cGrpCode, cGrpName) VALUES (?, ?)", {code, name});
}
