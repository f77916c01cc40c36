// Pictures of the first-run tutorial as a new player sees it, for a person to look at: with CHECKPOINT_SHOTS
// set to a folder, the scripted new player saves a frame at the starting cash, at the first decision (the
// hand on YES) and at the search in the police zone, then on the way to later steps' spots and at the end.
// Without it the test is skipped.
#include <gtest/gtest.h>

#include <functional>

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

// Frames just after some steps begin, and after the last: where the arrow points and what the banner
// leaves in view (the barrier's pad up the screen, the edge arrow toward the exchange and toward the upgrade
// station far off, and the closing line).
TEST_F(TutorialShotsTest, TheWayToEachStepsSpotAndTheClosingLine) {
    const struct {
        int step;
        const char* name;
    } shots[] = {{4, "tutorial-4-open-barrier"},
                 {10, "tutorial-5-edge-arrow"},
                 {13, "tutorial-6-upgrade-station"},
                 {game::TutorialController::kFinishedIndex, "tutorial-7-done"}};
    world.BuildScene(scenes::BuildGameScene, "Game");
    world.Step();
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.step);
        ASSERT_TRUE(PlayUntil([&] { return Step() >= shot.step; }));
        for (int i = 0; i < 30; ++i) player.Frame();
        Shot(shot.name);
    }
}

}  // namespace
}  // namespace app::test
