// A partnership's proposal entered through the windows, in the order a user may choose, with the
// statements checked after every step: the capital follows the current profit, the account's interest
// and depreciation are the loan schedule's and the chart's, and the cash that balances the sheet is the
// figure worked out beside this test (proposal/derive_proposal.py).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <map>

#include "app/AppWindows.h"
#include "controls/Cmd.h"
#include "controls/FlexGrid.h"
#include "controls/SidePanel.h"
#include "controls/TextWym.h"
#include "controls/WidgetTestSupport.h"
#include "core/ClientMaster.h"
#include "core/CurrentProject.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ValueHelpers.h"
#include "engine/CashBalancing.h"
#include "engine/EngineSql.h"
#include "engine/StatementTable.h"
#include "engine/clsDBCalculation.h"
#include "schedules/DepreciationRules.h"
#include "support/FormsAddUp.h"
#include "support/SampleClients.h"
#include "support/TestServer.h"
#include "support/WindowTest.h"

namespace {

constexpr int kYears = 8;  // two actual years, the estimate and five projected years

// The input data file shared with derive_proposal.py.
struct ProposalData {
    QString baseYear, projectionYears, item, unit;
    QList<QPair<QString, QString>> partners;  // name, share
    std::map<QString, QStringList> rows;      // "sales", "opening|ramesh", ...
    QStringList loan;                         // name, amount, disbursed, first repayment, rate, instalments
    QList<QStringList> blocks;                // name, rate, opening WDV of the first year
    QList<QStringList> blockAdditions;        // block, date, amount

    static ProposalData read() {
        ProposalData d;
        QFile f(QString(QYL_TESTS_DIR) + "/app/proposal/partnership.txt");
        EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
        for (const QString& raw : QString::fromUtf8(f.readAll()).split('\n')) {
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith('#')) continue;
            QStringList fields = line.split('|');
            const QString key = fields.takeFirst();
            if (key == "base_year") {
                d.baseYear = fields[0];
            } else if (key == "projection_years") {
                d.projectionYears = fields[0];
            } else if (key == "item") {
                d.item = fields[0];
                d.unit = fields[1];
            } else if (key == "partner") {
                d.partners.append({fields[0], fields[1]});
            } else if (key == "block" || key == "block_addition") {
                (key == "block" ? d.blocks : d.blockAdditions).append(fields);
            } else if (key == "loan") {
                d.loan = fields;
            } else if (key == "opening" || key == "addition") {
                d.rows[key + "|" + fields.takeFirst()] = fields;
            } else {
                d.rows[key] = fields;
            }
        }
        return d;
    }
    double amount(const QString& key, int year) const {
        auto it = rows.find(key);
        return it == rows.end() || year >= it->second.size() ? 0 : it->second[year].toDouble();
    }
};

// The expected capital, cash, interest, depreciation and net block of each step.
struct Expected {
    QString step;
    YearValues capital, cash, interest, depreciation, netBlock;
};

QList<Expected> readExpected() {
    QList<Expected> out;
    QFile f(QString(QYL_TESTS_DIR) + "/app/proposal/partnership.expected");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList fields = line.split('|');
        EXPECT_EQ(fields.size(), 2 + 5 * kYears) << line.toStdString();
        Expected e;
        e.step = fields[1];
        for (int y = 0; y < kYears; ++y) {
            e.capital[y] = fields.value(2 + y).toDouble();
            e.cash[y] = fields.value(2 + kYears + y).toDouble();
            e.interest[y] = fields.value(2 + 2 * kYears + y).toDouble();
            e.depreciation[y] = fields.value(2 + 3 * kYears + y).toDouble();
            e.netBlock[y] = fields.value(2 + 4 * kYears + y).toDouble();
        }
        out.append(e);
    }
    return out;
}

// The test's main window loads the current project as the program's main window does.
class ProposalHost : public WindowTestHost {
public:
    explicit ProposalHost(AppContext& ctx) : WindowTestHost(ctx), ctx_(ctx) {}
    bool LoadCurrentProject(QWidget* = nullptr) override {
        CurrentProject(ctx_).LoadCurrentProject();
        return true;
    }

private:
    AppContext& ctx_;
};

