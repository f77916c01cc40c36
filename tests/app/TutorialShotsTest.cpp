// Pictures of the first-run tutorial as a new player sees it, for a person to look at: with CHECKPOINT_SHOTS
// set to a folder, the scripted new player saves a frame at the starting cash, at the first decision (the
// hand on YES) and at the search in the police zone. Without it the test is skipped.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SceneShotsTest.h"
#include "engine/ui/Button.h"
#include "game/customs/Customs.h"
#include "game/tutorial/TutorialController.h"
#include "scenes/FirstRunPlayer.h"
#include "scenes/GameScene.h"

namespace app::test {
namespace {

class TutorialShotsTest : public SceneShotsTest {
protected:
    // Plays until `done` holds, for at most two minutes of game time.
    bool PlayUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 120 * 60 && !done(); ++i) player.Frame();
        return done();
    }
    void Wait(double seconds) {
        for (int i = static_cast<int>(seconds * 60); i > 0; --i) world.Step();
    }
    static int Step() { return game::TutorialController::ActiveIndex(); }
    game::test::FirstRunPlayer player{world};
};

TEST_F(TutorialShotsTest, TheStartingCashTheFirstDecisionAndTheSearch) {
    world.BuildScene(scenes::BuildGameScene, "Game");
    world.Step();
    Wait(1.0);
    Shot("tutorial-1-cash");

    const game::Customs& lane = *world.FindObjectOfType<game::Customs>();
    const auto yesHint = [&] { return lane.buttonYes->gameObject().Child(1)->activeInTree(); };
    ASSERT_TRUE(PlayUntil([&] { return Step() == 2 && yesHint(); }));
    Wait(0.6);
    Shot("tutorial-2-press-yes");

    ASSERT_TRUE(PlayUntil([&] { return Step() == 8 && lane.policeZoneTrigger->activeSelf(); }));
    const eng::Vec3 ring = player.Target()->position();
    ASSERT_TRUE(PlayUntil([&] {
        const eng::Vec3 d = player.PlayerPosition() - ring;
        return d.x * d.x + d.z * d.z < 0.5f;
    }));
    Wait(0.4);
    Shot("tutorial-3-search");
}

// A frame just after each step begins and one after the last, named tutorial-step-NN: where the arrow
// points and what the banner leaves in view, step by step.
TEST_F(TutorialShotsTest, EveryStepAsItBegins) {
    world.BuildScene(scenes::BuildGameScene, "Game");
    world.Step();
    for (int step = 0; step <= game::TutorialController::kFinishedIndex; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(PlayUntil([&] { return Step() >= step; }));
        for (int i = 0; i < 30; ++i) player.Frame();
        Shot("tutorial-step-" + std::string(step < 10 ? "0" : "") + std::to_string(step));
    }
}

}  // namespace
}  // namespace app::test
