#pragma once
// Makes scene objects see-through (their materials' "_Transparency") while the player stands in its box,
// or when another component asks.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class Fader : public eng::Behaviour<Fader> {
public:
    static constexpr float kFadeSeconds = 0.2f;

    bool useNative = true;  // react to the player in this object's box; false disables the box
    std::vector<eng::Ref<eng::MeshRenderer>> ObjectsToDisappear;

    // 0 opaque, 1 see-through; materials without "_Transparency" are left alone.
    void Fade(float value);

    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "Fader"; }
};

}  // namespace game
