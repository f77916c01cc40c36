// The player and what it meets first: the walkable ground with its kerbed edge, the character built from
// primitives with its hand cart, back stack and pointer arrow, goods lying on the plaza, a money pile and the
// money pop-up label.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/player/CharAnimationEventController.h"
#include "game/player/CharacterAnimations.h"
#include "game/player/CharacterPose.h"
#include "game/player/Indicator.h"
#include "game/player/MoneyAppearEffect.h"
#include "game/player/MoneyPile.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PopUpLabel.h"
#include "game/player/Resource.h"
#include "game/player/Stacker.h"
#include "game/player/Wobblinger.h"
#include "scenes/CharacterKit.h"
#include "scenes/GameScene.h"
#include "scenes/MoneyPileBuilder.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using eng::MeshKind;

namespace colors {
inline constexpr Vec4 kShirt{0.16f, 0.66f, 0.62f, 1};
inline constexpr Vec4 kTrousers{0.16f, 0.20f, 0.34f, 1};
inline constexpr Vec4 kCap{0.12f, 0.16f, 0.30f, 1};
inline constexpr Vec4 kKerb{0.93f, 0.93f, 0.90f, 1};
inline constexpr Vec4 kCrate{0.86f, 0.58f, 0.26f, 1};
inline constexpr Vec4 kCart{0.30f, 0.62f, 0.95f, 1};
inline constexpr Vec4 kArrow{1.00f, 0.80f, 0.12f, 1};
// The one colour here with an alpha below 1, so the dust stays slightly see-through.
inline constexpr Vec4 kDust{0.85f, 0.80f, 0.70f, 0.8f};
}  // namespace colors

// The grass and the plaza of the environment, as solid ground on the ground layer (the same boxes the
// environment draws). The kerb at the edge is left off the layer, so the forward check stops the player
// there.
void BuildWalkableGround(eng::World& w) {
    auto& ground = Group(w, nullptr, "WalkableGround");
    struct Slab {
        const char* name;
        Vec3 centre, size;
    };
    // Sizes are full extents, so the grass spans x -28 to 40 and z -35 to 55 with its top at y 0.
    // The plaza's top is at -0.45 + 0.5 = 0.05, a small step above the grass, and things placed on
    // the plaza start from that height.
    const Slab slabs[] = {{"GrassGround", {6, -0.5f, 10}, {68, 1, 90}},  // west of x -28 is the canal
                          {"PlazaGround", {0, -0.45f, 0}, {16, 1, 14}}};
    for (const Slab& s : slabs) {
        auto& o = Group(w, &ground, s.name, s.centre);
        // This must be the layer in the mask that BuildPlayer gives to PlayerMovement; a slab on
        // another layer would not count as ground there.
        o.SetLayer(kGroundLayer);
        o.AddComponent<eng::BoxCollider>().size = s.size;
    }
    // A white kerb just inside the grass's edge.
    auto& kerb = Group(w, nullptr, "GroundEdge");
    // The kerb is 0.6 wide, so a centre line at 39.7 puts the outer face of the east side at 40,
    // flush with the grass. In z the same 0.3 takes it out to -35 and 55.
    const float x = 39.7f, zMin = -34.7f, zMax = 54.7f, zMid = (zMin + zMax) * 0.5f;
    // The extra 0.6 carries the long sides through the corners: 89.4 + 0.6 = 90, the full depth of
    // the grass. The south and north pieces end inside them, which leaves no notch.
    Prim(w, &kerb, "KerbWest", MeshKind::Cube, {-x, 0.12f, zMid}, {0.6f, 0.24f, zMax - zMin + 0.6f},
         colors::kKerb);
    Prim(w, &kerb, "KerbEast", MeshKind::Cube, {x, 0.12f, zMid}, {0.6f, 0.24f, zMax - zMin + 0.6f},
         colors::kKerb);
    Prim(w, &kerb, "KerbSouth", MeshKind::Cube, {0, 0.12f, zMin}, {2 * x, 0.24f, 0.6f}, colors::kKerb);
    Prim(w, &kerb, "KerbNorth", MeshKind::Cube, {0, 0.12f, zMax}, {2 * x, 0.24f, 0.6f}, colors::kKerb);
}

