/*
 * Checks how a ship's container ends up with clean or contraband cargo, and how a player captures
 * it by standing in its volume until a ring has filled. The chance test steps bare containers in
 * worlds of its own; the others build the ship lane, reject the ship, then move the player and let
 * simulated time pass. Settings such as containerChances and maxStack go into the scene while it
 * is built, so they must be set before RejectedShip. An enabled collider means that a container
 * still waits for capture, and a status of Good means that the capture is done.
 */
#include <gtest/gtest.h>

#include "game/vessels/ShipTestScene.h"

namespace game::test {
namespace {

// A rejected ship at the berth whose first container waits for capture.
class KonteineriTest : public ShipLaneScene {
protected:
    // Returns nullptr when no ship could be scanned, so callers assert on the result first. The
    // 1.1 s after Reject cover the lowering of the ship's door; by then the bad containers are
    // marked and can be captured.
    Ship* RejectedShip() {
        BuildShipLane();
        Ship* ship = ScanShip();
        if (!ship) return nullptr;
        lane->Reject();
        StepSeconds(1.1);
        return ship;
    }
    // Gives the container exactly `bad` contraband slots, the first ones.
    static void SetCargo(Konteineri& c, int bad) {
        // Replaces the random cargo so that a test can count on it: with three slots and bad = 2,
        // slots 0 and 1 turn Bad and slot 2 turns Good. The slots are dereferenced unchecked, so
        // call this before a capture, which leaves empty references where contraband has flown.
        for (int i = 0; i < static_cast<int>(c.carItems.size()); ++i)
            c.carItems[static_cast<std::size_t>(i)]->itemType = i < bad ? ItemType::Bad : ItemType::Good;
    }
    // Parents the item to the player's hand bone, so the order of the calls is the order of the
    // pile, bottom first. The lane must be built already, because PlayerController::instance is
    // used unchecked.
    eng::Object& Carried(const char* tag) {
        eng::Object& item = Node(world, &PlayerController::instance->collectPointBone->object(), tag);
        item.SetTag(tag);
        return item;
    }
    int Carrying(std::string_view tag) const {
        int n = 0;
        // A destroyed object can still be listed under the bone, so it is skipped; otherwise a
        // donut that has just been dropped would count as carried.
        for (eng::Transform* t : PlayerController::instance->collectPointBone->children())
            n += t->object().CompareTag(tag) && !t->object().destroyed() ? 1 : 0;
        return n;
    }
    // A slot reference turns false once its item is destroyed, so this counts the cargo, good or
    // bad, that has not flown to the hands.
    static int AliveSlots(const Konteineri& c) {
        int n = 0;
        for (const auto& slot : c.carItems) n += slot ? 1 : 0;
        return n;
    }
};

TEST(KonteineriChanceTest, AChanceOfZeroStillMakesOneContainerInAHundredBadAndNinetyNineMakesAllBad) {
    struct Case {
        float chance;
        int minBad, maxBad;  // of 2000
    };
    // The bounds leave room for random spread round the expected count. Chance 0 means 1 in 100,
    // so about 20 of 2000, and chance 50 means 51 in 100, so about 1020, midway between 900 and
    // 1140. The ends are exact: -1 gives no bad container and 99 gives nothing else.
    const Case cases[] = {{-1, 0, 0}, {0, 5, 45}, {50, 900, 1140}, {99, 2000, 2000}};
    for (const Case& c : cases) {
        eng::World world;
        std::vector<Konteineri*> containers;
        world.BuildScene([&](eng::World& w) {
            for (int i = 0; i < 2000; ++i) {
                eng::Object& root = w.CreateObject("Container");
                auto& container = root.AddComponent<Konteineri>();
                container.chancesOfBeingBad = c.chance;
                for (int s = 0; s < 3; ++s)
                    container.carItems.emplace_back(w.CreateObject("Slot", &root).AddComponent<CarItem>());
                container.carItems[1]->itemType = ItemType::Bad;  // authored, kept by a clean container
                containers.push_back(&container);
            }
        });
        // The containers choose their status and fill their slots in this step; before it both are
        // as authored.
        world.Step();
        int bad = 0;
        for (Konteineri* k : containers) {
            int badSlots = 0;
            for (auto& slot : k->carItems) badSlots += slot->itemType == ItemType::Bad ? 1 : 0;
            if (k->status == ContainerStatus::Bad) {
                ++bad;
                EXPECT_GE(badSlots, 1) << "a bad container always hides contraband";
            } else {
                EXPECT_EQ(badSlots, 1) << "a clean container keeps its authored cargo";
            }
        }
        EXPECT_GE(bad, c.minBad) << "chance " << c.chance;
        EXPECT_LE(bad, c.maxBad) << "chance " << c.chance;
    }
}

TEST_F(KonteineriTest, ALookIsChosenWithItsDoorsAndRoofAndOnlyABadContainerIsExposed) {
    containerChances = {100, -1};
    Ship* ship = RejectedShip();
    ASSERT_NE(ship, nullptr);
    for (int i = 0; i < kContainers; ++i) {
        Konteineri& c = ContainerOf(*ship, i);
        // One of the two looks may be active, and the doors and roof must be children of that same
        // look. The scene creates them in the order Door0, Door1, Roof, hence the child indices 0,
        // 1 and 2.
        int shown = 0;
        for (auto& model : c.models) shown += model->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        ASSERT_EQ(c.doors.size(), 2u);
        EXPECT_EQ(&c.doors[0]->object(), c.activeModel->Child(0));
        EXPECT_EQ(&c.doors[1]->object(), c.activeModel->Child(1));
        EXPECT_EQ(c.roof.get(), c.activeModel->Child(2));
    }
    for (auto& slot : ContainerOf(*ship, 0).carItems) {
        if (slot->itemType != ItemType::Bad) continue;
        // The sibling index tells which of the 12 contraband models is shown. They come in groups
        // of three and ships use the fourth, so the range starts at 3 * 3 = 9 and ends at 11.
        const int model = slot->shownItem->transform().siblingIndex();
        EXPECT_EQ(slot->shownItem->parentObject(), slot->badItems.get()) << "contraband shows on the x-ray";
        EXPECT_TRUE(model >= 9 && model <= 11) << "the ships' contraband group, not " << model;
    }
    EXPECT_TRUE(WaitingForCapture(ContainerOf(*ship, 0)));
    EXPECT_FALSE(WaitingForCapture(ContainerOf(*ship, 1)));
    EXPECT_FLOAT_EQ(ContainerOf(*ship, 0).canvasGroup->alpha, 0) << "the ring shows once the player is there";
}

TEST_F(KonteineriTest, LeavingBeforeTheRingIsFullFlashesItRedAndEmptiesItAndTheNextTryStartsFromEmpty) {
    Ship* ship = RejectedShip();
    ASSERT_NE(ship, nullptr);
    Konteineri& c = ContainerOf(*ship, 0);
    // The frame is the parent of the fill image and is the part that flashes, so its colour is
    // watched and not that of the fill.
    eng::Image& frame = *c.fill->transform().parent()->object().GetComponent<eng::Image>();
    PutPlayer(ContainerSpot(*ship, 0));
    StepSeconds(c.captureTime * 0.6);
    EXPECT_FALSE(c.indicator->activeSelf());
    EXPECT_NEAR(c.canvasGroup->alpha, 1, 1e-4f);
    EXPECT_GT(c.fill->fillAmount, 0.4f);
    PutPlayer(kAway);
    StepFrames(world, 2);
    EXPECT_FLOAT_EQ(c.fill->fillAmount, 0);
    EXPECT_TRUE(c.indicator->activeSelf());
    StepSeconds(0.1);
    EXPECT_EQ(frame.color, eng::Vec4(1, 0, 0, 1)) << "flashed red";
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(c.canvasGroup->alpha, 0) << "faded away";
    EXPECT_EQ(frame.color, eng::Vec4(1, 1, 1, 1));
    EXPECT_EQ(c.status, ContainerStatus::Bad);

    // Again, and back while the flash is fading: the ring fills from empty, shown, over the whole capture
    // time.
    PutPlayer(ContainerSpot(*ship, 0));
    StepSeconds(0.3);
    PutPlayer(kAway);
    StepSeconds(0.4);
    PutPlayer(ContainerSpot(*ship, 0));
    // The 0.3 s of the broken-off try must not count. If they did, the ring would fill 0.3 s early
    // and be complete by now. The 0.15 s below then bring this try to 0.05 s past the capture
    // time.
    StepSeconds(c.captureTime - 0.1);
    EXPECT_LT(c.fill->fillAmount, 1);
    EXPECT_NEAR(c.canvasGroup->alpha, 1, 1e-4f) << "the earlier flash does not hide the filling ring";
    EXPECT_EQ(frame.color, eng::Vec4(1, 1, 1, 1));
    EXPECT_TRUE(WaitingForCapture(c));
    StepSeconds(0.15);
    EXPECT_FALSE(WaitingForCapture(c)) << "full";
}

TEST_F(KonteineriTest, ALeaveReportedAfterTheRingIsFullDoesNotUndoTheCapture) {
    Ship* ship = RejectedShip();
    ASSERT_NE(ship, nullptr);
    Konteineri& c = ContainerOf(*ship, 0);
    PutPlayer(ContainerSpot(*ship, 0));
    // The collider goes off when the ring is full, but the status turns Good after a further short
    // pause. The test acts inside that gap.
    ASSERT_TRUE(StepUntil([&] { return !WaitingForCapture(c); }, c.captureTime + 0.5));
    // The volume went off with the player inside; a trigger layer that reported that as a leave must not
    // stop the short pause before the contraband flies.
    c.OnTriggerExit(*player->GetComponent<eng::BoxCollider>());
    EXPECT_FALSE(c.indicator->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return c.status == ContainerStatus::Good; }, 1));
    EXPECT_TRUE(ship->doneSearching);
}

