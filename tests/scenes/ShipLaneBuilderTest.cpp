// The ship lane as the program builds it, played headless with the real player walking on the joystick.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "game/GameTestSupport.h"
#include "game/customs/CarItem.h"
#include "game/customs/RepairTrigger.h"
#include "game/customs/ScannerTrigger.h"
#include "game/customs/SchlagAnimations.h"
#include "game/vessels/ScannerVisual.h"
#include "scenes/ShipLaneScript.h"

namespace game::test {
namespace {

// Checks the ship lane in the built game scene, from its hidden start to a searched ship sailing
// out and the next one arriving. The fixture's script drives the same world the tests assert on:
// Start() saves the constructions as built and sets how many containers hide contraband, Scan()
// brings the player to the decision panel, and Board(), Capture() and Ashore() follow in that
// order. Those calls need the lane that Start() finds, and boarding needs the No button pressed
// first, then time for the door to open.
class ShipLaneBuilderTest : public GameTest {
protected:
    ShipLaneScript script{world};
};

TEST_F(ShipLaneBuilderTest, TheLaneWaitsHiddenForItsConstructionWithOneBerthAndNoGateAssistant) {
    // Built directly, not through script.Start(), which saves the constructions as paid and waits
    // for the lane to show. script.lane therefore stays null in this test.
    world.BuildScene(scenes::BuildGameScene, "Game");
    world.Step();
    Customs* found = ShipLaneScript::LaneIn(world);
    ASSERT_NE(found, nullptr);
    eng::Object* laneObject = &found->gameObject();
    EXPECT_FALSE(laneObject->activeInTree()) << "shown by its construction";
    const Customs& lane = *laneObject->GetComponent<Customs>();
    EXPECT_EQ(lane.type, CustomType::Ships);
    EXPECT_EQ(lane.maxCar, 1);
    EXPECT_FALSE(lane.gateAssistant);
    EXPECT_TRUE(lane.scanner && lane.moneyPile && lane.repairTrigger && lane.schlagAnimations &&
                lane.customsUI && lane.customsCamera && lane.brokenRoads && lane.roads && lane.exitPoint);
    EXPECT_EQ(lane.gateDoors.size(), 2u);
    ASSERT_EQ(lane.railsToHide.size(), 1u);
    EXPECT_EQ(lane.railsToHide[0].get(), lane.roads.get())
        << "the bomb blows the quay away; the repair brings it back";

    // The prefab itself is inspected, so no ship has to sail in first.
    const Ship& ship = *GameManager::instance->shipPrefab->GetComponent<Ship>();
    EXPECT_TRUE(GameManager::instance->shipPrefab->CompareTag("Ship"));
    ASSERT_TRUE(ship.shipDoor && ship.bombSpawnPoint && ship.containersParent);
    // Without a child the loop below would pass having checked nothing.
    ASSERT_GT(ship.containersParent->childCount(), 0);
    for (eng::Transform* child : ship.containersParent->children()) {
        const Konteineri& c = *child->object().GetComponent<Konteineri>();
        EXPECT_GE(c.carItems.size(), 3u);
        // Each item slot in the model must also be listed: four children with three entries in
        // carItems would fail.
        EXPECT_EQ(c.items->childCount(), static_cast<int>(c.carItems.size()));
        EXPECT_TRUE(c.triggerIcon && c.indicator && c.UI && c.canvasGroup && c.fill);
        EXPECT_NE(c.fill->transform().parent()->object().GetComponent<eng::Image>(), nullptr)
            << "the ring's frame";
        EXPECT_TRUE(c.gameObject().GetComponent<eng::BoxCollider>()->isTrigger())
            << "its first collider captures";
        for (const auto& model : c.models) {
            // Stops the test before Child(part) reaches for a part that is not there.
            ASSERT_GE(model->childCount(), 3);
            EXPECT_NE(model->GetComponent<ScannerVisual>(), nullptr);
            for (int part = 0; part < 3; ++part)
                EXPECT_NE(model->Child(part)->GetComponent<ScannerVisual>(), nullptr);
        }
    }
}

TEST_F(ShipLaneBuilderTest, AShipIsScannedRejectedSearchedAboardAndLeavesPayingIntoASavedPile) {
    ASSERT_TRUE(script.Start(2));
    Customs& lane = *script.lane;
    Ship* ship = script.Scan();
    ASSERT_NE(ship, nullptr);
    // Turns null once the ship is destroyed, which is how the test sees it leave; the plain
    // pointer would dangle.
    eng::Ref<Ship> shipRef(ship);
    EXPECT_EQ(ship->shipStatus, ShipStatus::Bad);
    EXPECT_EQ(lane.currentNumber, 1);
    // Start() sets the chances by child order under containersParent, so indices 0 and 1 are taken
    // here to be the two with contraband.
    const Konteineri& first = *ship->containersList[0];
    EXPECT_TRUE(first.activeModel->GetComponent<ScannerVisual>()->enabled()) << "x-rayed";

    // The door is shut: the rail keeps the player ashore.
    EXPECT_FALSE(script.Board(*ship));
    lane.buttonNo->onClick.Invoke();
    script.StepSeconds(1.2);
    ASSERT_TRUE(script.Board(*ship)) << "aboard through the lowered door";

    int contraband = 0;
    for (int i = 0; i < 2; ++i) {
        Konteineri& c = *ship->containersList[static_cast<std::size_t>(i)];
        EXPECT_TRUE(c.triggerIcon->activeSelf()) << "marked";
        // Counted before Capture(), while the slots still hold what the ship brought.
        for (const auto& slot : c.carItems) contraband += slot->itemType == ItemType::Bad ? 1 : 0;
        ASSERT_TRUE(script.Capture(c)) << "container " << i;
        script.StepSeconds(1.0);
    }
    // Their chance was set to -1, so they hold no contraband and get no marker.
    for (int i = 2; i < 4; ++i)
        EXPECT_FALSE(ship->containersList[static_cast<std::size_t>(i)]->triggerIcon->activeSelf());
    // The stack limit caps the load: five bad items with a limit of three leave three carried.
    EXPECT_EQ(script.Carried(), std::min(contraband, GameManager::instance->maxStack));
    EXPECT_TRUE(ship->doneSearching);
    script.StepSeconds(2);
    EXPECT_TRUE(shipRef) << "waits for the player to step ashore";

    ASSERT_TRUE(script.Ashore(*ship));
    ASSERT_TRUE(script.StepUntil([&] { return !shipRef; }, 10));
    EXPECT_EQ(script.pile().moneyInStack, GameManager::instance->incomeValue);
    EXPECT_EQ(script.SavedPile(), GameManager::instance->incomeValue);
    EXPECT_FALSE(lane.onHold);
    // The first ship is gone by now, so whatever lies at the berth is a new one.
    EXPECT_TRUE(script.StepUntil([&] { return script.AtBerth() != nullptr; }, 10))
        << "the next ship sails in";
}

// Its volume turns solid as a searched ship sets off, and meets the scanner anew: the pad must not arm for
// it, or an assistant standing there would scan it and the lane would wait on it for good.
TEST_F(ShipLaneBuilderTest, ASearchedShipSailingOutIsNotArmedForAgainAndTheNextOneIs) {
    // One bad container, so a single Capture() completes the search.
    ASSERT_TRUE(script.Start(1));
    Customs& lane = *script.lane;
    Ship* ship = script.Scan();
    ASSERT_NE(ship, nullptr);
    eng::Ref<Ship> shipRef(*ship);
    lane.buttonNo->onClick.Invoke();  // from the pad
    script.StepSeconds(1.2);
    const eng::Object& pad = lane.scanner->scannerTrigger->gameObject();
    ASSERT_TRUE(script.Board(*ship));
    ASSERT_TRUE(script.Capture(*ship->containersList[0]));
    ASSERT_TRUE(script.Ashore(*ship));
    bool armed = false;
    ASSERT_TRUE(script.StepUntil(
        [&] {
            // Sampled before each step and accumulated, so a pad armed for a single frame still
            // counts.
            armed |= pad.activeSelf();
            return !shipRef;
        },
        10));
    EXPECT_FALSE(armed) << "armed for the ship sailing out";
    EXPECT_TRUE(script.StepUntil([&] { return script.AtBerth() && pad.activeSelf(); }, 40))
        << "the next ship sails in and can be scanned";
}

TEST_F(ShipLaneBuilderTest, TheCanalIsNotWalkableGround) {
    ASSERT_TRUE(script.Start(0));
    const eng::Vec3 quay = script.lane->scannerTriggerPoint->transform().position() + eng::Vec3(0, 0, -6);
    ASSERT_TRUE(script.walker.WalkTo(quay));
    EXPECT_FALSE(script.walker.WalkTo(quay + eng::Vec3(-6, 0, 0), 0.3f, 4));
    // A failed walk alone could also mean the player got part of the way over the water; the
    // position rules that out.
    EXPECT_GT(script.walker.position().x, -28.6f) << "stopped at the water's edge";
}

// The way aboard is the open door's whole width: walked straight in from the quay with the joystick, the
// player boards anywhere across it, and beside it the rail keeps the player ashore.
struct DoorApproach {
    float along;  // metres along the rail from the door's middle
    bool aboard;
};

class ShipDoorTest : public ShipLaneBuilderTest, public ::testing::WithParamInterface<DoorApproach> {};

TEST_P(ShipDoorTest, TheOpenDoorLetsThePlayerAboardAcrossItsWidth) {
    ASSERT_TRUE(script.Start(2));
    Ship* ship = script.Scan();
    ASSERT_NE(ship, nullptr);
    script.lane->buttonNo->onClick.Invoke();
    script.StepSeconds(1.2);
    const eng::Vec3 along(0, 0, GetParam().along);
    // Lines up 2 m out from the door's middle, shifted along the rail, so the walk in runs
    // straight across it.
    ASSERT_TRUE(script.walker.WalkTo(script.DoorOutside(*ship) + eng::Vec3(0.6f, 0, 0) + along, 0.2f, 10));
    // The result is ignored because beside the door this walk is meant to fail; Aboard() decides.
    script.walker.WalkTo(script.DoorInside(*ship) + along, 0.2f, 4);
    EXPECT_EQ(script.Aboard(*ship), GetParam().aboard) << "at " << GetParam().along << " m along the rail";
}

// Tests are named by index, since a test name cannot hold the minus sign or point of an offset
// such as -1.1.
INSTANTIATE_TEST_SUITE_P(AlongTheRail, ShipDoorTest,
                         ::testing::Values(DoorApproach{-1.1f, true}, DoorApproach{-0.5f, true},
                                           DoorApproach{0.5f, true}, DoorApproach{1.1f, true},
                                           DoorApproach{2.1f, false}),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace game::test