// Makes an inactive template that gives one short burst of six puffs; with a rate of 0 nothing
// streams after it. BuildModel makes one for each foot and hands both to the component that
// answers the footfall events.
eng::Object& FootDustTemplate(eng::World& w, const std::string& name) {
    auto& dust = Template(w, name);
    dust.SetActive(false);
    auto& p = dust.AddComponent<eng::ParticleSystem>();
    p.duration = 0.1f;
    p.burstCount = 6;
    p.rate = 0;
    p.lifetime = 0.35f;
    p.startSpeed = 0.9f;
    p.speedSpread = 0.3f;
    p.spreadAngle = 75.0f;
    p.startSize = 0.14f;
    p.endSizeFactor = 1.6f;
    p.startColor = colors::kDust;
    return dust;
}

// The character's model: body, head with a cap, arms and legs, with its animator and pose.
eng::Object& BuildModel(eng::World& w, eng::Object& player, eng::Animator*& animatorOut) {
    auto& model = Group(w, &player, "Model");
    auto& body = Group(w, &model, "Body");
    Prim(w, &body, "Torso", MeshKind::Capsule, {0, 1.0f, 0}, {0.56f, 0.34f, 0.40f}, colors::kShirt);
    Prim(w, &body, "Belt", MeshKind::Cylinder, {0, 0.72f, 0}, {0.5f, 0.04f, 0.36f}, palette::kDark);
    Prim(w, &body, "Badge", MeshKind::Cube, {0.13f, 1.12f, 0.2f}, {0.09f, 0.09f, 0.02f}, palette::kMarking);
    auto& head = Group(w, &model, "Head", {0, 1.6f, 0});
    Prim(w, &head, "Face", MeshKind::Sphere, {0, 0, 0}, Vec3(0.42f), palette::kSkin);
    Prim(w, &head, "Cap", MeshKind::Cylinder, {0, 0.15f, 0}, {0.45f, 0.06f, 0.45f}, colors::kCap);
    Prim(w, &head, "Brim", MeshKind::Cube, {0, 0.11f, 0.2f}, {0.34f, 0.03f, 0.2f}, colors::kCap);
    Prim(w, &head, "CapBadge", MeshKind::Cube, {0, 0.17f, 0.22f}, {0.08f, 0.06f, 0.02f}, palette::kMarking);

    auto& leftLeg = Limb(w, model, "LeftLeg", {-0.13f, 0.66f, 0}, {0.17f, 0.6f, 0.19f}, colors::kTrousers);
    auto& rightLeg = Limb(w, model, "RightLeg", {0.13f, 0.66f, 0}, {0.17f, 0.6f, 0.19f}, colors::kTrousers);
    for (eng::Object* leg : {&leftLeg, &rightLeg})
        Prim(w, leg, "Shoe", MeshKind::Cube, {0, -0.6f, 0.04f}, {0.19f, 0.09f, 0.28f}, palette::kDark);
    auto& leftFoot = Group(w, &leftLeg, "LeftFoot", {0, -0.62f, 0});
    auto& rightFoot = Group(w, &rightLeg, "RightFoot", {0, -0.62f, 0});
    auto& leftArm = Limb(w, model, "LeftArm", {-0.34f, 1.27f, 0}, {0.13f, 0.52f, 0.14f}, colors::kShirt);
    auto& rightArm = Limb(w, model, "RightArm", {0.34f, 1.27f, 0}, {0.13f, 0.52f, 0.14f}, colors::kShirt);
    for (eng::Object* arm : {&leftArm, &rightArm})
        Prim(w, arm, "Hand", MeshKind::Sphere, {0, -0.56f, 0}, Vec3(0.14f), palette::kSkin);

    auto& animator = model.AddComponent<eng::Animator>();
    animator.AddParameter("speed", eng::Animator::Kind::Float);
    animator.AddParameter("IdleIndex", eng::Animator::Kind::Float);
    animator.AddParameter("GoIdle", eng::Animator::Kind::Trigger);
    animator.AddState("Idle", 2.0f, true);
    animator.AddState("Walk", 0.5f, true);
    animator.AddTransition("Idle", "Walk", {{"speed", eng::Animator::Op::Greater, 0.1f}});
    animator.AddTransition("Walk", "Idle", {{"speed", eng::Animator::Op::Less, 0.1f}});
    animator.AddTransition(eng::Animator::kAnyState, "Idle", {eng::AnimatorCondition::Trigger("GoIdle")});
    // Footfalls: the left foot is planted a quarter into the stride, the right three quarters in.
    animator.AddEventNormalized("Walk", 0.3f, "PlayParticle", 1);
    animator.AddEventNormalized("Walk", 0.8f, "PlayParticle", 2);
    animatorOut = &animator;

    auto& feet = model.AddComponent<game::CharAnimationEventController>();
    feet.player = true;
    feet.leftLeg = eng::Ref<eng::Transform>(leftFoot.transform());
    feet.rightLeg = eng::Ref<eng::Transform>(rightFoot.transform());
    feet.leftLegParticle = eng::Ref<eng::Object>(FootDustTemplate(w, "LeftFootDust"));
    feet.rightLegParticle = eng::Ref<eng::Object>(FootDustTemplate(w, "RightFootDust"));

    auto& pose = AddCharacterPose(model, animator, {body, head, leftArm, rightArm, leftLeg, rightLeg});
    pose.carryPitch = -68.0f;  // hands level with the cart's tray

    // Behind the scanner, a booth or a building the figure still shows, as a silhouette.
    std::vector<eng::MeshRenderer*> parts;
    model.GetComponentsInChildren(parts, true);
    for (eng::MeshRenderer* part : parts) part->silhouette = true;
    return model;
}

