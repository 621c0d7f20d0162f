/*
 * Tests three single-result calculator windows: depreciation, the FV/PV/IP investment window and
 * the interest-rate window. Each test opens a window, with a mode string where the window takes
 * one, fills text boxes by name and presses Calculate or Clear. It then reads box texts, the
 * messages recorded in prompt.messages and the focused control. Depreciation checks refuse and
 * leave the result empty. The investment window warns about a blank box yet still computes. The
 * interest-rate window empties its result with a message when no rate fits. Table-driven cases pin
 * each method to worked figures.
 */
#include <QGroupBox>

#include "CalcWindowTestSupport.h"
#include "calculators/windows/FrmFMDepreciation.h"
#include "calculators/windows/FrmFMFVInv.h"
#include "calculators/windows/FrmFMIR.h"
#include "controls/TextWym.h"

using namespace calctest;

// Figures worked by hand or by financial_cases.py in tests/calculators.

using DepreciationWindow = CalcWindowTest;

TEST_F(DepreciationWindow, ChecksInOrderWithTheirFocusAfterClear) {
    auto w = open<FrmFMDepreciation>("DR");
    // After Clear every input and the result box are empty, so the first check, on initial cost,
    // fires with nothing set.
    click(w.get(), "cmdclear");
    for (const char* box : {"txtinitialcost", "txtsalvagevalue", "txtlife", "txtYDC", "txtDDp"})
        EXPECT_EQ(text(w.get(), box), "") << box;
    // Each row fills the box the previous message named. 11 months is refused as under a year,
    // while 25 passes, so the year must lie from 1 to 3. The result box must stay empty after
    // every refusal.
    expectChecks(w.get(), "cmdcalculate",
                 {
                     {nullptr, nullptr, "Initial Cost cannot be blank", "txtinitialcost"},
                     {"txtinitialcost", "100000", "Salvage Value cannot be blank", "txtsalvagevalue"},
                     {"txtsalvagevalue", "10000", "life Time cannot be blank", "txtlife"},
                     {"txtlife", "11", "Asset life must be a year or more.", "txtlife"},
                     {"txtlife", "25", "Depreciation Year cannot be blank", "txtYDC"},
                     // 25 months make 3 years.
                     {"txtYDC", "4", "You must enter at least 1 but not more than 3", "txtYDC"},
                 },
                 [&](const CheckStep& s) { EXPECT_EQ(text(w.get(), "txtDDp"), "") << s.message; });
    // Year 3 of 3 at 2/3 a year: 66,666.67, 22,222.22, then only down to the salvage of 10,000.
    set(w.get(), "txtYDC", "3");
    prompt.messages.clear();
    click(w.get(), "cmdcalculate");
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_EQ(text(w.get(), "txtDDp"), "1111.11");
    // The result cannot be typed into, yet it is shown in dark text, not greyed out.
    auto* result = qobject_cast<TextWym*>(control(w.get(), "txtDDp"));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isLocked());
    EXPECT_TRUE(result->isEnabled());
    // A year of 0 has no depreciation: the error is shown and the result kept.
    set(w.get(), "txtYDC", "0");
    // The message is not the range message seen above but one beginning "Error  : ", with two
    // blanks before the colon.
    click(w.get(), "cmdcalculate");
    EXPECT_TRUE(lastMessage().startsWith("Error  : ")) << lastMessage().toStdString();
    EXPECT_EQ(text(w.get(), "txtDDp"), "1111.11");
}

TEST_F(DepreciationWindow, MethodsCaptionsAndLife) {
    struct Case {
        const char* type;
        const char* caption;
        const char* life;
        const char* year;
        const char* result;
    } cases[] = {
        {"SLM", "Depreciation - Straight Line Method (SLM)", "12", "", "90000.00"},
        {"SLM", "Depreciation - Straight Line Method (SLM)", "24", "", "45000.00"},
        {"SLM", "Depreciation - Straight Line Method (SLM)", "25", "", "30000.00"},
        {"SYD", "Depreciation - Salvage Yearly depreciation (SYD)", "60", "1", "30000.00"},
        {"SYD", "Depreciation - Salvage Yearly depreciation (SYD)", "60", "5", "6000.00"},
        {"DR", "Depreciation - Reducing", "60", "1", "40000.00"},
        {"DR", "Depreciation - Reducing", "60", "5", "2960.00"},
        {"XX", "", "60", "1", "0.00"},  // no method: nothing is computed
    };
    // Worked with 100000 cost and 10000 salvage. SLM divides 90000 by whole years, months rounded
    // up: 12 gives 1, 24 gives 2 and 25 gives 3 years. SYD over 5 years weights year 1 by 5/15
    // (30000) and year 5 by 1/15 (6000). DR at 2/5 a year takes 40000 in year 1; by year 5 the
    // book value is 12960, so only 2960 is taken to reach salvage.
    for (const Case& c : cases) {
        auto w = open<FrmFMDepreciation>(c.type);
        EXPECT_EQ(w->windowTitle(), "Depreciation");
        EXPECT_EQ(w->findChild<QGroupBox*>("frmmain")->title(), c.caption);
        EXPECT_EQ(text(w.get(), "Label1(0)"), "INITIAL COST");
        const bool slm = QString(c.type) == "SLM";
        // Only SLM disables the year box and captions its result as per year.
        EXPECT_EQ(control(w.get(), "txtYDC")->isEnabled(), !slm);
        EXPECT_EQ(text(w.get(), "Label1(4)"), slm ? "Depreciation Per Year" : "DEPRECIATION FOR DEISIRED PERIOD");
        set(w.get(), "txtinitialcost", "100000");
        set(w.get(), "txtsalvagevalue", "10000");
        set(w.get(), "txtlife", c.life);
        set(w.get(), "txtYDC", c.year);
        prompt.messages.clear();
        click(w.get(), "cmdcalculate");
        EXPECT_TRUE(prompt.messages.isEmpty()) << c.type << c.life;
        EXPECT_EQ(text(w.get(), "txtDDp"), c.result) << c.type << " " << c.life << " " << c.year;
    }
}

