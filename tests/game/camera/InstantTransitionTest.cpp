#include "game/camera/CameraTestScene.h"
#include "game/camera/InstantTransition.h"

namespace game::test {
namespace {

// The request goes out at the end of the frame after the one it starts in: a known name raises its camera
// a frame end later, an unknown one hides the component's object.
class InstantTransitionTest : public CameraScene, public ::testing::WithParamInterface<bool> {};

TEST_P(InstantTransitionTest, RequestsItsTransitionTwoFrameEndsAfterStarting) {
    const bool known = GetParam();
    InstantTransition* instant = nullptr;
    Build([&](eng::World& w) {
        transitions().slots = {Slot("Alpha", *alpha)};
        instant = &w.CreateObject("Instant").AddComponent<InstantTransition>();
        instant->transitionTo = known ? "Alpha" : "Transition Name";
    });
    LogCapture log;
    world.Step();  // starts
    EXPECT_TRUE(instant->gameObject().activeSelf());
    EXPECT_TRUE(log.errors.empty());
    world.Step();  // the request, at this frame's end
    EXPECT_EQ(instant->gameObject().activeSelf(), known);
    EXPECT_EQ(log.errors.size(), known ? 0u : 1u);
    EXPECT_EQ(alpha->priority(), 0);
    world.Step();  // the transition takes the camera at this frame's end
    EXPECT_EQ(alpha->priority(), known ? TransitionManager::kTransitionPriority : 0);
}

INSTANTIATE_TEST_SUITE_P(Names, InstantTransitionTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Known" : "Unknown"; });

}  // namespace
}  // namespace game::test
