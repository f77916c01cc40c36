// The short showcase scenes, each presenting one moment of the game on the first car lane:
//   "CPI 1": the lane's scanner stands broken until the player repairs it at its pad; a bridge pad lets more
//            cars queue; a car speeds past on the service road; a pulsing call to action with a countdown.
//   "CPI 2": a car rolls up to the scanner while a bubble asks whether it may pass, yes and then no; the
//            queued cars appear, then the closing panel.
// Each has the managers of the game scene, the analytics manager among them, since the lane reports to it.
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/core/InGamePanel.h"
#include "game/customs/Car.h"
#include "game/customs/Customs.h"
#include "game/customs/Scanner.h"
#include "game/customs/ScannerAnimations.h"
#include "game/tutorial/CPI1_Trigger.h"
#include "game/tutorial/CPI2_CAR.h"
#include "game/tutorial/CPI2_HUD.h"
#include "game/tutorial/CPI3_Bridge.h"
#include "game/tutorial/CPI3_Car.h"
#include "game/tutorial/CPI3_Trigger.h"
#include "game/tutorial/LCPI_Effect.h"
#include "scenes/GameScene.h"
#include "scenes/LaneKit.h"

namespace scenes {
namespace {

using eng::MeshKind;

constexpr float kLaneX = layout::kCarLane1X;
constexpr float kPadX = kLaneX - 3.0f;  // the lane's pads stand on its west side

// The parts of the game scene a showcase plays on: managers, panel, ground, player, the first lane, cameras.
game::Customs& BuildStage(GameSceneContext& ctx) {
    BuildCore(ctx);
    BuildFeedback(ctx);
    BuildDiagnostics(ctx);  // the frame rate with --debug, as in the game
    BuildEnvironment(ctx);
    BuildPlayer(ctx);
    game::Customs& lane = BuildCarLane(ctx, CarLaneSpec{});
    BuildCameras(ctx);
    return lane;
}

// The lane's cars play this showcase; in the scanner repair the scanner station grows in sooner.
void SetShowcase(const GameSceneContext& ctx, game::Customs& lane, game::CarShowcase showcase) {
    if (ctx.gameManager && ctx.gameManager->carPrefab)
        if (auto* car = ctx.gameManager->carPrefab->GetComponent<game::Car>()) car->showcase = showcase;
    if (showcase != game::CarShowcase::ScannerRepair || !lane.scanner) return;
    if (auto* station = lane.scanner->gameObject().GetComponentInChildren<game::ScannerAnimations>())
        station->delay = 1.0f;
}

// A car body like the lane's, standing on its own (for the showcase's scripted cars).
eng::Object& CarBody(eng::World& w, const GameSceneContext& ctx, eng::Object& parent, int style,
                     const Vec3& at) {
    const eng::Object& source = *ctx.gameManager->carPrefab->Child(style);
    eng::Object& body = w.Instantiate(source, &parent);
    body.SetActive(true);
    body.transform().SetLocalPosition(at);
    body.transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
    return body;
}

// The closing call to action: a "PLAY NOW" button that pulses and a countdown bar that hides itself. Over
// the play it stands at the top, under the counters, where it covers neither the decision buttons nor the
// pads; on a closing panel it stands low.
eng::Object& CallToAction(eng::World& w, eng::Object& panel, bool shown, bool overPlay) {
    auto& group = w.CreateObject("CallToAction", &panel);
    UiFill(group);
    auto& button = w.CreateObject("PlayNow", &group);
    if (overPlay)
        UiBox(button, {0.5f, 1}, {0, -150}, {300, 96});
    else
        UiBox(button, {0.5f, 0.16f}, {0, 0}, {340, 110});
    UiPicture(button, "rounded", lanecolors::kYes);
    UiLabel(w, button, "Label", {0.5f, 0.5f}, {0, 0}, {320, 90}, 48, "PLAY NOW");
    auto& pulse = button.AddComponent<game::LCPI_Effect>();
    pulse.button = true;
    pulse.scaleMultiplier = 1.12f;  // a gentle beat
    auto& bar = w.CreateObject("Countdown", &group);
    if (overPlay)
        UiBox(bar, {0.5f, 1}, {0, -214}, {300, 14});
    else
        UiBox(bar, {0.5f, 0.08f}, {0, 0}, {360, 18});
    auto& slider = bar.AddComponent<eng::Slider>();
    slider.fillColor = palette::kMarking;
    auto& countdown = bar.AddComponent<game::LCPI_Effect>();
    countdown.slider = true;
    countdown.list = {eng::Ref<eng::Object>(bar)};
    group.SetActive(shown);
    return group;
}

}  // namespace

void BuildShowcaseScene1(eng::World& w) {
    GameSceneContext ctx{w};
    game::Customs& lane = BuildStage(ctx);
    SetShowcase(ctx, lane, game::CarShowcase::ScannerRepair);

    // The working scanner waits hidden; a dark, smoking wreck stands in its place.
    eng::Object& working = lane.scanner->gameObject();
    working.SetActive(false);
    auto& broken = Group(w, nullptr, "BrokenScanner", working.transform().position());
    // The wreck lies off the road, so that the queued cars wait beside it rather than stand inside it.
    Prim(w, &broken, "FallenPost", MeshKind::Cube, {-2.6f, 0.6f, 0.2f}, {0.4f, 1.2f, 0.4f}, palette::kDark,
         {0, 0, 25});
    Prim(w, &broken, "Post", MeshKind::Cube, {2.3f, 1.2f, 0}, {0.4f, 2.4f, 0.4f}, palette::kDark);
    Prim(w, &broken, "Beam", MeshKind::Cube, {3.3f, 0.25f, 1.6f}, {0.5f, 0.35f, 4.2f}, palette::kDark,
         {0, 8, 0});
    Flames(w, broken, "Smoke", {0, 1.0f, 0}, lanecolors::kSmoke, 2.0f).gameObject().SetActive(true);

    auto& repairPad = Group(w, nullptr, "RepairScannerPad", {kPadX, 0, layout::kScannerZ});
    auto& repair = repairPad.AddComponent<game::CPI1_Trigger>();
    repair.fill = eng::Ref<eng::Image>(Pad(w, repairPad, palette::kOrange, "REPAIR"));
    repair.workingScanner = eng::Ref<eng::Object>(working);
    repair.brokerScanner = eng::Ref<eng::Object>(broken);

    // The bridge: a second deck south of the queue, so that five cars fit.
    lane.maxCar = 3;
    auto& bridge = Group(w, nullptr, "Bridge", {kLaneX, 0, -14});
    bridge.AddComponent<game::CPI3_Bridge>();
    Prim(w, &bridge, "Deck", MeshKind::Cube, {0, 0.12f, 0}, {4.2f, 0.2f, 6}, palette::kWood);
    for (float x : {-2.2f, 2.2f})
        Prim(w, &bridge, "Rail", MeshKind::Cube, {x, 0.55f, 0}, {0.15f, 0.7f, 6}, palette::kWhite);
    bridge.SetActive(false);
    auto& bridgePad = Group(w, nullptr, "BuildBridgePad", {kPadX, 0, -8});
    auto& build = bridgePad.AddComponent<game::CPI3_Trigger>();
    build.fill = eng::Ref<eng::Image>(Pad(w, bridgePad, palette::kMarking, "BRIDGE"));
    build.Bridge = eng::Ref<eng::Object>(bridge);
    build.customs = eng::Ref<game::Customs>(lane);

    // A car speeding north on the service road east of the lane.
    auto& passing = Group(w, nullptr, "PassingCar", {kLaneX + 6, 0.05f, -20});
    CarBody(w, ctx, passing, 1, Vec3(0));
    passing.AddComponent<eng::Rigidbody>();
    passing.AddComponent<eng::BoxCollider>().size = {1.6f, 1.2f, 2.6f};
    passing.AddComponent<game::CPI3_Car>().speed = 0.4f;

    CallToAction(w, ctx.panel->gameObject(), true, true);
}

void BuildShowcaseScene2(eng::World& w) {
    GameSceneContext ctx{w};
    game::Customs& lane = BuildStage(ctx);
    SetShowcase(ctx, lane, game::CarShowcase::RollingCar);
    lane.maxCar = 0;  // the showcase brings its own car

    auto& car = Group(w, nullptr, "RollingCar", {kLaneX, 0.05f, layout::kScannerZ});
    CarBody(w, ctx, car, 0, {0, 0, -14});
    car.AddComponent<game::CPI2_CAR>().moveEase = eng::Ease::OutCubic;

    auto& queue = Group(w, nullptr, "QueuedCars", {kLaneX, 0.05f, 0});
    for (int i = 0; i < 3; ++i)
        CarBody(w, ctx, queue, (i + 1) % 4, {0, 0, -3.0f - 3.2f * static_cast<float>(i)});
    queue.SetActive(false);

    eng::Object& panel = ctx.panel->gameObject();
    auto& holder = w.CreateObject("BubbleHolder", &panel);
    // Up and to the left of the scanner, clear of the car it asks about.
    UiBox(holder, {0.3f, 0.74f}, {0, 0}, {260, 260});
    holder.AddComponent<eng::Animator>().SetEnabled(false);
    auto& bubbleObject = w.CreateObject("Bubble", &holder);
    UiBox(bubbleObject, {0.5f, 0.5f}, {0, 0}, {240, 200});
    UiPicture(bubbleObject, "rounded", palette::kWhite);
    eng::Text& question = UiLabel(w, bubbleObject, "Question", {0.5f, 0.5f}, {0, 0}, {200, 180}, 120, "?");
    question.color = palette::kDark;
    auto mark = [&](const std::string& name, const std::string& sprite, const Vec4& color) -> eng::Object& {
        auto& o = w.CreateObject(name, &holder);
        UiBox(o, {0.5f, 0.5f}, {90, -90}, {110, 110});
        UiPicture(o, sprite, color);
        o.SetActive(false);
        return o;
    };
    auto& hud = bubbleObject.AddComponent<game::CPI2_HUD>();
    hud.yes = eng::Ref<eng::Object>(mark("Yes", "check", lanecolors::kYes));
    hud.no = eng::Ref<eng::Object>(mark("No", "cross", lanecolors::kNo));
    hud.cars = eng::Ref<eng::Object>(queue);
    hud.secondSprite = "circle";

    auto& ad = w.CreateObject("AdPanel", &panel);
    UiFill(ad);
    auto& shade = ad.AddComponent<eng::Image>();
    shade.color = {0.05f, 0.07f, 0.12f, 0.7f};
    UiLabel(w, ad, "Title", {0.5f, 0.6f}, {0, 0}, {520, 120}, 64, "Run the border!");
    CallToAction(w, ad, true, false);
    ad.SetActive(false);
    hud.adPanel = eng::Ref<eng::Object>(ad);
}

}  // namespace scenes
