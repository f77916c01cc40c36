// The police zone of the first car lane, east of its scanner: the rejected cars' route round to a parking
// bay, the search ring beside it, the collect point for seized boxes, the wooden barrier on the honest way
// out and the exit bar on the seized way out; the police car with its counter, hand-over pad and money pile;
// the prisoner, contraband-box and bomb templates; and the walkable ground and obstacles of the navigation
// mesh.
//
// World layout (cars leave the lane's place 0 at (2.6, 2)):
//   in:      turn 1 (5.6, 0.5) -> turn 2 (10.6, -4.5) -> parking (11, 1), facing north
//   honest:  turn 3 (11, 7) -> turn 4 (6, 13) -> the lane's exit (2.6, 50), past the wooden barrier (11, 4.5)
//   seized:  turn 5 (14.5, 6) -> turn 6 (15.5, 12) through the exit bar (15, 9) -> turn 7 (17, 46)
//   search ring (8, 1)   collect point (8, -2.6)   police car (18.5, -3.5) facing north, its pad (15.6, -3.5)
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavWalkable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/camera/ScreenKeeper.h"
#include "game/core/GameManager.h"
#include "game/customs/Car.h"
#include "game/customs/Customs.h"
#include "game/customs/TimerBomb.h"
#include "game/customs/WeaponBox.h"
#include "game/customs/WoodPolice.h"
#include "game/player/CharacterPose.h"
#include "game/player/MoneyAppearEffect.h"
#include "game/player/MoneyPile.h"
#include "game/police/CarPoliceTrigger.h"
#include "game/police/PoliceCar.h"
#include "game/police/PoliceZoneCollect.h"
#include "game/police/PoliceZoneTrigger.h"
#include "game/police/Prisoner.h"
#include "game/police/PrisonerAnimations.h"
#include "game/police/PrisonerJumpPose.h"
#include "scenes/CharacterKit.h"
#include "scenes/GameScene.h"
#include "scenes/MoneyPileBuilder.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using eng::MeshKind;

constexpr float kRoadTop = 0.07f;  // the lane's road surface, which the route keeps to
constexpr float kJumpClip = 1.0f;

namespace colors {
inline constexpr Vec4 kPoliceBlue{0.16f, 0.36f, 0.88f, 1};
inline constexpr Vec4 kSirenRed{1.0f, 0.18f, 0.16f, 1};
inline constexpr Vec4 kSirenBlue{0.2f, 0.55f, 1.0f, 1};
inline constexpr Vec4 kGlass{0.20f, 0.28f, 0.38f, 1};
inline constexpr Vec4 kTyre{0.10f, 0.10f, 0.12f, 1};
inline constexpr Vec4 kBayPaint{0.22f, 0.30f, 0.52f, 1};
inline constexpr Vec4 kRing{1.0f, 0.80f, 0.12f, 1};
inline constexpr Vec4 kRingBack{1.0f, 0.85f, 0.3f, 0.28f};
inline constexpr Vec4 kPadRing{1, 1, 1, 0.9f};
inline constexpr Vec4 kPadBack{0.3f, 0.5f, 1.0f, 0.25f};
inline constexpr Vec4 kHoodie{0.55f, 0.30f, 0.70f, 1};
inline constexpr Vec4 kJeans{0.22f, 0.32f, 0.58f, 1};
inline constexpr Vec4 kJumpsuit{1.0f, 0.52f, 0.10f, 1};
inline constexpr Vec4 kHair{0.25f, 0.16f, 0.10f, 1};
inline constexpr Vec4 kChain{0.70f, 0.72f, 0.78f, 1};
inline constexpr Vec4 kArmyGreen{0.33f, 0.42f, 0.22f, 1};
inline constexpr Vec4 kArmyDark{0.22f, 0.28f, 0.15f, 1};
inline constexpr Vec4 kFire{1.0f, 0.55f, 0.12f, 1};
inline constexpr Vec4 kSmoke{0.35f, 0.35f, 0.38f, 0.7f};
}  // namespace colors

// The first car lane of the scene, or nullptr when the lane is not built.
game::Customs* FirstCarLane(eng::World& w) {
    for (eng::Object* root : w.roots())
        if (auto* lane = root->GetComponent<game::Customs>(); lane && lane->type == game::CustomType::Cars)
            return lane;
    return nullptr;
}

eng::Ref<eng::Transform> Point(eng::World& w, eng::Object& parent, const std::string& name, const Vec3& at) {
    return eng::Ref<eng::Transform>(Group(w, &parent, name, at).transform());
}

