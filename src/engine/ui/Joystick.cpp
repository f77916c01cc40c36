/*
 * Keeps a touch deflection and an axis value side by side; the touch one is read while a finger is
 * down. CanCapture accepts a touch, PointerDown fixes the base and pixel scale that later
 * PointerDrag calls measure against, and PointerUp clears the deflection. Enabling and disabling
 * register the stick with UiInput and remove it again.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/UiInput.h"

namespace eng {

Vec2 Joystick::ApplyDeadZone(Vec2 v) const {
    const float length = glm::length(v);
    if (length <= 0.0f || length < deadZone) return Vec2(0);
    return length > 1.0f ? v / length : v;
}

bool Joystick::CanCapture(Vec2 pixels) const {
    if (pressed_ || !isActiveAndEnabled()) return false;
    if (captureArea == Area::OwnRect) return UiTree::SpaceOf(gameObject()).ScreenRect().Contains(pixels);
    const Vec2 screen = world().screenSize;
    // Pixel y grows downward, so with lowerScreenPart 0.75 on a screen 1000 pixels high the area
    // runs from y 250 to 1000.
    return pixels.x >= 0 && pixels.x <= screen.x && pixels.y >= screen.y * (1.0f - lowerScreenPart) &&
           pixels.y <= screen.y;
}

void Joystick::PointerDown(int id, Vec2 pixels) {
    pressed_ = true;
    pointerId_ = id;
    pixelScale_ = UiTree::SpaceOf(gameObject()).scaleFactor;
    basePixels_ = knobPixels_ = pixels;
    touchValue_ = Vec2(0);
}

void Joystick::PointerDrag(Vec2 pixels) {
    if (!pressed_) return;
    // The floor keeps the divisions below from dividing by zero when the range or scale is 0.
    const float range = std::max(handleRange * pixelScale_, 1e-3f);
    Vec2 offset = pixels - basePixels_;
    if (glm::length(offset) > range) offset *= range / glm::length(offset);
    knobPixels_ = basePixels_ + offset;
    // Negating y makes up positive: at a range of 90 pixels, a drag of 45 right and 45 up gives
    // (0.5, 0.5).
    touchValue_ = ApplyDeadZone(Vec2(offset.x, -offset.y) / range);
}

void Joystick::PointerUp() {
    pressed_ = false;
    touchValue_ = Vec2(0);
}

void Joystick::SetAxisInput(Vec2 axis) {
    // Keys give each axis in full, so a diagonal reads (1, 1) as a stick in a square gate would.
    axis = glm::clamp(axis, Vec2(-1), Vec2(1));
    axisValue_ = glm::length(axis) < deadZone ? Vec2(0) : axis;
}

void Joystick::OnEnable() {
    world().GetSystem<UiInput>().AddJoystick(*this);
}

void Joystick::OnDisable() {
    // Without this, a stick disabled in mid-touch would still count as pressed when enabled again,
    // and CanCapture would refuse new touches.
    PointerUp();
    axisValue_ = Vec2(0);
    world().GetSystem<UiInput>().RemoveJoystick(*this);
}

void Joystick::AppendDraws(const UiSpace& space, std::vector<UiDraw>& out) const {
    if (!pressed_ || space.worldSpace) return;
    auto disc = [&](Vec2 centre, Vec2 size, const Vec4& color, const char* sprite) {
        UiDraw d;
        const Vec2 half = size * space.scaleFactor * 0.5f;
        d.min = centre - half;
        d.max = centre + half;
        d.color = color;
        d.color.a *= space.alpha;
        d.sprite = sprite;
        Push(out, std::move(d));
    };
    disc(basePixels_, baseSize, baseColor, "joystick_base");
    disc(knobPixels_, knobSize, knobColor, "joystick_knob");
}

}  // namespace eng
