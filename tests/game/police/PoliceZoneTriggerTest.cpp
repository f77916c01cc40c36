/*
 * Runs the timed search of a parked car to check who must stay on the ring, when the fill empties
 * or starts again, and what a finished search sets off. The tests reject a car whose chance of
 * being bad is 100, wait until it is parked, then put the player or an assistant on the ring and
 * step the world. A hidden zone is read as a finished search.
 */
#include <gtest/gtest.h>

#include "game/police/PoliceZoneScene.h"
#include "game/police/PoliceZoneTrigger.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialTestSupport.h"

namespace game::test {
namespace {

class PoliceZoneTriggerTest : public PoliceZoneScene {
protected:
    StandInEscort* assistant = nullptr;
    void BuildParked() {
        chancesOfBeingBad = 100;
        BuildZone([&](eng::World& w) { assistant = &kit.AddAssistant(w, {-10, 0, -10}); });
        ASSERT_NE(Reject(), nullptr);
        ASSERT_TRUE(Parked());
    }
    bool Searched() const { return !ZoneShown(); }
};

TEST_F(PoliceZoneTriggerTest, ThePlayerLeavingEarlyEmptiesTheRingAndNothingIsSearched) {
    BuildParked();
    EXPECT_EQ(RingFill(), 0.0f);
    PutPlayer(kRingSpot);
    StepSeconds(0.6);
    EXPECT_GT(RingFill(), 0.3f);
    PutPlayer(kAway);
    StepFrames(world, 3);
    EXPECT_EQ(RingFill(), 0.0f);
    // Two seconds is longer than a whole fill, so a fill that carried on would have finished by
    // now.
    StepSeconds(2);
    EXPECT_FALSE(Searched());
    EXPECT_TRUE(lane->onHold);
    EXPECT_EQ(BoxesWaiting(), 0);
}

TEST_F(PoliceZoneTriggerTest, AnAssistantLeavingDoesNotCancelTheSearch) {
    BuildParked();
    assistant->transform().SetPosition(kRingSpot);
    StepSeconds(0.6);
    assistant->transform().SetPosition(assistant->home);
    StepSeconds(0.7);
    EXPECT_TRUE(Searched());
    EXPECT_FALSE(lane->onHold);
}

// A second entrant restarts the fill from where it stands, for the full time, and the search is theirs.
TEST_F(PoliceZoneTriggerTest, TheLaterEntrantRestartsTheFillAndMakesTheSearch) {
    BuildParked();
    PutPlayer(kRingSpot);
    StepSeconds(0.6);
    assistant->transform().SetPosition(kRingSpot + eng::Vec3(0.5f, 0, 0));
    // Without a restart 1.6 s would be enough, as 1.3 s is in the test above. With it only this
    // 1.0 s counts, and the 0.4 s below brings the second entrant to 1.4.
    StepSeconds(1.0);
    EXPECT_FALSE(Searched()) << "the full duration again";
    EXPECT_GT(RingFill(), 0.8f);
    StepSeconds(0.4);
    EXPECT_TRUE(Searched());
    ASSERT_FALSE(assistant->calls.empty());
    EXPECT_EQ(assistant->calls.back(), "GoToStartPosition") << "the assistant searched the smuggler";
}

TEST_F(PoliceZoneTriggerTest, TheSearchCompletesTutorialStepEightAndTheRingIsEmptyForTheNextCar) {
    TutorialController* tutorial = nullptr;
    chancesOfBeingBad = 100;
    BuildZone([&](eng::World& w) { tutorial = &AddTutorialAt(w, 8); });
    ASSERT_NE(Reject(), nullptr);
    ASSERT_TRUE(Parked());
    PutPlayer(kRingSpot);
    StepSeconds(ring->fillDuration + 0.1);
    EXPECT_EQ(tutorial->activeTutorialIndex, 9);
    // The player is off the ring before the next car parks, so a fill seen then could only be left
    // from the first search.
    PutPlayer(kAway);
    tutorial->activeTutorialIndex = TutorialController::kFinishedIndex;
    ASSERT_NE(Reject(), nullptr);
    ASSERT_TRUE(Parked());
    world.Step();
    EXPECT_EQ(RingFill(), 0.0f);
}

}  // namespace
}  // namespace game::test
