/*
 * Checks two frame rate counters: how a frame time becomes a label, how often the label is
 * refreshed, and whether the frame rate cap is applied. The conversion is tested directly through
 * static functions, the rest by stepping a world with chosen frame times. The two counters differ
 * when hidden: both switch their object off, but only FPSCounterTest still sets the world's target
 * rate.
 */
#include <climits>

#include "engine/ui/Text.h"
#include "game/GameTestSupport.h"
#include "game/diagnostics/FPSCounter.h"
#include "game/diagnostics/FPSCounterTest.h"

namespace game::test {
namespace {

TEST(FrameRateLabel, ShowsWholeFramesPerSecondAndNeverDividesByZero) {
    struct Case {
        float frameSeconds;
        const char* label;
    };
    const Case cases[] = {
        {0.0f, "0 FPS"}, {-0.01f, "0 FPS"}, {1.0f / 60.0f, "60 FPS"}, {0.5f, "2 FPS"}, {0.03f, "33 FPS"},
    };
    // Zero and negative times give 0 instead of a division; 1 / 0.03 is 33.3 and shows as 33.
    for (const Case& c : cases) EXPECT_EQ(FPSCounter::Label(c.frameSeconds), c.label) << c.frameSeconds;
    // Tiny frames give huge rates that still fit the integer.
    const int tiny = FPSCounter::FramesPerSecond(1e-9f);
    // 1e-9 s gives about 1,000,000,000, with a margin for float rounding. 1e-30 s would give 1e30,
    // which no int can hold; converting that is undefined in C++, so the result must stop at
    // INT_MAX.
    EXPECT_GT(tiny, 999'000'000);
    EXPECT_LE(tiny, INT_MAX);
    EXPECT_EQ(FPSCounter::FramesPerSecond(1e-30f), INT_MAX);
}

class FrameRateCounterTest : public GameTest {
protected:
    template <class Counter>
    Counter& Build(bool display, bool cap) {
        Counter* made = nullptr;
        world.BuildScene([&](eng::World& w) {
            auto& o = w.CreateObject("FPS");
            label = &o.AddComponent<eng::Text>();
            made = &o.AddComponent<Counter>();
            made->displayFPS = display;
            made->FPSDisplayTxt = eng::Ref<eng::Text>(*label);
            // The two counters name their cap fields differently. if constexpr drops the branch
            // that does not fit the type, which would not compile with a plain if.
            if constexpr (std::is_same_v<Counter, FPSCounter>) {
                made->clampFPS = cap;
                made->fpsCount = 30;
            } else {
                made->clampFps = cap;
                made->targetFrameRate = 30;
            }
        });
        return *made;
    }
    eng::Text* label = nullptr;
};

TEST_F(FrameRateCounterTest, AHiddenCounterRemovesItselfAndOnlyTheTestVariantStillCaps) {
    world.targetFrameRate = 60;
    FPSCounter& hidden = Build<FPSCounter>(false, true);
    world.Step();
    EXPECT_FALSE(hidden.gameObject().activeSelf());
    EXPECT_EQ(world.targetFrameRate, 60);

    // A second world keeps the two caps apart, as both counters write to the target rate of their
    // own world. No label is needed, since this counter hides itself.
    eng::World other;
    other.targetFrameRate = 60;
    FPSCounterTest* plain = nullptr;
    other.BuildScene([&](eng::World& w) {
        plain = &w.CreateObject("FPS").AddComponent<FPSCounterTest>();
        plain->clampFps = true;
        plain->targetFrameRate = 30;
    });
    other.Step();
    EXPECT_FALSE(plain->gameObject().activeSelf());
    EXPECT_EQ(other.targetFrameRate, 30);
}

TEST_F(FrameRateCounterTest, TheLabelChangesHalfASecondAfterStartAndAtMostTwiceASecond) {
    Build<FPSCounter>(true, true);
    // A text no refresh can produce, so the first refresh is certain to count as a change.
    label->text = "-";
    world.Step();  // starts
    EXPECT_EQ(world.targetFrameRate, 30);
    int changes = 0;
    double elapsed = 0, firstChange = -1;
    std::string last = label->text;
    // 100 frames alternating 0.02 and 0.025 s last 2.25 s. The first frame end past 0.5 s is the
    // 23rd, at 0.515 s, which fits the bounds below.
    for (int frame = 0; frame < 100; ++frame) {
        const double step = frame % 2 == 0 ? 0.02 : 0.025;  // 50 and 40 FPS by turns
        world.Step(step);
        elapsed += step;
        // A refresh that writes the same text is not seen here, hence a range of 1 to 4 changes
        // rather than an exact count.
        if (label->text == last) continue;
        ++changes;
        last = label->text;
        if (firstChange < 0) firstChange = elapsed;
        EXPECT_TRUE(last == "50 FPS" || last == "40 FPS") << last;
    }
    EXPECT_GE(firstChange, 0.5 - 1e-9);
    EXPECT_LT(firstChange, 0.55);
    EXPECT_LE(changes, 4);  // refreshed at 0.5, 1, 1.5 and 2 s only
    EXPECT_GE(changes, 1);
}

}  // namespace
}  // namespace game::test
