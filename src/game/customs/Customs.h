#pragma once
// A customs lane: reveals its road, creates vehicles into a waiting line and counts them, keeps the lane's
// hold and broken flags, opens the decision panel and carries out the decision. Every other fitting of the
// lane (scanner, vehicles, barrier, pads) acts through the references and flags kept here.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class VirtualCamera;
}  // namespace eng

namespace game {

class Car;
class Assistant;
class Scanner;
class SchlagTrigger;
class SchlagAnimations;
class LeaveOutTrigger;
class RepairTrigger;
class WoodPolice;
class MoneyPile;

enum class CustomType : std::int32_t { Cars = 0, Trains = 1, Ships = 2 };

class Customs : public eng::Behaviour<Customs> {
public:
    CustomType type = CustomType::Cars;
    eng::Ref<Car> carOnPoliceZone;  // a rejected car parked for its search
    int fee = 20;                   // an honest vehicle throws fee / 5 bundles; fixed when the lane starts
    float moneyMultiplier = 0.05f;  // pile fill added per landed bundle
    bool broken = false;            // the barrier is smashed: nothing is created until it is repaired
    bool onHold = false;            // a scanned vehicle is being decided on or handled
    eng::Ref<SchlagTrigger> schlagTrigger;
    eng::Ref<eng::Object> customsUI;  // the decision panel
    eng::Ref<eng::Button> buttonYes;  // child 1 of each button is its tutorial hint
    eng::Ref<eng::Button> buttonNo;
    eng::Ref<Scanner> scanner;
    int customLevel = 1;  // picks the contraband models of the lane's cars
    bool hasGater = false;
    bool hasPolice = false;
    eng::Ref<Assistant> gateAssistant;  // an assistant whose object is inactive is not hired
    eng::Ref<Assistant> policeAssistant;
    eng::Ref<Assistant> searchAssistant;
    eng::Ref<eng::Transform> carSpawnPoint;
    eng::Ref<eng::Transform>
        carLine;  // place i is local (0, 0, offsetBetweenCars * i); child order is line order
    eng::Ref<eng::Transform> midPoint;   // where an accepted car waits for the barrier
    eng::Ref<eng::Transform> exitPoint;  // leaving vehicles are removed here
    std::vector<eng::Ref<eng::Transform>> gateDoors;
    eng::Ref<eng::Transform> startPosition;
    eng::Ref<eng::Object> scannerTriggerPoint;  // shown again when the player walks away from a decision
    eng::Ref<eng::Object> schlagTriggerPoint;
    eng::Ref<SchlagAnimations> schlagAnimations;
    eng::Ref<MoneyPile> moneyPile;
    int maxCar = 5;
    int currentNumber = 0;       // vehicles in the line: written only by CountIn and CountOut
    float buildInterval = 0.2f;  // seconds between road pieces
    eng::Ref<eng::Object> policeZoneTrigger;
    eng::Ref<eng::Transform> policeZoneCollector;
    // A rejected car's drives, point by point: in from the line past two turns to the parking bay, and out
    // again, past two turns and on to the lane's exit point for a car found honest, or past three turns
    // through the exit bar for a seized one.
    std::vector<eng::Ref<eng::Transform>> policeRouteIn;
    std::vector<eng::Ref<eng::Transform>> policeRouteReleased;
    std::vector<eng::Ref<eng::Transform>> policeRouteSeized;
    bool policeRouteCrossesBarrier = false;  // the way in runs up the lane's road, under its exit boom
    eng::Ref<eng::Transform> bar;
    eng::Ref<eng::Transform> pointReset;
    eng::Ref<eng::Transform> pointMove;
    eng::Ref<eng::Transform> scannerPlane;       // its world z drives the x-ray of scanned materials
    eng::Ref<eng::Object> decisionTrigger;       // holder of the Yes and No standing pads
    eng::Ref<eng::VirtualCamera> customsCamera;  // priority 1 while the decision panel is open
    eng::Ref<LeaveOutTrigger> leaveOutTrigger;
    eng::Ref<RepairTrigger> repairTrigger;
    eng::Ref<WoodPolice> woodPolice;
    eng::Ref<eng::Object> roads;  // parent of the road pieces, revealed one by one
    eng::Ref<eng::Object> brokenRoads;
    std::vector<eng::Ref<eng::Object>> railsToHide;

    void Accept();
    void Reject();
    void ShowUI();
    void HideUI();
    void DisableButton(eng::Button& btn, bool status);
    void OpenGates();
    void CloseGates();
    void RailsHide(bool showOrHide);
    void StartBreakCoroutine();
    // A vehicle is counted into the line at its own start, one frame after creation, so the line never holds
    // more than maxCar; returns its place (the count before it).
    int CountIn() { return currentNumber++; }
    // A vehicle that leaves the line (off through the barrier, smashing out, or sent away) is counted out.
    void CountOut() { --currentNumber; }
    bool ReturnHoldStatus() const { return onHold; }
    bool ReturnBrokenStatus() const { return broken; }

    // The car at place i of the line, or nullptr.
    Car* CarAt(int index) const;
    // No car of the line stands (not moving up) within a car's spacing of that place.
    bool PlaceFree(int place) const;

    void OnEnable() override;
    void OnStart() override;
    std::string_view TypeName() const override { return "Customs"; }

private:
    eng::Routine BuildRoad();
    eng::Routine SpawnVehicles();
    eng::Routine StartUp();
    eng::Routine BreakRoutine();
    void SwingGates(float firstLeaf, float laterLeaves);
};

}  // namespace game
