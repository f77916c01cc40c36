#include "game/tutorial/TutorialEdgeMarker.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/UiRect.h"
#include "game/player/PlayerController.h"
#include "game/tutorial/TutorialController.h"

namespace game {

bool TutorialEdgeMarker::shown() const {
    return marker && marker->activeSelf();
}

void TutorialEdgeMarker::OnLateUpdate() {
    if (!marker) return;
    const eng::Transform* target = TutorialController::ArrowTarget();
    const eng::Camera* camera = eng::Camera::main();
    auto* rect = marker->GetComponent<eng::UiRect>();
    if (!target || !camera || !rect || !PlayerController::instance) {
        marker->SetActive(false);
        return;
    }
    const eng::Vec2 screen = world().screenSize;
    // The clear part of the screen: below the banner, a marker's reach in from every edge.
    const float top = TutorialController::ViewBottom() + inset;
    const eng::Vec2 lo(inset, top), hi(screen.x - inset, screen.y - inset);
    const eng::Vec3 at = camera->WorldToScreenPoint(target->position());
    const bool inView = at.z > 0 && at.x >= 0 && at.x <= screen.x && at.y >= top - inset && at.y <= screen.y;
    if (inView || hi.x <= lo.x || hi.y <= lo.y) {
        marker->SetActive(false);
        return;
    }

    // From the player toward the target (a point behind the camera is the other way round).
    const eng::Vec3 from3 = camera->WorldToScreenPoint(PlayerController::instance->transform().position());
    const eng::Vec2 from = glm::clamp(eng::Vec2(from3), lo, hi);
    eng::Vec2 way = eng::Vec2(at) - from;
    if (at.z <= 0) way = -way;
    if (glm::length(way) < 1e-3f) way = {0, -1};
    way = glm::normalize(way);
    // Walk from the player along the way to the clear part's edge.
    float reach = 1e9f;
    if (way.x > 1e-6f) reach = std::min(reach, (hi.x - from.x) / way.x);
    if (way.x < -1e-6f) reach = std::min(reach, (lo.x - from.x) / way.x);
    if (way.y > 1e-6f) reach = std::min(reach, (hi.y - from.y) / way.y);
    if (way.y < -1e-6f) reach = std::min(reach, (lo.y - from.y) / way.y);
    marker->SetActive(true);
    rect->SetScreenPosition(glm::clamp(from + way * reach, lo, hi));
    // The sprite points up the screen; screen y runs down, a turn of the element runs anticlockwise.
    const float degrees = glm::degrees(std::atan2(-way.x, -way.y));
    marker->transform().SetLocalEulerAngles({0, 0, degrees});
}

}  // namespace game
