// The ship lane: the canal west of the checkpoint (always there) and, under the site its construction
// reveals, the quay with its coping that builds itself, the berth with the scanner station spanning the
// water, the lock gates that open for a leaving ship, a signal gantry that bursts when a bad ship smashes
// out, the repair pad, the lane's money pile, the decision panel with its close-up camera; and the ship
// template: a barge with a bridge, a door in its quay-side rail that sinks to let the player aboard, and four
// containers whose marker, ring and contraband show at phone size.
//
// Along the canal (x = kCanalX, ships sail +z):   spawn z -44 | berth and scanner z 2 | gates z 13.5
//   | gantry z 16 | exit z 62. The pads and pile stand on the quay east of the water (x -25); hiring spots
//   have room south of the scanner pad.
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/camera/CameraLooker.h"
#include "game/core/GameManager.h"
#include "game/core/InGamePanel.h"
#include "game/customs/CarItem.h"
#include "game/customs/Customs.h"
#include "game/customs/RoadAnimations.h"
#include "game/customs/SchlagAnimations.h"
#include "game/player/MoneyPile.h"
#include "game/vessels/Konteineri.h"
#include "game/vessels/ScannerVisual.h"
#include "game/vessels/Ship.h"
#include "scenes/GameScene.h"
#include "scenes/LaneKit.h"
#include "scenes/MoneyPileBuilder.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using eng::MeshKind;
namespace colors = lanecolors;

constexpr float kWaterTop = 0.03f;    // just above the grass it covers
constexpr float kQuayEdgeX = -28.0f;  // the quay's water side; the ship's rail lies along it
constexpr float kShipWidth = 6.0f;
constexpr float kShipLength = 13.0f;    // the hull without its bow point
constexpr float kDeckTop = 0.28f;       // a step up from the quay
constexpr float kPadX = 6.0f;           // lane-local x of the pads, on the quay
constexpr float kDoorZ = -2.6f;         // ship-local z of the door in the quay-side rail
constexpr float kDoorWidth = 2.8f;      // from the bridge house to the first container: the way aboard
constexpr float kContainerSize = 2.2f;  // footprint (square, so the doors swing true) and about the height
constexpr float kContainerX = -1.3f;    // ship-local; the walkway runs along the quay side
constexpr float kContainerZ[] = {-2.0f, 0.4f, 2.8f, 5.2f};
constexpr float kPointerX = kContainerSize * 0.5f + 0.95f;  // container-local: the walkway at its doors
constexpr float kPointerSize = 1.5f;                        // the pointer ring's canvas, across
constexpr int kShipContrabandFirst = 9;                     // the ships' group of contraband models

namespace shipcolors {
inline constexpr Vec4 kWater{0.16f, 0.46f, 0.78f, 1};
inline constexpr Vec4 kWaterLight{0.36f, 0.66f, 0.92f, 1};
inline constexpr Vec4 kCoping{0.70f, 0.68f, 0.64f, 1};
inline constexpr Vec4 kHull{0.72f, 0.16f, 0.16f, 1};
inline constexpr Vec4 kHullBelow{0.14f, 0.16f, 0.22f, 1};
inline constexpr Vec4 kDeck{0.58f, 0.55f, 0.50f, 1};
inline constexpr Vec4 kRail{0.95f, 0.95f, 0.92f, 1};
inline constexpr Vec4 kMarker{1.0f, 0.22f, 0.16f, 1};
inline constexpr Vec4 kRing{1.0f, 0.84f, 0.18f, 1};
inline constexpr Vec4 kDrugs{0.92f, 0.92f, 0.88f, 1};
inline constexpr Vec4 kContainer[] = {
    {0.95f, 0.52f, 0.14f, 1}, {0.18f, 0.46f, 0.80f, 1}, {0.22f, 0.62f, 0.34f, 1}};
}  // namespace shipcolors

