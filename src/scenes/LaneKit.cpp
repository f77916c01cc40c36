/*
 * Builds the equipment of a checkpoint lane and wires it to the lane's Customs: the scanner
 * station, exit barrier, repair pad, decision panel and close-up camera. Those builders create
 * their objects, add the gameplay components and store references in Customs, which must therefore
 * exist first. Small helpers make parts on scaled parents, models the x-ray can scan, ground pads
 * and flames. The barrier is built before the repair pad, because the repair pad needs the
 * animations component that the barrier returns.
 */
#include "scenes/LaneKit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/LockedLook.h"
#include "game/customs/Customs.h"
#include "game/customs/DecisionTrigger.h"
#include "game/customs/LeaveOutTrigger.h"
#include "game/customs/RepairTrigger.h"
#include "game/customs/ScanControl.h"
#include "game/customs/Scanner.h"
#include "game/customs/ScannerAnimations.h"
#include "game/customs/ScannerTrigger.h"
#include "game/customs/SchlagAnimations.h"
#include "game/customs/SchlagTrigger.h"

namespace scenes {

using eng::MeshKind;
namespace colors = lanecolors;

// Attaches a detail to a scaled parent with `at` and `size` given in unscaled units. A child
// inherits its parent's scale, so both are divided by it first. Only the direct parent's scale is
// undone, and none of its axes may be zero.
eng::Object& Part(eng::World& w, eng::Object& parent, const std::string& name, MeshKind mesh, const Vec3& at,
                  const Vec3& size, const Vec4& color, const Vec3& euler) {
    const Vec3 s = parent.transform().localScale();
    const eng::Quat q = eng::math::FromEuler(euler);
    Vec3 local(0);
    // A size belongs to the piece's own axis, so it is divided by the parent's scale along the
    // axis it points to once turned. A wheel turned 90 about z on a hull scaled (1.6, 0.6, 2.6)
    // has its 0.12 thickness, local y, along the hull's x: 0.12 / 1.6 = 0.075. Its 0.56 along
    // local x becomes 0.56 / 0.6 = 0.93. This is exact for right angles; other turns use the
    // dominant axis, ties going to x, then y.
    for (int i = 0; i < 3; ++i) {
        Vec3 axis(0);
        axis[i] = 1;
        const Vec3 d = glm::abs(q * axis);
        const int j = d.x >= d.y && d.x >= d.z ? 0 : (d.y >= d.z ? 1 : 2);
        local[i] = size[i] / s[j];
    }
    return Prim(w, &parent, name, mesh, at / s, local, color, euler);
}

// Unlike Part, this does not undo the parent's scale: under a group scaled by 1.2 the model grows
// with it. The scan component starts disabled, while `shown` only sets whether the object is
// active, so a hidden model already carries its component when it is switched on.
eng::Object& Scanned(eng::World& w, eng::Object* parent, const std::string& name, MeshKind mesh,
                     const Vec3& at, const Vec3& size, const Vec4& color, bool onCar, bool shown) {
    auto& o = Prim(w, parent, name, mesh, at, size, color);
    auto& scan = o.AddComponent<game::ScanControl>();
    scan.onCar = onCar;
    scan.SetEnabled(false);
    o.SetActive(shown);
    return o;
}

// Call this after the model's details are attached, since it reaches only the renderers found now.
// It writes to shared materials, so anything else using the same material glows too.
void Glowing(eng::Object& model) {
    std::vector<eng::MeshRenderer*> renderers;
    model.GetComponentsInChildren(renderers);
    for (eng::MeshRenderer* r : renderers)
        for (const auto& m : r->sharedMaterials()) m->SetFloat("_Emission_Strength", 20.0f);
}

// Gives `pad` a standing volume and a ring lying flat just above it. Both are sized from kSize, so
// changing it keeps the area that counts in step with the picture. The caller hands the returned
// fill to the trigger component on the same object. An empty caption adds no text.
eng::Image& Pad(eng::World& w, eng::Object& pad, const Vec4& accent, const std::string& caption) {
    constexpr float kSize = 1.9f;
    StandingVolume(pad, kSize * 0.5f * kRingOuterEdge);
    auto& ring = Group(w, &pad, "Ring", {0, 0.1f, 0}, {90, 0, 0});
    auto& canvas = ring.AddComponent<eng::Canvas>();
    canvas.renderMode = eng::Canvas::RenderMode::WorldSpace;
    canvas.worldSize = {kSize, kSize};
    UiImage(w, ring, "Back", "circle", colors::kPadBack);
    UiImage(w, ring, "Outline", "ring", colors::kPadRing);
    auto& fill = RadialFill(w, ring, accent);
    if (!caption.empty()) GroundCaption(w, ring, caption, kSize * 0.5f);
    return fill;
}

// Everything but the decision spot hangs on a group at the scan position, so offsets are measured
// from the centre of the scanned vehicle, its tail toward -z. Lengths follow vehicleLength: for
// 2.6, half is 1.3 and the station stands 1.85 ahead.
void BuildScanner(eng::World& w, eng::Object& lane, game::Customs& customs, const ScannerSpec& spec) {
    const float half = spec.vehicleLength * 0.5f;
    const float postX = spec.archWidth * 0.5f - 0.2f;
    auto& scannerObject = Group(w, &lane, "Scanner", {0, 0, spec.z});
    auto& scanner = scannerObject.AddComponent<game::Scanner>();
    auto& volume = scannerObject.AddComponent<eng::BoxCollider>();
    volume.center = {0, 1, 0};
    volume.size = spec.volumeSize;
    volume.SetIsTrigger(true);
    customs.scanner = eng::Ref<game::Scanner>(scanner);

    // The station grows in with the lane; its head (child 0) drops in from above. It stands at the front
    // of the car being scanned, so the camera sees the car from above.
    auto& station = Group(w, &scannerObject, "Station", {0, 0, half + 0.55f});
    station.AddComponent<game::ScannerAnimations>();
    auto& head = Group(w, &station, "Head");
    auto& housing = Prim(w, &head, "Housing", MeshKind::Cube, {0, spec.archHeight + 0.25f, 0},
                         {spec.archWidth, 0.6f, 0.9f}, palette::kConcrete);
    // Setting the lowest bit makes the count odd, so a stripe sits at the centre and both ends
    // have the same colour. An arch 4.5 wide gives 6.4, cut to 6, then 7 stripes centred from -2.1
    // to 2.1. Narrow arches still get 3.
    const int stripes = std::max(3, static_cast<int>(spec.archWidth / 0.7f) | 1);
    for (int i = 0; i < stripes; ++i)
        Part(w, housing, "Stripe", MeshKind::Cube,
             {0.7f * (static_cast<float>(i) - static_cast<float>(stripes - 1) * 0.5f), 0, -0.46f},
             {0.35f, 0.6f, 0.02f}, i % 2 == 0 ? palette::kMarking : colors::kStripeBlack);
    Part(w, housing, "Lamp", MeshKind::Sphere, {0, 0.38f, 0}, Vec3(0.3f), colors::kScanBlue);
    for (float x : {-postX, postX}) {
        Prim(w, &station, "Post", MeshKind::Cube, {x, spec.archHeight * 0.5f, 0},
             {0.45f, spec.archHeight, 0.8f}, colors::kSteel);
        Prim(w, &station, "PostPanel", MeshKind::Cube, {x * 0.9f, spec.archHeight * 0.5f, 0},
             {0.08f, spec.archHeight * 0.75f, 0.5f}, palette::kPolice);
        Prim(w, &station, "Foot", MeshKind::Cube, {x, 0.1f, 0}, {0.8f, 0.2f, 1.1f}, palette::kDark);
        SolidBlock(w, station, {x, 0, 0}, {0.8f, spec.archHeight, 1.1f});
    }

    // The light curtain sweeps over the car from its tail to the gate; the scan plane rides on it, so the
    // x-ray spreads from the tail forward.
    auto& points = Group(w, &scannerObject, "SweepPoints");
    // For a 2.6 long car the sweep starts at z -1.5, 0.2 behind the tail, and ends at 1.4, 0.1
    // past the nose, exactly where the station's housing begins.
    auto& pointReset = Group(w, &points, "PointReset", {0, spec.archHeight * 0.5f, -half - 0.2f});
    auto& pointA = Group(w, &points, "PointA", {0, spec.archHeight * 0.5f, half + 0.1f});
    auto curtainPaint = Paint(colors::kCurtain);
    curtainPaint->SetFloat("_Emission_Strength", 20.0f);
    // The local position of pointReset fits here only because the SweepPoints group has no offset
    // from the scanner. At 0.9 less than the arch width, the curtain is 0.05 narrower than the
    // space between the posts.
    auto& curtain =
        Prim(w, &scannerObject, "ScanCurtain", MeshKind::Cube, pointReset.transform().localPosition(),
             {spec.archWidth - 0.9f, spec.archHeight - 0.1f, 0.06f}, curtainPaint);
    auto& plane = Group(w, &curtain, "ScanPlane");
    scanner.model = eng::Ref<eng::Transform>(curtain.transform());
    scanner.pointA = eng::Ref<eng::Transform>(pointA.transform());
    scanner.pointReset = eng::Ref<eng::Transform>(pointReset.transform());
    customs.scannerPlane = eng::Ref<eng::Transform>(plane.transform());

    // A monitor beside the pad lights up while a scan runs.
    auto& monitor = Group(w, &scannerObject, "Monitor", {spec.padX - 1.5f, 0, 0.9f});
    Prim(w, &monitor, "Pole", MeshKind::Cylinder, {0, 0.8f, 0}, {0.12f, 0.8f, 0.12f}, palette::kDark);
    SolidBlock(w, monitor, {0, 0, 0}, {0.3f, 1.6f, 0.3f});
    Prim(w, &monitor, "Case", MeshKind::Cube, {0, 1.75f, 0}, {1.1f, 0.75f, 0.2f}, palette::kDark,
         {-15, 0, 0});
    auto screenPaint = Paint(colors::kScanBlue);
    screenPaint->SetFloat("_Emission_Strength", 20.0f);
    auto& screen = Prim(w, &monitor, "Screen", MeshKind::Cube, {0, 1.76f, -0.11f}, {0.95f, 0.6f, 0.02f},
                        screenPaint, {-15, 0, 0});
    scanner.panel = eng::Ref<eng::Object>(screen);
    // Between scans the monitor reads as what it is: a dim x-ray screen standing by, just behind the face
    // of the lit screen, which hides it while a scan runs.
    auto& idle = FacingCard(w, &monitor, "IdleFace", {0, 1.76f, -0.106f}, {0.95f, 0.6f}, colors::kMonitorIdle,
                            {0, 0.26f, -0.97f});
    // The icon and label go under the card's first child, and their sizes are fractions of a world
    // unit, like the card's own 0.95 by 0.6.
    auto& idleIcon = w.CreateObject("Icon", idle.Child(0));
    UiBox(idleIcon, {0.5f, 0.5f}, {-0.27f, 0}, {0.3f, 0.3f});
    UiPicture(idleIcon, "ring", colors::kScanBlue);
    UiLabel(w, *idle.Child(0), "Label", {0.5f, 0.5f}, {0.12f, 0}, {0.6f, 0.3f}, 0.2f, "X-RAY",
            colors::kScanBlue);

    // Over the vehicle, a card that says the x-ray saw nothing (the scan of a shielded van). It faces up and
    // back toward the plaza, where the close-up camera stands (and the gameplay camera, near enough).
    auto& sign = FacingCard(w, &scannerObject, "NoImageSign", {0, spec.archHeight - 0.4f, 0}, {3.2f, 0.9f},
                            {0.45f, 0.05f, 0.05f, 0.92f}, {-7.0f, 10.0f, -5.5f});
    auto& signText = w.CreateObject("Text", sign.Child(0));
    UiFill(signText);
    UiText(signText, "NO X-RAY IMAGE", 0.42f, colors::kContrabandAccent);
    scanner.noImageSign = eng::Ref<eng::Object>(sign);

    auto& padObject = Group(w, &scannerObject, "ScannerPad", {spec.padX, 0, 0});
    auto& pad = padObject.AddComponent<game::ScannerTrigger>();
    pad.fill = eng::Ref<eng::Image>(Pad(w, padObject, colors::kScanBlue, "SCAN"));
    customs.scannerTriggerPoint = eng::Ref<eng::Object>(padObject);

    // Yes and No pads that decide without the panel; the scanner keeps their holder hidden in this scene.
    auto& decisionPads = Group(w, &scannerObject, "DecisionPads");
    const std::pair<game::TriggerType, float> kinds[] = {{game::TriggerType::Yes, 2.4f},
                                                         {game::TriggerType::No, -2.4f}};
    // The two pads share one x and lie 4.8 apart in z, which leaves 2.9 between their 1.9 wide
    // rings, so a player cannot stand on both.
    for (const auto& [kind, dz] : kinds) {
        auto& o = Group(w, &decisionPads, kind == game::TriggerType::Yes ? "YesPad" : "NoPad",
                        {spec.padX - 2.2f, 0, dz});
        auto& trigger = o.AddComponent<game::DecisionTrigger>();
        trigger.triggerType = kind;
        trigger.fill =
            eng::Ref<eng::Image>(Pad(w, o, kind == game::TriggerType::Yes ? colors::kYes : colors::kNo,
                                     kind == game::TriggerType::Yes ? "YES" : "NO"));
    }
    customs.decisionTrigger = eng::Ref<eng::Object>(decisionPads);

    // Parented to the lane, not the scanner group, hence its own spec.z; it is centred on the scan
    // pad. The volume reaches 2.3 to each side against the ring's 0.95, so a player who strays a
    // little off the ring is still inside it.
    auto& leave = Group(w, &lane, "DecisionSpot", {spec.padX, 0, spec.z});
    auto& leaveVolume = leave.AddComponent<eng::BoxCollider>();
    leaveVolume.center = {0, 1, 0};
    leaveVolume.size = {4.6f, 2, 4.6f};
    leaveVolume.SetIsTrigger(true);
    customs.leaveOutTrigger = eng::Ref<game::LeaveOutTrigger>(leave.AddComponent<game::LeaveOutTrigger>());
}

// The object starts inactive and the effect loops, so whoever activates it must also switch it
// off. At 24 particles a second living 0.9 seconds, about 22 are in the air at once.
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

// The barrier's group stands 0.45 outside the road's west edge, at x -2.15 for a road 3.4 wide.
// The returned component is what BuildRepairPad needs to link its pad to this barrier.
game::SchlagAnimations& BuildBarrier(eng::World& w, eng::Object& lane, game::Customs& customs,
                                     const BarrierSpec& spec) {
    auto& barrier = Group(w, &lane, "Barrier", {-spec.roadWidth * 0.5f - 0.45f, 0, spec.z});
    auto& looks = barrier.AddComponent<game::SchlagAnimations>();

    auto& post = Group(w, &barrier, "Post");
    Group(w, &post, "Scorch").SetActive(false);  // the damage child the repair hides
    Prim(w, &post, "Pillar", MeshKind::Cube, {0, 0.6f, 0}, {0.5f, 1.2f, 0.5f}, palette::kRed);
    Prim(w, &post, "PillarBand", MeshKind::Cube, {0, 0.75f, 0}, {0.52f, 0.2f, 0.52f}, palette::kWhite);
    Prim(w, &post, "Base", MeshKind::Cube, {0, 0.08f, 0}, {0.8f, 0.16f, 0.8f}, palette::kDark);
    SolidBlock(w, post, {0, 0, 0}, {0.8f, 1.2f, 0.8f});

    // The boom points up at rest; turned -90 about z it lies across the lane.
    auto& boom = Group(w, &barrier, "Boom", {0, 1.05f, 0});
    Group(w, &boom, "Scorch").SetActive(false);
    // The length and the 0.25 offset from the hinge make the lowered boom span the road: for a
    // width of 3.4 it is 4.0 long and runs from x -1.9 to 2.1, past both edges at 1.7.
    const float boomLength = spec.roadWidth + 0.6f;
    for (int i = 0; i < 6; ++i) {
        const float segment = boomLength / 6.0f;
        Prim(w, &boom, "BoomSegment", MeshKind::Cube,
             {0, 0.25f + segment * (static_cast<float>(i) + 0.5f), 0}, {0.2f, segment, 0.2f},
             i % 2 == 0 ? palette::kRed : palette::kWhite);
    }
    // Solid, turning with the boom: lying across the lane it stops the player, who walks round its tip.
    SolidBlock(w, boom, {0, 0.25f, 0}, {0.2f, boomLength, 0.2f});
    Prim(w, &boom, "Hub", MeshKind::Cylinder, {0, 0, 0}, {0.36f, 0.14f, 0.36f}, palette::kDark, {90, 0, 0});

    looks.baseModel = eng::Ref<eng::Transform>(post.transform());
    looks.stick = eng::Ref<eng::Transform>(boom.transform());
    looks.parts = {eng::Ref<eng::Transform>(post.transform()), eng::Ref<eng::Transform>(boom.transform())};
    // Matches `parts` by index and repeats the heights given to the post and boom groups above;
    // moving either group means changing its entry here.
    looks.partsDefaultPositionY = {0, 1.05f};
    // The landings are children of the lane, so these are lane positions, not offsets from the
    // barrier. With the barrier at z 9.5 they lie 3 and 4.5 beyond it, one on each side of the
    // road.
    looks.jumpPoints = {
        eng::Ref<eng::Transform>(Group(w, &lane, "BarrierLanding0", {-5.8f, 0, 12.5f}).transform()),
        eng::Ref<eng::Transform>(Group(w, &lane, "BarrierLanding1", {3.6f, 0.2f, 14.0f}).transform())};
    looks.mainVFX = {
        eng::Ref<eng::Object>(Flames(w, barrier, "Fire", {0, 0.3f, 0}, colors::kFire, 1.6f).gameObject()),
        eng::Ref<eng::Object>(Flames(w, barrier, "Smoke", {0, 1.0f, 0}, colors::kSmoke, 2.4f).gameObject())};
    customs.schlagAnimations = eng::Ref<game::SchlagAnimations>(looks);

    // The barrier pad sits two levels under the lane, as the pad expects.
    auto& padObject = Group(w, &barrier, "BarrierPad", {spec.padX + spec.roadWidth * 0.5f + 0.45f, 0, 1.6f});
    // The pad's x above adds back the barrier's own offset, so it lands at padX in the lane: -3 +
    // 2.15 = -0.85 from the barrier, which is -3 again.
    auto& pad = padObject.AddComponent<game::SchlagTrigger>();
    pad.schlahStick = eng::Ref<eng::Transform>(boom.transform());
    pad.fill = eng::Ref<eng::Image>(Pad(w, padObject, palette::kMarking, "OPEN"));
    customs.schlagTrigger = eng::Ref<game::SchlagTrigger>(pad);

    return looks;
}

// `at` is a lane position, and `looks` must belong to the same lane's barrier. The pad must keep
// clear of the OPEN pad: at z 14.5 its ring starts at 13.55, while the other, at 11.1, ends at
// 12.05.
void BuildRepairPad(eng::World& w, eng::Object& lane, game::Customs& customs, game::SchlagAnimations& looks,
                    const Vec3& at) {
    auto& repairObject = Group(w, &lane, "RepairPad", at);
    auto& repair = repairObject.AddComponent<game::RepairTrigger>();
    repair.fill = eng::Ref<eng::Image>(Pad(w, repairObject, palette::kOrange, "REPAIR"));
    repair.SchlagAnimations = eng::Ref<game::SchlagAnimations>(looks);
    customs.repairTrigger = eng::Ref<game::RepairTrigger>(repair);
}

// The decision panel: a question and the Yes and No buttons at the bottom of the screen; child 1 of each

void BuildDecisionPanel(eng::World& w, eng::Object& parent, game::Customs& customs, const std::string& name,
                        const std::string& questionText) {
    // The buttons below are bound to this one Customs, so a lane needs a panel of its own, told
    // apart by name.
    auto& panel = w.CreateObject(name, &parent);
    UiBox(panel, {0.5f, 0}, {0, 150}, {460, 190}, {0.5f, 0});
    auto& plate = UiPicture(panel, "rounded", {0.10f, 0.12f, 0.20f, 0.6f});
    plate.raycastTarget = true;  // a tap between the buttons does not walk the player

    auto& question = w.CreateObject("Question", &panel);
    UiBox(question, {0.5f, 1}, {0, -34}, {420, 40});
    UiText(question, questionText, 28);

    struct Choice {
        const char* name;
        const char* caption;
        const char* icon;
        Vec4 color;
        float x;
    };
    // With buttons 190 wide, centres at -108 and 108 leave a gap of 26 and stay within the 460
    // wide panel.
    const Choice choices[] = {{"ButtonYes", "YES", "check", colors::kYes, -108},
                              {"ButtonNo", "NO", "cross", colors::kNo, 108}};
    for (const Choice& c : choices) {
        auto& button = w.CreateObject(c.name, &panel);
        UiBox(button, {0.5f, 0}, {c.x, 22}, {190, 96}, {0.5f, 0});
        UiPicture(button, "rounded", c.color);
        auto& btn = button.AddComponent<eng::Button>();

        // Content, Hint and Locked must be created in this order, as it fixes their child indices.
        // Content and Locked both fill the button, so the padlock's matching offset of 44 puts it
        // over the icon.
        auto& content = w.CreateObject("Content", &button);  // child 0
        UiFill(content);
        auto& icon = w.CreateObject("Icon", &content);
        UiBox(icon, {0, 0.5f}, {44, 0}, {52, 52});
        UiPicture(icon, c.icon);
        auto& label = w.CreateObject("Label", &content);
        UiBox(label, {0.5f, 0.5f}, {22, 0}, {110, 60});
        UiText(label, c.caption, 40);

        // Below the button, pointing up at it: above it, it would cover the question.
        auto& hint = w.CreateObject("Hint", &button);  // child 1
        UiBox(hint, {0.5f, 0}, {0, -46}, {64, 64});
        UiPicture(hint, "arrow", palette::kMarking);
        hint.SetActive(false);

        // While the tutorial holds this choice back: the face darkened, a padlock over its icon.
        auto& locked = w.CreateObject("Locked", &button);  // child 2
        UiFill(locked);
        UiPicture(locked, "rounded", colors::kLockedVeil);
        auto& padlock = w.CreateObject("Padlock", &locked);
        UiBox(padlock, {0, 0.5f}, {44, 0}, {50, 50});
        UiPicture(padlock, "lock", palette::kWhite);
        locked.SetActive(false);
        auto& look = button.AddComponent<game::LockedLook>();
        look.button = eng::Ref<eng::Button>(btn);
        look.lockedView = eng::Ref<eng::Object>(locked);

        // The side decides the action, not the name or caption: a negative x is wired to Accept,
        // anything else to Reject. Swapping the buttons' places in the table would swap what they
        // do unless this test changes too.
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

// The camera stands at the top level, so `from` and `at` are world positions and the caller adds
// the lane's position. The scanner's NoImageSign faces along (-7, 10, -5.5), the car lane's camera
// offset, so moving that camera calls for turning the sign as well.
void BuildLaneCamera(eng::World& w, game::Customs& customs, const std::string& name, const Vec3& from,
                     const Vec3& at, float fieldOfView) {
    auto& cameraObject = Group(w, nullptr, name);
    // The position comes before LookAt, because the viewing direction is taken from it; the two
    // points must differ.
    cameraObject.transform().SetPosition(from);
    cameraObject.transform().LookAt(at);
    auto& camera = cameraObject.AddComponent<eng::VirtualCamera>();
    camera.fieldOfView = fieldOfView;
    customs.customsCamera = eng::Ref<eng::VirtualCamera>(camera);
}

}  // namespace scenes
