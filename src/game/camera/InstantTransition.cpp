#include "game/camera/InstantTransition.h"

#include "engine/core/Object.h"
#include "game/core/GameManager.h"

namespace game {

void InstantTransition::OnStart() {
    StartRoutine(RequestRoutine());
}

eng::Routine InstantTransition::RequestRoutine() {
    // Two frame ends, so every start-up of the scene (the slots' cameras included) has run.
    co_await eng::WaitEndOfFrame();
    co_await eng::WaitEndOfFrame();
    const float result =
        GameManager::instance ? GameManager::instance->transitionManager.DoTransition(transitionTo) : -1.0f;
    if (result < 0) gameObject().SetActive(false);
}

}  // namespace game
