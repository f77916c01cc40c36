/*
 * The tests follow a ship through its lane: it sails into the berth, is scanned, is accepted or
 * rejected, and leaves the lane paid for or broken. `containerChances` decides the cargo and must
 * be set before `BuildShipLane`; in these tests -1 gives a clean container and 100 a bad one.
 * `ScanShip` then brings a ship to the point of decision, after which a test moves the player and
 * waits for what follows. A ship is destroyed once it is through, so tests that wait for that hold
 * it by an `eng::Ref` and check whether the reference has emptied.
 */
#include <gtest/gtest.h>

#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/vessels/ShipTestScene.h"

namespace game::test {
namespace {

class ShipTest : public ShipLaneScene {
protected:
    // The key is built from the name of the pile's object. A result of 0 can mean either an empty
    // pile or one that was never saved.
    int SavedPile() const {
        return SaveSystemManager::LoadField(SavedKeys::MoneyPile(pile->gameObject().name()), 0);
    }
    // The door travels between a local height of 0 and about -4. While it is moving, neither
    // `DoorDown` nor `DoorUp` holds.
    bool DoorDown(const Ship& ship) const { return ship.shipDoor->localPosition().y < -3.99f; }
    bool DoorUp(const Ship& ship) const { return std::abs(ship.shipDoor->localPosition().y) < 1e-3f; }
};

TEST_F(ShipTest, SailsIntoTheBerthAloneAndTheScanXraysEveryContainer) {
    containerChances = {-1, -1};
    BuildShipLane();
    ASSERT_TRUE(StepUntil([&] { return ShipAtBerth() != nullptr; }, 10));
    Ship& ship = *ShipAtBerth();
    // The ship can be seen in the berth before its own start has run, and it is that start that
    // raises the lane's count.
    world.Step();
    EXPECT_EQ(lane->currentNumber, 1) << "raised by the ship's own start";
    EXPECT_EQ(ship.containersList.size(), static_cast<std::size_t>(kContainers));
    EXPECT_EQ(ship.shipStatus, ShipStatus::Good);
    EXPECT_TRUE(ship.doneSearching) << "all clean: nothing to search";
    EXPECT_FALSE(ship.boxCollider->enabled()) << "sailing in with the collider off";

    ASSERT_EQ(ScanShip(), &ship);
    EXPECT_NEAR(ship.transform().localPosition().z, 0, 1e-4f) << "at the berth";
    EXPECT_EQ(scanner->vehicle.get(), &ship);
    EXPECT_TRUE(lane->onHold);
    world.Step();  // the feed starts with the next frame
    for (int i = 0; i < kContainers; ++i) {
        Konteineri& c = ContainerOf(ship, i);
        ASSERT_TRUE(c.activeModel);
        std::vector<eng::Object*> parts{c.activeModel.get(), c.roof.get()};
        for (auto& door : c.doors) parts.push_back(&door->object());
        // The model, the roof and two doors; checking the number first keeps a missing door from
        // going unnoticed.
        ASSERT_EQ(parts.size(), 4u);
        for (eng::Object* part : parts) {
            EXPECT_TRUE(part->GetComponent<ScannerVisual>()->enabled()) << part->name();
            EXPECT_EQ(part->GetComponent<ScannerVisual>()->scannerPlane.get(), lane->scannerPlane.get());
        }
    }
    // Three spawn intervals pass with the berth taken, and the count must not move.
    StepSeconds(gm->carSpawnRate * 3);
    EXPECT_EQ(lane->currentNumber, 1) << "one ship at a time";
}

TEST_F(ShipTest, AcceptingACleanShipPaysOnceSavesThePileAndFreesTheBerth) {
    containerChances = {-1, -1};
    BuildShipLane();
    Ship* ship = ScanShip();
    ASSERT_NE(ship, nullptr);
    eng::Ref<Ship> shipRef(ship);
    // Standing in the ship's volume at the decision must not send it off a second time.
    PutPlayer(DeckSpot(*ship));
    // Gives the contact time to register before the decision is made.
    StepFrames(world, 2);
    lane->Accept();
    PutPlayer(kAway);
    StepSeconds(0.8);
    // The absolute value accepts a half turn in either direction, as 180 and -180 degrees are the
    // same angle.
    EXPECT_NEAR(std::abs(lane->gateDoors[0]->localEulerAngles().y), 180, 0.5f)
        << "the gate leaves swing open";
    ASSERT_TRUE(StepUntil([&] { return !shipRef; }, 8));
    // Exactly one fee: a second departure would have doubled it.
    EXPECT_EQ(pile->moneyInStack, gm->incomeValue);
    EXPECT_EQ(SavedPile(), gm->incomeValue);
    EXPECT_NEAR(pile->fill, 4 * lane->moneyMultiplier, 1e-4f) << "fee 20: four bundles";
    EXPECT_EQ(lane->currentNumber, 0);
    EXPECT_TRUE(StepUntil([&] { return lane->currentNumber == 1; }, gm->carSpawnRate + 0.5))
        << "the next ship sails in";
    EXPECT_FALSE(lane->broken);
}

TEST_F(ShipTest, AcceptingABadShipBreaksTheLaneWithABombAndNeverPaysUntilRepaired) {
    BuildShipLane();
    Ship* ship = ScanShip();
    ASSERT_NE(ship, nullptr);
    // The default chances have to yield a bad ship here, or the rest of the test would prove
    // nothing.
    ASSERT_EQ(ship->shipStatus, ShipStatus::Bad);
    eng::Ref<Ship> shipRef(ship);
    lane->Accept();
    // Checked without stepping a frame, since the count must drop within `Accept` itself.
    EXPECT_EQ(lane->currentNumber, 0) << "a smashing ship leaves the count at once";
    EXPECT_EQ(ship->transform().parent(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return lane->brokenRoads->activeSelf(); }, 6))
        << "the bomb blows the road up";
    EXPECT_FALSE(lane->roads->activeSelf());
    EXPECT_FALSE(shipRef);
    EXPECT_TRUE(lane->broken);
    EXPECT_TRUE(repair->gameObject().activeSelf());
    StepSeconds(gm->carSpawnRate * 3);
    EXPECT_EQ(lane->currentNumber, 0) << "a broken lane sends no ship";
    EXPECT_EQ(pile->moneyInStack, 0);
    EXPECT_EQ(SavedPile(), 0);

