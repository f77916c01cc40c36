/*
 * Hands an item to the stacker once and credits its good when the flight is over.
 */
#include "game/player/Resource.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/player/Stacker.h"

namespace game {

void Resource::GotToStacker(Stacker& stacker) {
    if (pickedUp_) return;
    pickedUp_ = true;
    stacker.ReceiveItem(transform(), true);
    StartRoutine(CreditWhenLanded());
}

eng::Routine Resource::CreditWhenLanded() {
    // Relies on ReceiveItem having started the flight already; with no tween running, the credit
    // would come straight away.
    co_await eng::WaitWhile([this] { return eng::Tween::IsTweening(transform()); });
    if (GameManager::instance)
        GameManager::instance->resourcesManager.UpdateResourceCount(resourceCount, resourceIndex);
    credited_ = true;
}

}  // namespace game
