/*
 * Covers two ways of turning carried things into money: the goods exchange, which takes from the
 * back stack and lays out bundles to be picked up, and the contraband exchange, which takes boxes
 * from the hands and pays into a pile. The goods tests start and stop the exchange by direct
 * calls, while the contraband tests mostly walk the player into its volume. Frame by frame they
 * compare what was taken with what was paid, and check that the saved counts follow. Tests that
 * run several cases clear the shared store between them.
 */
#include <vector>

#include "engine/tween/Tween.h"
#include "game/economy/ExchangeTestScene.h"
#include "game/tutorial/TutorialTestSupport.h"

namespace game::test {
namespace {

using ExchangeTest = ExchangeScene;

TEST_F(ExchangeTest, EachStepTakesMoreGoodsTheLongerItRunsButNeverMoreThanCarried) {
    BuildExchanges();
    gm->exchangeBuildingManager.delayPerMoneyStack = 0.01f;
    world.Step();
    for (int i = 0; i < 12; ++i) PickUpGood();
    StepFrames(world, 3);
    ASSERT_EQ(Goods(), 12);
    // The first step is taken inside this call, so the list below starts with the second one.
    exchange->StartExchanging();
    // Steps every 0.2 s take one good each, from 1 s on two.
    std::vector<int> takes;
    for (int frame = 0; frame < 100; ++frame) {
        const int before = back->count();
        world.Step();
        if (back->count() != before) takes.push_back(before - back->count());
    }
    // Stops the test here if there are too few entries, since the next line reads the first four.
    ASSERT_GE(takes.size(), 5u);
    EXPECT_EQ(std::vector<int>(takes.begin(), takes.begin() + 4), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(takes.back(), 2);

    // Five at a time, with three carried: three go.
    eng::World fresh;
    store->DeleteAll();
    BuildExchanges(fresh);
    gm->exchangeBuildingManager.boxCountPerExchange = 5;
    fresh.Step();
    for (int i = 0; i < 3; ++i) PickUpGood();
    StepFrames(fresh, 3);
    exchange->StartExchanging();
    // Checked without stepping a frame: the call itself takes all three, limited by what is
    // carried and not by the five allowed.
    EXPECT_EQ(back->count(), 0);
    EXPECT_EQ(Goods(), 0);
}

TEST_F(ExchangeTest, AGoodPaysItsPriceInBundlesOneByOneAndTheSavedCountFollowsTheStack) {
    BuildExchanges();
    gm->exchangeBuildingManager.delayPerMoneyStack = 0.1f;
    world.Step();
    PickUpGood();
    world.Step();
    exchange->StartExchanging();
    std::vector<int> seen;
    for (int frame = 0; frame < 60; ++frame) {
        world.Step();
        // Notes the output only when it changes, so a jump by two bundles would leave a gap in the
        // sequence. The leading 0 shows that the first bundle comes after the good is taken.
        if (seen.empty() || seen.back() != Output()) seen.push_back(Output());
    }
    // One good has a price of 5, and each bundle stands for 1.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(store->GetInt("MoneyCountExchange", -1), 5);
    EXPECT_EQ(Goods(), 0);
    EXPECT_EQ(store->GetInt("Goods", -1), 0);

    // The stack is rebuilt at the next start from the saved count.
    store->SetInt("MoneyCountExchange", 12);
    eng::World restarted;
    BuildExchanges(restarted);
    StepFrames(restarted, 3);
    EXPECT_EQ(Output(), 12);
    EXPECT_EQ(store->GetInt("MoneyCountExchange", -1), 12);
}

TEST_F(ExchangeTest, OnlyLandedGoodsAreTakenSoTheCountNeverGoesBelowWhatIsCarried) {
    struct Case {
        float receiveTime;
        bool startAfterLanding;
        int resourceCount;
    };
    // Varies the flight to the back (none or 0.5 s), whether the exchange starts during or after
    // it, and how much one item counts for. With a start during the flight, the exchange has to
    // keep running until the goods land and then take them.
    for (Case c : {Case{0, false, 1}, Case{0, true, 1}, Case{0.5f, false, 1}, Case{0.5f, true, 1},
                   Case{0.5f, false, 3}, Case{0, true, 3}}) {
        SCOPED_TRACE(testing::Message()
                     << c.receiveTime << " " << c.startAfterLanding << " " << c.resourceCount);
        store->DeleteAll();
        eng::World fresh;
        BuildExchanges(fresh);
        gm->exchangeBuildingManager.delayPerMoneyStack = 0.01f;
        back->receiveTime = c.receiveTime;
        fresh.Step();
        PickUpGood(c.resourceCount);
        PickUpGood(c.resourceCount);
        if (c.startAfterLanding) StepSeconds(1.0);
        exchange->StartExchanging();
        for (int frame = 0; frame < 240; ++frame) {
            fresh.Step();
            // Checked on each frame because a count that dips below zero and recovers would not
            // show at the end.
            EXPECT_GE(Goods(), 0);
        }
        EXPECT_EQ(back->count(), 0);
        EXPECT_EQ(Goods(), 0);
        EXPECT_EQ(store->GetInt("Goods", -1), 0);
        // Two items of price 5 give 10 bundles, even when each counts for 3 and the goods count
        // was 6.
        EXPECT_EQ(Output(), 2 * 5) << "the price is per item, whatever it counts for";
    }
}

TEST_F(ExchangeTest, ThePickUpPaysOneMoneyPerBundleRunsOnceAndEmptiesTheSavedStack) {
    store->SetInt("MoneyCountExchange", 6);
    BuildExchanges();
    gm->exchangeBuildingManager.delayPerMoneyGet = 0.1f;
    StepFrames(world, 3);
    ASSERT_EQ(Output(), 6);
    exchange->StartMoneyPickUp();
    // The first call takes a bundle at once, 6 to 5. If this one ran as well, 4 would be left
    // here.
    exchange->StartMoneyPickUp();  // already running: ignored
    EXPECT_EQ(Output(), 5);
    StepSeconds(0.15);
    exchange->StartMoneyPickUp();
    // Only the running pick-up's next bundle, due after 0.1 s, has gone. The third call neither
    // takes one nor restarts the wait.
    EXPECT_EQ(Output(), 4);
    StepSeconds(1.0);
    EXPECT_EQ(Output(), 0);
    EXPECT_EQ(gm->resourcesManager.moneyCount, 6);
    EXPECT_EQ(store->GetInt("moneyCount", -1), 6);
    EXPECT_EQ(store->GetInt("MoneyCountExchange", -1), 0);
    EXPECT_FALSE(exchange->pickingUp());
}

TEST_F(ExchangeTest, ThePriceBoardShowsWhileThePlayerHasNothingToExchange) {
    BuildExchanges();
    world.Step();
    EXPECT_EQ(exchange->priceBoxCollector->childCount(), 1) << "one entry per good";
    // Nothing is carried yet, so starting the exchange brings up the board straight away.
    exchange->StartExchanging();
    EXPECT_TRUE(exchange->pricesBoxObj->activeSelf());
    PickUpGood();
    StepSeconds(0.3);
    EXPECT_FALSE(exchange->pricesBoxObj->activeSelf());
    // By now the good has been exchanged, so the player is empty-handed again and the board
    // returns while the exchange is still running.
    StepSeconds(0.3);
    EXPECT_TRUE(exchange->pricesBoxObj->activeSelf());
    exchange->StopExchanging();
    EXPECT_FALSE(exchange->pricesBoxObj->activeSelf());
    EXPECT_FALSE(exchange->exchanging());
}

// --- the contraband exchange ---------------------------------------------------------------------------

TEST_F(ExchangeTest, ContrabandBoxesPayHalfAFeeEachIntoTheSavedPileAndOtherItemsStay) {
    struct Case {
        std::vector<const char*> hands;  // bottom first
        int boxes;
    };
    // Rounding is done per box: two boxes give 12 + 12 = 24, not the 25 that halving their sum
    // would give. With no box nothing is paid, and the pile's key stays unwritten.
    for (const Case& c :
         {Case{{"Weapon", "Donut", "Weapon"}, 2}, Case{{"Donut", "Donut"}, 0}, Case{{"Weapon"}, 1}}) {
        SCOPED_TRACE(c.hands.size() * 10 + c.boxes);
        store->DeleteAll();
        eng::World fresh;
        BuildExchanges(fresh);
        fresh.Step();
        for (const char* tag : c.hands) Hold(tag);
        WalkInto(kContrabandAt);
        StepSeconds(1.5);
        EXPECT_EQ(pile->moneyInStack, 12 * c.boxes) << "25 / 2, rounded down";
        EXPECT_EQ(store->GetInt("ContrabandPile", -1), c.boxes ? 12 * c.boxes : -1);
        const int left = static_cast<int>(c.hands.size()) - c.boxes;
        // Must hold before the loop, which reads that many children.
        ASSERT_EQ(controller->HandPileCount(), left);
        for (int k = 0; k < left; ++k) {
            const eng::Transform& item = *controller->collectPointBone->GetChild(k);
            EXPECT_EQ(item.object().tag(), "Donut");
            // The items left must close up from the bottom: a donut held between two weapons ends
            // at height 0.
            EXPECT_FLOAT_EQ(item.localPosition().y, 0.5f * static_cast<float>(k));
        }
    }
}

TEST_F(ExchangeTest, ABoxTakenIsPaidForEvenWhenThePlayerWalksOutAtOnce) {
    // The times fall at different moments of the exchange, so one or both boxes may have been
    // taken. The test leaves that open and asks only that each one taken brings its 12.
    for (double leaveAfter : {0.05, 0.10, 0.15, 0.20, 0.30}) {
        SCOPED_TRACE(leaveAfter);
        store->DeleteAll();
        eng::World fresh;
        BuildExchanges(fresh);
        fresh.Step();
        Hold("Weapon");
        Hold("Weapon");
        WalkInto(kContrabandAt);
        StepSeconds(leaveAfter);
        WalkInto({0, 0, 0});
        // Gives money still on its way time to reach the pile after the player has left.
        StepSeconds(2.0);
        const int taken = 2 - controller->HandPileCount();
        EXPECT_GE(taken, 1);
        EXPECT_EQ(pile->moneyInStack, 12 * taken);
    }
}

TEST_F(ExchangeTest, TwoExchangesAtOnceTakeEachBoxOnceAndBeginningOneCompletesStep11) {
    BuildExchanges(world, [](eng::World& w) { AddTutorialAt(w, 11); });
    TutorialController& tutorial = *TutorialController::instance;
    world.Step();
    WalkInto(kContrabandAt);  // empty hands: nothing begins
    WalkInto({0, 0, 0});
    EXPECT_EQ(tutorial.activeTutorialIndex, 11);
    Hold("Weapon");
    Hold("Weapon");
    WalkInto(kContrabandAt);
    // One frame after walking in the step is already complete, so it hangs on beginning the
    // exchange and not on finishing it.
    EXPECT_EQ(tutorial.activeTutorialIndex, 12);
    // A second volume's enter while the first exchange runs.
    contraband->OnTriggerEnter(*cc);
    StepSeconds(2.0);
    EXPECT_EQ(controller->HandPileCount(), 0);
    EXPECT_EQ(pile->moneyInStack, 24);
}

}  // namespace
}  // namespace game::test
