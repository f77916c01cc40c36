/*
 * Drives a pad by calling TriggerEnter and TriggerExit directly and checks the order of its four
 * events, each of which adds a word to a shared log. An accepted enter logs Enter and starts the
 * wait; the end of the wait logs Stop, after which an exit logs Leave, while an exit before it
 * logs Cancel. Build must come first, and Advance turns seconds into frames so that the wait can
 * run.
 */
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/GameTestSupport.h"
#include "game/player/TriggerPoint.h"

namespace game::test {
namespace {

using Log = std::vector<std::string>;

class TriggerPointTest : public GameTest {
protected:
    void Build(eng::World& into, float delay) {
        into.BuildScene([&](eng::World& w) {
            auto& o = w.CreateObject("Pad");
            o.SetTag("TriggerPoint");
            pad = &o.AddComponent<TriggerPoint>();
            pad->delayOnTriggerPreparing = delay;
            pad->playerIndexList = {0, 2};
            pad->actionAfter_EnterOnTrigger.Add([this] { log.push_back("Enter"); });
            pad->actionAfter_StopOnTrigger.Add([this] { log.push_back("Stop"); });
            pad->actionAfter_CancelPreparingTrigger.Add([this] { log.push_back("Cancel"); });
            pad->actionAfter_LeaveTrigger.Add([this] { log.push_back("Leave"); });
            filler = &w.CreateObject("Fill", &o).AddComponent<eng::Image>();
            pad->fillerImg = eng::Ref<eng::Image>(*filler);
        });
        into.Step();
    }
    static void Advance(eng::World& w, float seconds) {
        // Adding 0.5 rounds to the nearest frame; a plain cast would drop a frame when the product
        // comes out just under a whole number.
        StepFrames(w, static_cast<int>(seconds * 60 + 0.5f));
    }

    TriggerPoint* pad = nullptr;
    eng::Image* filler = nullptr;
    Log log;
};

TEST_F(TriggerPointTest, EnterWaitLeaveAndComeBack) {
    struct Case {
        float delay;
        float exitAfter;
        Log afterExit;  // the log once the player has left
        Log atEnd;      // after entering again and waiting 0.6 s more
    };
    const Case cases[] = {
        // A pad that does not wait completes at once: leaving it is a leave, not a cancel.
        {0.0f, 0.6f, {"Enter", "Stop", "Leave"}, {"Enter", "Stop", "Leave", "Enter", "Stop"}},
        {-1.0f, 0.6f, {"Enter", "Stop", "Leave"}, {"Enter", "Stop", "Leave", "Enter", "Stop"}},
        {0.5f, 0.6f, {"Enter", "Stop", "Leave"}, {"Enter", "Stop", "Leave", "Enter", "Stop"}},
        {0.5f, 0.2f, {"Enter", "Cancel"}, {"Enter", "Cancel", "Enter", "Stop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("delay " + std::to_string(c.delay) + " exit after " + std::to_string(c.exitAfter));
        // The log belongs to the fixture, not to the world, so it would carry over from the row
        // before.
        log.clear();
        eng::World fresh;
        Build(fresh, c.delay);
        pad->TriggerEnter(0);
        Advance(fresh, c.exitAfter);
        pad->TriggerExit(0);
        EXPECT_EQ(log, c.afterExit);
        EXPECT_FALSE(pad->preparing());
        pad->TriggerEnter(0);
        // A pad without a delay has already logged Stop here, so the check for a last entry of
        // Enter applies to waiting pads alone.
        if (c.delay > 0) {
            Advance(fresh, c.delay - 0.1f);
            EXPECT_EQ(log.back(), "Enter");  // the main action waits for the whole delay
        }
        Advance(fresh, 0.6f);
        EXPECT_EQ(log, c.atEnd);
        EXPECT_FALSE(pad->preparing());
    }
}

TEST_F(TriggerPointTest, TheFillerShowsTheWaitAndDrainsWhenLeftEarly) {
    Build(world, 1.0f);
    pad->TriggerEnter(2);
    Advance(world, 0.5f);
    EXPECT_NEAR(filler->fillAmount, 0.5f, 0.03f);
    pad->TriggerExit(2);
    Advance(world, 0.1f);
    EXPECT_GT(filler->fillAmount, 0.0f);  // draining
    Advance(world, 0.15f);
    EXPECT_FLOAT_EQ(filler->fillAmount, 0.0f);
    // Stepping well past the full delay shows that the cancelled wait does not fire Stop later.
    Advance(world, 1.0f);
    EXPECT_EQ(log, (Log{"Enter", "Cancel"}));

    pad->TriggerEnter(2);
    Advance(world, 1.1f);
    EXPECT_FLOAT_EQ(filler->fillAmount, 0.0f);  // reset once complete
    EXPECT_EQ(log.back(), "Stop");
}

TEST_F(TriggerPointTest, TheWaitCountsRealTime) {
    Build(world, 0.5f);
    // At this scale 0.6 s of steps is 0.06 s of game time, far short of the 0.5 s delay, so Stop
    // can come from real time alone.
    world.timeScale = 0.1;
    pad->TriggerEnter(0);
    Advance(world, 0.6f);
    EXPECT_EQ(log, (Log{"Enter", "Stop"}));
}

TEST_F(TriggerPointTest, IgnoresPlayersNotOnItsListAndReentryWhileWaiting) {
    Build(world, 0.5f);
    pad->TriggerEnter(1);
    pad->TriggerExit(1);
    EXPECT_TRUE(log.empty());

    pad->TriggerEnter(0);
    Advance(world, 0.3f);
    pad->TriggerEnter(2);  // an overlapping volume: the wait is not restarted
    // 0.3 + 0.25 = 0.55 s passes the 0.5 s delay counted from the first enter; a restarted wait
    // would have had 0.25 s.
    Advance(world, 0.25f);
    EXPECT_EQ(log, (Log{"Enter", "Stop"}));
}

TEST_F(TriggerPointTest, APadHiddenWhileWaitingIgnoresTheNextEnterUntilOneLeave) {
    Build(world, 0.5f);
    pad->TriggerEnter(0);
    Advance(world, 0.2f);
    pad->gameObject().SetActive(false);  // its wait stops with it, no leave arrives
    Advance(world, 0.5f);
    pad->gameObject().SetActive(true);
    pad->TriggerEnter(0);
    Advance(world, 0.6f);
    EXPECT_EQ(log, (Log{"Enter"}));
    // The exit clears the interrupted wait and logs Cancel; from then on the pad accepts an enter
    // again.
    pad->TriggerExit(0);
    pad->TriggerEnter(0);
    Advance(world, 0.6f);
    EXPECT_EQ(log, (Log{"Enter", "Cancel", "Enter", "Stop"}));
}

}  // namespace
}  // namespace game::test
