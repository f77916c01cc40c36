/*
 * Switches the step's view on or off, if it has one.
 */
#include "game/tutorial/TutorialPoint.h"

#include "engine/core/Object.h"

namespace game {

void TutorialPoint::ShowView(bool shown) const {
    if (tutorialView) tutorialView->SetActive(shown);
}

}  // namespace game
