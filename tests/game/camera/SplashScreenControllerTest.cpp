/*
 * Steps a splash scene until another scene takes over and measures how long that took on the real
 * clock. The same run is repeated with the game clock running, paused and slowed, and the result
 * must not change.
 */
#include <ostream>

#include "game/GameTestSupport.h"
#include "game/camera/SplashScreenController.h"

namespace game::test {
namespace {

// The splash leaves for its scene after one second of real time, whatever the game's clock does.
struct ClockCase {
    const char* name;
    bool paused;
    double timeScale;
    friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
};

class SplashScreenControllerTest : public GameTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(SplashScreenControllerTest, LoadsItsSceneAfterOneRealSecond) {
    // Index 2 skips over scene 1, so a controller that just loaded the following scene would end
    // in "Other" and fail.
    world.RegisterScene(0, "Splash", [](eng::World& w) {
        w.CreateObject("Splash").AddComponent<SplashScreenController>().sceneIndexToLoad = 2;
    });
    world.RegisterScene(1, "Other", [](eng::World& w) { w.CreateObject("Other"); });
    world.RegisterScene(2, "Game", [](eng::World& w) { w.CreateObject("Game"); });
    world.paused = GetParam().paused;
    world.timeScale = GetParam().timeScale;
    world.LoadSceneNow(0);

    // The 3 s limit ends the loop when the scene never changes.
    const double t0 = world.realTime();
    while (world.activeSceneName() == "Splash" && world.realTime() - t0 < 3) world.Step();
    EXPECT_EQ(world.activeSceneName(), "Game");
    EXPECT_GE(world.realTime() - t0, 1.0 - 1e-6);
    // Allows two and a half frames at 60 per second for starting and for the scene change.
    EXPECT_LT(world.realTime() - t0, 1.0 + 2.5 / 60);
    EXPECT_NE(world.FindObject("Game"), nullptr);
    EXPECT_EQ(world.FindObject("Splash"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Clocks, SplashScreenControllerTest,
                         ::testing::Values(ClockCase{"Running", false, 1.0}, ClockCase{"Paused", true, 1.0},
                                           ClockCase{"SlowMotion", false, 0.1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
