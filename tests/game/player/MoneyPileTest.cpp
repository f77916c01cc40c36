/*
 * Follows a pile of money from its saved amount to the player's wallet. A pile's fill decides how
 * many of its bundles are shown, while moneyInStack is what it pays out. Collecting sets the fill
 * to 0 at once and shrinks a copy of the pile; only when the shrink ends is the money credited,
 * the store updated and a pop-up shown. BuildPile makes the scene, Pay stands for a paying vehicle
 * and WalkIn puts the player on the pile. The store outlives a world, so tests with several cases
 * empty it first.
 */
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/player/MoneyAppearEffect.h"
#include "game/player/MoneyPile.h"
#include "game/player/PlayerTestScene.h"
#include "game/player/PopUpLabel.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialTestSupport.h"

namespace game::test {
namespace {

class MoneyPileTest : public PlayerScene {
protected:
    // A pile named "LanePile" at (4, 0, 4) with `bundles` bundles 0.1 apart in height; `tutorialStep` < 0
    // leaves the tutorial controller out.
    void BuildPile(eng::World& into, int bundles, int tutorialStep = -1) {
        // Sets pile anew for each world. tutorial is assigned only when a step is given and
        // otherwise keeps its old value.
        Build(into, [&](eng::World& w) {
            auto& o = w.CreateObject("LanePile");
            o.transform().SetPosition({4, 0, 4});
            auto& box = o.AddComponent<eng::BoxCollider>();
            box.size = {1.5f, 1, 1.5f};
            box.SetIsTrigger(true);
            pile = &o.AddComponent<MoneyPile>();
            for (int i = 0; i < bundles; ++i) {
                auto& b = w.CreateObject("Bundle" + std::to_string(i), &o);
                b.SetActive(false);  // the pile shows them
                // Ten bundles reach from height 0 to 0.9; the tests work out landing points from
                // this spacing.
                b.transform().SetLocalPosition({0, 0.1f * static_cast<float>(i), 0});
                b.AddComponent<MoneyAppearEffect>();
            }
            if (tutorialStep >= 0) {
                tutorial = &AddTutorialAt(w, tutorialStep);
            }
            auto& popUp = w.CreateObject("MoneyPopUp", &w.templates());
            popUp.AddComponent<eng::UiRect>();
            popUp.AddComponent<PopUpLabel>();
            // The order of these two children matters: the collect test reads the amount from
            // child 1.
            w.CreateObject("Icon", &popUp);
            w.CreateObject("Amount", &popUp).AddComponent<eng::Text>();
            gm->moneyPopUp = eng::Ref<eng::Object>(popUp);
        });
    }
    // One flag per bundle from the bottom up. It relies on the pile having no children other than
    // its bundles.
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (eng::Transform* t : pile->transform().children()) out.push_back(t->object().activeSelf());
        return out;
    }
    int Money() const { return gm->resourcesManager.moneyCount; }
    // Finds the label by its component among the in-game panel's children and returns null when
    // there is none, which is how a test sees that it has gone.
    eng::Object* PopUp(eng::World& w) const {
        auto& panel = w.FindObject("Canvas")->Find("InGamePanel")->transform();
        for (eng::Transform* t : panel.children())
            if (t->object().GetComponent<PopUpLabel>()) return &t->object();
        return nullptr;
    }
    // A vehicle's fee: the bundle lands, then the amount is added and saved.
    void Pay(int amount, float share) {
        // Fill and amount are raised separately, so the caller picks a share that suits the
        // amount. What is saved is the new total and not the single fee.
        pile->fill += share;
        pile->moneyInStack += amount;
        store->SetInt("LanePile", pile->moneyInStack);
    }
    void WalkIn(eng::World& w) {
        // Places the player straight inside the trigger box; the step lets the pile notice.
        player->transform().SetPosition({4, 0.02f, 4});
        w.Step();
    }

