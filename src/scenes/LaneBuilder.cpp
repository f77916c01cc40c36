// The first car lane, east of the player's start: an asphalt road across the plaza toward the border (+z)
// that builds itself piece by piece, the waiting line, the scanner station with its sweeping light curtain
// and pad, the exit barrier with its pad and repair pad, the lane's money pile, the decision panel with its
// close-up camera, and the car and cash-bundle templates.
//
// Along the lane (x = kLaneX, cars drive +z):   spawn z -24 | line places 4..0 at z -10..2 | scanner z 2
//   | car waits z 7.5 beside the pile | barrier z 9.5 | exit z 50. The pads are on the plaza side (west).
#include <cmath>
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/core/InGamePanel.h"
#include "game/customs/Car.h"
#include "game/customs/CarItem.h"
#include "game/customs/Customs.h"
#include "game/customs/DecisionTrigger.h"
#include "game/customs/LeaveOutTrigger.h"
#include "game/customs/RepairTrigger.h"
#include "game/customs/RoadAnimations.h"
#include "game/customs/ScanControl.h"
#include "game/customs/Scanner.h"
#include "game/customs/ScannerAnimations.h"
#include "game/customs/ScannerTrigger.h"
#include "game/customs/SchlagAnimations.h"
#include "game/customs/SchlagTrigger.h"
#include "game/player/MoneyAppearEffect.h"
#include "game/player/MoneyPile.h"
#include "scenes/GameScene.h"
#include "scenes/MoneyPileBuilder.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using eng::MeshKind;
using eng::Vec2;

constexpr float kLaneX = 2.6f;
constexpr float kRoadWidth = 3.4f;
constexpr float kRoadTop = 0.07f;  // just above the plaza
constexpr float kPieceLength = 6.0f;
constexpr float kRoadStart = -24.0f;
constexpr int kPieces = 12;
constexpr float kScannerZ = 2.0f;
constexpr float kCarLength = 2.6f;  // shorter than the line's spacing
constexpr float kCarWidth = 1.6f;
constexpr float kPadX = -3.0f;  // lane-local x of the pads, on the plaza side

namespace colors {
inline constexpr Vec4 kStripeBlack{0.12f, 0.12f, 0.14f, 1};
inline constexpr Vec4 kSteel{0.62f, 0.66f, 0.72f, 1};
inline constexpr Vec4 kScanBlue{0.25f, 0.85f, 1.0f, 1};
inline constexpr Vec4 kCurtain{0.35f, 0.90f, 1.0f, 0.30f};
inline constexpr Vec4 kGlass{0.20f, 0.28f, 0.38f, 1};
inline constexpr Vec4 kTyre{0.10f, 0.10f, 0.12f, 1};
inline constexpr Vec4 kHeadlight{1.0f, 0.97f, 0.80f, 1};
inline constexpr Vec4 kTailLight{0.85f, 0.10f, 0.10f, 1};
inline constexpr Vec4 kCardboard{0.80f, 0.62f, 0.40f, 1};
inline constexpr Vec4 kSuitcase{0.22f, 0.45f, 0.85f, 1};
inline constexpr Vec4 kContraband{0.86f, 0.12f, 0.12f, 1};
inline constexpr Vec4 kYes{0.24f, 0.72f, 0.30f, 1};
inline constexpr Vec4 kNo{0.88f, 0.24f, 0.22f, 1};
inline constexpr Vec4 kPadRing{1, 1, 1, 0.9f};
inline constexpr Vec4 kPadBack{1, 1, 1, 0.18f};
inline constexpr Vec4 kFire{1.0f, 0.55f, 0.12f, 1};
inline constexpr Vec4 kSmoke{0.35f, 0.35f, 0.38f, 0.7f};
}  // namespace colors