// A solid block the player walks round (or, on the ground layer, on).
eng::BoxCollider& Solid(eng::World& w, eng::Object& parent, const std::string& name, const Vec3& centre,
                        const Vec3& size, bool ground = false) {
    auto& o = Group(w, &parent, name, centre);
    if (ground) o.SetLayer(kGroundLayer);
    auto& box = o.AddComponent<eng::BoxCollider>();
    box.size = size;
    return box;
}

eng::BoxCollider& Trigger(eng::Object& o, const Vec3& centre, const Vec3& size) {
    auto& box = o.AddComponent<eng::BoxCollider>();
    box.center = centre;
    box.size = size;
    box.SetIsTrigger(true);
    return box;
}

// --- the cargo --------------------------------------------------------------------------------------------

// The ships' contraband is the fourth group of three (children 9-11): a rifle crate, bales and explosives.
void ShipContraband(eng::World& w, eng::Object& group) {
    for (int i = 0; i < kShipContrabandFirst; ++i) Group(w, &group, "Unused" + std::to_string(i));
    // Contraband glows, so it shows red through an x-rayed container.
    auto glow = [](const Vec4& color) {
        auto paint = Paint(color);
        paint->SetFloat("_Emission_Strength", 14.0f);
        return paint;
    };
    auto& crate = Prim(w, &group, "RifleCrate", MeshKind::Cube, {0, 0.2f, 0}, {0.5f, 0.36f, 0.7f},
                       glow(palette::kDark));
    Part(w, crate, "Rifle", MeshKind::Cube, {0, 0.2f, 0}, {0.1f, 0.08f, 0.8f}, colors::kContraband);
    Prim(w, &crate, "Stripe", MeshKind::Cube, {0, 0, 0}, {1.04f, 0.28f, 1.03f}, glow(colors::kContraband));
    auto& bales = Prim(w, &group, "Bales", MeshKind::Cube, {0, 0.16f, 0}, {0.52f, 0.3f, 0.6f},
                       glow(shipcolors::kDrugs));
    Prim(w, &bales, "Tape", MeshKind::Cube, {0, 0, 0}, {1.04f, 1.06f, 0.17f}, glow(colors::kContraband));
    Part(w, bales, "Top", MeshKind::Cube, {0, 0.22f, 0}, {0.36f, 0.16f, 0.4f}, shipcolors::kDrugs);
    auto& explosives = Prim(w, &group, "Explosives", MeshKind::Cylinder, {0, 0.24f, 0}, {0.42f, 0.22f, 0.42f},
                            glow(colors::kContraband));
    Part(w, explosives, "Band", MeshKind::Cylinder, {0, 0, 0}, {0.44f, 0.08f, 0.44f}, palette::kMarking);
    Part(w, explosives, "Fuse", MeshKind::Cube, {0, 0.28f, 0}, {0.05f, 0.14f, 0.05f}, palette::kDark);
    for (eng::Transform* model : group.transform().children()) model->object().SetActive(false);
}

// Goods: sacks, crates and barrels; the last model is never chosen.
void ShipGoods(eng::World& w, eng::Object& group) {
    Prim(w, &group, "Crate", MeshKind::Cube, {0, 0.25f, 0}, Vec3(0.5f), palette::kWood);
    Prim(w, &group, "Cartons", MeshKind::Cube, {0, 0.22f, 0}, {0.56f, 0.44f, 0.5f}, colors::kCardboard);
    Prim(w, &group, "Barrel", MeshKind::Cylinder, {0, 0.26f, 0}, {0.42f, 0.26f, 0.42f}, palette::kGrass);
    Prim(w, &group, "Spare", MeshKind::Cube, {0, 0.2f, 0}, Vec3(0.4f), colors::kCardboard);
    for (eng::Transform* model : group.transform().children()) model->object().SetActive(false);
}

// --- the containers ---------------------------------------------------------------------------------------