using FVInvWindow = CalcWindowTest;

TEST_F(FVInvWindow, CaptionsByMode) {
    auto fv = open<FrmFMFVInv>("FV");
    EXPECT_EQ(fv->windowTitle(), "Future Value of Investment");
    EXPECT_EQ(fv->findChild<QGroupBox*>("frmmain")->title(), "Future Value of Investment");
    EXPECT_EQ(text(fv.get(), "Label1(0)"), "HOW MUCH DO YOU PLAN TO SAVE EACH MONTH?");
    // Captions are compared exactly as shown, trailing blanks and spellings included.
    EXPECT_EQ(text(fv.get(), "chkpayearly"), "Payment at the begining of the month     ");
    EXPECT_EQ(text(fv.get(), "Label1(4)"), "FUTURE VALUE");

    auto pv = open<FrmFMFVInv>("PV");
    EXPECT_EQ(pv->windowTitle(), "Future Value of Investment");
    EXPECT_EQ(pv->findChild<QGroupBox*>("frmmain")->title(), "Present Value (PV)");
    EXPECT_EQ(text(pv.get(), "Label1(0)"), "Annual percentage rate (%)");
    EXPECT_EQ(text(pv.get(), "Label1(1)"), "Total number of payments");
    EXPECT_EQ(text(pv.get(), "Label1(2)"), "Monthly income");
    EXPECT_EQ(text(pv.get(), "chkpayearly"), "Payment at the begining of the period");
    EXPECT_EQ(text(pv.get(), "Label1(4)"), "Present Value");

    auto ip = open<FrmFMFVInv>("IP");
    EXPECT_EQ(ip->findChild<QGroupBox*>("frmmain")->title(), "Interest Paid (IP)");
    EXPECT_EQ(text(ip.get(), "Label1(0)"), "Loan Amount");
    EXPECT_EQ(text(ip.get(), "Label1(1)"), "Interest Rate (%)");
    EXPECT_EQ(text(ip.get(), "Label1(2)"), "Tenure (In Months)");
    EXPECT_EQ(text(ip.get(), "Label1(4)"), "Total Interest paid");
}

TEST_F(FVInvWindow, FiguresOfEachMode) {
    struct Case {
        const char* mode;
        const char* t1;
        const char* t2;
        const char* t3;
        bool early;
        const char* result;
    } cases[] = {
        {"FV", "1000", "12", "12", false, "12683"},  // 12,682.50
        {"FV", "1000", "12", "12", true, "12809"},   // 12,809.33
        {"PV", "12", "24", "5000", false, "106216.94"}, {"PV", "12", "24", "5000", true, "107279.11"},
        {"IP", "100000", "12", "12", false, "6618.55"}, {"IP", "100000", "0", "12", false, "0.00"},
    };
    // Worked: FV saves 1000 a month for 12 months at 1% a month, 1000 × (1.01^12 − 1)/0.01 =
    // 12682.50, shown whole as 12683; paid early, each payment earns one month more, ×1.01 =
    // 12809.33. PV discounts 5000 a month over 24 months at 1% to 106216.94, or ×1.01 = 107279.11
    // early. IP: 12 EMIs of about 8884.88 on 100000 at 12% total 106618.55, leaving 6618.55
    // interest; a 0% rate gives 0.00.
    for (const Case& c : cases) {
        auto w = open<FrmFMFVInv>(c.mode);
        set(w.get(), "txt1", c.t1);
        set(w.get(), "txt2", c.t2);
        set(w.get(), "txt3", c.t3);
        tick(w.get(), "chkpayearly", c.early);
        click(w.get(), "cmdcalculate");
        EXPECT_EQ(text(w.get(), "txtoutput"), c.result) << c.mode << c.early;
    }
}

