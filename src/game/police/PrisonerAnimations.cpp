/*
 * Turns the named events of the jump clip into calls on the PoliceCar found in the world and into
 * the removal of the model's parent.
 */
#include "game/police/PrisonerAnimations.h"

#include "engine/core/World.h"
#include "game/police/PoliceCar.h"

namespace game {

void PrisonerAnimations::LastJump() {
    if (auto* car = world().FindObjectOfType<PoliceCar>()) car->UpdateCount(1, true);
}

// The car checks while the prisoner still exists; Kill runs even when no car is found.
void PrisonerAnimations::CheckStatus() {
    if (auto* car = world().FindObjectOfType<PoliceCar>()) car->CheckStatus();
    Kill();
}

void PrisonerAnimations::Kill() {
    if (eng::Object* prisoner = gameObject().parentObject()) world().Destroy(*prisoner);
}

bool PrisonerAnimations::OnAnimationEvent(std::string_view name, int) {
    if (name == "LastJump") {
        LastJump();
    } else if (name == "CheckStatus") {
        CheckStatus();
    } else if (name == "Kill") {
        Kill();
    } else if (name == "TurnOnComponents") {
        TurnOnComponents();
    } else {
        // An unknown name is reported as not handled; TurnOnComponents counts as handled although
        // it does nothing.
        return false;
    }
    return true;
}

}  // namespace game
