/*
 * Tests a DumpReader that splits one table's dump entry into statements and hands each on to a
 * sink. The reader is built with the entry's file name, table and size. It is given a sink, fed
 * the text in any number of pieces, and then finished, after which error() and rows() report the
 * outcome. The tests check that comments are dropped and that semicolons inside strings do not
 * split a statement. They also check that any text the dump never writes is refused, that check()
 * passes table definitions as the dump writes them, and that the number of statements in an entry
 * is bounded by the entry's size.
 */
#include <gtest/gtest.h>

#include <QByteArrayList>

#include "core/DumpReader.h"

namespace {

// The statements a reader hands on when fed the text in pieces of `piece` bytes; `error` gets its reason.
QByteArrayList statementsOf(const QByteArray& text, qsizetype piece, QString* error = nullptr, qint64* rows = nullptr) {
    // The third argument is the entry's size in bytes; the last test shows that the statement
    // bound is derived from it through MaxStatementsFor.
    DumpReader reader("t.sql", "t", text.size());
    QByteArrayList out;
    // The sink keeps each statement and always returns true, so the helper itself never stops the
    // reader.
    reader.setSink([&](const QByteArray& s) {
        out << s;
        return true;
    });
    bool ok = true;
    // Feeding stops at the first piece the reader refuses, and the last piece is cut short: a text
    // of 10 bytes in pieces of 3 is fed as 3, 3, 3 and 1.
    for (qsizetype at = 0; ok && at < text.size(); at += piece)
        ok = reader.feed(text.constData() + at, std::min(piece, text.size() - at));
    // finish runs only once every piece was taken, so text left without its closing semicolon can
    // be refused there, as the "statement left open" case expects.
    if (ok) ok = reader.finish();
    // The reason is read only after a refusal, so an accepted entry always leaves an empty error.
    if (error) *error = ok ? QString() : reader.error();
    if (rows) *rows = reader.rows();
    // A refused entry yields an empty list, which is how the refusal test detects failure without
    // needing the reason.
    return ok ? out : QByteArrayList();
}

// A table entry as the dump writes it, with the texts that make splitting hard.
const QByteArray kEntry =
    "/*M!999999\\- enable the sandbox mode */ \n"
    "-- MariaDB dump 10.19  Distrib 10.11.19-MariaDB\n"
    "--\n"
    "/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */;\n"
    "/*!40101 SET NAMES utf8mb4 */;\n"
    "/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */;\n"
    "\n--\n-- Table structure for table `t`\n--\n\n"
    "DROP TABLE IF EXISTS `t`;\n"
    "/*!40101 SET @saved_cs_client     = @@character_set_client */;\n"
    "/*!40101 SET character_set_client = utf8mb4 */;\n"
    "CREATE TABLE `t` (\n"
    "  `a` int(11) NOT NULL AUTO_INCREMENT,\n"
    "  `b` varchar(20) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin DEFAULT 'x;y',\n"
    "  `c` decimal(18,2) DEFAULT -1.50,\n"
    "  `d` blob DEFAULT NULL,\n"
    "  `e` timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),\n"
    "  `f;g` enum('a','b') DEFAULT NULL COMMENT 'it''s',\n"
    "  PRIMARY KEY (`a`),\n"
    "  KEY `ix` (`b`(10),`c`)\n"
    ") ENGINE=InnoDB AUTO_INCREMENT=3 DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;\n"
    "/*!40101 SET character_set_client = @saved_cs_client */;\n"
    "/*!40000 ALTER TABLE `t` DISABLE KEYS */;\n"
    "INSERT INTO `t` VALUES\n"
    "(1,'it\\'s; \\\\ \\n\\\";','-0.5e-3',0x3B27,'2026-12-14 02:00:44','a'),\n"
    "(2,'नमस्ते -- /* ;','1e300',NULL,'2026-12-14 02:00:44',NULL),\n"
    "(3,'',-0,b'0101','2026-12-14 02:00:44','b');\n"
    "/*!40000 ALTER TABLE `t` ENABLE KEYS */;\n"
    "/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;\n"
    "\n-- Dump completed\n";

TEST(DumpReader, SplitsTheDumpLikeTheDumpAndHandsOnWhatWasChecked) {
    QString error;
    qint64 rows = 0;
    // A piece as long as the entry means the whole text goes to the reader in a single feed call.
    const QByteArrayList whole = statementsOf(kEntry, kEntry.size(), &error, &rows);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // The twelve statements are three heading SETs, DROP, two SETs, CREATE, a SET, DISABLE KEYS,
    // the INSERT, ENABLE KEYS and the final SET; the sandbox line and the "--" lines yield none.
    ASSERT_EQ(whole.size(), 12);
    // Statements are handed on without their closing semicolon, and the leading comment lines are
    // not part of the first one.
    EXPECT_EQ(whole[0], "/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */")
        << "the heading's comments are cut off";
    EXPECT_EQ(whole[3], "DROP TABLE IF EXISTS `t`");
    EXPECT_TRUE(whole[6].startsWith("CREATE TABLE `t` (\n"));
    EXPECT_TRUE(whole[9].endsWith("'b')"));
    EXPECT_EQ(whole[11], "/*!40101 SET SQL_MODE=@OLD_SQL_MODE */");
    // Rows are counted from the INSERT's value tuples: three here.
    EXPECT_EQ(rows, 3);
    // Pieces of any size give the same statements.
    for (qsizetype piece : {1, 2, 3, 7, 64}) EXPECT_EQ(statementsOf(kEntry, piece), whole) << piece;
}

TEST(DumpReader, RefusesWhatTheDumpNeverWrites) {
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"a string left open", "INSERT INTO `t` VALUES (1,'open);\n"},
        {"a statement left open", "INSERT INTO `t` VALUES (1)"},
        {"a comment inside a statement", "INSERT INTO `t` VALUES (1) /* x */;"},
        {"a hash comment", "INSERT INTO `t` VALUES (1) # x\n;"},
        {"a function in a row", "INSERT INTO `t` VALUES (sleep(5));"},
        {"a variable in a row", "INSERT INTO `t` VALUES (@x);"},
        {"an expression in a row", "INSERT INTO `t` VALUES (1+1);"},
        {"rows from a query", "INSERT INTO `t` SELECT * FROM `t`;"},
        {"an update on duplicates", "INSERT INTO `t` VALUES (1) ON DUPLICATE KEY UPDATE a=2;"},
        {"a name in lower case", "INSERT INTO `T` VALUES (1);"},
        {"a temporary table", "CREATE TEMPORARY TABLE `t` (`a` int);"},
        {"a generated column", "CREATE TABLE `t` (`a` int, `b` int AS (`a` * 2));"},
        {"a foreign key", "CREATE TABLE `t` (`a` int, FOREIGN KEY (`a`) REFERENCES `u` (`a`));"},
        {"files elsewhere", "CREATE TABLE `t` (`a` int) ENGINE=InnoDB DATA DIRECTORY='/tmp';"},
        {"another engine", "CREATE TABLE `t` (`a` int) ENGINE=FEDERATED;"},
        {"a point outside a number", "CREATE TABLE `t` (`a` int DEFAULT `u`.`a`);"},
        {"a table lock of another table", "LOCK TABLES `u` WRITE;"},
        {"a plain SET", "SET @x = 1;"},
        // Function calls inside a table definition, with their names in backquotes or bare.
        {"a call as a default", "CREATE TABLE `t` (`a` varchar(80) DEFAULT `USER`());"},
        {"a file read as a default", "CREATE TABLE `t` (`a` text DEFAULT `LOAD_FILE`('/etc/passwd'));"},
        {"a bare function word as a default", "CREATE TABLE `t` (`a` varchar(80) DEFAULT CURRENT_USER);"},
        {"a plain call as a default", "CREATE TABLE `t` (`a` varchar(80) DEFAULT USER());"},
        {"an expression as a default", "CREATE TABLE `t` (`a` int DEFAULT (1+1));"},
        {"a name as a default", "CREATE TABLE `t` (`a` int DEFAULT `b`);"},
        {"a call on update", "CREATE TABLE `t` (`a` timestamp ON UPDATE `NOW`());"},
        {"a call as an attribute", "CREATE TABLE `t` (`a` int `SLEEP`(5));"},
        {"a call in a type's length", "CREATE TABLE `t` (`a` varchar(`SLEEP`(5)));"},
        {"a call in a key's part length", "CREATE TABLE `t` (`a` int, KEY `k` (`a`(`SLEEP`(5))));"},
        {"a call as a key", "CREATE TABLE `t` (`a` int, KEY `SLEEP`(5));"},
        {"an expression as a key part", "CREATE TABLE `t` (`a` int, KEY `k` ((`a` + 1)));"},
        {"the current time with a word", "CREATE TABLE `t` (`a` timestamp DEFAULT CURRENT_TIMESTAMP(x));"},
        // Statements the dump never ends.
        {"an empty statement", "INSERT INTO `t` VALUES (1);;"},
        {"a statement of blanks", "INSERT INTO `t` VALUES (1);\n  \n;"},
        {"a statement of a comment only", "/* nothing */;"},
        {"endless statements besides the rows",
         QByteArray("UNLOCK TABLES;").repeated(DumpReader::MaxOtherStatements + 1)},
        {"a statement of more than the bound",
         "INSERT INTO `t` VALUES ('" + QByteArray(DumpReader::MaxStatement + 1, 'x')},
    };
    // Each case is fed as one piece of 1 MiB.
    for (const auto& c : cases) {
        QString error;
        EXPECT_TRUE(statementsOf(c.text, 1 << 20, &error).isEmpty()) << c.what;
        // Every refusal reason starts with "Entry" followed by the file name the reader was built
        // with.
        EXPECT_TRUE(error.startsWith("Entry t.sql")) << c.what << ": " << error.toStdString();
    }
}

