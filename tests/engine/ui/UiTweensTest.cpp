/*
 * Runs tweens on live widgets and checks how they end: run to the finish, killed half-way or cut
 * off with their widget. SetUp builds the widgets under the canvas; a test then starts a tween,
 * steps the world by a number of frames and reads the widget and a flag that OnComplete sets.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/UiTweens.h"

namespace eng::test {
namespace {

class UiTweensTest : public UiScene {
protected:
    void SetUp() override {
        Build([&](World& w, Object& c) {
            image = &w.CreateObject("ring", &c).AddComponent<Image>();
            // Starts empty so that the fill tweens have a distance to cover.
            image->fillAmount = 0;
            group = &w.CreateObject("panel", &c).AddComponent<CanvasGroup>();
            slider = &w.CreateObject("bar", &c).AddComponent<Slider>();
        });
    }
    Image* image = nullptr;
    CanvasGroup* group = nullptr;
    Slider* slider = nullptr;
};

TEST_F(UiTweensTest, EachWidgetTweenReachesItsEndAndAnswersToItsWidget) {
    struct Case {
        const char* what;
        std::function<TweenHandle()> start;
        // The widget's own address, by which IsTweening finds a tween running on it.
        const void* identity;
        std::function<float()> read;
        float end;
    };
    // The fill and colour cases share the image as identity, so one must be over before the next
    // starts.
    const Case cases[] = {
        {"fill", [&] { return Tween::Fill(*image, 0.75f, 0.5f); }, image, [&] { return image->fillAmount; },
         0.75f},
        {"colour", [&] { return Tween::Color(*image, Vec4(1, 0, 0, 0.5f), 0.5f); }, image,
         [&] { return image->color.a; }, 0.5f},
        {"fade", [&] { return Tween::Fade(*group, 0.0f, 0.5f); }, group, [&] { return group->alpha; }, 0},
        {"slider", [&] { return Tween::SliderValue(*slider, 0.0f, 0.5f); }, slider,
         [&] { return slider->value; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool completed = false;
        c.start().OnComplete([&] { completed = true; });
        EXPECT_TRUE(Tween::IsTweening(c.identity));
        // At 1/60 s a frame, 45 frames last 0.75 s and outlast the 0.5 s tweens.
        StepFrames(world, 45);
        EXPECT_TRUE(completed);
        EXPECT_FLOAT_EQ(c.read(), c.end);
        EXPECT_FALSE(Tween::IsTweening(c.identity));
    }
}

TEST_F(UiTweensTest, AKilledFillStopsWhereItIs) {
    bool completed = false;
    Tween::Fill(*image, 1.0f, 1.0f).OnComplete([&] { completed = true; });
    StepFrames(world, 10);
    const float reached = image->fillAmount;
    EXPECT_GT(reached, 0.0f);
    EXPECT_EQ(Tween::Kill(image), 1);
    StepFrames(world, 60);
    EXPECT_EQ(image->fillAmount, reached);
    EXPECT_FALSE(completed);
}

TEST_F(UiTweensTest, ATweenOnADestroyedWidgetIsDroppedQuietly) {
    bool completed = false;
    Tween::Fill(*image, 1.0f, 0.5f).OnComplete([&] { completed = true; });
    // One frame puts the tween under way before its widget goes; the image pointer is not used
    // after Destroy.
    world.Step();
    world.Destroy(image->gameObject());
    StepFrames(world, 60);
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace eng::test