// One look of a container: its body (scaled the same way across, so the doors turn without shearing), the
// two doors on the walkway end and the roof; the x-ray acts on the body and the roof.
eng::Object& ContainerModel(eng::World& w, eng::Object& container, int look) {
    const float h = kContainerSize;
    auto& model = Prim(w, &container, "Look" + std::to_string(look), MeshKind::Cube, {0, h * 0.5f, 0},
                       Vec3(h), shipcolors::kContainer[look]);
    model.AddComponent<game::ScannerVisual>().conDoors = false;
    model.GetComponent<game::ScannerVisual>()->SetEnabled(false);
    // Doors hinge at the corners of the +x end; each panel reaches half way across.
    for (int d = 0; d < 2; ++d) {
        const float side = d == 0 ? -1.0f : 1.0f;
        auto& hinge = Group(w, &model, d == 0 ? "Door0" : "Door1", {0.505f, 0, side * 0.5f});
        hinge.AddComponent<game::ScannerVisual>().SetEnabled(false);
        Prim(w, &hinge, "Panel", MeshKind::Cube, {0.01f, 0, -side * 0.25f}, {0.02f, 0.96f, 0.49f},
             shipcolors::kContainer[look] * 0.8f + Vec4(0, 0, 0, 0.2f));
    }
    auto& roof = Prim(w, &model, "Roof", MeshKind::Cube, {0, 0.51f, 0}, {1.02f, 0.03f, 1.02f},
                      shipcolors::kContainer[look] * 0.9f + Vec4(0, 0, 0, 0.1f));
    roof.AddComponent<game::ScannerVisual>().SetEnabled(false);
    model.SetActive(false);
    return model;
}

// The capture display: a ring that faces the camera over the container, and its marker and pointer.
void CaptureDisplay(eng::World& w, eng::Object& root, game::Konteineri& container) {
    const float h = kContainerSize;
    auto& marker = Group(w, &root, "Marker", {0, h + 1.1f, 0});
    Prim(w, &marker, "Bang", MeshKind::Cube, {0, 0.35f, 0}, {0.26f, 0.7f, 0.26f}, shipcolors::kMarker);
    Prim(w, &marker, "Dot", MeshKind::Sphere, {0, -0.25f, 0}, Vec3(0.3f), shipcolors::kMarker);
    container.triggerIcon = eng::Ref<eng::Object>(marker);

    // Where to stand: a pointer on the walkway at the container's doors.
    auto& pointer = Group(w, &root, "Pointer", {kPointerX, 0.04f, 0}, {90, 0, 0});
    auto& pointerCanvas = pointer.AddComponent<eng::Canvas>();
    pointerCanvas.renderMode = eng::Canvas::RenderMode::WorldSpace;
    pointerCanvas.worldSize = {kPointerSize, kPointerSize};
    auto& spot = w.CreateObject("Spot", &pointer).AddComponent<eng::Image>();
    spot.sprite = "ring";
    spot.color = shipcolors::kRing;
    container.indicator = eng::Ref<eng::Object>(pointer);

    auto& ui = Group(w, &root, "CaptureUI", {h * 0.5f + 0.6f, h + 0.6f, 0});
    ui.AddComponent<game::CameraLooker>();
    auto& face = Group(w, &ui, "Face", {0, 0, 0}, {0, 180, 0});  // the looker aims +z at the camera
    auto& canvas = face.AddComponent<eng::Canvas>();
    canvas.renderMode = eng::Canvas::RenderMode::WorldSpace;
    canvas.worldSize = {1.6f, 1.6f};
    container.canvasGroup = eng::Ref<eng::CanvasGroup>(face.AddComponent<eng::CanvasGroup>());
    auto& back = w.CreateObject("Back", &face);
    UiFill(back);
    UiPicture(back, "circle", {0.08f, 0.10f, 0.18f, 0.6f});
    auto& frame = w.CreateObject("Frame", &face);
    UiFill(frame);
    UiPicture(frame, "ring");
    auto& fill = RadialFill(w, frame, shipcolors::kRing, true);
    auto& icon = w.CreateObject("Icon", &frame);
    UiBox(icon, {0.5f, 0.5f}, {0, 0}, {0.7f, 0.7f});
    UiPicture(icon, "box", shipcolors::kRing);
    container.fill = eng::Ref<eng::Image>(fill);
    container.UI = eng::Ref<eng::Object>(ui);
}