// A flat ring of UI images on the ground, as the lane's pads are drawn; its caption reads from the south.
void GroundRing(eng::World& w, eng::Object& pad, float size, const Vec4& back, const Vec4& ring,
                const std::string& caption) {
    auto& face = Group(w, &pad, "Ring", {0, 0.1f, 0}, {90, 0, 0});
    auto& canvas = face.AddComponent<eng::Canvas>();
    canvas.renderMode = eng::Canvas::RenderMode::WorldSpace;
    canvas.worldSize = {size, size};
    auto image = [&](const std::string& name, const std::string& sprite, const Vec4& color) {
        auto& i = w.CreateObject(name, &face).AddComponent<eng::Image>();
        i.sprite = sprite;
        i.color = color;
    };
    image("Back", "circle", back);
    image("Outline", "ring", ring);
    if (!caption.empty()) GroundCaption(w, face, caption, size * 0.5f);
}

// --- the prisoner ------------------------------------------------------------------------------------

// A prisoner as authored: the Prisoner, its agent and its animator are off until a catch; the model wears
// its own clothes with the jumpsuit hidden underneath, and its jump clip counts it into the police car.
eng::Object& MakePrisoner(eng::World& w, eng::Object* parent, const std::string& name, const Vec3& at,
                          const Vec4& shirt) {
    auto& root = Group(w, parent, name, at);
    auto& prisoner = root.AddComponent<game::Prisoner>();
    prisoner.SetEnabled(false);
    auto& agent = root.AddComponent<eng::NavMeshAgent>();
    agent.speed = 6.5f;  // keeps up with the player
    agent.angularSpeed = 720;
    agent.acceleration = 40;
    agent.SetEnabled(false);
    prisoner.agent = eng::Ref<eng::NavMeshAgent>(agent);
    auto& chain = root.AddComponent<eng::LineRenderer>();
    chain.width = 0.06f;
    chain.color = colors::kChain;
    prisoner.lineStart =
        eng::Ref<eng::Transform>(Group(w, &root, "ChainStart", {0, 0.95f, 0.3f}).transform());

    auto& model = Group(w, &root, "Model");
    auto& body = Group(w, &model, "Body");
    auto& casualTop = Prim(w, &body, "Hoodie", MeshKind::Capsule, {0, 1.0f, 0}, {0.54f, 0.33f, 0.38f}, shirt);
    auto& suitTop =
        Prim(w, &body, "Jumpsuit", MeshKind::Capsule, {0, 1.0f, 0}, {0.56f, 0.34f, 0.40f}, colors::kJumpsuit);
    Prim(w, &suitTop, "Number", MeshKind::Cube, {0, 0.25f, 0.48f}, {0.5f, 0.18f, 0.1f}, palette::kWhite);
    suitTop.SetActive(false);
    auto& head = Group(w, &model, "Head", {0, 1.58f, 0});
    Prim(w, &head, "Face", MeshKind::Sphere, {0, 0, 0}, Vec3(0.4f), palette::kSkin);
    Prim(w, &head, "Hair", MeshKind::Sphere, {0, 0.08f, -0.04f}, {0.42f, 0.3f, 0.42f}, colors::kHair);

    auto& leftLeg = Limb(w, model, "LeftLeg", {-0.13f, 0.66f, 0}, {0.17f, 0.6f, 0.19f}, colors::kJeans);
    auto& rightLeg = Limb(w, model, "RightLeg", {0.13f, 0.66f, 0}, {0.17f, 0.6f, 0.19f}, colors::kJeans);
    std::vector<eng::Ref<eng::Object>> suitLegs;
    for (eng::Object* leg : {&leftLeg, &rightLeg}) {
        Prim(w, leg, "Shoe", MeshKind::Cube, {0, -0.6f, 0.04f}, {0.19f, 0.09f, 0.28f}, palette::kDark);
        auto& suitLeg =
            Prim(w, leg, "SuitLeg", MeshKind::Cube, {0, -0.3f, 0}, {0.19f, 0.62f, 0.21f}, colors::kJumpsuit);
        suitLeg.SetActive(false);
        suitLegs.emplace_back(suitLeg);
    }
    // Hands held together in front, where the chain starts.
    auto& leftArm = Limb(w, model, "LeftArm", {-0.33f, 1.27f, 0}, {0.13f, 0.5f, 0.14f}, shirt);
    auto& rightArm = Limb(w, model, "RightArm", {0.33f, 1.27f, 0}, {0.13f, 0.5f, 0.14f}, shirt);
    for (eng::Object* arm : {&leftArm, &rightArm}) {
        Prim(w, arm, "Hand", MeshKind::Sphere, {0, -0.54f, 0}, Vec3(0.13f), palette::kSkin);
        Prim(w, arm, "Cuff", MeshKind::Cylinder, {0, -0.46f, 0}, {0.16f, 0.04f, 0.16f}, colors::kChain);
    }
    prisoner.casualStuff = {eng::Ref<eng::Object>(casualTop)};
    prisoner.prisonerStuff = {eng::Ref<eng::Object>(suitTop)};
    for (auto& leg : suitLegs) prisoner.prisonerStuff.push_back(leg);

    auto& animator = model.AddComponent<eng::Animator>();
    for (const char* b : {"walking", "JUMP", "RUN"}) animator.AddParameter(b, eng::Animator::Kind::Bool);
    for (const char* t : {"busted", "instant"}) animator.AddParameter(t, eng::Animator::Kind::Trigger);
    animator.AddParameter("speed", eng::Animator::Kind::Float, 1.0f);      // the pose's stride, at full swing
    animator.AddParameter("IdleIndex", eng::Animator::Kind::Float, 1.0f);  // looks about while standing
    animator.AddState("Idle", 2.0f, true);
    animator.AddState("Walk", 0.5f, true);
    animator.AddState("Run", 0.35f, true);
    animator.AddState("Busted", 0.6f, false);
    animator.AddState("Instant", 0.3f, false);
    animator.AddState("Jump", kJumpClip, false);
    animator.AddTransition(eng::Animator::kAnyState, "Jump", {eng::AnimatorCondition::Bool("JUMP", true)});
    animator.AddTransition(eng::Animator::kAnyState, "Busted", {eng::AnimatorCondition::Trigger("busted")});
    animator.AddTransition(eng::Animator::kAnyState, "Instant", {eng::AnimatorCondition::Trigger("instant")});
    animator.AddTransition("Busted", "Idle", {});
    animator.AddTransition("Instant", "Idle", {});
    animator.AddTransition("Idle", "Run", {eng::AnimatorCondition::Bool("RUN", true)});
    animator.AddTransition("Walk", "Run", {eng::AnimatorCondition::Bool("RUN", true)});
    animator.AddTransition("Idle", "Walk", {eng::AnimatorCondition::Bool("walking", true)});
    animator.AddTransition("Walk", "Idle", {eng::AnimatorCondition::Bool("walking", false)});
    // Counted as it lands inside, then gone.
    animator.AddEvent("Jump", kJumpClip * 0.6f, "LastJump");
    animator.AddEvent("Jump", kJumpClip * 0.95f, "CheckStatus");
    animator.SetEnabled(false);
    prisoner.animator = eng::Ref<eng::Animator>(animator);
    model.AddComponent<game::PrisonerAnimations>();

    auto& pose = AddCharacterPose(model, animator, {body, head, leftArm, rightArm, leftLeg, rightLeg});
    pose.armSwing = 10.0f;  // cuffed: the hands stay together in front
    pose.carryPitch = -40.0f;
    animator.rigWeight = 1.0f;
    auto& jump = model.AddComponent<game::PrisonerJumpPose>();
    jump.animator = eng::Ref<eng::Animator>(animator);
    jump.clipLength = kJumpClip;
    return root;
}