TEST_F(FVInvWindow, TheWarningDoesNotStopTheComputation) {
    auto w = open<FrmFMFVInv>("FV");
    set(w.get(), "txt1", "1000");
    set(w.get(), "txt2", "0");
    set(w.get(), "txt3", "12");
    // A rate of "0" counts as blank for the warning.
    click(w.get(), "cmdcalculate");
    EXPECT_EQ(prompt.messages, QStringList{"EXPECTED INTEREST ANNUAL PERCENTAGE RATE (%) can not be blank"});
    EXPECT_EQ(focused(), "txt2");
    EXPECT_EQ(text(w.get(), "txtoutput"), "12000");  // at no interest: months x saving

    // After Clear every box holds "0": the warning names the first box, and FV shows 0.
    click(w.get(), "cmdclear");
    for (const char* box : {"txt1", "txt2", "txt3", "txtoutput"}) EXPECT_EQ(text(w.get(), box), "0");
    prompt.messages.clear();
    click(w.get(), "cmdcalculate");
    EXPECT_EQ(prompt.messages, QStringList{"HOW MUCH DO YOU PLAN TO SAVE EACH MONTH? can not be blank"});
    EXPECT_EQ(focused(), "txt1");
    EXPECT_EQ(text(w.get(), "txtoutput"), "0");

    // In "PV" the caption is the one written for the mode; an empty box computes nothing.
    auto pv = open<FrmFMFVInv>("PV");
    set(pv.get(), "txt1", "");
    set(pv.get(), "txtoutput", "1.00");
    // The result was preset to 1.00 so an untouched box can be told apart from a recomputed one.
    prompt.messages.clear();
    click(pv.get(), "cmdcalculate");
    EXPECT_EQ(prompt.messages, QStringList{"Annual percentage rate (%) can not be blank"});
    EXPECT_EQ(text(pv.get(), "txtoutput"), "1.00");
}

using InterestRateWindow = CalcWindowTest;

TEST_F(InterestRateWindow, RateWithAndWithoutAdvanceInstalments) {
    auto w = open<FrmFMIR>();
    EXPECT_EQ(w->windowTitle(), "Interest Rate");
    set(w.get(), "txtamount", "100000");
    set(w.get(), "txtemi", "8884.88");
    set(w.get(), "txtduration", "12");
    struct Case {
        const char* advance;
        const char* result;
    } cases[] = {
        {"", "12.00"},
        {"0", "12.00"},
        {"1", "14.25"},  // 11 months on 91,115.12: 1.18731% a month
        // Twelve in advance pay more than the loan: the result stays as it was.
        {"12", "14.25"},
    };
    // Worked: 12 EMIs of 8884.88 repay 100000 at 1% a month, 12.00% a year, and an empty advance
    // count acts like 0. Twelve in advance come to 106618.56, above the 100000 loan. The cases
    // share one window, so the last case still shows the 14.25 of the case before.
    for (const Case& c : cases) {
        set(w.get(), "txtnoemi", c.advance);
        click(w.get(), "cmdcalculate");
        EXPECT_EQ(text(w.get(), "txtoutput"), c.result) << c.advance;
    }
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(InterestRateWindow, NoRateEmptiesTheResultWithAMessage) {
    auto w = open<FrmFMIR>();
    struct Case {
        const char* emi;
        const char* duration;
    } cases[] = {{"0", "12"}, {"8884.88", "0"}, {"100", "12"}, {"", ""}};
    // No rate fits any case: no EMI, no duration, 12 EMIs of 100 that can never repay 100000, or
    // both empty. The result is preset to 9.99 to show it is emptied, not just left alone.
    for (const Case& c : cases) {
        set(w.get(), "txtamount", "100000");
        set(w.get(), "txtemi", c.emi);
        set(w.get(), "txtduration", c.duration);
        set(w.get(), "txtnoemi", "0");
        set(w.get(), "txtoutput", "9.99");
        prompt.messages.clear();
        click(w.get(), "cmdcalculate");
        EXPECT_EQ(prompt.messages, QStringList{"Interest rate cannot be found for these figures."}) << c.emi;
        EXPECT_EQ(text(w.get(), "txtoutput"), "") << c.emi << " " << c.duration;
    }
    // Clear empties the four inputs; the result, the months box and the tick stay.
    set(w.get(), "txtoutput", "12.00");
    set(w.get(), "txtmonth", "6");
    tick(w.get(), "ChkPayEarly", true);
    click(w.get(), "cmdclear");
    for (const char* box : {"txtamount", "txtnoemi", "txtemi", "txtduration"}) EXPECT_EQ(text(w.get(), box), "");
    EXPECT_EQ(text(w.get(), "txtoutput"), "12.00");
    EXPECT_EQ(text(w.get(), "txtmonth"), "6");
    EXPECT_TRUE(w->findChild<QCheckBox*>("ChkPayEarly")->isChecked());
    // With no loan nothing is computed.
    prompt.messages.clear();
    // No message either, unlike the cases above, where an empty EMI and duration with an amount
    // still drew one.
    click(w.get(), "cmdcalculate");
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_EQ(text(w.get(), "txtoutput"), "12.00");
}
