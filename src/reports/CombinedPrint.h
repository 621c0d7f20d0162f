#pragma once
#include <QSet>
#include <QString>
#include <QVariantList>
#include <array>
#include <functional>
#include <stdexcept>

#include "platform/Document.h"

class AppContext;

// A failure of the combined print: its description and, when a form failed to render, the form.
class CombinedPrintError : public std::runtime_error {
public:
    CombinedPrintError(const QString& description, const QString& form = QString())
        : std::runtime_error(description.toStdString()), description_(description), form_(form) {}
    const QString& description() const { return description_; }
    const QString& form() const { return form_; }

private:
    QString description_;
    QString form_;
};

// A query with its bound values.
struct BoundQuery {
    QString sql;
    QVariantList params;
};

// The combined print of all forms: the chosen detail tables of the yearly figures (Group1: boxes 2 to
// 12) or the chosen CMA forms as the report viewer renders them (Group2: boxes 13 to 19), in one
// landscape document of the program's report editor. The choices come as arguments; the window
// (FrmReports) only collects them. Every failure throws CombinedPrintError and the document is then
// not shown.
class CombinedPrint {
public:
    explicit CombinedPrint(AppContext& ctx);

    // Box numbers of the Group2 forms and their kept contents (Forms I, II, III, IV, V Method I,
    // V Method II, VI).
    static constexpr int FirstFormBox = 13;
    static constexpr int FormCount = 7;
    static const char* FormCode(int index);  // "FORM1", "FORM2", ... "FORM6"
    static QString FormHeading(int index);   // the heading written above the form
    static QString UnitLine(int unit);       // "Figure in Rupees" ...

    // Prints Form I of the current project into the report document (the proposals window's unseen
    // print); throws when it fails.
    std::function<void()> renderFormI;
    // Told the name of each step as it begins (a form, a table), for a progress window.
    std::function<void(const QString& step)> progress;
    // Shows the editor window with the finished document, captioned "REPORTS".
    std::function<void()> showEditor;

    // The whole print: the ticked boxes, the conversion option (0 rupees .. 3 crores).
    void GenerateReports(const QSet<int>& boxes, int conversionUnit);
    // Renders the ticked Group2 forms into the kept contents.
    void RenderCmaForms(const QSet<int>& boxes);
    // Appends the kept contents of the ticked forms, each under its heading.
    void AppendCmaForms(const QSet<int>& boxes);
    // Writes one table of a query's records (RecID-ordered rows with cParticular and the ten years);
    // nothing, and the id unchanged, when the query has no record.
    void WriteReportTable(int& tableId, const QString& heading, const BoundQuery& query);
    void WriteSectionHeading(const QString& text);
    void WriteFormHeading(const QString& text);
    // The factor and decimals that convert the input unit's figures into `target`, and the format of
    // that many decimals; an empty text (factor and decimals untouched) when target is the input unit.
    static QString GetConversion(int target, int inputUnit, double& factor, int& decimals);
    BoundQuery GetDepreciationSQL() const;
    // Has the engine write the quantitative statement into DBCMATmpTable first.
    BoundQuery GetDetailStatementSQL();

    // Window state of one print.
    std::array<DocumentContent, FormCount> kept;
    int tableId = 100;
    bool conversionOn = false;
    int conversionUnit = 0;

private:
    Document& doc() const;
    BoundQuery figures(const QString& table, const QString& cType) const;
    void writeGroupOne(const QSet<int>& boxes);
    void stepTo(const QString& name) const;

    AppContext& ctx_;
};