    MoneyPile* pile = nullptr;
    TutorialController* tutorial = nullptr;
};

TEST_F(MoneyPileTest, ShowsTheShareOfItsBundlesItsSavedAmountFills) {
    struct Case {
        int saved;
        int shown;
    };
    // 1000 fills the pile. 500 gives a fill of 0.5 and 5 of 10 bundles; 50 gives 0.05, half a
    // bundle, which is rounded up to 1. 2500 gives a fill of 2.5, which is kept as it is although
    // only 10 bundles exist to show.
    for (Case c : {Case{0, 0}, Case{500, 5}, Case{1000, 10}, Case{2500, 10}, Case{50, 1}}) {
        SCOPED_TRACE(c.saved);
        store->DeleteAll();
        // A saved amount of 0 is tested as a missing key.
        if (c.saved) store->SetInt("LanePile", c.saved);
        eng::World fresh;
        BuildPile(fresh, 10);
        fresh.Step();
        EXPECT_EQ(pile->moneyInStack, c.saved);
        EXPECT_FLOAT_EQ(pile->fill, c.saved / 1000.0f);
        std::vector<bool> expected(10, false);
        for (int i = 0; i < c.shown; ++i) expected[static_cast<std::size_t>(i)] = true;
        EXPECT_EQ(Shown(), expected);
        // Money flies to the highest bundle shown (the first when none is).
        const int top = c.shown > 0 ? c.shown - 1 : 0;
        EXPECT_NEAR(glm::distance(pile->nextMoneyPosition, eng::Vec3(4, 0.1f * top, 4)), 0, 1e-5f);
    }
}

// Frame after frame, whichever way the fill moves, the pile shows the first bundles its fill covers.
TEST_F(MoneyPileTest, ShowsTheShareOfItsFillAsItRisesAndFallsFromFrameToFrame) {
    BuildPile(world, 10);
    world.Step();
    // Rises, falls, empties, overfills and comes back, so bundles have to be hidden as well as
    // shown.
    for (const float fill : {0.3f, 0.35f, 0.8f, 0.2f, 0.0f, 1.5f, 0.55f, 0.1f}) {
        SCOPED_TRACE(fill);
        pile->fill = fill;
        world.Step();
        std::vector<bool> expected(10, false);
        // Bundle i shows while i is less than fill times 10. 0.35 gives 3.5 and therefore bundles
        // 0 to 3, four in all; 1.5 stops at the tenth.
        for (std::size_t i = 0; static_cast<float>(i) < fill * 10 && i < 10; ++i) expected[i] = true;
        EXPECT_EQ(Shown(), expected);
    }
}

TEST_F(MoneyPileTest, BundlesTurnAtRandomWithinTheRangeAndPopInWhenShown) {
    BuildPile(world, 10);
    // Set before the first step, as the bundles are already turned by the time that step returns.
    pile->rotationRange = 10;
    world.Step();
    for (eng::Transform* t : pile->transform().children()) {
        // Brings the yaw into a signed range, so that 355 degrees counts as -5 and can be compared
        // with the limits.
        const float yaw = eng::math::DeltaAngle(0, t->localEulerAngles().y);
        EXPECT_GE(yaw, -10.5f);
        EXPECT_LE(yaw, 9.5f);
    }
    eng::Transform& first = *pile->transform().GetChild(0);
    // The bundle's own random turn, to which the pop-in must return.
    const eng::Quat rest = first.localRotation();
    // A tenth of ten bundles: only the first one appears.
    pile->fill = 0.1f;
    world.Step();
    EXPECT_TRUE(first.object().activeSelf());
    EXPECT_GT(eng::math::Angle(first.localRotation(), rest), 20.0f);  // turned away, bouncing back
    StepFrames(world, 100);
    EXPECT_LT(eng::math::Angle(first.localRotation(), rest), 0.01f);
    EXPECT_NEAR(glm::distance(first.localScale(), eng::Vec3(1)), 0, 1e-4f);
}

TEST_F(MoneyPileTest, WalkingInCollectsFromTutorialStepFourOnAndCompletesOnlyTheStepThatAsksForThisPile) {
    enum class Asks { Any, This, Other };
    struct Case {
        int step;  // -1: no tutorial in the scene
        bool collects;
        int stepAfter;
        Asks asks = Asks::Any;  // which pile the step's point waits for
    };
    // Step 3 is too early and the money stays. Step 4 collects without moving the tutorial on,
    // while 5 and 12 collect and advance by one. With Asks::Other the money is still collected but
    // the step stays where it is.
    for (Case c : {Case{3, false, 3}, Case{4, true, 4}, Case{5, true, 6}, Case{12, true, 13},
                   Case{-1, true, -1}, Case{5, true, 6, Asks::This}, Case{12, true, 13, Asks::This},
                   Case{5, true, 5, Asks::Other}, Case{12, true, 12, Asks::Other}}) {
        SCOPED_TRACE(c.step);
        // The step number repeats between cases, so the trace needs the asked pile as well.
        SCOPED_TRACE(static_cast<int>(c.asks));
        store->DeleteAll();
        store->SetInt("LanePile", 300);
        eng::World fresh;
        // The case without a tutorial would otherwise keep a pointer into the previous case's
        // destroyed world.
        tutorial = nullptr;
        BuildPile(fresh, 10, c.step);
        // Dereferences the tutorial, so a case that names a pile must also give a step of 0 or
        // more.
        if (c.asks != Asks::Any)
            CompletedOnlyBy(*tutorial, c.step,
                            c.asks == Asks::This ? pile->gameObject() : fresh.CreateObject("OtherPile"));
        fresh.Step();
        WalkIn(fresh);
        StepFrames(fresh, 30);
        EXPECT_EQ(Money(), c.collects ? 300 : 0);
        EXPECT_EQ(pile->moneyInStack, c.collects ? 0 : 300);
        // The fallback of -1 tells a saved 0 from a missing key.
        EXPECT_EQ(store->GetInt("LanePile", -1), c.collects ? 0 : 300);
        EXPECT_EQ(Shown()[0], !c.collects);
        if (tutorial) {
            EXPECT_EQ(tutorial->activeTutorialIndex, c.stepAfter);
        }
    }
}

TEST_F(MoneyPileTest, PaysWhatThePileHoldsWhenTheShrinkEndsWithAPopUp) {
    store->SetInt("LanePile", 500);
    BuildPile(world, 10);
    world.Step();
    pile->Collect();
    EXPECT_FLOAT_EQ(pile->fill, 0.0f);
    // Exists as soon as Collect returns, without a step.
    eng::Object* centre = world.FindObject("MoneyPileCentre");
    ASSERT_NE(centre, nullptr);
    // The centre sits on the last bundle, 9 times 0.1 up, even though only five of the ten were
    // shown.
    EXPECT_NEAR(glm::distance(centre->transform().position(), eng::Vec3(4, 0.9f, 4)), 0,
                1e-5f);  // the last bundle
    ASSERT_EQ(centre->childCount(), 1);
    eng::Object& copy = *centre->Child(0);
    // The copy is there to be looked at: with its pile and its collider switched off it cannot act
    // as a second pile.
    EXPECT_FALSE(copy.GetComponent<MoneyPile>()->enabled());
    EXPECT_FALSE(copy.GetComponent<eng::BoxCollider>()->enabled());

    StepFrames(world, 6);
    // The amount is read when the shrink ends, so this fee is included: 500 + 20 = 520. The fill
    // it added is cleared again as well.
    Pay(20, 0.1f);  // a vehicle pays during the shrink
    StepFrames(world, 6);
    // Twelve frames in, the shrink is still running and nothing has been credited.
    EXPECT_EQ(Money(), 0);
    StepFrames(world, 10);
    EXPECT_EQ(Money(), 520);
    EXPECT_EQ(pile->moneyInStack, 0);
    EXPECT_FLOAT_EQ(pile->fill, 0.0f);
    EXPECT_EQ(store->GetInt("LanePile", -1), 0);
    EXPECT_EQ(store->GetInt("moneyCount", -1), 520);
    EXPECT_EQ(world.FindObject("MoneyPileCentre"), nullptr);  // the copy went with it
    eng::Object* popUp = PopUp(world);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->Child(1)->GetComponent<eng::Text>()->text, "+520");
    StepFrames(world, 60);
    EXPECT_EQ(PopUp(world), nullptr);  // the label removed itself
}

