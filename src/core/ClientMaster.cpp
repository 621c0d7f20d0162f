#include "core/ClientMaster.h"

#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/ClientColumns.h"
#include "core/MissingTables.h"
#include "core/Tables.h"

namespace {

// The plain and encoded columns of the client tables. Encoded columns hold binary text followed
// by the letter a, so an empty value is stored as "a".
QString clientColumns() {
    QString cols =
        "id int(11) NOT NULL AUTO_INCREMENT, cCodeNo varchar(25) NOT NULL, cEmpType varchar(5) NOT NULL DEFAULT 'C', "
        "iShowInCMA int(11) NULL DEFAULT NULL, cStatus varchar(5) NOT NULL DEFAULT '', "
        "cGrpCode varchar(25) NOT NULL DEFAULT ''";
    for (const QString& c : ClientColumns::EncodedColumns()) cols += ", " + c + " varbinary(600) NOT NULL DEFAULT 'a'";
    return cols;
}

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

const QStringList kListColumns = {"Code No", "Name", "Status",    "DO Birth/Incorporation", "PAN", "Father",
                                  "Address", "Area", "Group Name"};

}  // namespace

ClientMaster::ClientMaster(AppContext& ctx) : ctx_(ctx) {}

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

void ClientMaster::PrepareClientDatabase() {
    using namespace Tables;
    MissingTables tables(ctx_.db);
    tables.create(ListEmp, clientColumns() + ", PRIMARY KEY (id), UNIQUE KEY (cCodeNo)");
    tables.create(ListEmpAssesYear,
                  clientColumns() + ", cSession varchar(10) NOT NULL DEFAULT '', PRIMARY KEY (id), KEY (cCodeNo)");
    tables.create(Listfill,
                  "cType varchar(25) NOT NULL DEFAULT '', cCode varchar(25) NOT NULL DEFAULT '', "
                  "cName varchar(250) NOT NULL DEFAULT ''");
    tables.create(ListGrp,
                  "cGrpCode varchar(25) NOT NULL, cGrpName varchar(250) NOT NULL DEFAULT '', PRIMARY KEY (cGrpCode)");
    tables.create(EmpListSort, "iSrNo int(11) NOT NULL, cParticular varchar(100) NOT NULL DEFAULT ''");

    auto hasRows = [&](const QString& type) {
        return ctx_.db.scalar(QString("SELECT COUNT(*) FROM ") + Listfill + " WHERE cType = ?", {type}).toLongLong() >
               0;
    };
    Transaction tx(ctx_.db);
    if (!hasRows("Status"))
        for (const auto& s : statusCodes())
            ctx_.db.exec(QString("INSERT INTO ") + Listfill + " (cType, cCode, cName) VALUES ('Status', ?, ?)",
                         {s.first, s.second});
    if (!hasRows("State"))
        for (int i = 0; i < kStates.size(); ++i)
            ctx_.db.exec(QString("INSERT INTO ") + Listfill + " (cType, cCode, cName) VALUES ('State', ?, ?)",
                         {QString::number(i + 1).rightJustified(2, '0'), kStates[i]});
    if (ctx_.db.scalar(QString("SELECT COUNT(*) FROM ") + EmpListSort).toLongLong() == 0)
        for (int i = 0; i < kListColumns.size(); ++i)
            ctx_.db.exec(QString("INSERT INTO ") + EmpListSort + " (iSrNo, cParticular) VALUES (?, ?)",
                         {i + 1, kListColumns[i]});
    tx.commit();
}

void ClientMaster::saveClient(const ClientRecord& c, const QString& session) {
    const QStringList values = {c.cName,    c.cMidName,   c.cLastName, c.cPAN,  c.dDOB,   c.cSignPerson, c.cFather,
                                c.cHouseNo, c.cHouseName, c.cStreet,   c.cArea, c.cCity,  c.cState,      c.cPin,
                                c.cStdCode, c.cPhone,     c.cMobile,   c.cFax,  c.cEmail, c.cWebsite};
    // The second address is not kept by this editor: stored empty.
    QStringList cols = ClientColumns::EncodedColumns().mid(0, values.size());
    QString names = "cCodeNo, cEmpType, iShowInCMA, cStatus, cGrpCode";
    QString marks = "?, ?, ?, ?, ?";
    // Empty texts are stored as empty texts, never as NULL.
    auto text = [](const QString& s) { return QVariant(s.isNull() ? QString("") : s); };
    QVariantList params = {text(c.cCodeNo), text(c.cEmpType),
                           c.hidden ? QVariant(-1) : QVariant(QMetaType(QMetaType::Int)), text(c.cStatus),
                           text(c.cGrpCode)};
    const QString enc = ClientColumns::EncodeColumnSql(ctx_, "?", "False");
    for (int i = 0; i < cols.size(); ++i) {
        names += ", " + cols[i];
        marks += ", " + enc;
        params << text(values[i]);
    }
    const bool assesYear = !session.isNull();
    const QString table = assesYear ? Tables::ListEmpAssesYear : Tables::ListEmp;
    if (assesYear) {
        names += ", cSession";
        marks += ", ?";
        params << text(session);
    }
    Transaction tx(ctx_.db);
    if (assesYear)
        ctx_.db.exec("DELETE FROM " + table + " WHERE cCodeNo = ? AND cSession = ?", {c.cCodeNo, session});
    else
        ctx_.db.exec("DELETE FROM " + table + " WHERE cCodeNo = ?", {c.cCodeNo});
    ctx_.db.exec("INSERT INTO " + Database::quoteIdentifier(table) + " (" + names + ") VALUES (" + marks + ")", params);
    tx.commit();
}

void ClientMaster::saveGroup(const QString& code, const QString& name) {
    ctx_.db.exec(QString("REPLACE INTO ") + Tables::ListGrp + " (cGrpCode, cGrpName) VALUES (?, ?)", {code, name});
}
