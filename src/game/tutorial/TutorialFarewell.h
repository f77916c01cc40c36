#pragma once
// The tutorial's last word: when the last step completes in play, its view (a banner saying that the
// checkpoint is now the player's) shows for a few seconds and goes. A game started after the tutorial
// was finished never shows it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace game {

class TutorialFarewell : public eng::Behaviour<TutorialFarewell> {
public:
    eng::Ref<eng::Object> view;  // hidden until the tutorial ends
    float showSeconds = 4.5f;

    // After the controller, which loads the saved step.
    int ExecutionOrder() const override { return 101; }
    void OnStart() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "TutorialFarewell"; }

private:
    eng::Routine Show();
    int seen_ = 0;  // the step seen last frame
};

}  // namespace game
