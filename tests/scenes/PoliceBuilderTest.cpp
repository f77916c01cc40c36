// The police zone as the program builds it, played headless with the real player.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "game/GameTestSupport.h"
#include "game/customs/TimerBomb.h"
#include "game/customs/WeaponBox.h"
#include "game/player/MoneyPile.h"
#include "game/police/Prisoner.h"
#include "game/police/PrisonerAnimations.h"
#include "scenes/PoliceZoneScript.h"

namespace game::test {
namespace {

// The scene is built in SetUp, so every test here starts with the lane, the police car and the
// templates in place, and with cars that are bad but not terrorists.
class PoliceBuilderTest : public GameTest {
protected:
    void SetUp() override {
        // The base fixture is set up before the script builds the scene in its world. A failed
        // ASSERT here makes gtest skip the test body, so the tests can use the script's pointers
        // unchecked.
        GameTest::SetUp();
        ASSERT_TRUE(script.Start());
    }
    PoliceZoneScript script{world};
};

TEST_F(PoliceBuilderTest, TheTemplatesHaveWhatTheirComponentsExpect) {
    GameManager& gm = *GameManager::instance;
    ASSERT_TRUE(gm.prisonerPrefab && gm.weaponBoxPrefab && gm.bomb && gm.prisonerCollect);
    const eng::Object& prisonerObject = *gm.prisonerPrefab;
    const auto* prisoner = prisonerObject.GetComponent<Prisoner>();
    ASSERT_NE(prisoner, nullptr);
    // Prisoner, agent and animator are all off in the template, so a fresh copy does not walk or
    // animate until something switches it on.
    EXPECT_FALSE(prisoner->enabled());
    ASSERT_TRUE(prisoner->agent && prisoner->animator && prisoner->lineStart);
    EXPECT_FALSE(prisoner->agent->enabled());
    EXPECT_FALSE(prisoner->animator->enabled());
    // Animator parameters are looked up by these exact strings, capitals included, so a renamed
    // one would break the link without a compile error.
    for (const char* p : {"walking", "JUMP", "RUN", "busted", "instant"})
        EXPECT_TRUE(prisoner->animator->HasParameter(p)) << p;
    EXPECT_NE(prisoner->animator->gameObject().GetComponent<PrisonerAnimations>(), nullptr)
        << "the jump's events reach the model";
    EXPECT_EQ(prisoner->animator->gameObject().parentObject(), &prisonerObject);
    EXPECT_FALSE(prisoner->casualStuff.empty());
    EXPECT_FALSE(prisoner->prisonerStuff.empty());

    const auto* box = gm.weaponBoxPrefab->GetComponent<WeaponBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->boxModel && box->lid && box->throwPoint);
    EXPECT_TRUE(gm.weaponBoxPrefab->CompareTag("Weapon"));
    const auto* bomb = gm.bomb->GetComponent<TimerBomb>();
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(bomb->dynamite && bomb->explosion);
    EXPECT_FALSE(bomb->explosion->activeSelf());

    const Car& car = *gm.carPrefab->GetComponent<Car>();
    EXPECT_EQ(car.carDoors.size(), 2u);
    // An ASSERT where the doors have an EXPECT, since the loop below goes on to use the occupants.
    ASSERT_EQ(car.prisoners.size(), 2u);
    for (const auto& occupant : car.prisoners) {
        ASSERT_NE(occupant->GetComponent<Prisoner>(), nullptr);
        EXPECT_FALSE(occupant->GetComponent<Prisoner>()->enabled());
    }
    EXPECT_TRUE(world.GetSystem<eng::NavMeshSystem>().EnsureBuilt()) << "walkable ground";
}

TEST_F(PoliceBuilderTest, ASmugglerIsSearchedAndItsBoxesEndInThePlayersHands) {
    ASSERT_TRUE(script.RejectNextCar());
    Car& car = *script.rejected;
    int contraband = 0;
    // Counted before the search empties the car. The same number must then turn up at the
    // collector and in the player's hands.
    for (auto& slot : car.carItems) contraband += slot->itemType == ItemType::Bad ? 1 : 0;
    ASSERT_TRUE(script.Search());
    EXPECT_FALSE(script.lane->onHold);
    ASSERT_TRUE(script.StepUntil([&] { return script.collector().childCount() == contraband; }, 3));
    script.StepSeconds(1);
    ASSERT_TRUE(script.WalkTo(script.collector().position()));
    ASSERT_TRUE(script.StepUntil([&] { return script.Carried() == contraband; }, 3));
    // `rejected` is a Ref, which tests false once the car is destroyed, so this waits for the car
    // to be gone and not merely moving.
    EXPECT_TRUE(script.StepUntil([&] { return !script.rejected; }, 10)) << "the seized car drives off";
}

TEST_F(PoliceBuilderTest, ATerroristsPrisonersFollowThePlayerToThePoliceCarWhichLeavesWhenFull) {
    // Has to follow Start(), which sets the terrorist chance to 0.
    script.Terrorists(true);
    ASSERT_TRUE(script.RejectNextCar());
    ASSERT_EQ(script.rejected->carStatus, CarStatus::Terrorist);
    ASSERT_TRUE(script.Search());
    ASSERT_TRUE(script.StepUntil([&] { return script.playerLine().childCount() == 2; }, 3));
    // The target is set to the two prisoners in the line, so that this one car's occupants fill
    // the police car and make it leave.
    script.policeCar->targetAmount = 2;
    script.policeCar->UpdateCount(0, false);
    // Walk over to the police car: the file keeps up on the navigation mesh.
    ASSERT_TRUE(script.WalkTo(script.PadSpot() + eng::Vec3(0, 0, -1.0f), 4.0f));
    // Time for the line to catch up: the player stops 1 m short of the pad, so nobody boards
    // before the distances are checked.
    script.StepSeconds(1.5);
    for (eng::Transform* t : script.playerLine().children())
        EXPECT_LT(glm::distance(t->position(), script.player().position()), 6.0f) << t->object().name();
    ASSERT_TRUE(script.WalkTo(script.PadSpot()));
    ASSERT_TRUE(script.StepUntil([&] { return script.policeCar->departing(); }, 15));
    EXPECT_EQ(script.playerLine().childCount(), 0);
    // The payment is checked after the car has finished its trip, one `moneyForPrisoner` for each
    // of the two.
    ASSERT_TRUE(script.StepUntil([&] { return !script.policeCar->departing(); }, 30));
    EXPECT_EQ(script.policeCar->moneyPile->moneyInStack, 2 * script.policeCar->moneyForPrisoner);
}

}  // namespace
}  // namespace game::test
