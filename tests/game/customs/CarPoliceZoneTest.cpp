// A rejected car's drive into the police zone, its search and its drive out.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/core/SavedKeys.h"
#include "game/police/PoliceZoneScene.h"

namespace game::test {
namespace {

class CarPoliceZoneTest : public PoliceZoneScene {
protected:
    // Counts the slots rolled as contraband, which is also the number of boxes a search should
    // produce. An empty reference counts as zero.
    int ContrabandSlots(const Car& car) const {
        int n = 0;
        for (auto& slot : car.carItems) n += slot && slot->itemType == ItemType::Bad ? 1 : 0;
        return n;
    }
    // Stands the player on the ring for one full fill and then takes him away, so that he is no
    // longer there when the next car parks.
    void Search() {
        PutPlayer(kRingSpot);
        StepSeconds(ring->fillDuration + 0.1);
        PutPlayer(kAway);
    }
    // Recovers the angle from a turn about the x axis, where x is sin(a/2) and w is cos(a/2). At
    // 120 degrees x is 0.866 and w is 0.5, so atan2 gives 60 and doubling gives 120. The absolute
    // value drops the direction, so opening and shutting turns read the same. It is not valid for
    // turns about other axes.
    static float LidTurn(const WeaponBox& box) {
        const eng::Quat q = box.lid->localRotation();
        return glm::degrees(2.0f * std::atan2(std::abs(q.x), q.w));
    }
};

TEST_F(CarPoliceZoneTest, ARejectedCarParksInThePoliceZoneAndTheLineMovesUp) {
    chancesOfBeingBad = 100;
    BuildZone();
    // Two cars must be queued first, otherwise there would be no next car to watch moving up.
    ASSERT_TRUE(StepUntil([&] { return QueueOf(2); }, 60));
    Car* car = Reject();
    ASSERT_NE(car, nullptr);
    // The reference turns false once the car is removed, which the raw pointer cannot show.
    eng::Ref<Car> rejected(*car);
    ASSERT_TRUE(Parked());
    EXPECT_EQ(lane->carOnPoliceZone.get(), car);
    EXPECT_LT(glm::distance(car->transform().position(), kParking), 1e-3f);
    EXPECT_EQ(car->transform().parent(), nullptr) << "out of the line";
    EXPECT_TRUE(lane->onHold) << "held until the search";
    ASSERT_TRUE(StepUntil([&] { return lane->CarAt(0) && AtRest(*lane->CarAt(0)); }, 5));
    EXPECT_NEAR(lane->CarAt(0)->transform().localPosition().z, 0.0f, 1e-4f) << "the next car moved up";
    // Time alone must change nothing: without a search the car stays and the hold stays.
    StepSeconds(10);
    EXPECT_TRUE(rejected) << "it waits to be searched";
    EXPECT_TRUE(lane->onHold);
}

// The contraband slots jump into boxes stacked on the collector, above any boxes already waiting there.
struct DropCase {
    int waitingBoxes;
};

class CarPoliceZoneDropTest : public CarPoliceZoneTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(CarPoliceZoneDropTest, ASmugglersContrabandIsBoxedOnTheCollector) {
    chancesOfBeingBad = 100;
    BuildZone([&](eng::World& w) {
        // The waiting boxes are bare nodes. They serve only as children of the collector, which is
        // what the stacking height is worked out from.
        for (int i = 0; i < GetParam().waitingBoxes; ++i)
            Node(w, &collect->gameObject(), "Waiting" + std::to_string(i));
    });
    Car* car = Reject();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(Parked());
    // Counted before the search, while the slots are still in the car.
    const int contraband = ContrabandSlots(*car);
    ASSERT_GE(contraband, 1);
    Search();
    EXPECT_FALSE(ZoneShown()) << "one search per parked car";
    EXPECT_FALSE(lane->onHold) << "the next vehicle may be scanned";
    // Allows 0.4 s for each contraband slot and 0.6 s for the last one to land and its lid to
    // shut. Three slots give 1.8 s.
    StepSeconds(0.4 * contraband + 0.6);
    const int k = GetParam().waitingBoxes;
    ASSERT_EQ(BoxesWaiting(), k + contraband);
    const float step = kit.player->offsetOnStack;
    for (int i = 0; i < contraband; ++i) {
        eng::Object& boxObject = *collect->gameObject().Child(k + i);
        // The first box sits one step up, not at zero. With two boxes waiting, the first new one
        // is child 2 and stands at three steps.
        EXPECT_NEAR(boxObject.transform().localPosition().y, step * static_cast<float>(k + i + 1), 1e-4f);
        auto* box = boxObject.GetComponent<WeaponBox>();
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(LidTurn(*box), 120.0f, 0.5f) << "the lid slammed when its slot landed";
    }
}

// The empty collector checks the base height, and the one with two boxes checks that new boxes
// count those already there.
INSTANTIATE_TEST_SUITE_P(Collector, CarPoliceZoneDropTest, ::testing::Values(DropCase{0}, DropCase{2}),
                         [](const auto& info) {
                             return "Waiting" + std::to_string(info.param.waitingBoxes);
                         });

// A box still settling on the collector stops where it is when the next one is put on top of it.
TEST_F(CarPoliceZoneTest, TheNextBoxStopsThePreviousBoxsTweensWhereTheyAre) {
    chancesOfBeingBad = 100;
    BuildZone();
    Car* car = Reject();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(Parked());
    eng::Object& waiting = world.Instantiate(*gm->weaponBoxPrefab, &collect->gameObject());
    // Lets the new box start before its tweens are replaced by the slow ones below.
    world.Step();
    auto* box = waiting.GetComponent<WeaponBox>();
    ASSERT_NE(box, nullptr);
    // Thirty seconds is far longer than the rest of the test, so neither tween can end by itself.
    // The lid turns about 4 degrees a second and is well short of shut when the next box arrives.
    eng::Tween::RotateBy(*box->lid, eng::Vec3(1, 0, 0), 120.0f, 30);  // a slow shut, and a slow slide
    eng::Tween::LocalMove(waiting.transform(), {0, 3, 0}, 30);
    Search();
    // Stops at the first new box, the moment at which the waiting one has to be frozen.
    ASSERT_TRUE(StepUntil([&] { return BoxesWaiting() == 2; }, 2));
    EXPECT_FALSE(eng::Tween::IsTweening(waiting.transform()));
    EXPECT_FALSE(eng::Tween::IsTweening(*box->lid));
    const eng::Vec3 stoppedAt = waiting.transform().localPosition();
    const float lidAt = LidTurn(*box);
    EXPECT_LT(lidAt, 119.0f) << "stopped before it shut";
    // A tween that was still running would move the box or the lid within this second, so
    // unchanged values confirm the stop.
    StepSeconds(1);
    EXPECT_EQ(waiting.transform().localPosition(), stoppedAt);
    EXPECT_FLOAT_EQ(LidTurn(*box), lidAt);
}

TEST_F(CarPoliceZoneTest, ASeizedCarLeavesThroughTheBarWhichClosesBehindIt) {
    chancesOfBeingBad = 100;
    BuildZone();
    eng::Ref<Car> car(*Reject());
    ASSERT_TRUE(Parked());
    Search();
    // Waits for the position itself instead of a fixed time, so the test does not depend on how
    // long the earlier legs take.
    ASSERT_TRUE(StepUntil([&] { return glm::distance(car->transform().position(), kTurn5) < 1e-3f; }, 5));
    // One more frame lets the arrival at turn 5 take effect before the bar is examined.
    world.Step();
    EXPECT_TRUE(eng::Tween::IsTweening(*lane->bar)) << "the bar opens as the car reaches turn 5";
    StepSeconds(0.5);
    EXPECT_NEAR(lane->bar->position().y, 3.0f, 1e-3f);
    ASSERT_TRUE(StepUntil([&] { return !car; }, 5)) << "removed at turn 7";
    // The bar is back at height 0 within 0.9 s of the car's removal, so closing does not wait for
    // another car.
    StepSeconds(0.9);
    EXPECT_NEAR(lane->bar->position().y, 0.0f, 1e-3f);
}

TEST_F(CarPoliceZoneTest, AWronglyRejectedHonestCarDropsNothingAndLeavesByTheLaneExit) {
    chancesOfBeingBad = 0;
    BuildZone();
    eng::Ref<Car> car(*Reject());
    ASSERT_TRUE(Parked());
    Search();
    EXPECT_TRUE(eng::Tween::IsTweening(*woodPolice->child)) << "the wooden barrier still opens";
    eng::Vec3 last{0};
    ASSERT_TRUE(StepUntil(
        [&] {
            // The position is saved on every check because a removed car can no longer be asked.
            // The last value may be one frame old, which is why the comparison with the exit
            // allows half a unit.
            if (car) last = car->transform().position();
            return !car;
        },
        10));
    EXPECT_LT(glm::distance(last, lane->exitPoint->position()), 0.5f);
    EXPECT_EQ(BoxesWaiting(), 0);
}

// A terrorist's occupants leap out, change clothes and fall in behind whoever searched the car.
struct SearcherCase {
    // One searcher and the call expected of it. The player's case leaves the call empty, because
    // it is compared only when the assistant searches.
    const char* name;
    bool byAssistant;
    int actionPoints;
    const char* sentTo;
};

class CarPoliceZoneTerroristTest : public CarPoliceZoneTest,
                                   public ::testing::WithParamInterface<SearcherCase> {};

TEST_P(CarPoliceZoneTerroristTest, TheOccupantsBecomePrisonersOfTheSearcher) {
    const SearcherCase& c = GetParam();
    chancesOfBeingBad = 100;
    chancesOfTerrorist = 100;
    StandInEscort* assistant = nullptr;
    // The assistant is placed away from the ring, so it cannot start the search before the test
    // moves it there.
    BuildZone([&](eng::World& w) { assistant = &kit.AddAssistant(w, {-10, 0, -10}, c.actionPoints); });
    Car* car = Reject();
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(car->carStatus, CarStatus::Terrorist);
    // Collected before the search, since the occupants then leave the car for the searcher's line
    // and the test still has to follow the same ones.
    std::vector<eng::Ref<Prisoner>> occupants;
    for (auto& o : car->prisoners) occupants.emplace_back(*o->GetComponent<Prisoner>());
    ASSERT_TRUE(Parked());
    // Read while the car is parked, because it drives off after the search and takes this point
    // with it.
    const eng::Vec3 landing = car->jumpHere->position();
    if (c.byAssistant) {
        assistant->transform().SetPosition(kRingSpot);
        // The assistant fills the ring just by standing on it, in the same time as the player.
        StepSeconds(ring->fillDuration + 0.1);
        EXPECT_EQ(assistant->calls.back(), c.sentTo);
    } else {
        Search();
    }
    for (std::size_t i = 0; i < car->carDoors.size(); ++i)
        EXPECT_TRUE(eng::Tween::IsTweening(*car->carDoors[i]));
    StepSeconds(1.3);
    // The prisoners become children of the searcher's own line: the assistant's collector or the
    // line behind the player.
    eng::Transform* line = c.byAssistant ? assistant->prisonerCollector.get() : kit.playerLine;
    ASSERT_EQ(line->childCount(), kOccupants);
    for (int i = 0; i < kOccupants; ++i) {
        const Prisoner& p = *occupants[static_cast<std::size_t>(i)];
        EXPECT_EQ(p.caughtByAssistant, c.byAssistant);
        EXPECT_EQ(p.transform().parent(), line);
        EXPECT_TRUE(p.agent->enabled()) << "walking once landed";
        EXPECT_FALSE(p.casualStuff[0]->activeSelf());
        EXPECT_TRUE(p.prisonerStuff[0]->activeSelf());
        // Only x and z are compared, so height plays no part. The tolerance is a full unit because
        // the prisoners have already begun to walk.
        EXPECT_LT(glm::distance(eng::Vec2(p.transform().position().x, p.transform().position().z),
                                eng::Vec2(landing.x, landing.z)),
                  1.0f)
            << "landed by the car and set off";
    }
    // The first prisoner follows the searcher directly, so the head of the file is tied to the
    // right person.
    EXPECT_EQ(occupants[0]->frontTarget.get(),
              c.byAssistant ? &assistant->transform() : &kit.player->transform());
}

// Action points decide only where the assistant goes next: with 3 it sets off to hand over, with 0
// it goes to rest. The prisoners fall in behind it in both cases.
INSTANTIATE_TEST_SUITE_P(Searchers, CarPoliceZoneTerroristTest,
                         ::testing::Values(SearcherCase{"Player", false, 3, ""},
                                           SearcherCase{"AssistantGoesToHandOver", true, 3, "GoTo"},
                                           SearcherCase{"TiredAssistantRests", true, 0, "GoRest"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CarPoliceZoneTest, ASmugglerSearchedByTheAssistantSendsItHome) {
    chancesOfBeingBad = 100;
    StandInEscort* assistant = nullptr;
    BuildZone([&](eng::World& w) { assistant = &kit.AddAssistant(w, {-10, 0, -10}); });
    ASSERT_NE(Reject(), nullptr);
    ASSERT_TRUE(Parked());
    assistant->transform().SetPosition(kRingSpot);
    // With no terrorist in the car there is nobody to escort, so the expected call differs from
    // those in the cases above, while the boxes still land on the collector.
    StepSeconds(ring->fillDuration + 0.1);
    EXPECT_EQ(assistant->calls.back(), "GoToStartPosition");
    StepSeconds(2);
    EXPECT_GE(BoxesWaiting(), 1);
}

// The whole No decision: the smuggler's boxes go into the hands (donuts popped first, up to the hand pile's
// capacity); a terrorist's prisoners follow the player to the police car and are handed over one per fill.
TEST_F(CarPoliceZoneTest, ASmugglersBoxesEndInTheHandsUpToTheCapacity) {
    chancesOfBeingBad = 100;
    // Set below what the collector can hold: two waiting boxes and one to three new ones make 3 to
    // 5. After a full load of 3, between 0 and 2 are left.
    maxStack = 3;
    BuildZone([&](eng::World& w) {
        // Hung on the bone that carries the hand pile, so it takes up the hands until it is thrown
        // away.
        eng::Object& donut = Node(w, &kit.player->collectPointBone->object(), "Donut", {0, 0.5f, 0});
        donut.SetTag("Donut");
        for (int i = 0; i < 2; ++i) Node(w, &collect->gameObject(), "Waiting" + std::to_string(i));
    });
    eng::Ref<eng::Object> donut(kit.player->collectPointBone->GetChild(0)->object());
    Car* car = Reject();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(Parked());
    const int contraband = ContrabandSlots(*car);
    Search();
    StepSeconds(0.4 * contraband + 0.6);
    ASSERT_EQ(BoxesWaiting(), 2 + contraband);
    // Remembered before the player steps up, because picking up changes the collector's children.
    // The newest box is the last child.
    eng::Object* newest = collect->gameObject().Child(BoxesWaiting() - 1);
    PutPlayer(kCollectSpot);
    StepSeconds(2);
    EXPECT_FALSE(donut) << "donuts are thrown away first";
    EXPECT_EQ(Carried(), 3);
    EXPECT_EQ(BoxesWaiting(), 2 + contraband - 3);
    // The box taken first becomes child 0 of the hands, which also shows that the donut no longer
    // holds that place.
    EXPECT_EQ(&kit.player->collectPointBone->GetChild(0)->object(), newest) << "newest first";
    EXPECT_TRUE(kit.player->collectPointBone->GetChild(0)->object().CompareTag("Weapon"));
}

TEST_F(CarPoliceZoneTest, ATerroristsPrisonersAreHandedOverOnePerFillAndTheFirstSearchShowsThePoliceCarOnce) {
    chancesOfBeingBad = 100;
    chancesOfTerrorist = 100;
    BuildZone([&](eng::World& w) {
        // Created hidden, so that seeing it active after the search shows that the search turned
        // it on.
        gm->donutCloud = eng::Ref<eng::Object>(Node(w, nullptr, "DonutCloud"));
        gm->donutCloud->SetActive(false);
    });
    ASSERT_NE(Reject(), nullptr);
    ASSERT_TRUE(Parked());
    Search();
    EXPECT_TRUE(store->GetInt(SavedKeys::kReachedPoliceCar2, 0) == 1);
    EXPECT_TRUE(gm->donutCloud->activeSelf());
    StepSeconds(1.5);
    ASSERT_EQ(kit.playerLine->childCount(), kOccupants);

    // Walk to the pad: the file follows.
    PutPlayer(PoliceKit::kPadSpot);
    // Read before the first hand-over, so that the label is compared with the target the
    // deliveries started from.
    const int target = kit.car->targetAmount;
    // Catches the line when exactly one prisoner has left. Had one fill released them all, this
    // count would be skipped and the wait would run out.
    ASSERT_TRUE(
        StepUntil([&] { return kit.playerLine->childCount() == kOccupants - 1; }, kit.car->fillDuration + 1));
    ASSERT_TRUE(StepUntil([&] { return kit.playerLine->childCount() == 0; }, kit.car->fillDuration + 1));
    // Leaving the line and being counted by the car are separate moments, so the amount gets its
    // own, longer wait.
    ASSERT_TRUE(StepUntil([&] { return kit.car->currentAmount() == kOccupants; }, 10));
    EXPECT_EQ(kit.car->amountText->text, std::to_string(kOccupants) + "/" + std::to_string(target));

    // The next terrorist: no cloud, no second save.
    gm->donutCloud->SetActive(false);
    // Takes the player off the police car's pad before the second round begins.
    PutPlayer(kAway);
    ASSERT_NE(Reject(), nullptr);
    ASSERT_TRUE(Parked());
    Search();
    // The cloud was hidden by hand after the first round, so finding it hidden means the second
    // search did not show it again.
    EXPECT_FALSE(gm->donutCloud->activeSelf());
}

}  // namespace
}  // namespace game::test
