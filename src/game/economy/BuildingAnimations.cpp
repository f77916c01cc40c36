/*
 * On each enable, lifts and hides all children, then a routine shows and drops them one at a time.
 * A part lands at local height 0 whatever its height was before, keeping its x and z. With the
 * defaults a new part starts every 0.2 s and falls for 0.4 s, so neighbouring falls overlap.
 */
#include "game/economy/BuildingAnimations.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace game {

void BuildingAnimations::OnEnable() {
    for (eng::Transform* part : transform().children()) {
        part->SetLocalPosition(part->localPosition() + eng::Vec3(0, offsetY, 0));
        part->object().SetActive(false);
    }
    StartRoutine(DropParts());
}

eng::Routine BuildingAnimations::DropParts() {
    if (delay > 0) co_await eng::WaitSeconds(delay);
    // Refs are gathered up front because a part may be destroyed during the waits between drops.
    std::vector<eng::Ref<eng::Transform>> parts;
    for (eng::Transform* part : transform().children()) parts.emplace_back(part);
    for (const eng::Ref<eng::Transform>& ref : parts) {
        if (!ref) continue;
        eng::Transform& part = *ref;
        part.object().SetActive(true);
        const eng::Vec3 at = part.localPosition();
        const float power = punchPower;
        const float duration = punchDuration;
        eng::Ref<eng::Transform> landed = ref;
        eng::Tween::LocalMove(part, eng::Vec3(at.x, 0, at.z), fallDuration)
            .SetEase(fallEase)
            .OnComplete([landed, power, duration] {
                if (landed) eng::Tween::PunchScale(*landed, eng::Vec3(power), duration, 0, 0);
            });
        co_await eng::WaitSeconds(interval);
    }
}

}  // namespace game