void Container(eng::World& w, eng::Object& parent, game::Ship& ship, int index) {
    const float h = kContainerSize;
    auto& root =
        Group(w, &parent, "Container" + std::to_string(index), {kContainerX, kDeckTop, kContainerZ[index]});
    auto& container = root.AddComponent<game::Konteineri>();
    container.ship = eng::Ref<game::Ship>(ship);
    container.chancesOfBeingBad = 30;
    // The capture volume is the pointer ring on the walkway at the doors, as the player sees it (see
    // StandingVolume); it is the container's first collider.
    constexpr float kRing = kPointerSize * 0.5f * kRingOuterEdge;
    Trigger(root, {kPointerX, 1, -kViewLean * 0.5f}, {2 * kRing, 2, 2 * kRing + kViewLean});
    Solid(w, root, "Body", {0, h * 0.5f, 0}, Vec3(h));
    for (int look = 0; look < 3; ++look) container.models.emplace_back(ContainerModel(w, root, look));

    auto& items = Group(w, &root, "Items");
    container.items = eng::Ref<eng::Transform>(items.transform());
    for (int s = 0; s < 3; ++s) {
        auto& slotObject =
            Group(w, &items, "Slot" + std::to_string(s), {0.65f * static_cast<float>(s - 1), 0.05f, 0});
        auto& slot = slotObject.AddComponent<game::CarItem>();
        slot.forCar = false;
        slot.forShip = true;
        auto& bad = Group(w, &slotObject, "Contraband");
        ShipContraband(w, bad);
        bad.SetActive(false);
        auto& good = Group(w, &slotObject, "Goods");
        ShipGoods(w, good);
        good.SetActive(false);
        container.carItems.emplace_back(slot);
    }
    CaptureDisplay(w, root, container);
}

// --- the ship ---------------------------------------------------------------------------------------------

