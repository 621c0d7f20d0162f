#pragma once
#include <QString>
#include <optional>

class AppContext;

// The loan sanction of the current project (DBCMALoanSenctionDtl): at most one record.
class LoanSanction {
public:
    explicit LoanSanction(AppContext& ctx);

    struct Record {
        QString date;     // dd/mm/yyyy text
        int renewal = 0;  // 0 original sanction, 1 renewal
        QString limits;
    };
    static constexpr int LimitsLength = 254;

    std::optional<Record> Load();
    // Inserts the first time and updates afterwards (one transaction). The list's text "ORIGINAL" is a
    // first sanction; any other text, an empty choice included, a renewal. Shows "Data save successfully"
    // when the statement matched a row. False when nothing was stored (or the limits are too long).
    bool Save(const QString& date, const QString& choice, const QString& limits);
    // Deletes the record after the question; true when deleted.
    bool Delete();

private:
    AppContext& ctx_;
};
