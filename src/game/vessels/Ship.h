#pragma once
// A vessel of a ship lane. It sails into the lane's berth with a deck of containers and is x-rayed there.
// Accepted, a clean ship pays into the lane's pile and sails out, a ship with a bad container sails out at
// once, throws a time bomb onto the lane's road and breaks the lane. Rejected, it lowers its door: the
// player walks aboard, captures every bad container and, stepping ashore, sends it off paying.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/customs/Vehicle.h"

namespace eng {
class BoxCollider;
}

namespace game {

class Customs;
class Konteineri;

enum class ShipStatus : std::int32_t { Good = 0, Bad = 1 };

class Ship : public eng::Behaviour<Ship, Vehicle> {
public:
    ShipStatus shipStatus = ShipStatus::Good;   // good while no container is bad
    bool doneSearching = false;                 // no bad container left: stepping ashore sends the ship off
    eng::Ref<eng::Transform> containersParent;  // its children are the containers
    std::vector<eng::Ref<Konteineri>> containersList;
    eng::Ref<eng::Transform> shipDoor;  // moves down to let the player aboard
    // Its box collider is the ship's own volume: a trigger while the player may be aboard, solid once it
    // is sent off.
    eng::Ref<eng::Transform> exitPoint;  // a marker only: departures use the lane's exit point

    void SetStatus(ShipStatus status) { shipStatus = status; }
    void StartExitRoad(bool dropMoney);
    void OpenShipDoors();
    void CloseShipDoors();
    void ExposeAllBad();
    void CheckSearch();

    // True from the moment the ship starts sailing out.
    bool Leaving() const { return leaving_; }

    bool Clean() const override { return shipStatus == ShipStatus::Good; }
    void Accepted() override { StartExitRoad(true); }
    // Every bad container is shown and the door goes down for the player.
    void Rejected() override;
    bool ReadyForScan() const override { return !leaving_; }
    // The containers' models, doors and roofs.
    bool XrayOn(bool byAssistant) override;
    void XrayOff() override;
    bool KeepsArchShown() const override { return true; }

    void OnStart() override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "Ship"; }

protected:
    LinePlace PlaceInLine(int place, const GameManager& gm) const override;

private:
    eng::Routine RegisterContainers();
    eng::Routine ExitRoad(bool dropMoney);
    void MoveDoor(float localY);

    bool leaving_ = false;
};

}  // namespace game
