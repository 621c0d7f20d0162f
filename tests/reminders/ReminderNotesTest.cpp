/*
 * Tests ReminderNotes against the TblQylPAD table, where each note is keyed by client code and
 * program name. The helpers count rows and insert RTF notes directly, bypassing the class, so
 * stored data can be set up for other clients and other programs. The cases cover when Load offers
 * the welcome note and how Save adds, updates or deletes. They also cover how a placement setting
 * yields a rolled-down height and how the report grid is filled.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTextBlock>
#include <QTextDocument>

#include "core/ClientMaster.h"
#include "core/Database.h"
#include "grid/FlexGridModel.h"
#include "platform/RtfCodec.h"
#include "platform/UserSettings.h"
#include "reminders/ReminderNotes.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"

namespace {

// A small RTF document used as stored content; Load must return it byte for byte.
const QString kNote = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs24 Call the bank\\par\r\n}";

class ReminderNotesTest : public DbTest {
protected:
    // The program name defaults to "QylCMA", the name ReminderNotes saves under, as the separation
    // check below shows.
    qint64 rows(const QString& code, const QString& program = "QylCMA") {
        return ctx->db.scalar("SELECT COUNT(*) FROM TblQylPAD WHERE cCodeNo = ? AND cPrjName = ?", {code, program})
            .toLongLong();
    }
    // Wraps the text in a bare RTF frame, so control words inside it, such as \b, take effect when
    // it is read.
    void note(const QString& code, const QString& text, const QString& program = "QylCMA") {
        ctx->db.exec("INSERT INTO TblQylPAD (cCodeNo, vNote, cPrjName) VALUES (?, ?, ?)",
                     {code, "{\\rtf1\\ansi\\pard " + text + "\\par\r\n}", program});
    }
};

TEST_F(ReminderNotesTest, WelcomeNoteOnlyForAnEmptyTableSaveAndDelete) {
    ReminderNotes notes(*ctx);
    ReminderNotes::Note n = notes.Load("C001");
    // The welcome note is offered only while the table has no rows at all.
    EXPECT_TRUE(n.welcome);
    QTextDocument welcome;
    ASSERT_TRUE(RtfCodec::Read(n.rtf, welcome));
    EXPECT_TRUE(welcome.toPlainText().startsWith(
        "Welcome to Reminder Pad\nYou use as a reminder program.\nYou use to store Client information."));
    // Its heading is centred in 14 point, and the next two paragraphs are list items.
    EXPECT_TRUE(welcome.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_NE(welcome.findBlockByNumber(1).textList(), nullptr);
    EXPECT_NE(welcome.findBlockByNumber(2).textList(), nullptr);
    EXPECT_EQ(welcome.findBlockByNumber(0).begin().fragment().charFormat().fontPointSize(), 14);

    notes.Save("C001", kNote, "Call the bank");
    EXPECT_EQ(rows("C001"), 1);
    EXPECT_EQ(notes.Load("C001").rtf, kNote);
    // Once any note exists, a client without one loads an empty note, not the welcome note.
    EXPECT_FALSE(notes.Load("C002").welcome) << "other notes exist: an empty pad";
    EXPECT_TRUE(notes.Load("C002").rtf.isEmpty());
    notes.Save("C001", kNote + " ", "Call the bank");
    EXPECT_EQ(rows("C001"), 1) << "updated, not added";

    // Another program's note for the same client stays apart.
    note("C001", "Theirs", "QylITR");
    // The third argument is the note's plain text; when it is empty the row is deleted even though
    // RTF is passed.
    notes.Save("C001", kNote, "");
    EXPECT_EQ(rows("C001"), 0) << "an empty text deletes the row";
    EXPECT_EQ(rows("C001", "QylITR"), 1);
    // The QylITR row remains, so the table is not empty and no welcome note appears.
    EXPECT_TRUE(notes.Load("C001").rtf.isEmpty()) << "the table still holds a note";
    ctx->db.exec("DELETE FROM TblQylPAD");
    EXPECT_TRUE(notes.Load("C001").welcome);

    // A 25-character client code is stored and read back whole.
    const QString longCode = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    ASSERT_EQ(longCode.size(), 25);
    notes.Save(longCode, kNote, "x");
    EXPECT_EQ(notes.Load(longCode).rtf, kNote);
}

TEST_F(ReminderNotesTest, RolledDownHeightFromThePlacementSetting) {
    struct Case {
        const char* setting;
        int expected;
    };
    // A setting of four numeric fields gives its own height, 4500 here. A height of 360, equal to
    // the minimum passed, gives 2000. So do three or five fields, an empty string and letters.
    const Case cases[] = {{"100|200|6000|4500", 4500},
                          {"100|200|6000|360", 2000},
                          {"100|200|6000", 2000},
                          {"1|2|3|4|5", 2000},
                          {"", 2000},
                          {"a|b|c|d", 2000}};
    for (const Case& c : cases) EXPECT_EQ(ReminderNotes::RolledDownHeight(c.setting, 360), c.expected) << c.setting;
    ReminderNotes notes(*ctx);
    // The placement is stored as "x|y|width|height" under QylCMA, QRP and the client code; a
    // client without one gets the default passed in.
    notes.SavePlacement("C001", 10, 20, 6000, 3000);
    EXPECT_EQ(notes.Placement("C001", "none"), "10|20|6000|3000");
    EXPECT_EQ(ctx->settings.GetSetting("QylCMA", "QRP", "C001", ""), "10|20|6000|3000");
    EXPECT_EQ(notes.Placement("C002", "none"), "none");
}

TEST_F(ReminderNotesTest, TheReportListsThisProgramsNotesWithNamesAndPlainText) {
    ReminderNotes notes(*ctx);
    FlexGridModel grid;
    // With no notes the count is 0 and the grid keeps only its header row.
    EXPECT_EQ(notes.FillReport(grid), 0);
    EXPECT_EQ(grid.Rows(), 1);

    ClientRecord c = PartnerFirmClientRecord();
    c.cMidName = "S";
    ClientMaster(*ctx).saveClient(c);
    // One note is for a client with no master record and one is under another program. The first
    // is listed with an empty name; the second is left out.
    note("C001", "{\\b First} note");
    note("GONE", "Client deleted");
    note("C001", "Not ours", "QylITR");
    ASSERT_EQ(notes.FillReport(grid), 2);
    EXPECT_TRUE(grid.ColHidden(0));
    EXPECT_TRUE(grid.ColHidden(ReminderNotes::NoteColumn));
    EXPECT_EQ(grid.TextMatrix(0, 2), "S.No");
    EXPECT_EQ(grid.TextMatrix(0, 3), "Name");
    EXPECT_EQ(grid.TextMatrix(0, 4), "Reminder");
    EXPECT_EQ(grid.TextMatrix(1, 2), "1.");
    EXPECT_EQ(grid.TextMatrix(2, 2), "2.");
    QStringList seen;
    for (int r = 1; r <= 2; ++r) seen << grid.TextMatrix(r, 3) + "|" + grid.TextMatrix(r, 4);
    // Sorted because the order of the rows is not fixed here. Each note's RTF shows as plain text,
    // and the middle name stands between first name and surname.
    seen.sort();
    EXPECT_EQ(seen, QStringList({"RAMESH S KUMAR|First note", "|Client deleted"}));
}

}  // namespace
