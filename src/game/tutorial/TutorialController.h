#pragma once
// The tutorial's step machine. Gameplay components test `activeTutorialIndex` against a fixed step and then
// complete it with OnCompleteTutorialStep. Without a controller in the scene every test reads as past the
// last step, so nothing is locked.
#include "engine/core/Component.h"

namespace game {

class TutorialController : public eng::Behaviour<TutorialController> {
public:
    static constexpr int kFinishedIndex = 15;
    static inline eng::Ref<TutorialController> instance;

    bool tutrialEnabled = true;
    bool startTutorialAtStart = true;
    int activeTutorialIndex = 0;

    // The active step, or past the last step when there is no controller.
    static int ActiveIndex() { return instance ? instance->activeTutorialIndex : kFinishedIndex; }
    static bool IsAt(int step) { return ActiveIndex() == step; }

    void OnCompleteTutorialStep(int index);

    int ExecutionOrder() const override { return 100; }  // starts after the constructions have shown what they built
    void OnCreate() override { instance = eng::Ref<TutorialController>(this); }
    std::string_view TypeName() const override { return "TutorialController"; }
};

}  // namespace game