// The terrorist van's doors and its two occupants. They hang from an unscaled frame under the van's scaled
// hull (after its two scanned parts), standing low so that only their heads would show above the floor.
void FitTerroristVan(eng::World& w, eng::Object& carTemplate) {
    auto* car = carTemplate.GetComponent<game::Car>();
    const int n = carTemplate.childCount();
    if (!car || n == 0) return;
    eng::Object& hull = *carTemplate.Child(n - 1);
    const Vec3 s = hull.transform().localScale();
    const Vec3 hullAt = hull.transform().localPosition();
    auto& frame = Group(w, &hull, "Inside", -hullAt / s);
    frame.transform().SetLocalScale(Vec3(1.0f / s.x, 1.0f / s.y, 1.0f / s.z));

    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.82f : 0.82f;
        auto& hinge = Group(w, &frame, side == 0 ? "DoorLeft" : "DoorRight", {x, 0.75f, 0.35f});
        Prim(w, &hinge, "Panel", MeshKind::Cube, {0, 0, -0.45f}, {0.05f, 0.72f, 0.9f}, palette::kDark);
        Prim(w, &hinge, "Window", MeshKind::Cube, {side == 0 ? -0.03f : 0.03f, 0.2f, -0.45f},
             {0.02f, 0.25f, 0.6f}, colors::kGlass);
        car->carDoors.emplace_back(hinge.transform());
    }
    const Vec4 shirts[] = {colors::kHoodie, {0.25f, 0.55f, 0.30f, 1}};
    for (int i = 0; i < 2; ++i) {
        auto& occupant = MakePrisoner(w, &frame, "Occupant" + std::to_string(i),
                                      {i == 0 ? -0.35f : 0.35f, -0.55f, -0.35f}, shirts[i]);
        car->prisoners.emplace_back(occupant);
    }
}

