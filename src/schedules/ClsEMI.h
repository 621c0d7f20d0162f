#pragma once
#include <QDate>
#include <QString>
#include <QVector>

class AppContext;

// The arithmetic of loan instalments paid monthly (period code 0), quarterly (1), half-yearly (2) or
// yearly (3), and the writing of a finished schedule into the interest-chart work table. Keeps no
// state; every rounding here is half to even.
class ClsEMI {
public:
    // The equated instalment of PAmt at ARate percent a year over nInstallment periods: the discount
    // factor and each of its powers rounded to 9 decimals, summed, and PAmt over the sum rounded to
    // 2 decimals. No instalments give 0.
    double CalculateEMI(double PAmt, double ARate, double nInstallment, int Period) const;

    // Moves dt on by the period's months (a day the month lacks becomes its last day) and returns
    // the last day of the new month as date text; an unknown period returns "" and leaves dt.
    QString GetNextPaymentDt(QDate& dt, int Period) const;

    // The interest of one period on Amt: a fixed fraction of the year's rate, not rounded.
    double GetInterestAmt(double Amt, double ARate, int Period) const;

    // The year in which the date's financial year starts.
    int GetFYear(const QDate& dt) const;

    // Rewrites the work table DBTmpInterestChart in its instalment layout with the schedule's rows
    // (every array but the last element), amounts rounded to 2 decimals, and marks the last row of
    // each financial year and the last row with nLFDt 1.
    void Dump2DataBase(AppContext& ctx, const QVector<QString>& strdt, const QVector<double>& dblOpBal,
                       const QVector<double>& dblEMI, const QVector<double>& dblCBal, const QVector<double>& dblInt,
                       const QVector<double>& dblPAmt) const;

    // The marks of Dump2DataBase for `count` dates: true on the last date of each financial year and on
    // the last date.
    QVector<bool> LastOfYearMarks(const QVector<QString>& dates, int count) const;
};
