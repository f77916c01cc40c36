/*
 * Puts the player or an assistant on a pad and steps the world while the car's fill runs. Each
 * completed fill hands over the last prisoner in a line, if there is one, until the car has its
 * target; then the pad hides and, in the trip tests, the car departs and comes back. Tests take
 * Refs() before the handover and count with Imprisoned() afterwards, because a prisoner leaves the
 * line at once and may be destroyed later.
 */
#include <gtest/gtest.h>

#include "game/police/CarPoliceTrigger.h"
#include "game/police/PoliceTestScene.h"

namespace game::test {
namespace {

class CarPoliceTriggerTest : public PoliceScene {
protected:
    // Follows the child order of the player's line, so the last element is the last prisoner in
    // the file.
    std::vector<Prisoner*> Line() const {
        std::vector<Prisoner*> out;
        for (eng::Transform* t : kit.playerLine->children())
            out.push_back(t->object().GetComponent<Prisoner>());
        return out;
    }
    // A handed-over prisoner is gone once it has jumped into the car.
    static bool HandedOver(const eng::Ref<Prisoner>& p) { return !p || p->imprisoned; }
    // Needs references taken before the handover: one whose prisoner has been destroyed tests as
    // empty and counts as handed over.
    int Imprisoned(const std::vector<eng::Ref<Prisoner>>& all) const {
        int n = 0;
        for (auto& p : all) n += HandedOver(p) ? 1 : 0;
        return n;
    }
    std::vector<eng::Ref<Prisoner>> Refs() const {
        std::vector<eng::Ref<Prisoner>> out;
        for (Prisoner* p : Line()) out.emplace_back(*p);
        return out;
    }
    // One whole fill plus half a second of slack, enough for one more handover.
    double Cycle() const { return car->fillDuration + 0.5; }
};

TEST_F(CarPoliceTriggerTest, OnePrisonerPerFillLastFirstAndThePadHidesAtTheTarget) {
    Build();
    car->targetAmount = 2;
    GivePlayerPrisoners(3);
    auto line = Refs();
    ASSERT_EQ(line.size(), 3u);
    PutPlayer(PoliceKit::kPadSpot);
    world.Step();
    StepSeconds(world, car->fillDuration - 0.1);
    EXPECT_EQ(Imprisoned(line), 0);
    EXPECT_GT(car->fill->fillAmount, 0.9f);
    StepSeconds(world, 0.2);
    // About 0.1 s after the fill the prisoner is still on its jump, so the reference is alive and
    // can be read below.
    ASSERT_TRUE(line[2]);
    EXPECT_TRUE(line[2]->imprisoned) << "the last in the file goes first";
    EXPECT_EQ(line[2]->transform().parent(), nullptr);
    EXPECT_FALSE(HandedOver(line[1]));
    EXPECT_EQ(car->fill->fillAmount, 0.0f);
    EXPECT_TRUE(pad->gameObject().activeSelf());
    StepSeconds(world, Cycle());
    EXPECT_TRUE(HandedOver(line[1]));
    EXPECT_FALSE(HandedOver(line[0]));
    EXPECT_FALSE(pad->gameObject().activeSelf());
    // With the target of 2 reached, the third prisoner stays, though the player has not left the
    // pad.
    StepSeconds(world, Cycle() * 2);
    EXPECT_FALSE(HandedOver(line[0]));
}

TEST_F(CarPoliceTriggerTest, APlayerWithoutPrisonersHandsOverNothing) {
    Build();
    PutPlayer(PoliceKit::kPadSpot);
    StepSeconds(world, Cycle() * 2);
    EXPECT_EQ(car->fill->fillAmount, 0.0f);
    EXPECT_EQ(pad->handedOverThisTrip(), 0);
    EXPECT_TRUE(pad->gameObject().activeSelf());
}

TEST_F(CarPoliceTriggerTest, SteppingOffMidFillStillHandsOverThatPrisonerOnly) {
    Build();
    GivePlayerPrisoners(3);
    auto line = Refs();
    PutPlayer(PoliceKit::kPadSpot);
    StepSeconds(world, car->fillDuration * 0.5);
    PutPlayer(kAway);
    // Half a fill plus a whole one covers the running fill's end; the two further cycles show that
    // no new one begins.
    StepSeconds(world, car->fillDuration);
    EXPECT_EQ(Imprisoned(line), 1);
    StepSeconds(world, Cycle() * 2);
    EXPECT_EQ(Imprisoned(line), 1);
}

// However the prisoners come to the pad, a trip takes exactly its target: one departure, one prize.
struct TripCase {
    // Each case brings more than the target of 4 (5, 6 and 5 prisoners), so one handover too many
    // would show.
    const char* name;
    int playerPrisoners;
    int assistantPrisoners;
    int playerComesBackWith;  // after the first ones are handed over, the player leaves and returns with more
};

class CarPoliceTriggerTripTest : public CarPoliceTriggerTest,
                                 public ::testing::WithParamInterface<TripCase> {};

TEST_P(CarPoliceTriggerTripTest, ATripTakesExactlyItsTarget) {
    const TripCase& c = GetParam();
    StandInEscort* assistant = nullptr;
    Build([&](eng::World& w) { assistant = &kit.AddAssistant(w, {10, 0, -10}); });
    // Equal ends leave 4 as the only target the range can give.
    car->randomRange = {4, 4};
    std::vector<eng::Ref<Prisoner>> all;
    GivePlayerPrisoners(c.playerPrisoners);
    for (auto& p : Refs()) all.push_back(p);
    for (int i = 0; i < c.assistantPrisoners; ++i)
        all.emplace_back(kit.Catch(world, assistant->home + eng::Vec3(0, 0, -1.0f - i), assistant));
    world.Step();

    PutPlayer(PoliceKit::kPadSpot);
    if (c.assistantPrisoners > 0)
        assistant->transform().SetPosition(PoliceKit::kPadSpot + eng::Vec3(0.5f, 0, 0));
    if (c.playerComesBackWith > 0) {
        // The line must be empty before the player goes, so that the first two count toward the
        // same trip and two of the three new ones complete it.
        ASSERT_TRUE(StepUntil(
            world, [&] { return kit.playerLine->childCount() == 0; }, 30));
        PutPlayer(kAway);
        world.Step();
        GivePlayerPrisoners(c.playerComesBackWith);
        for (auto& p : Refs()) all.push_back(p);
        PutPlayer(PoliceKit::kPadSpot);
    }
    ASSERT_TRUE(StepUntil(
        world, [&] { return car->departing(); }, 60));
    ASSERT_TRUE(StepUntil(
        world, [&] { return Back(); }, 30));
    EXPECT_EQ(Imprisoned(all), 4);
    EXPECT_EQ(pile->moneyInStack, 120) << "one prize";
}

// GoogleTest appends this name to the test's own name, so the names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Trips, CarPoliceTriggerTripTest,
                         ::testing::Values(TripCase{"PlayerWithFive", 5, 0, 0},
                                           TripCase{"PlayerAndAssistant", 3, 3, 0},
                                           TripCase{"PlayerComesBack", 2, 0, 3}),
                         [](const auto& info) { return info.param.name; });

// A fill left running by a player who stepped off and came back completes on an empty line.
TEST_F(CarPoliceTriggerTest, TwoFillsOnOnePrisonerHandItOverOnce) {
    Build();
    GivePlayerPrisoners(1);
    auto line = Refs();
    PutPlayer(PoliceKit::kPadSpot);
    StepSeconds(world, 1);
    PutPlayer(kAway);
    world.Step();
    PutPlayer(PoliceKit::kPadSpot);
    // The second fill finds the line empty and must add nothing to the trip's count.
    StepSeconds(world, Cycle() * 2);
    EXPECT_EQ(Imprisoned(line), 1);
    EXPECT_EQ(pad->handedOverThisTrip(), 1);
    EXPECT_TRUE(pad->gameObject().activeSelf());
}

TEST_F(CarPoliceTriggerTest, AnAssistantWithNoPrisonersLeftIsSentHome) {
    StandInEscort* assistant = nullptr;
    Build([&](eng::World& w) { assistant = &kit.AddAssistant(w, {10, 0, -10}); });
    kit.Catch(world, assistant->home + eng::Vec3(0, 0, -1), assistant);
    world.Step();
    assistant->transform().SetPosition(PoliceKit::kPadSpot);
    ASSERT_TRUE(StepUntil(
        world, [&] { return assistant->Count("GoToStartPosition") > 0; }, 20));
    EXPECT_EQ(assistant->EscortedCount(), 0);
    EXPECT_EQ(pad->handedOverThisTrip(), 1);
}

}  // namespace
}  // namespace game::test
