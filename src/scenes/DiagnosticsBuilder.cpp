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
        // In the top left corner under the money counter, clear of the pads, the joystick and the panels.
        UiBox(label, {0, 1}, {24, -100}, {180, 28}, {0, 1});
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
