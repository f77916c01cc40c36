// The train lane, east of the police zone: a track along z that lays itself sleeper by sleeper, a raised
// platform on its west side with the scanner pad, the money pile, the barrier pad and the repair pad; the
// scanner arch straddling the track; a level-crossing barrier north of the train; the wreck a bomb leaves;
// the decision panel and the lane's close-up camera; the train template (a locomotive pulling one passenger
// wagon whose shell fades under the scan) and its seated passengers with their luggage.
//
// Along the track (lane x = 0 at world kTrackX, trains run +z): spawn z -40 | the wagon stands at z 2 by the
//   scanner pad, the locomotive ahead of it | barrier z 16 | wreck z 23 | exit z 48. The platform (lane x
//   -4.5 .. -1.5) runs z -12 .. 24; south of the scanner pad it is left free for hiring spots.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWalkable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/camera/Fader.h"
#include "game/core/GameManager.h"
#include "game/core/InGamePanel.h"
#include "game/customs/CarItem.h"
#include "game/customs/Customs.h"
#include "game/customs/RepairTrigger.h"
#include "game/customs/RoadAnimations.h"
#include "game/customs/ScanControl.h"
#include "game/customs/SchlagAnimations.h"
#include "game/customs/SchlagTrigger.h"
#include "game/player/MoneyPile.h"
#include "game/vessels/Passenger.h"
#include "game/vessels/Train.h"
#include "game/vessels/Wagon.h"
#include "game/vessels/WagonEnter.h"
#include "scenes/GameScene.h"
#include "scenes/LaneKit.h"
#include "scenes/MoneyPileBuilder.h"