// The hand cart held in front while carrying in hand: a tray on two wheels. Hidden until the hands go up.
eng::Object& BuildCart(eng::World& w, eng::Object& player) {
    auto& cart = Group(w, &player, "HandCart", {0, 0.92f, 0.55f});
    Prim(w, &cart, "Tray", MeshKind::Cube, {0, 0, 0}, {0.72f, 0.05f, 0.56f}, colors::kCart);
    Prim(w, &cart, "RailLeft", MeshKind::Cube, {-0.34f, 0.06f, 0}, {0.04f, 0.1f, 0.56f}, colors::kCart);
    Prim(w, &cart, "RailRight", MeshKind::Cube, {0.34f, 0.06f, 0}, {0.04f, 0.1f, 0.56f}, colors::kCart);
    // The turn of 90 degrees about z lays each cylinder's axis across the cart, so the wheels face
    // the way it rolls.
    for (float x : {-0.3f, 0.3f})
        Prim(w, &cart, "Wheel", MeshKind::Cylinder, {x, -0.08f, 0.26f}, {0.12f, 0.02f, 0.12f}, palette::kDark,
             {0, 0, 90});
    cart.SetActive(false);
    return cart;
}

// The pointer arrow: a flat arrowhead circling over the player's head, where the body cannot hide it from
// the camera whichever way it points.
game::Indicator& BuildIndicator(eng::World& w, eng::Object& player) {
    auto& holder = Group(w, &player, "TutorialIndicator", {0, 2.35f, 0});
    auto& indicator = holder.AddComponent<game::Indicator>();
    indicator.distanceToHide = 2.5f;
    auto& arrow = Group(w, &holder, "Arrow");
    Prim(w, &arrow, "ArrowHead", MeshKind::Cone, {0, 0, 1.25f}, {0.42f, 0.5f, 0.08f}, colors::kArrow,
         {90, 0, 0});
    Prim(w, &arrow, "ArrowTail", MeshKind::Cube, {0, 0, 0.85f}, {0.14f, 0.04f, 0.35f}, colors::kArrow);
    arrow.SetActive(false);
    indicator.indicatorObj = eng::Ref<eng::Object>(arrow);
    return indicator;
}

// The back stack: goods jump to a point behind the shoulders and trail the player from the scene's
// wobble container.
game::Stacker& BuildBackStack(eng::World& w, eng::Object& player) {
    // Two separate points share one place: the collector has its own transform, while the back
    // point serves both as the temporary collector and as the start of the trail.
    auto& back = Group(w, &player, "BackPoint", {0, 0.62f, -0.42f});
    auto& collector = Group(w, &player, "BackStack", {0, 0.62f, -0.42f});
    auto& stacker = player.AddComponent<game::Stacker>();
    stacker.collector = eng::Ref<eng::Transform>(collector.transform());
    stacker.tempCollector = eng::Ref<eng::Transform>(back.transform());
    stacker.followStartPoint = eng::Ref<eng::Transform>(back.transform());
    stacker.haveWobblinger = true;
    stacker.receiveTime = 0.35f;
    // One row and one column make the stack a single tower. The vertical step of 0.3 is just more
    // than the 0.28 height in scaleValue, so neighbouring goods do not overlap; change the two
    // together.
    stacker.maxCountOf_Row = 1;
    stacker.maxCountOf_Col = 1;
    stacker.distance_Y = 0.3f;
    stacker.yDir = 1;
    stacker.scaleValue = {0.5f, 0.28f, 0.42f};
    stacker.randomRotation = true;
    stacker.rotationAxis = game::Stacker::RotationAxisType::y;
    stacker.minRotation = -8;
    stacker.maxRotation = 9;
    for (eng::Object* root : w.roots())
        if (auto* controller = root->GetComponent<game::GameController>()) {
            auto& container = Group(w, nullptr, "WobbleStackers");
            controller->wobbleStackersCollector = eng::Ref<eng::Transform>(container.transform());
        }
    return stacker;
}

