/*
 * Samples one frame's real duration every half second and writes it as a rate, using the label
 * text of FPSCounter.
 */
#include "game/diagnostics/FPSCounterTest.h"

#include "engine/core/World.h"
#include "game/diagnostics/FPSCounter.h"

namespace game {

void FPSCounterTest::OnStart() {
    // Has to stay above the early return, or a hidden label would lose the cap.
    if (clampFps) world().targetFrameRate = targetFrameRate;
    if (!displayFPS) {
        gameObject().SetActive(false);
        return;
    }
    SetUpFPSCounter();
}

void FPSCounterTest::SetUpFPSCounter() {
    StartRoutine(Display());
}

eng::Routine FPSCounterTest::Display() {
    for (;;) {
        co_await eng::WaitRealSeconds(0.5);
        const float frame = world().realDeltaTime();
        fps_ = frame > 0.0f ? 1.0f / frame : 0.0f;
        if (FPSDisplayTxt) FPSDisplayTxt->text = FPSCounter::Label(frame);
    }
}

}  // namespace game
