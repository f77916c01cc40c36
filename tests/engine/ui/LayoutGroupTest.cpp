/*
 * Checks where a layout group puts its children for different directions and alignments, and that
 * hidden or newly added children are handled. The fixture places three items of different sizes in
 * a padded list, and Corners() applies the layout and returns the top-left corners of the active
 * items.
 */
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

class LayoutGroupTest : public UiScene {
protected:
    void SetUp() override {
        Build([](World&, Object&) {});
        Object& list = world.CreateObject("list", canvas);
        PlaceTopLeft(list, {100, 100, 300, 400});
        group = &list.AddComponent<LayoutGroup>();
        group->spacing = 10;
        // Horizontally 5 is kept free on each side and vertically 20, so the list at
        // (100,100)-(400,500) leaves (105,120)-(395,480) for its items.
        group->padding = {5, 5, 20, 20};
        const Vec2 sizes[] = {{100, 50}, {200, 60}, {50, 70}};
        for (int i = 0; i < 3; ++i) {
            auto& r = world.CreateObject("item" + std::to_string(i), &list).AddComponent<UiRect>();
            r.sizeDelta = sizes[i];
            items.push_back(&r);
        }
        items[1]->pivot = Vec2(0, 0);  // placement must not depend on the pivot
    }
    std::vector<Vec2> Corners() {
        group->Apply();
        std::vector<Vec2> out;
        for (UiRect* r : items)
            if (r->gameObject().activeSelf()) out.push_back(r->WorldRect().min());
        return out;
    }
    LayoutGroup* group = nullptr;
    std::vector<UiRect*> items;
};

TEST_F(LayoutGroupTest, ChildrenLineUpInOrder) {
    struct Case {
        LayoutGroup::Direction direction;
        LayoutGroup::Alignment alignment;
        std::vector<Vec2> topLefts;
    };
    using D = LayoutGroup::Direction;
    using A = LayoutGroup::Alignment;
    // Heights 50 + 60 + 70 plus two gaps of 10 make 200, so LowerRight starts at 480 - 200 = 280,
    // and the first item's x is 395 - 100 = 295. In a row the items need 370, more than the 290
    // available; MiddleRight keeps the right edge and starts at 395 - 370 = 25, outside the list.
    const Case cases[] = {
        {D::Vertical, A::UpperLeft, {{105, 120}, {105, 180}, {105, 250}}},
        {D::Vertical, A::LowerRight, {{295, 280}, {195, 340}, {345, 410}}},
        {D::Vertical, A::MiddleCenter, {{200, 200}, {150, 260}, {225, 330}}},
        {D::Horizontal, A::UpperLeft, {{105, 120}, {215, 120}, {425, 120}}},
        {D::Horizontal, A::MiddleRight, {{25, 275}, {135, 270}, {345, 265}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "direction " << int(c.direction) << " alignment " << int(c.alignment));
        group->direction = c.direction;
        group->childAlignment = c.alignment;
        // The same items are reused, so each pass must place them afresh whatever the previous
        // case left behind.
        EXPECT_EQ(Corners(), c.topLefts);
    }
}

TEST_F(LayoutGroupTest, HiddenChildrenLeaveNoGapAndNewOnesFallIntoPlaceWhenDrawn) {
    items[1]->gameObject().SetActive(false);
    EXPECT_EQ(Corners(), (std::vector<Vec2>{{105, 120}, {105, 180}}));
    items[1]->gameObject().SetActive(true);
    auto& added = world.CreateObject("added", &group->gameObject()).AddComponent<UiRect>();
    added.sizeDelta = {10, 10};
    world.Step();
    // The new child comes after the third item: 250 + 70 + 10 = 330.
    EXPECT_EQ(added.WorldRect().min(), Vec2(105, 330)) << "laid out without an explicit Apply";
}

}  // namespace
}  // namespace eng::test