class WholeProposalTest : public WindowTest {
protected:
    std::unique_ptr<WindowTestHost> makeHost() override { return std::make_unique<ProposalHost>(*ctx); }
    void registerWindows(WindowRegistry& registry) override { RegisterAppWindows(registry); }
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        ctx->state.VendorSettingsDir = root.path() + "/wymsetting";
        data = ProposalData::read();
        expected = readExpected();
    }
    template <class T>
    T* child(QWidget* w, const char* name) {
        T* c = w ? w->findChild<T*>(name) : nullptr;
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void click(QWidget* w, const char* name) {
        if (cmd* b = child<cmd>(w, name)) b->click();
        QApplication::processEvents();
    }
    QWidget* open(const QString& name) {
        host->UnloadChildForms();
        QWidget* w = host->openWindow(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        QApplication::processEvents();
        return w;
    }
    // Every cell of a window's grid, one line per row.
    static QString gridText(QWidget* w) { return windowtest::gridText(w); }

    // A value typed into a grid cell, as the cell editor hands it over.
    static void typeCell(FlexGrid* grid, int row, int col, const QString& text) {
        grid->Select(row, col);
        grid->setTextMatrix(row, col, text);
        emit grid->AfterEdit(row, col);
        QApplication::processEvents();
    }

    // A value typed into a grid cell through its editor, Enter ending the edit.
    static void editCell(FlexGrid* grid, int row, int col, const QString& text) {
        grid->setRow(row);
        grid->setCol(col);
        ASSERT_TRUE(grid->EditCell());
        grid->setEditText(text);
        grid->FinishEditing();
        QApplication::processEvents();
    }

    // Item-wise amounts of one code, every year in use, then saved.
    void enterAmounts(const QString& code, const QString& key, int firstAmountCol) {
        ctx->state.FlagType = code;
        QWidget* w = open("frmDirectExp");
        FlexGrid* grid = child<FlexGrid>(w, "Grid");
        if (!grid) return;
        // A line of the user's own is named first: a line with figures and no particulars is asked about.
        if (grid->TextMatrix(2, 2).isEmpty()) typeCell(grid, 2, 2, key);
        for (int y = 0; y < kYears; ++y)
            typeCell(grid, 2, firstAmountCol + 2 * y, QString::number(data.amount(key, y), 'f', 2));
        prompt.messages.clear();
        click(w, "CmdSave");
        EXPECT_TRUE(prompt.messages.contains("Record Saved Successfully")) << code.toStdString();
        click(w, "cmdExit");
    }

    // Stock figures of the one item typed into the panel, every year given in the data, saved and left.
    void enterStocks(const QString& code, const QString& key) {
        ctx->state.FlagType = code;
        QWidget* w = open("frmPanel");
        FlexGrid* grid = child<FlexGrid>(w, "Grid");
        if (!grid) return;
        const int given = int(data.rows.at(key).size());
        for (int y = 0; y < given; ++y) typeCell(grid, 2, 3 + y, QString::number(data.amount(key, y), 'f', 2));
        prompt.messages.clear();
        click(w, "cmdSave");
        EXPECT_TRUE(prompt.messages.contains("Record Saved Successfully")) << code.toStdString();
        click(w, "cmdBack");
    }

    // After every step: the cash that balances the sheet and the capital are those worked out beside
    // this test, and the capital is the partners' openings and additions with their shares of the
    // profit as it stands now.
    void checkStatements(int step) {
        ASSERT_LT(step, expected.size());
        const Expected& e = expected[step];
        SCOPED_TRACE("after the step " + e.step.toStdString());
        BalanceCashInHand(*ctx);
        YearValues cash;
        QSqlQuery q = ctx->db.query("SELECT " + YearColumnList() +
                                        " FROM DBCMAProjectionDtl WHERE cType='CSHBNK' AND nIGDID=1001 AND "
                                        "cCodeNo=? AND nProjID=?",
                                    {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId});
        if (q.next()) cash = ReadYearValues(q, 0);
        clsDBCalculation engine(*ctx);
        engine.clsFuncGetPnLTrad("PNLCHECK");
        const YearValues retained = StatementTable::ReadRow(ctx->db, "PNLCHECK", 16);
        const YearValues interest = StatementTable::ReadRow(ctx->db, "PNLCHECK", 9);
        // The loans' yearly interest as their schedules wrote it into the loan register.
        YearValues scheduled{};
        QSqlQuery loans =
            ctx->db.query("SELECT " + YearColumnList() + " FROM DBCMAInterestDtl WHERE cCodeNo=? AND nProjID=?",
                          {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId});
        while (loans.next()) scheduled = scheduled + ReadYearValues(loans, 0);
        const YearValues depreciation = StatementTable::ReadRow(ctx->db, "PNLCHECK", 10);
        // The chart's depreciation of each year, by year code.
        YearValues charted{};
        QSqlQuery blocks = ctx->db.query(
            "SELECT cType, SUM(nDepreciation+nAddDep) FROM DBCMADepChart WHERE cCodeNo=? AND nProjID=? GROUP BY cType",
            {ctx->state.CurrentClientCode, ctx->state.CurrentProjectId});
        const QStringList codes = DepreciationRules::YearCodes();
        while (blocks.next()) {
            const int y = codes.indexOf(blocks.value(0).toString());
            if (y >= 0) charted[y] = blocks.value(1).toDouble();
        }
        engine.clsFuncGetBalSheetCr("TabBSCR");
        const YearValues capital = StatementTable::ReadRow(ctx->db, "TabBSCR", 1);

        // Each partner with a share has an account from the first computation on (opening 0, no
        // additions until the capital window saves them).
        YearValues identity{};
        if (partnersSaved) {
            for (const auto& [name, share] : data.partners) {
                double closing = capitalSaved ? data.amount("opening|" + name, 0) : 0;
                for (int y = 0; y < kYears; ++y) {
                    const double part = RoundHalfUp(share.toDouble() * retained[y] / 100, 2);
                    const double addition = capitalSaved ? data.amount("addition|" + name, y) : 0;
                    closing = RoundHalfUp(closing + addition + part, 2);
                    identity[y] += closing;
                }
            }
        }
        for (int y = 0; y < kYears; ++y) {
            EXPECT_NEAR(cash[y], e.cash[y], 1e-6) << "cash " << YearColumns[y];
            EXPECT_NEAR(capital[y], e.capital[y], 1e-6) << "capital " << YearColumns[y];
            EXPECT_NEAR(capital[y], identity[y], 1e-6) << "capital from the current profit " << YearColumns[y];
            EXPECT_NEAR(interest[y], e.interest[y], 1e-6) << "interest " << YearColumns[y];
            EXPECT_NEAR(interest[y], scheduled[y], 1e-6) << "interest from the loan schedule " << YearColumns[y];
            EXPECT_NEAR(depreciation[y], e.depreciation[y], 1e-6) << "depreciation " << YearColumns[y];
            EXPECT_NEAR(depreciation[y], charted[y], 1e-6) << "depreciation from the chart " << YearColumns[y];
        }
    }

    ProposalData data;
    QList<Expected> expected;
    bool partnersSaved = false;
    bool capitalSaved = false;
};

}  // namespace

