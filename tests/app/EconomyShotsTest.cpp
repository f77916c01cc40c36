// Pictures of the checkpoint's economy in the game scene, for a person to look at: with CHECKPOINT_SHOTS set
// to a folder, the player pays into a construction, exchanges goods and boxes, and opens the upgrade panel,
// and a frame is saved at each moment. Without it the test is skipped.
#include <gtest/gtest.h>

#include <string>

#include "SceneShotsTest.h"
#include "game/core/GameManager.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/economy/Construction.h"
#include "game/player/PlayerController.h"
#include "scenes/GameScene.h"
#include "scenes/JoystickWalker.h"
#include "scenes/SavedProgress.h"

namespace app::test {
namespace {

namespace progression = scenes::progression;

// Fixture for both picture tests. Each one writes its saved progress first, then calls Start(),
// then moves the player with the walker alone. The checks cover only the walks and the pads looked
// up; whether a picture shows the right thing is left to the person looking at it.
class EconomyShotsTest : public SceneShotsTest {
protected:
    void Start() {
        world.BuildScene(scenes::BuildGameScene, "Game");
        world.Step();
    }
    // Gathers the constructions under every root into one list, then compares the name of each
    // one's parent object with the site's name, so a construction must have a parent. The first
    // match wins and null means none. The pad returned may be inactive, which is why the ship
    // lane's pad is tested with activeInTree() before use.
    game::Construction* Pad(const progression::Site& site) {
        std::vector<game::Construction*> all;
        for (eng::Object* root : world.roots()) root->GetComponentsInChildren(all);
        for (game::Construction* c : all)
            if (c->gameObject().parentObject()->name() == site.name) return c;
        return nullptr;
    }

    game::test::JoystickWalker walker{world};
};

TEST_F(EconomyShotsTest, PayingExchangingAndUpgrading) {
    using game::SaveSystemManager;
    namespace keys = game::SavedKeys;
    // The goods exchange is left out of the built sites on purpose: its construction is the one
    // the player pays for below, out of the 400 saved as money.
    game::test::SaveBuilt(progression::kScannerStation);
    game::test::SaveBuilt(progression::kContrabandExchange);
    game::test::SaveBuilt(progression::kUpgradeStation);
    SaveSystemManager::SaveField(keys::kExchangeBuilding, true);
    SaveSystemManager::SaveField(keys::kTutorialIndex, 15);
    SaveSystemManager::SaveField(keys::kMoney, 400);
    Start();
    walker.StepSeconds(1.0);

    game::Construction* goods = Pad(progression::kGoodsExchange);
    ASSERT_NE(goods, nullptr);
    ASSERT_TRUE(walker.WalkTo(goods->transform().position() + eng::Vec3(0, 0, -0.2f)));
    // Short enough to catch the payment under way; the 2.5 s that follow make 2.75 s on the pad
    // before the second picture.
    walker.StepSeconds(0.25);
    Shot("economy-1-paying");
    walker.StepSeconds(2.5);
    Shot("economy-2-built");

    // Goods from the plaza into the exchange, and the money out.
    for (eng::Transform* crate : world.FindObject("PlazaGoods")->transform().children())
        ASSERT_TRUE(walker.WalkTo(crate->position(), 0.4f));
    walker.StepSeconds(0.5);
    eng::Object* exchange = world.FindObject("GoodsExchange");
    ASSERT_TRUE(walker.WalkTo(exchange->Find("ExchangePad")->transform().position(), 0.3f));
    // The picture is taken 1.1 s into the exchange. The player then stays 2 s more, 3.1 s in all,
    // before leaving for the money.
    walker.StepSeconds(1.1);
    Shot("economy-3-exchanging");
    walker.StepSeconds(2.0);
    ASSERT_TRUE(walker.WalkTo(exchange->Find("MoneyPad")->transform().position(), 0.3f));
    walker.StepSeconds(0.6);
    Shot("economy-4-cash");

    eng::Object* station = world.FindObject("UpgradeStation");
    ASSERT_TRUE(walker.WalkTo(station->Find("UpgradePad")->transform().position(), 0.3f));
    walker.StepSeconds(1.0);
    Shot("economy-5-upgrades");
}

TEST_F(EconomyShotsTest, TheCheckpointGrown) {
    using game::SaveSystemManager;
    // Every site here is saved as built except the ship lane, whose construction must still be
    // standing for the last picture.
    for (const auto& site : {progression::kScannerStation, progression::kContrabandExchange,
                             progression::kUpgradeStation, progression::kGoodsExchange,
                             progression::kCarLane2, progression::kDonutShop, progression::kCarLane3})
        game::test::SaveBuilt(site);
    SaveSystemManager::SaveField(game::SavedKeys::kExchangeBuilding, true);
    SaveSystemManager::SaveField(game::SavedKeys::kTutorialIndex, 15);
    Start();
    walker.StepSeconds(4.0);
    ASSERT_TRUE(walker.WalkTo({-9, 0, 1}, 0.4f));
    walker.StepSeconds(3.0);
    Shot("economy-6-lanes");
    ASSERT_TRUE(walker.WalkTo({-12, 0, 24}, 0.4f));
    walker.StepSeconds(0.5);
    Shot("economy-7-north");
    game::Construction* ship = Pad(progression::kShipLane);
    ASSERT_TRUE(ship && ship->gameObject().activeInTree());
    // Stops 1.5 east and 1.5 south of the pad, about 2.1 from its centre, so the player stands
    // beside the site and not on its middle.
    ASSERT_TRUE(walker.WalkTo(ship->transform().position() + eng::Vec3(1.5f, 0, -1.5f), 0.4f));
    walker.StepSeconds(0.5);
    Shot("economy-8-ship-site");
}

}  // namespace
}  // namespace app::test
