/*
 * Animates a material's float by name, with the material's address as the key for killing and
 * querying.
 */
#include "engine/render/MaterialTweens.h"

namespace eng::Tween {

TweenHandle MaterialFloat(Material& material, const std::string& property, float end, float duration) {
    Material* m = &material;
    // The lambdas copy the name because the caller's string may be gone before they run.
    return Float(
        material, m, [m, property] { return m->GetFloat(property); },
        [m, property](float v) { m->SetFloat(property, v); }, end, duration);
}

int Kill(const Material& material) {
    return Kill(static_cast<const void*>(&material));
}
bool IsTweening(const Material& material) {
    return IsTweening(static_cast<const void*>(&material));
}

}  // namespace eng::Tween
