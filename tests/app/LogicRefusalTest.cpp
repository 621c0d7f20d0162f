// What the windows would never let through is refused by the logic too, with the windows' messages,
// and nothing is stored: project settings outside the choices offered, names and texts longer than
// their columns (never cut), blank names, and dates of birth or incorporation out of range.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

#include "clients/ClientEntry.h"
#include "consultants/ConsultantRegister.h"
#include "core/ClientMaster.h"
#include "core/Database.h"
#include "projects/ItemGoodsGrid.h"
#include "projects/ProjectSettings.h"
#include "projects/Projects.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"

namespace {

class LogicRefusalTest : public DbTest {
protected:
    // DbTest::SetUp runs first because it opens the database and builds ctx; after a fatal failure
    // there it returns at once, so no seeding runs against a context that may not exist.
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        // A fixed day, so that "tomorrow" and "today" are known.
        ctx->now = [] { return QDateTime(QDate(2026, 3, 14), QTime(10, 0)); };
        // The client is saved through ClientEntry rather than inserted, and the empty message
        // shows it was accepted; C001 and project 1 then become current, so the settings, project
        // and item saves below act on them.
        ClientRecord client = BlankClientRecord();
        client.cCodeNo = "C001";
        client.cName = "ASHA";
        ASSERT_TRUE(ClientEntry(*ctx).Save(client, true).message.isEmpty());
        ctx->state.CurrentClientCode = "C001";
        ctx->state.CurrentProjectId = 1;
        // The project row gives the edited-project cases (id 1) and the copy cases a project to
        // work on.
        ctx->db.exec(
            "INSERT INTO DBCMAProjectMaster (cCodeNo, nProjID, cProjName, cBankName, cAddress, cBussNature) "
            "VALUES ('C001', 1, 'MILL', 'SBI', 'MG ROAD', 'Manufacturer')");
        // One finished-goods item under IGDFIN; the long item name case loads this grid and
        // overwrites its row 1.
        ctx->db.exec("INSERT INTO DBCMAItemGoodsDtl VALUES ('C001', 1, 1, 'IGDFIN', 'BOLTS', 'NOS')");
        // These values match goodSettings field for field (unit type 2, base year 2021, 12 months,
        // 5 projection years, quantities 1, figure unit 0), so a settings save that got through
        // would rewrite this row with the same values.
        ctx->db.exec(
            "INSERT INTO DBCMAAdditionalInfo (cCodeNo, nProjID, nUnitType, cBaseYear, nDataMonths, nProjectionYr, "
            "nQtyReq, nInputFig, nMPBFCal, nDEPCal, nQDTLCal, nClsStkR, nClsStkW, nClsStkF, nSunCr, nSunDr, "
            "nLoanDir, iFirmID, cMemNo) VALUES ('C001', 1, 2, '2021', 12, 5, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0)");
        // The only listed amount format is '0.00', which the settings helper uses by default;
        // "#,##0" is not in Listfill, so the amount format case is refused.
        ctx->db.exec("INSERT INTO Listfill (cType, cName) VALUES ('AMTFORMAT', '0.00')");
    }

