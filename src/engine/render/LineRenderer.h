#pragma once
// A straight line between two world points, drawn while enabled and on an active object. The points stay
// where they were last set.
#include <array>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/RenderSystem.h"

namespace eng {

class LineRenderer final : public Behaviour<LineRenderer> {
public:
    float width = 0.05f;  // world units
    Vec4 color{1, 1, 1, 1};

    // index 0 or 1; any other index is refused with a warning.
    void SetPosition(int index, const Vec3& worldPoint);
    Vec3 GetPosition(int index) const;
    static constexpr int positionCount = 2;

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "LineRenderer"; }

private:
    friend class RenderSystem;
    std::array<Vec3, 2> points_{Vec3(0), Vec3(0)};
    RegistrySlot slot_;
};

}  // namespace eng
