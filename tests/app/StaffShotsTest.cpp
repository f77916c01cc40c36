// Pictures of the staff in the game scene, for a person to look at: with CHECKPOINT_SHOTS set to a folder,
// a run with the first lane's team hired saves the search assistant scanning, an assistant asleep at the
// seats (and seen through the HUD from further south), and the boss's speech box when the second lane opens.
// Without it the test is skipped.
#include <gtest/gtest.h>

#include <functional>

#include "SceneShotsTest.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Text.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/customs/Customs.h"
#include "game/player/PlayerController.h"
#include "game/staff/Assistant.h"
#include "game/staff/CEO.h"
#include "scenes/GameScene.h"
#include "scenes/SavedProgress.h"
#include "scenes/StaffLayout.h"

namespace app::test {
namespace {

namespace progression = scenes::progression;

class StaffShotsTest : public SceneShotsTest {
protected:
    void Start(bool secondLane) {
        for (const auto& site : {progression::kScannerStation, progression::kContrabandExchange,
                                 progression::kUpgradeStation, progression::kGoodsExchange})
            game::test::SaveBuilt(site);
        if (secondLane) game::test::SaveBuilt(progression::kCarLane2);
        game::SaveSystemManager::SaveField(game::SavedKeys::kTutorialIndex, 15);
        game::SaveSystemManager::SaveField(game::SavedKeys::kExchangeBuilding, true);
        game::SaveSystemManager::SaveField(game::SavedKeys::kReachedTrainShow, true);
        game::SaveSystemManager::SaveField(game::SavedKeys::kReachedDonut, true);  // no views in the way
        for (const char* spot : {"CarLane1SearchHirePay", "CarLane1GateHirePay", "CarLane1PoliceHirePay"})
            game::test::SaveBuilt({spot, 1000});
        world.BuildScene(scenes::BuildGameScene, "Game");
        world.Step();
        lane = world.FindObject("CarLane1")->GetComponent<game::Customs>();
    }
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (int i = static_cast<int>(seconds * 60); i > 0 && !done(); --i) world.Step();
        return done();
    }
    void StepSeconds(double seconds) {
        for (int i = static_cast<int>(seconds * 60); i > 0; --i) world.Step();
    }
    void PutPlayer(const eng::Vec3& at) { game::PlayerController::instance->transform().SetPosition(at); }

    game::Customs* lane = nullptr;
};

TEST_F(StaffShotsTest, TheTeamAtWorkAnAssistantAsleepAndTheBossSpeaking) {
    Start(false);
    game::Assistant& search = *lane->searchAssistant;
    const eng::Vec3 pad = search.myTrigger->position();
    PutPlayer({-4.0f, 0.2f, 4.0f});
    auto onPad = [&] {
        const eng::Vec3 p = search.transform().position();
        return search.hired() && glm::distance(eng::Vec2(p.x, p.z), eng::Vec2(pad.x, pad.z)) < 0.3f;
    };
    ASSERT_TRUE(StepUntil(onPad, 60));
    StepSeconds(0.6);
    Shot("staff-1-at-work");

    ASSERT_TRUE(StepUntil([&] { return search.asleep(); }, 120));
    PutPlayer(scenes::staff::SeatAt(0) + eng::Vec3(3.5f, 0.2f, -9.0f));
    StepSeconds(2.5);
    Shot("staff-2-asleep");
    // Further south, at the upgrade station, the benches are at the top of the screen under the HUD.
    PutPlayer(scenes::staff::SeatAt(0) + eng::Vec3(3.5f, 0.2f, -12.0f));
    StepSeconds(2.5);
    Shot("after-asleep-under-hud");
}

TEST_F(StaffShotsTest, TheBossSpeaksWhenTheSecondLaneOpens) {
    Start(true);
    game::CEO* boss = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (boss = world.FindObjectOfType<game::CEO>()) != nullptr; }, 5));
    ASSERT_TRUE(StepUntil([&] { return boss->TextComponent->text.size() > boss->text.size() * 3 / 4; }, 40));
    Shot("staff-3-boss");
}

}  // namespace
}  // namespace app::test