    // Every row of the tables the refused saves would write, in a fixed order.
    QStringList storedRows() {
        // Each row is flattened to "table: v1|v2|…" with every column read as text, so a change in
        // any column of any of these tables makes the lists differ.
        QStringList rows;
        for (const char* table : {"ListEmp", "DBCMAProjectMaster", "DBCMAAdditionalInfo", "Listfill",
                                  "DBCMAItemGoodsDtl", "dbcamaster", "dbCAMember"}) {
            QSqlQuery q = ctx->db.query(QString("SELECT * FROM ") + table);
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i) values << q.value(i).toString();
                rows << QString(table) + ": " + values.join('|');
            }
        }
        // Sorting keeps the comparison free of the order in which the server returns rows.
        rows.sort();
        return rows;
    }

    // Each case changes one field of these settings, so each refusal has a single cause and a
    // single message.
    static ProjectSettings::Settings goodSettings() {
        return {.unitType = 2, .baseYear = "2021", .dataMonths = 12, .projectionYears = 5, .qtyReq = 1, .inputFig = 0};
    }

    // A member grid of one member (Mem No. 1, signing) above the entry row.
    FlexGridModel memberGrid(const QString& name) {
        // FillMemberGrid with 0 leaves an entry row at the bottom; the member is typed into that
        // row and ticked as signatory, and AddEntryRow then puts a fresh empty entry row below it.
        FlexGridModel g;
        ConsultantRegister(*ctx).FillMemberGrid(g, 0);
        const int r = g.Rows() - 1;
        g.setTextMatrix(r, ConsultantRegister::ColMemNo, "1");
        g.setTextMatrix(r, ConsultantRegister::ColName, name);
        g.setCell(flexcpChecked, r, ConsultantRegister::ColSignatory, 1);
        ConsultantRegister::AddEntryRow(g);
        return g;
    }
};

