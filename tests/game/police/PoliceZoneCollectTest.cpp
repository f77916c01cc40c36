/*
 * Drives a PoliceZoneCollect trigger by teleporting the player onto it, stepping the world and
 * reading the hand pile back as a string. BuildCollect lays out the waiting boxes, the carried
 * items and a counted donut effect, and leaves the player at kAway so that nothing is collected
 * until a test calls PutPlayer(kCollectSpot). Carried() then spells the pile bottom first, so one
 * string comparison checks both what was taken and in which order. Collecting is spread over
 * frames, so each expectation follows a stretch of stepping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/SavedKeys.h"
#include "game/police/PoliceTestScene.h"
#include "game/police/PoliceZoneCollect.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialTestSupport.h"

namespace game::test {
namespace {

// Counts the effects made from a template that carries it.
class SpawnCounter : public eng::Behaviour<SpawnCounter> {
public:
    // Static because the counted copies are spawned by the code under test, out of the test's
    // reach. It outlives a test, so BuildCollect zeroes it. The rows that expect 0 pops also rely
    // on the template itself not being counted.
    static inline int made = 0;
    void OnCreate() override { ++made; }
};

class PoliceZoneCollectTest : public PoliceScene {
protected:
    static constexpr eng::Vec3 kCollectSpot{0, 0.5f, 10};

    // `carried` lists the hand pile bottom first: 'D' a donut, 'W' a weapon box.
    void BuildCollect(const std::string& carried, int boxes, int capacity,
                      const std::function<void(eng::World&)>& more = {}) {
        SpawnCounter::made = 0;
        Build([&](eng::World& w) {
            eng::Object& o = PoliceNode(w, nullptr, "CollectPoint", {0, 0, 10});
            collect = &o.AddComponent<PoliceZoneCollect>();
            TriggerVolume(o, {2, 2, 2});
            for (int i = 0; i < boxes; ++i) {
                // The "Box" name prefix matters: carried weapon boxes have the same tag, and
                // Carried() tells the two apart by name alone.
                eng::Object& box = PoliceNode(w, &o, "Box" + std::to_string(i), {0, 0.5f * (i + 1), 0});
                box.SetTag("Weapon");
                // Kept in creation order, so waiting.back() is the newest box. The pointers still
                // identify the boxes after they move into the hands.
                waiting.push_back(&box);
            }
            eng::Transform& hands = *kit.player->collectPointBone;
            for (std::size_t i = 0; i < carried.size(); ++i)
                PoliceNode(w, &hands.object(), std::string(1, carried[i]) + std::to_string(i),
                           {0, 0.5f * static_cast<float>(i + 1), 0})
                    .SetTag(carried[i] == 'D' ? "Donut" : "Weapon");
            auto& rig = playerObject->AddComponent<eng::Animator>();
            // Starts at the opposite of the weight the tests expect, so a routine that never
            // touches the rig fails: empty hands start at 1 and must drop to 0, full ones start at
            // 0 and must rise to 1.
            rig.rigWeight = carried.empty() ? 1.0f : 0.0f;
            kit.player->rig = eng::Ref<eng::Animator>(rig);
            eng::Object& pop = w.CreateObject("DonutPop", &w.templates());
            pop.AddComponent<SpawnCounter>();
            gm->VFX_Manager.VFX_Effects = {{"donutPop", eng::Ref<eng::Object>(pop)}};
            if (more) more(w);
        });
        // Build has already stepped one frame, but with the player at kAway, so the capacity is in
        // place before any collecting.
        gm->maxStack = capacity;
    }
    // The donut tag is tested first, then the name prefix; whatever is left counts as a weapon box
    // carried from the start. A pile of W0, Box2, Box1 reads "WBB".
    std::string Carried() const {
        std::string out;
        for (eng::Transform* t : kit.player->collectPointBone->children())
            out += t->object().CompareTag("Donut")           ? 'D'
                   : t->object().name().rfind("Box", 0) == 0 ? 'B'
                                                             : 'W';
        return out;
    }
    eng::Object* HandAt(int i) const { return &kit.player->collectPointBone->GetChild(i)->object(); }

    PoliceZoneCollect* collect = nullptr;
    std::vector<eng::Object*> waiting;
};

struct CollectCase {
    const char* name;
    const char* carried;
    int boxes;
    int capacity;
    const char* after;  // the hand pile once the routine is done: B a box from the collect point
    int pops;
};

class PoliceZoneCollectTableTest : public PoliceZoneCollectTest,
                                   public ::testing::WithParamInterface<CollectCase> {};

// Capacity limits the whole pile, not just the new boxes. In DonutsPopped the two donuts go, the W
// keeps one of 3 places and two boxes fill the rest, giving "WBB".
TEST_P(PoliceZoneCollectTableTest, DonutsGoFirstThenBoxesUpToTheCapacity) {
    const CollectCase& c = GetParam();
    BuildCollect(c.carried, c.boxes, c.capacity);
    PutPlayer(kCollectSpot);
    StepSeconds(world, 2);
    EXPECT_EQ(Carried(), c.after);
    EXPECT_EQ(SpawnCounter::made, c.pops);
    const std::string after = c.after;
    // Boxes must be moved, not copied: each B in the hands is one child fewer at the point.
    // UpToCapacity starts with 4, carries 3 and leaves 1.
    EXPECT_EQ(collect->transform().childCount(),
              c.boxes - static_cast<int>(std::count(after.begin(), after.end(), 'B')));
}

// The case name becomes part of the test name, where gtest allows no spaces or punctuation, hence
// the CamelCase names.
INSTANTIATE_TEST_SUITE_P(Piles, PoliceZoneCollectTableTest,
                         ::testing::Values(CollectCase{"EmptyHands", "", 3, 5, "BBB", 0},
                                           CollectCase{"UpToCapacity", "", 4, 3, "BBB", 0},
                                           CollectCase{"DonutsPopped", "WDD", 3, 3, "WBB", 2},
                                           CollectCase{"FullOfBoxes", "WWWWW", 2, 5, "WWWWW", 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PoliceZoneCollectTest, BoxesLandStackedInTheHandsNewestFirstAndComeBackForTheRest) {
    BuildCollect("WWW", 3, 4);
    PutPlayer(kCollectSpot);
    StepSeconds(world, 1);
    ASSERT_EQ(Carried(), "WWWB");
    EXPECT_EQ(HandAt(3), waiting[2]) << "the newest box first";
    // Slot heights count from one: the box at index 3 is the fourth item, so it sits at four
    // offsets.
    EXPECT_NEAR(HandAt(3)->transform().localPosition().y, kit.player->offsetOnStack * 4, 1e-4f);
    // Wraps the angle into -180 to 180 so that a small negative turn reported as 355 passes: 355 +
    // 540 = 895, the remainder by 360 is 175, and minus 180 gives -5.
    const float yaw = std::fmod(HandAt(3)->transform().localEulerAngles().y + 540.0f, 360.0f) - 180.0f;
    EXPECT_LE(std::abs(yaw), 10.0f) << "a small random turn";
    EXPECT_FLOAT_EQ(kit.player->rig->rigWeight, 1.0f) << "hands up";

    // Two handed in elsewhere; back at the point for the rest.
    world.Destroy(*HandAt(0));
    // Leaves "WB" whether or not the first destroyed object has already left the child list, since
    // indices 0 and 1 hold a W either way. That frees two of the 4 places.
    world.Destroy(*HandAt(1));
    PutPlayer(kAway);
    // The world has to step while the player is away; otherwise the trigger would see no exit and
    // no new entry.
    StepFrames(world, 2);
    PutPlayer(kCollectSpot);
    StepSeconds(world, 1);
    EXPECT_EQ(Carried(), "WBBB");
    EXPECT_EQ(HandAt(2), waiting[1]);
    EXPECT_EQ(HandAt(3), waiting[0]);
}

TEST_F(PoliceZoneCollectTest, LeavingTheCollectPointStopsTheCollecting) {
    BuildCollect("", 4, 5);
    PutPlayer(kCollectSpot);
    // Stops on the frame the first box arrives, so the player leaves with three boxes still
    // waiting and room for them.
    ASSERT_TRUE(StepUntil(
        world, [&] { return Carried() == "B"; }, 1));
    PutPlayer(kAway);
    // As long as the table test gives a whole pile, so a routine that kept running would show up
    // as extra boxes.
    StepSeconds(world, 2);
    EXPECT_EQ(Carried(), "B");
    EXPECT_EQ(collect->transform().childCount(), 3) << "the rest wait for the next visit";
    PutPlayer(kCollectSpot);
    StepSeconds(world, 2);
    EXPECT_EQ(Carried(), "BBBB");
}

TEST_F(PoliceZoneCollectTest, NothingToCollectAndNothingCarriedLowersTheHands) {
    BuildCollect("", 0, 5);
    PutPlayer(kCollectSpot);
    StepSeconds(world, 0.5);
    EXPECT_FLOAT_EQ(kit.player->rig->rigWeight, 0.0f);
}

// A player with two contact volumes starts two routines on one collector: every box and donut is taken once.
TEST_F(PoliceZoneCollectTest, TwoRoutinesTakeEachItemOnce) {
    // One W plus three boxes makes four, below the capacity of 5, so the limit can't hide an item
    // taken twice.
    BuildCollect("DWD", 3, 5);
    auto& second = playerObject->AddComponent<eng::BoxCollider>();
    second.size = eng::Vec3(0.4f);
    PutPlayer(kCollectSpot);
    StepSeconds(world, 3);
    EXPECT_EQ(SpawnCounter::made, 2);
    EXPECT_EQ(Carried(), "WBBB");
    EXPECT_EQ(collect->transform().childCount(), 0);
    // Two routines placing boxes at once could give two of them the same height; each must match
    // its own index. Index 0 is skipped because it is the W carried from the start.
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(HandAt(i)->transform().localPosition().y, kit.player->offsetOnStack * (i + 1), 1e-4f)
            << i;
}

TEST_F(PoliceZoneCollectTest, AtTutorialStepNineTheExchangeBuildingIsShownAndSaved) {
    TutorialController* tutorial = nullptr;
    // The extra set-up runs inside BuildCollect, before the first frame, so the tutorial and the
    // hidden building exist when the scene starts.
    BuildCollect("", 1, 5, [&](eng::World& w) {
        tutorial = &AddTutorialAt(w, 9);
        gm->exchangeBuilding = eng::Ref<eng::Object>(w.CreateObject("ExchangeBuilding"));
        gm->exchangeBuilding->SetActive(false);
    });
    PutPlayer(kCollectSpot);
    StepSeconds(world, 0.5);
    EXPECT_EQ(tutorial->activeTutorialIndex, 10);
    EXPECT_TRUE(gm->exchangeBuilding->activeSelf());
    // The default of 0 means a 1 can only come from a saved value.
    EXPECT_EQ(store->GetInt(SavedKeys::kExchangeBuilding, 0), 1);
}

}  // namespace
}  // namespace game::test
