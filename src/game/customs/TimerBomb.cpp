/*
 * Runs the shake and a fuse routine of the same length side by side; the routine then swaps the
 * dynamite for the explosion, hides the rails and finally destroys the bomb's object.
 */
#include "game/customs/TimerBomb.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/customs/Customs.h"

namespace game {

void TimerBomb::BOOM(Customs* customs) {
    if (dynamite) eng::Tween::ShakeScale(dynamite->transform(), time, eng::Vec3(1), 10, 90, true);
    StartRoutine(Fuse(eng::Ref<Customs>(customs), customs != nullptr));
}

eng::Routine TimerBomb::Fuse(eng::Ref<Customs> customs, bool hasLane) {
    co_await eng::WaitSeconds(time);
    if (dynamite) {
        // The shake may still be in its last moments when the fuse ends.
        eng::Tween::Kill(dynamite->transform());
        dynamite->SetActive(false);
    }
    if (explosion) explosion->SetActive(true);
    // A lane that went away meanwhile has no rails left to hide.
    if (hasLane && customs) customs->RailsHide(true);
    co_await eng::WaitSeconds(5);
    world().Destroy(gameObject());
}

}  // namespace game
