// The checkpoint's staff: the assistants of each car lane (search at the scanner, gate at the barrier,
// police at the police zone), their hiring spots south of the lane's scanner pad, the rest seats where tired
// assistants sleep, the donut shop and its donut, the hint cloud over the seats and the two hire counters.
//
// Lane 1 (x 2.6): hiring spots at (-0.4, 0, -4 / -6.6 / -9.2), shown once the upgrade station is built;
// search home (-2.4, 0, 0.4), gate home (-2.2, 0, 12.6), police home (6.4, 0, 4.6). Seats along x from
// (-9.5, 0, 21); the donut shop at (-4, 0, 17), its counter pad on the south side.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/camera/CameraLooker.h"
#include "game/core/GameManager.h"
#include "game/core/MustSee.h"
#include "game/customs/Customs.h"
#include "game/economy/Buyer.h"
#include "game/economy/Construction.h"
#include "game/economy/DonutShop.h"
#include "game/player/CharacterPose.h"
#include "game/police/PoliceCar.h"
#include "game/staff/Assistant.h"
#include "game/staff/AssistantCounter.h"
#include "game/staff/CEO.h"
#include "scenes/CharacterKit.h"
#include "scenes/ConstructionPad.h"
#include "scenes/GameScene.h"
#include "scenes/LaneKit.h"
#include "scenes/StaffLayout.h"

