/*
 * Plays a road piece's entrance as two independent tween chains started on every enable: one moves
 * it up and down, the other tilts it. Each later step is started from the completion of the one
 * before, and the piece always lands at local height 0, keeping its x and z.
 */
#include "game/customs/RoadAnimations.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"

namespace game {

void RoadAnimations::OnEnable() {
    eng::Transform& t = transform();
    eng::Vec3 start = t.localPosition();
    // The offset is added to the current height, not to a stored one. A piece resting at 0 with
    // the default of -1 starts at -1, rises to 5 and falls back to 0.
    start.y += startOffsetYpos;
    t.SetLocalPosition(start);
    const eng::World& w = world();
    if (rotate)
        eng::Tween::LocalRotate(t, eng::Vec3(startOffsetXrot, 0, 0),
                                w.deltaTime() > 0 ? w.deltaTime() : static_cast<float>(w.fixedStep));
    const eng::Vec3 rest(start.x, 0, start.z);
    eng::Ref<RoadAnimations> self(this);

    if (jump) {
        eng::Tween::LocalMove(t, eng::Vec3(start.x, jumpHeight, start.z), jumpDuration)
            .SetEase(eng::Ease::Linear)
            .OnComplete([self, rest] {
                if (!self) return;
                eng::Transform& piece = self->transform();
                const eng::Vec3 punch(self->punchPower);
                eng::Tween::PunchScale(piece, punch, self->punchDuration, 0, 0);
                // With the defaults the fall begins 0.1 s after the 0.5 s rise and takes 0.2 s, so
                // the piece lands at about 0.8 s.
                eng::Tween::LocalMove(piece, rest, self->fallDuration)
                    .SetEase(eng::Ease::Linear)
                    .SetDelay(0.1f)
                    .OnComplete([self, punch] {
                        if (!self) return;
                        if (GameManager::instance)
                            GameManager::instance->VFX_Manager.SpawnVfx("roadDust",
                                                                        self->transform().position());
                        eng::Tween::PunchScale(self->transform(), punch, self->punchDuration, 0, 0);
                    });
            });
    }
    if (rotate) {
        // With the defaults this takes 0.3 s and the tilt back 0.2 s, so the piece is level again
        // at about 0.5 s, as the rise ends.
        eng::Tween::LocalRotate(t, eng::Vec3(finalRotOnJump, 0, 0), rotationDuration)
            .SetEase(upEase)
            .OnComplete([self] {
                if (self)
                    eng::Tween::LocalRotate(self->transform(), eng::Vec3(0), self->fallDuration)
                        .SetEase(self->downEase);
            });
    }
}

}  // namespace game