// A part placed as if its parent were unscaled: position and size in the parent's unscaled frame, rotations
// in quarter turns. Models whose root is their main (scaled) mesh keep their details in proportion this way.
eng::Object& Part(eng::World& w, eng::Object& parent, const std::string& name, MeshKind mesh, const Vec3& at,
                  const Vec3& size, const Vec4& color, const Vec3& euler = Vec3(0)) {
    const Vec3 s = parent.transform().localScale();
    const eng::Quat q = eng::math::FromEuler(euler);
    Vec3 local(0);
    for (int i = 0; i < 3; ++i) {
        Vec3 axis(0);
        axis[i] = 1;
        const Vec3 d = glm::abs(q * axis);
        const int j = d.x >= d.y && d.x >= d.z ? 0 : (d.y >= d.z ? 1 : 2);
        local[i] = size[i] / s[j];
    }
    return Prim(w, &parent, name, mesh, at / s, local, color, euler);
}

// A mesh the x-ray acts on; its feed is off until a scan switches it on.
eng::Object& Scanned(eng::World& w, eng::Object* parent, const std::string& name, MeshKind mesh,
                     const Vec3& at, const Vec3& size, const Vec4& color, bool onCar, bool shown) {
    auto& o = Prim(w, parent, name, mesh, at, size, color);
    auto& scan = o.AddComponent<game::ScanControl>();
    scan.onCar = onCar;
    scan.SetEnabled(false);
    o.SetActive(shown);
    return o;
}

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

// A body: its hull carries the renderer the x-ray scans; the cabin, wheels and lights stay solid. The
// terrorist van's first two children (its cabin and roof rack) are scanned with it.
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
    return hull;
}

// Contraband: red and black shapes; level 1 uses models 0-2, level 2 models 3-5.
void ContrabandModels(eng::World& w, eng::Object& group) {
    auto& pistol = Scanned(w, &group, "Pistol", MeshKind::Cube, {0, 0.2f, 0.05f}, {0.12f, 0.12f, 0.46f},
                           palette::kDark, false, false);
    Part(w, pistol, "Grip", MeshKind::Cube, {0, -0.12f, -0.16f}, {0.1f, 0.26f, 0.13f}, palette::kDark);
    Part(w, pistol, "Trigger", MeshKind::Cube, {0, -0.07f, -0.04f}, {0.03f, 0.08f, 0.06f},
         colors::kContraband);

    auto& dynamite = Scanned(w, &group, "Dynamite", MeshKind::Cylinder, {-0.12f, 0.16f, 0},
                             {0.13f, 0.26f, 0.13f}, colors::kContraband, false, false);
    Part(w, dynamite, "Stick2", MeshKind::Cylinder, {0.13f, 0, 0}, {0.13f, 0.26f, 0.13f},
         colors::kContraband);
    Part(w, dynamite, "Stick3", MeshKind::Cylinder, {0.26f, 0, 0}, {0.13f, 0.26f, 0.13f},
         colors::kContraband);
    Part(w, dynamite, "Tape", MeshKind::Cube, {0.13f, 0, 0}, {0.42f, 0.08f, 0.15f}, palette::kDark);

    auto& grenade = Scanned(w, &group, "Grenade", MeshKind::Sphere, {0, 0.18f, 0}, {0.26f, 0.3f, 0.26f},
                            palette::kDark, false, false);
    Part(w, grenade, "Pin", MeshKind::Cube, {0, 0.17f, 0}, {0.08f, 0.08f, 0.08f}, colors::kContraband);

    auto& rifle = Scanned(w, &group, "Rifle", MeshKind::Cube, {0, 0.16f, 0}, {0.1f, 0.1f, 0.95f},
                          palette::kDark, false, false);
    Part(w, rifle, "Stock", MeshKind::Cube, {0, -0.05f, -0.42f}, {0.1f, 0.2f, 0.26f}, colors::kContraband);
    Part(w, rifle, "Magazine", MeshKind::Cube, {0, -0.1f, 0.05f}, {0.08f, 0.18f, 0.08f}, palette::kDark);

    auto& canister = Scanned(w, &group, "Canister", MeshKind::Cube, {0, 0.22f, 0}, {0.28f, 0.4f, 0.2f},
                             colors::kContraband, false, false);
    Part(w, canister, "Cap", MeshKind::Cylinder, {0.07f, 0.22f, 0}, {0.08f, 0.03f, 0.08f}, palette::kDark);

    auto& pack = Scanned(w, &group, "Pack", MeshKind::Cube, {0, 0.14f, 0}, {0.46f, 0.24f, 0.34f},
                         palette::kDark, false, false);
    Part(w, pack, "Band", MeshKind::Cube, {0, 0, 0}, {0.48f, 0.26f, 0.08f}, colors::kContraband);
}

