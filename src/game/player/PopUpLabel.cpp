#include "game/player/PopUpLabel.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace game {

void PopUpLabel::OnEnable() {
    eng::Transform& t = transform();
    t.SetLocalScale(eng::Vec3(0.6f));
    eng::Tween::Scale(t, eng::Vec3(1), 0.25f).SetEase(eng::Ease::OutBack);
    eng::Tween::LocalMoveY(t, t.localPosition().y + rise, lifetime).SetEase(eng::Ease::OutSine);
    if (auto* group = GetComponent<eng::CanvasGroup>())
        eng::Tween::Fade(*group, 0.0f, lifetime * 0.4f).SetDelay(lifetime * 0.6f);
    world().Destroy(gameObject(), lifetime);
}

}  // namespace game