namespace scenes {
namespace {

using eng::MeshKind;

constexpr float kPlatformTop = 0.2f;                           // the wagon's floor is level with it
constexpr float kPadX = layout::kPlatformX - layout::kTrackX;  // lane-local x of the pads
constexpr float kPlatformInner = -1.5f;                        // its edge along the track
constexpr float kPlatformSouth = -12.0f, kPlatformNorth = 24.0f;
constexpr float kTrackStart = -40.0f, kSleeperStep = 6.0f;
constexpr int kTrackPieces = 15;
constexpr float kWagonLength = 9.0f, kWagonWidth = 2.6f, kWagonHeight = 2.6f;
constexpr float kLocoZ = 8.3f, kLocoLength = 6.2f;
constexpr float kBarrierZ = 16.0f;
constexpr float kWreckZ = 23.0f;
constexpr int kSeats = 4;
constexpr float kCaptureRingZ = 0.75f;    // passenger-local: on the aisle floor in front of the seat
constexpr float kCaptureRingSize = 1.5f;  // the ring's canvas, across
constexpr float kLuggageModelScale = 2.6f;

namespace colors {
inline constexpr Vec4 kRail{0.55f, 0.57f, 0.62f, 1};
inline constexpr Vec4 kSleeper{0.42f, 0.30f, 0.20f, 1};
inline constexpr Vec4 kBallast{0.50f, 0.48f, 0.45f, 1};
inline constexpr Vec4 kWagonBody{0.20f, 0.48f, 0.86f, 1};
inline constexpr Vec4 kWagonStripe{0.97f, 0.97f, 0.95f, 1};
inline constexpr Vec4 kWindow{0.62f, 0.82f, 0.95f, 1};
inline constexpr Vec4 kLoco{0.88f, 0.22f, 0.20f, 1};
inline constexpr Vec4 kSeat{0.30f, 0.32f, 0.40f, 1};
inline constexpr Vec4 kFloor{0.74f, 0.72f, 0.68f, 1};
inline constexpr Vec4 kIndicator{1.0f, 0.22f, 0.18f, 1};
inline constexpr Vec4 kCaptureRing{1.0f, 0.80f, 0.12f, 1};
inline constexpr Vec4 kPlatformEdge{0.98f, 0.86f, 0.20f, 1};
inline constexpr Vec4 shirts[] = {
    {0.95f, 0.62f, 0.20f, 1}, {0.35f, 0.75f, 0.45f, 1}, {0.75f, 0.35f, 0.70f, 1}, {0.95f, 0.90f, 0.35f, 1}};
inline constexpr Vec4 bags[] = {
    {0.55f, 0.30f, 0.18f, 1}, {0.20f, 0.25f, 0.55f, 1}, {0.15f, 0.45f, 0.40f, 1}, {0.60f, 0.15f, 0.25f, 1}};
}  // namespace colors

// A see-through material in a colour, for the parts the fader fades.
std::shared_ptr<eng::Material> Glassy(const Vec4& color) {
    auto m = eng::Material::Transparent();
    m->SetColor(color);
    return m;
}

// A solid, invisible box the player bumps into; on the ground layer it is also ground to stand on.
void Solid(eng::World& w, eng::Object& parent, const std::string& name, const Vec3& center, const Vec3& size,
           bool ground = false) {
    auto& o = Group(w, &parent, name, center);
    o.AddComponent<eng::BoxCollider>().size = size;
    if (ground) o.SetLayer(kGroundLayer);
}

// --- the track and the platform --------------------------------------------------------------------------

void BuildTrack(eng::World& w, eng::Object& lane, game::Customs& customs) {
    auto& roads = Group(w, &lane, "Roads");
    // Far end first: the reveal runs from the last child, so the track lays itself from the south.
    eng::Object* wreckPiece = nullptr;
    for (int i = kTrackPieces - 1; i >= 0; --i) {
        const float z = kTrackStart + kSleeperStep * (static_cast<float>(i) + 0.5f);
        auto& piece = Group(w, &roads, "TrackPiece" + std::to_string(i), {0, 0, z});
        Prim(w, &piece, "Ballast", MeshKind::Cube, {0, 0.03f, 0}, {3.0f, 0.06f, kSleeperStep},
             colors::kBallast);
        for (int s = 0; s < 6; ++s)
            Prim(w, &piece, "Sleeper", MeshKind::Cube, {0, 0.08f, -2.5f + static_cast<float>(s)},
                 {2.4f, 0.06f, 0.3f}, colors::kSleeper);
        for (float x : {-0.72f, 0.72f})
            Prim(w, &piece, "Rail", MeshKind::Cube, {x, 0.15f, 0}, {0.1f, 0.1f, kSleeperStep}, colors::kRail);
        piece.AddComponent<game::RoadAnimations>().jumpHeight = 2.0f;
        if (z - kSleeperStep * 0.5f <= kWreckZ && kWreckZ < z + kSleeperStep * 0.5f) wreckPiece = &piece;
    }
    customs.roads = eng::Ref<eng::Object>(roads);

    // What a bomb leaves of the track: bent rails and scattered sleepers, shown while the rails are hidden.
    auto& wreck = Group(w, &lane, "BrokenRails", {0, 0, kWreckZ});
    Prim(w, &wreck, "Crater", MeshKind::Cylinder, {0, 0.02f, 0}, {3.6f, 0.03f, 3.6f}, palette::kDark);
    Prim(w, &wreck, "BentRail", MeshKind::Cube, {-0.6f, 0.25f, -1.2f}, {0.1f, 0.1f, 3.2f}, colors::kRail,
         {20, 25, 10});
    Prim(w, &wreck, "BentRail", MeshKind::Cube, {0.8f, 0.3f, 0.9f}, {0.1f, 0.1f, 3.0f}, colors::kRail,
         {-15, -30, 0});
    for (int s = 0; s < 4; ++s)
        Prim(w, &wreck, "Sleeper", MeshKind::Cube, {-1.3f + 0.9f * static_cast<float>(s), 0.1f, 1.8f - s},
             {2.0f, 0.06f, 0.3f}, colors::kSleeper, {0, 30.0f * static_cast<float>(s), 8});
    Flames(w, wreck, "Smoke", {0, 0.3f, 0}, lanecolors::kSmoke, 2.0f).gameObject().SetActive(true);
    wreck.SetActive(false);
    customs.brokenRoads = eng::Ref<eng::Object>(wreck);
    if (wreckPiece) customs.railsToHide = {eng::Ref<eng::Object>(*wreckPiece)};
}

void BuildPlatform(eng::World& w, eng::Object& lane) {
    const float width = kPlatformInner - (kPadX - 1.5f);
    const float length = kPlatformNorth - kPlatformSouth;
    const Vec3 centre(kPlatformInner - width * 0.5f, 0, (kPlatformNorth + kPlatformSouth) * 0.5f);
    auto& platform = Group(w, &lane, "Platform");
    Prim(w, &platform, "Slab", MeshKind::Cube, centre + Vec3(0, kPlatformTop * 0.5f, 0),
         {width, kPlatformTop, length}, palette::kConcrete);
    Prim(w, &platform, "EdgeLine", MeshKind::Cube, {kPlatformInner - 0.25f, kPlatformTop + 0.004f, centre.z},
         {0.22f, 0.01f, length}, colors::kPlatformEdge);
    Solid(w, platform, "Ground", centre + Vec3(0, kPlatformTop - 0.5f, 0), {width, 1, length}, true);
}

// --- the passengers --------------------------------------------------------------------------------------

// Luggage contraband (the passengers' group is models 6-8 of the slot's contraband) and goods.
void LuggageModels(eng::World& w, eng::Object& slot) {
    auto& bad = Group(w, &slot, "Contraband");
    for (int i = 0; i < 6; ++i) Group(w, &bad, "Unused" + std::to_string(i)).SetActive(false);
    auto& pistol = Scanned(w, &bad, "Pistol", MeshKind::Cube, {0, 0.02f, 0}, {0.3f, 0.08f, 0.08f},
                           lanecolors::kContraband, false, false);
    Part(w, pistol, "Grip", MeshKind::Cube, {-0.1f, -0.07f, 0}, {0.08f, 0.14f, 0.07f},
         lanecolors::kContraband);
    auto& knife = Scanned(w, &bad, "Knife", MeshKind::Cube, {0, 0.02f, 0}, {0.34f, 0.03f, 0.07f},
                          lanecolors::kContraband, false, false);
    Part(w, knife, "Handle", MeshKind::Cube, {-0.14f, 0, 0}, {0.1f, 0.05f, 0.08f}, palette::kDark);
    auto& grenade = Scanned(w, &bad, "Grenade", MeshKind::Sphere, {0, 0.02f, 0}, {0.16f, 0.2f, 0.16f},
                            lanecolors::kContraband, false, false);
    Part(w, grenade, "Pin", MeshKind::Cube, {0, 0.11f, 0}, {0.05f, 0.05f, 0.05f}, palette::kDark);
    Glowing(bad);  // drawn over the x-rayed wagon with a halo, as a car's contraband is
    bad.SetActive(false);

    auto& good = Group(w, &slot, "Goods");
    Scanned(w, &good, "Clothes", MeshKind::Cube, {0, 0, 0}, {0.32f, 0.12f, 0.16f}, palette::kWhite, false,
            false);
    Scanned(w, &good, "Book", MeshKind::Cube, {0, 0, 0}, {0.24f, 0.05f, 0.18f}, palette::kMarking, false,
            false);
    Scanned(w, &good, "Camera", MeshKind::Cube, {0, 0, 0}, {0.16f, 0.1f, 0.1f}, palette::kDark, false, false);
    Scanned(w, &good, "Spare", MeshKind::Cube, {0, 0, 0}, {0.1f, 0.1f, 0.1f}, palette::kWhite, false, false);
    good.SetActive(false);
}

// A seated passenger facing the aisle (-x of the wagon), its suitcase on the seat beside it. Three levels
// below the train: passenger, seats, wagon, train.
void Passenger(eng::World& w, eng::Object& seats, int index, float z) {
    auto& root = Group(w, &seats, "Passenger" + std::to_string(index), {0.62f, kPlatformTop, z}, {0, -90, 0});
    auto& passenger = root.AddComponent<game::Passenger>();
    // The capture volume stands on the ring drawn in front of the passenger: it answers while the player's
    // footprint overlaps the ring.
    auto& capsule = root.AddComponent<eng::CapsuleCollider>();
    capsule.center = {0, 1, kCaptureRingZ};
    capsule.radius = kCaptureRingSize * 0.5f * kRingOuterEdge;
    capsule.SetIsTrigger(true);
    capsule.SetEnabled(false);
    auto& agent = root.AddComponent<eng::NavMeshAgent>();
    agent.SetEnabled(false);
    auto& animator = root.AddComponent<eng::Animator>();
    animator.AddParameter("random", eng::Animator::Kind::Int);
    animator.AddParameter("caught", eng::Animator::Kind::Bool);
    animator.AddState("Seated", 2.0f, true);
    passenger.animator = eng::Ref<eng::Animator>(animator);

    const Vec4& shirt = colors::shirts[index % 4];
    auto& model = Group(w, &root, "Model");
    Prim(w, &model, "Torso", MeshKind::Capsule, {0, 0.85f, -0.05f}, {0.5f, 0.32f, 0.36f}, shirt);
    Prim(w, &model, "Head", MeshKind::Sphere, {0, 1.38f, -0.02f}, Vec3(0.38f), palette::kSkin);
    Prim(w, &model, "Hair", MeshKind::Sphere, {0, 1.46f, -0.06f}, {0.4f, 0.26f, 0.4f}, palette::kDark);
    for (float x : {-0.13f, 0.13f}) {
        Prim(w, &model, "Thigh", MeshKind::Cube, {x, 0.5f, 0.2f}, {0.18f, 0.17f, 0.46f}, palette::kDark);
        Prim(w, &model, "Shin", MeshKind::Cube, {x, 0.24f, 0.42f}, {0.17f, 0.46f, 0.17f}, palette::kDark);
        Prim(w, &model, "Arm", MeshKind::Cube, {x * 2.6f, 0.78f, 0.08f}, {0.12f, 0.42f, 0.14f}, shirt,
             {-30, 0, 0});
    }

    auto& indicator = Group(w, &root, "Indicator", {0, 3.4f, 0});  // above the roof
    Prim(w, &indicator, "Arrow", MeshKind::Cone, {0, 0, 0}, {0.4f, 0.5f, 0.4f}, colors::kIndicator,
         {180, 0, 0});
    Prim(w, &indicator, "Dot", MeshKind::Sphere, {0, 0.5f, 0}, Vec3(0.22f), colors::kIndicator);
    passenger.indicator = eng::Ref<eng::Object>(indicator);

    // The capture ring on the floor in front of the passenger; the good ones lose it to a police search.
    auto& display = Group(w, &root, "Display", {0, 0.03f, kCaptureRingZ}, {90, 0, 0});
    auto& capture = Group(w, &display, "Capture");
    auto& canvas = capture.AddComponent<eng::Canvas>();
    canvas.renderMode = eng::Canvas::RenderMode::WorldSpace;
    canvas.worldSize = {kCaptureRingSize, kCaptureRingSize};
    passenger.canvasGroup = eng::Ref<eng::CanvasGroup>(capture.AddComponent<eng::CanvasGroup>());
    auto& frameObject = w.CreateObject("Frame", &capture);
    UiPicture(frameObject, "ring", palette::kWhite);
    passenger.fill = eng::Ref<eng::Image>(RadialFill(w, frameObject, colors::kCaptureRing));

    // The suitcase: its second material carries the x-ray plane that lights it; the slot inside is unscaled.
    // It stands on the seat south of the passenger, toward the gameplay camera, so the body never hides it.
    const Vec3 bagSize(0.62f, 0.46f, 0.27f);
    auto& bag = Prim(w, &root, "Luggage", MeshKind::Cube, {-0.52f, 0.68f, -0.02f}, bagSize,
                     Paint(colors::bags[index % 4]), {0, 90, 0});
    bag.GetComponent<eng::MeshRenderer>()->AddSharedMaterial(eng::Material::Luggage());
    Part(w, bag, "Handle", MeshKind::Cube, {0, 0.2f, 0}, {0.16f, 0.04f, 0.04f}, palette::kDark);
    auto& slotObject = Group(w, &bag, "Weapon");
    // The models larger than the bag itself, so that a weapon reads at a glance from the gameplay camera.
    slotObject.transform().SetLocalScale(Vec3(kLuggageModelScale) / bagSize);
    auto& slot = slotObject.AddComponent<game::CarItem>();
    slot.forCar = false;
    slot.forTrain = true;
    LuggageModels(w, slotObject);
    passenger.weapon = eng::Ref<game::CarItem>(slot);
}

// --- the train --------------------------------------------------------------------------------------------

// The wagon's shell: the parts the scan x-rays and the fader fades while the player looks inside.
void Shell(eng::World& w, eng::Object& shell, game::Fader& fader) {
    const float halfW = kWagonWidth * 0.5f, halfL = kWagonLength * 0.5f;
    const float top = kPlatformTop + kWagonHeight;
    auto piece = [&](const std::string& name, const Vec3& at, const Vec3& size, const Vec4& color) {
        auto& o = Prim(w, &shell, name, MeshKind::Cube, at, size, Glassy(color));
        auto& scan = o.AddComponent<game::ScanControl>();
        scan.forTrain = true;
        scan.SetEnabled(false);
        fader.ObjectsToDisappear.emplace_back(*o.GetComponent<eng::MeshRenderer>());
        return &o;
    };
    const float wallY = kPlatformTop + kWagonHeight * 0.5f;
    piece("Roof", {0, top + 0.1f, 0}, {kWagonWidth + 0.1f, 0.2f, kWagonLength + 0.1f}, colors::kWagonStripe);
    piece("EastWall", {halfW - 0.06f, wallY, 0}, {0.12f, kWagonHeight, kWagonLength}, colors::kWagonBody);
    piece("EastWindows", {halfW + 0.005f, wallY + 0.45f, 0}, {0.02f, 0.7f, kWagonLength - 1.2f},
          colors::kWindow);
    // The west side leaves the doorway (z -0.8 .. 0.8) open under a lintel.
    const float sideLength = halfL - 0.8f, sideZ = 0.8f + sideLength * 0.5f;
    for (float sign : {-1.0f, 1.0f}) {
        piece("WestWall", {-halfW + 0.06f, wallY, sign * sideZ}, {0.12f, kWagonHeight, sideLength},
              colors::kWagonBody);
        piece("WestWindows", {-halfW - 0.005f, wallY + 0.45f, sign * sideZ}, {0.02f, 0.7f, sideLength - 0.8f},
              colors::kWindow);
        piece("End", {0, wallY, sign * (halfL - 0.06f)}, {kWagonWidth, kWagonHeight, 0.12f},
              colors::kWagonBody);
    }
    piece("Lintel", {-halfW + 0.06f, top - 0.25f, 0}, {0.12f, 0.5f, 1.6f}, colors::kWagonBody);
    piece("Stripe", {-halfW - 0.01f, kPlatformTop + 0.4f, 0}, {0.02f, 0.16f, kWagonLength},
          colors::kWagonStripe);
}

void Wagon(eng::World& w, eng::Object& trainRoot, game::Train& train) {
    auto& wagonObject = Group(w, &trainRoot, "Wagon");
    auto& wagon = wagonObject.AddComponent<game::Wagon>();
    const float halfW = kWagonWidth * 0.5f, halfL = kWagonLength * 0.5f;

    // Child 0: the shell. It fades by itself while the player is inside, and under the player's scan.
    auto& shell = Group(w, &wagonObject, "Shell");
    auto& fader = shell.AddComponent<game::Fader>();
    auto& inside = shell.AddComponent<eng::BoxCollider>();
    inside.center = {0, kPlatformTop + 1.2f, 0};
    inside.size = {kWagonWidth - 0.4f, 2.2f, kWagonLength - 0.4f};
    Shell(w, shell, fader);
    wagon.fader = eng::Ref<game::Fader>(fader);
    train.parts = eng::Ref<eng::Object>(shell);

    Prim(w, &wagonObject, "Floor", MeshKind::Cube, {0, kPlatformTop - 0.08f, 0},
         {kWagonWidth, 0.16f, kWagonLength}, colors::kFloor);
    Solid(w, wagonObject, "FloorGround", {0, kPlatformTop - 0.5f, 0}, {kWagonWidth, 1, kWagonLength}, true);
    // The walls the player cannot walk through; the doorway is left open for the entrance to block.
    const float wallY = kPlatformTop + 1.2f;
    Solid(w, wagonObject, "EastSolid", {halfW, wallY, 0}, {0.2f, 2.4f, kWagonLength});
    for (float sign : {-1.0f, 1.0f}) {
        const float sideLength = halfL - 0.8f;
        Solid(w, wagonObject, "WestSolid", {-halfW, wallY, sign * (0.8f + sideLength * 0.5f)},
              {0.2f, 2.4f, sideLength});
        Solid(w, wagonObject, "EndSolid", {0, wallY, sign * halfL}, {kWagonWidth, 2.4f, 0.2f});
        for (float z : {-2.6f, 2.6f})
            Prim(w, &wagonObject, "Bogie", MeshKind::Cylinder, {sign * 0.5f, 0.12f, z}, {0.34f, 0.1f, 0.34f},
                 palette::kDark, {0, 0, 90});
    }

    // Seats along the east wall; the passengers sit on them facing the doorway.
    auto& seats = Group(w, &wagonObject, "Seats");
    wagon.passengerParent = eng::Ref<eng::Transform>(seats.transform());
    Prim(w, &wagonObject, "Bench", MeshKind::Cube, {0.72f, kPlatformTop + 0.22f, 0},
         {0.8f, 0.44f, kWagonLength - 0.6f}, colors::kSeat);
    Prim(w, &wagonObject, "Backrest", MeshKind::Cube, {1.12f, kPlatformTop + 0.75f, 0},
         {0.12f, 0.7f, kWagonLength - 0.6f}, colors::kSeat);
    const float seatZ[kSeats] = {-3.3f, -1.3f, 1.3f, 3.3f};
    for (int i = 0; i < kSeats; ++i) Passenger(w, seats, i, seatZ[i]);

    // Two sliding leaves in the doorway; each slides along the wall from where it rests (local zero).
    for (float z : {-0.4f, 0.4f}) {
        auto& slot = Group(w, &wagonObject, "DoorSlot", {-halfW - 0.09f, kPlatformTop + 1.05f, z});
        auto& leaf = Group(w, &slot, "Door");
        Prim(w, &leaf, "Panel", MeshKind::Cube, {0, 0, 0}, {0.06f, 2.1f, 0.8f}, colors::kWagonStripe);
        Prim(w, &leaf, "Pane", MeshKind::Cube, {-0.035f, 0.35f, 0}, {0.02f, 0.7f, 0.5f}, colors::kWindow);
        wagon.doors.emplace_back(leaf.transform());
    }
    auto& entrance = Group(w, &trainRoot, "Entrance", {-halfW, wallY, 0});
    auto& blocker = entrance.AddComponent<eng::BoxCollider>();
    blocker.size = {0.3f, 2.4f, 1.6f};
    train.enterCollider = eng::Ref<eng::BoxCollider>(blocker);

    auto& aboard = Group(w, &wagonObject, "Aboard");
    auto& volume = aboard.AddComponent<eng::BoxCollider>();
    volume.center = {0, kPlatformTop + 1.2f, 0};
    volume.size = {kWagonWidth - 0.4f, 2.2f, kWagonLength - 0.4f};
    volume.SetIsTrigger(true);
    wagon.wagonEnter = eng::Ref<game::WagonEnter>(aboard.AddComponent<game::WagonEnter>());

    // The inside view: from above the platform, through the faded roof, close on the player.
    auto& cameraObject = Group(w, &wagonObject, "WagonCamera", {-5.5f, 9.0f, -5.0f});
    cameraObject.transform().LookAt(cameraObject.transform().position() + Vec3(5.5f, -8.6f, 5.0f));
    auto& camera = cameraObject.AddComponent<eng::VirtualCamera>();
    camera.fieldOfView = 42.0f;
    camera.damping = 0.15f;
    wagon.wagonCam = eng::Ref<eng::VirtualCamera>(camera);
    train.wagons.emplace_back(wagon);
}

void Locomotive(eng::World& w, eng::Object& trainRoot, game::Train& train) {
    auto& loco = Group(w, &trainRoot, "Locomotive", {0, 0, kLocoZ});
    const float h = 2.7f;
    Prim(w, &loco, "Body", MeshKind::Cube, {0, kPlatformTop + h * 0.5f, -0.4f},
         {kWagonWidth, h, kLocoLength - 0.8f}, colors::kLoco);
    Prim(w, &loco, "Nose", MeshKind::Cube, {0, kPlatformTop + 0.8f, kLocoLength * 0.5f - 0.4f},
         {kWagonWidth, 1.6f, 0.8f}, colors::kLoco);
    Prim(w, &loco, "Windscreen", MeshKind::Cube, {0, kPlatformTop + 2.0f, kLocoLength * 0.5f - 0.79f},
         {kWagonWidth - 0.4f, 0.7f, 0.02f}, lanecolors::kGlass);
    Prim(w, &loco, "Stripe", MeshKind::Cube, {0, kPlatformTop + 1.0f, -0.4f},
         {kWagonWidth + 0.02f, 0.2f, kLocoLength - 0.8f}, palette::kWhite);
    for (float x : {-0.8f, 0.8f})
        Prim(w, &loco, "Headlight", MeshKind::Cube, {x, kPlatformTop + 1.0f, kLocoLength * 0.5f + 0.01f},
             {0.3f, 0.2f, 0.04f}, lanecolors::kHeadlight);
    for (float z : {-2.0f, 1.6f})
        Prim(w, &loco, "Bogie", MeshKind::Cylinder, {0, 0.12f, z}, {0.34f, 0.1f, 0.34f}, palette::kDark,
             {0, 0, 90});
    Solid(w, loco, "Solid", {0, kPlatformTop + 1.3f, 0}, {kWagonWidth, 2.6f, kLocoLength});
    train.bombSpawnPoint =
        eng::Ref<eng::Transform>(Group(w, &loco, "BombSpawn", {0, kPlatformTop + h + 0.4f, 0}).transform());
}

eng::Object& TrainTemplate(eng::World& w) {
    auto& root = Template(w, "Train");
    root.SetTag("Train");
    auto& train = root.AddComponent<game::Train>();
    // The body the scanner sees: the whole train.
    auto& box = root.AddComponent<eng::BoxCollider>();
    const float front = kLocoZ + kLocoLength * 0.5f, back = -kWagonLength * 0.5f;
    box.center = {0, 1.5f, (front + back) * 0.5f};
    box.size = {kWagonWidth, 2.6f, front - back};
    box.SetIsTrigger(true);
    root.AddComponent<eng::Rigidbody>().isKinematic = true;
    Wagon(w, root, train);
    Locomotive(w, root, train);
    return root;
}

// Lifts a fitting built at ground level onto the platform.
void OntoPlatform(eng::Object* fitting) {
    if (!fitting) return;
    eng::Transform& t = fitting->transform();
    t.SetLocalPosition(t.localPosition() + Vec3(0, kPlatformTop, 0));
}

// The platform and the wagon's floor are walkable for the prisoners too; a hidden lane's boxes do no harm.
void BuildNavigation(eng::World& w) {
    auto& nav = Group(w, nullptr, "TrainNavigationGround");
    const float x = layout::kTrackX;
    Group(w, &nav, "PlatformWalk", {x + kPadX, kPlatformTop - 0.5f, (kPlatformNorth + kPlatformSouth) * 0.5f})
        .AddComponent<eng::NavWalkable>()
        .size = {3.0f, 1, kPlatformNorth - kPlatformSouth};
    Group(w, &nav, "WagonWalk", {x, kPlatformTop - 0.5f, layout::kScannerZ})
        .AddComponent<eng::NavWalkable>()
        .size = {kWagonWidth + 0.4f, 1, kWagonLength};
}

}  // namespace

void BuildTrainLane(GameSceneContext& ctx) {
    eng::World& w = ctx.world;
    if (ctx.gameManager) ctx.gameManager->trainPrefab = eng::Ref<eng::Object>(TrainTemplate(w));

    // The lane's name keys its analytics; its pile's name keys the pile's saved amount.
    auto& lane = Group(w, ctx.trainLaneSite, "TrainLane1", {layout::kTrackX, 0, 0});
    auto& customs = lane.AddComponent<game::Customs>();
    customs.type = game::CustomType::Trains;
    customs.customLevel = 1;
    customs.maxCar = 1;  // one train at the platform at a time

    BuildTrack(w, lane, customs);
    BuildPlatform(w, lane);
    // The train sits under the line, two levels below the lane, and rolls to the line's origin.
    auto& line = Group(w, &Group(w, &lane, "Line"), "TrainLine", {0, 0, layout::kScannerZ});
    customs.carLine = eng::Ref<eng::Transform>(line.transform());
    customs.carSpawnPoint =
        eng::Ref<eng::Transform>(Group(w, &lane, "TrainSpawnPoint", {0, 0, kTrackStart}).transform());
    customs.midPoint = eng::Ref<eng::Transform>(line.transform());
    customs.exitPoint =
        eng::Ref<eng::Transform>(Group(w, &lane, "TrainExitPoint", {0, 0, 48.0f}).transform());

    // The arch sweeps the wagon; the locomotive waits just past it.
    BuildScanner(w, lane, customs,
                 {.z = layout::kScannerZ,
                  .vehicleLength = kWagonLength + 0.4f,
                  .archWidth = 5.2f,
                  .archHeight = 3.6f,
                  .padX = kPadX,
                  .volumeSize = {3, 2.4f, 2}});
    auto& looks = BuildBarrier(w, lane, customs, {.z = kBarrierZ, .roadWidth = 3.4f, .padX = kPadX});
    if (customs.schlagTrigger) customs.schlagTrigger->forTrain = true;
    BuildRepairPad(w, lane, customs, looks, {kPadX, 0, kBarrierZ + 4.9f});  // clear of the OPEN pad
    customs.moneyPile = eng::Ref<game::MoneyPile>(
        BuildMoneyPile(w, &lane, "TrainLane1Pile", {kPadX - 0.2f, kPlatformTop + 0.05f, 9.5f}, 5));

    eng::Object* scanner = lane.Find("Scanner");
    OntoPlatform(customs.scannerTriggerPoint.get());
    OntoPlatform(scanner ? scanner->Find("Monitor") : nullptr);
    OntoPlatform(lane.Find("DecisionSpot"));
    OntoPlatform(customs.schlagTrigger ? &customs.schlagTrigger->gameObject() : nullptr);
    OntoPlatform(customs.repairTrigger ? &customs.repairTrigger->gameObject() : nullptr);

    // The close-up: over the platform, looking down into the wagon at the scanner.
    const Vec3 wagonAt = lane.transform().position() + Vec3(0, 0.8f, layout::kScannerZ);
    // Wide enough for every seat's luggage, the last one's too.
    BuildLaneCamera(w, customs, "TrainLane1Camera", wagonAt + Vec3(-9.5f, 14.0f, -7.5f),
                    wagonAt + Vec3(0.6f, -1.6f, 1.2f), 48.0f);

    eng::Object* uiParent = ctx.panel ? &ctx.panel->gameObject() : ctx.canvas;
    if (uiParent)
        BuildDecisionPanel(w, *uiParent, customs, "CustomsUI_TrainLane1", "Let this train through?");
    BuildNavigation(w);
}

}  // namespace scenes