void Hull(eng::World& w, eng::Object& root) {
    const float halfW = kShipWidth * 0.5f, halfL = kShipLength * 0.5f;
    auto& hull = Group(w, &root, "Hull");
    // The hull stops under the deck slab, so the two never share a face.
    Prim(w, &hull, "Side", MeshKind::Cube, {0, -0.3f, 0}, {kShipWidth, 0.8f, kShipLength}, shipcolors::kHull);
    Prim(w, &hull, "Bow", MeshKind::Cube, {0, -0.3f, halfL}, {halfW * 1.414f, 0.8f, halfW * 1.414f},
         shipcolors::kHull, {0, 45, 0});
    Prim(w, &hull, "Boot", MeshKind::Cube, {0, 0.06f, 0}, {kShipWidth + 0.04f, 0.1f, kShipLength + 0.04f},
         palette::kWhite);
    Prim(w, &hull, "Deck", MeshKind::Cube, {0, kDeckTop - 0.09f, 0}, {kShipWidth, 0.18f, kShipLength},
         shipcolors::kDeck);
    Prim(w, &hull, "BowDeck", MeshKind::Cube, {0, kDeckTop - 0.1f, halfL},
         {halfW * 1.414f, 0.17f, halfW * 1.414f}, shipcolors::kDeck, {0, 45, 0});
    Prim(w, &hull, "Waterline", MeshKind::Cube, {0, -0.62f, 0}, {kShipWidth - 0.2f, 0.2f, kShipLength - 0.2f},
         shipcolors::kHullBelow);
    // The deck is walkable ground, reaching over the gap to the quay.
    Solid(w, root, "DeckGround", {0.3f, kDeckTop - 0.15f, 0}, {kShipWidth + 0.6f, 0.3f, kShipLength}, true);

    // The rail: solid all round but for the door's gap on the quay side.
    const float railH = 0.75f, railY = kDeckTop + railH * 0.5f;
    auto rail = [&](const char* name, const Vec3& at, const Vec3& size) {
        Prim(w, &root, name, MeshKind::Cube, at, size, shipcolors::kRail);
        Solid(w, root, std::string(name) + "Block", at + Vec3(0, 0.6f, 0), size + Vec3(0, 1.2f, 0));
    };
    rail("RailWest", {-halfW + 0.1f, railY, 0}, {0.2f, railH, kShipLength});
    rail("RailStern", {0, railY, -halfL + 0.1f}, {kShipWidth, railH, 0.2f});
    rail("RailBow", {0, railY, halfL - 0.1f}, {kShipWidth, railH, 0.2f});
    const float gapSouth = kDoorZ - kDoorWidth * 0.5f, gapNorth = kDoorZ + kDoorWidth * 0.5f;
    rail("RailQuaySouth", {halfW - 0.1f, railY, (-halfL + gapSouth) * 0.5f}, {0.2f, railH, gapSouth + halfL});
    rail("RailQuayNorth", {halfW - 0.1f, railY, (gapNorth + halfL) * 0.5f}, {0.2f, railH, halfL - gapNorth});
    for (float z : {gapSouth, gapNorth})
        Prim(w, &root, "DoorPost", MeshKind::Cube, {halfW - 0.1f, railY + 0.1f, z},
             {0.26f, railH + 0.2f, 0.26f}, palette::kMarking);
    // The way aboard is marked from the quay: a striped apron on the deck's edge over the gap, the door's
    // width, and an arrow on the deck pointing in.
    constexpr int kApronStripes = 7;
    for (int i = 0; i < kApronStripes; ++i)
        Prim(w, &root, "Apron", MeshKind::Cube,
             {halfW + 0.3f, kDeckTop + 0.005f,
              kDoorZ + kDoorWidth * ((static_cast<float>(i) + 0.5f) / kApronStripes - 0.5f)},
             {0.6f, 0.01f, kDoorWidth / kApronStripes},
             i % 2 == 0 ? palette::kMarking : colors::kStripeBlack);
    Prim(w, &root, "AboardArrow", MeshKind::Cone, {halfW - 0.9f, kDeckTop + 0.03f, kDoorZ},
         {0.05f, 0.7f, 0.8f}, palette::kMarking,
         {0, 0, 90});  // lying flat, the tip points in, away from the quay

    // The bridge at the stern, with its funnel and mast.
    auto& bridge = Group(w, &root, "Bridge", {0, kDeckTop, -halfL + 1.4f});
    Prim(w, &bridge, "House", MeshKind::Cube, {0, 1.0f, 0}, {4.6f, 2.0f, 2.2f}, palette::kWhite);
    Prim(w, &bridge, "Windows", MeshKind::Cube, {0, 1.45f, 1.11f}, {4.0f, 0.5f, 0.02f}, colors::kGlass);
    Prim(w, &bridge, "Roof", MeshKind::Cube, {0, 2.05f, 0.1f}, {4.9f, 0.12f, 2.5f}, shipcolors::kHull);
    Prim(w, &bridge, "Funnel", MeshKind::Cylinder, {-1.2f, 2.7f, -0.3f}, {0.7f, 0.6f, 0.7f},
         shipcolors::kHull);
    Prim(w, &bridge, "FunnelTop", MeshKind::Cylinder, {-1.2f, 3.35f, -0.3f}, {0.72f, 0.08f, 0.72f},
         palette::kDark);
    Prim(w, &bridge, "Mast", MeshKind::Cylinder, {1.2f, 3.0f, 0}, {0.1f, 0.9f, 0.1f}, palette::kDark);
    Prim(w, &bridge, "Flag", MeshKind::Cube, {1.45f, 3.6f, 0}, {0.5f, 0.3f, 0.02f}, palette::kPolice);
    Solid(w, bridge, "HouseBlock", {0, 1.0f, 0}, {4.6f, 2.0f, 2.2f});
}

