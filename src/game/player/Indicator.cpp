/*
 * After movement each frame, the target's distance decides whether the arrow is hidden or shown
 * and turned toward it.
 */
#include "game/player/Indicator.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace game {

void Indicator::Hide() {
    if (indicatorObj && indicatorObj->activeSelf()) indicatorObj->SetActive(false);
}

void Indicator::OnLateUpdate() {
    if (!target) {
        Hide();
        return;
    }
    if (!indicatorObj) return;
    const eng::Vec3 from = transform().position();
    const eng::Vec3 to = target->position();
    const bool farEnough = eng::math::HorizontalDistance(from, to) > distanceToHide;
    // The two limits measure differently: a target 4 across and 3 up is 4 away for the near limit
    // but 5 for the far one.
    const bool inRange = !haveMaxDistance || eng::math::Distance(from, to) <= maxDistanceToHide;
    if (!farEnough || !inRange) {
        Hide();
        return;
    }
    eng::Transform& arrow = indicatorObj->transform();
    if (!indicatorObj->activeSelf()) {
        indicatorObj->SetActive(true);
        // Only on reappearing, not on each visible frame.
        eng::Tween::PunchScale(arrow, eng::Vec3(0.2f), 0.5f, 10, 1);
    }
    // Level, whatever the target's height: the arrow may ride above the player's head.
    arrow.LookAt({to.x, arrow.position().y, to.z});
}

}  // namespace game
