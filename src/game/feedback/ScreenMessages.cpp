/*
 * Say forwards to the one registered instance, whose Show chains two tweens: a quick fade in, then
 * a delayed fade out that clears the stored text.
 */
#include "game/feedback/ScreenMessages.h"

#include "engine/ui/UiTweens.h"

namespace game {

void ScreenMessages::OnCreate() {
    instance = eng::Ref<ScreenMessages>(this);
}

void ScreenMessages::OnDestroy() {
    // A newer instance that has registered since stays registered.
    if (instance.get() == this) instance = eng::Ref<ScreenMessages>();
}

void ScreenMessages::OnStart() {
    if (group) group->alpha = 0;
}

void ScreenMessages::Say(const std::string& text) {
    if (instance) instance->Show(text);
}

void ScreenMessages::Show(const std::string& text) {
    if (!group || !label) return;
    shown_ = text;
    label->text = text;
    // An earlier message's fade out could otherwise dim the new one.
    eng::Tween::Kill(group.get());
    eng::Ref<ScreenMessages> self(this);
    eng::Tween::Fade(*group, 1.0f, 0.15f).OnComplete([self] {
        if (!self || !self->group) return;
        eng::Tween::Fade(*self->group, 0.0f, self->fadeSeconds)
            .SetDelay(self->showSeconds)
            .OnComplete([self] {
                if (self) self->shown_.clear();
            });
    });
}

}  // namespace game