// One filling of the hands, tried against a container with three contraband items. In the rows
// below boxes and left add up to 3, since an item either becomes a box in the hands or stays
// behind.
struct HandsCase {
    const char* name;
    std::vector<const char*> carried;  // bottom first
    int maxStack;
    int boxes;  // weapon boxes in the hands afterwards
    int left;   // contraband left in the container
};

class KonteineriHandsTest : public KonteineriTest, public ::testing::WithParamInterface<HandsCase> {};

TEST_P(KonteineriHandsTest, DonutsGoFirstAndFullHandsLeaveTheRestInTheContainerForGood) {
    const HandsCase& p = GetParam();
    maxStack = p.maxStack;
    Ship* ship = RejectedShip();
    ASSERT_NE(ship, nullptr);
    Konteineri& c = ContainerOf(*ship, 0);
    // With all three slots bad, AliveSlots further down equals the contraband left behind.
    SetCargo(c, 3);
    for (const char* tag : p.carried) Carried(tag);
    // Boxes carried from the start are subtracted later, so p.boxes counts new ones:
    // DonutsMakeRoom ends with three boxes, one old and two new.
    const int before = Carrying("Weapon");
    ASSERT_TRUE(Capture(*ship, 0));
    StepSeconds(2);
    EXPECT_EQ(Carrying("Donut"), 0);
    EXPECT_EQ(Carrying("Weapon") - before, p.boxes);
    EXPECT_EQ(AliveSlots(c), p.left);
    EXPECT_TRUE(ship->doneSearching) << "the container counts as searched";
    // Asks the ship to mark its bad containers once more, to show that a searched one with
    // contraband left is not put up for capture again.
    ship->ExposeAllBad();
    StepFrames(world, 2);
    EXPECT_FALSE(WaitingForCapture(c)) << "the rest is not offered again";
    EXPECT_FALSE(c.triggerIcon->activeSelf());
}

