/*
 * Re-aims the player's arrow every frame, but only while the active tutorial point sits on this
 * same object. During other steps it leaves the controller's aim alone.
 */
#include "game/tutorial/TutorialDetour.h"

#include "engine/core/Object.h"
#include "game/player/Indicator.h"
#include "game/player/PlayerController.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialPoint.h"

namespace game {

void TutorialDetour::OnUpdate() {
    const TutorialController* tutorial = TutorialController::instance.get();
    PlayerController* player = PlayerController::instance.get();
    if (!tutorial || !player || !player->tutorialIndicator || !pickUp) return;
    const TutorialPoint* active = tutorial->activeTutorialPoint.get();
    if (!active || &active->gameObject() != &gameObject()) return;
    // With empty hands and three boxes waiting the arrow goes to the pile; with no boxes there it
    // stays on the point.
    const bool fetch = player->HandPileCount() == 0 && pickUp->childCount() > 0;
    player->tutorialIndicator->target = eng::Ref<eng::Transform>(fetch ? *pickUp : transform());
}

}  // namespace game
