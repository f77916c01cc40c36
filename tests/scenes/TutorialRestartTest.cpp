// The game scene started again on a saved tutorial step: a step that needs a car or boxes a restart did not
// bring back (vehicles and carried goods are not saved) starts again from the scan that brings them, and
// saves that; a step that collects a pile stays while the pile holds money; every other step resumes as
// saved.
#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialPoint.h"
#include "game/tutorial/TutorialStep.h"
#include "scenes/GameScene.h"
#include "scenes/SavedProgress.h"

namespace game::test {
namespace {

using scenes::progression::kContrabandExchange;
using scenes::progression::kScannerStation;
using scenes::progression::kUpgradeStation;

struct Restart {
    TutorialStep saved;
    bool pileHolds;  // the fee pile and the exchange's pile hold money
    TutorialStep resumed;
};

class TutorialRestartTest : public GameTest, public ::testing::WithParamInterface<Restart> {};

TEST_P(TutorialRestartTest, ResumesAtAStepThatCanBeDoneFromWhatIsThere) {
    const Restart& r = GetParam();
    const int saved = Index(r.saved);
    // What the game had built by the time it saved that step.
    if (saved > Index(TutorialStep::BuildScanner)) SaveBuilt(kScannerStation);
    if (saved > Index(TutorialStep::BuildExchange)) SaveBuilt(kContrabandExchange);
    if (saved > Index(TutorialStep::BuildUpgrades)) SaveBuilt(kUpgradeStation);
    const int pile = r.pileHolds ? 20 : 0;
    SaveSystemManager::SaveField(SavedKeys::MoneyPile("CarLane1Pile"), pile);
    SaveSystemManager::SaveField(SavedKeys::MoneyPile("ContrabandExchangePile"), pile);
    SaveSystemManager::SaveField(SavedKeys::kTutorialIndex, saved);

    world.BuildScene(scenes::BuildGameScene, "Game");
    world.Step();
    world.Step();
    EXPECT_EQ(TutorialController::ActiveIndex(), Index(r.resumed));
    EXPECT_EQ(store->GetInt(SavedKeys::kTutorialIndex, -1), Index(r.resumed));
    if (r.resumed == TutorialStep::Finished) return;
    // Shown with its hint, as a step that has just come.
    const TutorialPoint* point = TutorialController::instance->activeTutorialPoint.get();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->tutorialPointIndex, Index(r.resumed));
    EXPECT_TRUE(point->tutorialView->activeSelf());
}

using S = TutorialStep;
INSTANTIATE_TEST_SUITE_P(
    SavedSteps, TutorialRestartTest,
    ::testing::Values(
        Restart{S::PickUpCash, false, S::PickUpCash}, Restart{S::BuildScanner, false, S::BuildScanner},
        Restart{S::ScanFirstCar, false, S::ScanFirstCar}, Restart{S::AcceptFirstCar, true, S::ScanFirstCar},
        Restart{S::OpenBarrier, true, S::ScanFirstCar}, Restart{S::CollectFee, true, S::CollectFee},
        Restart{S::CollectFee, false, S::ScanFirstCar}, Restart{S::ScanSecondCar, false, S::ScanSecondCar},
        Restart{S::RejectSecondCar, true, S::ScanSecondCar}, Restart{S::SearchCar, true, S::ScanSecondCar},
        Restart{S::TakeContraband, true, S::ScanSecondCar}, Restart{S::BuildExchange, true, S::ScanSecondCar},
        Restart{S::SellContraband, true, S::ScanSecondCar},
        Restart{S::CollectExchangeCash, true, S::CollectExchangeCash},
        Restart{S::CollectExchangeCash, false, S::ScanSecondCar},
        Restart{S::BuildUpgrades, false, S::BuildUpgrades}, Restart{S::BuySpeed, false, S::BuySpeed},
        Restart{S::Finished, false, S::Finished}),
    [](const ::testing::TestParamInfo<Restart>& info) {
        return "Saved" + std::to_string(Index(info.param.saved)) + (info.param.pileHolds ? "PileHolds" : "");
    });

}  // namespace
}  // namespace game::test
