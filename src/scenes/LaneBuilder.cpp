// A car lane: an asphalt road toward the border (+z) that builds itself piece by piece, the waiting line, the
// scanner station with its sweeping light curtain and pad, the exit barrier with its pad and repair pad, the
// lane's money pile, the decision panel with its close-up camera; and the car and cash-bundle templates.
//
// Along a lane (cars drive +z):   spawn z -24 | line places 4..0 at z -10..2 | scanner z 2
//   | car waits z 7.5 beside the pile | barrier z 9.5 | exit z 50. The pads are on the plaza side (west).
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameManager.h"
#include "game/core/InGamePanel.h"
#include "game/customs/Car.h"
#include "game/customs/CarItem.h"
#include "game/customs/Customs.h"
#include "game/customs/RoadAnimations.h"
#include "game/customs/ScanControl.h"
#include "game/player/MoneyAppearEffect.h"
#include "game/player/MoneyPile.h"
#include "game/player/WalkRound.h"
#include "scenes/GameScene.h"
#include "scenes/LaneKit.h"
#include "scenes/MoneyPileBuilder.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using eng::MeshKind;

constexpr float kRoadWidth = 3.4f;
constexpr float kRoadTop = 0.07f;  // just above the plaza
constexpr float kPieceLength = 6.0f;
constexpr float kRoadStart = -24.0f;
constexpr int kPieces = 12;
constexpr float kScannerZ = layout::kScannerZ;
constexpr float kCarLength = 2.6f;  // shorter than the line's spacing
constexpr float kCarWidth = 1.6f;
constexpr float kPadX = -3.0f;  // lane-local x of the pads, on the plaza side

namespace colors = lanecolors;

// --- the car template ---------------------------------------------------------------------------------

struct BodyStyle {
    const char* name;
    Vec4 color;
    float hullHeight;
    float cabinZ, cabinLength;  // cabin 0 length: none
};

void Wheels(eng::World& w, eng::Object& hull, float length, float hullCentre) {
    for (float x : {-kCarWidth * 0.5f, kCarWidth * 0.5f})
        for (float z : {-length * 0.32f, length * 0.32f})
            Part(w, hull, "Wheel", MeshKind::Cylinder, {x, 0.28f - hullCentre, z}, {0.56f, 0.12f, 0.56f},
                 colors::kTyre, {0, 0, 90});
}

// A body: its hull carries the renderer the x-ray scans, and every detail (cabin, roof, wheels, lights)
// turns see-through with it. The terrorist van's first two children (its cabin and roof rack) have feeds of
// their own.
eng::Object& Body(eng::World& w, eng::Object& car, const BodyStyle& style, bool terrorist) {
    const float length = kCarLength;
    const float h = style.hullHeight;
    const float hullCentre = 0.25f + h * 0.5f;
    auto& hull = Scanned(w, &car, style.name, MeshKind::Cube, {0, hullCentre, 0}, {kCarWidth, h, length},
                         style.color, true, false);
    // Parts are placed from the car's floor.
    auto at = [&](float x, float y, float z) { return Vec3(x, y - hullCentre, z); };
    const float cabinBase = 0.25f + h;
    if (style.cabinLength > 0) {
        auto& cabin = Part(w, hull, "Cabin", MeshKind::Cube, at(0, cabinBase + 0.27f, style.cabinZ),
                           {kCarWidth - 0.18f, 0.54f, style.cabinLength}, colors::kGlass);
        auto& roof = Part(
            w, hull, terrorist ? "RoofRack" : "Roof", MeshKind::Cube, at(0, cabinBase + 0.58f, style.cabinZ),
            {kCarWidth - 0.14f, 0.1f, style.cabinLength + 0.06f}, terrorist ? colors::kSteel : style.color);
        if (terrorist)
            for (eng::Object* o : {&cabin, &roof}) {
                auto& scan = o->AddComponent<game::ScanControl>();
                scan.onCar = true;
                scan.SetEnabled(false);
            }
    }
    for (float x : {-0.5f, 0.5f}) {
        Part(w, hull, "Headlight", MeshKind::Cube, at(x, 0.62f, length * 0.5f), {0.34f, 0.16f, 0.06f},
             colors::kHeadlight);
        Part(w, hull, "TailLight", MeshKind::Cube, at(x, 0.62f, -length * 0.5f), {0.34f, 0.14f, 0.06f},
             colors::kTailLight);
    }
    Part(w, hull, "Bumper", MeshKind::Cube, at(0, 0.33f, length * 0.5f + 0.04f),
         {kCarWidth + 0.04f, 0.14f, 0.1f}, palette::kDark);
    Wheels(w, hull, length, hullCentre);
    std::vector<eng::MeshRenderer*> details;
    hull.GetComponentsInChildren(details);
    for (eng::MeshRenderer* r : details) r->scanWithParent = r->gameObject().parentObject() != &car;
    return hull;
}