// A car parked in a police bay is solid for the player, who walks round it to the search ring; in line
// and on the road it stays walk-through (its trigger box alone). The solid box is the trigger's.
void MakeSolidWhenParked(eng::Object& carTemplate) {
    auto* car = carTemplate.GetComponent<game::Car>();
    const auto* trigger = carTemplate.GetComponent<eng::BoxCollider>();
    if (!car || !trigger) return;
    auto& solid = carTemplate.AddComponent<eng::BoxCollider>();
    solid.center = trigger->center;
    solid.size = trigger->size;
    solid.SetEnabled(false);
    car->parkedSolid = eng::Ref<eng::BoxCollider>(solid);
}

// --- templates ----------------------------------------------------------------------------------------

eng::Object& WeaponBoxTemplate(eng::World& w) {
    auto& root = Template(w, "WeaponBox");
    root.SetTag("Weapon");
    auto& box = root.AddComponent<game::WeaponBox>();
    auto& model = Group(w, &root, "Model");
    Prim(w, &model, "Crate", MeshKind::Cube, {0, 0.2f, 0}, {0.72f, 0.4f, 0.5f}, colors::kArmyGreen);
    for (float x : {-0.3f, 0.3f})
        Prim(w, &model, "Band", MeshKind::Cube, {x, 0.2f, 0}, {0.06f, 0.42f, 0.52f}, colors::kArmyDark);
    Prim(w, &model, "Stencil", MeshKind::Cube, {0, 0.22f, 0.255f}, {0.3f, 0.14f, 0.01f}, palette::kMarking);
    // The lid hinges at the back and stands open until its contraband lands.
    auto& lid = Group(w, &model, "Lid", {0, 0.4f, -0.25f}, {-120, 0, 0});
    Prim(w, &lid, "LidPanel", MeshKind::Cube, {0, 0.03f, 0.25f}, {0.74f, 0.06f, 0.52f}, colors::kArmyDark);
    box.boxModel = eng::Ref<eng::Transform>(model.transform());
    box.lid = eng::Ref<eng::Transform>(lid.transform());
    box.throwPoint = eng::Ref<eng::Transform>(Group(w, &root, "ThrowPoint", {0, 0.25f, 0}).transform());
    return root;
}

eng::Object& BombTemplate(eng::World& w) {
    auto& root = Template(w, "TimerBomb");
    auto& bomb = root.AddComponent<game::TimerBomb>();
    auto& dynamite = Group(w, &root, "Dynamite");
    for (int i = 0; i < 3; ++i)
        Prim(w, &dynamite, "Stick", MeshKind::Cylinder, {-0.14f + 0.14f * static_cast<float>(i), 0.15f, 0},
             {0.13f, 0.3f, 0.13f}, palette::kRed);
    Prim(w, &dynamite, "Tape", MeshKind::Cube, {0, 0.15f, 0}, {0.44f, 0.08f, 0.15f}, palette::kDark);
    Prim(w, &dynamite, "Clock", MeshKind::Cube, {0, 0.22f, 0.08f}, {0.2f, 0.12f, 0.04f}, palette::kMarking);
    auto& explosion = Group(w, &root, "Explosion");
    const std::pair<Vec4, float> puffs[] = {{colors::kFire, 7.0f}, {colors::kSmoke, 4.0f}};
    for (const auto& [color, speed] : puffs) {
        auto& p = Group(w, &explosion, "Blast").AddComponent<eng::ParticleSystem>();
        p.burstCount = 40;
        p.rate = 0;
        p.duration = 0.2f;
        p.lifetime = 0.9f;
        p.startSpeed = speed;
        p.spreadAngle = 180;
        p.startSize = 0.6f;
        p.endSizeFactor = 2.0f;
        p.startColor = color;
    }
    explosion.SetActive(false);
    bomb.dynamite = eng::Ref<eng::Object>(dynamite);
    bomb.explosion = eng::Ref<eng::Object>(explosion);
    return root;
}

// --- the police zone ------------------------------------------------------------------------------------

// Where a lane's police zone puts its route, bay, pads and gates (world x and z).
struct ZonePlan {
    std::string name;
    eng::Vec2 turns[7];  // in, in, honest out, honest out, seized out, seized out, seized end
    eng::Vec2 parking, ring, collect, wood;
    eng::Vec3 barGate;  // x, z and its yaw
    struct Tarmac {
        Vec3 at, size;
        float yaw;
    };
    std::vector<Tarmac> tarmac;
    bool inUnderTheBoom = false;  // the way in runs up the lane's road past its exit barrier
};

