// Developer aids: the frame-rate label (shown when the program runs with its debug flag) and the on-screen
// log, which stays off unless a developer turns its object on.
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/diagnostics/BuildDebugger.h"
#include "game/diagnostics/FPSCounter.h"
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"

namespace scenes {

void BuildDiagnostics(GameSceneContext& ctx) {
    eng::World& w = ctx.world;
    if (ctx.canvas) {
        auto& label = w.CreateObject("FPSCounter", ctx.canvas);
        // In the bottom left corner, below every panel: the top of the screen belongs to the counters and
        // the tutorial's banner.
        UiBox(label, {0, 0}, {12, 8}, {160, 26}, {0, 0});
        auto& text = label.AddComponent<eng::Text>();
        text.richText = true;
        text.align = eng::TextAlign::Left;
        text.fontSize = 20;
        text.color = palette::kMarking;
        auto& counter = label.AddComponent<game::FPSCounter>();
        counter.displayFPS = game::FPSCounter::debugOverlay;
        counter.FPSDisplayTxt = eng::Ref<eng::Text>(text);
    }

    auto& development = w.CreateObject("Development");
    development.AddComponent<game::BuildDebugger>();
    development.SetActive(false);
}

}  // namespace scenes