// Contraband: warning-red shapes with yellow details that glow through the x-ray; level 1 uses models 0-2,
// level 2 models 3-5.
void ContrabandModels(eng::World& w, eng::Object& group) {
    constexpr Vec4 kRed = colors::kContraband, kYellow = colors::kContrabandAccent;
    auto& pistol = Scanned(w, &group, "Pistol", MeshKind::Cube, {0, 0.2f, 0.05f}, {0.14f, 0.14f, 0.46f}, kRed,
                           false, false);
    Part(w, pistol, "Grip", MeshKind::Cube, {0, -0.12f, -0.16f}, {0.12f, 0.26f, 0.14f}, kRed);
    Part(w, pistol, "Trigger", MeshKind::Cube, {0, -0.07f, -0.04f}, {0.04f, 0.08f, 0.06f}, kYellow);

    auto& dynamite = Scanned(w, &group, "Dynamite", MeshKind::Cylinder, {-0.12f, 0.16f, 0},
                             {0.13f, 0.26f, 0.13f}, kRed, false, false);
    Part(w, dynamite, "Stick2", MeshKind::Cylinder, {0.13f, 0, 0}, {0.13f, 0.26f, 0.13f}, kRed);
    Part(w, dynamite, "Stick3", MeshKind::Cylinder, {0.26f, 0, 0}, {0.13f, 0.26f, 0.13f}, kRed);
    Part(w, dynamite, "Tape", MeshKind::Cube, {0.13f, 0, 0}, {0.42f, 0.08f, 0.15f}, kYellow);

    auto& grenade = Scanned(w, &group, "Grenade", MeshKind::Sphere, {0, 0.18f, 0}, {0.26f, 0.3f, 0.26f}, kRed,
                            false, false);
    Part(w, grenade, "Pin", MeshKind::Cube, {0, 0.17f, 0}, {0.08f, 0.08f, 0.08f}, kYellow);

    auto& rifle =
        Scanned(w, &group, "Rifle", MeshKind::Cube, {0, 0.16f, 0}, {0.12f, 0.12f, 0.95f}, kRed, false, false);
    Part(w, rifle, "Stock", MeshKind::Cube, {0, -0.05f, -0.42f}, {0.12f, 0.2f, 0.26f}, kRed);
    Part(w, rifle, "Magazine", MeshKind::Cube, {0, -0.1f, 0.05f}, {0.08f, 0.18f, 0.08f}, kYellow);

    auto& canister = Scanned(w, &group, "Canister", MeshKind::Cube, {0, 0.22f, 0}, {0.28f, 0.4f, 0.2f}, kRed,
                             false, false);
    Part(w, canister, "Cap", MeshKind::Cylinder, {0.07f, 0.22f, 0}, {0.08f, 0.03f, 0.08f}, kYellow);

    auto& pack =
        Scanned(w, &group, "Pack", MeshKind::Cube, {0, 0.14f, 0}, {0.46f, 0.24f, 0.34f}, kRed, false, false);
    Part(w, pack, "Band", MeshKind::Cube, {0, 0, 0}, {0.48f, 0.26f, 0.08f}, kYellow);
    Glowing(group);
}

// Goods: light crates, boxes and cases that read plainly through the x-ray; the last model is never chosen.
void GoodsModels(eng::World& w, eng::Object& group) {
    auto& crate =
        Scanned(w, &group, "Crate", MeshKind::Cube, {0, 0.24f, 0}, Vec3(0.46f), colors::kCrate, false, false);
    Part(w, crate, "Band", MeshKind::Cube, {0, 0, 0}, {0.48f, 0.1f, 0.48f}, colors::kCardboard);
    auto& box = Scanned(w, &group, "Box", MeshKind::Cube, {0, 0.2f, 0}, {0.55f, 0.38f, 0.45f},
                        colors::kCardboard, false, false);
    Part(w, box, "Tape", MeshKind::Cube, {0, 0.19f, 0}, {0.1f, 0.02f, 0.46f}, palette::kWhite);
    auto& suitcase = Scanned(w, &group, "Suitcase", MeshKind::Cube, {0, 0.24f, 0}, {0.56f, 0.4f, 0.2f},
                             colors::kSuitcase, false, false);
    Part(w, suitcase, "Handle", MeshKind::Cube, {0, 0.23f, 0}, {0.2f, 0.05f, 0.05f}, palette::kWhite);
    Scanned(w, &group, "Barrel", MeshKind::Cylinder, {0, 0.22f, 0}, {0.36f, 0.22f, 0.36f}, colors::kBarrel,
            false, false);
}

