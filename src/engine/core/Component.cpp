/*
 * Connects a component to its world: enabling goes through the world's hooks, routines go to its
 * scheduler, and base per-frame hooks take the component out of their passes.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace eng {

Component::~Component() = default;

// An override that calls this base version opts itself out of the update pass.
void Component::OnUpdate() {
    wantsUpdate_ = false;
    world().LeaveUpdateLists(*this);
}
void Component::OnLateUpdate() {
    wantsLateUpdate_ = false;
    world().LeaveUpdateLists(*this);
}
void Component::OnGui() {
    wantsGui_ = false;
    world().LeaveUpdateLists(*this);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an active, created object, or while the world is building, only the flag changes.
    if (!object_ || !object_->activeInTree() || !created_ || object_->world().building_) return;
    if (enabled)
        object_->world().EnableComponent(*this);
    else
        object_->world().DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!object_) {
        Debug::LogError("Routine could not be started: the component is not on an object");
        return {};
    }
    return object_->world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    // An empty handle, or a state without a scheduler, is ignored.
    if (handle.state() && handle.state()->scheduler) handle.state()->scheduler->Stop(handle.state());
}

void Component::StopAllRoutines() {
    auto routines = routines_;  // Stop edits the list
    for (auto& r : routines)
        if (r->scheduler) r->scheduler->Stop(r);
    // Also drops entries skipped above for having no scheduler.
    routines_.clear();
}

}  // namespace eng
