#pragma once
// Tweens of UI properties. Each is identified by its widget: kill or query it with that widget's address
// (Tween::Kill(&image), Tween::IsTweening(&group)). Transform tweens (punch, shake, scale) on UI elements
// use the element's transform as usual.
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

class Image;
class CanvasGroup;
class Slider;

namespace Tween {

TweenHandle Fill(Image& image, float end, float duration);
TweenHandle Color(Image& image, Vec4 end, float duration);
TweenHandle Fade(CanvasGroup& group, float end, float duration);
TweenHandle SliderValue(Slider& slider, float end, float duration);

}  // namespace Tween
}  // namespace eng
