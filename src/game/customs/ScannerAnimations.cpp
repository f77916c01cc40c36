/*
 * Plays the station's entrance once at start as a chain of tweens, each later step launched by the
 * completion of the one before.
 */
#include "game/customs/ScannerAnimations.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"

namespace game {
namespace {

void Puff(const eng::Vec3& at) {
    if (GameManager::instance) GameManager::instance->VFX_Manager.SpawnVfx("puff", at);
}

}  // namespace

void ScannerAnimations::OnStart() {
    eng::Transform& t = transform();
    if (t.childCount() > 0) child = eng::Ref<eng::Transform>(t.GetChild(0));
    // Kept so that the head is lifted and dropped in y without losing its own z offset.
    const float headZ = child ? child->localPosition().z : 0.0f;
    if (child) child->SetLocalPosition(eng::Vec3(0, yOffset, headZ));
    // Read before the scale is zeroed, since it is the size the station grows back to.
    defaultScale = t.localScale();
    t.SetLocalScale(eng::Vec3(0));

    eng::Ref<ScannerAnimations> self(this);
    // With the default delay the growth runs from 5.0 to 5.7 seconds, and the head lands at 6.0.
    eng::Tween::Scale(t, defaultScale, 0.7f)
        .SetDelay(delay)
        .SetEase(eng::Ease::OutBounce)
        .OnComplete([self, headZ] {
            if (!self) return;
            Puff(self->transform().position());
            if (!self->child) return;
            self->child->object().SetActive(true);
            eng::Tween::LocalMove(*self->child, eng::Vec3(0, 0, headZ), 0.3f).OnComplete([self] {
                if (!self) return;
                Puff(self->transform().position());
                if (self->child) eng::Tween::PunchScale(*self->child, eng::Vec3(0, 0.2f, 0), 0.4f, 0, 0);
            });
        });
}

}  // namespace game
