// Assistants at work: each job from its dispatch to home, tiring, sleeping, feeding and back to work.
#include <gtest/gtest.h>

#include "game/core/SaveSystemManager.h"
#include "game/staff/StaffTestScene.h"

namespace game::test {
namespace {

class AssistantTest : public StaffScene {
protected:
    // Scanned by the player and decided with the panel's button.
    void Decide(bool yes) {
        ASSERT_TRUE(ScanWithPlayer());
        (yes ? lane->buttonYes : lane->buttonNo)->onClick.Invoke();
        PutPlayer(kAway);
    }
    bool Asleep(const Assistant& a) {
        return StepUntil([&] { return a.asleep(); }, 20);
    }
    bool BarrierPadShown() const { return barrierTrigger->gameObject().activeSelf(); }
};

TEST_F(AssistantTest, AGateAssistantOpensTheBarrierForAnAcceptedCarAndWalksHome) {
    Assistant* gate = nullptr;
    BuildStaff([&](eng::World& w) { gate = &Gate(w); });
    ASSERT_TRUE(AtHome(*gate));
    Decide(true);
    ASSERT_TRUE(StepUntil([&] { return BarrierPadShown(); }, 10));
    EXPECT_EQ(gate->actionPoints, 2) << "the dispatch cost one point";
    EXPECT_TRUE(gate->animator->GetBool("walking"));
    ASSERT_TRUE(StepUntil([&] { return pile->moneyInStack > 0; }, 15))
        << "the car paid with no player at the barrier";
    ASSERT_TRUE(StepUntil([&] { return AtHome(*gate); }, 10));
    EXPECT_EQ(gate->actionPoints, 2);
    EXPECT_FALSE(gate->imTired);
}

// The search assistant scans by itself and the scanner decides by the car's status.
struct SearchCase {
    const char* name;
    int chancesOfBeingBad;
    bool accepted;
};

class SearchAssistantTest : public AssistantTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchAssistantTest, ASearchAssistantScansTheCarAtTheScannerAndWalksHome) {
    chancesOfBeingBad = GetParam().chancesOfBeingBad;
    Assistant* search = nullptr;
    BuildStaff([&](eng::World& w) { search = &Search(w); });
    ASSERT_TRUE(StepUntil([&] { return PadShown(); }, 40));
    Car* car = lane->CarAt(0);
    eng::Ref<Car> scanned(*car);
    EXPECT_EQ(search->actionPoints, 2);
    ASSERT_TRUE(StepUntil([&] { return PlayStats::vehiclesHandled == 1; }, 10));
    EXPECT_FALSE(PanelShown()) << "no panel for the assistant";
    if (GetParam().accepted) {
        EXPECT_TRUE(StepUntil([&] { return BarrierPadShown(); }, 5));
    } else {
        EXPECT_TRUE(StepUntil([&] { return scanned && lane->carOnPoliceZone == scanned.get(); }, 10));
    }
    ASSERT_TRUE(StepUntil([&] { return AtHome(*search) || search->actionPoints < 2; }, 10));
    EXPECT_TRUE(AtHome(*search));
    EXPECT_EQ(search->actionPoints, 2);
}

INSTANTIATE_TEST_SUITE_P(Statuses, SearchAssistantTest,
                         ::testing::Values(SearchCase{"Honest", 0, true}, SearchCase{"Smuggler", 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The police assistant searches a parked car; a terrorist's occupants follow it to the police car.
struct PoliceCase {
    const char* name;
    float chancesOfTerrorist;
    int prisoners;
};

class PoliceAssistantTest : public AssistantTest, public ::testing::WithParamInterface<PoliceCase> {};

TEST_P(PoliceAssistantTest, APoliceAssistantSearchesTheParkedCarEscortsItsPrisonersAndWalksHome) {
    chancesOfBeingBad = 100;
    chancesOfTerrorist = GetParam().chancesOfTerrorist;
    Assistant* police = nullptr;
    BuildStaff([&](eng::World& w) { police = &Police(w); });
    Decide(false);
    ASSERT_TRUE(Parked());
    EXPECT_EQ(police->actionPoints, 2);
    ASSERT_TRUE(StepUntil([&] { return !ZoneShown(); }, 10)) << "searched without the player";
    EXPECT_FALSE(lane->onHold);
    if (GetParam().prisoners == 0) {
        EXPECT_TRUE(StepUntil([&] { return BoxesWaiting() > 0; }, 5));
    } else {
        ASSERT_TRUE(StepUntil([&] { return police->EscortedCount() == GetParam().prisoners; }, 5));
        EXPECT_TRUE(StepUntil([&] { return kit.car->currentAmount() == GetParam().prisoners; }, 30))
            << "handed over at the police car";
    }
    ASSERT_TRUE(StepUntil([&] { return AtHome(*police); }, 20));
    EXPECT_EQ(police->EscortedCount(), 0);
    EXPECT_EQ(police->actionPoints, 2);
}

INSTANTIATE_TEST_SUITE_P(Cars, PoliceAssistantTest,
                         ::testing::Values(PoliceCase{"Smuggler", 0, 0},
                                           PoliceCase{"Terrorist", 100, kOccupants}),
                         [](const auto& info) { return std::string(info.param.name); });

// A dispatch costs a point even on the way to a job; a tired assistant ignores it for free.
TEST_F(AssistantTest, EveryDispatchCostsAPointAndATiredAssistantIgnoresThem) {
    Assistant* gate = nullptr;
    BuildStaff([&](eng::World& w) { gate = &Gate(w, 3); });
    gate->GoToMyTrigger({0, 0, -20});
    world.Step();
    gate->GoToMyTrigger(gate->myTrigger->position());
    EXPECT_EQ(gate->actionPoints, 1);
    gate->GoRest();
    gate->GoToMyTrigger(gate->myTrigger->position());
    EXPECT_EQ(gate->actionPoints, 1);
    ASSERT_TRUE(Asleep(*gate));
    EXPECT_TRUE(Near(*gate, kSeat)) << "it walked to its seat, not to the job";
}

// Spent on its last job, it sleeps at its seat; the next car's dispatch is ignored; a donut wakes it and the
// barrier that waited meanwhile is opened.
TEST_F(AssistantTest, ASpentGateAssistantSleepsUntilFedThenOpensTheBarrierThatWaited) {
    Assistant* gate = nullptr;
    BuildStaff([&](eng::World& w) { gate = &Gate(w, 1); });
    Decide(true);
    ASSERT_TRUE(StepUntil([&] { return pile->moneyInStack > 0; }, 15));
    const int paid = pile->moneyInStack;
    ASSERT_TRUE(Asleep(*gate));
    EXPECT_TRUE(Near(*gate, kSeat));
    EXPECT_TRUE(gate->imTired);
    EXPECT_FALSE(gate->agent->enabled());
    EXPECT_TRUE(gate->animator->GetBool("tired"));
    EXPECT_TRUE(gate->sleepyVFX->activeSelf()) << "the zzz";
    EXPECT_FLOAT_EQ(gate->sphereCollider->radius, 8.0f);

    Decide(true);
    ASSERT_TRUE(StepUntil([&] { return BarrierPadShown(); }, 10));
    StepSeconds(5);
    EXPECT_EQ(pile->moneyInStack, paid) << "nobody opened the barrier";
    EXPECT_EQ(gate->actionPoints, 0);
    EXPECT_TRUE(gate->asleep());

    PutPlayer(kSeat + eng::Vec3(5, 0.5f, 0));  // within its wide contact radius
    StepSeconds(0.5);
    EXPECT_TRUE(gate->asleep()) << "no donut, no change";
    PutPlayer(kAway);
    world.Step();
    Carry("Donut");
    PutPlayer(kSeat + eng::Vec3(5, 0.5f, 0));
    StepSeconds(1.2);
    EXPECT_FALSE(gate->imTired);
    EXPECT_EQ(gate->actionPoints, 0) << "refilled to its one point, spent at once on the waiting barrier";
    EXPECT_FALSE(gate->sleepyVFX->activeSelf());
    EXPECT_FLOAT_EQ(gate->sphereCollider->radius, 0.4f);
    EXPECT_EQ(kit.player->HandPileCount(), 0) << "the donut was eaten";
    PutPlayer(kAway);

    ASSERT_TRUE(StepUntil([&] { return pile->moneyInStack > paid; }, 20)) << "back to work";
    EXPECT_TRUE(Asleep(*gate)) << "that was its one point";
}

// Sent back after a job, an assistant rests only when its points are exactly spent: one that started with no
// budget runs below zero and keeps working.
struct SpentCase {
    const char* name;
    bool police;
    int points;
    bool rests;
};

class AssistantSpentTest : public AssistantTest, public ::testing::WithParamInterface<SpentCase> {};

TEST_P(AssistantSpentTest, AnAssistantRestsOnlyAtExactlyNoPointsLeft) {
    const SpentCase& c = GetParam();
    chancesOfBeingBad = c.police ? 100 : 0;
    Assistant* assistant = nullptr;
    BuildStaff([&](eng::World& w) { assistant = c.police ? &Police(w, c.points) : &Gate(w, c.points); });
    Decide(!c.police);
    if (c.police) {
        ASSERT_TRUE(Parked());
    }
    ASSERT_TRUE(StepUntil([&] { return assistant->actionPoints == c.points - 1; }, 15)) << "dispatched";
    ASSERT_TRUE(StepUntil([&] { return assistant->asleep() || AtHome(*assistant); }, 30));
    StepSeconds(1);
    EXPECT_EQ(assistant->asleep(), c.rests);
    EXPECT_EQ(assistant->imTired, c.rests);
}

INSTANTIATE_TEST_SUITE_P(Budgets, AssistantSpentTest,
                         ::testing::Values(SpentCase{"GateSpent", false, 1, true},
                                           SpentCase{"GateBelowZero", false, 0, false},
                                           SpentCase{"PoliceSpent", true, 1, true},
                                           SpentCase{"PoliceBelowZero", true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first settling shows the donut hint, opens the shop and runs its two views once per saved game; the
// first feeding hides the hint and runs its view once.
struct OnceCase {
    const char* name;
    bool savedBefore;
};

class AssistantOnceTest : public AssistantTest, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(AssistantOnceTest, TheDonutHintAndItsViewsComeOncePerSavedGame) {
    if (GetParam().savedBefore) {
        SaveSystemManager::SaveField(SavedKeys::kReachedDonut, true);
        SaveSystemManager::SaveField(SavedKeys::kAchama, true);
    }
    Assistant* gate = nullptr;
    BuildStaff([&](eng::World& w) { gate = &Gate(w, 1); });
    gate->GoRest();
    ASSERT_TRUE(Asleep(*gate));
    const bool fresh = !GetParam().savedBefore;
    EXPECT_EQ(gm->donutCloud->activeSelf(), fresh);
    EXPECT_TRUE(gm->donutBuilding->activeSelf())
        << "open in the same run on a fresh save, from the start after";
    EXPECT_TRUE(SaveSystemManager::LoadField(SavedKeys::kReachedDonut, false));
    StepSeconds(1);
    Carry("Donut");
    PutPlayer(kSeat + eng::Vec3(0, 0.5f, 2));
    StepSeconds(3.5);
    EXPECT_FALSE(gm->donutCloud->activeSelf());
    EXPECT_TRUE(SaveSystemManager::LoadField(SavedKeys::kAchama, false));
    const std::vector<std::string> views =
        fresh ? std::vector<std::string>{"Tired Assistant", "Donut Shop", "Police Car"}
              : std::vector<std::string>{};
    EXPECT_EQ(recorder->seen, views);
}

INSTANTIATE_TEST_SUITE_P(Saves, AssistantOnceTest,
                         ::testing::Values(OnceCase{"FreshSave", false}, OnceCase{"SeenBefore", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the topmost donut is eaten; the items above it settle one place down, those below stay.
struct FeedCase {
    const char* name;
    std::vector<std::string> carried;  // bottom first
    std::vector<std::string> left;
};

class AssistantFeedTest : public AssistantTest, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(AssistantFeedTest, FeedingTakesTheTopmostDonutAndRespacesTheItemsAboveIt) {
    Assistant* gate = nullptr;
    BuildStaff([&](eng::World& w) { gate = &Gate(w, 2); });
    gate->GoRest();
    ASSERT_TRUE(Asleep(*gate));
    for (const auto& tag : GetParam().carried) Carry(tag);
    PutPlayer(kSeat + eng::Vec3(0, 0.5f, 2));
    StepSeconds(1.2);
    eng::Transform& hands = *kit.player->collectPointBone;
    ASSERT_EQ(hands.childCount(), static_cast<int>(GetParam().left.size()));
    for (int i = 0; i < hands.childCount(); ++i) {
        EXPECT_EQ(hands.GetChild(i)->object().tag(), GetParam().left[i]);
        EXPECT_NEAR(hands.GetChild(i)->localPosition().y,
                    kit.player->offsetOnStack * static_cast<float>(i + 1), 1e-4f);
    }
    const bool fed = GetParam().left.size() < GetParam().carried.size();
    EXPECT_EQ(gate->imTired, !fed);
    if (fed) {
        EXPECT_EQ(gate->actionPoints, 2) << "the scene budget, not budget plus remainder";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, AssistantFeedTest,
    ::testing::Values(FeedCase{"NoDonut", {"Weapon", "Weapon"}, {"Weapon", "Weapon"}},
                      FeedCase{"DonutOnTop", {"Weapon", "Donut", "Donut"}, {"Weapon", "Donut"}},
                      FeedCase{"DonutInTheMiddle",
                               {"Weapon", "Donut", "Weapon", "Weapon"},
                               {"Weapon", "Weapon", "Weapon"}}),
    [](const auto& info) { return std::string(info.param.name); });

// After its wake-up a police assistant takes the prisoners still following it to the police car, or goes
// home without any.
struct WakeCase {
    const char* name;
    int prisoners;
};

class PoliceWakeTest : public AssistantTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(PoliceWakeTest, AFedPoliceAssistantGoesToTheHandOverWithPrisonersOrHomeWithout) {
    Assistant* police = nullptr;
    BuildStaff([&](eng::World& w) { police = &Police(w, 1); });
    for (int i = 0; i < GetParam().prisoners; ++i)
        kit.Catch(world, kPoliceHome + eng::Vec3(-1.0f - i, 0, 0), police);
    world.Step();
    police->GoRest();
    ASSERT_TRUE(Asleep(*police));
    Carry("Donut");
    PutPlayer(kSeat + eng::Vec3(0, 0.5f, 2));
    StepSeconds(1.1);
    ASSERT_FALSE(police->imTired);
    PutPlayer(kAway);
    StepSeconds(2.0);
    EXPECT_TRUE(Near(*police, kSeat)) << "it stands while it wakes up";
    StepSeconds(0.4);
    const eng::Vec3 heading =
        GetParam().prisoners > 0 ? police->additionalTrigger->position() : police->startPosition;
    EXPECT_LT(Flat(police->agent->destination(), heading), 0.3f);
    ASSERT_TRUE(StepUntil([&] { return AtHome(*police); }, 40));
    EXPECT_EQ(police->EscortedCount(), 0);
    EXPECT_EQ(kit.car->currentAmount(), GetParam().prisoners);
}

INSTANTIATE_TEST_SUITE_P(Lines, PoliceWakeTest,
                         ::testing::Values(WakeCase{"WithPrisoners", 2}, WakeCase{"Alone", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sent home by a full police car while prisoners still follow it, the assistant comes back when the car
// does, hands over the rest and goes home; no action point is spent on that.
TEST_F(AssistantTest, APoliceAssistantSentHomeByAFullCarHandsOverTheRestWhenTheCarIsBack) {
    Assistant* police = nullptr;
    BuildStaff([&](eng::World& w) { police = &Police(w); });
    kit.car->targetAmount = 1;
    kit.car->randomRange = {5, 5};
    for (int i = 0; i < 3; ++i) kit.Catch(world, kPoliceHome + eng::Vec3(-1.0f - i, 0, 0), police);
    world.Step();
    police->GoTo(police->additionalTrigger->position());
    ASSERT_TRUE(StepUntil([&] { return kit.car->departing(); }, 20));
    ASSERT_TRUE(StepUntil([&] { return AtHome(*police); }, 10)) << "the full car sent it home";
    EXPECT_EQ(police->EscortedCount(), 2);
    ASSERT_TRUE(StepUntil([&] { return !kit.car->departing(); }, 40));
    ASSERT_TRUE(StepUntil([&] { return police->EscortedCount() == 0 && AtHome(*police); }, 40));
    EXPECT_EQ(kit.car->currentAmount(), 2);
    EXPECT_EQ(police->actionPoints, 3);
}

// A police assistant still escorting prisoners is not sent to a parked car; once it has handed them over it
// comes for the car that waited.
TEST_F(AssistantTest, APoliceAssistantComesForTheParkedCarOnlyOnceItEscortsNoPrisoner) {
    chancesOfBeingBad = 100;
    Assistant* police = nullptr;
    BuildStaff([&](eng::World& w) { police = &Police(w); });
    kit.Catch(world, kPoliceHome + eng::Vec3(-1, 0, 0), police);
    world.Step();
    Decide(false);
    ASSERT_TRUE(Parked());
    StepSeconds(2);
    EXPECT_EQ(police->actionPoints, 3) << "not dispatched while escorting";
    EXPECT_TRUE(ZoneShown());
    police->GoTo(police->additionalTrigger->position());
    ASSERT_TRUE(StepUntil([&] { return !ZoneShown(); }, 30)) << "searched once it was free";
    EXPECT_EQ(police->actionPoints, 2);
    EXPECT_EQ(kit.car->currentAmount(), 1);
}

// Searching a smuggler's car on its way past with a prisoner in tow, it takes the prisoner to the police car
// before it goes home.
TEST_F(AssistantTest, APoliceAssistantThatSearchesWhileEscortingHandsItsPrisonerOverBeforeGoingHome) {
    chancesOfBeingBad = 100;
    Assistant* police = nullptr;
    BuildStaff([&](eng::World& w) { police = &Police(w); });
    kit.Catch(world, kPoliceHome + eng::Vec3(-1, 0, 0), police);
    world.Step();
    Decide(false);
    ASSERT_TRUE(Parked());
    police->GoTo(kRingSpot - eng::Vec3(0, 0.5f, 0));
    ASSERT_TRUE(StepUntil([&] { return !ZoneShown(); }, 10)) << "searched in passing";
    EXPECT_LT(Flat(police->agent->destination(), police->additionalTrigger->position()), 0.3f);
    ASSERT_TRUE(StepUntil([&] { return police->EscortedCount() == 0 && AtHome(*police); }, 40));
    EXPECT_EQ(kit.car->currentAmount(), 1);
}

// A search assistant hired while a car waits at the armed scanner comes for that car.
TEST_F(AssistantTest, ASearchAssistantHiredWhileACarWaitsScansIt) {
    Assistant* search = nullptr;
    BuildStaff([&](eng::World& w) { search = &Search(w, 3, false); });
    ASSERT_TRUE(StepUntil([&] { return PadShown(); }, 40));
    StepSeconds(1);
    EXPECT_EQ(search->actionPoints, 3) << "not hired: skipped";
    search->gameObject().SetActive(true);
    EXPECT_TRUE(StepUntil([&] { return PlayStats::vehiclesHandled == 1; }, 10));
    EXPECT_EQ(search->actionPoints, 2);
}

}  // namespace
}  // namespace game::test
