/*
 * Checks an arrow that points from its owner towards a target and shows only while the target is
 * neither too near nor too far. Build puts the indicator at the origin with a hidden arrow as its
 * child; each test then moves the target and steps the world, which is when the arrow is updated.
 * Appearing starts a punch tween, while merely turning to a new direction does not.
 */
#include "engine/tween/Tween.h"
#include "game/GameTestSupport.h"
#include "game/player/Indicator.h"

namespace game::test {
namespace {

class IndicatorTest : public GameTest {
protected:
    void Build(eng::World& into) {
        into.BuildScene([&](eng::World& w) {
            auto& o = w.CreateObject("Indicator");
            indicator = &o.AddComponent<Indicator>();
            indicator->distanceToHide = 2;
            arrow = &w.CreateObject("Arrow", &o);
            arrow->SetActive(false);
            indicator->indicatorObj = eng::Ref<eng::Object>(*arrow);
            target = &w.CreateObject("Target");
            indicator->target = eng::Ref<eng::Transform>(target->transform());
        });
    }
    Indicator* indicator = nullptr;
    eng::Object* arrow = nullptr;
    eng::Object* target = nullptr;
};

TEST_F(IndicatorTest, ShowsTheArrowOnlyBetweenItsDistances) {
    struct Case {
        const char* name;
        eng::Vec3 at;
        bool haveMax;
        bool shown;
    };
    // The near limit of 2 ignores height and hides at exactly 2: (1, 30, 1) is about 1.41 away on
    // the ground, so it is hidden. The far limit of 10 uses the full distance: (0, 9, 5) is only 5
    // away on the ground but about 10.3 in space, so it is hidden as well.
    const Case cases[] = {
        {"far enough", {0, 0, 5}, false, true},
        {"close by", {0, 0, 2}, false, false},
        {"height does not count as near", {1, 30, 1}, false, false},
        {"within the far limit", {0, 0, 5}, true, true},
        {"beyond the far limit", {0, 0, 12}, true, false},
        {"the far limit counts height", {0, 9, 5}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World fresh;
        Build(fresh);
        indicator->haveMaxDistance = c.haveMax;
        indicator->maxDistanceToHide = 10;
        target->transform().SetPosition(c.at);
        fresh.Step();
        EXPECT_EQ(arrow->activeSelf(), c.shown);
        if (c.shown) {
            // The indicator stands at the origin, so the target's position, normalised, is the
            // direction the arrow should face.
            EXPECT_NEAR(glm::distance(arrow->transform().forward(), glm::normalize(c.at)), 0, 1e-4f);
        }
    }
}

TEST_F(IndicatorTest, PopsWhenItAppearsAndHidesWithoutATarget) {
    Build(world);
    target->transform().SetPosition({6, 0, 0});
    world.Step();
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_TRUE(eng::Tween::IsTweening(arrow->transform()));  // the punch
    // Long enough for the punch to end, so a tween found after the next move could only be a new
    // one.
    StepFrames(world, 40);
    EXPECT_FALSE(eng::Tween::IsTweening(arrow->transform()));
    target->transform().SetPosition({-6, 0, 0});
    world.Step();
    EXPECT_FALSE(eng::Tween::IsTweening(arrow->transform()));  // still shown: no second punch
    EXPECT_NEAR(glm::distance(arrow->transform().forward(), eng::Vec3(-1, 0, 0)), 0, 1e-4f);

    // A cleared target must hide an arrow that is already showing, not just leave it as it was.
    indicator->target = nullptr;
    world.Step();
    EXPECT_FALSE(arrow->activeSelf());
}

}  // namespace
}  // namespace game::test
