/*
 * Starts either an endless scale tween or a single countdown, depending on the flags.
 */
#include "game/tutorial/LCPI_Effect.h"

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"

namespace game {

void LCPI_Effect::OnStart() {
    if (button) {
        defaultScale = transform().localScale().x;
        // From a start scale of 1 and a factor of 0.2 the element swings between 1 and 0.2, taking
        // 0.8 seconds each way.
        eng::Tween::Scale(transform(), defaultScale * scaleMultiplier, effectDuration)
            .SetLoops(-1, eng::LoopType::Yoyo);
    } else if (slider) {
        sliderC = eng::Ref<eng::Slider>(GetComponent<eng::Slider>());
        if (!sliderC) return;
        // The callback fires seconds later, when the element may be gone, so it tests a Ref
        // instead of using this.
        eng::Ref<LCPI_Effect> self(this);
        eng::Tween::SliderValue(*sliderC, 0.0f, sliderDuration).OnComplete([self] {
            if (!self) return;
            for (const eng::Ref<eng::Object>& o : self->list)
                if (o) o->SetActive(false);
        });
    }
}

}  // namespace game
