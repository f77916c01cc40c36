#pragma once
// Lines up the active children that have a UiRect, one after another, vertically or horizontally, at
// their own sizes (sizeDelta), the block placed by `childAlignment` inside the padding. It owns those
// children's anchors and anchored positions. Layout runs whenever the UI is drawn or touched, so added
// or removed children fall into place by themselves; Apply() does it at once.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

class LayoutGroup : public Behaviour<LayoutGroup> {
public:
    enum class Direction : std::uint8_t { Vertical, Horizontal };
    enum class Alignment : std::uint8_t {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Direction direction = Direction::Vertical;
    float spacing = 0;
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;

    void Apply();
    // Lays the children out inside a rect of this size (canvas units).
    void Arrange(Vec2 rectSize);

    std::string_view TypeName() const override { return "LayoutGroup"; }
};

}  // namespace eng