TEST_F(LogicRefusalTest, RefusedValuesShowTheWindowsMessagesAndLeaveTheStoredRowsAsTheyWere) {
    using S = ProjectSettings::Settings;
    // Each helper returns an action to run later rather than running now, so every case in the
    // table can pair an action with the message it must show.
    auto settings = [this](std::function<void(S&)> change, const QString& format = "0.00") {
        return [this, change, format] {
            S s = goodSettings();
            change(s);
            ProjectSettings(*ctx).Save(s, format);
        };
    };
    // Id 0 is saved as a new project and id 1 as an edit of the seeded project, which is how the
    // "new" and "edited" cases differ.
    auto project = [this](int id, std::function<void(Projects::Project&)> change) {
        return [this, id, change] {
            Projects::Project p{id, "NEW MILL", "SBI", "MG ROAD", "Trader"};
            change(p);
            Projects(*ctx).SaveProject(p, false);
        };
    };
    // ClientEntry returns its refusal instead of prompting, so the message is pushed into
    // prompt.messages by hand; the field check runs inside the action, under the case's
    // SCOPED_TRACE.
    auto birth = [this](const QString& date) {
        return [this, date] {
            ClientRecord c = BlankClientRecord();
            c.cCodeNo = "C002";
            c.cName = "RAVI";
            c.dDOB = date;
            const ClientEntry::Refusal refusal = ClientEntry(*ctx).Save(c, true);
            prompt.messages << refusal.message;  // the editor shows the refusal's message
            EXPECT_EQ(refusal.field, ClientEntry::BirthDate);
        };
    };
    // The default member name is short, so only the firm's own fields are refused unless a case
    // passes a long member.
    auto firm = [this](std::function<void(ConsultantRegister::Firm&)> change, const QString& member = "A SHAH") {
        return [this, change, member] {
            ConsultantRegister::Firm f;
            f.name = "SHAH & CO";
            change(f);
            FlexGridModel g = memberGrid(member);
            ConsultantRegister(*ctx).SaveFirm(f, g);
        };
    };
    const QString baseYearLimit = "Your input limit is '2000:9999'";
    const QString months = "First year data available for months must be from 1 to 12.";
    const QString projection = "Projections required for years must be from 1 to 7.";
    const QString actual = "Actual financial statements available last must be 0, 1 or 2 years.";
    const QString future = "Date of Birth/Incorporation cannot be a future date.";
    const QString early = "Date of Birth/Incorporation cannot be before 1800.";
    // At 300 characters this is longer than every column limit the cases test (250 and 100).
    const QString long300(300, 'A');

    struct Case {
        const char* what;
        std::function<void()> act;
        QString message;
    };
    const Case cases[] = {
        {"base year 0", settings([](S& s) { s.baseYear = "0"; }), baseYearLimit},
        {"base year -1", settings([](S& s) { s.baseYear = "-1"; }), baseYearLimit},
        {"base year 99999999999", settings([](S& s) { s.baseYear = "99999999999"; }), baseYearLimit},
        {"base year abcd", settings([](S& s) { s.baseYear = "abcd"; }), baseYearLimit},
        {"base year 1999", settings([](S& s) { s.baseYear = "1999"; }), baseYearLimit},
        {"base year 10000", settings([](S& s) { s.baseYear = "10000"; }), baseYearLimit},
        {"base year 2021.5", settings([](S& s) { s.baseYear = "2021.5"; }), baseYearLimit},
        {"months 0", settings([](S& s) { s.dataMonths = 0; }), months},
        {"months 13", settings([](S& s) { s.dataMonths = 13; }), months},
        {"months -5", settings([](S& s) { s.dataMonths = -5; }), months},
        {"projection years 0", settings([](S& s) { s.projectionYears = 0; }), projection},
        {"projection years 8", settings([](S& s) { s.projectionYears = 8; }), projection},
        {"projection years 100", settings([](S& s) { s.projectionYears = 100; }), projection},
        {"actual years -1", settings([](S& s) { s.unitType = -1; }), actual},
        {"actual years 3", settings([](S& s) { s.unitType = 3; }), actual},
        {"quantities 2", settings([](S& s) { s.qtyReq = 2; }),
         "Whether quantitative details are required must be Yes or No."},
        {"figure unit 4", settings([](S& s) { s.inputFig = 4; }),
         "Figures required in must be Rupees, Thousands, Lakhs or Crores."},
        {"amount format", settings([](S&) {}, "#,##0"), "Decimal Round Format must be one of the listed formats."},

        {"new project, long name", project(0, [&](auto& p) { p.name = long300; }),
         "Project Name cannot be longer than 250 characters."},
        {"edited project, long name", project(1, [&](auto& p) { p.name = long300; }),
         "Project Name cannot be longer than 250 characters."},
        {"long bank", project(1, [&](auto& p) { p.bank = long300; }),
         "Bank Name cannot be longer than 250 characters."},
        {"long branch", project(0, [&](auto& p) { p.address = QString(251, 'B'); }),
         "Branch Address cannot be longer than 250 characters."},
        // 250 characters that are 500 once kept in capitals.
        {"name that grows in capitals", project(0, [&](auto& p) { p.name = QString(250, QChar(0x00DF)); }),
         "Project Name cannot be longer than 250 characters."},
        {"blank project name", project(1, [](auto& p) { p.name = "   "; }), "Project Name cannot be blank"},
        {"blank nature", project(0, [](auto& p) { p.nature = " "; }), "Nature of business cannot be blank"},
        {"copy under a long name", [this] { Projects(*ctx).CopyProject(1, QString(251, 'C')); },
         "Project Name cannot be longer than 250 characters."},
        {"copy under a blank name", [this] { Projects(*ctx).CopyProject(1, "  "); }, "Project Name cannot be blank"},

        {"born 01/01/0001", birth("01/01/0001"), early},
        {"born 31/12/1799", birth("31/12/1799"), early},
        {"born 31/12/9999", birth("31/12/9999"), future},
        {"born tomorrow", birth("15/03/2026"), future},

        {"blank firm name", firm([](auto& f) { f.name = "   "; }), "Please Enter Company Name "},
        {"long firm name", firm([](auto& f) { f.name = QString(101, 'F'); }),
         "Firm Name cannot be longer than 100 characters."},
        {"long firm city", firm([](auto& f) { f.city = QString(101, 'P'); }),
         "City cannot be longer than 100 characters."},
        {"long member name", firm([](auto&) {}, QString(101, 'M')),
         "Member Name cannot be longer than 100 characters."},
        {"long item name",
         [this] {
             // Row 1 is the seeded BOLTS row; its particulars are replaced with 251 characters,
             // one over the 250 limit.
             FlexGridModel g;
             ItemGoodsGrid items(*ctx);
             items.LoadGridRows(g, "IGDFIN");
             g.setTextMatrix(1, 1, QString(251, 'I'));
             items.SaveGridRows(g, "IGDFIN");
         },
         "PARTICULARS cannot be longer than 250 characters."},
    };
    // The snapshot must not be empty, or the equality checks below could pass on tables that were
    // never written.
    const QStringList before = storedRows();
    ASSERT_FALSE(before.isEmpty());
    const QString formatBefore = ctx->state.AmountFormat;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages are cleared before each case, so the equality below demands exactly one
        // message: the refusal, with no success message after it.
        prompt.messages.clear();
        c.act();
        EXPECT_EQ(prompt.messages, QStringList{c.message});
        // The rows are compared after every case, so a refused save that still wrote anything
        // fails on that case alone.
        EXPECT_EQ(storedRows(), before);
    }
    EXPECT_EQ(ctx->state.AmountFormat, formatBefore) << "a refused save leaves the program's amount format alone";
}

