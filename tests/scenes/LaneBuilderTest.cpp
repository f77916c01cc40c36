// The first car lane as the program builds it, played headless with the real player.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/GameTestSupport.h"
#include "game/core/GameManager.h"
#include "game/core/SaveSystemManager.h"
#include "game/customs/Car.h"
#include "game/customs/CarItem.h"
#include "game/customs/Customs.h"
#include "game/customs/ScanControl.h"
#include "game/customs/Scanner.h"
#include "game/customs/SchlagTrigger.h"
#include "game/player/MoneyPile.h"
#include "game/player/PlayerController.h"
#include "scenes/GameScene.h"
#include "scenes/JoystickWalker.h"
#include "scenes/SavedProgress.h"

namespace game::test {
namespace {

// The world box around every mesh drawn under `root` (unit meshes span -0.5 .. 0.5).
eng::Bounds MeshBounds(const eng::Object& root) {
    // A rotated part can reach furthest with any of its corners, so all eight corners of each unit
    // mesh are taken into world space and the box is grown point by point.
    std::vector<eng::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers);
    // Starts inside out, so the first point replaces both ends. A root with no mesh under it
    // returns this inverted box unchanged.
    eng::Bounds b{eng::Vec3(1e9f), eng::Vec3(-1e9f)};
    for (const eng::MeshRenderer* r : renderers) {
        const eng::Mat4 m = r->transform().localToWorld();
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i pick the sign on x, y and z: i = 5 (binary 101) gives (0.5,
            // -0.5, 0.5).
            const eng::Vec3 corner(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
            const eng::Vec3 p(m * eng::Vec4(corner, 1));
            b = b.Union({p, p});
        }
    }
    return b;
}

class LaneBuilderTest : public GameTest {
protected:
    // Each test calls this first, since lane is null until then. The order matters: the station is
    // saved as built before the scene is built, and one frame runs before the lane is looked up.
    void Start() {
        SaveBuilt(scenes::progression::kScannerStation);  // the station the starting cash pays for
        world.BuildScene(scenes::BuildGameScene, "Game");
        world.Step();
        lane = world.FindObjectOfType<Customs>();
        ASSERT_NE(lane, nullptr);
    }
    // Counts time in frames at 60 a second, so 5 seconds is at most 300 steps. The condition is
    // tested before each step, so one that already holds runs no frame, and once more at the end,
    // so one met by the very last step still counts.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (int i = static_cast<int>(seconds * 60); i > 0 && !done(); --i) world.Step();
        return done();
    }
    // The player walks there (teleported at its own height).
    void PutPlayerAt(const eng::Transform& spot) { PutPlayerAt(spot.position()); }
    void PutPlayerAt(const eng::Vec3& at) {
        eng::Transform& player = PlayerController::instance->transform();
        player.SetPosition({at.x, player.position().y, at.z});
    }
    Customs* lane = nullptr;
};

TEST_F(LaneBuilderTest, TheCarTemplateHasTheLayoutTheLaneExpects) {
    Start();
    ASSERT_TRUE(GameManager::instance->carPrefab && GameManager::instance->moneyPrefab);
    const eng::Object& car = *GameManager::instance->carPrefab;
    EXPECT_TRUE(car.CompareTag("Car"));
    const auto* box = car.GetComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_NE(car.GetComponent<eng::Rigidbody>(), nullptr);
    const Car* component = car.GetComponent<Car>();
    ASSERT_NE(component, nullptr);
    ASSERT_GE(component->carItems.size(), 3u);
    const int n = car.childCount();
    ASSERT_GE(n, 5);
    // The last four children are left out of this loop: with n = 9 it checks children 0 to 4, and
    // child 8 is the one examined below. The check for n >= 5 guarantees at least one pass.
    for (int i = 0; i <= n - 5; ++i) {
        const auto* scan = car.Child(i)->GetComponent<ScanControl>();
        ASSERT_NE(scan, nullptr) << "body " << i;
        EXPECT_TRUE(scan->onCar);
    }
    const eng::Object& terrorist = *car.Child(n - 1);
    ASSERT_GE(terrorist.childCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_NE(terrorist.Child(i)->GetComponent<ScanControl>(), nullptr);
    for (const auto& slot : component->carItems) {
        const eng::Object& o = slot->gameObject();
        EXPECT_GE(o.Child(0)->childCount(), 6) << "contraband for lane levels 1 and 2";
        EXPECT_GE(o.Child(1)->childCount(), 2) << "goods, the last never chosen";
    }
    EXPECT_NE(component->bombProp->GetComponent<ScanControl>(), nullptr);
    EXPECT_EQ(car.Ancestor(1), &world.templates());
}

TEST_F(LaneBuilderTest, EveryCarModelFitsTheLinesSpacingAndTheBombRidesInsideTheVan) {
    Start();
    const eng::Object& car = *GameManager::instance->carPrefab;
    const float spacing = GameManager::instance->offsetBetweenCars;
    const int n = car.childCount();
    for (int i : {0, 1, 2, 3, n - 1}) {
        const eng::Bounds b = MeshBounds(*car.Child(i));
        // Cars stand in line along z, so only that extent is held against the spacing, with 0.2
        // left as a gap: a spacing of 5 would allow a body of 4.8.
        EXPECT_LE(b.max.z - b.min.z, spacing - 0.2f)
            << car.Child(i)->name() << " is longer than a place in line";
    }
    const eng::Bounds van = MeshBounds(*car.Child(n - 1));
    const eng::Bounds bomb = MeshBounds(*car.GetComponent<Car>()->bombProp);
    for (int a = 0; a < 3; ++a) {
        EXPECT_GE(bomb.min[a], van.min[a]) << "axis " << a;
        EXPECT_LE(bomb.max[a], van.max[a]) << "axis " << a << ": the bomb shows outside the van";
    }
}

TEST_F(LaneBuilderTest, QueuedCarsNeverOverlap) {
    Start();
    ASSERT_TRUE(StepUntil([&] { return lane->currentNumber >= lane->maxCar; }, 60));
    // Watch the line fill up and settle, and then move up after the front car is let through.
    const auto expectApart = [&](const char* when) {
        // Only the body in use is measured, because a car object carries all its models as
        // children and a box round the whole car would include those it is not showing. Children
        // of the line without a Car or an active body are skipped.
        std::vector<eng::Bounds> cars;
        for (int i = 0; i < lane->carLine->childCount(); ++i) {
            const Car* c = lane->carLine->GetChild(i)->object().GetComponent<Car>();
            if (c && c->activeCar) cars.push_back(MeshBounds(*c->activeCar));
        }
        // Starting j after i compares each pair once and no car with itself: three cars give three
        // comparisons.
        for (std::size_t i = 0; i < cars.size(); ++i)
            for (std::size_t j = i + 1; j < cars.size(); ++j)
                EXPECT_FALSE(cars[i].Overlaps(cars[j])) << when << ": cars " << i << " and " << j;
    };
    // Five seconds, sampled at every tenth frame, which makes 30 checks.
    for (int frame = 0; frame < 300; ++frame) {
        world.Step();
        if (frame % 10 == 0) expectApart("filling");
    }
    // Standing at the scanner's point is what brings up the decision panel, so the wait for it
    // comes before YES is pressed.
    PutPlayerAt(lane->scannerTriggerPoint->transform());
    ASSERT_TRUE(StepUntil([&] { return lane->customsUI->activeSelf(); }, 5));
    lane->buttonYes->onClick.Invoke();
    // Six seconds sampled every fifth frame, 72 checks, twice as dense as above because the cars
    // are now moving up.
    for (int frame = 0; frame < 360; ++frame) {
        world.Step();
        if (frame % 5 == 0) expectApart("moving up");
    }
}

// The pad answers the figure the player sees: walked by the joystick toward the pad from each side and
// stopped, the pad fills once the player's footprint overlaps the drawn ring (its outer edge 0.89 m from
// the centre, the footprint 0.35 m round the player's centre) and, from the south where the camera looks
// from, once the body covers the ring on screen; short of that it stays empty.
struct Approach {
    // Used only in the failure message; several cases share the same side.
    const char* side;
    // Need not be of unit length, as the test normalizes it: (-1, 0, -1) with stopAt 1.5 puts the
    // player about 1.06 m off on each axis.
    eng::Vec3 direction;  // from the pad's centre toward the player
    float stopAt;         // the player's centre from the pad's, on the ground
    bool fills;
};

class PadApproachTest : public LaneBuilderTest, public ::testing::WithParamInterface<Approach> {};

TEST_P(PadApproachTest, ThePadFillsOnceTheFigureStandsOnItsRing) {
    Start();
    // The pad must be shown and the lane free before the walk starts, or an empty pad would say
    // nothing about where the player stands.
    ASSERT_TRUE(StepUntil([&] { return lane->scannerTriggerPoint->activeSelf() && !lane->onHold; }, 60));
    const Approach& a = GetParam();
    const eng::Vec3 pad = lane->scannerTriggerPoint->transform().position();
    const eng::Vec3 direction = glm::normalize(a.direction);
    // Further out than the largest stopAt, 2.3, so every case walks inward and none crosses the
    // pad on its way.
    PutPlayerAt(pad + direction * 2.6f);
    JoystickWalker walker(world);
    // The default tolerance of 0.3 would blur the cases. Ring and footprint meet at 0.89 + 0.35 =
    // 1.24 m; with 0.08 a stop at 1.1 ends by about 1.18, inside that, and one at 1.45 stays near
    // 1.37 or more, outside it.
    ASSERT_TRUE(walker.WalkTo(pad + direction * a.stopAt, 0.08f));
    eng::Vec3 offset = walker.position() - pad;
    offset.y = 0;
    // WalkTo has let go of the stick, so the player stands still for these 120 frames. Cases that
    // must stay empty get the same time as those that must fill.
    walker.StepSeconds(2.0);
    EXPECT_EQ(lane->customsUI->activeSelf(), a.fills)
        << "from the " << a.side << ", stopped " << glm::length(offset) << " m from the centre";
}

// Cases are named by index because test names must be unique and may not contain a hyphen, while
// sides repeat and some are hyphenated.
INSTANTIATE_TEST_SUITE_P(
    Sides, PadApproachTest,
    ::testing::Values(Approach{"west", {-1, 0, 0}, 1.1f, true}, Approach{"west", {-1, 0, 0}, 1.45f, false},
                      Approach{"north", {0, 0, 1}, 1.1f, true}, Approach{"north", {0, 0, 1}, 1.45f, false},
                      Approach{"north-west", {-1, 0, 1}, 1.1f, true},
                      Approach{"south", {0, 0, -1}, 1.1f, true}, Approach{"south", {0, 0, -1}, 1.8f, true},
                      Approach{"south", {0, 0, -1}, 2.3f, false},
                      Approach{"south-west", {-1, 0, -1}, 1.5f, true},
                      Approach{"south-west", {-1, 0, -1}, 2.1f, false},
                      Approach{"south-east", {1, 0, -1}, 1.1f, true}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(LaneBuilderTest, ACarIsScannedAcceptedAndPaysIntoTheLanesPile) {
    Start();
    GameManager::instance->indexForTutorialCars = 0;  // the first car of a run is honest
    ASSERT_TRUE(StepUntil([&] { return lane->scannerTriggerPoint->activeSelf(); }, 30));
    ASSERT_TRUE(StepUntil([&] { return lane->currentNumber >= 2; }, 10));
    Car* car = lane->scanner->CurrentCar();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->carStatus, CarStatus::Good);

    PutPlayerAt(lane->scannerTriggerPoint->transform());
    ASSERT_TRUE(StepUntil([&] { return lane->customsUI->activeSelf(); }, 3));
    EXPECT_TRUE(car->activeCar->GetComponent<ScanControl>()->enabled()) << "the x-ray is on";
    lane->buttonYes->onClick.Invoke();

    // YES alone does not finish the car: the next trigger becomes active, and the player has to
    // stand there before the hold ends and the pile is read.
    ASSERT_TRUE(StepUntil([&] { return lane->schlagTrigger->gameObject().activeSelf(); }, 1));
    PutPlayerAt(lane->schlagTrigger->transform());
    ASSERT_TRUE(StepUntil([&] { return !lane->onHold; }, 12));
    // The pile's object name is also the key its money is saved under, so renaming the object
    // changes where the saved amount is looked up.
    const std::string pileName = lane->moneyPile->gameObject().name();
    EXPECT_EQ(pileName, "CarLane1Pile");
    EXPECT_EQ(lane->moneyPile->moneyInStack, GameManager::instance->incomeValue);
    EXPECT_EQ(SaveSystemManager::LoadField(pileName, 0), GameManager::instance->incomeValue);
}

}  // namespace
}  // namespace game::test