TEST_F(WholeProposalTest, PartnershipEnteredWindowByWindowKeepsCapitalAndCashRight) {
    ASSERT_EQ(expected.size(), 10);
    ClientMaster(*ctx).saveClient(PartnerFirmClientRecord());  // a partnership, "03"
    ctx->state.CurrentClientCode = "C001";
    ctx->state.CurrentClientStatus = "03";

    // The project and its settings.
    ctx->state.FlagType = "CRPROJ";
    QWidget* project = open("frmProject");
    child<TextWym>(project, "TxtProjName")->setText("Cloth Trading");
    child<QComboBox>(project, "cboBusiness")->setCurrentText("Trader");
    prompt.answers = {Prompt::Answer::Yes};
    click(project, "cmdSave");
    ASSERT_EQ(ctx->state.CurrentProjectId, 1);
    ASSERT_EQ(ctx->state.BusinessNature, "Trader");

    QWidget* settings = open("frmAddInfo");
    click(settings, "cmdFinished");
    FlexGrid* items = child<FlexGrid>(settings, "Grid");
    ASSERT_NE(items, nullptr);
    typeCell(items, 1, 1, data.item);
    typeCell(items, 1, 2, data.unit);
    click(settings, "CmdSave2");
    click(settings, "cmdBack");
    child<QRadioButton>(settings, "OptUnitType2")->setChecked(true);
    child<TextWym>(settings, "TxtBaseYear")->setText(data.baseYear);
    child<QComboBox>(settings, "cboProjectionMonth")->setCurrentText(data.projectionYears);
    child<QComboBox>(settings, "cmdDecimalRound")->setCurrentText("0.00");
    prompt.answers = {Prompt::Answer::Yes};
    prompt.messages.clear();
    click(settings, "CmdSave");
    ASSERT_TRUE(prompt.messages.contains("Record Saved Successfully")) << prompt.messages.join(" / ").toStdString();
    ASSERT_EQ(ctx->state.UnitType, 2);
    ASSERT_EQ(ctx->state.ProjectionYears, data.projectionYears.toInt());
    checkStatements(0);

    // The partners and their shares of the profit, typed for the first year and carried right.
    click(settings, "cmdAddPartner");
    FlexGrid* partners = child<FlexGrid>(settings, "Grid");
    ASSERT_NE(partners, nullptr);
    for (int k = 0; k < data.partners.size(); ++k) {
        const int row = 3 + k;
        if (partners->Rows() <= row) partners->setRows(row + 1);
        typeCell(partners, row, 2, data.partners[k].first);
        typeCell(partners, row, 3, data.partners[k].second);
    }
    prompt.messages.clear();
    click(settings, "CmdSave2");
    EXPECT_TRUE(prompt.messages.contains("Record Saved Successfully"));
    click(settings, "cmdBack");
    partnersSaved = true;
    checkStatements(1);

    // Sales and purchases of the item.
    enterAmounts("SLSAMT", "sales", 3);
    checkStatements(2);
    enterAmounts("PURAMT", "purchases", 3);
    checkStatements(3);

    // The partners' capital accounts: the openings of the first year and the additions.
    QWidget* capital = open("FrmPartnerProjDtl");
    FlexGrid* accounts = child<FlexGrid>(capital, "Grid");
    ASSERT_NE(accounts, nullptr);
    for (int k = 0; k < data.partners.size(); ++k) {
        const int top = 2 + 7 * k;
        const QString name = data.partners[k].first;
        EXPECT_EQ(accounts->TextMatrix(top, 3), name.toUpper());
        typeCell(accounts, top + 1, 4, QString::number(data.amount("opening|" + name, 0)));
        for (int y = 0; y < kYears; ++y)
            if (data.amount("addition|" + name, y) != 0)
                typeCell(accounts, top + 2, 4 + y, QString::number(data.amount("addition|" + name, y)));
    }
    click(capital, "CmdSave");
    click(capital, "cmdExit");
    capitalSaved = true;
    checkStatements(4);

    // Indirect expenses entered after the accounts were saved: the profit falls and the capital and
    // the cash follow without the capital window being opened again.
    enterAmounts("EXPINDIR", "expenses", 4);
    checkStatements(5);

    // The capital window shows the figures the statements use.
    capital = open("FrmPartnerProjDtl");
    accounts = child<FlexGrid>(capital, "Grid");
    ASSERT_NE(accounts, nullptr);
    for (int y = 0; y < kYears; ++y) {
        double shown = 0;
        for (int k = 0; k < data.partners.size(); ++k) shown += accounts->ValueMatrix(2 + 7 * k + 6, 4 + y);
        EXPECT_NEAR(shown, expected[5].capital[y], 1e-6) << "capital window " << YearColumns[y];
    }

    // A term loan linked with the account: its terms saved with the tick, its interest chart shown and
    // the chart left through its Back, which returns to the statements without the loan window's Back.
    ASSERT_EQ(data.loan.size(), 6);
    QWidget* loanWindow = open("FrmCashCrLimit");
    ASSERT_NE(loanWindow, nullptr);
    child<SidePanel>(loanWindow, "MyToolBar")->click("BBTRMLON");
    FlexGrid* loanGrid = child<FlexGrid>(loanWindow, "Grid");
    ASSERT_NE(loanGrid, nullptr);
    loanGrid->setRow(loanGrid->Rows() - 1);
    click(loanWindow, "cmdDetails");
    const char* boxes[] = {"TxtParticular", "TxtAmtDis", "TxtDateDis", "TxtDateRePay", "TxtIntRate", "TxtRePayPrd"};
    for (int i = 0; i < 6; ++i) {
        TextWym* box = child<TextWym>(loanWindow, boxes[i]);
        box->setText(data.loan[i]);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box->lineEdit(), &out);
    }
    child<QCheckBox>(loanWindow, "ChkCalc")->setChecked(true);
    prompt.messages.clear();
    click(loanWindow, "CmdSave2");
    EXPECT_TRUE(prompt.messages.contains("Record Saved Successfully")) << prompt.messages.join(" / ").toStdString();
    click(loanWindow, "cmdShowChart");
    QWidget* chart = HostedWindowTest::child("frmForm2");
    ASSERT_NE(chart, nullptr) << "the interest chart";
    click(chart, "cmdBack");
    QApplication::processEvents();
    host->UnloadChildForms();
    QApplication::processEvents();
    checkStatements(6);
    // The tick comes back with the loan.
    loanWindow = open("FrmCashCrLimit");
    child<SidePanel>(loanWindow, "MyToolBar")->click("BBTRMLON");
    loanGrid = child<FlexGrid>(loanWindow, "Grid");
    loanGrid->setRow(2);
    click(loanWindow, "cmdDetails");
    EXPECT_TRUE(child<QCheckBox>(loanWindow, "ChkCalc")->isChecked());
    click(loanWindow, "cmdBack");
    host->UnloadChildForms();
    checkStatements(6);

    // Two depreciation blocks typed in the first year, then an addition entered in a later year before
    // any year between was shown: that year opens at the closing WDVs chained from the first year.
    QWidget* chartWindow = open("frmDepreciationChart");
    FlexGrid* blockGrid = child<FlexGrid>(chartWindow, "Grid");
    QComboBox* years = child<QComboBox>(chartWindow, "CboYears");
    ASSERT_TRUE(blockGrid && years);
    ASSERT_EQ(years->count(), kYears);
    for (int k = 0; k < data.blocks.size(); ++k) {
        editCell(blockGrid, 1 + k, 1, data.blocks[k][0]);
        editCell(blockGrid, 1 + k, 2, data.blocks[k][1]);
        editCell(blockGrid, 1 + k, 3, data.blocks[k][2]);
    }
    for (const QStringList& addition : data.blockAdditions) {
        const QDate date = QDate::fromString(addition[1], "dd/MM/yyyy");
        const int year = date.year() + (date.month() > 3 ? 1 : 0) - data.baseYear.toInt();
        years->setCurrentIndex(year);
        QApplication::processEvents();
        int row = 1;
        while (row < blockGrid->Rows() && blockGrid->TextMatrix(row, 1) != addition[0]) ++row;
        ASSERT_LT(row, blockGrid->Rows()) << addition[0].toStdString();
        blockGrid->setRow(row);
        click(chartWindow, "cmdAdditions");
        FlexGrid* lines = child<FlexGrid>(chartWindow, "GridDtl");
        ASSERT_NE(lines, nullptr);
        editCell(lines, 1, 1, "Addition");
        editCell(lines, 1, 2, addition[1]);
        editCell(lines, 1, 3, addition[2]);
        prompt.messages.clear();
        click(chartWindow, "cmdDtlSave");
        EXPECT_TRUE(prompt.messages.contains("Record Saved Successfully"));
        click(chartWindow, "cmdDtlBack");
        // The year's opening WDVs as shown: the first year's closings chained, whatever was shown before.
        double opening = 0;
        for (int r = 1; r < blockGrid->Rows(); ++r) opening += blockGrid->ValueMatrix(r, 3);
        EXPECT_NEAR(opening, expected[7].netBlock[year - 1], 1e-6) << "opening WDV of " << YearColumns[year];
    }
    click(chartWindow, "cmdExit");
    QApplication::processEvents();
    checkStatements(7);

    // The stocks of the traded goods: the first year's opening typed and saved on its own, then the
    // closings of every year, each carried into the next year's opening.
    enterStocks("STK-OPNSTK", "opening_stock");
    checkStatements(8);
    enterStocks("STK-CLSSTK", "closing_stock");
    checkStatements(9);
    const YearValues opening = StatementTable::ReadRow(ctx->db, "PNLCHECK", 3);
    for (int y = 0; y < kYears; ++y)
        EXPECT_NEAR(opening[y], y == 0 ? data.amount("opening_stock", 0) : data.amount("closing_stock", y - 1), 1e-6)
            << "opening stock " << YearColumns[y];

    // The proposal as entered adds up on every form, as shown.
    const QStringList differences = FormsThatDoNotAddUp(*ctx);
    EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
    // The forms as they stand, then a sensitivity visit (sales down by a quarter, the statement, its
    // DSCR and back) before the forms again: they, the balance sheet and the stored cash are unchanged.
    auto reportGrid = [&](const char* code) {
        ctx->state.FlagType = code;
        return gridText(open("frmForm2"));
    };
    auto balanceSheet = [&] {
        host->UnloadChildForms();
        ctx->state.StatementType = stmt::BalanceSheet;
        return gridText(open("frmBSCR"));
    };
    const char* codes[] = {rpt::Form3, rpt::Form5, rpt::Form5Method2, rpt::Dscr};
    // Each view once first: the assets side and Form V store, the first time, rows that Form III shows
    // (the debtors, the export receivables line).
    balanceSheet();
    for (const char* code : codes) reportGrid(code);
    const QString sheetBefore = balanceSheet();
    QStringList before;
    for (const char* code : codes) before << reportGrid(code);
    ctx->db.exec(
        "UPDATE DBCMADirectExp SET nIncrOrDecrese='Decrease', nIncrOrDecPer=25 WHERE cType='SLSAMT' AND nIGDID<1001");
    host->UnloadChildForms();
    ctx->state.StatementType = stmt::TradingSensitivity;
    QWidget* sensitivity = open("frmBSCR");
    const QString sensitivityGrid = gridText(sensitivity);
    click(sensitivity, "CmdDSCR");
    QWidget* dscr = HostedWindowTest::child("frmForm2");
    ASSERT_NE(dscr, nullptr) << "the sensitivity DSCR";
    EXPECT_EQ(ctx->state.FlagType, rpt::DscrSensitivity);
    click(dscr, "cmdBack");
    sensitivity = HostedWindowTest::child("frmBSCR");
    ASSERT_NE(sensitivity, nullptr) << "back on the sensitivity statement";
    EXPECT_EQ(gridText(sensitivity), sensitivityGrid);
    click(sensitivity, "cmdBack");
    host->UnloadChildForms();
    QApplication::processEvents();
    EXPECT_EQ(balanceSheet().toStdString(), sheetBefore.toStdString());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(reportGrid(codes[i]).toStdString(), before[i].toStdString()) << codes[i];
    host->UnloadChildForms();
    checkStatements(9);
}
