/*
 * Compares the tutorial's step index with last frame's and, when it crosses the finished index,
 * starts a routine that shows the view for a while.
 */
#include "game/tutorial/TutorialFarewell.h"

#include "game/tutorial/TutorialController.h"

namespace game {

void TutorialFarewell::OnStart() {
    if (view) view->SetActive(false);
    // A game loaded at 15 begins with 15 here, so OnUpdate sees no crossing.
    seen_ = TutorialController::ActiveIndex();
}

void TutorialFarewell::OnUpdate() {
    const int now = TutorialController::ActiveIndex();
    const bool ended =
        seen_ < TutorialController::kFinishedIndex && now >= TutorialController::kFinishedIndex;
    seen_ = now;
    if (ended && TutorialController::instance) StartRoutine(Show());
}

eng::Routine TutorialFarewell::Show() {
    if (view) view->SetActive(true);
    co_await eng::WaitSeconds(showSeconds);
    if (view) view->SetActive(false);
}

}  // namespace game
