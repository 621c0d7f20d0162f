// Times the loan schedules 50 runs each and prints the median and the statements one run takes: a
// 300-month EMI and fixed-principal schedule (no database), Back's yearly computation of such a loan on a
// private server, its Show Chart (work table) and that of a 100-instalment quarterly loan with the chart
// window filled. Run by hand: build/bench/loans/bench_loans
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/AppContext.h"
#include "core/Connection.h"
#include "core/StartupSteps.h"
#include "grid/FlexGridModel.h"
#include "grid/YearGridLayouts.h"
#include "schedules/InterestChart.h"
#include "schedules/LoanRegister.h"
#include "schedules/LoanSchedule.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

struct Result {
    double medianMs;
    qint64 statements;
};

Result measure(AppContext* ctx, const std::function<void()>& run, int runs) {
    run();
    const qint64 before = ctx ? ctx->db.statementCount : 0;
    run();
    const qint64 statements = ctx ? ctx->db.statementCount - before : 0;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {(times[runs / 2 - 1] + times[runs / 2]) / 2, statements};
}

void print(const char* what, const Result& r) {
    std::printf("%-55s median %8.3f ms, %lld statements\n", what, r.medianMs, static_cast<long long>(r.statements));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = 50;
    LoanSchedule::LoanTerms terms{2500000, 10.5, 300, "15/04/2020", "31/05/2020", "Monthly"};
    print("300-month EMI schedule with yearly figures (pure)", measure(
                                                                   nullptr,
                                                                   [&] {
                                                                       const auto s = LoanSchedule::EmiMonthly(terms);
                                                                       LoanSchedule::YearlyFigures(s, terms.amount);
                                                                   },
                                                                   runs));
    print("300-month fixed-principal schedule with yearly figures (pure)",
          measure(
              nullptr,
              [&] {
                  const auto s = LoanSchedule::FixedPrincipalMonthly(terms);
                  LoanSchedule::YearlyFigures(s, terms.amount);
              },
              runs));

    TestServer& server = TestServer::instance();
    if (!server.error().isEmpty()) {
        std::fprintf(stderr, "test database server: %s\n", qPrintable(server.error()));
        return 1;
    }
    QTemporaryDir root;
    const QString dbName = server.createDatabase();
    {
        AppContext ctx{AppPaths(root.path())};
        ctx.state.DbServer = "LOCALHOST";
        ctx.state.DbName = dbName;
        ctx.state.DbUser = "root";
        QFile::link(server.root() + "/mysql", root.path() + "/mysql");
        ctx.db.open(ConnectionSettings(ctx, dbName));
        const StepResult schema = CreateSchema(ctx);
        if (!schema.ok) {
            std::fprintf(stderr, "schema: %s\n", qPrintable(schema.message));
            return 1;
        }
        const SampleProject sample = SampleProject::writeManufacturing(ctx.db);
        sample.makeCurrent(ctx.state);
        ctx.state.FlagType = LoanRegister::TermLoan;
        LoanRegister loans(ctx);
        double emiLoan = 0, quarterly = 0;
        loans.SaveLoanDetails({"EMI loan", "2500000", "30/04/2020", "31/05/2020", "10.5", "300", 1, "Monthly", 0},
                              emiLoan);
        loans.SaveLoanDetails(
            {"Quarterly loan", "2500000", "30/04/2020", "31/07/2020", "10.5", "100", 1, "Quarterly", 1}, quarterly);
        FlexGridModel grid;
        FormatYearGrid(grid, ctx.state, false);
        loans.LoadInterestRows(grid);
        print("Back: yearly computation of the 300-month loan",
              measure(
                  &ctx, [&] { loans.TermLoanYearly(grid, emiLoan, LoanSchedule::Method::Emi, 0); }, runs));
        print("Show Chart of the 300-month loan (work table)",
              measure(
                  &ctx, [&] { loans.WriteChart(emiLoan, LoanSchedule::Method::Emi, 0); }, runs));
        FlexGridModel chart;
        print("Show Chart of the 100-instalment quarterly loan, window filled",
              measure(
                  &ctx,
                  [&] {
                      loans.WriteChart(quarterly, LoanSchedule::Method::Emi, 1);
                      InterestChart::SetChartGrid(chart);
                      InterestChart::FillChartGrid(ctx, chart);
                  },
                  runs));
        ctx.db.close();
    }
    server.dropDatabase(dbName);
    return 0;
}
