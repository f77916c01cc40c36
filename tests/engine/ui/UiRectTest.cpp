/*
 * Checks how anchors, pivot, size and transforms combine into an element's rectangle on the
 * screen. Layout values have y pointing up and anchors given as fractions of the parent rect,
 * while WorldRect() returns pixels from the top-left corner with y down, so the expected values
 * flip vertical offsets. Add() builds an element from a row of layout values, and ExpectRect
 * compares the result with a small tolerance. Later tests add parents, scaling and screen size,
 * and finally the reverse step of placing a pivot on a given pixel.
 */
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

void ExpectRect(const Rect& r, const Rect& expected) {
    EXPECT_NEAR(r.x, expected.x, 1e-3f);
    EXPECT_NEAR(r.y, expected.y, 1e-3f);
    EXPECT_NEAR(r.width, expected.width, 1e-3f);
    EXPECT_NEAR(r.height, expected.height, 1e-3f);
}

struct AnchorCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // screen pixels, top-left origin, on a 540 x 960 screen
};

class UiRectTest : public UiScene {
protected:
    // The expected rect is not read here, so tests that state their expectation separately leave
    // that field as {}.
    UiRect& Add(Object& parent, const AnchorCase& c) {
        auto& r = world.CreateObject(c.what, &parent).AddComponent<UiRect>();
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.anchoredPosition;
        r.sizeDelta = c.sizeDelta;
        return r;
    }
};

TEST_F(UiRectTest, AnchorsPivotAndSizePlaceTheRect) {
    // For "bottom right" the anchor is the corner (540,960) in pixels; moving it by (-10,10) with
    // y up puts the pivot at (530,950), and a 50 by 30 rect ending there starts at (480,920). With
    // stretched anchors sizeDelta is added to the anchored span, so -20 and -40 give 520 by 920.
    const AnchorCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {220, 430, 100, 100}},
        {"top left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {50, 30}, {10, 20, 50, 30}},
        {"bottom right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 30}, {480, 920, 50, 30}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {10, 20, 520, 920}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100}, {0, 0, 540, 100}},
        {"pivot at its corner",
         {.5f, .5f},
         {.5f, .5f},
         {1, 1},
         {0, 0},
         {100, 100},
         {170, 480, 100, 100}},  // pivot = top-right corner
        {"moved up", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 100}, {100, 100}, {220, 330, 100, 100}},
    };
    Build([](World&, Object&) {});
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRect(Add(*canvas, c).WorldRect(), c.expected);
    }
}

TEST_F(UiRectTest, ChildrenAreLaidOutInTheirParentsRect) {
    Build([](World&, Object&) {});
    UiRect& panel = PlaceTopLeft(world.CreateObject("panel", canvas), {100, 200, 300, 400});
    UiRect& child = Add(panel.gameObject(), {"", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 30}, {}});
    // The panel's bottom-right corner is (400,600), so the child ends at (390,590) and starts at
    // (340,560).
    ExpectRect(child.WorldRect(), {340, 560, 50, 30});
    // A holder without a rect fills its parent.
    Object& holder = world.CreateObject("holder", &panel.gameObject());
    UiRect& inHolder = Add(holder, {"", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {10, 10}, {}});
    ExpectRect(inHolder.WorldRect(), {100, 200, 10, 10});
}

