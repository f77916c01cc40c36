#pragma once
// The plain-text frame-rate label; unlike FPSCounter it applies its cap at start, shown or not.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class FPSCounterTest : public eng::Behaviour<FPSCounterTest> {
public:
    bool clampFps = false;
    int targetFrameRate = 60;
    bool displayFPS = false;
    eng::Ref<eng::Text> FPSDisplayTxt;

    void SetUpFPSCounter();

    void OnStart() override;
    std::string_view TypeName() const override { return "FPSCounterTest"; }

private:
    eng::Routine Display();

    float fps_ = 0;
};

}  // namespace game
