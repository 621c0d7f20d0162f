/*
 * Tests the helpers that keep client columns enciphered in the database. These cover the key
 * derivation, the fixed list of enciphered columns, the builders that wrap columns in
 * Decode/Encode SQL around the session variable @qyl_ck, and a round trip through the server.
 * classicEncode recomputes the cipher locally, so the stored bytes are checked independently of
 * the server's own function. The fixture tests save clients through ClientMaster, which stores the
 * enciphered form, and read them back through the expressions DecodeClientColumns builds.
 */
#include <QSqlQuery>

#include "core/ClientColumns.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "platform/UserSettings.h"
#include "support/TestServer.h"

namespace {

using namespace ClientColumns;

// The classic ENCODE cipher of the MySQL family: a permutation table and a running XOR, both
// driven by the generator seeded from the hashed key. The stored client columns of existing
// databases were written with it, so the server's function must still compute exactly this.
QByteArray classicEncode(const QByteArray& value, const QByteArray& key) {
    // The key is hashed into nr, nr2 and add from fixed starting values, and every key byte that
    // is not blank is mixed into all three in order.
    quint64 nr = 1345345333ULL, add = 7, nr2 = 0x12345671ULL;
    for (char ch : key) {
        // Spaces and tabs are skipped, so the keys "a b" and "ab" hash identically.
        if (ch == ' ' || ch == '\t') continue;
        // Going through unsigned char makes bytes above 127 count as 128..255 rather than as
        // negative values.
        const quint64 tmp = static_cast<unsigned char>(ch);
        nr ^= (((nr & 63) + add) * tmp) + (nr << 8);
        nr2 += (nr2 << 8) ^ nr;
        add += tmp;
    }
    const quint64 maxValue = 0x3FFFFFFFULL;
    // Only the low 31 bits of each hash word seed the generator, reduced modulo maxValue so both
    // seeds start below it.
    quint64 seed1 = (nr & 0x7FFFFFFFULL) % maxValue, seed2 = (nr2 & 0x7FFFFFFFULL) % maxValue;
    // Each call advances both seeds and returns seed1/maxValue, which is always in [0,1). One
    // sequence drives the table shuffle and then the per-byte shifts, so the order of calls
    // decides every output byte.
    auto rnd = [&] {
        seed1 = (seed1 * 3 + seed2) % maxValue;
        seed2 = (seed1 + seed2 + 33) % maxValue;
        return double(seed1) / double(maxValue);
    };
    unsigned char decodeBuff[256], encodeBuff[256];
    for (int i = 0; i < 256; ++i) decodeBuff[i] = static_cast<unsigned char>(i);
    for (int i = 0; i < 256; ++i) {
        // Because rnd() is below 1, the truncated index runs from 0 to 254.
        const int idx = static_cast<int>(rnd() * 255.0);
        // Swapping entries keeps decodeBuff a permutation of 0..255 whatever indexes are drawn.
        std::swap(decodeBuff[idx], decodeBuff[i]);
    }
    // encodeBuff is the inverse permutation: if decodeBuff[5] is 200, then encodeBuff[200] is 5.
    for (int i = 0; i < 256; ++i) encodeBuff[decodeBuff[i]] = static_cast<unsigned char>(i);
    unsigned shift = 0;
    QByteArray out = value;
    for (int i = 0; i < out.size(); ++i) {
        // Before each byte the shift takes a fresh draw, and after it the plain byte is folded in,
        // so every output byte depends on all earlier plain bytes.
        shift ^= static_cast<unsigned>(rnd() * 255.0);
        const unsigned idx = static_cast<unsigned char>(out[i]);
        // One output byte per input byte, so the cipher text is as long as the plain text.
        out[i] = static_cast<char>(encodeBuff[idx] ^ shift);
        shift ^= idx;
    }
    return out;
}

// Codes wrap modulo 256 into 0..255, negatives upward: 300 gives 44 (300-256) and -10 gives 246
// (-10+256).
TEST(ClientColumnsKey, WrapCharCode) {
    const QList<QPair<int, int>> cases = {{0, 0}, {65, 65}, {255, 255}, {256, 0}, {300, 44}, {-1, 255}, {-10, 246}};
    for (const auto& c : cases) EXPECT_EQ(WrapCharCode(static_cast<qint16>(c.first)), c.second) << c.first;
}

// Each expected character is a sum of character codes and offsets, such as 'b'(98) + 2 + 'C'(67) =
// 167, so the test pins the exact arithmetic.
TEST(ClientColumnsKey, DeriveEncodeKeyWalksTheBaseFromItsMiddle) {
    // "ABC": start at 2 (1.5 rounds to the even 2); phrase reversed: 'b' then 'a'.
    EXPECT_EQ(DeriveEncodeKey("ab", "ABC"), QString(QChar(98 + 2 + 67)) + QChar(97 + 1 + 0 + 65));
    // Seventeen characters: 8.5 rounds to 8.
    EXPECT_EQ(DeriveEncodeKey("a", "ABCDEFGHIJKLMNOPQ"), QString(QChar(97 + 8 + 'I')));
    // NUL, apostrophe and backslash come out as escapes.
    EXPECT_EQ(DeriveEncodeKey(QString(QChar(187)), "ABC"), "#(0)");
    EXPECT_EQ(DeriveEncodeKey(QString(QChar(226)), "ABC"), "#(39)");
    EXPECT_EQ(DeriveEncodeKey(QString(QChar(224)), "zzz"), "#(92)");
    // The built-in base is seventeen characters long, the same length as the second case, whose
    // start is shown to be 8.
    EXPECT_EQ(DefaultKeyBase().size(), 17);
}

// Name lookup ignores surrounding blanks and letter case. cCodeNo and cStatus stay in clear text,
// and these tests match cCodeNo with plain WHERE clauses.
TEST(ClientColumnsKey, EncodedColumnsAreTheTwentyNine) {
    EXPECT_EQ(EncodedColumns().size(), 29);
    EXPECT_TRUE(IsEncodedColumn(" cmidname "));
    EXPECT_TRUE(IsEncodedColumn("CPHONER"));
    EXPECT_FALSE(IsEncodedColumn("cCodeNo"));
    EXPECT_FALSE(IsEncodedColumn("cStatus"));
}

class ClientColumnsTest : public DbTest {
protected:
    // Expected read expression: left(c, length(c)-1) drops the trailing 'a' that every stored
    // value carries, then Decode uses the session variable, so the key text never appears in the
    // SQL.
    QString dec(const QString& c) { return "Decode(left(" + c + ",length(" + c + ")-1),@qyl_ck)"; }
};

TEST_F(ClientColumnsTest, SelectListTexts) {
    // The second argument picks the alias: "False" gives none, empty or blank text gives the
    // column name without its table prefix ("LS.cName" becomes cName), and any other text is used
    // as the alias itself.
    EXPECT_EQ(DecodeClientColumns(*ctx, "LS.cName", "False", 0), dec("LS.cName"));
    EXPECT_EQ(DecodeClientColumns(*ctx, "LS.cName", "", 0), dec("LS.cName") + "cName");
    EXPECT_EQ(DecodeClientColumns(*ctx, "cCity", " ", 0), dec("cCity") + "cCity");
    EXPECT_EQ(DecodeClientColumns(*ctx, "LS.cName", "Nm", 0), dec("LS.cName") + "Nm");
    // With group 1, the first argument is a table name: each of the three name columns is prefixed
    // with it, and the expressions are joined with ", ".
    EXPECT_EQ(DecodeClientColumns(*ctx, "ListEmp", "", 1), dec("ListEmp.cName") + "cName, " + dec("ListEmp.cmidname") +
                                                               "cmidname, " + dec("ListEmp.clastname") + "clastname");
    EXPECT_EQ(DecodeClientColumns(*ctx, "", "False", 1),
              dec("cName") + ", " + dec("cmidname") + ", " + dec("clastname"));
    // Group 2 yields four columns, and the list begins with a space.
    const QString g2 = DecodeClientColumns(*ctx, "", "", 2);
    EXPECT_EQ(g2, " " + dec("cPAN") + "cPAN, " + dec("dDOB") + "dDOB, " + dec("cSignPerson") + "cSignPerson, " +
                      dec("cFather") + "cFather");
    // In group 3, "True" gives 12 expressions and an empty second argument gives 22.
    EXPECT_EQ(DecodeClientColumns(*ctx, "", "True", 3).count("Decode("), 12);
    EXPECT_EQ(DecodeClientColumns(*ctx, "", "", 3).count("Decode("), 22);
    const QString all = DecodeClientColumns(*ctx, "", "", 4);
    // Group 4 covers all 29 enciphered columns, starting with cName.
    EXPECT_EQ(all.count("Decode("), 29);
    EXPECT_TRUE(all.startsWith("Decode(left(cName,"));
    EXPECT_EQ(EncodeColumnSql(*ctx, "?", "False"), "concat(Encode(?,@qyl_ck),'a')");
    // Backslashes inside a quoted literal are doubled before it is embedded, so 'a\b' becomes
    // 'a\\b'.
    EXPECT_EQ(EncodeColumnSql(*ctx, "'a\\b'", "False"), "concat(Encode('a\\\\b',@qyl_ck),'a')");
    EXPECT_EQ(EncodeColumnSql(*ctx, "T.cCity", ""), "concat(Encode(T.cCity,@qyl_ck),'a')cCity");
}

TEST_F(ClientColumnsTest, ListBuilders) {
    // Columns are comma-separated and values '|'-separated. When the counts differ (three columns,
    // two values), the result is an empty string.
    EXPECT_EQ(BuildEncodedSetList(*ctx, "cCodeNo,cName,cStatus", "'C1'|'X'"), "");
    EXPECT_EQ(BuildEncodedSetList(*ctx, "cCodeNo,cName,cStatus", "'C1'|'X'|'01'"),
              "cCodeNo='C1',cName=concat(Encode('X',@qyl_ck),'a'),cStatus='01'");
    // Blanks after the commas are tolerated: " cPhone" is still recognised as enciphered, while
    // cCodeNo keeps its literal.
    EXPECT_EQ(BuildEncodedValueList(*ctx, "cCodeNo, cPhone", "'C1'|'99'"), "'C1',concat(Encode('99',@qyl_ck),'a')");
}

TEST_F(ClientColumnsTest, ValuesRoundTripThroughTheServer) {
    ClientRecord c;
    c.cCodeNo = "C0001";
    c.cStatus = "03";
    c.cName = "O'Brien";
    c.cMidName = "back\\slash";
    c.cLastName = QString::fromUtf8("Kumār Śarmā");
    c.cCity = "Pune";
    // Saving stores each enciphered column as cipher text followed by 'a'. The values chosen carry
    // an apostrophe, a backslash and non-ASCII letters.
    ClientMaster(*ctx).saveClient(c);

    // The key never stands in the statement text.
    const QString key = QString::fromLatin1(EncodeKeyBytes(*ctx));
    const QString sql = "SELECT " + DecodeClientColumns(*ctx, "", "", 4) + " FROM ListEmp WHERE cCodeNo = ?";
    // The key bytes read as Latin-1 must not appear anywhere in the generated SELECT.
    EXPECT_FALSE(sql.contains(key));
    QSqlQuery q = ctx->db.query(sql, {"C0001"});
    ASSERT_TRUE(q.next());
    // Decoded values arrive as raw bytes, and fromUtf8 turns them back into text, so the non-ASCII
    // name survives only because it was enciphered as UTF-8.
    auto text = [&](const char* name) { return QString::fromUtf8(q.value(name).toByteArray()); };
    EXPECT_EQ(text("cName"), "O'Brien");
    EXPECT_EQ(text("cmidname"), "back\\slash");
    EXPECT_EQ(text("clastname"), QString::fromUtf8("Kumār Śarmā"));
    EXPECT_EQ(text("cCity"), "Pune");
    // cPAN was never set, so it was stored as just "a" and decodes to empty.
    EXPECT_EQ(text("cPAN"), "");

    // Stored form: the classic cipher of the UTF-8 text followed by "a"; empty values are "a".
    QSqlQuery raw = ctx->db.query("SELECT cName, cLastName, cPAN FROM ListEmp WHERE cCodeNo = 'C0001'");
    ASSERT_TRUE(raw.next());
    const QByteArray keyBytes = EncodeKeyBytes(*ctx);
    // The stored bytes must equal the local cipher of the same text under the same key bytes, with
    // 'a' appended.
    EXPECT_EQ(raw.value(0).toByteArray(), classicEncode("O'Brien", keyBytes) + "a");
    EXPECT_EQ(raw.value(1).toByteArray(), classicEncode(QString::fromUtf8("Kumār Śarmā").toUtf8(), keyBytes) + "a");
    EXPECT_EQ(raw.value(2).toByteArray(), QByteArray("a"));

    // A value stored as the single letter a reads back empty through one column's expression.
    EXPECT_EQ(ctx->db
                  .scalar("SELECT " + DecodeClientColumns(*ctx, "LS.cPAN", "False", 0) +
                          " FROM ListEmp LS WHERE LS.cCodeNo = 'C0001'")
                  .toByteArray(),
              QByteArray());
}

TEST_F(ClientColumnsTest, KeyDependsOnTheStoredText) {
    // EncodeKeyBytes reads the KeyBase setting on each call: a stored base changes the key, and
    // deleting it restores the built-in key.
    const QByteArray builtIn = EncodeKeyBytes(*ctx);
    ctx->settings.SaveSetting("wym", "ClientMaster", "KeyBase", "0123456789abcdefg");
    EXPECT_NE(EncodeKeyBytes(*ctx), builtIn);
    ctx->settings.DeleteSetting("wym", "ClientMaster", "KeyBase");
    EXPECT_EQ(EncodeKeyBytes(*ctx), builtIn);
}

TEST_F(ClientColumnsTest, ClientTablesAndLookupRows) {
    // These tables must already exist in the fixture's database.
    for (const char* t : {"ListEmp", "ListEmpAssesYear", "Listfill", "ListGrp", "EmpListSort"})
        EXPECT_TRUE(ctx->db.tableExists(t)) << t;
    for (const char* code : {"01", "02", "03", "10", "11", "12"})
        EXPECT_FALSE(
            ctx->db.scalar("SELECT cName FROM Listfill WHERE cType='Status' And cCode=?", {code}).toString().isEmpty())
            << code;
    // EmpListSort is seeded with nine rows.
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM EmpListSort").toInt(), 9);
    // A second preparation adds nothing.
    ClientMaster(*ctx).PrepareClientDatabase();
    EXPECT_EQ(ctx->db.scalar("SELECT COUNT(*) FROM Listfill WHERE cType='Status'").toInt(),
              ClientMaster::statusCodes().size());
    // Columns the client list reads, with a client of a group in the assessment-year table.
    ClientMaster cm(*ctx);
    cm.saveGroup("G1", "Group One");
    ClientRecord c;
    c.cCodeNo = "C9";
    c.cGrpCode = "G1";
    c.cStatus = "01";
    c.cName = "Asha";
    cm.saveClient(c, "");
    // The client saved with a group appears in ListEmpAssesYear with cEmpType 'C', so this list
    // query finds it.
    QSqlQuery q = ctx->db.query(
        "SELECT ListEmpAssesYear.cCodeNo, " + DecodeClientColumns(*ctx, "ListEmpAssesYear", "", 1) +
        ", Listfill.cName As ClnStatus, ListGrp.cGrpName, iShowInCMA, cEmpType, id, cSession From ListEmpAssesYear "
        "Left Join ListGrp Using (cGrpCode) Left Join Listfill On Listfill.cCode=ListEmpAssesYear.cStatus And "
        "Listfill.cType='Status' Where ListEmpAssesYear.cEmpType = 'C' And (iShowInCMA<>-1 or Isnull(iShowInCMA))");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("cCodeNo").toString(), "C9");
    EXPECT_EQ(QString::fromUtf8(q.value("cName").toByteArray()), "Asha");
    // Status '01' resolves through the Listfill 'Status' rows to the text INDIVIDUAL.
    EXPECT_EQ(q.value("ClnStatus").toString(), "INDIVIDUAL");
    EXPECT_EQ(q.value("cGrpName").toString(), "Group One");
}

}  // namespace
