// Hiring spots: rising out of the ground, the hire once it is paid for, the chain of spots.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/economy/Buyer.h"
#include "game/staff/StaffTestScene.h"

namespace game::test {
namespace {

class BuyerTest : public StaffScene {
protected:
    // A spot for `assistant` under the lane, with a hidden second spot after it.
    void BuildSpots(bool police, int disableOnLevel = 100) {
        BuildStaff([&](eng::World& w) {
            assistant = police ? &Police(w, 3, false) : &Gate(w, 3, false);
            eng::Object& laneObject = lane->gameObject();
            eng::Object& spotObject = Node(w, &laneObject, "FirstSpot", {-6, 0, 4});
            spot = &spotObject.AddComponent<Buyer>();
            spot->buy = eng::Ref<Assistant>(*assistant);
            spot->disableOnCustomLevel = disableOnLevel;
            spot->price = 200;
            spot->priceText = eng::Ref<eng::Text>(Node(w, &spotObject, "Price").AddComponent<eng::Text>());
            paid = &Node(w, &spotObject, "Paid");
            paid->SetActive(false);
            spot->paidSignal = eng::Ref<eng::Object>(*paid);
            eng::Object& nextObject = Node(w, &laneObject, "NextSpot", {-6, 0, 7});
            next = &nextObject.AddComponent<Buyer>();
            next->disableOnCustomLevel = 100;
            nextObject.SetActive(false);
            spot->nextBuyer = eng::Ref<Buyer>(*next);
        });
    }
    Assistant* assistant = nullptr;
    Buyer* spot = nullptr;
    Buyer* next = nullptr;
    eng::Object* paid = nullptr;
};

TEST_F(BuyerTest, ASpotRisesOutOfTheGroundAndWaitsForItsHire) {
    BuildSpots(false);
    EXPECT_NEAR(spot->transform().localScale().y, 0.0f, 1e-4f);
    StepSeconds(1.6);
    EXPECT_NEAR(spot->transform().localScale().y, 1.0f, 1e-4f);
    // Time alone must not bring the hire: without the paid signal the assistant and the next spot
    // stay hidden.
    StepSeconds(5);
    EXPECT_FALSE(assistant->gameObject().activeSelf());
    EXPECT_TRUE(spot->gameObject().activeSelf());
    EXPECT_FALSE(next->gameObject().activeSelf());
}

// Paid for, the spot makes its assistant appear and shows the next spot; a gate spot goes, a police spot
// stays (and has nothing left to take).
struct HireCase {
    const char* name;
    bool police;
};

class BuyerHireTest : public BuyerTest, public ::testing::WithParamInterface<HireCase> {};

TEST_P(BuyerHireTest, APaidHireBringsTheAssistantAndTheNextSpot) {
    BuildSpots(GetParam().police);
    // Lets the spot finish rising first, so that only the payment causes what the next step shows.
    StepSeconds(2);
    paid->SetActive(true);
    world.Step();
    EXPECT_TRUE(assistant->gameObject().activeSelf());
    EXPECT_LT(assistant->transform().localScale().x, 0.5f) << "it pops up";
    EXPECT_TRUE(next->gameObject().activeSelf());
    // Only the gate spot disappears; for the police row the flag is true and the spot must still
    // be there.
    EXPECT_EQ(spot->gameObject().activeSelf(), GetParam().police);
    // The assistant starts small and needs this time to reach full size, with its effect shown and
    // still at its home place.
    StepSeconds(0.6);
    EXPECT_NEAR(assistant->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(assistant->bodyVFX->activeSelf());
    EXPECT_TRUE(AtHome(*assistant));
}

INSTANTIATE_TEST_SUITE_P(Jobs, BuyerHireTest,
                         ::testing::Values(HireCase{"Gate", false}, HireCase{"Police", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuyerTest, ALaneAtTheSpotsLevelCountsTheHireAsMadeAtStart) {
    // The second argument puts the spot's limit at level 1. The paid signal is never given here,
    // yet one step is enough to show assistant and next spot and to hide this one.
    BuildSpots(false, 1);
    world.Step();
    EXPECT_TRUE(assistant->gameObject().activeSelf());
    EXPECT_FALSE(spot->gameObject().activeSelf());
    EXPECT_TRUE(next->gameObject().activeSelf());
}

// The guard is on the lane's level: a spot still hires at level 3 and does nothing from level 4 on.
class BuyerLevelTest : public BuyerTest, public ::testing::WithParamInterface<int> {};

TEST_P(BuyerLevelTest, ABuyHiresUpToLaneLevelThreeAndDoesNothingAbove) {
    laneLevel = GetParam();
    BuildSpots(false);
    StepSeconds(2);
    spot->Buy();
    world.Step();
    const bool hires = GetParam() <= 3;
    EXPECT_EQ(assistant->gameObject().activeSelf(), hires);
    EXPECT_EQ(spot->gameObject().activeSelf(), !hires);
    EXPECT_EQ(next->gameObject().activeSelf(), hires);
}

INSTANTIATE_TEST_SUITE_P(Levels, BuyerLevelTest, ::testing::Values(3, 4));

TEST_F(BuyerTest, ASpotShowsThePriceLeftAfterWhatItsSavedKeyHolds) {
    store->SetInt("TestLane_FirstSpot_moneyInBuyer", 70);
    BuildSpots(false);
    StepSeconds(0.1);
    EXPECT_EQ(spot->moneyInBuyer, 70);
    EXPECT_EQ(spot->priceText->text, "130");
}

}  // namespace
}  // namespace game::test
