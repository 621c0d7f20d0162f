/*
 * Holds the rules behind the client editor: searching clients by code or full name, loading one
 * record, filling the Status, State and Group lists, and checking and storing a client. Save
 * always runs Check first, so nothing reaches the client master unless every rule passes. A new
 * client is inserted and an existing one updated. A refusal carries the field to blame and a
 * message, and an empty message means success. Text checks work on the record's raw values, and
 * the byte limit is measured on their UTF-8 form.
 */
#include "clients/ClientEntry.h"

#include <QDate>
#include <QSqlQuery>

#include "core/AppContext.h"
#include "core/ClientColumns.h"
#include "core/Database.h"
#include "core/InputValidators.h"
#include "core/Tables.h"

namespace {

// Indexed by ClientEntry::Field, so the captions must stay in the same order as the enum.
const char* const kFieldNames[ClientEntry::FieldCount] = {
    "Client Code", "First Name",    "Middle Name", "Last Name",  "Status", "Date of Birth/Incorporation",
    "PAN",         "Father's Name", "House No",    "House Name", "Street", "Area",
    "City",        "State",         "PIN",         "STD Code",   "Phone",  "Mobile",
    "Fax",         "E-mail",        "Web Site",    "Group"};

// The encoded texts of a record with the field each belongs to.
QList<QPair<ClientEntry::Field, const QString*>> encodedTexts(const ClientRecord& c) {
    using F = ClientEntry;
    // Points into the caller's record, so the list is only valid while that record lives. Code,
    // Status and Group are not listed, so they get no byte-length check.
    return {{F::FirstName, &c.cName},    {F::MiddleName, &c.cMidName},
            {F::LastName, &c.cLastName}, {F::Pan, &c.cPAN},
            {F::BirthDate, &c.dDOB},     {F::Father, &c.cFather},
            {F::HouseNo, &c.cHouseNo},   {F::HouseName, &c.cHouseName},
            {F::Street, &c.cStreet},     {F::Area, &c.cArea},
            {F::City, &c.cCity},         {F::State, &c.cState},
            {F::Pin, &c.cPin},           {F::StdCode, &c.cStdCode},
            {F::Phone, &c.cPhone},       {F::Mobile, &c.cMobile},
            {F::Fax, &c.cFax},           {F::Email, &c.cEmail},
            {F::WebSite, &c.cWebsite}};
}

}  // namespace

ClientEntry::ClientEntry(AppContext& ctx) : ctx_(ctx) {}

// The field must be below FieldCount, because the array has no bounds check.
QString ClientEntry::FieldName(Field field) { return kFieldNames[field]; }

QList<ClientEntry::Found> ClientEntry::Find(const QString& text, int limit) {
    using ClientColumns::DecodeClientColumns;
    // Each name part is turned into a decoded column expression, so matching works on the readable
    // name rather than on the stored form.
    auto dec = [&](const char* column) { return DecodeClientColumns(ctx_, column, "False", 0); };
    // The same full-name expression is both returned as FullName and matched in the WHERE clause.
    const QString fullName = "Concat(" + dec("cName") + ", if(cmidname='a','',' '), " + dec("cmidname") +
                             ", if(clastname='a','',' '), " + dec("clastname") + ")";
    // A backslash stands for itself (it would otherwise escape the closing %).
    const QString pattern = QString(text).replace("\\", "\\\\") + "%";
    // Both placeholders get the same pattern, so a text matches the start of either the code or
    // the full name. A limit of zero or less becomes 1.
    QSqlQuery q = ctx_.db.query("SELECT cCodeNo, " + fullName + " AS FullName FROM " + QString(Tables::ListEmp) +
                                    " WHERE cCodeNo Like ? Or " + fullName + " Like ? Order by cCodeNo Limit " +
                                    QString::number(std::max(1, limit)),
                                {pattern, pattern});
    QList<Found> found;
    while (q.next()) found.append({q.value(0).toString(), q.value(1).toString()});
    return found;
}