// The room is maxStack less what stays in the hands. 5 - 0 takes all 3 items; 2 - 1 takes 1 and
// leaves 2. In the last row the two donuts go first, so 3 - 1 takes 2 and leaves 1. The name
// becomes part of the test's name, so keep it to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Hands, KonteineriHandsTest,
    ::testing::Values(HandsCase{"EmptyHands", {}, 5, 3, 0}, HandsCase{"OneBoxCarried", {"Weapon"}, 2, 1, 2},
                      HandsCase{"DonutsMakeRoom", {"Donut", "Weapon", "Donut"}, 3, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KonteineriTest, ContrabandLandingWhereItsBoxWasHandedInLeavesTheOtherBoxesAlone) {
    Ship* ship = RejectedShip();
    ASSERT_NE(ship, nullptr);
    Konteineri& c = ContainerOf(*ship, 0);
    SetCargo(c, 2);
    ASSERT_TRUE(Capture(*ship, 0));
    eng::Transform& hands = *PlayerController::instance->collectPointBone;
    // Stops while exactly one box is in the hands and the second is still to come.
    ASSERT_TRUE(StepUntil([&] { return hands.childCount() == 1; }, 1));
    // The first box is handed in while its contraband is still in the air.
    world.Destroy(hands.GetChild(0)->object());
    StepSeconds(1.5);
    EXPECT_EQ(AliveSlots(c), 1) << "the good slot stays; both contraband items landed";
    ASSERT_EQ(hands.childCount(), 1);
    // The item whose box is gone must not move this lid when it lands. A quaternion and its
    // negative are the same rotation, so the absolute value of the dot product is compared with 1.
    const WeaponBox& second = *hands.GetChild(0)->object().GetComponent<WeaponBox>();
    EXPECT_GT(std::abs(glm::dot(second.lid->localRotation(), eng::math::FromEuler({120, 0, 0}))), 0.9999f)
        << "the second box is shut once";
}

}  // namespace
}  // namespace game::test
