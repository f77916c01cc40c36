// The assistant counters and the views the first hire shows.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/SaveSystemManager.h"
#include "game/staff/StaffTestScene.h"

namespace game::test {
namespace {

class AssistantCounterTest : public StaffScene {
protected:
    AssistantCounter& MakeCounter(eng::World& w, const std::string& name, int max, const std::string& view) {
        eng::Object& o = Node(w, nullptr, name);
        auto& c = o.AddComponent<AssistantCounter>();
        c.maxAmount = max;
        c.transitionName = view;
        c.amountText = eng::Ref<eng::Text>(Node(w, &o, "Amount").AddComponent<eng::Text>());
        c.mainTransform = eng::Ref<eng::Transform>(Node(w, &o, "Box").transform());
        return c;
    }
    // The counters and `hires` assistants waiting to be hired (all marked to make the views).
    void BuildCounters(int firstMax, int secondMax, int hires) {
        BuildStaff([&](eng::World& w) {
            first = &MakeCounter(w, "FirstCounter", firstMax, "Full");
            second = &MakeCounter(w, "SecondCounter", secondMax, "Full");
            gm->firstCounter = eng::Ref<AssistantCounter>(*first);
            gm->secondCounter = eng::Ref<AssistantCounter>(*second);
            for (int i = 0; i < hires; ++i) {
                Assistant& a = MakeAssistant(w, "Hire" + std::to_string(i), "A_Gate",
                                             {-20.0f - 2 * i, 0, -20}, {-20.0f - 2 * i, 0, -22}, 3, false);
                a.makeTransition = true;
                waiting.push_back(&a);
            }
        });
    }
    void Hire(int i) { waiting[i]->gameObject().SetActive(true); }

    AssistantCounter* first = nullptr;
    AssistantCounter* second = nullptr;
    std::vector<Assistant*> waiting;
};

TEST_F(AssistantCounterTest, EachHireCountsOnTheNextFrameOnBothCounters) {
    BuildCounters(6, 6, 2);
    SaveSystemManager::SaveField(SavedKeys::kReachedTrainShow, true);
    Hire(0);
    EXPECT_EQ(first->currentAmount, 0) << "a delay of 0 still waits a frame";
    world.Step();
    EXPECT_EQ(first->currentAmount, 1);
    EXPECT_EQ(second->currentAmount, 1);
    EXPECT_EQ(first->amountText->text, "1/6");
    EXPECT_TRUE(eng::Tween::IsTweening(*first->mainTransform)) << "punched";
    Hire(1);
    world.Step();
    EXPECT_EQ(second->amountText->text, "2/6");
}

// Two hires in the frame that fills a counter: it shows max/max, runs its view once and goes away after
// its shake, still readable.
TEST_F(AssistantCounterTest, AFullCounterRunsItsViewOnceShakesAndGoes) {
    BuildCounters(2, 6, 3);
    SaveSystemManager::SaveField(SavedKeys::kReachedTrainShow, true);
    Hire(0);
    world.Step();
    Hire(1);
    Hire(2);
    world.Step();
    EXPECT_EQ(first->amountText->text, "2/2");
    EXPECT_EQ(first->currentAmount, 3);
    StepSeconds(2.9);
    EXPECT_TRUE(first->gameObject().activeSelf()) << "it shakes first";
    StepSeconds(0.3);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_TRUE(first->removed());
    EXPECT_EQ(recorder->Count("Full"), 1);
    EXPECT_EQ(gm->firstCounter->currentAmount, 3) << "readable after it went";
}

// A hire after a counter went away counts nothing there and chooses its views as for a full counter.
TEST_F(AssistantCounterTest, AHireAfterACounterWentAwayLeavesItAlone) {
    BuildCounters(1, 6, 2);
    SaveSystemManager::SaveField(SavedKeys::kReachedTrainShow, true);
    Hire(0);
    StepSeconds(3.5);
    ASSERT_TRUE(first->removed());
    SaveSystemManager::SaveField(SavedKeys::kReachedTrainShow, false);  // a fresh save from here on
    recorder->seen.clear();
    LogCapture log;
    Hire(1);
    StepSeconds(1);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(first->currentAmount, 1);
    EXPECT_EQ(second->currentAmount, 2);
    EXPECT_EQ(recorder->Count("TrainCamera"), 0) << "the first counter is not at 0";
    EXPECT_TRUE(SaveSystemManager::LoadField(SavedKeys::kReachedTrainShow, false));
}

// The first hire marked to make a transition picks its views from the counters, once per saved game.
struct ViewCase {
    const char* name;
    int secondCountBefore;  // hires counted before, with the views already seen
    bool seenBefore;
    std::vector<std::string> views;
};

class AssistantViewTest : public AssistantCounterTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(AssistantViewTest, TheFirstMarkedHireShowsTheTrainOrSeaTollView) {
    const ViewCase& c = GetParam();
    BuildCounters(20, 20, c.secondCountBefore + 2);
    first->currentAmount = 0;
    second->currentAmount = c.secondCountBefore;
    SaveSystemManager::SaveField(SavedKeys::kReachedTrainShow, c.seenBefore);
    Hire(0);
    Hire(1);  // a second marked hire in the same game shows nothing more
    StepSeconds(1);
    EXPECT_EQ(recorder->seen, c.views);
}

INSTANTIATE_TEST_SUITE_P(Counters, AssistantViewTest,
                         ::testing::Values(ViewCase{"FirstHire", 0, false, {"TrainCamera"}},
                                           ViewCase{"SixCounted", 6, false, {"TrainCamera", "SeaTollCamera"}},
                                           ViewCase{"SeenInAnEarlierRun", 0, true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
