// Opening and closing the rate-us dialog, and remembering the rating.
#include "shell/rate_us.hpp"

#include "engine/actions.hpp"
#include "engine/runtime.hpp"

namespace shell {

void RateUsScript::bind(engine::Binder& b) {
    b.field("RateUsPanel", RateUsPanel);
    // Scene controls call these operations by their text names, so a renamed one must be changed
    // in the scenes too.
    b.operation("RateUsDialogueOpen", [this] { RateUsDialogueOpen(); });
    b.operation("RateUsDialogueClose", [this] { RateUsDialogueClose(); });
}

void RateUsScript::RateUsDialogueOpen() { engine::set_active(RateUsPanel, true); }

void RateUsScript::RateUsDialogueClose() { engine::set_active(RateUsPanel, false); }

void RateUs::bind(engine::Binder& b) { b.operation("GoingToStore", [this] { GoingToStore(); }); }

// Only the setting is written here; a repeated press stores the same 1 again, so it does no
// further harm to the record.
void RateUs::GoingToStore() { rt().set_setting("RateUs", 1); }

}  // namespace shell