// What the dump writes in a table definition passes: literal defaults, the current time with and
// without a precision, keys with part lengths and orders.
TEST(DumpReader, AcceptsTheTableDefinitionsTheDumpWrites) {
    // Each text is a single statement without its semicolon, given straight to check rather than
    // fed.
    const QByteArray cases[] = {
        "CREATE TABLE `t` (`a` timestamp(6) NOT NULL DEFAULT current_timestamp(6) ON UPDATE current_timestamp(6))",
        "CREATE TABLE `t` (`a` timestamp NULL DEFAULT CURRENT_TIMESTAMP)",
        "CREATE TABLE `t` (`a` bit(1) DEFAULT b'0', `b` double(18,4) DEFAULT 1e-5, `c` varbinary(4) DEFAULT 0x3B27)",
        "CREATE TABLE `t` (`a` int(11) unsigned zerofill NOT NULL, `b` longtext CHARACTER SET utf8mb4 COLLATE "
        "utf8mb4_bin NOT NULL DEFAULT '')",
        "CREATE TABLE `t` (`a` int, `b` varchar(9), PRIMARY KEY (`a`) USING BTREE, UNIQUE KEY `u` (`b`(4) DESC,`a`),"
        " KEY `k` (`b`) COMMENT 'x', FULLTEXT KEY `f` (`b`)) ENGINE=MyISAM",
    };
    for (const QByteArray& c : cases) {
        DumpReader reader("t.sql", "t", c.size());
        bool refused = true;
        // An accepted statement comes back from check unchanged, and refused is set to false.
        EXPECT_EQ(reader.check(c, &refused), c) << reader.error().toStdString();
        EXPECT_FALSE(refused) << c.constData();
    }
}