// The first lane's zone east of it, with its loop of asphalt from the lane into the bay and out north.
ZonePlan EastZone() {
    return {"PoliceZone_CarLane1",
            {{5.6f, 0.5f},
             {10.6f, -4.5f},
             {11.0f, 7.0f},
             {6.0f, 13.0f},
             {14.5f, 6.0f},
             {15.5f, 12.0f},
             {17.0f, 46.0f}},
            {11.0f, 1.0f},
            {8.0f, 1.0f},
            {8.0f, -2.6f},
            {11.0f, 4.5f},
            {15.0f, 9.0f, 20},
            {{{7.6f, 0.03f, -2.0f}, {3.2f, 0.06f, 8.5f}, 52},
             {{10.8f, 0.03f, -1.5f}, {3.6f, 0.06f, 8}, 0},
             {{11.0f, 0.03f, 6.0f}, {3.4f, 0.06f, 6}, 0},
             {{8.6f, 0.03f, 10.4f}, {3.2f, 0.06f, 7}, -40},
             {{14.2f, 0.03f, 7.5f}, {3.2f, 0.06f, 8}, 20},
             {{16.2f, 0.03f, 28.0f}, {3.0f, 0.06f, 34}, 3}}};
}

// A lane west of the first: its rejected cars drive on up their own road, under the exit boom (which swings
// up for them), into a bay on the lane's east side north of the plaza, clear of every scanner; seized cars
// leave north beside it, honest ones turn back onto the road west of the exit bar.
ZonePlan NorthZone(const std::string& laneName, float laneX) {
    const float x = laneX;
    return {"PoliceZone_" + laneName,
            {{x, 22.0f},
             {x + 2.6f, 25.5f},
             {x + 2.6f, 34.0f},
             {x, 40.0f},
             {x + 5.0f, 33.0f},
             {x + 5.5f, 38.0f},
             {x + 5.5f, 52.0f}},
            {x + 4.0f, 28.5f},
            {x + 6.3f, 27.0f},
            {x + 6.3f, 23.6f},
            {x + 4.0f, 31.6f},
            {x + 5.5f, 36.0f, 0},
            {{{x + 2.0f, 0.03f, 24.5f}, {3.2f, 0.06f, 6.0f}, 35},
             {{x + 4.0f, 0.03f, 30.0f}, {3.2f, 0.06f, 9.0f}, 0},
             {{x + 2.0f, 0.03f, 37.2f}, {3.0f, 0.06f, 6.5f}, -35},
             {{x + 5.3f, 0.03f, 43.0f}, {2.8f, 0.06f, 20.0f}, 3}},
            true};
}