// The first value allowed on each side is stored unchanged: base years 2000 and 9999, months 1 and
// 12, projection years 1 and 7, names of exactly 250 or 100 characters, and the dates at both
// ends.
TEST_F(LogicRefusalTest, ValuesAtTheEdgesAreStoredWhole) {
    ProjectSettings settings(*ctx);
    for (const auto& [year, monthsOfData, projection] :
         {std::tuple{"2000", 1, 1}, std::tuple{"9999", 12, 7}, std::tuple{" 2024 ", 6, 3}}) {
        ProjectSettings::Settings s = goodSettings();
        s.baseYear = year;
        s.dataMonths = monthsOfData;
        s.projectionYears = projection;
        prompt.messages.clear();
        ASSERT_EQ(settings.Save(s, "None"), ProjectSettings::SaveResult::Saved) << year;
        const std::optional<ProjectSettings::Settings> stored = settings.LoadAdditionalInfo();
        ASSERT_TRUE(stored);
        // The third tuple's " 2024 " is stored trimmed, as "2024".
        EXPECT_EQ(stored->baseYear, QString(year).trimmed());
        EXPECT_EQ(stored->dataMonths, monthsOfData);
        EXPECT_EQ(stored->projectionYears, projection);
    }

    Projects::Project p{1, QString(250, 'N'), QString(250, 'B'), QString(250, 'A'), "Manufacturer"};
    ASSERT_EQ(Projects(*ctx).SaveProject(p, false), Projects::SaveResult::Saved);
    EXPECT_EQ(Projects(*ctx).LoadProjectForEdit(1)->name, QString(250, 'N'));
    EXPECT_EQ(Projects(*ctx).LoadProjectForEdit(1)->address, QString(250, 'A'));

    // 01/01/1800 is the earliest date allowed and 14/03/2026 is the fixed "today" of SetUp; the
    // codes D1800 and D2026 come from the date's last four characters, so the two clients do not
    // clash.
    for (const QString date : {"01/01/1800", "14/03/2026"}) {
        ClientRecord c = BlankClientRecord();
        c.cCodeNo = "D" + date.right(4);
        c.cName = "RAVI";
        c.dDOB = date;
        EXPECT_EQ(ClientEntry(*ctx).Save(c, true).message, "") << date.toStdString();
    }

    // A firm name and a member name of exactly 100 characters are stored whole, with nothing cut.
    ConsultantRegister::Firm f;
    f.name = QString(100, 'F');
    FlexGridModel g = memberGrid(QString(100, 'M'));
    ASSERT_TRUE(ConsultantRegister(*ctx).SaveFirm(f, g));
    EXPECT_EQ(ctx->db.scalar("SELECT cFirmName FROM dbcamaster").toString(), QString(100, 'F'));
    EXPECT_EQ(ctx->db.scalar("SELECT cMemName FROM dbCAMember").toString(), QString(100, 'M'));
}

}  // namespace