// Lays out five crates on the plaza's west side, each with a trigger, a Resource and a Wobblinger
// that is still off.
void BuildGoods(eng::World& w) {
    auto& goods = Group(w, nullptr, "PlazaGoods");
    const Vec3 spots[] = {
        {-4.0f, 0, -1.0f}, {-5.2f, 0, 1.4f}, {-3.2f, 0, 2.6f}, {-5.6f, 0, -2.6f}, {-3.4f, 0, -3.2f}};
    // One turn in degrees for each spot, read by the same index; a spot added above needs a turn
    // here, or the loop reads past the end of this array.
    const float turns[] = {12, -25, 40, 5, -60};
    int i = 0;
    for (const Vec3& at : spots) {
        const Vec3 size(0.62f, 0.36f, 0.52f);
        // The crate's origin is its centre, so it is lifted by the plaza's height and half its
        // own: 0.05 + 0.18 = 0.23, which rests its underside on the plaza.
        auto& crate = Prim(w, &goods, "Crate" + std::to_string(i), MeshKind::Cube,
                           at + Vec3(0, 0.05f + size.y * 0.5f, 0), size, colors::kCrate, {0, turns[i], 0});
        crate.SetTag("Resource");
        // The band is sized in fractions of the crate: 0.3 of 0.36 is about 0.11 high, and 1.02
        // lets it stand out a little from the sides.
        Prim(w, &crate, "Band", MeshKind::Cube, {0, 0, 0}, {1.02f, 0.3f, 1.02f}, palette::kWood);
        // A trigger reports contact without blocking, so the player can walk into a crate instead
        // of being stopped by it.
        crate.AddComponent<eng::BoxCollider>().SetIsTrigger(true);
        auto& good = crate.AddComponent<game::Resource>();
        good.resourceCount = 1;
        good.resourceIndex = 0;
        auto& wobble = crate.AddComponent<game::Wobblinger>();
        wobble.rotationSpeed = 8;
        wobble.followSpeed = 24;
        wobble.multiplier = 2.5f;
        wobble.minFixedFollowSpeed = 8;
        // The following motion starts switched off, so a crate stays where it was laid until
        // something enables it.
        wobble.SetEnabled(false);
        ++i;
    }
}

// "+amount" with a cash icon: rises, fades and removes itself.
eng::Object& MoneyPopUpTemplate(eng::World& w) {
    auto& popUp = Template(w, "MoneyPopUp");
    UiBox(popUp, {0.5f, 0.5f}, {0, 0}, {240, 72});
    popUp.AddComponent<eng::CanvasGroup>();
    popUp.AddComponent<game::PopUpLabel>();
    // A dark plate keeps the amount readable over grass, plaza and money alike.
    UiPicture(popUp, "rounded", {0.06f, 0.08f, 0.14f, 0.82f});
    auto& icon = w.CreateObject("Icon", &popUp);
    UiBox(icon, {0, 0.5f}, {40, 0}, {56, 56});
    UiPicture(icon, "cash", palette::kMoney);
    auto& amount = w.CreateObject("Amount", &popUp);
    UiBox(amount, {0, 0.5f}, {76, 0}, {170, 64}, {0, 0.5f});
    auto& label = amount.AddComponent<eng::Text>();
    label.fontSize = 46;
    label.align = eng::TextAlign::Left;
    label.color = {1.0f, 0.95f, 0.35f, 1};
    return popUp;
}

}  // namespace