    PutPlayer(RepairPadSpot());
    // The pad fills while the player stands on it, so the wait is the fill time plus a second to
    // spare.
    ASSERT_TRUE(StepUntil([&] { return !lane->broken; }, repair->fillDuration + 1));
    EXPECT_TRUE(lane->roads->activeSelf()) << "the road is back";
    PutPlayer(kAway);
    EXPECT_TRUE(StepUntil([&] { return lane->currentNumber == 1; }, gm->carSpawnRate + 1));
    EXPECT_FALSE(lane->onHold);
}

TEST_F(ShipTest, RejectedTheDoorLowersOnlyBadContainersAreMarkedAndCaptureLeadsToPayment) {
    containerChances = {100, -1};
    BuildShipLane();
    Ship* ship = ScanShip();
    ASSERT_NE(ship, nullptr);
    eng::Ref<Ship> shipRef(ship);
    Konteineri& bad = ContainerOf(*ship, 0);
    Konteineri& clean = ContainerOf(*ship, 1);
    const int contraband = BadItemsOf(bad);
    // Each slot's type is noted now, because the references to captured items will be empty later
    // and can no longer be asked.
    std::vector<std::pair<eng::Ref<CarItem>, bool>> cargo;
    for (auto& slot : bad.carItems) cargo.emplace_back(slot, slot->itemType == ItemType::Bad);
    // At least one item must be contraband for the checks on the hands and the cargo to mean
    // anything.
    ASSERT_GE(contraband, 1);
    EXPECT_EQ(BadItemsOf(clean), 0);

    lane->Reject();
    StepSeconds(1.1);
    EXPECT_TRUE(DoorDown(*ship));
    EXPECT_TRUE(bad.triggerIcon->activeSelf() && bad.UI->activeSelf() && bad.indicator->activeSelf());
    EXPECT_TRUE(WaitingForCapture(bad));
    EXPECT_FALSE(clean.triggerIcon->activeSelf() || clean.UI->activeSelf() || WaitingForCapture(clean));

    // Walking round the deck before the capture sends nothing off.
    PutPlayer(DeckSpot(*ship));
    StepFrames(world, 3);
    // Leaving the deck sends a ship off only after its search is done, so this visit must have no
    // effect.
    PutPlayer(kAway);
    StepSeconds(3);
    ASSERT_TRUE(shipRef);
    EXPECT_FALSE(ship->doneSearching);

    PutPlayer(DeckSpot(*ship));
    StepFrames(world, 3);
    ASSERT_TRUE(Capture(*ship, 0));
    EXPECT_TRUE(ship->doneSearching);
    EXPECT_EQ(ship->shipStatus, ShipStatus::Good);
    EXPECT_FALSE(WaitingForCapture(bad));
    StepSeconds(1.5);
    // A rotation and its negated quaternion are the same turn, so a dot product near 1 or -1 means
    // that the door stands at 135 degrees.
    EXPECT_GT(std::abs(glm::dot(bad.doors[0]->localRotation(), eng::math::FromEuler({0, 135, 0}))), 0.9999f);
    EXPECT_GT(std::abs(glm::dot(bad.doors[1]->localRotation(), eng::math::FromEuler({0, -135, 0}))), 0.9999f);
    EXPECT_EQ(InHands(), contraband);
    for (int i = 0; i < InHands(); ++i)
        EXPECT_TRUE(PlayerController::instance->collectPointBone->GetChild(i)->object().CompareTag("Weapon"));
    for (const auto& [slot, wasBad] : cargo)
        EXPECT_EQ(static_cast<bool>(slot), !wasBad) << "every contraband item flew; the goods stay";
    StepSeconds(3);
    EXPECT_TRUE(shipRef) << "still waiting for the player to step ashore";
    EXPECT_EQ(pile->moneyInStack, 0);

    // Stepping ashore after the search is what raises the door, sends the ship away and brings the
    // payment.
    PutPlayer(kAway);
    StepSeconds(1.1);
    EXPECT_TRUE(DoorUp(*ship));
    EXPECT_FALSE(ship->boxCollider->isTrigger()) << "nobody boards again";
    ASSERT_TRUE(StepUntil([&] { return !shipRef; }, 8));
    EXPECT_EQ(pile->moneyInStack, gm->incomeValue);
    EXPECT_EQ(SavedPile(), gm->incomeValue);
    EXPECT_FALSE(lane->onHold);
}

// Only the first container varies; the second is kept clean, so the first alone settles the
// decision.
struct AssistantCase {
    const char* name;
    float firstContainerChance;
    bool accepted;
};

class ShipAssistantTest : public ShipTest, public ::testing::WithParamInterface<AssistantCase> {};

TEST_P(ShipAssistantTest, TheSearchAssistantsScanLetsACleanShipThroughAndTurnsABadOneBack) {
    containerChances = {GetParam().firstContainerChance, -1};
    BuildShipLane();
    ASSERT_TRUE(StepUntil([&] { return PadShown(); }, 20));
    Ship& ship = *ShipAtBerth();
    scanner->StartScanningCoroutine(true);
    // The assistant's scan is given half of `scanTime`, and the extra 1.2 s covers the door, which
    // the rejection test finds lowered after 1.1 s.
    StepSeconds(gm->scanTime * 0.5 + 1.2);  // the decision, and the door's drop
    // The assistant decides without the player, so the panel must not appear.
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(ship.Leaving(), GetParam().accepted);
    EXPECT_EQ(DoorDown(ship), !GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Decisions, ShipAssistantTest,
                         ::testing::Values(AssistantCase{"Clean", -1, true},
                                           AssistantCase{"Bad", 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class ShipResetTest : public ShipTest, public ::testing::WithParamInterface<float> {};

TEST_P(ShipResetTest, TheScannerResetAfterABadShipIsLetThroughClearsWhatIsStillThere) {
    // The parameter is how long sailing takes, and it must be set before the lane is built.
    trainArriveTime = GetParam();
    BuildShipLane();
    Ship* ship = ScanShip();
    ASSERT_NE(ship, nullptr);
    eng::Ref<Ship> shipRef(ship);
    std::vector<eng::Ref<eng::Object>> shown;
    for (auto& container : ship->containersList)
        for (auto& slot : container->carItems) {
            auto* renderer = slot->shownItem->GetComponent<eng::MeshRenderer>();
            // Gives each shown item's material a known value, so that a later return to
            // `kPlainOrigin` can be put down to the reset.
            renderer->material()->SetFloat("origin", 1.0f);
            // The items can go with the ship, so they are held by references that empty when that
            // happens.
            shown.emplace_back(*slot->shownItem);
        }
    lane->Accept();
    StepSeconds(scanner->resetTime + 0.1);
    const bool stillThere = static_cast<bool>(shipRef);
    // Sailing for 2 s leaves the ship there when the reset comes, while 0.5 s has already taken it
    // away.
    EXPECT_EQ(stillThere, GetParam() > 1.0f) << "a quick ship is gone before the reset";
    for (auto& item : shown) {
        // Items destroyed along with the ship have no material left to check.
        if (!item) continue;
        EXPECT_FLOAT_EQ(item->GetComponent<eng::MeshRenderer>()->material()->GetFloat("origin"),
                        ScanControl::kPlainOrigin);
    }
    // Both sailing times end with a broken lane, as the ship let through was a bad one.
    EXPECT_TRUE(lane->broken);
}

INSTANTIATE_TEST_SUITE_P(SailingTimes, ShipResetTest, ::testing::Values(2.0f, 0.5f));

}  // namespace
}  // namespace game::test