void BuildZone(eng::World& w, game::Customs& lane, const ZonePlan& plan, eng::Object* parent) {
    auto& zone = Group(w, parent, plan.name);
    auto y = [](eng::Vec2 p) { return Vec3(p.x, kRoadTop, p.y); };
    eng::Ref<eng::Transform> turns[7];
    for (int i = 0; i < 7; ++i) turns[i] = Point(w, zone, "Turn" + std::to_string(i + 1), y(plan.turns[i]));
    lane.policeRouteIn = {turns[0], turns[1], Point(w, zone, "Parking", y(plan.parking))};
    lane.policeRouteReleased = {turns[2], turns[3]};
    lane.policeRouteSeized = {turns[4], turns[5], turns[6]};
    lane.policeRouteCrossesBarrier = plan.inUnderTheBoom;

    for (const auto& t : plan.tarmac)
        Prim(w, &zone, "Drive", MeshKind::Cube, t.at, t.size, palette::kAsphalt, {0, t.yaw, 0});
    // The parking bay: blue paint framed in white, POLICE in yellow.
    const Vec3 bay(plan.parking.x, 0, plan.parking.y);
    Prim(w, &zone, "Bay", MeshKind::Cube, bay + Vec3(0, 0.065f, 0), {2.6f, 0.01f, 3.6f}, colors::kBayPaint);
    for (float dx : {-1.4f, 1.4f})
        Prim(w, &zone, "BayLine", MeshKind::Cube, bay + Vec3(dx, 0.07f, 0), {0.16f, 0.01f, 3.8f},
             palette::kWhite);
    Prim(w, &zone, "BayMark", MeshKind::Cube, bay + Vec3(0, 0.075f, -1.7f), {1.8f, 0.01f, 0.3f},
         palette::kMarking);

    // The search ring, shown while a car waits in the bay.
    auto& ringZone = Group(w, &zone, "SearchZone", {plan.ring.x, 0, plan.ring.y});
    auto& ringObject = Group(w, &ringZone, "SearchRing");
    auto& trigger = ringObject.AddComponent<game::PoliceZoneTrigger>();
    trigger.custom = eng::Ref<game::Customs>(lane);
    StandingVolume(ringObject, 1.05f);  // the ring's back
    Prim(w, &ringObject, "RingBack", MeshKind::Cylinder, {0, 0.04f, 0}, {2.1f, 0.01f, 2.1f},
         colors::kRingBack);
    auto ringPaint = eng::Material::Ring();
    ringPaint->SetColor(colors::kRing);
    ringPaint->SetFloat("_Emission_Strength", 6.0f);
    auto& fill =
        Prim(w, &ringObject, "RingFill", MeshKind::Torus, {0, 0.07f, 0}, {2.6f, 1.0f, 2.6f}, ringPaint);
    trigger.fill = eng::Ref<eng::MeshRenderer>(fill.GetComponent<eng::MeshRenderer>());
    GroundRing(w, ringObject, 1.4f, {0, 0, 0, 0}, {0, 0, 0, 0}, "SEARCH");
    lane.policeZoneTrigger = eng::Ref<eng::Object>(ringZone);
    ringZone.SetActive(false);

    // Seized boxes wait on a pallet at the collect point.
    auto& collectSpot = Group(w, &zone, "CollectSpot", {plan.collect.x, 0, plan.collect.y});
    Prim(w, &collectSpot, "Pallet", MeshKind::Cube, {0, 0.06f, 0}, {1.3f, 0.12f, 1.1f}, palette::kWood);
    GroundRing(w, collectSpot, 2.2f, {0.9f, 0.3f, 0.2f, 0.2f}, colors::kPadRing, "");
    auto& collectObject = Group(w, &collectSpot, "CollectPoint", {0, 0.12f, 0});
    collectObject.AddComponent<game::PoliceZoneCollect>();
    StandingVolume(collectObject, 1.1f * kRingOuterEdge);
    lane.policeZoneCollector = eng::Ref<eng::Transform>(collectObject.transform());

    // The wooden barrier across the honest way out dips while a car is searched; its plank is its first
    // child.
    auto& wood = Group(w, &zone, "WoodPolice", {plan.wood.x, 0, plan.wood.y});
    auto& plank = Group(w, &wood, "Plank", {0, 0.75f, 0});
    for (int i = 0; i < 5; ++i)
        Prim(w, &plank, "Stripe", MeshKind::Cube, {-1.2f + 0.6f * static_cast<float>(i), 0, 0},
             {0.6f, 0.16f, 0.1f}, i % 2 == 0 ? palette::kRed : palette::kWhite);
    for (float x : {-1.6f, 1.6f})
        Prim(w, &wood, "Post", MeshKind::Cube, {x, 0.5f, 0}, {0.22f, 1.0f, 0.22f}, palette::kWood);
    auto& woodPolice = wood.AddComponent<game::WoodPolice>();
    woodPolice.startPosY = 0.75f;
    woodPolice.downOffset = 0.7f;
    lane.woodPolice = eng::Ref<game::WoodPolice>(woodPolice);

    // The exit bar over the seized way out lifts to let a car through.
    auto& barGate =
        Group(w, &zone, "ExitBarGate", {plan.barGate.x, 0, plan.barGate.y}, {0, plan.barGate.z, 0});
    for (float x : {-1.8f, 1.8f})
        Prim(w, &barGate, "Pillar", MeshKind::Cube, {x, 1.2f, 0}, {0.3f, 2.4f, 0.3f}, colors::kPoliceBlue);
    auto& bar = Group(w, &barGate, "Bar", {0, 0.95f, 0});
    for (int i = 0; i < 6; ++i)
        Prim(w, &bar, "BarSegment", MeshKind::Cube, {-1.5f + 0.6f * static_cast<float>(i), 0, 0},
             {0.6f, 0.18f, 0.18f}, i % 2 == 0 ? palette::kWhite : colors::kPoliceBlue);
    lane.bar = eng::Ref<eng::Transform>(bar.transform());
    lane.pointReset = Point(w, barGate, "BarDown", {0, 0.95f, 0});
    lane.pointMove = Point(w, barGate, "BarUp", {0, 2.6f, 0});
}

// --- the police car -------------------------------------------------------------------------------------

