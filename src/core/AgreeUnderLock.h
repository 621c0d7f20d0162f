#pragma once
#include <functional>
#include <optional>

#include "core/TypedOverwrite.h"

class Prompt;

// The same figures named, in the same order: a change worked out again is still the one the user agreed to.
bool SameChanges(const OverwritePlan& a, const OverwritePlan& b);

// A switch that writes over typed figures, asked once and applied as agreed. `plan` is what the switch would replace,
// worked out before the question; at Yes `applyAsAgreed` works the change out again under the project's lock and
// applies it only while it still is the plan agreed to (its argument); otherwise it applies nothing and returns what
// it would replace now (another workstation saved figures it reads while the question was up): the user is told so
// and asked again over that. False when the user kept the figures (nothing applied). `asked` is set once the user
// was asked or told anything.
bool AgreeAndApplyUnderLock(
    Prompt& prompt, OverwritePlan plan,
    const std::function<std::optional<OverwritePlan>(const OverwritePlan& agreed)>& applyAsAgreed,
    bool* asked = nullptr);
