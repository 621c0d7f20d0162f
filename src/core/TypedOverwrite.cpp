/*
 * addFigure fills a plan's changes, OverwriteQuestion turns the plan into a question, and
 * AgreeToOverwrite either asks that question through the Prompt or hands the plan to a prompt that
 * also implements OverwriteAnswers.
 */
#include "core/TypedOverwrite.h"

#include <QMap>

#include "core/Prompt.h"

namespace {

// Rows listed in full before the rest are counted, so that the question stays on the screen.
constexpr int kRowsListed = 12;
// The same cap applies to the items without a basis that are named.
constexpr int kItemsListed = 12;

}  // namespace

void OverwritePlan::addFigure(const QString& row, const QString& year, double before, FigureOrigin origin, double after,
                              const QString& beforeShown, const QString& afterShown) {
    if (before == after || !CountsAsTyped(origin, before)) return;
    QString b = beforeShown.trimmed(), a = afterShown.trimmed();
    // A before of 0.1234567 and an after of 0.1234 that both show as "0.12" are named as
    // "0.1234567" and "0.1234".
    if (b == a) {
        // Alike as shown but not as stored: the digits that tell them apart.
        b = QString::number(before, 'f', 8);
        a = QString::number(after, 'f', 8);
        for (QString* t : {&b, &a}) {
            while (t->endsWith('0')) t->chop(1);
            // A whole number such as "5.00000000" ends as "5".
            if (t->endsWith('.')) t->chop(1);
        }
    }
    // A before that shows blank is named "0". An empty after stays empty and reads "blank" in the
    // question.
    changes.append({row, year, b.isEmpty() ? QStringLiteral("0") : b, a});
}

QString OverwriteQuestion(const OverwritePlan& plan) {
    // One line a row, its years in the order met.
    QStringList rows;
    // QMap sorts its keys, so the rows list keeps the order in which rows were met.
    QMap<QString, QStringList> years;
    for (const auto& c : plan.changes) {
        if (!years.contains(c.row)) rows.append(c.row);
        const QString before = c.before.isEmpty() ? QStringLiteral("blank") : c.before;
        const QString after = c.after.isEmpty() ? QStringLiteral("blank") : c.after;
        years[c.row].append(QStringLiteral("%1: %2 -> %3").arg(c.year, before, after));
    }
    QString text = QStringLiteral("%1 will replace figures typed in %2:\n").arg(plan.action, plan.schedule);
    for (int i = 0; i < rows.size() && i < kRowsListed; ++i)
        text += QStringLiteral("\n%1 (%2)").arg(rows[i], years[rows[i]].join(QStringLiteral(", ")));
    // With 15 rows, 12 are listed and then "... and 3 more rows".
    if (rows.size() > kRowsListed) text += QStringLiteral("\n... and %1 more rows").arg(rows.size() - kRowsListed);
    if (!plan.itemsWithoutBasis.isEmpty()) {
        QStringList named = plan.itemsWithoutBasis.mid(0, kItemsListed);
        if (plan.itemsWithoutBasis.size() > kItemsListed)
            named.append(QStringLiteral("... and %1 more").arg(plan.itemsWithoutBasis.size() - kItemsListed));
        text += QStringLiteral("\n\nNo holding period is typed for %1: their figures would become 0.")
                    .arg(named.join(QStringLiteral(", ")));
    }
    text += QStringLiteral("\n\nReplace the typed figures? (No keeps them as they are.)");
    return text;
}

bool AgreeToOverwrite(Prompt& prompt, const OverwritePlan& plan) {
    // Only changes count here: a plan with items without a basis but no changes agrees without
    // asking.
    if (plan.empty()) return true;
    if (auto* answers = dynamic_cast<OverwriteAnswers*>(&prompt)) return answers->agreeToOverwrite(plan);
    // No is the default button, so any answer other than Yes keeps the typed figures.
    return prompt.question(OverwriteQuestion(plan), Prompt::Buttons::YesNoDefaultNo, Prompt::Icon::Question) ==
           Prompt::Answer::Yes;
}
