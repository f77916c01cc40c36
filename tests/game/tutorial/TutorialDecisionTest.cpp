// The decisions complete two steps in one call; the analytics see each step start before it completes.
#include <string>
#include <vector>

#include "game/analytics/TandrelEventsManager.h"
#include "game/customs/LaneTestScene.h"
#include "game/tutorial/TutorialTestSupport.h"

namespace game::test {
namespace {

// `step` is where the tutorial stands when the button is pressed; `accept` picks the button, yes
// or no.
struct DecisionCase {
    int step;
    bool accept;
};

class TutorialDecisionTest : public LaneScene, public ::testing::WithParamInterface<DecisionCase> {
protected:
    // Built with the fixture, before the scene, so it is already receiving when the components
    // start.
    AnalyticsRecording recording;
};

TEST_P(TutorialDecisionTest, OneDecisionCompletesItsStepAndTheNextWithEachStartedEventBeforeItsCompletion) {
    const DecisionCase& c = GetParam();
    TutorialController* tutorial = nullptr;
    Build([&](eng::World& s) {
        s.CreateObject("TandrelEventsManager").AddComponent<TandrelEventsManager>();
        // Also makes a point for each later step, so both completions find a next point and can be
        // reported by name.
        tutorial = &AddTutorialAt(s, c.step);
    });
    ASSERT_TRUE(ScanWithPlayer());
    // The start of the first step was reported while the scene came up; only the decision's own
    // events should remain.
    recording.Clear();
    (c.accept ? lane->buttonYes : lane->buttonNo)->onClick.Invoke();
    EXPECT_EQ(tutorial->activeTutorialIndex, c.step + 2);
    EXPECT_EQ(store->GetInt("activeTutorialIndex", -1), c.step + 2);
    const std::string a = std::to_string(c.step + 1), b = std::to_string(c.step + 2);
    // From step 2, accepting gives started 3, completed 3, started 4, completed 4. Finishing both
    // steps first and reporting afterwards would break this order.
    EXPECT_EQ(recording.TutorialEvents(), (std::vector<std::string>{
                                              "TutorialStepStarted: " + a + "_Step" + a,
                                              "TutorialStepCompleted: " + a + "_Step" + a,
                                              "TutorialStepStarted: " + b + "_Step" + b,
                                              "TutorialStepCompleted: " + b + "_Step" + b,
                                          }));
}

// The cases are named by `accept` alone, and GoogleTest needs unique names, so a second accepting
// case would need the step in its name.
INSTANTIATE_TEST_SUITE_P(Decisions, TutorialDecisionTest,
                         ::testing::Values(DecisionCase{2, true}, DecisionCase{6, false}),
                         [](const auto& info) { return info.param.accept ? "Accept" : "Reject"; });

}  // namespace
}  // namespace game::test