// The dump fills each INSERT with rows up to its buffer: an entry holds a few statements per megabyte.
// One of endless one-row statements is refused after a few hundred of them, however large it is; the
// dump's own many-row statements pass at any size.
TEST(DumpReader, HoldsAnEntryToTheStatementsTheDumpWritesForItsSize) {
    // The table heads the entry as its first statement, ahead of the flood of one-row INSERTs.
    const QByteArray head = "CREATE TABLE `t` (`a` int(11) NOT NULL, `b` varchar(40) NOT NULL);\n";
    QByteArray flood = head;
    const QByteArray oneRow = "INSERT INTO `t` VALUES (1,'x');\n";
    flood += oneRow.repeated(100000);
    qint64 handedOn = 0;
    DumpReader reader("t.sql", "t", flood.size());
    reader.setSink([&](const QByteArray&) {
        ++handedOn;
        return true;
    });
    // The whole flood is fed in one call, so the refusal must come from counting statements, not
    // from the piece size.
    const bool fed = reader.feed(flood.constData(), flood.size()) && reader.finish();
    EXPECT_FALSE(fed);
    EXPECT_TRUE(reader.error().contains("more than a restore point of its size holds")) << reader.error().toStdString();
    // Statements up to the bound are still handed on before the refusal, so the count equals the
    // bound exactly.
    EXPECT_EQ(handedOn, DumpReader::MaxStatementsFor(flood.size())) << "stopped at the bound, not at the end";
    EXPECT_LT(handedOn, 1000);

    // Rows packed as the dump packs them: statements of up to its buffer, many megabytes in all.
    QByteArray packed = head;
    QByteArray statement;
    int rows = 0;
    // Twelve dump buffers of rows make an entry far larger than the flood, but one built of few,
    // large statements.
    for (int i = 0; packed.size() < 12 * DatabaseTools::DumpStatementBytes; ++i) {
        const QByteArray row = "(" + QByteArray::number(i) + ",'row " + QByteArray::number(i * 7919) + "')";
        // A new statement starts when the next row would bring the current one to the buffer size;
        // the extra 2 bytes leave room for the comma and the closing semicolon.
        if (!statement.isEmpty() && statement.size() + row.size() + 2 >= DatabaseTools::DumpStatementBytes) {
            packed += statement + ";\n";
            statement.clear();
        }
        // The first row of a statement opens it with the INSERT head, and each later row is joined
        // with a comma.
        statement += statement.isEmpty() ? "INSERT INTO `t` VALUES " + row : "," + row;
        ++rows;
    }
    packed += statement + ";\n";
    QString error;
    qint64 read = 0;
    // Pieces of 64 KiB cut through statements at arbitrary points, so a statement often spans
    // several feed calls.
    const QByteArrayList statements = statementsOf(packed, 1 << 16, &error, &read);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_GT(statements.size(), 12);
    // Every row of every packed statement is counted, so rows() matches the total written by the
    // loop.
    EXPECT_EQ(read, rows);
}

}  // namespace
