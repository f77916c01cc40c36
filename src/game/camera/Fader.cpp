/*
 * Fades the listed renderers' materials between opaque and see-through, driven by the player
 * entering and leaving the trigger box or by direct calls to Fade.
 */
#include "game/camera/Fader.h"

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MaterialTweens.h"

namespace game {
namespace {
constexpr const char* kTransparency = "_Transparency";
}

void Fader::OnStart() {
    if (auto* box = GetComponent<eng::BoxCollider>()) {
        box->SetIsTrigger(true);
        // Without the box there are no trigger events, but Fade still works for other callers.
        box->SetEnabled(useNative);
    }
    gameObject().SetActive(true);
    Fade(0);
}

void Fader::OnTriggerEnter(eng::Collider& other) {
    if (useNative && other.gameObject().CompareTag("Player")) Fade(1);
}

void Fader::OnTriggerExit(eng::Collider& other) {
    if (useNative && other.gameObject().CompareTag("Player")) Fade(0);
}

void Fader::Fade(float value) {
    for (const eng::Ref<eng::MeshRenderer>& renderer : ObjectsToDisappear) {
        if (!renderer) continue;
        for (const auto& material : renderer->materials()) {
            // Ends a fade still under way, so leaving the box within 0.2 s of entering does not
            // leave two tweens pulling the same value apart.
            eng::Tween::Kill(*material);
            if (material->HasProperty(kTransparency))
                eng::Tween::MaterialFloat(*material, kTransparency, value, kFadeSeconds)
                    .SetEase(eng::Ease::Linear);
        }
    }
}

}  // namespace game
