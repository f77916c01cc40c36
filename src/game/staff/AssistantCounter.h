#pragma once
// A display that counts assistants as they are hired, up to a maximum; full, it runs its camera transition,
// shakes and goes away. A counter that has gone stays readable with its final count and counts no more.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

namespace game {

class AssistantCounter : public eng::Behaviour<AssistantCounter> {
public:
    int currentAmount = 0;  // not saved: every run counts again
    int maxAmount = 6;
    eng::Ref<eng::Text> amountText;
    eng::Ref<eng::Transform> mainTransform;  // punched on each count
    std::string transitionName;

    // Counts one more assistant `delay` seconds from now (at the earliest on the next frame).
    void UpdateAmount(float delay);
    bool removed() const { return removed_; }

    std::string_view TypeName() const override { return "AssistantCounter"; }

private:
    eng::Routine CountAfter(float delay);
    void Remove();

    bool removed_ = false;
};

}  // namespace game
