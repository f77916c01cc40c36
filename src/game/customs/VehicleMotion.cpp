/*
 * Moves a vehicle by tweens on its transform, as free functions that need no vehicle class. Both
 * return at once and the rest happens in completion callbacks, which hold Refs because the vehicle
 * or its collider may be gone by then.
 */
#include "game/customs/VehicleMotion.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"

namespace game {

void DriveToPlace(eng::Transform& vehicle, eng::BoxCollider* collider, const eng::Vec3& place, float duration,
                  eng::Ease ease) {
    if (collider) collider->SetEnabled(false);
    if (eng::Tween::IsTweening(vehicle)) eng::Tween::Kill(vehicle);
    // A null collider is allowed: the vehicle drives the same way and nothing is switched.
    eng::Ref<eng::BoxCollider> box(collider);
    eng::Tween::LocalMove(vehicle, place, duration).SetEase(ease).OnComplete([box] {
        if (box) box->SetEnabled(true);
    });
}

void SmashOut(eng::Transform& vehicle, const eng::Vec3& exitAt, float driveTime,
              std::function<void()> onSquashed) {
    eng::Ref<eng::Transform> self(vehicle);
    const eng::Vec3 s = vehicle.localScale();
    eng::Tween::Scale(vehicle, eng::Vec3(s.x, s.y + 0.5f, s.z - 0.3f), 0.3f)
        .OnComplete([self, onSquashed = std::move(onSquashed)] {
            if (!self) return;
            // Read at the end of the stretch: a starting height of 2 is 2.5 here and ends at 1.8.
            const eng::Vec3 squashed = self->localScale();
            eng::Tween::Scale(*self, squashed + eng::Vec3(0, -0.7f, 0.5f), 0.2f);
            if (onSquashed) onSquashed();
        });
    eng::Tween::Move(vehicle, exitAt, driveTime)
        .SetEase(eng::Ease::Linear)
        .SetDelay(0.25f)
        .OnComplete([self] {
            if (!self) return;
            eng::Tween::Kill(*self);
            self->object().world().Destroy(self->object());
        });
}

}  // namespace game