// Builds the ground, the player and the plaza's goods and pile, then wires the components to each
// other. The object with the GameController must already be among the world's roots, because
// BuildBackStack looks for it there to attach the wobble container. The player is published
// through ctx.player.
void BuildPlayer(GameSceneContext& ctx) {
    eng::World& w = ctx.world;
    BuildWalkableGround(w);

    // The plaza's top is at 0.05, so the player starts 0.01 above it and not inside the slab.
    auto& player = Group(w, nullptr, "Player", {0, 0.06f, -1.5f});
    player.SetTag("Player");
    ctx.player = &player;

    // The one contact collider: the controller's capsule.
    auto& cc = player.AddComponent<eng::CharacterController>();
    // Centre 0.9 is half the height of 1.8, which puts the capsule's lowest point at the player's
    // origin, level with the ground check.
    cc.center = {0, 0.9f, 0};
    cc.radius = kPlayerRadius;
    cc.height = 1.8f;
    auto& movement = player.AddComponent<game::PlayerMovement>();
    movement.characterController = eng::Ref<eng::CharacterController>(cc);
    movement.groundLayer = eng::LayerMask::Of({kGroundLayer});
    movement.groundCheck = eng::Ref<eng::Transform>(Group(w, &player, "GroundCheck").transform());
    // The probe is 0.6 ahead of the player, so when walking straight at an edge it leaves the
    // ground slabs while the player's centre is still about 0.6 short of it.
    auto& ahead = Group(w, &player, "ForwardChecker", {0, 0, 0.6f});
    ahead.transform().SetLocalScale({0.15f, 0.3f, 0.15f});
    movement.forwardChecker = eng::Ref<eng::Transform>(ahead.transform());

    eng::Animator* animator = nullptr;
    BuildModel(w, player, animator);
    auto& animations = player.AddComponent<game::CharacterAnimations>();
    // The movement's animations and the controller's rig share this one animator, so parameters
    // set through either act on the same state machine.
    animations.animator = eng::Ref<eng::Animator>(*animator);
    movement.characterAnimations = eng::Ref<game::CharacterAnimations>(animations);

    auto& controller = player.AddComponent<game::PlayerController>();
    controller.rig = eng::Ref<eng::Animator>(*animator);
    controller.playerMovement = eng::Ref<game::PlayerMovement>(movement);
    auto& cart = BuildCart(w, player);
    controller.cart = eng::Ref<eng::Transform>(cart.transform());
    // The tray's top is at 0.92 + 0.025 = 0.945, so goods collected at 0.95 rest on it. Move this
    // point together with the cart.
    controller.collectPointBone =
        eng::Ref<eng::Transform>(Group(w, &player, "CollectPoint", {0, 0.95f, 0.55f}).transform());
    // Behind the player, on the opposite side from the cart and clear of the back stack at -0.42.
    controller.collectPrisonerTransform =
        eng::Ref<eng::Transform>(Group(w, &player, "PrisonerPoint", {0, 0, -1.2f}).transform());
    auto& pickUp = Group(w, &player, "MoneyPickUpParticle", {0, 1.2f, 0});
    auto& sparkle = pickUp.AddComponent<eng::ParticleSystem>();
    // Unlike the foot dust this system lives on the player and is active from the start, so it
    // must be kept from playing by itself.
    sparkle.playOnAwake = false;
    sparkle.burstCount = 10;
    sparkle.rate = 0;
    sparkle.duration = 0.2f;
    sparkle.lifetime = 0.5f;
    sparkle.startSpeed = 2.5f;
    sparkle.spreadAngle = 50.0f;
    sparkle.gravity = 6.0f;
    sparkle.startColor = palette::kMoney;
    controller.moneyPickUpParticle = eng::Ref<eng::ParticleSystem>(sparkle);
    controller.stacker = eng::Ref<game::Stacker>(BuildBackStack(w, player));
    auto& indicator = BuildIndicator(w, player);
    controller.tutorialIndicator = eng::Ref<game::Indicator>(indicator);

    BuildGoods(w);
    // The pile reads its saved amount (none on a fresh install); vehicles and the tutorial fill it.
    auto& pile = BuildMoneyPile(w, nullptr, "PlazaMoneyPile", {-4.6f, 0.05f, 5.4f});  // west of the car lane
    // Set here and not in BuildIndicator, because the pile does not exist until now.
    indicator.target = eng::Ref<eng::Transform>(pile.transform());  // until the tutorial points it elsewhere

    // Without a game manager there is nothing to hold the template, so it is not built at all.
    if (ctx.gameManager) ctx.gameManager->moneyPopUp = eng::Ref<eng::Object>(MoneyPopUpTemplate(w));
}

}  // namespace scenes
