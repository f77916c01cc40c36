#include "engine/core/SceneAction.h"

namespace eng {

void SceneAction::Add(Component& target, std::function<void(Component&)> call) {
    if (!call) return;
    Call c;
    c.bound = true;
    c.target = Ref<Component>(target);
    c.boundCall = std::move(call);
    calls_.push_back(std::move(c));
}

void SceneAction::Add(std::function<void()> call) {
    if (!call) return;
    Call c;
    c.freeCall = std::move(call);
    calls_.push_back(std::move(c));
}

void SceneAction::Invoke() const {
    // A call may edit this list (or destroy its owner): run over a snapshot.
    const std::vector<Call> calls = calls_;
    for (const Call& c : calls) {
        if (!c.bound) {
            c.freeCall();
            continue;
        }
        if (Component* target = c.target.get()) c.boundCall(*target);
    }
}

}  // namespace eng