// The floating counter over the car: "0/4" and the ring that fills while a prisoner is handed over.
void BuildCounter(eng::World& w, eng::Object& root, game::PoliceCar& car) {
    // Over the car's west side, toward the pad where the player stands; it slides in to stay on screen while
    // the car is in sight, and leaves with the car rather than stay pinned over the lane.
    auto& canvasObject =
        FacingCard(w, &root, "Canvas", {-1.2f, 3.2f, 0}, {2.8f, 1.4f}, {0.08f, 0.14f, 0.36f, 0.85f});
    auto& keeper = canvasObject.AddComponent<game::ScreenKeeper>();
    keeper.halfWidth = 1.4f;
    keeper.maxSlide = 2 * keeper.halfWidth;
    auto& holder = *canvasObject.Child(0);

    auto& badge = w.CreateObject("Badge", &holder);
    UiBox(badge, {0, 0.5f}, {0.7f, 0}, {1.05f, 1.05f});
    UiPicture(badge, "circle", {1, 1, 1, 0.25f});
    car.fill = eng::Ref<eng::Image>(RadialFill(w, badge, palette::kMarking, true));

    auto& amount = w.CreateObject("Amount", &holder);
    UiBox(amount, {1, 0.5f}, {-0.15f, 0}, {1.5f, 1.0f}, {1, 0.5f});
    auto& text = amount.AddComponent<eng::Text>();
    text.fontSize = 0.62f;
    text.color = palette::kWhite;
    car.amountText = eng::Ref<eng::Text>(text);
    car.canvas = eng::Ref<eng::Object>(canvasObject);
}

// A blue and white patrol car facing north; its doors are on the west side, toward the hand-over pad.
void BuildPoliceCar(eng::World& w, game::GameManager* gm) {
    auto& root = Group(w, nullptr, "PoliceCar", {18.5f, 0, -3.5f});
    auto& car = root.AddComponent<game::PoliceCar>();
    auto& body = Group(w, &root, "Body");
    Prim(w, &body, "Hull", MeshKind::Cube, {0, 0.62f, 0}, {1.8f, 0.72f, 3.6f}, colors::kPoliceBlue);
    Prim(w, &body, "SideStripe", MeshKind::Cube, {0, 0.62f, 0}, {1.82f, 0.24f, 2.4f}, palette::kWhite);
    Prim(w, &body, "Hood", MeshKind::Cube, {0, 1.0f, 1.35f}, {1.76f, 0.05f, 0.8f}, palette::kWhite);
    Prim(w, &body, "Cabin", MeshKind::Cube, {0, 1.28f, -0.25f}, {1.6f, 0.6f, 1.8f}, palette::kWhite);
    Prim(w, &body, "Windscreen", MeshKind::Cube, {0, 1.3f, 0.66f}, {1.5f, 0.45f, 0.04f}, colors::kGlass);
    Prim(w, &body, "RearWindow", MeshKind::Cube, {0, 1.3f, -1.16f}, {1.5f, 0.42f, 0.04f}, colors::kGlass);
    // The light bar: red and blue, glowing.
    auto red = Paint(colors::kSirenRed), blue = Paint(colors::kSirenBlue);
    red->SetFloat("_Emission_Strength", 20.0f);
    blue->SetFloat("_Emission_Strength", 20.0f);
    Prim(w, &body, "LightBarBase", MeshKind::Cube, {0, 1.62f, -0.2f}, {1.3f, 0.08f, 0.34f}, palette::kDark);
    Prim(w, &body, "LightRed", MeshKind::Cube, {-0.34f, 1.74f, -0.2f}, {0.56f, 0.16f, 0.3f}, red);
    Prim(w, &body, "LightBlue", MeshKind::Cube, {0.34f, 1.74f, -0.2f}, {0.56f, 0.16f, 0.3f}, blue);
    for (float x : {-0.9f, 0.9f})
        for (float z : {-1.15f, 1.15f})
            Prim(w, &body, "Wheel", MeshKind::Cylinder, {x, 0.32f, z}, {0.62f, 0.14f, 0.62f}, colors::kTyre,
                 {0, 0, 90});
    for (float x : {-0.55f, 0.55f})
        Prim(w, &body, "Headlight", MeshKind::Cube, {x, 0.72f, 1.81f}, {0.36f, 0.16f, 0.04f},
             palette::kWhite);
    Prim(w, &body, "Badge", MeshKind::Cube, {-0.92f, 0.68f, 0.2f}, {0.02f, 0.3f, 0.3f}, palette::kMarking);
    SolidBlock(w, body, {0, 0, 0}, {1.9f, 1.8f, 3.7f});
    car.carToTween = eng::Ref<eng::Transform>(body.transform());

    // Two doors on the west side, hinged at the two ends of the opening so that both swing outward; open
    // while the car waits.
    for (int i = 0; i < 2; ++i) {
        const float hingeZ = i == 0 ? -0.9f : 1.0f, panelZ = i == 0 ? 0.475f : -0.475f;
        auto& hinge = Group(w, &body, i == 0 ? "BackDoor" : "FrontDoor", {-0.92f, 0.9f, hingeZ});
        hinge.transform().SetEulerAngles({0, i == 0 ? -135.0f : 135.0f, 0});
        Prim(w, &hinge, "Panel", MeshKind::Cube, {0, 0, panelZ}, {0.06f, 0.72f, 0.95f}, palette::kWhite);
        Prim(w, &hinge, "Window", MeshKind::Cube, {-0.035f, 0.22f, panelZ}, {0.02f, 0.28f, 0.6f},
             colors::kGlass);
        car.carDoors.emplace_back(hinge.transform());
    }

    // The hand-over pad beside the doors; the prisoners walk to the point between, facing the car.
    auto& points = Group(w, nullptr, "PoliceCarPoints");
    Group(w, &points, "CarDoorFace", {18.5f - 0.9f, 1.0f, -3.5f});
    auto& collect = Group(w, &points, "PrisonerCollect", {16.9f, 0, -3.5f});
    if (gm) gm->prisonerCollect = eng::Ref<eng::Transform>(collect.transform());
    auto& padObject = Group(w, &root, "HandOverPad", {-2.9f, 0, 0});
    car.carPoliceTrigger = eng::Ref<game::CarPoliceTrigger>(padObject.AddComponent<game::CarPoliceTrigger>());
    StandingVolume(padObject, 1.05f * kRingOuterEdge);
    GroundRing(w, padObject, 2.1f, colors::kPadBack, colors::kPadRing, "HAND OVER");

    BuildCounter(w, root, car);
    car.moneyPile = eng::Ref<game::MoneyPile>(BuildMoneyPile(w, &root, "PoliceCarPile", {-3.0f, 0, -3.2f}));
    car.jumpPoint = eng::Ref<eng::Transform>(Group(w, &root, "HopPoint", {0, 0, 1.2f}).transform());
    car.exitPointLook =
        eng::Ref<eng::Transform>(Group(w, nullptr, "PoliceCarLook", {20.0f, 0, 6.0f}).transform());
    car.exitPoint =
        eng::Ref<eng::Transform>(Group(w, nullptr, "PoliceCarExit", {24.0f, 0, 50.0f}).transform());

    // The car stands where the prisoners cannot walk through it.
    auto& block = Group(w, nullptr, "PoliceCarFootprint", {18.5f, 1.0f, -3.5f});
    block.AddComponent<eng::NavObstacle>().size = {1.9f, 2.0f, 3.7f};
}

