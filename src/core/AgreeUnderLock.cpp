/*
 * Runs the ask-then-apply loop for overwriting typed figures. The user agrees to a plan, and the
 * callback works it out again and applies it under the lock. A plan that changed in between is
 * shown to the user again, until it is applied or refused. SameChanges compares two plans change
 * by change.
 */
#include "core/AgreeUnderLock.h"

#include "core/Prompt.h"

bool SameChanges(const OverwritePlan& a, const OverwritePlan& b) {
    if (a.changes.size() != b.changes.size()) return false;
    for (int i = 0; i < a.changes.size(); ++i) {
        const OverwriteChange &x = a.changes[i], &y = b.changes[i];
        // The comparison goes index by index, so the same changes in another order compare
        // unequal.
        if (x.row != y.row || x.year != y.year || x.before != y.before || x.after != y.after) return false;
    }
    return true;
}

bool AgreeAndApplyUnderLock(
    Prompt& prompt, OverwritePlan plan,
    const std::function<std::optional<OverwritePlan>(const OverwritePlan& agreed)>& applyAsAgreed, bool* asked) {
    for (;;) {
        if (asked && !plan.empty()) *asked = true;
        if (!AgreeToOverwrite(prompt, plan)) return false;
        const std::optional<OverwritePlan> changed = applyAsAgreed(plan);
        if (!changed) return true;
        prompt.message(
            QStringLiteral("The figures of %1 were changed on another computer while the question was on the "
                           "screen: nothing has been replaced.\n\n%2 asks again, naming what it would replace now.")
                .arg(plan.schedule, plan.action),
            Prompt::Icon::Information);
        // Being told of the change counts as being asked, even when the plan is empty.
        if (asked) *asked = true;
        plan = *changed;
    }
}