TEST_F(UiRectTest, TheTransformScalesAboutThePivotAndItsPositionAddsToTheAnchoredOne) {
    Build([](World&, Object&) {});
    UiRect& label = PlaceTopLeft(world.CreateObject("label", canvas), {10, 20, 50, 30});
    label.transform().SetLocalScale(Vec3(2));
    // The pivot is the top-left corner, so that corner stays put while the size doubles.
    ExpectRect(label.WorldRect(), {10, 20, 100, 60});
    label.transform().SetLocalPosition(Vec3(5, 5, 0));  // y up, like the anchored position
    // The offset is not multiplied by the element's own scale: x goes from 10 to 15, and y from 20
    // to 15 because up is positive.
    ExpectRect(label.WorldRect(), {15, 15, 100, 60});
    UiRect& centred = Add(*canvas, {"", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {}});
    centred.transform().SetLocalScale(Vec3(1.5f));
    // With a central pivot the growth is split evenly around (270,480): 270 - 75 = 195 and 480 -
    // 75 = 405.
    ExpectRect(centred.WorldRect(), {195, 405, 150, 150});
    // Children of a scaled element scale with it.
    UiRect& inner = Add(label.gameObject(), {"", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {10, 10}, {}});
    // The parent's scale of 2 applies to the child's offset as well as its size: 15 + 5 * 2 = 25
    // on each axis.
    ExpectRect(inner.WorldRect(), {25, 25, 20, 20});
}

TEST_F(UiRectTest, LayoutsAuthoredAtTheReferenceResolutionScaleToTheScreen) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // At 1080x960 the width ratio is 2 and the height ratio 1. Match 0 takes the width, 1 the
    // height, and 0.5 gives their geometric mean, the square root of 2, not the average 1.5.
    const Case cases[] = {
        {{540, 960}, 0.5f, 1}, {{1080, 1920}, 0.5f, 2},       {{1080, 960}, 0, 2},
        {{1080, 960}, 1, 1},   {{1080, 960}, 0.5f, 1.41421f},
    };
    Build([](World&, Object&) {});
    UiRect& box = PlaceTopLeft(world.CreateObject("box", canvas), {10, 20, 50, 30});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        world.screenSize = c.screen;
        auto* cv = canvas->GetComponent<Canvas>();
        cv->matchWidthOrHeight = c.match;
        EXPECT_NEAR(cv->scaleFactor(), c.scale, 1e-4f);
        // The box is not touched between cases, so its rect has to follow the current screen size
        // and match value.
        ExpectRect(box.WorldRect(), {10 * c.scale, 20 * c.scale, 50 * c.scale, 30 * c.scale});
    }
}

TEST_F(UiRectTest, SetScreenPositionPutsThePivotOnThatPixel) {
    Build([](World&, Object&) {});
    world.screenSize = {1080, 1920};
    // A pop-up under a moved, stretched and scaled panel, itself with a transform offset.
    UiRect& panel = Add(*canvas, {"", {0, 0}, {1, 1}, {.5f, .5f}, {30, -40}, {-100, -200}, {}});
    panel.transform().SetLocalScale(Vec3(1.25f));
    UiRect& popUp = Add(panel.gameObject(), {"", {.2f, .7f}, {.2f, .7f}, {.5f, 0}, {0, 0}, {80, 40}, {}});
    popUp.transform().SetLocalPosition(Vec3(3, 7, 0));
    // The second point is the bottom-left corner of the screen, where half the pop-up hangs off
    // the left edge, so the position must not be clamped. Each call starts from the previous
    // placement and must still land on the exact pixel.
    for (Vec2 p : {Vec2(640, 300), Vec2(0, 1920), Vec2(123.5f, 777)}) {
        popUp.SetScreenPosition(p);
        EXPECT_NEAR(popUp.ScreenPosition().x, p.x, 1e-2f);
        EXPECT_NEAR(popUp.ScreenPosition().y, p.y, 1e-2f);
        const Rect r = popUp.WorldRect();
        EXPECT_NEAR(r.center().x, p.x, 1e-2f);
        EXPECT_NEAR(r.max().y, p.y, 1e-2f) << "the pivot is at the bottom edge";
        // The width of 80 is scaled by the canvas factor 2 and the panel's 1.25, giving 200;
        // moving the pop-up must not change it.
        EXPECT_NEAR(r.width, 80 * 2 * 1.25f, 1e-2f);
    }
}

}  // namespace
}  // namespace eng::test
