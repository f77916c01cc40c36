/*
 * Exercises a construction pad from the first payment to the finished building, including saved
 * progress, the level lock and the tutorial steps that a build completes. Tests build a world, put
 * the player on the pad and read the result from the wallet, the pad's own count and the saved
 * key. The store outlives a world, so building a second world over the same store plays a restart,
 * while cases that must start fresh clear the store first. Expected numbers rest on 60 frames a
 * second and on the pace set up by the scene, so a change to either shifts the frame counts used
 * here.
 */
#include <algorithm>
#include <set>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/core/SaveSystemManager.h"
#include "game/economy/ConstructionTestScene.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialTestSupport.h"

namespace game::test {
namespace {

using ConstructionTest = ConstructionScene;

// Looks at root objects only. The template hangs under the world's templates node and is therefore
// not counted, which lets the count reach 0 once the copies are gone.
int FlyingBundles(const eng::World& w) {
    int n = 0;
    for (const eng::Object* root : w.roots())
        if (root->name() == "FlyingBundle" && !root->destroyed()) ++n;
    return n;
}

TEST_F(ConstructionTest, ChunksGrowWhileThePlayerStandsAndNeverPassTheMoneyOrThePrice) {
    // The price is far beyond the wallet's 1000, so the construction is not completed and the
    // chunk size is limited by the time on the pad alone.
    BuildConstruction(100000);
    world.Step();
    StepOn();
    // The first chunk is paid as the player steps on; then one every 0.1 s, 10 more each second.
    std::vector<int> payments = PaymentsOver(149);
    // StepOn's frame and these 149 make 2.5 s: one second of 10s, one of 20s and half a second of
    // 30s. That is about 450 money, so the wallet does not cut a chunk short. The sort check shows
    // that sizes do not fall back during a visit.
    ASSERT_FALSE(payments.empty());
    EXPECT_EQ(payments.front(), 10);
    EXPECT_TRUE(std::is_sorted(payments.begin(), payments.end()));
    EXPECT_EQ(std::set<int>(payments.begin(), payments.end()), (std::set<int>{10, 20, 30}));

    struct Case {
        int money, price;
        std::vector<int> payments;
    };
    // The first case empties the wallet (10 + 10 + 5 = 25), the second meets the price (10 + 5 =
    // 15) and the third has nothing to give. All stay within 54 frames, 0.9 s, so the chunk has
    // not yet grown past 10.
    for (const Case& c : {Case{25, 100, {10, 10, 5}}, Case{1000, 15, {10, 5}}, Case{0, 100, {}}}) {
        SCOPED_TRACE(c.money * 1000 + c.price);
        // Without this the amount paid in the previous case would be restored into the next one.
        store->DeleteAll();
        eng::World fresh;
        BuildConstruction(fresh, c.price);
        // Has to follow the build, which puts 1000 into the wallet, and come before the first
        // step.
        gm->resourcesManager.moneyCount = c.money;
        fresh.Step();
        const int before = Money();
        // StepOn is not used here because it steps a frame itself, and the first payment would
        // then be made before PaymentsOver starts to record.
        player->transform().SetPosition(kPadAt + eng::Vec3(0, 0.02f, 0));
        std::vector<int> seen = PaymentsOver(54);
        EXPECT_EQ(seen, c.payments);
        const int paid = before - Money();
        // What left the wallet must equal what the construction counts, so no money is lost or
        // made on the way. With no payment the key is not written at all, hence -1 rather than 0.
        EXPECT_EQ(construction->constructionHaveItems, paid);
        EXPECT_EQ(SavedPaid(), c.payments.empty() ? -1 : paid);
        EXPECT_GE(Money(), 0);
    }
}

TEST_F(ConstructionTest, APaymentFliesOneBundlePerMoneyUpToFiveAndTheyVanishOnLanding) {
    // A payment of 3 sends 3 bundles, while one of 400 sends 5, the upper limit. The wallet still
    // loses the full chunk: 1000 - 400 = 600.
    for (auto [chunk, bundles] : {std::pair{3, 3}, std::pair{400, 5}}) {
        SCOPED_TRACE(chunk);
        store->DeleteAll();
        eng::World fresh;
        BuildConstruction(fresh, 100000);
        gm->constructionManager.moneyCountPerTransfer = chunk;
        gm->constructionManager.sendMoneyEverySeconds = 10;  // one payment only
        fresh.Step();
        player->transform().SetPosition(kPadAt + eng::Vec3(0, 0.02f, 0));
        fresh.Step();
        EXPECT_EQ(Money(), 1000 - std::min(chunk, 1000));
        EXPECT_EQ(FlyingBundles(fresh), bundles);
        // The template carries a box collider, so a copy without one shows that it is taken off
        // for the flight.
        for (const eng::Object* root : fresh.roots())
            if (root->name() == "FlyingBundle") {
                EXPECT_EQ(root->GetComponent<eng::Collider>(), nullptr);
            }
        // 30 frames are 0.5 s, longer than the 0.4 s flight, and the next payment is still far
        // off.
        StepFrames(fresh, 30);
        EXPECT_EQ(FlyingBundles(fresh), 0);
    }
}

TEST_F(ConstructionTest, LeavingStopsThePaymentAndComingBackStartsWithTheSmallestChunk) {
    BuildConstruction(100000);
    world.Step();
    StepOn();
    StepSeconds(1.2);
    // At 1.2 s the chunk has grown to 20, and a window of 6 frames, 0.1 s, holds exactly one
    // payment. This proves there was growth to lose before the player leaves.
    ASSERT_EQ(PaymentsOver(6), std::vector<int>{20});
    StepOff();
    EXPECT_TRUE(PaymentsOver(60).empty());
    StepOn();
    const std::vector<int> again = PaymentsOver(30);
    EXPECT_FALSE(again.empty());
    EXPECT_EQ(std::set<int>(again.begin(), again.end()), std::set<int>{10});

    // Every visit starts the growth afresh, however often the player steps off and on.
    gm->resourcesManager.moneyCount = 100000;
    // These visits add up to 2 s on the pad. If growth carried over from one to the next, or an
    // old visit kept growing beside the new one, the last visit would go past 30. The refilled
    // wallet keeps a lack of money from hiding that.
    for (int visit = 0; visit < 4; ++visit) {
        StepOff();
        StepOn();
        StepSeconds(0.5);
    }
    StepOff();
    StepOn();
    // With StepOn's frame this is just under 3 s, which ends inside the third second, where a
    // chunk is 30.
    const std::vector<int> last = PaymentsOver(175);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(*std::max_element(last.begin(), last.end()), 30);
}

TEST_F(ConstructionTest, AHalfPaidConstructionStaysHalfPaidAfterARestartAndIsFinishedByTheRest) {
    BuildConstruction(100);
    world.Step();
    StepOn();
    StepSeconds(0.25);  // chunks at 0, 0.1 and 0.2 s
    StepOff();
    ASSERT_EQ(construction->constructionHaveItems, 30);
    ASSERT_EQ(SavedPaid(), 30);

    eng::World restarted;
    // The store is deliberately not cleared: the new world has to pick up what the first one
    // saved.
    BuildConstruction(restarted, 100);
    restarted.Step();
    StepSeconds(0.3);
    // The build sets the wallet to 1000 again, so 970 can only come from the save.
    EXPECT_EQ(Money(), 970);  // the wallet was saved with each payment
    EXPECT_EQ(construction->constructionHaveItems, 30);
    EXPECT_EQ(construction->priceTxt->text, "70");
    EXPECT_FLOAT_EQ(construction->priceFiller->fillAmount, 0.3f);
    EXPECT_TRUE(construction->gameObject().activeSelf());
    EXPECT_FALSE(builtObject->activeSelf());

    StepOn();
    // The remaining 70 goes in seven chunks of 10, the last at about 0.6 s. The build follows 0.24
    // s later, so 1.5 s leaves room to spare.
    StepSeconds(1.5);
    EXPECT_EQ(Money(), 900);
    EXPECT_EQ(SavedPaid(), 100);
    EXPECT_TRUE(construction->built());
    EXPECT_FALSE(construction->gameObject().activeSelf());
    EXPECT_TRUE(builtObject->activeSelf());
}

TEST_F(ConstructionTest, PayingTheLastChunkBuildsAfterTheMoneyHasFlownWithPunchShakeAndKick) {
    eng::Object* fence = nullptr;  // on the hide list: it shrinks away once the construction is built
    // Used for both worlds, so the restored construction has the same effects switched on and
    // their absence there is a real result. Each run points `fence` at the new world's object.
    auto setUp = [&](Construction& c) {
        c.makePunchOnBuilt = c.makeCameraShake = c.kickPlayerOnBuilt = true;
        auto& kick = c.world().CreateObject("KickSpot");
        kick.transform().SetPosition({-6, 3, 6});
        c.playerKickPosition = eng::Ref<eng::Transform>(kick.transform());
        fence = &c.world().CreateObject("Fence");
        c.hideObjectsListAfterBuilt.push_back(eng::Ref<eng::Object>(*fence));
    };
    BuildConstruction(10, setUp);
    world.Step();
    StepOn();
    // The price equals one chunk, so StepOn's single frame already pays it in full and saves it.
    ASSERT_EQ(SavedPaid(), 10);
    EXPECT_FALSE(construction->built()) << "the check waits 0.6 of the money's flight";
    EXPECT_FLOAT_EQ(fence->transform().localScale().x, 1.0f);
    // 13 frames are 0.217 s, just short of the wait; two more make 0.25 s, just past it.
    StepFrames(world, 13);  // 0.6 x 0.4 s = 0.24 s
    EXPECT_FALSE(construction->built());
    StepFrames(world, 2);
    ASSERT_TRUE(construction->built());
    EXPECT_EQ(gm->levelIndex, 1);
    EXPECT_TRUE(eng::Tween::IsTweening(builtObject->transform())) << "punched";
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(common->noiseAmplitudeGain, 1.5f);
    // The kick spot's height is left out of the comparison; only x and z must match it.
    EXPECT_FLOAT_EQ(position().x, -6);
    EXPECT_FLOAT_EQ(position().z, 6);
    EXPECT_GT(fence->transform().localScale().x, 0.0f);
    // The fence is still shrinking 0.2 s after the build and must be at zero by 0.55 s.
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(fence->transform().localScale().x, 0.0f);

    // Restored complete: built at once, with its reveal, and none of the effects.
    eng::World restarted;
    BuildConstruction(restarted, 10, setUp);
    restarted.Step();
    EXPECT_TRUE(construction->built());
    EXPECT_FALSE(construction->gameObject().activeSelf());
    EXPECT_TRUE(builtObject->activeSelf());
    EXPECT_EQ(gm->levelIndex, 1);
    // 990 is the wallet after the one payment, so restoring a finished construction does not
    // charge for it again.
    EXPECT_EQ(Money(), 990);
    EXPECT_FALSE(eng::Tween::IsTweening(builtObject->transform()));
    // The parts drop in again: the first is on its way, the others wait above their places.
    EXPECT_GT(builtObject->transform().GetChild(0)->localPosition().y, 9.0f);
    for (int i = 1; i < 3; ++i) {
        EXPECT_FALSE(builtObject->transform().GetChild(i)->object().activeSelf());
        EXPECT_FLOAT_EQ(builtObject->transform().GetChild(i)->localPosition().y, 10.0f);
    }
    // Long enough for a shake or a kick to show, as both did within 0.2 s of the paid build.
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(common->noiseAmplitudeGain, 0.0f);
    EXPECT_FLOAT_EQ(position().x, 0);
    StepSeconds(1.0);
    for (const eng::Transform* part : builtObject->transform().children()) {
        EXPECT_TRUE(part->object().activeSelf());
        EXPECT_FLOAT_EQ(part->localPosition().y, 0.0f);
    }
}

TEST_F(ConstructionTest, PartsDropInOneAfterAnotherEachTimeTheBuiltObjectIsShown) {
    BuildConstruction(10);
    world.Step();
    // Set while the object is still hidden, since showing it starts the sequence. Nothing is paid
    // here: SetActive alone must bring the parts in.
    reveal->interval = 0.5f;
    builtObject->SetActive(true);
    auto shown = [&] {
        int n = 0;
        for (const eng::Transform* part : builtObject->transform().children())
            n += part->object().activeSelf();
        return n;
    };
    // The first part appears at once, the second after 0.5 s and the third after 1 s. The checks
    // at 0.45 s and 0.55 s close in on the second from both sides.
    EXPECT_EQ(shown(), 1);
    StepSeconds(0.45);
    EXPECT_EQ(shown(), 1);
    EXPECT_FLOAT_EQ(builtObject->transform().GetChild(0)->localPosition().y, 0.0f);
    StepSeconds(0.1);
    EXPECT_EQ(shown(), 2);
    StepSeconds(1.0);
    EXPECT_EQ(shown(), 3);
}

TEST_F(ConstructionTest, TheFillerShowsThePaidShareAndAFreeConstructionIsBuiltAtStart) {
    struct Case {
        int price, paid;
        float fill;
        bool built;
    };
    // A price of 0 must give a share of 1, not a division by zero. 50 of 100 gives 0.5, and 100 of
    // 100 is built without the player coming near.
    for (Case c :
         {Case{0, 0, 1, true}, Case{100, 0, 0, false}, Case{100, 50, 0.5f, false}, Case{100, 100, 1, true}}) {
        SCOPED_TRACE(c.price * 1000 + c.paid);
        store->DeleteAll();
        // The amount has to be in the store before the scene starts, because it is read back then.
        // For 0 the key is left absent, as in a first game.
        if (c.paid) store->SetInt("ShopconstructionHaveItems", c.paid);
        eng::World fresh;
        BuildConstruction(fresh, c.price);
        StepFrames(fresh, 20);
        EXPECT_FLOAT_EQ(construction->priceFiller->fillAmount, c.fill);
        EXPECT_FLOAT_EQ(construction->PaidFraction(), c.fill);
        EXPECT_EQ(construction->built(), c.built);
        EXPECT_EQ(builtObject->activeSelf(), c.built);
    }
}

TEST_F(ConstructionTest, ALevelLockShowsItsLevelAndRefusesMoneyWhileLevelZeroUnlocksAtStart) {
    for (int level : {0, 2}) {
        SCOPED_TRACE(level);
        store->DeleteAll();
        eng::World fresh;
        BuildConstruction(fresh, 100, [level](Construction& c) {
            c.needsUnlock = true;
            c.unlockLevelIndex = level;
        });
        fresh.Step();
        // Only level 0 is reached at the start, so the lock for level 2 stays shut and its
        // unlocked key stays unwritten.
        const bool open = level == 0;
        EXPECT_EQ(construction->unlocked, open);
        EXPECT_EQ(store->HasKey("Shopunlocked"), open);
        EXPECT_EQ(construction->priceBoxObj->activeSelf(), open);
        EXPECT_EQ(construction->lockBoxObj->activeSelf(), !open);
        EXPECT_EQ(construction->unlockTxt->text, "Lvl. " + std::to_string(level));
        // Half a second on the pad pays several chunks when open; when locked the wallet must stay
        // at 1000.
        player->transform().SetPosition(kPadAt + eng::Vec3(0, 0.02f, 0));
        StepFrames(fresh, 30);
        EXPECT_EQ(Money() < 1000, open);
    }
}

// A build step whose point names its plate is completed by that plate alone: another plate that is paid in
// full while the step waits is built, and the step still asks for its own.
TEST_F(ConstructionTest, BuildingCompletesTheTutorialsBuildStepsAndStep13ShowsTheUpgradeHint) {
    enum class Asks { Any, This, Other };
    struct Case {
        int step;
        Asks asks;
        bool completes;
        bool upgradeBoughtEarlier = false;  // the step after 13 is done as it starts: no hint for it
    };
    // Steps 1, 10 and 13 are completed by a build and step 5 is not. With a named plate, the same
    // three complete for this plate and stay put for another.
    for (Case c : {Case{1, Asks::Any, true}, Case{10, Asks::Any, true}, Case{13, Asks::Any, true},
                   Case{5, Asks::Any, false}, Case{1, Asks::This, true}, Case{13, Asks::This, true},
                   Case{1, Asks::Other, false}, Case{10, Asks::Other, false}, Case{13, Asks::Other, false},
                   Case{13, Asks::Any, true, true}}) {
        SCOPED_TRACE(c.step);
        SCOPED_TRACE(static_cast<int>(c.asks));
        store->DeleteAll();
        eng::World fresh;
        TutorialController* tutorial = nullptr;
        eng::Object* hand = nullptr;
        BuildConstruction(fresh, 10, [&](Construction& built) {
            eng::World& w = built.world();
            tutorial = &AddTutorialAt(w, c.step);
            if (c.asks != Asks::Any)
                CompletedOnlyBy(*tutorial, c.step,
                                c.asks == Asks::This ? built.gameObject() : w.CreateObject("OtherPlate"));
            if (c.upgradeBoughtEarlier)
                tutorial->gameObject().Find("Step14")->GetComponent<TutorialPoint>()->doneBefore = [] {
                    return true;
                };
            hand = &w.CreateObject("PointingHand");
            // Hidden at first, so finding it active later means that finishing step 13 showed it.
            hand->SetActive(false);
            gm->pointingHand = eng::Ref<eng::Object>(*hand);
        });
        fresh.Step();
        player->transform().SetPosition(kPadAt + eng::Vec3(0, 0.02f, 0));
        StepFrames(fresh, 30);
        // The plate is built in every case, so a tutorial that does not move on has refused the
        // build itself, not missed a payment.
        ASSERT_TRUE(construction->built());
        EXPECT_EQ(tutorial->activeTutorialIndex,
                  c.completes ? c.step + (c.upgradeBoughtEarlier ? 2 : 1) : c.step);
        EXPECT_EQ(hand->activeSelf(), c.completes && c.step == 13 && !c.upgradeBoughtEarlier);
    }
}

}  // namespace
}  // namespace game::test
