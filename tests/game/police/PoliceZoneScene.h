/*
 * Extends the lane scene with what a rejected car needs: its routes, the search ring, the collect
 * point, the occupants in its body and the police car they are led to. BuildZone wires all of this
 * inside Build's callback and afterwards sets the tuned values on the GameManager. A test then
 * usually calls Reject() to send a car off, Parked() to wait for it, and moves the player between
 * kRingSpot and kCollectSpot. The small readers at the end report the ring, the waiting boxes and
 * the hand pile.
 */
#pragma once
// The test lane with its police zone, the police car beside it and a player who can carry and lead.
//
//   route in: place 0 (0, 0, 0) -> turn 1 (6, 0, 2) -> turn 2 (10, 0, 0) -> parking (10, 0, -4)
//   honest out: turn 3 (10, 0, -10) -> turn 4 (4, 0, -16) -> lane exit (0, 0, -30)
//   seized out: turn 5 (14, 0, -10) -> turn 6 (14, 0, -18) -> turn 7 (14, 0, -36), through the bar at (14, 0,
//   -14) search ring (6, 0, -6)   collect point (6, 0, -10)   police car as in PoliceTestScene.h
#include <string>

#include "engine/render/MeshRenderer.h"
#include "game/customs/LaneTestScene.h"
#include "game/customs/WeaponBox.h"
#include "game/customs/WoodPolice.h"
#include "game/police/PoliceTestScene.h"
#include "game/police/PoliceZoneCollect.h"
#include "game/police/PoliceZoneTrigger.h"

namespace game::test {

// Occupants put into each car body by AddOccupants; tests can count prisoners against it.
inline constexpr int kOccupants = 2;

class PoliceZoneScene : public LaneScene {
protected:
    static constexpr eng::Vec3 kParking{10, 0, -4};
    // The ring and collect volumes are 2 wide and 4 apart along z, about -7 to -5 and -11 to -9,
    // so a player standing at one spot doesn't touch the other.
    static constexpr eng::Vec3 kRingSpot{6, 0.5f, -6};
    static constexpr eng::Vec3 kCollectSpot{6, 0.5f, -10};
    static constexpr eng::Vec3 kTurn5{14, 0, -10};
    static constexpr eng::Vec3 kTurn7{14, 0, -36};

    void BuildZone(const std::function<void(eng::World&)>& more = {}) {
        Build([&](eng::World& w) {
            eng::Object& laneObject = lane->gameObject();
            auto point = [&](const std::string& name, eng::Vec3 at) {
                return eng::Ref<eng::Transform>(Node(w, &laneObject, name, at).transform());
            };
            // Each list is in driving order, and the inbound one must end at the parking place.
            lane->policeRouteIn = {point("Turn1", {6, 0, 2}), point("Turn2", {10, 0, 0}),
                                   point("Parking", kParking)};
            lane->policeRouteReleased = {point("Turn3", {10, 0, -10}), point("Turn4", {4, 0, -16})};
            lane->policeRouteSeized = {point("Turn5", kTurn5), point("Turn6", {14, 0, -18}),
                                       point("Turn7", kTurn7)};
            // The bar starts exactly at its lowered point; the raised point is 3 higher.
            lane->bar = point("Bar", {14, 0, -14});
            lane->pointReset = point("BarDown", {14, 0, -14});
            lane->pointMove = point("BarUp", {14, 3, -14});

            eng::Object& zone = Node(w, &laneObject, "PoliceZone", {6, 0, -6});
            eng::Object& ringObject = Node(w, &zone, "Ring");
            ring = &ringObject.AddComponent<PoliceZoneTrigger>();
            ring->custom = eng::Ref<Customs>(*lane);
            // RingFill() reads _Fill_Amount from this renderer, so it needs the ring material and
            // must be the one set as ring->fill.
            auto& picture = ringObject.AddComponent<eng::MeshRenderer>();
            picture.mesh = eng::MeshKind::Torus;
            picture.SetSharedMaterial(eng::Material::Ring());
            ring->fill = eng::Ref<eng::MeshRenderer>(picture);
            TriggerVolume(ringObject, {2, 2, 2});
            lane->policeZoneTrigger = eng::Ref<eng::Object>(zone);
            // Hides the ring and its trigger volume along with the zone. ZoneShown() is therefore
            // false until the game shows the zone, which is what Parked() waits for.
            zone.SetActive(false);

            eng::Object& collectObject = Node(w, &laneObject, "CollectPoint", {6, 0, -10});
            collect = &collectObject.AddComponent<PoliceZoneCollect>();
            TriggerVolume(collectObject, {2, 2, 2});
            // Boxes wait as children of this transform and BoxesWaiting() counts all its children,
            // so give the collect point no other child.
            lane->policeZoneCollector = eng::Ref<eng::Transform>(collectObject.transform());

            eng::Object& wood = Node(w, &laneObject, "WoodPolice", {8, 0, -8});
            woodPolice = &wood.AddComponent<WoodPolice>();
            woodPolice->downOffset = 1;
            Node(w, &wood, "Plank");
            lane->woodPolice = eng::Ref<WoodPolice>(*woodPolice);

            AddBoxTemplate(w);
            // Changes the car template, so it belongs in this callback, before the scene runs and
            // cars are made from it.
            AddOccupants(w);
            kit.AddPlayer(w, *player);
            kit.AddPoliceCar(w, *gm);
            if (more) more(w);
        });
        gm->chancesOfTerrorist = chancesOfTerrorist;  // the police car raised it at its start
        // Copied once, after Build; a test that wants another capacity later must set gm->maxStack
        // itself.
        gm->maxStack = maxStack;
    }

