// The game scene tells the player in words what just happened and where to go, in a line that fades.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "game/GameTestSupport.h"
#include "game/feedback/ScreenMessages.h"
#include "scenes/PoliceZoneScript.h"

namespace game::test {
namespace {

// Unlike the police fixture, this one leaves Start() to each test. Messages() and Shown()
// dereference the scene's instance, so they may be called only after it.
class ScreenMessagesTest : public GameTest {
protected:
    PoliceZoneScript script{world};
    static const ScreenMessages& Messages() { return *ScreenMessages::instance; }
    static float Shown() { return Messages().group->alpha; }
};

TEST_F(ScreenMessagesTest, ARejectedCarInThePoliceZoneSendsThePlayerThereAndTheLineFades) {
    ASSERT_TRUE(script.Start());
    EXPECT_FLOAT_EQ(Shown(), 0.0f) << "nothing to say at the start";
    ASSERT_TRUE(script.RejectNextCar());
    // 18 steps, enough for the line to fade in but well before it goes. The 4 seconds below
    // outlast it.
    script.StepSeconds(0.3);
    EXPECT_EQ(Messages().label->text, "Search the car in the police zone");
    EXPECT_GT(Shown(), 0.95f);
    script.StepSeconds(4.0);
    EXPECT_FLOAT_EQ(Shown(), 0.0f);
    EXPECT_TRUE(Messages().shown().empty());
}

TEST_F(ScreenMessagesTest, ASmugglerLetThroughSaysWhyTheBarrierIsSmashed) {
    ASSERT_TRUE(script.Start());
    ASSERT_TRUE(script.ScanNextCar());
    // Start() makes every car bad, so Yes here lets a smuggler through.
    script.lane->buttonYes->onClick.Invoke();
    script.StepSeconds(0.3);
    // Only a fragment is matched, so the rest of the sentence can be reworded. A failure prints
    // the whole line.
    EXPECT_NE(Messages().shown().find("smashed the barrier"), std::string::npos) << Messages().shown();
    EXPECT_GT(Shown(), 0.95f);
}

}  // namespace
}  // namespace game::test
