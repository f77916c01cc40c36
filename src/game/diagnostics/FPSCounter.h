#pragma once
// A frame-rate label (rich text) refreshed twice a second; it can also cap the frame rate while shown.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class FPSCounter : public eng::Behaviour<FPSCounter> {
public:
    // Set by the program when it runs with its debug flag; the game scene shows its counter only then.
    static inline bool debugOverlay = false;

    bool displayFPS = false;
    eng::Ref<eng::Text> FPSDisplayTxt;
    bool clampFPS = false;
    int fpsCount = 0;

    void SetUpFPSCounter();

    // Whole frames per second for a frame of this many seconds: 0 for a frame of 0 or less (a paused
    // clock), at most the largest int.
    static int FramesPerSecond(float frameSeconds);
    static std::string Label(float frameSeconds) {
        return std::to_string(FramesPerSecond(frameSeconds)) + " FPS";
    }

    void OnStart() override;
    std::string_view TypeName() const override { return "FPSCounter"; }

private:
    eng::Routine Display();

    float fps_ = 0;
};

}  // namespace game
