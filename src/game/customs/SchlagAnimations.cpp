/*
 * Animates the barrier with chained tweens: the post grows in, then the boom, then the boom turns
 * down to -90 degrees about z. The parts' local heights are recorded when the boom has finished
 * growing, and Repair brings the parts back to them. Break throws the parts to their jump points,
 * and the landings in Break and Repair switch the broken effects on and off.
 */
#include "game/customs/SchlagAnimations.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"

namespace game {

void SchlagAnimations::OnStart() {
    if (stick) {
        defaultTransform = stick->localPosition();
        stick->SetLocalScale(eng::Vec3(0));
        stick->object().SetActive(false);
    }
    // Without a post the chain never starts: the boom stays hidden and no part heights are
    // recorded.
    if (!baseModel) return;
    baseModel->SetLocalScale(eng::Vec3(0));

    eng::Ref<SchlagAnimations> self(this);
    eng::Tween::Scale(*baseModel, eng::Vec3(1), scaleDuration)
        .SetDelay(delay)
        .SetEase(scaleEase)
        .OnComplete([self] {
            if (!self) return;
            if (GameManager::instance)
                GameManager::instance->VFX_Manager.SpawnVfx("puff", self->transform().position());
            if (!self->stick) return;
            self->stick->object().SetActive(true);
            eng::Tween::Scale(*self->stick, eng::Vec3(1), self->scaleDuration)
                .SetEase(self->scaleEase)
                .SetDelay(1.0f)
                .OnComplete([self] {
                    if (!self || !self->stick) return;
                    self->stick->object().SetActive(true);
                    eng::Tween::LocalRotate(*self->stick, eng::Vec3(0, 0, -90), 1.0f)
                        .SetEase(eng::Ease::OutBounce);
                    // Makes room for one height per part. A missing part keeps its slot, so the
                    // indices of both lists still match.
                    if (self->partsDefaultPositionY.size() < self->parts.size())
                        self->partsDefaultPositionY.resize(self->parts.size(), 0.0f);
                    for (std::size_t i = 0; i < self->parts.size(); ++i)
                        if (self->parts[i])
                            self->partsDefaultPositionY[i] = self->parts[i]->localPosition().y;
                });
        });
}

void SchlagAnimations::ShowVfx(bool shown) {
    for (auto& vfx : mainVFX)
        if (vfx) vfx->SetActive(shown);
}

void SchlagAnimations::Break() {
    eng::Ref<SchlagAnimations> self(this);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Parts and jump points pair up by index; a part without a point stays where it is.
        if (!parts[i] || i >= jumpPoints.size() || !jumpPoints[i]) continue;
        eng::Tween::Jump(*parts[i], jumpPoints[i]->position(), jumpPower, 3, 0.5f)
            .SetDelay(breakDelay)
            .OnComplete([self] {
                if (self) self->ShowVfx(true);
            });
    }
}

void SchlagAnimations::Repair() {
    eng::Ref<SchlagAnimations> self(this);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i]) continue;
        // A part with no recorded height keeps its current one. The target's x and z are 0, so a
        // part recorded at 0.8 moves to (0, 0.8, 0) in its parent's space.
        const float y =
            i < partsDefaultPositionY.size() ? partsDefaultPositionY[i] : parts[i]->localPosition().y;
        eng::Ref<eng::Transform> part = parts[i];
        eng::Tween::LocalMove(*part, eng::Vec3(0, y, 0), 0.3f).SetDelay(breakDelay).OnComplete([self, part] {
            if (!self) return;
            self->ShowVfx(false);
            // The first part to land clears the damage effects of all parts, not just its own.
            for (auto& each : self->parts)
                if (each)
                    if (eng::Object* damage = each->object().Child(0)) damage->SetActive(false);
            if (part) eng::Tween::PunchScale(*part, eng::Vec3(1), 0.3f, 0, 0);
        });
    }
}

}  // namespace game
