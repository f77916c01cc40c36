/*
 * Checks that a footfall leaves a puff of dust in the world at the foot's position, both when
 * PlayParticle is called directly and when the walk clip's events call it. Build makes a model
 * with two feet, two inactive dust templates and a looping clip, and points feet at the newest
 * controller. New dust is detected through the world's list of root objects, so the tests depend
 * on it being spawned without a parent.
 */
#include "engine/anim/Animator.h"
#include "game/GameTestSupport.h"
#include "game/player/CharAnimationEventController.h"

namespace game::test {
namespace {

class CharAnimationEventControllerTest : public GameTest {
protected:
    void Build(eng::World& into, bool player) {
        into.BuildScene([&](eng::World& w) {
            auto& model = w.CreateObject("Model");
            model.transform().SetPosition({0, 0, 5});
            feet = &model.AddComponent<CharAnimationEventController>();
            feet->player = player;
            const char* names[] = {"LeftFoot", "RightFoot"};
            for (int i = 0; i < 2; ++i) {
                auto& foot = w.CreateObject(names[i], &model);
                foot.transform().SetLocalPosition({i == 0 ? -0.2f : 0.2f, 0, 0});
                auto& puff = w.CreateObject(i == 0 ? "LeftDust" : "RightDust", &w.templates());
                // The template is inactive, so a copy has to be switched on before it shows;
                // activeInTree is checked below for that reason.
                puff.SetActive(false);
                (i == 0 ? feet->leftLeg : feet->rightLeg) = eng::Ref<eng::Transform>(foot.transform());
                (i == 0 ? feet->leftLegParticle : feet->rightLegParticle) = eng::Ref<eng::Object>(puff);
            }
            // The walk clip's footfalls.
            auto& anim = model.AddComponent<eng::Animator>();
            anim.AddState("Walk", 0.5f, true);
            anim.AddEvent("Walk", 0.1f, "PlayParticle", 1);
            anim.AddEvent("Walk", 0.35f, "PlayParticle", 2);
        });
    }
    CharAnimationEventController* feet = nullptr;
};

TEST_F(CharAnimationEventControllerTest, LeavesDustWhereTheFootWasForAMoment) {
    struct Case {
        int index;
        bool player;
        const char* dust;  // nullptr: none
        float x;
    };
    // Index 1 is the left foot and 2 the right. Index 3 has no foot, and a controller not marked
    // as the player's raises no dust even for a valid index.
    for (Case c : {Case{1, true, "LeftDust", -0.2f}, Case{2, true, "RightDust", 0.2f},
                   Case{3, true, nullptr, 0}, Case{1, false, nullptr, 0}}) {
        SCOPED_TRACE(c.index);
        eng::World fresh;
        Build(fresh, c.player);
        // Otherwise the clip's own events could add a root object and upset the count taken below.
        feet->GetComponent<eng::Animator>()->SetEnabled(false);  // only the calls made here
        fresh.Step();
        const std::size_t before = fresh.roots().size();
        feet->PlayParticle(c.index);
        if (!c.dust) {
            EXPECT_EQ(fresh.roots().size(), before);
            continue;
        }
        // A new root is expected at the end of the list, so back() is the dust just made.
        eng::Object* dust = fresh.roots().back();
        EXPECT_EQ(dust->name(), c.dust);
        EXPECT_TRUE(dust->activeInTree());
        EXPECT_NEAR(glm::distance(dust->transform().position(), eng::Vec3(c.x, 0, 5)), 0, 1e-5f);
        // The dust has no tie to the foot: moving the model from z 5 to 9 would drag along a puff
        // that was parented to it.
        feet->transform().SetPosition({0, 0, 9});  // the foot moves on; the dust stays
        EXPECT_FLOAT_EQ(dust->transform().position().z, 5);
        StepFrames(fresh, 30);
        EXPECT_EQ(fresh.FindObject(c.dust), nullptr);
    }
}

TEST_F(CharAnimationEventControllerTest, TheWalkClipsFootfallsRaiseDust) {
    Build(world, true);
    int puffs = 0;
    for (int f = 0; f < 30; ++f) {  // one clip length
        // The count is taken anew for each frame, so dust that vanishes in a later frame does not
        // hide the next puff. The events at 0.1 s and 0.35 s fall in different frames, which gives
        // 2.
        const std::size_t before = world.roots().size();
        world.Step();
        if (world.roots().size() > before) ++puffs;
    }
    EXPECT_EQ(puffs, 2);
}

}  // namespace
}  // namespace game::test
