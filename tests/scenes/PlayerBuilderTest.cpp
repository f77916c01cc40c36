#include <vector>

#include "engine/input/InputState.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiInput.h"
#include "game/GameTestSupport.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/Stacker.h"
#include "scenes/GameScene.h"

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

}  // namespace
}  // namespace game::test