namespace scenes {
namespace {

using eng::MeshKind;

namespace colors {
inline constexpr Vec4 kDonut{0.86f, 0.62f, 0.36f, 1};
inline constexpr Vec4 kIcing{1.0f, 0.45f, 0.70f, 1};
inline constexpr Vec4 kSprinkle{0.35f, 0.85f, 1.0f, 1};
inline constexpr Vec4 kShopWall{1.0f, 0.88f, 0.92f, 1};
inline constexpr Vec4 kAwning{1.0f, 0.45f, 0.65f, 1};
inline constexpr Vec4 kBench{0.55f, 0.36f, 0.20f, 1};
inline constexpr Vec4 kCloud{1, 1, 1, 0.92f};
inline constexpr Vec4 kTrousers{0.20f, 0.22f, 0.30f, 1};
inline constexpr Vec4 kSpotPlate{0.15f, 0.55f, 0.35f, 0.55f};
inline constexpr Vec4 kBoard{0.10f, 0.12f, 0.20f, 0.85f};
inline constexpr Vec4 kSuit{0.18f, 0.18f, 0.22f, 1};
}  // namespace colors

// --- the donut -------------------------------------------------------------------------------------------

void DonutModel(eng::World& w, eng::Object& parent, const Vec3& at, float size) {
    // Icing and sprinkles are children of the dough, so their offsets and scales are fractions of
    // the ring, not metres. One size therefore scales the whole donut: 0.55 for the template, 0.3
    // on the shop's counter, 1.5 for its sign.
    auto& ring = Prim(w, &parent, "Dough", MeshKind::Torus, at, {size, size * 1.6f, size}, colors::kDonut);
    Prim(w, &ring, "Icing", MeshKind::Torus, {0, 0.12f, 0}, {0.96f, 0.7f, 0.96f}, colors::kIcing);
    for (int i = 0; i < 4; ++i) {
        // The sprinkles sit at 45, 135, 225 and 315 degrees, the first at about (0.25, 0.3, 0.25)
        // in ring units, while each is also turned 30 degrees further than the last so that they
        // don't look stamped.
        const float a = glm::radians(45.0f + 90.0f * static_cast<float>(i));
        Prim(w, &ring, "Sprinkle", MeshKind::Cube, {0.36f * std::cos(a), 0.3f, 0.36f * std::sin(a)},
             {0.12f, 0.08f, 0.04f}, colors::kSprinkle, {0, 30.0f * static_cast<float>(i), 0});
    }
}

eng::Object& DonutTemplate(eng::World& w) {
    auto& root = Template(w, "Donut");
    root.SetTag("Donut");
    DonutModel(w, root, {0, 0.1f, 0}, 0.55f);
    return root;
}

// --- assistants ------------------------------------------------------------------------------------------

struct Job {
    // Becomes the tag of the assistant's root object in MakeAssistant, so code that finds staff by
    // tag depends on this exact string.
    const char* tag;
    const char* title;  // on the hiring spot
    Vec4 shirt;
    Vec4 cap;
    // Goes both to the spot's Buyer and to the pad that collects the money. HiringSpot reads the
    // two from this one field so that they can't drift apart.
    int price;
};
// These three entries are the jobs BuildStaffLane can offer. A lane with all of them costs 60 + 90
// + 120 = 270 to staff fully.
const Job kSearchJob{"A_Search", "SCANNER", {0.20f, 0.70f, 0.85f, 1}, {0.10f, 0.35f, 0.55f, 1}, 60};
const Job kGateJob{"A_Gate", "GATE", {1.0f, 0.72f, 0.10f, 1}, {0.95f, 0.40f, 0.10f, 1}, 90};
const Job kPoliceJob{"A_Police", "POLICE", {0.16f, 0.30f, 0.70f, 1}, {0.08f, 0.12f, 0.30f, 1}, 120};

// Each assistant made here starts with the same number, whatever its job.
constexpr int kActionPoints = 6;

// A "Zzz" floating over a sleeping assistant, turned to the camera.
eng::Object& Snore(eng::World& w, eng::Object& parent) {
    auto& zzz = Group(w, &parent, "Zzz", {0.3f, 2.3f, 0});
    zzz.AddComponent<game::CameraLooker>();
    // Shown only while the assistant sleeps, when the player must find it with a donut.
    zzz.AddComponent<game::MustSee>().height = 2.3f;
    auto& face = Group(w, &zzz, "Face", {0, 0, 0}, {0, 180, 0});
    auto& canvas = face.AddComponent<eng::Canvas>();
    canvas.renderMode = eng::Canvas::RenderMode::WorldSpace;
    canvas.worldSize = {1.4f, 0.8f};
    auto& label = w.CreateObject("Label", &face);
    UiFill(label);
    UiText(label, "Zzz", 0.55f, palette::kWhite);
    zzz.SetActive(false);
    return zzz;
}

eng::Object& Sparkle(eng::World& w, eng::Object& parent, const Vec4& color) {
    auto& o = Group(w, &parent, "HireSparkle", {0, 1.0f, 0});
    auto& p = o.AddComponent<eng::ParticleSystem>();
    // With a rate of 0 there is no steady stream: the 24 particles of the burst are the whole
    // effect. Each shrinks from 0.25 to 0.25 * 0.2 = 0.05 over its 0.8 s life.
    p.burstCount = 24;
    p.rate = 0;
    p.duration = 0.3f;
    p.lifetime = 0.8f;
    p.startSpeed = 3.0f;
    p.spreadAngle = 180;
    p.startSize = 0.25f;
    p.endSizeFactor = 0.2f;
    p.startColor = color;
    o.SetActive(false);
    return o;
}

// A primitive person in a cap: its animator walks while "walking" is set.
eng::Animator& Person(eng::World& w, eng::Object& root, const Vec4& shirt, const Vec4& cap,
                      const Vec4& trousers) {
    // BuildCeo looks parts up by the paths "Model/Head" and "Model/Body". If these groups are
    // renamed, its null checks skip the boss's shades, hair and tie without any error.
    auto& model = Group(w, &root, "Model");
    auto& body = Group(w, &model, "Body");
    Prim(w, &body, "Shirt", MeshKind::Capsule, {0, 1.0f, 0}, {0.54f, 0.33f, 0.38f}, shirt);
    Prim(w, &body, "Badge", MeshKind::Cube, {0.13f, 1.12f, 0.19f}, {0.12f, 0.12f, 0.03f}, palette::kMarking);
    auto& head = Group(w, &model, "Head", {0, 1.58f, 0});
    Prim(w, &head, "Face", MeshKind::Sphere, {0, 0, 0}, Vec3(0.4f), palette::kSkin);
    Prim(w, &head, "Cap", MeshKind::Cylinder, {0, 0.16f, 0}, {0.42f, 0.12f, 0.42f}, cap);
    Prim(w, &head, "Peak", MeshKind::Cube, {0, 0.12f, 0.2f}, {0.34f, 0.03f, 0.2f}, cap);
    auto& leftLeg = Limb(w, model, "LeftLeg", {-0.13f, 0.66f, 0}, {0.17f, 0.6f, 0.19f}, trousers);
    auto& rightLeg = Limb(w, model, "RightLeg", {0.13f, 0.66f, 0}, {0.17f, 0.6f, 0.19f}, trousers);
    auto& leftArm = Limb(w, model, "LeftArm", {-0.33f, 1.27f, 0}, {0.13f, 0.5f, 0.14f}, shirt);
    auto& rightArm = Limb(w, model, "RightArm", {0.33f, 1.27f, 0}, {0.13f, 0.5f, 0.14f}, shirt);
    // A hand is a child of its arm, so it swings along. At 0.54 below the shoulder it sits just
    // past the end of the 0.5 long arm.
    for (eng::Object* arm : {&leftArm, &rightArm})
        Prim(w, arm, "Hand", MeshKind::Sphere, {0, -0.54f, 0}, Vec3(0.13f), palette::kSkin);

    // The animator lives on the model, not on the root, and is returned so that callers can extend
    // it: MakeAssistant adds sleeping, BuildCeo adds a talking flag.
    auto& animator = model.AddComponent<eng::Animator>();
    animator.AddParameter("walking", eng::Animator::Kind::Bool);
    // Neither "speed" nor "IdleIndex" takes part in a transition here; the switch between Idle and
    // Walk depends on "walking" alone.
    animator.AddParameter("speed", eng::Animator::Kind::Float, 1.0f);
    animator.AddParameter("IdleIndex", eng::Animator::Kind::Float, 0.0f);
    animator.AddState("Idle", 2.0f, true);
    animator.AddState("Walk", 0.5f, true);
    animator.AddTransition("Idle", "Walk", {eng::AnimatorCondition::Bool("walking", true)});
    animator.AddTransition("Walk", "Idle", {eng::AnimatorCondition::Bool("walking", false)});
    // The parts are matched by position: body, head, both arms, then both legs. The legs are
    // created before the arms above, so don't copy that order into this list.
    AddCharacterPose(model, animator, {body, head, leftArm, rightArm, leftLeg, rightLeg});
    return animator;
}

// A worker in a cap and a shirt of its job's colour, walking the navigation mesh; inactive until hired.
game::Assistant& MakeAssistant(eng::World& w, const std::string& name, const Job& job,
                               const AssistantPlace& place, const Vec3& seat) {
    // The assistant is a root object placed in world space, not a child of its lane. Hiding or
    // showing the lane's site therefore doesn't touch it; its own active flag decides.
    auto& root = Group(w, nullptr, name, place.home);
    root.SetTag(job.tag);
    // Kinematic, because the navigation agent moves the assistant and physics forces must not push
    // it. The trigger sphere below reports overlaps without blocking anyone; it spans heights 0.45
    // to 1.35, roughly the torso.
    root.AddComponent<eng::Rigidbody>().isKinematic = true;
    auto& sphere = root.AddComponent<eng::SphereCollider>();
    sphere.center = {0, 0.9f, 0};
    sphere.radius = 0.45f;
    sphere.SetIsTrigger(true);
    auto& agent = root.AddComponent<eng::NavMeshAgent>();
    agent.speed = 4.5f;
    agent.angularSpeed = 540;
    // High compared with the speed, for a snappy start: 4.5 / 30 = 0.15 s to full speed, within
    // about 0.34 m.
    agent.acceleration = 30;
    agent.stoppingDistance = 0;  // arrives exactly, so it knows it has arrived

    eng::Animator& animator = Person(w, root, job.shirt, job.cap, colors::kTrousers);
    animator.AddParameter("tired", eng::Animator::Kind::Bool);
    animator.AddState("Sleep", 3.0f, true);
    // Entered from any state, so tiredness interrupts walking as well as standing. The way out
    // leads to Idle, a state Person has already added, and from there "walking" decides as usual.
    animator.AddTransition(eng::Animator::kAnyState, "Sleep", {eng::AnimatorCondition::Bool("tired", true)});
    animator.AddTransition("Sleep", "Idle", {eng::AnimatorCondition::Bool("tired", false)});

    auto& a = root.AddComponent<game::Assistant>();
    a.animator = eng::Ref<eng::Animator>(animator);
    a.actionPoints = kActionPoints;
    // The job, seat and look points are separate root objects: as children of the assistant they
    // would move with it and could not serve as places to walk to. The name prefix tells them
    // apart, as in "CarLane1SearchAssistantJob".
    a.myTrigger = eng::Ref<eng::Transform>(Group(w, nullptr, name + "Job", place.job).transform());
    a.chairSit = eng::Ref<eng::Transform>(Group(w, nullptr, name + "Seat", seat).transform());
    a.lookAt = eng::Ref<eng::Transform>(Group(w, nullptr, name + "Look", place.lookAt).transform());
    a.sleepyVFX = eng::Ref<eng::Object>(Snore(w, root));
    a.bodyVFX = eng::Ref<eng::Object>(Sparkle(w, root, job.shirt));
    // Switched off last, after the references and effects are in place. The lane and the hiring
    // spot keep pointing at this hidden object until the hire.
    root.SetActive(false);
    return a;
}

// --- hiring spots ----------------------------------------------------------------------------------------

// A spot under the lane at lane-local `at`: a plate with the job on it and the pad the hire is paid on. It
// waits hidden until something shows it.
game::Buyer& HiringSpot(eng::World& w, eng::Object& lane, const std::string& name, const Job& job,
                        const Vec3& at, game::Assistant& hire) {
    // As a child of the lane, the spot moves and hides with it, unlike the assistant it sells,
    // which is a root object.
    auto& spot = Group(w, &lane, name, at);
    auto& buyer = spot.AddComponent<game::Buyer>();
    buyer.buy = eng::Ref<game::Assistant>(hire);
    buyer.price = job.price;
    buyer.disableOnCustomLevel = 100;  // no lane starts hired
    Prim(w, &spot, "Plate", MeshKind::Cylinder, {0, 0.03f, 0}, {2.5f, 0.04f, 2.5f}, colors::kSpotPlate);
    // A little figure in the job's colours stands behind the pad.
    auto& figure = Group(w, &spot, "Figure", {-1.6f, 0, 0.6f});
    Prim(w, &figure, "Shirt", MeshKind::Capsule, {0, 0.55f, 0}, {0.32f, 0.22f, 0.24f}, job.shirt);
    Prim(w, &figure, "Head", MeshKind::Sphere, {0, 0.95f, 0}, Vec3(0.26f), palette::kSkin);
    Prim(w, &figure, "Cap", MeshKind::Cylinder, {0, 1.05f, 0}, {0.28f, 0.08f, 0.28f}, job.cap);

    // Shown by the pad once the hire is paid, and again at every later start.
    auto& hired = Group(w, &spot, "Paid");
    const std::string caption = std::string("HIRE ") + job.title;
    // The lane and role make the name distinct, as in "CarLane1SearchHirePay"; two spots with one
    // name would share their saved payment. The pad's spec takes raw character pointers, so this
    // string and the caption must outlive the call.
    const std::string payName = name + "Pay";  // the pad's saved keys are the spot's own
    auto& pad = ConstructionPad(w, &spot, {{payName.c_str(), job.price}, Vec3(0), caption.c_str()}, hired);
    pad.makeCameraShake = false;
    // The same object is the pad's built object and the buyer's signal. That is the link between
    // payment and hire: the pad shows it, and the buyer has it to watch.
    buyer.paidSignal = eng::Ref<eng::Object>(hired);
    spot.SetActive(false);
    return buyer;
}

// --- counters, seats, the shop ---------------------------------------------------------------------------

game::AssistantCounter& CounterBoard(eng::World& w, const std::string& name, const Vec3& at,
                                     const std::string& title, int max, const std::string& transition) {
    auto& post = Group(w, nullptr, name, at);
    Prim(w, &post, "Pole", MeshKind::Cylinder, {0, 1.1f, 0}, {0.12f, 1.1f, 0.12f}, palette::kDark);
    SolidBlock(w, post, {0, 0, 0}, {0.3f, 2.2f, 0.3f});  // the player walks round the sign
    auto& facing = Group(w, &post, "Facing", {0, 2.6f, 0});
    facing.AddComponent<game::CameraLooker>();
    auto& board = Group(w, &facing, "Board", {0, 0, 0}, {0, 180, 0});  // the looker aims +z at the camera
    auto& canvas = board.AddComponent<eng::Canvas>();
    canvas.renderMode = eng::Canvas::RenderMode::WorldSpace;
    canvas.worldSize = {2.2f, 1.0f};
    auto& box = w.CreateObject("Box", &board);
    UiFill(box);
    UiPicture(box, "rounded", colors::kBoard);
    auto& caption = w.CreateObject("Title", &box);
    UiBox(caption, {0.5f, 0.75f}, {0, 0}, {2.0f, 0.4f});
    UiText(caption, title, 0.28f, palette::kMarking);
    auto& amount = w.CreateObject("Amount", &box);
    UiBox(amount, {0.5f, 0.32f}, {0, 0}, {2.0f, 0.6f});
    auto& amountText = UiText(amount, "0/" + std::to_string(max), 0.48f, palette::kWhite);

    auto& counter = post.AddComponent<game::AssistantCounter>();
    counter.maxAmount = max;
    counter.transitionName = transition;
    counter.amountText = eng::Ref<eng::Text>(amountText);
    counter.mainTransform = eng::Ref<eng::Transform>(box.transform());
    return counter;
}

void Benches(eng::World& w) {
    auto& seats = Group(w, nullptr, "RestSeats", layout::kRestSeats);
    const float n = static_cast<float>(staff::kSeatsPerRow);
    const float length = staff::kSeatStep * n;
    // The middle between the first seat, at minus the offset, and the last, n - 1 steps further.
    // With four seats that is 1.5 steps minus the offset, and a bench four steps long reaches half
    // a step past both end seats. The assistants' own places come from staff::SeatAt, and nothing
    // here checks that the two agree.
    const float mid = staff::kSeatStep * (n - 1) * 0.5f - staff::kFirstSeatOffset;
    for (int row = 0; row < staff::kRows; ++row) {
        auto& bench = Group(w, &seats, "Row", {0, 0, staff::kRowStep * static_cast<float>(row)});
        Prim(w, &bench, "Bench", MeshKind::Cube, {mid, 0.45f, 0.55f}, {length, 0.12f, 0.6f}, colors::kBench);
        Prim(w, &bench, "Back", MeshKind::Cube, {mid, 0.85f, 0.85f}, {length, 0.6f, 0.1f}, colors::kBench);
        // The legs stand 45% of the length either side of the middle, so 5% in from each end.
        // Their tops reach 0.4, slightly into the bench whose underside is at 0.39, which leaves
        // no visible gap.
        for (float x : {mid - length * 0.45f, mid + length * 0.45f})
            Prim(w, &bench, "Leg", MeshKind::Cube, {x, 0.2f, 0.55f}, {0.12f, 0.4f, 0.5f}, palette::kDark);
    }
}

// The hint over the seats: a thought cloud with a donut in it.
eng::Object& DonutCloud(eng::World& w) {
    auto& cloud = Group(w, nullptr, "DonutCloud", layout::kRestSeats + Vec3(-1.5f, 3.4f, 0.4f));
    for (const Vec3& puff : {Vec3(0), Vec3(-0.7f, -0.15f, 0), Vec3(0.7f, -0.1f, 0), Vec3(0, 0.35f, 0)})
        Prim(w, &cloud, "Puff", MeshKind::Sphere, puff, {1.1f, 0.9f, 0.6f}, colors::kCloud);
    Prim(w, &cloud, "Trail", MeshKind::Sphere, {0.9f, -0.9f, 0}, Vec3(0.3f), colors::kCloud);
    // Tilted by 70 degrees so the flat ring shows its face, and moved 0.45 forward because the
    // puffs reach 0.3 from their centre and would otherwise swallow it.
    auto& donut = Group(w, &cloud, "Donut", {0, 0.05f, -0.45f}, {70, 0, 0});
    DonutModel(w, donut, Vec3(0), 0.7f);
    // Hidden at the start; BuildStaff hands it to the game manager, which holds the reference
    // needed to show it.
    cloud.SetActive(false);
    return cloud;
}

eng::Object& DonutShopBuilding(eng::World& w, eng::Object* parent, game::GameManager* gm) {
    auto& shop = Group(w, parent, "DonutShopBuilding", layout::kDonutShop);
    Prim(w, &shop, "Floor", MeshKind::Cube, {0, 0.06f, 0}, {3.8f, 0.12f, 3.2f}, palette::kConcrete);
    Prim(w, &shop, "Walls", MeshKind::Cube, {0, 1.2f, 0.3f}, {3.4f, 2.4f, 2.4f}, colors::kShopWall);
    Prim(w, &shop, "Counter", MeshKind::Cube, {0, 0.55f, -1.05f}, {2.8f, 1.1f, 0.5f}, palette::kWood);
    // Five strips of 0.72 make an awning 3.6 wide, from -1.8 to 1.8. Even strips are pink, so both
    // ends are too.
    for (int i = 0; i < 5; ++i)
        Prim(w, &shop, "Awning", MeshKind::Cube, {-1.44f + 0.72f * static_cast<float>(i), 2.55f, -1.0f},
             {0.72f, 0.12f, 0.9f}, i % 2 == 0 ? colors::kAwning : palette::kWhite, {-12, 0, 0});
    Prim(w, &shop, "Roof", MeshKind::Cube, {0, 2.5f, 0.3f}, {3.7f, 0.2f, 2.7f}, colors::kAwning);
    auto& sign = Group(w, &shop, "Sign", {0, 3.5f, 0.2f}, {90, 0, 0});
    DonutModel(w, sign, Vec3(0), 1.5f);
    // Display donuts at x -0.8, 0 and 0.8, resting near the counter's top at 0.55 + 0.55 = 1.1.
    // They are plain scenery, without the "Donut" tag that the template carries.
    for (int i = 0; i < 3; ++i)
        DonutModel(w, shop, {-0.8f + 0.8f * static_cast<float>(i), 1.15f, -1.05f}, 0.3f);

    // The pad lies in front of the counter, whose near face is at z -1.3, so the player stands
    // outside the shop. It belongs to the shop and is hidden with it.
    auto& counterPad = Group(w, &shop, "DonutCounter", {0, 0, -2.4f});
    auto& donuts = counterPad.AddComponent<game::DonutShop>();
    donuts.fill = eng::Ref<eng::Image>(Pad(w, counterPad, colors::kIcing, "DONUTS"));
    donuts.donutPoint =
        eng::Ref<eng::Transform>(Group(w, &shop, "DonutPoint", {0, 1.3f, -1.05f}).transform());
    // Without a game manager the shop is still built, but it gets no donut template and nobody is
    // told about the building.
    if (gm) {
        donuts.donutPrefab = eng::Ref<eng::Object>(DonutTemplate(w));
        gm->donutBuilding = eng::Ref<eng::Object>(shop);
    }
    return shop;
}

// The first upgrade's pad opens lane 1's hiring: its built object shows the first spot.
void ShowWhenBuilt(eng::World& w, const char* constructionRoot, eng::Object& shown) {
    game::Construction* pad = nullptr;
    std::vector<game::Construction*> all;
    // One vector is reused for all roots, which relies on each call adding to it rather than
    // starting afresh.
    for (eng::Object* root : w.roots()) root->GetComponentsInChildren(all);  // hidden ones too
    // The name is compared with the parent of the object holding the Construction, not with that
    // object itself. If several match, the last one found wins.
    for (game::Construction* c : all)
        if (const eng::Object* site = c->gameObject().parentObject();
            site && site->name() == constructionRoot)
            pad = c;
    // With no such pad in the scene nothing would ever reveal the spot, so it is shown at once
    // instead of leaving the lane's hiring locked.
    if (!pad) {
        shown.SetActive(true);
        return;
    }
    pad->unhideObjectsListAfterBuilt.emplace_back(shown);
}

// --- the boss's visit -----------------------------------------------------------------------------------

// Labels do not wrap: the lines are broken here.
constexpr const char* kCeoMessage =
    "Two lanes already? Great work!\n"
    "Traffic doubles from here, and\n"
    "two hands won't keep up. Hire\n"
    "staff at the spots by each lane.\n"
    "They work hard and nap harder:\n"
    "bring them donuts!";

// The speech box at the bottom of the screen: who speaks and the message as it types.
game::CEO& SpeechBox(eng::World& w, eng::Object& canvas, game::CEO& ceo) {
    auto& ui = w.CreateObject("CEO_UI", &canvas);
    UiFill(ui);
    auto& box = w.CreateObject("SpeechBox", &ui);
    UiBox(box, {0.5f, 0.0f}, {0, 190}, {500, 230}, {0.5f, 0.0f});
    UiPicture(box, "rounded", {1, 1, 1, 0.96f});
    auto& name = w.CreateObject("Name", &box);
    UiBox(name, {0.0f, 1.0f}, {22, 0}, {150, 48}, {0.0f, 0.5f});
    UiPicture(name, "rounded", palette::kRed);
    auto& nameLabel = w.CreateObject("Label", &name);
    UiFill(nameLabel);
    UiText(nameLabel, "THE BOSS", 26, palette::kWhite);
    auto& message = w.CreateObject("Message", &box);
    auto& messageRect = message.AddComponent<eng::UiRect>();
    messageRect.anchorMin = {0, 0};
    messageRect.anchorMax = {1, 1};
    messageRect.sizeDelta = {-52, -54};  // inset from the box's edges
    messageRect.anchoredPosition = {0, -7};
    auto& text = message.AddComponent<eng::Text>();
    text.fontSize = 24;
    text.color = palette::kDark;
    // The way out of the dialogue, on a tab under the box.
    auto& away = w.CreateObject("WalkAway", &box);
    UiBox(away, {0.5f, 0.0f}, {0, -22}, {250, 36});
    UiPicture(away, "rounded", {0.10f, 0.12f, 0.20f, 0.8f});
    UiLabel(w, away, "Label", {0.5f, 0.5f}, {0, 0}, {240, 32}, 22, "Walk away to close");
    ui.SetActive(false);  // shown only while the boss talks
    ceo.CEO_UI = eng::Ref<eng::Object>(ui);
    ceo.textBox = eng::Ref<eng::Transform>(box.transform());
    ceo.TextComponent = eng::Ref<eng::Text>(text);
    return ceo;
}

// The boss turns up when the second lane opens: under its site, it starts when the site shows.
game::CEO* BuildCeo(GameSceneContext& ctx) {
    eng::World& w = ctx.world;
    eng::Object* site = nullptr;
    for (eng::Object* root : w.roots())
        if (root->name() == "CarLane2Site") site = root;
    // Both are needed: the site to stand under and the canvas for the speech. If either is absent
    // there is no boss, and BuildStaff skips the camera set-up on the null result. The site must
    // exist before this runs.
    if (!site || !ctx.canvas) return nullptr;
    auto& root = Group(w, site, "LaneTwoBoss", {layout::kCarLane2X - 6.5f, 0, layout::kScannerZ - 12.0f});
    root.AddComponent<eng::Rigidbody>().isKinematic = true;
    auto& sphere = root.AddComponent<eng::SphereCollider>();
    sphere.center = {0, 0.9f, 0};
    sphere.radius = 1.2f;
    sphere.SetIsTrigger(true);
    auto& agent = root.AddComponent<eng::NavMeshAgent>();
    agent.speed = 3.5f;
    agent.angularSpeed = 540;
    agent.acceleration = 20;
    // The boss halts 1.5 short of its target, so it stops in front of whomever it approaches; the
    // assistants use 0 because they must reach their exact spots.
    agent.stoppingDistance = 1.5f;
    eng::Animator& animator = Person(w, root, colors::kSuit, colors::kSuit, colors::kSuit);
    animator.AddParameter("Talking", eng::Animator::Kind::Bool);
    // The head and body come from Person, whose group names these paths repeat. The shades reach z
    // 0.21, just beyond the face's radius of 0.2, so they stay visible.
    if (eng::Object* head = root.Find("Model/Head")) {
        Prim(w, head, "Shades", MeshKind::Cube, {0, 0.03f, 0.19f}, {0.34f, 0.08f, 0.04f}, palette::kDark);
        Prim(w, head, "Hair", MeshKind::Sphere, {0, 0.1f, -0.05f}, {0.42f, 0.25f, 0.42f}, palette::kWhite);
    }
    if (eng::Object* body = root.Find("Model/Body"))
        Prim(w, body, "Tie", MeshKind::Cube, {0, 1.0f, 0.2f}, {0.09f, 0.36f, 0.03f}, palette::kRed);
    auto& ceo = root.AddComponent<game::CEO>();
    ceo.animator = eng::Ref<eng::Animator>(animator);
    ceo.text = kCeoMessage;
    ceo.textRate = 0.04f;
    ceo.transitionCameraName = "Assistant Show";  // the hiring spots it spoke of
    // A root object, not a child of the boss, so the point it walks away to stays put while it
    // walks.
    ceo.lastDestination = eng::Ref<eng::Transform>(
        Group(w, nullptr, "LaneTwoBossLeaves", {layout::kCarLane2X - 6.0f, 0, -30.0f}).transform());
    return &SpeechBox(w, *ctx.canvas, ceo);
}

// The boss's close-up follows the boss wherever it meets the player. It aims between the two (the boss
// faces the player it talks to), low, from far enough south that both stand whole above the speech box.
void FollowCeo(eng::World& w, game::GameManager* gm, game::CEO& ceo) {
    if (!gm) return;
    auto& aim = Group(w, &ceo.gameObject(), "CloseUpAim", {0, -0.4f, 0.8f});
    for (auto& slot : gm->transitionManager.slots) {
        if (slot.name != ceo.CEOcameraName || !slot.camera) continue;
        slot.camera->follow = eng::Ref<eng::Transform>(aim.transform());
        slot.camera->lookAt = eng::Ref<eng::Transform>(aim.transform());
        slot.camera->followOffset = Vec3(2.5f, 4.4f, -8.5f);
    }
}

}  // namespace

void BuildStaffLane(GameSceneContext& ctx, game::Customs& lane, const StaffLaneSpec& spec) {
    eng::World& w = ctx.world;
    eng::Object& laneObject = lane.gameObject();
    const std::string& laneName = laneObject.name();
    std::vector<game::Buyer*> spots;
    // Counts the hires made so far and picks both the seat and the spot's distance from the lane.
    // A job the lane lacks leaves no gap: without a gate, the police hire takes place 1, not 2.
    int place = 0;
    auto hire = [&](const Job& job, const AssistantPlace& where, eng::Ref<game::Assistant>& slot,
                    const char* role) {
        // Lanes draw from one numbering of seats. A lane starting at seat 7 with three hires uses
        // 7, 8 and 9, so the next lane's firstSeat must lie beyond these or two assistants share a
        // seat.
        const Vec3 seat = staff::SeatAt(spec.firstSeat + place);
        game::Assistant& a = MakeAssistant(w, laneName + role + "Assistant", job, where, seat);
        // The lane's slot is filled now, long before anyone pays. A set reference therefore
        // doesn't mean the assistant is hired; its object is still inactive.
        slot = eng::Ref<game::Assistant>(a);
        const Vec3 at(spec.hireSpotX, spec.hireSpotY,
                      layout::kHireSpotFirstZ - layout::kHireSpotStep * static_cast<float>(place));
        spots.push_back(&HiringSpot(w, laneObject, laneName + role + "Hire", job, at, a));
        ++place;
        return &a;
    };
    // The order of these calls is the order in which the player is offered the staff, since the
    // spots are chained in the order they were added.
    hire(kSearchJob, spec.search, lane.searchAssistant, "Search");
    if (spec.gate) hire(kGateJob, *spec.gate, lane.gateAssistant, "Gate");
    if (spec.police) {
        game::Assistant* police = hire(kPoliceJob, *spec.police, lane.policeAssistant, "Police");
        // The police job needs two more places than the others, where the prisoners line up and
        // where they are handed over. That is why hire returns the assistant.
        police->prisonerCollector =
            eng::Ref<eng::Transform>(Group(w, nullptr, laneName + "PoliceLine", spec.policeLine).transform());
        police->additionalTrigger = eng::Ref<eng::Transform>(
            Group(w, nullptr, laneName + "PoliceHandOver", spec.policeHandOver).transform());
        // The car is given an escort if it has none yet, so with several police lanes the first
        // one built keeps it.
        if (auto* car = w.FindObjectOfType<game::PoliceCar>(); car && !car->responsibleAI)
            car->responsibleAI = eng::Ref<game::PrisonerEscort>(*police);
    }
    // Each spot knows the next: with three, 0 leads to 1 and 1 to 2, and the last has none.
    // Writing i + 1 < size avoids size - 1, which would wrap around for an empty list.
    for (std::size_t i = 0; i + 1 < spots.size(); ++i)
        spots[i]->nextBuyer = eng::Ref<game::Buyer>(*spots[i + 1]);
    if (spots.empty()) return;
    // Just the first spot is opened here, by the named pad or immediately; the later ones stay
    // hidden and are reached through nextBuyer.
    if (spec.openedBy)
        ShowWhenBuilt(w, spec.openedBy, spots.front()->gameObject());
    else
        spots.front()->gameObject().SetActive(true);
}

void BuildStaff(GameSceneContext& ctx) {
    eng::World& w = ctx.world;
    game::GameManager* gm = ctx.gameManager;
    DonutShopBuilding(w, ctx.donutShopSite, gm);
    Benches(w);
    if (gm) {
        gm->donutCloud = eng::Ref<eng::Object>(DonutCloud(w));
        // The first board counts lane 1's team; the second every hire of the run.
        gm->firstCounter = eng::Ref<game::AssistantCounter>(
            CounterBoard(w, "StaffCounter", staff::kFirstCounter, "STAFF", 3, "TrainCamera"));
        gm->secondCounter = eng::Ref<game::AssistantCounter>(
            CounterBoard(w, "TeamCounter", staff::kSecondCounter, "TEAM", 6, "SeaTollCamera"));
    }
    // The lanes that are built, shown or still waiting under their sites.
    std::vector<game::Customs*> lanes;
    for (eng::Object* root : w.roots()) root->GetComponentsInChildren(lanes);
    for (game::Customs* lane : lanes) {
        const std::string& name = lane->gameObject().name();
        if (name == "CarLane1") BuildStaffLane(ctx, *lane, staff::CarLane1());
        if (name == "TrainLane1") BuildStaffLane(ctx, *lane, staff::TrainLane1());
        if (name == "ShipLane1") BuildStaffLane(ctx, *lane, staff::ShipLane1());
        if (name == "CarLane2") BuildStaffLane(ctx, *lane, staff::CarLane(layout::kCarLane2X, 7));
        if (name == "CarLane3") BuildStaffLane(ctx, *lane, staff::CarLane(layout::kCarLane3X, 9));
    }
    if (game::CEO* ceo = BuildCeo(ctx)) FollowCeo(w, gm, *ceo);
}

}  // namespace scenes