// Agents walk the grass, the plaza and the lane's road.
void BuildNavigation(eng::World& w) {
    auto& nav = Group(w, nullptr, "NavigationGround");
    const struct {
        const char* name;
        Vec3 centre, size;
    } ground[] = {{"GrassWalk", {0, -0.5f, 10}, {80, 1, 90}},
                  {"PlazaWalk", {0, -0.45f, 0}, {16, 1, 14}},
                  {"RoadWalk", {2.6f, kRoadTop - 0.5f, 12}, {3.4f, 1, 72}}};
    for (const auto& g : ground)
        Group(w, &nav, g.name, g.centre).AddComponent<eng::NavWalkable>().size = g.size;
}

}  // namespace

void BuildPoliceZone(GameSceneContext& ctx) {
    eng::World& w = ctx.world;
    game::GameManager* gm = ctx.gameManager;
    if (gm) {
        gm->prisonerPrefab =
            eng::Ref<eng::Object>(MakePrisoner(w, &w.templates(), "Prisoner", Vec3(0), colors::kHoodie));
        gm->weaponBoxPrefab = eng::Ref<eng::Object>(WeaponBoxTemplate(w));
        gm->bomb = eng::Ref<eng::Object>(BombTemplate(w));
        if (gm->carPrefab) {
            FitTerroristVan(w, *gm->carPrefab);
            MakeSolidWhenParked(*gm->carPrefab);
        }
    }
    if (game::Customs* lane = FirstCarLane(w)) BuildZone(w, *lane, EastZone(), nullptr);
    // Every further car lane (hidden under its site until built) gets a zone of its own beside it.
    std::vector<game::Customs*> lanes;
    for (eng::Object* root : w.roots()) root->GetComponentsInChildren(lanes);
    for (game::Customs* lane : lanes) {
        eng::Object* site = lane->gameObject().parentObject();
        if (lane->type != game::CustomType::Cars || lane == FirstCarLane(w) || !site) continue;
        BuildZone(w, *lane, NorthZone(lane->gameObject().name(), lane->transform().position().x), site);
    }
    BuildPoliceCar(w, gm);
    BuildNavigation(w);
}

}  // namespace scenes
