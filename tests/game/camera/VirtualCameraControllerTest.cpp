#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/camera/CameraTestScene.h"

namespace game::test {
namespace {

using eng::test::ExpectNear;

using VirtualCameraControllerTest = CameraScene;

// An offset is the camera's position minus the player's. With the player at (1, 0, 2), the second
// camera at (4, 12, -6) gives (3, 12, -8).
TEST_F(VirtualCameraControllerTest, StartGathersTheMainCamerasAndMakesTheChosenSetUpLive) {
    Build([&](eng::World&) {
        player->transform().SetPosition({1, 0, 2});
        // Picks the second set-up, so the checks below fail if the first one in the list is made
        // live regardless.
        follow->firstCameraHelperIndex = 1;
    });
    world.Step();

    EXPECT_EQ(VirtualCameraController::instance.get(), controller);
    for (auto* cam : {gameplay, gameplay2}) EXPECT_EQ(cam->transform().parent(), &holder->transform());
    ExpectNear(gameplay2->transform().position(), {4, 12, -6});  // world pose kept
    ExpectNear(controller->mainCameraHelpersList[0].offset, {-1, 10, -10});
    ExpectNear(controller->mainCameraHelpersList[1].offset, {3, 12, -8});
    EXPECT_EQ(gameplay2->priority(), 1);
    EXPECT_EQ(gameplay->priority(), 0);
    EXPECT_EQ(common->priority(), 0);
    EXPECT_EQ(controller->activeCameraHelper().virtualCam.get(), gameplay2);
    EXPECT_EQ(follow->targetCamera(), &gameplay2->transform());
    ExpectNear(follow->offset(), {3, 12, -8});
    EXPECT_EQ(Live(), "Gameplay2");
}

// Equal priorities go to the camera raised last: a decision camera at 1 takes the view from the gameplay
// camera at 1 and gives it back at 0; a spot does the same through the common camera.
TEST_F(VirtualCameraControllerTest, TheCameraRaisedLastToTheSharedPriorityDrivesTheView) {
    Build();
    world.Step();
    eng::Transform* spot = &world.CreateObject("Spot").transform();
    spot->SetPosition({7, 3, 7});
    spot->SetEulerAngles({30, 45, 0});

    // The rows form one sequence: each starts from the priorities the rows before it left behind,
    // so their order matters.
    struct Row {
        const char* what;
        std::function<void()> act;
        const char* live;
    };
    const std::vector<Row> rows = {
        {"decision raised to 1", [&] { decision->SetPriority(1); }, "Decision"},
        {"decision dropped to 0", [&] { decision->SetPriority(0); }, "Gameplay"},
        {"other set-up made live", [&] { follow->SetTargetChar(controller->mainCameraHelpersList[1]); },
         "Gameplay2"},
        {"decision over the new set-up", [&] { decision->SetPriority(1); }, "Decision"},
        {"spot shown over the decision", [&] { controller->ChangeCameraToCommonTarget(*spot); }, "Common"},
        {"decision dropped during the spot", [&] { decision->SetPriority(0); }, "Common"},
        {"view given back the next frame", [&] { controller->RemoveCameraFromTarget(0); }, "Gameplay2"},
    };
    for (const Row& row : rows) {
        row.act();
        // The live camera is read after a step, once the frame has taken up the new priorities.
        world.Step();
        EXPECT_EQ(Live(), row.live) << row.what;
    }
    ExpectNear(common->transform().position(), {7, 3, 7});
    // Making the second set-up live lowered the first one's camera, and giving the view back from
    // the spot must not raise it again.
    EXPECT_EQ(gameplay->priority(), 0);
}

// Spots show one after another, each for transitionSeconds of real time and a 1 s gap, also while the game
// is paused; a spot queued during another does not restart the routine.
class SpotQueueTest : public CameraScene, public ::testing::WithParamInterface<bool> {};

TEST_P(SpotQueueTest, QueuedSpotsAreShownOneAfterAnother) {
    Build([&](eng::World&) { controller->transitionSeconds = 2.0f; });
    world.paused = GetParam();
    world.Step();
    auto& a = world.CreateObject("SpotA").transform();
    // The spots lie on opposite sides of x = 0; the sign of the common camera's x tells below
    // which one is shown.
    a.SetPosition({-5, 4, 0});
    auto& b = world.CreateObject("SpotB").transform();
    b.SetPosition({5, 4, 0});

    const double t0 = world.realTime();
    controller->StartCameraTransitionToCommonCameraHelperRoutine(a);
    EXPECT_TRUE(controller->camTransitionInProgress());
    // The view over time, one entry per change: what is shown and from when.
    std::vector<std::pair<std::string, double>> shown;
    // Runs for 9 s although the last change is due at 5 s, so a spot shown twice would add entries
    // and fail the size check.
    for (int frame = 0; frame < 60 * 9; ++frame) {
        // Frame 30 is 0.5 s in, while the first spot is still showing. A restart of the routine
        // would move the first change from 2.0 s to about 2.5 s.
        if (frame == 30) controller->StartCameraTransitionToCommonCameraHelperRoutine(b);
        world.Step();
        std::string now = Live();
        if (now == "Common") now += common->transform().position().x < 0 ? "@A" : "@B";
        if (shown.empty() || shown.back().first != now) shown.emplace_back(now, world.realTime() - t0);
    }
    // Spot A shows from the first frame to 2 s, the gap lasts to 2 + 1 = 3 s, and spot B shows to
    // 3 + 2 = 5 s.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].first, "Common@A");
    EXPECT_EQ(shown[1].first, "Gameplay");
    EXPECT_NEAR(shown[1].second, 2.0, 0.05);
    EXPECT_EQ(shown[2].first, "Common@B");
    EXPECT_NEAR(shown[2].second, 3.0, 0.05);
    EXPECT_EQ(shown[3].first, "Gameplay");
    EXPECT_NEAR(shown[3].second, 5.0, 0.05);
    EXPECT_FALSE(controller->camTransitionInProgress());
    EXPECT_TRUE(controller->targetesList().empty());
}

INSTANTIATE_TEST_SUITE_P(GameTime, SpotQueueTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Paused" : "Running"; });

// The gain is the amplitude from the delay on and 0 one second later; an earlier shake's end stills a later
// one that is still running.
struct ShakeCase {
    const char* name;
    struct Shake {
        // Counted like the sampled frames; the shake is started after that frame's step.
        int startFrame;
        float amplitude;
        float delay;
    };
    std::vector<Shake> shakes;
    std::vector<std::pair<int, float>> gainAtFrame;  // frames counted from the first shake's start
    friend void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }
};

class ShakeTest : public CameraScene, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakeTest, ShakeSetsTheNoiseGainForOneSecond) {
    const ShakeCase& c = GetParam();
    Build();
    world.Step();
    // Carries on from one sample to the next instead of starting over, so gainAtFrame must be in
    // ascending order.
    int frame = 0;
    for (const auto& [at, gain] : c.gainAtFrame) {
        for (; frame <= at; ++frame) {
            // Frame 0 takes no step, so a shake without delay has to set the gain within the
            // StartShake call itself.
            if (frame > 0) world.Step();
            for (const auto& s : c.shakes)
                if (s.startFrame == frame)
                    controller->StartShake(eng::Ref<eng::VirtualCamera>(*common), s.amplitude, s.delay);
        }
        EXPECT_FLOAT_EQ(common->noiseAmplitudeGain, gain) << "frame " << at;
    }
    // The shakes were given the common camera; another camera's noise must stay untouched.
    EXPECT_FLOAT_EQ(gameplay->noiseAmplitudeGain, 0);
}

// Delayed: 0.5 s is 30 frames, so the gain is 2 from frame 30 to 89 and 0 at 90. Overlapping: the
// first shake ends at frame 60 and sets the gain to 0, although the second, started at 30, would
// last until 90.
INSTANTIATE_TEST_SUITE_P(
    Shakes, ShakeTest,
    ::testing::Values(
        ShakeCase{"NoDelay", {{0, 1.5f, 0}}, {{0, 1.5f}, {59, 1.5f}, {60, 0}, {120, 0}}},
        ShakeCase{"Delayed", {{0, 2.0f, 0.5f}}, {{0, 0}, {29, 0}, {30, 2.0f}, {89, 2.0f}, {90, 0}}},
        ShakeCase{"AmplitudeZero", {{0, 0, 0}}, {{0, 0}, {60, 0}}},
        ShakeCase{"Overlapping", {{0, 1.0f, 0}, {30, 3.0f, 0}}, {{29, 1.0f}, {30, 3.0f}, {60, 0}, {90, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
