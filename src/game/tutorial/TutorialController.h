#pragma once
// The tutorial's step machine. It holds the index of the active step and shows that step's point; gameplay
// components test the active step against a named step (IsAt) and then complete it with
// OnCompleteTutorialStep. Without a controller in the scene every test reads as past the last step, so
// nothing is locked.
#include <vector>

#include "engine/core/Component.h"
#include "game/tutorial/TutorialStep.h"

namespace game {

class TutorialPoint;

class TutorialController : public eng::Behaviour<TutorialController> {
public:
    static constexpr int kFinishedIndex = Index(TutorialStep::Finished);
    static inline eng::Ref<TutorialController> instance;

    bool tutorialEnabled = true;       // while false no point is ever shown and no step completes
    bool startTutorialAtStart = true;  // look for the active step's point at start
    std::vector<eng::Ref<TutorialPoint>> allTutorialPoints;  // what the last search found
    eng::Ref<TutorialPoint> activeTutorialPoint;             // the active step's point, if one was found
    int activeTutorialIndex = 0;                             // the scene's first step, then the saved one

    // The active step, or past the last step when there is no controller.
    static int ActiveIndex() { return instance ? instance->activeTutorialIndex : kFinishedIndex; }
    static bool IsAt(TutorialStep step) { return ActiveIndex() == Index(step); }
    // At `step`, and its point waits for an action of `by` (or of anything).
    static bool IsAt(TutorialStep step, const eng::Object& by);
    // The active step comes before `step` (false without a controller).
    static bool IsBefore(TutorialStep step) { return ActiveIndex() < Index(step); }

    // What the player's arrow points at while a step is shown, if anything.
    static const eng::Transform* ArrowTarget();
    // Screen pixels from the top down to the bottom of the active step's view (0 while none is shown).
    static float ViewBottom();

    // Shows the point of the active step and aims the player's arrow at it.
    void FindActiveTutorialPoint();
    // Completes the active step when `index` is its number (or negative).
    void OnCompleteTutorialStep(int index);
    void OnCompleteTutorialStep(TutorialStep step) { OnCompleteTutorialStep(Index(step)); }
    // Saves `step` as completed while its completion is still to come, for a step whose effect is saved first
    // (the starting cash is in the money at once, the step completes when the pile has shrunk): a restart in
    // between must not offer the step, and its reward, again.
    void SaveCompletedAhead(TutorialStep step);

    // Starts after the constructions, so that what they show at start is there to be searched.
    int ExecutionOrder() const override { return 100; }
    void OnCreate() override { instance = eng::Ref<TutorialController>(this); }
    void OnEnable() override;
    void OnStart() override;
    std::string_view TypeName() const override { return "TutorialController"; }

private:
    void AimIndicator(eng::Object* target) const;
    // At start: a saved step that cannot be done from what a restart brings back goes back to the one that
    // brings it.
    void RestartWhereDoable();
    // The point of `step` in the scene, if there is one.
    const TutorialPoint* PointFor(int step);

    bool started_ = false;
};

}  // namespace game
