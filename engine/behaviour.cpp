// Script helpers: enabling, timed sequences, delayed calls, lookups by name.
#include "engine/behaviour.hpp"

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace engine {

Behaviour::~Behaviour() {
    // Posters share this flag and may outlive the script, so closing it here is how they learn
    // that the script is gone.
    if (post_owner_) post_owner_->open.store(false);
}

void Behaviour::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_ && !owner_->is_stand_in()) owner_->runtime().on_script_enabled(*this, on);
}

// owner_ starts null and is not checked here, so nothing that goes through it or rt() may run in a
// script's constructor.
Transform& Behaviour::transform() const { return owner_->transform(); }
const std::string& Behaviour::name() const { return owner_->name(); }
Runtime& Behaviour::rt() const { return owner_->runtime(); }

RoutineHandle Behaviour::start(Routine routine) { return rt().start_routine(*this, std::move(routine)); }
void Behaviour::stop(RoutineHandle handle) { rt().stop_routine(handle); }
void Behaviour::invoke(std::string_view operation, float delay) { rt().invoke(*this, operation, delay); }
void Behaviour::post(std::function<void()> work) { poster().post(std::move(work)); }
Poster Behaviour::poster() { return rt().poster_for(*this); }

int Behaviour::find_operation(std::string_view name) const {
    // With duplicate names the first one bound wins.
    for (std::size_t i = 0; i < operations_.size(); ++i)
        if (operations_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Behaviour::call_operation(int operation, GameObject* object_arg, const std::string& text_arg) {
    // Refuses the -1 that find_operation gives for an unknown name.
    if (operation < 0 || std::size_t(operation) >= operations_.size()) return false;
    // Copy: the call may change the operation table.
    auto call = operations_[std::size_t(operation)].call;
    // Only the argument matching the stored kind is passed on; object_arg may be null.
    if (auto* f = std::get_if<Binder::Op>(&call)) (*f)();
    else if (auto* g = std::get_if<Binder::ObjectOp>(&call)) (*g)(object_arg);
    else if (auto* h = std::get_if<Binder::TextOp>(&call)) (*h)(text_arg);
    return true;
}

GameObject& ObjectRef::get() const { return owner_->rt().find_for(name_, owner_); }

}  // namespace engine
