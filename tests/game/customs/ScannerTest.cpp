/*
 * Runs the scanner through its whole cycle in the test lane: a car arrives, the pad appears, a
 * body stands on it until the lane goes on hold, the arch sweeps, a decision falls and the arch
 * returns. The tests set the fixture's fields first, then Build, then follow that order, since
 * each stage waits for the one before. Waits are derived from the components' own durations plus a
 * few frames, so they follow when those durations change.
 */
#include <gtest/gtest.h>

#include "game/customs/LaneTestScene.h"
#include "game/customs/Scanner.h"

namespace game::test {
namespace {

class ScannerTest : public LaneScene {
protected:
    // Reads the material value through which the x-ray reaches a mesh: the plane's z while it is
    // followed, kPlainOrigin when the mesh is drawn normally. The object must have a MeshRenderer.
    float Origin(eng::Object* o) const {
        return o->GetComponent<eng::MeshRenderer>()->material()->GetFloat("origin");
    }
    bool Feeding(eng::Object* o) const { return o->GetComponent<ScanControl>()->enabled(); }
    // A search assistant as its job pads see it: a movable body tagged "A_Search".
    eng::Object& StandInSearchAssistant() {
        eng::Object& a = world.CreateObject("SearchAssistant");
        a.SetTag("A_Search");
        a.AddComponent<eng::Rigidbody>().isKinematic = true;
        a.AddComponent<eng::BoxCollider>().size = eng::Vec3(0.5f);
        // A new object stands at the origin, inside the scanner's volume, so it is moved away
        // before the next step can register it there.
        a.transform().SetPosition(kAway);
        return a;
    }
};

class ScannerSweepTest : public ScannerTest, public ::testing::WithParamInterface<float> {};

TEST_P(ScannerSweepTest, TheSweepLastsThreeTenthsOfTheScanTime) {
    scanTime = GetParam();
    Build();
    ASSERT_TRUE(StepUntil([&] { return PadShown(); }, 40));
    PutPlayer(ScannerPadSpot());
    // The hold is the sign that the pad has filled and the scan has begun, so counting the sweep's
    // frames starts here.
    ASSERT_TRUE(StepUntil([&] { return lane->onHold; }, 3));
    EXPECT_TRUE(PanelShown()) << "the panel opens at once, without waiting for the sweep";
    EXPECT_TRUE(scanner->panel->activeSelf());
    int frames = 0;
    // The arch hides itself at the end of the sweep. The limit of 600 frames, 10 s, makes a sweep
    // that never ends fail the test instead of hanging it.
    while (scanner->model->object().activeSelf() && frames < 600) {
        world.Step();
        ++frames;
    }
    // A scan time of 3 s gives 0.9 s or 54 frames, and 1.5 s gives 27. The tolerance of two and a
    // half frames covers the frames lost at the start and the end.
    EXPECT_NEAR(frames / 60.0, scanTime * 0.3, 2.5 / 60.0);
    EXPECT_NEAR(scanner->model->position().z, scanner->pointA->position().z, 1e-4f);
    EXPECT_FALSE(scanner->panel->activeSelf());

    // The decision starts the reset. Accept is called directly, as the Yes button would do.
    lane->Accept();
    EXPECT_TRUE(scanner->model->object().activeSelf()) << "the arch comes back at the reset";
    StepSeconds(scanner->resetTime + 0.05);
    EXPECT_NEAR(scanner->model->position().z, scanner->pointReset->position().z, 1e-4f);
}

// Test names may hold only letters, digits and underscores, so the decimal point is removed by
// multiplying: 1.5 becomes ScanTime15.
INSTANTIATE_TEST_SUITE_P(ScanTimes, ScannerSweepTest, ::testing::Values(3.0f, 1.5f), [](const auto& info) {
    return "ScanTime" + std::to_string(static_cast<int>(info.param * 10));
});

TEST_F(ScannerTest, ACarArrivingWhileTheLaneIsOnHoldArmsThePadOnlyWhenTheHoldClears) {
    Build();
    // Set by hand, with no scan running, to stand for a lane that is still busy when the next car
    // pulls up.
    lane->onHold = true;
    ASSERT_TRUE(StepUntil([&] { return scanner->CurrentCar() != nullptr; }, 40));
    StepSeconds(2);
    EXPECT_FALSE(PadShown());
    lane->onHold = false;
    StepFrames(world, 2);
    EXPECT_TRUE(PadShown());
}

TEST_F(ScannerTest, SteppingOffThePadEarlyCancelsTheScan) {
    Build();
    ASSERT_TRUE(StepUntil([&] { return PadShown(); }, 40));
    PutPlayer(ScannerPadSpot());
    // Leaves at 60% of the fill, then waits a full duration. Had the fill gone on without the
    // player, it would have reached 160% and put the lane on hold.
    StepSeconds(scannerPad->fillDuration * 0.6);
    PutPlayer(kAway);
    StepSeconds(scannerPad->fillDuration);
    EXPECT_FALSE(lane->onHold);
    EXPECT_TRUE(PadShown());
    EXPECT_NEAR(scannerPad->fill->fillAmount, 0.0f, 1e-5f);
    PutPlayer(ScannerPadSpot());
    // A second 60%. If the first had been kept, the sum of 120% would have started the scan by
    // now.
    StepSeconds(scannerPad->fillDuration * 0.6);
    EXPECT_FALSE(lane->onHold) << "the fill starts again from 0";
    EXPECT_TRUE(StepUntil([&] { return lane->onHold; }, scannerPad->fillDuration));
}

// One row per car status. The name becomes part of the test name, so it must be a plain word.
struct AssistantCase {
    const char* name;
    int chancesOfBeingBad;
    float chancesOfTerrorist;
    CarStatus status;
    bool accepted;
};

class ScannerAssistantTest : public ScannerTest, public ::testing::WithParamInterface<AssistantCase> {};

TEST_P(ScannerAssistantTest, TheSearchAssistantLetsTheScannerDecideByStatus) {
    chancesOfBeingBad = GetParam().chancesOfBeingBad;
    chancesOfTerrorist = GetParam().chancesOfTerrorist;
    Build();
    eng::Object& assistant = StandInSearchAssistant();
    ASSERT_TRUE(StepUntil([&] { return PadShown(); }, 40));
    Car* car = lane->CarAt(0);
    ASSERT_EQ(car->carStatus, GetParam().status);
    // The assistant takes the player's place on the pad. The scan starts the same way, but the
    // panel and the close-up camera stay off and the scanner decides by itself.
    assistant.transform().SetPosition(ScannerPadSpot());
    ASSERT_TRUE(StepUntil([&] { return lane->onHold; }, 3));
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(lane->customsCamera->priority(), 0);

    // At 3 s this is 1.6 s. The two checks fall at 1.55 s and 1.65 s, so a decision that comes too
    // early fails as well as one that comes too late.
    const double decideAfter = gm->scanTime * 0.5 + 0.1;
    StepSeconds(decideAfter - 0.05);
    EXPECT_EQ(PlayStats::vehiclesHandled, 0);
    StepSeconds(0.1);
    EXPECT_EQ(PlayStats::vehiclesHandled, 1);
    // An accepted car is taken out of the line and has no parent; a rejected one is still in it.
    // The raw pointer is still good here, because an accepted car exists for another second or so.
    EXPECT_EQ(car->transform().parent() == nullptr, GetParam().accepted);
    EXPECT_FALSE(PanelShown());
}

INSTANTIATE_TEST_SUITE_P(Statuses, ScannerAssistantTest,
                         ::testing::Values(AssistantCase{"Honest", 0, 0, CarStatus::Good, true},
                                           AssistantCase{"Smuggler", 100, 0, CarStatus::Bad, false},
                                           AssistantCase{"Terrorist", 100, 100, CarStatus::Terrorist, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScannerTest, TheXrayFollowsThePlaneDuringTheScanAndGoesOffAtTheReset) {
    chancesOfBeingBad = 100;
    Build();
    ASSERT_TRUE(ScanWithPlayer());
    Car* car = lane->CarAt(0);
    EXPECT_FALSE(scanner->noImageSign->activeSelf()) << "a car the x-ray sees through shows no sign";
    // The sweep lasts 0.9 s of the 3 s scan time. Comparing with a plane at rest avoids a
    // difference of one frame between the plane and the value copied from it.
    StepSeconds(gm->scanTime * 0.3 + 0.1);  // the sweep has ended: the plane stands still
    eng::Object* body = car->activeCar.get();
    EXPECT_TRUE(Feeding(body));
    EXPECT_NEAR(Origin(body), lane->scannerPlane->position().z, 1e-4f);
    for (auto& slot : car->carItems) {
        EXPECT_TRUE(Feeding(slot->shownItem.get()));
        EXPECT_EQ(Origin(slot->shownItem.get()), ScanControl::kPlainOrigin)
            << "the cargo itself is drawn plainly";
    }
    lane->Reject();  // the car stays, so the reset can be seen on it
    // Looks just before and just after the end of the reset, since the feeds must stay on until
    // the arch is back.
    StepSeconds(scanner->resetTime - 0.05);
    EXPECT_TRUE(Feeding(body)) << "the x-ray follows the returning arch";
    StepSeconds(0.1);
    EXPECT_FALSE(Feeding(body));
    EXPECT_EQ(Origin(body), ScanControl::kPlainOrigin);
    for (auto& slot : car->carItems) EXPECT_FALSE(Feeding(slot->shownItem.get()));
}

TEST_F(ScannerTest, ATerroristScanFeedsNothingAndItsResetClearsBodyMeshesAndBomb) {
    chancesOfBeingBad = 100;
    chancesOfTerrorist = 100;
    Build();
    EXPECT_FALSE(scanner->noImageSign->activeSelf());
    ASSERT_TRUE(ScanWithPlayer());
    Car* car = lane->CarAt(0);
    ASSERT_EQ(car->carStatus, CarStatus::Terrorist);
    EXPECT_TRUE(scanner->noImageSign->activeSelf()) << "the player sees that the scan ran and saw nothing";
    eng::Object* body = car->activeCar.get();
    // The terrorist body, its two child meshes and the bomb: the objects the reset has to reach
    // one by one.
    std::vector<eng::Object*> cleared = {body, body->Child(0), body->Child(1), car->bombProp.get()};
    for (eng::Object* o : cleared) {
        EXPECT_FALSE(Feeding(o));
        // The scan feeds none of these objects, so a value is written by hand. Otherwise the check
        // after the reset would pass even if the reset did nothing.
        o->GetComponent<eng::MeshRenderer>()->material()->SetFloat("origin", 1.0f);
    }
    lane->Reject();
    StepSeconds(scanner->resetTime + 0.05);
    for (eng::Object* o : cleared) EXPECT_EQ(Origin(o), ScanControl::kPlainOrigin) << o->name();
    EXPECT_FALSE(scanner->noImageSign->activeSelf());
}

class ScannerResetTest : public ScannerTest, public ::testing::WithParamInterface<float> {};

// A bad car let through quickly is gone before the reset; the reset clears only what is left.
TEST_P(ScannerResetTest, TheResetSkipsACarThatIsAlreadyGone) {
    chancesOfBeingBad = 100;
    carSpeed = GetParam();
    Build();
    ASSERT_TRUE(ScanWithPlayer());
    // A Ref turns false when its object is destroyed, which is what this test asks about; a raw
    // pointer could not tell.
    eng::Ref<Car> car(lane->CarAt(0));
    eng::Ref<eng::Object> body = car->activeCar;
    lane->Accept();
    StepSeconds(scanner->resetTime + 0.05);
    // With carSpeed 0.5 the car is gone after 0.5 s, with 2.0 after 1.25 s. The two speeds cover
    // both branches as long as resetTime lies between these times.
    const bool goneBeforeReset = 0.25f + carSpeed * 0.5f < scanner->resetTime;
    EXPECT_EQ(!car, goneBeforeReset);
    if (!goneBeforeReset) {
        EXPECT_FALSE(Feeding(body.get()));
        EXPECT_EQ(Origin(body.get()), ScanControl::kPlainOrigin);
    }
    // Longer than the slower car needs, so by now it is gone in both cases. The bad car that was
    // let through has left the lane broken.
    StepSeconds(3);
    EXPECT_FALSE(car);
    EXPECT_TRUE(lane->broken);
}

INSTANTIATE_TEST_SUITE_P(CarSpeeds, ScannerResetTest, ::testing::Values(2.0f, 0.5f), [](const auto& info) {
    return "CarSpeed" + std::to_string(static_cast<int>(info.param * 10));
});

}  // namespace
}  // namespace game::test