eng::Object& ShipTemplate(eng::World& w) {
    auto& root = Template(w, "Ship");
    root.SetTag("Ship");
    auto& ship = root.AddComponent<game::Ship>();
    // The ship's own volume comes first: the player is aboard while inside it.
    Trigger(root, {0, 1.3f, 0}, {kShipWidth, 2.6f, kShipLength});
    root.AddComponent<eng::Rigidbody>().isKinematic = true;
    Hull(w, root);

    // The door fills the rail's gap and sinks into the hull to open.
    auto& door = Group(w, &root, "Door", {kShipWidth * 0.5f - 0.1f, 0, kDoorZ});
    for (int i = 0; i < 4; ++i)
        Prim(w, &door, "Stripe", MeshKind::Cube,
             {0, kDeckTop + 0.4f, kDoorWidth * (static_cast<float>(i) - 1.5f) / 4.0f},
             {0.16f, 0.8f, kDoorWidth / 4.0f}, i % 2 == 0 ? palette::kMarking : colors::kStripeBlack);
    Solid(w, door, "DoorBlock", {0, kDeckTop + 0.9f, 0}, {0.3f, 1.8f, kDoorWidth});
    ship.shipDoor = eng::Ref<eng::Transform>(door.transform());
    ship.bombSpawnPoint = eng::Ref<eng::Transform>(
        Group(w, &root, "BombSpawnPoint", {0, 2.5f, -kShipLength * 0.5f + 1}).transform());
    ship.exitPoint = eng::Ref<eng::Transform>(Group(w, &root, "ExitPoint", {0, 0, kShipLength}).transform());

    auto& containers = Group(w, &root, "Containers");
    ship.containersParent = eng::Ref<eng::Transform>(containers.transform());
    for (int i = 0; i < 4; ++i) Container(w, containers, ship, i);
    return root;
}

// --- the lane ---------------------------------------------------------------------------------------------

// The canal along the whole checkpoint, with a far bank; the grass it covers is not walkable ground.
void BuildCanal(eng::World& w) {
    auto& canal = Group(w, nullptr, "Canal");
    const float west = layout::kCanalX - layout::kCanalHalfWidth;
    const float width = kQuayEdgeX - west, mid = (west + kQuayEdgeX) * 0.5f;
    Prim(w, &canal, "Water", MeshKind::Cube, {mid, kWaterTop - 0.03f, 10}, {width, 0.06f, 130},
         shipcolors::kWater);
    for (int i = 0; i < 14; ++i) {
        const float x = west + 1.0f + static_cast<float>((i * 37) % 50) / 10.0f;
        Prim(w, &canal, "Ripple", MeshKind::Cube,
             {x, kWaterTop + 0.005f, -45.0f + 8.5f * static_cast<float>(i)},
             {0.12f, 0.01f, 1.6f + static_cast<float>(i % 3) * 0.6f}, shipcolors::kWaterLight);
    }
    Prim(w, &canal, "FarCoping", MeshKind::Cube, {west - 0.2f, 0.08f, 10}, {0.4f, 0.16f, 130},
         shipcolors::kCoping);
    Prim(w, &canal, "QuayKerb", MeshKind::Cube, {kQuayEdgeX + 0.15f, 0.06f, 10}, {0.3f, 0.12f, 130},
         shipcolors::kCoping);
}

// The quay's coping and bollards, revealed piece by piece from the south; the wreck under them shows where
// the bomb blew them away.
void BuildQuay(eng::World& w, eng::Object& lane, game::Customs& customs) {
    const float edge = kQuayEdgeX - layout::kCanalX;  // lane-local x of the quay's water side
    auto& roads = Group(w, &lane, "Roads");
    constexpr int kPieces = 10;
    constexpr float kPieceLength = 5.0f, kStart = -22.0f;
    for (int i = kPieces - 1; i >= 0; --i) {
        const float z = kStart + kPieceLength * (static_cast<float>(i) + 0.5f);
        auto& piece = Group(w, &roads, "QuayPiece" + std::to_string(i), {edge + 0.7f, 0, z});
        Prim(w, &piece, "Coping", MeshKind::Cube, {0, 0.09f, 0}, {1.4f, 0.18f, kPieceLength - 0.06f},
             shipcolors::kCoping);
        Prim(w, &piece, "Bollard", MeshKind::Cylinder, {0.1f, 0.38f, 0}, {0.34f, 0.2f, 0.34f},
             palette::kDark);
        Prim(w, &piece, "BollardCap", MeshKind::Cylinder, {0.1f, 0.6f, 0}, {0.44f, 0.04f, 0.44f},
             palette::kDark);
        piece.AddComponent<game::RoadAnimations>();
    }
    customs.roads = eng::Ref<eng::Object>(roads);
    customs.railsToHide = {customs.roads};

    auto& wreck = Group(w, &lane, "QuayWreck", {edge + 0.7f, 0, 18.5f});
    Prim(w, &wreck, "Scorch", MeshKind::Cylinder, {0, 0.05f, 0}, {1.3f, 0.04f, 2.6f}, palette::kDark);
    for (int i = 0; i < 4; ++i)
        Prim(w, &wreck, "Rubble", MeshKind::Cube,
             {-0.4f + 0.28f * static_cast<float>(i), 0.08f, -0.9f + 0.6f * static_cast<float>(i)},
             {0.3f, 0.12f, 0.26f}, shipcolors::kCoping * 0.6f + Vec4(0, 0, 0, 0.4f),
             {0, 25.0f * static_cast<float>(i), 0});
    wreck.SetActive(false);
    customs.brokenRoads = eng::Ref<eng::Object>(wreck);
}

