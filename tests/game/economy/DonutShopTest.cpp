// The donut counter hands out donuts into the player's hands.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/economy/DonutShop.h"
#include "game/staff/StaffTestScene.h"

namespace game::test {
namespace {

// The staff scene plus one donut shop, whose trigger volume the player enters at kShopSpot and
// leaves at kAway.
class DonutShopTest : public StaffScene {
protected:
    static constexpr eng::Vec3 kShopSpot{-20, 0.5f, 20};
    void BuildShop() {
        BuildStaff([&](eng::World& w) {
            // The donut to copy is kept under the templates root, away from the hands that
            // Donuts() counts.
            eng::Object& donut = w.CreateObject("Donut", &w.templates());
            donut.SetTag("Donut");
            eng::Object& o = Node(w, nullptr, "DonutShop", {-20, 0, 20});
            shop = &o.AddComponent<DonutShop>();
            TriggerVolume(o, {3, 3, 3});
            shop->donutPrefab = eng::Ref<eng::Object>(donut);
            shop->donutPoint = eng::Ref<eng::Transform>(Node(w, &o, "DonutPoint", {0, 1, 1}).transform());
            auto& fill = Node(w, &Node(w, &o, "Ring"), "Fill").AddComponent<eng::Image>();
            fill.fillAmount = 0;
            shop->fill = eng::Ref<eng::Image>(fill);
        });
    }
    int Donuts() const {
        int n = 0;
        // Counts by tag, so anything else hanging from the collect point is left out; the
        // comparison adds 1 or 0.
        for (eng::Transform* item : kit.player->collectPointBone->children())
            n += item->object().CompareTag("Donut");
        return n;
    }
    DonutShop* shop = nullptr;
};

TEST_F(DonutShopTest, StandingInTheShopFillsTheHandsOneDonutAtATimeThenStops) {
    BuildShop();
    PutPlayer(kShopSpot);
    world.Step();
    world.Step();
    EXPECT_EQ(Donuts(), 1) << "the first one at once";
    StepSeconds(0.5);
    EXPECT_EQ(Donuts(), 2);
    StepSeconds(2.0);
    EXPECT_EQ(Donuts(), gm->maxStack);
    StepSeconds(2.0);
    EXPECT_EQ(Donuts(), gm->maxStack) << "full hands take no more";
    const float step = kit.player->offsetOnStack;
    // The lowest donut sits one step up, not at zero: child 0 is at 1 step, child 1 at 2 steps.
    for (int i = 0; i < gm->maxStack; ++i)
        EXPECT_NEAR(kit.player->collectPointBone->GetChild(i)->localPosition().y,
                    step * static_cast<float>(i + 1), 1e-4f);

    // Room again, but the hand-out has ended: the player steps out and back in.
    world.Destroy(kit.player->collectPointBone->GetChild(gm->maxStack - 1)->object());
    // A free place alone does not restart the hand-out, even after a full second inside the
    // volume.
    StepSeconds(1);
    EXPECT_EQ(Donuts(), gm->maxStack - 1);
    PutPlayer(kAway);
    // The shop has to see a frame without the player, or the return would not count as a new
    // entry.
    world.Step();
    PutPlayer(kShopSpot);
    StepSeconds(0.2);
    EXPECT_EQ(Donuts(), gm->maxStack);
}

TEST_F(DonutShopTest, LeavingHalfWayStopsTheNextDonutsButTheLastOneStillLands) {
    BuildShop();
    PutPlayer(kShopSpot);
    // Long enough for the immediate donut and the second one, which the test above sees within
    // about half a second.
    StepSeconds(0.6);
    ASSERT_EQ(Donuts(), 2);
    PutPlayer(kAway);
    StepSeconds(0.4);
    EXPECT_EQ(Donuts(), 2);
    // Child 1 resting at two steps shows that the donut already on its way finished its move after
    // the player left.
    EXPECT_NEAR(kit.player->collectPointBone->GetChild(1)->localPosition().y, kit.player->offsetOnStack * 2,
                1e-4f);
    StepSeconds(2);
    EXPECT_EQ(Donuts(), 2);
}

}  // namespace
}  // namespace game::test
