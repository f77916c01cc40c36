#include <string>
#include <vector>

#include "game/camera/CameraTestScene.h"

namespace game::test {
namespace {

constexpr const char* kNotFound = "<color=red><b>Camera Not Found!</b></color>";

class TransitionManagerTest : public CameraScene {
protected:
    // Slots "Alpha" and "Beta" with the default timings; `tune` adjusts them.
    void BuildSlots(const std::function<void(TransitionManager::CameraSlot&)>& tune = {}) {
        Build([&](eng::World&) {
            transitions().slots = {Slot("Alpha", *alpha), Slot("Beta", *beta)};
            if (tune)
                for (auto& s : transitions().slots) tune(s);
        });
        world.Step();
    }
    // Steps until `cam` reaches priority 50 (at most `limit` real seconds); the real seconds that took.
    double UntilRaised(const eng::VirtualCamera& cam, double limit = 20) {
        const double t0 = world.realTime();
        while (cam.priority() != TransitionManager::kTransitionPriority && world.realTime() - t0 < limit)
            world.Step();
        return world.realTime() - t0;
    }
};

TEST_F(TransitionManagerTest, AnUnknownNameLogsTheErrorAndReturnsMinusOne) {
    BuildSlots();
    for (const char* name : {"Gamma", "alpha", "ALPHA", "Alpha ", ""}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(transitions().DoTransition(name), -1.0f);
        EXPECT_EQ(log.errors, std::vector<std::string>{kNotFound});
        StepReal(0.5);
        EXPECT_FALSE(transitions().active);
        EXPECT_EQ(alpha->priority(), 0);
    }
    LogCapture log;
    EXPECT_EQ(transitions().DoTransition("Alpha"), 0.0f);
    EXPECT_TRUE(log.errors.empty());
}

// Requests made together wait their turn: with the default timings the second camera rises about 5 s after
// the first, once the first has blended back; the order is the order of the requests.
TEST_F(TransitionManagerTest, RequestsInTheSameFrameRunOneAfterAnotherInRequestOrder) {
    BuildSlots();
    const std::pair<eng::VirtualCamera*, eng::VirtualCamera*> orders[] = {{alpha, beta}, {beta, alpha}};
    for (auto [first, second] : orders) {
        SCOPED_TRACE(first->gameObject().name());
        EXPECT_EQ(transitions().DoTransition(first->gameObject().name()), 0.0f);
        EXPECT_EQ(transitions().DoTransition(second->gameObject().name()), 0.0f);

        EXPECT_LT(UntilRaised(*first), 0.05);
        EXPECT_EQ(second->priority(), 0);
        world.Step();
        EXPECT_EQ(Live(), first->gameObject().name());

        EXPECT_NEAR(UntilRaised(*second), 5.0, 0.1);
        EXPECT_EQ(first->priority(), 0);
        world.Step();
        EXPECT_EQ(Live(), second->gameObject().name());
        StepReal(6);
        EXPECT_FALSE(transitions().active);
        EXPECT_EQ(Live(), "Gameplay");
    }
}

// A request during a running transition lowers its camera at once, but its own camera rises only when the
// running routine has ended on its own timing.
TEST_F(TransitionManagerTest, ARequestCutsTheRunningViewShortAndWaitsForItsRoutine) {
    BuildSlots();
    transitions().DoTransition("Alpha");
    UntilRaised(*alpha);
    StepReal(1.5);
    ASSERT_EQ(alpha->priority(), TransitionManager::kTransitionPriority);

    EXPECT_EQ(transitions().DoTransition("Beta"), 0.0f);
    EXPECT_EQ(alpha->priority(), 0);
    EXPECT_FALSE(transitions().currentCamera);
    world.Step();
    EXPECT_EQ(Live(), "Gameplay");
    EXPECT_TRUE(transitions().active);

    // Alpha's routine still runs to its 5 s end; only then does Beta take over.
    EXPECT_NEAR(UntilRaised(*beta), 5.0 - 1.5, 0.1);
    EXPECT_EQ(transitions().currentCamera.get(), beta);
}

// While a transition runs the main camera blends over the slot's duration and the player cannot walk;
// afterwards both are as before, with or without the way back.
class TransitionEndTest : public TransitionManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TransitionEndTest, BlendTimeAndPlayerMovementAreRestored) {
    const bool returnBack = GetParam();
    BuildSlots([&](TransitionManager::CameraSlot& s) {
        s.transitionDuration = 1.5f;
        s.delay = 0.5f;
        s.stayTime = 1.0f;
        s.returnBack = returnBack;
        s.disablePlayerMovement = true;
    });
    transitions().DoTransition("Alpha");
    StepReal(0.25);  // in the delay
    EXPECT_TRUE(transitions().active);
    EXPECT_FLOAT_EQ(brain->defaultBlend, 1.5f);
    EXPECT_TRUE(movement->enabled());
    EXPECT_EQ(alpha->priority(), 0);

    StepReal(0.5);  // raised
    EXPECT_FALSE(movement->enabled());
    EXPECT_EQ(alpha->priority(), TransitionManager::kTransitionPriority);
    EXPECT_EQ(Live(), "Alpha");

    // The end: delay + in + stay, and the way back when there is one.
    const double end = returnBack ? 0.5 + 1.5 + 1.0 + 1.5 : 0.5 + 1.5 + 1.0;
    StepReal(end - 0.75 - 0.1);
    EXPECT_TRUE(transitions().active);
    EXPECT_FALSE(movement->enabled());
    StepReal(0.2);
    EXPECT_FALSE(transitions().active);
    EXPECT_TRUE(movement->enabled());
    EXPECT_FLOAT_EQ(brain->defaultBlend, kSceneBlend);
    EXPECT_EQ(alpha->priority(), returnBack ? 0 : TransitionManager::kTransitionPriority);
    EXPECT_EQ(transitions().currentCamera.get(), returnBack ? nullptr : alpha);
    EXPECT_EQ(Live(), returnBack ? "Gameplay" : "Alpha");

    // A kept camera stays until the next request, which lowers it even when its name matches nothing.
    StepReal(2);
    EXPECT_EQ(Live(), returnBack ? "Gameplay" : "Alpha");
    LogCapture log;
    EXPECT_EQ(transitions().DoTransition("Nothing"), -1.0f);
    EXPECT_EQ(alpha->priority(), 0);
    EXPECT_FALSE(transitions().currentCamera);
    world.Step();
    EXPECT_EQ(Live(), "Gameplay");
}

INSTANTIATE_TEST_SUITE_P(ReturnBack, TransitionEndTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "BlendsBack" : "KeepsTheCamera"; });

TEST_F(TransitionManagerTest, ResetCamerasLowersEverySlotCamera) {
    BuildSlots();
    alpha->SetPriority(50);
    beta->SetPriority(7);
    transitions().ResetCameras();
    EXPECT_EQ(alpha->priority(), 0);
    EXPECT_EQ(beta->priority(), 0);
    EXPECT_EQ(gameplay->priority(), 1);
}

}  // namespace
}  // namespace game::test