// Lock gates across the canal, shut at rest; a leaving ship swings them open.
void BuildGates(eng::World& w, eng::Object& lane, game::Customs& customs) {
    const float half = layout::kCanalHalfWidth;
    const float east = kQuayEdgeX - layout::kCanalX;
    const float leaf = (east + half) * 0.5f;
    // Each leaf reaches along its hinge's -z; shut it lies across the water.
    const std::pair<float, float> hinges[] = {{-half, -90.0f}, {east, 90.0f}};
    for (const auto& [x, shut] : hinges) {
        auto& hinge = Group(w, &lane, "GateLeaf", {x, 0, 13.5f}, {0, shut, 0});
        Prim(w, &hinge, "Leaf", MeshKind::Cube, {0, 0.55f, -leaf * 0.5f}, {0.3f, 1.3f, leaf}, palette::kWood);
        Prim(w, &hinge, "Walk", MeshKind::Cube, {0, 1.25f, -leaf * 0.5f}, {0.5f, 0.08f, leaf},
             palette::kDark);
        Prim(w, &hinge, "Post", MeshKind::Cylinder, {0, 0.8f, 0}, {0.4f, 0.8f, 0.4f}, palette::kDark);
        customs.gateDoors.emplace_back(hinge.transform());
    }
}

// A signal gantry over the gates: a mast on the far bank whose arm swings across the water; a bad ship that
// smashes out bursts it into the canal, and the repair puts it back.
game::SchlagAnimations& BuildGantry(eng::World& w, eng::Object& lane, game::Customs& customs) {
    const float half = layout::kCanalHalfWidth;
    auto& gantry = Group(w, &lane, "Gantry", {-half - 0.5f, 0, 16.0f});
    auto& looks = gantry.AddComponent<game::SchlagAnimations>();
    auto& mast = Group(w, &gantry, "Mast");
    Group(w, &mast, "Scorch").SetActive(false);
    Prim(w, &mast, "Pillar", MeshKind::Cube, {0, 2.3f, 0}, {0.5f, 4.6f, 0.5f}, colors::kSteel);
    Prim(w, &mast, "Band", MeshKind::Cube, {0, 3.8f, 0}, {0.52f, 0.3f, 0.52f}, palette::kRed);
    Prim(w, &mast, "Base", MeshKind::Cube, {0, 0.1f, 0}, {0.9f, 0.2f, 0.9f}, palette::kDark);
    auto& arm = Group(w, &mast, "Arm", {0, 4.6f, 0});
    Group(w, &arm, "Scorch").SetActive(false);
    const float span = 2 * half + 1.6f;
    for (int i = 0; i < 8; ++i)
        Prim(w, &arm, "ArmSegment", MeshKind::Cube, {0, span * (static_cast<float>(i) + 0.5f) / 8.0f, 0},
             {0.3f, span / 8.0f, 0.3f}, i % 2 == 0 ? palette::kRed : palette::kWhite);
    Prim(w, &arm, "Lamp", MeshKind::Sphere, {0, span * 0.5f, 0.25f}, Vec3(0.4f), palette::kMarking);
    looks.baseModel = eng::Ref<eng::Transform>(mast.transform());
    looks.stick = eng::Ref<eng::Transform>(arm.transform());
    looks.parts = {eng::Ref<eng::Transform>(mast.transform()), eng::Ref<eng::Transform>(arm.transform())};
    looks.partsDefaultPositionY = {0, 4.6f};
    looks.jumpPoints = {
        eng::Ref<eng::Transform>(Group(w, &lane, "GantryLanding0", {-half - 2.0f, 0, 19.0f}).transform()),
        eng::Ref<eng::Transform>(Group(w, &lane, "GantryLanding1", {-1.0f, -0.5f, 19.5f}).transform())};
    looks.mainVFX = {
        eng::Ref<eng::Object>(Flames(w, gantry, "Fire", {0, 0.3f, 0}, colors::kFire, 1.6f).gameObject()),
        eng::Ref<eng::Object>(Flames(w, gantry, "Smoke", {0, 1.2f, 0}, colors::kSmoke, 2.4f).gameObject())};
    customs.schlagAnimations = eng::Ref<game::SchlagAnimations>(looks);
    return looks;
}

}  // namespace

