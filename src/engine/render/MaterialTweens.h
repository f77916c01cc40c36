#pragma once
// Tweens on a material instance's named floats. The instance is the tween's identity: kill or query the
// same instance (a renderer's own material, see MeshRenderer::material) that was animated.
#include <string>

#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace eng::Tween {

// Dropped without completion if the material goes first. A property the material lacks stays absent:
// the tween still runs (and counts for IsTweening) but writes nothing.
TweenHandle MaterialFloat(Material& material, const std::string& property, float end, float duration);
int Kill(const Material& material);
bool IsTweening(const Material& material);

}  // namespace eng::Tween