TEST_F(MoneyPileTest, AnEmptyPileOrASecondTouchCollectsNothing) {
    BuildPile(world, 10);
    world.Step();
    pile->Collect();
    // With nothing in the pile no shrink is started at all.
    EXPECT_EQ(world.FindObject("MoneyPileCentre"), nullptr);
    Pay(40, 0.04f);
    pile->Collect();
    pile->Collect();  // again during the shrink: the second run credits nothing more
    StepFrames(world, 30);
    // 40 and not 80: the first run to end empties the pile, so nothing is left for the second.
    EXPECT_EQ(Money(), 40);
}

TEST_F(MoneyPileTest, APileWithAnyNumberOfBundlesIsPaidIntoAndCollected) {
    struct Case {
        int bundles;
        float landingHeight;  // half shown: the highest shown bundle, or the pile itself without bundles
    };
    // The saved 500 is half of a full pile. Of ten bundles five show and the highest is number 4,
    // at 0.4. A single bundle is half covered, which rounds up to shown, at height 0. Without
    // bundles the pile's own position is used.
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{10, 0.4f}}) {
        const int bundles = c.bundles;
        SCOPED_TRACE(bundles);
        store->DeleteAll();
        store->SetInt("LanePile", 500);
        eng::World fresh;
        BuildPile(fresh, bundles);
        fresh.Step();
        EXPECT_NEAR(glm::distance(pile->nextMoneyPosition, eng::Vec3(4, c.landingHeight, 4)), 0, 1e-5f);
        Pay(gm->incomeValue, 0.1f);
        fresh.Step();
        pile->Collect();
        // No last bundle to sit on, so the centre falls back to the pile's position.
        if (bundles == 0) {
            eng::Object* centre = fresh.FindObject("MoneyPileCentre");
            ASSERT_NE(centre, nullptr);
            EXPECT_EQ(centre->transform().position(), eng::Vec3(4, 0, 4));
        }
        StepFrames(fresh, 30);
        // The saved 500 and the one fee are both paid out, whatever the number of bundles.
        EXPECT_EQ(Money(), 500 + gm->incomeValue);
        EXPECT_EQ(store->GetInt("LanePile", -1), 0);
    }
}

}  // namespace
}  // namespace game::test