// Returns nullopt when ClientMaster finds no client with that code.
std::optional<ClientRecord> ClientEntry::Load(const QString& code) { return ClientMaster(ctx_).readClient(code); }

QList<QPair<QString, QString>> ClientEntry::Lookup(const QString& type) {
    // Lookup lists share one table and are told apart by cType, for example "Status" or "State".
    QSqlQuery q = ctx_.db.query(
        "SELECT cCode, cName FROM " + QString(Tables::Listfill) + " WHERE cType = ? Order by cCode", {type});
    QList<QPair<QString, QString>> rows;
    while (q.next()) rows.append({q.value(0).toString(), q.value(1).toString()});
    return rows;
}

QList<QPair<QString, QString>> ClientEntry::Groups() {
    // Groups are sorted by name, not by code.
    QSqlQuery q = ctx_.db.query("SELECT cGrpCode, cGrpName FROM " + QString(Tables::ListGrp) + " Order by cGrpName");
    QList<QPair<QString, QString>> rows;
    while (q.next()) rows.append({q.value(0).toString(), q.value(1).toString()});
    return rows;
}

ClientEntry::Refusal ClientEntry::Check(ClientRecord& c, bool isNew) {
    c.cCodeNo = c.cCodeNo.trimmed();
    // The code is trimmed in the record itself, so Save stores the trimmed code.
    if (c.cCodeNo.isEmpty()) return {Code, "Client Code cannot be blank"};
    if (const QString tooLong = CheckTextLength(FieldName(Code), c.cCodeNo, CodeLength); !tooLong.isEmpty())
        return {Code, tooLong};
    // The duplicate check runs only for new clients. An update relies on updateClient finding the
    // row.
    if (isNew && ClientMaster(ctx_).clientExists(c.cCodeNo)) return {Code, "Client Code already exists."};
    if (c.cName.trimmed().isEmpty()) return {FirstName, "Client Name cannot be blank"};
    if (!c.dDOB.isEmpty()) {
        // Only dd/MM/yyyy is accepted. For example, "31/02/2020" gives an invalid date and is
        // refused.
        const QDate born = QDate::fromString(c.dDOB, "dd/MM/yyyy");
        if (!born.isValid()) return {BirthDate, "Invalid Date."};
        if (born > ctx_.today()) return {BirthDate, FieldName(BirthDate) + " cannot be a future date."};
        if (born.year() < EarliestBirthYear)
            return {BirthDate, FieldName(BirthDate) + " cannot be before " + QString::number(EarliestBirthYear) + "."};
    }
    const QString pan = ValidatePAN(c.cPAN);
    // The result passes when it is empty, is "PANAPPLIED" or equals the PAN as entered. Any other
    // result is shown as the refusal message.
    if (!pan.isEmpty() && pan != "PANAPPLIED" && pan != c.cPAN) return {Pan, pan};
    // An entered PIN must be exactly six digits. "68201" has only five and is refused.
    if (!c.cPin.isEmpty() && (c.cPin.size() != 6 || !IsAllDigits(c.cPin))) return {Pin, "Invalid Pin code No."};
    const QString email = ValidateEmail(c.cEmail);
    if (!email.isEmpty()) return {Email, email};
    for (const auto& [field, text] : encodedTexts(c))
        if (text->toUtf8().size() > EncodedBytes) return {field, FieldName(field) + " is too long."};
    return {};
}

ClientEntry::Refusal ClientEntry::Save(ClientRecord& c, bool isNew) {
    Refusal refusal = Check(c, isNew);
    if (!refusal.message.isEmpty()) return refusal;
    ClientMaster master(ctx_);
    if (!isNew) {
        // A false result means the row was not found, so the client is reported as gone.
        if (!master.updateClient(c)) return {Code, "Client Code " + c.cCodeNo + " no longer exists."};
        return {};
    }
    try {
        master.createClient(c);
    } catch (const DbError&) {
        // Another workstation may have taken the code since the check.
        if (master.clientExists(c.cCodeNo)) return {Code, "Client Code already exists."};
        // Any database failure other than a code that now exists goes on to the caller.
        throw;
    }
    return {};
}
