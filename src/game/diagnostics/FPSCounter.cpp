/*
 * Shows the rate of a single sampled frame, not an average, from a routine that waits in real
 * time. OnStart either switches the object off or starts that routine, and the frame cap is
 * applied only in the second case.
 */
#include "game/diagnostics/FPSCounter.h"

#include <climits>
#include <cmath>

#include "engine/core/World.h"

namespace game {

int FPSCounter::FramesPerSecond(float frameSeconds) {
    // Written as a negated test so that a NaN frame time also gives 0.
    if (!(frameSeconds > 0.0f)) return 0;
    // A float frame time carries rounding noise (1/60 s reads 59.99999): a thousandth keeps whole rates
    // whole.
    const double rate = std::floor(1.0 / static_cast<double>(frameSeconds) + 1e-3);
    // Converting a double beyond the int range is undefined, so the limit comes before the cast.
    if (rate >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(rate);
}

void FPSCounter::OnStart() {
    if (!displayFPS) {
        gameObject().SetActive(false);
        return;
    }
    SetUpFPSCounter();
}

void FPSCounter::SetUpFPSCounter() {
    if (clampFPS) world().targetFrameRate = fpsCount;
    StartRoutine(Display());
}

eng::Routine FPSCounter::Display() {
    for (;;) {
        co_await eng::WaitRealSeconds(0.5);
        const float frame = world().realDeltaTime();
        fps_ = frame > 0.0f ? 1.0f / frame : 0.0f;
        if (FPSDisplayTxt) FPSDisplayTxt->text = Label(frame);
    }
}

}  // namespace game
