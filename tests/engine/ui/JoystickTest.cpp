/*
 * Drives an on-screen joystick with fingers and keys and checks its value, its capture of touches
 * and what it draws. A finger that goes down in the capture area owns the stick until it lifts or
 * the stick is hidden, and the value comes from its offset from the point where it went down. Keys
 * supply the value while no finger holds the stick. The fixture sets a range of 100 canvas units
 * and a dead zone of 0.1, on which the expected numbers rest.
 */
#include "engine/render/RenderFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiCollect.h"
#include "engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

class JoystickTest : public UiScene {
protected:
    void SetUp() override {
        Build([&](World& w, Object& c) {
            stick = &w.CreateObject("joystick", &c).AddComponent<Joystick>();
            stick->handleRange = 100;
            stick->deadZone = 0.1f;
            button = &Element(w, "button", c, {0, 800, 100, 100}).AddComponent<Button>();
        });
        world.Step();
    }
    Vec2 Value() const { return {stick->horizontal(), stick->vertical()}; }
    Joystick* stick = nullptr;
    Button* button = nullptr;
};

TEST_F(JoystickTest, DragOffsetsGiveTheStickValues) {
    struct Case {
        Vec2 drag;  // pixels from where the finger went down, y down the screen
        Vec2 expected;
    };
    // A drag is divided by the range of 100 and its length capped at 1: (100,100) is about 141
    // long, so it becomes 0.7071 on each axis. (6,5) has length 0.078, under the 0.1 dead zone.
    // Values past the dead zone are not rescaled, so 50 gives exactly 0.5.
    const Case cases[] = {
        {{50, 0}, {0.5f, 0}},
        {{0, -50}, {0, 0.5f}},  // up the screen is +vertical
        {{-30, 40}, {-0.3f, -0.4f}},
        {{300, 0}, {1, 0}},  // past the range: full deflection
        {{100, 100}, {0.7071f, -0.7071f}},
        {{6, 5}, {0, 0}},  // inside the dead zone
    };
    const Vec2 start{270, 600};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << ", " << c.drag.y);
        // The halfway move shows that the offset is taken from the touch-down point; measured from
        // the previous move, a drag of 50 would read 0.25.
        Send({Down(start), Move(start + c.drag * 0.5f), Move(start + c.drag)});
        EXPECT_TRUE(stick->pressed());
        EXPECT_NEAR(stick->horizontal(), c.expected.x, 1e-3f);
        EXPECT_NEAR(stick->vertical(), c.expected.y, 1e-3f);
        Send({Up(start + c.drag)});
        EXPECT_FALSE(stick->pressed());
        EXPECT_EQ(Value(), Vec2(0));
    }
}

TEST_F(JoystickTest, RangeIsInCanvasUnitsSoItScalesWithTheScreen) {
    world.screenSize = {1080, 1920};  // twice the reference resolution
    // The finger moves 100 pixels, which is 50 canvas units at scale 2, and 50 / 100 gives 0.5.
    Send({Down({540, 1200}), Move({640, 1200})});
    EXPECT_NEAR(stick->horizontal(), 0.5f, 1e-4f);
}

TEST_F(JoystickTest, TheBaseAppearsUnderTheFingerAndHidesOnRelease) {
    Send({Down({200, 700}), Move({200, 800})});
    RenderFrame frame;
    CollectUiFrame(world, frame);
    ASSERT_EQ(frame.ui.size(), 2u);
    EXPECT_EQ(frame.ui[0].sprite, "joystick_base");
    // The midpoint of the corners is compared, so the check does not depend on the size of the
    // sprite.
    EXPECT_EQ((frame.ui[0].min + frame.ui[0].max) * 0.5f, Vec2(200, 700));
    EXPECT_EQ(frame.ui[1].sprite, "joystick_knob");
    EXPECT_EQ((frame.ui[1].min + frame.ui[1].max) * 0.5f, Vec2(200, 800)) << "the knob stops at the range";
    Send({Up({200, 800})});
    RenderFrame after;
    CollectUiFrame(world, after);
    EXPECT_TRUE(after.ui.empty());
}

TEST_F(JoystickTest, KeysDriveItWhileNoFingerHoldsIt) {
    Send({}, {1, 1});
    // Key input is not capped to length 1 as a finger drag is, where a full diagonal gives 0.7071
    // per axis.
    EXPECT_EQ(Value(), Vec2(1, 1)) << "a diagonal on the keys reads full on both axes";
    // The keys are still held, yet the finger wins on both axes: 50 pixels down gives -0.5 and the
    // horizontal key is ignored.
    Send({Down({270, 600}), Move({270, 650})}, {1, 1});
    EXPECT_NEAR(stick->vertical(), -0.5f, 1e-4f);
    EXPECT_EQ(stick->horizontal(), 0.0f);
    Send({Up({270, 650})}, {1, 1});
    EXPECT_EQ(Value(), Vec2(1, 1)) << "the keys still held";
    Send({}, {0.05f, 0});
    EXPECT_EQ(Value(), Vec2(0)) << "stick drift inside the dead zone";
}

TEST_F(JoystickTest, OnlyFreeTouchesInItsAreaCaptureIt) {
    Send({Down({50, 850})});  // on the button
    EXPECT_FALSE(stick->pressed());
    Send({Up({50, 850}), Down({270, 100})});  // top of the screen
    EXPECT_FALSE(stick->pressed());
    // Finger 1 lands first and captures the stick. Finger 2 then moves 100 pixels left, which
    // would read -1 if the stick followed it.
    Send({Up({270, 100}), Down({270, 600}, 1), Down({400, 600}, 2), Move({300, 600}, 2)});
    EXPECT_TRUE(stick->pressed());
    EXPECT_EQ(stick->pointerId(), 1);
    EXPECT_EQ(Value(), Vec2(0)) << "a second finger does not move it";
    Send({Up({300, 600}, 2)});
    EXPECT_TRUE(stick->pressed());
}

TEST_F(JoystickTest, OwnRectAreaCapturesOnlyInsideItsRect) {
    stick->captureArea = Joystick::Area::OwnRect;
    PlaceTopLeft(stick->gameObject(), {300, 0, 240, 200});
    Send({Down({100, 600})});
    EXPECT_FALSE(stick->pressed());
    // (400,100) lies inside the rect (300,0)-(540,200), though near the top of the screen, where
    // the default area refused a touch.
    Send({Up({100, 600}), Down({400, 100})});
    EXPECT_TRUE(stick->pressed());
}

TEST_F(JoystickTest, HidingTheStickMidDragReleasesIt) {
    Send({Down({270, 600}), Move({370, 600})});
    ASSERT_EQ(stick->horizontal(), 1.0f);
    // The value and pressed state must reset at once, since no input is sent before the checks.
    stick->gameObject().SetActive(false);
    EXPECT_EQ(Value(), Vec2(0));
    EXPECT_FALSE(stick->pressed());
    stick->gameObject().SetActive(true);
    // The finger was never lifted, and a move without a new touch-down must not capture the stick
    // again.
    Send({Move({370, 600})});
    EXPECT_EQ(Value(), Vec2(0)) << "the old finger no longer drives it";
}

}  // namespace
}  // namespace eng::test
