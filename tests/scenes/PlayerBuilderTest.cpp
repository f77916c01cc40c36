#include <vector>

#include "engine/input/InputState.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiInput.h"
#include "game/GameTestSupport.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/Resource.h"
#include "game/player/Stacker.h"
#include "scenes/GameScene.h"
#include "scenes/JoystickWalker.h"

namespace game::test {
namespace {

// The game scene as the program builds it, played headless.
class PlayerBuilderTest : public GameTest {
protected:
    void Start() {
        world.BuildScene(scenes::BuildGameScene, "Game");
        world.Step();
    }
    void Stick(float h, float v) {
        eng::InputFrame input;
        input.moveAxis = {h, v};
        world.GetSystem<eng::UiInput>().SubmitInput(input);
    }
    eng::Transform& player() { return PlayerController::instance->transform(); }
};

TEST_F(PlayerBuilderTest, ThePlayerHasOneContactColliderAndStopsAtTheGroundsEdge) {
    Start();
    ASSERT_TRUE(PlayerController::instance);
    EXPECT_TRUE(player().object().CompareTag("Player"));
    std::vector<eng::Collider*> colliders;
    player().object().GetComponentsInChildren(colliders);
    EXPECT_EQ(colliders.size(), 1u);

    Stick(0, -1);  // toward the camera, off the plaza and across the grass
    StepFrames(world, 60 * 12);
    const float stoppedAt = player().position().z;
    EXPECT_LT(stoppedAt, -30.0f);  // it walked all the way
    EXPECT_GT(stoppedAt, -35.0f);  // and stopped before the edge
    EXPECT_NEAR(player().position().y, 0, 0.1f);
    StepFrames(world, 60);
    EXPECT_FLOAT_EQ(player().position().z, stoppedAt);
}

TEST_F(PlayerBuilderTest, GoodsOnThePlazaGoOntoTheBackStackAndThePileIsCollected) {
    store->SetInt("PlazaMoneyPile", 250);
    store->SetInt("activeTutorialIndex", 15);  // piles open once the tutorial reaches the fee
    Start();
    Stacker& stack = *PlayerController::instance->stacker;
    eng::Object* crate = nullptr;
    for (eng::Object* root : world.roots())
        if (root->name() == "PlazaGoods") crate = root->Child(0);
    eng::Object* pile = nullptr;
    for (eng::Object* root : world.roots())
        if (root->name() == "PlazaMoneyPileSpot") pile = root->Child(1);
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(pile, nullptr);

    const eng::Vec3 at = crate->transform().position();
    player().SetPosition({at.x, player().position().y, at.z});
    StepFrames(world, 60);
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(GameManager::instance->resourcesManager.resourcesList[0].resourceCount, 1);

    const eng::Vec3 money = pile->transform().position();
    player().SetPosition({money.x, player().position().y, money.z});
    StepFrames(world, 60);
    EXPECT_EQ(GameManager::instance->resourcesManager.moneyCount, 250);
    EXPECT_EQ(store->GetInt("PlazaMoneyPile", -1), 0);
}

TEST_F(PlayerBuilderTest, ACrateIsTakenWhenThePlayerWalksOverItsEdgeAndLeftWhenPassedClear) {
    const struct {
        float gap;  // between the crate's east side and the player's centre, walking north to south
        bool taken;
    } walks[] = {{0.2f, true},    // the body and a foot cross the crate's edge
                 {0.6f, false}};  // the swinging arm passes clear of it
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.gap);
        store->DeleteAll();
        eng::World w;
        w.BuildScene(scenes::BuildGameScene, "Game");
        w.Step();
        eng::Object* crate = nullptr;
        for (eng::Object* root : w.roots())
            if (root->name() == "PlazaGoods") crate = root->Child(0);
        ASSERT_NE(crate, nullptr);
        const eng::Transform& box = crate->transform();
        // How far the turned crate reaches east of its centre.
        const float reach = std::abs(box.right().x) * box.localScale().x * 0.5f +
                            std::abs(box.forward().x) * box.localScale().z * 0.5f;
        const float x = box.position().x + reach + walk.gap;
        PlayerController::instance->transform().SetPosition({x, 0.06f, box.position().z + 1.5f});
        w.Step();
        JoystickWalker walker(w);
        ASSERT_TRUE(walker.WalkTo({x, 0, box.position().z - 1.3f}, 0.3f, 5));
        walker.StepSeconds(1);
        EXPECT_EQ(crate->GetComponent<Resource>()->pickedUp(), walk.taken);
        EXPECT_EQ(GameManager::instance->resourcesManager.resourcesList[0].resourceCount, walk.taken ? 1 : 0);
    }
}

}  // namespace
}  // namespace game::test
