/*
 * Starts tweens on widget properties by giving the general Float and Color functions a getter and
 * a setter for one field. The lambdas hold the widget's plain address, so it must stay put while
 * the tween runs.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace eng::Tween {

// The widget itself is the target (the tween ends with it) and the identity.

TweenHandle Fill(Image& image, float end, float duration) {
    Image* i = &image;
    return Float(
        image, i, [i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; }, end, duration);
}

TweenHandle Color(Image& image, Vec4 end, float duration) {
    Image* i = &image;
    // Overload resolution picks the getter and setter form here, so this does not call itself.
    return Color(
        image, i, [i] { return i->color; }, [i](Vec4 v) { i->color = v; }, end, duration);
}

TweenHandle Fade(CanvasGroup& group, float end, float duration) {
    CanvasGroup* g = &group;
    return Float(
        group, g, [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, end, duration);
}

TweenHandle SliderValue(Slider& slider, float end, float duration) {
    Slider* s = &slider;
    return Float(
        slider, s, [s] { return s->value; }, [s](float v) { s->value = v; }, end, duration);
}

}  // namespace eng::Tween
