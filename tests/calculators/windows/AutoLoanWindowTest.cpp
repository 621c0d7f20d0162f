#include "CalcWindowTestSupport.h"
#include "calculators/windows/frmFMALIRR.h"

using namespace calctest;

// IRR figures worked by bisection in financial_cases.py (tests/calculators); the others by hand.

namespace {
const char* const kInputs[] = {"Cost1", "Loan_amt", "EMI", "Tenor", "ADV_EMI", "S_dealer", "s_dma", "s_mfr"};
const char* const kOutputs[] = {"MMD", "Gross_LTV", "Net_Ltv", "b_Irr", "CIRR", "Dis_Amt"};
}  // namespace

class AutoLoanWindow : public CalcWindowTest {
protected:
    void enter(QWidget* w, const QStringList& values) {
        for (int i = 0; i < 8; ++i) set(w, kInputs[i], values.value(i));
    }
    QStringList outputs(QWidget* w) {
        QStringList o;
        for (const char* name : kOutputs) o << text(w, name);
        return o;
    }
};

TEST_F(AutoLoanWindow, FiguresForEachChoice) {
    auto w = open<frmFMALIRR>();
    EXPECT_EQ(w->windowTitle(), "Auto Loan IRR Calculator");
    EXPECT_EQ(text(w.get(), "Combo1"), "YES");
    EXPECT_EQ(text(w.get(), "Combo3"), "Dealer");
    // Cost 5 lakh, loan 4 lakh, 48 instalments of 10,000 of which 2 in advance, subventions
    // 5,000 (dealer), 2,000 (DMA) and 3,000 (manufacturer).
    enter(w.get(), {"500000", "400000", "10000", "48", "2", "5000", "2000", "3000"});
    struct Case {
        const char* mfr;
        const char* to;
        QStringList expected;
    } cases[] = {
        // Business amount 370,000 over 46 months; customer 380,000; disbursed 400,000 - 28,000.
        {"YES", "Dealer", {"100000.00", "80.00", "76.00", "11.59", "10.12", "372000"}},
        // Without the manufacturer's subvention the business amount is 373,000.
        {"NO", "Dealer", {"100000.00", "80.00", "76.00", "11.14", "10.12", "372000"}},
        // Advance instalments to the financier stay in the disbursed amount; the manufacturer's
        // subvention still leaves it.
        {"NO", "Financier", {"100000.00", "80.00", "76.00", "11.14", "10.12", "392000"}},
    };
    for (const Case& c : cases) {
        choose(w.get(), "Combo1", c.mfr);
        choose(w.get(), "Combo3", c.to);
        click(w.get(), "cmdcalculate");
        EXPECT_EQ(outputs(w.get()), c.expected) << c.mfr << " " << c.to;
    }

    // All instalments in advance: no periods left, so neither IRR is found.
    set(w.get(), "ADV_EMI", "48");
    click(w.get(), "cmdcalculate");
    EXPECT_EQ(text(w.get(), "b_Irr"), "0.00");
    EXPECT_EQ(text(w.get(), "CIRR"), "0.00");

    // A cost of 0 keeps both LTV figures as they were.
    set(w.get(), "ADV_EMI", "2");
    click(w.get(), "cmdcalculate");
    set(w.get(), "Cost1", "");
    click(w.get(), "cmdcalculate");
    EXPECT_EQ(text(w.get(), "Cost1"), "0");
    EXPECT_EQ(text(w.get(), "MMD"), "-400000.00");
    EXPECT_EQ(text(w.get(), "Gross_LTV"), "80.00");
    EXPECT_EQ(text(w.get(), "Net_Ltv"), "76.00");
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(AutoLoanWindow, ClearThenCalculate) {
    auto w = open<frmFMALIRR>();
    enter(w.get(), {"500000", "400000", "10000", "48", "2", "5000", "2000", "3000"});
    click(w.get(), "cmdcalculate");
    click(w.get(), "cmdclear");
    EXPECT_EQ(focused(), "Cost1");
    for (const char* name : kInputs) EXPECT_EQ(text(w.get(), name), "") << name;
    EXPECT_EQ(outputs(w.get()), QStringList({"", "", "", "", "", ""}));
    click(w.get(), "cmdcalculate");
    for (const char* name : kInputs) EXPECT_EQ(text(w.get(), name), "0") << name;
    EXPECT_EQ(outputs(w.get()), QStringList({"0.00", "", "", "0.00", "0.00", "0"}));
}

TEST_F(AutoLoanWindow, TextsReadAsTheNumbersTheyBeginWith) {
    auto w = open<frmFMALIRR>();
    enter(w.get(), {"500000 rupees", "400000", "10000", "48 months", "2", "5000", "2000", "3000"});
    click(w.get(), "cmdcalculate");
    EXPECT_EQ(outputs(w.get()), QStringList({"100000.00", "80.00", "76.00", "11.59", "10.12", "372000"}));
}
