/*
 * Exercises ClientEntry, which checks a client record, saves it to the ListEmp table and loads it
 * back, against the test database DbTest provides. Helpers build a record that passes the checks,
 * read a column back through the SQL expression ClientColumns gives for decoding, and count the
 * rows for a code. The tests cover each refusal with its message and field, and the round trip of
 * quotes, backslashes and non-Latin text, including the list search. They also cover edits, which
 * must update the one existing row and leave columns written by other code as they were.
 */
#include <QSqlQuery>

#include "clients/ClientEntry.h"
#include "clients/ClientList.h"
#include "core/ClientColumns.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "grid/FlexGridModel.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"

namespace {

class ClientEntryTest : public DbTest {
protected:
    // Fills only the code and first name on a blank record; Save accepts this below.
    ClientRecord valid(const QString& code) {
        ClientRecord c = BlankClientRecord();
        c.cCodeNo = code;
        c.cName = "ASHA";
        return c;
    }
    // The stored, decoded value of one encoded column of a client.
    QString stored(const QString& code, const QString& column) {
        // The decode expression is spliced into the SELECT text, so column must be a real column
        // name; only the code is bound as a parameter.
        const QString e = ClientColumns::DecodeClientColumns(*ctx, column, "False", 0);
        return ctx->db.scalar("SELECT " + e + " FROM ListEmp WHERE cCodeNo = ?", {code}).toString();
    }
    qint64 count(const QString& code) {
        return ctx->db.scalar("SELECT COUNT(*) FROM ListEmp WHERE cCodeNo = ?", {code}).toLongLong();
    }
};

TEST_F(ClientEntryTest, RulesRefuseWithTheirMessagesAndStoreNothing) {
    ClientEntry entry(*ctx);
    ClientRecord taken = valid("T001");
    ASSERT_TRUE(entry.Save(taken, true).message.isEmpty());
    struct Case {
        const char* what;
        std::function<void(ClientRecord&)> change;
        ClientEntry::Field field;
        QString message;
    };
    // Each case changes one field of a fresh N001 record and expects its message, the field the
    // refusal names, and no stored row. The taken-code case relies on T001 saved above. The code
    // limit is 25 characters, a PAN needs 10 characters with a digit in 6th place, and a PIN
    // exactly six digits. The last case uses 300 copies of one non-Latin letter.
    const Case cases[] = {
        {"blank code", [](ClientRecord& c) { c.cCodeNo = "  "; }, ClientEntry::Code, "Client Code cannot be blank"},
        {"26 characters", [](ClientRecord& c) { c.cCodeNo = QString(26, 'X'); }, ClientEntry::Code,
         "Client Code cannot be longer than 25 characters."},
        {"taken code", [](ClientRecord& c) { c.cCodeNo = "T001"; }, ClientEntry::Code, "Client Code already exists."},
        {"blank name", [](ClientRecord& c) { c.cName = " "; }, ClientEntry::FirstName, "Client Name cannot be blank"},
        {"bad date", [](ClientRecord& c) { c.dDOB = "31/02/2020"; }, ClientEntry::BirthDate, "Invalid Date."},
        {"short PAN", [](ClientRecord& c) { c.cPAN = "ABCDE123"; }, ClientEntry::Pan,
         "PAN Should Be Of 10 Characters."},
        {"PAN digit place", [](ClientRecord& c) { c.cPAN = "ABCDEX234F"; }, ClientEntry::Pan,
         "6th Character Should Be Like [0-9]."},
        {"5-digit PIN", [](ClientRecord& c) { c.cPin = "41100"; }, ClientEntry::Pin, "Invalid Pin code No."},
        {"letter in PIN", [](ClientRecord& c) { c.cPin = "41100A"; }, ClientEntry::Pin, "Invalid Pin code No."},
        {"e-mail", [](ClientRecord& c) { c.cEmail = "asha@mail"; }, ClientEntry::Email, "Invalid Email Id."},
        {"too long for its column", [](ClientRecord& c) { c.cStreet = QString(300, QChar(0x0939)); },
         ClientEntry::Street, "Street is too long."},
    };
    for (const Case& c : cases) {
        ClientRecord r = valid("N001");
        c.change(r);
        const ClientEntry::Refusal refusal = entry.Save(r, true);
        EXPECT_EQ(refusal.message, c.message) << c.what;
        EXPECT_EQ(refusal.field, c.field) << c.what;
        EXPECT_EQ(count("N001"), 0) << c.what;
    }
    EXPECT_EQ(stored("T001", "cName"), "ASHA") << "the taken code's client is untouched";
    EXPECT_EQ(count("T001"), 1);

    // Accepted: "PANAPPLIED", a lower-case PAN (stored upper-cased), a 6-digit PIN, an empty date.
    ClientRecord ok = valid("N002");
    // 29/02/2024 is a real leap day and is accepted, unlike 31/02/2020. "panapplied" passes
    // although its 6th character is no digit.
    ok.cPAN = "abcde1234f";
    ok.cPin = "411001";
    ok.dDOB = "29/02/2024";
    EXPECT_TRUE(entry.Save(ok, true).message.isEmpty());
    EXPECT_EQ(stored("N002", "cPAN"), "ABCDE1234F");
    ClientRecord applied = valid("N003");
    applied.cPAN = "panapplied";
    EXPECT_TRUE(entry.Save(applied, true).message.isEmpty());
    EXPECT_EQ(stored("N003", "cPAN"), "PANAPPLIED");
}

TEST_F(ClientEntryTest, QuotesBackslashesAndOtherScriptsRoundTripAndAreFoundInTheList) {
    ClientEntry entry(*ctx);
    ClientRecord c = BlankClientRecord();
    // The code itself holds a quote and a backslash, so it must survive both storage and the code
    // filter below.
    c.cCodeNo = "O'B\\1";
    c.cName = "Seán";
    c.cMidName = "D'Souza";
    c.cLastName = "Back\\Slash";
    c.cStreet = "St. John's \\ Road";
    c.cCity = "ಬೆಂಗಳೂರು";
    ASSERT_TRUE(entry.Save(c, true).message.isEmpty());
    EXPECT_EQ(stored("O'B\\1", "cName"), "Seán");
    EXPECT_EQ(stored("O'B\\1", "cmidname"), "D'Souza");
    EXPECT_EQ(stored("O'B\\1", "clastname"), "Back\\Slash");
    EXPECT_EQ(stored("O'B\\1", "cStreet"), "St. John's \\ Road");
    EXPECT_EQ(stored("O'B\\1", "cCity"), "ಬೆಂಗಳೂರು");
    EXPECT_EQ(stored("O'B\\1", "cHouseNo"), "");

    ClientList list(*ctx);
    FlexGridModel grid;
    // The name filter matches first, middle and last names joined with single blanks, so a prefix
    // ending inside the last name finds the client.
    ASSERT_EQ(list.FillClientList(grid, "", "Seán D'Souza Back\\"), 1);
    EXPECT_EQ(list.codeAt(grid, 1), "O'B\\1");
    EXPECT_EQ(grid.TextMatrix(1, list.position(ClientList::Address)), "St. John's \\ Road  ಬೆಂಗಳೂರು");
    ASSERT_EQ(list.FillClientList(grid, "O'B\\", ""), 1);
    EXPECT_EQ(list.nameAt(grid, 1), "Seán D'Souza Back\\Slash");
    // Find locates the client both from its first name and from the start of its code.
    EXPECT_EQ(entry.Find("Seán").size(), 1);
    EXPECT_EQ(entry.Find("O'B").size(), 1);
}

TEST_F(ClientEntryTest, AnEditUpdatesInPlaceKeepingIdSecondAddressAndUnshownColumns) {
    // The client is first saved through ClientMaster, with a signing person that a later
    // ClientEntry save must keep.
    ClientRecord c = PartnerFirmClientRecord();
    c.cSignPerson = "R. KUMAR";
    ClientMaster(*ctx).saveClient(c);
    // A sibling program keeps a second address in the same row.
    ctx->db.exec("UPDATE ListEmp SET cHouseNoR = " + ClientColumns::EncodeColumnSql(*ctx, "?", "False") +
                     ", cCityR = " + ClientColumns::EncodeColumnSql(*ctx, "?", "False") + " WHERE cCodeNo = 'C001'",
                 {"7B", "Nashik"});
    const qint64 id = ctx->db.scalar("SELECT id FROM ListEmp WHERE cCodeNo = 'C001'").toLongLong();

    ClientEntry entry(*ctx);
    std::optional<ClientRecord> loaded = entry.Load("C001");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->cName, "RAMESH");
    EXPECT_EQ(loaded->cSignPerson, "R. KUMAR");
    loaded->cName = "RAMESHWAR";
    loaded->cCity = "Pune";
    loaded->hidden = true;
    // false is used here for an edit of a loaded client. The row must keep its id, stay single and
    // keep the second-address columns, while hiding it stores -1 in iShowInCMA.
    ASSERT_TRUE(entry.Save(*loaded, false).message.isEmpty());
    EXPECT_EQ(ctx->db.scalar("SELECT id FROM ListEmp WHERE cCodeNo = 'C001'").toLongLong(), id);
    EXPECT_EQ(count("C001"), 1);
    EXPECT_EQ(stored("C001", "cName"), "RAMESHWAR");
    EXPECT_EQ(stored("C001", "cCity"), "Pune");
    // These values can be decoded because they were written through EncodeColumnSql around the
    // placeholders, the same encoding stored() expects.
    EXPECT_EQ(stored("C001", "cHouseNoR"), "7B");
    EXPECT_EQ(stored("C001", "cCityR"), "Nashik");
    EXPECT_EQ(stored("C001", "cSignPerson"), "R. KUMAR");
    EXPECT_EQ(ctx->db.scalar("SELECT iShowInCMA FROM ListEmp WHERE cCodeNo = 'C001'").toInt(), -1);

    // Shown again: the hiding mark goes; a stored 0 of another program stays.
    loaded->hidden = false;
    ASSERT_TRUE(entry.Save(*loaded, false).message.isEmpty());
    EXPECT_TRUE(ctx->db.scalar("SELECT iShowInCMA FROM ListEmp WHERE cCodeNo = 'C001'").isNull());
    ctx->db.exec("UPDATE ListEmp SET iShowInCMA = 0 WHERE cCodeNo = 'C001'");
    ASSERT_TRUE(entry.Save(*loaded, false).message.isEmpty());
    EXPECT_EQ(ctx->db.scalar("SELECT iShowInCMA FROM ListEmp WHERE cCodeNo = 'C001'").toInt(), 0);

    // An edit of a client that another workstation removed meanwhile is refused, nothing inserted.
    ctx->db.exec("DELETE FROM ListEmp WHERE cCodeNo = 'C001'");
    EXPECT_FALSE(entry.Save(*loaded, false).message.isEmpty());
    EXPECT_EQ(count("C001"), 0);
}

}  // namespace