// Goods: crates and boxes; the last model is never chosen.
void GoodsModels(eng::World& w, eng::Object& group) {
    auto& crate =
        Scanned(w, &group, "Crate", MeshKind::Cube, {0, 0.24f, 0}, Vec3(0.46f), palette::kWood, false, false);
    Part(w, crate, "Band", MeshKind::Cube, {0, 0, 0}, {0.48f, 0.1f, 0.48f}, colors::kCardboard);
    auto& box = Scanned(w, &group, "Box", MeshKind::Cube, {0, 0.2f, 0}, {0.55f, 0.38f, 0.45f},
                        colors::kCardboard, false, false);
    Part(w, box, "Tape", MeshKind::Cube, {0, 0.19f, 0}, {0.1f, 0.02f, 0.46f}, palette::kWhite);
    auto& suitcase = Scanned(w, &group, "Suitcase", MeshKind::Cube, {0, 0.24f, 0}, {0.56f, 0.4f, 0.2f},
                             colors::kSuitcase, false, false);
    Part(w, suitcase, "Handle", MeshKind::Cube, {0, 0.23f, 0}, {0.2f, 0.05f, 0.05f}, palette::kDark);
    Scanned(w, &group, "Barrel", MeshKind::Cylinder, {0, 0.22f, 0}, {0.36f, 0.22f, 0.36f}, palette::kGrass,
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
    auto& bomb = Scanned(w, &props, "Bomb", MeshKind::Cube, {0, 1.45f, -0.55f}, {0.7f, 0.3f, 0.5f},
                         colors::kContraband, true, false);
    bomb.GetComponent<game::ScanControl>()->Dynamite = true;
    Part(w, bomb, "Timer", MeshKind::Cube, {0, 0.16f, 0}, {0.3f, 0.06f, 0.2f}, palette::kDark);
    car.pizdecItem = eng::Ref<eng::Object>(bomb);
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

// --- the lane's fittings ------------------------------------------------------------------------------

// A standing pad: a ring on the ground that fills, over a trigger volume. Its fill image is returned.
eng::Image& Pad(eng::World& w, eng::Object& pad, const Vec4& accent, const std::string& caption) {
    auto& volume = pad.AddComponent<eng::BoxCollider>();
    volume.center = {0, 1, 0};
    volume.size = {1.8f, 2, 1.8f};
    volume.SetIsTrigger(true);
    auto& ring = Group(w, &pad, "Ring", {0, 0.1f, 0}, {90, 0, 0});
    auto& canvas = ring.AddComponent<eng::Canvas>();
    canvas.renderMode = eng::Canvas::RenderMode::WorldSpace;
    canvas.worldSize = {1.9f, 1.9f};
    auto image = [&](const std::string& name, const std::string& sprite, const Vec4& color) -> eng::Image& {
        auto& i = w.CreateObject(name, &ring).AddComponent<eng::Image>();
        i.sprite = sprite;
        i.color = color;
        return i;
    };
    image("Back", "circle", colors::kPadBack);
    image("Outline", "ring", colors::kPadRing);
    auto& fill = image("Fill", "ring", accent);
    fill.fillMethod = eng::FillMethod::Radial360;
    fill.fillAmount = 0;
    if (!caption.empty()) {
        auto& label = w.CreateObject("Caption", &ring);
        auto& rect = label.AddComponent<eng::UiRect>();
        rect.sizeDelta = {1.6f, 0.4f};
        auto& text = label.AddComponent<eng::Text>();
        text.text = caption;
        text.fontSize = 0.3f;
        text.color = palette::kWhite;
    }
    return fill;
}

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

void BuildScanner(eng::World& w, eng::Object& lane, game::Customs& customs) {
    auto& scannerObject = Group(w, &lane, "Scanner", {0, 0, kScannerZ});
    auto& scanner = scannerObject.AddComponent<game::Scanner>();
    auto& volume = scannerObject.AddComponent<eng::BoxCollider>();
    volume.center = {0, 1, 0};
    volume.size = {3, 2, 1.6f};
    volume.SetIsTrigger(true);
    customs.scanner = eng::Ref<game::Scanner>(scanner);

    // The station grows in with the lane; its head (child 0) drops in from above. It stands at the front
    // of the car being scanned, so the camera sees the car from above.
    auto& station = Group(w, &scannerObject, "Station", {0, 0, kCarLength * 0.5f + 0.55f});
    station.AddComponent<game::ScannerAnimations>();
    auto& head = Group(w, &station, "Head");
    auto& housing =
        Prim(w, &head, "Housing", MeshKind::Cube, {0, 3.45f, 0}, {5.0f, 0.6f, 0.9f}, palette::kConcrete);
    for (int i = 0; i < 7; ++i)
        Part(w, housing, "Stripe", MeshKind::Cube, {-2.1f + 0.7f * static_cast<float>(i), 0, -0.46f},
             {0.35f, 0.6f, 0.02f}, i % 2 == 0 ? palette::kMarking : colors::kStripeBlack);
    Part(w, housing, "Lamp", MeshKind::Sphere, {0, 0.38f, 0}, Vec3(0.3f), colors::kScanBlue);
    for (float x : {-2.3f, 2.3f}) {
        Prim(w, &station, "Post", MeshKind::Cube, {x, 1.6f, 0}, {0.45f, 3.2f, 0.8f}, colors::kSteel);
        Prim(w, &station, "PostPanel", MeshKind::Cube, {x * 0.9f, 1.6f, 0}, {0.08f, 2.4f, 0.5f},
             palette::kPolice);
        Prim(w, &station, "Foot", MeshKind::Cube, {x, 0.1f, 0}, {0.8f, 0.2f, 1.1f}, palette::kDark);
    }

    // The light curtain sweeps over the car from its tail to the gate; the scan plane rides on it, so the
    // x-ray spreads from the tail forward.
    auto& points = Group(w, &scannerObject, "SweepPoints");
    auto& pointReset = Group(w, &points, "PointReset", {0, 1.6f, -kCarLength * 0.5f - 0.2f});
    auto& pointA = Group(w, &points, "PointA", {0, 1.6f, kCarLength * 0.5f + 0.1f});
    auto curtainPaint = Paint(colors::kCurtain);
    curtainPaint->SetFloat("_Emission_Strength", 20.0f);
    auto& curtain = Prim(w, &scannerObject, "ScanCurtain", MeshKind::Cube,
                         pointReset.transform().localPosition(), {4.1f, 3.1f, 0.06f}, curtainPaint);
    auto& plane = Group(w, &curtain, "ScanPlane");
    scanner.model = eng::Ref<eng::Transform>(curtain.transform());
    scanner.pointA = eng::Ref<eng::Transform>(pointA.transform());
    scanner.pointReset = eng::Ref<eng::Transform>(pointReset.transform());
    customs.scannerPlane = eng::Ref<eng::Transform>(plane.transform());

    // A monitor beside the pad lights up while a scan runs.
    auto& monitor = Group(w, &scannerObject, "Monitor", {kPadX - 1.5f, 0, 0.9f});
    Prim(w, &monitor, "Pole", MeshKind::Cylinder, {0, 0.8f, 0}, {0.12f, 0.8f, 0.12f}, palette::kDark);
    Prim(w, &monitor, "Case", MeshKind::Cube, {0, 1.75f, 0}, {1.1f, 0.75f, 0.2f}, palette::kDark,
         {-15, 0, 0});
    auto screenPaint = Paint(colors::kScanBlue);
    screenPaint->SetFloat("_Emission_Strength", 20.0f);
    auto& screen = Prim(w, &monitor, "Screen", MeshKind::Cube, {0, 1.76f, -0.11f}, {0.95f, 0.6f, 0.02f},
                        screenPaint, {-15, 0, 0});
    scanner.panel = eng::Ref<eng::Object>(screen);

    auto& padObject = Group(w, &scannerObject, "ScannerPad", {kPadX, 0, 0});
    auto& pad = padObject.AddComponent<game::ScannerTrigger>();
    pad.fill = eng::Ref<eng::Image>(Pad(w, padObject, colors::kScanBlue, "SCAN"));
    customs.scannerTriggerPoint = eng::Ref<eng::Object>(padObject);

    // Yes and No pads that decide without the panel; the scanner keeps their holder hidden in this scene.
    auto& decisionPads = Group(w, &scannerObject, "DecisionPads");
    const std::pair<game::TriggerType, float> kinds[] = {{game::TriggerType::Yes, 2.4f},
                                                         {game::TriggerType::No, -2.4f}};
    for (const auto& [kind, dz] : kinds) {
        auto& o = Group(w, &decisionPads, kind == game::TriggerType::Yes ? "YesPad" : "NoPad",
                        {kPadX - 2.2f, 0, dz});
        auto& trigger = o.AddComponent<game::DecisionTrigger>();
        trigger.triggerType = kind;
        trigger.fill =
            eng::Ref<eng::Image>(Pad(w, o, kind == game::TriggerType::Yes ? colors::kYes : colors::kNo,
                                     kind == game::TriggerType::Yes ? "YES" : "NO"));
    }
    customs.decisionTrigger = eng::Ref<eng::Object>(decisionPads);

    auto& leave = Group(w, &lane, "DecisionSpot", {kPadX, 0, kScannerZ});
    auto& leaveVolume = leave.AddComponent<eng::BoxCollider>();
    leaveVolume.center = {0, 1, 0};
    leaveVolume.size = {4.6f, 2, 4.6f};
    leaveVolume.SetIsTrigger(true);
    customs.leaveOutTrigger = eng::Ref<game::LeaveOutTrigger>(leave.AddComponent<game::LeaveOutTrigger>());
}

eng::ParticleSystem& Flames(eng::World& w, eng::Object& parent, const std::string& name, const Vec3& at,
                            const Vec4& color, float speed) {
    auto& o = Group(w, &parent, name, at);
    auto& p = o.AddComponent<eng::ParticleSystem>();
    p.looping = true;
    p.rate = 24;
    p.lifetime = 0.9f;
    p.startSpeed = speed;
    p.spreadAngle = 25;
    p.shapeRadius = 0.4f;
    p.startSize = 0.5f;
    p.endSizeFactor = 1.6f;
    p.startColor = color;
    o.SetActive(false);
    return p;
}

void BuildBarrier(eng::World& w, eng::Object& lane, game::Customs& customs) {
    auto& barrier = Group(w, &lane, "Barrier", {-kRoadWidth * 0.5f - 0.45f, 0, 9.5f});
    auto& looks = barrier.AddComponent<game::SchlagAnimations>();

    auto& post = Group(w, &barrier, "Post");
    Group(w, &post, "Scorch").SetActive(false);  // the damage child the repair hides
    Prim(w, &post, "Pillar", MeshKind::Cube, {0, 0.6f, 0}, {0.5f, 1.2f, 0.5f}, palette::kRed);
    Prim(w, &post, "PillarBand", MeshKind::Cube, {0, 0.75f, 0}, {0.52f, 0.2f, 0.52f}, palette::kWhite);
    Prim(w, &post, "Base", MeshKind::Cube, {0, 0.08f, 0}, {0.8f, 0.16f, 0.8f}, palette::kDark);

    // The boom points up at rest; turned -90 about z it lies across the lane.
    auto& boom = Group(w, &barrier, "Boom", {0, 1.05f, 0});
    Group(w, &boom, "Scorch").SetActive(false);
    const float boomLength = kRoadWidth + 0.6f;
    for (int i = 0; i < 6; ++i) {
        const float segment = boomLength / 6.0f;
        Prim(w, &boom, "BoomSegment", MeshKind::Cube,
             {0, 0.25f + segment * (static_cast<float>(i) + 0.5f), 0}, {0.2f, segment, 0.2f},
             i % 2 == 0 ? palette::kRed : palette::kWhite);
    }
    Prim(w, &boom, "Hub", MeshKind::Cylinder, {0, 0, 0}, {0.36f, 0.14f, 0.36f}, palette::kDark, {90, 0, 0});

    looks.baseModel = eng::Ref<eng::Transform>(post.transform());
    looks.stick = eng::Ref<eng::Transform>(boom.transform());
    looks.parts = {eng::Ref<eng::Transform>(post.transform()), eng::Ref<eng::Transform>(boom.transform())};
    looks.partsDefaultPositionY = {0, 1.05f};
    looks.jumpPoints = {
        eng::Ref<eng::Transform>(Group(w, &lane, "BarrierLanding0", {-5.8f, 0, 12.5f}).transform()),
        eng::Ref<eng::Transform>(Group(w, &lane, "BarrierLanding1", {3.6f, 0.2f, 14.0f}).transform())};
    looks.mainVFX = {
        eng::Ref<eng::Object>(Flames(w, barrier, "Fire", {0, 0.3f, 0}, colors::kFire, 1.6f).gameObject()),
        eng::Ref<eng::Object>(Flames(w, barrier, "Smoke", {0, 1.0f, 0}, colors::kSmoke, 2.4f).gameObject())};
    customs.schlagAnimations = eng::Ref<game::SchlagAnimations>(looks);

    // The barrier pad sits two levels under the lane, as the pad expects.
    auto& padObject = Group(w, &barrier, "BarrierPad", {kPadX + kRoadWidth * 0.5f + 0.45f, 0, 1.6f});
    auto& pad = padObject.AddComponent<game::SchlagTrigger>();
    pad.schlahStick = eng::Ref<eng::Transform>(boom.transform());
    pad.fill = eng::Ref<eng::Image>(Pad(w, padObject, palette::kMarking, "OPEN"));
    customs.schlagTrigger = eng::Ref<game::SchlagTrigger>(pad);

    auto& repairObject = Group(w, &lane, "RepairPad", {kPadX, 0, 13.6f});
    auto& repair = repairObject.AddComponent<game::RepairTrigger>();
    repair.fill = eng::Ref<eng::Image>(Pad(w, repairObject, palette::kOrange, "REPAIR"));
    repair.SchlagAnimations = eng::Ref<game::SchlagAnimations>(looks);
    customs.repairTrigger = eng::Ref<game::RepairTrigger>(repair);
}

// The decision panel: a question and the Yes and No buttons at the bottom of the screen; child 1 of each
// button is the tutorial's pointing hint.
void BuildDecisionPanel(eng::World& w, eng::Object& parent, game::Customs& customs) {
    auto& panel = w.CreateObject("CustomsUI_CarLane1", &parent);
    auto& rect = panel.AddComponent<eng::UiRect>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0};
    rect.pivot = {0.5f, 0};
    rect.anchoredPosition = {0, 150};
    rect.sizeDelta = {460, 190};
    auto& plate = panel.AddComponent<eng::Image>();
    plate.sprite = "rounded";
    plate.color = {0.10f, 0.12f, 0.20f, 0.6f};
    plate.raycastTarget = true;  // a tap between the buttons does not walk the player

    auto& question = w.CreateObject("Question", &panel);
    auto& questionRect = question.AddComponent<eng::UiRect>();
    questionRect.anchorMin = questionRect.anchorMax = {0.5f, 1};
    questionRect.anchoredPosition = {0, -34};
    questionRect.sizeDelta = {420, 40};
    auto& questionText = question.AddComponent<eng::Text>();
    questionText.text = "Let this car through?";
    questionText.fontSize = 28;

    struct Choice {
        const char* name;
        const char* caption;
        const char* icon;
        Vec4 color;
        float x;
    };
    const Choice choices[] = {{"ButtonYes", "YES", "check", colors::kYes, -108},
                              {"ButtonNo", "NO", "cross", colors::kNo, 108}};
    for (const Choice& c : choices) {
        auto& button = w.CreateObject(c.name, &panel);
        auto& r = button.AddComponent<eng::UiRect>();
        r.anchorMin = r.anchorMax = {0.5f, 0};
        r.pivot = {0.5f, 0};
        r.anchoredPosition = {c.x, 22};
        r.sizeDelta = {190, 96};
        auto& face = button.AddComponent<eng::Image>();
        face.sprite = "rounded";
        face.color = c.color;
        auto& btn = button.AddComponent<eng::Button>();

        auto& content = w.CreateObject("Content", &button);  // child 0
        content.AddComponent<eng::UiRect>().Stretch();
        auto& icon = w.CreateObject("Icon", &content);
        auto& iconRect = icon.AddComponent<eng::UiRect>();
        iconRect.anchorMin = iconRect.anchorMax = {0, 0.5f};
        iconRect.anchoredPosition = {44, 0};
        iconRect.sizeDelta = {52, 52};
        auto& iconImage = icon.AddComponent<eng::Image>();
        iconImage.sprite = c.icon;
        auto& label = w.CreateObject("Label", &content);
        auto& labelRect = label.AddComponent<eng::UiRect>();
        labelRect.anchorMin = labelRect.anchorMax = {0.5f, 0.5f};
        labelRect.anchoredPosition = {22, 0};
        labelRect.sizeDelta = {110, 60};
        auto& text = label.AddComponent<eng::Text>();
        text.text = c.caption;
        text.fontSize = 40;

        auto& hint = w.CreateObject("Hint", &button);  // child 1
        auto& hintRect = hint.AddComponent<eng::UiRect>();
        hintRect.anchorMin = hintRect.anchorMax = {0.5f, 1};
        hintRect.anchoredPosition = {0, 40};
        hintRect.sizeDelta = {64, 64};
        hint.transform().SetLocalEulerAngles({0, 0, 180});
        auto& arrow = hint.AddComponent<eng::Image>();
        arrow.sprite = "arrow";
        arrow.color = palette::kMarking;
        hint.SetActive(false);

        if (c.x < 0) {
            customs.buttonYes = eng::Ref<eng::Button>(btn);
            btn.onClick.Add(customs, &game::Customs::Accept);
        } else {
            customs.buttonNo = eng::Ref<eng::Button>(btn);
            btn.onClick.Add(customs, &game::Customs::Reject);
        }
    }
    customs.customsUI = eng::Ref<eng::Object>(panel);
    panel.SetActive(false);
}

}  // namespace

