#pragma once
// An ordered list of no-argument calls wired in a scene, each bound to a target component. Invoking it
// runs the calls at once, in list order, whether or not their targets are enabled or active; calls whose
// target has been purged are skipped. Copies keep the targets, and a copy made while cloning a template
// is pointed at the cloned components like any other handle.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class SceneAction {
public:
    void Add(Component& target, std::function<void(Component&)> call);
    template <class T>
    void Add(T& target, void (T::*method)()) {
        Add(static_cast<Component&>(target), [method](Component& c) { (static_cast<T&>(c).*method)(); });
    }
    // An unbound call (code and tests); what it captures is not remapped by clones.
    void Add(std::function<void()> call);

    void Invoke() const;
    void Clear() { calls_.clear(); }
    bool empty() const { return calls_.empty(); }
    int count() const { return static_cast<int>(calls_.size()); }

private:
    struct Call {
        bool bound = false;
        Ref<Component> target;
        std::function<void(Component&)> boundCall;
        std::function<void()> freeCall;
    };
    std::vector<Call> calls_;
};

}  // namespace eng
