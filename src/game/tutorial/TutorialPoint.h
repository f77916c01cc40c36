#pragma once
// The marker of one tutorial step: the player's arrow points at its object and its view is shown while the
// step is active. Only the controller shows the view.
#include <functional>

#include "engine/core/Component.h"

namespace game {

class TutorialPoint : public eng::Behaviour<TutorialPoint> {
public:
    int tutorialPointIndex = 0;
    bool findInstantlyNextTutorialPoint = true;  // false: the next step runs without a view or arrow target
    bool saveStep = true;                        // save the next index when this step completes
    eng::Ref<eng::Object> tutorialView;          // shown only while the step is active
    // When set, only this object's action completes the step: with two plates open, paying the other one
    // leaves the step waiting for the building it asked for.
    eng::Ref<eng::Object> completedBy;
    // Whether what the step asks for was already done before the step came (an upgrade bought early): checked
    // as the step starts, and a step already done completes at once instead of asking for it again.
    std::function<bool()> doneBefore;
    // The step a restarted game goes back to when it was saved at this one and what this one needs is gone
    // (the car it is about, the boxes it takes: vehicles and carried goods are not saved); -1 keeps this
    // step.
    int restartFrom = -1;
    // Whether what the step needs is there after a restart; empty: it never is.
    std::function<bool()> restored;

    void ShowView(bool shown) const;

    void OnEnable() override { ShowView(false); }
    std::string_view TypeName() const override { return "TutorialPoint"; }
};

}  // namespace game
