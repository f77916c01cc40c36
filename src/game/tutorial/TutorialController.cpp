#include "game/tutorial/TutorialController.h"

namespace game {

void TutorialController::OnCompleteTutorialStep(int index) {
    if (index >= 0 && index != activeTutorialIndex) return;
    ++activeTutorialIndex;
}

}  // namespace game
