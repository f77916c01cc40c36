/*
 * Fades a HUD item by comparing rectangles on screen once a frame. OnLateUpdate asks
 * CoversSomething whether the item's widened rectangle overlaps the projected box of a mark, then
 * moves the group's alpha one step toward the matching target. Without a camera, a rectangle or a
 * mark, the item returns to full opacity.
 */
#include "game/core/HudSeeThrough.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiRect.h"
#include "game/core/MustSee.h"

namespace game {

bool HudSeeThrough::CoversSomething(const eng::UiRect* rect) const {
    const eng::Camera* camera = eng::Camera::main();
    if (!camera || !rect) return false;
    // Mostly nothing is marked: the item's place is worked out only when something is.
    const std::vector<MustSee*> marks = world().FindObjectsOfType<MustSee>();
    if (marks.empty()) return false;
    const eng::Rect item = rect->WorldRect();
    const eng::Vec3 right = camera->transform().rotation() * eng::Vec3(1, 0, 0);
    const eng::Camera::ScreenProjection lens = camera->Projection();
    for (const MustSee* mark : marks) {
        const eng::Vec3 at = mark->transform().position();
        const eng::Vec3 up(0, 1, 0);
        // The screen box of what it marks: from its feet on the ground to the top of its label.
        const eng::Vec3 corners[] = {at - up * mark->height - right * mark->halfWidth,
                                     at - up * mark->height + right * mark->halfWidth,
                                     at + up * mark->above - right * mark->halfWidth,
                                     at + up * mark->above + right * mark->halfWidth};
        // The bounds start inside out, so the first corner sets both.
        eng::Vec2 low(1e9f), high(-1e9f);
        bool inFront = true;
        for (const eng::Vec3& corner : corners) {
            const eng::Vec3 p = lens.Project(corner);
            inFront = inFront && p.z > 0;
            low = glm::min(low, eng::Vec2(p));
            high = glm::max(high, eng::Vec2(p));
        }
        // A point behind the camera projects to a misleading place, so one such corner rules out
        // the whole mark.
        if (!inFront) continue;
        if (low.x < item.max().x + margin && high.x > item.min().x - margin &&
            low.y < item.max().y + margin && high.y > item.min().y - margin)
            return true;
    }
    return false;
}

void HudSeeThrough::OnLateUpdate() {
    const eng::UiParts parts = eng::UiParts::Of(gameObject());
    eng::CanvasGroup* group = parts.group;
    if (!group) return;
    covering_ = CoversSomething(parts.rect);
    const float target = covering_ ? seeThroughAlpha : 1.0f;
    // With the default values a fade covers 0.75 in 0.2 seconds, which is 0.0625 in a frame of
    // 1/60 second. A fadeTime of 0 gives a step of 1, enough to reach either target in one frame.
    const float step = fadeTime > 0 ? world().deltaTime() * (1.0f - seeThroughAlpha) / fadeTime : 1.0f;
    group->alpha =
        group->alpha < target ? std::min(target, group->alpha + step) : std::max(target, group->alpha - step);
}

}  // namespace game