    void AddBoxTemplate(eng::World& w) {
        eng::Object& root = w.CreateObject("WeaponBox", &w.templates());
        // The same tag the collect tests give to weapon boxes, as opposed to donuts.
        root.SetTag("Weapon");
        auto& box = root.AddComponent<WeaponBox>();
        box.boxModel = eng::Ref<eng::Transform>(Node(w, &root, "BoxModel").transform());
        box.lid = eng::Ref<eng::Transform>(Node(w, &root, "Lid", {0, 0.4f, -0.3f}).transform());
        box.throwPoint = eng::Ref<eng::Transform>(Node(w, &root, "ThrowPoint", {0, 0.3f, 0}).transform());
        gm->weaponBoxPrefab = eng::Ref<eng::Object>(root);
    }

    // A terrorist body carries the doors, the landing spot and the occupants (after its two meshes, so the
    // car keeps its child layout).
    void AddOccupants(eng::World& w) {
        eng::Object& root = *gm->carPrefab;
        Car& car = *root.GetComponent<Car>();
        // Takes the last child as the terrorist body: with three children that is index 2. A child
        // appended to the car template after it would receive the doors and occupants instead.
        eng::Object& body = *root.Child(root.childCount() - 1);
        for (int i = 0; i < 2; ++i)
            car.carDoors.emplace_back(
                Node(w, &body, "Door" + std::to_string(i), {i == 0 ? -1.0f : 1.0f, 0.5f, 0}).transform());
        // Two units out from the door at x = -1, so the landing spot is clear of the body.
        car.jumpHere = eng::Ref<eng::Transform>(Node(w, &body, "JumpHere", {-3, 0, 0}).transform());
        // MakePrisoner leaves the Prisoner, its agent and its animator switched off, so the
        // occupants stay put until the game wakes them.
        for (int i = 0; i < kOccupants; ++i)
            car.prisoners.emplace_back(PoliceKit::MakePrisoner(w, &body, "Occupant" + std::to_string(i)));
    }

    // The car at the scanner, scanned and rejected with the No button.
    Car* Reject() {
        // Null means the scan never completed, so callers should assert on the result before using
        // the car.
        if (!ScanWithPlayer()) return nullptr;
        // Fetched before the button is pressed, while the car is still the one at place 0.
        Car* car = lane->CarAt(0);
        lane->buttonNo->onClick.Invoke();
        PutPlayer(kAway);
        return car;
    }
    // Waits for both signs in the same frame, the lane's flag and the visible zone, and returns
    // false if they never hold together within the limit.
    bool Parked() {
        return StepUntil([&] { return lane->carOnPoliceZone && ZoneShown(); }, 10);
    }
    bool ZoneShown() const { return lane->policeZoneTrigger->activeSelf(); }
    float RingFill() const { return ring->fill->material()->GetFloat("_Fill_Amount"); }
    int BoxesWaiting() const { return collect->transform().childCount(); }
    // Counts everything in the hands whatever its tag, so donuts would be included.
    int Carried() const { return kit.player->collectPointBone->childCount(); }

    int maxStack = 5;  // authored before BuildZone
    PoliceKit kit;
    // These pointers are null until BuildZone runs, and the objects belong to the world.
    PoliceZoneTrigger* ring = nullptr;
    PoliceZoneCollect* collect = nullptr;
    WoodPolice* woodPolice = nullptr;
};

}  // namespace game::test
