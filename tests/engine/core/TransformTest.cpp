// World poses kept between changes: after any change to a transform or one of its ancestors, the world
// pose read from a descendant is the one worked out afresh from the local poses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/EngineTestSupport.h"

namespace eng::test {
namespace {

// The world matrix from the local poses alone, the way it was worked out before anything was kept.
Mat4 Afresh(const Transform& t) {
    const Mat4 local = math::Compose(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? Afresh(*t.parent()) * local : local;
}
Quat RotationAfresh(const Transform& t) {
    return t.parent() ? RotationAfresh(*t.parent()) * t.localRotation() : t.localRotation();
}

struct Chain {
    Object* other;  // a second root to move things under
    Object* top;
    Object* middle;
    Object* leaf;
};

struct Edit {
    const char* name;
    std::function<void(Chain&)> apply;
};

void PrintTo(const Edit& edit, std::ostream* os) {
    *os << edit.name;
}

class TransformEditTest : public ::testing::TestWithParam<Edit> {};

// Every transform under `root`, parents before their children.
void Collect(Transform& root, std::vector<Transform*>& out) {
    out.push_back(&root);
    for (Transform* child : root.children()) Collect(*child, out);
}

// Each edit is checked twice: reading the tree from the top down, and from the leaves up, where a leaf's
// read is the first to work out its ancestors again.
TEST_P(TransformEditTest, TheLeafFollows) {
    for (const bool leavesFirst : {false, true}) {
        SCOPED_TRACE(leavesFirst ? "leaves read first" : "top read first");
        World world;
        Chain c;
        c.other = &world.CreateObject("other");
        c.top = &world.CreateObject("top");
        c.middle = &world.CreateObject("middle", c.top);
        c.leaf = &world.CreateObject("leaf", c.middle);
        c.other->transform().SetLocalPosition({-3, 0, 5});
        c.other->transform().SetLocalScale({2, 2, 2});
        c.top->transform().SetLocalPosition({1, 2, 3});
        c.top->transform().SetLocalEulerAngles({0, 30, 0});
        c.middle->transform().SetLocalPosition({0, 1, 0});
        c.middle->transform().SetLocalScale({1, 3, 1});
        c.leaf->transform().SetLocalPosition({0.5f, 0, -2});
        c.leaf->transform().SetLocalEulerAngles({10, 0, 45});
        for (Object* o : {c.other, c.top, c.middle, c.leaf}) {  // every pose read once, so that it is kept
            o->transform().localToWorld();
            o->transform().worldToLocal();
            o->transform().rotation();
        }
        GetParam().apply(c);
        std::vector<Transform*> all;
        Collect(c.top->transform(), all);
        Collect(c.other->transform(), all);
        if (leavesFirst) std::reverse(all.begin(), all.end());
        for (const Transform* t : all) {
            SCOPED_TRACE(t->object().name());
            EXPECT_EQ(t->localToWorld(), Afresh(*t));
            EXPECT_EQ(t->worldToLocal(), glm::inverse(Afresh(*t)));
            EXPECT_EQ(t->rotation(), RotationAfresh(*t));
            EXPECT_EQ(t->position(), t->parent() ? Vec3(Afresh(*t->parent()) * Vec4(t->localPosition(), 1))
                                                 : t->localPosition());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, TransformEditTest,
    ::testing::Values(
        Edit{"LocalPosition",
             [](Chain& c) {
                 c.top->transform().SetLocalPosition({4, 0, 1});
             }},
        Edit{"LocalRotation",
             [](Chain& c) {
                 c.top->transform().SetLocalRotation(math::FromEuler({0, 90, 0}));
             }},
        Edit{"LocalEuler",
             [](Chain& c) {
                 c.middle->transform().SetLocalEulerAngles({20, 0, 0});
             }},
        Edit{"LocalScale",
             [](Chain& c) {
                 c.top->transform().SetLocalScale({2, 1, 1});
             }},
        Edit{"Position",
             [](Chain& c) {
                 c.middle->transform().SetPosition({7, 1, 7});
             }},
        Edit{"Rotation",
             [](Chain& c) {
                 c.top->transform().SetRotation(math::FromEuler({0, -60, 0}));
             }},
        Edit{"RotateSelf",
             [](Chain& c) {
                 c.top->transform().Rotate({0, 1, 0}, 25);
             }},
        Edit{"RotateWorld",
             [](Chain& c) {
                 c.middle->transform().Rotate({0, 15, 0}, Space::World);
             }},
        Edit{"Translate",
             [](Chain& c) {
                 c.top->transform().Translate({0, 0, 2});
             }},
        Edit{"LookAt",
             [](Chain& c) {
                 c.middle->transform().LookAt({10, 0, 10});
             }},
        Edit{"ParentKeepingPose", [](Chain& c) { c.middle->transform().SetParent(&c.other->transform()); }},
        Edit{"ParentMovingWith",
             [](Chain& c) { c.middle->transform().SetParent(&c.other->transform(), false); }},
        Edit{"ToTheRoot", [](Chain& c) { c.middle->transform().SetParent(nullptr, false); }},
        Edit{"AwayAndBack",
             [](Chain& c) {
                 c.middle->transform().SetParent(&c.other->transform());
                 c.top->transform().SetLocalPosition({4, 0, 1});
                 c.middle->transform().SetParent(&c.top->transform(), false);
                 c.top->transform().SetLocalPosition({5, 0, 1});
             }},
        Edit{"ReadBetweenChanges",
             [](Chain& c) {
                 c.top->transform().SetLocalPosition({4, 0, 1});
                 c.leaf->transform().localToWorld();
                 c.middle->transform().SetLocalEulerAngles({0, 0, 30});
                 c.middle->transform().rotation();
                 c.top->transform().SetLocalScale({1, 2, 1});
             }},
        Edit{"AChildForTheLeaf",
             [](Chain& c) {
                 Object& tip = c.leaf->world().CreateObject("tip", c.leaf);
                 tip.transform().SetLocalPosition({0, 0, 1});
                 tip.transform().localToWorld();
                 c.top->transform().SetLocalPosition({4, 0, 1});
             }},
        Edit{"TwoChangesInARow",
             [](Chain& c) {
                 c.middle->transform().SetLocalPosition({0, 2, 0});
                 c.top->transform().SetLocalPosition({9, 9, 9});  // the subtree is stale already
             }}),
    [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

// A copy placed under a parent starts from the parent's pose, not from the template's.
TEST(TransformKept, AnInstantiatedCopyTakesItsNewParentsPose) {
    World world;
    Object& templ = world.CreateObject("template", &world.templates());
    world.CreateObject("child", &templ).transform().SetLocalPosition({1, 0, 0});
    Object& holder = world.CreateObject("holder");
    holder.transform().SetLocalPosition({0, 0, 10});
    EXPECT_EQ(templ.Child(0)->transform().position(), Vec3(1, 0, 0));
    Object& copy = world.Instantiate(templ, &holder);
    EXPECT_EQ(copy.Child(0)->transform().position(), Vec3(1, 0, 10));
}

// A world position that compares equal to the pose but differs in its bits (a signed zero) is still a
// write: the pose and the kept matrix take it.
TEST(TransformKept, ASignedZeroIsWrittenThoughItComparesEqual) {
    World world;
    Transform& t = world.CreateObject("t").transform();
    t.SetPosition({0, 1, 0});
    t.localToWorld();
    t.SetPosition({-0.0f, 1, 0});
    EXPECT_TRUE(std::signbit(t.localPosition().x));
    EXPECT_TRUE(std::signbit(t.localToWorld()[3][0]));
}

}  // namespace
}  // namespace eng::test