void BuildShipLane(GameSceneContext& ctx) {
    eng::World& w = ctx.world;
    if (ctx.gameManager && !ctx.gameManager->shipPrefab)
        ctx.gameManager->shipPrefab = eng::Ref<eng::Object>(ShipTemplate(w));
    BuildCanal(w);

    // The lane's name keys its analytics and its pile's saved amount. It stands at its world x whatever the
    // parent (the site stands at the origin).
    const std::string name = "ShipLane1";
    auto& lane = Group(w, ctx.shipLaneSite, name, {layout::kCanalX, 0, 0});
    auto& customs = lane.AddComponent<game::Customs>();
    customs.type = game::CustomType::Ships;
    customs.maxCar = 1;  // a ship always sails to the berth; two would stack there
    BuildQuay(w, lane, customs);

    auto& line = Group(w, &Group(w, &lane, "Line"), "Berth", {0, 0, layout::kScannerZ});
    customs.carLine = eng::Ref<eng::Transform>(line.transform());
    customs.carSpawnPoint =
        eng::Ref<eng::Transform>(Group(w, &lane, "ShipSpawnPoint", {0, 0, -44.0f}).transform());
    customs.exitPoint = eng::Ref<eng::Transform>(Group(w, &lane, "ExitPoint", {0, 0, 62.0f}).transform());
    BuildGates(w, lane, customs);

    BuildScanner(w, lane, customs,
                 {.z = layout::kScannerZ,
                  .vehicleLength = kShipLength + 1.5f,
                  .archWidth = 2 * layout::kCanalHalfWidth + 0.4f,
                  .archHeight = 4.4f,
                  .padX = kPadX,
                  .volumeSize = {3, 2, 1.6f}});
    auto& looks = BuildGantry(w, lane, customs);
    BuildRepairPad(w, lane, customs, looks, {kPadX, 0, 10.5f});
    customs.moneyPile =
        eng::Ref<game::MoneyPile>(BuildMoneyPile(w, &lane, name + "Pile", {kPadX - 0.5f, 0.05f, 6.6f}, 5));

    // The close-up: from above the quay, the whole deck under the decision panel.
    const Vec3 shipAt = lane.transform().position() + Vec3(0, 1.0f, layout::kScannerZ);
    BuildLaneCamera(w, customs, name + "Camera", shipAt + Vec3(8.0f, 21.0f, -10.0f),
                    shipAt + Vec3(0.5f, -3.5f, 1.2f), 44.0f);
    eng::Object* uiParent = ctx.panel ? &ctx.panel->gameObject() : ctx.canvas;
    if (uiParent) BuildDecisionPanel(w, *uiParent, customs, "CustomsUI_" + name, "Let this ship through?");
}

}  // namespace scenes