void BuildCarLane(GameSceneContext& ctx) {
    eng::World& w = ctx.world;
    if (ctx.gameManager) {
        ctx.gameManager->carPrefab = eng::Ref<eng::Object>(CarTemplate(w));
        if (!ctx.gameManager->moneyPrefab)
            ctx.gameManager->moneyPrefab = eng::Ref<eng::Object>(MoneyTemplate(w));
    }

    // The lane's name keys its analytics; its pile's name keys the pile's saved amount.
    auto& lane = Group(w, nullptr, "CarLane1", {kLaneX, 0, 0});
    auto& customs = lane.AddComponent<game::Customs>();
    customs.type = game::CustomType::Cars;
    customs.customLevel = 1;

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

    BuildScanner(w, lane, customs);
    BuildBarrier(w, lane, customs);
    customs.moneyPile =
        eng::Ref<game::MoneyPile>(BuildMoneyPile(w, &lane, "CarLane1Pile", {kPadX - 0.1f, 0.05f, 6.6f}, 5));

    // The close-up: over the plaza side, looking at the car at the scanner.
    const Vec3 carAt(kLaneX, 0.8f, kScannerZ);
    auto& cameraObject = Group(w, nullptr, "CarLane1Camera");
    cameraObject.transform().SetPosition(carAt + Vec3(-7.0f, 10.0f, -5.5f));
    // Aimed a little below the car, which then sits above the decision panel.
    cameraObject.transform().LookAt(carAt + Vec3(0.4f, -1.6f, 0.2f));
    auto& camera = cameraObject.AddComponent<eng::VirtualCamera>();
    camera.fieldOfView = 40.0f;
    customs.customsCamera = eng::Ref<eng::VirtualCamera>(camera);

    eng::Object* uiParent = ctx.panel ? &ctx.panel->gameObject() : ctx.canvas;
    if (uiParent) BuildDecisionPanel(w, *uiParent, customs);
}

}  // namespace scenes
