/*
 * Turns a "PlayParticle" animation event into a short-lived copy of one foot's puff, with the
 * event's argument picking the foot. Another argument, or an empty template or foot, makes
 * nothing, yet the event is still reported as handled.
 */
#include "game/player/CharAnimationEventController.h"

#include "engine/core/World.h"

namespace game {

void CharAnimationEventController::PlayParticle(int index) {
    if (!player) return;
    const eng::Ref<eng::Object>* puff = nullptr;
    const eng::Ref<eng::Transform>* foot = nullptr;
    if (index == 1) {
        puff = &leftLegParticle;
        foot = &leftLeg;
    } else if (index == 2) {
        puff = &rightLegParticle;
        foot = &rightLeg;
    } else {
        return;
    }
    if (!*puff || !*foot) return;
    // Created at the root so it stays where the foot was.
    eng::Object& dust = world().Instantiate(**puff, (*foot)->position(), (*foot)->rotation(), nullptr);
    dust.SetActive(true);
    // Without this, every step would leave another object in the scene.
    world().Destroy(dust, 0.4);
}

bool CharAnimationEventController::OnAnimationEvent(std::string_view name, int argument) {
    if (name != "PlayParticle") return false;
    PlayParticle(argument);
    return true;
}

}  // namespace game
