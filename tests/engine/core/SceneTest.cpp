/*
 * Walks through one scene change, from a splash scene whose loader asks for the game scene in its
 * start hook. The test steps a frame at a time and checks which objects survive and which hooks of
 * the new scene have run.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"

namespace eng::test {
namespace {

class Loader : public Behaviour<Loader> {
public:
    int target = 1;
    void OnStart() override { world().LoadScene(target); }
};

TEST(Scenes, ALoadTakesEffectAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    World world;
    std::vector<std::string> log;
    world.RegisterScene(0, "Splash", [](World& w) { w.CreateObject("splash").AddComponent<Loader>(); });
    world.RegisterScene(1, "Game", [&](World& w) {
        auto& r = w.CreateObject("player").AddComponent<Recorder>();
        r.label = "player";
        r.log = &log;
    });
    world.LoadSceneNow(0);
    Object& keeper = world.CreateObject("analytics");
    // Without this mark the object would go away with the splash scene it was created in.
    world.MarkPersistent(keeper);
    Ref<Object> keep(keeper);
    EXPECT_EQ(world.activeSceneName(), "Splash");
    world.Step();  // the loader asks in its start; the swap happens at the end of this frame
    EXPECT_EQ(world.activeSceneName(), "Game");
    EXPECT_EQ(world.FindObject("splash"), nullptr);
    EXPECT_TRUE(keep);
    EXPECT_EQ(log, (std::vector<std::string>{"player.create", "player.enable"}));
    world.Step();
    // Entries 0 and 1 are the create and enable from the swap; start had to wait for this next
    // frame.
    EXPECT_EQ(log[2], "player.start");
}

}  // namespace
}  // namespace eng::test
