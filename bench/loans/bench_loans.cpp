// Times the loan schedules 50 runs each and prints the median and the statements one run takes: a
// 300-month EMI and fixed-principal schedule (no database), Back's yearly computation of such a loan on a
// private server, its Show Chart (work table) and that of a 100-instalment quarterly loan with the chart
// window filled. Run by hand: build/bench/loans/bench_loans
#include <QApplication>
#include <cstdio>

#include "BenchSupport.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "grid/FlexGridModel.h"
#include "grid/YearGridLayouts.h"
#include "schedules/InterestChart.h"
#include "schedules/LoanRegister.h"
#include "schedules/LoanSchedule.h"
#include "support/SampleProject.h"

namespace {

// The statement count printed comes from Measure. It is only counted when a context was passed.
void print(const char* what, const bench::Measured& r) {
    std::printf("%-55s median %8.3f ms, %lld statements\n", what, r.medianMs, static_cast<long long>(r.statements));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = 50;
    // The loan is 2,500,000 at 10.5 % over 300 monthly instalments; the same terms feed both pure
    // schedules below.
    LoanSchedule::LoanTerms terms{2500000, 10.5, 300, "15/04/2020", "31/05/2020", "Monthly"};
    // No context is passed, so Measure neither counts statements nor needs a database. Each run is
    // one warm-up plus 50 timed runs.
    print("300-month EMI schedule with yearly figures (pure)", bench::Measure(
                                                                   nullptr,
                                                                   [&] {
                                                                       const auto s = LoanSchedule::EmiMonthly(terms);
                                                                       LoanSchedule::YearlyFigures(s, terms.amount);
                                                                   },
                                                                   runs));
    print("300-month fixed-principal schedule with yearly figures (pure)",
          bench::Measure(
              nullptr,
              [&] {
                  const auto s = LoanSchedule::FixedPrincipalMonthly(terms);
                  LoanSchedule::YearlyFigures(s, terms.amount);
              },
              runs));

    {
        // The block ends the BenchDatabase before return, so its destructor stops the private
        // server and removes the folder.
        BenchDatabase db;
        if (!bench::Ready(db)) return 1;
        AppContext& ctx = db.ctx();
        const SampleProject sample = SampleProject::writeManufacturing(ctx.db);
        sample.makeCurrent(ctx.state);
        // FlagType is set to the term-loan code before the register is built and the loans are
        // saved.
        ctx.state.FlagType = fc::TermLoan;
        LoanRegister loans(ctx);
        double emiLoan = 0, quarterly = 0;
        // The EMI loan is monthly, 300 instalments, from 31/05/2020. emiLoan and quarterly are
        // then passed to TermLoanYearly and WriteChart to pick each loan.
        loans.SaveLoanDetails({"EMI loan", "2500000", "30/04/2020", "31/05/2020", "10.5", "300", 1, "Monthly", 0},
                              emiLoan);
        loans.SaveLoanDetails(
            {"Quarterly loan", "2500000", "30/04/2020", "31/07/2020", "10.5", "100", 1, "Quarterly", 1}, quarterly);
        FlexGridModel grid;
        // The year grid is laid out and its interest rows loaded once, outside the timing, so only
        // TermLoanYearly is measured.
        FormatYearGrid(grid, ctx.state, false);
        loans.LoadInterestRows(grid);
        print("Back: yearly computation of the 300-month loan",
              bench::Measure(
                  &ctx, [&] { loans.TermLoanYearly(grid, emiLoan, LoanSchedule::Method::Emi, 0); }, runs));
        print("Show Chart of the 300-month loan (work table)",
              bench::Measure(
                  &ctx, [&] { loans.WriteChart(emiLoan, LoanSchedule::Method::Emi, 0); }, runs));
        // The chart model is made once and refilled in every run, so its construction is not
        // timed.
        FlexGridModel chart;
        print("Show Chart of the 100-instalment quarterly loan, window filled",
              bench::Measure(
                  &ctx,
                  [&] {
                      loans.WriteChart(quarterly, LoanSchedule::Method::Emi, 1);
                      InterestChart::SetChartGrid(chart);
                      InterestChart::FillChartGrid(ctx, chart);
                  },
                  runs));
    }
    return 0;
}