eng::Object& CarTemplate(eng::World& w) {
    auto& root = Template(w, "Car");
    root.SetTag("Car");
    auto& car = root.AddComponent<game::Car>();
    car.chancesOfBeingBad = 40;
    auto& box = root.AddComponent<eng::BoxCollider>();
    box.center = {0, 0.75f, 0};
    box.size = {kCarWidth, 1.5f, kCarLength};
    box.SetIsTrigger(true);
    root.AddComponent<eng::Rigidbody>().isKinematic = true;

    // Children 0-3: the bodies; 4: the placeholder; 5: cargo; 6: props; 7: the terrorist body.
    const BodyStyle bodies[] = {
        {"Sedan", palette::kRed, 0.6f, 0.3f, 1.1f},
        {"Hatchback", palette::kMarking, 0.64f, 0.25f, 1.3f},
        {"Pickup", {0.16f, 0.66f, 0.60f, 1}, 0.6f, 0.7f, 0.9f},
        {"Van", palette::kOrange, 1.0f, 0.8f, 0.8f},
    };
    for (const BodyStyle& style : bodies) Body(w, root, style, false);
    Prim(w, &root, "Placeholder", MeshKind::Cube, {0, 0.6f, 0}, {kCarWidth, 0.7f, kCarLength},
         palette::kConcrete);

    auto& cargo = Group(w, &root, "Cargo");
    // The cabins sit forward, so the cargo behind them shows through the x-rayed hull.
    const Vec3 slots[] = {{-0.25f, 0.27f, -0.85f}, {0.25f, 0.27f, -0.2f}, {-0.2f, 0.27f, 0.45f}};
    for (int s = 0; s < 3; ++s) {
        auto& slotObject = Group(w, &cargo, "Slot" + std::to_string(s), slots[s]);
        slotObject.transform().SetLocalScale(Vec3(1.2f));
        auto& slot = slotObject.AddComponent<game::CarItem>();
        auto& bad = Group(w, &slotObject, "Contraband");
        ContrabandModels(w, bad);
        bad.SetActive(false);
        auto& good = Group(w, &slotObject, "Goods");
        GoodsModels(w, good);
        good.SetActive(false);
        car.carItems.emplace_back(slot);
    }

    auto& props = Group(w, &root, "Props");
    // The body the player walks round and is pushed aside by: on an untagged child, so the lane's car volumes
    // never meet it, and short of each bumper, so a player fits between cars in line.
    SolidBlock(w, props, {0, 0, 0}, {kCarWidth, 1.5f, kCarLength - 0.6f}).AddComponent<game::WalkRound>();
    // The bomb rides inside the van, out of sight: the van's x-ray never shows it.
    auto& bomb = Scanned(w, &props, "Bomb", MeshKind::Cube, {0, 0.7f, -0.55f}, {0.7f, 0.3f, 0.5f},
                         colors::kContraband, true, false);
    bomb.GetComponent<game::ScanControl>()->Dynamite = true;
    Part(w, bomb, "Timer", MeshKind::Cube, {0, 0.16f, 0}, {0.3f, 0.06f, 0.2f}, palette::kDark);
    car.bombProp = eng::Ref<eng::Object>(bomb);
    auto& trail = Group(w, &props, "FireTrail", {0, 0.6f, -kCarLength * 0.5f - 0.2f});
    auto& flames = trail.AddComponent<eng::ParticleSystem>();
    flames.looping = true;
    flames.rate = 60;
    flames.lifetime = 0.45f;
    flames.startSpeed = 3.5f;
    flames.direction = {0, 0.3f, -1};
    flames.spreadAngle = 20;
    flames.startSize = 0.45f;
    flames.startColor = colors::kFire;
    trail.SetActive(false);
    car.fireTrail = eng::Ref<eng::Object>(trail);
    car.jumpHere = eng::Ref<eng::Transform>(Group(w, &props, "JumpHere", {2.5f, 0, 0}).transform());

    // The terrorist's black van, last.
    Body(w, root, {"TerroristVan", palette::kDark, 1.0f, 0.8f, 0.9f}, true);
    return root;
}

eng::Object& MoneyTemplate(eng::World& w) {
    auto& bundle = Template(w, "MoneyBundle");
    auto& cash = Prim(w, &bundle, "Cash", MeshKind::Cube, {0, 0, 0}, {0.56f, 0.16f, 0.32f}, palette::kMoney);
    Part(w, cash, "Band", MeshKind::Cube, {0, 0, 0}, {0.12f, 0.17f, 0.33f}, palette::kWhite);
    return bundle;
}

// --- the lane ------------------------------------------------------------------------------------------

