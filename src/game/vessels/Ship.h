#pragma once
// A vessel of a ship lane. It sails into the lane's berth with a deck of containers and is x-rayed there.
// Accepted, a clean ship pays into the lane's pile and sails out, a ship with a bad container sails out at
// once, throws a time bomb onto the lane's road and breaks the lane. Rejected, it lowers its door: the
// player walks aboard, captures every bad container and, stepping ashore, sends it off paying.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class BoxCollider;
}

namespace game {

class Customs;
class Konteineri;

enum class ShipStatus : std::int32_t { Good = 0, Bad = 1 };

class Ship : public eng::Behaviour<Ship> {
public:
    eng::Ref<Customs> myCustom;
    ShipStatus shipStatus = ShipStatus::Good;   // good while no container is bad
    bool doneSearching = false;                 // no bad container left: stepping ashore sends the ship off
    eng::Ref<eng::Transform> containersParent;  // its children are the containers
    std::vector<eng::Ref<Konteineri>> containersList;
    eng::Ref<eng::Transform> shipDoor;  // moves down to let the player aboard
    // The ship's own volume: a trigger while the player may be aboard, solid once it is sent off.
    eng::Ref<eng::BoxCollider> boxCollider;
    eng::Ref<eng::Transform> exitPoint;  // a marker only: departures use the lane's exit point
    eng::Ref<eng::Transform> bombSpawnPoint;

    void SetStatus(ShipStatus status) { shipStatus = status; }
    void MoveToNextLine();
    void StartExitRoad(bool dropMoney);
    void OpenShipDoors();
    void CloseShipDoors();
    void ExposeAllBad();
    void CheckSearch();

    // True from the moment the ship starts sailing out.
    bool Leaving() const { return leaving_; }

    void OnStart() override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "Ship"; }

private:
    eng::Routine RegisterContainers();
    eng::Routine ExitRoad(bool dropMoney);
    void SmashOut(Customs& lane);
    void ThrowBomb(Customs& lane);
    void MoveDoor(float localY);

    bool leaving_ = false;
};

}  // namespace game
