#include "game/tutorial/TutorialController.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/UiRect.h"
#include "game/analytics/TandrelEventsManager.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/economy/Construction.h"
#include "game/player/Indicator.h"
#include "game/player/PlayerController.h"
#include "game/tutorial/TutorialPoint.h"

namespace game {

bool TutorialController::IsAt(TutorialStep step, const eng::Object& by) {
    if (!IsAt(step)) return false;
    const TutorialPoint* point = instance ? instance->activeTutorialPoint.get() : nullptr;
    // Before the first search (a construction restored built at start) the step's own point decides: any
    // building standing must not complete a step that asks for another.
    if (!point && instance && !instance->started_) point = instance->PointFor(Index(step));
    return !point || !point->completedBy || point->completedBy.get() == &by;
}

const TutorialPoint* TutorialController::PointFor(int step) {
    for (TutorialPoint* point : world().FindObjectsOfType<TutorialPoint>())
        if (point->tutorialPointIndex == step) return point;
    return nullptr;
}

const eng::Transform* TutorialController::ArrowTarget() {
    if (!instance || !instance->activeTutorialPoint || !PlayerController::instance) return nullptr;
    const Indicator* indicator = PlayerController::instance->tutorialIndicator.get();
    return indicator ? indicator->target.get() : nullptr;
}

float TutorialController::ViewBottom() {
    if (!instance || !instance->activeTutorialPoint) return 0;
    const eng::Object* view = instance->activeTutorialPoint->tutorialView.get();
    const eng::UiRect* rect = view && view->activeInTree() ? view->GetComponent<eng::UiRect>() : nullptr;
    return rect ? rect->WorldRect().max().y : 0;
}

void TutorialController::OnEnable() {
    activeTutorialIndex = SaveSystemManager::LoadField(SavedKeys::kTutorialIndex, activeTutorialIndex);
}

void TutorialController::OnStart() {
    RestartWhereDoable();
    started_ = true;
    if (startTutorialAtStart) FindActiveTutorialPoint();
}

void TutorialController::RestartWhereDoable() {
    if (!tutorialEnabled) return;
    for (TutorialPoint* point : world().FindObjectsOfType<TutorialPoint>()) {
        if (point->tutorialPointIndex != activeTutorialIndex || point->restartFrom < 0) continue;
        if (point->restored && point->restored()) return;
        eng::Debug::Log("Tutorial: step " + std::to_string(activeTutorialIndex) +
                        " needs what a restart does not bring back; starting again from step " +
                        std::to_string(point->restartFrom));
        activeTutorialIndex = point->restartFrom;
        SaveSystemManager::SaveField(SavedKeys::kTutorialIndex, activeTutorialIndex);
        return;
    }
}

void TutorialController::SaveCompletedAhead(TutorialStep step) {
    if (tutorialEnabled && IsAt(step))
        SaveSystemManager::SaveField(SavedKeys::kTutorialIndex, Index(step) + 1);
}

void TutorialController::AimIndicator(eng::Object* target) const {
    if (!PlayerController::instance) return;
    Indicator* indicator = PlayerController::instance->tutorialIndicator.get();
    if (!indicator) return;
    indicator->target = target ? eng::Ref<eng::Transform>(target->transform()) : eng::Ref<eng::Transform>();
}

void TutorialController::FindActiveTutorialPoint() {
    if (!tutorialEnabled) return;
    if (activeTutorialPoint && activeTutorialPoint->tutorialPointIndex == activeTutorialIndex) return;
    activeTutorialPoint.Reset();
    AimIndicator(nullptr);

    allTutorialPoints.clear();
    for (TutorialPoint* point : world().FindObjectsOfType<TutorialPoint>())
        allTutorialPoints.emplace_back(point);
    for (const eng::Ref<TutorialPoint>& point : allTutorialPoints) {
        if (point->tutorialPointIndex != activeTutorialIndex) continue;
        activeTutorialPoint = point;
        AimIndicator(&point->gameObject());
        point->ShowView(true);
        if (TandrelEventsManager::instance)
            TandrelEventsManager::instance->CallTutorialStepStarted(activeTutorialIndex,
                                                                    point->gameObject().name());
        // A step that asks for a building already standing (paid for before the step came), or for what the
        // player has already done, is done.
        const Construction* asked =
            point->completedBy ? point->completedBy->GetComponent<Construction>() : nullptr;
        if ((asked && asked->built()) || (point->doneBefore && point->doneBefore()))
            OnCompleteTutorialStep(activeTutorialIndex);
        return;
    }
}

void TutorialController::OnCompleteTutorialStep(int index) {
    // A completion before the first search still counts: a restarted game whose construction stands in full
    // completes its step from the construction's own start, before this controller's.
    if (!activeTutorialPoint && !started_) FindActiveTutorialPoint();
    if (!activeTutorialPoint) return;
    if (index >= 0 && index != activeTutorialIndex) return;
    // Held by value: the search below may replace the active point, or find none.
    const eng::Ref<TutorialPoint> completed = activeTutorialPoint;
    const std::string completedName = completed->gameObject().name();
    completed->ShowView(false);
    ++activeTutorialIndex;
    if (completed->saveStep) SaveSystemManager::SaveField(SavedKeys::kTutorialIndex, activeTutorialIndex);
    if (completed->findInstantlyNextTutorialPoint)
        FindActiveTutorialPoint();
    else
        AimIndicator(nullptr);  // the next step runs without a target
    if (!TandrelEventsManager::instance) return;
    // After the last step, or with the next point missing, the completed point names the event.
    const std::string name = activeTutorialPoint ? activeTutorialPoint->gameObject().name() : completedName;
    TandrelEventsManager::instance->CallTutorialStepCompleted(activeTutorialIndex, name);
}

}  // namespace game