void BuildRoad(eng::World& w, eng::Object& lane, game::Customs& customs) {
    auto& roads = Group(w, &lane, "Roads");
    // Far end first: the reveal runs from the last child, so the road grows from the south toward the border.
    for (int i = kPieces - 1; i >= 0; --i) {
        const float z = kRoadStart + kPieceLength * (static_cast<float>(i) + 0.5f);
        auto& piece = Group(w, &roads, "RoadPiece" + std::to_string(i), {0, 0, z});
        Prim(w, &piece, "Asphalt", MeshKind::Cube, {0, kRoadTop * 0.5f, 0},
             {kRoadWidth, kRoadTop, kPieceLength}, palette::kAsphalt);
        for (float x : {-kRoadWidth * 0.5f + 0.18f, kRoadWidth * 0.5f - 0.18f})
            Prim(w, &piece, "EdgeLine", MeshKind::Cube, {x, kRoadTop + 0.004f, 0},
                 {0.14f, 0.008f, kPieceLength}, palette::kWhite);
        for (float dz : {-1.5f, 1.5f})
            Prim(w, &piece, "Dash", MeshKind::Cube, {0, kRoadTop + 0.004f, dz}, {0.16f, 0.008f, 1.4f},
                 palette::kMarking);
        piece.AddComponent<game::RoadAnimations>();
    }
    // Stop lines at the scanner and at the barrier.
    for (float z : {kScannerZ + 2.1f, 8.9f})
        Prim(w, &lane, "StopLine", MeshKind::Cube, {0, kRoadTop + 0.006f, z},
             {kRoadWidth - 0.4f, 0.01f, 0.35f}, palette::kWhite);
    customs.roads = eng::Ref<eng::Object>(roads);
}

}  // namespace

game::Customs& BuildCarLane(GameSceneContext& ctx, const CarLaneSpec& spec) {
    eng::World& w = ctx.world;
    if (ctx.gameManager) {
        if (!ctx.gameManager->carPrefab) ctx.gameManager->carPrefab = eng::Ref<eng::Object>(CarTemplate(w));
        if (!ctx.gameManager->moneyPrefab)
            ctx.gameManager->moneyPrefab = eng::Ref<eng::Object>(MoneyTemplate(w));
    }

    // The lane's name keys its analytics; its pile's name keys the pile's saved amount. The lane's group
    // stands at its world x whatever the parent (a site stands at the origin).
    auto& lane = Group(w, spec.parent, spec.name, {spec.x, 0, 0});
    auto& customs = lane.AddComponent<game::Customs>();
    customs.type = game::CustomType::Cars;
    customs.customLevel = spec.customLevel;

    BuildRoad(w, lane, customs);
    // The car sits under the line, two levels below the lane. The line looks back down the road, so its
    // places (+z in its space) queue toward the south.
    auto& line = Group(w, &Group(w, &lane, "Line"), "CarLine", {0, kRoadTop, kScannerZ}, {0, 180, 0});
    customs.carLine = eng::Ref<eng::Transform>(line.transform());
    customs.carSpawnPoint =
        eng::Ref<eng::Transform>(Group(w, &lane, "CarSpawnPoint", {0, kRoadTop, kRoadStart}).transform());
    customs.midPoint = eng::Ref<eng::Transform>(Group(w, &lane, "MidPoint", {0, kRoadTop, 7.0f}).transform());
    customs.exitPoint =
        eng::Ref<eng::Transform>(Group(w, &lane, "ExitPoint", {0, kRoadTop, 50.0f}).transform());

    BuildScanner(w, lane, customs, {.z = kScannerZ, .vehicleLength = kCarLength, .padX = kPadX});
    auto& looks = BuildBarrier(w, lane, customs, {.z = 9.5f, .roadWidth = kRoadWidth, .padX = kPadX});
    BuildRepairPad(w, lane, customs, looks, {kPadX, 0, 14.5f});  // clear of the OPEN pad
    customs.moneyPile = eng::Ref<game::MoneyPile>(
        BuildMoneyPile(w, &lane, spec.name + "Pile", {kPadX - 0.1f, 0.05f, 6.6f}, 5));

    // The close-up: over the plaza side, looking a little below the car at the scanner, which then sits
    // above the decision panel.
    const Vec3 carAt = lane.transform().position() + Vec3(0, 0.8f, kScannerZ);
    BuildLaneCamera(w, customs, spec.name + "Camera", carAt + Vec3(-7.0f, 10.0f, -5.5f),
                    carAt + Vec3(0.4f, -1.6f, 0.2f));

    eng::Object* uiParent = ctx.panel ? &ctx.panel->gameObject() : ctx.canvas;
    if (uiParent)
        BuildDecisionPanel(w, *uiParent, customs, "CustomsUI_" + spec.name, "Let this car through?");
    return customs;
}

void BuildCarLane(GameSceneContext& ctx) {
    ctx.tutorialTargets.firstLane = &BuildCarLane(ctx, {});
}

}  // namespace scenes
