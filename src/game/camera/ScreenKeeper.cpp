/*
 * Measures the card in screen pixels each late update, works out the sideways shift that clears
 * both margins, and converts it back to metres along the camera's right.
 */
#include "game/camera/ScreenKeeper.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

void ScreenKeeper::OnStart() {
    home_ = transform().localPosition();
}

void ScreenKeeper::OnLateUpdate() {
    // Starting from home each frame keeps slides from adding up and lets the card return once it
    // fits.
    transform().SetLocalPosition(home_);
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    const eng::Vec3 at = transform().position();
    const eng::Vec3 right = camera->transform().rotation() * eng::Vec3(1, 0, 0);
    const eng::Vec3 centre = camera->WorldToScreenPoint(at);
    if (centre.z <= 0) return;  // behind the camera
    const float perMetre = camera->WorldToScreenPoint(at + right).x - centre.x;
    if (perMetre <= 1e-3f) return;
    const float width = world().screenSize.x;
    const float half = halfWidth * perMetre;
    float shift = 0;  // pixels to the right
    if (centre.x + half > width - margin) shift = (width - margin) - (centre.x + half);
    // The left edge is tested after the right shift and wins when the card is too wide for both.
    // At width 1000 and margin 10, centre 950 with half 100 shifts by -60; centre 500 with half
    // 600 shifts by 110.
    if (centre.x - half + shift < margin) shift = margin - (centre.x - half);
    float metres = shift / perMetre;
    if (maxSlide > 0) metres = std::clamp(metres, -maxSlide, maxSlide);
    if (metres != 0) transform().SetPosition(at + right * metres);
}

}  // namespace game
