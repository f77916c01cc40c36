// The tutorial as the program builds it into the game scene.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/ui/Text.h"
#include "game/GameTestSupport.h"
#include "game/customs/Customs.h"
#include "game/customs/SchlagTrigger.h"
#include "game/player/Indicator.h"
#include "game/player/MoneyPile.h"
#include "game/player/PlayerController.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialMoney.h"
#include "game/tutorial/TutorialPoint.h"
#include "scenes/GameScene.h"

namespace game::test {
namespace {

// Builds the complete game scene afresh for each test and groups its tutorial points by step
// number, so the tests can compare every step's point with the scene object it should stand on.
// SetUp fills the map once and the tests then read it. Messages logged during the build are
// captured too, which lets a test judge the build itself.
class TutorialBuilderTest : public GameTest {
protected:
    // The search runs after the first world step and skips points under a hidden parent, so a
    // point hidden by then would be absent from the map.
    void SetUp() override {
        GameTest::SetUp();
        world.BuildScene(scenes::BuildGameScene, "Game");
        world.Step();
        for (TutorialPoint* p : world.FindObjectsOfType<TutorialPoint>())
            points[p->tutorialPointIndex].push_back(p);
    }
    // Uses at(), so a step without a point throws instead of quietly adding an empty entry, as
    // operator[] would. With duplicates it gives the first one found.
    eng::Vec3 At(int step) const { return points.at(step).front()->transform().position(); }
    eng::test::LogCapture log;  // from before the scene is built
    // Holds a list per step so that duplicates stay visible: two points for step 3 give a list of
    // size 2, and a step with no point has no key.
    std::map<int, std::vector<TutorialPoint*>> points;
};

// Each builder hands its objects over as it makes them: no step is left to a stand-in spot, and renaming an
// object loses no step's target.
TEST_F(TutorialBuilderTest, EveryStepHasTheTargetItsBuilderHandedOver) {
    // rfind from position 0 can match only at the start, so "Tutorial: x" gives 0 and fails, while
    // "x Tutorial:" gives npos and passes.
    for (const std::string& warning : log.warnings)
        EXPECT_EQ(warning.rfind("Tutorial:", 0), std::string::npos) << warning;
    for (const std::string& error : log.errors)
        EXPECT_EQ(error.rfind("Tutorial:", 0), std::string::npos) << error;
    // A step that waits for its own plate or pile is bound to it.
    for (TutorialStep step :
         {TutorialStep::BuildScanner, TutorialStep::CollectFee, TutorialStep::BuildExchange,
          TutorialStep::CollectExchangeCash, TutorialStep::BuildUpgrades}) {
        SCOPED_TRACE(Index(step));
        const TutorialPoint& point = *points.at(Index(step)).front();
        // Fatal, because the next line dereferences the binding.
        ASSERT_TRUE(point.completedBy);
        EXPECT_LT(glm::distance(point.completedBy->transform().position(), At(Index(step))), 0.01f);
    }
}

TEST_F(TutorialBuilderTest, EveryStepHasOneAlwaysActivePointWithAHintAndOnlyTheFirstIsShown) {
    // Counts distinct steps, so a duplicate cannot make up for a missing one; the size check in
    // the loop catches the duplicate itself.
    ASSERT_EQ(points.size(), static_cast<std::size_t>(TutorialController::kFinishedIndex));
    for (const auto& [step, found] : points) {
        SCOPED_TRACE(step);
        ASSERT_EQ(found.size(), 1u);
        const TutorialPoint& p = *found.front();
        // Not under anything a step shows or hides: a hidden parent would hide the point from the search.
        for (const eng::Transform* t = &p.transform(); t; t = t->parent())
            EXPECT_TRUE(t->object().activeSelf());
        ASSERT_TRUE(p.tutorialView);
        const auto* text = p.tutorialView->GetComponentInChildren<eng::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->text.empty());
        // Exactly one hint may be visible at the start, the one for step 0.
        EXPECT_EQ(p.tutorialView->activeSelf(), step == 0);
    }
    TutorialController& tutorial = *TutorialController::instance;
    EXPECT_EQ(tutorial.activeTutorialIndex, 0);
    EXPECT_EQ(tutorial.activeTutorialPoint.get(), points[0].front());
    // The indicator's target is a transform, so the objects that own both sides are compared.
    EXPECT_EQ(&PlayerController::instance->tutorialIndicator->target->object(),
              &points[0].front()->gameObject());
}

TEST_F(TutorialBuilderTest, EachPointStandsWhereItsStepIsDone) {
    const Customs& lane = *world.FindObjectOfType<Customs>();
    auto* cash = world.FindObjectOfType<TutorialMoney>();
    ASSERT_NE(cash, nullptr);
    // Steps 2 and 6 share the scanner pad, since each of them scans a car.
    const struct {
        int step;
        eng::Vec3 spot;
    } cases[] = {
        {0, cash->transform().position()},
        {2, lane.scannerTriggerPoint->transform().position()},
        {4, lane.schlagTrigger->transform().position()},
        {5, lane.moneyPile->transform().position()},
        {6, lane.scannerTriggerPoint->transform().position()},
        {8, lane.policeZoneTrigger->transform().GetChild(0)->position()},
        {9, lane.policeZoneCollector->position()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_LT(glm::distance(At(c.step), c.spot), 0.01f);
    }
    // The construction steps point at their pads.
    for (const auto& [step, site] : std::map<int, std::string>{{1, "ScannerStation1Construction"},
                                                               {10, "ContrabandExchangeConstruction"},
                                                               {13, "UpgradeStationConstruction"}}) {
        SCOPED_TRACE(site);
        eng::Object* pad = nullptr;
        for (eng::Object* root : world.roots())
            if (root->name() == site) pad = root->Find("Pad");
        // Falls back to a site nested under a root when no root of that name gave a pad. Neither
        // search stops at a match, so a later one replaces an earlier one and site names need to
        // be unique.
        if (!pad)
            for (eng::Object* root : world.roots())
                if (eng::Object* holder = root->Find(site)) pad = holder->Find("Pad");
        ASSERT_NE(pad, nullptr);
        EXPECT_LT(glm::distance(At(step), pad->transform().position()), 0.01f);
    }
}

}  // namespace
}  // namespace game::test
