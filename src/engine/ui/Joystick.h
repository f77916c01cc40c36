#pragma once
// The floating movement stick. A touch that goes down in its capture area, on nothing else that catches
// touches, makes the base appear under the finger; dragging moves the knob up to `handleRange` from the
// base. horizontal() and vertical() read the knob's offset as a fraction of the range, in [-1, 1]
// (+vertical = up the screen), 0 inside the dead zone. On release both read 0 and the stick hides.
// While no finger holds it, the keyboard or gamepad axis drives it instead, each axis as given (a diagonal
// on the keys reads (1, 1)).
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/ui/UiGraphic.h"

namespace eng {

class Joystick : public Behaviour<Joystick, UiGraphic> {
public:
    enum class Area : std::uint8_t { LowerScreen, OwnRect };

    Area captureArea = Area::LowerScreen;
    float lowerScreenPart =
        0.75f;                  // LowerScreen: the share of the screen height, from the bottom, that captures
    float handleRange = 90.0f;  // canvas units the knob may travel from the base
    float deadZone = 0.1f;      // deflections below this share of the range read 0
    Vec2 baseSize{200, 200};    // canvas units
    Vec2 knobSize{90, 90};
    Vec4 baseColor{1, 1, 1, 0.5f};
    Vec4 knobColor{1, 1, 1, 0.85f};

    float horizontal() const { return value().x; }
    float vertical() const { return value().y; }
    Vec2 direction() const { return value(); }
    bool pressed() const { return pressed_; }
    int pointerId() const { return pointerId_; }

    // Driven by UiInput.
    bool CanCapture(Vec2 pixels) const;
    void PointerDown(int id, Vec2 pixels);
    void PointerDrag(Vec2 pixels);
    void PointerUp();
    void SetAxisInput(Vec2 axis);

    void OnEnable() override;
    void OnDisable() override;
    void AppendDraws(const UiSpace& space, std::vector<UiDraw>& out) const override;
    std::string_view TypeName() const override { return "Joystick"; }

private:
    Vec2 value() const { return pressed_ ? touchValue_ : axisValue_; }
    Vec2 ApplyDeadZone(Vec2 v) const;

    bool pressed_ = false;
    int pointerId_ = 0;
    float pixelScale_ = 1.0f;  // screen pixels per canvas unit, taken when the touch goes down
    Vec2 basePixels_{0};
    Vec2 knobPixels_{0};
    Vec2 touchValue_{0};
    Vec2 axisValue_{0};
};

}  // namespace eng
